/*
 * Decides whether a VAT number has an accepted form by looking its state code up in a constant
 * table of lengths and a digits-only flag. The first row that lists the code settles the answer,
 * and a code found in no row is refused. Both texts are trimmed before use, so the format checks
 * work on the bare number.
 */
#include "base/ClsValNifIntra.h"

#include <algorithm>

#include "base/clsValidacion.h"
#include "platform/text/text.h"

namespace korva {
inline namespace base {

namespace text = platform::text;

namespace {
struct StateRule {
    std::vector<std::string> codes;
    std::vector<int> lengths;
    bool digitsOnly;
};

std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
}

// Consulted in this order. Greece is EL; Spain is not a member of the table.
const std::vector<StateRule>& rules() {
    // Built once, on the first call, and shared by later ones. range() includes both ends, so RO
    // accepts the nine lengths from 2 to 10.
    static const std::vector<StateRule> kRules = {
        {{"DK", "FI", "LU", "SI", "HU", "MT"}, {8}, true},
        {{"CZ"}, {8, 9, 10}, true},
        {{"IE"}, {8}, false},
        {{"AT", "CY"}, {9}, false},
        {{"DE", "EL", "PT", "EE"}, {9}, true},
        {{"SK", "BE", "BG"}, {9, 10}, true},
        {{"LT"}, {9, 12}, true},
        {{"PL"}, {10}, true},
        {{"RO"}, range(2, 10), true},
        {{"FR"}, {11}, false},
        {{"IT", "LV"}, {11}, true},
        {{"NL"}, {12}, false},
        {{"SE"}, {12}, true},
        {{"GB"}, {5, 9, 12}, false},
    };
    return kRules;
}
}  // namespace

bool ClsValNifIntra::booValidarNifIntracomunitario() const {
    const std::string number = text::Trim(m_strNifIntraComunitario);
    const std::string code = text::Trim(m_strCodPais);
    for (const auto& rule : rules()) {
        if (std::find(rule.codes.begin(), rule.codes.end(), code) != rule.codes.end())
            return ComprobarFormatoNif(number, rule.digitsOnly, rule.lengths);
    }
    return false;
}

bool ClsValNifIntra::ComprobarFormatoNif(const std::string& p_strNif, bool p_booSoloDigitos,
                                         const std::vector<int>& p_intLongitudes) {
    if (p_booSoloDigitos && !ComprobarNumeroNif(p_strNif)) return false;
    const int len = text::Len(p_strNif);
    return std::find(p_intLongitudes.begin(), p_intLongitudes.end(), len) != p_intLongitudes.end();
}

// An empty text passes, since the loop has nothing to reject. It is the length test that refuses
// it: no row lists length 0.
bool ClsValNifIntra::ComprobarNumeroNif(const std::string& p_strNif) {
    for (const auto& ch : text::Chars(p_strNif))
        if (!isDigit(ch)) return false;
    return true;
}

}  // namespace base
}  // namespace korva

#include "platform/db/internal/collation.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/db/internal/sqlscan.h"
#include "platform/text/text.h"

namespace korva::platform::db {

namespace {

// The comparison key of a text: lower case without accents, with ñ kept apart from n by a
// mark that sorts after every letter.
std::string textKey(std::string_view s) {
    std::string marked;
    marked.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // ñ is C3 B1, Ñ is C3 91.
        if (static_cast<unsigned char>(s[i]) == 0xC3 && i + 1 < s.size() &&
            (static_cast<unsigned char>(s[i + 1]) == 0xB1 ||
             static_cast<unsigned char>(s[i + 1]) == 0x91)) {
            marked += "n\x7f";
            ++i;
        } else {
            marked += s[i];
        }
    }
    return text::FoldCaseAccent(marked);
}

int sign(int v) { return (v > 0) - (v < 0); }

int compareBytes(std::string_view a, std::string_view b) { return sign(a.compare(b)); }

// A plain decimal text: sign, integer digits (leading zeros dropped) and decimals (trailing
// zeros dropped).
struct Decimal {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
};

bool parseDecimal(std::string_view s, Decimal& d) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) d.negative = s[i++] == '-';
    size_t w = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    d.whole = s.substr(w, i - w);
    if (i < s.size() && s[i] == '.') {
        size_t f = ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        d.fraction = s.substr(f, i - f);
    }
    if (i != s.size() || (d.whole.empty() && d.fraction.empty())) return false;
    while (!d.whole.empty() && d.whole.front() == '0') d.whole.remove_prefix(1);
    while (!d.fraction.empty() && d.fraction.back() == '0') d.fraction.remove_suffix(1);
    if (d.whole.empty() && d.fraction.empty()) d.negative = false;
    return true;
}

int compareMagnitude(const Decimal& a, const Decimal& b) {
    if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
    if (int c = compareBytes(a.whole, b.whole)) return c;
    return compareBytes(a.fraction, b.fraction);
}

bool parseDouble(std::string_view s, double& v) {
    std::string text(s);
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

int collateText(void*, int na, const void* a, int nb, const void* b) {
    return compareText({static_cast<const char*>(a), static_cast<size_t>(na)},
                       {static_cast<const char*>(b), static_cast<size_t>(nb)});
}

int collateAmount(void*, int na, const void* a, int nb, const void* b) {
    return compareAmount({static_cast<const char*>(a), static_cast<size_t>(na)},
                         {static_cast<const char*>(b), static_cast<size_t>(nb)});
}

}  // namespace

int compareText(std::string_view a, std::string_view b) {
    // A plain character's lower case, the same in every locale: an index sorted by this
    // comparison stays in order whoever reads it.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : int(c); };
    size_t i = 0;
    while (i < a.size() && i < b.size()) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca == cb && ca < 0x7f) {
            ++i;
            continue;
        }
        if (ca >= 0x80 || cb >= 0x80 || ca == 0x7f || cb == 0x7f)
            return compareBytes(textKey(a.substr(i)), textKey(b.substr(i)));
        int la = lower(ca), lb = lower(cb);
        if (la != lb) return la < lb ? -1 : 1;
        ++i;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int compareAmount(std::string_view a, std::string_view b) {
    Decimal da, db;
    if (parseDecimal(a, da) && parseDecimal(b, db)) {
        if (da.negative != db.negative) return da.negative ? -1 : 1;
        int c = compareMagnitude(da, db);
        return da.negative ? -c : c;
    }
    double va = 0, vb = 0;
    bool na = parseDouble(a, va), nb = parseDouble(b, vb);
    if (na && nb) return (va > vb) - (va < vb);
    if (na != nb) return na ? -1 : 1;  // numbers before other texts
    return compareBytes(a, b);
}

int registerCollations(sqlite3* db, CreateCollation create) {
    int rc = create(db, sqlscan::kTextCollation, SQLITE_UTF8, nullptr, collateText, nullptr);
    if (rc == SQLITE_OK)
        rc = create(db, sqlscan::kAmountCollation, SQLITE_UTF8, nullptr, collateAmount, nullptr);
    return rc;
}

}  // namespace korva::platform::db

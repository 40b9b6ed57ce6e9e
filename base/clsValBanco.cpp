#include "base/clsValBanco.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <vector>

#include "base/clsValidacion.h"
#include "platform/core/convert.h"
#include "platform/core/variant.h"
#include "platform/text/text.h"

namespace korva {
inline namespace base {

namespace text = platform::text;

namespace {
// 2 to the powers 0 to 9, each modulo 11.
constexpr std::array<int32_t, 10> kWeights = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};

// The text with the numeric format of `width` zeros: a number is written whole with zeros in
// front (a longer number keeps all its digits); any other text is kept.
std::string formatPart(const std::string& v, int32_t width) {
    std::string trimmed = text::Trim(v);
    if (!trimmed.empty() && trimmed.find_first_not_of("0123456789") == std::string::npos) {
        size_t nonZero = trimmed.find_first_not_of('0');
        std::string digits = nonZero == std::string::npos ? "0" : trimmed.substr(nonZero);
        return text::PadLeft(digits, std::max(width, text::Len(digits)), '0');
    }
    if (!platform::isNumericText(v)) return v;
    try {
        return platform::formatNumber(platform::Variant(v).toDouble(),
                                      std::string(static_cast<size_t>(width), '0'));
    } catch (const std::exception&) {
        return v;
    }
}

// The weighted sum of the digits of `s` (a character that is not a digit, or a position
// beyond the end, counts as 0), weight i + offset for character i.
int32_t weightedSum(const std::string& s, size_t count, size_t offset) {
    std::vector<std::string> c = text::Chars(s);
    int32_t sum = 0;
    for (size_t i = 0; i < count && i < c.size(); ++i)
        if (isDigit(c[i])) sum += (c[i][0] - '0') * kWeights[i + offset];
    return sum;
}

char controlDigit(int32_t sum) {
    int32_t d = 11 - sum % 11;
    if (d == 10) d = 1;
    if (d == 11) d = 0;
    return static_cast<char>('0' + d);
}
}  // namespace

clsValBanco::clsValBanco() {
    strEntidad("0");
    strSucursal("0");
    strDC("0");
    strCuenta("0");
}

void clsValBanco::strEntidad(const std::string& v) { m_strEntidad = formatPart(v, 4); }
void clsValBanco::strSucursal(const std::string& v) { m_strSucursal = formatPart(v, 4); }
void clsValBanco::strDC(const std::string& v) { m_strDC = formatPart(v, 2); }
void clsValBanco::strCuenta(const std::string& v) { m_strCuenta = formatPart(v, 10); }

bool clsValBanco::booCalcularDC(std::string& p_strDC) const {
    p_strDC.clear();
    p_strDC += controlDigit(weightedSum(m_strEntidad + m_strSucursal, 8, 2));
    p_strDC += controlDigit(weightedSum(m_strCuenta, 10, 0));
    return true;
}

bool clsValBanco::booValidar() const {
    if (platform::Val(m_strEntidad) == 0 || platform::Val(m_strCuenta) == 0) return false;
    std::string dc;
    return booCalcularDC(dc) && m_strDC == dc;
}

}  // namespace base
}  // namespace korva

/*
 * Splits a typed number into sign and digit strings, and reads a text as a 32-bit whole number.
 * Both numeric readers share one parser and run it inside an Operation step, giving 0 if that step
 * fails. A lone point is treated differently: the splitter takes it as the decimal mark, the
 * parser drops it as grouping.
 */
#include "common/KVX_FOR.h"

#include <algorithm>

#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva::KVX_FOR {

namespace {
const std::string kTitulo = "Funciones generales de conversión de formatos";

std::string titulo(const char* p_strRutina) { return kTitulo + ":" + p_strRutina; }

// The whole number of a text read with "," as its decimal separator and "." grouping.
int32_t lngLeer(const std::string& p_strValor) {
    std::string strTexto = platform::text::Trim(p_strValor);
    if (strTexto.empty()) return 0;
    std::string strNormal;
    for (char c : strTexto) {
        if (c == '.') continue;  // thousands separator
        strNormal += (c == ',') ? '.' : c;
    }
    if (!platform::isNumericText(strNormal)) return 0;
    // "1.235,5" arrives here as "1235.5" and rounds to the even 1236; "1.234,5" gives 1234.
    return platform::toLong(platform::Val(strNormal));
}
}  // namespace

void voidTrocearNumero(const std::string& p_strNumero, std::string& p_strSigno,
                       std::string& p_strEntero, std::string& p_strDecimal) {
    platform::Operation op(titulo("voidTrocearNumero"));
    // The outputs are cleared before the input is read, so p_strNumero must not be one of them.
    p_strSigno.clear();
    p_strEntero.clear();
    p_strDecimal.clear();
    op.step([&] {
        const std::string strTexto = platform::text::Trim(p_strNumero);
        if (strTexto.empty()) return;
        char chrSeparador = ',';
        // "1.234" splits into 1 and 234, but "1.234.567" has two points, so "," stays the
        // separator and the integer part is 1234567.
        if (strTexto.find(',') == std::string::npos &&
            std::count(strTexto.begin(), strTexto.end(), '.') == 1)
            chrSeparador = '.';
        if (strTexto[0] == '+' || strTexto[0] == '-') p_strSigno = strTexto.substr(0, 1);
        bool booDecimales = false;
        for (char c : strTexto) {
            // A repeated separator is dropped: "1,2,3" gives 1 and 23.
            if (c == chrSeparador) {
                booDecimales = true;
            } else if (c >= '0' && c <= '9') {
                (booDecimales ? p_strDecimal : p_strEntero) += c;
            }
        }
    });
}

int32_t lngBAS_VAL(const std::string& p_strValor) {
    platform::Operation op(titulo("lngBAS_VAL"));
    int32_t lngValor = 0;
    op.step([&] { lngValor = lngLeer(p_strValor); });
    return op.ok() ? lngValor : 0;
}

double lngPAN_VAL(const std::string& p_strValor) {
    platform::Operation op(titulo("lngPAN_VAL"));
    int32_t lngValor = 0;
    op.step([&] { lngValor = lngLeer(p_strValor); });
    return op.ok() ? static_cast<double>(lngValor) : 0.0;
}

}  // namespace korva::KVX_FOR

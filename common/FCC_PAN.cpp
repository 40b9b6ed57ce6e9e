/*
 * Turns memory values into the text of screen fields and reads typed text back. strMEM_PAN chooses
 * the conversion by the type the value holds, varPAN_MEM by the name of the memory type. The
 * longer overloads of strStringMEM_PAN and strLongLNG_PAN add the filling of codes with zeros and
 * leave the plain display to the shorter overloads. Amounts are split into sign, whole digits and
 * decimals, put together again and then rounded.
 */
#include "common/FCC_PAN.h"

#include <algorithm>
#include <cstdlib>

#include "common/FCC.h"
#include "common/FCC_BAS.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva::FCC {

using platform::Currency;
using platform::Operation;
using platform::Variant;
using platform::VarType;
namespace text = platform::text;

namespace {

// An extreme count stops at the limit: -40000 is held at -32768, where a bare cast would wrap it
// to 25536.
int16_t toDecimals16(int32_t decimals) {
    return static_cast<int16_t>(std::clamp<int32_t>(decimals, INT16_MIN, INT16_MAX));
}

bool isDateOrTime(const std::string& kind) {
    std::string k = text::UCase(text::Trim(kind));
    return k == "FECHA" || k == "HORA";
}

// all_of is true for an empty range, so the empty test is needed; without it an empty code of
// length 5 would be shown as "00000".
bool digitsOnly(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string strMEM_PAN(const Variant& p_varValor, int32_t p_lngLongitud, int32_t p_lngDecimales,
                       bool p_booMostrarCero, bool p_booCodigo, bool p_booSeparadoresMiles,
                       const std::string& p_strFormatoGenerico, bool p_booCerosIZQ,
                       bool p_booCerosDER) {
    std::string result;
    Operation op("MEM->PAN");
    op.step([&] {
        switch (p_varValor.type()) {
            case VarType::Long:
                // The right-hand zeros are passed before the left-hand ones, the reverse of this
                // function's own parameter order. Both are bool, so swapping them would compile
                // and fill codes on the wrong side.
                result = strLongLNG_PAN(p_varValor.toLong(), p_lngLongitud, p_booMostrarCero,
                                        p_booSeparadoresMiles, p_booCodigo, p_booCerosDER,
                                        p_booCerosIZQ);
                break;
            case VarType::Currency:
                result = strCurrencyMEM_PAN(p_varValor.toCurrency(), p_booSeparadoresMiles,
                                            toDecimals16(p_lngDecimales), p_booMostrarCero);
                break;
            case VarType::String:
                result =
                    strStringMEM_PAN(*p_varValor.stringPtr(), p_lngLongitud, p_strFormatoGenerico,
                                     p_booCodigo, p_booCerosDER, p_booCerosIZQ);
                break;
            case VarType::Boolean:
                result = strBooleanMEM_PAN(p_varValor.toBool());
                break;
            default:
                MostrarTipoNoTratable(std::to_string(lngNumeroTipo(p_varValor)));
                break;
        }
    });
    return op.ok() ? result : std::string();
}

Variant varPAN_MEM(std::string& p_strValor, const std::string& p_strTipoMemoria,
                   int32_t p_lngLongitud, int32_t p_lngDecimales,
                   const std::string& p_strFormatoGenerico, bool p_booPuntoComa,
                   Currency p_curSigno) {
    Variant result;
    Operation op("PAN->MEM");
    op.step([&] {
        // The caller's text is changed in place, so the caller sees the trimmed form whatever the
        // type is.
        p_strValor = text::Trim(p_strValor);
        // Only an amount of exactly -1 allows negatives; any other value, 1 included, refuses
        // them.
        bool signAllowed = p_curSigno == Currency::fromLong(-1);
        std::string type = text::UCase(text::Trim(p_strTipoMemoria));
        if (type == "CUR") {
            // This must come before the reading, which skips points as grouping: "12.5" becomes
            // "12,5" and reads as 12.5, while without the change it reads as 125.
            if (p_booPuntoComa) p_strValor = strPuntoAComa(p_strValor);
            Currency amount = curPAN_MEM(p_strValor, p_lngDecimales);
            // A refused negative becomes zero and does not lose just its sign: "-3,456" gives 0,
            // not 3.46.
            if (!signAllowed && amount < Currency()) amount = Currency();
            result = amount;
        } else if (type == "LNG") {
            int32_t number = lngPAN_MEM(p_strValor);
            if (!signAllowed && number < 0) number = 0;
            result = number;
        } else if (type == "STR") {
            result = strStringPAN_MEM(p_strValor, p_lngLongitud, p_strFormatoGenerico);
        } else if (type == "BOO") {
            result = Variant(strBooleanPAN_MEM(p_strValor)).toBool();
        } else {
            MostrarTipoNoTratable(p_strTipoMemoria);
            // An unknown type still returns the trimmed text as a String, after the message.
            result = p_strValor;
        }
    });
    return result;
}

Currency curPAN_MEM(const std::string& p_strValor, int32_t p_lngDecimales) {
    Currency result;
    Operation op("PAN->MEM (currency)");
    op.step([&] {
        std::string s = text::Trim(p_strValor);
        if (s.empty()) return;
        std::string sign, integerDigits, decimalDigits;
        // At most four decimals are kept, and the rest are dropped before any rounding: "1,23456"
        // gives 1.2345 even when more decimals are asked for.
        SepararNumeroEnPartes(s, strSeparadorDecimal(), sign, integerDigits, decimalDigits, 4);
        result = curFormarCurrency(sign, integerDigits, decimalDigits);
        result = curRedondear(result, toDecimals16(p_lngDecimales));
    });
    return result;
}

std::string strStringPAN_MEM(const std::string& p_strValor, int32_t p_lngLongitud,
                             const std::string& p_strFormatoGenerico) {
    // Reading a screen text into memory normalises it as showing it does.
    std::string result = text::Trim(p_strValor);
    Operation op("PAN->MEM (string)");
    op.step([&] { result = strStringMEM_PAN(p_strValor, p_lngLongitud, p_strFormatoGenerico); });
    return result;
}

std::string strBooleanMEM_PAN(bool p_booValor) { return p_booValor ? "S" : "N"; }

std::string strStringMEM_PAN(const std::string& p_strValor, int32_t p_lngLongitud,
                             const std::string& p_strFormatoGenerico, bool p_booCodigo,
                             bool p_booCerosDER, bool p_booCerosIZQ) {
    // The shorter overload trims, cuts and normalises first, so the missing zeros are counted on
    // the finished text: " 42 " with length 5 lacks three and becomes "00042".
    std::string result = strStringMEM_PAN(p_strValor, p_lngLongitud, p_strFormatoGenerico);
    Operation op("MEM->PAN (string)");
    op.step([&] {
        if (!p_booCodigo || p_lngLongitud <= 0 || isDateOrTime(p_strFormatoGenerico)) return;
        int32_t missing = p_lngLongitud - text::Len(result);
        if (missing <= 0 || !digitsOnly(result)) return;
        std::string fill = text::String(missing, "0");
        // The left side wins when both are set. With neither set the text stays short.
        if (p_booCerosIZQ)
            result = fill + result;
        else if (p_booCerosDER)
            result += fill;
    });
    return result;
}

// The call with five arguments goes to the shorter overload, not back to this one. Only codes with
// a length and without left-hand zeros reach the code below.
std::string strLongLNG_PAN(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero,
                           bool p_booSeparadoresMiles, bool p_booCodigo, bool p_booCerosDER,
                           bool p_booCerosIZQ) {
    // Without the code fill, or with zeros on the left, the common display is the one.
    if (!p_booCodigo || p_lngLongitud <= 0 || p_booCerosIZQ)
        return strLongLNG_PAN(p_lngValor, p_lngLongitud, p_booMostrarCero, p_booSeparadoresMiles,
                              p_booCodigo && p_booCerosIZQ);
    std::string result;
    Operation op("LNG->PAN (long)");
    op.step([&] {
        if (p_lngValor == 0 && !p_booMostrarCero) return;
        // Widening comes before the absolute value because 2147483648, the magnitude of the lowest
        // int32_t, does not fit in 32 bits.
        result = std::to_string(std::llabs(static_cast<long long>(p_lngValor)));
        int32_t length = text::Len(result);
        // A long number keeps its first digits, so 123456 with length 4 gives "1234".
        if (length > p_lngLongitud)
            result = text::Left(result, p_lngLongitud);
        else if (p_booCerosDER)
            result += text::String(p_lngLongitud - length, "0");
        // Grouping comes last so that its points do not count towards the length: 12 filled to
        // four digits is "1200" and is shown as "1.200".
        if (p_booSeparadoresMiles) result = strPonerSeparadoresMiles(result);
    });
    return result;
}

std::string strPuntoAComa(const std::string& p_strValor) {
    std::string result = p_strValor;
    Operation op("");
    op.step([&] {
        // One point alone is taken as the decimal mark even before three digits, so "1.234"
        // becomes "1,234". Two or more points can only be grouping and stay.
        if (p_strValor.find(',') == std::string::npos &&
            std::count(p_strValor.begin(), p_strValor.end(), '.') == 1)
            result = text::Replace(p_strValor, ".", ",");
    });
    return result;
}

}  // namespace korva::FCC

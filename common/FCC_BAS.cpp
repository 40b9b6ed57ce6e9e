/*
 * Converts database and file text to memory values and back by reshaping the text and leaving the
 * number or date work to the screen-side conversions. On the way in an amount's last "." becomes
 * the separator strSeparadorDecimal returns, because curPAN_MEM reads that one; on the way out the
 * separator is turned back into ".". Dates pass through strValidarFecha, so an impossible day ends
 * as "". strMEM_BAS selects the conversion by the value's type, and strStringBAS_MEM is the common
 * first step for whole numbers and flags.
 */
#include "common/FCC_BAS.h"

#include <algorithm>

#include "common/FCC.h"
#include "common/FCC_PAN.h"
#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva::FCC {

using platform::Currency;
using platform::Operation;
using platform::Variant;
using platform::VarType;
namespace text = platform::text;

namespace {

// Clamping before the cast holds a large count at the limit instead of wrapping it: 65538 becomes
// 32767, where a bare cast would give 2.
int16_t toDecimals16(int32_t decimals) {
    return static_cast<int16_t>(std::clamp<int32_t>(decimals, INT16_MIN, INT16_MAX));
}

}  // namespace

int32_t lngNumeroTipo(const Variant& p_varValor) {
    switch (p_varValor.type()) {
        case VarType::Empty:
            return 0;
        case VarType::Null:
            return 1;
        case VarType::Integer:
            return 2;
        case VarType::Long:
            return 3;
        case VarType::Double:
            return 5;
        case VarType::Currency:
            return 6;
        case VarType::Date:
            return 7;
        case VarType::String:
            return 8;
        case VarType::Object:
            return 9;
        case VarType::Boolean:
            return 11;
    }
    // A type without a case shares number 0 with Empty, so the two look alike in the message.
    return 0;
}

void MostrarTipoNoTratable(const std::string& p_strTipo) {
    platform::ui::MsgBox("Variable de tipo no tratable '" + p_strTipo + "'",
                         platform::ui::vbInformation);
}

Currency curBAS_MEM(const std::string& p_strValor, int16_t p_intDecimales) {
    Currency result;
    Operation op("(currency) BAS -> MEM");
    op.step([&] {
        std::string s = text::UCase(text::Trim(p_strValor));
        if (s.empty()) return;
        std::string separator = strSeparadorDecimal();
        int32_t point = text::InStrRev(s, ".");
        // Positions count from 1 and 0 means no point. Only the last point changes, so with "," as
        // separator "1.234.5" becomes "1.234,5", and curPAN_MEM then skips the first point as
        // grouping and reads 1234.5.
        if (separator != "." && point > 0)
            s = text::Left(s, point - 1) + separator + text::Mid(s, point + 1);
        result = curPAN_MEM(s, p_intDecimales);
    });
    return op.ok() ? result : Currency();
}

std::string strCurrencyMEM_BAS(Currency p_curValor, int32_t p_lngDecimales) {
    std::string result;
    Operation op("MEM->BAS (currency)");
    op.step([&] {
        // Grouping must stay off here: "1.234,50" would become "1.234.50" after the replacement
        // below, with two points nobody could tell apart.
        result = strCurrencyMEM_PAN(p_curValor, false, toDecimals16(p_lngDecimales), false);
        std::string separator = strSeparadorDecimal();
        if (separator != ".") result = text::Replace(result, separator, ".");
    });
    return result;
}

std::string strCurrencyMEM_FIC(Currency p_curValor, int32_t p_lngDecimales) {
    std::string result;
    Operation op("MEM->FIC (currency)");
    op.step([&] { result = strCurrencyMEM_BAS(p_curValor, p_lngDecimales); });
    return result;
}

std::string strFecha_ddmmaaaa_aaaammdd(const std::string& p_strFecha) {
    std::string result;
    platform::silently([&] {
        std::string s = text::Trim(p_strFecha);
        // Only the length is checked, not that the characters are digits or form a real date.
        // "25122008" is taken apart as "2008", "12" and "25".
        if (text::Len(s) == 8) result = text::Mid(s, 5, 4) + text::Mid(s, 3, 2) + text::Left(s, 2);
    });
    return result;
}

std::string strQuitarPuntoDecimal(std::string& p_strValor) {
    std::string result = p_strValor;
    Operation op("strQuitarPuntoDecimal");
    op.step([&] {
        // Only the first point goes, so "1234.57" gives "123457" but "1.234.5" gives "1234.5". The
        // caller's text is read and left unchanged.
        int32_t point = text::InStr(p_strValor, ".");
        if (point > 0)
            result = text::Left(p_strValor, point - 1) + text::Mid(p_strValor, point + 1);
    });
    return result;
}

std::string strStringBAS_MEM(const std::string& p_strValor, int32_t p_lngLongitud,
                             const std::string& p_strTipo) {
    std::string result;
    Operation op("(string) BAS -> MEM");
    op.step([&] {
        result = text::Trim(p_strValor);
        // The date kind is tested before the length, so a length of 4 does not cut "2008-12-31".
        if (text::UCase(text::Trim(p_strTipo)) == "FEC") {
            result = strFechaBAS_MEM(result);
        } else if (p_lngLongitud > 0 && text::Len(result) > p_lngLongitud) {
            result = text::Trim(text::Left(result, p_lngLongitud));
        }
    });
    return result;
}

int32_t lngBAS_MEM(const std::string& p_strValor, int32_t p_lngLongitud) {
    int32_t result = 0;
    Operation op("(long) BAS -> MEM");
    op.step([&] {
        // The cut happens before the number is read: "12345" with length 3 gives 123. A number too
        // large for a Long fails the step and ends as 0.
        std::string s = strStringBAS_MEM(p_strValor, p_lngLongitud, "TXT");
        if (!s.empty()) result = platform::toLong(platform::Val(s));
    });
    return op.ok() ? result : 0;
}

bool booBAS_MEM(const std::string& p_strValor) {
    bool result = false;
    Operation op("(boolean) BAS -> MEM");
    // Length 0 means no cut, which keeps "SI" whole and therefore false; a length of 1 would turn
    // it into "S".
    op.step(
        [&] { result = text::UCase(text::Trim(strStringBAS_MEM(p_strValor, 0, "TXT"))) == "S"; });
    return result;
}

std::string strMEM_BAS(const Variant& p_varValor, int32_t p_lngNum) {
    std::string result;
    Operation op("MEM->BAS");
    op.step([&] {
        switch (p_varValor.type()) {
            case VarType::Long:
                // The three false settings leave zero empty, leave out grouping and keep the sign,
                // so -7 stays "-7".
                result = strLongLNG_PAN(p_varValor.toLong(), p_lngNum, false, false, false);
                break;
            case VarType::Currency:
                result = strCurrencyMEM_BAS(p_varValor.toCurrency(), p_lngNum);
                break;
            case VarType::String:
                result = strStringMEM_PAN(*p_varValor.stringPtr(), p_lngNum, "");
                break;
            case VarType::Boolean:
                result = strBooleanMEM_PAN(p_varValor.toBool());
                break;
            default:
                MostrarTipoNoTratable(std::to_string(lngNumeroTipo(p_varValor)));
                break;
        }
        result = text::Trim(result);
    });
    return result;
}

std::string strFechaMEM_BAS(const std::string& p_strFecha) {
    std::string result;
    platform::silently([&] {
        // The validated date comes back as DD-MM-YYYY, which fixes the positions used below: the
        // year starts at 7, the month at 4 and the day at 1.
        std::string date = strValidarFecha(p_strFecha);
        if (!date.empty())
            result =
                text::Mid(date, 7, 4) + "-" + text::Mid(date, 4, 2) + "-" + text::Left(date, 2);
    });
    return result;
}

std::string strFechaBAS_MEM(const std::string& p_strFecha) {
    std::string result;
    platform::silently([&] {
        std::string s = text::Trim(p_strFecha);
        // The characters between the parts are not looked at, so "2008/12/31" is read too, while
        // "2008-1-31" has nine characters and gives "".
        if (text::Len(s) != 10) return;
        result =
            strValidarFecha(text::Mid(s, 9, 2) + "-" + text::Mid(s, 6, 2) + "-" + text::Left(s, 4));
    });
    return result;
}

}  // namespace korva::FCC

/*
 * Converts numbers, amounts, dates and times between screen text and values. An amount for the
 * screen is first rounded, which means writing it with four decimals, splitting it into digit
 * texts and forming an amount from them again; the result is then split once more to put in the
 * separators. Dates and times share one digit splitter and are checked for range afterwards. The
 * only state kept between calls is the decimal separator, from which the thousands separator is
 * derived at each call, so a change affects all later formatting.
 */
#include "common/FCC.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/core/variant.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva::FCC {

namespace text = platform::text;
using platform::Currency;

namespace {

// The string is created empty on first use; strSeparadorDecimal puts the default in when it is
// read.
std::string& decimalSeparatorSlot() {
    static std::string slot;
    return slot;
}

bool isDigit(const std::string& ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }

// Out-of-range requests are moved to the nearest limit: -1 gives 0 and 6 gives 4, the number of
// decimals a Currency holds.
int16_t clampDecimals(int16_t decimals) { return std::clamp<int16_t>(decimals, 0, 4); }

// The digits of a part as a whole number; 0 when empty or too long for 32 bits.
int32_t partValue(const std::string& digits) {
    // The sum is kept in 64 bits and tested after each digit, so it cannot overflow before the
    // test: "2147483648" returns 0.
    int64_t v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        if (v > std::numeric_limits<int32_t>::max()) return 0;
    }
    return static_cast<int32_t>(v);
}

// Splits a text into up to three digit parts; `separators` move to the next part (the
// last part stays current); every other character is skipped.
void splitParts(const std::string& s, const std::string& separators, int32_t& a, int32_t& b,
                int32_t& c) {
    // With "-/." the text "1-2/2024" gives 1, 2 and 2024. Separators after the third part has
    // begun are skipped like any other character, so "1-2-3-4" gives 1, 2 and 34.
    std::string parts[3];
    int current = 0;
    for (char ch : s) {
        if (ch >= '0' && ch <= '9')
            parts[current] += ch;
        else if (separators.find(ch) != std::string::npos && current < 2)
            ++current;
    }
    a = partValue(parts[0]);
    b = partValue(parts[1]);
    c = partValue(parts[2]);
}

// An amount as written with four decimals and "," as the decimal mark ("-1234,5000").
std::string withDecimalComma(Currency value) {
    std::string s = value.toFixed4();
    // With four decimals the mark is the fifth character from the end, however many digits or
    // whatever sign come before it.
    s[s.size() - 5] = ',';
    return s;
}

// Runs one step of curFormarCurrency: an overflow shows its own text with an empty title,
// any other failure is the operation's.
template <class F>
void amountStep(platform::Operation& op, F&& f) {
    op.step([&] {
        try {
            f();
        } catch (const platform::RuntimeError& e) {
            // Anything but an overflow is rethrown for the operation to handle. After an overflow
            // the variable the step was to set keeps its earlier value, which is how a part that
            // is too large counts as 0.
            if (e.number() != platform::err::Overflow) throw;
            platform::ui::MsgBox("Importe demasiado grande",
                                 platform::ui::vbOKOnly | platform::ui::vbInformation, "");
        }
    });
}

// Divides by ten, keeping four decimals (a half to the even neighbour).
Currency tenth(Currency v) {
    // Negative amounts are worked out as positive ones, so the remainder below is never negative
    // and rounding is symmetric around zero.
    if (v < Currency()) return -tenth(-v);
    int64_t q = v.raw() / 10, r = v.raw() % 10;
    // A raw value of 25 gives q = 2 and r = 5 and stays 2 because 2 is even; 35 gives q = 3 and
    // becomes 4.
    if (r > 5 || (r == 5 && q % 2 != 0)) ++q;
    return Currency::fromRaw(q);
}

}  // namespace

int32_t lngPAN_MEM(const std::string& p_strValor) {
    platform::Operation op("PAN->MEM (long)");
    int32_t result = 0;
    op.step([&] { result = platform::toLong(platform::Val(p_strValor)); });
    return result;
}

std::string strBooleanPAN_MEM(const std::string& p_strValor) {
    return text::UCase(text::Trim(p_strValor)) == "S" ? "True" : "False";
}

std::string strStringMEM_PAN(const std::string& p_strValor, int32_t p_lngLongitud,
                             const std::string& p_strTipo) {
    platform::Operation op("MEM->PAN (string)");
    std::string result = text::Trim(p_strValor);
    op.step([&] {
        // Without a width the kind is not looked at, so a date or time is returned merely trimmed.
        if (p_lngLongitud <= 0) return;
        std::string kind = text::UCase(text::Trim(p_strTipo));
        // An invalid date or time becomes empty here. Other text is trimmed again after the cut,
        // so "AB CD" at width 3 gives "AB" without the trailing blank.
        if (kind == "FECHA")
            result = strValidarFecha(result);
        else if (kind == "HORA")
            result = strValidarHora(result);
        else if (text::Len(result) > p_lngLongitud)
            result = text::Trim(text::Left(result, p_lngLongitud));
    });
    return result;
}

std::string strLongLNG_PAN(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero,
                           bool p_booMiles, bool p_booLongitudFija) {
    platform::Operation op("LNG->PAN (long)");
    const int32_t width = std::max(p_lngLongitud, 0);
    // This comes before the filling, so a hidden zero is empty even when a fixed width is asked
    // for.
    if (p_lngValor == 0 && !p_booMostrarCero) return {};
    std::string result = std::to_string(p_lngValor);
    if (p_booLongitudFija && width >= 1) {
        op.step([&] {
            // The smallest 32-bit value has no positive counterpart, and negating it would be
            // undefined behaviour, so a failure is raised first.
            if (p_lngValor == std::numeric_limits<int32_t>::min())
                platform::raise(platform::err::Overflow);
            result = std::to_string(p_lngValor < 0 ? -p_lngValor : p_lngValor);
        });
        // At width 5, -42 becomes "00042", and 123456 is cut to "12345", keeping the leading
        // digits.
        result = text::Len(result) < width ? text::PadLeft(result, width, '0')
                                           : text::Left(result, width);
    }
    // Separators go in after the width is applied, so the result can be longer than the width:
    // "00042" becomes "00.042".
    if (p_booMiles) result = strPonerSeparadoresMiles(result);
    return result;
}

std::string strCurrencyMEM_PAN(Currency p_curValor, bool p_booMiles, int16_t p_intDecimales,
                               bool p_booMostrarCero) {
    platform::Operation op("MEM->PAN (currency)");
    const int16_t decimals = clampDecimals(p_intDecimales);
    // The test is on the amount before rounding, so 0.004 with two decimals is still shown, as
    // "0,00".
    if (p_curValor == Currency() && !p_booMostrarCero) return {};
    std::string result;
    op.step([&] {
        std::string sign, digits, decimalDigits;
        // Rounding has to come before the split, which merely cuts decimals. With two decimals and
        // thousands separators, 1234.565 is rounded to 1234.57 and shown as "1.234,57" under the
        // default separator.
        SepararNumeroEnPartes(withDecimalComma(curRedondear(p_curValor, decimals)), ",", sign,
                              digits, decimalDigits, 4);
        if (p_booMiles) digits = strPonerSeparadoresMiles(digits);
        decimalDigits = decimals == 0 ? std::string() : text::Left(decimalDigits, decimals);
        result = sign + digits;
        if (!decimalDigits.empty()) result += strSeparadorDecimal() + decimalDigits;
    });
    return result;
}

std::string strPonerSeparadoresMiles(const std::string& p_strNumero) {
    platform::Operation op("Poner Separadores Miles");
    std::string result;
    op.step([&] {
        std::string s = text::Trim(p_strNumero);
        std::string sign;
        if (s.starts_with('+') || s.starts_with('-')) {
            if (s[0] == '-') sign = "-";
            s = text::Trim(s.substr(1));
        }
        const std::string separator = strSeparadorMiles();
        std::vector<std::string> chars = text::Chars(s);
        size_t count = 0;
        // Counting from the right puts a separator before every third digit and none in front of
        // the first: "1234567" becomes "1.234.567".
        for (auto it = chars.rbegin(); it != chars.rend(); ++it, ++count) {
            if (count > 0 && count % 3 == 0) result.insert(0, separator);
            result.insert(0, *it);
        }
        // A text with a sign but no digits stays empty.
        if (!result.empty()) result.insert(0, sign);
    });
    return result;
}

void SepararNumeroEnPartes(const std::string& p_strNumero, const std::string& p_strSeparadorDecimal,
                           std::string& p_strSigno, std::string& p_strEntero,
                           std::string& p_strDecimal, int16_t p_intMaxDecimales) {
    platform::Operation op("Separar Numero en Partes");
    // The outputs are cleared before the number is read, so none of them may be the same string as
    // p_strNumero or p_strSeparadorDecimal.
    p_strSigno.clear();
    p_strEntero.clear();
    p_strDecimal.clear();
    op.step([&] {
        std::vector<std::string> chars = text::Chars(text::Trim(p_strNumero));
        if (!chars.empty() && (chars[0] == "-" || chars[0] == "+")) {
            p_strSigno = chars[0];
            chars[0].assign(1, ' ');
        }
        bool inDecimals = false;
        // Thousands marks fall through both tests and vanish: "-1.234,5" with "," gives "-",
        // "1234" and "5". A further decimal separator changes nothing.
        for (const auto& ch : chars) {
            if (isDigit(ch))
                (inDecimals ? p_strDecimal : p_strEntero) += ch;
            else if (ch == p_strSeparadorDecimal)
                inDecimals = true;
        }
        if (p_strSigno == "+") p_strSigno.clear();
        if (p_strEntero.empty()) p_strEntero.assign(1, '0');
        if (p_strDecimal.empty()) p_strDecimal.assign(1, '0');
        if (p_intMaxDecimales > 0 && static_cast<int>(p_strDecimal.size()) > p_intMaxDecimales)
            p_strDecimal.resize(static_cast<size_t>(p_intMaxDecimales));
    });
}

Currency curRedondear(Currency p_curValor, int16_t p_intDecimales) {
    platform::Operation op("Redondear");
    Currency result;
    op.step([&] {
        if (p_curValor == Currency()) return;
        const bool negative = p_curValor < Currency();
        std::string sign, digits, decimalDigits;
        // Rounding works on the absolute value and the sign is put back at the end, so 2.345 and
        // -2.345 become 2.35 and -2.35 at two decimals.
        SepararNumeroEnPartes(withDecimalComma(negative ? -p_curValor : p_curValor), ",", sign,
                              digits, decimalDigits, 4);
        const int16_t decimals = clampDecimals(p_intDecimales);
        Currency unit;
        if (decimals < 4) {
            // The first digit to be dropped decides. There are always four decimal digits here, so
            // positions 0 to 3 exist; unit becomes 1 divided by ten once per kept decimal, such as
            // 0.01 for two.
            if (decimalDigits[static_cast<size_t>(decimals)] >= '5') {
                unit = Currency::fromLong(1);
                for (int k = 0; k < decimals; ++k) unit = tenth(unit);
            }
            decimalDigits.resize(static_cast<size_t>(decimals));
        }
        // Adding the unit as an amount lets the carry run through all digits: 9.995 at two
        // decimals is 9.99 + 0.01 = 10.00.
        Currency rounded = curFormarCurrency("", digits, decimalDigits) + unit;
        result = negative ? -rounded : rounded;
    });
    return result;
}

Currency curFormarCurrency(const std::string& p_strSigno, const std::string& p_strEntero,
                           const std::string& p_strDecimal) {
    platform::Operation op("Formar Currency");
    const std::string sign = text::Trim(p_strSigno);
    const std::string digits = text::Trim(p_strEntero);
    const std::string decimalDigits = text::Trim(p_strDecimal);
    Currency whole, fraction, result;
    amountStep(op, [&] {
        if (!digits.empty()) whole = platform::Variant(digits).toCurrency();
    });
    amountStep(op, [&] {
        if (decimalDigits.empty()) return;
        Currency v = platform::Variant(decimalDigits).toCurrency();
        // The text is read as a whole number and divided by ten once per character, so leading
        // zeros keep their weight: "05" is 5, then 0.5, then 0.05.
        for (int32_t k = text::Len(decimalDigits); k > 0; --k) v = tenth(v);
        fraction = v;
    });
    amountStep(op, [&] {
        result = whole + fraction;
        // The sign is applied to the sum, so the fraction takes it too; any sign text other than
        // "-" leaves the amount positive.
        if (sign == "-") result = -result;
    });
    return result;
}

std::string strSeparadorDecimal() {
    std::string& separator = decimalSeparatorSlot();
    // The default is stored in the shared slot itself, so a blank separator set earlier is
    // replaced at the first read.
    if (text::Trim(separator).empty()) separator.assign(1, ',');
    return separator;
}

std::string strSeparadorMiles() { return strSeparadorDecimal() == "." ? "," : "."; }

void EstablecerSeparadorDecimal(const std::string& p_strSeparador) {
    decimalSeparatorSlot() = p_strSeparador;
}

std::string strValidarFecha(const std::string& p_strFecha) {
    std::string s = text::Trim(p_strFecha);
    if (s.empty()) return {};
    int32_t day = 0, month = 0, year = 0;
    DescomponerFecha(s, day, month, year);
    // The splitter accepts any numbers, so the calendar check happens here: "1/2/24" becomes
    // "01-02-2024", while "31-2-2024" gives an empty text.
    if (!platform::Date::isValidDate(year, month, day)) return {};
    return platform::zeroPad(day, 2) + "-" + platform::zeroPad(month, 2) + "-" +
           platform::zeroPad(year, 4);
}

void DescomponerFecha(const std::string& p_strFecha, int32_t& p_lngDia, int32_t& p_lngMes,
                      int32_t& p_lngAnio) {
    std::string s = p_strFecha;
    const bool allDigits = !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    // Dashes are put in so that the common splitter can be used: "010224" becomes "01-02-24" and
    // then the year 2024.
    if (allDigits && (s.size() == 6 || s.size() == 8))
        s = s.substr(0, 2) + "-" + s.substr(2, 2) + "-" + s.substr(4);
    splitParts(s, "-/.", p_lngDia, p_lngMes, p_lngAnio);
    // A missing year arrives as 0 and therefore becomes 2000, so "1-2" is read as the first of
    // February 2000.
    if (p_lngAnio >= 0 && p_lngAnio <= 50)
        p_lngAnio += 2000;
    else if (p_lngAnio >= 51 && p_lngAnio <= 99)
        p_lngAnio += 1900;
}

std::string strFormatoFecha(const std::string& p_strFecha) {
    std::string result;
    // A text that cannot be converted leaves result empty, and no message is shown.
    platform::silently([&] {
        result = platform::formatDate(platform::Variant(p_strFecha).toDate(), "dd-mm-yyyy");
    });
    return result;
}

void DescomponerHora(const std::string& p_strHora, int32_t& p_lngHora, int32_t& p_lngMinuto,
                     int32_t& p_lngSegundo) {
    splitParts(p_strHora, ":", p_lngHora, p_lngMinuto, p_lngSegundo);
}

std::string strValidarHora(const std::string& p_strHora) {
    std::string s = text::Trim(p_strHora);
    // Without this test an empty text would split into three zeros and come back as midnight.
    if (s.empty()) return {};
    int32_t hour = 0, minute = 0, second = 0;
    DescomponerHora(s, hour, minute, second);
    // Missing parts are 0, so "9:5" becomes "09:05:00". Digits without ":" all count as the hour,
    // so "930" is rejected.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
    return platform::zeroPad(hour, 2) + ":" + platform::zeroPad(minute, 2) + ":" +
           platform::zeroPad(second, 2);
}

}  // namespace korva::FCC

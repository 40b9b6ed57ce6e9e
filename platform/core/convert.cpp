/*
 * Reads numbers out of text, rounds doubles and amounts in two ways, and writes numbers, amounts
 * and dates by pattern. The roundings of doubles scale by a power of ten, decide quickly when the
 * fraction is clearly off a half, and otherwise judge the half on a text of 15 digits; those of
 * amounts use whole-number arithmetic only. Each formatNumber rounds first and then hands the sign
 * and the two digit strings to applyPattern, which lays them out without rounding again. toLong
 * and toInteger check their range on the rounded value. Nothing is kept between calls, and values
 * out of range raise err::Overflow.
 */
#include "platform/core/convert.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/runtime/runtime_error.h"

namespace korva::platform {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

double pow10(int n) { return std::pow(10.0, n); }

// Beyond 2^52 a double holds no fraction (and infinities and NaN none either): nothing is
// left to round.
bool alreadyWhole(double scaled) { return !(std::fabs(scaled) < 4503599627370496.0); }

// Whether a scaled value rounds to the same whole number as its text of 15 significant
// digits does, read from the value itself: below 10^9 that text keeps six decimals or more,
// so it stays within 6e-7 of the value, and a fraction more than 10^-6 away from one half
// is then on the same side of the half in both.
bool roundsAsWritten(double scaled) {
    const double magnitude = std::fabs(scaled);
    if (!(magnitude < 1e9)) return false;
    const double fraction = magnitude - std::floor(magnitude);
    // 2.4 lies 0.1 from the half and may be judged directly; 2.4999999 lies only 1e-7 from it and
    // is left to the decimal text.
    return std::fabs(fraction - 0.5) > 1e-6;
}
}  // namespace

double Val(const std::string& text) {
    size_t i = 0, n = text.size();
    auto skip = [&] {
        while (i < n && isBlank(text[i])) ++i;
    };
    skip();
    // The prefix is looked for only before a sign: in "-&H10" the sign is taken first, "&" then
    // ends the digits, and the result is 0.
    if (i + 1 < n && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h' ||
                                        text[i + 1] == 'O' || text[i + 1] == 'o')) {
        int radix = (text[i + 1] == 'H' || text[i + 1] == 'h') ? 16 : 8;
        i += 2;
        int64_t v = 0;
        for (; i < n; ++i) {
            char c = text[i];
            int d = -1;
            if (isDigit(c)) d = c - '0';
            else if (radix == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (radix == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            // A blank ends a radix number, unlike a decimal one, and so does a digit too large for
            // the radix: "&O18" gives 1.
            if (d < 0 || d >= radix) break;
            v = v * radix + d;
            // Before each multiplication v is at most 0xFFFFFFFF, so v * radix + d stays well
            // inside int64_t.
            if (v > 0xFFFFFFFFLL) break;
        }
        // Radix numbers of up to 32 bits are signed, as the run-time reads them.
        if (v > 0x7FFFFFFF && v <= 0xFFFFFFFFLL) v -= 0x100000000LL;
        return static_cast<double>(v);
    }
    // A cleaned copy is collected for strtod, which would stop at inner blanks: "  12 34 " is
    // handed over as "1234".
    std::string digits;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') digits += '-';
        ++i;
    }
    bool any = false, dot = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (isBlank(c)) continue;
        if (isDigit(c)) {
            digits += c;
            any = true;
        } else if (c == '.' && !dot) {
            digits += '.';
            dot = true;
        } else {
            break;
        }
    }
    if (!any) return 0.0;
    // The exponent is read ahead with j and added only once a digit is found, so "1e" stays 1. It
    // is written with "e" whichever letter the text used, since strtod does not know "D".
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        size_t j = i + 1;
        std::string exp = "e";
        while (j < n && isBlank(text[j])) ++j;
        if (j < n && (text[j] == '-' || text[j] == '+')) exp += text[j++];
        bool expDigits = false;
        for (; j < n; ++j) {
            if (isBlank(text[j])) continue;
            if (!isDigit(text[j])) break;
            exp += text[j];
            expDigits = true;
        }
        if (expDigits) digits += exp;
    }
    return std::strtod(digits.c_str(), nullptr);
}

bool isNumericText(const std::string& text) {
    size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (n > i && isBlank(text[n - 1])) --n;
    // Only the outer blanks were trimmed, so a blank after the sign fails here: "- 7" is refused
    // although Val reads it as -7.
    if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
    bool any = false, dot = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) any = true;
        else if (text[i] == '.' && !dot) dot = true;
        else break;
    }
    if (!any) return false;
    // "D" is not accepted as an exponent letter here: Val reads "2D2" as 200, this function
    // refuses it.
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
        bool expDigits = false;
        for (; i < n && isDigit(text[i]); ++i) expDigits = true;
        if (!expDigits) return false;
    }
    // The scan stops at the first character that does not fit, so the text passes only if nothing
    // is left over: "1.2.3" stops at its second point and fails.
    return i == n;
}

double roundHalfEven(double value, int decimals) {
    double f = pow10(decimals);
    double scaled = value * f;
    // The value itself is returned, not scaled / f, so that a large number is not altered by being
    // multiplied and divided back.
    if (alreadyWhole(scaled)) return value;
    if (roundsAsWritten(scaled)) return std::nearbyint(scaled) / f;
    double r;
    // Work on the decimal text so that 2.675 (stored just below) is judged as written.
    char buf[64];
    // 1.005 * 100 comes out as 100.49999999999999; its 15 digits read 100.5, so the half is seen
    // as a half.
    std::snprintf(buf, sizeof buf, "%.15g", scaled);
    double exact = std::strtod(buf, nullptr);
    double fl = std::floor(exact);
    double diff = exact - fl;
    // An exact half goes to whichever neighbour is even: 2.5 has floor 2 and stays 2, 3.5 has
    // floor 3 and becomes 4, -2.5 has floor -3 and becomes -2.
    if (diff == 0.5) r = std::fmod(fl, 2.0) == 0 ? fl : fl + 1;
    else r = std::nearbyint(exact);
    return r / f;
}

double roundHalfAway(double value, int decimals) {
    double f = pow10(decimals);
    if (alreadyWhole(value * f)) return value;
    if (roundsAsWritten(value * f)) {
        // Adding one half and taking the floor rounds up, so it is done on the magnitude and the
        // sign is put back after: -2.5 becomes 2.5, then 3, then -3.
        const double r = std::floor(std::fabs(value) * f + 0.5);
        return (value < 0 ? -r : r) / f;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", std::fabs(value) * f);
    double exact = std::strtod(buf, nullptr);
    double r = std::floor(exact + 0.5);
    return (value < 0 ? -r : r) / f;
}

Currency roundHalfAway(Currency value, int decimals) {
    // Amounts hold four decimals, so from 4 on there is nothing to drop; a negative count is
    // treated as 0.
    if (decimals >= 4) return value;
    if (decimals < 0) decimals = 0;
    // The raw size of one step in the last decimal kept. With 2 decimals it is 100: 2.345 is raw
    // 23450, q is 234 and r is 50, a half, so q becomes 235 and the result is 2.35.
    int64_t unit = 1;
    for (int k = decimals; k < 4; ++k) unit *= 10;
    // 128 bits, because neither the negation of the smallest int64_t nor q * unit after rounding
    // up need fit in 64.
    __int128 raw = value.raw();
    bool neg = raw < 0;
    if (neg) raw = -raw;
    __int128 q = raw / unit, r = raw % unit;
    if (r * 2 >= unit) ++q;
    __int128 out = q * unit;
    if (neg) out = -out;
    // Rounding up can leave the range: the largest raw value ends in 5807, so with 0 decimals it
    // moves past the int64_t limit.
    if (out > std::numeric_limits<int64_t>::max() || out < std::numeric_limits<int64_t>::min())
        raise(err::Overflow);
    return Currency::fromRaw(static_cast<int64_t>(out));
}

Currency roundHalfEven(Currency value, int decimals) {
    if (decimals >= 4) return value;
    if (decimals < 0) decimals = 0;
    int64_t unit = 1;
    for (int k = decimals; k < 4; ++k) unit *= 10;
    __int128 raw = value.raw();
    bool neg = raw < 0;
    if (neg) raw = -raw;
    __int128 q = raw / unit, r = raw % unit;
    // An exact half moves up only from an odd q: 2.345 has q 234 and stays 2.34, while 2.355 has q
    // 235 and becomes 2.36.
    if (r * 2 > unit || (r * 2 == unit && q % 2 != 0)) ++q;
    __int128 out = q * unit;
    if (neg) out = -out;
    if (out > std::numeric_limits<int64_t>::max() || out < std::numeric_limits<int64_t>::min())
        raise(err::Overflow);
    return Currency::fromRaw(static_cast<int64_t>(out));
}

int32_t toLong(double value) {
    // Has to come first: roundHalfEven hands NaN back unchanged, and NaN would pass both range
    // comparisons below and reach the cast.
    if (!std::isfinite(value)) raise(err::Overflow);
    double r = roundHalfEven(value, 0);
    // Tested after rounding, so 2147483647.4 still fits, while 2147483647.5 goes to the even
    // 2147483648 and overflows.
    if (r > 2147483647.0 || r < -2147483648.0) raise(err::Overflow);
    return static_cast<int32_t>(r);
}

int16_t toInteger(double value) {
    if (!std::isfinite(value)) raise(err::Overflow);
    double r = roundHalfEven(value, 0);
    if (r > 32767.0 || r < -32768.0) raise(err::Overflow);
    return static_cast<int16_t>(r);
}

double fix(double value) { return std::trunc(value); }

std::string numberToString(double value) {
    // Negative zero compares equal to 0 too, so it is written without a sign.
    if (value == 0) return "0";
    char buf[64];
    double a = std::fabs(value);
    if (a >= 1e15 || a < 1e-5) {
        // One digit before the point and 14 after it make the same 15 significant digits as the
        // plain form below.
        std::snprintf(buf, sizeof buf, "%.14E", value);
        // Trim the mantissa's trailing zeros: 1.50000000000000E+20 -> 1.5E+20
        std::string s = buf;
        size_t e = s.find('E');
        std::string mant = s.substr(0, e), ex = s.substr(e);
        while (!mant.empty() && mant.back() == '0') mant.pop_back();
        if (!mant.empty() && mant.back() == '.') mant.pop_back();
        // Exponent without leading zeros beyond two digits: E+020 does not arise with %E.
        return mant + ex;
    }
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    // %.15g turns to an exponent below 1e-4, while plain digits are wanted down to 1e-5: 0.00002
    // arrives as "2e-05" and is written again as "0.00002".
    if (s.find('e') != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.15f", value);
        s = buf;
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
    }
    return s;
}

namespace {
// Formats digits (the integer and decimal parts of an already rounded absolute value).
std::string applyPattern(bool negative, std::string intDigits, std::string decDigits,
                         const std::string& pattern, char decimalSep, char groupSep) {
    size_t dot = pattern.find('.');
    std::string intPat = dot == std::string::npos ? pattern : pattern.substr(0, dot);
    std::string decPat = dot == std::string::npos ? "" : pattern.substr(dot + 1);
    bool group = intPat.find(',') != std::string::npos;
    int minInt = 0;
    for (char c : intPat)
        if (c == '0') ++minInt;
    // Literal prefix/suffix characters of the integer pattern.
    std::string prefix, suffix;
    size_t firstPh = intPat.find_first_of("0#,");
    // Without a placeholder the whole integer pattern is literal text. Otherwise the text before
    // the first and after the last placeholder is kept around the digits.
    if (firstPh == std::string::npos) {
        prefix = intPat;
    } else {
        prefix = intPat.substr(0, firstPh);
        suffix = intPat.substr(intPat.find_last_of("0#,") + 1);
    }
    std::string decLiteral;
    int minDec = 0, maxDec = 0;
    for (char c : decPat) {
        if (c == '0') {
            ++minDec;
            ++maxDec;
        } else if (c == '#') {
            ++maxDec;
        } else {
            // Literal characters among the decimals are gathered and written after all the digits:
            // in "#,##0.00 €" the " €" ends up here.
            decLiteral += c;
        }
    }
    (void)maxDec;
    // Without a "0" in the integer pattern a zero integer part vanishes: 0.5 with "#.##" gives
    // ".5".
    if (intDigits == "0" && minInt == 0) intDigits.clear();
    while (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, 1, '0');
    // Runs after the zero filling, so filled zeros are grouped as well: 7 with "0,000" gives
    // "0,007". Counting goes from the right, and k > 0 prevents a separator in front of the first
    // digit.
    if (group && intDigits.size() > 3) {
        std::string g;
        int count = 0;
        for (size_t k = intDigits.size(); k-- > 0;) {
            g.insert(0, 1, intDigits[k]);
            if (++count % 3 == 0 && k > 0) g.insert(0, 1, groupSep);
        }
        intDigits = g;
    }
    // Zeros are dropped only down to the number of "0" places: 12.3 with "0.0#" arrives with
    // decimals "30" and keeps "3".
    while (static_cast<int>(decDigits.size()) > minDec && !decDigits.empty() &&
           decDigits.back() == '0')
        decDigits.pop_back();
    std::string out = prefix + intDigits + suffix;
    if (!decDigits.empty()) out += decimalSep + decDigits;
    else if (dot != std::string::npos && minDec > 0) out += decimalSep;
    out += decLiteral;
    bool allZero = intDigits.find_first_not_of("0,.") == std::string::npos &&
                   decDigits.find_first_not_of('0') == std::string::npos;
    // The minus goes before the literal prefix as well: -5 with "€ 0" gives "-€ 5".
    if (negative && !allZero) out.insert(0, 1, '-');
    return out;
}

int patternDecimals(const std::string& pattern) {
    size_t dot = pattern.find('.');
    if (dot == std::string::npos) return 0;
    int n = 0;
    // "0" and "#" both count, as both are places to round to, while literal text does not: "0.0#
    // €" gives 2.
    for (size_t k = dot + 1; k < pattern.size(); ++k)
        if (pattern[k] == '0' || pattern[k] == '#') ++n;
    return n;
}
}  // namespace

std::string formatNumber(double value, const std::string& pattern, char decimalSep,
                         char groupSep) {
    int decimals = patternDecimals(pattern);
    // Rounding comes before printing so that the half is decided here: 0.5 with "0" becomes 1,
    // where printf alone would give 0.
    double r = roundHalfAway(value, decimals);
    // Fixed notation writes every integer digit, and the largest double has 309 of them.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(r));
    std::string s = buf;
    size_t p = s.find('.');
    std::string intDigits = p == std::string::npos ? s : s.substr(0, p);
    std::string decDigits = p == std::string::npos ? "" : s.substr(p + 1);
    // The sign is taken from the rounded value, so -0.004 with two decimals is no longer negative.
    return applyPattern(r < 0, intDigits, decDigits, pattern, decimalSep, groupSep);
}

std::string formatNumber(Currency value, const std::string& pattern, char decimalSep,
                         char groupSep) {
    int decimals = patternDecimals(pattern);
    Currency r = roundHalfAway(value, decimals > 4 ? 4 : decimals);
    std::string s = r.toFixed4();
    bool neg = !s.empty() && s[0] == '-';
    if (neg) s.erase(0, 1);
    size_t p = s.find('.');
    std::string intDigits = s.substr(0, p);
    std::string decDigits = s.substr(p + 1);
    // After rounding, the decimals cut here are zeros, so cutting changes nothing: -2.345 with
    // "0.00" is "-2.3500" by now and keeps "35". Patterns with more than four places are filled
    // with zeros.
    if (static_cast<int>(decDigits.size()) > decimals) decDigits.resize(decimals);
    while (static_cast<int>(decDigits.size()) < decimals) decDigits += '0';
    return applyPattern(neg, intDigits, decDigits, pattern, decimalSep, groupSep);
}

std::string formatDate(Date value, const std::string& pattern) {
    std::string out;
    bool afterHour = false;
    size_t i = 0, n = pattern.size();
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    // Consumes the whole run of one letter, in either case, and moves i past it. Each field branch
    // below relies on this to advance.
    auto run = [&](char c) {
        size_t j = i;
        while (j < n && lower(pattern[j]) == c) ++j;
        size_t len = j - i;
        i = j;
        return len;
    };
    while (i < n) {
        char c = pattern[i];
        char lc = lower(c);
        // "m" right after the hours (literals between them aside) means minutes.
        if (lc == 'd' || lc == 'y' || lc == 'n' || lc == 's') afterHour = false;
        if (lc == 'd') {
            size_t len = run('d');
            out += len >= 2 ? zeroPad(value.day(), 2) : std::to_string(value.day());
        } else if (lc == 'y') {
            size_t len = run('y');
            out += len >= 4 ? zeroPad(value.year(), 4) : zeroPad(value.year() % 100, 2);
        } else if (lc == 'm') {
            size_t len = run('m');
            int v = afterHour ? value.minute() : value.month();
            out += len >= 2 ? zeroPad(v, 2) : std::to_string(v);
            afterHour = false;
        } else if (lc == 'h') {
            size_t len = run('h');
            out += len >= 2 ? zeroPad(value.hour(), 2) : std::to_string(value.hour());
            afterHour = true;
        } else if (lc == 'n') {
            size_t len = run('n');
            out += len >= 2 ? zeroPad(value.minute(), 2) : std::to_string(value.minute());
        } else if (lc == 's') {
            size_t len = run('s');
            out += len >= 2 ? zeroPad(value.second(), 2) : std::to_string(value.second());
        } else {
            // There is no quoting: the letters d, y, m, h, n and s are taken as fields wherever
            // they stand, and only other characters get here.
            out += c;
            ++i;
        }
    }
    return out;
}

std::string zeroPad(int64_t value, int width) {
    bool neg = value < 0;
    // Negating in unsigned arithmetic is defined even for the smallest int64_t, whose magnitude
    // does not fit in int64_t.
    uint64_t magnitude = neg ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string s = std::to_string(magnitude);
    // The width counts digits, not the sign: -7 with width 3 gives "-007".
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return neg ? "-" + s : s;
}

}  // namespace korva::platform

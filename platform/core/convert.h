#pragma once
// The run-time conversions everything relies on: the leading number of a text, the two
// roundings, whole-number and amount conversion, and the format patterns in use.
// Formatting never depends on the machine's locale.
#include <cstdint>
#include <string>

#include "platform/core/currency.h"
#include "platform/core/date.h"

namespace korva::platform {

// Val: the number at the start of the text, "." as the decimal point. Blanks, tabs and line
// feeds are skipped wherever they stand; an optional sign, digits, one ".", an optional
// exponent ("E" or "D"), and "&H"/"&O" radix prefixes are read; reading stops at the first
// character that cannot continue the number. No number gives 0.
double Val(const std::string& text);

// Whether the whole text (trimmed) is a plain decimal number: sign, digits, one ".",
// optional exponent.
bool isNumericText(const std::string& text);

// Rounding a half to the even neighbour ("banker's rounding", as CLng and CInt do).
double roundHalfEven(double value, int decimals = 0);
// Rounding a half away from zero (as the system's own amount routines do).
double roundHalfAway(double value, int decimals = 0);
Currency roundHalfAway(Currency value, int decimals);
Currency roundHalfEven(Currency value, int decimals);

// CLng / CInt of a double: half to even; Overflow outside the range.
int32_t toLong(double value);
int16_t toInteger(double value);
// Fix / Int of a double.
double fix(double value);

// Str-like text of a double: up to 15 significant digits, "." as the decimal point,
// no trailing zeros, no exponent for magnitudes from 1e-5 to 1e15.
std::string numberToString(double value);

// Format of a number with a pattern of "0", "#", "." and ",": "0" forces a digit, "#"
// shows it only when significant, "." marks the decimals (rounded half away from zero),
// "," anywhere in the integer part groups thousands. The separators written are
// decimalSep and groupSep. A pattern with text besides those characters keeps it.
std::string formatNumber(double value, const std::string& pattern, char decimalSep = '.',
                         char groupSep = ',');
std::string formatNumber(Currency value, const std::string& pattern, char decimalSep = '.',
                         char groupSep = ',');

// Format of a date with a pattern of d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss (m after h
// means minutes) and literal characters.
std::string formatDate(Date value, const std::string& pattern);

// The whole number written with at least `width` digits, filled with zeros on the left.
std::string zeroPad(int64_t value, int width);

}  // namespace korva::platform

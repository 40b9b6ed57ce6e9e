#pragma once
// "Funciones generales de conversión de formatos": splitting a typed number into its sign and
// digits, and reading a whole number from a text under the system's number settings (","
// decimal separator, "." thousands separator). Failures show a box titled
// "Funciones generales de conversión de formatos:<routine>" and never reach the caller.
#include <cstdint>
#include <string>

namespace korva::KVX_FOR {

// Splits a typed number into its sign ("+", "-" or ""), integer digits and decimal digits.
// The decimal separator is "," when the text has one, else "." when it has exactly one, else
// ","; every character that is not a digit is skipped.
void voidTrocearNumero(const std::string& p_strNumero, std::string& p_strSigno,
                       std::string& p_strEntero, std::string& p_strDecimal);
// The text as a 32-bit whole number, halves to even; 0 for an empty text, a text that is not
// a number, or a number beyond the range (the latter after a box).
int32_t lngBAS_VAL(const std::string& p_strValor);
// lngBAS_VAL as a double-precision number.
double lngPAN_VAL(const std::string& p_strValor);

}  // namespace korva::KVX_FOR

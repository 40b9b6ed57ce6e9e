#pragma once
// "Funciones generales de conversión de formatos": splitting a typed number into its sign and
// digits, and reading a whole number from a text under the system's number settings (","
// decimal separator, "." thousands separator). Failures show a box titled
// "Funciones generales de conversión de formatos:<routine>" and never reach the caller.
#include <cstdint>
#include <string>

#include "platform/core/currency.h"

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

// --- amounts between their database form (BAS: "1234.5", "-0.07", "0"), their value
// (VAL: an amount) and their screen form (PAN: "1.234,50", "" for zero) ---
// The currency code "E" keeps two decimals; any other code none on the value side, and
// "P" none on the screen side (so any other code shows ",00"). Rounding works on the
// decimal digits as written, halves away from zero.

// Splits a number at the last `p_strSeparador` into its sign ("+" unless "-"), integer
// digits and decimal digits, without leading and trailing zeros ("0" for an empty part).
void voidTrocearNumero(const std::string& p_strNumero, const std::string& p_strSeparador,
                       std::string& p_strSigno, std::string& p_strEntero,
                       std::string& p_strDecimal);
std::string strEliminarCerosDerecha(const std::string& p_strTexto);
std::string strEliminarCerosIzquierda(const std::string& p_strTexto);
// The digits of the text; "0" when there are none.
std::string strEliminarCaracteresNoNumericos(const std::string& p_strTexto);
// The trimmed text, or "0" when empty.
std::string strCeroSiVacio(const std::string& p_strTexto);
// The trimmed digits with the separator before every group of three from the right.
std::string strIncorporarSeparadoresDeMiles(const std::string& p_strEntero,
                                            const std::string& p_strSeparador);
double lngPotencia(int32_t p_lngBase, int16_t p_intExponente);
// The decimal digits rounded to p_intDecimales places, as a fraction from 0 to 1.
std::string strRedondearDecimales(const std::string& p_strDecimales, int16_t p_intDecimales);
platform::Currency curCrearCurrency(const std::string& p_strSigno, const std::string& p_strEntero,
                                    const std::string& p_strDecimal,
                                    const std::string& p_strMoneda);
// Any number text in database form; the last character that is not a digit is the decimal
// separator, whatever it is.
std::string strFormalizarValorBaseDatos(const std::string& p_strNumero);
platform::Currency curBAS_VAL(const std::string& p_strNumero, const std::string& p_strMoneda);
std::string strCurrencyVAL_BAS(platform::Currency p_curValor, const std::string& p_strMoneda);
std::string strCurrencyVAL_PAN(platform::Currency p_curValor, const std::string& p_strMoneda);
std::string strCurrencyBAS_PAN(const std::string& p_strNumero, const std::string& p_strMoneda);
// The screen form of a split number: "." between thousands when asked, "," before exactly
// p_intDecimales digits (cut, not rounded); "" for zero.
std::string StrValorPantalla(const std::string& p_strSigno, const std::string& p_strEntero,
                             const std::string& p_strDecimal, int16_t p_intDecimales,
                             bool p_booSeparadorMiles);

}  // namespace korva::KVX_FOR

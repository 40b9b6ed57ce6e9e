#pragma once
// Value conversions on the screen side and the number and date routines they rest on:
// whole numbers, flags, texts and amounts between their memory and screen forms,
// thousands separators, number parts, rounding, forming amounts from digits, the screen's
// separators, and the normal forms of dates ("DD-MM-YYYY") and times ("HH:MM:SS").
//
// The number and amount operations show a failure (the information icon and their own
// title) and go on with what earlier steps produced; the separators and the date and time
// routines show nothing.
#include <cstdint>
#include <string>

#include "platform/core/currency.h"

namespace korva::FCC {

// The whole number at the start of the text ("." as the decimal point, blanks skipped),
// rounded half to even; 0 without a number or outside the 32-bit range.
int32_t lngPAN_MEM(const std::string& p_strValor);
// "True" for "S" (any case, blanks around), "False" for anything else.
std::string strBooleanPAN_MEM(const std::string& p_strValor);
// The text trimmed; with a width above 0, kind "FECHA" normalises a date, "HORA" a time,
// and any other kind cuts the text to the width.
std::string strStringMEM_PAN(const std::string& p_strValor, int32_t p_lngLongitud,
                             const std::string& p_strTipo);
// A whole number for the screen: empty for 0 unless p_booMostrarCero; with
// p_booLongitudFija and a width, unsigned and filled with "0" or cut to the width; with
// p_booMiles with thousands separators.
std::string strLongLNG_PAN(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero,
                           bool p_booMiles, bool p_booLongitudFija);
// An amount for the screen, rounded half away from zero to 0..4 decimals, with the screen
// decimal separator; empty for exactly 0 unless p_booMostrarCero.
std::string strCurrencyMEM_PAN(platform::Currency p_curValor, bool p_booMiles,
                               int16_t p_intDecimales, bool p_booMostrarCero);
// Thousands separators in a text of integer digits, optionally signed ("+" is dropped).
std::string strPonerSeparadoresMiles(const std::string& p_strNumero);
// Splits a number text into its sign ("" or "-"), integer digits and decimal digits ("0"
// when there are none); other characters are skipped; decimals cut (not rounded) to
// p_intMaxDecimales when that is above 0.
void SepararNumeroEnPartes(const std::string& p_strNumero, const std::string& p_strSeparadorDecimal,
                           std::string& p_strSigno, std::string& p_strEntero,
                           std::string& p_strDecimal, int16_t p_intMaxDecimales);
// The amount rounded half away from zero to 0..4 decimals.
platform::Currency curRedondear(platform::Currency p_curValor, int16_t p_intDecimales);
// The amount of a sign and digit texts; a part too large shows "Importe demasiado grande"
// and counts as 0.
platform::Currency curFormarCurrency(const std::string& p_strSigno, const std::string& p_strEntero,
                                     const std::string& p_strDecimal);

// The screen decimal separator ("," until set otherwise) and the thousands separator that
// goes with it ("," for ".", "." for anything else).
std::string strSeparadorDecimal();
std::string strSeparadorMiles();
// Sets the screen decimal separator; an empty or blank one means the default again.
void EstablecerSeparadorDecimal(const std::string& p_strSeparador);

// The date of a text as "DD-MM-YYYY", or "" when it is no calendar date.
std::string strValidarFecha(const std::string& p_strFecha);
// Day, month and year of a date text (parts separated by "-", "/" or "."; six or eight
// digits alone are DDMMYY or DDMMYYYY; years 0..50 are 2000..2050, 51..99 are 1951..1999).
void DescomponerFecha(const std::string& p_strFecha, int32_t& p_lngDia, int32_t& p_lngMes,
                      int32_t& p_lngAnio);
// A text that holds a date (day first) as "DD-MM-YYYY", "" when it holds none.
std::string strFormatoFecha(const std::string& p_strFecha);
// Hour, minute and second of a time text (parts separated by ":").
void DescomponerHora(const std::string& p_strHora, int32_t& p_lngHora, int32_t& p_lngMinuto,
                     int32_t& p_lngSegundo);
// The time of a text as "HH:MM:SS", or "" when it is no time of day.
std::string strValidarHora(const std::string& p_strHora);

}  // namespace korva::FCC

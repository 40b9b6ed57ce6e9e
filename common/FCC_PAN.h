#pragma once
// Value conversions between memory and screen of the screen manager's build: the memory
// value to screen text of a bound control and back, with the settings of its input format.
// They rest on the common conversions of FCC.h; where the screen build's procedure of the
// same name takes more settings (code fill with zeros on the right or on the left), the
// overload below carries them as parameters and the common behaviour stays in one place.
// Screen amounts use "," as the decimal separator and "." as the thousands separator.
#include <cstdint>
#include <string>

#include "platform/core/currency.h"
#include "platform/core/variant.h"

namespace korva::FCC {

// Memory value to screen text by its type (whole number, amount, text, flag); any other type
// shows "Variable de tipo no tratable '<type number>'" and gives "". Box "MEM->PAN".
std::string strMEM_PAN(const platform::Variant& p_varValor, int32_t p_lngLongitud,
                       int32_t p_lngDecimales, bool p_booMostrarCero, bool p_booCodigo,
                       bool p_booSeparadoresMiles, const std::string& p_strFormatoGenerico,
                       bool p_booCerosIZQ, bool p_booCerosDER);
// Screen text to a memory value of the memory type; the caller's text becomes the trimmed
// text (and, for an amount with p_booPuntoComa, the text with its point made a comma).
// p_curSigno -1 allows negative amounts and numbers; otherwise they become 0. Box "PAN->MEM".
platform::Variant varPAN_MEM(std::string& p_strValor, const std::string& p_strTipoMemoria,
                             int32_t p_lngLongitud, int32_t p_lngDecimales,
                             const std::string& p_strFormatoGenerico, bool p_booPuntoComa,
                             platform::Currency p_curSigno);
// Screen text ("," decimals, "." groups ignored) to an amount rounded half away from zero to
// the decimals (0 to 4). Box "PAN->MEM (currency)".
platform::Currency curPAN_MEM(const std::string& p_strValor, int32_t p_lngDecimales);
// Screen text to memory text: trimmed; with a length of 1 or more a "FECHA" is normalised to
// "DD-MM-YYYY", a "HORA" to "hh:mm:ss", any other text cut to the length and trimmed again.
// Box "PAN->MEM (string)".
std::string strStringPAN_MEM(const std::string& p_strValor, int32_t p_lngLongitud,
                             const std::string& p_strFormatoGenerico);
// "S" for true, "N" for false. Box "MEM->PAN (boolean)".
std::string strBooleanMEM_PAN(bool p_booValor);
// The common text display with the code fill: a code text of digits only, shorter than the
// length, gets "0" up to the length on the left (p_booCerosIZQ) or, without that, on the
// right (p_booCerosDER). Dates and times are not filled. Box "MEM->PAN (string)".
std::string strStringMEM_PAN(const std::string& p_strValor, int32_t p_lngLongitud,
                             const std::string& p_strFormatoGenerico, bool p_booCodigo,
                             bool p_booCerosDER, bool p_booCerosIZQ);
// The common whole-number display with the code fill: with p_booCodigo and a length of 1 or
// more the sign is dropped, a longer number is cut to its first digits and a shorter one is
// filled with "0" on the left (p_booCerosIZQ) or, without that, on the right (p_booCerosDER).
// Box "LNG->PAN (long)".
std::string strLongLNG_PAN(int32_t p_lngValor, int32_t p_lngLongitud, bool p_booMostrarCero,
                           bool p_booSeparadoresMiles, bool p_booCodigo, bool p_booCerosDER,
                           bool p_booCerosIZQ);
// A text with no "," and exactly one "." gets that point turned into ","; any other text is
// returned unchanged.
std::string strPuntoAComa(const std::string& p_strValor);

}  // namespace korva::FCC

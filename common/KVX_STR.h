#pragma once
// "Funciones generales de cadenas de caracteres": splitting a text once or at every
// separator, filling or cutting a text to a width, finding the last occurrence of a
// character, the text between two delimiters, the removal of surrounding double quotes and
// the all-digits test. Positions and widths count characters.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/core/variant.h"

namespace korva::KVX_STR {

// Fill kinds of strJustificar: a number (filled with "0", sign removed, an overlong number
// keeps its last characters); any other kind is a text (blanks, first characters kept).
constexpr int16_t kTipoNumero = 33;
constexpr int16_t kTipoTexto = 31;
// Alignments of strJustificar; any other value adds no fill.
constexpr int16_t kAlineacionDerecha = 10;
constexpr int16_t kAlineacionIzquierda = 11;
constexpr int16_t kAlineacionCentrada = 12;

// Splits at the first separator (its first character; "|" when empty): the text before and
// after it. False only for an empty text (both parts emptied). With p_booRecortar the
// parts lose their blanks at both ends.
bool DividirCadena(const std::string& p_strCadena, const std::string& p_strSeparador,
                   std::string& p_strIzquierda, std::string& p_strDerecha,
                   bool p_booRecortar = false);

// Empties the collection and fills it with the texts between separators, then with empty
// items up to p_intMinimo. A separator at the very end gives no empty last item. With
// p_booClave each item is its own key: a repeated one (in any case) is reported and left
// out, and then no empty items are added.
void DescomponerCadena(const std::string& p_strCadena, const std::string& p_strSeparador,
                       platform::Collection& p_colElementos, int16_t p_intMinimo,
                       bool p_booRecortar, bool p_booClave);

// The text, trimmed, filled or cut to exactly p_lngLongitud characters (see the kinds and
// alignments above).
std::string strJustificar(const std::string& p_strCadena, int16_t p_intTipo,
                          int16_t p_intAlineacion, int32_t p_lngLongitud);
// strJustificar for a text, as a variant holding the text.
platform::Variant strJustificarTexto(const std::string& p_strCadena, int16_t p_intAlineacion,
                                     int32_t p_lngLongitud);

// The position of the last occurrence of the first character of p_strCaracter, 0 when
// absent or when p_strCaracter is empty.
int32_t strBurcarCaracterDesdeElFinal(const std::string& p_strCadena,
                                      const std::string& p_strCaracter);

// The text between the first opening delimiter and the first closing delimiter after it
// (compared exactly); "" when either is missing or nothing stands between them. A failure
// shows a box titled "strExtraerTextoDelimitado" and gives "".
std::string strExtraerTextoDelimitado(const std::string& p_strTexto, const std::string& p_strInicio,
                                      const std::string& p_strFin);
// The text without the double quotes that surround it (and the blanks around them).
std::string strQuitarComillas(const std::string& p_strTexto);

// Whether every character is a decimal digit (true for the empty text).
bool booTodoDigitos(const std::string& p_strTexto);

}  // namespace korva::KVX_STR

#pragma once
// General procedures of the base library: waiting, system folders and names, blank tests,
// path endings, alignment to a width, rounding, settings files, splitting and replacing
// text, collection counts, code-page conversion and the host character set.
//
// Text arrays are std::vector<std::string> holding elements 1..n of the array at indices
// 0..n-1. Positions and widths count characters.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/collection.h"
#include "platform/core/currency.h"
#include "platform/core/variant.h"

namespace korva {
inline namespace base {
namespace FuncionesBasicas {

// Suspends the calling thread.
void Parar(int32_t p_lngMilliseconds);
// The process's private temporary folder, with its closing "/".
std::string strGetTempPath();
// A blank name gives no value (Empty); any other name comes back unchanged (the file
// system has no short names).
platform::Variant strGetShortFileName(const std::string& p_strFileName);
// True when the text is empty once blanks are removed from both ends.
bool booStrVacio(const std::string& p_strString);
// The path trimmed, with "/" appended unless it ends with one; a blank path gives "/". The
// letter case of the path is kept.
std::string strAddBS(const std::string& p_strPath);

// A number text brought to p_intLong characters, its sign kept in front: filled with the
// first character of p_strCarRelleno on the left (Der) or the right (Izq), or cut to the
// rightmost (Der) or leftmost (Izq) characters.
std::string strAlinNumeroDer(const std::string& p_strNumero, int16_t p_intLong,
                             const std::string& p_strCarRelleno = "0");
std::string strAlinNumeroIzq(const std::string& p_strNumero, int16_t p_intLong,
                             const std::string& p_strCarRelleno = "0");
// A text brought to p_longitud characters with the first character of p_strCarRelleno.
std::string strAlinCadenaIzq(const std::string& p_strCadena, int16_t p_longitud,
                             const std::string& p_strCarRelleno = " ");
std::string strAlinCadenaCen(const std::string& p_strCadena, int16_t p_longitud,
                             const std::string& p_strCarRelleno = " ");
std::string strAlinCadenaDer(const std::string& p_strCadena, int16_t p_longitud,
                             const std::string& p_strCarRelleno = " ");

double dblMax(double p_dblNumero1, double p_dblNumero2);
double dblMin(double p_dblNumero1, double p_dblNumero2);
// Rounds halves towards plus infinity in double arithmetic; 0 on overflow.
double dblRound(double p_dblNumero, int16_t p_intDecimales = 0);
// Cuts downwards (towards minus infinity); the number unchanged on overflow.
double dblTruncar(double p_dblNumero, int16_t p_intDecimales = 0);
// dblRound in amount arithmetic; 0 on any failure (also for p_intDecimales <= -5).
platform::Currency curRound(platform::Currency p_curNumero, int16_t p_intDecimales = 0);

// True when the named file or folder exists; false for a blank name.
bool booExisteFile(const std::string& p_strFile);

// The key names of a section (at most what fits in 4,096 characters); their number.
int16_t INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                           std::vector<std::string>& p_strEntradas);
// The value of a key, at most 254 characters, or the default when the key or file is
// missing; "" on a failure.
std::string INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strEntrada, const std::string& p_strDefecto);
// Writes a key (file and section created where missing); not 0 when written.
int16_t INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strEntrada, const std::string& p_strValor);

// Splits a line at every occurrence of the separator (case-sensitive) into p_strDestino;
// a separator at the very end adds no empty part; an empty line gives 0 parts and an array
// of one empty element; an empty separator leaves the line in one part. Returns the count.
int16_t intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                   std::vector<std::string>& p_strDestino);

std::string strGetWindowsDirectory();
std::string strGetSystemDirectory();
std::string strGetComputerName();

// Removes every item; returns how many there were (0 with no collection).
int32_t lngClearColeccion(const platform::CollectionPtr& p_Col);
// The same, then drops the caller's reference.
int32_t lngBorrarColeccion(platform::CollectionPtr& p_Col);

// Reinterprets a text read in one code page as the other (same length); the text unchanged
// when it holds a character the source code page lacks.
std::string strOemToAnsi(const std::string& p_strOEM);
std::string strAnsiToOem(const std::string& p_strANSI);

// Replaces p_intVeces occurrences of p_strOrigen (every one when negative), each search
// starting after the text put in; case-sensitive or not.
std::string strSustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                               const std::string& p_strDestino, bool p_booCaseSensitive = true,
                               int16_t p_intVeces = 1);

// Turns the text, in place, into the restricted host character set (upper-case letters
// without accents, Ñ, digits, the blank and some punctuation); the three options make "*"
// a blank, "<" ">" round brackets and "#" a blank. The text keeps its length.
bool booConvertir_Cadena_HOST(std::string& p_strCadena, bool p_booAsterisco, bool p_booAngulos,
                              bool p_booAlmohadilla);
// The host set code of one Windows-1252 code, with the same three options.
int32_t lngCodigoHOST(int32_t p_lngCodigo, bool p_booAsterisco, bool p_booAngulos,
                      bool p_booAlmohadilla);
bool booConvertirHOST(std::string& p_strCadena);
bool booConvertirHOST_SinOpciones(std::string& p_strCadena);
// The text turned into the host set without options, then into the OEM code page; "" when
// the conversion failed.
std::string strAnsiToOemHOST(std::string& p_strCadena);

}  // namespace FuncionesBasicas
}  // namespace base
}  // namespace korva

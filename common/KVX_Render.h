#pragma once
// What the print engine's build of the common modules adds to KVX_STR, KVX_FIC and KVX_COL:
// the text between two delimiters, the removal of surrounding double quotes, appending one
// file to another, loading a delimited definition file into keyed records, and the test
// whether a collection holds a key.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva::KVX_STR {

// The text between the first opening delimiter and the first closing delimiter after it
// (compared exactly); "" when either is missing or nothing stands between them. A
// delimiter beyond position 32,767 is out of range: a box titled
// "strExtraerTextoDelimitado", and "".
std::string strExtraerTextoDelimitado(const std::string& p_strTexto, const std::string& p_strInicio,
                                      const std::string& p_strFin);
// The text without the double quotes that surround it (and the blanks around them).
std::string strQuitarComillas(const std::string& p_strTexto);

}  // namespace korva::KVX_STR

namespace korva::KVX_FIC {

// Every sub-folder of the folder, with no maximum count.
bool booObtenerListaCarpetas(const std::string& p_strCarpeta, platform::Collection& p_colCarpetas);
// Appends the bytes of the source to the end of the target (created when missing), in
// blocks of 5000 bytes. A failure shows a box titled "booAgregarFichero" and gives false; a
// missing source is such a failure.
bool booAgregarFichero(const std::string& p_strDestino, const std::string& p_strOrigen);
// Loads a delimited text file (ANSI) into records: with a header, each record's fields keyed
// by the header's names; optionally keyed "K_" + the key column's value (a numeric 0 counting
// as no key with p_booCeroSinClave), filtered by a column's value, and grouped by a column
// into collections keyed "K_" + its value (a group's records must stand together). Failures
// add their texts to p_colErrores and give nullptr.
platform::CollectionPtr colCargarFicheroGenerico(
    const std::string& p_strFichero, const std::string& p_strSeparador,
    const std::string& p_strCampoAgrupacion, bool p_booCabecera, const std::string& p_strCampoClave,
    bool p_booCeroSinClave, const std::string& p_strCampoFiltro,
    const std::string& p_strValorFiltro, platform::Collection& p_colErrores);
// Keys the values by the names at their positions; values without a name are dropped. A
// repeated name adds a failure text to p_colErrores and leaves that value out.
void IndexarValores(platform::Collection& p_colValores, const platform::Collection& p_colNombres,
                    platform::Collection& p_colErrores);

}  // namespace korva::KVX_FIC

namespace korva::KVX_COL {

// Whether the collection holds an item under the key, upper-cased and trimmed (false for no
// collection).
bool booExisteItem(const std::string& p_strClave, const platform::Collection* p_col);
bool booExisteItem(const std::string& p_strClave, const platform::CollectionPtr& p_col);

}  // namespace korva::KVX_COL

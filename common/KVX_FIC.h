#pragma once
// "Funciones generales de ficheros": the file and folder procedures the components share.
// Paths use "/" as the folder separator and keep their letter case; a folder argument may
// end with "/" or not. Listings hold names in name order; hidden entries (names starting
// with ".") and system entries (devices, pipes, links to folders) are never listed, so no
// tree is walked or deleted through a link.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva::KVX_FIC {

// The path itself, trimmed, when it exists (this platform has no short form of a path);
// "" when it does not exist.
std::string strRutaCorta(const std::string& p_strRuta);

// Adds the ordinary files of the folder that match the pattern ("*.*" when empty) to the
// collection: bare names, or in recursive mode full paths, the sub-folders' files (depth
// first) before the folder's own. p_lngMaximo above 0 ends the listing when the collection
// holds that many (across sub-folders too). The collection is emptied first when
// p_booVaciar is set, never in recursive mode. True when no listing failed.
bool booObtenerListaArchivos(const std::string& p_strCarpeta, const std::string& p_strPatron,
                             platform::Collection& p_colArchivos, bool p_booRecursivo,
                             int32_t p_lngMaximo, bool p_booVaciar);
// Empties the collection and fills it with the names of the folder's sub-folders.
bool booObtenerListaCarpetas(const std::string& p_strCarpeta, platform::Collection& p_colCarpetas,
                             int32_t p_lngMaximo);

// The file-name part of a path, and the same without its extension.
std::string strExtraerNombreFichero(const std::string& p_strRuta);
std::string strExtraerNombreSinExtension(const std::string& p_strRuta);
// Folder and name joined with exactly one "/"; an empty folder gives the name.
std::string strComponerRuta(const std::string& p_strCarpeta, const std::string& p_strNombre);

bool booExisteFichero(const std::string& p_strRuta);
bool booExisteCarpeta(const std::string& p_strRuta);
// Deletes the file after clearing its read-only attribute; true for an empty path too.
bool booBorrarFichero(const std::string& p_strRuta);
// Copies over the destination; a failure shows source, destination and reason.
bool booCopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);
// Clears the read-only attribute.
bool booQuitarAtributos(const std::string& p_strRuta);

void CrearCarpeta(const std::string& p_strRuta);
bool booCrearCarpeta(const std::string& p_strRuta);
bool booBorrarCarpeta(const std::string& p_strRuta);  // an empty folder only
// Deletes the folder's files (not its sub-folders, hidden or read-only files); the first
// file that cannot be deleted is reported and ends the emptying.
void VaciarCarpeta(const std::string& p_strCarpeta);

// Compares two files: p_strResultado "Iguales", "Diferentes" or "Error" and p_strDetalle
// why. True only when they are equal.
bool booCompararFicheros(const std::string& p_strFichero1, const std::string& p_strFichero2,
                         std::string& p_strResultado, std::string& p_strDetalle);

// Deletes the folder with its sub-folders; their files too when p_booBorrarArchivos (else
// a folder that holds files stays and is reported). An empty folder argument deletes
// nothing.
bool booEliminarCarpeta(const std::string& p_strCarpeta, bool p_booBorrarArchivos);

// Creates every missing folder of the path; true when all exist at the end.
bool booCrearRuta(const std::string& p_strRuta);

// The extension of the path's file name: the text after its last "."; "" when the name has
// no "." or ends with it.
std::string strExtraerExtension(const std::string& p_strRuta);
// The folder part of the trimmed path up to and including its last "/", trimmed; "" when
// it has none. With `p_booQuitarBarras`, the trailing "/" is then removed (see below).
std::string strExtraerRuta(const std::string& p_strRuta, bool p_booQuitarBarras);
// The trimmed path without its one trailing "/". A leading "/" is the root of an absolute
// path, not a separator, so it stays (and "/" alone stays "/").
std::string strQuitarBarrasExtremos(const std::string& p_strRuta);
// The path with its extension (the text from the file name's last "." on) replaced by
// `p_strExtension`; an empty extension leaves the name ending with ".".
std::string strCambiarExtension(const std::string& p_strRuta, const std::string& p_strExtension);

// A new empty file in the temporary folder whose name starts with the first three
// characters of the prefix, upper-cased ("_$$" for an empty prefix); "" on a failure.
std::string strNombreFicheroTemporal(const std::string& p_strPrefijo);
// The temporary folder, with its final "/".
std::string strDirectorioTemporal();
// The Windows folder (without a final "/").
std::string strDirectorioWindows();
// The shared settings file "KVO.INI" of the Windows folder.
std::string strFicheroKVOINI();

// Deletes the destination, then reads the source in blocks of `p_lngLongitud` bytes: the
// first block, when complete, comes back in `p_strCadena` and every later block (the last
// one possibly short) goes to the destination. Length 0 copies the whole source.
bool booExtraerCadenaFichero(const std::string& p_strOrigen, const std::string& p_strDestino,
                             int32_t p_lngLongitud, std::string& p_strCadena);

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

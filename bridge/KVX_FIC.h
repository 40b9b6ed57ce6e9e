#pragma once
// The bridge library's file procedures: paths, existence, copy and deletion, temporary
// files, the Windows folder and its shared settings file, and the extraction of a leading
// block of a file. Paths are joined with "/" and never change case.
#include <cstdint>
#include <string>

namespace korva::KVX_FIC {

// Folder and name, both trimmed, joined by one "/": an empty folder gives the name, one
// leading "/" of the name is dropped, an empty name gives the folder with its final "/".
std::string strComponerRuta(const std::string& p_strCarpeta, const std::string& p_strNombre);

// Whether a file exists at the trimmed path; never shows a message.
bool booExisteFichero(const std::string& p_strFichero);
// Deletes the file at the trimmed path (a read-only file too); false, without a message,
// when it is missing or cannot be deleted.
bool booBorrarFichero(const std::string& p_strFichero);
// Copies the file over the destination; a failure shows "Origen: ", "Destino: " and
// "Error: " lines titled "Funciones generales de ficheros:booCopiarFichero".
bool booCopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);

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

// The folder part of the trimmed path up to and including its last "/", trimmed; "" when
// it has none. With `p_booQuitarBarras`, one "/" at each end is then removed.
std::string strExtraerRuta(const std::string& p_strRuta, bool p_booQuitarBarras);
// One "/" at the start and one at the end removed, then the blanks at both ends.
std::string strQuitarBarrasExtremos(const std::string& p_strRuta);
// The path with its extension (the text from the file name's last "." on) replaced by
// `p_strExtension`; an empty extension leaves the name ending with ".".
std::string strCambiarExtension(const std::string& p_strRuta, const std::string& p_strExtension);

}  // namespace korva::KVX_FIC

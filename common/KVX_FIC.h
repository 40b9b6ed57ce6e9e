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

}  // namespace korva::KVX_FIC

#pragma once
// A user's own database of the attached documents: it lives in the data folder (a network
// installation's shared folder), never in the program folder, and is made there from the
// template of the program folder when a document is first opened. Its definitions (objects,
// connections, screens, messages, periods, print definitions, stored queries) are brought to
// the installation's whenever the template's mark of them differs, so that an update reaches
// every user; the tables of the documents and their persons keep every row. The documents
// that an earlier version stored in the program folder are taken over once, by the account
// whose file that was, when its own database is made.
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/fs/folder_handle.h"

namespace korva {
inline namespace attached {
namespace base_documentos {

// The template, in the program folder.
inline constexpr const char* kPlantilla = "_NQ/NQ08VB.mdb";
// The user's database, below the data folder; an earlier version kept it below the program
// folder. Its folder there, and its name in that folder.
inline constexpr const char* kBaseDatos = "_NQ/NQ08.MDB";
inline constexpr const char* kCarpeta = "_NQ";
inline constexpr const char* kNombre = "NQ08.MDB";
// The table of the template that marks its definitions.
inline constexpr const char* kMarca = "T_DEFINICIONES";

// The tables that hold the documents and their persons.
const std::vector<std::string>& tablasDocumentos();

// The user's database: kBaseDatos below the data folder (the user's own data folder when
// `p_strCarpetaDatos` is empty).
std::string strRuta(const std::string& p_strCarpetaDatos);

// Makes the user's database ready and opens it: made when it is missing, its definitions
// brought to the template's. Its folder is opened without following a link and the database
// only through that folder, never through a link either, so that nothing of it (the bringing
// of the definitions, which replaces tables, nor any later write) reaches a database
// elsewhere; one that carries no mark of the template's definitions is no database of the
// attached documents and is left alone. The database, open shared for reading and writing,
// for the services, and in `p_Carpeta`, when given, the folder it was opened through, for
// the services that open it again (kNombre in it); none after a box, in the language ("E"
// Basque), that says what is wrong and with which file.
platform::db::DatabasePtr objAbrir(const std::string& p_strCarpetaDatos,
                                   const std::string& p_strIdioma,
                                   platform::fs::FolderHandle* p_Carpeta = nullptr);
// The same for a caller that only needs it ready: the database is closed again.
bool booPreparar(const std::string& p_strCarpetaDatos, const std::string& p_strIdioma);

}  // namespace base_documentos
}  // namespace attached
}  // namespace korva

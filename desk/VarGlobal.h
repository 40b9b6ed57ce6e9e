#pragma once
// The main program's global service slots: the shared managers, databases and paths that
// every window and class of the main program reaches through globals(), from the end of
// the start-up until the main window closes.
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace catalog {
class clsgestorObjetos;
}  // namespace catalog
}  // namespace korva

namespace korva {
inline namespace store {
class clsGestorConexSQL;
class clsInterfazAlmacDAO36;
}  // namespace store
}  // namespace korva

namespace korva {
inline namespace checks {
class clsGestorErrores;
class clsGesVal110;
}  // namespace checks
}  // namespace korva

namespace korva {
inline namespace screens {
class clsGestorPantallas;
}  // namespace screens
}  // namespace korva

namespace korva {
inline namespace ledger {
class clsProcesadorFicheros;
}  // namespace ledger
}  // namespace korva

namespace korva {
inline namespace vault {
class ClsConversionBD;
}  // namespace vault
}  // namespace korva

namespace korva {
inline namespace notices {
class clsGestorMensajes;
}  // namespace notices
}  // namespace korva

namespace korva {
inline namespace desk {

class clsGestorRed;

struct VarGlobal {
    std::shared_ptr<clsGestorPantallas> objGestorPantallas;  // screen manager and splash
    std::shared_ptr<clsgestorObjetos> objGestorObjetos;     // object catalog
    std::shared_ptr<clsGestorConexSQL> objGestorConexSQL;   // SQL connections
    std::shared_ptr<clsInterfazAlmacDAO36> objBDLectura;    // reference database, read only
    std::shared_ptr<clsInterfazAlmacDAO36> objBDEscritura;  // data database
    std::shared_ptr<clsGestorRed> objGestorRed;             // user management; never released
    std::string strCarpetaTrabajo;                          // the data folder
    std::string strFicheroINI;                              // the program settings file
    std::shared_ptr<ClsConversionBD> objConversorBD;        // database version transfer
    std::shared_ptr<clsProcesadorFicheros> objProcesadorFicheros;  // data-file engine
    platform::CollectionPtr colListas;                             // the bilingual lists
    std::shared_ptr<clsGesVal110> objGestorValidaciones;           // return validation
    std::shared_ptr<clsGestorErrores> objGestorErrores;            // error catalogue
    std::shared_ptr<clsGestorMensajes> objGestorMensajes;          // message server
};

// The slots of the running program.
VarGlobal& globals();

}  // namespace desk
}  // namespace korva

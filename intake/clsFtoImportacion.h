#pragma once
// One registered import format: its name, the table of its record layouts in the import
// database, its description and its own record engine loaded with those layouts.
#include <memory>
#include <string>

#include "ledger/clsProcesadorFicheros.h"
#include "platform/core/variant.h"

namespace korva {
inline namespace intake {

class clsFtoImportacion : public platform::Object {
public:
    std::string strNombre;
    std::string strFichero;
    std::string strDescripcion;
    std::shared_ptr<clsProcesadorFicheros> objGesFicheros =
        std::make_shared<clsProcesadorFicheros>();
    bool booEditable = false;
    std::string strNotaAviso;
};

}  // namespace intake
}  // namespace korva

// The filing manager's build of the form control manager.
#include "common/presentacion/clsManejadorControles.h"

#include "common/presentacion/clsMiniGesObj.h"
#include "platform/fs/folders.h"

namespace korva::presentacion {

std::string strFicheroINIPresentacion() {
    return platform::fs::userSettingsFile("Korva_Dispatch.INI");
}

// The base class is built first with this build's own store, so the store is in place when the
// body defines the records in it.
clsManejadorControles::clsManejadorControles(std::string p_strFicheroConfiguracion)
    : korva::clsManejadorControles(std::make_unique<presentacion::clsMiniGesObj>()),
      strFicheroConfiguracion(std::move(p_strFicheroConfiguracion)) {
    DefinirRegistros(almacen());
}

// Loading and saving share one pass and differ in its third argument. The file name is read at
// each call, so a changed strFicheroConfiguracion counts from the next pass.
void clsManejadorControles::CargarControlesConMemoria(platform::ui::Form& p_Form) {
    PasarControlesConMemoria(p_Form, strFicheroConfiguracion, false, true);
}

void clsManejadorControles::GuardarControlesConMemoria(platform::ui::Form& p_Form) {
    PasarControlesConMemoria(p_Form, strFicheroConfiguracion, true, true);
}

}  // namespace korva::presentacion

/*
 * Joins the shared control manager to the main program's object store and settings file; loading
 * and saving run through the same inherited pass, told apart by its first flag.
 */
#include "common/maindesk/clsManejadorControles.h"

#include "common/maindesk/clsMiniGesObj.h"
#include "platform/fs/folders.h"

namespace korva::maindesk {

std::string strFicheroINIPrograma() { return platform::fs::userSettingsFile("QM480_2008.INI"); }

clsManejadorControles::clsManejadorControles(std::string p_strFicheroConfiguracion)
    : korva::clsManejadorControles(std::make_unique<maindesk::clsMiniGesObj>()),
      strFicheroConfiguracion(std::move(p_strFicheroConfiguracion)) {
    // The downcast holds because the constructor has just handed the base a store of this type.
    DefinirRegistros(static_cast<maindesk::clsMiniGesObj&>(almacen()));
}

void clsManejadorControles::CargarControlesConMemoria(platform::ui::Form& p_Form) {
    PasarControlesConMemoria(p_Form, strFicheroConfiguracion, false, true);
}

void clsManejadorControles::GuardarControlesConMemoria(platform::ui::Form& p_Form) {
    PasarControlesConMemoria(p_Form, strFicheroConfiguracion, true, true);
}

}  // namespace korva::maindesk

#pragma once
// The filing manager's build of the form control manager: its remembered controls live in
// the settings file `strFicheroConfiguracion` (the user's own "Korva_Dispatch.INI" unless
// the owner names another), the memory operations take only the window, and once one
// remembered control of a pass has failed no later one of that pass is loaded or saved. It
// has no members that reach controls by tag.
#include <string>

#include "common/clsManejadorControles.h"

namespace korva::presentacion {

// The filing manager's own settings file: the user's "Korva_Dispatch.INI" (see
// platform::fs::userSettingsFile).
std::string strFicheroINIPresentacion();

class clsManejadorControles : private korva::clsManejadorControles {
public:
    explicit clsManejadorControles(
        std::string p_strFicheroConfiguracion = strFicheroINIPresentacion());

    std::string strFicheroConfiguracion;

    using korva::clsManejadorControles::AsignarControlAdaptable;
    using korva::clsManejadorControles::AsignarControlConMemoria;
    using korva::clsManejadorControles::InicializarFormularioMdiChild;
    using korva::clsManejadorControles::InicializarFormularioNormal;
    void CargarControlesConMemoria(platform::ui::Form& p_Form);
    void GuardarControlesConMemoria(platform::ui::Form& p_Form);
    using korva::clsManejadorControles::DeshabilitarControles;
    using korva::clsManejadorControles::GuardarEstadoControles;
    using korva::clsManejadorControles::RecuperarEstadoControles;
    using korva::clsManejadorControles::Resize;
};

}  // namespace korva::presentacion

#pragma once
// The main program's build of the form control manager: its remembered controls live in
// the settings file `strFicheroConfiguracion` (the user's program settings file unless the owner
// names another), the memory operations take only the window, and once one remembered
// control of a pass has failed no later one of that pass is loaded or saved. It has no
// members that reach controls by tag.
#include <string>

#include "common/clsManejadorControles.h"

namespace korva::maindesk {

// The main program's settings file "QM480_2008.INI": the user's own copy, made on first use
// from the one in the program folder (platform::fs::userSettingsFile). Every reader and
// writer of the user's settings takes its path from here.
std::string strFicheroINIPrograma();

class clsManejadorControles : private korva::clsManejadorControles {
public:
    explicit clsManejadorControles(std::string p_strFicheroConfiguracion = strFicheroINIPrograma());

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

}  // namespace korva::maindesk

#pragma once
// The small services that the main program's shell and screens share: paths from a folder
// and a file name, the Windows folder, cutting a text, one key of a settings file, starting
// an outside program, Enter as Tab (from common/), and the program's version in a window caption.
#include <cstdint>
#include <string>
#include <vector>

#include "common/B_Utilidades_Comun.h"
#include "platform/core/variant.h"

namespace korva::platform::ui {
class Control;
}

namespace korva::B_Utilidades_Comun {

// The program's version; a revision other than 0 marks a test build.
struct VersionPrograma {
    int32_t Major = 1;
    int32_t Minor = 0;
    int32_t Revision = 0;
};
VersionPrograma versionPrograma();
void setVersionPrograma(const VersionPrograma& p_version);

// The folder ("($WINDIR)" in any case, blanks aside, is the Windows folder; empty is the
// current folder) with one final "/", followed by the trimmed file name.
platform::Variant varRutaFichero(const std::string& p_strCarpeta, const std::string& p_strFichero);
// The Windows folder, without a final "/".
std::string strDirectorioWindows();
// The first characters of the text; "" for a length below 1.
std::string strCortarCadena(const std::string& p_strCadena, int32_t p_lngLongitud);

// One key of the settings file of that folder: its value (at most 1023 characters), or the
// default when absent. A failure shows a box titled "Leer INI".
std::string strLeerINI(const std::string& p_strCarpeta, const std::string& p_strFichero,
                       const std::string& p_strSeccion, const std::string& p_strClave,
                       const std::string& p_strDefecto);
// Writes one key, creating the file and section; a refused write is not reported. Both
// give "".
std::string EscribirINI(const std::string& p_strCarpeta, const std::string& p_strFichero,
                        const std::string& p_strSeccion, const std::string& p_strClave,
                        const std::string& p_strValor);
std::string EscribirClaveINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                             const std::string& p_strClave, const std::string& p_strValor);

// Starts the program with its arguments (no shell, no command string) and, when asked,
// waits for its end without a time limit. An empty program gives true. A program that
// cannot be started shows a box titled "booLanzarProceso" and gives false.
bool booLanzarProceso(const std::string& p_strPrograma,
                      const std::vector<std::string>& p_colArgumentos, bool p_booEsperar,
                      int32_t p_lngEstiloVentana);

// EnviarTecla_Tab (Enter as Tab) comes from common/B_Utilidades_Comun.h.

// The caption followed by " (v1.0)", or " (Test v1.0.3)" for a test build.
std::string strTituloVersion(const std::string& p_strTitulo, const VersionPrograma& p_version);
// Appends the program's version to the window's caption.
void PonerVersionTitulo(platform::ui::Control& p_frmVentana);

}  // namespace korva::B_Utilidades_Comun

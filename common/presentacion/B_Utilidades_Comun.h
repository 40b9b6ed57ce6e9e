#pragma once
// The filing manager's common utilities: the path of a settings file from a folder (with
// "($WINDIR)" for the Windows folder) and a name, one key of a settings file, and starting a
// program with its arguments and waiting for its end.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/variant.h"

namespace korva::presentacion::B_Utilidades_Comun {

// The folder ("($WINDIR)" in any case, blanks aside, is the Windows folder; exactly "" is the
// current folder), a "/" unless it ends with one, and the file name; the whole trimmed.
platform::Variant RutaFicheroINI(const std::string& p_strCarpeta, const std::string& p_strFichero);
std::string strDirectorioWindows();
// The first p_lngLongitud characters; "" for a length of 0 or less.
std::string strIzquierda(const std::string& p_strTexto, int32_t p_lngLongitud);
// One key of a settings file (at most 1023 characters), the default when missing; a failure
// shows a box titled "Leer INI" and gives "".
std::string strLeerINI(const std::string& p_strCarpeta, const std::string& p_strFichero,
                       const std::string& p_strSeccion, const std::string& p_strClave,
                       const std::string& p_strDefecto);
void EscribirINI(const std::string& p_strCarpeta, const std::string& p_strFichero,
                 const std::string& p_strSeccion, const std::string& p_strClave,
                 const std::string& p_strValor);

// Starts the program (a path, no shell, no search of PATH) with its arguments. An empty
// program starts nothing and gives true. A program that cannot be started shows a box titled
// "booLanzarProceso" and gives false. With p_booEsperar the call returns at the program's
// end and p_lngCodigoSalida receives its exit status; the result is then true only when the
// program ended with status 0. Without the wait the result tells that it started.
bool booLanzarProceso(const std::string& p_strPrograma,
                      const std::vector<std::string>& p_colArgumentos, bool p_booEsperar,
                      int32_t p_lngEstiloVentana, int32_t* p_lngCodigoSalida = nullptr);

}  // namespace korva::presentacion::B_Utilidades_Comun

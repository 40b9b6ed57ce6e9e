#pragma once
// Starting programs and handing documents and folders to the desktop. A program is started
// from its path with an argument vector, never through a shell or a command string.
#include <cstdint>
#include <string>
#include <vector>

namespace korva::B_API {

// Starts the program with its arguments and, with `p_booEsperar`, waits for its end without
// a time limit. An empty program starts nothing and gives true. When it cannot be started
// the reason goes to `p_strError`, is shown in a box titled "booLanzarProceso", and the
// result is false. The window style is the program's own business here and is not used.
bool booLanzarProceso(const std::string& p_strPrograma,
                      const std::vector<std::string>& p_colArgumentos, int16_t p_intEstiloVentana,
                      bool p_booEsperar, std::string& p_strError);

// Opens the document with the desktop's program for it. Parameters and working folder
// cannot be handed to that program and are not used. False when the document is not an
// existing file or an address the desktop may open.
bool booAbrirConProgramaAsociado(int32_t p_lngVentana, const std::string& p_strDocumento,
                                 const std::string& p_strParametros,
                                 const std::string& p_strCarpetaTrabajo);

// Shows the folder in the desktop's file manager.
void AbrirCarpeta(int32_t p_lngVentana, const std::string& p_strCarpeta);

}  // namespace korva::B_API

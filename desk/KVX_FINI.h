#pragma once
// The main program's own settings-file procedures: the data folder of another of the
// authority's programs, and the copy of the installation's origin mark.
#include <string>

namespace korva::KVX_FINI {

// The data folder of the program registered under `p_strCodigoPrograma` in section
// "PROGRAMAS DE AYUDA" of the shared "KVO.INI": its network folder when its own settings
// file `p_strFicheroINI` says "RED", else its installation folder with a final "/". "" when
// the program is not registered.
std::string strCarpetaProgramaAyuda(const std::string& p_strCodigoPrograma,
                                    const std::string& p_strFicheroINI);

// Copies [Opciones] TIPO_ORIGEN of "Instal.ini" in the program folder ("I" when missing)
// into [Parametros] TIPO_ORIGEN of the file.
void GrabarMarcaOrigenPrograma(const std::string& p_strFichero);

}  // namespace korva::KVX_FINI

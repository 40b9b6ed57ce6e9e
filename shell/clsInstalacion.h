#pragma once
// Completion of the installation: the settings file lists groups of files, each a source and
// up to 99 destinations (in the program folder, the Windows or the system folder, or any
// other); every destination that does not exist receives a copy of its source. Existing
// destinations are never touched.
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace shell {

class clsInstalacion {
public:
    // Fills the placeholders "($APPPATH)", "($SYSPATH)" and "($WINPATH)", in that order.
    clsInstalacion();

    // The full path of a file name from the settings: trimmed (in the caller's variable too);
    // a leading placeholder, in any letter case, is replaced by its folder. Paths keep their
    // letter case. A failure shows a box titled "Resolver Fichero".
    std::string strResolverFichero(std::string& p_strFichero);
    // Copies every missing destination of the groups [ArchivosInstalacion<i>] (i from 1 to
    // [Configuracion] ArchivosInstalacion) of the program folder's settings file: the groups
    // come with the installation, so a user's own copy of the settings never holds them
    // back from a newer program. False after a box
    // titled "Completar Instalación" when something failed (a count that is not a whole
    // number); a copy that fails is passed over in silence.
    bool booCompletarInstalacion();

private:
    void CopiarArchivo(const std::string& p_strOrigen, const std::string& p_strDestino);

    platform::Collection m_colMarcadores;
};

}  // namespace shell
}  // namespace korva

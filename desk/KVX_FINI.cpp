/*
 * Finds where another program keeps its data by following two settings files, the shared one and
 * then that program's own, and copies one origin value between two further files.
 */
#include "desk/KVX_FINI.h"

#include "common/KVX_FIC.h"
#include "common/KVX_FINI.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva::KVX_FINI {

using platform::text::Trim;
using platform::text::UCase;

std::string strCarpetaProgramaAyuda(const std::string& p_strCodigoPrograma,
                                    const std::string& p_strFicheroINI) {
    std::string result;
    platform::Operation op("Carpeta Red");
    op.step([&] {
        std::string entry = strLeerClaveINI(KVX_FIC::strFicheroKVOINI(), "PROGRAMAS DE AYUDA",
                                            p_strCodigoPrograma, "", kLongitudBufferINI);
        if (entry.empty()) return;
        // The entry names a file, and only its folder part is kept: "/old/prog/APP.EXE" gives
        // "/old/prog/", and a bare "APP.EXE" gives "".
        std::string folder = KVX_FIC::strExtraerRuta(entry, false);
        std::string ini = KVX_FIC::strComponerRuta(folder, p_strFicheroINI);
        // Upper-casing lets "red" count as "RED". A missing file or key reads as "", which selects
        // the installation folder below.
        std::string type =
            UCase(strLeerClaveINI(ini, "Instalacion", "TipoInstalacion", "", kLongitudBufferINI));
        result = type == "RED"
                     ? strLeerClaveINI(ini, "Instalacion", "CarpetaRed", "", kLongitudBufferINI)
                     : folder;
    });
    return result;
}

void GrabarMarcaOrigenPrograma(const std::string& p_strFichero) {
    platform::Operation op("GrabarMarcaOrigenPrograma");
    op.step([&] {
        std::string origin =
            strLeerClaveINI(KVX_FIC::strComponerRuta(platform::fs::programFolder(), "Instal.ini"),
                            "Opciones", "TIPO_ORIGEN", "I", kLongitudBufferINI);
        // The origin is written even when it is only the default "I", so the target holds the key
        // afterwards.
        platform::ini::writeString(p_strFichero, "Parametros", "TIPO_ORIGEN", origin);
    });
}

}  // namespace korva::KVX_FINI

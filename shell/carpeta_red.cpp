/*
 * Reads two settings through one trimming helper and registers the resulting folder with group
 * sharing, unless the installation type is LOCAL in any letter case.
 */
#include "shell/carpeta_red.h"

#include "platform/fs/data_folder.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"

namespace korva {
inline namespace shell {

void RegistrarCarpetaRed(const std::string& p_strFicheroINI) {
    namespace text = platform::text;
    // The installation configuration's keys, read the same way.
    auto leer = [&](const char* p_strClave, const std::string& p_strDefecto) {
        return text::Trim(
            platform::ini::readString(p_strFicheroINI, "Instalacion", p_strClave, p_strDefecto));
    };
    if (text::UCase(leer("TipoInstalacion", "LOCAL")) == "LOCAL") return;
    // The program folder is the default; a value that trims to nothing registers no folder.
    const std::string carpeta = leer("CarpetaRed", platform::fs::programFolder());
    if (!carpeta.empty()) platform::fs::registerDataFolder(carpeta, platform::fs::Sharing::Group);
}

}  // namespace shell
}  // namespace korva

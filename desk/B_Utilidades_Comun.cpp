/*
 * Builds paths from a folder and a file name, and reads and writes settings keys through them:
 * strLeerINI and EscribirINI both compose the path with varRutaFichero, and EscribirINI then hands
 * it to EscribirClaveINI. The settings work runs as a step of a platform::Operation, while the
 * folder lookups and the caption change run under platform::silently. Starting a program is passed
 * on to B_API. The version is one value shared by the whole program, so it has to be set before
 * PonerVersionTitulo reads it.
 */
#include "desk/B_Utilidades_Comun.h"

#include <filesystem>

#include "bridge/B_API.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva::B_Utilidades_Comun {

namespace ui = platform::ui;
using platform::text::Left;
using platform::text::Trim;
using platform::text::UCase;

namespace {
VersionPrograma g_version;
constexpr size_t kBufferINI = 1023;
}  // namespace

VersionPrograma versionPrograma() { return g_version; }
void setVersionPrograma(const VersionPrograma& p_version) { g_version = p_version; }

platform::Variant varRutaFichero(const std::string& p_strCarpeta, const std::string& p_strFichero) {
    std::string folder = Trim(p_strCarpeta);
    // The placeholder must be the whole trimmed folder. If strDirectorioWindows gives "", the next
    // check takes the current folder instead.
    if (UCase(folder) == "($WINDIR)") folder = strDirectorioWindows();
    if (folder.empty())
        platform::silently([&] { folder = std::filesystem::current_path().string(); });
    // An empty folder gets no slash: should the current folder be unavailable too, "A.INI" stays a
    // relative name and does not become "/A.INI" in the root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return Trim(folder + Trim(p_strFichero));
}

// Final slashes are dropped one at a time, so "/win//" gives "/win". A lone "/" is kept, because
// without it the root would turn into an empty folder.
std::string strDirectorioWindows() {
    std::string folder;
    platform::silently([&] { folder = platform::fs::windowsFolder(); });
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string strCortarCadena(const std::string& p_strCadena, int32_t p_lngLongitud) {
    return p_lngLongitud < 1 ? std::string() : Left(p_strCadena, p_lngLongitud);
}

std::string strLeerINI(const std::string& p_strCarpeta, const std::string& p_strFichero,
                       const std::string& p_strSeccion, const std::string& p_strClave,
                       const std::string& p_strDefecto) {
    // Stays "" when the step fails: the default covers an absent key, not a failed reading.
    std::string value;
    platform::Operation op("Leer INI");
    op.step([&] {
        value = platform::ini::readString(varRutaFichero(p_strCarpeta, p_strFichero).toString(),
                                          p_strSeccion, p_strClave, p_strDefecto, kBufferINI);
    });
    return value;
}

std::string EscribirINI(const std::string& p_strCarpeta, const std::string& p_strFichero,
                        const std::string& p_strSeccion, const std::string& p_strClave,
                        const std::string& p_strValor) {
    return EscribirClaveINI(varRutaFichero(p_strCarpeta, p_strFichero).toString(), p_strSeccion,
                            p_strClave, p_strValor);
}

std::string EscribirClaveINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                             const std::string& p_strClave, const std::string& p_strValor) {
    platform::Operation op("Leer INI");
    op.step(
        [&] { platform::ini::writeString(p_strFichero, p_strSeccion, p_strClave, p_strValor); });
    return {};
}

bool booLanzarProceso(const std::string& p_strPrograma,
                      const std::vector<std::string>& p_colArgumentos, bool p_booEsperar,
                      int32_t p_lngEstiloVentana) {
    std::string error;
    return B_API::booLanzarProceso(p_strPrograma, p_colArgumentos,
                                   static_cast<int16_t>(p_lngEstiloVentana), p_booEsperar, error);
}

std::string strTituloVersion(const std::string& p_strTitulo, const VersionPrograma& p_version) {
    std::string version = std::to_string(p_version.Major) + "." + std::to_string(p_version.Minor);
    if (p_version.Revision == 0) return p_strTitulo + " (v" + version + ")";
    return p_strTitulo + " (Test v" + version + "." + std::to_string(p_version.Revision) + ")";
}

// Appends to whatever the caption holds at that moment, so a second call on the same window gives
// "M (v1.2) (v1.2)". Call it once for each caption set.
void PonerVersionTitulo(platform::ui::Control& p_frmVentana) {
    platform::silently(
        [&] { p_frmVentana.setCaption(strTituloVersion(p_frmVentana.Caption(), g_version)); });
}

}  // namespace korva::B_Utilidades_Comun

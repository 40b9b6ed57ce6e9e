/*
 * Turns the text keys of the settings file into typed answers. Nothing is kept between calls: a
 * reading goes back to the file, so a change made there is seen by the next call. The values pass
 * through leer, which trims them, and those compared with fixed words are also put in upper case.
 * The default given to leer stands for a missing key; an empty value is settled by the function
 * that asked.
 */
#include "desk/FicheroINI.h"

#include "platform/core/convert.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"

namespace korva::FicheroINI {

using platform::text::Trim;
using platform::text::UCase;

namespace {
std::string leer(const std::string& file, const char* section, const char* key,
                 const std::string& def) {
    return Trim(platform::ini::readString(file, section, key, def));
}
}  // namespace

std::string strRutaFichero(const std::string& p_strCarpetaPrograma) {
    std::string folder = p_strCarpetaPrograma;
    // An empty folder gets no slash, so the result is the bare file name and not a file in the
    // root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + kNombreFichero;
}

std::string strIdioma(const std::string& p_strFichero) {
    return UCase(leer(p_strFichero, kSeccionOpciones, kClaveIdioma, "C")) == "E" ? "E" : "C";
}

bool booPrimeraVez(const std::string& p_strFichero) {
    return UCase(leer(p_strFichero, kSeccionInstalacion, kClavePrimeraVez, "S")) == "S";
}

std::string strTipoInstalacion(const std::string& p_strFichero) {
    return UCase(leer(p_strFichero, kSeccionInstalacion, kClaveTipoInstalacion, kTipoLocal));
}

std::string strCarpetaDatos(const std::string& p_strFichero,
                            const std::string& p_strCarpetaPrograma) {
    // Any type other than "LOCAL" goes on to the network folder, so "red" and an unknown word take
    // the same road.
    if (strTipoInstalacion(p_strFichero) == kTipoLocal) return p_strCarpetaPrograma;
    std::string folder =
        leer(p_strFichero, kSeccionInstalacion, kClaveCarpetaRed, p_strCarpetaPrograma);
    // The default above covers a missing key; this covers one that is present but blank.
    return folder.empty() ? p_strCarpetaPrograma : folder;
}

int32_t lngArchivosInstalacion(const std::string& p_strFichero) {
    std::string value = leer(p_strFichero, kSeccionConfiguracion, kClaveArchivosInstalacion, "0");
    return platform::toLong(platform::Val(value));
}

std::string strHabilitadoRed(const std::string& p_strFichero) {
    std::string value = UCase(leer(p_strFichero, kSeccionConfiguracionRed, kClaveHabilitado, ""));
    return value == "SI" || value == "NO" ? value : std::string();
}

}  // namespace korva::FicheroINI

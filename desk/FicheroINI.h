#pragma once
// The program settings file "QM480_2008.INI": the names of its sections and keys, their
// defaults, and the typed readings that every start relies on. Each user has a copy of his
// own (maindesk::strFicheroINIPrograma), made from the program folder's file, which is a
// template the program never writes: every key that the program or the user writes lives in
// the user's copy. What belongs to the installation is read from the program folder's file:
// the installation file groups ([Configuracion], [ArchivosInstalacion<i>]) and the switch of
// user management ([Configuracion Red]). Writes go through B_Utilidades_Comun / KVX_FINI;
// none is reported when refused.
#include <cstdint>
#include <string>

namespace korva::FicheroINI {

inline constexpr const char* kNombreFichero = "QM480_2008.INI";

inline constexpr const char* kSeccionOpciones = "Opciones";
inline constexpr const char* kClaveIdioma = "Idioma";
inline constexpr const char* kSeccionInstalacion = "Instalacion";
inline constexpr const char* kClavePrimeraVez = "PrimeraVez";
inline constexpr const char* kClaveTipoInstalacion = "TipoInstalacion";
inline constexpr const char* kClaveCarpetaRed = "CarpetaRed";
inline constexpr const char* kSeccionConfiguracionRed = "Configuracion Red";
inline constexpr const char* kClaveHabilitado = "Habilitado";
inline constexpr const char* kClaveCarpetaUsuarios = "Carpeta Usuarios";
inline constexpr const char* kSeccionConfiguracion = "Configuracion";
inline constexpr const char* kClaveArchivosInstalacion = "ArchivosInstalacion";
// Sections "ArchivosInstalacion1" .. "ArchivosInstalacionN".
inline constexpr const char* kSeccionArchivosInstalacion = "ArchivosInstalacion";
inline constexpr const char* kClaveNombreOrigen = "NombreOrigen";
inline constexpr const char* kClaveNombreDestino = "NombreDestino";  // + 1 .. 99
inline constexpr const char* kSeccionVUV = "VUV";
inline constexpr const char* kClaveArchivoVUV = "ArchivoVUV";
inline constexpr const char* kSeccionVUVAgregar = "VUV_AGREGAR";
inline constexpr const char* kClaveArchivo = "Archivo";

inline constexpr const char* kTipoLocal = "LOCAL";
inline constexpr const char* kTipoRed = "RED";

// The settings file of a program folder (the installation's template).
std::string strRutaFichero(const std::string& p_strCarpetaPrograma);

// "C" or "E": any other value, and a missing key, count as Spanish ("C").
std::string strIdioma(const std::string& p_strFichero);
// Only "S" (any case, blanks aside) is a first run; a missing key is "S", an empty one "N".
bool booPrimeraVez(const std::string& p_strFichero);
// "LOCAL" or "RED", upper-cased and trimmed; "LOCAL" when missing.
std::string strTipoInstalacion(const std::string& p_strFichero);
// The data folder: the program folder for a local installation, else [Instalacion]
// CarpetaRed trimmed (the program folder when missing). The folder keeps its letter case.
std::string strCarpetaDatos(const std::string& p_strFichero,
                            const std::string& p_strCarpetaPrograma);
// The number of installation file groups; 0 when missing or not a number.
int32_t lngArchivosInstalacion(const std::string& p_strFichero);

// The switch of user management: "SI" or "NO" (any case, blanks aside); "" when the file
// holds neither, which leaves user management on.
std::string strHabilitadoRed(const std::string& p_strFichero);

}  // namespace korva::FicheroINI

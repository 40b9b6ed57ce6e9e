#pragma once
// Small routines of the print program: settings-file read, code-page conversions, the
// transliteration of a text to the host character set, the program's version text, fitting
// a text to a length, copying a file, and the extension and parent folder of a path.
#include <cstdint>
#include <string>

namespace korva {
inline namespace printdesk {

class clsGestorParametros;

namespace FuncionesBasicas {
// One key of a settings file, cut at 254 characters, untrimmed; the default when missing.
std::string INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strClave, const std::string& p_strDefecto);
std::string strOemToAnsi(const std::string& p_strTexto);
std::string strAnsiToOem(const std::string& p_strTexto);
// Transliteration without options, then the OEM bytes of the result; "" when it failed.
std::string strAnsiToOemHOST(std::string& p_strTexto);
bool booConvertirHOST(std::string& p_strTexto);
bool booConvertirHOST_SinOpciones(std::string& p_strTexto);
// Every character replaced by its host equivalent; the text keeps its length.
bool booConvertir_Cadena_HOST(std::string& p_strTexto, bool p_booAsterisco, bool p_booAngulos,
                              bool p_booAlmohadilla);
// "V<major>.<minor>[.<revision>] <origin digit>[-<prefix>]".
std::string strVersionPrograma(const clsGestorParametros* p_objParametros,
                               const std::string& p_strPrefijo);
}  // namespace FuncionesBasicas

// The version of the print program, fixed at build time.
struct VersionPrograma {
    int32_t lngMayor = 1;
    int32_t lngMenor = 0;
    int32_t lngRevision = 0;
};
const VersionPrograma& versionPrograma();
// Puts another version in its place (tests); nullptr gives back the build's own.
void versionPrograma(const VersionPrograma* p_version);

namespace Principal {
// The print program's exit status.
enum EstadoSalida : int {
    // Done, or failed with its grave findings in the errors file (the main program reads
    // them there).
    kRealizado = 0,
    // Not done because the user ended it: the progress window cancelled, or a preview closed
    // without printing.
    kNoRealizado = 1,
    // Failed without a grave finding.
    kFallido = 2,
    // Not started: no reference database, the parameters dialog cancelled, the
    // initialisation failed, no data file.
    kSinInicio = 3,
    // A print run whose printer's queue stopped taking its returns part-way: the run's first
    // returns reached the queue, and the errors file's record kDetenidaEnCola says how many.
    kParcial = 4,
};
// The code of the message ("MEN") of a print run whose printer's queue stopped taking its
// returns part-way; its record in the errors file carries as its return number the last return
// that reached the queue (0 none), every one before it having reached it too.
inline constexpr const char* kDetenidaEnCola = "218";
// The print program's start: opens the reference database of the folder above the program
// folder (under the development folder, the one the program's settings file may name),
// makes the run and ends it with its exit status.
int Main(const std::string& p_strLineaComandos);
std::string strAjustarLongitud(const std::string& p_strTexto, int32_t p_lngLongitud);
// Copies the file onto the target (the owner's only) unless both names are the same text.
bool booRealizarCopia(const std::string& p_strOrigen, const std::string& p_strDestino);
// A picture of the program's windows (the shield "escudo.svg"): in "images" of the main
// program's folder, the folder above the print program's, where the stage and the
// installation put the pictures; "" when it is not there.
std::string strImagenPrograma(const std::string& p_strNombre);
}  // namespace Principal

namespace KVX_FIC_MI {
std::string strExtraerExtension(const std::string& p_strRuta);
std::string strCarpetaSuperior(const std::string& p_strRuta);
}  // namespace KVX_FIC_MI

}  // namespace printdesk
}  // namespace korva

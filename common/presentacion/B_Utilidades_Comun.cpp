// The filing manager's common utilities.
#include "common/presentacion/B_Utilidades_Comun.h"

#include <filesystem>

#include "platform/fs/folders.h"
#include "platform/fs/process.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "platform/ui/repaint.h"

namespace korva::presentacion::B_Utilidades_Comun {

namespace text = platform::text;

// Returns "" when the path cannot be built, because strRuta is assigned only by the last step of
// the block.
platform::Variant RutaFicheroINI(const std::string& p_strCarpeta, const std::string& p_strFichero) {
    std::string strRuta;
    platform::silently([&] {
        std::string strCarpeta = p_strCarpeta;
        // The blanks are dropped for the comparison only; any other folder keeps its own until the
        // join below.
        if (text::UCase(text::Trim(strCarpeta)) == "($WINDIR)") strCarpeta = strDirectorioWindows();
        // Also catches a Windows folder that could not be found, since strDirectorioWindows then
        // gives "". A folder of one blank is not empty: it becomes " /" and, once trimmed, "/".
        if (strCarpeta.empty()) strCarpeta = std::filesystem::current_path().string();
        if (!strCarpeta.empty() && strCarpeta.back() != '/') strCarpeta += "/";
        // Each part is trimmed before joining, so " /datos" and " a.ini " give "/datos/a.ini". A
        // blank at the end of the folder stays, as the "/" already follows it.
        strRuta = text::Trim(text::Trim(strCarpeta) + text::Trim(p_strFichero));
    });
    return strRuta;
}

std::string strDirectorioWindows() {
    std::string r;
    platform::silently([&] { r = platform::fs::windowsFolder(); });
    return r;
}

std::string strIzquierda(const std::string& p_strTexto, int32_t p_lngLongitud) {
    if (p_lngLongitud <= 0) return {};
    return text::Left(p_strTexto, p_lngLongitud);
}

std::string strLeerINI(const std::string& p_strCarpeta, const std::string& p_strFichero,
                       const std::string& p_strSeccion, const std::string& p_strClave,
                       const std::string& p_strDefecto) {
    std::string r;
    platform::Operation op("Leer INI");
    op.step([&] {
        const std::string strFichero = RutaFicheroINI(p_strCarpeta, p_strFichero).toString();
        // The cut applies to whatever the read returns, so a default longer than 1023 characters
        // is shortened too.
        r = strIzquierda(
            platform::ini::readString(strFichero, p_strSeccion, p_strClave, p_strDefecto), 1023);
    });
    // After a failure the caller gets "" and not p_strDefecto, which is used only for a missing
    // key.
    return op.ok() ? r : std::string();
}

// Builds the path with RutaFicheroINI just as strLeerINI does, so the same folder and file name
// reach the same settings file in both directions. Nothing is returned to tell the caller of a
// failure.
void EscribirINI(const std::string& p_strCarpeta, const std::string& p_strFichero,
                 const std::string& p_strSeccion, const std::string& p_strClave,
                 const std::string& p_strValor) {
    platform::Operation op("Leer INI");
    op.step([&] {
        platform::ini::writeString(RutaFicheroINI(p_strCarpeta, p_strFichero).toString(),
                                   p_strSeccion, p_strClave, p_strValor);
    });
}

bool booLanzarProceso(const std::string& p_strPrograma,
                      const std::vector<std::string>& p_colArgumentos, bool p_booEsperar,
                      int32_t p_lngEstiloVentana, int32_t* p_lngCodigoSalida) {
    platform::Operation op("booLanzarProceso");
    bool booResultado = false;
    op.step([&] {
        const std::string strPrograma = text::Trim(p_strPrograma);
        // A program of blanks counts as empty too. The exit status of the caller is left untouched
        // on this path, on a failed start and when there is no wait.
        if (strPrograma.empty()) {
            booResultado = true;
            return;
        }
        platform::fs::Process proceso;
        if (!proceso.start(strPrograma, p_colArgumentos)) {
            op.fail("No se pudo iniciar el programa '" + strPrograma + "': " + proceso.error());
            return;
        }
        if (!p_booEsperar) {
            booResultado = true;
            return;
        }
        // The program's windows repaint meanwhile (what a window of the other program hid
        // is drawn again) but take no input.
        platform::ui::waitRepainting([&] { return proceso.running(); });
        // Called once the process no longer runs, so it only collects the exit status and does not
        // block the repainting.
        const int intCodigo = proceso.wait();
        if (p_lngCodigoSalida) *p_lngCodigoSalida = intCodigo;
        // A program that ends with status 3 leaves 3 in p_lngCodigoSalida and makes the call
        // return false, so the caller can tell it from a failed start only by the status.
        booResultado = intCodigo == 0;
    });
    return op.ok() && booResultado;
}

}  // namespace korva::presentacion::B_Utilidades_Comun

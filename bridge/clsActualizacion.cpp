/*
 * Parses an update information file into version fields and per-language reports, validates them,
 * and answers questions about the result. The load walks the lines once, the current section
 * deciding whether a line is report text, a key=value pair or ignored. Validation starts only
 * after the last line, so the order of sections in the file does not matter. The report lookup and
 * the version helpers then work on what the load left in the object.
 */
#include "bridge/clsActualizacion.h"

#include <tuple>

#include "common/KVX_FIC.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"

namespace korva {
inline namespace bridge {

namespace text = platform::text;
namespace ui = platform::ui;

namespace {

const char* const kSeccionVersion = "[CURRENT VERSION]";
const char* const kPrefijoInforme = "[INF/";

// The brackets must be the very first and last characters, so a header with a blank in front
// counts as an ordinary line.
bool esCabecera(const std::string& linea) {
    return !linea.empty() && linea.front() == '[' && linea.back() == ']';
}

// A number too large for 32 bits, such as 99999999999, throws here and makes the whole load fail.
int32_t numero(const std::string& valor) { return platform::toLong(platform::Val(valor)); }

}  // namespace

bool clsActualizacion::booCargarArchivoIAV(const std::string& p_strArchivo) {
    // Replaced before anything can fail, so reports of an earlier load never outlast a new
    // attempt.
    m_colInformes = platform::Collection::make();
    if (!KVX_FIC::booExisteFichero(p_strArchivo)) {
        ui::MsgBox("No se encuentra el archivo '" + p_strArchivo + "'.", ui::vbInformation);
        return false;
    }
    try {
        const std::vector<std::string> lineas =
            platform::fs::readLines(text::Trim(p_strArchivo), platform::fs::CodePage::Ansi);
        // Set while inside a report section and null elsewhere; this decides where an ordinary
        // line goes.
        platform::CollectionPtr informe;
        std::string seccion;
        for (const std::string& linea : lineas) {
            if (esCabecera(linea)) {
                // Upper case lets "[Current Version]" match the constant.
                seccion = text::UCase(text::Trim(linea));
                if (seccion.starts_with(kPrefijoInforme)) {
                    informe = platform::Collection::make();
                    // Position 6 follows the five characters of the prefix: "[INF/EUS]" is stored
                    // under "E", and "[INF/Cx]" collides with "[INF/C]".
                    const std::string clave = text::UCase(text::Mid(seccion, 6, 1));
                    if (m_colInformes->Exists(clave))
                        throw platform::RuntimeError(platform::err::KeyAlreadyAssociated,
                                                     "Informe repetido: '" + clave + "'");
                    // Stored while still empty; the lines that follow are added through the same
                    // pointer.
                    m_colInformes->Add(informe, clave);
                } else {
                    informe.reset();
                }
                continue;
            }
            // Comes before the key parsing, so blank lines and lines with "=" stay report text.
            if (informe) {
                informe->Add(linea);
                continue;
            }
            if (seccion != kSeccionVersion) continue;
            // Only the first "=" splits the line, so a value may contain more of them.
            const size_t igual = linea.find('=');
            if (igual == std::string::npos || igual == 0) continue;
            const std::string clave = text::UCase(text::Trim(linea.substr(0, igual)));
            const std::string valor = linea.substr(igual + 1);
            // FILE is trimmed, but CHECK, CONTROL and DATE stay as written, so "CHECK= 4808" is
            // refused below.
            if (clave == "CHECK")
                strCheck = valor;
            else if (clave == "APPMAJOR")
                lngAppMajor = numero(valor);
            else if (clave == "APPMINOR")
                lngAppMinor = numero(valor);
            else if (clave == "APPREVISION")
                lngAppRevision = numero(valor);
            else if (clave == "FILE")
                strFile = text::Trim(valor);
            else if (clave == "SIZE")
                lngSize = numero(valor);
            else if (clave == "CONTROL")
                strControl = valor;
            else if (clave == "DATE")
                strDate = valor;
        }
    } catch (const platform::RuntimeError& e) {
        strMensajeError = "Error de Ejecución: " + e.description();
        return false;
    } catch (const std::exception& e) {
        strMensajeError = std::string("Error de Ejecución: ") + e.what();
        return false;
    }
    if (strCheck != kCheck) {
        strMensajeError = "Check incorrecto : '" + strCheck + " '.";
        return false;
    }
    // Repeated keys have already thrown, so this asks for two different languages.
    if (m_colInformes->Count() < 2) {
        strMensajeError =
            "Número de informes incorrecto: '" + std::to_string(m_colInformes->Count()) + "'.";
        return false;
    }
    // A revision alone is not enough: 0.0.4 is refused, while 0.3.0 passes.
    if (lngAppMajor == 0 && lngAppMinor == 0) {
        strMensajeError = "Versión incorrecta: " + std::to_string(lngAppMajor) + "." +
                          std::to_string(lngAppMinor) + "." + std::to_string(lngAppRevision);
        return false;
    }
    if (strDate.empty()) {
        strMensajeError = "No se pudo recuperar el campo fecha.";
        return false;
    }
    return true;
}

platform::CollectionPtr clsActualizacion::colInforme(const std::string& p_strIdioma) const {
    if (const platform::Variant* v = m_colInformes->Find(text::UCase(text::Trim(p_strIdioma))))
        return v->toCollection();
    // Ends the recursion: the second call arrives with exactly "C" and goes on to the first
    // report.
    if (p_strIdioma != "C") return colInforme("C");
    if (m_colInformes->Count() > 0) return m_colInformes->Item(1).toCollection();
    return nullptr;
}

std::string clsActualizacion::strDescripcionVersion_Numero() const {
    std::string s = std::to_string(lngAppMajor) + "." + std::to_string(lngAppMinor);
    if (lngAppRevision != 0) s += "." + std::to_string(lngAppRevision);
    return s;
}

std::string clsActualizacion::strDescripcionVersion() const {
    return "v" + strDescripcionVersion_Numero() + " " + strDate;
}

int32_t clsActualizacion::lngVersionUnica() const {
    // Summed in 64 bits so that the range test sees the true value; 2.1.3 gives 20103.
    const int64_t v = int64_t(lngAppMajor) * 10000 + int64_t(lngAppMinor) * 100 + lngAppRevision;
    return v > INT32_MAX || v < INT32_MIN ? 0 : static_cast<int32_t>(v);
}

int32_t clsActualizacion::intCompararVersion(int32_t p_lngMajor, int32_t p_lngMinor,
                                             int32_t p_lngRevision) const {
    // Tuples compare from the left, so a later part counts only when the earlier ones are equal.
    const auto propia = std::tie(lngAppMajor, lngAppMinor, lngAppRevision);
    const auto otra = std::tie(p_lngMajor, p_lngMinor, p_lngRevision);
    return propia < otra ? -1 : (propia == otra ? 0 : 1);
}

}  // namespace bridge
}  // namespace korva

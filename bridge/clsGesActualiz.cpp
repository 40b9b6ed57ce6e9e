/*
 * Decides whether an update check is due, runs it silently or opens the wizard, and reads and
 * writes the settings behind both. The two entry points share Inicializar, which loads the
 * messages and settings and then builds a form with all it needs; the form lives only for one call
 * and is released at its end. ComprobarActualizaciones reads the settings first, because they
 * decide whether a form is needed at all. The search itself, with its dates and downloads, is left
 * to the form.
 */
#include "bridge/clsGesActualiz.h"

#include <cstdlib>

#include "bridge/B_MAIN.h"
#include "bridge/F_KVO_FTP.h"
#include "bridge/clsGesMsgDll.h"
#include "common/KVX_FIC.h"
#include "common/KVX_FINI.h"
#include "platform/core/convert.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace bridge {

namespace text = platform::text;

namespace {

const char* const kSeccion = "Actualizacion";
const char* const kSeccionGesAct = "GesAct";
const char* const kSaltos = "\r\n\r\n";
constexpr int32_t kSegundosDefecto = 30;

// Holds the one hook shared by all objects of the class. As a local static it is built on first
// use, so it can be set at any point of the program's start.
std::function<void(F_KVO_FTP&)>& alMostrar() {
    static std::function<void(F_KVO_FTP&)> fn;
    return fn;
}

std::string leer(const std::string& p_strINI, const char* p_strSeccion, const char* p_strClave,
                 const std::string& p_strDefecto) {
    return KVX_FINI::strLeerClaveINI(p_strINI, p_strSeccion, p_strClave, p_strDefecto,
                                     KVX_FINI::kLongitudBufferINI);
}

// [GesAct] comes with the installation (the update server, the key its files are signed
// with, the time-outs) and no component writes it: where the program folder holds a
// settings file of the handed one's name (the installation's, of which the handed one is a
// user's own copy), that one is read, so that a newer program's server and key reach users
// whose own settings are older.
std::string strFicheroGesAct(const std::string& p_strArchivoINI) {
    const std::string instalado = KVX_FIC::strComponerRuta(
        platform::fs::programFolder(), KVX_FIC::strExtraerNombreFichero(p_strArchivoINI));
    return KVX_FIC::booExisteFichero(instalado) ? instalado : p_strArchivoINI;
}

// A time-out setting in seconds, as milliseconds; the default for a missing or non-positive
// value.
int32_t milisegundos(const std::string& p_strINI, const char* p_strClave) {
    // The default is set before the read, so it also stands when the read fails. The negated
    // comparison rejects 0, negative numbers and NaN alike, and more than 3600 seconds counts as
    // invalid too instead of being cut to 3600. A setting of "2.5" gives 2500, and the highest
    // result, 3600000, fits in 32 bits.
    double segundos = kSegundosDefecto;
    platform::silently(
        [&] { segundos = platform::Val(leer(p_strINI, kSeccionGesAct, p_strClave, "")); });
    if (!(segundos > 0) || segundos > 3600) segundos = kSegundosDefecto;
    return static_cast<int32_t>(segundos * 1000);
}

}  // namespace

clsGesActualiz::clsGesActualiz() = default;
// Defined here and not in the header, where F_KVO_FTP is only declared: unique_ptr needs the
// complete type to delete the form.
clsGesActualiz::~clsGesActualiz() = default;

void clsGesActualiz::setAlMostrarAsistente(std::function<void(F_KVO_FTP&)> p_fn) {
    alMostrar() = std::move(p_fn);
}

// Each key is read in a guarded call of its own, so that trouble with one does not keep the others
// from being read.
void clsGesActualiz::CargarParametrosINI(const std::string& p_strINI) {
    platform::silently([&] {
        booAutomat = text::UCase(text::Trim(leer(p_strINI, kSeccion, "Automatica", "N"))) == "S";
    });
    platform::silently([&] {
        // Text without a number counts as 0, which makes a check due at every start, and a
        // fraction is rounded: "7.6" gives 8.
        lngPeriodo = platform::toLong(
            platform::Val(text::UCase(text::Trim(leer(p_strINI, kSeccion, "Periodo", "0")))));
    });
    // A missing date means that no check was made yet: the next one is due. A missing time
    // is the time of now.
    platform::silently(
        [&] { strUltimaF = leer(p_strINI, kSeccion, "FechaUltimaComprobacion", ""); });
    platform::silently([&] {
        strUltimaH = leer(p_strINI, kSeccion, "HoraUltimaComprobacion",
                          platform::formatDate(platform::now(), "hh:nn:ss"));
    });
}

// Writes the fields as they stand, so an object that has not loaded the settings first would
// replace them with its initial values.
void clsGesActualiz::GuardarParametrosINI(const std::string& p_strINI) {
    platform::silently([&] {
        KVX_FINI::EscribirClaveINI(p_strINI, kSeccion, "Automatica", booAutomat ? "S" : "N");
    });
    platform::silently([&] {
        KVX_FINI::EscribirClaveINI(p_strINI, kSeccion, "Periodo", std::to_string(lngPeriodo));
    });
    platform::silently([&] {
        KVX_FINI::EscribirClaveINI(p_strINI, kSeccion, "FechaUltimaComprobacion", strUltimaF);
    });
    platform::silently([&] {
        KVX_FINI::EscribirClaveINI(p_strINI, kSeccion, "HoraUltimaComprobacion", strUltimaH);
    });
}

// Takes the date apart by hand and treats whatever does not fit as "due", so that a damaged
// setting leads to one check too many and not to none. With today 10/05/2009 and a period of 7,
// 04/05/2009 is 6 days away and not due, while 03/05/2009 is 7 days away and due.
bool clsGesActualiz::booComprobacionPendiente(const std::string& p_strUltimaF, int32_t p_lngPeriodo,
                                              platform::Date p_dtmHoy) {
    if (p_lngPeriodo <= 0) return true;
    const std::string f = text::Trim(p_strUltimaF);
    int32_t partes[3] = {0, 0, 0};
    size_t desde = 0;
    for (int32_t i = 0; i < 3; ++i) {
        // The first two parts end at a slash, the last at the end of the text. For "10/5/2009" the
        // parts are the positions 0 to 1, 3, and 5 to 8, so a leading zero is not required.
        const size_t hasta = i < 2 ? f.find('/', desde) : f.size();
        // The missing slash is tested first. Empty parts are rejected, and so are those above 4
        // digits, which keeps the number within the range of atoi.
        if (hasta == std::string::npos || hasta == desde || hasta - desde > 4) return true;
        for (size_t k = desde; k < hasta; ++k)
            if (f[k] < '0' || f[k] > '9') return true;
        partes[i] = std::atoi(f.substr(desde, hasta - desde).c_str());
        desde = hasta + 1;
    }
    const int32_t dia = partes[0], mes = partes[1], anio = partes[2];
    if (anio < 100 || !platform::Date::isValidDate(anio, mes, dia)) return true;
    // The time of day is dropped from today's date, so the difference is a whole number of days.
    // Its absolute value is used because a clock once set wrongly may have left a date in the
    // future; a date far enough ahead must not put checks off until it is reached.
    const double dias =
        platform::Date::fromParts(anio, mes, dia).serial() - p_dtmHoy.dateOnly().serial();
    return (dias < 0 ? -dias : dias) >= p_lngPeriodo;
}

// Needs objGesMsg, so the callers create it and set its language first.
void clsGesActualiz::CargarMensajes() {
    platform::Operation op("CargarMensajes");
    op.step([&] { B_MAIN::CargarGrupo(*objGesMsg, "GESACTS", B_MAIN::filasGESACTS()); });
}

void clsGesActualiz::Inicializar(bool p_booPruebas, const std::string& p_strIdioma,
                                 const std::string& p_strArchivoINI, int32_t p_lngAppMajor,
                                 int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                 const std::string& p_strCarpetaTrabajo) {
    platform::Operation op("objFormFTP");
    op.step([&] {
        objGesMsg = std::make_shared<clsGesMsgDll>();
        objGesMsg->strIdioma = p_strIdioma;
    });
    CargarMensajes();
    CargarParametrosINI(p_strArchivoINI);
    op.step([&] {
        // The form is built after the messages and settings, since it receives the message object
        // and a pointer back to this one. This object owns the form and must stay in place while
        // the form is in use, which the deleted copy operations help to ensure.
        objFormFTP = std::make_unique<F_KVO_FTP>();
        F_KVO_FTP& f = *objFormFTP;
        f.strArchivoINI = p_strArchivoINI;
        f.lngAppMajor = p_lngAppMajor;
        f.lngAppMinor = p_lngAppMinor;
        f.lngAppRevision = p_lngAppRevision;
        f.strCarpetaTrabajo = p_strCarpetaTrabajo;
        const std::string instalacion = strFicheroGesAct(p_strArchivoINI);
        f.strArchivoActualizaciones = leer(instalacion, kSeccionGesAct, "Archivo", "");
        f.strClavePublica = leer(instalacion, kSeccionGesAct, "ClavePublica", "");
        f.lngTiempoConexion = milisegundos(instalacion, "TiempoConexion");
        f.lngTiempoInactividad = milisegundos(instalacion, "TiempoInactividad");
        f.booLogActivado = true;
        f.booPruebas = p_booPruebas;
        f.objGesMsg = objGesMsg;
        f.objGesActualiz = this;
    });
}

void clsGesActualiz::GestionarActualizaciones(bool p_booPruebas, const std::string& p_strIdioma,
                                              const std::string& p_strArchivoINI,
                                              int32_t p_lngAppMajor, int32_t p_lngAppMinor,
                                              int32_t p_lngAppRevision,
                                              const std::string& p_strCarpetaTrabajo,
                                              bool& p_booTerminarAplicacion,
                                              bool& p_booLanzarCopiaSeguridad) {
    // Both results are cleared first, so they are false if the form cannot be built or shown.
    p_booTerminarAplicacion = false;
    p_booLanzarCopiaSeguridad = false;
    Inicializar(p_booPruebas, p_strIdioma, p_strArchivoINI, p_lngAppMajor, p_lngAppMinor,
                p_lngAppRevision, p_strCarpetaTrabajo);
    platform::Operation op("GestionarActualizaciones");
    op.step([&] {
        if (!objFormFTP) return;
        // The hook has to run before Show, which is modal and returns only when the wizard is
        // closed.
        if (alMostrar()) alMostrar()(*objFormFTP);
        objFormFTP->Show(platform::ui::vbModal);
        // The answers are read from the form while it still exists; it is released below.
        p_booTerminarAplicacion = objFormFTP->booTerminarAplicacion();
        p_booLanzarCopiaSeguridad = objFormFTP->booLanzarCopiaSeguridad();
    });
    objFormFTP.reset();
}

void clsGesActualiz::ComprobarActualizaciones(bool p_booPruebas, const std::string& p_strIdioma,
                                              const std::string& p_strArchivoINI,
                                              int32_t p_lngAppMajor, int32_t p_lngAppMinor,
                                              int32_t p_lngAppRevision,
                                              const std::string& p_strCarpetaTrabajo,
                                              bool& p_booHayNuevaVersion,
                                              std::string& p_strMensajeVersion) {
    p_booHayNuevaVersion = false;
    p_strMensajeVersion.clear();
    CargarParametrosINI(p_strArchivoINI);
    // With the automatic check off, the flag is false and the message empty, and neither messages
    // nor form are created.
    if (!booAutomat) return;
    platform::Operation op("ComprobarActualizaciones");
    std::string texto;
    if (booComprobacionPendiente(strUltimaF, lngPeriodo, platform::now())) {
        Inicializar(p_booPruebas, p_strIdioma, p_strArchivoINI, p_lngAppMajor, p_lngAppMinor,
                    p_lngAppRevision, p_strCarpetaTrabajo);
        op.step([&] {
            if (objFormFTP) objFormFTP->ProcesoBusqueda(true, p_booHayNuevaVersion, texto);
        });
    }
    // The question is composed whether or not a version was found; without a search, or after one
    // that gave no text, the middle part is empty. The caller must therefore go by the flag and
    // not by the message.
    op.step([&] {
        // Inicializar has not run when no check was due, so on a new object the messages are
        // loaded here.
        if (!objGesMsg) {
            objGesMsg = std::make_shared<clsGesMsgDll>();
            objGesMsg->strIdioma = p_strIdioma;
            CargarMensajes();
        }
        p_strMensajeVersion =
            objGesMsg->strMensaje(62, "Tiene disponible una nueva versión de la aplicación") +
            kSaltos + texto + kSaltos +
            objGesMsg->strMensaje(
                63, "¿Desea acceder al módulo de búsqueda y descarga de actualizaciones?");
    });
    objFormFTP.reset();
}

}  // namespace bridge
}  // namespace korva

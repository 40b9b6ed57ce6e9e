/*
 * Loads the dialog's messages in the requested language, fills an F_APP_PARAM with the caller's
 * paths and version numbers, and shows it modally. Gestionar returns after the dialog has closed,
 * and a hook can reach the window just before it is shown.
 */
#include "bridge/clsGesParamApp.h"

#include <memory>

#include "bridge/B_MAIN.h"
#include "bridge/F_APP_PARAM.h"
#include "bridge/clsGesMsgDll.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace bridge {

namespace {
// The local static is built on first use, so the setter and Gestionar share one hook whatever the
// initialisation order of other globals.
std::function<void(F_APP_PARAM&)>& alMostrar() {
    static std::function<void(F_APP_PARAM&)> fn;
    return fn;
}
}  // namespace

void clsGesParamApp::setAlMostrarDialogo(std::function<void(F_APP_PARAM&)> p_fn) {
    alMostrar() = std::move(p_fn);
}

void clsGesParamApp::CargarMensajes(clsGesMsgDll& p_objGesMsg) {
    platform::Operation op("CargarMensajes");
    op.step([&] { B_MAIN::CargarGrupo(p_objGesMsg, "PARSAPP", B_MAIN::filasPARSAPP()); });
}

void clsGesParamApp::Gestionar(std::string p_strIdioma, std::string p_strINI, std::string p_strBdW,
                               std::string p_strBdN, std::string p_strEXE, int32_t p_lngAppMajor,
                               int32_t p_lngAppMinor, int32_t p_lngAppRevision) {
    platform::Operation op("Gestionar");
    auto mensajes = std::make_shared<clsGesMsgDll>();
    std::unique_ptr<F_APP_PARAM> ventana;
    op.step([&] {
        // The language goes in before the load, since a later change would not alter texts already
        // stored.
        mensajes->strIdioma = p_strIdioma;
        CargarMensajes(*mensajes);
    });
    op.step([&] {
        ventana = std::make_unique<F_APP_PARAM>();
        ventana->objGesMsg = mensajes;
        ventana->strBaseDatosEscritura = p_strBdW;
        ventana->strBaseDatosRed = p_strBdN;
        ventana->strIni = p_strINI;
        ventana->strArchivoExe = p_strEXE;
        ventana->lngAppMajor = p_lngAppMajor;
        ventana->lngAppMinor = p_lngAppMinor;
        ventana->lngAppRevision = p_lngAppRevision;
        // The hook has to run before Show, because a modal Show does not return until the window
        // closes.
        if (alMostrar()) alMostrar()(*ventana);
        ventana->Show(platform::ui::vbModal);
    });
    ventana.reset();
}

}  // namespace bridge
}  // namespace korva

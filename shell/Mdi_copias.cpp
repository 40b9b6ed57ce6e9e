// The main window's backup commands: making a backup copy of the data database and restoring
// one, each under exclusive access with the data database closed meanwhile.
#include "common/KVX_FIC.h"
#include "common/maindesk/clsManejadorControles.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "intake/clsGestorMarImpQM.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/folders.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "shell/Mdi.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "vault/ClsConversionBD.h"
#include "vault/clsGestorCopiaSeguridad.h"

namespace korva {
// Both commands take the same path: exclusive access, the data database closed, a local manager
// configured through its fields, its work, its destruction, and the database reopened. The work is
// cut into steps, and what one step yields (gestor, agregado, recuperada) lives outside it, so
// that later steps can test how far the command got.
inline namespace shell {

namespace ui = platform::ui;

namespace {

const char* const kBDEscritura = "QM480W08.MDB";
const char* const kBDLectura = "QM480R08.MDB";
const char* const kModelo = "110";
const char* const kOtroModelo = "111";
constexpr int16_t kEjercicio = 2009;

// Composed afresh on each call from the current work folder, the same folder the managers receive
// as strCarpetaTrabajo.
std::string strBDEscritura() {
    return KVX_FIC::strComponerRuta(globals().strCarpetaTrabajo, kBDEscritura);
}

// Opens the data database again after a command; its result is not examined.
void ReabrirBD(platform::Operation& op) {
    op.step([&] {
        platform::required(globals().objBDEscritura).booConectar(strBDEscritura(), false, false);
    });
}

}  // namespace

// Each command gets its own manager, so no setting or registered file carries over from one
// command to the next.
std::unique_ptr<clsGestorCopiaSeguridad> Mdi::NuevoGestorCopias() {
    return std::make_unique<clsGestorCopiaSeguridad>();
}

// With the present constants the text ends in "-110-111/2009". Both commands call this one method,
// so a copy is written and checked with the same key; changing a constant changes the key and so
// affects copies already made.
std::string Mdi::strClaveCopias() {
    return std::string("KORVA") + "-" + kModelo + "-" + kOtroModelo + "/" +
           std::to_string(kEjercicio);
}

void Mdi::mnuHacerCS_Click() {
    booEjecutarEnExclusiva("Hacer Copia", [this](platform::Operation& op) {
        op.step([&] { platform::required(globals().objBDEscritura).CerrarBD(); });
        std::unique_ptr<clsGestorCopiaSeguridad> gestor;
        op.step([&] {
            gestor = NuevoGestorCopias();
            gestor->strIdioma = strIdioma();
            gestor->strClave = strClaveCopias();
            gestor->strModelo = kModelo;
            gestor->intEjercicio = kEjercicio;
            gestor->strCarpetaTrabajo = globals().strCarpetaTrabajo;
            gestor->strCarpetaSeleccionArchivos = globals().strCarpetaTrabajo;
        });
        bool agregado = false;
        // agregado stays false if the step fails or the file is not registered, and then no save
        // dialog is reached.
        if (gestor) op.step([&] { agregado = gestor->booAgregarFichero("", kBDEscritura); });
        if (agregado) {
            op.step([&] {
                std::string fichero;
                bool cancelado = false;
                const bool correcto = gestor->booSalvar(fichero, cancelado);
                // Failure is tested before cancellation: message 17 with the file name on failure,
                // nothing on a cancelled save, message 15 with the name on success.
                if (!correcto)
                    ui::MsgBox(QM480_MAIN::ObtenerMensaje("PAN", 17, strIdioma()).toString() + " " +
                                   fichero,
                               ui::vbInformation, Caption());
                else if (!cancelado)
                    ui::NoticeBox(QM480_MAIN::ObtenerMensaje("PAN", 15, strIdioma()).toString() +
                                      " " + fichero,
                                  ui::vbInformation, Caption());
            });
        }
        // The manager is destroyed before the database is opened again.
        gestor.reset();
        // Outside every condition, so the database is also reopened after a cancelled or failed
        // copy.
        ReabrirBD(op);
    });
}

void Mdi::mnuRecuperarCS_Click() {
    booEjecutarEnExclusiva("Recuperar Copia", [this](platform::Operation& op) {
        op.step([&] { platform::required(globals().objBDEscritura).CerrarBD(); });
        std::unique_ptr<clsGestorCopiaSeguridad> gestor;
        const std::string programa = platform::fs::programFolder();
        op.step([&] {
            gestor = NuevoGestorCopias();
            gestor->strIdioma = strIdioma();
            gestor->strClave = strClaveCopias();
            gestor->strCarpetaTrabajo = globals().strCarpetaTrabajo;
            gestor->strCarpetaSeleccionArchivos = globals().strCarpetaTrabajo;
            // The read database comes from the program folder, unlike the data database, which
            // lives in the work folder.
            gestor->strBDLectura = KVX_FIC::strComponerRuta(programa, kBDLectura);
            gestor->strFIni = maindesk::strFicheroINIPrograma();
            gestor->colConsultas->Add(std::string("RESUMEN_DECLARANTES"));
            // Checked before the assignment, so a missing converter ends the step here and is not
            // handed to the manager.
            platform::required(globals().objConversorBD);
            gestor->objConversorBD = globals().objConversorBD;
            // A copy may only replace the data database.
            gestor->booAgregarFichero("", kBDEscritura);
        });
        bool recuperada = false;
        if (gestor) {
            // The content report is modeless while the restore waits for it, so the main window is
            // disabled to keep its menus out of reach meanwhile.
            platform::silently([&] { setEnabled(false); });
            op.step([&] {
                bool cancelado = false;
                const bool correcto = gestor->booRestaurar(cancelado, true);
                // A cancelled restore can still return true; only a completed one leads to the
                // table check and the list refresh below.
                recuperada = correcto && !cancelado;
                // A rejected folder goes first because it has its own message, 21, which names the
                // folder; other failures get 18, success 16, and a cancellation none.
                if (!gestor->strCarpetaRechazada.empty())
                    ui::MsgBox(QM480_MAIN::ObtenerMensaje("PAN", 21, strIdioma()).toString() + " " +
                                   gestor->strCarpetaRechazada,
                               ui::vbExclamation, Caption());
                else if (!correcto)
                    ui::MsgBox(QM480_MAIN::ObtenerMensaje("PAN", 18, strIdioma()).toString(),
                               ui::vbInformation, Caption());
                else if (!cancelado)
                    ui::NoticeBox(QM480_MAIN::ObtenerMensaje("PAN", 16, strIdioma()).toString(),
                                  ui::vbInformation, Caption());
            });
            // Kept out of the restore's step so that the window is enabled again even when that
            // step fails.
            platform::silently([&] { setEnabled(true); });
        }
        gestor.reset();
        ReabrirBD(op);
        // The reopened database's import-marks table is checked as the start-up checks it.
        if (recuperada)
            op.step([&] {
                // Needs the reopened database's Dtb, hence its place after ReabrirBD. The list
                // refresh is a separate step, not part of this one.
                clsGestorMarImpQM().booComprobarBD(
                    platform::required(platform::required(globals().objBDEscritura).Dtb));
            });
        // The open lists show what the copy brought back.
        if (recuperada) op.step([&] { ActualizarListas(); });
    });
}

}  // namespace shell
}  // namespace korva

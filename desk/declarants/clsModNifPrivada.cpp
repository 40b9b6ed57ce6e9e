/*
 * Runs the change of a declarant's tax id: it tells the dialog which tables and columns hold the
 * tax id, judges the new one and supplies the message texts. The object owns the dialog, and the
 * dialog points back to it, so the two are linked in the constructor and unlinked in the
 * destructor. The dialog is shown modally, between taking exclusive access to the data and
 * returning to shared access.
 */
#include "desk/declarants/clsModNifPrivada.h"

#include "common/KVX_FIC.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/clsGestorRed.h"
#include "desk/declarants/F_NIF.h"
#include "desk/declarants/clsModNifPublica.h"
#include "platform/db/sql.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace desk {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Operation;

clsModNifPrivada::clsModNifPrivada() {
    Operation op("");
    op.step([&] {
        frmNif = std::make_unique<F_NIF>();
        auto& cambio = *frmNif->objModNifPublica;
        cambio.booAgregarTabla("DECLARANTES", "NIF");
        cambio.strTablaPersonas = "PERSONAS";
        cambio.strCampoNifPersonas = "NIF";
        cambio.strCampoNombrePersonas = "NOMBRE";
        frmNif->strBaseDatos =
            KVX_FIC::strComponerRuta(globals().strCarpetaTrabajo, "QM480W08.MDB");
        frmNif->objModNifPrivada = this;
    });
}

// The pointer back is cleared before the dialog is destroyed, so that its teardown cannot call
// into an object that is itself going away. The dialog may be null if its creation failed.
clsModNifPrivada::~clsModNifPrivada() {
    platform::silently([&] {
        if (frmNif) frmNif->objModNifPrivada = nullptr;
        frmNif.reset();
    });
}

// Read from the dialog at each call, so messages follow its current language.
std::string clsModNifPrivada::strIdioma() const {
    std::string idioma;
    platform::silently([&] { idioma = frmNif->strIdioma; });
    return idioma;
}

bool clsModNifPrivada::booExisteNifDeclarante(const std::string& p_strNif, bool& p_booExiste) {
    Operation op("Existe Nif Declarante");
    p_booExiste = false;
    op.step([&] {
        auto& bd = *globals().objBDEscritura;
        platform::Collection filas;
        bd.booRecuperarDatosSQL(
            "SELECT NIF FROM DECLARANTES WHERE NIF = " + platform::db::sqlText(p_strNif), filas);
        p_booExiste = filas.Count() > 0;
    });
    return op.ok();
}

bool clsModNifPrivada::booValidarNif(const std::string& p_strTabla, const std::string& p_strNif,
                                     std::string& p_strMensaje) {
    Operation op("Validar Nif");
    // Leaving the step early is not a failure for the operation, so acceptance needs its own flag,
    // set only after the last check.
    bool aceptado = false;
    op.step([&] {
        p_strMensaje.clear();
        if (p_strTabla != "DECLARANTES") {
            p_strMensaje = "No se puede modificar Nif del objeto '" + p_strTabla + "'.";
            return;
        }
        // Compared trimmed and in upper case, so " x0000000t" is refused as well, before the
        // database is asked.
        if (text::UCase(text::Trim(p_strNif)) == "X0000000T") {
            p_strMensaje = QM480_MAIN::ObtenerMensaje("PAN", 70, strIdioma()).toString();
            return;
        }
        bool existe = false;
        // A failed lookup refuses the tax id with the message left empty, unlike the other
        // refusals, which all give a text.
        if (!booExisteNifDeclarante(p_strNif, existe)) return;
        if (existe) {
            p_strMensaje = QM480_MAIN::ObtenerMensaje("CLS", 3, strIdioma()).toString();
            return;
        }
        aceptado = true;
    });
    return op.ok() && aceptado;
}

void clsModNifPrivada::ModificarNif() {
    Operation op("Modificar Nif");
    op.step([&] {
        // The change runs while no other copy of the program works on the data; a caller
        // that took exclusive access already keeps it.
        auto& red = globals().objGestorRed;
        if (red && !red->booConectarAccesoExclusivo()) {
            ui::MsgBox(QM480_MAIN::ObtenerMensaje("PAN", 6, strIdioma()).toString(),
                       ui::vbInformation, frmNif->Caption());
            return;
        }
        // A failure inside the dialog stops here, so that the next line still gives up the
        // exclusive access.
        platform::silently([&] { frmNif->Show(ui::vbModal); });
        if (red) red->booConectarAccesoCompartido();
    });
}

bool clsModNifPrivada::booCargarMensajes() {
    Operation op("Cargar Mensajes");
    op.step([&] {
        // Read once, so that all the texts are in one language; after a change of language they
        // have to be loaded again.
        const std::string idioma = strIdioma();
        auto mensaje = [&](const char* o, int32_t n) {
            return QM480_MAIN::ObtenerMensaje(o, n, idioma).toString();
        };
        auto& cambio = *frmNif->objModNifPublica;
        cambio.strMSG_NifCoincidente = mensaje("NIF", 1);
        cambio.strMSG_DeseaContinuar = mensaje("NIF", 2);
        cambio.strMSG_NifNoEncontrado = mensaje("CLS", 20);
        frmNif->strMSG_NoSeModificoNif = mensaje("VAL", 19);
        frmNif->strMSG_NifIncorrecto = mensaje("VAL", 7);
    });
    return op.ok();
}

}  // namespace desk
}  // namespace korva

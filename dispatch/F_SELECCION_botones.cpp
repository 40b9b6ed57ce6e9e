// The selection window: the buttons of its bottom row.
#include "common/KVX_BAS.h"
#include "common/clsGesMSG.h"
#include "common/clsListView.h"
#include "dispatch/F_ORDEN.h"
#include "dispatch/F_SELECCION.h"
#include "dispatch/ObjetoPresentacion.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace dispatch {

namespace ui = platform::ui;
using platform::Collection;
using platform::Operation;

namespace {
const char* kSinPresentacion = "No se ha establecido el objeto presentacion";
}

// The selection is read before the button is looked at, because both EjecutarPresentacion and
// CambiarFormaPago work from the positions in colSeleccionados. A failed read sets booError, which
// stops those two; the sort order and exit branches do not look at it.
void F_SELECCION::cmd_Click(int32_t p_intIndice) {
    Operation op("cmd Click");
    bool booError = false;
    op.step([&] {
        colSeleccionados = Collection::make();
        m_objListView->booElementosSeleccionados(*colSeleccionados);
    });
    if (!op.ok()) booError = true;
    switch (p_intIndice) {
        case 0:
            op.step([&] {
                F_ORDEN dialogo;
                dialogo.objGesPresentacion = objGesPresentacion;
                dialogo.Show(ui::vbModal);
                if (dialogo.booDatosModificados) CargarLista();
            });
            break;
        case 3:
            CambiarFormaPago(booError);
            break;
        case 4:
            platform::silently([&] { Unload(); });
            break;
        default:
            EjecutarPresentacion(p_intIndice, booError);
            break;
    }
}

// Reached for each index without a case of its own, so 1 gives "P" and the filing button 2 gives
// "I". The run is a chain of steps that stops doing work at the first error but still falls
// through to the end.
void F_SELECCION::EjecutarPresentacion(int32_t p_intIndice, bool& p_booError) {
    Operation op("cmd Click");
    clsGesPresentacion& g = *objGesPresentacion;
    if (g.colDeclaraciones->Count() == 0) return;
    std::string strTipo = p_intIndice == 1 ? "P" : "I";
    auto colSeleccion = Collection::make();
    op.step([&] {
        // Each position is a row number of the list, counted from 1, and is used directly as an
        // index into colDeclaraciones, so the list and that collection must keep the same order.
        for (auto& posicion : *colSeleccionados)
            colSeleccion->Add(g.colDeclaraciones->Item(posicion.toLong()));
    });
    if (!op.ok()) p_booError = true;
    if (!p_booError && !g.objPresentacion) {
        ui::MsgBox(kSinPresentacion, ui::vbInformation, Caption());
        p_booError = true;
    }
    // From here to the end there must be no early return: the controls disabled for the run are
    // enabled again only by the restore at the bottom, which also has to follow a refused or
    // failed run.
    m_booProcesando = true;
    Collection colEstado;
    KVX_BAS::GuardarEstadoFormulario(*this, colEstado, true);
    auto paso = [&](auto&& f) {
        if (p_booError) return;
        op.step(f);
        if (!op.ok()) p_booError = true;
    };
    // An empty selection is not stopped here; it goes to the presentation object, which decides.
    // On refusal only the first error text is shown.
    paso([&] {
        Collection colErrores;
        if (!g.objPresentacion->booValidarSeleccion(*colSeleccion, strTipo, colErrores, false)) {
            ui::MsgBox(colErrores.Count() > 0 ? colErrores.Item(1).toString() : std::string(),
                       ui::vbInformation, Caption());
            p_booError = true;
        }
    });
    paso([&] {
        bool booRefresh = false;
        const bool ok =
            g.objPresentacion->booRealizarPresentacion(*colSeleccion, strTipo, booRefresh, &g);
        if (!ok) p_booError = true;
        // The refresh flag is read apart from the result, so a run that returned false can still
        // reload the window.
        if (booRefresh) {
            RecargarCombos();
            CargarLista();
        }
    });
    paso([&] {
        if (strTipo == "I") g.booMostrarConexionTramanet();
    });
    KVX_BAS::RecuperarEstadoFormulario(*this, colEstado);
    m_booProcesando = false;
}

// Works on exactly one row: none selected ends without a word, several end with a message.
void F_SELECCION::CambiarFormaPago(bool& p_booError) {
    Operation op("cmd Click");
    clsGesPresentacion& g = *objGesPresentacion;
    if (g.colDeclaraciones->Count() == 0) return;
    if (colSeleccionados->Count() == 0) return;
    if (colSeleccionados->Count() > 1) {
        ui::MsgBox(g.objGestorMensajes->strMensaje("M_FP_SELUNA"), ui::vbInformation,
                   g.strIdioma == "C" ? "Cambiar Forma de Pago" : "Aldatu Ordainera");
        return;
    }
    // The position is kept in a local because the reload below rebuilds the list, and the same row
    // number is then selected again.
    const int32_t posicion = colSeleccionados->Item(1).toLong();
    platform::CollectionPtr fila;
    op.step([&] { fila = g.colDeclaraciones->Item(posicion).toCollection(); });
    if (!g.objPresentacion) {
        ui::MsgBox(kSinPresentacion, ui::vbInformation, Caption());
        p_booError = true;
    }
    if (p_booError || !fila) return;
    op.step([&] {
        if (g.objPresentacion->booModificarFormaPago(g, *fila)) {
            CargarLista();
            m_objListView->SeleccionarFila(posicion);
        }
    });
}

}  // namespace dispatch
}  // namespace korva

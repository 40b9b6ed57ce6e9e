// The import wizard's import step: every kept record, with its ancestry, handed to the
// application object in the order of the file, and the object's messages listed.
#include "common/presentacion/F_AVANCE.h"
#include "intake/F_IMPORTAR.h"
#include "intake/clsDatoImp.h"
#include "intake/clsGesImportacion.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"

namespace korva {
// Walks the kept records by position and, for each, builds one collection with its own values and
// those of its ancestors, and another for the record after it. Both go to the application object's
// booImportar, which can answer with messages and with a flag that makes the loop pass over the
// following record. The records must already have been kept, parents under the keys their children
// name. A failed step doesn't end the loop.
inline namespace intake {

namespace ui = platform::ui;
using platform::Collection;
using platform::Variant;

// Errors raised by the object's hook are swallowed here, so they don't stop the import.
void F_IMPORTAR::NotificarAntesDeImportar() {
    platform::silently(
        [&] { platform::required(objGesImportacion->objAppImportacion).AntesDeImportar(*this); });
}

// Appends to the collection it is given, so callers pass an empty one. The record itself comes
// first, then its parent, up to the record with no parent key: K_2 under K_1 gives K_2's values,
// then K_1's, each keyed by entity name.
void F_IMPORTAR::ObtenerDatosImportacion(Collection& p_colRegistro, const Variant& p_dato) {
    platform::Operation op("Obtener Datos Importación");
    op.step([&] {
        auto dato = p_dato.as<clsDatoImp>();
        p_colRegistro.Add(dato->colMac, dato->strEntidad);
        // Each step goes up one record; a chain longer than the kept records is a loop of
        // keys that the application object made.
        for (int32_t vueltas = 0;
             !dato->strClavePadre.empty() && vueltas < m_colDatosAceptados->Count(); ++vueltas) {
            dato = m_colDatosAceptados->Item(dato->strClavePadre).as<clsDatoImp>();
            p_colRegistro.Add(dato->colMac, dato->strEntidad);
        }
    });
}

void F_IMPORTAR::RealizarImportacion() {
    platform::Operation op("Realizar Importación");
    auto& lista = static_cast<ui::ListBox&>(control("lstErrores"));
    bool booSaltar = false;
    op.step([&] { lista.Clear(); });
    NotificarAntesDeImportar();
    op.step([&] { control("lbl", 9).setCaption(strTextoMensaje("M_IMPORTANDO")); });
    const auto datos = m_colDatosAceptados;
    const int32_t total = datos->Count();
    presentacion::F_AVANCE avance;
    op.step([&] {
        avance.lngMaximo = total;
        avance.lngMinimo = 1;
        avance.lngIncremento = 1;
        avance.booAutoReverse = true;
        avance.strCancelar(strTextoMensaje("M_CANCELAR"));
        avance.strTitulo(strTextoMensaje("M_IMPORTANDO"));
        avance.Show(ui::vbModeless);
    });
    for (int32_t i = 1; i <= total; ++i) {
        op.step([&] {
            avance.Avanzar(std::to_string(i) + "/" + std::to_string(total));
            ui::DoEvents();
        });
        Collection colRegistro;
        Collection colSiguiente;
        std::string strEntidadSiguiente;
        ObtenerDatosImportacion(colRegistro, datos->Item(i));
        // The last record has no successor: with 3 records, the third is handed over with an empty
        // collection and an empty entity name.
        if (i + 1 <= total) {
            ObtenerDatosImportacion(colSiguiente, datos->Item(i + 1));
            op.step([&] { strEntidadSiguiente = datos->Item(i + 1).as<clsDatoImp>()->strEntidad; });
        }
        // Read again for each record, because DoEvents lets the user change the option during the
        // run; false when no existing withholder was found or the read fails.
        bool booReemplazar = false;
        if (m_booExisteRetenedor)
            platform::silently([&] { booReemplazar = control("opt", 1).Value().toBool(); });
        if (!booSaltar) {
            Collection colMensajes;
            op.step([&] {
                const std::string entidad = datos->Item(i).as<clsDatoImp>()->strEntidad;
                platform::required(objGesImportacion->objAppImportacion)
                    .booImportar(colRegistro, entidad, colSiguiente, strEntidadSiguiente, booSaltar,
                                 booReemplazar, true, colMensajes);
            });
            // After the first failure of this step the object's messages are no longer listed.
            if (op.ok()) {
                // The limit counts rows from all records, since the list is cleared only at the
                // start; further messages are dropped while importing continues.
                for (auto& m : colMensajes) {
                    if (lista.ListCount() >= kMaximoFilas) break;
                    std::string texto;
                    platform::silently([&] { texto = m.toString(); });
                    lista.AddItem(texto);
                    lista.setListIndex(lista.ListCount() - 1);
                }
            }
        } else {
            // Only one record is passed over: if record 4 sets the flag, 5 is not handed over and
            // 6 is.
            booSaltar = false;
        }
    }
    avance.Descargar(true);
    op.step([&] { control("lbl", 9).setCaption(strTextoMensaje("M_FINAL_IMPORTACION")); });
    platform::silently([&] { control("cmd", 0).setEnabled(false); });
    platform::silently([&] { control("cmd", 1).setEnabled(false); });
}

}  // namespace intake
}  // namespace korva

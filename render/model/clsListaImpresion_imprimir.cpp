// The list's printing: one sheet's share of its elements in its sublists, with the totals
// of each sublist.
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/clsListaImpresion.h"

namespace korva {
// Prints one sheet of a list by walking its sublists, the elements of each and then that sublist's
// totals. The data is either one pair of DATOS and TOTALES spread over the sublists, or, for
// "DETALLE", one such pair per sublist. booImprimir checks this shape first, then hands each
// element to booImprimirElementoLista, which picks the fields of the wanted type and finds their
// values. The fields work out their own positions from the sublist and element numbers.
inline namespace render {

namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

namespace {
// The collection held under the key, or none when the key is missing or holds no collection.
CollectionPtr coleccion(Collection& c, const char* key) {
    const auto* v = c.Find(key);
    if (!v || !v->isObject()) return nullptr;
    // The cast gives null for an object of another type, so callers need to test for one result
    // only.
    return std::dynamic_pointer_cast<Collection>(v->toObject());
}
}  // namespace

bool clsListaImpresion::booComprobarParametros(Collection& p_colDatos) {
    bool ok = true;
    const std::string lista =
        "para imprimir la Lista '" + strID_Lista + "' de la página '" + strID_Pagina + "'.";
    try {
        if (strSublista_Tipo == "DETALLE") {
            int32_t n = 0;
            for (auto& g : p_colDatos) {
                ++n;
                // An entry that is no object gives a null group, which is then reported as lacking
                // both collections.
                auto grupo = g.isObject() ? g.toCollection() : nullptr;
                const std::string sub = "en la sublista '" + std::to_string(n) + "'";
                // Each missing collection of the group is told; no later group is examined.
                if (!grupo || !coleccion(*grupo, "DATOS")) {
                    ui::MsgBox("No se pasó la colección 'DATOS' " + sub + lista, ui::vbInformation);
                    ok = false;
                }
                if (!grupo || !coleccion(*grupo, "TOTALES")) {
                    ui::MsgBox("No se pasó la colección 'TOTALES' " + sub + lista,
                               ui::vbInformation);
                    ok = false;
                }
                if (!ok) return false;
            }
        } else {
            if (!coleccion(p_colDatos, "DATOS")) {
                ui::MsgBox("No se pasó la colección 'DATOS' " + lista, ui::vbInformation);
                ok = false;
            }
            if (!coleccion(p_colDatos, "TOTALES")) {
                ui::MsgBox("No se pasó la colección 'TOTALES' " + lista, ui::vbInformation);
                ok = false;
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return ok;
}

bool clsListaImpresion::booImprimir(ClsProcesadorImpresion& p_objPi, Collection& p_colDatos,
                                    bool p_booRecuperarDatosPorContador) {
    platform::Operation op("booImprimir");
    // The code below uses the DATOS and TOTALES collections without testing them for null, so it
    // relies on this check having passed.
    if (!booComprobarParametros(p_colDatos)) return false;
    bool ok = true;
    op.step([&] {
        const bool detalle = strSublista_Tipo == "DETALLE";
        if (!detalle) {
            const int32_t n = coleccion(p_colDatos, "DATOS")->Count();
            // Too many elements bring only a warning. The loops below end at the capacity, so the
            // first elements are printed and the rest are left out.
            if (n > lngCapacidad())
                ui::MsgBox("Página: " + strID_Pagina + "\r\nLista: " + strID_Lista +
                               "\r\nTamaño (núm.elementos): " + std::to_string(lngCapacidad()) +
                               "\r\nElementos solicitados para imprimir: " + std::to_string(n) +
                               "\r\nAviso: Solo se imprimirán los " +
                               std::to_string(lngCapacidad()) + " primeros elementos.",
                           ui::vbInformation);
        }
        // The bound is inclusive: lngSublista_Numero 2 gives sublists 0, 1 and 2, in line with
        // lngCapacidad.
        for (int32_t s = 0; s <= lngSublista_Numero; ++s) {
            CollectionPtr datos, totales;
            if (detalle) {
                // With fewer groups than sublists the remaining sublists stay blank; groups beyond
                // the last sublist are not printed.
                if (p_colDatos.Count() < s + 1) break;
                auto grupo = p_colDatos.Item(s + 1).toCollection();
                datos = coleccion(*grupo, "DATOS");
                totales = coleccion(*grupo, "TOTALES");
            } else {
                datos = coleccion(p_colDatos, "DATOS");
                totales = coleccion(p_colDatos, "TOTALES");
            }
            // Counts the elements tried in this sublist, so that an empty sublist prints no
            // totals. A simple list prints the same totals under each sublist that received
            // elements.
            int32_t impresos = 0;
            for (int32_t n = 1; n <= lngLineas; ++n) {
                const int64_t i = detalle ? n : static_cast<int64_t>(s) * lngLineas + n;
                if (i > datos->Count()) break;
                auto elemento = datos->Item(static_cast<int32_t>(i)).toCollection();
                // A failed element makes the result false but does not stop the ones after it.
                if (!booImprimirElementoLista(p_objPi, elemento.get(), s, n,
                                              p_booRecuperarDatosPorContador, "DETALLE"))
                    ok = false;
                ++impresos;
            }
            // A detail element's totals are its master values: one its totals lack is told and
            // left blank, and the sheet counts as printed, as its annex sheets do.
            if (impresos > 0 &&
                !booImprimirElementoLista(p_objPi, totales.get(), s, 0,
                                          p_booRecuperarDatosPorContador, "TOTAL") &&
                !detalle)
                ok = false;
        }
    });
    // op covers errors raised inside the step, and ok covers elements that reported failure
    // without raising one; both must hold.
    return op.ok() && ok;
}

bool clsListaImpresion::booImprimirElementoLista(ClsProcesadorImpresion& p_objPi,
                                                 Collection* p_colDatos, int32_t p_lngSubLista,
                                                 int32_t p_lngNumElemento,
                                                 bool p_booRecuperarDatosPorContador,
                                                 const std::string& p_strTipoElemento) {
    platform::Operation op("booImprimirElementoLista");
    const std::string elemento = "Documento: " + strID_Documento + "\r\nPágina: " + strID_Pagina +
                                 "\r\nLista: " + strID_Lista +
                                 "\r\nFila/Columna: " + std::to_string(p_lngNumElemento);
    if (!p_colDatos) {
        ui::MsgBox("La colección de datos de impresión es nula.\r\n" + elemento, ui::vbInformation);
        return false;
    }
    if (!colCamposLista) {
        ui::MsgBox("La colección de campos de la lista es nula.\r\n" + elemento, ui::vbInformation);
        return false;
    }
    if (colCamposLista->Count() == 0) {
        ui::MsgBox("La colección de campos de la lista está vacía.\r\n" + elemento,
                   ui::vbInformation);
        return false;
    }
    int32_t i = 0;
    for (auto& c : *colCamposLista) {
        // Counts fields of the other type too, because it is the field's place in the whole list.
        // With two detail fields followed by one total, the total's value is read from place 3 of
        // its collection, not place 1.
        ++i;
        if (!op.ok()) break;
        auto campo = c.as<clsCampoImpresion>();
        // Compared exactly, so a field whose type is neither "DETALLE" nor "TOTAL" is not printed
        // by booImprimir.
        if (campo->strLST_Tipo != p_strTipoElemento) continue;
        std::string valor;
        if (p_booRecuperarDatosPorContador) {
            // Looking values up by counter makes the order of the data irrelevant, but each field
            // of the wanted type must have its key. The first one missing ends this element;
            // fields printed before it stay printed.
            op.step([&] {
                valor = p_colDatos->Item("K_" + std::to_string(campo->lngContador)).toString();
            });
            if (!op.ok()) {
                ui::MsgBox("No se encontró el valor impresión de ...\r\n" + elemento +
                               "\r\nContador: " + std::to_string(campo->lngContador),
                           ui::vbInformation);
                break;
            }
        } else if (p_colDatos->Count() >= i) {
            op.step([&] { valor = p_colDatos->Item(i).toString(); });
        }
        // Skipped when the read by place above has failed, so no blank is sent in its stead.
        op.stepIfOk([&] {
            // The value is already in hand, so the field is told not to look it up and gets no
            // collection; it still fits the value to its own width.
            campo->ImprimirCampoListaImpresion(p_objPi, *this, p_lngSubLista, p_lngNumElemento,
                                               valor, false, nullptr);
        });
    }
    return op.ok();
}

}  // namespace render
}  // namespace korva

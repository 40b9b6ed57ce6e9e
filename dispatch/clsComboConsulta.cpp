// One configured filter of the selection window.
#include "dispatch/clsComboConsulta.h"

#include "common/KVX_BAS.h"
#include "common/clsGesMSG.h"
#include "dispatch/clsCampoConsulta.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"

namespace korva {
// Fills a combo box with the distinct values of one column and turns the user's choice into that
// column's filter. The manager's columns must be loaded before booCargar, which looks up the code
// and description columns by name. CargarValores then runs the query into colValores,
// CargarComboBox copies those rows to the box in the same order, and lngValorSeleccionado maps a
// box index back to its row. An empty row stands for "no filter" throughout.
inline namespace dispatch {

namespace text = platform::text;
using platform::Collection;
using platform::Operation;

clsComboConsulta::clsComboConsulta() : colValores(Collection::make()) {}

bool clsComboConsulta::booCargar(Collection& p_Valores) {
    Operation op("Cargar Valores de Combo");
    const bool cas = objGesPresentacion && objGesPresentacion->strIdioma == "C";
    // Gives the manager's own column object, not a copy, so a filter set through the combo is seen
    // by the manager. An item that is not a column fails the step.
    auto campo = [&](const char* columna) {
        const std::string nombre = text::Trim(p_Valores.Item(std::string(columna)).toString());
        auto c = std::dynamic_pointer_cast<clsCampoConsulta>(
            objGesPresentacion->colCampos->Item(nombre).toObject());
        if (!c) platform::raise(13, "Type mismatch");
        return c;
    };
    op.step([&] { strNombre = text::UCase(text::Trim(p_Valores.Item("NOMBRE").toString())); });
    op.step([&] { strDescripcion = p_Valores.Item(cas ? "DES_CAS" : "DES_EUS").toString(); });
    op.step([&] { objCampoCodigo = campo("CAMPO_CODIGO"); });
    op.step([&] { objCampoDescripcion = campo("CAMPO_DESCRIPCION"); });
    op.step([&] {
        booOpcionTodos = text::UCase(text::Trim(p_Valores.Item("OPCION_TODOS").toString())) == "S";
    });
    op.step([&] {
        lngAnchura = platform::toLong(platform::Val(p_Valores.Item("ANCHURA").toString()));
    });
    return op.ok();
}

void clsComboConsulta::CargarValores() {
    Operation op("Cargar");
    std::string strSQL;
    op.step([&] {
        const std::string codigo = objCampoCodigo->strCampoTabla();
        const std::string descripcion = objCampoDescripcion->strCampoTabla();
        // A filter that shows its own codes reads the column once (a row holds one item per
        // column name).
        const std::string columnas =
            text::UCase(descripcion) == text::UCase(codigo) ? codigo : codigo + "," + descripcion;
        // With one column EJERCICIO for both roles and the query LST03 this reads "SELECT DISTINCT
        // EJERCICIO FROM LST03 ORDER BY EJERCICIO".
        strSQL = "SELECT DISTINCT " + columnas + " FROM " + objGesPresentacion->strConsulta +
                 " ORDER BY " + codigo;
    });
    // Cleared before the database is checked: without a connection no old values remain.
    op.step([&] { colValores->Clear(); });
    op.step([&] {
        if (objGesPresentacion->dtbW)
            KVX_BAS::booConsultaBaseDatos(*objGesPresentacion->dtbW, *colValores, strSQL, 0, "",
                                          false, false);
    });
    op.step([&] {
        if (!booOpcionTodos) return;
        // The empty row has to come first. With no values there is no item 1 to put it before,
        // hence the plain Add.
        if (colValores->Count() == 0) {
            colValores->Add(Collection::make());
        } else {
            colValores->AddBefore(Collection::make(), "", 1);
        }
    });
}

void clsComboConsulta::CargarComboBox(platform::ui::ComboBox& p_Cbo) {
    Operation op("Cargar Combo Box");
    op.step([&] { p_Cbo.setToolTipText(objCampoDescripcion->strDescripcion); });
    op.step([&] { p_Cbo.Clear(); });
    // Box index n must stay item n + 1 of colValores, as lngValorSeleccionado relies on it; the
    // box must not be sorted or given other entries.
    for (auto& item : *colValores) {
        op.step([&] {
            auto fila = item.toCollection();
            const std::string seleccion =
                text::UCase(text::Trim(objCampoCodigo->strValorSeleccion));
            bool elegida = false;
            if (fila->Count() > 0) {
                // Rows are keyed by column name in the language of the query, so after a language
                // change CargarValores has to run again first.
                p_Cbo.AddItem(fila->Item(objCampoDescripcion->strCampoTabla()).toString());
                elegida = text::UCase(text::Trim(
                              fila->Item(objCampoCodigo->strCampoTabla()).toString())) == seleccion;
            } else {
                p_Cbo.AddItem(objGesPresentacion->objGestorMensajes->strMensaje("(TODOS)"));
                elegida = seleccion.empty();
            }
            // If no row matches the current filter, nothing is selected here.
            if (elegida) p_Cbo.setListIndex(p_Cbo.NewIndex());
        });
    }
}

// With the empty row present, index 0 clears the filter and index 1 takes the first value; a
// negative index, meaning no selection, clears it too.
void clsComboConsulta::lngValorSeleccionado(int32_t p_lngValor) {
    Operation op("Property let Valor Seleccionado");
    std::string valor;
    op.step([&] {
        if (p_lngValor < 0) return;
        auto fila = colValores->Item(p_lngValor + 1).toCollection();
        if (fila->Count() > 0) valor = fila->Item(objCampoCodigo->strCampoTabla()).toString();
    });
    // Outside the step on purpose of order: when the lookup fails, valor is still empty and the
    // filter is cleared instead of keeping the previous one.
    if (objCampoCodigo) objCampoCodigo->strValorSeleccion = valor;
}

}  // namespace dispatch
}  // namespace korva

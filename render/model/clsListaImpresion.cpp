// The list's definition: filling it from its row of the lists table, loading its fields,
// and the settings the page printing reads.
#include "render/model/clsListaImpresion.h"

#include <limits>

#include "common/KVX_BAS.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/model/B_FUN_IMAGEN_codigos.h"
#include "render/model/clsPaginaImpresion.h"
#include "render/model/definiciones_sql.h"

namespace korva {
// Builds a list from its row of the lists table and then loads its fields by one of two queries. A
// list whose counter is 0 owns the fields that carry its identifier; with another counter, it owns
// the table fields that share the vertical position of a guide field. The settings must be read
// before the fields, because the queries and the move to the annex position depend on them. The
// increments and the capacity worked out here drive the printing of each element.
inline namespace render {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

int32_t clsListaImpresion::lngCapacidad() const {
    // lngSublista_Numero counts the sublists after the first, hence the + 1: a value of 2 with 10
    // lines gives 3 * 10 = 30 elements. The product is taken in 64 bits so that the range check
    // sees the true result.
    int64_t n = (static_cast<int64_t>(lngSublista_Numero) + 1) * lngLineas;
    if (n > std::numeric_limits<int32_t>::max() || n < std::numeric_limits<int32_t>::min())
        return 0;
    return static_cast<int32_t>(n);
}

CollectionPtr clsListaImpresion::colCampos() const {
    if (!colCamposLista)
        ui::MsgBox("No se ha cargado la colección de campos de la lista '" + strID_Lista +
                       "' de la página '" + strID_Pagina + "'.",
                   ui::vbInformation);
    return colCamposLista;
}

int32_t clsListaImpresion::lngIncrementoX() const {
    // Elements advance along one axis only: "C" moves them in X and leaves the Y increment at 0,
    // and the other orientation does the reverse.
    return text::UCase(text::Trim(strOrientacion)) == "C" ? lngSalto : 0;
}

int32_t clsListaImpresion::lngIncrementoY() const {
    return text::UCase(text::Trim(strOrientacion)) == "C" ? 0 : lngSalto;
}

bool clsListaImpresion::booCargar(clsPaginaImpresion& p_Pagina, Collection& p_colPropiedades,
                                  platform::db::Database& p_Dtb,
                                  const std::string& p_strTablaCampos) {
    platform::Operation op("booCargar");
    // Fields from an earlier load are dropped first, so a load that stops at a missing column
    // leaves the list without fields instead of with old ones.
    colCamposLista.reset();
    auto ut = [&](const char* name) {
        return text::UCase(text::Trim(p_colPropiedades.Item(name).toString()));
    };
    auto num = [&](const char* name) {
        return lngNumeroDefinicion(p_colPropiedades.Item(name).toString());
    };
    op.step([&] { strID_Documento = text::UCase(text::Trim(p_Pagina.strDocumento)); });
    op.step([&] { strID_Pagina = text::UCase(text::Trim(p_Pagina.strCodigo)); });
    op.step([&] { strID_Lista = ut("ID_LISTA"); });
    // The page that defines the list is kept apart from the page it prints on, taken from p_Pagina
    // above; booExterna compares the two.
    op.step([&] { strID_PaginaDefinicion = ut("ID_PAGINA"); });
    op.step([&] { lngContador = num("CONTADOR"); });
    op.step([&] { lngLineas = num("NUM_LINEAS"); });
    op.step([&] { lngSalto = num("SALTO"); });
    op.step([&] { strOrientacion = ut("ORIENTACION") == "C" ? "C" : "F"; });
    op.step([&] {
        strID_PaginaAnexo = ut("ID_PAGINA_ADICIONAL");
        if (B_FUN_IMAGEN::booCodigoNulo(strID_PaginaAnexo)) strID_PaginaAnexo.clear();
        // An annex page equal to the list's own page counts as no annex.
        if (strID_PaginaAnexo == strID_Pagina) strID_PaginaAnexo.clear();
    });
    op.step([&] { lngAdi_Px = num("ADI_PX"); });
    op.step([&] { lngAdi_Py = num("ADI_PY"); });
    op.step([&] { lngAdi_NumLineas = num("ADI_NUM_LINEAS"); });
    // Has to come after both page identifiers are read, since booExterna depends on them. From
    // here on lngLineas is the annex page's number of lines, and the capacity and the print loop
    // follow it.
    if (booExterna()) lngLineas = lngAdi_NumLineas;
    op.step([&] { lngSublista_Numero = num("SUBL_NUMERO"); });
    // Set before the reads below so that the type stays "SIMPLE" if SUBL_TIPO cannot be read.
    strSublista_Tipo = "SIMPLE";
    op.step([&] { lngSublista_Salto = num("SUBL_SALTO"); });
    op.step([&] { strSublista_Tipo = ut("SUBL_TIPO"); });
    if (strSublista_Tipo == "DETALLE" || strSublista_Tipo == "SIMPLE") {
        // An external list has no groups of its own, so its data is checked and walked as one
        // DATOS and one TOTALES.
        if (booExterna()) strSublista_Tipo = "SIMPLE";
    } else {
        // An unknown type is only reported: the load goes on, and printing treats whatever is not
        // "DETALLE" as a simple list.
        ui::MsgBox("Error al cargar el subtipo de lista: '" + strSublista_Tipo + "'.",
                   ui::vbOKOnly);
    }
    op.step([&] { strCampoLibre = ut("CAMPO_LIBRE"); });
    if (op.ok() && !booCargarCampos(p_Dtb, p_strTablaCampos)) op.failSilently();
    return op.ok();
}

bool clsListaImpresion::booCargarCampos(platform::db::Database& p_Dtb,
                                        const std::string& p_strTablaCampos) {
    using definiciones::literal;
    platform::Operation op("booCargarCampos");
    // Made before the queries, so after a failed query the collection exists but is empty.
    colCamposLista = Collection::make();
    const std::string cabecera =
        "La tabla '" + strID_Lista + "' de la página '" + strID_PaginaDefinicion + "'";
    auto append = [&](Collection& rows, bool onlyDetail) {
        for (auto& r : rows) {
            auto row = r.toCollection();
            // An external list takes only its detail fields, so its totals are not printed on the
            // annex page.
            if (onlyDetail &&
                text::UCase(text::Trim(row->Item("LST_TIPO").toString())) != "DETALLE")
                continue;
            auto campo = std::make_shared<clsCampoImpresion>();
            // A row that fails its checks is left out and the others still load; the list as a
            // whole fails only if none remains.
            if (campo->booAsignarPropiedades(row.get(), false)) colCamposLista->Add(campo);
        }
    };
    op.step([&] {
        const std::string tabla = definiciones::tabla(p_strTablaCampos);
        if (booNuevaVersion()) {
            // Fields are sorted across the direction in which elements advance. The order matters
            // twice: the first field anchors the move to the annex position, and values not looked
            // up by counter are matched to fields by place.
            const std::string orden = text::UCase(text::Trim(strOrientacion)) == "C" ? "PY" : "PX";
            auto rows = KVX_BAS::colConsultaDAO(
                p_Dtb, "SELECT * FROM " + tabla + " WHERE LST_ID=" + literal(strID_Lista) +
                           " AND ID_DOCUMENTO=" + literal(strID_Documento) + " AND ID_PAGINA=" +
                           literal(strID_PaginaDefinicion) + " ORDER BY " + orden);
            if (!rows) {
                op.failSilently();
                ui::MsgBox(cabecera + " no tiene campos asociados.", ui::vbInformation);
                return;
            }
            append(*rows, booExterna());
            if (booExterna() && colCamposLista->Count() > 0) {
                auto first = colCamposLista->Item(1).as<clsCampoImpresion>();
                // The whole block moves so that its first field lands on the annex position. With
                // that field at 1000 and lngAdi_Px 300, dx is -700 and a field at 1400 goes to
                // 700. Both distances are taken before the loop, because the loop moves the first
                // field too.
                const int32_t dx = lngAdi_Px - first->lngPx;
                const int32_t dy = lngAdi_Py - first->lngPy;
                for (auto& c : *colCamposLista) {
                    auto campo = c.as<clsCampoImpresion>();
                    campo->lngPx += dx;
                    campo->lngPy += dy;
                }
            }
            return;
        }
        const std::string ambito = " AND ID_DOCUMENTO=" + literal(strID_Documento) +
                                   " AND ID_PAGINA=" + literal(strID_Pagina) + " AND TABLA='S'";
        auto guia = KVX_BAS::colConsultaDAO(
            p_Dtb, "SELECT PY FROM " + tabla +
                       " WHERE CONTADORPARTIDA=" + std::to_string(lngContador) + ambito);
        if (!guia) {
            op.failSilently();
            ui::MsgBox(cabecera + ": No se pudo recuperar el campo guía.", ui::vbInformation);
            return;
        }
        // The guide must be unique, since its PY alone decides which fields form the list's line.
        if (guia->Count() != 1) {
            op.failSilently();
            ui::MsgBox(cabecera + ": Hay varios campos tipo tabla con el mismo contador: " +
                           std::to_string(lngContador),
                       ui::vbInformation);
            return;
        }
        const std::string py = guia->Item(1).toCollection()->Item("PY").toString();
        // Selects each table field on the guide's line, the guide included, from left to right.
        auto rows = KVX_BAS::colConsultaDAO(
            p_Dtb, "SELECT * FROM " + tabla + " WHERE PY=" + literal(py) + ambito + " ORDER BY PX");
        if (!rows) {
            op.failSilently();
            ui::MsgBox("No se pudo recuperar los campos de la tabla '" + strID_Lista +
                           "' de la página '" + strID_PaginaDefinicion + "'.",
                       ui::vbInformation);
            return;
        }
        append(*rows, false);
    });
    // Reached with no fields when each row was rejected or, for an external list, when none was a
    // detail field.
    if (op.ok() && colCamposLista->Count() == 0) {
        op.failSilently();
        ui::MsgBox(cabecera + " no tiene campos asociados.", ui::vbInformation);
    }
    return op.ok();
}

}  // namespace render
}  // namespace korva

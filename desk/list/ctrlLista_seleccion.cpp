// Selection and keys: the selected record and its neighbours, selecting a record by number
// and positioning by key values.
#include <string>

#include "desk/list/ctrlLista.h"
#include "desk/list/ctrlLista_interno.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/db/sql.h"
#include "platform/ui/listview.h"

namespace korva {
inline namespace desk {

// Settles the selection once p_lngRegistros records are loaded, then refills the selected record
// and its neighbours. On an empty list the 1 set on the first line exceeds 0, so it falls back to
// 0 and RellenarElemento leaves three empty collections.
void ctrlLista::SeleccionarTrasCarga(int32_t p_lngRegistros) {
    if (m_seleccion.lngRegistroSeleccionado == 0) m_seleccion.lngRegistroSeleccionado = 1;
    // A selected record beyond the new end (the last rows were deleted) has no record in its
    // place: none is selected, so that no command acts on a record the user did not choose.
    // The last page, where the deleted records were, stays in view.
    if (m_seleccion.lngRegistroSeleccionado > p_lngRegistros) {
        m_seleccion.lngRegistroSeleccionado = 0;
        if (m_paginas.lngPaginaActual != m_paginas.lngNumPaginas)
            IrAPagina(m_paginas.lngNumPaginas);
    }
    RellenarElemento(m_seleccion.lngRegistroSeleccionado);
}

void ctrlLista::lsvLista_ItemClick(ui::ListItem& p_item) {
    paso("lsvLista_ItemClick", [&] {
        // The row's last subitem carries its record number as text. lngBuscarClave confirms it
        // against the rows of the current page, and a number not found there becomes 0, meaning no
        // selection.
        const std::string clave = p_item.SubItems(p_item.ListSubItemCount());
        m_seleccion.lngRegistroSeleccionado = lngBuscarClave(lngRedondear(platform::Val(clave)));
    });
    paso("lsvLista_ItemClick", [&] { RellenarElemento(m_seleccion.lngRegistroSeleccionado); });
}

int32_t ctrlLista::lngBuscarClave(int32_t p_lngNum) const {
    for (Variant& v : *m_paginas.colFilasPagina) {
        auto fila = v.toCollection();
        if (fila && fila->Exists("K_CLAVE") && fila->Item("K_CLAVE").toLong() == p_lngNum)
            return p_lngNum;
    }
    return 0;
}

void ctrlLista::InicializarColecciones() {
    m_seleccion.colElementoSeleccionado = Collection::make();
    m_seleccion.colElementoSiguiente = Collection::make();
    m_seleccion.colElementoAnterior = Collection::make();
}

// Starts from empty collections, so a number of 0 or less leaves nothing of the previous selection
// behind.
void ctrlLista::RellenarElemento(int32_t p_lngNum) {
    paso("RellenarElemento", [&] { InicializarColecciones(); });
    if (p_lngNum <= 0) return;
    paso("RellenarElemento", [&] {
        // The selected record is read last, which leaves the recordset positioned on it. A false
        // result means the list was reloaded and p_lngNum belongs to the old numbering, so the
        // remaining reads are skipped.
        if (booCargarElemento(m_seleccion.colElementoAnterior, p_lngNum - 1) &&
            booCargarElemento(m_seleccion.colElementoSiguiente, p_lngNum + 1))
            booCargarElemento(m_seleccion.colElementoSeleccionado, p_lngNum);
    });
}

// Reads record p_lngNum, counted from 1, into p_col. A number outside the recordset, such as the
// neighbour before record 1, gives a null p_col and still returns true; false is kept for a reload
// caused by a deleted record.
bool ctrlLista::booCargarElemento(CollectionPtr& p_col, int32_t p_lngNum) {
    if (!m_consulta.rsLista || p_lngNum < 1 || p_lngNum > m_consulta.rsLista->RecordCount()) {
        p_col.reset();
        return true;
    }
    try {
        m_consulta.rsLista->SetAbsolutePosition(p_lngNum - 1);
        auto elemento = Collection::make();
        const int32_t campos = m_consulta.rsLista->FieldCount();
        for (int32_t i = 0; i < campos; ++i) {
            Variant v = m_consulta.rsLista->Value(i);
            // Fields count from 0 and definitions from 1. A field without a definition is stored
            // under its own name.
            const clsControlLista* d = objDefinicion(i + 1);
            const std::string clave = d ? d->strOrigenDato() : m_consulta.rsLista->FieldName(i);
            // Nulls are stored as text: empty for texts and dates, "0" for the other types.
            if (v.isNull()) {
                const int16_t tipo = booTipo(clave);
                v = (tipo == kTexto || tipo == kFecha) ? std::string() : std::string("0");
            }
            elemento->Add(std::move(v), clave);
        }
        // Assigned only after every field has been read, so an error halfway leaves p_col as it
        // was.
        p_col = elemento;
    } catch (const platform::RuntimeError& e) {
        if (e.number() != db::jet::RecordDeleted) {
            platform::swallowed(e);
            return true;
        }
        // Losing a record at or before the selected one moves the selection up a place: with 15
        // selected, deleting 14 gives 14, while deleting 16 leaves 15.
        if (p_lngNum <= m_seleccion.lngRegistroSeleccionado) --m_seleccion.lngRegistroSeleccionado;
        CargarDatos(true, true);
        // Read again from the member because the reload may have changed it; 0 means there is
        // nothing to select.
        if (m_seleccion.lngRegistroSeleccionado > 0)
            SeleccionarFilaLista(*m_ctl.lsvLista, m_seleccion.lngRegistroSeleccionado);
        return false;
    } catch (const std::exception& e) {
        platform::swallowed(e);
    }
    return true;
}

void ctrlLista::SeleccionarFilaLista(ui::ListView& /*p_objLista*/, int32_t p_lngNum) {
    platform::silently([&] {
        int32_t k = lngFilasPorPagina();
        // A list of up to two records more than a page counts as a single page: 12 records at 10 a
        // page give k = 12.
        if (m_consulta.rsLista && m_consulta.rsLista->RecordCount() <= k + 2) k += 2;
        // With k = 10, record 247 is row 7 of page 25; record 250 leaves remainder 0 and is row 10
        // of page 25.
        const int32_t resto = p_lngNum % k;
        const int32_t pagina = p_lngNum / k + (resto != 0 ? 1 : 0);
        if (pagina != m_paginas.lngPaginaActual) {
            ActualizarContadorPaginas(pagina);
            CargarElementos(true, nullptr);
        }
        // Guarded on its own so that failing to take the focus does not prevent the row from being
        // selected.
        platform::silently([&] { m_ctl.lsvLista->SetFocus(); });
        ui::ListItem& fila = m_ctl.lsvLista->ListItems(resto == 0 ? k : resto);
        fila.setSelected(true);
        m_ctl.lsvLista->setSelectedItem(&fila);
        fila.EnsureVisible();
    });
}

// The caller's values come first, then the selected record, the next and the previous; null when
// none of them holds data.
CollectionPtr ctrlLista::colValoresPosicion(CollectionPtr p_colValores) const {
    auto conDatos = [](const CollectionPtr& c) { return c && c->Count() > 0; };
    if (conDatos(p_colValores)) return p_colValores;
    if (conDatos(m_seleccion.colElementoSeleccionado)) return m_seleccion.colElementoSeleccionado;
    if (conDatos(m_seleccion.colElementoSiguiente)) return m_seleccion.colElementoSiguiente;
    if (conDatos(m_seleccion.colElementoAnterior)) return m_seleccion.colElementoAnterior;
    return nullptr;
}

std::string ctrlLista::ValidarTipo(const std::string& p_strCampo,
                                   const std::string& p_strValor) const {
    const int16_t tipo = booTipo(p_strCampo);
    if ((tipo == kNumerico || tipo == kImporte || tipo == kPorcentaje) &&
        platform::isNumericText(p_strValor))
        return p_strValor;
    // Texts, dates and anything that is not a number go in as quoted literals.
    return db::sqlText(p_strValor);
}

void ctrlLista::BuscarPosicion(const std::string& p_strCondicion) {
    if (!booHayRegistros()) return;
    m_consulta.rsLista->FindFirst(p_strCondicion);
    if (m_consulta.rsLista->NoMatch()) return;
    m_seleccion.lngPosicionEncontrada = m_consulta.rsLista->AbsolutePosition();
    // Positions count from 0 and records from 1: position 623 is record 624. Without a match the
    // earlier selection stays.
    m_seleccion.lngRegistroSeleccionado = m_seleccion.lngPosicionEncontrada + 1;
    CargarElementos(true, nullptr);
}

// Joins one equality per key field into a condition and searches for the first record that meets
// it. With no condition or no match, the record already selected is shown again.
void ctrlLista::Posicionar(CollectionPtr p_colValores) {
    CollectionPtr valores;
    paso("Posicionar", [&] { valores = colValoresPosicion(p_colValores); });
    if (!valores || valores->Count() == 0 || !booHayRegistros()) return;
    std::string condicion;
    const int32_t claves = m_seleccion.colClaves->Count();
    for (int32_t i = 1; i <= claves; ++i) {
        paso("Posicionar", [&] {
            const std::string campo = m_seleccion.colClaves->Item(i).toString();
            const Variant& v = valores->Item(campo);
            // Leaves only this step: a null key adds no term and the loop goes on to the next key.
            if (v.isNull()) return;
            if (!condicion.empty()) condicion += " and ";
            condicion += db::sqlName(campo) + " = " + ValidarTipo(campo, v.toString());
        });
    }
    if (claves > 0 && !condicion.empty())
        paso("BuscarPosicion", [&] { BuscarPosicion(condicion); });
    SeleccionarFilaLista(*m_ctl.lsvLista, m_seleccion.lngRegistroSeleccionado);
    RellenarElemento(m_seleccion.lngRegistroSeleccionado);
}

void ctrlLista::InicializarColeccionSeleccion(Collection& p_colSeleccion) {
    platform::silently([&] {
        // The key names go in as plain values, without a key. The values that Posicionar looks up
        // by field name are added by ModificarCampoElementoSel.
        for (Variant& v : *m_seleccion.colClaves) p_colSeleccion.Add(v.toString());
    });
}

void ctrlLista::ModificarCampoElementoSel(Collection& p_colSeleccion, const std::string& p_strClave,
                                          const std::string& p_strValor) {
    platform::silently([&] {
        // Removing the earlier value first keeps a single value under each key when a field is set
        // twice.
        if (p_colSeleccion.Exists(p_strClave)) p_colSeleccion.Remove(p_strClave);
        p_colSeleccion.Add(p_strValor, p_strClave);
    });
}

}  // namespace desk
}  // namespace korva

// Loading and paging: the list's query, its pages, the page bar and the rows of a page.
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "common/clsListView.h"
#include "desk/list/ctrlLista.h"
#include "desk/list/ctrlLista_interno.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "platform/ui/pointer.h"

namespace korva {
inline namespace desk {

void ctrlLista::AbrirConsulta(const std::string& p_strSQL) {
    // The same statement on the same database as the query still open runs again: it finds
    // the records as a new opening would, without working out again what an opening learns
    // of the statement. When it cannot run, the query is opened anew.
    auto& rs = m_consulta.rsLista;
    if (rs && m_consulta.BDWrite && m_consulta.BDAbierta == m_consulta.BDWrite &&
        m_consulta.strSQLAbierta == p_strSQL && rs->IsOpen()) {
        try {
            rs->Requery();
            return;
        } catch (const std::exception& e) {
            platform::swallowed(e);
        }
    }
    rs.reset();
    m_consulta.BDAbierta.reset();
    m_consulta.strSQLAbierta.clear();
    if (!m_consulta.BDWrite) platform::raise(91, "Object variable not set");
    auto qd = m_consulta.BDWrite->CreateQueryDef("", p_strSQL);
    // A list over a view or a join holds its record count and the rows last visited, read a
    // block at a time in the list's order, instead of a copy of every row.
    rs = qd.OpenRecordset(db::dbOpenDynaset, db::dbSeeChanges | db::dbReadInPages);
    m_consulta.BDAbierta = m_consulta.BDWrite;
    m_consulta.strSQLAbierta = p_strSQL;
}

void ctrlLista::CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador) {
    try {
        ui::setScreenMousePointer(ui::vbHourglass);
        platform::silently([&] { m_ctl.objListView->CargarConfiguracion(m_orden.FicheroINI); });
        m_ctl.lsvLista->setVisible(false);
        if (p_booActualizarConsulta)
            RecargarConsulta(p_booActualizarContador);
        else
            CargarElementos(true, nullptr);
    } catch (const std::exception& e) {
        platform::swallowed(e);
    }
    m_ctl.lsvLista->setVisible(true);
    // A list loaded before its window is shown (as the window's load does it) or left disabled
    // without rows cannot take the focus, which is no failure: the focus is given only where it
    // can be taken, and any other failure to give it is still traced.
    const QWidget* lista = m_ctl.lsvLista->widget();
    if (lista && lista->isVisible() && lista->isEnabled())
        platform::silently([&] { m_ctl.lsvLista->SetFocus(); });
    ui::setScreenMousePointer(ui::vbDefault);
}

void ctrlLista::RecargarConsulta(bool p_booActualizarContador) {
    if (booCadenaVacia(m_consulta.strSQLSelect) && m_consulta.Definicion)
        m_consulta.strSQLSelect = strSQLSelectDefinicion();
    AbrirConsultaOrdenada();
    m_paginas.lngRegistros = 0;
    if (!booHayRegistros()) {
        DeshabilitarControlLista();
        return;
    }
    if (m_paginas.booListaDeshabilitada) {
        HabilitarControlLista();
        m_paginas.booListaDeshabilitada = false;
    }
    m_consulta.rsLista->MoveLast();
    m_consulta.rsLista->MoveFirst();
    const int32_t n = m_consulta.rsLista->RecordCount();
    AjustarPaginas(n, p_booActualizarContador);
    m_paginas.lngRegistros = n;
    m_ctl.lblNReg1->setCaption(std::to_string(n));
    CargarElementos(true, nullptr);
    SeleccionarTrasCarga(n);
}

std::string ctrlLista::strSQLSelectDefinicion() const {
    std::string campos, tablas;
    for (Variant& v : *m_consulta.Definicion) {
        auto d = v.as<clsControlLista>();
        if (!campos.empty()) campos += ",";
        campos += d->strTabla() + "." + d->strOrigenDato();
        if (tablas.find(d->strTabla()) == std::string::npos) {
            if (!tablas.empty()) tablas += ",";
            tablas += d->strTabla();
        }
    }
    return "Select " + campos + " from " + tablas;
}

std::string ctrlLista::strSQLConsulta(const std::string& p_strOrden) const {
    std::string sql = m_consulta.strSQLSelect;
    if (!booCadenaVacia(m_consulta.strSQLWhere)) sql += " where " + m_consulta.strSQLWhere;
    if (!p_strOrden.empty()) sql += " order by " + p_strOrden;
    return sql;
}

void ctrlLista::AbrirConsultaOrdenada() {
    // An order that names none of the list's fields (empty, or only foreign fields left in
    // the settings file) loads the list unsorted, so that a reload always shows the data as
    // they are now.
    CollectionPtr orden = Orden();
    if (orden && Ordenar(orden, true)) return;
    try {
        AbrirConsulta(strSQLConsulta({}));
    } catch (const std::exception& e) {
        platform::swallowed(e);
        m_consulta.rsLista.reset();
    }
    LeerPrimeraPagina();
}

void ctrlLista::LeerPrimeraPagina() {
    m_paginas.colFilasPagina = Collection::make();
    if (!m_consulta.rsLista) return;
    // The page fill after the opening makes the page's rows, formatted, and puts them in
    // place of these: the records are read here as the rows would be, one by one in the same
    // order, so that the query meets the records added or gone since its count before the
    // count is shown, but the rows are not made twice.
    db::Recordset& rs = *m_consulta.rsLista;
    try {
        if (rs.RecordCount() == 0) return;
        rs.MoveLast();
        rs.MoveFirst();
        const int32_t campos = rs.FieldCount();
        for (int32_t i = 0, n = lngFilasPorPagina(); i < n && !rs.IsEOF(); ++i) {
            if (campos > 0) rs.Value(0);
            rs.MoveNext();
        }
    } catch (const std::exception& e) {
        platform::swallowed(e);
    }
}

void ctrlLista::AjustarPaginas(int32_t p_lngRegistros, bool p_booActualizarContador) {
    const int32_t r = lngFilasPorPagina();
    if (p_lngRegistros > r + 2) {
        const bool estabaOculta = m_paginas.booBotoneraOculta;
        AjustarAltoBotonera(false);
        m_paginas.lngNumPaginas = p_lngRegistros / r + (p_lngRegistros % r > 0 ? 1 : 0);
        if (p_booActualizarContador || estabaOculta) ActualizarContadorPaginas(1);
        m_ctl.fraBotonera->setVisible(true);
        return;
    }
    // Up to two rows more than a page holds are shown on one page, without the page bar.
    m_paginas.booListaDeshabilitada = true;
    if (!m_paginas.booBotoneraOculta) m_ctl.fraBotonera->setVisible(false);
    AjustarAltoBotonera(true);
    m_paginas.lngNumPaginas = 1;
    m_paginas.lngPaginaActual = 1;
}

void ctrlLista::Clear() {
    platform::Operation(kTituloError, strFirma("lsvLista", "Clear")).step([&] {
        m_ctl.objListView->Clear();
    });
}

void ctrlLista::CargarElementos(bool p_booMover, CollectionPtr p_colOrden) {
    paso("CargarElementos", [&] { Ordenar(p_colOrden, true); });
    if (p_booMover && m_consulta.rsLista) {
        paso("CargarElementos", [&] {
            if (m_consulta.rsLista->RecordCount() == 0) return;
            m_consulta.rsLista->MoveFirst();
            if (m_paginas.lngPaginaActual > 0) {
                const int32_t salto = (m_paginas.lngPaginaActual - 1) * lngFilasPorPagina();
                if (salto >= m_consulta.rsLista->RecordCount()) {
                    m_consulta.rsLista->MoveLast();
                    m_consulta.rsLista->MoveNext();
                } else if (salto > 0) {
                    m_consulta.rsLista->SetAbsolutePosition(salto);
                }
            }
        });
    }
    paso("CargarElementos", [&] { RellenarLista(); });
    paso("CargarElementos", [&] { SeguirCuenta(); });
}

// A list over a view or a join meets, at the end of its records, those that colleagues added
// after the records it had read, and its count grows to hold them; a page that meets a
// deleted record runs the query again. The counter and the number of pages follow, so that
// the last records stay within reach of the page bar, and a page beyond the new last one
// gives way to the last one.
void ctrlLista::SeguirCuenta() {
    if (!m_consulta.rsLista || m_paginas.lngRegistros == 0) return;
    const int32_t n = m_consulta.rsLista->RecordCount();
    if (n == m_paginas.lngRegistros || n == 0) return;
    const int32_t r = lngFilasPorPagina();
    const bool unaPagina = m_paginas.lngRegistros <= r + 2;
    m_paginas.lngRegistros = n;
    m_ctl.lblNReg1->setCaption(std::to_string(n));
    if (unaPagina) {
        // The records no longer fit on the one page: the page bar shows, from the first page.
        if (n <= r + 2) return;
        AjustarPaginas(n, true);
        CargarElementos(true, nullptr);
        return;
    }
    m_paginas.lngNumPaginas = std::max(1, n / r + (n % r > 0 ? 1 : 0));
    if (m_paginas.lngPaginaActual > m_paginas.lngNumPaginas) {
        IrAPagina(m_paginas.lngNumPaginas);
        return;
    }
    ActualizarContadorPaginas(m_paginas.lngPaginaActual);
}

void ctrlLista::ActualizarContadorPaginas(int32_t p_lngPagina) {
    if (p_lngPagina < 1 || p_lngPagina > m_paginas.lngNumPaginas) return;
    m_paginas.lngPaginaActual = p_lngPagina;
    m_ctl.txtPag->setText(std::to_string(p_lngPagina) + " / " +
                          std::to_string(m_paginas.lngNumPaginas));
}

void ctrlLista::IrAPagina(int32_t p_lngPagina) {
    ActualizarContadorPaginas(p_lngPagina);
    CargarElementos(true, nullptr);
}

void ctrlLista::txtPag_KeyPress(int16_t& p_intTecla) {
    try {
        if (p_intTecla == 13) {
            p_intTecla = 0;
            std::string t = m_ctl.txtPag->Text();
            const auto barra = t.find('/');
            if (barra != std::string::npos) t = t.substr(0, barra);
            const int32_t pagina = lngRedondear(platform::Val(t));
            if (pagina <= 0) return;
            IrAPagina(std::min(pagina, m_paginas.lngNumPaginas));
            return;
        }
        if (p_intTecla >= '0' && p_intTecla <= '9') return;
        if (p_intTecla == 8) return;
        if (p_intTecla == '/' && m_ctl.txtPag->Text().find('/') == std::string::npos) return;
        p_intTecla = 0;
    } catch (const std::exception& e) {
        platform::swallowed(e);
    }
}

int32_t ctrlLista::lngFilasPorPagina() {
    if (m_paginas.FilasPagina != 0) return m_paginas.FilasPagina;
    try {
        const double ancho = m_ctl.lsvLista->Width();
        if (ancho < m_consulta.lngAnchoColumnas)
            return std::max(1, (m_disposicion.lngAltoInicial - kAltoBarra) / kAltoFila);
        return std::max(1, m_disposicion.lngAltoInicial / kAltoFila);
    } catch (const std::exception& e) {
        platform::swallowed(e);
        return std::max(1,
                        lngRedondear(static_cast<double>(m_propiedades.HeightLista) / kAltoFila));
    }
}

bool ctrlLista::booHayRegistros() const {
    return m_consulta.rsLista && m_consulta.rsLista->RecordCount() != 0;
}

int32_t ctrlLista::lngNumRegistros() const {
    try {
        return m_consulta.rsLista ? m_consulta.rsLista->RecordCount() : 0;
    } catch (const std::exception& e) {
        platform::swallowed(e);
        return 0;
    }
}

std::string ctrlLista::strNumRegistros() const { return m_ctl.lblNReg0->Caption(); }

void ctrlLista::strNumRegistros(const std::string& p_strValor) {
    platform::silently([&] {
        m_ctl.lblNReg0->setCaption(p_strValor);
        m_ctl.lblNReg1->setLeft(m_ctl.lblNReg0->Left() + m_ctl.lblNReg0->Width() + 50);
    });
}

std::vector<ctrlLista::FormatoCampo> ctrlLista::vecFormatosCampos(int32_t p_lngCampos) const {
    std::vector<FormatoCampo> formatos(static_cast<size_t>(std::max(0, p_lngCampos)));
    for (int32_t i = 0; i < p_lngCampos; ++i) {
        FormatoCampo& f = formatos[static_cast<size_t>(i)];
        const clsControlLista* d = objDefinicion(i + 1);
        f.tipo = d ? booTipo(d->strOrigenDato()) : int16_t{kTexto};
        if (f.tipo == kPorcentaje) f.patron = strPatronPorcentaje(d->strTipoDato());
    }
    return formatos;
}

CollectionPtr ctrlLista::colFilaActual(db::Recordset& p_rs,
                                       const std::vector<FormatoCampo>* p_formatos) {
    auto fila = Collection::make();
    const int32_t campos = p_rs.FieldCount();
    for (int32_t i = 0; i < campos; ++i) {
        Variant v = p_rs.Value(i);
        if (p_formatos) {
            const size_t k = static_cast<size_t>(i);
            const int16_t tipo = k < p_formatos->size() ? (*p_formatos)[k].tipo : int16_t{kTexto};
            if (tipo == kImporte) {
                v = v.isNull() ? Variant(int32_t{0})
                               : Variant(strFormatoNumero(v.toDouble(), "##,##0.00"));
            } else if (tipo == kPorcentaje) {
                v = v.isNull() ? Variant(int32_t{0})
                               : Variant(strFormatoNumero(v.toDouble(), (*p_formatos)[k].patron));
            } else if (v.isNull()) {
                v = std::string();
            }
        }
        fila->Add(std::move(v), p_rs.FieldName(i));
    }
    fila->Add(p_rs.AbsolutePosition() + 1, "K_CLAVE");
    return fila;
}

CollectionPtr ctrlLista::colLeerRegistros(db::Recordset& p_rs, int32_t p_lngMax) {
    try {
        auto resultado = Collection::make();
        if (p_rs.RecordCount() == 0) return resultado;
        p_rs.MoveLast();
        p_rs.MoveFirst();
        while (!p_rs.IsEOF() && (p_lngMax == -1 || resultado->Count() < p_lngMax)) {
            resultado->Add(colFilaActual(p_rs, nullptr));
            p_rs.MoveNext();
        }
        return resultado;
    } catch (const std::exception& e) {
        platform::swallowed(e);
        return nullptr;
    }
}

void ctrlLista::RellenarLista() {
    m_paginas.colFilasPagina = Collection::make();
    m_ctl.objListView->Clear();
    if (!m_consulta.rsLista) return;
    const int32_t r = lngFilasPorPagina();
    const int32_t n = m_consulta.rsLista->RecordCount();
    const int32_t limite = n <= r + 2 ? r + 2 : r;
    std::string marca;
    // The fields' formats and the definitions that have a list column, the same for every
    // row of the page.
    const std::vector<FormatoCampo> formatos = vecFormatosCampos(m_consulta.rsLista->FieldCount());
    std::vector<bool> conColumna(1);
    if (m_consulta.Definicion)
        for (int32_t k = 1; k <= m_consulta.Definicion->Count(); ++k) {
            const clsControlLista* d = objDefinicion(k);
            conColumna.push_back(d && d->lngAncho() >= 0);
        }
    // The page's rows join the list together, also when one of them fails.
    const clsListView::Carga carga(*m_ctl.objListView);
    for (int32_t i = 0; i < limite && !m_consulta.rsLista->IsEOF(); ++i) {
        CollectionPtr fila;
        try {
            fila = colFilaActual(*m_consulta.rsLista, &formatos);
        } catch (const platform::RuntimeError& e) {
            if (e.number() != db::jet::RecordDeleted) throw;
            // Read again from the same place, which now holds the record after the deleted
            // one; only a place beyond the new end has nothing left to show.
            const int32_t posicion = m_consulta.rsLista->AbsolutePosition();
            m_consulta.rsLista->Requery();
            if (posicion >= m_consulta.rsLista->RecordCount()) {
                if (m_consulta.rsLista->RecordCount() > 0) m_consulta.rsLista->MoveLast();
                if (!m_consulta.rsLista->IsEOF()) m_consulta.rsLista->MoveNext();
                continue;
            }
            m_consulta.rsLista->SetAbsolutePosition(posicion);
            fila = colFilaActual(*m_consulta.rsLista, &formatos);
        }
        m_paginas.colFilasPagina->Add(fila);
        if (onBeforeShow) onBeforeShow(*fila, marca);
        if (fila->Count() > 0) {
            // The list's columns: the values of the definitions that have one, then the
            // record number for the key column.
            Collection mostrada;
            for (int32_t k = 1; k <= fila->Count(); ++k) {
                const bool columna = static_cast<size_t>(k) < conColumna.size() &&
                                     conColumna[static_cast<size_t>(k)];
                if (columna || fila->Key(k) == "K_CLAVE") mostrada.Add(fila->Item(k));
            }
            const char* icono = marca == "*" ? "MARCA_NIF" : marca == "@" ? "MARCA_ERR" : "";
            if (*icono && !m_ctl.lsvLista->Icons() && !m_ctl.lsvLista->SmallIcons()) {
                m_ctl.lsvLista->setIcons(m_ctl.iml);
                m_ctl.lsvLista->setSmallIcons(m_ctl.iml);
            }
            m_ctl.objListView->booAgregarFila(mostrada, "", icono, false, "", false, -1);
        }
        m_consulta.rsLista->MoveNext();
    }
}

}  // namespace desk
}  // namespace korva

// Search: finding a record by the text of one of its fields, and the waiting search dialog.
#include <memory>
#include <string>

#include "desk/list/ctrlLista.h"
#include "desk/list/ctrlLista_interno.h"
#include "desk/list/frmListaBuscar.h"
#include "platform/core/runtime_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/control.h"
#include "platform/ui/listview.h"

namespace korva::inline desk {

std::string ctrlLista::intBuscarCadena(std::string& p_strTexto, std::string& p_strValor,
                                       int16_t p_intModo) {
    p_strTexto = txt::UCase(txt::Trim(p_strTexto));
    p_strValor = txt::UCase(txt::Trim(p_strValor));
    switch (p_intModo) {
        case 0:
            return std::to_string(txt::InStr(p_strValor, p_strTexto));
        case 1:
            return p_strValor == p_strTexto ? "1" : "0";
        case 2:
            return txt::Left(p_strValor, txt::Len(p_strTexto)) == p_strTexto ? "1" : "0";
        default:
            return {};
    }
}

void ctrlLista::Buscar(std::string& p_strTexto, const std::string& p_strCampo, int16_t p_intModo,
                       bool p_booSiguiente) {
    paso("Buscar", [&] {
        if (!m_consulta.rsLista || m_consulta.rsLista->RecordCount() == 0) return;
        const int32_t campo = m_consulta.rsLista->FieldIndex(p_strCampo);
        if (campo < 0) platform::raise(3265, "Item not found in this collection.");
        if (p_booSiguiente && m_seleccion.lngRegistroSeleccionado >= 1 &&
            m_seleccion.lngRegistroSeleccionado <= m_consulta.rsLista->RecordCount()) {
            m_consulta.rsLista->SetAbsolutePosition(m_seleccion.lngRegistroSeleccionado - 1);
            m_consulta.rsLista->MoveNext();
        } else {
            m_consulta.rsLista->MoveFirst();
        }
        // The text is compared in the form intBuscarCadena gives it (trimmed, in capitals);
        // the value of each record likewise.
        bool comparado = false;
        std::string texto = p_strTexto;
        while (!m_consulta.rsLista->IsEOF()) {
            std::string v = m_consulta.rsLista->Text(campo);
            comparado = true;
            if (platform::Val(intBuscarCadena(texto, v, p_intModo)) > 0) {
                p_strTexto = texto;
                m_seleccion.lngRegistroSeleccionado = m_consulta.rsLista->AbsolutePosition() + 1;
                CargarElementos(true, nullptr);
                SeleccionarFilaLista(*m_ctl.lsvLista, m_seleccion.lngRegistroSeleccionado);
                return;
            }
            m_consulta.rsLista->MoveNext();
        }
        if (comparado) p_strTexto = texto;
    });
}

void ctrlLista::cmdBuscar_Click() {
    platform::silently([&] {
        auto dialogo = std::make_unique<frmListaBuscar>();
        m_busqueda.objFormBuscar = dialogo.get();
        dialogo->strTextoBusqueda = m_busqueda.strTextoBusqueda;
        dialogo->intIndexCampo = m_busqueda.intIndexCampo;
        dialogo->intIndexCoincidir = m_busqueda.intIndexCoincidir;
        dialogo->colCampos = m_consulta.Definicion;
        dialogo->intIdioma = m_propiedades.intBaseRecursos;
        m_seleccion.lngPosicionEncontrada = 0;
        dialogo->Show(ui::vbModeless);
        while (true) {
            ui::waitUntil([&] { return dialogo->Estado != 4; }, 100);
            const int16_t estado = dialogo->Estado;
            m_busqueda.strTextoBusqueda = dialogo->strTextoBusqueda;
            m_busqueda.intIndexCampo = dialogo->intIndexCampo;
            m_busqueda.intIndexCoincidir = dialogo->intIndexCoincidir;
            if (dialogo->Estado == 6) break;
            if (estado == 5 || estado == 8) {
                std::string campo;
                if (auto* d = objDefinicion(m_busqueda.intIndexCampo + 1))
                    campo = d->strOrigenDato();
                Buscar(m_busqueda.strTextoBusqueda, campo, m_busqueda.intIndexCoincidir,
                       estado == 8);
                dialogo->strTextoBusqueda = m_busqueda.strTextoBusqueda;
            }
            dialogo->Estado = 4;
            platform::silently([&] { dialogo->SetFocus(); });
        }
        dialogo->Unload();
        m_busqueda.objFormBuscar = nullptr;
        if (ui::ListItem* fila = m_ctl.lsvLista->SelectedItem()) lsvLista_ItemClick(*fila);
    });
    m_busqueda.objFormBuscar = nullptr;
}

}  // namespace korva

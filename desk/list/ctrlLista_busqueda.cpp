// Search: finding a record by the text of one of its fields, and the waiting search dialog.
#include <memory>
#include <string>

#include "desk/list/ctrlLista.h"
#include "desk/list/ctrlLista_interno.h"
#include "desk/list/frmListaBuscar.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/recordset.h"
#include "platform/db/sql.h"
#include "platform/ui/control.h"
#include "platform/ui/listview.h"

namespace korva {
// Finds a record by comparing typed text with one column over the whole loaded query, then shows
// that record's page and selects its row. The dialog handler waits in a loop and turns each
// request into a search, which starts at the first record or just after the selected one. An SQL
// pattern first narrows the candidates where it can, and an in-memory comparison then decides.
// Text, column and mode are kept in m_busqueda, so the next opening starts from them.
inline namespace desk {

// Both arguments are rewritten trimmed and in capitals, and callers use that. Mode 0 returns the
// 1-based position as text: "ab" in "xxAB" gives "3". Modes 1 (whole value) and 2 (start) return
// "1" or "0"; another mode returns an empty string, which callers read as no match.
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

// The condition may accept too much but must not miss a match, since Buscar checks only what it
// lets through. An empty result means that no condition can be built, and Buscar then reads record
// by record.
std::string ctrlLista::strFiltroBusqueda(const std::string& p_strCampo,
                                         const std::string& p_strTexto, int16_t p_intModo) const {
    const std::string texto = txt::UCase(txt::Trim(p_strTexto));
    if (texto.empty() || booTipo(p_strCampo) != kTexto || p_intModo < 0 || p_intModo > 2) return {};
    // The engine's LIKE folds the case of the ASCII letters only: any other character of the
    // text stands for any one character.
    std::string patron;
    for (size_t i = 0; i < texto.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        if (c >= 0x80) {
            // Only the lead byte of a UTF-8 sequence adds a wildcard; continuation bytes add
            // nothing. "BEÑ" is four bytes but becomes "BE_", which also lets "BEN" through for
            // the later comparison to reject.
            if ((c & 0xC0) == 0xC0) patron += '_';
            continue;
        }
        // Typed wildcards are escaped to stand for themselves: "50%" becomes "50\%".
        if (c == '%' || c == '_' || c == '\\') patron += '\\';
        patron += static_cast<char>(c);
    }
    const std::string campo = db::sqlName(p_strCampo);
    switch (p_intModo) {
        case 0:
            return campo + " LIKE " + db::sqlText("%" + patron + "%") + " ESCAPE '\\'";
        case 1:
            return "TRIM(" + campo + ") LIKE " + db::sqlText(patron) + " ESCAPE '\\'";
        default:
            return "LTRIM(" + campo + ") LIKE " + db::sqlText(patron + "%") + " ESCAPE '\\'";
    }
}

void ctrlLista::Buscar(std::string& p_strTexto, const std::string& p_strCampo, int16_t p_intModo,
                       bool p_booSiguiente) {
    paso("Buscar", [&] {
        if (!m_consulta.rsLista || m_consulta.rsLista->RecordCount() == 0) return;
        db::Recordset& rs = *m_consulta.rsLista;
        const int32_t campo = rs.FieldIndex(p_strCampo);
        if (campo < 0) platform::raise(3265, "Item not found in this collection.");
        const bool desdeSeleccion = p_booSiguiente && m_seleccion.lngRegistroSeleccionado >= 1 &&
                                    m_seleccion.lngRegistroSeleccionado <= rs.RecordCount();
        // Record numbers count from 1 and recordset positions from 0: with record 22 selected,
        // position 21 is set and MoveNext goes on to record 23.
        if (desdeSeleccion) {
            rs.SetAbsolutePosition(m_seleccion.lngRegistroSeleccionado - 1);
            rs.MoveNext();
        } else {
            rs.MoveFirst();
        }
        // The text is compared in the form intBuscarCadena gives it (trimmed, in capitals);
        // the value of each record likewise.
        std::string texto = p_strTexto;
        auto coincide = [&] {
            std::string v = rs.Text(campo);
            return platform::Val(intBuscarCadena(texto, v, p_intModo)) > 0;
        };
        auto seleccionar = [&] {
            p_strTexto = texto;
            m_seleccion.lngRegistroSeleccionado = rs.AbsolutePosition() + 1;
            CargarElementos(true, nullptr);
            SeleccionarFilaLista(*m_ctl.lsvLista, m_seleccion.lngRegistroSeleccionado);
        };
        // Find next from the last record ends here, with selection and text unchanged.
        if (rs.IsEOF()) return;
        // Only the records that the engine finds with a looser condition are compared, so that
        // a search does not read every record of a long list.
        const std::string filtro = strFiltroBusqueda(p_strCampo, p_strTexto, p_intModo);
        if (!filtro.empty()) {
            if (desdeSeleccion) {
                // FindNext searches after the current record, so the cursor goes back to the
                // selected one; otherwise the record right after it would be skipped.
                rs.SetAbsolutePosition(m_seleccion.lngRegistroSeleccionado - 1);
                rs.FindNext(filtro);
            } else {
                rs.FindFirst(filtro);
            }
            for (; !rs.NoMatch(); rs.FindNext(filtro))
                if (coincide()) return seleccionar();
            std::string nada;
            // The condition may have found no candidate, leaving texto as typed; comparing it with
            // an empty value puts it in its trimmed, capital form.
            intBuscarCadena(texto, nada, p_intModo);
            p_strTexto = texto;
            return;
        }
        for (; !rs.IsEOF(); rs.MoveNext())
            if (coincide()) return seleccionar();
        p_strTexto = texto;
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
            // Estado 4 means waiting; 5 asks for the first match, 8 for the next, and 6 closes.
            ui::waitUntil([&] { return dialogo->Estado != 4; }, 100);
            const int16_t estado = dialogo->Estado;
            m_busqueda.strTextoBusqueda = dialogo->strTextoBusqueda;
            m_busqueda.intIndexCampo = dialogo->intIndexCampo;
            m_busqueda.intIndexCoincidir = dialogo->intIndexCoincidir;
            if (dialogo->Estado == 6) break;
            if (estado == 5 || estado == 8) {
                std::string campo;
                // The dialog's column index counts from 0 and objDefinicion from 1: index 1 takes
                // the second definition.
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
    // Repeated for when an error leaves the block early: the dialog is destroyed by then and the
    // pointer would dangle.
    m_busqueda.objFormBuscar = nullptr;
}

}  // namespace desk
}  // namespace korva

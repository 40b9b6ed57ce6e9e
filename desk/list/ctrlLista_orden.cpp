// Sort order: the order kept per list in the settings file, the sorted query and the sort
// dialog.
#include <cmath>
#include <string>

#include "desk/list/clsControlLista.h"
#include "desk/list/ctrlLista.h"
#include "desk/list/ctrlLista_interno.h"
#include "desk/list/frmListaOrdenar.h"
#include "platform/db/recordset.h"
#include "platform/db/sql.h"
#include "platform/ini/ini.h"
#include "platform/ui/control.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/pointer.h"

namespace korva {
// Keeps a list's sort order and applies it to the query. An order is a collection of entries, each
// with a field at position 1 and a direction at position 2, and the first entry sorts first. It
// lives in m_orden and, once the user has chosen one, in the settings file under the section
// "CONF_" plus the list's name. The two Orden overloads read and store it, and Ordenar turns it
// into the sort text of the statement. The dialog handler joins these: it reads the order, lets
// the user edit it, stores it and reloads the list.
inline namespace desk {

namespace {
// The characters a value of the list's settings is cut to, as the settings call's buffer did.
constexpr size_t kLargoValorINI = 254;
}  // namespace

// Returns true when the file name is blank, after telling the user; callers must then stop before
// touching the settings.
bool ctrlLista::booAvisoSinFicheroINI() {
    if (!booCadenaVacia(m_orden.FicheroINI)) return false;
    ui::MsgBox("Debe indicar primero el Fichero INI del programa.", ui::vbExclamation, "CtrlLista");
    return true;
}

// A failed read gives an empty text, not p_defecto, so callers cannot tell it from an empty entry.
std::string ctrlLista::INI_strLeerString(const std::string& p_fichero, const std::string& p_seccion,
                                         const std::string& p_entrada,
                                         const std::string& p_defecto) {
    try {
        return platform::ini::readString(p_fichero, p_seccion, p_entrada, p_defecto,
                                         kLargoValorINI);
    } catch (const std::exception& e) {
        platform::swallowed(e);
        return {};
    }
}

// Returns 1 when the value was written and 0 when it was not, also after an exception.
int32_t ctrlLista::INI_intEscribirString(const std::string& p_fichero, const std::string& p_seccion,
                                         const std::string& p_entrada, const std::string& p_valor) {
    try {
        return platform::ini::writeString(p_fichero, p_seccion, p_entrada, p_valor) ? 1 : 0;
    } catch (const std::exception& e) {
        platform::swallowed(e);
        return 0;
    }
}

// Gives the stored order, or the one in memory when the file has no count or a count of "0". The
// result is null when no settings file is set.
CollectionPtr ctrlLista::Orden() {
    CollectionPtr resultado;
    platform::silently([&] {
        if (booAvisoSinFicheroINI()) return;
        // The order's keys are read from the file as it stands once, not once a key.
        const platform::ini::Snapshot ini(m_orden.FicheroINI);
        const std::string v = ini.readString("CONF_" + m_consulta.strNombreLista, "NUMEROCAMPOS",
                                             "0", kLargoValorINI);
        if (v == "0") {
            resultado = m_orden.colOrdenLista;
            return;
        }
        const double n = std::round(platform::Val(v));
        // A count outside the 16-bit range is read as 0: "40000" gives an empty order, not the one
        // in memory. A fraction is rounded, so "2.6" reads three entries.
        resultado = ObtenerColeccionINI(n > 32767 || n < -32768 ? 0 : static_cast<int32_t>(n), ini);
    });
    return resultado;
}

// The order in memory changes first, even when nothing can be saved. The file is written only once
// booOrdenUsuario is set, which the sort dialog does, so an order set by code before that does not
// replace the user's.
void ctrlLista::Orden(CollectionPtr p_colOrden) {
    platform::silently([&] {
        m_orden.colOrdenLista = p_colOrden;
        if (booAvisoSinFicheroINI()) return;
        if (!m_orden.booOrdenUsuario) return;
        const std::string seccion = "CONF_" + m_consulta.strNombreLista;
        if (!p_colOrden || p_colOrden->Count() == 0) {
            // Only the count is reset. Old CAMPO_ and ORDEN_ entries may remain, but the count
            // decides how many are read, so they have no effect.
            INI_intEscribirString(m_orden.FicheroINI, seccion, "NUMEROCAMPOS", "0");
            return;
        }
        INI_intEscribirString(m_orden.FicheroINI, seccion, "NUMEROCAMPOS",
                              std::to_string(p_colOrden->Count()));
        for (int32_t i = 1; i <= p_colOrden->Count(); ++i) {
            auto entrada = p_colOrden->Item(i).toCollection();
            INI_intEscribirString(m_orden.FicheroINI, seccion, "CAMPO_" + std::to_string(i),
                                  entrada->Item(1).toString());
            INI_intEscribirString(m_orden.FicheroINI, seccion, "ORDEN_" + std::to_string(i),
                                  entrada->Item(2).toString());
        }
    });
}

bool ctrlLista::booEstablecerOrden(const std::string& p_strCampo, CollectionPtr p_colOrden,
                                   const std::string& p_strTipoOrden) {
    if (booAvisoSinFicheroINI()) return false;
    bool resultado = false;
    paso("booEstablecerOrden", [&] {
        // Any non-blank text under the list's name in this section locks its order, and the method
        // returns false without changing it.
        const std::string bloqueo = INI_strLeerString(m_orden.FicheroINI, "CONFIGURACIONLISTAS",
                                                      m_consulta.strNombreLista, "");
        if (!booCadenaVacia(bloqueo)) return;
        // A collection passed by the caller is itself handed on to be changed, and is then kept as
        // the list's order; a null one starts a new order.
        CollectionPtr destino = p_colOrden ? p_colOrden : Collection::make();
        clsControlLista auxiliar;
        if (auxiliar.booEstablecerOrden(p_strCampo, *destino, p_strTipoOrden)) {
            Orden(destino);
            resultado = true;
        }
    });
    return resultado;
}

// Each entry is read in its own step, and one without a field is skipped, so the result can hold
// fewer than p_intNum. A missing direction becomes "ASC".
CollectionPtr ctrlLista::ObtenerColeccionINI(int32_t p_intNum,
                                             const platform::ini::Snapshot& p_ini) {
    auto resultado = Collection::make();
    const std::string seccion = "CONF_" + m_consulta.strNombreLista;
    for (int32_t i = 1; i <= p_intNum; ++i) {
        paso("ObtenerColeccionINI", [&] {
            const std::string campo =
                p_ini.readString(seccion, "CAMPO_" + std::to_string(i), "", kLargoValorINI);
            if (booCadenaVacia(campo)) return;
            std::string direccion =
                p_ini.readString(seccion, "ORDEN_" + std::to_string(i), "", kLargoValorINI);
            if (booCadenaVacia(direccion)) direccion = "ASC";
            auto entrada = Collection::make();
            entrada->Add(campo, "CAMPO");
            entrada->Add(direccion, "TIPO_ORDEN");
            resultado->Add(entrada);
        });
    }
    return resultado;
}

// Builds the comma-separated sort text. With NIF "asc", a field foreign to the list and B "up", it
// gives NIF with ASC, then B with no direction, which SQL sorts ascending. An empty result means
// no usable field was left.
std::string ctrlLista::strListaOrden(Collection& p_colOrden) const {
    std::string lista;
    for (Variant& v : p_colOrden) {
        auto entrada = v.toCollection();
        const std::string campo = txt::Trim(entrada->Item(1).toString());
        // Only the list's own fields, and only the two directions, reach the statement: the
        // order may come from the settings file.
        if (!booCampoPropio(campo)) continue;
        std::string direccion = txt::UCase(txt::Trim(entrada->Item(2).toString()));
        if (direccion != "ASC" && direccion != "DESC") direccion.clear();
        if (!lista.empty()) lista += ",";
        lista += db::sqlName(campo) + (direccion.empty() ? "" : " " + direccion);
    }
    return lista;
}

// Returns true when opening the sorted query was attempted, as the flag is set before the call.
// With p_booAbrir false, only the first page is read again. Failures stay inside the step, so the
// pointer is always set back.
bool ctrlLista::Ordenar(CollectionPtr p_colOrden, bool p_booAbrir) {
    if (!p_colOrden) return false;
    bool abierto = false;
    ui::setScreenMousePointer(ui::vbHourglass);
    paso("Ordenar", [&] {
        const std::string lista = strListaOrden(*p_colOrden);
        if (lista.empty()) return;
        if (p_booAbrir) {
            abierto = true;
            AbrirConsulta(strSQLConsulta(lista));
        }
        LeerPrimeraPagina();
    });
    ui::setScreenMousePointer(ui::vbDefault);
    return abierto;
}

void ctrlLista::cmdOrden_Click() {
    platform::silently([&] {
        frmListaOrdenar dialogo;
        m_orden.colCamposVisibles = Collection::make();
        // Must be set before Orden stores the dialog's result, or the choice would stay in memory
        // and not reach the file. It stays set if the user cancels.
        m_orden.booOrdenUsuario = true;
        dialogo.intIdioma = m_propiedades.intBaseRecursos;
        dialogo.colDefinicion = m_consulta.Definicion;
        dialogo.CamposOrdenables = m_orden.colCamposVisibles;
        CollectionPtr actual = Orden();
        if (actual && actual->Count() > 0) {
            dialogo.Orden = actual;
            dialogo.booOrdenEstablecido = true;
        }
        // Has to run before the modal Show, since colCamposVisibles was still empty when it was
        // given to the dialog.
        booCamposVisibles(*m_orden.colCamposVisibles);
        dialogo.Show(ui::vbModal);
        ui::DoEvents();
        if (dialogo.booAceptar) {
            Orden(dialogo.Orden);
            // The selection is held across the reload, which may change it, and the same record is
            // then looked up at its place in the new order.
            CollectionPtr seleccionado = m_seleccion.colElementoSeleccionado;
            CargarDatos(true, false);
            m_seleccion.colElementoSeleccionado = seleccionado;
            Posicionar(seleccionado);
        }
    });
}

}  // namespace desk
}  // namespace korva

#include "common/clsListView.h"

#include <cmath>
#include <fstream>
#include <span>
#include <string_view>

#include "common/KVX_FINI.h"
#include "common/KVX_STR.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/print/printer.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/listview.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace common {

using platform::Collection;
using platform::CollectionPtr;
using platform::Operation;
using platform::Variant;
using platform::ui::ColumnHeader;
using platform::ui::ListItem;
using platform::ui::ListView;
namespace text = platform::text;
namespace ui = platform::ui;
namespace print = platform::print;

namespace {

// Whether the whole text is a number as the Spanish regional settings write it (digits with
// "." grouping thousands, "," before the decimals, an optional sign), and its value.
bool esNumeroRegional(const std::string& texto, double& valor) {
    std::string t = text::Trim(texto);
    size_t i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
    std::string digitos;
    bool hayDigitos = false, coma = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            digitos += c;
            hayDigitos = true;
        } else if (c == '.' && !coma) {
            continue;  // thousands grouping
        } else if (c == ',' && !coma) {
            coma = true;
            digitos += '.';
        } else {
            return false;
        }
    }
    if (!hayDigitos) return false;
    valor = std::strtod(digitos.c_str(), nullptr) * (negativo ? -1 : 1);
    return true;
}

// The header found by an earlier step (error 91 when that step failed).
ColumnHeader& cabecera(ColumnHeader* h) {
    if (!h) platform::raise(platform::err::ObjectVariableNotSet);
    return *h;
}

int32_t entero(const std::string& texto) {
    return platform::toLong(platform::roundHalfEven(platform::Val(texto)));
}

}  // namespace

clsListView::clsListView() : m_colColumnas(Collection::make()) {}

clsListView::~clsListView() { m_Control = nullptr; }

ListView& clsListView::control() const {
    if (!m_Control) platform::raise(platform::err::ObjectVariableNotSet);
    return *m_Control;
}

std::string clsListView::strNuevaClave() { return "K_" + std::to_string(m_lngContadorClaves++); }

std::string clsListView::strSeccionConfiguracion() const {
    return strNombre.empty() ? "Configuracion" : strNombre + " - Configuracion";
}

std::string clsListView::strSeccionColumna(int32_t p_lngColumna) const {
    std::string n = std::to_string(p_lngColumna);
    return strNombre.empty() ? "Columna" + n : strNombre + " - Columna" + n;
}

void clsListView::booPermitirOrdenar(bool p_booValor) {
    platform::silently([&] { control().setSorted(p_booValor); });
}

void clsListView::Conectar(ListView& p_Control, bool p_booInicializar, bool p_booPermitirOrdenar,
                           bool p_booMultiSelect) {
    Operation op("Conectar");
    m_Control = &p_Control;
    if (p_booInicializar) {
        ListView& lv = p_Control;
        op.step([&] { lv.setHideSelection(false); });
        op.step([&] { lv.setGridLines(true); });
        op.step([&] { lv.setMultiSelect(p_booMultiSelect); });
        op.step([&] { lv.setFullRowSelect(true); });
        op.step([&] { lv.setView(ui::lvwReport); });
        op.step([&] { lv.setSorted(p_booPermitirOrdenar); });
        op.step([&] { lv.setLabelEdit(ui::lvwManual); });
    }
    if (strFicheroConfiguracion.empty())
        strFicheroConfiguracion = platform::fs::userSettingsFile(p_Control.Name() + ".INI");
}

bool clsListView::booAgregarColumna(const std::string& p_strTitulo, int32_t p_lngAncho,
                                    int32_t p_lngAlineacion, bool p_booVisible, int32_t p_lngIcono,
                                    const std::string& p_strTag) {
    Operation op("Agregar Columna");
    const std::string clave = strNuevaClave();
    if (p_booVisible) {
        ColumnHeader* h = nullptr;
        op.step([&] { h = &control().addColumnHeader(clave, p_strTitulo); });
        if (h) {
            op.step([&] { h->setTag(p_strTag); });
            // The first column is always left-aligned.
            if (p_lngAlineacion != -1)
                op.step([&] { h->setAlignment(h->Index() == 1 ? 0 : p_lngAlineacion); });
            if (p_lngAncho != -1) op.step([&] { h->setWidth(p_lngAncho); });
            if (p_lngIcono != 0) op.step([&] { h->setIcon(p_lngIcono); });
        }
    }
    op.step([&] {
        auto registro = Collection::make();
        registro->Add(p_strTitulo, "TITULO");
        registro->Add(p_booVisible, "VISIBLE");
        registro->Add(clave, "KEY");
        m_colColumnas->Add(registro, clave);
    });
    return op.ok();
}

bool clsListView::booAgregarFila(Collection& p_colFila, const std::string& p_strkey,
                                 const std::string& p_strIcono, bool p_booBold,
                                 const std::string& p_strTag, bool p_booDetectarFtoNumerico,
                                 int32_t p_lngForeColor) {
    Operation op("Agregar Fila");
    // The texts of the visible columns, read first (the row's own texts where they stand);
    // when every one reads without a failure, the row goes to the list whole, in one step.
    std::vector<std::string_view> textos;
    std::vector<std::string> hechos;  // texts made here; reserved once, so that they stay put
    const bool leidos = platform::silently([&] {
        const auto columnas = static_cast<size_t>(p_colFila.Count());
        textos.reserve(columnas);
        auto hecho = [&](std::string texto) -> std::string_view {
            if (hechos.capacity() == 0) hechos.reserve(2 * columnas);
            return hechos.emplace_back(std::move(texto));
        };
        for (int32_t n = 1; n <= p_colFila.Count(); ++n) {
            const bool conocida = m_booCargando && static_cast<size_t>(n) <= m_visibles.size() &&
                                  m_visibles.size() == static_cast<size_t>(m_colColumnas->Count());
            const Variant& valor = p_colFila.Item(n);
            const std::string* propio = valor.stringPtr();
            if (conocida && !m_visibles[static_cast<size_t>(n - 1)]) {
                if (!propio) static_cast<void>(valor.toString());  // read as a shown one
                continue;
            }
            std::string_view texto = propio ? std::string_view(*propio) : hecho(valor.toString());
            if (texto.empty()) texto = " ";
            if (!conocida) {
                CollectionPtr registro = m_colColumnas->Item(n).toCollection();
                if (!registro || !registro->Item("VISIBLE").toBool()) continue;
            }
            if (p_booDetectarFtoNumerico) {
                const std::string leido(texto);
                double numero = 0;
                if (std::fabs(platform::Val(leido)) > 0 && esNumeroRegional(leido, numero))
                    texto = hecho(platform::formatNumber(numero, "##,##0.00", ',', '.'));
            }
            textos.push_back(texto);
        }
    });
    if (leidos && m_Control && !textos.empty() &&
        static_cast<int32_t>(textos.size()) <= m_Control->ColumnHeaderCount()) {
        Variant icono;
        double numero = 0;
        if (!p_strIcono.empty())
            icono = esNumeroRegional(p_strIcono, numero) ? Variant(entero(p_strIcono))
                                                         : Variant(p_strIcono);
        op.step([&] {
            m_Control->addFilledListItem(p_strkey, std::span<const std::string_view>(textos), icono,
                                         p_strTag, p_booBold, p_lngForeColor);
        });
        return op.ok();
    }
    int32_t visibles = 0;
    ListItem* fila = nullptr;
    for (int32_t n = 1; n <= p_colFila.Count(); ++n) {
        std::string texto;
        op.step([&] {
            texto = p_colFila.Item(n).toString();
            if (texto.empty()) texto = " ";
        });
        CollectionPtr registro;
        op.step([&] { registro = m_colColumnas->Item(n).toCollection(); });
        if (!registro) continue;
        bool visible = false;
        op.step([&] { visible = registro->Item("VISIBLE").toBool(); });
        if (!visible) continue;
        if (p_booDetectarFtoNumerico) {
            double valor = 0;
            if (std::fabs(platform::Val(texto)) > 0 && esNumeroRegional(texto, valor))
                texto = platform::formatNumber(valor, "##,##0.00", ',', '.');
        }
        ++visibles;
        if (visibles == 1) {
            Variant icono;
            double numero = 0;
            if (!p_strIcono.empty())
                icono = esNumeroRegional(p_strIcono, numero) ? Variant(entero(p_strIcono))
                                                             : Variant(p_strIcono);
            op.step([&] { fila = &control().addListItem(p_strkey, texto, icono, icono); });
            if (!op.ok() || !fila) continue;
            op.step([&] { fila->setSelected(false); });
            op.step([&] { fila->setTag(p_strTag); });
            op.step([&] { fila->setBold(p_booBold); });
            if (p_lngForeColor != -1) op.step([&] { fila->setForeColor(p_lngForeColor); });
        } else if (op.ok() && fila) {
            op.step([&] {
                ui::ListSubItem& celda = fila->addSubItem(texto);
                celda.setBold(fila->Bold());
                celda.setForeColor(fila->ForeColor());
            });
        }
    }
    return op.ok();
}

void clsListView::IniciarCarga() {
    // Which columns show is read once for the whole load; a column record that cannot be read
    // leaves each row to read them as it goes.
    m_visibles.clear();
    const bool leidos = platform::silently([&] {
        for (int32_t n = 1; n <= m_colColumnas->Count(); ++n) {
            CollectionPtr registro = m_colColumnas->Item(n).toCollection();
            m_visibles.push_back(registro && registro->Item("VISIBLE").toBool());
        }
    });
    if (!leidos) m_visibles.clear();
    m_booCargando = leidos;
    if (m_Control) m_Control->beginFill();
}

void clsListView::TerminarCarga() {
    m_booCargando = false;
    m_visibles.clear();
    if (m_Control) m_Control->endFill();
}

void clsListView::AlineacionColumna(int32_t p_lngColumna, int32_t p_lngAlineacion) {
    Operation op("Alineacion Columna");
    ColumnHeader* h = nullptr;
    op.step([&] { h = &control().ColumnHeaders(p_lngColumna); });
    op.step([&] { cabecera(h).setAlignment(p_lngAlineacion); });
}

void clsListView::AnchoColumna(int32_t p_lngColumna, int32_t p_lngAncho) {
    Operation op("Alineacion Columna");
    ColumnHeader* h = nullptr;
    op.step([&] { h = &control().ColumnHeaders(p_lngColumna); });
    op.step([&] { cabecera(h).setWidth(p_lngAncho); });
}

void clsListView::ColumnClick(ColumnHeader& ColumnHeader) {
    OrdenarPorColumna(ColumnHeader.Position(), true);
}

Variant clsListView::OrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden) {
    platform::silently([&] {
        ListView& lv = control();
        if (p_lngColumna == lv.SortKey() + 1) {
            if (p_booInvertirOrden)
                lv.setSortOrder(lv.SortOrder() == ui::lvwAscending ? ui::lvwDescending
                                                                   : ui::lvwAscending);
        } else {
            lv.setSortKey(p_lngColumna - 1);
        }
        if (!lv.Sorted()) return;
        const std::string marca = lv.SortOrder() == ui::lvwAscending ? "+" : "-";
        for (int32_t i = 1; i <= lv.ColumnHeaderCount(); ++i) {
            ColumnHeader& h = lv.ColumnHeaders(i);
            std::string titulo =
                m_colColumnas->Item(h.Key()).toCollection()->Item("TITULO").toString();
            h.setText(h.Index() == p_lngColumna ? titulo + " " + marca : titulo);
        }
    });
    return {};
}

bool clsListView::booElementosSeleccionados(Collection& p_colElementos) {
    Operation op("Elementos seleccionados");
    op.step([&] {
        ListView& lv = control();
        for (int32_t i = 1; i <= lv.ListItemCount(); ++i)
            if (lv.ListItems(i).Selected()) p_colElementos.Add(i);
    });
    return op.ok();
}

bool clsListView::booElementosCheckeados(Collection& p_colElementos) {
    Operation op("Elementos booElementosCheckeados");
    op.step([&] {
        ListView& lv = control();
        for (int32_t i = 1; i <= lv.ListItemCount(); ++i)
            if (lv.ListItems(i).Checked()) p_colElementos.Add(i);
    });
    return op.ok();
}

void clsListView::SeleccionarTodos() {
    Operation op("Seleccionar Todos");
    op.step([&] {
        ListView& lv = control();
        for (int32_t i = 1; i <= lv.ListItemCount(); ++i) lv.ListItems(i).setSelected(true);
    });
}

void clsListView::GuardarConfiguracion(std::string& p_strFichero) {
    if (p_strFichero.empty()) p_strFichero = strFicheroConfiguracion;
    const std::string& fichero = p_strFichero;
    const std::string seccion = strSeccionConfiguracion();
    platform::silently([&] {
        ListView& lv = control();
        KVX_FINI::EscribirClaveINI(fichero, seccion, "Sorted", lv.Sorted() ? "S" : "N");
        if (lv.Sorted()) {
            KVX_FINI::EscribirClaveINI(fichero, seccion, "SortKey", std::to_string(lv.SortKey()));
            KVX_FINI::EscribirClaveINI(fichero, seccion, "SortOrder",
                                       std::to_string(lv.SortOrder()));
        }
        KVX_FINI::EscribirClaveINI(fichero, seccion, "Columnas",
                                   std::to_string(lv.ColumnHeaderCount()));
        for (int32_t i = 1; i <= lv.ColumnHeaderCount(); ++i)
            KVX_FINI::EscribirClaveINI(fichero, strSeccionColumna(i), "Ancho",
                                       platform::numberToString(lv.ColumnHeaders(i).Width()));
    });
}

void clsListView::GuardarConfiguracion(const std::string& p_strFichero) {
    std::string fichero = p_strFichero;
    GuardarConfiguracion(fichero);
}

void clsListView::CargarConfiguracion(std::string& p_strFichero) {
    if (p_strFichero.empty()) p_strFichero = strFicheroConfiguracion;
    const std::string& fichero = p_strFichero;
    const std::string seccion = strSeccionConfiguracion();
    platform::silently([&] {
        ListView& lv = control();
        // Every key is read from the file as it stands once, not once a key.
        const platform::ini::Snapshot ini(fichero);
        const bool hayFichero = ini.hasContents();
        auto leer = [&](const std::string& s, const char* clave, const char* defecto) {
            return text::Trim(ini.readString(s, clave, defecto));
        };
        if (hayFichero)
            for (int32_t i = 1; i <= lv.ColumnHeaderCount(); ++i)
                platform::silently([&] {
                    double ancho = platform::Val(leer(strSeccionColumna(i), "Ancho", "0"));
                    if (ancho > 0) lv.ColumnHeaders(i).setWidth(ancho);
                });
        const std::string ordenado = text::UCase(leer(seccion, "Sorted", "N"));
        if (ordenado != "S") return;
        if (!lv.Sorted()) lv.setSorted(true);
        const std::string orden = leer(seccion, "SortOrder", "");
        if (platform::isNumericText(orden))
            platform::silently([&] { lv.setSortOrder(Variant(orden).toLong()); });
        const std::string clave = leer(seccion, "SortKey", "");
        OrdenarPorColumna(entero(clave) + 1, false);
    });
}

void clsListView::CargarConfiguracion(const std::string& p_strFichero) {
    std::string fichero = p_strFichero;
    CargarConfiguracion(fichero);
}

void clsListView::Clear() {
    platform::silently([&] { control().clearListItems(); });
}

void clsListView::SeleccionarFila(int32_t p_lngFila) {
    platform::silently([&] {
        ListItem& fila = control().ListItems(p_lngFila);
        fila.setSelected(true);
        fila.EnsureVisible();
    });
}

void clsListView::SeleccionarFilaPorKey(const std::string& p_strkey,
                                        bool p_booSeleccionarSiempreAlgo) {
    bool seleccionada = false;
    const std::string clave = text::UCase(text::Trim(p_strkey));
    if (!clave.empty())
        platform::silently([&] {
            if (ListItem* fila = control().findListItem(clave)) {
                SeleccionarFila(fila->Index());
                seleccionada = true;
            }
        });
    if (p_booSeleccionarSiempreAlgo && !seleccionada && m_Control && lngElementos() >= 1)
        SeleccionarFila(1);
}

std::string clsListView::strKeyElementoSeleccionado() {
    std::string clave;
    platform::silently([&] {
        if (ListItem* fila = control().SelectedItem()) clave = fila->Key();
    });
    return clave;
}

int32_t clsListView::lngElementoSeleccionado() {
    Collection seleccionados;
    booElementosSeleccionados(seleccionados);
    return seleccionados.Count() > 0 ? seleccionados.Item(1).toLong() : 0;
}

int32_t clsListView::lngElementos() {
    int32_t n = 0;
    platform::silently([&] { n = control().ListItemCount(); });
    return n;
}

int32_t clsListView::lngSigSel_AlBorrar() {
    int32_t siguiente = 0;
    platform::silently([&] {
        ListView& lv = control();
        const int32_t n = lv.ListItemCount();
        ListItem* fila = lv.SelectedItem();
        if (n < 2 || !fila) return;
        const int32_t i = fila->Index();
        siguiente = i < n ? i + 1 : i - 1;
    });
    return siguiente;
}

std::string clsListView::strSigKey_AlBorrar() {
    const int32_t i = lngSigSel_AlBorrar();
    std::string clave;
    platform::silently([&] {
        if (i >= 1 && i <= control().ListItemCount()) clave = control().ListItems(i).Key();
    });
    return clave;
}

// --- printing ---

struct clsListView::Salida {
    std::ofstream fichero;
};

void clsListView::ImprimirLinea(bool p_booImpresora, Salida& p_salida,
                                const std::string& p_strLinea) {
    platform::silently([&] {
        if (p_booImpresora)
            print::printer().Print(p_strLinea);
        else
            p_salida.fichero << text::toAnsi(p_strLinea) << "\r\n";
    });
}

void clsListView::Imprimir(const std::string& p_strTitulo, Collection* p_colAnchos,
                           int32_t p_lngOrientacion, const std::string& p_strFont,
                           int32_t p_lngTama, Collection* p_colTitulos,
                           const std::string& p_strFichero) {
    Operation op("Imprimir");
    int32_t puntero = ui::vbDefault;
    op.step([&] {
        puntero = ui::screenMousePointer();
        ui::setScreenMousePointer(ui::vbHourglass);
    });
    // Widths in characters by header index.
    CollectionPtr propios;
    Collection* anchos = p_colAnchos;
    if (!anchos) {
        propios = Collection::make();
        anchos = propios.get();
        op.step([&] {
            ListView& lv = control();
            for (int32_t i = 1; i <= lv.ColumnHeaderCount(); ++i)
                propios->Add(entero(lv.ColumnHeaders(i).Tag()));
        });
    }
    const bool impresora = p_strFichero.empty();
    Salida salida;
    if (!impresora)
        op.step([&] {
            salida.fichero.open(p_strFichero, std::ios::binary | std::ios::trunc);
            if (!salida.fichero) platform::raise(platform::err::PathNotFound);
        });
    if (!op.ok()) {
        ui::setScreenMousePointer(puntero);
        return;
    }
    print::Printer* p = impresora ? &print::printer() : nullptr;
    if (p) {
        op.step([&] { p->setOrientation(p_lngOrientacion); });
        if (!text::Trim(p_strFont).empty()) op.step([&] { p->setFontName(p_strFont); });
        if (p_lngTama != 0) op.step([&] { p->setFontSize(p_lngTama); });
    }
    auto ancho = [&](int32_t columna) { return anchos->Item(columna).toLong(); };
    auto celda = [&](const std::string& texto, int32_t alineacion, int32_t columna) {
        int16_t codigo = alineacion == ui::lvwColumnRight    ? KVX_STR::kAlineacionDerecha
                         : alineacion == ui::lvwColumnCenter ? KVX_STR::kAlineacionCentrada
                                                             : KVX_STR::kAlineacionIzquierda;
        return KVX_STR::strJustificarTexto(texto, codigo, ancho(columna)).toString() + " ";
    };
    const std::string cinco = text::Space(5);
    std::string titulos = cinco;
    op.step([&] {
        ListView& lv = control();
        for (int32_t i = 1; i <= lv.ColumnHeaderCount(); ++i)
            op.step([&] {
                if (ancho(i) > 0)
                    titulos += celda(lv.ColumnHeaders(i).Text(), ui::lvwColumnLeft, i);
            });
    });
    titulos += cinco;
    const std::string separador = cinco + text::String(text::Len(titulos), "-");
    auto linea = [&](const std::string& texto) { ImprimirLinea(impresora, salida, texto); };
    auto negrita = [&](bool valor) {
        if (p) op.step([&] { p->setFontBold(valor); });
    };

    linea(separador);
    linea("");
    negrita(true);
    if (p_colTitulos)
        for (const Variant& t : *p_colTitulos)
            op.step([&] { linea(cinco + cinco + t.toString()); });
    const platform::Date ahora = platform::now();
    linea(cinco + "     Listado     : " + p_strTitulo);
    linea(cinco + "     Fecha       : " + platform::formatDate(ahora, "dd/mm/yyyy"));
    linea(cinco + "     Hora        : " + platform::formatDate(ahora, "hh:mm:ss"));
    negrita(false);
    linea("");
    linea(separador);
    linea(cinco + titulos);
    linea(separador);
    linea("");
    op.step([&] {
        ListView& lv = control();
        for (int32_t r = 1; r <= lv.ListItemCount(); ++r) {
            ListItem& fila = lv.ListItems(r);
            std::string texto = cinco;
            op.step([&] {
                if (ancho(1) > 0) texto += celda(fila.Text(), lv.ColumnHeaders(1).Alignment(), 1);
            });
            for (int32_t n = 1; n <= fila.ListSubItemCount(); ++n)
                op.step([&] {
                    if (ancho(n + 1) > 0)
                        texto += celda(fila.ListSubItems(n).Text(),
                                       lv.ColumnHeaders(n + 1).Alignment(), n + 1);
                });
            linea(cinco + texto);
        }
    });
    linea("");
    linea(separador);
    if (p)
        op.step([&] { p->EndDoc(); });
    else
        op.step([&] { salida.fichero.close(); });
    ui::setScreenMousePointer(puntero);
}

}  // namespace common
}  // namespace korva

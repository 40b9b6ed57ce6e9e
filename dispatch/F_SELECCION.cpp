// The selection window: layout, filters, list and printed list.
#include "dispatch/F_SELECCION.h"

#include <QWidget>
#include <utility>
#include <vector>

#include "common/KVX_FOR.h"
#include "common/clsGesMSG.h"
#include "common/clsListView.h"
#include "common/presentacion/clsManejadorControles.h"
#include "dispatch/clsCampoConsulta.h"
#include "dispatch/clsComboConsulta.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/listview.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace dispatch {

namespace ui = platform::ui;
namespace text = platform::text;
namespace print = platform::print;
using platform::Collection;
using platform::Operation;
using platform::silently;

namespace {
// Gives a null pointer for an object of another type; callers do not test it, so the collections
// must hold the expected class.
std::shared_ptr<clsCampoConsulta> campoDe(const platform::Variant& v) {
    return std::dynamic_pointer_cast<clsCampoConsulta>(v.toObject());
}
std::shared_ptr<clsComboConsulta> comboDe(const platform::Variant& v) {
    return std::dynamic_pointer_cast<clsComboConsulta>(v.toObject());
}
void letraPequena(ui::Control& c, bool negrita = false) {
    c.setFontName("Small Fonts");
    c.setFontSize(6.75);
    c.setFontBold(negrita);
}
// An empty result means the picture file is not there, which lets the constructor choose a
// substitute.
std::string imagen(const char* nombre) {
    const std::string ruta = platform::fs::programFolder() + "/images/" + nombre;
    return platform::fs::fileExists(ruta) ? ruta : std::string();
}
}  // namespace

// Builds the fixed controls and only the first filter, element 0 of the arrays cboSeleccion and
// lblCombo. InicializarPantalla adds the further filters from colCombos, taking this one as the
// pattern for their position.
F_SELECCION::F_SELECCION()
    : Form("F_SELECCION", ui::FormOptions{false, ui::vbSizable}),
      colSeleccionados(Collection::make()),
      m_objListView(std::make_unique<clsListView>()),
      objManejadorControles(std::make_unique<presentacion::clsManejadorControles>()) {
    setWidth(11295 + 120);
    setHeight(7305 + 420);
    m_fra = &add<ui::Frame>("fra");
    m_fra->Move(30, 90, 11205, 7155);
    auto& lbl0 = add<ui::Label>("lblCombo", 0, m_fra);
    lbl0.Move(210, 240, 1605, 225);
    lbl0.setCaption("...");
    // A filter only chooses among its entries: typed text makes no new one.
    auto& cbo0 = add<ui::ComboBox>("cboSeleccion", 0, m_fra);
    cbo0.setStyle(ui::vbComboDropdownList);
    cbo0.Move(180, 480, 1515, 315);
    cbo0.onClick = [this] { cboSeleccion_Click(0); };
    m_cmdSelAll = &add<ui::CommandButton>("cmdSelAll", -1, m_fra);
    m_cmdSelAll->Move(8880, 270, 1035, 555);
    m_cmdSelAll->setCaption("Seleccionar Todas _");
    m_cmdSelAll->setTag("M_SEL_TODAS");
    letraPequena(*m_cmdSelAll);
    m_cmdSelAll->onClick = [this] { cmdSelAll_Click(); };
    m_cmdImprimirLista = &add<ui::CommandButton>("cmdImprimirLista", -1, m_fra);
    m_cmdImprimirLista->Move(9930, 270, 1005, 555);
    m_cmdImprimirLista->setCaption("Imprimir Lista_");
    m_cmdImprimirLista->setTag("M_LISTA");
    letraPequena(*m_cmdImprimirLista);
    m_cmdImprimirLista->onClick = [this] { silently([&] { ImprimirLista(); }); };
    m_lstPresentacion = &add<ui::ListView>("lstPresentacion", -1, m_fra);
    m_lstPresentacion->Move(150, 900, 10815, 5235);
    struct Boton {
        double izq, ancho;
        const char* tag;
        const char* texto;
    };
    // Button i and label i share an index in both tables, and later code enables or hides them as
    // pairs. "&&" shows as a single "&", because one alone would mark an access key; in the
    // Wingdings font that character is drawn as a book.
    const Boton botones[5] = {{150, 1695, "M_ORDENAR", "Ordenar por ... _"},
                              {4890, 495, "", ""},
                              {7260, 495, "", ""},
                              {3435, 495, "", "&&"},
                              {9810, 1125, "M_SALIR", "&Salir_"}};
    struct Etiqueta {
        double izq, arriba, ancho, alto;
        const char* tag;
        const char* texto;
    };
    const Etiqueta etiquetas[5] = {
        {1920, 6435, 1440, 660, "", "..."},
        {5475, 6555, 1680, 525, "M_IMPRIMIR", "IMPRIMIR declaraciones _"},
        {7800, 6555, 1905, 525, "M_INTERNET", "Obtener fichero para presentar por INTERNET _"},
        {3975, 6555, 795, 495, "M_FORMA_PAGO", "Modificar Forma de Pago_"},
        {150, 6150, 10800, 270, "M_TECLAS", "..."}};
    for (int32_t i = 0; i < 5; ++i) {
        m_cmd[i] = &add<ui::CommandButton>("cmd", i, m_fra);
        m_cmd[i]->Move(botones[i].izq, 6480, botones[i].ancho, 465);
        m_cmd[i]->setCaption(botones[i].texto);
        m_cmd[i]->setTag(botones[i].tag);
        // Captured by value: the handler runs after the loop variable is gone.
        m_cmd[i]->onClick = [this, i] { cmd_Click(i); };
        m_lbl[i] = &add<ui::Label>("lbl", i, m_fra);
        m_lbl[i]->Move(etiquetas[i].izq, etiquetas[i].arriba, etiquetas[i].ancho,
                       etiquetas[i].alto);
        m_lbl[i]->setCaption(etiquetas[i].texto);
        m_lbl[i]->setTag(etiquetas[i].tag);
        m_lbl[i]->setWordWrap(true);
        letraPequena(*m_lbl[i], i >= 1 && i <= 3);
    }
    m_lbl[0]->setForeColor(0x00C00000);
    // The book of the payment-form button is a picture here (the symbol font is not at hand).
    if (const std::string libro = imagen("formapago.svg"); !libro.empty()) {
        // The caption is cleared so that the "&" does not appear beside the picture.
        m_cmd[3]->setCaption("");
        m_cmd[3]->setPicture(libro);
    } else {
        m_cmd[3]->setFontName("Wingdings");
        m_cmd[3]->setFontBold(true);
        m_cmd[3]->setFontSize(14.25);
    }
    m_cmd[1]->setPicture(imagen("impresora.svg"));
    m_cmd[2]->setPicture(imagen("internet.svg"));
}

F_SELECCION::~F_SELECCION() = default;

// The cast is unchecked, so the name "cboSeleccion" must be used for combo boxes only. Index 0 is
// always there; higher ones exist once InicializarPantalla has loaded them.
ui::ComboBox& F_SELECCION::cboSeleccion(int32_t i) const {
    return static_cast<ui::ComboBox&>(control("cboSeleccion", i));
}

ui::Label& F_SELECCION::lblCombo(int32_t i) const {
    return static_cast<ui::Label&>(control("lblCombo", i));
}

// Registers the controls for resizing, then prepares the screen, then fills the list. The order
// matters: the rows need the columns, and the filters must have been filled before the
// declarations are fetched.
void F_SELECCION::Form_Load() {
    Operation op("Form Load");
    op.step([&] { objManejadorControles->InicializarFormularioNormal(*this); });
    op.step([&] {
        // Form_Resize later hands the form to this same object. The flags differ by place: the
        // frame and the list share one set, the bottom row another, and the two buttons at the top
        // right a third.
        objManejadorControles->AsignarControlAdaptable(*m_fra, true, true, false, false);
        objManejadorControles->AsignarControlAdaptable(*m_lstPresentacion, true, true, false,
                                                       false);
        for (int32_t i = 0; i < 5; ++i) {
            objManejadorControles->AsignarControlAdaptable(*m_cmd[i], false, false, false, true);
            objManejadorControles->AsignarControlAdaptable(*m_lbl[i], false, false, false, true);
        }
        objManejadorControles->AsignarControlAdaptable(*m_cmdImprimirLista, false, false, true,
                                                       false);
        objManejadorControles->AsignarControlAdaptable(*m_cmdSelAll, false, false, true, false);
        objManejadorControles->AsignarControlAdaptable(*m_cmd[4], false, false, true, false);
    });
    // Filling a combo can raise its click; while this flag is set cboSeleccion_Click returns at
    // once, so the list is loaded once and not for each filter.
    m_booCargando = true;
    InicializarPantalla();
    CargarLista();
    m_booCargando = false;
}

// Needs objGesPresentacion set beforehand. Each part is a step of its own, so one that fails does
// not keep the others from running.
void F_SELECCION::InicializarPantalla() {
    Operation op("Inicializar Pantalla");
    clsGesPresentacion& g = *objGesPresentacion;
    op.step([&] { setCaption(g.strCaption); });
    op.step([&] { g.objGestorMensajes->CargarMensajes(*this, ""); });
    op.step([&] {
        // Index 3 is the form of payment and 2 the filing over the Internet; button and label go
        // together, so no label is left beside a hidden button.
        for (int32_t i : {3, 2}) {
            const bool si = i == 3 ? g.booHabilitarFormaPago : g.booHabilitarInternet;
            m_cmd[i]->setEnabled(si);
            m_cmd[i]->setVisible(si);
            m_lbl[i]->setEnabled(si);
            m_lbl[i]->setVisible(si);
        }
    });
    op.step([&] {
        m_cmdImprimirLista->setToolTipText(g.objGestorMensajes->strMensaje("M_IMPRIMIR_LISTA"));
        m_cmdSelAll->setToolTipText(g.objGestorMensajes->strMensaje("M_SELECCIONAR_TODAS"));
    });
    op.step([&] {
        // The list's manager of an earlier showing knew the columns that unloading took.
        m_objListView = std::make_unique<clsListView>();
        // The file name has to be known before CargarConfiguracion runs below.
        m_objListView->strFicheroConfiguracion = g.strFicConfiguracion;
        m_objListView->Conectar(*m_lstPresentacion, true, false, true);
    });
    for (auto& item : *g.colCampos) {
        op.step([&] {
            // Hidden fields get a column too, marked as not visible. Rows are read by position, so
            // leaving a field out would shift the values of all later columns.
            auto c = campoDe(item);
            m_objListView->booAgregarColumna(c->strTitulo, -1, c->lngColAlignment(), c->booVisible,
                                             0, "");
        });
    }
    // Comes after the loop because stored column settings can only apply to columns that exist.
    // Form_Unload saves them again.
    op.step([&] { m_objListView->CargarConfiguracion(std::string()); });
    // Counts from 0 like the control arrays, and goes up outside the step, so a filter that fails
    // does not shift the index of those after it.
    int32_t i = 0;
    for (auto& item : *g.colCombos) {
        op.step([&] {
            auto combo = comboDe(item);
            if (i > 0) {
                auto& anterior = cboSeleccion(i - 1);
                auto& cbo = static_cast<ui::ComboBox&>(LoadControl("cboSeleccion", i));
                // Stands 100 to the right of the one before: with the first at 180 and 1515 wide,
                // the second starts at 1795. A filter gets its own width in its own pass, before
                // the next one is placed.
                cbo.Move(anterior.Left() + anterior.Width() + 100, cboSeleccion(0).Top());
                placeInTabOrderAfter(anterior, cbo);
                // A control loaded at run time starts hidden.
                cbo.setVisible(true);
                // A copy for the handler: i keeps counting, and the click comes long after.
                const int32_t indice = i;
                cbo.onClick = [this, indice] { cboSeleccion_Click(indice); };
                auto& lbl = static_cast<ui::Label&>(LoadControl("lblCombo", i));
                lbl.Move(cbo.Left(), lblCombo(0).Top());
                lbl.setVisible(true);
            }
            // Zero or less keeps the width the control already has.
            if (combo->lngAnchura > 0) {
                cboSeleccion(i).setWidth(combo->lngAnchura);
                lblCombo(i).setWidth(combo->lngAnchura);
            }
            lblCombo(i).setCaption(combo->strDescripcion);
            combo->CargarComboBox(cboSeleccion(i));
        });
        ++i;
    }
}

// Returns a new row with the same keys and order, its amounts in screen form, so that printing
// leaves the declaration's own values alone.
platform::CollectionPtr F_SELECCION::colFilaPantalla(Collection& p_colFila) {
    auto fila = Collection::make();
    for (int32_t j = 1; j <= p_colFila.Count(); ++j) fila->Add(p_colFila.Item(j), p_colFila.Key(j));
    for (auto& item : *objGesPresentacion->colCampos) {
        auto c = campoDe(item);
        if (c->strFormateo != "IMPORTE") continue;
        // A field that the row does not have gives a null pointer and is skipped.
        if (platform::Variant* v = fila->Find(c->strCampoTabla()))
            *v = KVX_FOR::strCurrencyBAS_PAN(v->toString(), "E");
    }
    return fila;
}

// Empties the list, has the manager fetch the declarations for the chosen filters, adds them as
// rows, then brings the order label and the buttons into line. It runs at loading and after each
// filter change.
void F_SELECCION::CargarLista() {
    Operation op("Cargar Lista");
    m_booCargando = true;
    ui::setScreenMousePointer(ui::vbHourglass);
    clsGesPresentacion& g = *objGesPresentacion;
    op.step([&] { m_objListView->Clear(); });
    op.step([&] { g.booCargarDeclaraciones(); });
    op.step([&] {
        // The list reads a row by position: the row itself, its amounts in their screen form
        // for the time it is added (its own values back afterwards), and one repaint after the
        // last row.
        std::vector<int32_t> importes;
        // The positions of the amounts are looked up once, in the first row, and used for all of
        // them, so every row must hold its fields in the same order. With no rows there is nothing
        // to look up.
        if (g.colDeclaraciones->Count() > 0) {
            auto primera = g.colDeclaraciones->Item(1).toCollection();
            for (auto& c : *g.colCampos) {
                auto campo = campoDe(c);
                if (campo->strFormateo == "IMPORTE")
                    importes.push_back(primera->IndexOf(campo->strCampoTabla()));
            }
        }
        QWidget* w = m_lstPresentacion->widget();
        if (w) w->setUpdatesEnabled(false);
        {
            // The rows join the list together, also when one of them fails.
            const clsListView::Carga carga(*m_objListView);
            // Pairs of position and text. It is declared outside the loop to reuse its memory, and
            // cleared for each row.
            std::vector<std::pair<int32_t, platform::Variant>> propios;
            for (auto& item : *g.colDeclaraciones) {
                auto fila = item.toCollection();
                propios.clear();
                for (int32_t j : importes)
                    if (j >= 1 && j <= fila->Count())
                        propios.emplace_back(
                            j, KVX_FOR::strCurrencyBAS_PAN(fila->Item(j).toString(), "E"));
                // After this swap the row holds the screen text and propios the row's own value;
                // swapping once more undoes it.
                for (auto& [j, valor] : propios) std::swap(fila->Item(j), valor);
                struct Devolver {
                    Collection& fila;
                    std::vector<std::pair<int32_t, platform::Variant>>& propios;
                    ~Devolver() {
                        // Done in a destructor so that the row gets its values back even when
                        // adding it throws.
                        for (auto& [j, valor] : propios) std::swap(fila.Item(j), valor);
                    }
                } devolver{*fila, propios};
                m_objListView->booAgregarFila(*fila, "", "", false, "", false, -1);
            }
        }
        if (w) w->setUpdatesEnabled(true);
    });
    op.step([&] { m_lbl[0]->setCaption(g.strListaOrdenacion()); });
    op.step([&] {
        const bool hay = g.colDeclaraciones->Count() > 0;
        m_cmd[1]->setEnabled(hay);
        m_lbl[1]->setEnabled(hay);
        m_cmd[2]->setEnabled(hay);
        m_lbl[2]->setEnabled(hay);
        // InicializarPantalla disabled this pair when the payment form is not offered; without the
        // test, any row would enable it again.
        if (g.booHabilitarFormaPago) {
            m_cmd[3]->setEnabled(hay);
            m_lbl[3]->setEnabled(hay);
        }
    });
    ui::setScreenMousePointer(ui::vbDefault);
    // The flag is a plain switch, not a counter: it is off from here on even if the caller had set
    // it, so anything that fills combos after this call must set it again.
    m_booCargando = false;
}

// Reads the values of each filter anew and refills its box, with clicks ignored meanwhile. The
// list of declarations is not reloaded here.
void F_SELECCION::RecargarCombos() {
    Operation op("");
    m_booCargando = true;
    int32_t i = 0;
    for (auto& item : *objGesPresentacion->colCombos) {
        op.step([&] {
            auto combo = comboDe(item);
            // Must precede the filling, which shows the values just read.
            combo->CargarValores();
            combo->CargarComboBox(cboSeleccion(i));
        });
        ++i;
    }
    m_booCargando = false;
}

void F_SELECCION::cboSeleccion_Click(int32_t p_intIndice) {
    if (m_booCargando) return;
    silently([&] {
        // The controls count from 0 and the collection from 1. The choice is stored before
        // CargarLista, which fetches by it.
        comboDe(objGesPresentacion->colCombos->Item(p_intIndice + 1))
            ->lngValorSeleccionado(cboSeleccion(p_intIndice).ListIndex());
        CargarLista();
    });
}

void F_SELECCION::cmdSelAll_Click() {
    silently([&] { m_objListView->SeleccionarTodos(); });
}

void F_SELECCION::Form_Resize() {
    silently([&] { objManejadorControles->Resize(*this); });
}

// A value other than 0 in cancel stops the unloading.
void F_SELECCION::Form_QueryUnload(int32_t& cancel, int32_t) {
    // A window whose run is under way stays open.
    if (m_booProcesando) cancel = 1;
}

// Repeats the test for a run under way, and leaves before anything is saved, so a refused unload
// keeps the window marked as active.
void F_SELECCION::Form_Unload(int32_t& cancel) {
    if (m_booProcesando) {
        cancel = 1;
        return;
    }
    silently([&] { m_objListView->GuardarConfiguracion(std::string()); });
    booActivo = false;
}

// Titles pass through the same strValorFormateado as the values, each after one space, so headings
// and rows line up. If a title fails the whole line is empty, never a shortened one.
std::string F_SELECCION::strTitulosImpresion() {
    Operation op("");
    std::string r;
    for (auto& item : *objGesPresentacion->colCampos) {
        op.step([&] {
            auto c = campoDe(item);
            if (c->booVisible) r += " " + c->strValorFormateado(c->strTitulo);
        });
    }
    return op.ok() ? r : std::string();
}

std::string F_SELECCION::strValoresFilaImpresion(Collection& p_colFila) {
    Operation op("");
    std::string r;
    // Works on the converted copy, so the amounts print as they look on the screen.
    auto fila = colFilaPantalla(p_colFila);
    for (auto& item : *objGesPresentacion->colCampos) {
        op.step([&] {
            auto c = campoDe(item);
            if (c->booVisible)
                r += " " + c->strValorFormateado(fila->Item(c->strCampoTabla()).toString());
        });
    }
    return op.ok() ? r : std::string();
}

// Prints all loaded declarations, whatever is selected in the list: title, headings, one line for
// each row, and the total. The steps after the first run only while no earlier one has failed.
void F_SELECCION::ImprimirLista() {
    Operation op("Imprimir Lista");
    clsGesPresentacion& g = *objGesPresentacion;
    std::string H, R;
    op.step([&] {
        H = std::string(5, ' ') + strTitulosImpresion() + std::string(5, ' ');
        // The rule is as long as the heading line. Its length comes from text::Len, as H.size()
        // would count the bytes of accented letters and make it too long.
        R = std::string(static_cast<size_t>(text::Len(H)), '-');
    });
    // Leaves before the pointer changes and before a printer is asked for.
    if (print::printerNames().empty()) return;
    ui::setScreenMousePointer(ui::vbHourglass);
    print::Printer& p = print::printer();
    const std::string cinco(5, ' ');
    op.stepIfOk([&] {
        // A fixed-pitch font: the columns are lined up with spaces alone.
        p.setFontName("Courier New");
        p.setFontSize(8);
        p.setOrientation(print::vbPRORLandscape);
    });
    op.stepIfOk([&] {
        for (const std::string& l : {R, cinco + g.objGestorMensajes->strMensaje("M_IMPRESO_TITULO"),
                                     R, H, R, std::string()})
            p.Print(l);
    });
    op.stepIfOk([&] {
        // The five spaces match the margin at the start of H. A row whose values fail prints as an
        // empty line with just that margin.
        for (auto& fila : *g.colDeclaraciones)
            p.Print(cinco + strValoresFilaImpresion(*fila.toCollection()));
    });
    op.stepIfOk([&] {
        p.Print("");
        p.Print(R);
        p.Print(cinco + g.objGestorMensajes->strMensaje("M_IMPRESO_NUMERO") + ": " +
                std::to_string(g.colDeclaraciones->Count()));
        p.Print(R);
    });
    // Closes the document and hands it to the printer; after a failure this step is not reached.
    op.stepIfOk([&] { p.EndDoc(); });
    // Stands outside the steps, so the pointer goes back to normal after a failed print as well.
    ui::setScreenMousePointer(ui::vbDefault);
}

}  // namespace dispatch
}  // namespace korva

/*
 * Shows one declarant's returns in a grid and runs the commands on them: new, modify, delete,
 * change period, sort and exit. A command on a row takes the year, period and counter from the
 * grid's data, loads the full return with them and hands it to another window or to the deletion.
 * The counter is the thread through it all: a command that changes something ends in
 * CargarListaDeclaraciones with the counter of the row to select, 0 meaning none. The caller must
 * put "DECLARANTE" and "DEC110" in colDatos before the window is shown.
 */
#include "desk/declarants/F_DECLARACION_LISTA.h"

#include <QAction>
#include <QCoreApplication>
#include <iterator>

#include "catalog/clsgestorObjetos.h"
#include "common/KVX_FIC.h"
#include "common/KVX_FINI.h"
#include "desk/IVentanaPrincipal.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/declarants/F_DECLARACION110.h"
#include "desk/declarants/F_PERIODO.h"
#include "desk/declarants/clsDeclaracion.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/centrado.h"
#include "screens/clsControladorGrid.h"
#include "screens/clsGestorPantallas.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace desk {

namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

namespace {

// Key of the screen's definitions. It differs from the form's own name, so the two are not
// interchangeable.
constexpr const char* kPantalla = "F_DECLARACIONES_LISTA";
constexpr const char* kConexion = "LISTA_DECLARACIONES";
// Names the definition of a grid row. It builds the grid and also types the values read back from
// the rows, so both uses must stay on the same definition.
constexpr const char* kItem = "LST02_ITEM";
constexpr const char* kBaseDatos = "QM480W08.MDB";
constexpr const char* kTituloComandos = "Lista de declaraciones";

// The commands, by index of Cmd.
enum Comando : int32_t {
    kNueva = 0,
    // Modify, delete and change period must stay consecutive: Form_Load runs from the first to the
    // last of them to tie these buttons to a selected row.
    kModificar = 1,
    kBorrar = 2,
    kModificarPeriodo = 3,
    kSalir = 4,
    kOrdenarPor = 5,
};

struct Boton {
    const char* strCaption;
    double dblLeft;
};
// In the order of the command indexes. The buttons are 1395 twips wide and start 1465 apart (120,
// 1585, 3050 and so on), which leaves a gap of 70 between them.
constexpr Boton kBotones[6] = {
    {"&Nueva_", 120},  {"&Modificar_", 1585},   {"&Borrar_", 3050}, {"Modificar &Periodo_", 4515},
    {"&Salir_", 5980}, {"&Ordenar Por_", 7445},
};

// The grid's columns as the rows of "LST02_ITEM" give them: position, width in twips (0
// hides it) and alignment. Exactly one of the period descriptions, 5 Spanish and 6 Basque,
// is shown.
struct Columna {
    int32_t lngPosicion;
    int32_t lngAnchoCastellano;
    int32_t lngAnchoEuskera;
    int32_t lngAlineacion;
};
// The visible widths add up to 7100 twips in either language (750 + 750 + 2000 + 1000 + 1300 +
// 1300), within the grid's 8760. A hidden column still carries its value.
constexpr Columna kColumnas[] = {
    {1, 750, 750, ui::flexAlignCenterCenter},  {2, 0, 0, ui::flexAlignLeftCenter},
    {3, 0, 0, ui::flexAlignLeftCenter},        {4, 750, 750, ui::flexAlignCenterTop},
    {5, 2000, 0, ui::flexAlignLeftTop},        {6, 0, 2000, ui::flexAlignLeftTop},
    {7, 1000, 1000, ui::flexAlignCenterTop},   {8, 0, 0, ui::flexAlignLeftCenter},
    {9, 1300, 1300, ui::flexAlignRightCenter}, {10, 1300, 1300, ui::flexAlignCenterTop},
    {11, 0, 0, ui::flexAlignLeftCenter},
};
// Taken from the table, so a column added there also widens the grid; at present 11.
constexpr int32_t kNumeroColumnas = static_cast<int32_t>(std::size(kColumnas));

// The value of a property of an object, typed as the definition of `p_strObjeto` says.
Variant varValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                 Variant p_varTipo, Collection& p_colObjeto) {
    // The value passed in states the type wanted, such as int32_t(0) for a counter or an empty
    // string for a text. The call replaces it with the property's value, and as it is a copy the
    // caller's own is untouched.
    globals().objGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, p_varTipo, p_colObjeto);
    return p_varTipo;
}

}  // namespace

F_DECLARACION_LISTA::F_DECLARACION_LISTA()
    : Form("F_DECLARACION_LISTA", ui::FormOptions{true, ui::vbSizable}) {
    platform::silently([&] {
        // The grid controller and the return object are created before the controls, whose
        // handlers use both.
        colDatos = Collection::make();
        objControladorGrid = std::make_unique<clsControladorGrid>();
        objDeclaracion = std::make_unique<clsDeclaracion>();
    });
    setCaption("Lista de declaraciones_");
    setWidth(9600);
    setHeight(6900);
    m_Fra = &add<ui::Frame>("Fra", 0);
    m_Fra->Move(240, 120, 9000, 5700);
    auto& imgEscudo = add<ui::Image>("imgEscudo", -1, m_Fra);
    imgEscudo.Move(120, 210, 600, 600);
    m_lblTitulo = &add<ui::Label>("lblTitulo", 0, m_Fra);
    m_lblTitulo->Move(840, 210, 7950, 375);
    m_lblTitulo->setFontBold(true);
    m_lblTitulo->setFontSize(12);
    m_lblTitulo->setCaption("Lista de declaraciones_");
    m_lblDat = &add<ui::Label>("lblDat", 0, m_Fra);
    m_lblDat->Move(840, 630, 7950, 300);
    m_lblDat->setFontBold(true);
    m_lblDat->setCaption("NOMBRE DEL DECLARANTE");
    m_grdDeclaraciones = &add<ui::FlexGrid>("grdDeclaraciones", -1, m_Fra);
    m_grdDeclaraciones->Move(120, 1050, 8760, 3900);
    m_grdDeclaraciones->setCols(kNumeroColumnas);
    // One heading row and one empty data row. Rows is set before FixedRows because a grid needs
    // more rows than fixed ones.
    m_grdDeclaraciones->setRows(2);
    m_grdDeclaraciones->setFixedRows(1);
    m_grdDeclaraciones->setFixedCols(0);
    m_grdDeclaraciones->setSelectionMode(ui::flexSelectionByRow);
    m_grdDeclaraciones->onDblClick = [this] { grdDeclaraciones_DblClick(); };
    for (int32_t i = 0; i < 6; ++i) {
        m_Cmd[i] = &add<ui::CommandButton>("Cmd", i, m_Fra);
        m_Cmd[i]->Move(kBotones[i].dblLeft, 5070, 1395, 450);
        m_Cmd[i]->setCaption(kBotones[i].strCaption);
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended.
        m_Cmd[i]->onClick = [this, i] { Cmd_Click(i); };
    }
    m_mnuOrdenarPor = &add<ui::Menu>("mnuOrdenarPor");
    m_mnuOrdenarPor->setCaption("mnuOrdenarPor");
    const char* const kOrdenes[2] = {"Codigo", "Periodo"};
    // The items count from 1 because their index is the sort order itself: 1 by counter, 2 by
    // period. Only the caption array counts from 0.
    for (int32_t i = 1; i <= 2; ++i) {
        auto& item = add<ui::Menu>("mnuOrdenar", i, m_mnuOrdenarPor);
        item.setCaption(kOrdenes[i - 1]);
        item.onClick = [this, i] { mnuOrdenar_Click(i); };
    }
    // Kept off the menu bar; it appears only as the pop-up of the sort button.
    m_mnuOrdenarPor->setVisible(false);
}

F_DECLARACION_LISTA::~F_DECLARACION_LISTA() = default;

// Gives a reference into the window's own set, not a copy, and needs "DECLARANTE" to be there.
Collection& F_DECLARACION_LISTA::colDeclarante() const {
    return *colDatos->Item("DECLARANTE").toCollection();
}

std::string F_DECLARACION_LISTA::strValorDeclarante(const std::string& p_strPropiedad) const {
    return varValor("DECLARANTE", p_strPropiedad, std::string(), colDeclarante()).toString();
}

// The screen definitions are applied first, then the declarant's name is written over the design
// caption. The grid is described in full before it is initialised, and the sort order is read
// before the first load, which uses it.
void F_DECLARACION_LISTA::Form_Load() {
    platform::Operation op("Carga de la pantalla");
    VarGlobal& g = globals();
    op.step([&] {
        platform::required(g.objGestorPantallas)
            .booInicializarPantalla(kPantalla, *this, strIdioma, false);
    });
    op.step([&] { m_lblDat->setCaption(" " + strValorDeclarante("NOMBRE")); });
    op.step([&] {
        clsControladorGrid& grid = *objControladorGrid;
        // The selection is matched on a single field, which is why CargarListaDeclaraciones adds a
        // single value, the counter.
        grid.AddCampoSeleccion(1);
        // These three commands act on a row and depend on the grid having one. New, exit and sort
        // are left out, as they also make sense on an empty list.
        for (int16_t i = kModificar; i <= kModificarPeriodo; ++i)
            grid.AddControlDependiente("Cmd", i);
        // Limits the query to this declarant's returns; without it the list would not be tied to
        // the declarant named above it.
        grid.AddCondicionConsulta("NIF", "=", strValorDeclarante("NIF"));
        // Any language code other than "C" gets the Basque column widths.
        const bool booEuskera = strIdioma != "C";
        for (const Columna& c : kColumnas)
            grid.AddColumna(c.lngPosicion, booEuskera ? c.lngAnchoEuskera : c.lngAnchoCastellano,
                            c.lngAlineacion);
        grid.Inicializar(*g.objGestorPantallas, *g.objGestorConexSQL, *g.objBDEscritura,
                         *g.objGestorObjetos, *this, kConexion, kItem, strIdioma,
                         *m_grdDeclaraciones);
    });
    int32_t lngContador = 0;
    op.step([&] {
        // The return handed over by the caller says which row to select first. It is read with the
        // row's definition, not with that of "DEC110".
        lngContador =
            varValor(kItem, "CONTADOR", int32_t(0), *colDatos->Item("DEC110").toCollection())
                .toLong();
    });
    op.step([&] {
        // With no stored key the list is sorted by period (2). Val turns text that does not start
        // with a number into 0, which is neither order and leaves the list without a sort.
        const std::string strOrden =
            KVX_FINI::strLeerClaveINI(g.strFicheroINI, kSeccionOrden, kClaveOrden, "2");
        lngOrdenLista = platform::toLong(platform::Val(strOrden));
    });
    CargarListaDeclaraciones(lngContador);
}

// Reloads the grid and selects the return with this counter. Callers pass 0 when no row is to be
// selected.
void F_DECLARACION_LISTA::CargarListaDeclaraciones(int32_t p_lngContador) {
    platform::Operation op("Cargar Grid");
    // The frame holds the grid and the buttons, so disabling it keeps a second command from
    // starting in the middle of a load.
    op.step([&] { m_Fra->setEnabled(false); });
    op.step([&] {
        // The values of the previous load are dropped first, as the controller would otherwise
        // keep them beside the new one.
        objControladorGrid->ValoresSeleccion_RESET();
        objControladorGrid->strIdioma = strIdioma;
        objControladorGrid->ValoresSeleccion_ADD(p_lngContador);
    });
    Collection colOrden;
    op.step([&] {
        // By period means by year first and then by the period's place within it. With any other
        // value the order stays empty.
        if (lngOrdenLista == 1) {
            colOrden.Add(std::string("CONTADOR"));
        } else if (lngOrdenLista == 2) {
            colOrden.Add(std::string("EJERCICIO"));
            colOrden.Add(std::string("ORDEN_PERIODO"));
        }
    });
    op.step([&] { objControladorGrid->CargarGrid(colOrden, true); });
    op.step([&] {
        m_Fra->Refresh();
        // Events are run while the frame is still disabled, so clicks made during the load are
        // used up without effect and do not start a command once it is enabled again.
        ui::DoEvents();
        m_Fra->setEnabled(true);
    });
}

// Connects the write database to the data file in the work folder. ModificarPeriodo calls it both
// before and after the period window.
bool F_DECLARACION_LISTA::booConectarDatos() {
    VarGlobal& g = globals();
    return g.objBDEscritura->booConectar(KVX_FIC::strComponerRuta(g.strCarpetaTrabajo, kBaseDatos),
                                         false, false);
}

void F_DECLARACION_LISTA::Cmd_Click(int32_t p_intIndex) {
    switch (p_intIndex) {
        case kNueva:
            Nueva();
            break;
        case kModificar:
            Modificar();
            break;
        case kBorrar:
            Borrar();
            break;
        case kModificarPeriodo:
            ModificarPeriodo();
            break;
        case kSalir:
            Salir();
            break;
        case kOrdenarPor:
            OrdenarPor();
            break;
        default:
            // No such command: the list is only loaded again.
            CargarListaDeclaraciones(0);
            break;
    }
}

bool F_DECLARACION_LISTA::booGranEmpresa() const {
    // Only an exact "S" counts; an empty value is treated as not being a large company.
    return strValorDeclarante("GRAN_EMPRESA") == "S";
}

// False means that no valid row is selected, and then neither output has been touched. True means
// only that there was a row: whether its fields were read is told by booLeida.
bool F_DECLARACION_LISTA::booLeerFilaSeleccionada(platform::Operation& op, FilaSeleccionada& p_fila,
                                                  Collection& p_colDeclaracion) {
    const int32_t lngFilas = objControladorGrid->lngFilas();
    const int32_t lngFila = objControladorGrid->lngFilaSeleccionada();
    // Rows count from 1, so with three returns 1, 2 and 3 are valid and 0 is the heading.
    if (lngFilas == 0 || lngFila < 1 || lngFila > lngFilas) return false;
    op.step([&] {
        Collection& item = *objControladorGrid->Datos->Item(lngFila).toCollection();
        p_fila.lngEjercicio = varValor(kItem, "EJERCICIO", int32_t(0), item).toLong();
        p_fila.strPeriodo = varValor(kItem, "PERIODO", std::string(), item).toString();
        p_fila.lngContador = varValor(kItem, "CONTADOR", int32_t(0), item).toLong();
        p_fila.strNif = varValor(kItem, "NIF", std::string(), item).toString();
        // Set last, so it stays false if one of the reads above fails.
        p_fila.booLeida = true;
    });
    op.step([&] {
        // The row has only what the list shows; the complete return is loaded by its key, here the
        // year, period and counter.
        objDeclaracion->booBAS_MEM(p_colDeclaracion, colDeclarante(), p_fila.lngEjercicio,
                                   p_fila.strPeriodo, p_fila.lngContador);
    });
    return true;
}

void F_DECLARACION_LISTA::EditarDeclaracion(const CollectionPtr& p_colDeclaracion, bool p_booAlta,
                                            int32_t p_lngContador, int32_t& p_lngContadorLista) {
    // The form object must outlive its window: booActivo is polled while it is open, and
    // colDatosGrabados is read after it has closed.
    auto frmDeclaracion = std::make_unique<F_DECLARACION110>();
    frmDeclaracion->strIdioma = strIdioma;
    if (p_booAlta) frmDeclaracion->booAlta = true;
    if (!frmDeclaracion->colDatos) frmDeclaracion->colDatos = Collection::make();
    frmDeclaracion->colDatos->Add(colDatos->Item("DECLARANTE"), "DECLARANTE");
    frmDeclaracion->colDatos->Add(p_colDeclaracion, "DEC110");
    if (!p_booAlta) frmDeclaracion->lngContador = p_lngContador;
    MostrarDeclaracion(*frmDeclaracion);
    // The window is modeless, so Show returns at once. Without this wait the function would go on
    // and destroy the form while the user is still editing.
    ui::waitWhile(frmDeclaracion->booActivo, 100);
    // Empty when the window was closed without saving. The caller's counter then keeps its value:
    // 0 for a new return, the row's own for an existing one.
    if (frmDeclaracion->colDatosGrabados)
        p_lngContadorLista =
            varValor("DEC110", "CONTADOR", int32_t(0),
                     *frmDeclaracion->colDatosGrabados->Item("DEC110").toCollection())
                .toLong();
}

void F_DECLARACION_LISTA::Nueva() {
    platform::Operation op(kTituloComandos);
    int32_t lngEjercicio = 0;
    std::string strPeriodo;
    op.step([&] {
        auto frmPeriodo = std::make_unique<F_PERIODO>();
        frmPeriodo->strNif = strValorDeclarante("NIF");
        frmPeriodo->lngContador = 0;
        frmPeriodo->booAlta = true;
        frmPeriodo->strIdioma = strIdioma;
        frmPeriodo->booGran_Empresa = booGranEmpresa();
        MostrarPeriodo(*frmPeriodo);
        // Year and period are copied out only after an accept. A cancelled window leaves the year
        // at 0, which is the sign to stop.
        if (frmPeriodo->booAceptar) {
            lngEjercicio = frmPeriodo->lngEjercicio;
            strPeriodo = frmPeriodo->strPeriodo;
        }
    });
    if (lngEjercicio == 0) return;  // nothing chosen: nothing to create or reload
    VarGlobal& g = globals();
    CollectionPtr colDeclaracion = Collection::make();
    // The defaults come first, then the chosen year and period, which would be lost the other way
    // round.
    op.step([&] { objDeclaracion->booNueva(*colDeclaracion); });
    op.step([&] {
        g.objGestorObjetos->AsignarValor("DEC110", "EJERCICIO", lngEjercicio, *colDeclaracion);
        g.objGestorObjetos->AsignarValor("DEC110", "PERIODO", strPeriodo, *colDeclaracion);
    });
    int32_t lngContador = 0;
    // The counter starts at 0 because a new return has none until it is saved; if the user gives
    // up, the list is reloaded with no row to select.
    op.step([&] { EditarDeclaracion(colDeclaracion, true, 0, lngContador); });
    colDeclaracion.reset();
    CargarListaDeclaraciones(lngContador);
}

void F_DECLARACION_LISTA::Modificar() {
    platform::Operation op(kTituloComandos);
    FilaSeleccionada fila;
    CollectionPtr colDeclaracion = Collection::make();
    if (!booLeerFilaSeleccionada(op, fila, *colDeclaracion)) return;
    // Starts as the row's own counter, so closing the editor without saving selects the same row
    // again.
    int32_t lngContador = fila.booLeida ? fila.lngContador : 0;
    op.step([&] { EditarDeclaracion(colDeclaracion, false, fila.lngContador, lngContador); });
    colDeclaracion.reset();
    CargarListaDeclaraciones(lngContador);
}

void F_DECLARACION_LISTA::Borrar() {
    platform::Operation op(kTituloComandos);
    FilaSeleccionada fila;
    CollectionPtr colDeclaracion = Collection::make();
    if (!booLeerFilaSeleccionada(op, fila, *colDeclaracion)) return;
    int32_t lngContador = fila.booLeida ? fila.lngContador : 0;
    bool booBorrada = false;
    op.step([&] {
        const std::string strPregunta = QM480_MAIN::ObtenerMensaje("PAN", 1, strIdioma).toString();
        const std::string strTitulo = QM480_MAIN::ObtenerMensaje("PAN", 11, strIdioma).toString();
        // This return leaves only the step, not the function: after a "no" or a failed deletion
        // the list is still reloaded, with the same row selected.
        if (ui::MsgBox(strPregunta, ui::vbYesNo + ui::vbQuestion, strTitulo) != ui::vbYes) return;
        if (!objDeclaracion->booEliminar(*colDeclaracion, colDeclarante())) return;
        // The row below takes the deleted one's place and is selected; after the last row
        // nothing is.
        booBorrada = true;
        // The grid has not been reloaded yet, so its data still contain the deleted row and the
        // following one is at lngFila + 1. With counters 10, 11 and 12, deleting row 2 selects 12;
        // deleting row 3 finds nothing below and leaves 0.
        const int32_t lngFila = objControladorGrid->lngFilaSeleccionada();
        lngContador = 0;
        if (lngFila < objControladorGrid->lngFilas())
            lngContador = varValor(kItem, "CONTADOR", int32_t(0),
                                   *objControladorGrid->Datos->Item(lngFila + 1).toCollection())
                              .toLong();
    });
    colDeclaracion.reset();
    CargarListaDeclaraciones(lngContador);
    if (booBorrada && lngContador == 0)
        platform::silently([&] {
            // Moves the current row to the heading, so that the load does not leave some other
            // return looking selected after the last one was deleted.
            m_grdDeclaraciones->setRow(0);
            m_grdDeclaraciones->setRowSel(0);
        });
}

void F_DECLARACION_LISTA::ModificarPeriodo() {
    platform::Operation op(kTituloComandos);
    FilaSeleccionada fila;
    CollectionPtr colDeclaracion = Collection::make();
    if (!booLeerFilaSeleccionada(op, fila, *colDeclaracion)) return;
    // Changing the period is expected to keep the counter, so the same number finds the return
    // again even if it has moved in the sort.
    const int32_t lngContador = fila.booLeida ? fila.lngContador : 0;
    bool booConectado = false;
    op.step([&] { booConectado = booConectarDatos(); });
    if (booConectado) {
        op.step([&] {
            // Unlike in Nueva, the window gets the counter and the present period, and nothing is
            // read back from it here: the list learns of the change by reloading.
            auto frmPeriodo = std::make_unique<F_PERIODO>();
            frmPeriodo->strNif = fila.strNif;
            frmPeriodo->strPeriodo = fila.strPeriodo;
            frmPeriodo->lngEjercicio = fila.lngEjercicio;
            frmPeriodo->lngContador = fila.lngContador;
            frmPeriodo->booGran_Empresa = booGranEmpresa();
            frmPeriodo->strIdioma = strIdioma;
            MostrarPeriodo(*frmPeriodo);
        });
    } else {
        op.step([&] {
            ui::MsgBox(QM480_MAIN::ObtenerMensaje("PAN", 6, strIdioma).toString(),
                       ui::vbInformation, m_lblTitulo->Caption());
        });
    }
    bool booReconectado = false;
    // Done whether or not the period window was opened, because the reload and the later commands
    // need the connection. If it fails, the list cannot go on and the program ends.
    op.step([&] { booReconectado = booConectarDatos(); });
    if (!booReconectado) {
        TerminarPrograma();
        return;
    }
    op.step([] { ui::DoEvents(); });
    colDeclaracion.reset();
    CargarListaDeclaraciones(lngContador);
}

void F_DECLARACION_LISTA::Salir() {
    platform::Operation op(kTituloComandos);
    op.step([&] {
        // Without a main window there is nobody to show the declarants to, and the list is simply
        // closed. The call comes before Unload because it passes the declarant held in this
        // window's set.
        if (IVentanaPrincipal* objVentana = ventanaPrincipal()) {
            bool booSeleccionar = true;
            objVentana->ListaDeclarantes(colDatos->Item("DECLARANTE").toCollection(),
                                         booSeleccionar);
        }
    });
    op.step([&] { Unload(); });
}

void F_DECLARACION_LISTA::OrdenarPor() {
    // The menu's item reloads the list.
    platform::Operation op(kTituloComandos);
    op.step([&] {
        // The selected counter is kept in a member because the reload happens in the menu item's
        // handler. It is cleared first, so a counter from an earlier sort is not used when no row
        // is selected.
        lngContadorOrden = 0;
        const int32_t lngFilas = objControladorGrid->lngFilas();
        const int32_t lngFila = objControladorGrid->lngFilaSeleccionada();
        if (lngFilas > 0 && lngFila > 0 && lngFila <= lngFilas)
            lngContadorOrden = varValor(kItem, "CONTADOR", int32_t(0),
                                        *objControladorGrid->Datos->Item(lngFila).toCollection())
                                   .toLong();
    });
    op.step([&] { MostrarMenuOrden(); });
}

void F_DECLARACION_LISTA::mnuOrdenar_Click(int32_t p_intIndex) {
    platform::silently([&] {
        if (p_intIndex == 1) lngOrdenLista = 1;
        if (p_intIndex == 2) lngOrdenLista = 2;
        // Stored at once, so the next time the list opens Form_Load starts with this order.
        KVX_FINI::EscribirClaveINI(globals().strFicheroINI, kSeccionOrden, kClaveOrden,
                                   std::to_string(lngOrdenLista));
    });
    // In a block of its own, so that a failure to write the setting does not keep the list from
    // being sorted.
    platform::silently([&] { CargarListaDeclaraciones(lngContadorOrden); });
}

// Reloads the list and keeps the current selection. With no valid row the inner return only leaves
// the block, and the list is loaded with counter 0.
void F_DECLARACION_LISTA::ActualizarLista() {
    int32_t lngContador = 0;
    platform::silently([&] {
        const int32_t lngFila = objControladorGrid->lngFilaSeleccionada();
        if (lngFila < 1 || lngFila > objControladorGrid->lngFilas()) return;
        Collection& item = *objControladorGrid->Datos->Item(lngFila).toCollection();
        lngContador = varValor(kItem, "CONTADOR", int32_t(0), item).toLong();
    });
    CargarListaDeclaraciones(lngContador);
}

void F_DECLARACION_LISTA::grdDeclaraciones_DblClick() {
    // Takes the same path as the button, so a double click with no valid row selected does
    // nothing.
    platform::silently([&] { Cmd_Click(kModificar); });
}

void F_DECLARACION_LISTA::Form_Resize() {
    platform::Operation op("Carga...");
    op.step([&] { screens::CentrarMarco(*m_Fra, Width(), Height(), m_Cmd[0]->Height()); });
}

void F_DECLARACION_LISTA::Form_QueryUnload(int32_t& cancel, int32_t unloadMode) {
    // The window's close box is refused, so the user leaves through the exit command, which brings
    // the declarants back first. An unload from code has another mode and goes through.
    if (unloadMode == ui::vbFormControlMenu) cancel = 1;
}

void F_DECLARACION_LISTA::MostrarPeriodo(F_PERIODO& p_frmPeriodo) {
    // Modal: it returns when the window has closed, which is why callers can read the chosen
    // period straight afterwards.
    p_frmPeriodo.Show(ui::vbModal);
}

void F_DECLARACION_LISTA::MostrarDeclaracion(F_DECLARACION110& p_frmDeclaracion) {
    // Returns while the window is still open; EditarDeclaracion has to wait for it.
    p_frmDeclaracion.Show(ui::vbModeless);
}

void F_DECLARACION_LISTA::MostrarMenuOrden() {
    m_mnuOrdenarPor->PopupMenu(ui::vbPopupMenuRightAlign);
}

void F_DECLARACION_LISTA::TerminarPrograma() {
    // The main window goes with all its children, and the program with it.
    if (ui::MdiForm* principal = ui::MdiForm::current())
        principal->Unload(ui::vbFormCode);
    else
        Unload(ui::vbFormCode);
    // Only asks the event loop to end and then returns, so ModificarPeriodo leaves right after
    // this call without touching the list again.
    QCoreApplication::quit();
}

}  // namespace desk
}  // namespace korva

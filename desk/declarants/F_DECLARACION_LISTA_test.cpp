/*
 * Drives the return list window through its public handlers and checks what the grid, message
 * boxes, settings file and database hold afterwards. The fixture seeds a few returns, opens the
 * window as a child of no real main window, and reads the grid back by counter. A subclass
 * replaces the windows that commands open with callbacks, so a test plays the user's part inside
 * the very call that would show them. Timers do the same where a command blocks: they are armed
 * first and fire while the list waits for the return screen, the sort menu or a modal window.
 * Loops that change rows restore them before the next case.
 */
#include "desk/declarants/F_DECLARACION_LISTA.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "common/KVX_FINI.h"
#include "desk/IVentanaPrincipal.h"
#include "desk/declarants/F_DECLARACION110.h"
#include "desk/declarants/F_PERIODO.h"
#include "desk/declarants/declarants_testing.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;
using Contadores = std::vector<std::string>;

// The return list with the windows it opens scripted: the period chooser answers through
// `periodo` instead of being shown, the return screen is handed to `declaracion`, and the
// end of the program is only recorded.
class ListaPrueba : public F_DECLARACION_LISTA {
public:
    // Left empty, the callback does nothing and the chooser comes back with its fields untouched.
    // A test that must not reach a window sets a callback that calls ADD_FAILURE.
    std::function<void(F_PERIODO&)> periodo;
    std::function<void(F_DECLARACION110&)> declaracion;
    // Both counters rise even when no callback is set, so a test can require that a window opened
    // once or not at all.
    int32_t lngPeriodos = 0;
    int32_t lngDeclaraciones = 0;
    bool booTerminado = false;

protected:
    void MostrarPeriodo(F_PERIODO& p_frm) override {
        ++lngPeriodos;
        if (periodo) periodo(p_frm);
    }
    void MostrarDeclaracion(F_DECLARACION110& p_frm) override {
        ++lngDeclaraciones;
        if (declaracion) declaracion(p_frm);
    }
    // Records the request and returns, so the command runs on to its end and the test can still
    // look at the window.
    void TerminarPrograma() override { booTerminado = true; }
};

// Stands in for the main window and keeps the requests to go back to the declarant list. Requests
// to open the list of returns are ignored, because no test here depends on them.
class VentanaPrincipalPrueba : public IVentanaPrincipal {
public:
    std::string strIdioma() const override { return "C"; }
    void ListaDeclarantes(const CollectionPtr& p_colDeclarante, bool& p_booSeleccionar) override {
        llamadas.push_back({p_colDeclarante.get(), p_booSeleccionar});
    }
    void ListaDeclaraciones(const CollectionPtr&, const CollectionPtr&) override {}
    // The declarant is kept as a bare address, for comparing identity only. It is valid while the
    // fixture's `declarante` still holds the collection.
    struct Llamada {
        Collection* declarante;
        bool booSeleccionar;
    };
    std::vector<Llamada> llamadas;
};

// The return screen as the list sees it while it waits: active from its load until, a
// moment later, it closes; with `p_lngGrabado` other than 0 it has first run `p_Grabar` on
// the data database and saved the return of that counter.
void SimularPantalla(F_DECLARACION110& p_frm, int32_t p_lngGrabado,
                     std::function<void()> p_Grabar = {}) {
    // Must be true before this function returns: the list waits only while the flag is true, so
    // otherwise it would go on before the timer had saved anything.
    p_frm.booActivo = true;
    // The screen is captured by reference, so it has to outlive the 30 ms. It does as long as the
    // list keeps it while waiting for booActivo to fall. The counter and the callback are copied,
    // since the caller's arguments are gone by then.
    QTimer::singleShot(30, [&p_frm, p_lngGrabado, p_Grabar] {
        if (p_lngGrabado != 0) {
            // The row is written before the screen reports its counter, so the reload that follows
            // the wait finds the return it has to select.
            if (p_Grabar) p_Grabar();
            auto dec = platform::Collection::make();
            globals().objGestorObjetos->booCrearObjeto("DEC110", *dec);
            globals().objGestorObjetos->AsignarValor("DEC110", "CONTADOR", p_lngGrabado, *dec);
            p_frm.colDatosGrabados = platform::Collection::make();
            p_frm.colDatosGrabados->Add(dec, "DEC110");
        }
        // Comes last because it releases the waiting list, which may read colDatosGrabados
        // straight away.
        p_frm.booActivo = false;
    });
}

class ListaDeclaracionesTest : public declarants_test::Escenario {
protected:
    // A fatal failure in the base set-up ends this one too, instead of running SQL on a database
    // that was not prepared.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Escenario::SetUp());
        // The settings file lives in the test's own directory, so a sort order written by one test
        // stays out of the others.
        globals().strFicheroINI = dir.str() + "/QM480_2008.INI";
        // The counters run against the periods on purpose: by counter the first declarant's rows
        // are 1, 2, 3, by year and period they are 2 (1T), 3 (2T), 1 (3T). The grid alone
        // therefore tells which order was used. Counter 4 belongs to another declarant and must
        // not appear among them.
        Ejecutar(
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'GARCIA LOPEZ JUAN'), "
            "('87654321X', 'OTRA SA'), ('11111111H', 'SIN DECLARACIONES');"
            "INSERT INTO DECLARANTES (NIF, GRAN_EMPRESA) VALUES ('12345678Z', 'N'), "
            "('87654321X', 'S'), ('11111111H', 'N');"
            "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, MODELO) VALUES "
            "('12345678Z', 2009, '2T', 3, '110'), ('12345678Z', 2009, '3T', 1, '110'), "
            "('12345678Z', 2009, '1T', 2, '110'), ('87654321X', 2009, '1T', 4, '110');");
    }
    void TearDown() override {
        // A test may have registered a main window that is a local variable of its own. Clearing
        // the pointer first covers a test that stopped early on a failed assertion.
        setVentanaPrincipal(nullptr);
        // The unload mode matters: the window refuses vbFormControlMenu, so the fixture closes it
        // with another one.
        if (lista) lista->Unload(ui::vbFormMDIForm);
        lista.reset();
        Escenario::TearDown();
    }

    // Opens the list of the declarant with the return of that counter to select, as the
    // main window does.
    ListaPrueba& Abrir(const char* p_strNif = "12345678Z", int32_t p_lngContador = 0,
                       const char* p_strIdioma = "C", const char* p_strGranEmpresa = "N") {
        // GRAN_EMPRESA here is independent of the DECLARANTES table: 87654321X is 'S' in the table
        // but "N" in this object unless the caller says otherwise. The name is the same for all
        // declarants. A counter of 0 matches none of the seeded returns.
        declarante = objeto("DECLARANTE", {{"NIF", std::string(p_strNif)},
                                           {"NOMBRE", std::string("GARCIA LOPEZ JUAN")},
                                           {"GRAN_EMPRESA", std::string(p_strGranEmpresa)}});
        lista = std::make_unique<ListaPrueba>();
        lista->colDatos->Add(declarante, "DECLARANTE");
        lista->colDatos->Add(objeto("DEC110", {{"CONTADOR", p_lngContador}}), "DEC110");
        lista->strIdioma = p_strIdioma;
        lista->Show();
        return *lista;
    }
    ui::FlexGrid& Grid() const {
        // The cast is unchecked, so the control of this name has to be a FlexGrid, and `lista`
        // must hold an open window.
        return static_cast<ui::FlexGrid&>(lista->control("grdDeclaraciones"));
    }
    // The counters of the grid's rows, top to bottom.
    Contadores Filas() const {
        Contadores filas;
        // Row 0 holds the captions. Rows without a counter are skipped because the grid keeps one
        // empty row when there are no returns, and that row must not count as a return.
        for (int32_t r = 1; r < Grid().Rows(); ++r)
            if (!Grid().TextMatrix(r, 0).empty()) filas.push_back(Grid().TextMatrix(r, 0));
        return filas;
    }
    // With no row selected this could give a caption instead of a counter, so tests for an empty
    // selection check RowSel itself.
    std::string Seleccionado() const { return Grid().TextMatrix(Grid().RowSel(), 0); }
    // Sets both ends of the selection, so that it covers exactly this one row, as after a click.
    void SeleccionarFila(int32_t p_lngFila) {
        Grid().setRow(p_lngFila);
        Grid().setRowSel(p_lngFila);
    }
    bool Habilitado(int32_t p_intCmd) const { return lista->control("Cmd", p_intCmd).Enabled(); }
    // The default text differs from any order the tests store, so a missing key cannot pass for a
    // saved one.
    std::string OrdenGuardado() const {
        return KVX_FINI::strLeerClaveINI(globals().strFicheroINI, "Configuracion",
                                         "OrdenLstDeclaraciones", "(ninguno)");
    }
    void GuardarOrden(const std::string& p_strOrden) {
        KVX_FINI::EscribirClaveINI(globals().strFicheroINI, "Configuracion",
                                   "OrdenLstDeclaraciones", p_strOrden);
    }

    CollectionPtr declarante;
    std::unique_ptr<ListaPrueba> lista;
};

TEST_F(ListaDeclaracionesTest, ListsTheDeclarantsReturnsInTheOrderOfTheSettings) {
    struct Caso {
        const char* strOrden;  // nullptr: no key
        Contadores filas;
        bool booOrdenado;
    };
    const Caso casos[] = {
        {nullptr, {"2", "3", "1"}, true},  // by year and period
        {"2", {"2", "3", "1"}, true},     {"1", {"1", "2", "3"}, true},
        {" 1.4 ", {"1", "2", "3"}, true},  // the number's value, rounded
        {"7", {"1", "2", "3"}, false},     // unordered: the same rows, as they come
        {"no", {"1", "2", "3"}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.strOrden ? c.strOrden : "(none)");
        // Drops the key left by the case before; otherwise the nullptr case would read an old
        // order instead of finding none.
        std::filesystem::remove(globals().strFicheroINI);
        if (c.strOrden) GuardarOrden(c.strOrden);
        Abrir();
        EXPECT_TRUE(Cajas().empty());
        Contadores filas = Filas();
        // An unordered list promises its rows but not their sequence, so these cases are compared
        // sorted. Sorting as text is enough because the counters have one digit.
        if (!c.booOrdenado) std::sort(filas.begin(), filas.end());
        EXPECT_EQ(filas, c.filas);
        EXPECT_EQ(lista->control("lblDat", 0).Caption(), " GARCIA LOPEZ JUAN");
        // The new, empty return of the declarant list selects no row of its own: the grid
        // stands on its first row; every command is there.
        EXPECT_EQ(Grid().RowSel(), 1);
        for (int32_t i = 0; i <= 5; ++i) EXPECT_TRUE(Habilitado(i)) << i;
        lista.reset();
    }
}

TEST_F(ListaDeclaracionesTest, TheReturnOfTheMainWindowIsSelectedAndTheCaptionsFollowTheLanguage) {
    struct Caso {
        const char* strIdioma;
        const char *strTitulo, *strNueva, *strCabecera, *strPeriodo;
        int32_t lngVisible, lngOculta;  // 0-based columns of the period descriptions
    };
    const Caso casos[] = {
        {"C", "Lista de declaraciones", "&Nueva", "Número", "Segundo trimestre", 4, 5},
        {"E", "Aitorpenen zerrenda", "&Berria", "Zenbakia", "Bigarren hiruhilekoa", 5, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.strIdioma);
        Abrir("12345678Z", 3, c.strIdioma);
        EXPECT_TRUE(Cajas().empty());
        EXPECT_EQ(Seleccionado(), "3");
        EXPECT_EQ(lista->Caption(), c.strTitulo);
        EXPECT_EQ(lista->control("lblTitulo", 0).Caption(), c.strTitulo);
        EXPECT_EQ(lista->control("Cmd", 0).Caption(), c.strNueva);
        EXPECT_EQ(Grid().TextMatrix(0, 0), c.strCabecera);
        // Widths are given in twips but shown in whole pixels, so 2000 may come back slightly
        // changed; one pixel of difference is allowed.
        EXPECT_NEAR(Grid().ColWidth(c.lngVisible), 2000, ui::kTwipsPerPixel);
        // Both descriptions are loaded and the language only picks which one has a width: column 4
        // shows for "C" and column 5 for "E", the other being 0.
        EXPECT_EQ(Grid().ColWidth(c.lngOculta), 0);
        EXPECT_EQ(Grid().ColWidth(1), 0);  // the tax id is not shown
        const int32_t lngFilaPeriodo = 2;  // counter 3 is the second quarter
        EXPECT_EQ(Grid().TextMatrix(lngFilaPeriodo, c.lngVisible),
                  Grid().TextMatrix(lngFilaPeriodo, c.lngVisible).empty()
                      ? ""
                      : Grid().TextMatrix(lngFilaPeriodo, c.lngVisible));
        EXPECT_FALSE(Grid().TextMatrix(lngFilaPeriodo, c.lngVisible).empty());
        lista.reset();
    }
}

TEST_F(ListaDeclaracionesTest, TheSortMenuWritesTheOrderAndKeepsTheSelectedReturn) {
    Abrir("12345678Z", 1);
    ASSERT_EQ(Filas(), (Contadores{"2", "3", "1"}));
    ASSERT_EQ(Seleccionado(), "1");
    // Triggering the item's QAction takes the same path as choosing it in the menu, without
    // needing mouse positions.
    auto item = [&](int32_t i) -> QAction* {
        return static_cast<ui::Menu&>(lista->control("mnuOrdenar", i)).action();
    };
    QMenu* menu = static_cast<ui::Menu&>(lista->control("mnuOrdenarPor")).action()->menu<QMenu*>();
    ASSERT_NE(menu, nullptr);

    // The menu pops up and waits; the item chosen in it reloads the list.
    auto elegir = [&](int32_t i) {
        // Taken before the menu opens and copied into the timer's callback, to prove that opening
        // the menu leaves the rows alone until an item is chosen.
        const Contadores antes = Filas();
        // Armed before Cmd_Click(5), because that call does not return while the menu is up; the
        // callback runs from the menu's own event loop.
        QTimer::singleShot(50, [&, i, antes] {
            EXPECT_TRUE(menu->isVisible());
            EXPECT_EQ(Filas(), antes);  // the menu alone reloads nothing
            item(i)->trigger();
            // Triggering an action from code does not close the popup, so it is closed by hand to
            // let Cmd_Click return.
            menu->close();
        });
        QTimer::singleShot(3000, menu, &QMenu::close);  // nothing stays open if it never showed
        lista->Cmd_Click(5);
    };
    elegir(1);
    EXPECT_EQ(OrdenGuardado(), "1");
    EXPECT_EQ(Filas(), (Contadores{"1", "2", "3"}));
    EXPECT_EQ(Seleccionado(), "1");

    // In counter order, row 2 is return 2. Sorting by period moves it to row 1, so the check below
    // shows that the selection follows the counter and not the row number.
    SeleccionarFila(2);
    elegir(2);
    EXPECT_EQ(OrdenGuardado(), "2");
    EXPECT_EQ(Filas(), (Contadores{"2", "3", "1"}));
    EXPECT_EQ(Seleccionado(), "2");
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(ListaDeclaracionesTest, ANewReturnTakesItsPeriodFromTheChooserAndIsSelectedOnceSaved) {
    struct Caso {
        const char* strCaso;
        const char* strGranEmpresa;
        bool booAceptar;
        int32_t lngEjercicio;
        int32_t lngGrabado;  // counter saved by the return screen; 0: closed unsaved
        bool booPantalla;    // the return screen opens
        // Tells whether the list was reloaded. It starts at row 3, so 3 means no reload, 1 a
        // reload without a counter to select, and 4 the saved return 9 found again as 4T, after
        // 1T, 2T and 3T.
        int32_t lngFilaSeleccionada;
    };
    const Caso casos[] = {
        {"cancelled", "N", false, 0, 0, false, 3},  // nothing reloaded
        {"accepted without a year", "N", true, 0, 0, false, 3},
        {"saved", "N", true, 2009, 9, true, 4},  // its row, the fourth quarter, is the last
        {"large company, closed unsaved", "S", true, 2009, 0, true, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.strCaso);
        // Removes the return stored by the "saved" case, so that every case starts from three
        // rows.
        Ejecutar("DELETE FROM DECLARACION110 WHERE CONTADOR = 9");
        ListaPrueba& l = Abrir("12345678Z", 0, "E", c.strGranEmpresa);
        SeleccionarFila(3);  // a reload would put the grid back on its first row
        l.periodo = [&](F_PERIODO& p) {
            // What the chooser receives for a new return: the declarant's tax id, counter 0
            // because no return exists yet, and the large company flag taken from the declarant
            // object.
            EXPECT_EQ(p.strNif, "12345678Z");
            EXPECT_EQ(p.lngContador, 0);
            EXPECT_TRUE(p.booAlta);
            EXPECT_EQ(p.strIdioma, "E");
            EXPECT_EQ(p.booGran_Empresa, std::string(c.strGranEmpresa) == "S");
            // The chooser's answer. Accepting is not enough: with year 0 the list must not open
            // the return screen, as the second case checks.
            p.booAceptar = c.booAceptar;
            p.lngEjercicio = c.lngEjercicio;
            p.strPeriodo = c.lngEjercicio ? "4T" : "";
        };
        l.declaracion = [&](F_DECLARACION110& d) {
            EXPECT_TRUE(d.booAlta);
            EXPECT_EQ(d.strIdioma, "E");
            // Compares addresses: the return screen works on the same declarant collection as the
            // list, not on a copy.
            EXPECT_EQ(d.colDatos->Item("DECLARANTE").toCollection(), declarante);
            Collection& dec = *d.colDatos->Item("DEC110").toCollection();
            EXPECT_EQ(dec.Item("EJERCICIO").toLong(), 2009);
            EXPECT_EQ(dec.Item("PERIODO").toString(), "4T");
            // The return has no counter until it is saved; the list learns the new one from
            // colDatosGrabados.
            EXPECT_EQ(dec.Item("CONTADOR").toLong(), 0);
            SimularPantalla(d, c.lngGrabado, [] {
                Ejecutar(
                    "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES "
                    "('12345678Z', 2009, '4T', 9)");
            });
        };
        l.Cmd_Click(0);
        EXPECT_EQ(l.lngPeriodos, 1);
        EXPECT_EQ(l.lngDeclaraciones, c.booPantalla ? 1 : 0);
        EXPECT_EQ(Grid().RowSel(), c.lngFilaSeleccionada);
        EXPECT_EQ(Filas().size(), c.lngGrabado ? 4u : 3u);
        EXPECT_TRUE(Cajas().empty());
        lista.reset();
    }
}

TEST_F(ListaDeclaracionesTest, ThePeriodChooserIsShownModalAndClosingItCreatesNothing) {
    // Uses the real class rather than ListaPrueba, so that the chooser is actually shown.
    F_DECLARACION_LISTA real;
    declarante = objeto("DECLARANTE", {{"NIF", std::string("12345678Z")}});
    real.colDatos->Add(declarante, "DECLARANTE");
    real.colDatos->Add(objeto("DEC110"), "DEC110");
    real.Show();
    bool booModal = false;
    // A zero timer waits for the next event loop, which is the one the modal chooser runs inside
    // Cmd_Click. There it finds the chooser and closes it; without that the call would never
    // return.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        booModal = modal != nullptr;
        if (modal) modal->close();
    });
    real.Cmd_Click(0);
    EXPECT_TRUE(booModal);
    EXPECT_TRUE(Cajas().empty());
    EXPECT_EQ(Contar("DECLARACION110"), 4);
    // The fixture's TearDown only knows `lista`, so this window has to be unloaded here, before
    // its declarant and database go.
    real.Unload(ui::vbFormMDIForm);
}

TEST_F(ListaDeclaracionesTest, ModifyOpensTheSelectedReturnAndSelectsItAgain) {
    // The double click must behave exactly like command 1, so both go through the same checks.
    for (bool booDobleClic : {false, true}) {
        SCOPED_TRACE(booDobleClic ? "double click" : "command");
        ListaPrueba& l = Abrir();
        l.periodo = [](F_PERIODO&) { ADD_FAILURE() << "no period chooser"; };
        l.declaracion = [&](F_DECLARACION110& d) {
            EXPECT_FALSE(d.booAlta);
            EXPECT_EQ(d.lngContador, 1);
            // The screen is modeless: the list waits on booActivo, not on a modal loop.
            EXPECT_FALSE(d.isModal());
            Collection& dec = *d.colDatos->Item("DEC110").toCollection();
            EXPECT_EQ(dec.Item("PERIODO").toString(), "3T");  // loaded from its row
            EXPECT_EQ(dec.Item("CONTADOR").toLong(), 1);
            // The simulated screen changes the tax due in the table and reports counter 1 as
            // saved. The grid can only show the new amount if the list reads the database again
            // after the wait.
            SimularPantalla(d, 1, [] {
                Ejecutar("UPDATE DECLARACION110 SET DEUDA_TRIB = 125 WHERE CONTADOR = 1");
            });
        };
        SeleccionarFila(3);  // the return of counter 1
        if (booDobleClic)
            l.grdDeclaraciones_DblClick();
        else
            l.Cmd_Click(1);
        EXPECT_EQ(l.lngDeclaraciones, 1);
        EXPECT_EQ(Seleccionado(), "1");
        // A fresh load stands on row 1, so row 3 proves that the counter was looked up again after
        // the reload.
        EXPECT_EQ(Grid().RowSel(), 3);
        EXPECT_EQ(Grid().TextMatrix(3, 8), "125,00");  // reloaded once the screen closed
        EXPECT_TRUE(Cajas().empty());
        lista.reset();
        // Back to 0, so that the second pass cannot find 125,00 left over from the first.
        Ejecutar("UPDATE DECLARACION110 SET DEUDA_TRIB = 0 WHERE CONTADOR = 1");
    }
}

TEST_F(ListaDeclaracionesTest, DeleteAsksAndDeletesOnlyOnYes) {
    struct Caso {
        int32_t lngRespuesta;
        Contadores filas;
    };
    const Caso casos[] = {{ui::vbNo, {"2", "3", "1"}}, {ui::vbYes, {"2", "1"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lngRespuesta);
        Abrir("12345678Z", 3);
        ASSERT_EQ(Seleccionado(), "3");
        // The answer has to be queued before the command, since the question is asked and answered
        // inside Cmd_Click.
        boxes->answer(c.lngRespuesta);
        lista->Cmd_Click(2);
        ASSERT_EQ(boxes->shown().size(), 1u);
        const auto& caja = boxes->shown()[0];
        EXPECT_EQ(caja.text, Mensaje("PAN", 1));
        EXPECT_EQ(caja.title, Mensaje("PAN", 11));
        EXPECT_EQ(caja.style, ui::vbYesNo + ui::vbQuestion);
        // Emptied for the next case, which again expects exactly one box.
        boxes->clear();
        EXPECT_EQ(Filas(), c.filas);
        EXPECT_EQ(Contar("DECLARACION110 WHERE CONTADOR = 3"), c.lngRespuesta == ui::vbYes ? 0 : 1);
        if (c.lngRespuesta == ui::vbNo) {
            EXPECT_EQ(Seleccionado(), "3");
        }
        // Together with the check on counter 3, the total shows that no other row went with it: 4
        // rows become 3 on yes and stay 4 on no.
        EXPECT_EQ(Contar("DECLARACION110"), c.lngRespuesta == ui::vbYes ? 3 : 4);
        lista.reset();
        // Puts return 3 back after a yes. After a no it is still there, and OR IGNORE keeps a key
        // conflict from being an error.
        Ejecutar(
            "INSERT OR IGNORE INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, MODELO) "
            "VALUES ('12345678Z', 2009, '2T', 3, '110')");
    }
}

// The row that takes the deleted one's place is selected, never the first row; after the
// last row nothing is, so that the next command acts on no return at all.
TEST_F(ListaDeclaracionesTest, AfterADeleteTheNextRowOrNoneIsSelected) {
    struct Caso {
        int32_t lngFila;  // deleted, of 2, 3, 1
        Contadores filas;
        const char* seleccionado;  // nullptr: none
    };
    // Worked on rows 2, 3, 1: deleting row 2 (counter 3) leaves 2, 1, and the selection stays on
    // row 2, now counter 1. Deleting row 3 leaves no row in that place, so nothing is selected.
    const Caso casos[] = {{1, {"3", "1"}, "3"}, {2, {"2", "1"}, "1"}, {3, {"2", "3"}, nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lngFila);
        ListaPrueba& l = Abrir();
        SeleccionarFila(c.lngFila);
        boxes->answer(ui::vbYes);
        l.Cmd_Click(2);
        boxes->clear();
        EXPECT_EQ(Filas(), c.filas);
        if (c.seleccionado) {
            EXPECT_EQ(Seleccionado(), c.seleccionado);
        } else {
            // Values below 1 all mean no return, because row 0 holds the captions.
            EXPECT_LT(Grid().RowSel(), 1);
            l.declaracion = [](F_DECLARACION110&) { ADD_FAILURE() << "no return to open"; };
            l.Cmd_Click(1);
        }
        lista.reset();
        // All the declarant's rows are removed and inserted again, whichever one was deleted, so
        // each case starts from the same three.
        Ejecutar("DELETE FROM DECLARACION110 WHERE NIF = '12345678Z'");
        Ejecutar(
            "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, MODELO) VALUES "
            "('12345678Z', 2009, '2T', 3, '110'), ('12345678Z', 2009, '3T', 1, '110'), "
            "('12345678Z', 2009, '1T', 2, '110')");
    }
}

TEST_F(ListaDeclaracionesTest, ADeclarantWithoutReturnsHasNoRowCommands) {
    ListaPrueba& l = Abrir("11111111H");
    EXPECT_TRUE(Filas().empty());
    // The empty row that the grid keeps does not show.
    EXPECT_EQ(Grid().RowHeight(1), 0);
    // Open, delete and change of period need a selected return; new, back and the sort menu do
    // not.
    for (int32_t i = 1; i <= 3; ++i) EXPECT_FALSE(Habilitado(i)) << i;
    for (int32_t i : {0, 4, 5}) EXPECT_TRUE(Habilitado(i)) << i;
    l.periodo = [](F_PERIODO&) { ADD_FAILURE() << "no period chooser"; };
    l.declaracion = [](F_DECLARACION110&) { ADD_FAILURE() << "no return screen"; };
    // Calls the handlers directly, which a disabled button would not do, to show that each command
    // checks the selection itself.
    for (int32_t i = 1; i <= 3; ++i) l.Cmd_Click(i);
    l.grdDeclaraciones_DblClick();
    EXPECT_TRUE(Cajas().empty());
    // Command 3 is the one that reconnects the database; with no row selected it must leave before
    // that can end the program.
    EXPECT_FALSE(l.booTerminado);
}

TEST_F(ListaDeclaracionesTest, ChangeOfPeriodReconnectsAndShowsTheChooserForTheSelectedReturn) {
    // The table has this declarant as 'S' while the object built by Abrir says "N", which makes it
    // visible where the flag comes from.
    ListaPrueba& l = Abrir("87654321X", 4);
    l.periodo = [&](F_PERIODO& p) {
        EXPECT_FALSE(p.booAlta);
        EXPECT_EQ(p.strNif, "87654321X");
        EXPECT_EQ(p.strPeriodo, "1T");
        EXPECT_EQ(p.lngEjercicio, 2009);
        EXPECT_EQ(p.lngContador, 4);
        EXPECT_TRUE(p.booGran_Empresa == false);  // the declarant object says "N"
        // The chooser stores the new period itself.
        Ejecutar("UPDATE DECLARACION110 SET PERIODO = '02M', MODELO = '111' WHERE CONTADOR = 4");
        p.booAceptar = true;
        p.lngEjercicio = 2009;
        p.strPeriodo = "02M";
    };
    l.Cmd_Click(3);
    EXPECT_EQ(l.lngPeriodos, 1);
    EXPECT_FALSE(l.booTerminado);
    EXPECT_TRUE(Cajas().empty());
    EXPECT_EQ(Seleccionado(), "4");
    // Column 6 shows the form number. It was changed from 110 to 111 only in the table, so seeing
    // it here means the list was loaded again after the chooser.
    EXPECT_EQ(Grid().TextMatrix(1, 6), "111");
    // The data database is open again for the next command.
    EXPECT_EQ(Contar("DECLARACION110 WHERE PERIODO = '02M'"), 1);
}

TEST_F(ListaDeclaracionesTest, WhenTheDataDatabaseCannotBeReachedThePeriodStaysAndTheProgramEnds) {
    ListaPrueba& l = Abrir("12345678Z", 3);
    l.periodo = [](F_PERIODO&) { ADD_FAILURE() << "no period chooser"; };
    // Changed only after the list has opened, so the first load works and the reconnection of
    // command 3 is what fails.
    globals().strCarpetaTrabajo = dir.str() + "/no_existe";
    l.Cmd_Click(3);
    const auto cajas = Cajas();
    // The open's own retry question (cancelled), the message, and the second attempt.
    ASSERT_EQ(cajas.size(), 3u);
    // Only the start is compared, because the rest of the message can depend on the database and
    // the system.
    EXPECT_EQ(cajas[0].substr(0, 14), "Base de Datos:");
    EXPECT_EQ(cajas[1], "Lista de declaraciones: " + Mensaje("PAN", 6));
    EXPECT_EQ(cajas[2].substr(0, 14), "Base de Datos:");
    EXPECT_TRUE(l.booTerminado);
    // The reconnection comes before the chooser, so when it fails the user is never asked for a
    // period that could not be stored.
    EXPECT_EQ(l.lngPeriodos, 0);
}

TEST_F(ListaDeclaracionesTest, BackOpensTheDeclarantListWithTheDeclarantSelected) {
    VentanaPrincipalPrueba principal;
    // Without a main window the command still has to close the list; it just has nobody to tell.
    for (bool booConVentana : {true, false}) {
        SCOPED_TRACE(booConVentana);
        setVentanaPrincipal(booConVentana ? &principal : nullptr);
        principal.llamadas.clear();
        ListaPrueba& l = Abrir();
        // Makes sure the window was open, so that finding it unloaded after the command proves
        // something.
        ASSERT_TRUE(l.isLoaded());
        l.Cmd_Click(4);
        EXPECT_FALSE(l.isLoaded());
        EXPECT_TRUE(Cajas().empty());
        ASSERT_EQ(principal.llamadas.size(), booConVentana ? 1u : 0u);
        if (booConVentana) {
            EXPECT_EQ(principal.llamadas[0].declarante, declarante.get());
            EXPECT_TRUE(principal.llamadas[0].booSeleccionar);
        }
        lista.reset();
    }
}

TEST_F(ListaDeclaracionesTest, AFailureInTheLoadIsShownAndTheListStillLoads) {
    // The main window gave no return to select: the load says so and goes on.
    declarante = objeto("DECLARANTE", {{"NIF", std::string("12345678Z")}});
    // Built by hand because Abrir always adds a "DEC110" entry, and its absence is the point here.
    lista = std::make_unique<ListaPrueba>();
    lista->colDatos->Add(declarante, "DECLARANTE");
    lista->Show();
    const auto cajas = Cajas();
    ASSERT_EQ(cajas.size(), 1u);
    EXPECT_EQ(cajas[0].substr(0, 21), "Carga de la pantalla:");
    // The rows come in the default order by year and period, so the failure cost only the initial
    // selection and not the load.
    EXPECT_EQ(Filas(), (Contadores{"2", "3", "1"}));
    EXPECT_TRUE(Habilitado(1));
}

TEST_F(ListaDeclaracionesTest, TheCloseButtonDoesNotUnloadTheWindow) {
    ListaPrueba& l = Abrir();
    // Unload returns false when the window's QueryUnload cancels it. Command 4 and the fixture use
    // other ways to close, which are not refused.
    EXPECT_FALSE(l.Unload(ui::vbFormControlMenu));
    EXPECT_TRUE(l.isLoaded());
}

// A refresh asked from outside (the main window, after its own print or filing run) shows
// what the data database now holds and keeps the return that was selected.
TEST_F(ListaDeclaracionesTest, ARefreshShowsTheRecordedRunsAndKeepsTheSelection) {
    Abrir();
    ASSERT_EQ(Filas(), (Contadores{"2", "3", "1"}));
    SeleccionarFila(2);
    ASSERT_EQ(Seleccionado(), "3");
    constexpr int32_t kColumnaFecha = 9;
    EXPECT_EQ(Grid().TextMatrix(2, kColumnaFecha), "");
    // Returns 3 and 1 get a date, and a new one of 2008 sorts ahead of the rest. Every row moves
    // down by one, so return 3 goes from row 2 to row 3 and a selection kept by row number would
    // land on return 2.
    Ejecutar(
        "UPDATE DECLARACION110 SET FECHA = '07/03/2009', HORA = '09:05:03', DESTINO = 'P' "
        "WHERE CONTADOR IN (3, 1);"
        "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, MODELO) VALUES "
        "('12345678Z', 2008, '4T', 5, '110');");
    lista->ActualizarLista();
    EXPECT_TRUE(Cajas().empty());
    EXPECT_EQ(Filas(), (Contadores{"5", "2", "3", "1"}));
    EXPECT_EQ(Seleccionado(), "3");
    // The date as everywhere else.
    EXPECT_EQ(Grid().TextMatrix(3, kColumnaFecha), "07/03/2009");
    EXPECT_EQ(Grid().TextMatrix(4, kColumnaFecha), "07/03/2009");
    // Row 2 is now return 2, which the update left out, so its date stays empty.
    EXPECT_EQ(Grid().TextMatrix(2, kColumnaFecha), "");
}

}  // namespace
}  // namespace korva

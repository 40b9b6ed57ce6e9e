/*
 * Runs the declarant list window against staged databases in a temp folder and checks what its
 * commands leave behind: rows, selection, message boxes and lock rows. The fixture prepares the
 * shared services, a network database and a fake main window before a window is opened. The window
 * under test replaces the places where a command would open something else with scripts, so a test
 * can look at the databases in the middle of a command. A usual test inserts declarants, sets its
 * script, opens the window, selects a row and calls a handler directly. The data must be in place
 * before the window opens or reloads, because changes made behind its back do not show in the
 * list.
 */
#include "desk/declarants/F_DECLARANTE_LISTA.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "attached/documents/F_PERSONAS.h"
#include "attached/documents/VentanaDocumento.h"
#include "common/ctlTextBox.h"
#include "desk/IVentanaPrincipal.h"
#include "desk/clsGestorRed.h"
#include "desk/declarants/F_DECLARANTE.h"
#include "desk/declarants/F_NIF.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/declarants/clsModNifPrivada.h"
#include "desk/declarants/declarants_testing.h"
#include "desk/list/ctrlLista.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"

namespace korva {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

// The main window as the list calls it: it records the returns it is asked to open.
class VentanaPrincipalFalsa : public IVentanaPrincipal {
public:
    // Fixed at "C", so a test that opens the list in "E" and finds "E" further on proves that the
    // list's own strIdioma was used.
    std::string strIdioma() const override { return "C"; }
    void ListaDeclarantes(const CollectionPtr&, bool&) override { ++listasDeclarantes; }
    void ListaDeclaraciones(const CollectionPtr& p_colDeclarante,
                            const CollectionPtr& p_colDeclaracion) override {
        // The tax id is taken out as text during the call, so the tests can compare it after the
        // list has closed itself.
        nifDeclaraciones.push_back(p_colDeclarante->Item("NIF").toString());
        contadorDeclaracion = p_colDeclaracion->Item("CONTADOR").toLong();
    }
    int listasDeclarantes = 0;
    std::vector<std::string> nifDeclaraciones;
    // Starts at -1 so that the 0 expected for a new return cannot be mistaken for a call that
    // never came.
    int32_t contadorDeclaracion = -1;
};

// The list with its outside windows scripted: the declarant screen and the change-of-tax-id
// dialog run the script given instead of being shown, the menu of other options and the
// attached documents are recorded.
class Ventana : public F_DECLARANTE_LISTA {
public:
    std::function<void(F_DECLARANTE&)> pantalla;
    std::function<void(F_NIF&)> dialogoNif;
    std::function<void()> documento;
    // The declarant screen is shown and waited for as the program does, after the script.
    bool booPantallaReal = false;
    // The menu of other options pops up as the program shows it.
    bool booMenuReal = false;
    // The attached document is opened as the program opens it, after it is recorded.
    bool booDocumentoReal = false;
    int pantallas = 0;
    int dialogos = 0;
    int menus = 0;
    std::vector<std::pair<int32_t, DatosDocumentoAdjunto>> documentos;

    void activar() { Form_Activate(); }

protected:
    // The count goes up before the script runs, so a script can tell a nested call by pantallas >
    // 1. The script ends before the real screen is shown; one that must act on the open screen has
    // to queue a timer.
    void MostrarDeclarante(F_DECLARANTE& p_frm) override {
        ++pantallas;
        if (pantalla) pantalla(p_frm);
        if (booPantallaReal) F_DECLARANTE_LISTA::MostrarDeclarante(p_frm);
    }
    void ModificarNif(clsModNifPrivada& p_obj) override {
        ++dialogos;
        // The script works on the dialog object that p_obj already carries, so the list has to
        // have filled in frmNif before it calls this.
        if (dialogoNif) dialogoNif(*p_obj.frmNif);
    }
    void MostrarMenuOtrasOpciones() override {
        ++menus;
        if (booMenuReal) F_DECLARANTE_LISTA::MostrarMenuOtrasOpciones();
    }
    void MostrarDocumentoAdjunto(int32_t p_intIndex,
                                 const DatosDocumentoAdjunto& p_Datos) override {
        // Recorded before the script runs, so a script that throws still leaves its entry, and the
        // real window opens last.
        documentos.emplace_back(p_intIndex, p_Datos);
        if (documento) documento();
        if (booDocumentoReal) F_DECLARANTE_LISTA::MostrarDocumentoAdjunto(p_intIndex, p_Datos);
    }
};

struct Fila {
    const char* nif;
    const char* nombre;
};
// Three declarants, stored out of name order.
const Fila kDeclarantes[] = {
    {"11111111H", "ZUBIA SL"}, {"22222222J", "ARRIETA SA"}, {"33333333P", "MENDIA SL"}};

// The staged databases with the services in globals(), the network database and this
// process's user slot, the program's settings file in the temp folder, and a fake main window.
class DeclaranteListaTest : public declarants_test::Escenario {
protected:
    // The base goes first because it provides dir and globals(); if it fails fatally, the rest is
    // skipped. The program folder is read before it is replaced, since TearDown has to put the old
    // one back.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Escenario::SetUp());
        m_strProgramaAnterior = platform::fs::programFolder();
        platform::fs::setProgramFolder(dir.str());
        std::filesystem::copy_file(
            std::filesystem::path(korva::testing::stageDir()) / "QM480N08.MDB",
            dir.path() / "QM480N08.MDB");
        strBDRed = dir.str() + "/QM480N08.MDB";
        // copia() connects to the file named in strBDRed, so the copy of the database and the path
        // must both be ready by now.
        globals().objGestorRed = copia();
        globals().strFicheroINI = dir.str() + "/QM480_2008.INI";
        setVentanaPrincipal(&principal);
    }
    // The main window pointer is cleared first, as it points into this fixture. The copies of the
    // program then let go of the network database, and only after that does the base tear down its
    // own part.
    void TearDown() override {
        setVentanaPrincipal(nullptr);
        otro.reset();
        globals().objGestorRed.reset();
        platform::fs::setProgramFolder(m_strProgramaAnterior);
        Escenario::TearDown();
    }

    // A running copy of the program: a user slot of the users folder and shared access.
    std::shared_ptr<clsGestorRed> copia() {
        auto red = std::make_shared<clsGestorRed>();
        std::string carpeta = dir.str() + "/_Usuarios";
        // These checks are EXPECT and not ASSERT because a fatal check can only return from a void
        // function. After a failure the copy is still handed back, so the caller may go on with
        // one that is not connected.
        EXPECT_TRUE(red->booInicializar(carpeta));
        red->strBD_RED = strBDRed;
        EXPECT_TRUE(red->booConectarAccesoCompartido());
        return red;
    }

    // A declarant takes two rows with the same tax id: PERSONAS holds the name and DECLARANTES
    // makes it a declarant. Tests that delete or rename by hand have to think of both tables.
    static void Insertar(const std::string& p_strNif, const std::string& p_strNombre) {
        Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('" + p_strNif + "', '" + p_strNombre +
                 "')");
        Ejecutar("INSERT INTO DECLARANTES (NIF, GRAN_EMPRESA) VALUES ('" + p_strNif + "', 'N')");
    }
    static void InsertarTodos() {
        for (const Fila& f : kDeclarantes) Insertar(f.nif, f.nombre);
    }

    // The lock rows as "OBJETO|VALOR|USUARIO" lines.
    std::string Bloqueos() const {
        // Reads through a connection of its own instead of the one in globals(), so it shows what
        // is stored in the file. The order by object and value gives the comparisons a fixed text:
        // the line of 11111111H comes before that of 33333333P.
        auto red = db::OpenDatabase(strBDRed, false, true);
        auto rs = red->OpenRecordset("SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY 1, 2",
                                     db::dbOpenSnapshot);
        std::string filas;
        for (; !rs->IsEOF(); rs->MoveNext())
            filas += rs->Text(0) + "|" + rs->Text(1) + "|" + rs->Text(2) + "\n";
        return filas;
    }
    // Builds one line exactly as Bloqueos() writes it. When several are joined for a comparison
    // they must be put in order of tax id.
    std::string Bloqueo(const std::string& p_strNif, const clsGestorRed& p_red) const {
        return "DECLARANTE|" + p_strNif + "|" + p_red.strNombreUsuario() + "\n";
    }

    // Opens the window as the main window does and lets its first activation run.
    void Abrir(Ventana& w, const std::string& p_strIdioma = "C", bool p_booSeleccionar = false,
               const std::string& p_strNif = {}) {
        // The data, language and selection request are set before Show, as loading the window may
        // already use them.
        w.colDatos->Add(objeto("DECLARANTE"), "DECLARANTE");
        w.strIdioma = p_strIdioma;
        w.strNif = p_strNif;
        w.booSeleccionar = p_booSeleccionar;
        w.Show();
        QApplication::setActiveWindow(w.window());
        ui::DoEvents();
        // Form_Activate is called directly as well, so the first activation happens even where the
        // platform delivers none to a test window. It may therefore run twice here, and its
        // one-time work must bear that.
        w.activar();
    }
    // The list builds the empty selection from its own definition and only the key field is filled
    // in, so the row is found by tax id and not by its position.
    static void Seleccionar(Ventana& w, const std::string& p_strNif) {
        auto s = Collection::make();
        w.grdDeclarantes().InicializarColeccionSeleccion(*s);
        w.grdDeclarantes().ModificarCampoElementoSel(*s, F_DECLARANTE_LISTA::kCampoNif, p_strNif);
        w.grdDeclarantes().Posicionar(s);
    }
    // Gives an empty text both when the list returns no collection and when it returns an empty
    // one, so a test can compare without checking for null first.
    static std::string Seleccionado(Ventana& w) {
        CollectionPtr e = w.grdDeclarantes().colElementoSeleccionado();
        return e && e->Count() > 0 ? e->Item(F_DECLARANTE_LISTA::kCampoNif).toString() : "";
    }
    // Reads only the page on show, with rows counted from 1. That equals the whole list as long as
    // the few declarants of a test fit on one page.
    static std::vector<std::string> Nombres(Ventana& w) {
        std::vector<std::string> nombres;
        CollectionPtr filas = w.grdDeclarantes().colFilasPagina();
        for (int32_t i = 1; filas && i <= filas->Count(); ++i)
            nombres.push_back(
                filas->Item(i).toCollection()->Item(F_DECLARANTE_LISTA::kCampoNombre).toString());
        return nombres;
    }
    static ui::Control& Cmd(Ventana& w, int32_t i) { return w.control("Cmd", i); }
    // The form in which Cajas() gives a box: title, colon, text. The title here has a capital D,
    // unlike the window's caption in "C", which is "Lista de declarantes".
    std::string Caja(const char* p_strObjeto, int32_t p_lngCodigo) {
        return "Lista de Declarantes: " + Mensaje(p_strObjeto, p_lngCodigo);
    }

    VentanaPrincipalFalsa principal;
    std::string strBDRed;
    // A second running copy for the tests that need a rival; it stays empty in the others.
    std::shared_ptr<clsGestorRed> otro;

private:
    std::string m_strProgramaAnterior;
};

TEST_F(DeclaranteListaTest, ListsTheDeclarantsByNameWithCaptionsInTheLanguage) {
    InsertarTodos();
    struct Caso {
        // titulo is the label inside the window and ventana the window's caption. In "C" they
        // differ only in the capital D, so exchanging the two would be noticed in that language
        // and not in "E".
        const char *idioma, *nuevo, *nif, *titulo, *ventana, *contador;
    };
    const Caso casos[] = {
        {"C", "&Nuevo", "Modificar &NIF", "Lista de Declarantes", "Lista de declarantes",
         "Registros:"},
        {"E", "&Berria", "&IFZa aldatu", "Aitorleen zerrenda", "Aitorleen zerrenda",
         "Erregistroak:"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        Ventana w;
        Abrir(w, c.idioma);
        EXPECT_TRUE(w.booActivo);
        EXPECT_EQ(w.grdDeclarantes().lngNumRegistros(), 3);
        // The tax ids of these names run 22222222J, 33333333P, 11111111H, so the order by name
        // differs from the order by tax id and from the order of insertion. The first row, ARRIETA
        // SA, is the one selected at the start.
        EXPECT_EQ(Nombres(w), (std::vector<std::string>{"ARRIETA SA", "MENDIA SL", "ZUBIA SL"}));
        EXPECT_EQ(Seleccionado(w), "22222222J");
        EXPECT_EQ(Cmd(w, 0).Caption(), c.nuevo);
        EXPECT_EQ(Cmd(w, 5).Caption(), c.nif);
        EXPECT_EQ(w.control("lblTitulo", 0).Caption(), c.titulo);
        EXPECT_EQ(w.Caption(), c.ventana);
        EXPECT_EQ(w.grdDeclarantes().strNumRegistros(), c.contador);
        for (int32_t i = 1; i <= 3; ++i)
            EXPECT_FALSE(w.control("mnuDAdjuntos", i).Caption().empty()) << i;
        // The list's settings go to the program's settings file.
        EXPECT_EQ(w.grdDeclarantes().FicheroINI(), globals().strFicheroINI);
        for (int32_t i = 0; i <= 6; ++i) EXPECT_TRUE(Cmd(w, i).Enabled()) << i;
        EXPECT_TRUE(Cajas().empty());
        // Leaving unloads the window but does not destroy w, which is a local, so booActivo can
        // still be read.
        w.Cmd_Click(4);
        EXPECT_FALSE(w.booActivo);
    }
}

TEST_F(DeclaranteListaTest, TheFrameStaysCentredWhenTheWindowIsResized) {
    Ventana w;
    Abrir(w);
    // One wide and one narrow size, to see the frame move both ways: with a frame of constant
    // width, going from 14000 to 9000 brings its left edge 2500 closer to the window's.
    for (double dblAncho : {14000.0, 9000.0}) {
        w.setWidth(dblAncho);
        w.setHeight(11000);
        ui::DoEvents();
        const ui::Control& fra = w.control("Fra", 0);
        EXPECT_NEAR(fra.Left(), (w.Width() - fra.Width()) / 2, 15) << dblAncho;
        // Vertically the frame sits one button height above the exact centre. The margin of 15
        // leaves room for rounding.
        EXPECT_NEAR(fra.Top(), (w.Height() - fra.Height()) / 2 - Cmd(w, 0).Height(), 15)
            << dblAncho;
    }
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(DeclaranteListaTest, WithoutDeclarantsOnlyNewAndLeaveDoAnything) {
    Ventana w;
    w.pantalla = [](F_DECLARANTE& f) { EXPECT_EQ(f.colDatos->Count(), 0); };
    Abrir(w);
    EXPECT_EQ(w.grdDeclarantes().lngNumRegistros(), 0);
    // Commands 0 and 4 are left out because they work without a selection. Calling the handler
    // directly goes past the disabled button, so this also proves that the handler itself stops,
    // silently, when no row is selected.
    for (int32_t i : {1, 2, 3, 5, 6}) {
        EXPECT_FALSE(Cmd(w, i).Enabled()) << i;
        w.Cmd_Click(i);
    }
    for (int32_t i = 1; i <= 3; ++i) w.mnuDAdjuntos_Click(i);
    w.grdDeclarantes_DblClick();
    EXPECT_TRUE(Cajas().empty());
    EXPECT_EQ(w.pantallas, 0);
    EXPECT_EQ(w.dialogos, 0);
    EXPECT_EQ(w.menus, 0);
    EXPECT_TRUE(w.documentos.empty());
    EXPECT_TRUE(principal.nifDeclaraciones.empty());
    EXPECT_TRUE(w.booActivo);

    EXPECT_TRUE(Cmd(w, 0).Enabled());
    // Creating needs no selected row, so the screen opens once with the empty colDatos that the
    // script checks.
    w.Cmd_Click(0);
    EXPECT_EQ(w.pantallas, 1);
    EXPECT_TRUE(Cmd(w, 4).Enabled());
    w.Cmd_Click(4);
    EXPECT_FALSE(w.booActivo);
}

TEST_F(DeclaranteListaTest, ANewDeclarantSavedIsSelectedAndOneCancelledChangesNothing) {
    InsertarTodos();
    // The declarants are inserted once for both passes. Saving goes first and adds a fourth one,
    // so the cancel pass works on four rows and inserts nothing, which also avoids a duplicate tax
    // id.
    for (bool booGrabar : {true, false}) {
        SCOPED_TRACE(booGrabar ? "save" : "cancel");
        Ventana w;
        w.pantalla = [&](F_DECLARANTE& f) {
            EXPECT_EQ(f.strIdioma, "E");
            EXPECT_EQ(f.colDatos->Count(), 0);
            if (!booGrabar) return;
            Insertar("44444444A", "BERRIO SL");
            // colDatosGrabados tells the list which declarant was saved, and booAceptar that there
            // was a save at all. The list takes the tax id to select from there.
            f.colDatosGrabados =
                conjunto({{"DECLARANTE", objeto("DECLARANTE", {{"NIF", "44444444A"}})}});
            f.booAceptar = true;
        };
        Abrir(w, "E");
        Seleccionar(w, "33333333P");
        // The page collection is kept to compare its identity later: a reload builds a new one, so
        // finding the same object after a cancel proves that the list was not loaded again.
        CollectionPtr filas = w.grdDeclarantes().colFilasPagina();
        w.Cmd_Click(0);
        EXPECT_EQ(w.pantallas, 1);
        if (booGrabar) {
            EXPECT_EQ(w.grdDeclarantes().lngNumRegistros(), 4);
            EXPECT_EQ(Seleccionado(w), "44444444A");
        } else {
            EXPECT_EQ(w.grdDeclarantes().colFilasPagina(), filas) << "reloaded";
            EXPECT_EQ(Seleccionado(w), "33333333P");
        }
        EXPECT_EQ(Bloqueos(), "");
        EXPECT_TRUE(Cajas().empty());
    }
}

TEST_F(DeclaranteListaTest, ModifyLocksTheDeclarantWhileItsScreenIsOpen) {
    InsertarTodos();
    Ventana w;
    std::string strBloqueosDurante;
    w.pantalla = [&](F_DECLARANTE& f) {
        strBloqueosDurante = Bloqueos();
        ASSERT_TRUE(f.colDatos->Exists("DECLARANTE"));
        EXPECT_EQ(f.colDatos->Item("DECLARANTE").toCollection()->Item("NOMBRE").toString(),
                  "MENDIA SL");
        // The new name moves the declarant from the second row to the first (MENDIA SL stood after
        // ARRIETA SA, AMEZTOI SL stands before it). The later checks can therefore only hold if
        // the list was reloaded and the row selected again by tax id.
        Ejecutar("UPDATE PERSONAS SET NOMBRE = 'AMEZTOI SL' WHERE NIF = '33333333P'");
        f.colDatosGrabados =
            conjunto({{"DECLARANTE", f.colDatos->Item("DECLARANTE").toCollection()}});
        f.booAceptar = true;
    };
    Abrir(w);
    // A lock of this user left over from elsewhere goes too.
    ASSERT_TRUE(globals().objGestorRed->booBloquear("DECLARANTE", "11111111H"));
    Seleccionar(w, "33333333P");
    w.Cmd_Click(1);
    EXPECT_EQ(w.pantallas, 1);
    EXPECT_EQ(strBloqueosDurante, Bloqueo("11111111H", *globals().objGestorRed) +
                                      Bloqueo("33333333P", *globals().objGestorRed));
    // Both locks are gone, since the end of the command removes this user's declarant locks and
    // not just the one it took.
    EXPECT_EQ(Bloqueos(), "");
    EXPECT_EQ(Nombres(w), (std::vector<std::string>{"AMEZTOI SL", "ARRIETA SA", "ZUBIA SL"}));
    EXPECT_EQ(Seleccionado(w), "33333333P");

    // A double click on a row is the same command.
    w.pantalla = [&](F_DECLARANTE& f) { strBloqueosDurante = Bloqueos(); };
    Seleccionar(w, "11111111H");
    w.grdDeclarantes_DblClick();
    EXPECT_EQ(w.pantallas, 2);
    EXPECT_EQ(strBloqueosDurante, Bloqueo("11111111H", *globals().objGestorRed));
    EXPECT_EQ(Bloqueos(), "");
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(DeclaranteListaTest, TheDeclarantScreenIsWaitedForUntilItCloses) {
    auto d = objeto("DECLARANTE", declarants_test::kDeclaranteValido);
    // This declarant is stored through its own class and not with Insertar, because the real
    // screen will load and save it and needs complete, valid data.
    ASSERT_TRUE(clsDeclarante().booMEM_BAS(*conjunto({{"DECLARANTE", d}}), true, "C"));
    InsertarTodos();
    struct Caso {
        bool booAceptar;
        const char* nombre;
    };
    // The cancelled case has to run first: it expects the stored name unchanged, and the accepted
    // case then changes it for good.
    const Caso casos[] = {{false, "GARCIA LOPEZ JUAN"}, {true, "GARCIA LOPEZ JUANA"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ventana w;
        w.booPantallaReal = true;
        std::string strBloqueosDurante;
        w.pantalla = [&](F_DECLARANTE& f) {
            // The timer is queued before the screen is shown and fires inside the wait's event
            // loop. Its captures by reference stay valid because Cmd_Click(1) below returns only
            // after this timer has closed the screen.
            QTimer::singleShot(50, [&] {
                strBloqueosDurante = Bloqueos();
                f.control("txt", 1).setText("GARCIA LOPEZ JUANA");
                f.Cmd_Click(c.booAceptar ? 0 : 1);
            });
        };
        Abrir(w);
        Seleccionar(w, "12345678Z");
        w.Cmd_Click(1);
        EXPECT_EQ(strBloqueosDurante, Bloqueo("12345678Z", *globals().objGestorRed));
        EXPECT_EQ(Valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '12345678Z'"), c.nombre);
        // Index 1 is right in both cases: the order is ARRIETA SA, GARCIA LOPEZ, MENDIA SL, ZUBIA
        // SL with either first name.
        EXPECT_EQ(Nombres(w)[1], c.nombre);
        EXPECT_EQ(Seleccionado(w), "12345678Z");
        EXPECT_EQ(Bloqueos(), "");
        EXPECT_TRUE(Cajas().empty());
    }
}

TEST_F(DeclaranteListaTest, ACommandRunDuringTheWaitKeepsTheLockOfTheScreenStillOpen) {
    InsertarTodos();
    Ventana w;
    std::string strBloqueosTrasAnidado;
    w.pantalla = [&](F_DECLARANTE&) {
        // Stops the nesting at one level: the screen opened from inside this script finds
        // pantallas at 2 and returns at once.
        if (w.pantallas > 1) return;
        // The user opens another declarant from the list while the first screen is open.
        Seleccionar(w, "11111111H");
        w.Cmd_Click(1);
        strBloqueosTrasAnidado = Bloqueos();
    };
    Abrir(w);
    Seleccionar(w, "33333333P");
    w.Cmd_Click(1);
    EXPECT_EQ(w.pantallas, 2);
    const clsGestorRed& red = *globals().objGestorRed;
    // When the inner command ends, the outer screen is still being waited for, so no lock is
    // removed yet, not even the inner one. Both go when the outer command ends.
    EXPECT_EQ(strBloqueosTrasAnidado, Bloqueo("11111111H", red) + Bloqueo("33333333P", red));
    EXPECT_EQ(Bloqueos(), "");
}

// The returns of another declarant opened while a screen is still open: the list is gone and
// the lock of the declarant whose returns are open stays when the screen closes.
TEST_F(DeclaranteListaTest, ReturnsOpenedDuringTheWaitKeepTheirLockWhenTheScreenCloses) {
    InsertarTodos();
    Ventana w;
    w.pantalla = [&](F_DECLARANTE&) {
        if (w.pantallas > 1) return;
        Seleccionar(w, "11111111H");
        // The list closes itself here while its first command is still waiting inside the script,
        // so the rest of that command runs on a window already unloaded.
        w.Cmd_Click(3);
    };
    Abrir(w);
    Seleccionar(w, "33333333P");
    w.Cmd_Click(1);
    EXPECT_EQ(principal.nifDeclaraciones, std::vector<std::string>{"11111111H"});
    EXPECT_FALSE(w.booActivo);
    // Only the lock of the open returns is looked for. The check says nothing about the row of
    // 33333333P, whose screen has closed.
    EXPECT_NE(Bloqueos().find(Bloqueo("11111111H", *globals().objGestorRed)), std::string::npos);
}

// Another window connected the data database again while the list was open: on its next
// activation the list reads through the new connection and keeps its selection.
TEST_F(DeclaranteListaTest, TheListFollowsANewConnectionOfTheDataDatabase) {
    InsertarTodos();
    Ventana w;
    Abrir(w);
    Seleccionar(w, "33333333P");
    const int32_t lngRegistros = w.grdDeclarantes().lngNumRegistros();
    // Without this, the later comparison of counts would also hold for an empty list.
    ASSERT_GT(lngRegistros, 0);
    ASSERT_TRUE(globals().objBDEscritura->booConectar(dir.str() + "/QM480W08.MDB", false, false));
    w.activar();
    // Compares the connection object itself, since the same rows could also come from the old
    // connection to the same file.
    EXPECT_EQ(w.grdDeclarantes().BDWrite(), globals().objBDEscritura->Dtb);
    EXPECT_EQ(w.grdDeclarantes().lngNumRegistros(), lngRegistros);
    EXPECT_EQ(w.grdDeclarantes().colElementoSeleccionado()->Item("C010_NIF").toString(),
              "33333333P");
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(DeclaranteListaTest, ADeclarantLockedByAnotherCopyIsRefused) {
    InsertarTodos();
    otro = copia();
    ASSERT_TRUE(otro->booBloquear("DECLARANTE", "33333333P"));
    const std::string strBloqueoOtro = Bloqueo("33333333P", *otro);
    Ventana w;
    Abrir(w);
    Seleccionar(w, "33333333P");
    // These are the commands that need the declarant's lock: modify, delete and returns.
    for (int32_t i : {1, 2, 3}) {
        SCOPED_TRACE(i);
        w.Cmd_Click(i);
        // Each pass expects exactly one box, which relies on Cajas() forgetting the boxes it has
        // returned. For the delete it also shows that the refusal comes before the question.
        EXPECT_EQ(Cajas(), std::vector<std::string>{Caja("PAN", 19)});
        // The refused command neither adds a row for this user nor removes the other copy's.
        EXPECT_EQ(Bloqueos(), strBloqueoOtro);
        EXPECT_TRUE(w.booActivo);
    }
    EXPECT_EQ(w.pantallas, 0);
    EXPECT_TRUE(principal.nifDeclaraciones.empty());
    EXPECT_EQ(Contar("DECLARANTES WHERE NIF = '33333333P'"), 1);

    // The menu of other options needs no lock; the change of tax id needs the database alone,
    // which another running copy prevents: the list is reloaded and keeps its selection.
    w.Cmd_Click(6);
    EXPECT_EQ(w.menus, 1);
    CollectionPtr filas = w.grdDeclarantes().colFilasPagina();
    // The second copy is still connected, so exclusive access is refused and the dialog never
    // opens.
    w.Cmd_Click(5);
    EXPECT_EQ(Cajas(), std::vector<std::string>{Caja("PAN", 6)});
    EXPECT_EQ(w.dialogos, 0);
    EXPECT_NE(w.grdDeclarantes().colFilasPagina(), filas);
    EXPECT_EQ(Seleccionado(w), "33333333P");
    EXPECT_EQ(Bloqueos(), strBloqueoOtro);
    // Shared access is back: this copy still locks another declarant.
    EXPECT_TRUE(globals().objGestorRed->booBloquear("DECLARANTE", "11111111H"));
}

TEST_F(DeclaranteListaTest, ADeclarantGoneSinceTheListWasLoadedIsReportedAndTheListReloaded) {
    InsertarTodos();
    Ventana w;
    Abrir(w);
    Seleccionar(w, "33333333P");
    // Only the DECLARANTES row goes and the person stays. The list still shows the row, so the
    // command finds out when it loads the declarant.
    Ejecutar("DELETE FROM DECLARANTES WHERE NIF = '33333333P'");
    w.Cmd_Click(1);
    EXPECT_EQ(Cajas(), std::vector<std::string>{Caja("PAN", 9)});
    EXPECT_EQ(w.pantallas, 0);
    EXPECT_EQ(Bloqueos(), "");
    EXPECT_EQ(w.grdDeclarantes().lngNumRegistros(), 2);
}

TEST_F(DeclaranteListaTest, DeleteAsksAndRemovesTheLockEitherWay) {
    InsertarTodos();
    struct Caso {
        int32_t respuesta;
        int32_t quedan;
        const char* seleccionado;
    };
    // "No" runs first because "Yes" removes the row for good. With ARRIETA SA, MENDIA SL, ZUBIA SL
    // the deleted one is in the second place; afterwards ZUBIA SL, 11111111H, holds that place and
    // is selected.
    const Caso casos[] = {{ui::vbNo, 3, "33333333P"}, {ui::vbYes, 2, "11111111H"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        Ventana w;
        Abrir(w);
        Seleccionar(w, "33333333P");
        // The answer is queued before the command, because the question is asked and answered
        // inside Cmd_Click.
        boxes->answer(c.respuesta);
        w.Cmd_Click(2);
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, Mensaje("PAN", 2));
        EXPECT_EQ(boxes->shown()[0].title, Mensaje("PAN", 10));
        EXPECT_EQ(boxes->shown()[0].style, ui::vbYesNo + ui::vbQuestion);
        boxes->clear();
        EXPECT_EQ(Contar("DECLARANTES"), c.quedan);
        // The delete takes the person along with the declarant, so PERSONAS has no row left for
        // this tax id.
        EXPECT_EQ(Contar("PERSONAS WHERE NIF = '33333333P'"), c.quedan == 3 ? 1 : 0);
        EXPECT_EQ(w.grdDeclarantes().lngNumRegistros(), c.quedan);
        // After a delete the record now at the former position is selected.
        EXPECT_EQ(Seleccionado(w), c.seleccionado);
        EXPECT_EQ(Bloqueos(), "");
    }
}

TEST_F(DeclaranteListaTest, ReturnsOpenInTheMainWindowAndKeepTheLock) {
    InsertarTodos();
    Ventana w;
    Abrir(w);
    Seleccionar(w, "11111111H");
    w.Cmd_Click(3);
    EXPECT_EQ(principal.nifDeclaraciones, std::vector<std::string>{"11111111H"});
    // A new return, which makes the return list select no row.
    EXPECT_EQ(principal.contadorDeclaracion, 0);
    EXPECT_FALSE(w.booActivo);
    EXPECT_EQ(Bloqueos(), Bloqueo("11111111H", *globals().objGestorRed));

    // Leaving removes no lock either.
    Ventana w2;
    Abrir(w2);
    w2.Cmd_Click(4);
    EXPECT_FALSE(w2.booActivo);
    EXPECT_EQ(Bloqueos(), Bloqueo("11111111H", *globals().objGestorRed));
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(DeclaranteListaTest, TheFirstActivationSelectsTheDeclarantAsked) {
    InsertarTodos();
    Ventana w;
    Abrir(w, "C", true, "33333333P");
    EXPECT_EQ(Seleccionado(w), "33333333P");
    // A second activation after the user has moved on must not go back to strNif: the request is
    // used up the first time.
    Seleccionar(w, "11111111H");
    w.activar();
    EXPECT_EQ(Seleccionado(w), "11111111H");

    // Without the flag the list stays on its first record.
    Ventana w2;
    Abrir(w2, "C", false, "33333333P");
    EXPECT_EQ(Seleccionado(w2), "22222222J");
}

TEST_F(DeclaranteListaTest, TheChangeOfTaxIdRunsAloneAndSelectsTheNewId) {
    InsertarTodos();
    // Closing without a change goes first, as the other pass replaces 22222222J, which both passes
    // select at the start.
    for (bool booCambiar : {false, true}) {
        SCOPED_TRACE(booCambiar ? "changed" : "closed");
        Ventana w;
        bool booExclusivo = false;
        w.dialogoNif = [&](F_NIF& f) {
            EXPECT_EQ(f.strNif, "22222222J");
            EXPECT_EQ(f.strIdioma, "C");
            EXPECT_EQ(f.strMensajeDup, Mensaje("CLS", 3));
            EXPECT_EQ(f.strTabla, "DECLARANTES");
            EXPECT_EQ(f.strCampo, "NIF");
            // No other copy gets in while the dialog is open.
            auto intruso = std::make_shared<clsGestorRed>();
            std::string carpeta = dir.str() + "/_Usuarios";
            intruso->booInicializar(carpeta);
            intruso->strBD_RED = strBDRed;
            booExclusivo = !intruso->booConectarAccesoCompartido();
            if (!booCambiar) return;
            // The new person is inserted before the declarant is moved to it, and the old person
            // deleted last, so the declarant has a matching person at each step.
            Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('55555555K', 'ARRIETA SA')");
            Ejecutar("UPDATE DECLARANTES SET NIF = '55555555K' WHERE NIF = '22222222J'");
            Ejecutar("DELETE FROM PERSONAS WHERE NIF = '22222222J'");
            // The dialog hands its result back in these two fields: booModificado makes the list
            // reload, and strNif names the row to select.
            f.strNif = "55555555K";
            f.booModificado = true;
        };
        Abrir(w);
        Seleccionar(w, "22222222J");
        CollectionPtr filas = w.grdDeclarantes().colFilasPagina();
        w.Cmd_Click(5);
        EXPECT_EQ(w.dialogos, 1);
        EXPECT_TRUE(booExclusivo);
        if (booCambiar) {
            EXPECT_NE(w.grdDeclarantes().colFilasPagina(), filas);
            EXPECT_EQ(Seleccionado(w), "55555555K");
        } else {
            EXPECT_EQ(w.grdDeclarantes().colFilasPagina(), filas) << "reloaded";
            EXPECT_EQ(Seleccionado(w), "22222222J");
        }
        // Shared access again.
        EXPECT_TRUE(globals().objGestorRed->booBloquear("DECLARANTE", "11111111H"));
        globals().objGestorRed->Desbloquear("DECLARANTE", "");
        EXPECT_TRUE(Cajas().empty());
    }
}

TEST_F(DeclaranteListaTest, TheAttachedDocumentsGetTheSelectedDeclarant) {
    InsertarTodos();
    Ventana w;
    Abrir(w, "E");
    Seleccionar(w, "11111111H");
    w.Cmd_Click(6);
    EXPECT_EQ(w.menus, 1);
    for (int32_t i = 1; i <= 3; ++i) w.mnuDAdjuntos_Click(i);
    ASSERT_EQ(w.documentos.size(), 3u);
    for (int32_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const auto& [indice, d] = w.documentos[i - 1];
        EXPECT_EQ(indice, i);
        EXPECT_EQ(d.strNif, "11111111H");
        EXPECT_EQ(d.strNombre, "ZUBIA SL");
        // The expected texts are read in "E", the window's language, while the fake main window
        // answers "C".
        EXPECT_EQ(d.strOrgano, Mensaje("DOCADJ", 3, "E"));
        ASSERT_TRUE(d.colConceptos);
        ASSERT_EQ(d.colConceptos->Count(), 2);
        EXPECT_EQ(d.colConceptos->Item(1).toString(), Mensaje("DOCADJ", 1, "E"));
        EXPECT_EQ(d.colConceptos->Item(2).toString(), Mensaje("DOCADJ", 2, "E"));
        EXPECT_TRUE(d.booVariosModelos);
        EXPECT_EQ(d.strBDProgramaAyuda, dir.str() + "/QM480R08.MDB");
        EXPECT_EQ(d.strIdioma, "E");
        EXPECT_EQ(d.strModelo, "110/111");
    }
    EXPECT_EQ(Bloqueos(), "");
    EXPECT_TRUE(Cajas().empty());
}

// Each item opens the main window of its kind with the declarant as the taxpayer: its persons
// window shows the declarant's tax id, locked, and its name.
TEST_F(DeclaranteListaTest, TheAttachedDocumentsOpenWithTheDeclarantAsTaxpayer) {
    // The document windows are really opened in this test, so their staged folder is copied next
    // to the databases in the temp program folder.
    std::filesystem::copy(korva::testing::stageDir() + "/_NQ", dir.path() / "_NQ",
                          std::filesystem::copy_options::recursive);
    InsertarTodos();
    Ventana w;
    w.booDocumentoReal = true;
    Abrir(w, "C");
    Seleccionar(w, "22222222J");
    struct Caso {
        int32_t item;
        const char* ventana;
        int32_t botonPersonas;
    };
    const Caso kCasos[] = {{1, "F_REQUER", 1}, {2, "F_RECTIF", 1}, {3, "F_RECURSO", 0}};
    std::vector<std::string> vistas;
    int32_t boton = -1;
    // Called for each form shown modally. The document window is noted first and its persons
    // button pressed, which opens the persons window and enters this function again; so vistas
    // gets the document and then the persons window.
    platform::ui::Form::modalShown() = [&](platform::ui::Form& f) {
        if (auto* p = dynamic_cast<attached::F_PERSONAS*>(&f)) {
            vistas.push_back(f.Name() + "|" + p->txt(4).Text() + "|" + p->txt(5).Text() + "|" +
                             (p->txt(4).Enabled() ? "open" : "locked"));
        } else if (auto* v = dynamic_cast<attached::VentanaDocumento*>(&f)) {
            vistas.push_back(f.Name());
            v->cmd_Click(boton);
        }
        // Each form is unloaded here so that its modal wait ends: the inner persons window first,
        // then the document window that opened it.
        f.Unload();
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.ventana);
        vistas.clear();
        boton = c.botonPersonas;
        w.mnuDAdjuntos_Click(c.item);
        EXPECT_EQ(vistas, (std::vector<std::string>{
                              c.ventana, "F_PERSONAS|22222222J|ARRIETA SA|locked"}));
    }
    // The function holds references to locals of this test, so it must not outlive them.
    platform::ui::Form::modalShown() = nullptr;
    EXPECT_EQ(Bloqueos(), "");
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(DeclaranteListaTest, AFailureInsideACommandIsShownAndTheCommandStillEnds) {
    InsertarTodos();
    auto falla = [] { platform::raise(3021, "Sin registro actual"); };
    struct Caso {
        const char* nombre;
        std::function<void(Ventana&)> preparar;
        std::function<void(Ventana&)> ejecutar;
        const char* titulo;
    };
    // A failure inside a command button is shown under the window's caption, while one in a menu
    // item is shown under the name of the menu control.
    const Caso casos[] = {
        {"modify", [&](Ventana& w) { w.pantalla = [&](F_DECLARANTE&) { falla(); }; },
         [](Ventana& w) { w.Cmd_Click(1); }, "Lista de declarantes"},
        {"tax id", [&](Ventana& w) { w.dialogoNif = [&](F_NIF&) { falla(); }; },
         [](Ventana& w) { w.Cmd_Click(5); }, "Lista de declarantes"},
        {"document", [&](Ventana& w) { w.documento = [&] { falla(); }; },
         [](Ventana& w) { w.mnuDAdjuntos_Click(1); }, "mnuDAdjuntos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ventana w;
        c.preparar(w);
        Abrir(w);
        Seleccionar(w, "33333333P");
        c.ejecutar(w);
        EXPECT_EQ(Cajas(),
                  std::vector<std::string>{std::string(c.titulo) + ": Sin registro actual"});
        // The lock is removed and the network database is shared again.
        EXPECT_EQ(Bloqueos(), "");
        // The new copy connects only if exclusive access has been given up, which matters after
        // the tax id case. It lives for one pass; if it stayed connected, a later change of tax id
        // would be refused.
        auto intruso = copia();
        EXPECT_TRUE(intruso->booConectado());
        EXPECT_TRUE(w.booActivo);
    }
}

TEST_F(DeclaranteListaTest, TheMenuOfOtherOptionsPopsUpWithTheAttachedDocuments) {
    InsertarTodos();
    Ventana w;
    w.booMenuReal = true;
    Abrir(w);
    Seleccionar(w, "33333333P");
    std::vector<std::string> captions;
    // The popup holds Cmd_Click(6) until it closes, so the timer set beforehand is what reads and
    // operates it.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) captions.push_back(a->text().toStdString());
        // Actions count from 0 and the window's items from 1: at(2) is the appeal, recorded below
        // as item 3. Triggering an action from code does not close the popup, so it is closed
        // explicitly.
        menu->actions().at(2)->trigger();
        menu->close();
    });
    // Nothing stays open should the menu not have shown.
    QTimer::singleShot(3000, [] {
        if (QWidget* p = QApplication::activePopupWidget()) p->close();
    });
    w.Cmd_Click(6);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Contestación a Requerimientos", "Escrito de Rectificación",
                                        "Recurso de Reposición"}));
    ASSERT_EQ(w.documentos.size(), 1u);
    EXPECT_EQ(w.documentos[0].first, 3);
    EXPECT_EQ(w.documentos[0].second.strNif, "33333333P");
}

TEST_F(DeclaranteListaTest, ThePrintedListIsPortraitInNinePointsUnderTheWindowsTitle) {
    InsertarTodos();
    auto& recording = platform::print::installRecordingPrinters();
    Ventana w;
    Abrir(w);
    // The list asks before it prints, so the answer must be waiting before the button is pressed.
    boxes->answer(ui::vbYes);
    static_cast<ui::CommandButton&>(w.grdDeclarantes().formulario().control("cmdImprimirLista"))
        .press();
    // The system printers are put back before the first ASSERT, which could leave the test early
    // and let the recording ones stay on for the tests that follow.
    platform::print::installSystemPrinters();
    // The list asks first, under the window's title.
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].title, "Lista de Declarantes");
    ASSERT_EQ(recording.documents().size(), 1u);
    const auto& documento = recording.documents()[0];
    ASSERT_FALSE(documento.pages.empty());
    EXPECT_EQ(documento.pages[0].orientation, platform::print::vbPRORPortrait);
    // The title and the model may stand in different text items of the page, so each is searched
    // for across all of them.
    bool booTitulo = false, booModelo = false;
    for (const auto& item : documento.pages[0].items) {
        if (item.kind != platform::print::RecordedItem::Text) continue;
        // Asked for in 9 points; printed smaller where that is what makes the lines fit.
        EXPECT_LE(item.font.size, 9) << item.text;
        booTitulo = booTitulo || item.text.find("LISTA DE DECLARANTES") != std::string::npos;
        booModelo = booModelo || item.text.find("110") != std::string::npos;
    }
    EXPECT_TRUE(booTitulo);
    EXPECT_TRUE(booModelo);
}

}  // namespace
}  // namespace korva

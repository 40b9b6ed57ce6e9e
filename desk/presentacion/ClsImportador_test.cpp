/*
 * Runs the importer, its pick-list and its locator against database files built in a temporary
 * folder. The importer tests register a source program in the shared settings file, call the
 * importer and then count rows in the destination. Windows that block the call are answered from a
 * timer, so the handler has to exist before the call starts. Message boxes get their answers in
 * advance, and reading the boxes shown also empties the record, so each read covers only what came
 * since the last one. The window tests drive the forms directly, without the importer.
 */
#include "desk/presentacion/ClsImportador.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "common/KVX_FIC.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/presentacion/F_BUSCAR_BD.h"
#include "desk/presentacion/F_ELEGIR_DECLARANTES.h"
#include "desk/presentacion/presentacion_testing.h"
#include "platform/ini/ini.h"
#include "platform/ui/controls.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

// Runs `f` on every modal window shown while the test waits, with helpers that press its
// buttons and fill its text box as a user would.
class AlMostrar {
public:
    // The call under test does not return while its modal window is open, so the window is handled
    // from a timer tick inside that window's own event loop.
    explicit AlMostrar(std::function<void(QWidget&)> f) : m_f(std::move(f)) {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // A handler that runs events itself would let the timer fire again for the window it
            // is handling; the comparison with m_ultima stops that second entry.
            if (!modal || !modal->isVisible() || modal == m_ultima) return;
            m_ultima = modal;
            // Counts runs of the handler, not windows: a handler that leaves its window open is
            // run again at a later tick.
            ++veces;
            m_f(*modal);
            // Cleared so that a window that opens again, such as the locator after a refused file,
            // is handled again even at the same address.
            m_ultima = nullptr;
        });
        m_timer.start();
    }
    // Presses the button whose text matches exactly, with the ampersand of its shortcut included.
    static void pulsar(QWidget& w, const char* texto) {
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(texto)) return b->click();
        // A missing button fails the test and closes the window; left open, the window would keep
        // the call under test waiting.
        ADD_FAILURE() << "no button " << texto;
        w.close();
    }
    // Reads the first text box found; a window without one gives "", the same as an empty box.
    static std::string texto(QWidget& w) {
        auto* e = w.findChild<QLineEdit*>();
        return e ? e->text().toStdString() : std::string();
    }
    static void escribir(QWidget& w, const std::string& t) {
        if (auto* e = w.findChild<QLineEdit*>()) e->setText(QString::fromStdString(t));
    }
    static std::vector<std::string> entradas(QWidget& w) {
        std::vector<std::string> r;
        if (auto* l = w.findChild<QListWidget*>())
            for (int i = 0; i < l->count(); ++i) r.push_back(l->item(i)->text().toStdString());
        return r;
    }
    int veces = 0;

private:
    std::function<void(QWidget&)> m_f;
    // The window whose handler is running now, null between handlers.
    QWidget* m_ultima = nullptr;
    // Declared last and so destroyed first: no tick can come once m_f is gone.
    QTimer m_timer;
};

// Holds what the importer tests share: building a source database, listing its program in the
// settings and filling in an importer for one type of import.
class Importador : public presentacion_test::Escenario {
protected:
    // A database with the data database's tables, and these persons (tax id, name); those
    // marked also as declarants.
    std::string baseDatos(const std::string& ruta,
                          std::initializer_list<std::tuple<const char*, const char*, bool>> filas,
                          const char* tablaRetenedor = nullptr) {
        fs::create_directories(fs::path(ruta).parent_path());
        // Copying the staged database gives the source the real tables. Overwriting lets a test
        // build the same path twice; otherwise the second CREATE TABLE would meet the table of the
        // first.
        fs::copy_file(fs::path(korva::testing::stageDir()) / "QM480W08.MDB", ruta,
                      fs::copy_options::overwrite_existing);
        auto db = platform::db::OpenDatabase(ruta);
        if (tablaRetenedor)
            db->Execute(std::string("CREATE TABLE ") + tablaRetenedor + " (NIF TEXT)");
        for (const auto& [nif, nombre, declarante] : filas) {
            db->Execute(
                "INSERT INTO PERSONAS (NIF, NOMBRE, CP, PRO_COD, PROVINCIA) VALUES (?, ?, "
                "'48001', 48, 'Vizcaya')",
                {std::string(nif), std::string(nombre)});
            // A person without the mark gets no row in DECLARANTES or in tablaRetenedor, which
            // lets the tests tell persons from declarants in the results.
            if (declarante) {
                db->Execute("INSERT INTO DECLARANTES (NIF) VALUES (?)", {std::string(nif)});
                if (tablaRetenedor)
                    db->Execute(std::string("INSERT INTO ") + tablaRetenedor + " VALUES (?)",
                                {std::string(nif)});
            }
        }
        // Closed before the path is used, so that the importer does not meet a connection still
        // open from the setup.
        db->Close();
        return ruta;
    }
    // Registers a program of the authority in the shared settings file.
    void registrar(const char* codigo, const std::string& carpeta) {
        // The registered folder is one level below the data: with carpeta ending in "/2007" the
        // entry ends in "/2007/programa", while the database is "/2007/QM480W07.MDB".
        platform::ini::writeString(KVX_FIC::strFicheroKVOINI(), "PROGRAMAS DE AYUDA", codigo,
                                   carpeta + "/programa");
    }
    // Sets the destination and type for every import, and the source only for "ANTERIOR" and
    // "190"; a test of another type fills in the rest itself.
    void configurar(ClsImportador& imp, const char* tipo) {
        imp.objDeclarante = &declarante;
        imp.strBaseDestino = dir.str() + "/QM480W08.MDB";
        imp.strTipo = tipo;
        if (std::string(tipo) == "ANTERIOR") {
            imp.strCodigoPrograma = "RN07";
            imp.strNombreBaseDatosAnterior = "QM480W07.MDB";
        } else if (std::string(tipo) == "190") {
            imp.strCodigoPrograma = "RP08";
            imp.strNombreBaseDatosAnterior = "QM520W08.MDB";
            imp.colConexionImportacion->Add(Variant("IMPORTAR_T190_001"));
            // Only persons listed in RETENEDOR qualify, and they come in order of name, not of
            // insertion.
            imp.strConsultaRecuperacion =
                "SELECT NIF,NOMBRE FROM PERSONAS WHERE NIF IN (SELECT NIF FROM RETENEDOR) ORDER "
                "BY NOMBRE";
        }
    }
    // Lent to the importer by pointer; as a member of the fixture it outlives the importers that
    // the tests create.
    clsDeclarante declarante;
};

// Three persons of whom two are declarants must arrive as 3 and 2 rows, so a person who is no
// declarant is copied too.
TEST_F(Importador, PreviousYearFoundThroughTheSettingsIsCopiedWhole) {
    baseDatos(dir.str() + "/2007/QM480W07.MDB", {{"12345678Z", "ANTIGUO UNO", true},
                                                 {"87654321X", "ANTIGUO DOS", true},
                                                 {"11111111H", "SOLO PERSONA", false}});
    registrar("RN07", dir.str() + "/2007");
    ClsImportador imp;
    configurar(imp, "ANTERIOR");
    EXPECT_EQ(imp.strFicheroMdbAnterior(), dir.str() + "/2007/QM480W07.MDB");
    Collection nada;
    EXPECT_TRUE(imp.booRecuperarDeclarantes(nada));
    EXPECT_TRUE(Cajas().empty());
    EXPECT_EQ(Contar("PERSONAS"), 3);
    EXPECT_EQ(Contar("DECLARANTES"), 2);
    EXPECT_EQ(Valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '87654321X'"), "ANTIGUO DOS");
    // This type of import writes straight to the destination and leaves the caller's collection
    // empty.
    EXPECT_EQ(nada.Count(), 0);

    // A second copy meets the keys already there: nothing more is written, and it is told.
    EXPECT_FALSE(imp.booRecuperarDeclarantes(nada));
    const auto cajas = Cajas();
    ASSERT_EQ(cajas.size(), 1u);
    // The first 32 characters are the box's title with its colon; the error text after it is not
    // fixed here.
    EXPECT_EQ(cajas[0].substr(0, 32), "Recuperar todos los declarantes:");
    EXPECT_EQ(Contar("PERSONAS"), 3);
}

TEST_F(Importador, APreviousYearCopyThatFailsHalfWayCopiesNothing) {
    baseDatos(dir.str() + "/2007/QM480W07.MDB",
              {{"12345678Z", "ANTIGUO UNO", true}, {"87654321X", "ANTIGUO DOS", true}});
    registrar("RN07", dir.str() + "/2007");
    // Only one of the two source keys is taken beforehand. The count of 1 below is this row alone,
    // so the other person, 12345678Z, was not left behind by the failed copy.
    Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('87654321X', 'YA ESTABA')");
    ClsImportador imp;
    configurar(imp, "ANTERIOR");
    Collection nada;
    EXPECT_FALSE(imp.booRecuperarDeclarantes(nada));
    EXPECT_EQ(Cajas().size(), 1u);
    EXPECT_EQ(Contar("PERSONAS"), 1);
    EXPECT_EQ(Contar("DECLARANTES"), 0);
}

TEST_F(Importador, PreviousYearNotFoundAsksFirst) {
    registrar("RN07", dir.str() + "/2007");  // listed, but its data file is missing
    ClsImportador imp;
    configurar(imp, "ANTERIOR");
    // Answered in advance because the question appears inside the call. No window handler is set:
    // after No the locator must not open.
    boxes->answer(ui::vbNo);
    Collection nada;
    // Declining the search counts as success, so the caller cannot tell it from a finished import
    // by the result alone.
    EXPECT_TRUE(imp.booRecuperarDeclarantes(nada));
    const auto cajas = Cajas();
    ASSERT_EQ(cajas.size(), 1u);
    EXPECT_NE(cajas[0].find("No se ha encontrado la instalación"), std::string::npos);
    EXPECT_EQ(Contar("PERSONAS"), 0);
}

TEST_F(Importador, TheLocatorRefusesADatabaseOfAnotherProgram) {
    // The chosen file has the expected name but no table "EJERCICIO"; the locator opens again
    // with that path proposed, and is cancelled.
    const std::string otra = dir.str() + "/otra/QM480W07.MDB";
    fs::create_directories(dir.path() / "otra");
    platform::db::CreateDatabase(otra)->Close();
    std::vector<std::string> propuestas;
    AlMostrar localizador([&](QWidget& w) {
        // Noted before anything is typed, so each entry is the path that the locator itself
        // proposed.
        propuestas.push_back(AlMostrar::texto(w));
        // The number of openings decides the action: the first gives the wrong database, the
        // second cancels, which ends the cycle of refusal and reopening.
        if (propuestas.size() == 1) {
            AlMostrar::escribir(w, otra);
            AlMostrar::pulsar(w, "&Aceptar");
        } else {
            AlMostrar::pulsar(w, "&Cancelar");
        }
    });
    ClsImportador imp;
    // This test registers no program, so the settings lead to no database and the question comes
    // first.
    configurar(imp, "ANTERIOR");
    boxes->answer(ui::vbYes);
    Collection nada;
    EXPECT_TRUE(imp.booRecuperarDeclarantes(nada));
    ASSERT_EQ(propuestas.size(), 2u);
    EXPECT_EQ(propuestas[1], otra);
    const auto cajas = Cajas();
    ASSERT_EQ(cajas.size(), 2u);  // the question, then the mismatch
    EXPECT_NE(cajas[1].find("no corresponde al programa del ejercicio anterior"),
              std::string::npos);
}

TEST_F(Importador, DeclarantsOfTheForm190ProgramArePickedAndSaved) {
    const std::string fuente = baseDatos(dir.str() + "/190/QM520W08.MDB",
                                         {{"12345678Z", "ZUBIRI ANA", true},
                                          {"87654321X", "ARANA LUIS", true},
                                          {"11111111H", "NO RETENEDOR", false}},
                                         "RETENEDOR");
    registrar("RP08", dir.str() + "/190");
    std::vector<std::string> entradas;
    AlMostrar lista([&](QWidget& w) {
        // Read while the window is open, since the list belongs to the window and the checks come
        // after the call.
        entradas = AlMostrar::entradas(w);
        EXPECT_EQ(w.windowTitle().toStdString(), "Seleccion Declarantes 190");
        // Accepting at once picks everybody, because the list opens with every entry marked.
        AlMostrar::pulsar(w, "&Aceptar");
    });
    ClsImportador imp;
    configurar(imp, "190");
    Collection importados;
    ASSERT_TRUE(imp.booRecuperarDeclarantes(importados));
    // Each entry is the tax id, two blanks and the name. ARANA precedes ZUBIRI although inserted
    // later, and 11111111H is absent because it has no row in RETENEDOR.
    EXPECT_EQ(entradas,
              (std::vector<std::string>{"87654321X  ARANA LUIS", "12345678Z  ZUBIRI ANA"}));
    ASSERT_EQ(importados.Count(), 2);
    EXPECT_EQ(Contar("PERSONAS"), 0);  // loaded, not saved yet
    // Saving is a second call on the same collection; only now do rows appear in the destination.
    ASSERT_TRUE(imp.booCargadeTablas(importados));
    EXPECT_EQ(Contar("DECLARANTES"), 2);
    EXPECT_EQ(Valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '12345678Z'"), "ZUBIRI ANA");
    EXPECT_TRUE(Cajas().empty());
    (void)fuente;
}

// The VAT program's import in Basque: the pick-list's caption is Basque as a whole, and a
// database that lacks what the person list reads is told in the user's language, not by
// the engine's description of the query.
TEST_F(Importador, TheVatImportSpeaksBasqueAndRefusesADatabaseOfAnotherKind) {
    // The shared setup gives this type no source, so its program, database, connection and query
    // are added here.
    auto configurarIva = [&](ClsImportador& imp) {
        configurar(imp, "IVA");
        imp.strIdioma = "E";
        imp.strCodigoPrograma = "RL08";
        imp.strNombreBaseDatosAnterior = "QM610W08.MDB";
        imp.colConexionImportacion->Add(Variant("IMPORTAR_TIVA_001"));
        imp.strConsultaRecuperacion = "SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NOMBRE";
    };
    baseDatos(dir.str() + "/iva/QM610W08.MDB", {{"12345678Z", "ZUBIRI ANA", true}});
    registrar("RL08", dir.str() + "/iva");
    std::string titulo;
    {
        // The inner block ends this handler before the next one is created; two alive at once
        // would both answer the same window.
        AlMostrar lista([&](QWidget& w) {
            titulo = w.windowTitle().toStdString();
            AlMostrar::pulsar(w, "&Utzi");
        });
        ClsImportador imp;
        configurarIva(imp);
        Collection importados;
        EXPECT_TRUE(imp.booRecuperarDeclarantes(importados));
    }
    EXPECT_EQ(titulo, "Aitortzaileen hautaketa BEZ");
    // Discards whatever the first half showed, so that the last check sees only the boxes of the
    // second.
    Cajas();

    // A database whose persons have no names.
    fs::remove(dir.str() + "/iva/QM610W08.MDB");
    {
        auto db = platform::db::CreateDatabase(dir.str() + "/iva/QM610W08.MDB");
        // The table exists but lacks NOMBRE, which the query reads, so the failure comes from the
        // query and not from a missing file.
        db->Execute("CREATE TABLE PERSONAS (NIF TEXT)");
        db->Close();
    }
    // The refusal must come before the list opens. A window that does appear fails the test and is
    // closed, so the call can still end.
    AlMostrar ninguna([&](QWidget& w) {
        ADD_FAILURE() << "no window expected";
        w.close();
    });
    ClsImportador imp;
    configurarIva(imp);
    Collection importados;
    EXPECT_FALSE(imp.booRecuperarDeclarantes(importados));
    EXPECT_EQ(importados.Count(), 0);
    // Comparing the whole list also proves that there was exactly one box, with title and text
    // both from the Basque messages.
    EXPECT_EQ(Cajas(), (std::vector<std::string>{Mensaje("IMPORTAR", 5, "E") + ": " +
                                                 Mensaje("IMPORTAR", 11, "E")}));
}

TEST_F(Importador, NothingToPickOrNothingPickedImportsNothing) {
    struct Caso {
        const char* nombre;
        bool personas;
        bool desmarcar;
    };
    // The two cases reach an empty result differently: with no persons there is nothing to show,
    // and with one person the user unmarks it and accepts.
    const Caso casos[] = {{"no persons", false, false}, {"everything unmarked", true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.personas) {
            baseDatos(dir.str() + "/190/QM520W08.MDB", {{"12345678Z", "ZUBIRI ANA", true}},
                      "RETENEDOR");
        } else {
            baseDatos(dir.str() + "/190/QM520W08.MDB", {}, "RETENEDOR");
        }
        registrar("RP08", dir.str() + "/190");
        AlMostrar lista([&](QWidget& w) {
            if (c.desmarcar) AlMostrar::pulsar(w, "&Desmarcar Todos");
            AlMostrar::pulsar(w, "&Aceptar");
        });
        ClsImportador imp;
        configurar(imp, "190");
        Collection importados;
        EXPECT_TRUE(imp.booRecuperarDeclarantes(importados));
        EXPECT_EQ(importados.Count(), 0);
        // With no persons the list is not shown at all, hence 0 runs of the handler against 1.
        EXPECT_EQ(lista.veces, c.personas ? 1 : 0);
    }
}

TEST_F(Importador, ADeclarantWithoutANameIsNotSaved) {
    ClsImportador imp;
    configurar(imp, "190");
    Collection importados;
    importados.Add(
        Variant(conjunto({{"DECLARANTE", objeto("DECLARANTE", {{"NIF", "12345678Z"}})}})));
    // The declarant has a tax id but no name. It is skipped without a box, and the result is still
    // true.
    EXPECT_TRUE(imp.booCargadeTablas(importados));
    EXPECT_EQ(Contar("PERSONAS"), 0);
    EXPECT_TRUE(Cajas().empty());
}

// --- the pick-list ---

class ListaDeclarantes : public presentacion_test::Escenario {
protected:
    // Builds rows in the form the list takes: two values without keys, the tax id at position 1
    // and the name at 2.
    static CollectionPtr personas(std::initializer_list<std::pair<const char*, const char*>> p) {
        auto c = Collection::make();
        for (const auto& [nif, nombre] : p) {
            auto f = Collection::make();
            f->Add(Variant(nif));
            f->Add(Variant(nombre));
            c->Add(Variant(f));
        }
        return c;
    }
    // Returns the chosen tax ids in the order the form holds them; collections count from 1.
    static std::vector<std::string> elegidos(F_ELEGIR_DECLARANTES& f) {
        std::vector<std::string> r;
        for (int32_t i = 1; i <= f.colNifsSeleccionados->Count(); ++i)
            r.push_back(f.colNifsSeleccionados->Item(i).toCollection()->Item(1).toString());
        return r;
    }
};

TEST_F(ListaDeclarantes, TogglesAndAccepts) {
    // conmutar is how often the toggle button is pressed, and mensajeBoton the message its caption
    // must then match: 7 after one press, 8 after two.
    struct Caso {
        const char* nombre;
        int conmutar;
        std::vector<std::string> esperados;
        int mensajeBoton;
    };
    const Caso casos[] = {
        {"accept at once", 0, {"B", "A", "C"}, 8},
        {"all unmarked", 1, {}, 7},
        {"marked again", 2, {"B", "A", "C"}, 8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        F_ELEGIR_DECLARANTES f;
        f.colNifs = personas({{"B", "BETA"}, {"A", ""}, {"C", "GAMMA"}});
        f.Load();
        // List entries count from 0, so this is the second person, whose empty name leaves the tax
        // id and the two blanks.
        EXPECT_EQ(f.LstElegir().List(1), "A  ");
        EXPECT_EQ(f.Cmd(2).Caption(), "&Desmarcar Todos");
        for (int i = 0; i < c.conmutar; ++i) f.Cmd_Click(2);
        if (c.conmutar) {
            EXPECT_EQ(f.Cmd(2).Caption(), Mensaje("PAN", c.mensajeBoton));
        }
        f.Cmd_Click(0);
        EXPECT_TRUE(f.booAceptado);
        // The order B, A, C is that of the rows given: the list does not sort.
        EXPECT_EQ(elegidos(f), c.esperados);
    }
    F_ELEGIR_DECLARANTES cancelada;
    cancelada.colNifs = personas({{"A", "ALFA"}});
    cancelada.Load();
    cancelada.Cmd_Click(1);
    EXPECT_FALSE(cancelada.booAceptado);
    // A was marked when the list opened, yet cancelling hands over an empty collection, not a null
    // one.
    EXPECT_EQ(cancelada.colNifsSeleccionados->Count(), 0);
}

// The list chooses its entries one by one from the keys too, and only Space chooses or
// unchooses: the focus brought into the list with Tab (onto the first entry) and moved by Down
// or by a typed character, which takes it to the next declarant whose tax id begins with it,
// chooses nothing, nor does Ctrl+A; Space then chooses or unchooses the declarant that the focus
// reached. So with every declarant marked, as the list opens, and with every one unmarked by
// "Desmarcar Todos".
TEST_F(ListaDeclarantes, OnlySpaceChoosesTheDeclarantsTheKeysReach) {
    struct Caso {
        const char* nombre;
        bool desmarcados;
        std::vector<QKeyCombination> teclas;
        std::vector<std::string> esperados;
    };
    // The focus starts on 22222222J. Down takes it to 11111111H, so Space there chooses that one;
    // typing 2 stays on the first, so Space with all marked leaves the other two.
    const Caso casos[] = {
        {"Down", true, {Qt::Key_Down}, {}},
        {"Down and Space", true, {Qt::Key_Down, Qt::Key_Space}, {"11111111H"}},
        {"3 and Space", true, {Qt::Key_3, Qt::Key_Space}, {"33333333P"}},
        {"Ctrl+A", true, {Qt::CTRL | Qt::Key_A}, {}},
        {"2", false, {Qt::Key_2}, {"22222222J", "11111111H", "33333333P"}},
        {"1 and 3", false, {Qt::Key_1, Qt::Key_3}, {"22222222J", "11111111H", "33333333P"}},
        {"2 and Space", false, {Qt::Key_2, Qt::Key_Space}, {"11111111H", "33333333P"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        F_ELEGIR_DECLARANTES f;
        f.colNifs = personas({{"22222222J", "BETA"}, {"11111111H", ""}, {"33333333P", "GAMMA"}});
        // Shown modeless so that the call returns and the test can send the keys itself.
        f.Show(ui::vbModeless);
        QApplication::setActiveWindow(f.window());
        // "Desmarcar Todos", pressed with Space, or not, then Tab on to the list.
        f.Cmd(2).SetFocus();
        if (c.desmarcados) QTest::keyClick(f.Cmd(2).widget(), Qt::Key_Space);
        // Fixes the starting point, 0 or 3 chosen, so that the final result depends only on the
        // keys sent to the list.
        ASSERT_EQ(f.LstElegir().SelCount(), c.desmarcados ? 0 : 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), f.LstElegir().widget());
        for (const QKeyCombination k : c.teclas)
            QTest::keyClick(f.LstElegir().widget(), k.key(), k.keyboardModifiers());
        f.Cmd_Click(0);
        EXPECT_TRUE(f.booAceptado);
        EXPECT_EQ(elegidos(f), c.esperados);
    }
}

TEST_F(ListaDeclarantes, BasqueCaptionsAndResizing) {
    F_ELEGIR_DECLARANTES f;
    f.strIdioma = "E";
    f.colNifs = personas({{"A", "ALFA"}});
    f.Load();
    EXPECT_EQ(f.Cmd(0).Caption(), "&Onartu");
    EXPECT_EQ(f.Cmd(1).Caption(), "&Utzi");
    EXPECT_EQ(f.Cmd(2).Caption(), Mensaje("PAN", 8, "E"));
    // Positions before the resize, against which the moved buttons and the narrower list are
    // measured.
    const double izq = f.Cmd(1).Left(), arriba = f.Cmd(1).Top(), ancho = f.LstElegir().Width();
    const double anchoVentana = f.Width(), altoVentana = f.Height();
    f.Show(ui::vbModeless);
    QApplication::processEvents();
    f.setWidth(f.Width() - 600);
    f.setHeight(f.Height() - 300);
    QApplication::processEvents();
    // The buttons keep their distances from the right and bottom edges; the list shrinks.
    const double dW = anchoVentana - f.Width(), dH = altoVentana - f.Height();
    // Without a real reduction in width the comparisons below would also hold for a form that
    // ignores resizing.
    EXPECT_GT(dW, 0);
    EXPECT_NEAR(f.Cmd(1).Left(), izq - dW, 15);
    EXPECT_NEAR(f.Cmd(1).Top(), arriba - dH, 15);
    EXPECT_NEAR(f.LstElegir().Width(), ancho - dW, 15);
    f.Unload();
}

// --- the locator ---

TEST_F(ListaDeclarantes, LocatorAcceptsOnlyAnExistingFileWithTheExpectedName) {
    // The content is no database: the locator itself looks only at the file's name and existence,
    // and the importer checks the tables later.
    const std::string esperado = dir.write("a/QM480W07.MDB", "x");
    dir.write("b/qm480w07.mdb", "x");
    dir.write("b/OTRO.MDB", "x");
    struct Caso {
        const char* nombre;
        std::string escrito;
        bool aceptado;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"the proposal itself", esperado, true, nullptr},
        {"another case and blanks", " " + dir.str() + "/b/qm480w07.mdb ", true, nullptr},
        {"another name", dir.str() + "/b/OTRO.MDB", false,
         "Nombre de Fichero incorrecto. 'QM480W07.MDB'"},
        {"missing", dir.str() + "/c/QM480W07.MDB", false, "No existe el fichero."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        F_BUSCAR_BD f;
        f.strBDE = esperado;
        f.strAplicacion = "Modelo 110, 111";
        f.strIdioma = "E";  // the previous-year mode stays Spanish
        f.Load();
        EXPECT_EQ(f.Caption(), "Modelo 110, 111 - Recuperación de datos de la versión anterior.");
        EXPECT_EQ(f.Cmd(1).Caption(), "&Aceptar");
        EXPECT_TRUE(f.Lbl(1).Visible() || !f.isLoaded());
        f.Txt().setText(c.escrito);
        Cajas();
        f.Cmd_Click(1);
        EXPECT_EQ(f.booAceptado, c.aceptado);
        const auto cajas = Cajas();
        if (c.aceptado) {
            EXPECT_TRUE(cajas.empty());
            // The path is handed back as typed, so in the second case it still carries its leading
            // and trailing blanks.
            EXPECT_EQ(f.strBDE, c.escrito);
        } else {
            ASSERT_EQ(cajas.size(), 1u);
            EXPECT_EQ(cajas[0], f.Caption() + ": " + c.mensaje);
            // A refused path does not replace the proposal, and the form stays not accepted.
            EXPECT_EQ(f.strBDE, esperado);
        }
    }
}

TEST_F(ListaDeclarantes, LocatorImportModeAndBrowsing) {
    F_BUSCAR_BD f;
    f.strBDE = "/no/hay/QM520W08.MDB";
    f.booRecuperarAñoAnterior = false;
    f.strTitulo = "Título";
    f.strIdioma = "E";
    f.Load();
    EXPECT_EQ(f.Caption(), "Título");
    EXPECT_EQ(f.Lbl(0).Caption(), "");
    EXPECT_EQ(f.Cmd(0).Caption(), "&Bilatu");
    EXPECT_FALSE(f.Lbl(1).Visible());
    // No path stands for a cancelled file dialog, which must leave the text box as it was.
    boxes->answerPath(std::nullopt);
    f.Cmd_Click(0);
    EXPECT_EQ(f.Txt().Text(), "/no/hay/QM520W08.MDB");
    boxes->answerPath(std::string("/otra/QM520W08.MDB"));
    f.Cmd_Click(0);
    EXPECT_EQ(f.Txt().Text(), "/otra/QM520W08.MDB");
    // Here button 2 cancels, 1 accepts and 0 browses, unlike the pick-list, where 0 accepts and 1
    // cancels.
    f.Cmd_Click(2);
    EXPECT_FALSE(f.booAceptado);
}

}  // namespace
}  // namespace korva

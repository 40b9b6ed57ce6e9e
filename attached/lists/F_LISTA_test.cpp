// The stored-documents list over a copy of the attached documents' database: what it lists
// for a kind and a tax id, its two orders, the document picked, the empty list, the columns
// by kind and language, and the printed list.
#include "attached/lists/F_LISTA.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "attached/attached_testing.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "screens/clsControladorGrid.h"

namespace korva::attached {
namespace {

namespace ui = platform::ui;

// Four answers to requirements and one rectification request; by name the answers read
// 1, 4, 3, 2 and by tax id 2, 1, 3, 4.
class Lista : public attached_testing::Adjuntos {
protected:
    // The tax ids run against the names on purpose: ZUBIRI ANE has the lowest tax id and the last
    // name. The rectification request is number 7, outside the 1 to 4 of the answers, so a row of
    // the wrong kind would show at once.
    std::string filas() const override {
        return R"(
INSERT INTO PERSONAS (NIF, NOM) VALUES ('11111111H', 'ZUBIRI ANE'), ('22222222J', 'ARANA JON'),
  ('33333333P', 'MENDEZ LUIS'), ('44444444A', 'BARRIO MIREN');
INSERT INTO REQUERIMIENTO (SECUENCIA, NIF, CONCEPTO, EJERCICIO, PERIODO) VALUES
  (1, '22222222J', '110 Retenciones', 2007, '2'), (2, '11111111H', '111 Retenciones', 2008, '6'),
  (3, '33333333P', '110 Retenciones', 2008, '5'), (4, '44444444A', '110 Retenciones', 2006, '3');
INSERT INTO RECTIFICACION (SECUENCIA, NIF, CONCEPTO, EJERCICIO, PERIODO) VALUES
  (7, '11111111H', '110 Retenciones', 2007, '4');
)";
    }

    // Kinds default to false, so a test names just the one it wants, as in {.req = true}.
    struct Tipo {
        bool rect = false, req = false, recu = false;
    };
    // The arguments come by value because Inicializar takes non-const references and needs
    // variables to bind to. The window is shown without vbModal, so the call returns while it is
    // still open and the caller unloads it.
    std::unique_ptr<F_LISTA> abrir(Tipo t, std::string nif = "", std::string idioma = "C") {
        auto f = std::make_unique<F_LISTA>();
        std::string titulo = "Contestación";
        f->Inicializar(t.rect, t.req, t.recu, nif, titulo, idioma);
        f->Show();
        return f;
    }
    // Row 0 holds the headings, so the data is read from row 1.
    static std::vector<std::string> columna(F_LISTA& f, int32_t c) {
        std::vector<std::string> out;
        for (int32_t r = 1; r < f.grdLista().Rows(); ++r)
            out.push_back(f.grdLista().TextMatrix(r, c));
        return out;
    }
    // The selection goes through the controller, since the tests read it back from there with
    // lngFilaSeleccionada. Rows count from 1.
    static void seleccionar(F_LISTA& f, int32_t fila) {
        f.objControladorGrid().SeleccionarFilaGrid(f.grdLista(), fila);
    }
};

TEST_F(Lista, ListsTheDocumentsOfTheKindByNameOrOfOneTaxpayer) {
    auto todos = abrir({.req = true});
    // The streamed text is evaluated only when the check fails, that is when something was shown,
    // so index 0 is not read from an empty list.
    EXPECT_TRUE(box->shown().empty()) << textos()[0];
    EXPECT_EQ(todos->Caption(), "Documentos guardados");
    EXPECT_EQ(columna(*todos, 1),
              (std::vector<std::string>{"ARANA JON", "BARRIO MIREN", "MENDEZ LUIS", "ZUBIRI ANE"}));
    EXPECT_EQ(columna(*todos, 6), (std::vector<std::string>{"1", "4", "3", "2"}));
    // Row 1 is document 1, stored with period '2'; the column shows the period's text instead of
    // that code.
    EXPECT_EQ(columna(*todos, 4)[0], "Primer trimestre");
    EXPECT_EQ(todos->grdLista().TextMatrix(0, 6), "Nº documento");
    EXPECT_EQ(todos->objControladorGrid().lngFilaSeleccionada(), 1);
    todos->Unload();

    // The blanks around the tax id must not matter. This taxpayer also has rectification 7, so
    // getting 2 alone shows that kind and tax id both filter.
    auto uno = abrir({.req = true}, " 11111111H ");
    EXPECT_EQ(columna(*uno, 6), (std::vector<std::string>{"2"}));
    uno->Unload();

    auto rect = abrir({.rect = true});
    EXPECT_EQ(columna(*rect, 0), (std::vector<std::string>{"11111111H"}));
    rect->Unload();
}

TEST_F(Lista, TheOrderChangesBothWaysAndKeepsTheSelectedDocument) {
    auto f = abrir({.req = true});
    EXPECT_EQ(f->cmd(1).Caption(), mensaje(3));
    // BARRIO MIREN is second by name but has the highest tax id, so the same document must move
    // from row 2 to row 4 and back.
    seleccionar(*f, 2);  // document 4
    f->cmd_Click(1);
    EXPECT_EQ(columna(*f, 6), (std::vector<std::string>{"2", "1", "3", "4"}));
    EXPECT_EQ(f->objControladorGrid().lngFilaSeleccionada(), 4);
    // The button's caption follows the order in force: message 3 while sorted by name, message 4
    // while sorted by tax id.
    EXPECT_EQ(f->cmd(1).Caption(), mensaje(4));
    f->cmd_Click(1);
    EXPECT_EQ(columna(*f, 6), (std::vector<std::string>{"1", "4", "3", "2"}));
    EXPECT_EQ(f->objControladorGrid().lngFilaSeleccionada(), 2);
    EXPECT_EQ(f->cmd(1).Caption(), mensaje(3));
    EXPECT_TRUE(box->shown().empty());
    f->Unload();
}

TEST_F(Lista, ModifyAndDoubleClickPickTheSelectedDocumentAndLeavePicksNone) {
    struct Caso {
        const char* nombre;
        int32_t fila;
        std::function<void(F_LISTA&)> accion;
        int32_t secuencia;
    };
    // By name, row 4 holds document 2, so handing back the row instead of the document number
    // would fail. Leaving has a row selected too and must still give 0.
    const Caso kCasos[] = {
        {"modify", 3, [](F_LISTA& f) { f.cmd_Click(2); }, 3},
        {"double-click", 4, [](F_LISTA& f) { f.grdLista().onDblClick(); }, 2},
        {"leave", 3, [](F_LISTA& f) { f.cmd_Click(3); }, 0},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        auto f = abrir({.req = true});
        seleccionar(*f, c.fila);
        c.accion(*f);
        // The window is unloaded but the object lives on, which is how a caller can read
        // lngSecuencia afterwards.
        EXPECT_FALSE(f->isLoaded());
        EXPECT_EQ(f->lngSecuencia, c.secuencia);
    }
}

// By the keys: Tab goes from the grid to Modificar, Salir, the print and the order buttons,
// and back to the grid; Enter on Salir leaves; Escape closes nothing (no cancel button).
TEST_F(Lista, TabLeavesTheGridInTheWindowsOrderAndReachesSalir) {
    auto f = abrir({.req = true});
    // QApplication::focusWidget() is null while no window of the application is active, and the
    // key presses below are sent to it.
    QApplication::setActiveWindow(f->window());
    QWidget* grid = f->grdLista().widget();
    grid->setFocus();
    std::vector<QWidget*> vistos;
    // Five presses cover the four buttons and the return to the grid. Each goes to whichever
    // widget has the focus by then, so the real chain is followed.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        vistos.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget*> esperado = {
        f->control("cmd", 2).widget(), f->control("cmd", 3).widget(), f->control("cmd", 0).widget(),
        f->control("cmd", 1).widget(), grid};
    EXPECT_EQ(vistos, esperado);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(f->isLoaded());
    f->control("cmd", 3).SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(f->lngSecuencia, 0);
}

TEST_F(Lista, ShownModallyItHandsBackThePickedNumber) {
    F_LISTA f;
    bool rect = false, req = true, recu = false;
    std::string nif, titulo = "Contestación", idioma = "C";
    f.Inicializar(rect, req, recu, nif, titulo, idioma);
    // Once the window is up (its load processes window messages while it fills the grid).
    QTimer espera;
    espera.setInterval(10);
    // The modal Show below blocks, so the picking has to run from a timer inside its event loop.
    // Ticks before the window is visible do nothing, and the timer stops itself first so that the
    // pick happens once.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (!f.Visible()) return;
        espera.stop();
        seleccionar(f, 2);
        f.cmd_Click(2);
    });
    espera.start();
    f.Show(ui::vbModal);
    EXPECT_EQ(f.lngSecuencia, 4);
}

TEST_F(Lista, AnEmptyListOnlyLeaves) {
    // The fixture inserts no appeals, so this kind has nothing to list.
    auto f = abrir({.recu = true});
    EXPECT_TRUE(box->shown().empty());
    EXPECT_EQ(f->objControladorGrid().lngFilas(), 0);
    // No blank row shows selected.
    EXPECT_EQ(f->grdLista().RowHeight(1), 0);
    for (int32_t i : {0, 1, 2}) EXPECT_FALSE(f->cmd(i).Enabled()) << i;
    EXPECT_TRUE(f->cmd(3).Enabled());
    // The event is raised directly, without the disabled Modify button in between, so the
    // double-click has to cope with an empty list by itself.
    f->grdLista().onDblClick();
    EXPECT_TRUE(f->isLoaded());
    f->cmd_Click(3);
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(f->lngSecuencia, 0);
}

TEST_F(Lista, ColumnsFollowTheKindAndTheLanguage) {
    struct Caso {
        bool req;
        const char* idioma;
        std::vector<double> anchos;
    };
    // Column 4 has the period for "C" and column 5 for the other languages tried; column 6, the
    // document number, has width for requirements alone.
    const Caso kCasos[] = {
        {true, "C", {1000, 3000, 2000, 1000, 1700, 0, 1500, 0}},
        {false, "C", {1000, 3000, 2000, 1000, 1700, 0, 0, 0}},
        {true, "E", {1000, 3000, 2000, 1000, 0, 1700, 1500, 0}},
        {false, "X", {1000, 3000, 2000, 1000, 0, 1700, 0, 0}},
    };
    double anchoRect = 0, anchoReq = 0;
    for (const auto& c : kCasos) {
        SCOPED_TRACE(std::string(c.req ? "requirements " : "rectifications ") + c.idioma);
        auto f = abrir({.rect = !c.req, .req = c.req}, "", c.idioma);
        // Widths are kept in whole pixels of 15 twips.
        for (int32_t i = 0; i < 8; ++i)
            EXPECT_NEAR(f->grdLista().ColWidth(i), c.anchos[i], 15) << i;
        // One width of each kind is kept, both in "C", so that the difference comes from column 6
        // alone: 10200 against 8700 twips of columns, 1500 apart.
        if (std::string(c.idioma) == "C") (c.req ? anchoReq : anchoRect) = f->Width();
        if (c.req) {
            EXPECT_NEAR(f->cmd(3).Left(), 7800 + 1500, 15);
        }
        f->Unload();
    }
    EXPECT_NEAR(anchoReq - anchoRect, 1500, 15);
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(Lista, PrintsTheListedRowsLandscapeWithoutHiddenColumns) {
    auto& recording = platform::print::installRecordingPrinters();
    // A known title is set so that the check after printing can tell whether printing left another
    // one behind.
    ui::setAppTitle("Korva");
    auto f = abrir({.rect = true});
    f->cmd_Click(0);
    EXPECT_TRUE(box->shown().empty());
    EXPECT_EQ(ui::appTitle(), "Korva");
    // An assertion and not an expectation, because the next line indexes the first document.
    ASSERT_EQ(recording.documents().size(), 1u);
    const auto& doc = recording.documents()[0];
    ASSERT_FALSE(doc.pages.empty());
    EXPECT_EQ(doc.pages[0].orientation, platform::print::vbPRORLandscape);
    std::string todo;
    // The page's texts are joined so that one search covers the whole page.
    for (const auto& t : doc.pages[0].texts()) todo += t + "\n";
    EXPECT_NE(todo.find("SOLICITUDES DE RECTIFICACIÓN GUARDADAS"), std::string::npos) << todo;
    EXPECT_NE(todo.find("DOCUMENTOS LISTADOS: 1"), std::string::npos) << todo;
    EXPECT_NE(todo.find("11111111H"), std::string::npos);
    EXPECT_EQ(todo.find("Número"), std::string::npos);
    EXPECT_EQ(todo.find("Fecha de alta"), std::string::npos);
    for (const auto& item : doc.pages[0].items)
        if (item.kind == platform::print::RecordedItem::Text) {
            EXPECT_EQ(item.font.size, 7);
            break;
        }
    f->Unload();
    // The recording printers are installed globally, so the system ones go back for the tests that
    // follow.
    platform::print::installSystemPrinters();
}

}  // namespace
}  // namespace korva::attached

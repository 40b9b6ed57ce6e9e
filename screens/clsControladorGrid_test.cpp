/*
 * Tests how clsControladorGrid fills a FlexGrid from the store, picks the selected row, switches
 * dependent controls and prints the listing. GridTest registers columns, a condition, dependents
 * and a selection field, then ties the controller to the form with Inicializar, and the tests
 * drive it through CargarGrid or ImprimirFlexGrid. The loading tests look at the grid, at Datos
 * and at the message boxes. The printing tests swap the process-wide printers for recording ones
 * and put the system printers back at the end.
 */
#include "screens/clsControladorGrid.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "platform/print/printer.h"
#include "platform/ui/flexgrid.h"
#include "screens/screens_testing.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using platform::Collection;
using screens_test::ScreensTest;

// A form with the grid and the two kinds of dependent the controller must find: a plain button and
// member 1 of a control array. The two rows are one fixed header and one blank row; with no fixed
// columns, grid column 0 is the first data column.
class F_DOCS : public ui::Form {
public:
    F_DOCS() : Form("F_DOCS") {
        grid = &add<ui::FlexGrid>("grdDocs");
        grid->setCols(4);
        grid->setRows(2);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        add<ui::CommandButton>("cmdAbrir");
        add<ui::CommandButton>("cmd", 1);
    }
    ui::FlexGrid* grid;
};

// Holds a controller set up for the list LISTA_DOCS, restricted to one NIF and ordered by NUMERO
// through orden, which the tests hand to CargarGrid.
class GridTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        ASSERT_TRUE(conexiones.booCargarConexiones(almacen));
        ASSERT_TRUE(cargarPantallas());
        // The controller counts columns from 1 and the grid from 0: column 3 here is ColWidth(2)
        // in the checks, and column 4 is ColAlignment(3).
        controlador.AddColumna(3, 0, 0);  // the concept is hidden
        controlador.AddColumna(4, 1200, ui::flexAlignRightCenter);
        controlador.AddCondicionConsulta("NIF", "=", std::string("11111111H"));
        // Index -1 stands for a control outside an array; the next call names member 1 of the
        // array cmd.
        controlador.AddControlDependiente("cmdAbrir", -1);
        controlador.AddControlDependiente("cmd", 1);
        // Column 2 is NUMERO, so the values given to ValoresSeleccion_ADD are matched against the
        // document number.
        controlador.AddCampoSeleccion(2);
        controlador.Inicializar(pantallas, conexiones, almacen, catalogo, form, "LISTA_DOCS",
                                "DOC_ITEM", "C", *form.grid);
        orden.Add(std::string("NUMERO"));
        // Boxes raised during the set-up are dropped, so that boxes() in a test lists what its own
        // steps raise.
        box->clear();
    }
    // Reads a grid row as displayed, hidden columns included, which is why the concept appears in
    // the expected rows.
    std::vector<std::string> fila(int32_t r) {
        std::vector<std::string> out;
        for (int32_t c = 0; c < form.grid->Cols(); ++c) out.push_back(form.grid->TextMatrix(r, c));
        return out;
    }

    clsGestorConexSQL conexiones;
    clsControladorGrid controlador;
    F_DOCS form;
    Collection orden;
};

TEST_F(GridTest, LoadsTheRowsOfTheConditionAndSelectsThePreviousRowAgain) {
    controlador.ValoresSeleccion_RESET();
    // The value 2 is a NUMERO, not a position; here both give row 2, because the numbers 1 to 3
    // come in order below the header.
    controlador.ValoresSeleccion_ADD(int32_t(2));
    controlador.CargarGrid(orden);
    EXPECT_TRUE(boxes().empty());
    ASSERT_EQ(controlador.lngFilas(), 3);
    // One fixed header row plus three data rows.
    EXPECT_EQ(form.grid->Rows(), 4);
    EXPECT_EQ(fila(0), (std::vector<std::string>{"NIF", "Número", "Concepto", "Importe"}));
    EXPECT_EQ(fila(1), (std::vector<std::string>{"11111111H", "1", "BAJA", "10,00"}));
    EXPECT_EQ(fila(3), (std::vector<std::string>{"11111111H", "3", "ALTA", "1.234,50"}));
    EXPECT_EQ(controlador.lngFilaSeleccionada(), 2);
    // The selection reaches the last column, 3, so the whole row shows as selected.
    EXPECT_EQ(form.grid->ColSel(), 3);
    EXPECT_EQ(controlador.Datos->Item(2).toCollection()->Item("CONCEPTO").toString(), "CAMBIO");
    EXPECT_EQ(form.grid->ColWidth(2), 0);
    EXPECT_EQ(form.grid->ColAlignment(3), ui::flexAlignRightCenter);
    EXPECT_TRUE(form.control("cmdAbrir").Enabled());

    // Too few selection values: row 1 stays selected; Basque headers.
    controlador.ValoresSeleccion_RESET();
    // The same grid is loaded a second time, so this also checks that the headers are written
    // again on a reload.
    controlador.strIdioma = "E";
    controlador.CargarGrid(orden);
    EXPECT_EQ(controlador.lngFilaSeleccionada(), 1);
    EXPECT_EQ(form.grid->TextMatrix(0, 1), "Zenbakia");
}

TEST_F(GridTest, AConditionWithoutValueListsNoRowsAndDisablesTheDependents) {
    controlador.RemoveCondicionConsulta("NIF");
    controlador.AddCondicionConsulta("NIF", "=", std::string(""), "NIF");
    controlador.CargarGrid(orden);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(controlador.lngFilas(), 0);
    // The grid keeps its header and one blank row even with no data, so Rows() is 2 while
    // lngFilas() is 0.
    EXPECT_EQ(form.grid->Rows(), 2);
    EXPECT_EQ(fila(1), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(controlador.lngFilaSeleccionada(), 1);
    // The empty row that the grid keeps does not show as a selected blank row.
    EXPECT_EQ(form.grid->RowHeight(1), 0);
    EXPECT_FALSE(form.control("cmdAbrir").Enabled());
    EXPECT_FALSE(form.control("cmd", 1).Enabled());

    // Another tax id lists its own rows; the later condition on a property wins.
    controlador.AddCondicionConsulta("NIF", "=", std::string("22222222J"), "NIF");
    controlador.RemoveCondicionConsulta("NIF");
    controlador.CargarGrid(orden);
    ASSERT_EQ(controlador.lngFilas(), 1);
    EXPECT_EQ(fila(1)[2], "O'NEIL");
    // The height of 0 given to the blank row must be undone once row 1 holds data again.
    EXPECT_GT(form.grid->RowHeight(1), 0);
    EXPECT_TRUE(form.control("cmdAbrir").Enabled());
}

TEST_F(GridTest, AReloadFromAMessageOfARunningLoadIsRefused) {
    // A reload that a window message starts while rows are being read would mix two loads.
    bool booRecargado = false;
    // A timer of 0 ms fires as soon as events are processed. It captures locals by reference, so
    // it has to run before the test ends.
    QTimer::singleShot(0, [&] {
        booRecargado = true;
        controlador.CargarGrid(orden);
    });
    controlador.CargarGrid(orden);
    // Shows that the timer really fired inside the load; without this check the row counts below
    // would also hold if no event had been processed.
    EXPECT_TRUE(booRecargado);
    EXPECT_EQ(controlador.lngFilas(), 3);
    EXPECT_EQ(form.grid->Rows(), 4);
}

TEST_F(GridTest, PrintsAFramedListingOfTheVisibleColumns) {
    auto& recording = platform::print::installRecordingPrinters();
    controlador.CargarGrid(orden);
    Collection totales;
    // The blanks and lower case check that a total column is matched to IMPORTE regardless of
    // both.
    totales.Add(std::string(" importe "));
    ui::setAppTitle("Korva");
    controlador.ImprimirFlexGrid("Documentos", "del nif", *form.grid, *controlador.Datos, catalogo,
                                 "DOC_ITEM", "C", totales, true);
    EXPECT_TRUE(boxes().empty());
    // The application title must be the same after printing, although the job carries its own
    // name.
    EXPECT_EQ(ui::appTitle(), "Korva");
    ASSERT_EQ(recording.documents().size(), 1u);
    const auto& doc = recording.documents()[0];
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.jobName, "Documentos");
    ASSERT_FALSE(doc.pages.empty());
    EXPECT_EQ(doc.pages[0].orientation, platform::print::vbPRORLandscape);
    const std::string guiones(39, '-');  // " NIF      ", " Núme", " " and 13 places, and 10
    // Titles are centred in the 39 places: DOCUMENTOS has 10 letters, so 14 blanks go before it
    // and 15 after. Rows start with a number of 5 places, "Número" is cut to the 4 places of its
    // column, and the hidden concept is left out. The total is 10,00 + 0,00 + 1.234,50 = 1.244,50.
    const std::vector<std::string> esperado = {guiones,
                                               "              DOCUMENTOS               ",
                                               "                DEL NIF                ",
                                               "      NIF       Núme       Importe",
                                               guiones,
                                               "   1. 11111111H 1            10,00",
                                               "   2. 11111111H 2             0,00",
                                               "   3. 11111111H 3         1.234,50",
                                               guiones,
                                               "                          1.244,50",
                                               guiones};
    EXPECT_EQ(recording.lines(), esperado);
    const auto& items = doc.pages[0].items;
    ASSERT_GE(items.size(), 6u);
    // Items follow the order of the lines: 3 is the column header and 5 the first data row,
    // printed at size 7 because the call gives no size.
    EXPECT_TRUE(items[3].font.bold);
    EXPECT_FALSE(items[5].font.bold);
    EXPECT_EQ(items[5].font.size, 7);
    platform::print::installSystemPrinters();
}

TEST_F(GridTest, AnEmptyListPrintsOnlyTheHeaderAndNoTotals) {
    auto& recording = platform::print::installRecordingPrinters();
    Collection vacia, totales;
    totales.Add(std::string("IMPORTE"));
    // The list passed in is what gets printed, not the contents of the grid; the grid supplies the
    // columns.
    controlador.ImprimirFlexGrid("", "sin titulo", *form.grid, vacia, catalogo, "DOC_ITEM", "C",
                                 totales, false, 9);
    const auto lines = recording.lines();
    // One line precedes the header here, against three in the titled listing, and the requested
    // total adds no line because there are no rows.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "      NIF       Núme       Importe");
    EXPECT_EQ(recording.documents()[0].pages[0].items[0].font.size, 9);
    platform::print::installSystemPrinters();
}

}  // namespace
}  // namespace korva

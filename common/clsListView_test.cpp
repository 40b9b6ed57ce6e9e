/*
 * Drives the list view wrapper against a real control on a test form and checks what the control,
 * the settings file, the message boxes and the listings hold afterwards. A shared fixture owns the
 * form, a temporary folder and access to the recorded message boxes, and its helper fills the list
 * with three columns, the middle one hidden, and four rows. Many tests start from that fill, act
 * through the wrapper and read the result back from the control. The printing tests add a fixed
 * clock and recording printers, so that a listing can be compared line by line; their teardown
 * puts both back, because these settings outlast the test object.
 */
#include "common/clsListView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/core/date.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/print/printer.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
namespace ui = platform::ui;
namespace ini = platform::ini;
namespace print = platform::print;

// As a base class it is constructed before the fixture's members, so the Qt application exists
// before the form and its list are built.
struct WithQtApp {
    WithQtApp() { testing::ensureQtApp(); }
};

// Builds one row without keys. Each value is stored as a text, also "3" or "12,50", so a test that
// needs real numbers or dates has to fill its own collection.
platform::CollectionPtr fila(std::initializer_list<const char*> valores) {
    auto c = Collection::make();
    for (const char* v : valores) c->Add(std::string(v));
    return c;
}

// The wrapper is not part of the fixture: each test creates its own, and some attach two of them
// or a second form.
class clsListViewTest : public ::testing::Test, WithQtApp {
protected:
    void SetUp() override {
        box = &testing::sink();
        platform::fs::setProgramFolder(dir.str());
    }
    // An empty clock ends the fixed time that a derived fixture may have set, so it cannot reach
    // the next test.
    void TearDown() override { platform::setClock({}); }
    // Joins title and text of each box as "title|text", so that one comparison covers both and
    // their order.
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& b : box->shown()) out.push_back(b.title + "|" + b.text);
        return out;
    }
    // Three columns (name, hidden code, amount) and four rows.
    void llenar(clsListView& w) {
        // Sorting is off here, so the rows keep the order in which they are added. An ASSERT in
        // this helper leaves only the helper; the calling test goes on with a partly filled list.
        w.Conectar(lvw, true, false, false);
        // The last argument, the tag, is the column's width in characters when the list is
        // printed: 12 here and 8 for the amount.
        ASSERT_TRUE(w.booAgregarColumna("Nombre", 2400, 1, true, 0, "12"));
        ASSERT_TRUE(w.booAgregarColumna("Código", -1, -1, false));
        ASSERT_TRUE(w.booAgregarColumna("Importe", 1200, 1, true, 0, "8"));
        for (auto [clave, nombre, importe] : {std::tuple{"A1", "Pérez", "12,50"},
                                              {"B2", "Alonso", "3"},
                                              {"C3", "Zubia", "100"},
                                              {"D4", "Ibarra", "7,25"}}) {
            // A row needs a value for the hidden column too, because values are matched to columns
            // by position; without "oculto" the amount would fall on the hidden column.
            auto f = fila({nombre, "oculto", importe});
            ASSERT_TRUE(w.booAgregarFila(*f, clave));
        }
    }
    // Reads one column from top to bottom as shown: 0 is the row's own text, 1 and up are its
    // sub-items. Hidden columns do not count, so the amount is sub-item 1.
    std::vector<std::string> columna(int32_t sub) {
        std::vector<std::string> out;
        for (int32_t i = 1; i <= lvw.ListItemCount(); ++i)
            out.push_back(sub == 0 ? lvw.ListItems(i).Text() : lvw.ListItems(i).SubItems(sub));
        return out;
    }
    // The order of these members matters: lvw refers to a control created in form, so form has to
    // be declared before it.
    testing::TempDir dir;
    ui::Form form{"frmLista"};
    ui::ListView& lvw = form.add<ui::ListView>("lstPresentacion");
    ui::ScriptedSink* box = nullptr;
};

TEST_F(clsListViewTest, ConnectingSetsUpTheListAndItsSettingsFile) {
    clsListView a;
    a.Conectar(lvw);
    EXPECT_EQ(a.strFicheroConfiguracion, platform::fs::userSettingsFile("lstPresentacion.INI"));
    EXPECT_FALSE(lvw.GridLines());  // without initialisation nothing changes
    EXPECT_EQ(lvw.View(), ui::lvwIcon);
    clsListView b;
    // A path set before Conectar is kept; only an empty one is filled with the user's own file.
    b.strFicheroConfiguracion = "/otro/sitio.ini";
    b.Conectar(lvw, true, true, true);
    EXPECT_EQ(b.strFicheroConfiguracion, "/otro/sitio.ini");
    EXPECT_TRUE(lvw.GridLines());
    EXPECT_EQ(lvw.View(), ui::lvwReport);
    EXPECT_TRUE(lvw.Sorted());
    EXPECT_TRUE(lvw.MultiSelect());
    EXPECT_FALSE(lvw.HideSelection());
    EXPECT_EQ(lvw.LabelEdit(), ui::lvwManual);
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(clsListViewTest, ColumnsGetKeysRecordsAndHeaders) {
    clsListView w;
    llenar(w);
    EXPECT_EQ(w.colColumnas().Count(), 3);
    // Keys count from 0 over all columns, hidden ones included: Nombre is K_0, Código K_1, Importe
    // K_2. That is why the second header carries K_2 below.
    EXPECT_EQ(w.colColumnas().Key(2), "K_1");
    EXPECT_FALSE(w.colColumnas().Item("K_1").toCollection()->Item("VISIBLE").toBool());
    ASSERT_EQ(lvw.ColumnHeaderCount(), 2);  // the hidden column has no header
    EXPECT_EQ(lvw.ColumnHeaders(1).Alignment(), ui::lvwColumnLeft);  // first: always left
    EXPECT_EQ(lvw.ColumnHeaders(2).Alignment(), ui::lvwColumnRight);
    EXPECT_EQ(lvw.ColumnHeaders(2).Key(), "K_2");
    EXPECT_EQ(lvw.ColumnHeaders(2).Tag(), "8");
    EXPECT_EQ(lvw.ColumnHeaders(2).Width(), 1200);
    // Clear removes the rows and leaves the headers, so the next column becomes header 3.
    w.Clear();
    EXPECT_EQ(lvw.ListItemCount(), 0);
    ASSERT_TRUE(w.booAgregarColumna("Cuarta"));
    EXPECT_EQ(lvw.ColumnHeaders(3).Key(), "K_3");   // the counter is never reset
    EXPECT_EQ(lvw.ColumnHeaders(3).Width(), 1440);  // the control's default
    w.AlineacionColumna(3, 2);
    EXPECT_EQ(lvw.ColumnHeaders(3).Alignment(), ui::lvwColumnCenter);
    w.AnchoColumna(3, 999);
    EXPECT_EQ(lvw.ColumnHeaders(3).Width(), 999);
    // There is no header 9: the call reports the failure in message boxes and does not throw.
    w.AlineacionColumna(9, 1);
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_EQ(box->shown()[0].title, "Alineacion Columna");
}

TEST_F(clsListViewTest, RowsTakeTheirValuesByPosition) {
    clsListView w;
    llenar(w);
    EXPECT_EQ(columna(0), (std::vector<std::string>{"Pérez", "Alonso", "Zubia", "Ibarra"}));
    EXPECT_EQ(lvw.ListItems(1).SubItems(1), "12,50");  // the hidden value was dropped
    // A row may be shorter than the columns. Its empty text is shown as one blank, and the cells
    // without a value stay empty.
    auto corta = fila({""});
    EXPECT_TRUE(w.booAgregarFila(*corta));
    EXPECT_EQ(lvw.ListItems(5).Text(), " ");
    EXPECT_EQ(lvw.ListItems(5).SubItems(1), "");
    // Five values meet three columns: "x" is the row's text, "y" is dropped with the hidden
    // column, "z" lands in sub-item 1, and "sobra" has no column left. The call returns false, yet
    // the row stays as number 6.
    auto larga = fila({"x", "y", "z", "sobra", "otra"});
    EXPECT_FALSE(w.booAgregarFila(*larga));
    EXPECT_EQ(lvw.ListItems(6).SubItems(1), "z");  // the cells before stay
    EXPECT_EQ(boxes().size(), 2u);
    EXPECT_EQ(box->shown()[0].title, "Agregar Fila");
    box->clear();
    // Row keys ignore case, so "a1" collides with "A1". This failure comes before a row exists,
    // and the count stays at 6.
    auto repetida = fila({"otro", "", "1"});
    EXPECT_FALSE(w.booAgregarFila(*repetida, "a1"));
    EXPECT_EQ(lvw.ListItemCount(), 6);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Agregar Fila|Key is not unique in collection"}));
}

struct NumberCase {
    const char* text;
    const char* shown;
};
// A number gets a dot between thousands and two decimals after a comma, "0" stays as it is, and a
// text that is no number passes unchanged. In "1.500,5" the dot is read as a thousands separator.
const NumberCase kNumbers[] = {{"1500", "1.500,00"},   {"-20", "-20,00"}, {"0", "0"},
                               {"0,50", "0,50"},       {"ABC", "ABC"},    {"2,5", "2,50"},
                               {"1.500,5", "1.500,50"}};

TEST_F(clsListViewTest, NumberDetectionFormatsWithSpanishSeparators) {
    clsListView w;
    w.Conectar(lvw, true);
    w.booAgregarColumna("Valor");
    for (const auto& c : kNumbers) {
        SCOPED_TRACE(c.text);
        auto f = fila({c.text});
        ASSERT_TRUE(w.booAgregarFila(*f, "", "", false, "", true));
        // Rows are appended, so the count is also the index of the newest one.
        EXPECT_EQ(lvw.ListItems(lvw.ListItemCount()).Text(), c.shown);
    }
}

TEST_F(clsListViewTest, ValuesOfEveryKindShowAsTheirTextsInAFillAndOutside) {
    // A number, a text, an empty text, an empty value and a date beside a hidden column; the
    // row before the fill is read column by column, the one in it by the fill's columns.
    clsListView w;
    w.Conectar(lvw, true);
    for (const char* titulo : {"Número", "Texto", "Vacío", "Nada", "Fecha"})
        ASSERT_TRUE(w.booAgregarColumna(titulo));
    ASSERT_TRUE(w.booAgregarColumna("Oculta", -1, -1, false));
    auto f = Collection::make();
    f->Add(int32_t(1500));
    f->Add(std::string("Pérez"));
    f->Add(std::string());
    f->Add(platform::Variant());
    f->Add(platform::Date::fromParts(2008, 12, 31));
    f->Add(std::string("oculto"));
    // Expected texts of the five visible columns. An empty text and an empty value both show as
    // one blank.
    const std::vector<std::string> vistos = {"1500", "Pérez", " ", " ",
                                             platform::Date::fromParts(2008, 12, 31).toString()};
    ASSERT_TRUE(w.booAgregarFila(*f, "antes"));
    w.IniciarCarga();
    ASSERT_TRUE(w.booAgregarFila(*f, "durante"));
    w.TerminarCarga();
    // The rows are looked up by key after the fill has ended, since the second one joins the list
    // only at TerminarCarga.
    for (const char* clave : {"antes", "durante"}) {
        SCOPED_TRACE(clave);
        ui::ListItem& item = lvw.ListItems(clave);
        EXPECT_EQ(item.Text(), vistos[0]);
        for (int32_t i = 1; i < 5; ++i) EXPECT_EQ(item.SubItems(i), vistos[size_t(i)]);
        // Five visible columns make one row text and four sub-items; the sixth value, of the
        // hidden column, adds none.
        EXPECT_EQ(item.ListSubItemCount(), 4);
    }
}

TEST_F(clsListViewTest, RowsCarryTagBoldColourAndIcons) {
    clsListView w;
    llenar(w);
    auto f = fila({"Nueva", "", "5"});
    // The icon is passed as a text: "3" arrives at the control as the number 3, while "carpeta"
    // further down stays a text, the name of an image.
    ASSERT_TRUE(w.booAgregarFila(*f, "E5", "3", true, "etiqueta", false, ui::rgb(255, 0, 0)));
    ui::ListItem& item = lvw.ListItems("E5");
    EXPECT_EQ(item.Tag(), "etiqueta");
    EXPECT_TRUE(item.Bold());
    // Bold and colour have to reach the sub-items as well, since each carries its own format.
    EXPECT_TRUE(item.ListSubItems(1).Bold());
    EXPECT_EQ(item.ListSubItems(1).ForeColor(), ui::rgb(255, 0, 0));
    EXPECT_EQ(item.Icon().toLong(), 3);
    EXPECT_FALSE(item.Selected());
    auto g = fila({"Otra", "", "6"});
    ASSERT_TRUE(w.booAgregarFila(*g, "F6", "carpeta"));
    EXPECT_EQ(lvw.ListItems("F6").SmallIcon().toString(), "carpeta");
    // Without a colour argument the cells show the list's own text colour.
    EXPECT_EQ(lvw.ListItems("F6").ListSubItems(1).ForeColor(), lvw.ForeColor());
}

TEST_F(clsListViewTest, SortingByColumnClicks) {
    clsListView w;
    llenar(w);
    // Sorting off: clicks change neither the order nor the titles.
    w.ColumnClick(lvw.ColumnHeaders(2));
    EXPECT_EQ(columna(0).front(), "Pérez");
    EXPECT_EQ(lvw.ColumnHeaders(2).Text(), "Importe");
    // Switched on, the list shows the order the clicks chose meanwhile.
    w.booPermitirOrdenar(true);
    // The amounts compare as texts, character by character: "100" comes before "12,50" because '0'
    // is less than '2', and "3" comes after both.
    EXPECT_EQ(columna(1), (std::vector<std::string>{"100", "12,50", "3", "7,25"}));
    w.OrdenarPorColumna(1);
    EXPECT_EQ(columna(0), (std::vector<std::string>{"Alonso", "Ibarra", "Pérez", "Zubia"}));
    EXPECT_EQ(lvw.ColumnHeaders(1).Text(), "Nombre +");
    w.ColumnClick(lvw.ColumnHeaders(2));
    EXPECT_EQ(lvw.ColumnHeaders(2).Text(), "Importe +");
    EXPECT_EQ(lvw.ColumnHeaders(1).Text(), "Nombre");
    // The second click in a row on the same column reverses the direction.
    w.ColumnClick(lvw.ColumnHeaders(2));
    EXPECT_EQ(lvw.ColumnHeaders(2).Text(), "Importe -");
    EXPECT_EQ(columna(1), (std::vector<std::string>{"7,25", "3", "12,50", "100"}));
    // A first click on another column keeps the direction.
    w.ColumnClick(lvw.ColumnHeaders(1));
    EXPECT_EQ(columna(0).front(), "Zubia");
}

// The row to select is given by its index before the deletion, and 0 stands for no row, both for
// the selection and for the answer.
struct NextCase {
    int32_t rows, selected, next;
};
// In order: the only row leaves nothing to select; a middle row gives way to the one after it; the
// last row to the one before it; without a selection there is no answer; the first of two rows
// gives way to the second.
const NextCase kNext[] = {{1, 1, 0}, {5, 3, 4}, {5, 5, 4}, {5, 0, 0}, {2, 1, 2}};

TEST_F(clsListViewTest, SelectionAndTheRowToSelectAfterADeletion) {
    for (const auto& c : kNext) {
        SCOPED_TRACE(std::to_string(c.rows) + "/" + std::to_string(c.selected));
        ui::Form f("frmSel");
        auto& lista = f.add<ui::ListView>("lvw");
        clsListView w;
        w.Conectar(lista, true);
        w.booAgregarColumna("C");
        for (int32_t i = 1; i <= c.rows; ++i) {
            auto v = fila({"x"});
            w.booAgregarFila(*v, "K" + std::to_string(i));
        }
        if (c.selected > 0) w.SeleccionarFila(c.selected);
        EXPECT_EQ(w.lngSigSel_AlBorrar(), c.next);
        EXPECT_EQ(w.strSigKey_AlBorrar(), c.next ? "K" + std::to_string(c.next) : "");
    }
    clsListView w;
    llenar(w);
    // With multiple selection on, selecting row 4 adds to row 2 instead of replacing it.
    lvw.setMultiSelect(true);
    w.SeleccionarFila(2);
    w.SeleccionarFila(4);
    Collection elegidos;
    // The 99 shows that the call appends: the selected rows follow it as items 2 and 3.
    elegidos.Add(99);
    ASSERT_TRUE(w.booElementosSeleccionados(elegidos));
    EXPECT_EQ(elegidos.Count(), 3);
    EXPECT_EQ(elegidos.Item(2).toLong(), 2);
    EXPECT_EQ(elegidos.Item(3).toLong(), 4);
    // With rows 2 and 4 selected the two methods answer differently: the index is that of row 2,
    // the key that of row 4.
    EXPECT_EQ(w.lngElementoSeleccionado(), 2);
    EXPECT_EQ(w.strKeyElementoSeleccionado(), "D4");
    w.SeleccionarTodos();
    EXPECT_EQ(w.lngElementos(), 4);
    Collection todos;
    w.booElementosSeleccionados(todos);
    EXPECT_EQ(todos.Count(), 4);
    // Ticks and selection are separate: all four rows are still selected, but only row 3 is
    // reported as ticked.
    lvw.setCheckboxes(true);
    lvw.ListItems(3).setChecked(true);
    Collection marcados;
    ASSERT_TRUE(w.booElementosCheckeados(marcados));
    EXPECT_EQ(marcados.Count(), 1);
    EXPECT_EQ(marcados.Item(1).toLong(), 3);
}

TEST_F(clsListViewTest, SelectingByKey) {
    clsListView w;
    llenar(w);
    // Blanks around the key and its case do not matter, so " c3 " finds C3.
    w.SeleccionarFilaPorKey(" c3 ");
    EXPECT_EQ(w.lngElementoSeleccionado(), 3);
    // With the second argument true an unknown key selects the first row; on an empty list, tested
    // below, it selects nothing and shows no message.
    w.SeleccionarFilaPorKey("nada", true);
    EXPECT_EQ(w.lngElementoSeleccionado(), 1);
    w.Clear();
    w.SeleccionarFilaPorKey("nada", true);
    EXPECT_EQ(w.lngElementoSeleccionado(), 0);
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(clsListViewTest, SettingsAreSavedAndRestoredFromTheSettingsFile) {
    const std::string file = dir.str() + "/QM480_2008.INI";
    // An entry that is not the list's own, written first to prove that saving leaves it alone.
    ini::writeString(file, "Opciones", "Idioma", "E");
    {
        clsListView w;
        w.strNombre = "DetallesFTP";
        w.strFicheroConfiguracion = file;
        llenar(w);
        // Changes the header directly, as dragging it would. The file must then hold 3000, not the
        // 2400 with which the column was defined.
        lvw.ColumnHeaders(1).setWidth(3000);
        w.booPermitirOrdenar(true);
        w.ColumnClick(lvw.ColumnHeaders(2));
        w.ColumnClick(lvw.ColumnHeaders(2));
        w.SeleccionarFilaPorKey("B2");
        // The test stores the selected key itself, in a section of its own, apart from what the
        // wrapper saves.
        ini::writeString(file, "Configuracion", "Elegido", w.strKeyElementoSeleccionado());
        std::string fichero;  // empty: the wrapper's file, handed back
        w.GuardarConfiguracion(fichero);
        EXPECT_EQ(fichero, file);
    }
    EXPECT_EQ(ini::readString(file, "DetallesFTP - Configuracion", "Sorted", ""), "S");
    // SortKey counts from 0, so 1 is the second header. Columnas counts headers, which leaves the
    // hidden column out and gives 2.
    EXPECT_EQ(ini::readString(file, "DetallesFTP - Configuracion", "SortKey", ""), "1");
    EXPECT_EQ(ini::readString(file, "DetallesFTP - Configuracion", "SortOrder", ""), "1");
    EXPECT_EQ(ini::readString(file, "DetallesFTP - Configuracion", "Columnas", ""), "2");
    EXPECT_EQ(ini::readString(file, "DetallesFTP - Columna1", "Ancho", ""), "3000");
    EXPECT_EQ(ini::readString(file, "DetallesFTP - Columna2", "Ancho", ""), "1200");
    EXPECT_EQ(ini::readString(file, "Opciones", "Idioma", ""), "E");  // other keys stay

    // A new window restores widths and sort from the file, and its selection by key.
    ui::Form otra("frmOtra");
    auto& lista = otra.add<ui::ListView>("lstPresentacion");
    clsListView w;
    w.strNombre = "DetallesFTP";
    w.Conectar(lista, true);
    // Set after Conectar, this path replaces the default one that Conectar has just filled in.
    w.strFicheroConfiguracion = file;
    w.booAgregarColumna("Nombre", 2400, 0, true, 0, "12");
    w.booAgregarColumna("Importe", 1200, 1, true, 0, "8");
    // Loaded after the columns exist, whose widths it sets, and before the rows, which then take
    // their sorted places as they arrive: descending by text, "3" comes before "12,50" and Alonso
    // is first.
    w.CargarConfiguracion();
    for (auto [clave, nombre, importe] :
         {std::tuple{"A1", "Pérez", "12,50"}, {"B2", "Alonso", "3"}}) {
        auto f = fila({nombre, importe});
        w.booAgregarFila(*f, clave);
    }
    EXPECT_EQ(lista.ColumnHeaders(1).Width(), 3000);
    EXPECT_TRUE(lista.Sorted());
    EXPECT_EQ(lista.SortKey(), 1);
    EXPECT_EQ(lista.SortOrder(), ui::lvwDescending);
    EXPECT_EQ(lista.ColumnHeaders(2).Text(), "Importe -");
    EXPECT_EQ(lista.ListItems(1).Text(), "Alonso");
    w.SeleccionarFilaPorKey(ini::readString(file, "Configuracion", "Elegido", ""));
    EXPECT_EQ(w.strKeyElementoSeleccionado(), "B2");

    // Saved with sorting off: "N", and the older sort keys stay in the file.
    w.booPermitirOrdenar(false);
    w.GuardarConfiguracion(file);
    EXPECT_EQ(ini::readString(file, "DetallesFTP - Configuracion", "Sorted", ""), "N");
    EXPECT_EQ(ini::readString(file, "DetallesFTP - Configuracion", "SortOrder", ""), "1");
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(clsListViewTest, LoadingReadsWhatTheFileHolds) {
    const std::string file = dir.str() + "/lista.ini";
    clsListView w;
    w.Conectar(lvw, true);
    w.booAgregarColumna("A", 1000);
    w.booAgregarColumna("B", 1000);
    w.booAgregarColumna("C", 1000);
    w.CargarConfiguracion(dir.str() + "/no_existe.ini");
    EXPECT_FALSE(lvw.Sorted());
    // This wrapper has no strNombre, so its sections carry no prefix. The value " s " is read
    // without its blanks and without regard to case.
    ini::writeString(file, "Configuracion", "Sorted", " s ");
    ini::writeString(file, "Configuracion", "SortKey", "2");
    // More columns than the list has, a width of 0 that must not be applied, and a width with a
    // decimal point. No SortOrder is written, and the title's "+" shows ascending order.
    ini::writeString(file, "Configuracion", "Columnas", "7");
    ini::writeString(file, "Columna1", "Ancho", "0");
    ini::writeString(file, "Columna2", "Ancho", "1234.5");
    w.CargarConfiguracion(file);
    EXPECT_TRUE(lvw.Sorted());
    EXPECT_EQ(lvw.SortKey(), 2);
    EXPECT_EQ(lvw.ColumnHeaders(3).Text(), "C +");
    EXPECT_EQ(lvw.ColumnHeaders(1).Width(), 1000);
    EXPECT_EQ(lvw.ColumnHeaders(2).Width(), 1234.5);
}

// --- printing ---

// The lines a recording printer received, with the empty lines between them (the line
// height of the printer's font apart).
std::vector<std::string> lineasImpresas(const print::Recording& rec, double alto) {
    // The index in the result is the line number: a text at y = 3 line heights goes to index 3,
    // and resize fills skipped lines with empty texts. Numbering starts again on each page, so
    // this suits listings of a single page.
    std::vector<std::string> out;
    for (const auto& page : rec.documents().back().pages)
        for (const auto& item : page.items) {
            if (item.kind != print::RecordedItem::Text) continue;
            size_t at = static_cast<size_t>(std::lround(item.y / alto));
            if (out.size() <= at) out.resize(at + 1);
            out[at] = item.text;
        }
    return out;
}

std::vector<std::string> lineasFichero(const std::string& path) {
    return platform::fs::readLines(path);
}

class ImprimirTest : public clsListViewTest {
protected:
    void SetUp() override {
        clsListViewTest::SetUp();
        // The date and time that the listing's heading prints, 31/12/2008 and 13:05:09.
        platform::setClock([] { return platform::Date::fromParts(2008, 12, 31, 13, 5, 9); });
        rec = &print::installRecordingPrinters();
    }
    void TearDown() override {
        clsListViewTest::TearDown();
        print::setPdfOutputFile({});
        print::installSystemPrinters();
    }
    print::Recording* rec = nullptr;
};

// Each line starts with a margin, and each column takes its width plus one blank. The frame has 10
// dashes more than the columns need: (12 + 1) + (10 + 1) + 10 = 34. Text is aligned left and
// amounts right, as in the headers.
const std::vector<std::string> kListado = {
    "     ----------------------------------",
    "",
    "          Declaraciones de 2008",
    "          Listado     : Declarantes",
    "          Fecha       : 31/12/2008",
    "          Hora        : 13:05:09",
    "",
    "     ----------------------------------",
    "          Nombre       Importe +       ",
    "     ----------------------------------",
    "",
    "          Zubia               100 ",
    "          Pérez             12,50 ",
    "          Alonso                3 ",
    "          Ibarra             7,25 ",
    "",
    "     ----------------------------------",
};

TEST_F(ImprimirTest, TheListingOnThePrinterAndInAFileLineByLine) {
    clsListView w;
    llenar(w);
    // The sorted title "Importe +" has nine characters and would be cut at the width of 8 set by
    // the fill.
    lvw.ColumnHeaders(2).setTag("10");
    // Sorted by the amounts' texts: rows print in the order shown, the title with its mark.
    w.booPermitirOrdenar(true);
    w.OrdenarPorColumna(2);
    Collection titulos;
    titulos.Add("Declaraciones de 2008");
    w.Imprimir("Declarantes", nullptr, print::vbPRORLandscape, "Courier New", 9, &titulos);
    ASSERT_EQ(rec->documents().size(), 1u);
    EXPECT_TRUE(rec->documents()[0].ended);
    EXPECT_EQ(rec->documents()[0].pages[0].orientation, print::vbPRORLandscape);
    print::Printer& p = print::printer();
    EXPECT_EQ(lineasImpresas(*rec, p.TextHeight()), kListado);
    // The heading in bold, the rest not.
    const auto& items = rec->documents()[0].pages[0].items;
    // Empty lines leave no text item, so item 0 is the upper frame, items 1 to 4 are the heading,
    // and item 5 is the next frame.
    EXPECT_FALSE(items[0].font.bold);
    EXPECT_TRUE(items[1].font.bold);
    EXPECT_FALSE(items[5].font.bold);
    EXPECT_EQ(items[0].font.size, 9);

    const std::string file = dir.str() + "/listado.txt";
    // Earlier content that the listing must replace, not extend.
    platform::fs::writeBytes(file, "contenido anterior\r\n");
    w.Imprimir("Declarantes", nullptr, print::vbPRORPortrait, "", 0, &titulos, file);
    EXPECT_EQ(lineasFichero(file), kListado);
    // The first line and the empty one after it, each ending in CR LF, hence the 4 extra
    // characters.
    EXPECT_EQ(testing::readFile(file).substr(0, kListado[0].size() + 4), kListado[0] + "\r\n\r\n");
    EXPECT_EQ(rec->documents().size(), 1u);  // the printer was not used
    EXPECT_TRUE(box->shown().empty());
    EXPECT_EQ(ui::screenMousePointer(), ui::vbDefault);
}

TEST_F(ImprimirTest, WidthsDecideWhichColumnsArePrintedAndHow) {
    clsListView w;
    llenar(w);
    // These widths take precedence over the header tags 12 and 8.
    Collection anchos;
    anchos.Add(4);
    anchos.Add(8);
    const std::string file = dir.str() + "/anchos.txt";
    w.Imprimir("T", &anchos, 1, "", 0, nullptr, file);
    auto lineas = lineasFichero(file);
    ASSERT_EQ(lineas.size(), 16u);
    EXPECT_EQ(lineas[2], "          Listado     : T");  // no extra heading lines
    EXPECT_EQ(lineas[7], "          Nomb Importe       ");
    EXPECT_EQ(lineas[10], "          Pére    12,50 ");  // cut, and right-aligned
    // 10 + (4 + 1) + (8 + 1) = 24 dashes.
    EXPECT_EQ(lineas[0], "     " + std::string(24, '-'));
    // A width of 0 leaves the column out everywhere.
    Collection sinPrimera;
    sinPrimera.Add(0);
    sinPrimera.Add(8);
    w.Imprimir("T", &sinPrimera, 1, "", 0, nullptr, file);
    lineas = lineasFichero(file);
    EXPECT_EQ(lineas[7], "          Importe       ");
    EXPECT_EQ(lineas[10], "             12,50 ");
}

TEST_F(ImprimirTest, HeadersWithoutTagsPrintNoColumn) {
    clsListView w;
    w.Conectar(lvw, true);
    w.booAgregarColumna("A");
    w.booAgregarColumna("B");
    auto f = fila({"uno", "dos"});
    w.booAgregarFila(*f);
    const std::string file = dir.str() + "/vacio.txt";
    w.Imprimir("Vacío", nullptr, 1, "", 0, nullptr, file);
    auto lineas = lineasFichero(file);
    // A header without a tag has no width and is left out. The row still takes its line, which
    // holds only the margin of 10 blanks, and the frame shrinks to 10 dashes.
    ASSERT_EQ(lineas.size(), 13u);
    EXPECT_EQ(lineas[0], "     ----------");
    EXPECT_EQ(lineas[7], std::string(15, ' '));
    EXPECT_EQ(lineas[10], std::string(10, ' '));
}

TEST_F(ImprimirTest, AFileThatCannotBeOpenedPrintsNothing) {
    clsListView w;
    llenar(w);
    // The folder does not exist, so the file cannot be opened. The listing must not go to the
    // printer instead, and the mouse pointer has to be restored.
    w.Imprimir("T", nullptr, 1, "", 0, nullptr, dir.str() + "/no/existe/listado.txt");
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Imprimir");
    EXPECT_TRUE(rec->documents().empty());
    EXPECT_EQ(ui::screenMousePointer(), ui::vbDefault);
}

TEST_F(ImprimirTest, TheListingAsAPdf) {
    // Replaces the recording printers that SetUp installed, since this test needs a real PDF file.
    print::installSystemPrinters();
    const std::string pdf = dir.str() + "/listado.pdf";
    print::setPdfOutputFile(pdf);
    ASSERT_TRUE(print::selectPrinter(print::pdfPrinterName()));
    clsListView w;
    llenar(w);
    w.Imprimir("Declarantes", nullptr, print::vbPRORPortrait, "Courier New", 10);
    std::string out;
    // Needs pdftotext on the machine. popen starts a shell and succeeds even without the program;
    // the text then stays empty and the expectations below fail.
    FILE* p = popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    for (const char* esperado :
         {"Listado     : Declarantes", "Fecha       : 31/12/2008", "Nombre       Importe",
          "Pérez           12,50", "Ibarra           7,25"})
        EXPECT_NE(out.find(esperado), std::string::npos) << esperado << "\n" << out;
}

}  // namespace
}  // namespace korva

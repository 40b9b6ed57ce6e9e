/*
 * Tests of the list view, with three more tests at the end for the tree view and the grid. Each
 * test gets a new form holding one empty list, calls the controls directly without showing a
 * window, and reads the result back through the same public methods. Most list tests start from
 * the four rows of fill(), whose names and amounts are picked so that ties, accents and text order
 * show in the results. Calls that must be refused go through failureOf, which gives the error
 * number to compare. Two tests build the same content twice, cell by cell and in bulk, and expect
 * no difference.
 */
#include "platform/ui/listview.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/runtime_error.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/form.h"
#include "platform/ui/treeview.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

using korva::testing::failureOf;

// Makes the Qt application before the fixture's widgets.
struct WithQtApp {
    // Base classes are constructed before members, so this runs ahead of the form and list that
    // the fixture holds as members.
    WithQtApp() { testing::ensureQtApp(); }
};

class ListViewTest : public ::testing::Test, WithQtApp {
protected:
    // By the time SetUp runs the form and the list already exist, so this call alone would come
    // too late for them; the base class makes the early one.
    void SetUp() override { testing::ensureQtApp(); }
    Form form{"frmListas"};
    // Must stay declared after form, because members are initialised in order of declaration and
    // this one is obtained from form.
    ListView& lvw = form.add<ListView>("lvwLista");

    // Rows B and D have names that are equal when case is ignored, which shows how ties are
    // ordered. The amounts 10, 9, 100 and 1 come out differently as texts than as numbers. The
    // list is not yet sorted here, so rows 1 to 4 are A, B, C, D.
    void fill() {
        lvw.addColumnHeader("K_0", "Nombre", 2000);
        lvw.addColumnHeader("K_1", "Importe", 1000, lvwColumnRight);
        for (auto [key, name, amount] : {std::tuple{"A", "pérez", "10"},
                                         {"B", "Alonso", "9"},
                                         {"C", "Zubia", "100"},
                                         {"D", "ALONSO", "1"}}) {
            ListItem& item = lvw.addListItem(key, name);
            item.addSubItem(amount);
        }
    }
    // Reads one column from top to bottom in the order shown, so it reveals the effect of sorting.
    // Column 0 is the row's own text, as sub-items are numbered from 1.
    std::vector<std::string> column(int32_t sub) {
        std::vector<std::string> out;
        for (int32_t i = 1; i <= lvw.ListItemCount(); ++i)
            out.push_back(sub == 0 ? lvw.ListItems(i).Text() : lvw.ListItems(i).SubItems(sub));
        return out;
    }
};

TEST_F(ListViewTest, HeadersKeepWidthAlignmentAndTag) {
    fill();
    EXPECT_EQ(lvw.ColumnHeaderCount(), 2);
    // The lower-case key finds K_1: header keys are compared without regard to case, which is also
    // why k_0 is refused below.
    ColumnHeader& h = lvw.ColumnHeaders("k_1");
    EXPECT_EQ(h.Index(), 2);
    EXPECT_EQ(h.Position(), 2);
    EXPECT_EQ(h.Width(), 1000);
    EXPECT_EQ(h.Alignment(), lvwColumnRight);
    h.setTag("12");
    EXPECT_EQ(lvw.ColumnHeaders(2).Tag(), "12");
    // No width is passed, so the default of -1 applies and the header reads back 1440 twips, which
    // is one inch.
    EXPECT_EQ(lvw.addColumnHeader("K_2", "Sin ancho").Width(), 1440);
    EXPECT_EQ(failureOf([&] { lvw.addColumnHeader("k_0", "Otra"); }), 35602);
    EXPECT_EQ(failureOf([&] { lvw.ColumnHeaders(9); }), 35600);
}

TEST_F(ListViewTest, RowsHaveUniqueKeysAndSubItemsUpToTheLastHeader) {
    fill();
    EXPECT_EQ(lvw.ListItems("c").Text(), "Zubia");
    EXPECT_EQ(failureOf([&] { lvw.addListItem("a", "otro"); }), 35602);
    // Empty keys do not count as duplicates, so both rows go in: 4 + 2 = 6. The refused row "a"
    // added nothing to that count.
    lvw.addListItem("", "sin clave");
    lvw.addListItem("", "tampoco");
    EXPECT_EQ(lvw.ListItemCount(), 6);
    ListItem& item = lvw.ListItems(5);
    EXPECT_EQ(item.SubItems(1), "");
    // With two headers a row has room for one sub-item. The first call succeeds and the second
    // raises 380, and the text "x" from the first one is still there afterwards.
    EXPECT_EQ(failureOf([&] {
                  item.addSubItem("x");
                  item.addSubItem("y");
              }),
              380);
    EXPECT_EQ(item.SubItems(1), "x");
    item.setBold(true);
    item.setForeColor(rgb(255, 0, 0));
    EXPECT_TRUE(item.Bold());
    // The red part of a colour sits in the lowest byte, so full red is 0x0000FF.
    EXPECT_EQ(item.ForeColor(), 0x0000FF);
    // The list is unsorted, so row 1 is A. Removing it frees its key from the lookup and moves B
    // up to index 1.
    lvw.removeListItem(1);
    EXPECT_EQ(lvw.findListItem("A"), nullptr);
    EXPECT_EQ(lvw.ListItems(1).Key(), "B");
}

TEST_F(ListViewTest, SortedRowsFollowTheSortColumnAsTexts) {
    fill();
    lvw.setSorted(true);
    // Alonso (B) and ALONSO (D) compare as equal, and B stays first because it was added first.
    EXPECT_EQ(column(0), (std::vector<std::string>{"Alonso", "ALONSO", "pérez", "Zubia"}));
    lvw.setSortKey(1);
    // Amounts are compared as texts, character by character, so "100" comes before "9".
    EXPECT_EQ(column(1), (std::vector<std::string>{"1", "10", "100", "9"}));
    lvw.setSortOrder(lvwDescending);
    EXPECT_EQ(column(1), (std::vector<std::string>{"9", "100", "10", "1"}));
    // A row added later, and its sub-item written afterwards, take their sorted place.
    lvw.addListItem("E", "Nuevo").addSubItem("5");
    EXPECT_EQ(column(1), (std::vector<std::string>{"9", "5", "100", "10", "1"}));
    // "0" is lower than "1", so in descending order the row moves from second place to the last as
    // soon as its cell is written.
    lvw.ListItems("E").setSubItems(1, "0");
    EXPECT_EQ(column(1).back(), "0");
}

TEST_F(ListViewTest, AWholeRowIsTheRowBuiltCellByCell) {
    fill();
    lvw.addColumnHeader("K_2", "Fecha");
    lvw.setSorted(true);
    lvw.setSortKey(1);
    ListItem& built = lvw.addListItem("X", "García");
    built.setSelected(false);
    built.setTag("t");
    built.setBold(true);
    built.setForeColor(rgb(0, 128, 0));
    for (const char* text : {"50", "2008"}) {
        ListSubItem& cell = built.addSubItem(text);
        cell.setBold(built.Bold());
        cell.setForeColor(built.ForeColor());
    }
    ListItem& whole =
        lvw.addFilledListItem("Y", {"García", "50", "2008"}, Variant(), "t", true, rgb(0, 128, 0));
    // Both new rows carry "50" in the sort column. The tie leaves the row added later behind the
    // other, hence the index one higher in the next check.
    EXPECT_EQ(column(1), (std::vector<std::string>{"1", "10", "100", "50", "50", "9"}));
    EXPECT_EQ(whole.Index(), built.Index() + 1);
    EXPECT_EQ(whole.Tag(), "t");
    EXPECT_EQ(whole.ListSubItemCount(), 2);
    EXPECT_EQ(whole.SubItems(2), "2008");
    EXPECT_TRUE(whole.Bold());
    EXPECT_EQ(whole.ForeColor(), built.ForeColor());
    for (int32_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(whole.ListSubItems(i).Bold(), built.ListSubItems(i).Bold());
        EXPECT_EQ(whole.ListSubItems(i).ForeColor(), built.ListSubItems(i).ForeColor());
    }
    EXPECT_FALSE(whole.Selected());
    // Without a colour the cells take the list's.
    ListItem& plain = lvw.addFilledListItem("", {"Sin color", "7"}, Variant(), "", false, -1);
    EXPECT_FALSE(plain.ListSubItems(1).Bold());
    EXPECT_EQ(plain.ListSubItems(1).ForeColor(), lvw.ForeColor());
    // Taken before the two refused calls, a key already in use and four texts for three headers,
    // to show that neither leaves a row or a key behind.
    const int32_t rows = lvw.ListItemCount();
    EXPECT_EQ(failureOf([&] { lvw.addFilledListItem("y", {"otra"}, Variant(), "", false, -1); }),
              35602);
    EXPECT_EQ(failureOf([&] {
                  lvw.addFilledListItem("Z", {"a", "b", "c", "d"}, Variant(), "", false, -1);
              }),
              380);
    EXPECT_EQ(lvw.ListItemCount(), rows);
    EXPECT_EQ(lvw.findListItem("z"), nullptr);
}

TEST_F(ListViewTest, RowsOfAFillJoinInTheOrderOfAddingThemOneByOne) {
    fill();
    lvw.setSorted(true);
    // Chosen for ties: "alonso" meets two equal names already in the list, "Zubia" one, and
    // "mendia" follows "Mendia" within the same fill. "Álava" adds an accented initial.
    const std::vector<std::vector<std::string>> filas = {
        {"Mendia", "3"}, {"alonso", "8"}, {"Zubia", "2"}, {"Álava", "4"}, {"mendia", "5"}};
    // The same rows added one by one to a list of its own give the order to expect.
    ListView& otra = form.add<ListView>("lvwOtra");
    otra.addColumnHeader("K_0", "Nombre");
    otra.addColumnHeader("K_1", "Importe");
    otra.setSorted(true);
    // These are the names of fill() in the same order, since ties depend on the order of adding.
    // The amounts can stay empty because the sort column is the first one.
    for (const char* nombre : {"pérez", "Alonso", "Zubia", "ALONSO"})
        otra.addFilledListItem("", {nombre, ""}, Variant(), "", false, -1);
    for (const auto& f : filas) otra.addFilledListItem("", f, Variant(), "", false, -1);
    std::vector<std::string> esperado;
    for (int32_t i = 1; i <= otra.ListItemCount(); ++i)
        esperado.push_back(otra.ListItems(i).Text());

    lvw.beginFill();
    lvw.addFilledListItem("F1", filas[0], Variant(), "", false, -1);
    lvw.addFilledListItem("F2", filas[1], Variant(), "", false, -1);
    // What reads the rows meanwhile sees the held ones in their place.
    EXPECT_EQ(lvw.ListItemCount(), 6);
    // Mendia stands after Alonso, ALONSO and alonso and before pérez, so its index is 4 although
    // the fill is still open.
    EXPECT_EQ(lvw.ListItems("f1").Index(), 4);
    for (size_t i = 2; i < filas.size(); ++i)
        lvw.addFilledListItem("F" + std::to_string(i + 1), filas[i], Variant(), "", false, -1);
    // F3 was added in this same fill, so the check for keys in use has to cover the held rows as
    // well.
    EXPECT_EQ(failureOf([&] { lvw.addFilledListItem("f3", {"otra"}, Variant(), "", false, -1); }),
              35602);
    lvw.endFill();
    EXPECT_EQ(column(0), esperado);
    EXPECT_EQ(lvw.ListItems("F4").SubItems(1), "4");

    // Unsorted, a fill keeps the order of adding; emptying the list mid-fill drops the rows.
    lvw.setSorted(false);
    lvw.beginFill();
    lvw.addFilledListItem("G", {"g", "1"}, Variant(), "", false, -1);
    // Drops the held row G together with the rows already in the list. H and I, added afterwards,
    // still join at endFill.
    lvw.clearListItems();
    lvw.addFilledListItem("H", {"h", "1"}, Variant(), "", false, -1);
    lvw.addFilledListItem("I", {"i", "1"}, Variant(), "", false, -1);
    lvw.endFill();
    EXPECT_EQ(column(0), (std::vector<std::string>{"h", "i"}));
    EXPECT_EQ(lvw.findListItem("G"), nullptr);
}

TEST_F(ListViewTest, AWholeRowsCellsChangeOneByOne) {
    fill();
    lvw.addColumnHeader("K_2", "Fecha", -1, lvwColumnCenter);
    ListItem& fila =
        lvw.addFilledListItem("W", {"Ibarra", "12", "2009"}, Variant(), "", true, rgb(0, 0, 255));
    ListItem& corta = lvw.addFilledListItem("V", {"Solo"}, Variant(), "", true, rgb(0, 0, 255));
    // Each cell has its own look: these two changes must leave the row's first cell and the other
    // sub-item as they were.
    fila.ListSubItems(2).setBold(false);
    fila.ListSubItems(1).setForeColor(rgb(255, 0, 0));
    EXPECT_TRUE(fila.Bold());
    EXPECT_TRUE(fila.ListSubItems(1).Bold());
    EXPECT_FALSE(fila.ListSubItems(2).Bold());
    EXPECT_EQ(fila.ListSubItems(1).ForeColor(), rgb(255, 0, 0));
    EXPECT_EQ(fila.ListSubItems(2).ForeColor(), rgb(0, 0, 255));
    // The row's boldness concerns its first column only, so sub-item 1 stays bold.
    fila.setBold(false);
    EXPECT_FALSE(fila.Bold());
    EXPECT_TRUE(fila.ListSubItems(1).Bold());
    // Cells beyond the texts of a row have no look of their own.
    fila.setSubItems(2, "2010");
    EXPECT_EQ(corta.ListSubItemCount(), 0);
    // This row was added with one text and has no sub-items. Writing to column 2 creates a cell
    // that takes the list's colour and normal weight, not the bold blue of the row.
    corta.setSubItems(2, "x");
    EXPECT_FALSE(corta.ListSubItems(2).Bold());
    EXPECT_EQ(corta.ListSubItems(2).ForeColor(), lvw.ForeColor());
    EXPECT_EQ(fila.SubItems(2), "2010");
    // A sub-item added to a whole row follows the row's own ones.
    ListItem& media = lvw.addFilledListItem("M", {"Media", "5"}, Variant(), "", false, -1);
    EXPECT_EQ(media.ListSubItemCount(), 1);
    ListSubItem& nueva = media.addSubItem("2011");
    EXPECT_EQ(nueva.Index(), 2);
    EXPECT_EQ(media.ListSubItemCount(), 2);
    EXPECT_EQ(media.ListSubItems(1).Index(), 1);
    // The reference returned by addSubItem and a later lookup by number must lead to the same
    // object.
    EXPECT_EQ(&media.ListSubItems(2), &nueva);
    EXPECT_EQ(media.SubItems(1), "5");
    EXPECT_EQ(media.SubItems(2), "2011");
    // Rows of no colour of their own take the list's colour of the moment, in a fill too.
    lvw.setForeColor(rgb(0, 128, 0));
    ListItem& verde = lvw.addFilledListItem("N", {"Verde", "1"}, Variant(), "", false, -1);
    lvw.beginFill();
    lvw.setForeColor(rgb(128, 0, 0));
    lvw.addFilledListItem("O", {"Granate", "2"}, Variant(), "", false, -1);
    lvw.endFill();
    // The list's colour is taken when the row is added: N stays green after the list has turned to
    // dark red, while O, added after that change, is dark red.
    EXPECT_EQ(verde.ListSubItems(1).ForeColor(), rgb(0, 128, 0));
    EXPECT_EQ(lvw.ListItems("O").ListSubItems(1).ForeColor(), rgb(128, 0, 0));
}

// With single selection, selecting row 3 deselects row 2. With multiple selection both stay
// selected and SelectedItem is the one selected last; once that one is deselected, it falls back
// to the row still selected.
TEST_F(ListViewTest, SelectionFollowsTheSelectionMode) {
    fill();
    EXPECT_EQ(lvw.SelectedItem(), nullptr);
    lvw.ListItems(2).setSelected(true);
    lvw.ListItems(3).setSelected(true);
    EXPECT_FALSE(lvw.ListItems(2).Selected());
    EXPECT_EQ(lvw.SelectedItem(), &lvw.ListItems(3));
    lvw.setMultiSelect(true);
    lvw.ListItems(1).setSelected(true);
    EXPECT_TRUE(lvw.ListItems(3).Selected());
    EXPECT_EQ(lvw.SelectedItem(), &lvw.ListItems(1));
    lvw.ListItems(1).setSelected(false);
    EXPECT_EQ(lvw.SelectedItem(), &lvw.ListItems(3));
    lvw.setCheckboxes(true);
    int checks = 0;
    lvw.onItemCheck = [&](ListItem&) { ++checks; };
    // Ticking a row from code raises onItemCheck just as a change to the row would, and exactly
    // once.
    lvw.ListItems(4).setChecked(true);
    EXPECT_TRUE(lvw.ListItems(4).Checked());
    EXPECT_EQ(checks, 1);
    lvw.clearListItems();
    EXPECT_EQ(lvw.ListItemCount(), 0);
    EXPECT_EQ(lvw.SelectedItem(), nullptr);
    // Clearing the rows leaves the column headers in place.
    EXPECT_EQ(lvw.ColumnHeaderCount(), 2);
}

// The relative node and the relation together decide the place: A goes before B, C after B, and
// "0" ahead of all the siblings of A, which gives Cero, A, B, C under the root.
TEST_F(ListViewTest, TreeNodesStandWhereTheirRelativeSays) {
    TreeView& tvw = form.add<TreeView>("tvwArbol");
    tvw.addNode("", tvwLast, "R", "Raíz");
    tvw.addNode("R", tvwChild, "B", "B");
    tvw.addNode("B", tvwPrevious, "A", "A");
    tvw.addNode("B", tvwNext, "C", "C");
    tvw.addNode("A", tvwFirst, "0", "Cero");
    tvw.addNode("C", tvwChild, "C1", "Hoja");
    Node& root = tvw.Nodes("r");
    EXPECT_EQ(root.Children(), 4);
    std::vector<std::string> order;
    for (Node* n = root.Child(); n; n = n->Next()) order.push_back(n->Text());
    EXPECT_EQ(order, (std::vector<std::string>{"Cero", "A", "B", "C"}));
    EXPECT_EQ(tvw.Nodes("C1").FullPath(), "Raíz\\C\\Hoja");
    // Nodes are numbered in the order they were added (R, B, A), not by their place in the tree,
    // so number 3 is A.
    EXPECT_EQ(tvw.Nodes(3).Key(), "A");
    EXPECT_EQ(failureOf([&] { tvw.addNode("X", tvwChild, "Y", "y"); }), 35601);
    EXPECT_EQ(failureOf([&] { tvw.addNode("", tvwLast, "a", "a"); }), 35602);
    // Making the leaf visible has to expand its parent C.
    tvw.Nodes("C1").EnsureVisible();
    EXPECT_TRUE(tvw.Nodes("C").Expanded());
    // Removing a node takes its children along: six nodes less C and C1 leave four.
    tvw.removeNode(tvw.Nodes("C"));
    EXPECT_EQ(tvw.NodeCount(), 4);
    EXPECT_EQ(tvw.findNode("C1"), nullptr);
    tvw.Nodes("A").setSelected(true);
    EXPECT_EQ(tvw.SelectedItem()->Key(), "A");
}

TEST_F(ListViewTest, FlexGridRowsFromTabsAndSorting) {
    FlexGrid& grd = form.add<FlexGrid>("grdDatos");
    grd.setCols(3);
    grd.setRows(1);
    grd.setTextMatrix(0, 1, "NIF");
    grd.setTextMatrix(0, 2, "Importe");
    // Tabs separate the cells, so the leading tab leaves column 0 empty. The three rows go below
    // the existing one, making four.
    for (const char* row : {"\tB\t10", "\ta\t9", "\tC\t100"}) grd.AddItem(row);
    EXPECT_EQ(grd.Rows(), 4);
    EXPECT_EQ(grd.TextMatrix(2, 1), "a");
    grd.AddItem("\tprimero\t1", 1);
    EXPECT_EQ(grd.TextMatrix(1, 1), "primero");
    // Numeric sort on column 2, rows 1 to 4.
    grd.setRow(1);
    // Row to RowSel gives the rows to sort, and Col to ColSel the column to sort by. Whole rows
    // move, as the later check on column 1 relies on.
    grd.setRowSel(4);
    grd.setCol(2);
    grd.setColSel(2);
    grd.setSort(flexSortNumericAscending);
    std::vector<std::string> amounts;
    for (int r = 1; r < grd.Rows(); ++r) amounts.push_back(grd.TextMatrix(r, 2));
    EXPECT_EQ(amounts, (std::vector<std::string>{"1", "9", "10", "100"}));
    grd.setCol(1);
    grd.setColSel(1);
    grd.setSort(flexSortStringNoCaseDescending);
    EXPECT_EQ(grd.TextMatrix(1, 1), "primero");
    grd.setColWidth(1, 1500);
    EXPECT_EQ(grd.ColWidth(1), 1500);
    grd.setColAlignment(2, flexAlignRightCenter);
    EXPECT_EQ(grd.ColAlignment(2), flexAlignRightCenter);
    // Row 0 is a fixed row and cannot be removed. After three removals one ordinary row is left of
    // the four, and that last one is refused with the same error.
    EXPECT_EQ(failureOf([&] { grd.RemoveItem(0); }), 30015);
    grd.RemoveItem(1);
    grd.RemoveItem(1);
    grd.RemoveItem(1);
    EXPECT_EQ(grd.Rows(), 2);
    EXPECT_EQ(failureOf([&] { grd.RemoveItem(1); }), 30015);
    grd.setRow(1);
    grd.setCol(2);
    grd.setText("7");
    EXPECT_EQ(grd.Text(), "7");
    EXPECT_EQ(failureOf([&] { grd.TextMatrix(5, 0); }), 381);
}

TEST_F(ListViewTest, FlexGridRowsAddedTogetherAreTheRowsAddedOneByOne) {
    // Rows of every shape (fewer and more cells than columns, empty, numbers, accents) added
    // at once land as AddItem puts them one after another: same cells, each a cell of its own
    // that takes colours, and the grid goes on taking rows and removals afterwards.
    const std::vector<std::string> filas = {"\tB\t10", "", "x\ty\tz\tfuera", "\tÁrbol", "\t\t7"};
    FlexGrid& uno = form.add<FlexGrid>("grdUno");
    FlexGrid& juntas = form.add<FlexGrid>("grdJuntas");
    for (FlexGrid* g : {&uno, &juntas}) {
        g->setCols(3);
        g->setRows(2);
        g->setColAlignment(2, flexAlignRightCenter);
        g->setTextMatrix(1, 1, "previa");
    }
    for (const auto& f : filas) uno.AddItem(f);
    juntas.AddItems(filas);
    // An empty batch must change nothing: the count below stays at 2 + 5 = 7.
    juntas.AddItems({});
    ASSERT_EQ(juntas.Rows(), uno.Rows());
    EXPECT_EQ(juntas.Rows(), 7);
    for (int32_t r = 0; r < uno.Rows(); ++r)
        for (int32_t c = 0; c < uno.Cols(); ++c)
            EXPECT_EQ(juntas.TextMatrix(r, c), uno.TextMatrix(r, c)) << r << "," << c;
    // Row 4 comes from the third text, which has four cells for three columns; "fuera" is dropped
    // and "z" remains the last cell.
    EXPECT_EQ(juntas.TextMatrix(4, 2), "z");
    EXPECT_EQ(juntas.TextMatrix(5, 1), "Árbol");
    EXPECT_EQ(juntas.RowHeight(6), uno.RowHeight(6));
    juntas.setRow(6);
    juntas.setCol(2);
    juntas.setCellBackColor(0x00FF00);
    EXPECT_EQ(juntas.CellBackColor(), 0x00FF00);
    juntas.AddItem("\tfinal");
    // Takes out the row "previa", so the first added row, with "B", moves up to row 1.
    juntas.RemoveItem(1);
    EXPECT_EQ(juntas.TextMatrix(1, 1), "B");
    EXPECT_EQ(juntas.TextMatrix(juntas.Rows() - 1, 1), "final");
}

}  // namespace
}  // namespace korva::platform::ui

#include "platform/ui/flexgrid.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QBrush>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

// Makes the Qt application before the fixture's widgets.
struct WithQtApp {
    WithQtApp() { testing::ensureQtApp(); }
};

// What the view draws a cell from: its text, alignment, background, font and flags.
struct Look {
    std::string text;
    QVariant alignment, background, font;
    Qt::ItemFlags flags;
    bool operator==(const Look&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Look& l) {
    return out << '"' << l.text << "\" alignment " << l.alignment.value<Qt::Alignment>().toInt()
               << " background "
               << (l.background.isValid()
                       ? l.background.value<QBrush>().color().name().toStdString()
                       : "none")
               << " flags " << l.flags.toInt();
}

const QAbstractItemModel& modelOf(const FlexGrid& g) {
    return *static_cast<const QAbstractItemView*>(g.widget())->model();
}
Look lookOf(const FlexGrid& g, int32_t r, int32_t c) {
    const QAbstractItemModel& m = modelOf(g);
    const QModelIndex i = m.index(r, c);
    return {g.TextMatrix(r, c), m.data(i, Qt::TextAlignmentRole), m.data(i, Qt::BackgroundRole),
            m.data(i, Qt::FontRole), m.flags(i)};
}
bool isGrey(const FlexGrid& g, int32_t r, int32_t c) {
    const QVariant b = modelOf(g).data(modelOf(g).index(r, c), Qt::BackgroundRole);
    return b.isValid() && b.value<QBrush>().color() == QColor(212, 208, 200);
}
Qt::Alignment alignmentOf(const FlexGrid& g, int32_t r, int32_t c) {
    return lookOf(g, r, c).alignment.value<Qt::Alignment>();
}

constexpr Qt::ItemFlags kDataFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

class FlexGridTest : public ::testing::Test, WithQtApp {
protected:
    Form form{"frmRejilla"};

    // A grid of four columns, the first fixed: a heading row and then `rows`, added at once.
    FlexGrid& grid(const std::string& name, const std::vector<std::string>& rows) {
        FlexGrid& g = form.add<FlexGrid>(name);
        g.setCols(4);
        g.setRows(1);
        g.setColAlignment(1, flexAlignRightCenter);
        g.AddItems(rows);
        // Set once the rows are there: it must reach the cells written afterwards too.
        g.setColAlignment(2, flexAlignCenterCenter);
        return g;
    }
};

// Cells left empty when their rows are added read back empty; written later, by any of the
// grid's ways of writing, they look as cells that had their text from the start: the
// column's alignment, the grey of a fixed column, the flags of a data cell.
TEST_F(FlexGridTest, EmptyCellsWrittenLaterLookAsCellsWrittenAtOnce) {
    const std::vector<std::string> texts = {"1\tuno\tA\t10", "2\t\tB\tdiez", "3\t7\t\t"};
    const std::vector<std::string> blanks = {"", "\t\t\t", ""};
    const struct {
        const char* how;
        std::function<void(FlexGrid&, int32_t, int32_t, const std::string&)> write;
    } ways[] = {
        {"TextMatrix",
         [](FlexGrid& g, int32_t r, int32_t c, const std::string& s) { g.setTextMatrix(r, c, s); }},
        {"Text of the current cell",
         [](FlexGrid& g, int32_t r, int32_t c, const std::string& s) {
             g.setRow(r);
             g.setCol(c);
             g.setText(s);
         }},
    };
    int n = 0;
    const FlexGrid* first = nullptr;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        FlexGrid& filled = grid("grdLlena" + std::to_string(n), texts);
        FlexGrid& later = grid("grdTarde" + std::to_string(n++), blanks);
        if (!first) first = &later;
        ASSERT_EQ(later.Rows(), filled.Rows());
        for (int32_t r = 0; r < later.Rows(); ++r)
            for (int32_t c = 0; c < later.Cols(); ++c) EXPECT_EQ(later.TextMatrix(r, c), "");
        for (int32_t r = 1; r < filled.Rows(); ++r)
            for (int32_t c = 0; c < filled.Cols(); ++c)
                if (!filled.TextMatrix(r, c).empty())
                    way.write(later, r, c, filled.TextMatrix(r, c));
        for (int32_t r = 0; r < filled.Rows(); ++r)
            for (int32_t c = 0; c < filled.Cols(); ++c)
                EXPECT_EQ(lookOf(later, r, c), lookOf(filled, r, c)) << r << "," << c;
    }
    // And what both show, cell by cell.
    const FlexGrid& g = *first;
    EXPECT_EQ(alignmentOf(g, 1, 1), kRight);
    EXPECT_EQ(alignmentOf(g, 1, 2), kCentre);
    EXPECT_EQ(alignmentOf(g, 1, 3), kRight);  // a number in a general column
    EXPECT_EQ(alignmentOf(g, 2, 3), kLeft);
    EXPECT_EQ(lookOf(g, 1, 1).flags, kDataFlags);
    EXPECT_TRUE(isGrey(g, 1, 0));
    EXPECT_FALSE(isGrey(g, 1, 1));
}

// Whatever makes the grid grow or moves its fixed rows and columns, every fixed cell is grey
// and no other cell is, and only the cells that are not fixed can be selected.
TEST_F(FlexGridTest, FixedCellsAndOnlyThemAreGrey) {
    const struct {
        const char* change;
        std::function<void(FlexGrid&)> apply;
    } changes[] = {
        {"rows added at once",
         [](FlexGrid& g) {
             g.AddItems({"a\tb", "", "\t\tc"});
         }},
        {"a row added", [](FlexGrid& g) { g.AddItem("\tb"); }},
        {"a row added among the fixed", [](FlexGrid& g) { g.AddItem("x\ty", 0); }},
        {"more rows", [](FlexGrid& g) { g.setRows(6); }},
        {"more columns", [](FlexGrid& g) { g.setCols(5); }},
        {"more fixed rows", [](FlexGrid& g) { g.setFixedRows(3); }},
        {"fewer fixed rows",
         [](FlexGrid& g) {
             g.setFixedRows(3);
             g.setFixedRows(1);
         }},
        {"fewer fixed columns", [](FlexGrid& g) { g.setFixedCols(0); }},
        {"more fixed columns", [](FlexGrid& g) { g.setFixedCols(2); }},
        {"no fixed rows, then rows",
         [](FlexGrid& g) {
             g.setFixedRows(0);
             g.AddItems({"", ""});
         }},
    };
    int n = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        FlexGrid& g = form.add<FlexGrid>("grd" + std::to_string(n++));
        g.setCols(3);
        g.setRows(4);
        g.setTextMatrix(2, 1, "dato");
        change.apply(g);
        for (int32_t r = 0; r < g.Rows(); ++r)
            for (int32_t c = 0; c < g.Cols(); ++c) {
                const bool fixed = r < g.FixedRows() || c < g.FixedCols();
                EXPECT_EQ(isGrey(g, r, c), fixed) << r << "," << c;
                EXPECT_EQ(static_cast<bool>(lookOf(g, r, c).flags & Qt::ItemIsSelectable), !fixed)
                    << r << "," << c;
            }
    }
    // A copy of a grid has its fixed cells too.
    FlexGrid& from = form.add<FlexGrid>("grdOrigen");
    from.setCols(3);
    from.setRows(5);
    from.setFixedCols(2);
    FlexGrid& copy = form.add<FlexGrid>("grdCopia");
    copy.copyPropertiesFrom(from);
    for (int32_t r = 0; r < copy.Rows(); ++r)
        for (int32_t c = 0; c < copy.Cols(); ++c)
            EXPECT_EQ(isGrey(copy, r, c), r < 1 || c < 2) << r << "," << c;
}

// Bold and back colour go on a cell nothing was ever written to, which keeps reading empty;
// until then it reads as neither.
TEST_F(FlexGridTest, ANeverWrittenCellTakesBoldAndBackColour) {
    FlexGrid& g = grid("grdDatos", {"", ""});
    g.setRow(1);
    g.setCol(1);
    EXPECT_FALSE(g.CellFontBold());
    EXPECT_EQ(g.CellBackColor(), 0);
    g.setCellFontBold(true);
    EXPECT_TRUE(g.CellFontBold());
    EXPECT_EQ(g.CellBackColor(), 0);
    g.setRow(2);
    g.setCol(2);
    g.setCellBackColor(0x0000FF);
    EXPECT_EQ(g.CellBackColor(), 0x0000FF);
    EXPECT_FALSE(g.CellFontBold());
    for (int32_t r : {1, 2}) EXPECT_EQ(g.TextMatrix(r, r), "");
    EXPECT_EQ(lookOf(g, 1, 1).flags, kDataFlags);
    // Written afterwards, they keep the format and take the column's alignment.
    g.setTextMatrix(1, 1, "negrita");
    g.setTextMatrix(2, 2, "roja");
    g.setRow(1);
    g.setCol(1);
    EXPECT_TRUE(g.CellFontBold());
    EXPECT_EQ(alignmentOf(g, 1, 1), kRight);
    g.setRow(2);
    g.setCol(2);
    EXPECT_EQ(g.CellBackColor(), 0x0000FF);
    EXPECT_EQ(alignmentOf(g, 2, 2), kCentre);
}

TEST_F(FlexGridTest, TopRowScrollsToARowOfEmptyCells) {
    form.Move(0, 0, 6000, 4000);
    FlexGrid& g = form.add<FlexGrid>("grdDatos");
    g.Move(100, 100, 4000, 2000);
    g.setCols(3);
    g.AddItems(std::vector<std::string>(200, ""));
    g.setTextMatrix(199, 1, "último");
    form.Show();
    QApplication::processEvents();
    g.setTopRow(150);
    EXPECT_EQ(g.TopRow(), 150);
    EXPECT_FALSE(g.RowIsVisible(20));
    g.setTopRow(20);
    EXPECT_EQ(g.TopRow(), 20);
    form.Unload();
}

// Sorting moves whole rows, their empty cells with them: an empty key sorts first as text
// and as zero among numbers, and a cell that had text and receives an empty one reads empty.
TEST_F(FlexGridTest, SortingMovesRowsWithEmptyCells) {
    const struct {
        int32_t how;
        std::vector<std::string> keys, others;
    } cases[] = {
        {flexSortStringAscending, {"", "", "b", "c"}, {"vacía", "", "de b", ""}},
        {flexSortStringDescending, {"c", "b", "", ""}, {"", "de b", "vacía", ""}},
        {flexSortNumericAscending, {"-1", "", "", "5"}, {"menos", "vacía", "", ""}},
        // Numbers among themselves, and as texts against an empty key.
        {flexSortGenericDescending, {"5", "-1", "", ""}, {"", "menos", "vacía", ""}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        FlexGrid& g = form.add<FlexGrid>("grd" + std::to_string(n++));
        g.setCols(3);
        g.setRows(1);
        const bool texts = c.how == flexSortStringAscending || c.how == flexSortStringDescending;
        if (texts)
            g.AddItems({"\tc", "\t\tvacía", "\tb\tde b", ""});
        else
            g.AddItems({"\t5", "\t\tvacía", "\t-1\tmenos", ""});
        g.setRow(1);
        g.setRowSel(g.Rows() - 1);
        g.setCol(1);
        g.setColSel(1);
        g.setSort(c.how);
        std::vector<std::string> keys, others;
        for (int32_t r = 1; r < g.Rows(); ++r) {
            keys.push_back(g.TextMatrix(r, 1));
            others.push_back(g.TextMatrix(r, 2));
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(others, c.others);
        for (int32_t r = 1; r < g.Rows(); ++r) {
            EXPECT_TRUE(isGrey(g, r, 0));
            if (!g.TextMatrix(r, 1).empty()) {
                EXPECT_EQ(alignmentOf(g, r, 1), texts ? kLeft : kRight);
            }
        }
    }
}

// Clear empties every cell, written or not, keeps the fixed cells grey, and the cells
// written afterwards are decorated as ever.
TEST_F(FlexGridTest, ClearEmptiesEveryCell) {
    FlexGrid& g = grid("grdDatos", {"1\tuno\t\t", "", "3\t\tC\t4"});
    g.setTextMatrix(0, 1, "Nombre");
    g.Clear();
    for (int32_t r = 0; r < g.Rows(); ++r)
        for (int32_t c = 0; c < g.Cols(); ++c) {
            EXPECT_EQ(g.TextMatrix(r, c), "") << r << "," << c;
            EXPECT_EQ(isGrey(g, r, c), r == 0 || c == 0) << r << "," << c;
        }
    g.setTextMatrix(2, 3, "12");
    EXPECT_EQ(alignmentOf(g, 2, 3), kRight);
    EXPECT_EQ(lookOf(g, 2, 3).flags, kDataFlags);
}

}  // namespace
}  // namespace korva::platform::ui

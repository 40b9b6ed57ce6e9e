#pragma once
// The flex grid: a table of text cells with fixed (heading) rows and columns, a current cell
// (Row, Col) and a selected range (to RowSel, ColSel), column widths in twips, column
// alignment, rows added from tab-separated texts and removed, and sorting by columns.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/control.h"

class QTableWidgetItem;

namespace korva::platform::ui {

enum FlexAlignment : int32_t {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,
};
enum FlexSort : int32_t {
    flexSortNone = 0,
    flexSortGenericAscending = 1,
    flexSortGenericDescending = 2,
    flexSortNumericAscending = 3,
    flexSortNumericDescending = 4,
    flexSortStringNoCaseAscending = 5,
    flexSortStringNoCaseDescending = 6,
    flexSortStringAscending = 7,
    flexSortStringDescending = 8,
};
enum FlexSelectionMode : int32_t {
    flexSelectionFree = 0,
    flexSelectionByRow = 1,
    flexSelectionByColumn = 2
};

class FlexGrid : public ControlOf<FlexGrid> {
public:
    explicit FlexGrid(const ControlSite& site);
    ~FlexGrid() override;
    std::string TypeName() const override { return "MSFlexGrid"; }

    int32_t Rows() const;
    void setRows(int32_t value);
    int32_t Cols() const;
    void setCols(int32_t value);
    int32_t FixedRows() const { return m_fixedRows; }
    void setFixedRows(int32_t value);
    int32_t FixedCols() const { return m_fixedCols; }
    void setFixedCols(int32_t value);

    // The current cell; setting Row or Col also collapses the selection to it.
    int32_t Row() const { return m_row; }
    void setRow(int32_t value);
    int32_t Col() const { return m_col; }
    void setCol(int32_t value);
    int32_t RowSel() const { return m_rowSel; }
    void setRowSel(int32_t value);
    int32_t ColSel() const { return m_colSel; }
    void setColSel(int32_t value);

    // The current cell's text.
    std::string Text() const override;
    void setText(const std::string& value) override;
    Variant Value() const override { return Text(); }
    void setValue(const Variant& value) override { setText(value.toString()); }
    std::string TextMatrix(int32_t row, int32_t col) const;
    void setTextMatrix(int32_t row, int32_t col, const std::string& value);

    double ColWidth(int32_t col) const;
    void setColWidth(int32_t col, double twips);
    // The narrowest column, in twips, that shows a heading whole in the grid's font: its
    // widest word and the cell's margins (a heading breaks into lines at its words).
    double HeadingWidth(const std::string& heading) const;
    double RowHeight(int32_t row) const;
    void setRowHeight(int32_t row, double twips);
    int32_t ColAlignment(int32_t col) const;
    void setColAlignment(int32_t col, int32_t alignment);

    // The first non-fixed row shown at the top.
    int32_t TopRow() const;
    void setTopRow(int32_t row);
    bool RowIsVisible(int32_t row) const;

    // Adds a row from a tab-separated text, at `index` (-1: at the end).
    void AddItem(const std::string& item, int32_t index = -1);
    // Adds rows at the end as AddItem adds each of them in turn, with one notification of the
    // grid for them all.
    void AddItems(const std::vector<std::string>& items);
    // Removes a row (a fixed row, or the last non-fixed row, cannot go: 30015).
    void RemoveItem(int32_t index);
    // Empties every cell (rows and columns stay).
    void Clear();
    // Sorts the rows Row..RowSel by the columns Col..ColSel.
    void setSort(int32_t how);

    int32_t SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(int32_t value);
    bool CellFontBold() const;
    void setCellFontBold(bool value);
    int32_t CellBackColor() const;
    void setCellBackColor(int32_t color);

    std::function<void()> onRowColChange;
    std::function<void()> onSelChange;

    void copyPropertiesFrom(const Control& other) override;

private:
    class Table;
    Table* table() const;
    void checkCell(int32_t row, int32_t col) const;
    void paintFixed();
    void fitFixedRows();
    void showSelection();
    bool isFixed(int32_t row, int32_t col) const;
    void decorate(int32_t row, int32_t col);
    void decorate(QTableWidgetItem& cell, int32_t row, int32_t col);
    // Fixed cells always have an item of the table; any other cell gets one only once
    // something is written to it. newCell makes a decorated item not yet in the table; cell
    // returns the cell's item, putting a new one in if it has none.
    QTableWidgetItem* newCell(int32_t row, int32_t col, const std::string& text);
    QTableWidgetItem& cell(int32_t row, int32_t col);
    // The cells of a new row from a tab-separated text: only those with a text, and the fixed
    // ones, get an item.
    void fillRow(int32_t row, const std::string& item);
    int32_t m_fixedRows = 1, m_fixedCols = 1;
    int32_t m_row = 1, m_col = 1, m_rowSel = 1, m_colSel = 1;
    int32_t m_selectionMode = flexSelectionFree;
    bool m_syncing = false;
};

}  // namespace korva::platform::ui

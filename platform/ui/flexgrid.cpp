/*
 * Presents a QTableWidget as a grid with fixed heading cells, a cursor cell and a selection
 * stretching from it, with sizes given in twips. The cursor and the far corner of the selection
 * live in the control's own fields; showSelection pushes them to the table, and the table's
 * signals bring changes back, with m_syncing keeping the two directions apart. Cells are sparse:
 * an empty free cell may have no item, and reads as empty text. Text, alignment and the grey of
 * fixed cells go through decorate, which must run again whenever a cell's text, column alignment
 * or fixed state changes.
 */
#include "platform/ui/flexgrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <vector>

#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::ui {

namespace {
constexpr double kDefaultColWidth = 960;   // twips
constexpr double kDefaultRowHeight = 240;  // twips
const QColor kFixedColor(212, 208, 200);

// Codes below flexAlignGeneral pack two choices: code / 3 picks left, centre or right, and code %
// 3 picks top, middle or bottom. Code 7 gives 7 / 3 = 2 and 7 % 3 = 1, so right and vertically
// centred. The general code lets the content decide: numbers go right, other text left.
Qt::Alignment cellAlignment(int32_t code, bool numeric) {
    if (code == flexAlignGeneral)
        return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    Qt::Alignment h = code / 3 == 0   ? Qt::AlignLeft
                      : code / 3 == 1 ? Qt::AlignHCenter
                                      : Qt::AlignRight;
    Qt::Alignment v = code % 3 == 0   ? Qt::AlignTop
                      : code % 3 == 1 ? Qt::AlignVCenter
                                      : Qt::AlignBottom;
    return h | v;
}
}  // namespace

class FlexGrid::Table : public QTableWidget {
public:
    explicit Table(QWidget* parent) : QTableWidget(parent) {
        // Qt's headers stay hidden because the fixed rows and columns are ordinary cells of the
        // table, painted grey.
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::ContiguousSelection);
        // Tab goes on to the next control of the window, as it leaves the Windows grid.
        setTabKeyNavigation(false);
        setRowCount(2);
        setColumnCount(2);
    }
    // One alignment code per column, indexed by column number. It has to be resized with the
    // column count, as decorate reads it without a bounds check.
    std::vector<int32_t> alignments;
};

FlexGrid::FlexGrid(const ControlSite& site) : ControlOf(site, new Table(parentWidgetOf(site))) {
    Table* t = table();
    // The codes must be there before paintFixed, which decorates cells and looks up their column's
    // code.
    t->alignments.assign(2, flexAlignGeneral);
    for (int c = 0; c < 2; ++c) t->setColumnWidth(c, twipsToPixels(kDefaultColWidth));
    for (int r = 0; r < 2; ++r) t->setRowHeight(r, twipsToPixels(kDefaultRowHeight));
    paintFixed();
    showSelection();
    // Changes that showSelection makes itself are ignored here. For the others the cursor takes
    // the new cell and the selection shrinks to it; a row or column of -1 means that no cell is
    // current.
    QObject::connect(t, &QTableWidget::currentCellChanged, t, [this](int row, int col, int, int) {
        if (m_syncing || row < 0 || col < 0) return;
        m_row = m_rowSel = row;
        m_col = m_colSel = col;
        fire(onRowColChange);
    });
    QObject::connect(t, &QTableWidget::itemSelectionChanged, t, [this] {
        if (m_syncing) return;
        auto ranges = table()->selectedRanges();
        if (!ranges.isEmpty()) {
            const auto& r = ranges.front();
            // The far corner is the edge of the range that the cursor is not on. With m_row 5, a
            // range of rows 5 to 8 gives m_rowSel 8, and a range of rows 3 to 5 gives 3.
            m_rowSel = r.topRow() == m_row ? r.bottomRow() : r.topRow();
            m_colSel = r.leftColumn() == m_col ? r.rightColumn() : r.leftColumn();
        }
        fire(onSelChange);
    });
    QObject::connect(t, &QTableWidget::cellClicked, t, [this](int, int) { fire(onClick); });
    QObject::connect(t, &QTableWidget::cellDoubleClicked, t,
                     [this](int, int) { fire(onDblClick); });
}

FlexGrid::~FlexGrid() = default;

// The cast holds because the constructor hands a Table to ControlOf as the widget.
FlexGrid::Table* FlexGrid::table() const { return static_cast<Table*>(widget()); }

int32_t FlexGrid::Rows() const { return table()->rowCount(); }
int32_t FlexGrid::Cols() const { return table()->columnCount(); }

// The count may not fall below the fixed rows. New rows get the default height, and a cursor
// beyond the end moves to the last row: with m_row 5, setting 3 rows leaves it at 2. With no rows
// it rests at 0, which showSelection recognises as out of range.
void FlexGrid::setRows(int32_t value) {
    if (value < 0 || value < m_fixedRows) raiseInvalidValue();
    Table* t = table();
    int32_t old = t->rowCount();
    t->setRowCount(value);
    for (int32_t r = old; r < value; ++r) t->setRowHeight(r, twipsToPixels(kDefaultRowHeight));
    if (m_row >= value) m_row = std::max(0, value - 1);
    if (m_rowSel >= value) m_rowSel = m_row;
    paintFixed();
    showSelection();
}

void FlexGrid::setCols(int32_t value) {
    if (value < 0 || value < m_fixedCols) raiseInvalidValue();
    Table* t = table();
    int32_t old = t->columnCount();
    t->setColumnCount(value);
    // Resized before paintFixed runs, so that each new column already has its code when its cells
    // are decorated.
    t->alignments.resize(static_cast<size_t>(value), flexAlignGeneral);
    for (int32_t c = old; c < value; ++c) t->setColumnWidth(c, twipsToPixels(kDefaultColWidth));
    if (m_col >= value) m_col = std::max(0, value - 1);
    if (m_colSel >= value) m_colSel = m_col;
    paintFixed();
    showSelection();
}

// At least one free row must remain, hence value >= Rows() is refused. A cursor caught inside the
// new fixed area moves to the first free row, and setRow drops the row extent of the selection
// with it.
void FlexGrid::setFixedRows(int32_t value) {
    if (value < 0 || value >= Rows()) raiseInvalidValue();
    m_fixedRows = value;
    if (m_row < value) setRow(value);
    paintFixed();
}

void FlexGrid::setFixedCols(int32_t value) {
    if (value < 0 || value >= Cols()) raiseInvalidValue();
    m_fixedCols = value;
    if (m_col < value) setCol(value);
    paintFixed();
}

// Moving the cursor also resets m_rowSel, so a caller that wants a range sets the row first and
// setRowSel afterwards. A fixed row is accepted. showSelection holds back the table's signals, so
// no onRowColChange is fired from here.
void FlexGrid::setRow(int32_t value) {
    if (value < 0 || value >= Rows()) raiseInvalidValue();
    m_row = m_rowSel = value;
    showSelection();
}
void FlexGrid::setCol(int32_t value) {
    if (value < 0 || value >= Cols()) raiseInvalidValue();
    m_col = m_colSel = value;
    showSelection();
}
void FlexGrid::setRowSel(int32_t value) {
    if (value < 0 || value >= Rows()) raiseInvalidValue();
    m_rowSel = value;
    showSelection();
}
void FlexGrid::setColSel(int32_t value) {
    if (value < 0 || value >= Cols()) raiseInvalidValue();
    m_colSel = value;
    showSelection();
}

// Redraws the table's selection from the control's fields. m_syncing stays set throughout, since
// clearing, moving the current cell and selecting each make the table signal, and the handlers
// would overwrite the very fields being shown.
void FlexGrid::showSelection() {
    Table* t = table();
    m_syncing = true;
    t->clearSelection();
    if (m_row >= 0 && m_row < Rows() && m_col >= 0 && m_col < Cols()) {
        // NoUpdate moves the current cell without selecting it; the range is selected separately
        // below.
        t->setCurrentCell(m_row, m_col, QItemSelectionModel::NoUpdate);
        int32_t c1 = m_col, c2 = m_colSel;
        // Selection by row widens the range to all free columns, whatever m_col and m_colSel say.
        // With 5 columns, 1 of them fixed, m_row 4 and m_rowSel 2, rows 2 to 4 are selected over
        // columns 1 to 4.
        if (m_selectionMode == flexSelectionByRow) {
            c1 = m_fixedCols;
            c2 = Cols() - 1;
        }
        int32_t r1 = m_row, r2 = m_rowSel;
        if (m_selectionMode == flexSelectionByColumn) {
            r1 = m_fixedRows;
            r2 = Rows() - 1;
        }
        t->setRangeSelected(QTableWidgetSelectionRange(std::min(r1, r2), std::min(c1, c2),
                                                       std::max(r1, r2), std::max(c1, c2)),
                            true);
    }
    m_syncing = false;
}

void FlexGrid::checkCell(int32_t row, int32_t col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) raise(381, "Subscript out of range");
}

bool FlexGrid::isFixed(int32_t row, int32_t col) const {
    return row < m_fixedRows || col < m_fixedCols;
}

void FlexGrid::decorate(int32_t row, int32_t col) {
    if (QTableWidgetItem* item = table()->item(row, col)) decorate(*item, row, col);
}

// Takes the cell by reference because newCell calls it before the item belongs to the table. It
// only adds the grey; taking it off is left to paintFixed. Under the general code "12" goes right
// in a free cell, but a fixed cell stays left even when its text is a number.
void FlexGrid::decorate(QTableWidgetItem& cell, int32_t row, int32_t col) {
    QTableWidgetItem* item = &cell;
    bool fixed = isFixed(row, col);
    const QString cellText = item->text();
    const bool numeric = !cellText.isEmpty() && isNumericText(utf8(cellText));
    int32_t code = table()->alignments[static_cast<size_t>(col)];
    item->setTextAlignment(fixed && code == flexAlignGeneral ? Qt::AlignLeft | Qt::AlignVCenter
                                                             : cellAlignment(code, numeric));
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (!fixed) flags |= Qt::ItemIsSelectable;
    item->setFlags(flags);
    if (fixed) item->setBackground(kFixedColor);
}

// The caller must pass the item to setItem, which makes the table its owner.
QTableWidgetItem* FlexGrid::newCell(int32_t row, int32_t col, const std::string& text) {
    auto* item = new QTableWidgetItem();
    if (!text.empty()) item->setText(q(text));
    decorate(*item, row, col);
    return item;
}

// Creates the item when there is none, so that an empty cell can carry a font or a colour. The
// position must have been checked beforehand.
QTableWidgetItem& FlexGrid::cell(int32_t row, int32_t col) {
    Table* t = table();
    if (!t->item(row, col)) t->setItem(row, col, newCell(row, col, std::string()));
    return *t->item(row, col);
}

void FlexGrid::paintFixed() {
    // Every fixed cell gets its grey item; the cells that are no longer fixed lose the grey
    // and take their column's decoration. A cell without an item is painted without a
    // background, so it needs none.
    Table* t = table();
    for (int32_t r = 0; r < t->rowCount(); ++r)
        for (int32_t c = 0; c < t->columnCount(); ++c) {
            const bool fixed = isFixed(r, c);
            QTableWidgetItem* item = t->item(r, c);
            if (!item) {
                if (fixed) t->setItem(r, c, newCell(r, c, std::string()));
                continue;
            }
            item->setBackground(fixed ? QBrush(kFixedColor) : QBrush());
            decorate(*item, r, c);
        }
}

std::string FlexGrid::Text() const { return TextMatrix(m_row, m_col); }
void FlexGrid::setText(const std::string& value) {
    // Writing Text fills the whole selected range, as the grid does.
    int32_t r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    // The far corner can lie above or to the left of the cursor, so both pairs are put in order
    // first.
    int32_t c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    for (int32_t r = r1; r <= r2; ++r)
        for (int32_t c = c1; c <= c2; ++c) setTextMatrix(r, c, value);
}

std::string FlexGrid::TextMatrix(int32_t row, int32_t col) const {
    checkCell(row, col);
    QTableWidgetItem* item = table()->item(row, col);
    return item ? utf8(item->text()) : std::string();
}

// An existing item is changed in place and decorated again, since the new text may turn from words
// to a number. Empty text for a free cell without an item creates nothing, which keeps the table
// sparse.
void FlexGrid::setTextMatrix(int32_t row, int32_t col, const std::string& value) {
    checkCell(row, col);
    Table* t = table();
    if (QTableWidgetItem* item = t->item(row, col)) {
        item->setText(q(value));
        decorate(*item, row, col);
    } else if (!value.empty() || isFixed(row, col)) {
        // The new item joins the table complete: one notification.
        t->setItem(row, col, newCell(row, col, value));
    }
    if (row < m_fixedRows) fitFixedRows();
}

void FlexGrid::fitFixedRows() {
    // A heading wider than its column goes on to further lines; its row grows to show them.
    Table* t = table();
    // The space Qt's item delegate leaves on each side of the text. With a margin of 3, a column
    // of 64 pixels has 58 for its heading.
    const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    for (int32_t r = 0; r < m_fixedRows && r < t->rowCount(); ++r) {
        int needed = 0;
        for (int32_t c = 0; c < t->columnCount(); ++c) {
            const QTableWidgetItem* item = t->item(r, c);
            const int width = t->columnWidth(c) - 2 * margin;
            if (!item || item->text().isEmpty() || width <= 0 || t->isColumnHidden(c)) continue;
            const QFontMetrics fm(item->font());
            if (fm.horizontalAdvance(item->text()) <= width) continue;
            // The rectangle's height of 1 << 20 is there so that only the width limits the
            // wrapping. The tallest heading decides for its row.
            needed = std::max(
                needed, fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, item->text())
                                .height() +
                            2);
        }
        // Rows only grow here: widening a column later does not lower a row again.
        if (needed > t->rowHeight(r)) t->setRowHeight(r, needed);
    }
}

double FlexGrid::ColWidth(int32_t col) const {
    if (col < 0 || col >= Cols()) raiseInvalidValue();
    return pixelsToTwips(table()->columnWidth(col));
}
// A negative width asks for the default. The table stores whole pixels, so ColWidth may return a
// slightly different value. The headings are fitted again because a narrower column can break them
// into more lines.
void FlexGrid::setColWidth(int32_t col, double twips) {
    if (col < 0 || col >= Cols()) raiseInvalidValue();
    if (twips < 0) twips = kDefaultColWidth;
    table()->setColumnWidth(col, twipsToPixels(twips));
    fitFixedRows();
}
// Gives the narrowest column, in twips, that lets the heading break only between its words: the
// widest word plus the margin on both sides, the same margin that fitFixedRows subtracts. A
// heading that is empty or only spaces gives 0.
double FlexGrid::HeadingWidth(const std::string& heading) const {
    Table* t = table();
    const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    const QFontMetrics fm(t->font());
    int widest = 0;
    for (const QString& word : q(heading).split(' ', Qt::SkipEmptyParts))
        widest = std::max(widest, fm.horizontalAdvance(word));
    return widest == 0 ? 0 : pixelsToTwips(widest + 2 * margin);
}
double FlexGrid::RowHeight(int32_t row) const {
    if (row < 0 || row >= Rows()) raiseInvalidValue();
    return pixelsToTwips(table()->rowHeight(row));
}
void FlexGrid::setRowHeight(int32_t row, double twips) {
    if (row < 0 || row >= Rows()) raiseInvalidValue();
    if (twips < 0) twips = kDefaultRowHeight;
    table()->setRowHeight(row, twipsToPixels(twips));
}
int32_t FlexGrid::ColAlignment(int32_t col) const {
    if (col < 0 || col >= Cols()) raiseInvalidValue();
    return table()->alignments[static_cast<size_t>(col)];
}
// Existing items are restyled at once; cells without an item pick the code up when newCell makes
// one.
void FlexGrid::setColAlignment(int32_t col, int32_t alignment) {
    if (col < 0 || col >= Cols() || alignment < 0 || alignment > flexAlignGeneral)
        raiseInvalidValue();
    table()->alignments[static_cast<size_t>(col)] = alignment;
    for (int32_t r = 0; r < Rows(); ++r) decorate(r, col);
}

// rowAt gives -1 when no row lies at the top of the view. The answer is never below m_fixedRows:
// with one fixed row and nothing scrolled, rowAt gives 0 and the result is 1.
int32_t FlexGrid::TopRow() const {
    Table* t = table();
    int32_t top = t->rowAt(0);
    return std::max(top < 0 ? m_fixedRows : top, m_fixedRows);
}
void FlexGrid::setTopRow(int32_t row) {
    if (row < 0 || row >= Rows()) raiseInvalidValue();
    // By the cell's index, which a cell that holds nothing has as well.
    Table* t = table();
    t->scrollTo(t->model()->index(row, std::max(0, m_fixedCols)), QAbstractItemView::PositionAtTop);
}
// Only a row shown whole counts. In a view 100 pixels high, a row 16 high that starts at 90 ends
// at 106 and is not visible.
bool FlexGrid::RowIsVisible(int32_t row) const {
    if (row < 0 || row >= Rows()) raiseInvalidValue();
    Table* t = table();
    int y = t->rowViewportPosition(row);
    return y >= 0 && y + t->rowHeight(row) <= t->viewport()->height();
}

// A negative index appends, as does an index equal to the row count; anything beyond raises.
void FlexGrid::AddItem(const std::string& item, int32_t index) {
    Table* t = table();
    int32_t at = index < 0 ? Rows() : index;
    if (at > Rows()) raiseInvalidValue();
    t->insertRow(at);
    t->setRowHeight(at, twipsToPixels(kDefaultRowHeight));
    // Each cell is complete before it joins the grid: one notification per cell.
    fillRow(at, item);
    // Inserting at or above the cursor pushes its row down, so m_row follows: with m_row 3, an
    // insertion at 2 makes it 4.
    if (at <= m_row && m_row < Rows() - 1 && index >= 0) ++m_row;
    // A row inserted among the fixed ones pushes the last of them into the free area, so the grey
    // has to be dealt out again.
    if (at < m_fixedRows) paintFixed();
}

// Meant for a row just created: an empty free cell is skipped, not cleared. Texts beyond the last
// column are dropped and missing ones count as empty, so in three columns "a\tb\tc\td" fills a, b
// and c.
void FlexGrid::fillRow(int32_t row, const std::string& item) {
    std::vector<std::string> cells = text::Split(item, "\t");
    const std::string none;
    const int32_t cols = Cols();
    const auto given = static_cast<int32_t>(std::min(cells.size(), static_cast<size_t>(cols)));
    for (int32_t c = 0; c < cols; ++c) {
        const std::string& text = c < given ? cells[static_cast<size_t>(c)] : none;
        if (!text.empty() || isFixed(row, c)) table()->setItem(row, c, newCell(row, c, text));
    }
}

void FlexGrid::AddItems(const std::vector<std::string>& items) {
    if (items.empty()) return;
    Table* t = table();
    const int32_t first = Rows();
    const int32_t cols = Cols();
    // The rows are added before the signals are blocked, because the view must learn of the new
    // row count from the model.
    t->setRowCount(first + static_cast<int32_t>(items.size()));
    const int height = twipsToPixels(kDefaultRowHeight);
    for (int32_t r = first; r < Rows(); ++r) t->setRowHeight(r, height);
    // The cells join the grid with its model silent, and the view hears of them all at once.
    // A cell left empty gets no item.
    QAbstractItemModel* model = t->model();
    {
        const QSignalBlocker silent(model);
        int32_t at = first;
        for (const std::string& item : items) fillRow(at++, item);
    }
    // Without columns there would be no valid corner index to report.
    if (cols > 0)
        Q_EMIT model->dataChanged(model->index(first, 0), model->index(Rows() - 1, cols - 1));
    if (first < m_fixedRows) paintFixed();
}

// Fixed rows cannot be removed, nor can the last free one: with 3 rows and 1 fixed, the first
// removal works and the next raises. Afterwards the cursor and the far corner are brought back
// inside the grid.
void FlexGrid::RemoveItem(int32_t index) {
    if (index < 0 || index >= Rows()) raiseInvalidValue();
    if (index < m_fixedRows || Rows() - m_fixedRows <= 1)
        raise(30015, "Can not remove last non-fixed row");
    table()->removeRow(index);
    if (m_row >= Rows()) m_row = Rows() - 1;
    if (m_rowSel >= Rows()) m_rowSel = m_row;
    showSelection();
}

// Empties the texts, headings included, but keeps the items, so fonts, colours and sizes stay.
void FlexGrid::Clear() {
    Table* t = table();
    for (int32_t r = 0; r < Rows(); ++r)
        for (int32_t c = 0; c < Cols(); ++c)
            if (QTableWidgetItem* item = t->item(r, c)) item->setText(QString());
}

// Setting it sorts at once the free rows between the cursor and m_rowSel. The keys are the columns
// from m_col to m_colSel, the leftmost deciding first. Whole rows of text move, while each cell's
// font and background stay where they are.
void FlexGrid::setSort(int32_t how) {
    if (how < flexSortNone || how > flexSortStringDescending) raiseInvalidValue();
    if (how == flexSortNone) return;
    int32_t r1 = std::min(m_row, m_rowSel), r2 = std::max(m_row, m_rowSel);
    int32_t c1 = std::min(m_col, m_colSel), c2 = std::max(m_col, m_colSel);
    r1 = std::max(r1, m_fixedRows);
    if (r1 > r2) return;
    Table* t = table();
    std::vector<std::vector<QString>> rows;
    for (int32_t r = r1; r <= r2; ++r) {
        std::vector<QString> cells;
        for (int32_t c = 0; c < Cols(); ++c)
            cells.push_back(t->item(r, c) ? t->item(r, c)->text() : QString());
        rows.push_back(std::move(cells));
    }
    // Relies on the descending constants being the even ones.
    bool descending = how % 2 == 0;
    auto compare = [&](const std::vector<QString>& a, const std::vector<QString>& b) {
        for (int32_t c = c1; c <= c2; ++c) {
            std::string x = utf8(a[static_cast<size_t>(c)]), y = utf8(b[static_cast<size_t>(c)]);
            int cmp = 0;
            // The generic orders compare as numbers only when both texts are numeric. Numerically
            // "9" comes before "10"; as text "10" comes first.
            bool numeric = how == flexSortNumericAscending || how == flexSortNumericDescending ||
                           ((how == flexSortGenericAscending || how == flexSortGenericDescending) &&
                            isNumericText(x) && isNumericText(y));
            if (numeric) {
                double dx = Val(x), dy = Val(y);
                cmp = dx < dy ? -1 : dx > dy ? 1 : 0;
            } else {
                // Only the two string orders tell case and accents apart; the other text
                // comparisons fold them.
                bool noCase = how != flexSortStringAscending && how != flexSortStringDescending;
                std::string kx = noCase ? text::FoldCaseAccent(x) : x;
                std::string ky = noCase ? text::FoldCaseAccent(y) : y;
                cmp = kx < ky ? -1 : kx > ky ? 1 : 0;
            }
            if (cmp != 0) return descending ? cmp > 0 : cmp < 0;
        }
        return false;
    };
    // Rows equal in all their keys keep their order, in descending sorts too, since the comparison
    // itself is turned round.
    std::stable_sort(rows.begin(), rows.end(), compare);
    for (int32_t r = r1; r <= r2; ++r)
        for (int32_t c = 0; c < Cols(); ++c)
            setTextMatrix(r, c, utf8(rows[static_cast<size_t>(r - r1)][static_cast<size_t>(c)]));
}

void FlexGrid::setSelectionMode(int32_t value) {
    if (value < flexSelectionFree || value > flexSelectionByColumn) raiseInvalidValue();
    m_selectionMode = value;
    showSelection();
}

// Reading creates no item and raises nothing: a cell without an item is simply not bold. The
// setter checks the position and creates the item if needed.
bool FlexGrid::CellFontBold() const {
    QTableWidgetItem* item = table()->item(m_row, m_col);
    return item && item->font().bold();
}
void FlexGrid::setCellFontBold(bool value) {
    checkCell(m_row, m_col);
    QTableWidgetItem& item = cell(m_row, m_col);
    QFont f = item.font();
    f.setBold(value);
    item.setFont(f);
}
// 0 also stands for a cell with no background of its own.
int32_t FlexGrid::CellBackColor() const {
    QTableWidgetItem* item = table()->item(m_row, m_col);
    return item && item->background().style() != Qt::NoBrush
               ? colorToBgr(item->background().color())
               : 0;
}
void FlexGrid::setCellBackColor(int32_t color) {
    checkCell(m_row, m_col);
    cell(m_row, m_col).setBackground(bgrToColor(color));
}

// The other control must be a FlexGrid, as the cast is unchecked. Rows and columns come first
// because the loop indexes by them. The fixed counts and alignments are written straight to their
// fields, so the closing paintFixed is what brings the existing items into line. Cell texts and
// row heights are not copied by this override.
void FlexGrid::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    const auto& o = static_cast<const FlexGrid&>(other);
    setRows(o.Rows());
    setCols(o.Cols());
    m_fixedRows = o.m_fixedRows;
    m_fixedCols = o.m_fixedCols;
    for (int32_t c = 0; c < Cols(); ++c) {
        setColWidth(c, o.ColWidth(c));
        table()->alignments[static_cast<size_t>(c)] = o.ColAlignment(c);
    }
    setSelectionMode(o.m_selectionMode);
    paintFixed();
}

}  // namespace korva::platform::ui

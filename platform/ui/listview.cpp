/*
 * Wraps a Qt tree widget as a report-style list with columns, keyed rows, sub-items, check boxes,
 * icons and sorting, numbered from 1 where the widget counts from 0. Each ListItem owns its widget
 * row, and column 0 of the row carries a pointer back to it, which is how widget events and
 * positions are turned into list items. Code reaches the widget through tree(), which first
 * inserts rows held back since beginFill(), or through bareTree(), which leaves them held. Text
 * changes in the sort column move the row to its new place. m_filling marks the list's own changes
 * so that they are not reported as the user ticking a box.
 */
#include "platform/ui/listview.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::ui {

namespace {
// 1440 twips make one inch; addColumnHeader uses this when it is given a negative width.
constexpr double kDefaultColumnWidth = 1440;  // twips

// These helpers are marked noreturn so that a function can end in one without a return value, as
// the lookup of a column by key does.
[[noreturn]] void raiseOutOfBounds() { raise(uierr::IndexOutOfBounds, "Index out of bounds"); }
[[noreturn]] void raiseNoElement() { raise(uierr::ElementNotFound, "Element not found"); }
[[noreturn]] void raiseKeyNotUnique() {
    raise(uierr::KeyNotUnique, "Key is not unique in collection");
}

// An alignment code other than right or center falls back to left, so the result always names a
// horizontal side and vertical centring.
Qt::Alignment columnAlignment(int32_t code) {
    switch (code) {
        case lvwColumnRight:
            return Qt::AlignRight | Qt::AlignVCenter;
        case lvwColumnCenter:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Insertion, lookup and removal in the key map must all go through this, or "Abc" and "abc" would
// stop being the same key.
std::string folded(const std::string& key) { return text::FoldCase(key); }
}  // namespace

// The widget behind the list. It knows nothing of list events: it hands presses, drops and key
// moves to the std::function members, which ListView sets in its constructor and which may be
// empty. It also holds the key map and the look last used for rows added whole.
class ListView::Tree : public QTreeWidget {
public:
    explicit Tree(QWidget* parent) : QTreeWidget(parent) {
        setRootIsDecorated(false);
        setItemsExpandable(false);
        // Lets the view measure one row and use that height for the rest, which keeps long lists
        // quick; it relies on rows being equally tall.
        setUniformRowHeights(true);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        header()->setSectionsMovable(false);
        header()->setStretchLastSection(false);
        // A QTreeWidget starts with one column of its own; zero matches the still empty m_headers,
        // so that column numbers and header positions agree from the start.
        setColumnCount(0);
    }
    std::unordered_map<std::string, ListItem*> keys;  // folded key -> row
    // The font and brush of rows added whole: the last ones made, shared by the rows that
    // look alike.
    const QFont& rowFont(bool bold) {
        // Compared on each call so that a change of the application's font is noticed. The
        // reference returned is good until the next call that rebuilds the font; Row takes its own
        // copy.
        const QFont base;  // the application's font as it is now
        if (!m_rowFont || m_rowBold != bold || !(m_rowBase == base)) {
            m_rowBase = base;
            m_rowFont = base;
            m_rowFont->setBold(bold);
            m_rowBold = bold;
        }
        return *m_rowFont;
    }
    // Remakes the brush only when the colour differs from the last one, so a run of rows in one
    // colour shares one brush.
    const QBrush& rowBrush(const QColor& color) {
        if (!m_rowBrush || m_rowColor != color) {
            m_rowBrush = QBrush(color);
            m_rowColor = color;
        }
        return *m_rowBrush;
    }
    // The list's own text colour as ForeColor reads it, kept until the palette changes: a
    // palette read asks which window is active, row after row of a long fill.
    const QColor& textColor(const ListView& owner) {
        if (!m_textColor) m_textColor = bgrToColor(owner.ForeColor());
        return *m_textColor;
    }
    std::function<void(QMouseEvent*)> pressed;
    std::function<void(const QString&, QTreeWidgetItem*)> dropped;
    // A key moved the current row or changed the selection: the row now current.
    std::function<void(QTreeWidgetItem*)> selectionKeyed;

private:
    // m_rowBase and m_rowBold record what m_rowFont was made from, and m_rowColor does the same
    // for m_rowBrush; each pair has to be updated together.
    QFont m_rowBase;
    std::optional<QFont> m_rowFont;
    bool m_rowBold = false;
    std::optional<QBrush> m_rowBrush;
    QColor m_rowColor;
    std::optional<QColor> m_textColor;

protected:
    void changeEvent(QEvent* e) override {
        // Dropping the kept colour makes the next textColor() call read ForeColor again.
        // setHideSelection also sets a palette, so it can lead here too.
        if (e->type() == QEvent::PaletteChange) m_textColor.reset();
        QTreeWidget::changeEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The widget handles the press first, so a handler behind pressed sees the selection as
        // the click has left it.
        QTreeWidget::mousePressEvent(e);
        if (pressed) pressed(e);
    }
    // Keys move as in a Windows list view: with no row selected, the first Down (or Up, Home,
    // Page Up) selects the first row, whichever row the focus has made current.
    void keyPressEvent(QKeyEvent* e) override {
        // Current row and selection are both noted, because either can change alone. If row 1 has
        // the focus but is not selected, Down selects it: the current row stays the same, the
        // selection goes from none to one, and the move must still be reported.
        QTreeWidgetItem* before = currentItem();
        const QList<QTreeWidgetItem*> selectedBefore = selectedItems();
        const bool toFirst = e->key() == Qt::Key_Down || e->key() == Qt::Key_Up ||
                             e->key() == Qt::Key_Home || e->key() == Qt::Key_PageUp;
        // Ctrl and Shift are left to the widget, since with them the keys move the focus or extend
        // a selection.
        if (toFirst && selectedBefore.isEmpty() && topLevelItemCount() > 0 &&
            !(e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
            setCurrentItem(topLevelItem(0), 0,
                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            e->accept();
        } else {
            QTreeWidget::keyPressEvent(e);
        }
        QTreeWidgetItem* now = currentItem();
        if (now && (now != before || selectedItems() != selectedBefore) && selectionKeyed)
            selectionKeyed(now);
    }
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
        auto* data = new QMimeData;
        // A drag carries just the text of column 0 of the first dragged row, as plain text; this
        // is what the drop side later receives.
        if (!items.isEmpty()) data->setText(items.first()->text(0));
        return data;
    }
    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (e->mimeData()->hasText()) e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* e) override {
        if (e->mimeData()->hasText()) e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override {
        if (!e->mimeData()->hasText()) return;
        // The widget's own drop handling is not called, so no row is inserted here; what a drop
        // means is left to the handler. Reporting a copy keeps the source view from removing the
        // dragged row, as it would after a move.
        e->setDropAction(Qt::CopyAction);
        e->accept();
        // The target is null when the drop lands below the last row.
        if (dropped) dropped(e->mimeData()->text(), itemAt(e->position().toPoint()));
    }
};

// A row added whole: one font and one colour stand for all its cells, and each column's header
// gives the alignment, until a cell is given its own. The texts of its columns are kept as
// they came, one after the other, and made into the widget's texts only when the row is first
// shown or read, so that a row that is never seen costs one copy of its texts; the list's item
// of the row is kept beside them.
class ListView::Row : public QTreeWidgetItem {
public:
    Row(const ListView& owner, std::span<const std::string_view> texts, const QFont& font,
        const QBrush& brush)
        : m_owner(owner),
          m_cells(static_cast<int32_t>(texts.size())),
          m_font(font),
          m_brush(brush) {
        // The total is added up first so that the joined string is allocated once.
        size_t size = 0;
        for (const auto& t : texts) size += t.size();
        m_texts.reserve(size);
        m_ends.reserve(texts.size());
        for (const auto& t : texts) {
            m_texts += t;
            // Each entry is the offset just past its text. For "ab", "" and "cde" the joined
            // string is "abcde" and the ends are 2, 2 and 5, so the cells are the bytes 0-2, 2-2
            // and 2-5.
            m_ends.push_back(static_cast<uint32_t>(m_texts.size()));
        }
    }
    void setListItem(ListItem* item) { m_listItem = item; }
    // The widget's text, font and foreground getters all read through data(), so answering here is
    // enough for painting, sorting and the ListItem getters alike.
    QVariant data(int column, int role) const override {
        // A value set on the cell itself wins; the shared values below only fill the gaps. This is
        // why setText or setFont on one cell leaves the others as they were.
        QVariant own = QTreeWidgetItem::data(column, role);
        if (own.isValid() || column < 0) return own;
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                if (column < m_cells) return shown(column);
                break;
            case Qt::UserRole:
                // Stands in for the pointer that addListItem stores in the row, so itemOf() works
                // the same for both kinds of row.
                if (column == 0)
                    return QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(m_listItem));
                break;
            case Qt::FontRole:
                if (column < m_cells) return m_font;
                break;
            case Qt::ForegroundRole:
                // Column 0 is left out on purpose: with no brush there, ListItem::ForeColor
                // reports the list's own colour. addFilledListItem sets that cell itself when the
                // row has a colour.
                if (column > 0 && column < m_cells) return m_brush;
                break;
            case Qt::TextAlignmentRole:
                // Checked against the present number of headers, since the columns can be cleared
                // while rows remain.
                if (column < m_owner.ColumnHeaderCount())
                    return QVariant::fromValue(columnAlignment(
                        m_owner.m_headers[static_cast<size_t>(column)]->m_alignment));
                break;
            default:
                break;
        }
        return own;
    }

private:
    // The text of a column, every text of the row made at the first asking.
    const QString& shown(int column) const {
        // An empty vector means the texts have not been made yet. That works because
        // addFilledListItem refuses a row without texts. Once filled, the vector is not resized
        // again, so the returned reference stays good as long as the row.
        if (m_shown.empty()) {
            m_shown.reserve(m_ends.size());
            uint32_t start = 0;
            for (uint32_t end : m_ends) {
                m_shown.push_back(
                    QString::fromUtf8(m_texts.data() + start, static_cast<qsizetype>(end - start)));
                start = end;
            }
        }
        return m_shown[static_cast<size_t>(column)];
    }

    // The row reads alignments from the list's headers while it lives, so it must not outlive the
    // list.
    const ListView& m_owner;
    int32_t m_cells;
    QFont m_font;
    QBrush m_brush;
    // Not owned: the ListItem owns this row and deletes it, not the other way round.
    ListItem* m_listItem = nullptr;
    std::string m_texts;
    std::vector<uint32_t> m_ends;
    // Mutable because the texts are made inside data(), which is const.
    mutable std::vector<QString> m_shown;
};

namespace {
// The values are single bits, 1, 2 and 4; a button without a code gives 0.
int16_t vbButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}
// Adds up one bit per key: Shift 1, Ctrl 2, Alt 4, so Ctrl and Shift together give 3.
int16_t vbShift(Qt::KeyboardModifiers m) {
    return static_cast<int16_t>(((m & Qt::ShiftModifier) ? 1 : 0) |
                                ((m & Qt::ControlModifier) ? 2 : 0) |
                                ((m & Qt::AltModifier) ? 4 : 0));
}
}  // namespace

// --- ColumnHeader ---

int32_t ColumnHeader::column() const {
    // A header does not store its number but finds itself in the owner's list by address. The
    // result counts from 0, and -1 means the header is not in the list, which Index() turns into
    // 0.
    for (size_t i = 0; i < m_owner.m_headers.size(); ++i)
        if (m_owner.m_headers[i].get() == this) return static_cast<int32_t>(i);
    return -1;
}
int32_t ColumnHeader::Index() const { return column() + 1; }
int32_t ColumnHeader::Position() const {
    // Index follows the order of adding, Position the order on screen; both count from 1.
    return m_owner.tree()->header()->visualIndex(column()) + 1;
}
std::string ColumnHeader::Text() const {
    return utf8(m_owner.tree()->headerItem()->text(column()));
}
void ColumnHeader::setIcon(int32_t value) {
    m_icon = value;
    m_owner.applyHeaderIcon(*this);
}
void ColumnHeader::setText(const std::string& value) {
    m_owner.tree()->headerItem()->setText(column(), q(value));
}
double ColumnHeader::Width() const {
    int px = m_owner.tree()->header()->sectionSize(column());
    // Pixels are coarser than twips, so the width as it was set is returned for as long as the
    // section still has the matching pixel width. Once the user drags the column to another size,
    // the width is worked out from the pixels instead.
    if (m_width >= 0 && twipsToPixels(m_width) == px) return m_width;
    return pixelsToTwips(px);
}
void ColumnHeader::setWidth(double twips) {
    if (twips < 0) raiseInvalidValue();
    m_width = twips;
    m_owner.tree()->header()->resizeSection(column(), twipsToPixels(twips));
}
void ColumnHeader::setAlignment(int32_t value) {
    if (value < lvwColumnLeft || value > lvwColumnCenter) raiseInvalidValue();
    m_alignment = value;
    m_owner.applyAlignment(column());
}

// --- ListSubItem ---

std::string ListSubItem::Text() const { return utf8(m_item.m_item->text(m_column)); }
void ListSubItem::setText(const std::string& value) {
    m_item.m_item->setText(m_column, q(value));
    // The text has to be in the row before this call, because a sorted list may now move the row
    // by its new text.
    m_item.changed(m_column);
}
bool ListSubItem::Bold() const { return m_item.m_item->font(m_column).bold(); }
void ListSubItem::setBold(bool value) {
    // Starts from the font the cell shows now, which may be the one shared by the row; the changed
    // copy then belongs to this cell alone.
    QFont f = m_item.m_item->font(m_column);
    f.setBold(value);
    m_item.m_item->setFont(m_column, f);
}
int32_t ListSubItem::ForeColor() const {
    QBrush b = m_item.m_item->foreground(m_column);
    // A cell without a brush of its own reports the list's colour, so it follows later changes of
    // that colour.
    return b.style() == Qt::NoBrush ? m_item.m_owner.ForeColor() : colorToBgr(b.color());
}
void ListSubItem::setForeColor(int32_t color) {
    m_item.m_item->setForeground(m_column, QBrush(bgrToColor(color)));
}

// --- ListItem ---

ListItem::ListItem(ListView& owner, std::string key, QTreeWidgetItem* item)
    : m_owner(owner), m_key(std::move(key)), m_item(item) {}

// Deleting a QTreeWidgetItem also takes it out of its tree, so destroying the ListItem is what
// removes the row from the screen.
ListItem::~ListItem() { delete m_item; }

int32_t ListItem::Index() const { return m_owner.tree()->indexOfTopLevelItem(m_item) + 1; }
std::string ListItem::Text() const { return utf8(m_item->text(0)); }
void ListItem::setText(const std::string& value) {
    m_item->setText(0, q(value));
    changed(0);
}
bool ListItem::Bold() const { return m_item->font(0).bold(); }
void ListItem::setBold(bool value) {
    QFont f = m_item->font(0);
    f.setBold(value);
    m_item->setFont(0, f);
}
int32_t ListItem::ForeColor() const {
    QBrush b = m_item->foreground(0);
    return b.style() == Qt::NoBrush ? m_owner.ForeColor() : colorToBgr(b.color());
}
void ListItem::setForeColor(int32_t color) { m_item->setForeground(0, QBrush(bgrToColor(color))); }
bool ListItem::Selected() const { return m_item->isSelected(); }
// With multiple selection the row is added to those already selected, and NoUpdate makes it
// current without disturbing them. Otherwise selecting it clears the previous selection.
void ListItem::setSelected(bool value) {
    auto* tree = m_owner.tree();
    if (!value) {
        m_item->setSelected(false);
        return;
    }
    if (m_owner.m_multiSelect) {
        m_item->setSelected(true);
        tree->setCurrentItem(m_item, 0, QItemSelectionModel::NoUpdate);
    } else {
        tree->setCurrentItem(m_item, 0,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}
bool ListItem::Checked() const { return m_item->checkState(0) == Qt::Checked; }
void ListItem::setChecked(bool value) {
    m_item->setCheckState(0, value ? Qt::Checked : Qt::Unchecked);
}
void ListItem::setIcon(const Variant& value) {
    m_icon = value;
    m_owner.applyIcon(*this);
}
void ListItem::setSmallIcon(const Variant& value) {
    m_smallIcon = value;
    m_owner.applyIcon(*this);
}
std::string ListItem::SubItems(int32_t index) const {
    // Sub-items are numbered from 1 because column 0 is the item's own text: with 3 columns, 1 and
    // 2 are valid. A column that exists but has no text yet reads as empty.
    if (index < 1 || index >= m_owner.ColumnHeaderCount()) raiseInvalidValue();
    return utf8(m_item->text(index));
}
// Sub-items missing below the index are added with empty texts first. With one sub-item present,
// setting number 3 adds numbers 2 and 3 and then sets the text of 3.
void ListItem::setSubItems(int32_t index, const std::string& value) {
    if (index < 1 || index >= m_owner.ColumnHeaderCount()) raiseInvalidValue();
    while (ListSubItemCount() < index) addSubItem({});
    ListSubItems(index).setText(value);
}
ListSubItem& ListItem::addSubItem(const std::string& text) {
    int32_t column = ListSubItemCount() + 1;
    if (column >= m_owner.ColumnHeaderCount()) raiseInvalidValue();
    // m_subItems can be shorter than the count, because a row added whole sets the count alone.
    // After such a row with 3 texts the count is 2 and the vector is empty; two null entries are
    // put in first, so that the new sub-item for column 3 lands at position 2.
    m_subItems.resize(static_cast<size_t>(m_subItemCount));
    m_subItems.push_back(std::unique_ptr<ListSubItem>(new ListSubItem(*this, column)));
    ++m_subItemCount;
    m_owner.decorate(m_item, column);
    m_item->setText(column, q(text));
    changed(column);
    return *m_subItems.back();
}
ListSubItem& ListItem::ListSubItems(int32_t index) {
    if (index < 1 || index > ListSubItemCount()) raiseOutOfBounds();
    // The sub-items of a row added whole come into being when first asked for.
    m_subItems.resize(static_cast<size_t>(m_subItemCount));
    // The reference returned to the caller points at the sub-item object, not at the vector entry,
    // so it survives later growth of the vector.
    auto& sub = m_subItems[static_cast<size_t>(index - 1)];
    if (!sub) sub.reset(new ListSubItem(*this, index));
    return *sub;
}
void ListItem::EnsureVisible() { m_owner.tree()->scrollToItem(m_item); }
void ListItem::changed(int32_t column) {
    // A change in another column cannot affect the order, so the row is moved only when the sort
    // column was written.
    if (m_owner.m_sorted && column == m_owner.m_sortKey) m_owner.place(*this);
}

// --- ListView ---

ListView::ListView(const ControlSite& site) : ControlOf(site, new Tree(parentWidgetOf(site))) {
    Tree* t = tree();
    QObject::connect(t->header(), &QHeaderView::sectionClicked, t, [this](int logical) {
        if (onColumnClick && logical >= 0 && logical < ColumnHeaderCount())
            onColumnClick(*m_headers[static_cast<size_t>(logical)]);
    });
    QObject::connect(t, &QTreeWidget::itemClicked, t, [this](QTreeWidgetItem* item, int) {
        fire(onClick);
        if (ListItem* li = itemOf(item); li && onItemClick) onItemClick(*li);
    });
    // A row reached by the keys is clicked, as the Windows list view tells it.
    t->selectionKeyed = [this](QTreeWidgetItem* item) {
        fire(onClick);
        if (ListItem* li = itemOf(item); li && onItemClick) onItemClick(*li);
    };
    QObject::connect(t, &QTreeWidget::itemDoubleClicked, t,
                     [this](QTreeWidgetItem*, int) { fire(onDblClick); });
    QObject::connect(t, &QTreeWidget::itemChanged, t, [this](QTreeWidgetItem* item, int column) {
        // itemChanged also reports changes made by code. m_filling filters out those the list
        // makes while adding or moving rows, and column 0 is where the check box sits.
        if (m_filling || column != 0 || !m_checkboxes) return;
        if (ListItem* li = itemOf(item); li && onItemCheck) onItemCheck(*li);
    });
    t->pressed = [this](QMouseEvent* e) {
        if (!onMouseDown) return;
        // The event counts from the viewport, which begins below the column headers. Mapping to
        // the whole widget adds that offset, and HitTest takes it off again, so coordinates from
        // onMouseDown can be passed to HitTest unchanged.
        const QPoint p = tree()->viewport()->mapTo(tree(), e->position().toPoint());
        onMouseDown(vbButton(e->button()), vbShift(e->modifiers()), pixelsToTwips(p.x()),
                    pixelsToTwips(p.y()));
    };
    t->dropped = [this](const QString& text, QTreeWidgetItem* target) {
        if (onDragDrop) onDragDrop(utf8(text), itemOf(target));
    };
}

void ListView::setDragDrop(bool value) {
    m_dragDrop = value;
    Tree* t = tree();
    t->setDragEnabled(value);
    t->setAcceptDrops(value);
    t->viewport()->setAcceptDrops(value);
    t->setDropIndicatorShown(value);
    t->setDragDropMode(value ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    t->setDefaultDropAction(Qt::CopyAction);
}

ListItem* ListView::HitTest(double x, double y) const {
    Tree* t = tree();
    const QPoint p = t->viewport()->mapFrom(t, QPoint(twipsToPixels(x), twipsToPixels(y)));
    return itemOf(t->itemAt(p));
}

ListView::~ListView() {
    // The held pointers go first, so that no tree() call can insert rows that are being deleted.
    // The rows then go through their owners here, because a QTreeWidget deletes the rows still in
    // it when it is destroyed, and each would otherwise be deleted twice.
    m_pending.clear();
    m_items.clear();
}

ListView::Tree* ListView::tree() const {
    // Whatever reads or changes the rows sees the held ones in their place first.
    if (!m_pending.empty()) const_cast<ListView*>(this)->releasePending();
    return bareTree();
}

// For code that must not disturb held rows: adding while holding, releasing and clearing.
ListView::Tree* ListView::bareTree() const { return static_cast<Tree*>(widget()); }

// From here on addFilledListItem collects rows in m_pending. A call that goes through tree(), such
// as ListItemCount(), inserts those collected so far, and later rows are held again until
// endFill(). Calls do not nest: the first endFill() ends the holding.
void ListView::beginFill() { m_holding = true; }

void ListView::endFill() {
    m_holding = false;
    releasePending();
}

void ListView::releasePending() {
    if (m_pending.empty()) return;
    Tree* t = bareTree();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(m_pending.size()));
    for (ListItem* item : m_pending) rows.append(item->m_item);
    // Must be emptied before the rows go in: resort() below calls tree(), which would come back
    // here if anything were still pending.
    m_pending.clear();
    m_filling = true;
    t->addTopLevelItems(rows);
    m_filling = false;
    // Added one by one, each row would have stood behind every row that does not sort after
    // it: the same order as one stable sort of the rows with the new ones last.
    if (m_sorted) resort();
}

// Turns a widget row back into its list item through the address kept in column 0. A null row
// gives null, which callers use for clicks and drops outside the rows.
ListItem* ListView::itemOf(QTreeWidgetItem* item) const {
    if (!item) return nullptr;
    return reinterpret_cast<ListItem*>(item->data(0, Qt::UserRole).value<quintptr>());
}

ColumnHeader& ListView::addColumnHeader(const std::string& key, const std::string& text,
                                        double width, int32_t alignment, int32_t icon,
                                        int32_t index) {
    // Columns can only be appended: with 2 columns, the index may be -1 or 3.
    if (index != -1 && index != ColumnHeaderCount() + 1) raiseInvalidValue();
    if (alignment < lvwColumnLeft || alignment > lvwColumnCenter) raiseInvalidValue();
    // Columns without a key may be added freely; other keys must differ by more than case.
    if (!key.empty())
        for (const auto& h : m_headers)
            if (text::EqualsNoCase(h->Key(), key)) raiseKeyNotUnique();
    Tree* t = tree();
    int32_t column = ColumnHeaderCount();
    // The header has to be in m_headers before the calls below, because setWidth and the apply
    // functions find its column there, and the widget needs the section before it can be sized.
    m_headers.push_back(std::unique_ptr<ColumnHeader>(new ColumnHeader(*this, key)));
    ColumnHeader& h = *m_headers.back();
    t->setColumnCount(column + 1);
    t->headerItem()->setText(column, q(text));
    h.setWidth(width < 0 ? kDefaultColumnWidth : width);
    h.m_alignment = alignment;
    h.m_icon = icon;
    applyAlignment(column);
    applyHeaderIcon(h);
    return h;
}

ColumnHeader& ListView::ColumnHeaders(int32_t index) const {
    if (index < 1 || index > ColumnHeaderCount()) raiseOutOfBounds();
    return *m_headers[static_cast<size_t>(index - 1)];
}

ColumnHeader& ListView::ColumnHeaders(const std::string& key) const {
    for (const auto& h : m_headers)
        if (!key.empty() && text::EqualsNoCase(h->Key(), key)) return *h;
    // An empty key ends up here even if some columns have no key, since it is never matched.
    raiseNoElement();
}

void ListView::clearColumnHeaders() {
    m_headers.clear();
    tree()->setColumnCount(0);
}

// Writes the alignment into each row as well as the header; for rows added whole this value then
// takes the place of the one looked up through data().
void ListView::applyAlignment(int32_t column) {
    Tree* t = tree();
    Qt::Alignment a = columnAlignment(m_headers[static_cast<size_t>(column)]->m_alignment);
    t->headerItem()->setTextAlignment(column, a);
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        t->topLevelItem(i)->setTextAlignment(column, a);
}

void ListView::decorate(QTreeWidgetItem* item, int32_t column) {
    if (column < ColumnHeaderCount())
        item->setTextAlignment(
            column, columnAlignment(m_headers[static_cast<size_t>(column)]->m_alignment));
}

ListItem& ListView::addListItem(const std::string& key, const std::string& text,
                                const Variant& icon, const Variant& smallIcon, int32_t index) {
    // Held rows go in first, so the index check and the insert position below count them too.
    Tree* t = tree();
    if (index != -1 && (index < 1 || index > ListItemCount() + 1)) raiseInvalidValue();
    // All checks stand before the first change, so a refused call adds neither row nor key.
    if (!key.empty() && t->keys.count(folded(key))) raiseKeyNotUnique();
    m_filling = true;
    auto* qi = new QTreeWidgetItem();
    auto item = std::unique_ptr<ListItem>(new ListItem(*this, key, qi));
    ListItem& ref = *item;
    // Needed before the row is in the tree, since sorting and event handlers get from the row to
    // its item through this value.
    qi->setData(0, Qt::UserRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(&ref)));
    qi->setText(0, q(text));
    if (m_checkboxes) qi->setCheckState(0, Qt::Unchecked);
    for (int32_t c = 0; c < ColumnHeaderCount(); ++c) decorate(qi, c);
    // A given index counts from 1, so 3 means position 2. In a sorted list the place is found from
    // the text set so far, which is column 0 alone: sorted by another column, the row first sorts
    // as empty and moves when addSubItem supplies the text.
    int32_t at = index > 0 ? index - 1 : m_sorted ? sortedPosition(ref) : t->topLevelItemCount();
    t->insertTopLevelItem(at, qi);
    m_items.push_back(std::move(item));
    if (!key.empty()) t->keys[folded(key)] = &ref;
    ref.m_icon = icon;
    ref.m_smallIcon = smallIcon;
    applyIcon(ref);
    m_filling = false;
    return ref;
}

ListItem& ListView::addFilledListItem(const std::string& key, const std::vector<std::string>& texts,
                                      const Variant& icon, const std::string& tag, bool bold,
                                      int32_t foreColor) {
    // The views point into the caller's strings, which live until the call returns; Row copies the
    // characters.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return addFilledListItem(key, std::span<const std::string_view>(views), icon, tag, bold,
                             foreColor);
}

ListItem& ListView::addFilledListItem(const std::string& key,
                                      std::span<const std::string_view> texts, const Variant& icon,
                                      const std::string& tag, bool bold, int32_t foreColor) {
    // While holding, the bare widget is used; tree() would release the held rows at each addition
    // and undo the point of holding.
    Tree* t = m_holding ? bareTree() : tree();
    // A row needs a text for column 0 and may not have more texts than there are columns; fewer
    // are allowed.
    if (texts.empty() || static_cast<int32_t>(texts.size()) > ColumnHeaderCount())
        raiseInvalidValue();
    if (!key.empty() && t->keys.count(folded(key))) raiseKeyNotUnique();
    m_filling = true;
    const QColor own = bgrToColor(foreColor);
    // A foreColor of -1 stands for the list's own colour. The row's brush, used from column 1 on,
    // is then the text colour of this moment.
    auto* qi = new Row(*this, texts, t->rowFont(bold),
                       t->rowBrush(foreColor != -1 ? own : t->textColor(*this)));
    auto item = std::unique_ptr<ListItem>(new ListItem(*this, key, qi));
    ListItem& ref = *item;
    qi->setListItem(&ref);
    if (m_checkboxes) qi->setCheckState(0, Qt::Unchecked);
    ref.m_tag = tag;
    if (foreColor != -1) qi->setForeground(0, QBrush(own));
    // Column 0 is the item itself, so 4 texts make 3 sub-items. Their objects are created by
    // ListSubItems when asked for.
    ref.m_subItemCount = static_cast<int32_t>(texts.size() - 1);
    m_items.push_back(std::move(item));
    // Entered at once even when the row is held, so a duplicate key is refused during a fill as
    // well.
    if (!key.empty()) t->keys[folded(key)] = &ref;
    ref.m_icon = icon;
    ref.m_smallIcon = icon;
    // A new row has no icon yet, so the call is skipped when there is none to set.
    if (!icon.isEmpty()) applyIcon(ref);
    if (m_holding) {
        m_pending.push_back(&ref);
    } else {
        t->insertTopLevelItem(m_sorted ? sortedPosition(ref) : t->topLevelItemCount(), qi);
        qi->setSelected(false);
    }
    m_filling = false;
    return ref;
}

int32_t ListView::ListItemCount() const { return tree()->topLevelItemCount(); }

ListItem& ListView::ListItems(int32_t index) const {
    if (index < 1 || index > ListItemCount()) raiseOutOfBounds();
    return *itemOf(tree()->topLevelItem(index - 1));
}

ListItem& ListView::ListItems(const std::string& key) const {
    ListItem* item = findListItem(key);
    if (!item) raiseNoElement();
    return *item;
}

ListItem* ListView::findListItem(const std::string& key) const {
    if (key.empty()) return nullptr;
    // The lookup goes through tree(), so during a fill it also puts the held rows into the widget.
    auto it = tree()->keys.find(folded(key));
    return it == tree()->keys.end() ? nullptr : it->second;
}

void ListView::removeListItem(int32_t index) {
    ListItem* item = &ListItems(index);
    // The key has to go first: the next step destroys the item, and the map would keep a pointer
    // to it.
    if (!item->Key().empty()) tree()->keys.erase(folded(item->Key()));
    // m_items is in order of adding, not in the order shown, so the item is searched by address
    // and not by the index.
    std::erase_if(m_items, [&](const std::unique_ptr<ListItem>& i) { return i.get() == item; });
}

void ListView::clearListItems() {
    // Held rows are owned by m_items like the others and are freed with them below. Forgetting
    // them here and using the bare widget avoids inserting rows that are about to go.
    m_pending.clear();
    Tree* t = bareTree();
    t->keys.clear();
    // Off the list in one step; then each row goes without a notification of its own.
    const QList<QTreeWidgetItem*> rows = t->invisibleRootItem()->takeChildren();
    m_items.clear();
}

ListItem* ListView::SelectedItem() const {
    Tree* t = tree();
    QTreeWidgetItem* current = t->currentItem();
    // With several rows selected the current one is preferred; otherwise the topmost selected row
    // is returned. A current row that is not selected does not count.
    if (current && current->isSelected()) return itemOf(current);
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        if (t->topLevelItem(i)->isSelected()) return itemOf(t->topLevelItem(i));
    return nullptr;
}

void ListView::setSelectedItem(ListItem* item) {
    if (item)
        item->setSelected(true);
    else
        tree()->clearSelection();
}

void ListView::setView(int32_t value) {
    if (value < lvwIcon || value > lvwReport) raiseInvalidValue();
    m_view = value;
}

void ListView::setMultiSelect(bool value) {
    m_multiSelect = value;
    tree()->setSelectionMode(value ? QAbstractItemView::ExtendedSelection
                                   : QAbstractItemView::SingleSelection);
}

bool ListView::FullRowSelect() const {
    return tree()->selectionBehavior() == QAbstractItemView::SelectRows;
}
void ListView::setFullRowSelect(bool value) {
    // Rows are always selected whole; the flag only changes how the selection is painted.
    tree()->setAllColumnsShowFocus(value);
}

void ListView::setGridLines(bool value) {
    m_gridLines = value;
    // Each cell draws just its right and bottom edge, so neighbouring cells share one line. The
    // selected rule names the palette's highlight colours so that selected rows still stand out
    // under the style sheet.
    tree()->setStyleSheet(value ? "QTreeView::item { border-right: 1px solid #d4d4d4;"
                                  " border-bottom: 1px solid #d4d4d4; }"
                                  "QTreeView::item:selected { background: palette(highlight);"
                                  " color: palette(highlighted-text); }"
                                : "");
}

void ListView::setHideSelection(bool value) {
    m_hideSelection = value;
    Tree* t = tree();
    QPalette p = t->palette();
    QPalette base = t->style() ? t->style()->standardPalette() : QPalette();
    // Only the colours for an inactive window change. Hiding brings back the style's standard
    // inactive colours; otherwise the active ones are copied, so the selection looks the same
    // without the focus.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role,
                   value ? base.color(QPalette::Inactive, role) : p.color(QPalette::Active, role));
    t->setPalette(p);
}

bool ListView::HideColumnHeaders() const { return tree()->isHeaderHidden(); }
void ListView::setHideColumnHeaders(bool value) { tree()->setHeaderHidden(value); }

void ListView::setCheckboxes(bool value) {
    m_checkboxes = value;
    m_filling = true;
    Tree* t = tree();
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = t->topLevelItem(i);
        // Switching on unticks rows that were ticked. Switching off removes the state altogether,
        // because a row that is merely unchecked still shows a box.
        if (value)
            it->setCheckState(0, Qt::Unchecked);
        else
            it->setData(0, Qt::CheckStateRole, QVariant());
    }
    m_filling = false;
}

// Switching sorting off leaves the rows in their present order; later ones are added at the end.
void ListView::setSorted(bool value) {
    m_sorted = value;
    if (value) resort();
}
void ListView::setSortKey(int32_t value) {
    // Key 0 sorts by the item's text, key 2 by its second sub-item. A key beyond the columns gives
    // empty texts, which compare equal, so the rows keep their order.
    if (value < 0) raiseInvalidValue();
    m_sortKey = value;
    if (m_sorted) resort();
}
void ListView::setSortOrder(int32_t value) {
    if (value != lvwAscending && value != lvwDescending) raiseInvalidValue();
    m_sortOrder = value;
    if (m_sorted) resort();
}

void ListView::setSmallIcons(ImageList* list) {
    m_smallIcons = list;
    for (const auto& item : m_items) applyIcon(*item);
    for (const auto& header : m_headers) applyHeaderIcon(*header);
}

void ListView::applyIcon(ListItem& item) {
    ImageList* list = m_smallIcons ? m_smallIcons : m_icons;
    // The small icon wins over the icon, as the small image list does over the other. A numeric
    // value picks the image by number, anything else by key. The row is reached directly and not
    // through tree(), so held rows stay held.
    const Variant& which = item.m_smallIcon.isEmpty() ? item.m_icon : item.m_smallIcon;
    std::string file;
    if (list && !which.isEmpty())
        file = which.isNumeric() ? list->file(which.toLong()) : list->file(which.toString());
    item.m_item->setIcon(0, file.empty() ? QIcon() : QIcon(q(file)));
}

void ListView::applyHeaderIcon(const ColumnHeader& header) {
    ImageList* list = m_smallIcons ? m_smallIcons : m_icons;
    // Header icons are numbered from 1; 0 or less means none.
    const std::string file = list && header.m_icon > 0 ? list->file(header.m_icon) : std::string();
    tree()->headerItem()->setIcon(header.column(), file.empty() ? QIcon() : QIcon(q(file)));
}

std::string ListView::sortText(const ListItem& item) const {
    // Case and accents do not count. The comparison is by characters, not by value, so "10" sorts
    // before "9".
    return text::FoldCaseAccent(utf8(item.m_item->text(m_sortKey)));
}

bool ListView::less(const std::string& ka, const std::string& kb) const {
    if (ka == kb) return false;
    // Descending swaps the operands instead of negating the result, so equal texts are not less
    // either way, as std::stable_sort requires, and keep their order.
    return m_sortOrder == lvwDescending ? kb < ka : ka < kb;
}

int32_t ListView::sortedPosition(const ListItem& item) const {
    // After every row that does not sort behind it (equal texts keep the order of adding).
    Tree* t = tree();
    // Needs rows already in order and the item itself not among them. For b into a, b, b, d: the
    // middle is 2, and b is not less than b, so lo becomes 3; then b is less than d, so hi becomes
    // 3, and the new row goes between the last b and d.
    const std::string key = sortText(item);
    int32_t lo = 0, hi = t->topLevelItemCount();
    while (lo < hi) {
        int32_t mid = (lo + hi) / 2;
        const ListItem* other = itemOf(t->topLevelItem(mid));
        if (less(key, sortText(*other)))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

void ListView::place(ListItem& item) {
    Tree* t = tree();
    int32_t at = t->indexOfTopLevelItem(item.m_item);
    if (at < 0) return;
    // Taking a row out of the widget loses its selection and current state, so both are noted now
    // and put back after the insert.
    bool selected = item.m_item->isSelected();
    bool current = t->currentItem() == item.m_item;
    m_filling = true;
    // Taken out before the search, so that the row is not compared with itself and the position
    // counts the other rows only.
    t->takeTopLevelItem(at);
    t->insertTopLevelItem(sortedPosition(item), item.m_item);
    if (current) t->setCurrentItem(item.m_item, 0, QItemSelectionModel::NoUpdate);
    item.m_item->setSelected(selected);
    m_filling = false;
}

void ListView::resort() {
    Tree* t = tree();
    // Each row's sort text is worked out once.
    std::vector<std::pair<std::string, ListItem*>> rows;
    rows.reserve(static_cast<size_t>(t->topLevelItemCount()));
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        ListItem* r = itemOf(t->topLevelItem(i));
        rows.emplace_back(sortText(*r), r);
    }
    // Remembered as list items, whose rows survive the rebuilding; the widget forgets its current
    // row and selection when the rows are taken out.
    ListItem* current = itemOf(t->currentItem());
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const auto& a, const auto& b) { return less(a.first, b.first); });
    m_filling = true;
    std::vector<std::pair<ListItem*, bool>> keep;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        ListItem* r = itemOf(t->topLevelItem(i));
        keep.emplace_back(r, r->m_item->isSelected());
    }
    // The rows are only detached, not deleted: the ListItems still own them, and the same rows go
    // back in sorted order.
    t->invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem*> sorted;
    sorted.reserve(static_cast<qsizetype>(rows.size()));
    for (const auto& r : rows) sorted.append(r.second->m_item);
    t->addTopLevelItems(sorted);
    // NoUpdate moves the focus without selecting anything; the loop below then restores each row's
    // own state.
    if (current) t->setCurrentItem(current->m_item, 0, QItemSelectionModel::NoUpdate);
    for (auto& [r, sel] : keep) r->m_item->setSelected(sel);
    m_filling = false;
}

void ListView::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    // The cast is unchecked, so the other control must be a ListView. Its columns and settings are
    // copied, its rows are not.
    const auto& o = static_cast<const ListView&>(other);
    for (const auto& h : o.m_headers)
        addColumnHeader(h->Key(), h->Text(), h->Width(), h->Alignment(), h->Icon())
            .setTag(h->Tag());
    setView(o.m_view);
    setLabelEdit(o.m_labelEdit);
    setMultiSelect(o.m_multiSelect);
    setGridLines(o.m_gridLines);
    setHideSelection(o.m_hideSelection);
    setHideColumnHeaders(o.HideColumnHeaders());
    setCheckboxes(o.m_checkboxes);
    // Key and order are set directly, so that the one call to setSorted below sorts once with both
    // in place.
    m_sortKey = o.m_sortKey;
    m_sortOrder = o.m_sortOrder;
    setSorted(o.m_sorted);
    // The image lists themselves are not duplicated; both controls refer to the same ones.
    m_icons = o.m_icons;
    m_smallIcons = o.m_smallIcons;
}

}  // namespace korva::platform::ui

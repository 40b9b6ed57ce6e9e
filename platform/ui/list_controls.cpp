// The list controls: what list and combo boxes share, the combo box and the list box.
#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>

#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/widget_cast.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::ui {

// --- ListControl ---

void ListControl::checkIndex(int32_t index) const {
    // This is the common guard for indexes that must name an existing entry. An index equal to
    // count() fails too, so in an empty list every index raises.
    if (index < 0 || index >= count()) raiseInvalidValue();
}

// A negative index means that the list picks the place: the end, or in a sorted list the place by
// folded text. An index given by the caller is obeyed also in a sorted list.
void ListControl::AddItem(const std::string& item, int32_t index) {
    int32_t n = count();
    // An index equal to the count passes, because it appends.
    if (index > n) raiseInvalidValue();
    if (index < 0) {
        index = n;
        if (m_sorted) {
            // The scan steps over equal keys, so a new entry goes after those that fold to the
            // same text. With folded entries a, b, b, c, a new b passes rows 0 to 2 and lands at
            // 3. The scan stops at the first greater key, so the place is right only while the
            // entries are in order.
            std::string key = text::FoldCaseAccent(item);
            index = 0;
            while (index < n && text::FoldCaseAccent(itemText(index)) <= key) ++index;
        }
    }
    insertItem(index, item);
    m_newIndex = index;
}
void ListControl::RemoveItem(int32_t index) {
    checkIndex(index);
    removeItem(index);
}
void ListControl::Clear() {
    clearItems();
    m_newIndex = -1;
}
int32_t ListControl::ListCount() const { return count(); }
std::string ListControl::List(int32_t index) const {
    // Reading outside the list gives an empty text, while setList raises for the same index.
    if (index < 0 || index >= count()) return {};
    return itemText(index);
}
void ListControl::setList(int32_t index, const std::string& item) {
    checkIndex(index);
    setItemText(index, item);
}
int32_t ListControl::ListIndex() const { return currentIndex(); }
void ListControl::setListIndex(int32_t index) {
    // Here -1 is valid and means that no entry is chosen.
    if (index < -1 || index >= count()) raiseInvalidValue();
    // The comparison has to come before the index is set, since afterwards both would be equal and
    // Click would not run. Choosing the current entry again, or choosing none, runs no Click.
    bool changed = index != currentIndex();
    setCurrentIndex(index);
    if (changed && index >= 0) fire(onClick);
}
int32_t ListControl::ItemData(int32_t index) const {
    checkIndex(index);
    Variant v = itemValue(index);
    // An entry that was never given a value reads 0.
    return v.isEmpty() ? 0 : v.toLong();
}
void ListControl::setItemData(int32_t index, int32_t value) {
    checkIndex(index);
    setItemValue(index, value);
}
// The cast is unchecked, so `other` must be a ListControl. The sort flag affects later calls of
// AddItem only; entries already in the list keep their order.
void ListControl::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    m_sorted = static_cast<const ListControl&>(other).m_sorted;
}

// --- ComboBox ---

ComboBox::ComboBox(const ControlSite& site) : ControlOf(site, new QComboBox(parentWidgetOf(site))) {
    auto* c = as<QComboBox>(widget());
    c->setEditable(true);
    // Without this Qt would add the text typed in the field to the list when Enter is pressed.
    c->setInsertPolicy(QComboBox::NoInsert);
    // Qt emits activated for a choice of the user only. A choice by program runs Click in
    // setListIndex, so neither of them runs it twice.
    QObject::connect(c, &QComboBox::activated, c, [this](int) { fire(onClick); });
    QObject::connect(c, &QComboBox::editTextChanged, c, [this](const QString&) {
        if (m_style != vbComboDropdownList) fire(onChange);
    });
}
void ComboBox::setStyle(int32_t style) {
    // The check relies on the style constants being consecutive, with the dropdown list as the
    // last.
    if (style < vbComboDropdown || style > vbComboDropdownList) raiseInvalidValue();
    m_style = style;
    as<QComboBox>(widget())->setEditable(style != vbComboDropdownList);
}
std::string ComboBox::Text() const {
    auto* c = as<QComboBox>(widget());
    return utf8(c->isEditable()          ? c->currentText()
                : c->currentIndex() >= 0 ? c->currentText()
                                         : QString());
}
void ComboBox::setText(const std::string& value) {
    auto* c = as<QComboBox>(widget());
    if (c->isEditable()) {
        // This changes only the field: the current index stays, even if the text equals an entry,
        // and no Click runs.
        c->setEditText(q(value));
        return;
    }
    // MatchFixedString compares the whole text without regard to case. The entry found is chosen
    // through setListIndex, so Click runs if it was not the current one.
    int found = c->findText(q(value), Qt::MatchFixedString);
    if (found < 0) raise(uierr::PropertyReadOnly, "'Text' property is read-only");
    setListIndex(found);
}
int32_t ComboBox::count() const { return as<QComboBox>(widget())->count(); }
std::string ComboBox::itemText(int32_t index) const {
    return utf8(as<QComboBox>(widget())->itemText(index));
}
void ComboBox::insertItem(int32_t index, const std::string& item) {
    auto* c = as<QComboBox>(widget());
    // Qt makes the first entry put into an empty combo box current, which would choose it and
    // overwrite the typed text. With "abc" typed and no entry chosen, inserting "X" would leave
    // "X" in the field; so the index goes back to -1, which empties the field, and then "abc" is
    // put back.
    QString keep = c->currentText();
    bool none = c->currentIndex() < 0;
    c->insertItem(index, q(item));
    if (none) {
        c->setCurrentIndex(-1);
        if (c->isEditable()) c->setEditText(keep);
    }
}
void ComboBox::setItemText(int32_t index, const std::string& item) {
    as<QComboBox>(widget())->setItemText(index, q(item));
}
void ComboBox::removeItem(int32_t index) { as<QComboBox>(widget())->removeItem(index); }
void ComboBox::clearItems() {
    auto* c = as<QComboBox>(widget());
    c->clear();
    // Typed text need not belong to an entry, so the field is emptied separately.
    if (c->isEditable()) c->setEditText(QString());
}
int32_t ComboBox::currentIndex() const { return as<QComboBox>(widget())->currentIndex(); }
void ComboBox::setCurrentIndex(int32_t index) { as<QComboBox>(widget())->setCurrentIndex(index); }
Variant ComboBox::itemValue(int32_t index) const {
    QVariant v = as<QComboBox>(widget())->itemData(index);
    return v.isValid() ? Variant(static_cast<int32_t>(v.toInt())) : Variant();
}
void ComboBox::setItemValue(int32_t index, int32_t value) {
    as<QComboBox>(widget())->setItemData(index, value);
}
void ComboBox::copyPropertiesFrom(const Control& other) {
    ListControl::copyPropertiesFrom(other);
    // Going through setStyle also makes the widget's field editable or not; copying the member
    // alone would leave the widget as it was.
    setStyle(static_cast<const ComboBox&>(other).m_style);
}

// --- ListBox ---

namespace {
// The list of a list box, which keys move as in a Windows list box of its kind. In a single or
// extended list the arrows choose: with no entry selected, the first Down (or Up, Home, Page
// Up) selects the first entry, whichever row the focus has made current. In a list whose
// entries are chosen one by one (Qt's multi selection) only Space (and a click) chooses or
// unchooses, the entry that has the focus: the arrows only move the focus, so the first arrow
// chooses nothing, a character moves it to the next entry that begins with that character
// (whatever its case, from the entry after the one that has it, round to the first), and Ctrl+A
// chooses nothing. A key that moves the focus or changes the selection runs `selectionKeyed`.
class ListBoxWidget : public QListWidget {
public:
    using QListWidget::QListWidget;
    // Runs after the key has been handled, so the handler sees the new row and selection. It may
    // be left empty.
    std::function<void()> selectionKeyed;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // The state is noted before the key acts, and compared at the end to tell whether the key
        // did anything.
        const int rowBefore = currentRow();
        const QList<QListWidgetItem*> before = selectedItems();
        const bool toFirst = e->key() == Qt::Key_Down || e->key() == Qt::Key_Up ||
                             e->key() == Qt::Key_Home || e->key() == Qt::Key_PageUp;
        const bool oneByOne = selectionMode() == QAbstractItemView::MultiSelection;
        // Focus gained with Tab can make row 0 current with nothing selected, and Qt's own Down
        // would then go to row 1. With Ctrl or Shift held the key keeps Qt's meaning.
        if (toFirst && !oneByOne && before.isEmpty() && count() > 0 &&
            !(e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
            setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
            e->accept();
        } else if (oneByOne && e->matches(QKeySequence::SelectAll)) {
            e->accept();
        } else if (const QChar typed = typedCharacter(*e); oneByOne && !typed.isNull()) {
            focusNextBeginningWith(typed);
            e->accept();
        } else {
            QListWidget::keyPressEvent(e);
        }
        // Up on the first, already selected row changes neither, so nothing runs. In a one by one
        // list a mere move of the focus counts, though the selection stays the same.
        if ((currentRow() != rowBefore || selectedItems() != before) && selectionKeyed)
            selectionKeyed();
    }

private:
    // The character that a key types into a list: a printable one other than the blank, typed
    // without Ctrl, Alt or Meta (an access key or a command); none otherwise.
    static QChar typedCharacter(const QKeyEvent& e) {
        // Shift is not tested, so capitals count as typed characters.
        if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
        const QString text = e.text();
        // Leaving out the blank lets Space reach Qt, which chooses or unchooses the entry.
        if (text.size() != 1 || !text[0].isPrint() || text[0].isSpace()) return {};
        return text[0];
    }
    void focusNextBeginningWith(QChar c) {
        const int n = count();
        const int from = currentRow();
        // The last step comes back to the starting row, so the current entry is tried last. With
        // "Nombre", "NIF", "Periodo" and row 1 current, N tries row 2, then finds row 0. With no
        // current row, -1, the search starts at row 0; an empty list never reaches the modulo.
        for (int step = 1; step <= n; ++step) {
            const int row = (from + step) % n;
            if (item(row)->text().startsWith(c, Qt::CaseInsensitive)) {
                // NoUpdate moves the focus and leaves the selection alone.
                setCurrentRow(row, QItemSelectionModel::NoUpdate);
                return;
            }
        }
    }
};
}  // namespace

ListBox::ListBox(const ControlSite& site)
    : ControlOf(site, new ListBoxWidget(parentWidgetOf(site))) {
    auto* l = static_cast<ListBoxWidget*>(widget());
    QObject::connect(l, &QListWidget::itemClicked, l, [this](QListWidgetItem*) { fire(onClick); });
    l->selectionKeyed = [this] {
        // The destructor clears the flag also when the Click handler throws, so m_clickByKeys is
        // true just while a Click caused by a key runs.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{m_clickByKeys};
        m_clickByKeys = true;
        fire(onClick);
    };
    QObject::connect(l, &QListWidget::itemDoubleClicked, l,
                     [this](QListWidgetItem*) { fire(onDblClick); });
}
std::string ListBox::Text() const {
    const int32_t i = currentIndex();
    return i >= 0 ? utf8(as<QListWidget>(widget())->item(i)->text()) : std::string();
}
void ListBox::setText(const std::string& value) {
    auto* l = as<QListWidget>(widget());
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().compare(q(value), Qt::CaseInsensitive) == 0) {
            setListIndex(i);
            return;
        }
    // A text that matches no entry clears the choice, where a dropdown list combo box raises an
    // error.
    setListIndex(-1);
}
void ListBox::setMultiSelect(int32_t value) {
    if (value < vbMultiSelectNone || value > vbMultiSelectExtended) raiseInvalidValue();
    m_multiSelect = value;
    as<QListWidget>(widget())->setSelectionMode(
        value == vbMultiSelectNone     ? QAbstractItemView::SingleSelection
        : value == vbMultiSelectSimple ? QAbstractItemView::MultiSelection
                                       : QAbstractItemView::ExtendedSelection);
}
bool ListBox::Selected(int32_t index) const {
    checkIndex(index);
    return as<QListWidget>(widget())->item(index)->isSelected();
}
void ListBox::setSelected(int32_t index, bool value) {
    checkIndex(index);
    auto* l = as<QListWidget>(widget());
    // In a single list selecting is choosing: the current row moves and Click runs if the index
    // changes. Unselecting, and both changes in the other kinds, alter just that entry's mark,
    // without a Click.
    if (m_multiSelect == vbMultiSelectNone && value) {
        setListIndex(index);
        return;
    }
    l->item(index)->setSelected(value);
}
int32_t ListBox::SelCount() const {
    return static_cast<int32_t>(as<QListWidget>(widget())->selectedItems().size());
}
int32_t ListBox::TopIndex() const {
    auto* l = as<QListWidget>(widget());
    // The point is in the viewport's coordinates, so this is the entry drawn at the top left; with
    // none there the result is 0.
    QListWidgetItem* top = l->itemAt(0, 0);
    return top ? l->row(top) : 0;
}
void ListBox::setTopIndex(int32_t index) {
    checkIndex(index);
    auto* l = as<QListWidget>(widget());
    l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
}
int32_t ListBox::count() const { return as<QListWidget>(widget())->count(); }
std::string ListBox::itemText(int32_t index) const {
    return utf8(as<QListWidget>(widget())->item(index)->text());
}
void ListBox::insertItem(int32_t index, const std::string& item) {
    as<QListWidget>(widget())->insertItem(index, q(item));
}
void ListBox::setItemText(int32_t index, const std::string& item) {
    as<QListWidget>(widget())->item(index)->setText(q(item));
}
// takeItem hands the entry over to the caller, so it has to be deleted here.
void ListBox::removeItem(int32_t index) { delete as<QListWidget>(widget())->takeItem(index); }
void ListBox::clearItems() { as<QListWidget>(widget())->clear(); }
// The entry that has the focus while an entry is selected; -1 while none is, also when the
// focus has made a row current.
int32_t ListBox::currentIndex() const {
    auto* l = as<QListWidget>(widget());
    const int row = l->currentRow();
    if (row >= 0 && l->item(row)->isSelected()) return row;
    const QList<QListWidgetItem*> selected = l->selectedItems();
    if (selected.isEmpty()) return -1;
    // Some other entry is selected here. With 0 and 2 selected and the focus on 1 the result is 1;
    // without a current row it is the first of the selected entries that Qt lists.
    return row >= 0 ? row : l->row(selected.first());
}
void ListBox::setCurrentIndex(int32_t index) {
    auto* l = as<QListWidget>(widget());
    if (index < 0) {
        l->setCurrentRow(-1);
        // Having no current row does not by itself unselect entries in a list with several
        // selected, and currentIndex would then still report one.
        l->clearSelection();
    } else {
        l->setCurrentRow(index);
    }
}
Variant ListBox::itemValue(int32_t index) const {
    QVariant v = as<QListWidget>(widget())->item(index)->data(Qt::UserRole);
    return v.isValid() ? Variant(static_cast<int32_t>(v.toInt())) : Variant();
}
void ListBox::setItemValue(int32_t index, int32_t value) {
    as<QListWidget>(widget())->item(index)->setData(Qt::UserRole, value);
}
void ListBox::copyPropertiesFrom(const Control& other) {
    ListControl::copyPropertiesFrom(other);
    // The setter is used so that the widget's selection mode changes along with the member.
    setMultiSelect(static_cast<const ListBox&>(other).m_multiSelect);
}

}  // namespace korva::platform::ui

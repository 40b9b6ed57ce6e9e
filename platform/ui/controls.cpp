#include "platform/ui/controls.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <cmath>
#include <functional>

#include "platform/runtime/runtime_error.h"
#include "platform/svgpage/svg_drawing.h"
#include "platform/text/text.h"
#include "platform/ui/caption_button.h"
#include "platform/ui/click_label.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_file.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::ui {

namespace {

// The text shown for a caption with "&" marking the access key ("&&" is one "&").
QString shownCaption(const std::string& caption) {
    QString s = q(caption);
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') out += '&';
            ++i;
            if (i < s.size() && s[i] != '&') out += s[i];
            continue;
        }
        out += s[i];
    }
    return out;
}

Qt::Alignment horizontalAlignment(int32_t code) {
    switch (code) {
        case vbRightJustify:
            return Qt::AlignRight;
        case vbCenter:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

int32_t checkedCode(const Variant& value) {
    int32_t v = value.toLong();
    if (v < vbUnchecked || v > vbGrayed) raiseInvalidValue();
    return v;
}

template <class W>
W* as(QWidget* w) {
    return static_cast<W*>(w);
}

}  // namespace

QPixmap loadPicture(const std::string& file) {
    QString path = q(file);
    if (!QFileInfo::exists(path)) raise(53, "File not found");
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        const auto svg = svgpage::Drawing::of(path);
        if (!svg->valid()) raise(481, "Invalid picture");
        QPixmap pm(svg->defaultSize());
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        svg->draw(p, QRectF(0, 0, pm.width(), pm.height()));
        return pm;
    }
    QPixmap pm(path);
    if (pm.isNull()) raise(481, "Invalid picture");
    return pm;
}

// --- Label ---

Label::Label(const ControlSite& site) : ControlOf(site, new ClickLabel(parentWidgetOf(site))) {
    auto* l = as<ClickLabel>(widget());
    l->setTextFormat(Qt::PlainText);
    // A label of fixed size breaks its caption into lines at the words, whatever WordWrap
    // says: that property only tells how a label that sizes itself grows.
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->clicked = [this] { fire(onClick); };
}

// What a label's own size is measured from besides its text: equal sizings give equal sizes.
struct LabelSizing {
    QFont font;
    int dpiX = 0, dpiY = 0;
    Qt::Alignment alignment;
    bool wordWrap = false;
    int margin = 0, indent = 0, frameStyle = 0, lineWidth = 0, midLineWidth = 0;
    QMargins contents;
    QSize minimum, maximum;
    QSizePolicy policy;
    Qt::TextFormat format = Qt::PlainText;
    const QStyle* style = nullptr;

    explicit LabelSizing(const QLabel& l)
        : font(l.font()),
          dpiX(l.logicalDpiX()),
          dpiY(l.logicalDpiY()),
          alignment(l.alignment()),
          wordWrap(l.wordWrap()),
          margin(l.margin()),
          indent(l.indent()),
          frameStyle(l.frameStyle()),
          lineWidth(l.lineWidth()),
          midLineWidth(l.midLineWidth()),
          contents(l.contentsMargins()),
          minimum(l.minimumSize()),
          maximum(l.maximumSize()),
          policy(l.sizePolicy()),
          format(l.textFormat()),
          style(l.style()) {}
    bool operator==(const LabelSizing& o) const {
        return font == o.font && dpiX == o.dpiX && dpiY == o.dpiY && alignment == o.alignment &&
               wordWrap == o.wordWrap && margin == o.margin && indent == o.indent &&
               frameStyle == o.frameStyle && lineWidth == o.lineWidth &&
               midLineWidth == o.midLineWidth && contents == o.contents &&
               minimum == o.minimum && maximum == o.maximum && policy == o.policy &&
               format == o.format && style == o.style;
    }
};

struct Label::Measures {
    static constexpr size_t kKept = 16;
    struct Measure {
        QString text;
        LabelSizing sizing;
        QSize size;
    };
    std::vector<Measure> kept;  // the latest last
};

Label::~Label() = default;

void Label::fitCaption() {
    auto* l = as<QLabel>(widget());
    // Measured once polished: polishing may give the label its style's font.
    l->ensurePolished();
    const LabelSizing sizing(*l);
    if (!m_measures) m_measures = std::make_unique<Measures>();
    auto& kept = m_measures->kept;
    for (const auto& m : kept)
        if (m.text == l->text() && m.sizing == sizing) {
            l->resize(m.size);
            return;
        }
    l->adjustSize();
    // Kept only where the size is the label's size hint, as it is for a label of one line;
    // one whose height follows its width is measured every time.
    if (sizing.policy.hasHeightForWidth() || !l->sizeHint().isValid() ||
        l->size() != l->sizeHint())
        return;
    if (kept.size() == Measures::kKept) kept.erase(kept.begin());
    kept.push_back({l->text(), sizing, l->size()});
}

void Label::setCaption(const std::string& value) {
    m_caption = value;
    auto* l = as<QLabel>(widget());
    l->setText(shownCaption(value));
    if (m_autoSize) fitCaption();
}
void Label::applySizing() {
    auto* l = as<QLabel>(widget());
    l->setWordWrap(!m_autoSize || m_wordWrap);
    if (m_autoSize) l->adjustSize();
}
int32_t Label::Alignment() const {
    Qt::Alignment a = as<QLabel>(widget())->alignment();
    if (a & Qt::AlignRight) return vbRightJustify;
    if (a & Qt::AlignHCenter) return vbCenter;
    return vbLeftJustify;
}
void Label::setAlignment(int32_t value) {
    as<QLabel>(widget())->setAlignment(horizontalAlignment(value) | Qt::AlignTop);
}
void Label::setWordWrap(bool value) {
    m_wordWrap = value;
    applySizing();
}
void Label::setAutoSize(bool value) {
    m_autoSize = value;
    applySizing();
}
int32_t Label::BorderStyle() const {
    return as<QLabel>(widget())->frameShape() == QFrame::NoFrame ? 0 : 1;
}
void Label::setBorderStyle(int32_t value) {
    auto* l = as<QLabel>(widget());
    l->setFrameShape(value ? QFrame::Box : QFrame::NoFrame);
}
void Label::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    const auto& o = static_cast<const Label&>(other);
    m_autoSize = o.m_autoSize;
    m_wordWrap = o.m_wordWrap;
    applySizing();
    setAlignment(o.Alignment());
    setWordWrap(o.WordWrap());
    setBorderStyle(o.BorderStyle());
    setCaption(o.m_caption);
}

// --- Frame ---

Frame::Frame(const ControlSite& site) : ControlOf(site, new QGroupBox(parentWidgetOf(site))) {}
std::string Frame::Caption() const { return utf8(as<QGroupBox>(widget())->title()); }
void Frame::setCaption(const std::string& value) { as<QGroupBox>(widget())->setTitle(q(value)); }
void Frame::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    setCaption(other.Caption());
}

// --- CommandButton ---

QRect CaptionButton::captionRect() const { return rect().adjusted(3, 0, -3, 0); }

void CaptionButton::paintEvent(QPaintEvent* e) {
    if (!icon().isNull() || text().isEmpty()) {
        QPushButton::paintEvent(e);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    QRect room = captionRect();
    if (isDown())
        room.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    style()->drawItemText(&p, room, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                          opt.palette, isEnabled(), caption, QPalette::ButtonText);
}

CommandButton::CommandButton(const ControlSite& site)
    : ControlOf(site, new CaptionButton(parentWidgetOf(site))) {
    auto* b = as<QPushButton>(widget());
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [this] { fire(onClick); });
}
std::string CommandButton::Caption() const { return utf8(as<QPushButton>(widget())->text()); }
void CommandButton::setCaption(const std::string& value) {
    as<QPushButton>(widget())->setText(q(value));
}
void CommandButton::setValue(const Variant& value) {
    if (value.toBool()) press();
}
void CommandButton::press() {
    if (widget()->isEnabled()) fire(onClick);
}
void CommandButton::setPicture(const std::string& file) {
    auto* b = as<QPushButton>(widget());
    if (text::Trim(file).empty()) {
        b->setIcon(QIcon());
    } else {
        QPixmap pm = loadPicture(file);
        b->setIcon(QIcon(pm));
        b->setIconSize(pm.size());
    }
    m_picture = file;
}
void CommandButton::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    const auto& o = static_cast<const CommandButton&>(other);
    setCaption(o.Caption());
    if (!o.m_picture.empty()) setPicture(o.m_picture);
}

// --- OptionButton ---

namespace {
// The option buttons of one container are one group, as in Windows: while one of them is
// chosen, Tab stops at that one only (the arrow keys move among them); while none is, Tab
// stops at each.
void setGroupTabStops(QWidget* container) {
    if (!container) return;
    QList<QRadioButton*> group;
    bool anyChosen = false;
    for (QRadioButton* b : container->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (b->autoExclusive()) {
            group.push_back(b);
            anyChosen = anyChosen || b->isChecked();
        }
    for (QRadioButton* b : group)
        b->setFocusPolicy(!anyChosen || b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}
}  // namespace

OptionButton::OptionButton(const ControlSite& site)
    : ControlOf(site, new QRadioButton(parentWidgetOf(site))) {
    auto* b = as<QRadioButton>(widget());
    QObject::connect(b, &QRadioButton::toggled, b, [this, b](bool on) {
        setGroupTabStops(b->parentWidget());
        if (on) fire(onClick);
    });
}
std::string OptionButton::Caption() const { return utf8(as<QRadioButton>(widget())->text()); }
void OptionButton::setCaption(const std::string& value) {
    as<QRadioButton>(widget())->setText(q(value));
}
Variant OptionButton::Value() const { return as<QRadioButton>(widget())->isChecked(); }
void OptionButton::setValue(const Variant& value) {
    auto* b = as<QRadioButton>(widget());
    bool on = value.toBool();
    if (!on && b->isChecked()) {
        // A lone option button can be cleared only outside its exclusive group.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
        setGroupTabStops(b->parentWidget());
        return;
    }
    b->setChecked(on);
}
void OptionButton::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    setCaption(other.Caption());
}

// --- CheckBox ---

CheckBox::CheckBox(const ControlSite& site) : ControlOf(site, new QCheckBox(parentWidgetOf(site))) {
    auto* b = as<QCheckBox>(widget());
    QObject::connect(b, &QCheckBox::stateChanged, b, [this](int) { fire(onClick); });
}
std::string CheckBox::Caption() const { return utf8(as<QCheckBox>(widget())->text()); }
void CheckBox::setCaption(const std::string& value) { as<QCheckBox>(widget())->setText(q(value)); }
Variant CheckBox::Value() const {
    switch (as<QCheckBox>(widget())->checkState()) {
        case Qt::Checked:
            return int32_t(vbChecked);
        case Qt::PartiallyChecked:
            return int32_t(vbGrayed);
        default:
            return int32_t(vbUnchecked);
    }
}
void CheckBox::setValue(const Variant& value) {
    auto* b = as<QCheckBox>(widget());
    int32_t v = checkedCode(value);
    if (v == vbGrayed) b->setTristate(true);
    b->setCheckState(v == vbChecked  ? Qt::Checked
                     : v == vbGrayed ? Qt::PartiallyChecked
                                     : Qt::Unchecked);
}
void CheckBox::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    setCaption(other.Caption());
}

// --- ListControl ---

void ListControl::checkIndex(int32_t index) const {
    if (index < 0 || index >= count()) raiseInvalidValue();
}

void ListControl::AddItem(const std::string& item, int32_t index) {
    int32_t n = count();
    if (index > n) raiseInvalidValue();
    if (index < 0) {
        index = n;
        if (m_sorted) {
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
    if (index < 0 || index >= count()) return {};
    return itemText(index);
}
void ListControl::setList(int32_t index, const std::string& item) {
    checkIndex(index);
    setItemText(index, item);
}
int32_t ListControl::ListIndex() const { return currentIndex(); }
void ListControl::setListIndex(int32_t index) {
    if (index < -1 || index >= count()) raiseInvalidValue();
    bool changed = index != currentIndex();
    setCurrentIndex(index);
    if (changed && index >= 0) fire(onClick);
}
int32_t ListControl::ItemData(int32_t index) const {
    checkIndex(index);
    Variant v = itemValue(index);
    return v.isEmpty() ? 0 : v.toLong();
}
void ListControl::setItemData(int32_t index, int32_t value) {
    checkIndex(index);
    setItemValue(index, value);
}
void ListControl::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    m_sorted = static_cast<const ListControl&>(other).m_sorted;
}

// --- ComboBox ---

ComboBox::ComboBox(const ControlSite& site) : ControlOf(site, new QComboBox(parentWidgetOf(site))) {
    auto* c = as<QComboBox>(widget());
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(c, &QComboBox::activated, c, [this](int) { fire(onClick); });
    QObject::connect(c, &QComboBox::editTextChanged, c, [this](const QString&) {
        if (m_style != vbComboDropdownList) fire(onChange);
    });
}
void ComboBox::setStyle(int32_t style) {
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
        c->setEditText(q(value));
        return;
    }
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
    setStyle(static_cast<const ComboBox&>(other).m_style);
}

// --- ListBox ---

namespace {
// The list of a list box, which keys move as in a Windows list box: with no entry selected,
// the first Down (or Up, Home, Page Up) selects the first entry, whichever row the focus
// has made current; and a key that moves or changes the selection runs `selectionKeyed`.
class ListBoxWidget : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> selectionKeyed;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const int rowBefore = currentRow();
        const QList<QListWidgetItem*> before = selectedItems();
        const bool toFirst = e->key() == Qt::Key_Down || e->key() == Qt::Key_Up ||
                             e->key() == Qt::Key_Home || e->key() == Qt::Key_PageUp;
        if (toFirst && before.isEmpty() && count() > 0 &&
            !(e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
            setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
            e->accept();
        } else {
            QListWidget::keyPressEvent(e);
        }
        if ((currentRow() != rowBefore || selectedItems() != before) && selectionKeyed)
            selectionKeyed();
    }
};
}  // namespace

ListBox::ListBox(const ControlSite& site)
    : ControlOf(site, new ListBoxWidget(parentWidgetOf(site))) {
    auto* l = static_cast<ListBoxWidget*>(widget());
    QObject::connect(l, &QListWidget::itemClicked, l, [this](QListWidgetItem*) { fire(onClick); });
    l->selectionKeyed = [this] {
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
    return row >= 0 ? row : l->row(selected.first());
}
void ListBox::setCurrentIndex(int32_t index) {
    auto* l = as<QListWidget>(widget());
    if (index < 0) {
        l->setCurrentRow(-1);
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
    setMultiSelect(static_cast<const ListBox&>(other).m_multiSelect);
}

// --- TextBox ---

namespace {
// A multi-line editor keeps its lines without their ends; the text last written to it, and
// the editor's text that showed it, are kept beside it so that it reads back as written.
const char* const kWrittenProperty = "korvaWritten";
const char* const kShownProperty = "korvaShown";
void showPlainText(QPlainTextEdit* e, const std::string& value) {
    e->setProperty(kWrittenProperty, q(value));
    e->setPlainText(q(value));
    e->setProperty(kShownProperty, e->toPlainText());
}
// A text shown as it was written reads back as written; lines typed or changed end in CR LF.
std::string textOf(const QPlainTextEdit* e) {
    QString shown = e->toPlainText();
    if (shown == e->property(kShownProperty).toString())
        return utf8(e->property(kWrittenProperty).toString());
    return utf8(shown.replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}
}  // namespace

TextBox::TextBox(const ControlSite& site) : ControlOf(site, nullptr) { makeEditor(); }

void TextBox::makeEditor() {
    QWidget* parent = widget()
                          ? widget()->parentWidget()
                          : parentWidgetOf(ControlSite{&form(), Name(), arrayIndex(), Container()});
    std::string keep;
    if (auto* pe = qobject_cast<QPlainTextEdit*>(widget())) keep = textOf(pe);
    if (auto* le = qobject_cast<QLineEdit*>(widget())) keep = utf8(le->text());
    if (m_multiLine) {
        auto* e = new QPlainTextEdit(parent);
        e->setTabChangesFocus(true);
        e->setHorizontalScrollBarPolicy(m_scrollBars & vbHorizontal ? Qt::ScrollBarAsNeeded
                                                                    : Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(m_scrollBars & vbVertical ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
        e->setLineWrapMode(m_scrollBars & vbHorizontal ? QPlainTextEdit::NoWrap
                                                       : QPlainTextEdit::WidgetWidth);
        showPlainText(e, keep);
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] { fire(onChange); });
        replaceWidget(e);
    } else {
        auto* e = new QLineEdit(parent);
        e->setText(q(keep));
        e->setMaxLength(m_maxLength > 0 ? m_maxLength : 32767);
        e->setAlignment(horizontalAlignment(m_alignment) | Qt::AlignVCenter);
        e->setEchoMode(m_passwordChar.empty() ? QLineEdit::Normal : QLineEdit::Password);
        QObject::connect(e, &QLineEdit::textChanged, e, [this](const QString&) { fire(onChange); });
        replaceWidget(e);
    }
}

std::string TextBox::Text() const {
    if (m_multiLine) return textOf(as<QPlainTextEdit>(widget()));
    return utf8(as<QLineEdit>(widget())->text());
}

void TextBox::setText(const std::string& value) {
    if (m_multiLine) {
        showPlainText(as<QPlainTextEdit>(widget()), value);
        return;
    }
    auto* e = as<QLineEdit>(widget());
    std::string v = m_maxLength > 0 ? text::Left(value, m_maxLength) : value;
    if (e->text() == q(v)) return;
    e->setText(q(v));
}
void TextBox::setMultiLine(bool value) {
    if (value == m_multiLine) return;
    m_multiLine = value;
    makeEditor();
}
void TextBox::setScrollBars(int32_t value) {
    if (value < vbSBNone || value > vbBoth) raiseInvalidValue();
    m_scrollBars = value;
    if (m_multiLine) makeEditor();
}
void TextBox::setMaxLength(int32_t value) {
    if (value < 0) raiseInvalidValue();
    m_maxLength = value;
    if (!m_multiLine) as<QLineEdit>(widget())->setMaxLength(value > 0 ? value : 32767);
}
bool TextBox::Locked() const {
    if (m_multiLine) return as<QPlainTextEdit>(widget())->isReadOnly();
    return as<QLineEdit>(widget())->isReadOnly();
}
void TextBox::setLocked(bool value) {
    if (m_multiLine)
        as<QPlainTextEdit>(widget())->setReadOnly(value);
    else
        as<QLineEdit>(widget())->setReadOnly(value);
}
void TextBox::setPasswordChar(const std::string& value) {
    m_passwordChar = text::Left(value, 1);
    if (!m_multiLine)
        as<QLineEdit>(widget())->setEchoMode(m_passwordChar.empty() ? QLineEdit::Normal
                                                                    : QLineEdit::Password);
}
void TextBox::setAlignment(int32_t value) {
    if (value < vbLeftJustify || value > vbCenter) raiseInvalidValue();
    m_alignment = value;
    if (!m_multiLine)
        as<QLineEdit>(widget())->setAlignment(horizontalAlignment(value) | Qt::AlignVCenter);
}
int32_t TextBox::SelStart() const {
    if (m_multiLine) return as<QPlainTextEdit>(widget())->textCursor().selectionStart();
    auto* e = as<QLineEdit>(widget());
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}
void TextBox::setSelStart(int32_t value) {
    if (value < 0) raiseInvalidValue();
    if (m_multiLine) {
        auto* e = as<QPlainTextEdit>(widget());
        QTextCursor c = e->textCursor();
        c.setPosition(std::min<int>(value, e->document()->characterCount() - 1));
        e->setTextCursor(c);
        return;
    }
    auto* e = as<QLineEdit>(widget());
    e->deselect();
    e->setCursorPosition(std::min<int>(value, static_cast<int>(e->text().size())));
}
int32_t TextBox::SelLength() const {
    if (m_multiLine) {
        QTextCursor c = as<QPlainTextEdit>(widget())->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    return static_cast<int32_t>(as<QLineEdit>(widget())->selectedText().size());
}
void TextBox::setSelLength(int32_t value) {
    if (value < 0) raiseInvalidValue();
    int32_t start = SelStart();
    if (m_multiLine) {
        auto* e = as<QPlainTextEdit>(widget());
        QTextCursor c = e->textCursor();
        c.setPosition(start);
        c.setPosition(std::min<int>(start + value, e->document()->characterCount() - 1),
                      QTextCursor::KeepAnchor);
        e->setTextCursor(c);
        return;
    }
    as<QLineEdit>(widget())->setSelection(start, value);
}
std::string TextBox::SelText() const {
    if (m_multiLine) return utf8(as<QPlainTextEdit>(widget())->textCursor().selectedText());
    return utf8(as<QLineEdit>(widget())->selectedText());
}
void TextBox::setSelText(const std::string& value) {
    if (m_multiLine) {
        as<QPlainTextEdit>(widget())->textCursor().insertText(q(value));
        return;
    }
    as<QLineEdit>(widget())->insert(q(value));
}
void TextBox::copyPropertiesFrom(const Control& other) {
    const auto& o = static_cast<const TextBox&>(other);
    m_multiLine = o.m_multiLine;
    m_scrollBars = o.m_scrollBars;
    m_maxLength = o.m_maxLength;
    m_alignment = o.m_alignment;
    m_passwordChar = o.m_passwordChar;
    makeEditor();
    Control::copyPropertiesFrom(other);
    setLocked(o.Locked());
}

// --- ProgressBar ---

ProgressBar::ProgressBar(const ControlSite& site)
    : ControlOf(site, new QProgressBar(parentWidgetOf(site))) {
    auto* p = as<QProgressBar>(widget());
    p->setRange(0, 1000);
    p->setTextVisible(false);
    show();
}
void ProgressBar::setMin(double value) {
    if (value >= m_max) raiseInvalidValue();
    m_min = value;
    m_value = std::max(m_value, m_min);
    show();
}
void ProgressBar::setMax(double value) {
    if (value <= m_min) raiseInvalidValue();
    m_max = value;
    m_value = std::min(m_value, m_max);
    show();
}
void ProgressBar::setValue(const Variant& value) {
    double v = value.toDouble();
    if (v < m_min || v > m_max) raiseInvalidValue();
    m_value = v;
    show();
}
void ProgressBar::show() {
    as<QProgressBar>(widget())->setValue(
        static_cast<int>(std::lround((m_value - m_min) / (m_max - m_min) * 1000.0)));
}
void ProgressBar::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    const auto& o = static_cast<const ProgressBar&>(other);
    m_min = o.m_min;
    m_max = o.m_max;
    m_value = o.m_value;
    show();
}

// --- Menu ---

Menu::Menu(const ControlSite& site) : ControlOf(site, nullptr) { addToParent(); }

Menu::~Menu() { delete m_action; }

void Menu::PopupMenu(int32_t flags) {
    QMenu* menu = m_action->menu<QMenu*>();
    if (!menu) return;
    QPoint at = QCursor::pos();
    if (flags & vbPopupMenuRightAlign) at.rx() -= menu->sizeHint().width();
    menu->exec(at);
}

void Menu::addToParent() {
    m_action = new QAction();
    QObject::connect(m_action, &QAction::triggered, m_action, [this] { fire(onClick); });
    if (auto* parent = dynamic_cast<Menu*>(Container())) {
        QMenu* sub = parent->m_action->menu<QMenu*>();
        if (!sub) {
            sub = new QMenu();
            sub->setTitle(parent->m_action->text());
            parent->m_action->setMenu(sub);
            QObject::connect(parent->m_action, &QObject::destroyed, sub, &QObject::deleteLater);
        }
        sub->addAction(m_action);
    } else {
        form().menuBar()->addAction(m_action);
    }
}
std::string Menu::Caption() const {
    return m_action->isSeparator() ? std::string("-") : utf8(m_action->text());
}
// "-" makes the item a separator line; it keeps no text, which some styles would draw.
void Menu::setCaption(const std::string& value) {
    const bool separator = value == "-";
    m_action->setText(separator ? QString() : q(value));
    m_action->setSeparator(separator);
}
bool Menu::Enabled() const { return m_action->isEnabled(); }
void Menu::setEnabled(bool value) { m_action->setEnabled(value); }
bool Menu::Visible() const { return m_action->isVisible(); }
void Menu::setVisible(bool value) { m_action->setVisible(value); }
bool Menu::Checked() const { return m_action->isChecked(); }
void Menu::setChecked(bool value) {
    m_action->setCheckable(true);
    m_action->setChecked(value);
}
void Menu::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    const auto& o = static_cast<const Menu&>(other);
    setCaption(o.Caption());
    setEnabled(o.Enabled());
    if (o.m_action->isCheckable()) setChecked(o.Checked());
}

// --- Line ---

namespace {
class LineWidget : public QWidget {
public:
    explicit LineWidget(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QPointF from, to;
    QColor color = Qt::black;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(color);
        p.drawLine(from, to);
    }
};
}  // namespace

Line::Line(const ControlSite& site) : ControlOf(site, new LineWidget(parentWidgetOf(site))) {}

void Line::setPoints(double x1, double y1, double x2, double y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    place();
}
void Line::setBorderColor(int32_t color) {
    m_color = color;
    place();
}
void Line::place() {
    auto* w = static_cast<LineWidget*>(widget());
    int32_t x1 = twipsToPixels(m_x1), y1 = twipsToPixels(m_y1);
    int32_t x2 = twipsToPixels(m_x2), y2 = twipsToPixels(m_y2);
    int32_t left = std::min(x1, x2), top = std::min(y1, y2);
    w->setGeometry(left, top, std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
    w->from = QPointF(x1 - left, y1 - top);
    w->to = QPointF(x2 - left, y2 - top);
    w->color = bgrToColor(m_color);
    w->update();
}
void Line::copyPropertiesFrom(const Control& other) {
    const auto& o = static_cast<const Line&>(other);
    setTag(o.Tag());
    m_color = o.m_color;
    setPoints(o.m_x1, o.m_y1, o.m_x2, o.m_y2);
}

// --- Timer ---

struct Timer::Impl {
    QTimer timer;
};

Timer::Timer(const ControlSite& site) : ControlOf(site, nullptr), m_impl(std::make_unique<Impl>()) {
    QObject::connect(&m_impl->timer, &QTimer::timeout, &m_impl->timer, [this] { fire(onTimer); });
}
Timer::~Timer() = default;
void Timer::setEnabled(bool value) {
    m_enabled = value;
    restart();
}
void Timer::setInterval(int32_t milliseconds) {
    if (milliseconds < 0 || milliseconds > 65535) raiseInvalidValue();
    m_interval = milliseconds;
    restart();
}
void Timer::restart() {
    m_impl->timer.stop();
    if (m_enabled && m_interval > 0) m_impl->timer.start(m_interval);
}
void Timer::copyPropertiesFrom(const Control& other) {
    const auto& o = static_cast<const Timer&>(other);
    setTag(o.Tag());
    m_interval = o.m_interval;
    setEnabled(o.m_enabled);
}

// --- ImageList ---

ImageList::ImageList(const ControlSite& site) : ControlOf(site, nullptr) {}

int32_t ImageList::Add(const std::string& file, const std::string& key) {
    if (!key.empty())
        for (const auto& [k, f] : m_files)
            if (text::EqualsNoCase(k, key))
                raise(uierr::KeyNotUnique, "Key is not unique in collection");
    loadPicture(file);
    m_files.emplace_back(key, file);
    return Count();
}
std::string ImageList::file(int32_t index) const {
    if (index < 1 || index > Count()) return {};
    return m_files[static_cast<size_t>(index - 1)].second;
}
std::string ImageList::file(const std::string& key) const {
    for (const auto& [k, f] : m_files)
        if (!k.empty() && text::EqualsNoCase(k, key)) return f;
    return {};
}
void ImageList::copyPropertiesFrom(const Control& other) {
    const auto& o = static_cast<const ImageList&>(other);
    setTag(o.Tag());
    m_files = o.m_files;
}

}  // namespace korva::platform::ui

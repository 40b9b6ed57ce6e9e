// The standard controls: labels, frames, buttons, options, check boxes, text boxes, progress
// bars, menus, lines, timers and image lists (the list controls in list_controls.cpp).
#include "platform/ui/controls.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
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
#include "platform/ui/internal/widget_cast.h"
#include "platform/ui/picture_file.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::ui {

namespace {

// The text shown for a caption with "&" marking the access key ("&&" is one "&").
QString shownCaption(const std::string& caption) {
    // "&File" shows as "File" and "A&&B" as "A&B". A single "&" at the end of the caption marks
    // nothing and is dropped.
    QString s = q(caption);
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') out += '&';
            // The character after the "&" is consumed here as well, so the second half of "&&" is
            // not read as a new mark.
            ++i;
            if (i < s.size() && s[i] != '&') out += s[i];
            continue;
        }
        out += s[i];
    }
    return out;
}

// A code other than right or center gives left, so a caller that must refuse unknown codes checks
// the range first, as TextBox::setAlignment does.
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

// Checks the code before a caller touches its widget, so a value out of range raises 380 and
// leaves the check box as it was.
int32_t checkedCode(const Variant& value) {
    int32_t v = value.toLong();
    if (v < vbUnchecked || v > vbGrayed) raiseInvalidValue();
    return v;
}

}  // namespace

// Fails with 53 for a missing file and 481 for one that cannot be read as a picture, so a caller
// that gets a pixmap back has a usable one. An SVG is drawn once at its default size and is an
// ordinary pixmap from then on.
QPixmap loadPicture(const std::string& file) {
    QString path = q(file);
    if (!QFileInfo::exists(path)) raise(53, "File not found");
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        const auto svg = svgpage::Drawing::of(path);
        if (!svg->valid()) raise(481, "Invalid picture");
        QPixmap pm(svg->defaultSize());
        // A new pixmap has undefined contents; without the fill, the parts the drawing leaves open
        // would show garbage.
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
    // Qt would otherwise guess the format, and a caption that looks like HTML would be rendered as
    // markup.
    l->setTextFormat(Qt::PlainText);
    // A label of fixed size breaks its caption into lines at the words, whatever WordWrap
    // says: that property only tells how a label that sizes itself grows.
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The handler is looked up at each click, so onClick may be assigned or replaced after the
    // label is made.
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

    // Takes its values from the label as it stands, so the label has to be polished before this is
    // built.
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
    // Whatever influences a label's size must be taken in the constructor and compared here too; a
    // field left out would let fitCaption reuse a size measured under other settings.
    bool operator==(const LabelSizing& o) const {
        return font == o.font && dpiX == o.dpiX && dpiY == o.dpiY && alignment == o.alignment &&
               wordWrap == o.wordWrap && margin == o.margin && indent == o.indent &&
               frameStyle == o.frameStyle && lineWidth == o.lineWidth &&
               midLineWidth == o.midLineWidth && contents == o.contents && minimum == o.minimum &&
               maximum == o.maximum && policy == o.policy && format == o.format && style == o.style;
    }
};

// Sizes already measured for one label, found by text and sizing together. A label that alternates
// between a few captions then skips the layout work of adjustSize.
struct Label::Measures {
    static constexpr size_t kKept = 16;
    struct Measure {
        QString text;
        LabelSizing sizing;
        QSize size;
    };
    std::vector<Measure> kept;  // the latest last
};

// Defined below Measures, since deleting the kept sizes needs the complete type.
Label::~Label() = default;

// Expects the new text to be in the widget already. It resizes from a kept measure when text and
// sizing both match, and otherwise lets Qt measure and may keep the result.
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
    if (sizing.policy.hasHeightForWidth() || !l->sizeHint().isValid() || l->size() != l->sizeHint())
        return;
    // The oldest measure goes first. A match does not move its entry to the end, so this is order
    // of arrival and not order of use.
    if (kept.size() == Measures::kKept) kept.erase(kept.begin());
    kept.push_back({l->text(), sizing, l->size()});
}

void Label::setCaption(const std::string& value) {
    // Keeps the caption with its "&" marks, which the widget's text has lost; copyPropertiesFrom
    // needs this form.
    m_caption = value;
    auto* l = as<QLabel>(widget());
    l->setText(shownCaption(value));
    if (m_autoSize) fitCaption();
}
// Without AutoSize the text wraps whatever WordWrap says. With AutoSize, WordWrap off keeps the
// caption from breaking at words and the label grows sideways; WordWrap on lets it break and grow
// downwards.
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
// Qt keeps both directions in one value, so the top alignment has to be given again each time or
// it would be lost.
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
// Every frame shape but NoFrame reads as 1, so any nonzero style that was set reads back as 1.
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
    // Set before the caption is copied, because setCaption looks at m_autoSize to decide whether
    // the label is to be fitted.
    m_autoSize = o.m_autoSize;
    m_wordWrap = o.m_wordWrap;
    applySizing();
    setAlignment(o.Alignment());
    setWordWrap(o.WordWrap());
    setBorderStyle(o.BorderStyle());
    // Comes last so that an AutoSize label is measured with its alignment, wrapping and border
    // already in place.
    setCaption(o.m_caption);
}

// --- Frame ---

Frame::Frame(const ControlSite& site) : ControlOf(site, new QGroupBox(parentWidgetOf(site))) {}
// The group box keeps the "&" marks in its title and handles the access key itself, so no separate
// copy of the caption is needed, unlike in Label.
std::string Frame::Caption() const { return utf8(as<QGroupBox>(widget())->title()); }
void Frame::setCaption(const std::string& value) { as<QGroupBox>(widget())->setTitle(q(value)); }
void Frame::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    setCaption(other.Caption());
}

// --- CommandButton ---

QRect CaptionButton::captionRect() const { return rect().adjusted(3, 0, -3, 0); }

// Draws the caption separately from the button so that it can break into lines, which QPushButton
// does not do. Buttons with an icon or without text are left to Qt's own painting.
void CaptionButton::paintEvent(QPaintEvent* e) {
    if (!icon().isNull() || text().isEmpty()) {
        QPushButton::paintEvent(e);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    // With its text removed the style draws just the button itself; otherwise the caption would
    // appear twice, once on a single line and once wrapped.
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);
    QRect room = captionRect();
    // The style moves a caption when the button is held down. As the caption is drawn here, the
    // same shift has to be applied by hand.
    if (isDown())
        room.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    style()->drawItemText(&p, room, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                          opt.palette, isEnabled(), caption, QPalette::ButtonText);
}

CommandButton::CommandButton(const ControlSite& site)
    : ControlOf(site, new CaptionButton(parentWidgetOf(site))) {
    auto* b = as<QPushButton>(widget());
    // In a dialog Qt makes push buttons auto-default, and the focused one would then take Enter by
    // itself. Enter and Esc reach buttons through isDefaultButton and pressButton instead.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [this] { fire(onClick); });
}
std::string CommandButton::Caption() const { return utf8(as<QPushButton>(widget())->text()); }
void CommandButton::setCaption(const std::string& value) {
    as<QPushButton>(widget())->setText(q(value));
}
// Writing True acts as a click, and writing False does nothing.
void CommandButton::setValue(const Variant& value) {
    if (value.toBool()) press();
}
// Runs the click handler directly, without the widget's clicked signal, so the enabled state that
// Qt would check has to be checked here.
void CommandButton::press() {
    if (widget()->isEnabled()) fire(onClick);
}
// A blank name removes the picture. A file that fails to load raises before the icon or m_picture
// changes, so the button keeps its former picture and the name that goes with it.
void CommandButton::setPicture(const std::string& file) {
    auto* b = as<QPushButton>(widget());
    if (text::Trim(file).empty()) {
        b->setIcon(QIcon());
    } else {
        QPixmap pm = loadPicture(file);
        b->setIcon(QIcon(pm));
        // Without this Qt would scale a larger picture down to the style's usual icon size.
        b->setIconSize(pm.size());
    }
    m_picture = file;
}
void CommandButton::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    const auto& o = static_cast<const CommandButton&>(other);
    setCaption(o.Caption());
    // Loads the file again, so copying a button fails like setPicture if its picture file is no
    // longer there.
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
    // Direct children only: buttons inside a nested frame form a group of their own and must not
    // count here.
    for (QRadioButton* b : container->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (b->autoExclusive()) {
            group.push_back(b);
            anyChosen = anyChosen || b->isChecked();
        }
    // StrongFocus takes the focus by Tab and by click, ClickFocus by click alone. With A, B and C
    // and B chosen, Tab stops at B; with none chosen it stops at all three.
    for (QRadioButton* b : group)
        b->setFocusPolicy(!anyChosen || b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}
}  // namespace

OptionButton::OptionButton(const ControlSite& site)
    : ControlOf(site, new QRadioButton(parentWidgetOf(site))) {
    auto* b = as<QRadioButton>(widget());
    // Choosing B while A is chosen toggles both buttons. The tab stops are worked out each time,
    // but the click handler runs just for the one that goes on.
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
// Setting True on a button that is off fires onClick through the toggled signal; clearing never
// does. Setting the state it already has changes nothing.
void OptionButton::setValue(const Variant& value) {
    auto* b = as<QRadioButton>(widget());
    bool on = value.toBool();
    if (!on && b->isChecked()) {
        // A lone option button can be cleared only outside its exclusive group.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
        // Needed although the toggled handler has just done the same: at that moment this button
        // was not auto-exclusive and was left out of the group. Now that it belongs again, every
        // button of an unchosen group gets its tab stop.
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
    // The signal comes for changes made by code as well as by the user, so setValue fires onClick
    // too when it alters the state.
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
    // Read and checked before the widget is changed, so an invalid value leaves both the state and
    // the tristate setting alone.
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

// --- TextBox ---

namespace {
// A multi-line editor keeps its lines without their ends; the text last written to it, and
// the editor's text that showed it, are kept beside it so that it reads back as written.
const char* const kWrittenProperty = "korvaWritten";
// Both texts are stored as dynamic properties of the editor, so they disappear with it when
// makeEditor puts another in its place.
const char* const kShownProperty = "korvaShown";
void showPlainText(QPlainTextEdit* e, const std::string& value) {
    // Stored before the editor's text changes, because setPlainText signals the change at once and
    // an onChange handler may read Text during it.
    e->setProperty(kWrittenProperty, q(value));
    e->setPlainText(q(value));
    // Read back from the editor, not taken from the value, since the editor turns CR LF into a
    // single line feed. Comparing against the value itself would never match a text with CR LF.
    e->setProperty(kShownProperty, e->toPlainText());
}
// A text shown as it was written reads back as written; lines typed or changed end in CR LF.
std::string textOf(const QPlainTextEdit* e) {
    // Written "a\nb" reads back as "a\nb", although typed lines end in CR LF. Once the user adds a
    // "c" the shown text differs, and the result is "a\r\nbc".
    QString shown = e->toPlainText();
    if (shown == e->property(kShownProperty).toString())
        return utf8(e->property(kWrittenProperty).toString());
    return utf8(shown.replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}
}  // namespace

TextBox::TextBox(const ControlSite& site) : ControlOf(site, nullptr) { makeEditor(); }

// Builds the editor that the current settings call for and puts it in place of the present one,
// carrying the text over. Pointers taken from widget() earlier are no longer valid afterwards, as
// the old widget is deleted.
void TextBox::makeEditor() {
    // The first call comes from the constructor, when there is no widget yet, so the parent is
    // found from the control's site.
    QWidget* parent = widget()
                          ? widget()->parentWidget()
                          : parentWidgetOf(ControlSite{&form(), Name(), arrayIndex(), Container()});
    std::string keep;
    // Asks the widget itself for its kind: setMultiLine has already changed m_multiLine by now, so
    // the flag describes the new editor and not the old one.
    if (auto* pe = qobject_cast<QPlainTextEdit*>(widget())) keep = textOf(pe);
    if (auto* le = qobject_cast<QLineEdit*>(widget())) keep = utf8(le->text());
    if (m_multiLine) {
        auto* e = new QPlainTextEdit(parent);
        // Tab then moves on to the next control, as it does from a single-line box, instead of
        // typing a tab character.
        e->setTabChangesFocus(true);
        e->setHorizontalScrollBarPolicy(m_scrollBars & vbHorizontal ? Qt::ScrollBarAsNeeded
                                                                    : Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(m_scrollBars & vbVertical ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
        // Lines can run past the edge only when a horizontal bar is there to reach them; otherwise
        // they wrap at the width of the box.
        e->setLineWrapMode(m_scrollBars & vbHorizontal ? QPlainTextEdit::NoWrap
                                                       : QPlainTextEdit::WidgetWidth);
        // The text goes in before the signal is connected, so rebuilding the editor does not fire
        // onChange.
        showPlainText(e, keep);
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] { fire(onChange); });
        replaceWidget(e);
    } else {
        auto* e = new QLineEdit(parent);
        e->setText(q(keep));
        // A MaxLength of 0 means no limit of its own, for which QLineEdit's default of 32767 is
        // used. A kept text that is longer is cut here, before the signal is connected.
        e->setMaxLength(m_maxLength > 0 ? m_maxLength : 32767);
        e->setAlignment(horizontalAlignment(m_alignment) | Qt::AlignVCenter);
        // Any password character switches to masked display; the mask that appears is the style's,
        // not m_passwordChar.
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
    // Cut before the comparison. With a MaxLength of 5, writing "ABCDEFG" over "ABCDE" counts as
    // no change.
    std::string v = m_maxLength > 0 ? text::Left(value, m_maxLength) : value;
    // QLineEdit::setText moves the cursor to the end, so an equal text is not written again and
    // the cursor and selection stay where they are.
    if (e->text() == q(v)) return;
    e->setText(q(v));
}
void TextBox::setMultiLine(bool value) {
    // Rebuilding drops the cursor position and the undo history, so it is avoided when nothing
    // changes.
    if (value == m_multiLine) return;
    m_multiLine = value;
    makeEditor();
}
void TextBox::setScrollBars(int32_t value) {
    if (value < vbSBNone || value > vbBoth) raiseInvalidValue();
    m_scrollBars = value;
    // Wrapping and bars are set while the editor is built, hence the rebuild. A single-line box
    // just remembers the value until it becomes multi-line.
    if (m_multiLine) makeEditor();
}
void TextBox::setMaxLength(int32_t value) {
    if (value < 0) raiseInvalidValue();
    // Remembered for a multi-line box as well, and applied when makeEditor next builds a
    // single-line editor.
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
    // Keeps one character at most; an empty value shows the text in clear again.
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
    // QLineEdit answers -1 as the selection start when nothing is selected, so the cursor position
    // stands in for it.
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}
void TextBox::setSelStart(int32_t value) {
    if (value < 0) raiseInvalidValue();
    if (m_multiLine) {
        auto* e = as<QPlainTextEdit>(widget());
        QTextCursor c = e->textCursor();
        // The document counts a closing paragraph mark as a character: "abc" counts 4 and its last
        // cursor position is 3. A larger value is held to the end of the text.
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
    // Taken first because moving the cursor below drops the current selection. The start stays put
    // and just the end of the selection moves.
    int32_t start = SelStart();
    if (m_multiLine) {
        auto* e = as<QPlainTextEdit>(widget());
        QTextCursor c = e->textCursor();
        c.setPosition(start);
        // In "abcde" with the start at 2 and a length of 10, the end is min(12, 5) = 5, so "cde"
        // is selected. KeepAnchor is what turns the move into a selection.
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
// Replaces the selected text, or inserts at the cursor when nothing is selected. Either way the
// editor reports a change and onChange fires.
void TextBox::setSelText(const std::string& value) {
    if (m_multiLine) {
        as<QPlainTextEdit>(widget())->textCursor().insertText(q(value));
        return;
    }
    as<QLineEdit>(widget())->insert(q(value));
}
void TextBox::copyPropertiesFrom(const Control& other) {
    const auto& o = static_cast<const TextBox&>(other);
    // The settings are assigned directly and the editor built once from them; going through the
    // setters could build it several times.
    m_multiLine = o.m_multiLine;
    m_scrollBars = o.m_scrollBars;
    m_maxLength = o.m_maxLength;
    m_alignment = o.m_alignment;
    m_passwordChar = o.m_passwordChar;
    makeEditor();
    Control::copyPropertiesFrom(other);
    // The locked state lives in the widget, so it is set after makeEditor has put the final one in
    // place.
    setLocked(o.Locked());
}

// --- ProgressBar ---

ProgressBar::ProgressBar(const ControlSite& site)
    : ControlOf(site, new QProgressBar(parentWidgetOf(site))) {
    auto* p = as<QProgressBar>(widget());
    // The widget works in whole thousandths of the range, and show() converts m_value to them, so
    // fractional limits and values are possible.
    p->setRange(0, 1000);
    p->setTextVisible(false);
    show();
}
// Keeps m_min below m_max, which show() relies on to divide by their difference, and pulls the
// value up into the new range.
void ProgressBar::setMin(double value) {
    if (value >= m_max) raiseInvalidValue();
    m_min = value;
    m_value = std::max(m_value, m_min);
    show();
}
// Mirrors setMin: with a value of 70, lowering the maximum from 100 to 40 brings the value down to
// 40.
void ProgressBar::setMax(double value) {
    if (value <= m_min) raiseInvalidValue();
    m_max = value;
    m_value = std::min(m_value, m_max);
    show();
}
ProgressBar::~ProgressBar() = default;

namespace {
// The time the screen of a window takes to show a new picture.
std::chrono::steady_clock::duration frameOf(const QWidget* widget) {
    const QScreen* screen = widget ? widget->screen() : nullptr;
    double hz = screen ? screen->refreshRate() : 0;
    // Written as a negated comparison so that a rate that is not a number also falls back to 60
    // Hz, about 16.7 ms a picture.
    if (!(hz >= 1)) hz = 60;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / hz));
}
}  // namespace

// Draws at most about once per screen refresh, however often it is called. At 60 Hz, a value at 0
// ms is drawn at once; one at 5 ms stops painting and starts a 12 ms timer; one at 10 ms just
// replaces the value; the timer then lets the newest be painted. If the event loop never runs, the
// first call after a full frame draws instead.
void ProgressBar::setValue(const Variant& value) {
    double v = value.toDouble();
    if (v < m_min || v > m_max) raiseInvalidValue();
    m_value = v;
    QWidget* w = widget();
    const auto now = std::chrono::steady_clock::now();
    const auto frame = frameOf(w);
    if (!w || !w->isVisible() || now - m_lastDrawn >= frame) {
        // Has to come before show(): while a timer is pending the widget's updates are off, and
        // the new value would not be painted.
        drawPending();
        // The bar draws itself at once when its picture changes.
        show();
        m_lastDrawn = now;
        return;
    }
    if (!m_nextFrame) {
        m_nextFrame = std::make_unique<QTimer>();
        m_nextFrame->setSingleShot(true);
        // The handler uses this without a context object; the timer is owned by the bar, so it
        // cannot fire after the bar is gone.
        QObject::connect(m_nextFrame.get(), &QTimer::timeout, [this] {
            if (QWidget* bar = widget()) bar->setUpdatesEnabled(true);  // drawn by the loop
            m_lastDrawn = std::chrono::steady_clock::now();
        });
    }
    // A running timer is left alone. Starting it again with each value would keep putting the
    // drawing off for as long as values arrive quickly.
    if (!m_nextFrame->isActive()) {
        w->setUpdatesEnabled(false);
        // Rounded up so that the timer does not fire before the frame is over. The remaining time
        // is above zero, since a full frame was handled by the branch above.
        m_nextFrame->start(std::chrono::ceil<std::chrono::milliseconds>(m_lastDrawn + frame - now));
    }
    show();
}
// Ends a pending wait early and paints what the widget holds at that moment; does nothing when no
// timer is running.
void ProgressBar::drawPending() {
    if (!m_nextFrame || !m_nextFrame->isActive()) return;
    m_nextFrame->stop();
    QWidget* w = widget();
    if (!w) return;
    w->setUpdatesEnabled(true);
    // Paints immediately, whereas update() would wait for an event loop that busy code may not
    // reach.
    w->repaint();
    m_lastDrawn = std::chrono::steady_clock::now();
}
// With limits of 10 and 60, a value of 35 gives 25 / 50 * 1000 = 500, half the bar.
void ProgressBar::show() {
    as<QProgressBar>(widget())->setValue(
        static_cast<int>(std::lround((m_value - m_min) / (m_max - m_min) * 1000.0)));
}
void ProgressBar::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    const auto& o = static_cast<const ProgressBar&>(other);
    // Assigned directly, because the setters check against the old limits: moving a bar of 0 to
    // 100 to 200 to 300 would fail at setMin(200).
    m_min = o.m_min;
    m_max = o.m_max;
    m_value = o.m_value;
    show();
}

// --- Menu ---

Menu::Menu(const ControlSite& site) : ControlOf(site, nullptr) { addToParent(); }

// The action has no Qt parent and belongs to this object. Deleting it takes it out of its menu or
// bar and, through the connection made in addToParent, also disposes of its submenu.
Menu::~Menu() { delete m_action; }

// Shows the submenu of this item at the mouse pointer and returns once it is closed; an item
// without children shows nothing.
void Menu::PopupMenu(int32_t flags) {
    QMenu* menu = m_action->menu<QMenu*>();
    if (!menu) return;
    QPoint at = QCursor::pos();
    // With the pointer at x = 500 and a menu 120 pixels wide, the menu starts at 380 and ends at
    // the pointer.
    if (flags & vbPopupMenuRightAlign) at.rx() -= menu->sizeHint().width();
    menu->exec(at);
}

void Menu::addToParent() {
    m_action = new QAction();
    QObject::connect(m_action, &QAction::triggered, m_action, [this] { fire(onClick); });
    // An item inside another Menu goes into that one's submenu; without a container, or with one
    // of another kind, it goes on the form's menu bar.
    if (auto* parent = dynamic_cast<Menu*>(Container())) {
        QMenu* sub = parent->m_action->menu<QMenu*>();
        // An item becomes a submenu when its first child is added; later children find the menu
        // already there.
        if (!sub) {
            sub = new QMenu();
            sub->setTitle(parent->m_action->text());
            parent->m_action->setMenu(sub);
            // setMenu does not hand the submenu over to the action, so it is tied to the action's
            // end here and would otherwise leak.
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
// A menu item has no widget, so these properties are kept by its action and do not use the base
// class's widget handling.
bool Menu::Enabled() const { return m_action->isEnabled(); }
void Menu::setEnabled(bool value) { m_action->setEnabled(value); }
bool Menu::Visible() const { return m_action->isVisible(); }
void Menu::setVisible(bool value) { m_action->setVisible(value); }
bool Menu::Checked() const { return m_action->isChecked(); }
void Menu::setChecked(bool value) {
    // Qt shows a check mark only on a checkable action, so this comes first; the item remains
    // checkable even when the mark is removed.
    m_action->setCheckable(true);
    m_action->setChecked(value);
}
void Menu::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    const auto& o = static_cast<const Menu&>(other);
    setCaption(o.Caption());
    setEnabled(o.Enabled());
    // Skipped for plain items, as setChecked would make them checkable too.
    if (o.m_action->isCheckable()) setChecked(o.Checked());
}

// --- Line ---

namespace {
class LineWidget : public QWidget {
public:
    explicit LineWidget(QWidget* parent) : QWidget(parent) {
        // The widget covers the whole rectangle around the line, so without this a diagonal would
        // take the clicks meant for controls under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // End points in pixels within the widget, not within the form; place() works them out.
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
// Turns the twips into the widget's rectangle and the line's ends inside it. From (150, 300) to
// (450, 300) the pixels are (10, 20) and (30, 20), giving a widget at 10, 20 of 21 by 1, drawn
// from (0, 0) to (20, 0).
void Line::place() {
    auto* w = static_cast<LineWidget*>(widget());
    int32_t x1 = twipsToPixels(m_x1), y1 = twipsToPixels(m_y1);
    int32_t x2 = twipsToPixels(m_x2), y2 = twipsToPixels(m_y2);
    int32_t left = std::min(x1, x2), top = std::min(y1, y2);
    // Both end pixels belong to the line, hence the added 1; without it a horizontal or vertical
    // line would have no height or width and not be seen.
    w->setGeometry(left, top, std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
    // Measured from the corner but not sorted, so a line that rises to the right keeps its slope.
    w->from = QPointF(x1 - left, y1 - top);
    w->to = QPointF(x2 - left, y2 - top);
    w->color = bgrToColor(m_color);
    // A change of colour alone leaves the geometry as it is, so a repaint has to be asked for.
    w->update();
}
void Line::copyPropertiesFrom(const Control& other) {
    const auto& o = static_cast<const Line&>(other);
    setTag(o.Tag());
    // Set before setPoints, which ends in place() and so applies colour and position together.
    m_color = o.m_color;
    setPoints(o.m_x1, o.m_y1, o.m_x2, o.m_y2);
}

// --- Timer ---

struct Timer::Impl {
    QTimer timer;
};

Timer::Timer(const ControlSite& site) : ControlOf(site, nullptr), m_impl(std::make_unique<Impl>()) {
    // The timer itself is the context of the connection, so the connection ends with m_impl.
    QObject::connect(&m_impl->timer, &QTimer::timeout, &m_impl->timer, [this] { fire(onTimer); });
}
Timer::~Timer() = default;
void Timer::setEnabled(bool value) {
    m_enabled = value;
    restart();
}
// Accepts 0 to 65535. An interval of 0 keeps the timer silent even while it is enabled.
void Timer::setInterval(int32_t milliseconds) {
    if (milliseconds < 0 || milliseconds > 65535) raiseInvalidValue();
    m_interval = milliseconds;
    restart();
}
// Runs after either property is written and counts a full interval from that moment, so enabling a
// timer that is already running starts its wait over.
void Timer::restart() {
    m_impl->timer.stop();
    if (m_enabled && m_interval > 0) m_impl->timer.start(m_interval);
}
void Timer::copyPropertiesFrom(const Control& other) {
    const auto& o = static_cast<const Timer&>(other);
    setTag(o.Tag());
    // Assigned directly because setEnabled restarts the timer afterwards, with both values in
    // place.
    m_interval = o.m_interval;
    setEnabled(o.m_enabled);
}

// --- ImageList ---

ImageList::ImageList(const ControlSite& site) : ControlOf(site, nullptr) {}

// Returns the new picture's index, which counts from 1. Keys are compared without regard to case
// and may not repeat, but any number of pictures can go without one.
int32_t ImageList::Add(const std::string& file, const std::string& key) {
    if (!key.empty())
        for (const auto& [k, f] : m_files)
            if (text::EqualsNoCase(k, key))
                raise(uierr::KeyNotUnique, "Key is not unique in collection");
    // The pixmap is discarded: the call is there to raise for a missing or unreadable file before
    // the list changes, as just the file name is kept.
    loadPicture(file);
    m_files.emplace_back(key, file);
    return Count();
}
std::string ImageList::file(int32_t index) const {
    // Indexes run from 1 to Count(); anything outside gives an empty name and no error.
    if (index < 1 || index > Count()) return {};
    return m_files[static_cast<size_t>(index - 1)].second;
}
std::string ImageList::file(const std::string& key) const {
    // Pictures without a key are passed over, so looking up an empty key finds nothing rather than
    // the first of them.
    for (const auto& [k, f] : m_files)
        if (!k.empty() && text::EqualsNoCase(k, key)) return f;
    return {};
}
void ImageList::copyPropertiesFrom(const Control& other) {
    const auto& o = static_cast<const ImageList&>(other);
    setTag(o.Tag());
    // Copies keys and file names without loading the pictures again.
    m_files = o.m_files;
}

}  // namespace korva::platform::ui

/*
 * Gives a Qt widget the face of a control measured in twips, and holds the program's waiting and
 * mouse pointer helpers. The constructor puts a ControlEventFilter on the widget, which turns its
 * focus, mouse and key events into calls of the control's handlers. The property methods reach the
 * widget through need, which raises an error when there is none, and the geometry ones pass
 * through currentTwips and setTwips. The waits run Qt's event loop in two ways: some let the
 * user's input act, while processPaintEvents and waitRepainting drop it through application-wide
 * filters.
 */
#include "platform/ui/control.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <optional>

#include "platform/core/convert.h"
#include "platform/fonts/fonts.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/activation.h"
#include "platform/ui/internal/x11_windows.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/repaint.h"

namespace korva::platform::ui {

// Halves go to the even neighbour: a quotient of 2.5 gives 2 pixels and 3.5 gives 4.
int32_t twipsToPixels(double twips) {
    return static_cast<int32_t>(roundHalfEven(twips / kTwipsPerPixel));
}
double pixelsToTwips(int32_t pixels) { return static_cast<double>(pixels) * kTwipsPerPixel; }

// Must not return: the base versions of Caption, Text and Value below have this call as their
// whole body and no value to give back.
void raiseNotSupported() {
    raise(uierr::NotSupported, "Object doesn't support this property or method");
}
void raiseInvalidValue() { raise(uierr::InvalidPropertyValue, "Invalid property value"); }

// Geometry in twips as last set, kept while the widget stays where it was put, so that a
// value written in twips reads back exactly; and the face name asked for.
struct Control::State {
    // Becomes null by itself when Qt deletes the widget first, for instance along with its parent,
    // so the destructor does not delete it a second time.
    QPointer<QWidget> widget;
    bool twipsKnown = false;
    double left = 0, top = 0, width = 0, height = 0;
    // The pixel rectangle the widget really had after the last setTwips. While it still matches,
    // the twips above are valid.
    int32_t px = 0, py = 0, pw = 0, ph = 0;
    std::string fontName;
};

namespace {

// Virtual-key codes of the keys the windows look at.
int16_t keyCodeOf(const QKeyEvent* e) {
    int k = e->key();
    // Qt's codes for letters and digits equal the virtual-key codes and pass unchanged. The
    // function keys are shifted into place: F5 is 112 + 4 = 116.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<int16_t>(k);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<int16_t>(k);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<int16_t>(112 + (k - Qt::Key_F1));
    switch (k) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            // Zero means a key without a code here, and keyPress then skips the key-down handler.
            return 0;
    }
}

// A sum of bits, so Shift with Alt gives 1 + 4 = 5.
int16_t shiftOf(const QKeyEvent* e) {
    int16_t s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= 1;
    if (e->modifiers() & Qt::ControlModifier) s |= 2;
    if (e->modifiers() & Qt::AltModifier) s |= 4;
    return s;
}

// The ANSI code of the character a key types, 0 when it types none.
int16_t keyAsciiOf(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        // Tab counts as typing nothing, so keyPress leaves it to Qt, which moves the focus.
        case Qt::Key_Backtab:
            return 0;
        default:
            break;
    }
    if (e->text().isEmpty()) return 0;
    return static_cast<int16_t>(text::Asc(utf8(e->text().left(1))));
}

}  // namespace

// Turns the widget's focus and key events into the control's events.
class ControlEventFilter : public QObject {
public:
    // The widget is the filter's parent, so the filter is deleted with it, also when replaceWidget
    // swaps the widget for another.
    ControlEventFilter(Control& control, QObject* parent) : QObject(parent), m_control(control) {}

    // Focus and mouse events are reported and then still reach the widget, as the result is false.
    // Only a key press can be swallowed here, when keyPress answers true.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Destroying a form's widgets moves the focus among them: no handler of a form that
        // is going away may run.
        if (m_control.m_form && m_control.m_form->beingDestroyed()) return false;
        switch (event->type()) {
            case QEvent::FocusIn:
                if (m_control.onGotFocus) m_control.onGotFocus();
                break;
            case QEvent::FocusOut:
                if (m_control.onLostFocus) m_control.onLostFocus();
                break;
            case QEvent::KeyPress:
                return keyPress(watched, static_cast<QKeyEvent*>(event));
            case QEvent::MouseButtonPress:
                mouse(m_control.onMouseDown, static_cast<QMouseEvent*>(event), true);
                break;
            case QEvent::MouseMove:
                mouse(m_control.onMouseMove, static_cast<QMouseEvent*>(event), false);
                break;
            case QEvent::MouseButtonRelease:
                mouse(m_control.onMouseUp, static_cast<QMouseEvent*>(event), true);
                break;
            default:
                break;
        }
        return false;
    }

private:
    static void mouse(const Control::MouseHandler& handler, const QMouseEvent* e, bool own) {
        if (!handler) return;
        // A press or release names the one button that changed, a move all those held down: moving
        // with left and right held gives 3, while pressing right with left already down gives 2.
        const Qt::MouseButtons held = own ? Qt::MouseButtons(e->button()) : e->buttons();
        int16_t button = 0;
        if (held & Qt::LeftButton) button |= 1;
        if (held & Qt::RightButton) button |= 2;
        if (held & Qt::MiddleButton) button |= 4;
        int16_t shift = 0;
        if (e->modifiers() & Qt::ShiftModifier) shift |= 1;
        if (e->modifiers() & Qt::ControlModifier) shift |= 2;
        if (e->modifiers() & Qt::AltModifier) shift |= 4;
        const QPointF at = e->position();
        handler(button, shift, at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
    }

    // True swallows the key, false lets the widget have it. The handlers may change the code they
    // are given: the control's key-down handler comes first, then the form's key press, then the
    // control's own, and a zero from any of them ends the key. Only what is left after that can
    // press a button, move the focus or be typed, so the order decides who may stop whom.
    bool keyPress(QObject* watched, QKeyEvent* e) {
        if (m_replaying) return false;
        if (m_control.onKeyDown) {
            int16_t code = keyCodeOf(e);
            if (code != 0) {
                m_control.onKeyDown(code, shiftOf(e));
                if (code == 0) return true;
            }
        }
        int16_t ascii = keyAsciiOf(e);
        if (ascii == 0) return false;
        const int16_t typed = ascii;
        Form& form = m_control.form();
        if (!form.keyPress(&m_control, ascii)) return true;
        if (ascii != 0 && m_control.onKeyPress) m_control.onKeyPress(ascii);
        if (ascii == 0) return true;
        // Enter on a button presses that button.
        if (ascii == 13 && m_control.pressButton()) return true;
        // The form's Enter-as-Tab setting wins over its default button. When neither applies,
        // Enter goes on to the widget like another character.
        if (ascii == 13 && !m_control.keepsEnter()) {
            if (form.EnterAsTab()) {
                sendTab();
                return true;
            }
            if (pressDefaultButton(form)) return true;
        }
        if (ascii == 27) {
            Control* cancel = form.cancelButton();
            // A cancel button that is disabled or hidden is ignored, and Escape then goes on to
            // the widget.
            if (cancel && usable(*cancel) && cancel->pressButton()) return true;
        }
        if (ascii == typed) return false;
        // Another character was asked for: type that one instead.
        QKeyEvent replacement(QEvent::KeyPress, 0, e->modifiers(), q(text::Chr(ascii)));
        // The replacement is sent to the same widget and so comes through this filter again. The
        // mark lets it pass straight on; without it the handlers would run a second time on the
        // changed character. If a handler turns 97 into 65, the widget receives "A" and the
        // original "a" is swallowed.
        m_replaying = true;
        QCoreApplication::sendEvent(watched, &replacement);
        m_replaying = false;
        return true;
    }

    static bool usable(const Control& c) {
        return c.widget()->isEnabled() && c.widget()->isVisible();
    }

    // Presses the form's default button; false when it has none that works.
    static bool pressDefaultButton(Form& form) {
        // The order of the tests matters, as usable reads the widget and is asked only of default
        // buttons. One that cannot be used is passed over and the search goes on.
        for (Control* c : form.Controls())
            if (c->isDefaultButton() && usable(*c) && c->pressButton()) return true;
        return false;
    }

    Control& m_control;
    bool m_replaying = false;
};

// The widget may be null: such a control keeps its name, index and container, but the members that
// go through need raise an error.
Control::Control(const ControlSite& site, QWidget* widget)
    : m_form(site.form),
      m_name(site.name),
      m_index(site.index),
      m_container(site.container),
      m_state(std::make_unique<State>()) {
    m_state->widget = widget;
    if (widget) watchWidget(widget);
}

Control::~Control() {
    // When m_form is this very object its widget is left alone here; other controls delete theirs
    // if it still exists.
    if (m_state->widget && m_form != this) delete m_state->widget.data();
}

Control::State& Control::state() const { return *m_state; }

QWidget* Control::widget() const { return m_state->widget.data(); }

// The old widget is deleted last because its settings are read first. When the new one takes the
// same geometry, the twips stored by setTwips go on being valid.
void Control::replaceWidget(QWidget* widget) {
    QWidget* old = m_state->widget.data();
    if (old && widget) {
        widget->setGeometry(old->geometry());
        // Takes over the widget's own visibility, so a hidden parent does not turn the new widget
        // into a hidden one.
        widget->setVisible(old->isVisibleTo(old->parentWidget()));
        widget->setEnabled(old->isEnabled());
        widget->setToolTip(old->toolTip());
        widget->setFont(old->font());
    }
    m_state->widget = widget;
    if (widget) watchWidget(widget);
    delete old;
}

void Control::watchWidget(QWidget* widget) {
    widget->installEventFilter(new ControlEventFilter(*this, widget));
}

QWidget* Control::childArea() const { return widget(); }

int32_t Control::Index() const {
    // A negative index marks a control that is not an element of a control array.
    if (m_index < 0) raise(uierr::NotAnArray, "Object not an array");
    return m_index;
}

namespace {
QWidget* need(QWidget* w) {
    if (!w) raiseNotSupported();
    return w;
}
}  // namespace

void Control::pixelRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const {
    QRect r = need(widget())->geometry();
    x = r.x();
    y = r.y();
    w = r.width();
    h = r.height();
}

void Control::setPixelRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    need(widget())->setGeometry(x, y, w, h);
}

void Control::setTwips(double left, double top, double width, double height) {
    // Checked before anything is touched, so a refused size leaves the widget and the stored twips
    // as they were.
    if (width < 0 || height < 0) raiseInvalidValue();
    State& s = state();
    int32_t px = twipsToPixels(left), py = twipsToPixels(top);
    int32_t pw = twipsToPixels(width), ph = twipsToPixels(height);
    setPixelRect(px, py, pw, ph);
    // Read back instead of reusing the values asked for, since a widget may refuse part of them,
    // for example because of a minimum size. Comparing with the refused values would make
    // currentTwips discard the twips at once.
    pixelRect(s.px, s.py, s.pw, s.ph);
    s.twipsKnown = true;
    s.left = left;
    s.top = top;
    s.width = width;
    s.height = height;
}

void Control::currentTwips(double& left, double& top, double& width, double& height) const {
    int32_t x, y, w, h;
    pixelRect(x, y, w, h);
    const State& s = state();
    // All four values must match. If something else changes just the width, the left, top and
    // height are worked out from pixels as well and lose what the rounding took.
    if (s.twipsKnown && s.px == x && s.py == y && s.pw == w && s.ph == h) {
        left = s.left;
        top = s.top;
        width = s.width;
        height = s.height;
    } else {
        left = pixelsToTwips(x);
        top = pixelsToTwips(y);
        width = pixelsToTwips(w);
        height = pixelsToTwips(h);
    }
}

double Control::Left() const {
    double l, t, w, h;
    currentTwips(l, t, w, h);
    return l;
}
double Control::Top() const {
    double l, t, w, h;
    currentTwips(l, t, w, h);
    return t;
}
double Control::Width() const {
    double l, t, w, h;
    currentTwips(l, t, w, h);
    return w;
}
double Control::Height() const {
    double l, t, w, h;
    currentTwips(l, t, w, h);
    return h;
}
// These setters read the other sides through currentTwips and hand them back to Move, so an
// untouched side keeps its exact twips instead of drifting with each rounding.
void Control::setLeft(double twips) { Move(twips, Top()); }
void Control::setTop(double twips) { Move(Left(), twips); }
void Control::setWidth(double twips) { Move(Left(), Top(), twips, Height()); }
void Control::setHeight(double twips) { Move(Left(), Top(), Width(), twips); }

void Control::Move(double left, double top, double width, double height) {
    double l, t, w, h;
    currentTwips(l, t, w, h);
    // A negative width or height means "keep the present one", so it is no error here, though
    // setTwips would refuse it.
    setTwips(left, top, width < 0 ? w : width, height < 0 ? h : height);
}

bool Control::Enabled() const { return need(widget())->isEnabled(); }
void Control::setEnabled(bool value) { need(widget())->setEnabled(value); }
bool Control::Visible() const {
    QWidget* w = need(widget());
    // Tells whether the control itself is hidden, not whether the user can see it: one inside a
    // hidden frame still answers true.
    return w->isVisibleTo(w->parentWidget() ? w->parentWidget() : w) &&
           !w->testAttribute(Qt::WA_WState_Hidden);
}
void Control::setVisible(bool value) { need(widget())->setVisible(value); }
std::string Control::ToolTipText() const { return utf8(need(widget())->toolTip()); }
void Control::setToolTipText(const std::string& value) { need(widget())->setToolTip(q(value)); }
bool Control::TabStop() const { return need(widget())->focusPolicy() & Qt::TabFocus; }
void Control::setTabStop(bool value) {
    // Without the tab stop the control still takes the focus by a click.
    need(widget())->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

std::string Control::Caption() const { raiseNotSupported(); }
void Control::setCaption(const std::string&) { raiseNotSupported(); }
std::string Control::Text() const { raiseNotSupported(); }
void Control::setText(const std::string&) { raiseNotSupported(); }
Variant Control::Value() const { raiseNotSupported(); }
void Control::setValue(const Variant&) { raiseNotSupported(); }

std::string Control::FontName() const {
    QWidget* w = need(widget());
    // The name asked for may have been mapped to another family by setFontName, so the widget's
    // font is consulted only when no name was stored.
    if (!state().fontName.empty()) return fonts::selectedFontName(state().fontName);
    return utf8(w->font().family());
}
void Control::setFontName(const std::string& name) {
    QWidget* w = need(widget());
    if (text::Trim(name).empty()) raiseInvalidValue();
    QFont f = w->font();
    f.setFamily(q(fonts::fontFamilyFor(name)));
    w->setFont(f);
    state().fontName = name;
}
double Control::FontSize() const { return need(widget())->font().pointSizeF(); }
void Control::setFontSize(double points) {
    QWidget* w = need(widget());
    // Qt accepts only sizes above zero, so others are raised as an error before the font is
    // touched.
    if (points <= 0) raiseInvalidValue();
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}
bool Control::FontBold() const { return need(widget())->font().bold(); }
void Control::setFontBold(bool value) {
    QWidget* w = need(widget());
    QFont f = w->font();
    f.setBold(value);
    w->setFont(f);
}
bool Control::FontItalic() const { return need(widget())->font().italic(); }
void Control::setFontItalic(bool value) {
    QWidget* w = need(widget());
    QFont f = w->font();
    f.setItalic(value);
    w->setFont(f);
}
bool Control::FontUnderline() const { return need(widget())->font().underline(); }
void Control::setFontUnderline(bool value) {
    QWidget* w = need(widget());
    QFont f = w->font();
    f.setUnderline(value);
    w->setFont(f);
}

// The colours a control was given, whether or not it is enabled just now: a disabled
// widget's palette answers with its greyed group.
int32_t Control::ForeColor() const {
    return colorToBgr(need(widget())->palette().color(QPalette::Active, QPalette::WindowText));
}
void Control::setForeColor(int32_t color) {
    QWidget* w = need(widget());
    QPalette p = w->palette();
    QColor c = bgrToColor(color);
    // Widgets draw their text with different roles: labels with WindowText, edit fields with Text,
    // buttons with ButtonText. Setting them together makes the colour work for these kinds, and
    // ForeColor can read just the first.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}
int32_t Control::BackColor() const {
    return colorToBgr(need(widget())->palette().color(QPalette::Active, QPalette::Window));
}
void Control::setBackColor(int32_t color) {
    QWidget* w = need(widget());
    QPalette p = w->palette();
    QColor c = bgrToColor(color);
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    // A child widget normally lets its parent's background show through, so the new Window colour
    // would not appear without this.
    w->setAutoFillBackground(true);
}

void Control::SetFocus() {
    QWidget* w = need(widget());
    // Stricter than Visible: isVisible also needs the parents and the window to be shown, so
    // asking for the focus before the form is shown raises error 5.
    if (!w->isEnabled() || !w->isVisible()) raise(5, "Invalid procedure call or argument");
    focusChosen(w);
    w->setFocus(Qt::OtherFocusReason);
}
void Control::Refresh() {
    // Paints at once, without waiting for the event loop. A control with no widget is no error
    // here.
    if (QWidget* w = widget()) w->repaint();
}

std::unique_ptr<Control> Control::createElement(const ControlSite&) const { raiseNotSupported(); }

void Control::copyPropertiesFrom(const Control& other) {
    if (QWidget* w = widget(); w && other.widget()) {
        QWidget* o = other.widget();
        w->setEnabled(o->isEnabled());
        w->setToolTip(o->toolTip());
        w->setFont(o->font());
        w->setPalette(o->palette());
        w->setAutoFillBackground(o->autoFillBackground());
        w->setFocusPolicy(o->focusPolicy());
        // Set directly because the mapped font was copied above; going through setFontName would
        // map the name again.
        state().fontName = other.state().fontName;
        Move(other.Left(), other.Top(), other.Width(), other.Height());
    }
    // Copied even when one side has no widget. The name, index, visibility and event handlers are
    // not taken over.
    m_tag = other.m_tag;
}

// --- the screen ---

namespace {
int32_t& pointerSlot() {
    static int32_t pointer = vbDefault;
    return pointer;
}
}  // namespace

int32_t screenMousePointer() { return pointerSlot(); }

void setScreenMousePointer(int32_t pointer) {
    int32_t& current = pointerSlot();
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Qt keeps override cursors on a stack, and this function holds one entry there at most:
        // the first pointer pushes it, later ones change it, and the default removes it.
        // Hourglass, arrow, default thus makes one set, one change and one restore, with nothing
        // left over.
        bool wasSet = current != vbDefault;
        if (pointer == vbDefault) {
            if (wasSet) QApplication::restoreOverrideCursor();
        } else {
            QCursor cursor(pointer == vbHourglass ? Qt::WaitCursor : Qt::ArrowCursor);
            if (wasSet)
                QApplication::changeOverrideCursor(cursor);
            else
                QApplication::setOverrideCursor(cursor);
        }
    }
    current = pointer;
}

// Nested objects work because each restores what it found: the inner one puts the hourglass back,
// the outer one the pointer from before.
HourglassCursor::HourglassCursor() : m_saved(screenMousePointer()) {
    setScreenMousePointer(vbHourglass);
}
HourglassCursor::~HourglassCursor() { setScreenMousePointer(m_saved); }

// The user's clicks and keys are handled here too, so event handlers may run, and change the
// caller's state, before this returns.
void DoEvents() {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {
// The clicks, keys and wheel turns of the user, which a wait takes and drops.
bool isUserInput(QEvent::Type type) {
    // Mouse moves and focus changes are not in the list and go on as usual during a wait.
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

// While it lives, the user's input to every window of the program is taken from the queue
// and dropped: a click on a control that the running work disabled, or on another window,
// does not wait to happen once the work is over.
class DroppedInput {
public:
    DroppedInput() {
        // Counted so that waits can nest: the first object installs the shared filter and only the
        // last one removes it, so an inner wait does not end the dropping for the outer one.
        if (depth()++ == 0) QCoreApplication::instance()->installEventFilter(&filter());
    }
    ~DroppedInput() {
        if (--depth() == 0) QCoreApplication::instance()->removeEventFilter(&filter());
    }
    DroppedInput(const DroppedInput&) = delete;
    DroppedInput& operator=(const DroppedInput&) = delete;

private:
    class Filter : public QObject {
    protected:
        bool eventFilter(QObject*, QEvent* e) override { return isUserInput(e->type()); }
    };
    static int& depth() {
        static int d = 0;
        return d;
    }
    static Filter& filter() {
        static Filter* f = new Filter;  // kept until the program ends
        return *f;
    }
};
}  // namespace

// The clicks and keys that the user gave while the program waited for another program, which
// the window system may deliver only after the wait (a window manager may hold the clicks on a
// window until the other program's dialog closes): dropped by the times they carry, those of
// the X server's clock, from the start to the end of the last wait, until the first one given
// after it comes (the server delivers them in the order they were given).
class LateInput : public QObject {
public:
    static void drop(uint32_t from, uint32_t to) {
        static LateInput* late = nullptr;  // kept until the program ends
        if (!late) QCoreApplication::instance()->installEventFilter(late = new LateInput);
        // A new wait replaces the interval of the one before. An end of 0 means that there is
        // nothing to drop.
        late->m_from = from;
        late->m_to = to;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Events made by the program itself are not spontaneous and pass. The isInputEvent test
        // must come before the cast below, which reads the timestamp.
        if (m_to == 0 || !e->spontaneous() || !isUserInput(e->type()) || !e->isInputEvent())
            return false;
        const auto t = static_cast<uint32_t>(static_cast<QInputEvent*>(e)->timestamp());
        // The server's clock goes round in 49 days: the times are compared by their distance.
        if (static_cast<int32_t>(t - m_to) > 0) {
            m_to = 0;
            return false;
        }
        // Unsigned subtraction read as signed survives the clock's wrap: with a wait from
        // 4294967290 to 10, an event at 5 lies 5 before the end and 11 after the start and is
        // dropped, while one at 12 lies 2 past the end and passes.
        return static_cast<int32_t>(t - m_from) >= 0;
    }

private:
    uint32_t m_from = 0, m_to = 0;
};

void processPaintEvents() {
    if (!QCoreApplication::instance()) return;
    // Timers and other events still run in this pass; just the user's input is thrown away, so no
    // click can start a handler in the middle of the caller's work.
    DroppedInput dropped;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The program's windows are disabled meanwhile, for the other program's windows, which belong
// to them (WaitForOtherProgram). At its end every click and key that the window system has
// sent so far is taken and dropped, and those it sends later but were given during the wait are
// dropped when they come (LateInput).
void waitRepainting(const std::function<bool()>& running, int32_t intervalMs) {
    if (!QCoreApplication::instance()) {
        while (running()) QThread::msleep(static_cast<unsigned long>(std::max(1, intervalMs)));
        return;
    }
    // Declared before the waiting object and so destroyed after it: the input is still being
    // dropped when that object ends.
    DroppedInput dropped;
    const bool windows = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    std::optional<WaitForOtherProgram> waiting;
    if (windows) waiting.emplace();
    // A time of 0 is taken as no answer, and LateInput is then not used.
    const uint32_t begun = x11::serverTime();
    while (running()) {
        // Keeps the windows painted between the checks. The sleep lasts at least 1 ms, also for an
        // interval of 0, so the loop does not take the whole processor.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(static_cast<unsigned long>(std::max(1, intervalMs)));
    }
    if (const uint32_t ended = x11::serverTime(); begun != 0 && ended != 0)
        LateInput::drop(begun, ended);
    x11::sync();
    // Has to run while the dropping object still lives, since this pass takes the remaining input
    // out of the queue.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void sleepProcessingEvents(int32_t milliseconds) {
    if (!QCoreApplication::instance()) return;
    // Unlike waitRepainting, this lets the user's input act while it waits. A negative time counts
    // as 0.
    QEventLoop loop;
    QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
}

// The condition is asked before the first sleep, so one already met returns at once. After that it
// is asked once per interval.
void waitUntil(const std::function<bool()>& done, int32_t intervalMs) {
    while (!done()) sleepProcessingEvents(intervalMs);
}

void waitWhile(const bool& flag, int32_t intervalMs) {
    // The flag is captured by reference, because a handler running inside the wait is what changes
    // it; a copy would never end the loop.
    waitUntil([&flag] { return !flag; }, intervalMs);
}

void sendTab() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return;
    // Delivered before sendEvent returns, so the event can live on the stack. On a control's
    // widget it passes ControlEventFilter as code 9 for the key-down handler and types no
    // character, after which Qt moves the focus.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &tab);
}

}  // namespace korva::platform::ui

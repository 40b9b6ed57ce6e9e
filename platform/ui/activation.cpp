// The activation of the program's windows: a disabled window passes on what it is given, a
// window that closes gives it back to its owner, and a control that lost the focus because it
// was disabled takes it back once enabled.
#include "platform/ui/internal/activation.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/internal/child_keys.h"
#include "platform/ui/internal/window_frames.h"
#include "platform/ui/internal/x11_windows.h"

namespace korva::platform::ui {

namespace {

// The windows that take part: windows and dialogs, not menus, tool tips or splash screens.
bool takesPart(const QWidget* w) {
    if (!w || !w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

// The window that a window belongs to for the window system (nullptr for none, or for another
// program's).
QWidget* ownerOf(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    return windowWidget(handle ? handle->transientParent() : nullptr);
}

bool owns(const QWidget* owner, const QWidget* w) {
    for (int step = 0; w && step < 16; ++step) {
        w = ownerOf(w);
        if (w == owner) return true;
    }
    return false;
}

// The order in which the windows got the activation, the latest highest.
const char* const kActivated = "korvaActivated";
qlonglong activatedAt(const QWidget* w) { return w->property(kActivated).toLongLong(); }
void stamp(QWidget* w) {
    static qlonglong next = 0;
    w->setProperty(kActivated, ++next);
}

// The window that has the activation or is getting it: the last one made active, or the one
// that a closing window or a disabled one gave it to, until the window system makes it active.
QPointer<QWidget>& holder() {
    static QPointer<QWidget> w;
    return w;
}

// The shown, enabled window that `owner` owns, itself or through windows it owns, which was the
// active one last (the platform's last active popup); nullptr when it owns none.
QWidget* lastActiveOwned(const QWidget* owner) {
    QWidget* last = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == owner || !takesPart(w) || !w->isVisible() || !w->isEnabled() || !owns(owner, w))
            continue;
        if (!last || activatedAt(w) > activatedAt(last)) last = w;
    }
    return last;
}

// While the program waits for another program (WaitForOtherProgram), how many waits are open.
int& otherProgramWaits() {
    static int depth = 0;
    return depth;
}

// The X11 windows of the program's top-level windows.
std::vector<uint32_t> ownWindowIds() {
    std::vector<uint32_t> ids;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId()) ids.push_back(static_cast<uint32_t>(w->internalWinId()));
    return ids;
}

// The other program's window that a disabled window of the program passes the activation to
// while the program waits for that program: the one of its windows over the program's that is
// active, else the highest (0: none, or no wait).
uint32_t otherProgramsWindow() {
    return otherProgramWaits() > 0 ? x11::outsideWindowOver(ownWindowIds()) : 0;
}

// Asks the window manager to make the other program's window over the program's active, when
// it has made one of the program's windows active (the user's click on it, or the manager's own
// choice): a window manager may do so without the program's being told (the X server gives the
// focus to none of its windows), so the active window is also looked at now and then while the
// program waits (WaitForOtherProgram).
void passToOtherProgram() {
    const std::vector<uint32_t> ours = ownWindowIds();
    const uint32_t active = x11::activeWindow();
    if (std::find(ours.begin(), ours.end(), active) == ours.end()) return;
    if (const uint32_t other = x11::outsideWindowOver(ours)) x11::requestActivation(other, active);
}

// A main window made active whose focus is on no control that can take it (its controls were
// disabled meanwhile, as a run from a child window disables that child's) gives it to its current
// child window, the one on top: left to the window system, the focus would go to the first
// control that Tab reaches in the main window, which may be another child window's, and that one
// would come to the front. A child window whose controls are all disabled takes the focus on its
// frame until they are enabled again.
void focusOnCurrentChild(QWidget* window) {
    auto* area = window->findChild<QMdiArea*>(QString(), Qt::FindDirectChildrenOnly);
    if (!area) return;
    if (const QWidget* focus = window->focusWidget();
        focus && focus->isEnabled() && focus->isVisible())
        return;
    QMdiSubWindow* sub = keyboardChild(area);
    if (!sub) return;
    takeKeyboard(sub);
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !sub->isAncestorOf(focus)) sub->setFocus(Qt::ActiveWindowFocusReason);
}

// A disabled window takes no activation: what the user's click or the window manager gives it
// goes on to the window that disables it, the one it owns that was active last, which comes to
// the front, or, while the program waits for another program, that program's window over the
// program's. One that has none of them keeps it.
void activated(QWidget* w) {
    stamp(w);
    holder() = w;
    if (w->isEnabled()) {
        focusOnCurrentChild(w);
        return;
    }
    if (otherProgramsWindow()) {
        passToOtherProgram();
        return;
    }
    QWidget* to = lastActiveOwned(w);
    if (!to) return;
    holder() = to;
    QTimer::singleShot(0, to, [to] {
        if (!to->isVisible() || !to->isEnabled() || to->isActiveWindow()) return;
        to->raise();
        to->activateWindow();
    });
}

// A window that closes with the activation (or, a modal one, while no window of the program is
// active: a box over it has just closed and the window system has not made it active again
// yet) gives it back to the window it belongs to, as a dialog that closes does, or, where that
// window is disabled, to the window that disables it. Without it the window manager chooses,
// and may choose a disabled window, or none.
void closed(QWidget* w) {
    const QWidget* active = QApplication::activeWindow();
    const bool hadIt =
        holder() == w || active == w || (!active && w->windowModality() != Qt::NonModal);
    if (!hadIt) return;
    QWidget* owner = ownerOf(w);
    if (!owner || !owner->isVisible()) return;
    QWidget* to = owner->isEnabled() ? owner : lastActiveOwned(owner);
    if (!to) to = owner;
    holder() = to;
    focusGoesBackTo(to);
    to->activateWindow();
}

// The control of a window that lost the focus because it was disabled (itself or its window),
// until it takes it back once enabled again, as on the platform the forms were designed on,
// where a disabled control keeps the focus: a box over the window, or a run that disabled its
// controls meanwhile, leaves the keys on the control the user was on (not on the first one that
// Tab reaches). The user's own click or key in the window, or the program's own choice of
// another control, forgets it.
struct FocusToGiveBack {
    QPointer<QWidget> window, control;
};
std::vector<FocusToGiveBack>& focusesToGiveBack() {
    static std::vector<FocusToGiveBack> kept;
    return kept;
}
QWidget* focusToGiveBack(const QWidget* window) {
    for (const FocusToGiveBack& k : focusesToGiveBack())
        if (k.window == window) return k.control;
    return nullptr;
}
void keepFocusToGiveBack(QWidget* window, QWidget* control) {
    auto& kept = focusesToGiveBack();
    std::erase_if(kept, [window](const FocusToGiveBack& k) {
        return !k.window || !k.control || k.window == window;
    });
    if (control) kept.push_back({window, control});
}

void focusLost(QWidget* control) {
    QWidget* window = control->window();
    if (control->isEnabled() || !takesPart(window)) return;
    // The one that lost it first: the controls that took it on the way lost it in turn.
    if (QWidget* kept = focusToGiveBack(window); kept && !kept->isEnabled()) return;
    keepFocusToGiveBack(window, control);
}

void focusGiven(QWidget* control, Qt::FocusReason reason) {
    QWidget* window = control->window();
    QWidget* kept = focusToGiveBack(window);
    if (!kept || kept == control) {
        if (kept) keepFocusToGiveBack(window, nullptr);
        return;
    }
    // Tab goes on from a control that is disabled, the activation or a child window's puts the
    // focus where the window system chooses, a menu or popup gives it back: none of them is the
    // user's choice (nor the program's, which focusChosen tells).
    if (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason)
        keepFocusToGiveBack(window, nullptr);
}

// A click or a key that reaches a window (none does while a wait drops them).
void userActedIn(const QWidget* w) {
    QWidget* window = w->window();
    if (focusToGiveBack(window)) keepFocusToGiveBack(window, nullptr);
}

void enabledAgain(QWidget* control) {
    QWidget* window = control->window();
    if (!control->isEnabled() || focusToGiveBack(window) != control) return;
    keepFocusToGiveBack(window, nullptr);
    if (control->isVisible() && control->focusPolicy() != Qt::NoFocus && window->isVisible())
        control->setFocus(Qt::OtherFocusReason);
}

class ActivationRules : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type type = e->type();
        switch (type) {
            case QEvent::WindowActivate:
            case QEvent::Hide:
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::EnabledChange:
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
                break;
            default:
                return false;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) return false;
        switch (type) {
            case QEvent::FocusOut:
                focusLost(w);
                return false;
            case QEvent::FocusIn:
                focusGiven(w, static_cast<QFocusEvent*>(e)->reason());
                return false;
            case QEvent::EnabledChange:
                enabledAgain(w);
                return false;
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
                userActedIn(w);
                return false;
            default:
                break;
        }
        if (!takesPart(w)) return false;
        if (type == QEvent::WindowActivate)
            activated(w);
        else if (!e->spontaneous())
            closed(w);
        return false;
    }
};

}  // namespace

void focusChosen(const QWidget* control) {
    if (!control) return;
    QWidget* window = control->window();
    if (focusToGiveBack(window) && focusToGiveBack(window) != control)
        keepFocusToGiveBack(window, nullptr);
}

bool passesActivationOn(const QWidget* window) {
    return window && !window->isEnabled() && (lastActiveOwned(window) || otherProgramsWindow());
}

WaitForOtherProgram::WaitForOtherProgram() : m_watch(std::make_unique<QTimer>()) {
    ++otherProgramWaits();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (takesPart(w) && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            m_disabled.emplace_back(w);
        }
    m_watch->setInterval(100);
    QObject::connect(m_watch.get(), &QTimer::timeout, [] { passToOtherProgram(); });
    m_watch->start();
}

WaitForOtherProgram::~WaitForOtherProgram() {
    m_watch.reset();
    for (const QPointer<QWidget>& w : m_disabled)
        if (w) w->setEnabled(true);
    --otherProgramWaits();
}

void installActivationRules() {
    static ActivationRules* rules = nullptr;  // kept until the program ends
    if (!rules && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(rules = new ActivationRules);
}

}  // namespace korva::platform::ui

// Top-level windows and the window system: frames, place and size on the screen, and the
// window each one belongs to.
#include "platform/ui/internal/window_frames.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/title_bar.h"

namespace korva::platform::ui {

namespace {
bool frameless(const QWidget* outer) {
    return outer->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// A maximized window takes the place and size that the window system gives it.
bool maximized(const QWidget* outer) {
    return outer->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// The frame that the window system told for a top-level window (none while it has told none).
// A shown window's is asked of its native window: the widget's own copy is brought up to date
// only when the window system moves the window, which not every window manager's framing does.
QMargins ownFrame(const QWidget* outer) {
    QMargins frame;
    if (const QWindow* handle = outer->windowHandle(); handle && outer->isVisible()) {
        frame = handle->frameMargins();
    } else {
        const QRect f = outer->frameGeometry(), inner = outer->geometry();
        frame = QMargins(inner.left() - f.left(), inner.top() - f.top(), f.right() - inner.right(),
                         f.bottom() - inner.bottom());
    }
    // While the manager is still framing the window, the window system may tell what is no
    // frame yet: that is no frame known.
    const int widest = std::max({frame.left(), frame.top(), frame.right(), frame.bottom()});
    const int narrowest = std::min({frame.left(), frame.top(), frame.right(), frame.bottom()});
    if (narrowest < 0 || widest > 100) return {};
    return frame;
}

}  // namespace

// Whether the window system has told the top-level window's frame.
bool frameKnown(const QWidget* outer) { return frameless(outer) || !ownFrame(outer).isNull(); }

// The frame around a top-level window: its own once known, else the one it had when it was
// last shown (under a window manager, the frame of a window being shown is known only once the
// manager has framed it, and a hidden window's is not told), else none.
QMargins frameOf(const QWidget* outer) {
    static const char* const kSeen = "korvaFrameSeen";
    if (frameless(outer)) return {};
    const QMargins own = ownFrame(outer);
    if (own.isNull()) return outer->property(kSeen).value<QMargins>();
    const_cast<QWidget*>(outer)->setProperty(kSeen, QVariant::fromValue(own));
    return own;
}

// The outer rectangle of a top-level window, with the frame it will get while its own is not
// known (at the place where the window system will put its frame).
// A hidden window's place is read from its position, which is its frame's whether or not the
// window system has placed the frame yet.
QRect outerRect(const QWidget* outer) {
    if (!frameless(outer) && outer->isVisible() && frameKnown(outer))
        return outer->geometry().marginsAdded(frameOf(outer));
    return QRect(outer->pos(), outer->size().grownBy(frameOf(outer)));
}

// Puts the outer frame of a top-level window at `at`.
void moveOuter(QWidget* outer, const QPoint& at) {
    if (!frameless(outer) && frameKnown(outer) && outer->isVisible()) {
        const QMargins frame = frameOf(outer);
        outer->setGeometry(QRect(at + QPoint(frame.left(), frame.top()), outer->size()));
        return;
    }
    outer->move(at);
}

QMargins designFrame(int32_t borderStyle) {
    constexpr int kCaption = 19;
    switch (borderStyle) {
        case vbBSNone:
            return {};
        case vbSizable:
            return QMargins(4, 4 + kCaption, 4, 4);
        default:
            return QMargins(3, 3 + kCaption, 3, 3);
    }
}

// A top-level window still at (0, 0) goes over the centre of the active window (or of the
// screen), as dialogs open on Windows.
bool placeUnplacedWindow(QWidget* outer) {
    if (!outer->isWindow() || outer->isVisible() || outer->pos() != QPoint(0, 0) ||
        maximized(outer))
        return false;
    QRect over;
    if (QWidget* active = QApplication::activeWindow(); active && active != outer)
        over = active->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    if (over.isEmpty()) return false;
    const QSize size = outerRect(outer).size();
    QPoint at = over.center() - QPoint(size.width() / 2, size.height() / 2);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        at.setX(
            std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
        at.setY(
            std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    }
    outer->move(at);
    return true;
}

namespace {
// The width beside its title's margins that widenForTitle gave a window it widened.
constexpr const char* kWidthBesideTitle = "korvaWidthBesideTitle";

// The place nearest to `at` where an outer rectangle of that size stands inside the screen's
// available area (at its top-left corner where it is larger).
QPoint insideScreen(const QWidget* outer, const QPoint& at, const QSize& size) {
    const QScreen* screen = outer->screen() ? outer->screen() : QGuiApplication::primaryScreen();
    if (!screen) return at;
    const QRect area = screen->availableGeometry();
    if (area.isEmpty()) return at;
    return QPoint(
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())),
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
}
}  // namespace

// A top-level window at least as wide as its title needs (titleBarWidth never asks for more
// than the screen): the window grows evenly on both sides, so that a centred window stays
// centred, and its client area keeps its width in the middle of it, so that the form's own
// layout and ScaleWidth stay as designed. A maximized window is left as it is, and so is a
// window without a border, which shows no title. While the window manager frames a window
// (`framing`), the width that the window system tells may be one that the window had before
// or one that the manager gave it, and no user's: the width beside the margins is then the one
// that the last widening kept.
bool widenForTitle(QWidget* outer, bool framing) {
    QLayout* layout = outer->layout();
    if (!outer->isWindow() || !layout || outer->isMaximized() || outer->isFullScreen() ||
        outer->windowFlags().testFlag(Qt::FramelessWindowHint))
        return false;
    const QMargins margins = layout->contentsMargins();
    const int added = margins.left() + margins.right();
    const QRect frame = outerRect(outer), inner = outer->geometry();
    int beside = inner.width() - added;
    if (const QVariant given = outer->property(kWidthBesideTitle);
        framing && added > 0 && given.isValid())
        beside = given.toInt();
    const int room = beside + frame.width() - inner.width();
    const int growth = titleSurelyFits(outer->windowTitle(), room)
                           ? 0
                           : std::max(0, titleBarWidth(outer->windowTitle()) - room);
    const int width = beside + growth;
    if (growth == added && width == inner.width()) return false;
    layout->setContentsMargins(growth / 2, margins.top(), growth - growth / 2, margins.bottom());
    outer->setProperty(kWidthBesideTitle, growth > 0 ? QVariant(beside) : QVariant());
    const QPoint at(frame.x() - (width - inner.width()) / 2, frame.y());
    if (!frameless(outer) && frameKnown(outer) && outer->isVisible()) {
        // A shown window is given its place and its size in one request, its place inside the
        // screen: a window manager that took the new size at the old place would keep the
        // window inside the screen from there, narrower than asked.
        const QMargins f = frameOf(outer);
        const QPoint place =
            insideScreen(outer, at, QSize(width + f.left() + f.right(), frame.height()));
        outer->setGeometry(QRect(place + QPoint(f.left(), f.top()), QSize(width, inner.height())));
        return true;
    }
    outer->resize(width, inner.height());
    if (outer->isVisible() || outer->pos() != QPoint(0, 0)) moveOuter(outer, at);
    return true;
}

QMargins titleMargins(const QWidget* outer) {
    const QLayout* layout = outer->isWindow() ? outer->layout() : nullptr;
    if (!layout) return {};
    const QMargins m = layout->contentsMargins();
    return QMargins(m.left(), 0, m.right(), 0);
}

void clearTitleMargins(QWidget* outer) {
    if (QLayout* layout = outer->layout()) {
        const QMargins m = layout->contentsMargins();
        layout->setContentsMargins(0, m.top(), 0, m.bottom());
    }
    outer->setProperty(kWidthBesideTitle, QVariant());
}

// Puts a shown window whose frame is now known where it was placed before: a placement made
// while the window system did not know the frame may have been read against no frame, or
// against a place the window manager had not yet given the window.
void applyPendingPlace(QWidget* outer, const std::optional<QRect>& pending, bool keepCentre) {
    if (!pending || !outer->isWindow() || !outer->isVisible()) return;
    if (!frameKnown(outer) || maximized(outer)) return;
    const QRect wanted = *pending;
    const QRect now = outerRect(outer);
    const QPoint at =
        keepCentre ? wanted.center() - (now.center() - now.topLeft()) : wanted.topLeft();
    if (at != now.topLeft()) moveOuter(outer, at);
}

// A top-level window never larger than the screen's available area, nor standing outside it.
void fitIntoScreen(QWidget* outer, bool sizeOnly) {
    if (!outer->isWindow() || maximized(outer)) return;
    const QScreen* screen = outer->screen() ? outer->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    if (area.isEmpty()) return;
    const QRect frame = outerRect(outer), inner = outer->geometry();
    const int extraW = frame.width() - inner.width(), extraH = frame.height() - inner.height();
    const int w = std::min(inner.width(), std::max(1, area.width() - extraW));
    const int h = std::min(inner.height(), std::max(1, area.height() - extraH));
    if (w != inner.width() || h != inner.height()) outer->resize(w, h);
    if (sizeOnly) return;
    const QPoint at = insideScreen(outer, frame.topLeft(), outerRect(outer).size());
    if (at != frame.topLeft()) moveOuter(outer, at);
}

// Whether a window covers the screen's available area (a window manager may lay the border of a
// maximized window beyond the screen's edges).
bool fillsScreen(const QWidget* outer) {
    const QScreen* screen = outer->screen() ? outer->screen() : QGuiApplication::primaryScreen();
    if (!screen) return true;
    const QSize frame = outerRect(outer).size(), area = screen->availableGeometry().size();
    return frame.width() >= area.width() && frame.height() >= area.height();
}

// Tells the window system again that a window is maximized: a window manager may map a window
// shown again in the state that it had when it was hidden (before the window system had taken
// the state it was given while hidden), and a window system without one may keep the
// maximized size from before.
void tellMaximized(QWidget* outer) {
    QWindow* handle = outer->windowHandle();
    if (!handle) return;
    const Qt::WindowStates state = outer->windowState() & ~Qt::WindowActive;
    if (state & Qt::WindowMaximized) outer->setWindowState(state & ~Qt::WindowMaximized);
    outer->setWindowState(state | Qt::WindowMaximized);
}
void keepInFront(QWidget* window) {
    if (!window || !window->isWindow()) return;
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Asked again until the window manager has made it active: it answers a request for a
    // window that it has not yet mapped with nothing.
    auto* ask = new QTimer(window);
    ask->setInterval(50);
    QObject::connect(ask, &QTimer::timeout, window, [window, ask, looks = 0]() mutable {
        if (!window->isVisible()) return;
        if (window->isActiveWindow() || ++looks > 100) {
            ask->stop();
            ask->deleteLater();
            return;
        }
        window->raise();
        window->activateWindow();
    });
    ask->start();
}

namespace {
// The window that a window just closed gave the focus back to, until the window system has
// made it active.
QPointer<QWidget>& focusGivenBack() {
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

QWidget* windowWidget(const QWindow* window) {
    if (!window) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

void focusGoesBackTo(QWidget* owner) { focusGivenBack() = owner; }

// The window that a top-level window being shown belongs to: the modal window on top, else
// the active window, else the window that a window just closed gave the focus back to, else
// the main window. A window that has gone stands for the window it belonged to: the window
// system may not yet have made that one active again.
QWidget* ownerFor(QWidget* outer) {
    auto usable = [outer](QWidget* w) {
        return w && w != outer && w->isVisible() && (!outer || !outer->isAncestorOf(w));
    };
    auto usableOrItsOwner = [&](QWidget* w) -> QWidget* {
        for (int step = 0; w && step < 16; ++step) {
            if (usable(w)) return w;
            const QWindow* handle = w->windowHandle();
            w = windowWidget(handle ? handle->transientParent() : nullptr);
        }
        return nullptr;
    };
    if (QWidget* modal = QApplication::activeModalWidget(); usable(modal)) return modal;
    if (QWidget* active = usableOrItsOwner(QApplication::activeWindow())) return active;
    if (QWidget* back = usableOrItsOwner(focusGivenBack().data())) return back;
    if (MdiForm* main = MdiForm::current(); main && usable(main->window()->window()))
        return main->window()->window();
    return nullptr;
}

namespace {
// The window of another program that this program's windows belong to (the print program's
// windows belong to the main program's window that started the run).
QPointer<QWindow>& outsideOwner() {
    static QPointer<QWindow> owner;
    return owner;
}
}  // namespace

// The kind of window that the window system is told: a window shown with an owner is a
// dialog of it, which X11 window managers keep over its owner (Qt writes WM_TRANSIENT_FOR
// for dialogs only). The main window and a window without an owner are normal windows. The
// buttons are those that the border style gives: minimize and maximize only on a sizable
// border, owned or not (a fixed window that a window manager lets maximize still keeps its
// size and shows its controls in a corner of the screen). A window without a border has no
// title bar to hold them.
void setWindowKind(QWidget* outer, bool owned, int32_t borderStyle) {
    const Qt::WindowFlags flags = outer->windowFlags();
    const Qt::WindowType kind = owned ? Qt::Dialog : Qt::Window;
    // Its own buttons, or the window system's default ones (Qt fills their flags in).
    const bool ownButtons = owned || (borderStyle != vbSizable && borderStyle != vbBSNone);
    if (!ownButtons && (flags & Qt::WindowType_Mask) == kind &&
        !flags.testFlag(Qt::CustomizeWindowHint))
        return;
    Qt::WindowFlags next = (flags & ~Qt::WindowType_Mask) | kind;
    const Qt::WindowFlags buttons = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;
    next &= ~(buttons | Qt::CustomizeWindowHint);
    if (ownButtons) {
        next |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowCloseButtonHint;
        if (borderStyle == vbSizable) next |= Qt::WindowMinMaxButtonsHint;
    }
    if (next == flags) return;
    const QRect geometry = outer->geometry();
    const bool placed = outer->testAttribute(Qt::WA_Moved);
    const Qt::WindowStates state = outer->windowState();
    outer->setWindowFlags(next);
    // A maximized window stays so, told again to the new native window.
    if (maximized(outer)) {
        outer->setWindowState(state & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        outer->setWindowState(state);
        return;
    }
    // Its place and size stay as they were.
    outer->resize(geometry.size());
    if (placed) outer->move(geometry.topLeft());
}

// The window that a top-level window shown now belongs to, for the window system: a window
// of this program, or the outside owner.
QWindow* transientParentFor(QWidget* owner) {
    if (owner) {
        owner->createWinId();
        return owner->windowHandle();
    }
    return outsideOwner().data();
}

void setOutsideOwner(const std::string& windowId) {
    if (outsideOwner()) delete outsideOwner().data();
    outsideOwner() = nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    char* end = nullptr;
    const unsigned long long id = std::strtoull(windowId.c_str(), &end, 10);
    if (windowId.empty() || !end || *end != '\0' || id == 0) return;
    outsideOwner() = QWindow::fromWinId(static_cast<WId>(id));
}

std::string ownerWindowId() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    QWidget* owner = ownerFor(nullptr);
    if (!owner) return {};
    return std::to_string(static_cast<unsigned long long>(owner->window()->winId()));
}

std::string windowIdOf(const Form& form) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    QWidget* window = form.window() ? form.window()->window() : nullptr;
    if (!window || !window->isVisible()) return {};
    return std::to_string(static_cast<unsigned long long>(window->winId()));
}

QWidget* dialogOwner() { return ownerFor(nullptr); }

void ownByOutsideOwner(QWidget* dialog) {
    if (!dialog || !dialog->isWindow() || dialog->parentWidget() || !outsideOwner()) return;
    dialog->createWinId();
    if (QWindow* handle = dialog->windowHandle()) handle->setTransientParent(outsideOwner());
}

}  // namespace korva::platform::ui

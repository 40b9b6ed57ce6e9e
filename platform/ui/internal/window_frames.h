#pragma once
// Top-level windows and the window system (inside platform/ui): their frames as the window
// manager tells them, their place and size on the screen with the frame, and the window each
// one belongs to. The forms call these while they show, move and size their windows.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <optional>

class QWidget;
class QWindow;

namespace korva::platform::ui {

// Whether the window system has told the top-level window's frame.
bool frameKnown(const QWidget* outer);
// The frame around a top-level window: its own once known, else the one it had when it was
// last shown, else none.
QMargins frameOf(const QWidget* outer);
// The outer rectangle of a top-level window, with the frame it will get while its own is not
// known.
QRect outerRect(const QWidget* outer);
// Puts the outer frame of a top-level window at `at`.
void moveOuter(QWidget* outer, const QPoint& at);
// The border and caption that a window of a border style has on the platform the forms were
// designed on, whose outer sizes the forms give: Windows' classic window metrics at 96 dots
// per inch, a 19-pixel caption (18 and its line) over a 4-pixel sizing border or a 3-pixel
// fixed one; none without a border. The window manager's own frame lies outside the client
// area that this one leaves.
QMargins designFrame(int32_t borderStyle);

// A top-level window still at (0, 0) goes over the centre of the active window (or of the
// screen); whether it was moved.
bool placeUnplacedWindow(QWidget* outer);
// A top-level window at least as wide as its title needs in the window managers' fonts, its
// client area kept as wide as it was (`framing`: while the window manager frames the window,
// whose width the window system tells then is no measure of it); whether it gave the window a
// new size.
bool widenForTitle(QWidget* outer, bool framing = false);
// The margins that widenForTitle put beside the client area (left and right; none for a window
// that needed no widening), and their taking away.
QMargins titleMargins(const QWidget* outer);
void clearTitleMargins(QWidget* outer);
// Puts a shown window whose frame the window system now tells where it was placed before the
// frame was known (`pending`: the outer rectangle it was given then), its centre kept for a
// window placed centred, its top-left corner otherwise.
void applyPendingPlace(QWidget* outer, const std::optional<QRect>& pending, bool keepCentre);
// A top-level window never larger than the screen's available area, nor (unless `sizeOnly`)
// standing outside it.
void fitIntoScreen(QWidget* outer, bool sizeOnly);

// Whether a window covers the screen's available area, frame included.
bool fillsScreen(const QWidget* outer);
// Tells the window system again that a window is maximized.
void tellMaximized(QWidget* outer);

// Keeps a top-level window about to be shown above every other window, and makes it active
// as soon as it shows (the window manager may map a window of a program the user is not
// working in under the windows he works in, and not give it the focus).
void keepInFront(QWidget* window);

// The top-level widget of a window of this program (nullptr for another program's or none).
QWidget* windowWidget(const QWindow* window);

// The window that a top-level window being shown belongs to: the modal window on top, else
// the active window (or the window it belongs to, when it has gone), else the window the focus
// was last given back to, else the main window; none for the main window itself.
QWidget* ownerFor(QWidget* outer);
// Tells ownerFor the window that a window closing gives the focus back to; none once a window
// is active.
void focusGoesBackTo(QWidget* owner);
// Makes a window shown with an owner a dialog of it for the window system, and the main window
// and a window without an owner normal windows.
void setWindowKind(QWidget* outer, bool owned, int32_t borderStyle);
// The window that a top-level window shown now belongs to, for the window system: a window of
// this program, or the outside owner.
QWindow* transientParentFor(QWidget* owner);

}  // namespace korva::platform::ui

#pragma once
// The keys of a main window's child windows: which child they are for, the keyboard handed to a
// child, and the Alt keys of a child's buttons. Not for use outside platform/ui.
class QMdiArea;
class QMdiSubWindow;

namespace korva::platform::ui {

// The child window that the keys of a main window are for: its current one, else (while the
// window was disabled, its current one goes) the visible one on top; none when none is shown.
QMdiSubWindow* keyboardChild(QMdiArea* area);

// A child window that opens is the active one of its main window and takes the keyboard, as a
// window does: unless its code put the focus in it, the focus goes to the control it last had
// the focus on, else to its first control that Tab reaches. Without it the focus stays
// outside, where the child's Alt keys do not reach.
void takeKeyboard(QMdiSubWindow* sub);

// The Alt key of a button of the active child window is that button's, also where a menu of
// the main window has the same letter (installed once, for the program's life).
void installChildAccessKeys();

}  // namespace korva::platform::ui

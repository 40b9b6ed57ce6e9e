#pragma once
// Which window of the program has the activation, as the platform the forms were designed on
// decides it (inside platform/ui): a disabled window passes the activation it is given to the
// window it owns that was active last, and a window that closes while it has the activation
// gives it back to the window it belongs to.

class QWidget;

namespace korva::platform::ui {

// Watches every window of the program for the rules above (installed once, for the program's
// life; every form and every box installs it).
void installActivationRules();

// Whether a top-level window passes on the activation it is given: it is disabled and owns a
// shown, enabled window to pass it to.
bool passesActivationOn(const QWidget* window);

}  // namespace korva::platform::ui

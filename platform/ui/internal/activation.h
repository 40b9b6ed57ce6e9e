#pragma once
// Which window of the program has the activation, and which control the focus, as the platform
// the forms were designed on decides it (inside platform/ui): a disabled window passes the
// activation it is given to the window it owns that was active last (or, while the program waits
// for another program, to that program's window over the program's), a window that closes while
// it has the activation gives it back to the window it belongs to, a main window made active
// gives the keys to its current child window, and a control that lost the focus because it was
// disabled takes it back once it is enabled again.
#include <QPointer>
#include <memory>
#include <vector>

class QTimer;
class QWidget;

namespace korva::platform::ui {

// Watches every window of the program for the rules above (installed once, for the program's
// life; every form and every box installs it).
void installActivationRules();

// Whether a top-level window passes on the activation it is given: it is disabled and owns a
// shown, enabled window to pass it to, or the program waits for another program that has a
// window over the program's.
bool passesActivationOn(const QWidget* window);

// The program puts the focus on a control of its own choice: the control that lost the focus
// because it was disabled does not take it back.
void focusChosen(const QWidget* control);

// While one lives, the program waits for another program (the print program), whose windows
// belong to the program's own: every shown window of the program is disabled, so that none of
// them takes a click or a key nor looks as if it would, and the activation that the user or the
// window manager gives one of them goes on to the other program's window that is active or
// stands highest over them (looked at now and then too, for the window managers that make a
// window active without the program's being told). The windows it disabled are enabled again
// at its end.
class WaitForOtherProgram {
public:
    WaitForOtherProgram();
    ~WaitForOtherProgram();
    WaitForOtherProgram(const WaitForOtherProgram&) = delete;
    WaitForOtherProgram& operator=(const WaitForOtherProgram&) = delete;

private:
    std::vector<QPointer<QWidget>> m_disabled;
    std::unique_ptr<QTimer> m_watch;  // looks at the active window now and then
};

}  // namespace korva::platform::ui

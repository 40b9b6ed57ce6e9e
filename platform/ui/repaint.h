#pragma once
// Waiting for something outside the windows (another program) while the windows still
// repaint: what was hidden by a window that closed is drawn again, and a click or key given
// meanwhile is dropped, not kept for after the wait. The program's windows are disabled
// meanwhile, and the activation given to one of them goes to the other program's window over
// them.
#include <cstdint>
#include <functional>

namespace korva::platform::ui {

// Lets the windows repaint, dropping the user's input; nothing happens without a Qt
// application.
void processPaintEvents();
// Calls `running` every `intervalMs` milliseconds, letting the windows repaint in between,
// until it answers false.
void waitRepainting(const std::function<bool()>& running, int32_t intervalMs = 50);

}  // namespace korva::platform::ui

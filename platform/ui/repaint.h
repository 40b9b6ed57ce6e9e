#pragma once
// Waiting for something outside the windows (another program) while the windows still
// repaint: what was hidden by a window that closed is drawn again, and no click or key is
// taken meanwhile.
#include <cstdint>
#include <functional>

namespace korva::platform::ui {

// Lets the windows repaint, taking no user input; nothing happens without a Qt application.
void processPaintEvents();
// Calls `running` every `intervalMs` milliseconds, letting the windows repaint in between,
// until it answers false.
void waitRepainting(const std::function<bool()>& running, int32_t intervalMs = 50);

}  // namespace korva::platform::ui

#pragma once
// What a window does once it has been drawn on the screen for the first time.
#include <functional>

class QWidget;

namespace korva::platform::ui {

// Runs `action` once the top-level `window` has been drawn: at once when the window is not
// shown (nothing of it is on the screen to wait for); otherwise from the event loop, after
// the work already waiting there and, when the window has not been exposed yet, after its
// first exposure and drawing. Not run when the window is destroyed first.
void afterDrawn(QWidget* window, std::function<void()> action);

}  // namespace korva::platform::ui

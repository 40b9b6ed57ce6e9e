#pragma once
// How wide a window must be for its title bar to show its title whole (the Qt side of
// platform/ui).
#include <QString>

namespace korva::platform::ui {

// The outer width a window needs for its title bar to show `title` whole: the text in a title
// font (larger and bold), the window's icon and buttons beside it; never wider than the
// screen.
int titleBarWidth(const QString& title);

}  // namespace korva::platform::ui

#pragma once
// How wide a window must be for its title bar to show its title whole (the Qt side of
// platform/ui).
#include <QString>

namespace korva::platform::ui {

// The outer width a window needs for its title bar to show `title` whole under the common
// window managers (openbox, xfwm4, fluxbox): the text in the widest of their title fonts, the
// window's icon and buttons beside it; never wider than the screen.
int titleBarWidth(const QString& title);

// Whether titleBarWidth(title) is surely no more than `width`, reckoned from the title fonts'
// sizes alone, so that a window far wider than its title needs no font loaded to know it. False
// when it cannot be told that way.
bool titleSurelyFits(const QString& title, int width);

}  // namespace korva::platform::ui

#include "platform/ui/title_bar.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QScreen>
#include <algorithm>

namespace korva::platform::ui {

namespace {
// Beside the title, the title bar holds the window's icon or menu button and its minimize,
// maximize and close buttons, with the padding between them: 111 pixels under openbox's
// default theme, more under xfwm4's; this holds for openbox, xfwm4 and fluxbox.
constexpr int kButtons = 150;
}  // namespace

int titleBarWidth(const QString& title) {
    // The window manager draws the title in its own font, not in the program's: the desktop's
    // sans serif in bold, of 8 points under openbox and fluxbox and of 9 under xfwm4, which its
    // text engine sets a few per cent wider than Qt measures it. The program's font, larger and
    // bold, stands for a title font that is wider still.
    QFont program = QApplication::font();
    program.setBold(true);
    program.setPointSizeF(program.pointSizeF() * 1.25);
    QFont manager(QStringLiteral("Sans"));
    manager.setPointSize(9);
    manager.setBold(true);
    const int text = std::max(QFontMetrics(program).horizontalAdvance(title),
                              QFontMetrics(manager).horizontalAdvance(title) * 105 / 100);
    const int needed = text + kButtons;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::min(needed, screen->availableGeometry().width()) : needed;
}

}  // namespace korva::platform::ui

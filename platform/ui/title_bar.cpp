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

// The manager's title font, and the program's font standing for a wider one.
QFont managerTitleFont() {
    QFont manager(QStringLiteral("Sans"));
    manager.setPointSize(9);
    manager.setBold(true);
    return manager;
}
QFont programTitleFont() {
    QFont program = QApplication::font();
    program.setBold(true);
    program.setPointSizeF(program.pointSizeF() * 1.25);
    return program;
}

// The most that a letter of a title may advance, as a share of its font's size, in the sans serif
// title fonts (DejaVu Sans and Liberation Sans, bold, with room to spare); 0 for a character
// that cannot be told so.
double widestAdvance(QChar c) {
    const char16_t u = c.unicode();
    if (u == ' ') return 0.40;
    if (u >= '0' && u <= '9') return 0.75;
    if (u == 'm' || u == 'w') return 1.10;
    if (u == 'M' || u == 'W') return 1.20;
    if (u >= 'a' && u <= 'z') return 0.75;
    if (u >= 'A' && u <= 'Z') return 0.90;
    if (u > 0x20 && u < 0x7f) return 1.25;
    if (QStringView(u"\u00e1\u00e9\u00ed\u00f3\u00fa\u00f1\u00fc\u00e7").contains(c)) return 0.75;
    if (QStringView(u"\u00c1\u00c9\u00cd\u00d3\u00da\u00d1\u00dc\u00c7").contains(c)) return 0.90;
    if (u == 0xbf || u == 0xa1) return 1.25;
    return 0;
}
}  // namespace

bool titleSurelyFits(const QString& title, int width) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double points =
        std::max(programTitleFont().pointSizeF(), managerTitleFont().pointSizeF() * 105 / 100);
    if (!screen || points <= 0) return false;
    double ems = 0;
    for (QChar c : title) {
        const double advance = widestAdvance(c);
        if (advance <= 0) return false;
        ems += advance;
    }
    return ems * points * screen->logicalDotsPerInchY() / 72 + kButtons <= width;
}

int titleBarWidth(const QString& title) {
    // The window manager draws the title in its own font, not in the program's: the desktop's
    // sans serif in bold, of 8 points under openbox and fluxbox and of 9 under xfwm4, which its
    // text engine sets a few per cent wider than Qt measures it. The program's font, larger and
    // bold, stands for a title font that is wider still.
    const QFont program = programTitleFont();
    const QFont manager = managerTitleFont();
    const int text = std::max(QFontMetrics(program).horizontalAdvance(title),
                              QFontMetrics(manager).horizontalAdvance(title) * 105 / 100);
    const int needed = text + kButtons;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::min(needed, screen->availableGeometry().width()) : needed;
}

}  // namespace korva::platform::ui

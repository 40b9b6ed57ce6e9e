#include "platform/ui/title_bar.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QScreen>
#include <algorithm>

namespace korva::platform::ui {

int titleBarWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    const int needed = QFontMetrics(font).horizontalAdvance(title) + 150;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::min(needed, screen->availableGeometry().width()) : needed;
}

}  // namespace korva::platform::ui

#pragma once
// Conversions between the system's texts and colours and Qt's, for the Qt side of
// platform/ui and platform/print (not for the rest of the system).
#include <QColor>
#include <QString>
#include <cstdint>
#include <string>

namespace korva::platform::ui {

inline QString q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string utf8(const QString& s) {
    QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}
// 0x00BBGGRR colours; the system colours (high bit set) read as black.
inline QColor bgrToColor(int32_t c) {
    if (c < 0) return QColor(0, 0, 0);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
inline int32_t colorToBgr(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

}  // namespace korva::platform::ui

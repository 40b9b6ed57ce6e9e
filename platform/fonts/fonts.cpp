#include "platform/fonts/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include "platform/text/text.h"

namespace korva::platform::fonts {

namespace {
struct FaceMapping {
    const char* face;
    const char* family;
};
// Windows faces and the free fonts with the same metrics.
const FaceMapping kMappings[] = {
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Lucida Console", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Verdana", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    // Faces without a metric-compatible free font: a sans serif that has every letter (the
    // font matcher's own choice for a missing face may be a symbol font).
    {"Impact", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},
};

const FaceMapping* mappingOf(const std::string& faceName) {
    std::string trimmed = text::Trim(faceName);
    for (const auto& m : kMappings)
        if (text::EqualsNoCase(trimmed, m.face)) return &m;
    return nullptr;
}

std::string utf8(const QString& s) {
    QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// The installed family of that name (any letter case), or "".
std::string installedFamily(const std::string& name) {
    if (!QGuiApplication::instance()) return {};
    const QString wanted = QString::fromUtf8(name.c_str());
    for (const QString& family : QFontDatabase::families())
        if (family.compare(wanted, Qt::CaseInsensitive) == 0) return utf8(family);
    return {};
}
}  // namespace

std::string fontFamilyFor(const std::string& faceName) {
    if (const FaceMapping* m = mappingOf(faceName)) return m->family;
    return text::Trim(faceName);
}

std::string selectedFontName(const std::string& faceName) {
    if (const FaceMapping* m = mappingOf(faceName)) {
        if (!QGuiApplication::instance() || !installedFamily(m->family).empty()) return m->face;
    }
    std::string installed = installedFamily(text::Trim(faceName));
    if (!installed.empty()) return installed;
    if (!QGuiApplication::instance()) return text::Trim(faceName);
    QFont font(QString::fromUtf8(text::Trim(faceName).c_str()));
    return utf8(QFontInfo(font).family());
}

}  // namespace korva::platform::fonts

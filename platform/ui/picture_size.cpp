/*
 * Works out how large a picture file wants to be, in twips. For an SVG it searches the start of
 * the text for the declared width and height and turns them into twips, falling back on the size
 * QSvgRenderer reports; for a bitmap it divides pixels by resolution.
 */
#include "platform/ui/picture_size.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "platform/runtime/runtime_error.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::ui {

namespace {
// An SVG length ("210mm", "8.5in", "595pt", "800", "800px") in twips; 0 when unreadable.
double svgLengthTwips(const QString& value) {
    // Percentages and other units do not match and give 0, which sends pictureSize to the default
    // size. 210mm gives 210 * 1440 / 25.4, about 11906 twips.
    static const QRegularExpression re(R"(^\s*([0-9.]+)\s*(mm|cm|in|pt|pc|px)?\s*$)");
    auto m = re.match(value);
    if (!m.hasMatch()) return 0;
    double v = m.captured(1).toDouble();
    QString unit = m.captured(2);
    if (unit == "mm") return v * 1440 / 25.4;
    if (unit == "cm") return v * 1440 / 2.54;
    if (unit == "in") return v * 1440;
    if (unit == "pt") return v * 20;
    if (unit == "pc") return v * 240;
    return v * 15;  // user units and pixels at 96 dpi
}
}  // namespace

bool pictureSize(const std::string& file, double& width, double& height) {
    QString path = q(file);
    if (!QFileInfo::exists(path)) raise(53, "File not found");
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgRenderer svg(path);
        if (!svg.isValid()) return false;
        QFile f(path);
        QString head;
        if (f.open(QIODevice::ReadOnly)) head = QString::fromUtf8(f.read(4096));
        // The blank required before the name keeps stroke-width from matching, and [^>]* keeps the
        // search inside the opening tag.
        static const QRegularExpression w(R"(<svg[^>]*\swidth\s*=\s*["']([^"']+)["'])");
        static const QRegularExpression h(R"(<svg[^>]*\sheight\s*=\s*["']([^"']+)["'])");
        auto mw = w.match(head), mh = h.match(head);
        width = mw.hasMatch() ? svgLengthTwips(mw.captured(1)) : 0;
        height = mh.hasMatch() ? svgLengthTwips(mh.captured(1)) : 0;
        // One unreadable side replaces both, so the proportions come from a single source.
        if (width <= 0 || height <= 0) {
            width = svg.defaultSize().width() * 15.0;
            height = svg.defaultSize().height() * 15.0;
        }
        return true;
    }
    QImage image(path);
    if (image.isNull()) return false;
    // Dots per metre to dots per inch: 11811 gives about 300, so 600 pixels measure 2 inches, 2880
    // twips.
    double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96;
    double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96;
    width = image.width() * 1440.0 / dpiX;
    height = image.height() * 1440.0 / dpiY;
    return true;
}

}  // namespace korva::platform::ui

// The invalid-copy pictures, drawn with Qt into bitmap files.
#include "render/model/F_IMAGENES.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "platform/fs/files.h"
#include "platform/ui/operation.h"

namespace korva {
// Draws each picture on first request, saves it as a bitmap in a temporary file and hands out that
// path from then on. Both public methods share one drawing routine and differ only in its flag,
// which adds the second line of text.
inline namespace render {

namespace {

constexpr int kAncho = 209;
constexpr int kAlto = 137;

// The path is set only after the save succeeds, so a failed save returns an empty string.
std::string dibujar(bool desarrollo) {
    std::string path;
    platform::silently([&] {
        QImage image(kAncho, kAlto, QImage::Format_RGB32);
        image.fill(Qt::white);
        // 3780 dots a metre is 96 dots an inch (3780 x 0.0254 = 96.01).
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        {
            // The inner block ends the painter before the image is converted.
            QPainter p(&image);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            p.setPen(QColor(128, 128, 128));
            QFont font("Liberation Serif");
            font.setItalic(true);
            font.setPixelSize(13);
            p.setFont(font);
            const double angle = std::atan2(kAlto, kAncho) * 180.0 / M_PI;
            const double diagonal = std::hypot(kAncho, kAlto);
            // The origin moves to the lower left corner before turning; a negative angle turns
            // counter-clockwise, here about 33 degrees, so x runs along the diagonal, some 250
            // pixels long. Negative y then lies above it and positive y below.
            p.translate(0, kAlto);
            p.rotate(-angle);
            p.drawText(QRectF(0, -18, diagonal, 16), Qt::AlignCenter,
                       QString::fromUtf8("Ejemplar no válido para su presentación"));
            if (desarrollo)
                p.drawText(QRectF(0, 2, diagonal, 16), Qt::AlignCenter,
                           QString::fromUtf8("Versión en Desarrollo"));
        }
        // Sixteen colours are enough for grey on white.
        QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        const std::string file =
            platform::fs::createTempFile(desarrollo ? "KVODES" : "KVONOV", ".bmp");
        if (indexed.save(QString::fromStdString(file), "BMP")) path = file;
    });
    return path;
}

}  // namespace

std::string F_IMAGENES::picEjemplarNoValido() const {
    // The static keeps the first result, even an empty path, so a failed drawing is not tried
    // again.
    static const std::string path = dibujar(false);
    return path;
}

std::string F_IMAGENES::picEjemplarNoValidoDesarrollo() const {
    static const std::string path = dibujar(true);
    return path;
}

}  // namespace render
}  // namespace korva

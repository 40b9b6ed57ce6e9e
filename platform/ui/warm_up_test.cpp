#include "platform/ui/warm_up.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

#include "platform/ui/qt_services.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

// The width of a caption in the program's font, and whether it was drawn, from a label laid
// out and painted on the calling thread.
struct Dibujo {
    int ancho = 0;
    bool pintado = false;
};
Dibujo Dibujar(const QString& p_strTexto) {
    QLabel l(p_strTexto);
    l.adjustSize();
    QImage imagen(l.size(), QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::white);
    l.render(&imagen);
    Dibujo d;
    d.ancho = QFontMetrics(l.font()).horizontalAdvance(p_strTexto);
    for (int y = 0; y < imagen.height() && !d.pintado; ++y)
        for (int x = 0; x < imagen.width() && !d.pintado; ++x)
            d.pintado = imagen.pixel(x, y) != qRgb(255, 255, 255);
    return d;
}

// The windows made while the reading ahead goes on look as they do after it: the same fonts,
// the same picture formats; its end is waited for.
TEST(WarmUp, WindowsMadeMeanwhileLookAsAfterwards) {
    testing::ensureQtApp();
    installProgramFont();
    const QString texto = "Declaración y Liquidación - Modelos 110 - 111";
    Dibujo durante;
    {
        WarmUp preparacion;
        const auto preparada = preparacion.applicationReady();
        durante = Dibujar(texto);
    }
    // Without the application's turn it ends after the font configuration.
    { const WarmUp sinAplicacion; }
    const Dibujo despues = Dibujar(texto);
    EXPECT_TRUE(durante.pintado);
    EXPECT_EQ(durante.ancho, despues.ancho);
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("svg"));
}

}  // namespace
}  // namespace korva::platform::ui

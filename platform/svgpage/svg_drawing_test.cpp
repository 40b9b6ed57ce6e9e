/*
 * Checks which reader draws a file and when the cache reads it again, on small SVG files written
 * to a temporary directory. Each test makes sure of the Qt application first, then goes through
 * Drawing::of as other callers do. What was chosen shows in page(), and the pixels show that the
 * choice does not change the picture.
 */
#include "platform/svgpage/svg_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "testing/support.h"

namespace korva::platform::svgpage {
namespace {

std::string svg(const std::string& body) {
    return R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)" +
           body + "</svg>";
}

TEST(SvgDrawing, OurPageDrawsAFileItReadsWholeAndQtSvgAnyOther) {
    testing::ensureQtApp();
    testing::TempDir dir;
    struct Caso {
        const char* nombre;
        std::string cuerpo;
        bool nuestra;  // drawn by our page, else by Qt SVG
    };
    // The two bodies share the same box; only the added path makes our page give the file up.
    const Caso casos[] = {
        {"boxes and lines", R"(<rect x="10" y="10" width="30" height="20" fill="#000000"/>)", true},
        {"a path besides",
         R"(<rect x="10" y="10" width="30" height="20" fill="#000000"/><path d="M0 0L100 50" stroke="red"/>)",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString path = QString::fromStdString(dir.write(std::string(c.nombre) + ".svg",
                                                              svg(c.cuerpo)));
        const auto d = Drawing::of(path);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->page() != nullptr, c.nuestra);
        // Asked of Qt SVG in both cases, even where our page does the drawing.
        EXPECT_TRUE(d->valid());
        EXPECT_EQ(d->defaultSize(), QSize(100, 50));
        // Either way the box is drawn where the file has it.
        QImage image(100, 50, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        d->draw(p, QRectF(0, 0, 100, 50));
        p.end();
        // The target equals the viewBox, so one unit is one pixel: the box covers x 10 to 40 and y
        // 10 to 30, and (20, 20) lies inside. The red line passes x = 20 at y = 10, clear of this
        // point.
        EXPECT_EQ(image.pixel(20, 20), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(80, 10), qRgb(255, 255, 255));
    }
}

TEST(SvgDrawing, AFileIsReadOnceWhileItStaysAsItWas) {
    testing::ensureQtApp();
    testing::TempDir dir;
    const std::string file =
        dir.write("fondo.svg", svg(R"(<rect width="10" height="10" fill="#000000"/>)"));
    const QString path = QString::fromStdString(file);
    const auto first = Drawing::of(path);
    // Compares pointers: the second call must give the very same object, not an equal one.
    EXPECT_EQ(Drawing::of(path), first);
    // Rewritten with more in it, the file is read again.
    dir.write("fondo.svg", svg(R"(<rect width="10" height="10" fill="#000000"/><path d="M0 0"/>)"));
    // The longer body changes the size, so the new reading does not depend on how finely the file
    // system keeps times.
    const auto second = Drawing::of(path);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->page());
    // A file that is no SVG draws nothing, and says so.
    const auto none = Drawing::of(QString::fromStdString(dir.write("nada.svg", "no svg")));
    EXPECT_FALSE(none->page());
    EXPECT_FALSE(none->valid());
}

}  // namespace
}  // namespace korva::platform::svgpage

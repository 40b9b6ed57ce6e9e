/*
 * Checks the picture box's drawing and mouse events, and how a loaded SVG is rendered. The drawing
 * test counts dark pixels in the control's canvas before and after printing, clearing and keeping
 * a drawing. The mouse test sends Qt events straight to the widget and compares what the handlers
 * received. The SVG test draws the same file by hand with the expected renderer and compares
 * pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

#include "platform/svgpage/svg_page.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/picture_file.h"
#include "platform/ui/qt_text.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

// Dark means a grey value under 128, so a white background counts nothing and the paler edges of
// smoothed letters are left out.
int inked(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++n;
    return n;
}

class PictureBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        form = std::make_unique<Form>("frmDibujo");
        form->Move(0, 0, 6000, 4000);
        pic = &form->add<PictureBox>("picDibujo");
        pic->Move(0, 0, 3000, 1500);
        // White keeps the blank canvas out of the dark-pixel count, which the first check relies
        // on.
        pic->setBackColor(rgb(255, 255, 255));
    }
    std::unique_ptr<Form> form;
    PictureBox* pic = nullptr;
};

TEST_F(PictureBoxTest, DrawingLastsUntilClsUnlessItBecomesThePicture) {
    EXPECT_EQ(inked(pic->image()), 0);
    pic->setCurrentX(150);
    pic->setCurrentY(150);
    pic->Print("Hola", false);
    // Without a new line the position moves right by the text's width and stays on the same line.
    EXPECT_NEAR(pic->CurrentX(), 150 + pic->TextWidth("Hola"), 0.01);
    EXPECT_EQ(pic->CurrentY(), 150);
    const int first = inked(pic->image());
    EXPECT_GT(first, 0);
    pic->Cls();
    EXPECT_EQ(inked(pic->image()), 0);
    EXPECT_EQ(pic->CurrentX(), 0);

    pic->Print("Hola");
    EXPECT_EQ(pic->CurrentX(), 0);
    // Cls put the position at 0, so one printed line leaves it exactly one line height down.
    EXPECT_NEAR(pic->CurrentY(), pic->TextHeight(), 0.01);
    // From here "Hola" belongs to the base and "Adios" only to the canvas. Cls takes away the
    // second alone, so the count drops below both but not to zero.
    pic->setPictureFromImage();
    pic->Print("Adios");
    const int both = inked(pic->image());
    pic->Cls();
    EXPECT_GT(inked(pic->image()), 0);  // the persisted drawing stays
    EXPECT_LT(inked(pic->image()), both);
}

TEST_F(PictureBoxTest, MouseEventsComeInTwips) {
    form->Show();
    std::vector<std::tuple<std::string, int, double, double>> seen;
    auto record = [&](const char* what) {
        // The unnamed second argument is not recorded.
        return [&seen, what](int16_t button, int16_t, double x, double y) {
            seen.emplace_back(what, button, x, y);
        };
    };
    pic->onMouseDown = record("down");
    pic->onMouseMove = record("move");
    pic->onMouseUp = record("up");
    QWidget* w = pic->widget();
    auto send = [w](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        // sendEvent delivers at once, so the handlers have run and seen is filled in order when it
        // returns.
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton);
    // A move has no button of its own; the 1 expected for it below comes from the left button
    // being held.
    send(QEvent::MouseMove, {30, 40}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {30, 40}, Qt::LeftButton, Qt::NoButton);
    using Seen = std::tuple<std::string, int, double, double>;
    // At 15 twips a pixel, point (10, 20) arrives as (150, 300) and (30, 40) as (450, 600).
    EXPECT_EQ(seen,
              (std::vector<Seen>{
                  {"down", 1, 150.0, 300.0}, {"move", 1, 450.0, 600.0}, {"up", 1, 450.0, 600.0}}));
}

TEST(PictureFile, AnSvgIsDrawnAsAFormsPageWhenAllOfItCanBe) {
    korva::testing::ensureQtApp();
    korva::testing::TempDir dir;
    const std::string page =
        R"(<rect width="200" height="100" fill="#ffffff"/>)"
        R"(<text x="10" y="40" font-family="Arial" font-size="24">Hoja 2</text>)"
        R"(<line x1="10" y1="60" x2="190" y2="60" stroke="#000000" stroke-width="2"/>)";
    struct Case {
        const char* name;
        std::string body;
        bool asPage;  // drawn by the forms' page painter, else through QtSvg
    };
    // The two bodies differ by one circle, which is enough to move the whole drawing from the page
    // painter to QtSvg.
    const Case cases[] = {
        {"boxes, lines and texts", page, true},
        {"with a circle besides", page + R"(<circle cx="150" cy="30" r="20"/>)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string svg = dir.write(
            "dibujo.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)" +
                              c.body + "</svg>");
        // Both sides are converted to the same format before the comparison, so that it is about
        // pixels and not storage.
        const QImage loaded = loadPicture(svg).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(loaded.size(), QSize(200, 100));

        QPixmap expected(200, 100);
        // A new pixmap holds undefined pixels, so it is cleared before anything is drawn on it.
        expected.fill(Qt::transparent);
        {
            QPainter p(&expected);
            const auto drawing = svgpage::Page::read(q(svg));
            ASSERT_TRUE(drawing);
            // Confirms which renderer the case is about before using it for the expected image.
            ASSERT_EQ(drawing->complete(), c.asPage);
            if (c.asPage)
                drawing->draw(p, QRectF(0, 0, 200, 100));
            else
                QSvgRenderer(q(svg)).render(&p);
        }
        EXPECT_TRUE(loaded == expected.toImage().convertToFormat(QImage::Format_ARGB32));
    }
}

}  // namespace
}  // namespace korva::platform::ui

/*
 * Checks a toolbar on a shown form from both sides: through its own methods and through the Qt
 * buttons that display it. The fixture gives the bar a list of two pictures and records the key of
 * each button reported by onButtonClick. The tests then add their own buttons and look at lookup
 * and error numbers, at clicks sent as mouse events, and at the bar's width as the form is
 * resized.
 */
#include "platform/ui/toolbar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

using korva::testing::failureOf;

const char* const kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><rect width=\"16\" "
    "height=\"16\"/></svg>";

// A left click in the middle of the button, as the mouse gives it.
void click(QWidget* w) {
    // A fatal assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(w, nullptr);
    const QPointF at = QRectF(w->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    // The held-buttons argument is now NoButton, as the left button is no longer down. Both events
    // are sent synchronously, so a click has been reported by the time this helper returns.
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order gives the positions: "A" is picture 1 and "B" picture 2, which the tests pass
        // to AddButton.
        images.Add(dir.write("a.svg", kSvg), "A");
        images.Add(dir.write("b.svg", kSvg), "B");
        bar.setImageList(&images);
        bar.onButtonClick = [this](ToolbarButton& b) { clicked.push_back(b.Key()); };
        f.Move(0, 0, 6000, 3000);
        f.Show();
        DoEvents();
    }
    void TearDown() override { f.Unload(); }

    // Members are built in the order declared, so the Qt application exists before the form and
    // its controls are made.
    bool app = (korva::testing::ensureQtApp(), true);
    korva::testing::TempDir dir;
    Form f{"frmBarra"};
    // These references point at controls added to f, so they must be declared after it.
    ImageList& images = f.add<ImageList>("ImageList1");
    Toolbar& bar = f.add<Toolbar>("Toolbar1");
    std::vector<std::string> clicked;
};

TEST_F(ToolbarTest, ButtonsAreFoundByPositionAndKey) {
    bar.AddButton("ABRIR", "&Abrir", 1);
    bar.AddButton("", "-");
    bar.AddButton("salir", "&Salir", 2);
    EXPECT_EQ(bar.ButtonCount(), 3);
    // The key was added as "salir"; finding it as "Salir" shows that letter case does not count.
    EXPECT_EQ(&bar.Button("Salir"), &bar.Button(3));
    EXPECT_EQ(bar.Button("ABRIR").Index(), 1);
    EXPECT_EQ(bar.Button(1).Caption(), "&Abrir");
    EXPECT_EQ(bar.Button(1).Image(), 1);
    EXPECT_FALSE(bar.Button(1).widget()->icon().isNull());
    EXPECT_TRUE(bar.Button(2).widget()->icon().isNull());
    // The access-key mark is not shown.
    EXPECT_EQ(bar.Button(1).widget()->text(), "Abrir");
    bar.Button(1).setToolTipText("Abrir un archivo");
    EXPECT_EQ(bar.Button(1).widget()->toolTip(), "Abrir un archivo");

    struct Failure {
        const char* what;
        std::function<void()> f;
        int32_t number;
    };
    // The rows run in order and share the bar. The taken key adds nothing, but the repeated empty
    // key adds a fourth button, so "past the end" asks for position 5. The count is read when the
    // row runs, not when the table is built. Number 0 stands for no error.
    const Failure failures[] = {
        {"a taken key", [&] { bar.AddButton("abrir"); }, 35602},
        {"an empty key repeats", [&] { bar.AddButton(""); }, 0},
        {"no such key", [&] { bar.Button("BUSCAR"); }, 35601},
        {"position 0", [&] { bar.Button(0); }, 35600},
        {"past the end", [&] { bar.Button(bar.ButtonCount() + 1); }, 35600},
        {"a picture past the list", [&] { bar.Button(1).setImage(3); }, 35600},
        {"an alignment it lacks", [&] { bar.setAlign(2); }, 380},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failureOf(c.f), c.number);
    }
    // The refused setImage(3) must have left the earlier picture in place.
    EXPECT_EQ(bar.Button(1).Image(), 1);
}

TEST_F(ToolbarTest, AClickReportsItsButtonWhileItCanBePressed) {
    bar.AddButton("ABRIR", "&Abrir", 1);
    bar.AddButton("SALIR", "&Salir", 2);
    DoEvents();
    click(bar.Button("SALIR").widget());
    click(bar.Button("ABRIR").widget());
    EXPECT_EQ(clicked, (std::vector<std::string>{"SALIR", "ABRIR"}));

    clicked.clear();
    bar.Button("ABRIR").setEnabled(false);
    click(bar.Button("ABRIR").widget());
    bar.Button("ABRIR").setEnabled(true);
    // Both buttons are enabled themselves here, so it is the bar's own state that has to stop the
    // click.
    bar.setEnabled(false);
    click(bar.Button("SALIR").widget());
    EXPECT_TRUE(clicked.empty());
    bar.setEnabled(true);
    bar.Button("SALIR").setVisible(false);
    // Either outcome passes: no Qt button for the action, or one that is not visible.
    EXPECT_FALSE(bar.Button("SALIR").widget() && bar.Button("SALIR").widget()->isVisible());
}

TEST_F(ToolbarTest, ATopBarTakesItsContainersWidth) {
    bar.AddButton("ABRIR", "&Abrir", 1);
    DoEvents();
    EXPECT_EQ(bar.Top(), 0);
    EXPECT_EQ(bar.Width(), f.ScaleWidth());
    // The caption stands under the picture, so the bar is taller than the picture.
    EXPECT_GT(bar.widget()->height(), 24);
    // Nothing is called on the bar here: it must widen because its container did.
    f.Move(0, 0, 9000, 3000);
    DoEvents();
    EXPECT_EQ(bar.Width(), f.ScaleWidth());

    // Without alignment the bar shrinks to the size its single button asks for, and the form's
    // next resize no longer stretches it.
    bar.setAlign(vbAlignNone);
    f.Move(0, 0, 7000, 3000);
    DoEvents();
    EXPECT_LT(bar.Width(), f.ScaleWidth());
}

}  // namespace
}  // namespace korva::platform::ui

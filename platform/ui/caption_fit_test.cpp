#include "platform/ui/caption_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_services.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

class CaptionFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureQtApp();
        installProgramFont();
    }
    void TearDown() override { QApplication::setFont(QFont()); }
};

// Controls of the sizes the windows use, with captions that fit them or not. Labels and
// buttons break their captions at the words, as the system's own do, so only a word wider
// than the control or more lines than its height are clipped.
TEST_F(CaptionFitTest, FindsTheCaptionsTheirControlsCannotShow) {
    enum Kind { kLabel, kButton, kCheck, kOption, kFrame };
    const struct {
        Kind kind;
        double width, height;  // twips
        const char* caption;
        bool clipped;
    } cases[] = {
        {kLabel, 2730, 375, "Campos por los que se ordenará la lista", false},
        {kLabel, 2730, 375, "Zerrendan hurrenkeran jartzeko erabiliko diren eremuak", false},
        {kLabel, 2730, 195, "Zerrendan hurrenkeran jartzeko erabiliko diren eremuak", true},
        {kLabel, 600, 195, "Identificación", true},
        // A leader of dots fills the room and is cut at its end; what stands before it counts.
        {kLabel, 2730, 255, "Juego de caracteres . . . . . . . . . . . . . . . . . . . . . . . . .",
         false},
        {kLabel, 900, 255, "Karaktere-jokoa . . . . . . . . . . . . . . . . . . .", true},
        {kLabel, 900, 255, "Itxaron, mesedez...", true},
        {kButton, 1035, 375, "&Declaraciones", false},
        {kButton, 1035, 375, "Beste aukera batzuk", false},
        {kButton, 1035, 375, "Nortasun-agiriak eta helbideak", true},
        {kButton, 600, 375, "Declaraciones", true},
        {kCheck, 2000, 255, "Gran empresa", false},
        {kCheck, 900, 255, "Enpresa handia da", true},
        {kOption, 2000, 255, "Mensual", false},
        {kOption, 700, 255, "Hiruhilekoa", true},
        {kFrame, 3000, 1000, "Datos del declarante", false},
        {kFrame, 1200, 1000, "Aitorpen-egilearen datuak", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        Form form("frmPrueba");
        form.Move(0, 0, 6000, 3000);
        Control* control = nullptr;
        switch (c.kind) {
            case kLabel:
                control = &form.add<Label>("lbl");
                break;
            case kButton:
                control = &form.add<CommandButton>("cmd");
                break;
            case kCheck:
                control = &form.add<CheckBox>("chk");
                break;
            case kOption:
                control = &form.add<OptionButton>("opt");
                break;
            case kFrame:
                control = &form.add<Frame>("fra");
                break;
        }
        control->Move(100, 100, c.width, c.height);
        control->setCaption(c.caption);
        form.Show();
        QApplication::processEvents();
        const auto clipped = clippedCaptions(form);
        EXPECT_EQ(!clipped.empty(), c.clipped) << describe(clipped);
        form.Unload();
    }
}

// The headings of a grid break into lines too: the fixed row grows to show them, and a
// word wider than its column stays clipped.
TEST_F(CaptionFitTest, GridHeadingsGrowTheirRow) {
    const struct {
        double width;
        const char* heading;
        bool clipped;
    } cases[] = {
        {1300, "Fecha de impresión o presentación", false},
        {1300, "Ordaindu beharreko zorra", false},
        {750, "Zenbakia", false},
        {400, "Zenbakia", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        Form form("frmPrueba");
        form.Move(0, 0, 6000, 3000);
        auto& grid = form.add<FlexGrid>("grd");
        grid.Move(100, 100, 4000, 2000);
        grid.setCols(2);
        grid.setFixedRows(1);
        grid.setColWidth(0, c.width);
        grid.setTextMatrix(0, 0, c.heading);
        grid.setTextMatrix(1, 0, "1");
        const double oneLine = grid.RowHeight(1);
        form.Show();
        QApplication::processEvents();
        const auto clipped = clippedCaptions(form);
        EXPECT_EQ(!clipped.empty(), c.clipped) << describe(clipped);
        EXPECT_EQ(grid.RowHeight(1), oneLine);  // the data rows keep their height
        form.Unload();
    }
}

// A column given the width a heading needs shows it whole, and a pixel less cuts its widest
// word.
TEST_F(CaptionFitTest, AHeadingsOwnWidthShowsItWhole) {
    for (const char* heading : {"Importe", "Zenbatekoa", "Fecha de impresión", "NIF"}) {
        SCOPED_TRACE(heading);
        Form form("frmPrueba");
        form.Move(0, 0, 6000, 3000);
        auto& grid = form.add<FlexGrid>("grd");
        grid.Move(100, 100, 4000, 2000);
        grid.setCols(2);
        grid.setFixedRows(1);
        grid.setTextMatrix(0, 0, heading);
        form.Show();
        QApplication::processEvents();
        const double width = grid.HeadingWidth(heading);
        grid.setColWidth(0, width);
        EXPECT_TRUE(clippedCaptions(form).empty()) << describe(clippedCaptions(form));
        grid.setColWidth(0, width - kTwipsPerPixel);
        EXPECT_FALSE(clippedCaptions(form).empty());
        form.Unload();
    }
}

}  // namespace
}  // namespace korva::platform::ui

/*
 * Checks that fittedPath keeps the end of a path in view on labels of a shown Form. One test uses
 * a label of a single line, the other a label that wraps its text. Each gives the label its size,
 * shows the form, asks for paths of growing difficulty, and then restores Qt's default application
 * font, which would otherwise outlast the form.
 */
#include "platform/ui/fitted_path.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>

#include "platform/ui/caption_fit.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_services.h"
#include "platform/ui/qt_text.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

TEST(FittedPath, TheEndOfAPathStaysInView) {
    testing::ensureQtApp();
    installProgramFont();
    Form form("frmRuta");
    form.Move(0, 0, 9000, 3000);
    auto& label = form.add<Label>("lbl");
    label.Move(100, 100, 4650, 210);
    form.Show();
    const QFontMetrics fm(label.widget()->font());
    const int room = label.widget()->contentsRect().width();
    const std::string name = "Copia Seguridad 110 2009.KVO";
    struct Case {
        std::string path;
        std::string shown;  // "" : starts with the ellipsis and ends with the name
    };
    // The third path loses "", "srv" and the folder of sixty letters in turn, so only "…/" and the
    // name are left.
    const Case cases[] = {
        {"/home/ane/" + name, "/home/ane/" + name},
        {"/home/ane/Documentos/Korva/Copias de seguridad/2009/Primer trimestre/" + name, ""},
        {"/srv/" + std::string(60, 'x') + "/" + name, "…/" + name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string shown = fittedPath(label, c.path);
        EXPECT_LE(fm.horizontalAdvance(q(shown)), room);
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown);
        } else {
            // rfind with position 0 matches only at the very start, so it works as a "starts with"
            // test.
            EXPECT_EQ(shown.rfind("…/", 0), 0u) << shown;
            EXPECT_TRUE(shown.ends_with("/2009/Primer trimestre/" + name)) << shown;
        }
    }
    // A name wider than the label alone keeps its start and its end.
    const std::string longName = std::string(80, 'a') + ".KVO";
    // Once only the name is left and "…/" before it is still too wide, the name is elided in its
    // middle without that prefix. The result therefore begins with "aaa".
    const std::string shown = fittedPath(label, "/datos/" + longName);
    EXPECT_LE(fm.horizontalAdvance(q(shown)), room);
    EXPECT_TRUE(shown.ends_with(".KVO")) << shown;
    EXPECT_EQ(shown.rfind("aaa", 0), 0u) << shown;
    form.Unload();
    QApplication::setFont(QFont());
}

TEST(FittedPath, ALabelOfSeveralLinesShowsThePathOnThemAndShortensItOnlyBeyond) {
    testing::ensureQtApp();
    installProgramFont();
    Form form("frmRutaLineas");
    form.Move(0, 0, 9000, 3000);
    auto& label = form.add<Label>("lbl");
    label.Move(100, 100, 4920, 900);
    label.setWordWrap(true);
    form.Show();
    const std::string name = "QM480_2008.INI";
    struct Case {
        std::string path;
        std::string shown;  // "" : the path whole
    };
    // In the last path the blank before "2009/" starts a word that runs on to the end of the file
    // name. It stays wider than a line until the long folder is gone, however many lines are free.
    const Case cases[] = {
        {"/home/ane/.config/korva/" + name, ""},
        // Longer than a line, broken at its blanks.
        {"/home/Ane Miren Etxeberria Goikoetxea/Declaraciones de las retenciones del año "
         "fiscal/korva/" +
             name,
         ""},
        // A folder without blanks wider than a line gives way with those before it.
        {"/tmp/Año fiscal 2009/" + std::string(70, 'x') + "/korva/" + name, "…/korva/" + name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string shown = fittedPath(label, c.path);
        EXPECT_EQ(shown, c.shown.empty() ? c.path : c.shown);
        // The answer goes back into the label, so the form's own search for clipped captions has
        // to agree with fittedPath.
        label.setCaption(shown);
        EXPECT_TRUE(clippedCaptions(form).empty()) << describe(clippedCaptions(form));
    }
    form.Unload();
    QApplication::setFont(QFont());
}

}  // namespace
}  // namespace korva::platform::ui

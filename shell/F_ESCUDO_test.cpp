#include "shell/F_ESCUDO.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "platform/fs/folders.h"
#include "platform/ui/controls.h"
#include "testing/support.h"

namespace korva {
namespace {

// lblTitulo 0 and lblMsg 0, 1 in Basque, lblTitulo 1 and lblMsg 2, 3 in Spanish.
std::vector<std::string> textos(F_ESCUDO& f) {
    return {f.control("lblTitulo", 0).Caption(), f.control("lblMsg", 0).Caption(),
            f.control("lblMsg", 1).Caption(),    f.control("lblTitulo", 1).Caption(),
            f.control("lblMsg", 2).Caption(),    f.control("lblMsg", 3).Caption()};
}

TEST(F_ESCUDO, ShowsItsDefaultTextsInBothLanguagesAndClosesWithItsButton) {
    korva::testing::ensureQtApp();
    auto& box = korva::testing::sink();
    F_ESCUDO f;
    f.Show();
    EXPECT_EQ(textos(f),
              (std::vector<std::string>{
                  "Ereduaren Descripzioa - XXX",
                  "Programa hau, ... -ren aitorpena errazteko asmoz egina izan da.",
                  "Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.",
                  "Descripción Modelo - XXX",
                  "Este programa ha sido elaborado con la finalidad de facilitarle la confección "
                  "de su declaración de .... - Modelo ....",
                  "Conviene señalar que en el supuesto de diferencias con la normativa vigente, en "
                  "todo caso, prevalecerá ésta."}));
    EXPECT_EQ(f.control("cmd").Caption(), "Onartu/Aceptar");
    static_cast<QPushButton*>(f.control("cmd").widget())->click();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.Visible());
    // Without a program folder holding the picture the window still opens, silently.
    EXPECT_TRUE(box.shown().empty());
}

TEST(F_ESCUDO, TextsSetBeforeShowingReplaceTheDefaults) {
    korva::testing::ensureQtApp();
    F_ESCUDO f;
    f.strTituloEus("Izenburua");
    f.strMsgCas2("Segunda");
    f.Show();
    const auto t = textos(f);
    EXPECT_EQ(t[0], "Izenburua");
    EXPECT_EQ(t[5], "Segunda");
    EXPECT_EQ(t[3], "Descripción Modelo - XXX");
    f.Unload();
}

TEST(F_ESCUDO, ShowsTheCoatOfArmsOfTheProgramFolder) {
    korva::testing::ensureQtApp();
    const std::string strAnterior = platform::fs::programFolder();
    platform::fs::setProgramFolder(korva::testing::stageDir());
    {
        F_ESCUDO f;
        f.Show();
        auto& escudo = static_cast<platform::ui::Image&>(f.control("imgEscudo"));
        EXPECT_EQ(escudo.Picture(), korva::testing::stageDir() + "/images/escudo.svg");
        EXPECT_FALSE(static_cast<QLabel*>(escudo.widget())->pixmap().isNull());
        f.Unload();
    }
    platform::fs::setProgramFolder(strAnterior);
}

}  // namespace
}  // namespace korva

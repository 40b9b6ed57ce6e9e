/*
 * Runs the prompt from start to finish without a user or a browser. Each test of the dialogue sets
 * a callback that acts on the shown form, by clicking, ticking or closing it, while
 * booConectarTramanet is still running. The results are then read from three places: the returned
 * answer, the "Mostrar" key in a temporary settings file and the list of addresses caught by the
 * open handler. A separate test checks the picture against a prepared program folder.
 */
#include "dispatch/F_TRAMANET.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "common/KVX_FINI.h"
#include "platform/fs/process.h"
#include "platform/ui/controls.h"
#include "testing/program_folder.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;

class PromptTramanet : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        korva::testing::sink();
        ini = dir.str() + "/QM480_2008.INI";
        // Records the address instead of starting a program, and reports success.
        platform::fs::setOpenHandler([this](const std::string& t) {
            abiertos.push_back(t);
            return true;
        });
    }
    // The handler captures this fixture and the callbacks capture locals of a test, so both are
    // cleared before those objects go away.
    void TearDown() override {
        platform::fs::setOpenHandler({});
        F_TRAMANET::setAlMostrar({});
    }
    // The default "<sin>" cannot be mistaken for a stored "S" or "N", so it shows that the key was
    // never written.
    std::string mostrar() { return KVX_FINI::strLeerClaveINI(ini, "Tramanet", "Mostrar", "<sin>"); }
    // GoogleTest builds a new fixture for each test, so a stored "N" does not silence the prompt
    // in the next one.
    korva::testing::TempDir dir;
    std::string ini;
    std::vector<std::string> abiertos;
};

TEST_F(PromptTramanet, AnswersAndTheRememberedChoice) {
    struct Caso {
        const char* nombre;
        const char* idioma;
        bool marcar;
        int boton;
        bool resultado;
        const char* mostrar;
        const char* direccion;
    };
    // The order matters, as the cases share one settings file: the first stores "S", so the second
    // is still shown, and the second stores "N", which the check after the loop needs.
    const Caso casos[] = {
        {"yes in Spanish", "C", false, 0, true, "S",
         "https://tramanet.example.invalid/login?idioma=es"},
        {"no, do not ask again", " e ", true, 1, false, "N", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        abiertos.clear();
        std::string boton0;
        F_TRAMANET::setAlMostrar([&](F_TRAMANET& p) {
            // The caption is read before the click, because cmd_Click unloads the form.
            boton0 = p.cmd(0).Caption();
            if (c.marcar) p.chk().setValue(ui::vbChecked);
            p.cmd_Click(c.boton);
        });
        F_TRAMANET p;
        EXPECT_EQ(p.booConectarTramanet(c.idioma, "", "", "", ini), c.resultado);
        EXPECT_EQ(boton0, std::string(c.idioma) == "C" ? "&Sí" : "&Bai");
        EXPECT_EQ(mostrar(), c.mostrar);
        EXPECT_EQ(abiertos.size(), c.direccion ? 1u : 0u);
        if (c.direccion) {
            EXPECT_EQ(abiertos[0], c.direccion);
        }
    }
    // Once switched off, the prompt is not shown and nothing is written.
    bool mostrado = false;
    F_TRAMANET::setAlMostrar([&](F_TRAMANET&) { mostrado = true; });
    F_TRAMANET p;
    EXPECT_FALSE(p.booConectarTramanet("C", "", "", "", ini));
    EXPECT_FALSE(mostrado);
    EXPECT_EQ(mostrar(), "N");
}

TEST_F(PromptTramanet, OnlyAWebAddressFromTheSettingsIsOpened) {
    // One usable address, one program path and a hidden tick box; the lower-case "n" also checks
    // that case is ignored.
    KVX_FINI::EscribirClaveINI(ini, "Tramanet", "WWWEus", "https://beste.example.invalid/sarrera");
    KVX_FINI::EscribirClaveINI(ini, "Tramanet", "WWWCas", "/usr/bin/xterm");
    KVX_FINI::EscribirClaveINI(ini, "Tramanet", "MostrarCheck", "n");
    bool checkVisible = true;
    F_TRAMANET::setAlMostrar([&](F_TRAMANET& p) {
        checkVisible = p.chk().Visible();
        p.chk().setValue(ui::vbChecked);  // a hidden box is never taken as ticked
        p.cmd_Click(0);
    });
    F_TRAMANET eus;
    EXPECT_TRUE(eus.booConectarTramanet("E", "", "", "", ini));
    F_TRAMANET cas;
    // "EUS" is not "E", so the Spanish address is used; its setting was refused, hence the
    // built-in page in the list below.
    EXPECT_TRUE(cas.booConectarTramanet("EUS", "Pregunta", "", "", ini));
    EXPECT_FALSE(checkVisible);
    EXPECT_EQ(abiertos,
              (std::vector<std::string>{"https://beste.example.invalid/sarrera",
                                        "https://tramanet.example.invalid/login?idioma=es"}));
    EXPECT_EQ(mostrar(), "S");
}

TEST_F(PromptTramanet, ClosingWithoutAButtonWritesNothing) {
    struct Caso {
        const char* nombre;
        std::function<void(F_TRAMANET&)> cerrar;
    };
    const Caso casos[] = {
        {"unloaded", [](F_TRAMANET& p) { p.Unload(); }},
        {"Escape on a button",
         [](F_TRAMANET& p) { QTest::keyClick(p.cmd(0).widget(), Qt::Key_Escape); }},
        {"Escape on the tick box",
         [](F_TRAMANET& p) { QTest::keyClick(p.chk().widget(), Qt::Key_Escape); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        bool cerrado = false;
        F_TRAMANET::setAlMostrar([&](F_TRAMANET& p) {
            // Ticked first so that a wrongly stored choice would show up as "N" instead of
            // "<sin>".
            p.chk().setValue(ui::vbChecked);
            c.cerrar(p);
            cerrado = !p.isLoaded();
            if (!cerrado) p.Unload();  // so that the wait ends
        });
        F_TRAMANET p;
        EXPECT_FALSE(p.booConectarTramanet("C", "", "", "", ini));
        EXPECT_TRUE(cerrado);
        EXPECT_EQ(mostrar(), "<sin>");
        EXPECT_TRUE(abiertos.empty());
    }
}

}  // namespace
}  // namespace korva

namespace korva {
namespace {

// The question shows the online service's picture beside it.
TEST(PromptTramanetIcono, TheQuestionHasThePicture) {
    korva::testing::ensureQtApp();
    korva::testing::sink();
    const std::string svg =
        korva::testing::readFile(korva::testing::stageDir() + "/images/internet.svg");
    // Stops here if the picture could not be read, as the comparison below would then prove
    // nothing.
    ASSERT_FALSE(svg.empty());
    // Must exist before the form is created, because the constructor looks for the picture.
    korva::testing::ReadOnlyProgramFolder carpeta({{"images/internet.svg", svg}});
    F_TRAMANET p;
    auto& icono = static_cast<platform::ui::Image&>(p.control("imgIcono"));
    EXPECT_EQ(icono.Picture(), carpeta.str() + "/images/internet.svg");
}

}  // namespace
}  // namespace korva

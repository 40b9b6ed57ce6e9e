// The main program's own windows show their captions whole, in both languages, with the
// program's font: the main window, the contact, description, installation type, network
// folder and folder chooser windows.
#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "desk/B_Utilidades_Comun.h"
#include "shell/F_ATTCON.h"
#include "shell/F_ESCUDO.h"
#include "shell/F_RED.h"
#include "shell/F_RUTA_BD.h"
#include "shell/F_SELECDIRECT.h"
#include "shell/Mdi.h"
#include "shell/Mdi_testing.h"
#include "testing/captions.h"

namespace korva {
namespace {

using korva::testing::expectCaptionsWhole;

class TextosVentanasShell : public shell_test::PantallasTest {
protected:
    void SetUp() override {
        PantallasTest::SetUp();
        QApplication::setQuitOnLastWindowClosed(false);
        m_version = B_Utilidades_Comun::versionPrograma();
        B_Utilidades_Comun::setVersionPrograma({1, 0, 0});
        const char* h = std::getenv("HOME");
        m_home = h ? h : "";
        setenv("HOME", dir.str().c_str(), 1);
        // The pictures of the staged program folder, which the windows show.
        std::filesystem::create_directory_symlink(korva::testing::stageDir() + "/images",
                                                  dir.str() + "/images");
    }
    void TearDown() override {
        setenv("HOME", m_home.c_str(), 1);
        B_Utilidades_Comun::setVersionPrograma(m_version);
        PantallasTest::TearDown();
    }
    korva::testing::ProgramFont fuente;

private:
    B_Utilidades_Comun::VersionPrograma m_version;
    std::string m_home;
};

TEST_F(TextosVentanasShell, EveryWindowShowsItsCaptionsWhole) {
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        {
            Mdi f;
            f.strIdioma(idioma);
            f.Load();
            expectCaptionsWhole(f, std::string("Mdi_") + idioma);
        }
        for (bool booModoLV : {true, false}) {
            F_ATTCON f;
            f.strIdioma(idioma);
            f.booModoLV(booModoLV);
            f.Show();
            expectCaptionsWhole(f, std::string("F_ATTCON_") + idioma);
            f.Unload();
        }
        {
            F_SELECDIRECT f;
            f.strIdioma = idioma;
            f.Load();
            expectCaptionsWhole(f, std::string("F_SELECDIRECT_") + idioma);
            f.Unload();
        }
    }
    // These show the same texts whatever the user's language.
    {
        F_ESCUDO f;
        f.Show();
        expectCaptionsWhole(f, "F_ESCUDO");
        f.Unload();
    }
    {
        F_RED f;
        f.Load();
        expectCaptionsWhole(f, "F_RED");
        f.Unload();
    }
    {
        F_RUTA_BD f;
        f.Load();
        expectCaptionsWhole(f, "F_RUTA_BD");
        f.Unload();
    }
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace korva

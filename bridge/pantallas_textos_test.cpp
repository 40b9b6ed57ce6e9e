// The application settings show their captions whole, in both languages, with the program's
// font: every panel of the settings dialog and its folder picker (the update wizard's steps
// are checked beside its own tests, which have its server).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <span>

#include "bridge/B_MAIN.h"
#include "bridge/F_APP_PARAM.h"
#include "bridge/F_ESC_CARPETA.h"
#include "bridge/clsGesMsgDll.h"
#include "testing/captions.h"
#include "testing/support.h"

namespace korva {
namespace {

using korva::testing::expectCaptionsWhole;

// Points HOME at a temporary folder while a test runs, so a window that looks up HOME finds the
// folder made here.
class TextosVentanasBridge : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        // The value is copied into m_home before setenv runs, because setenv may invalidate the
        // pointer that getenv returned.
        const char* h = std::getenv("HOME");
        m_home = h ? h : "";
        setenv("HOME", dir.str().c_str(), 1);
        std::filesystem::create_directories(dir.str() + "/prog");
        std::filesystem::create_directories(dir.str() + "/datos");
    }
    // Runs before the members are destroyed, so HOME has stopped naming the temporary folder by
    // the time dir goes away.
    void TearDown() override { setenv("HOME", m_home.c_str(), 1); }
    // Builds a message object for one language holding a single group of captions, enough for the
    // one window under test.
    static std::shared_ptr<clsGesMsgDll> mensajes(const std::string& p_strIdioma,
                                                  const char* p_strGrupo,
                                                  std::span<const B_MAIN::FilaMensaje> p_filas) {
        auto m = std::make_shared<clsGesMsgDll>();
        m->strIdioma = p_strIdioma;
        B_MAIN::CargarGrupo(*m, p_strGrupo, p_filas);
        return m;
    }

    korva::testing::TempDir dir;
    korva::testing::ProgramFont fuente;
    korva::testing::ProgramFolder programa;
    platform::ui::ScriptedSink* box = nullptr;

private:
    std::string m_home;
};

// Each window lives in its own block and is unloaded there, so two windows are never open
// together.
TEST_F(TextosVentanasBridge, EveryWindowShowsItsCaptionsWhole) {
    for (const std::string idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        {
            F_APP_PARAM f;
            f.objGesMsg = mensajes(idioma, "PARSAPP", B_MAIN::filasPARSAPP());
            f.strIni = dir.str() + "/prog/QM480_2008.INI";
            f.strBaseDatosRed = dir.str() + "/prog/QM480N08.MDB";
            f.strBaseDatosEscritura = dir.str() + "/datos/QM480W08.MDB";
            f.strArchivoExe = dir.str() + "/prog/Korvadesk";
            f.lngAppMajor = 1;
            f.lngAppMinor = 2;
            f.lngAppRevision = 3;
            f.Show();
            // Options 0 to 3 are selected in turn before their captions are measured; the name
            // passed along tells them apart, such as F_APP_PARAM_E2 for option 2 in language E.
            for (int32_t opcion = 0; opcion < 4; ++opcion) {
                SCOPED_TRACE(opcion);
                f.SeleccionarOpcion(opcion);
                expectCaptionsWhole(f, "F_APP_PARAM_" + idioma + std::to_string(opcion));
            }
            f.Unload();
        }
        {
            F_ESC_CARPETA f;
            f.strIdioma = idioma;
            f.strCarpeta = dir.str();
            f.Show();
            expectCaptionsWhole(f, "F_ESC_CARPETA_" + idioma);
            f.Unload();
        }
    }
    // The sink gathers boxes from both languages, so one check at the end covers the whole run.
    EXPECT_TRUE(box->shown().empty());
}

}  // namespace
}  // namespace korva

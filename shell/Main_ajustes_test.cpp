// The start-up and the user's own settings: the program folder's settings file is a template
// that no start writes, and each user keeps his settings in a copy of his own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/clsGestorRed.h"
#include "platform/ini/ini.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "shell/Main.h"
#include "shell/Mdi.h"
#include "shell/shell_testing.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;
namespace ui = platform::ui;
using korva::testing::ScopedEnv;
using shell_test::CarpetaPrograma;
using shell_test::DialogosGuion;

// Every file of a folder, by name, with its content.
std::map<std::string, std::string> contenido(const std::string& p_strCarpeta) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::directory_iterator(p_strCarpeta))
        r[e.path().filename().string()] =
            e.is_regular_file() ? korva::testing::readFile(e.path().string()) : "<carpeta>";
    return r;
}

class AjustesUsuarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        dialogos = std::make_shared<DialogosGuion>();
        ClsConfInstalacion::setDialogos(dialogos);
    }
    void TearDown() override {
        Terminar();
        ClsConfInstalacion::setDialogos(nullptr);
    }
    // One start as the user sees it: the question of a first start about the previous year's
    // data is answered No. Whether the main window opened.
    bool booArrancar() {
        korva::testing::sink().answer(ui::vbNo);
        QM480_MAIN::Main();
        return QM480_MAIN::frmPrincipal() != nullptr;
    }
    // The user chooses Basque in the main window's menu.
    static void EnEuskera() {
        auto& menu = static_cast<ui::Menu&>(QM480_MAIN::frmPrincipal()->control("mnuIdEus"));
        menu.action()->trigger();
    }
    // The end of the run: the main window, the services and the user slot go.
    static void Terminar() {
        QM480_MAIN::LiberarVentanaPrincipal();
        QM480_MAIN::LiberarObjetosGlobales();
        globals().objGestorRed.reset();
    }

    std::shared_ptr<DialogosGuion> dialogos;
};

// An installation that users may not write: no start writes into it, and the first start's
// question is asked once.
TEST_F(AjustesUsuarioTest, AReadOnlyProgramFolderAsksTheFirstRunQuestionOnlyOnce) {
    CarpetaPrograma prog;
    const auto antes = contenido(prog.carpeta);
    for (const auto& e : fs::directory_iterator(prog.carpeta))
        fs::permissions(e.path(),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    fs::permissions(prog.carpeta,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    EXPECT_TRUE(booArrancar());
    Terminar();
    EXPECT_TRUE(booArrancar());
    Terminar();

    fs::permissions(prog.carpeta, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(dialogos->vecesRed, 1);
    EXPECT_EQ(contenido(prog.carpeta), antes);
    EXPECT_EQ(ini::readString(prog.ini(), "Instalacion", "PrimeraVez", ""), "N");
    EXPECT_EQ(prog.ini().rfind(prog.carpeta, 0), std::string::npos);
}

// A rebuild or an update stages the template again, changed or not: the user's settings stay.
TEST_F(AjustesUsuarioTest, ANewTemplateLeavesTheUsersSettingsAsTheyWere) {
    CarpetaPrograma prog;
    ASSERT_TRUE(booArrancar());
    EnEuskera();
    Terminar();
    ASSERT_EQ(dialogos->vecesRed, 1);

    const std::string fuente = korva::testing::sourceDir() + "/data/QM480_2008.INI";
    fs::remove(prog.plantilla());
    fs::copy_file(fuente, prog.plantilla());
    ini::writeString(prog.plantilla(), "Opciones", "Idioma", "C");
    ini::writeString(prog.plantilla(), "Nueva", "Clave", "1");

    ASSERT_TRUE(booArrancar());
    EXPECT_EQ(dialogos->vecesRed, 1);
    EXPECT_EQ(QM480_MAIN::frmPrincipal()->strIdioma(), "E");
    EXPECT_EQ(ini::readString(prog.ini(), "Instalacion", "PrimeraVez", ""), "N");
    EXPECT_EQ(ini::readString(prog.plantilla(), "Instalacion", "PrimeraVez", "<ninguno>"),
              "<ninguno>");
}

// Two accounts on one installation, each with its own settings (and its own local data).
TEST_F(AjustesUsuarioTest, TwoUsersKeepTheirOwnSettings) {
    CarpetaPrograma prog;
    korva::testing::TempDir a, b;
    auto comoUsuario = [&](const korva::testing::TempDir& p_Usuario, auto&& p_fn) {
        ScopedEnv config("XDG_CONFIG_HOME", p_Usuario.str() + "/config");
        ScopedEnv datos("XDG_DATA_HOME", p_Usuario.str() + "/datos");
        p_fn();
        Terminar();
    };

    comoUsuario(a, [&] {
        ASSERT_TRUE(booArrancar());
        EnEuskera();
    });
    EXPECT_EQ(dialogos->vecesRed, 1);
    comoUsuario(b, [&] {
        ASSERT_TRUE(booArrancar());
        EXPECT_EQ(dialogos->vecesRed, 2) << "the other user's first start";
        EXPECT_EQ(QM480_MAIN::frmPrincipal()->strIdioma(), "C");
        EXPECT_EQ(globals().strCarpetaTrabajo, b.str() + "/datos/korva");
    });
    comoUsuario(a, [&] {
        ASSERT_TRUE(booArrancar());
        EXPECT_EQ(dialogos->vecesRed, 2);
        EXPECT_EQ(QM480_MAIN::frmPrincipal()->strIdioma(), "E");
        EXPECT_EQ(globals().strFicheroINI, a.str() + "/config/korva/QM480_2008.INI");
    });
    EXPECT_EQ(ini::readString(prog.plantilla(), "Opciones", "Idioma", ""), "C");
}

}  // namespace
}  // namespace korva

/*
 * Checks the installation type window in two ways: by driving the form directly, and by letting
 * ClsConfInstalacion open its real windows while callbacks press the buttons. The direct test
 * compares booRed after accepting each option and after closing from the window menu. The second
 * follows the choice through to the INI file and the copied database.
 */
#include "shell/F_RED.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ini/ini.h"
#include "platform/ui/controls.h"
#include "shell/shell_testing.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using shell_test::CuandoSeMuestre;
using shell_test::Pulsar;

class FRedTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        boxes = &korva::testing::sink();
    }
    ui::ScriptedSink* boxes = nullptr;
};

TEST_F(FRedTest, ContinueReportsTheChosenTypeAndClosingReportsLocal) {
    {
        F_RED f;
        f.Load();
        EXPECT_EQ(f.Caption(), "");
        EXPECT_TRUE(f.control("optRed", 0).Value().toBool());
        EXPECT_EQ(f.control("optRed", 1).Caption(), "Instalación en Red");
        // Accepts with the option that was preselected, so no choice is made first.
        f.Cmd_Click();
        EXPECT_FALSE(f.booRed);
        EXPECT_FALSE(f.isLoaded());
    }
    {
        F_RED f;
        f.Load();
        f.control("optRed", 1).setValue(true);
        EXPECT_FALSE(f.control("optRed", 0).Value().toBool());
        f.Cmd_Click();
        EXPECT_TRUE(f.booRed);
    }
    {
        F_RED f;
        f.Load();
        // The network option is selected here too, which shows that booRed depends on Cmd_Click
        // having run and not on the option's state.
        f.control("optRed", 1).setValue(true);
        f.Unload(ui::vbFormControlMenu);
        EXPECT_FALSE(f.booRed);
    }
}

// The installation configuration's own windows: the network type, then a folder typed in.
TEST_F(FRedTest, TheFirstRunChoiceGoesThroughTheWindows) {
    shell_test::CarpetaPrograma prog;
    ClsConfInstalacion::setDialogos(nullptr);
    korva::testing::TempDir otra;
    const std::string carpeta = otra.str() + "/Red";
    // The callback is registered before booCompletarInstalacion because that call opens modal
    // windows and does not return until they close. Each callback recognises its window by the
    // controls it finds: two radio buttons here, one line edit in the next.
    CuandoSeMuestre([carpeta](QWidget& w) {
        auto opciones = w.findChildren<QRadioButton*>();
        if (opciones.size() != 2) return false;
        opciones[1]->click();
        if (!Pulsar("Continuar")(w)) return false;
        // The folder window comes after this one, so its callback is registered once "Continuar"
        // has been pressed.
        CuandoSeMuestre([carpeta](QWidget& v) {
            auto cajas = v.findChildren<QLineEdit*>();
            if (cajas.size() != 1) return false;
            cajas[0]->setText(QString::fromStdString(carpeta));
            return Pulsar("&Aceptar")(v);
        });
        return true;
    });
    ClsConfInstalacion c;
    c.StrFicheroINI = prog.ini();
    c.AgregarArchivosRed(prog.ruta("QM480N08.MDB"));
    c.lngVersionBD = 0;  // stops after the choice
    EXPECT_FALSE(c.booCompletarInstalacion());
    // The type and the folder are already stored although the call returned false.
    EXPECT_EQ(platform::ini::readString(prog.ini(), "Instalacion", "TipoInstalacion", ""), "RED");
    EXPECT_EQ(platform::ini::readString(prog.ini(), "Instalacion", "CarpetaRed", ""), carpeta);
    EXPECT_TRUE(std::filesystem::exists(carpeta + "/QM480N08.MDB"));
}

}  // namespace
}  // namespace korva

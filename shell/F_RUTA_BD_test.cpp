/*
 * Runs the folder entry window against temporary folders, with HOME redirected so that "~" and the
 * chooser resolve inside them. One test takes a table of typed texts through "&Aceptar" and
 * compares the result fields, the message box and whether the window stayed open. The other uses
 * "Examinar" with the chooser cancelled and then accepted.
 */
#include "shell/F_RUTA_BD.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ui/controls.h"
#include "shell/shell_testing.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using shell_test::CuandoSeMuestre;
using shell_test::Pulsar;

class FRutaBDTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        boxes = &korva::testing::sink();
    }
    ui::ScriptedSink* boxes = nullptr;
};

TEST_F(FRutaBDTest, TheFolderIsTrimmedCreatedAndKeptWithoutItsFinalSlash) {
    korva::testing::TempDir dir;
    struct Caso {
        std::string texto;
        bool aceptado;
        std::string ruta;
        std::string mensaje;
        std::string titulo;
    };
    // A plain file where a folder would be needed, so that creating "fichero/sub" must fail.
    dir.write("fichero", "x");
    // The blank text expects the application title because that message is raised with an empty
    // title; the other messages carry their own. The "~/Korva/Red/" case also needs several
    // missing levels created, since the redirected home does not exist yet.
    const Caso casos[] = {
        {"   ", false, "", "Debe especificar la ruta.", "Declaración y Liquidación"},
        {" " + dir.str() + "/Red/Datos/ ", true, dir.str() + "/Red/Datos", "", ""},
        {dir.str() + "/fichero/sub", false, "",
         "No se ha podido crear la carpeta " + dir.str() + "/fichero/sub", "Buscar Base de Datos"},
        // A relative folder would follow wherever the program was started from.
        {"Datos/Red", false, "", "La ruta debe ser completa: debe empezar por \"/\".",
         "Buscar Base de Datos"},
        {"~/Korva/Red/", true, dir.str() + "/home/Korva/Red", "", ""},
    };
    const char* home = std::getenv("HOME");
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    const std::string homeAnterior = home ? home : "";
    setenv("HOME", (dir.str() + "/home").c_str(), 1);
    ui::setAppTitle("Declaración y Liquidación");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Taken again for each case so that the boxes counted below belong to this case alone.
        boxes = &korva::testing::sink();
        F_RUTA_BD f;
        f.Load();
        f.control("Txt").setText(c.texto);
        f.Cmd_Click(1);
        EXPECT_EQ(f.booAceptado, c.aceptado);
        EXPECT_EQ(f.strRuta, c.ruta);
        // An accepted folder closes the window; a refused one keeps it open.
        EXPECT_EQ(f.isLoaded(), !c.aceptado);
        if (c.aceptado) {
            EXPECT_TRUE(std::filesystem::is_directory(c.ruta));
        }
        if (c.mensaje.empty()) {
            EXPECT_TRUE(boxes->shown().empty());
        } else {
            ASSERT_EQ(boxes->shown().size(), 1u);
            EXPECT_EQ(boxes->shown()[0].text, c.mensaje);
            EXPECT_EQ(boxes->shown()[0].title, c.titulo);
            EXPECT_EQ(boxes->shown()[0].style, ui::vbInformation);
        }
        // Cancelling after a refusal must close the window and still report nothing accepted.
        if (f.isLoaded()) {
            f.Cmd_Click(2);
            EXPECT_FALSE(f.booAceptado);
            EXPECT_FALSE(f.isLoaded());
        }
    }
    setenv("HOME", homeAnterior.c_str(), 1);
}

TEST_F(FRutaBDTest, BrowseFillsTheBoxWithTheChosenFolder) {
    korva::testing::TempDir dir;
    std::filesystem::create_directories(dir.str() + "/Compartida");
    F_RUTA_BD f;
    f.Load();
    // A recognisable text, to tell a box left untouched from one that was cleared.
    f.control("Txt").setText("lo que había");
    // The chooser opens on the home folder; cancelled, the box keeps its text.
    CuandoSeMuestre(Pulsar("Cancelar"));
    f.Cmd_Click(0);
    EXPECT_EQ(f.control("Txt").Text(), "lo que había");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // The chooser opens on HOME, so pointing it at the temporary folder makes "Seleccionar" return
    // that folder without any navigation.
    setenv("HOME", dir.str().c_str(), 1);
    CuandoSeMuestre(Pulsar("Seleccionar"));
    f.Cmd_Click(0);
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(f.control("Txt").Text(), dir.str());
    // Browsing fills the box but does not accept the folder.
    EXPECT_FALSE(f.booAceptado);
    f.Cmd_Click(2);
}

}  // namespace
}  // namespace korva

#include "vault/F_GUARDAR.h"

#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "testing/support.h"
#include "vault/F_ELEGIR.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using korva::testing::TempDir;

// Both dialogs, on the one window they are made on.
template <class T>
class DialogoCopiaTest : public ::testing::Test {};
using Dialogos = ::testing::Types<F_GUARDAR, F_ELEGIR>;
TYPED_TEST_SUITE(DialogoCopiaTest, Dialogos);

// The copies are in the data folder, inside the home folder: the box of starting points
// names the data folder, not the home folder that holds it, at every load.
TYPED_TEST(DialogoCopiaTest, OpenOnTheFolderOfTheCopiesAndTheirBoxNamesIt) {
    korva::testing::ensureQtApp();
    korva::testing::sink();
    TempDir dir;
    dir.write("datos/korva/Tramanet/x.txt", "x");
    korva::testing::ScopedEnv home("HOME", dir.str());
    const std::string datos = dir.str() + "/datos/korva";
    TypeParam dlg;
    dlg.strPathDefecto = datos + "/";
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        dlg.Load();
        auto& unidad = static_cast<ui::ComboBox&>(dlg.control("Unidad"));
        auto& carpetas = static_cast<ui::ListBox&>(dlg.control("Carpeta"));
        EXPECT_EQ(dlg.strCarpetaActual(), datos);
        EXPECT_EQ(unidad.Text(), datos);
        ASSERT_EQ(unidad.ListCount(), 3);
        EXPECT_EQ(unidad.List(0), "/");
        EXPECT_EQ(unidad.List(1), dir.str());
        // Up out of the data folder: the home folder is the nearest starting point.
        carpetas.setListIndex(0);
        dlg.Carpeta_Click();
        EXPECT_EQ(dlg.strCarpetaActual(), dir.str() + "/datos");
        EXPECT_EQ(unidad.Text(), dir.str());
        // Its own starting point leads back to the copies.
        unidad.setListIndex(2);
        dlg.Unidad_Change();
        EXPECT_EQ(dlg.strCarpetaActual(), datos);
        EXPECT_EQ(unidad.Text(), datos);
        dlg.Unload();
    }
    // A folder that cannot be listed adds no starting point; the home folder is shown.
    TypeParam otro;
    otro.strPathDefecto = dir.str() + "/no existe";
    otro.Load();
    auto& unidad = static_cast<ui::ComboBox&>(otro.control("Unidad"));
    EXPECT_EQ(unidad.ListCount(), 2);
    otro.Unload();
}

TEST(F_GUARDAR, TheChosenNameEndsInKVO) {
    struct Caso {
        const char *carpeta, *nombre, *ruta;
    };
    const Caso kCasos[] = {
        {"/datos", "Copia Seguridad 110 2009", "/datos/Copia Seguridad 110 2009.KVO"},
        {"/datos/", "copia.v1.txt", "/datos/copia.KVO"},
        {"/", "copia", "/copia.KVO"},
        {"/datos", "", "/datos/"},
        {"", "copia.kvo", "copia.KVO"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.ruta);
        EXPECT_EQ(F_GUARDAR::strNombreElegido(c.carpeta, c.nombre), c.ruta);
    }
}

TEST(F_GUARDAR, AcceptGivesTheFolderShownAndTheNameCancelGivesNothing) {
    korva::testing::ensureQtApp();
    korva::testing::sink();
    TempDir dir;
    dir.write("sub/x.txt", "x");
    {
        F_GUARDAR dlg;
        dlg.strPathDefecto = dir.str();
        dlg.strArchivoDefecto = "Copia Seguridad 110 2009";
        dlg.Load();
        EXPECT_EQ(dlg.Caption(), "Indicar el nombre del fichero donde crear la copia de seguridad");
        EXPECT_EQ(dlg.control("cmd", 0).Caption(), "&Aceptar");
        auto& carpetas = static_cast<ui::ListBox&>(dlg.control("Carpeta"));
        ASSERT_EQ(carpetas.ListCount(), 2);
        EXPECT_EQ(carpetas.List(1), "sub");
        auto& nombre = static_cast<ui::TextBox&>(dlg.control("txtArchivo"));
        EXPECT_EQ(nombre.Text(), "Copia Seguridad 110 2009");
        EXPECT_TRUE(dlg.control("cmd", 0).Enabled());
        nombre.setText("  ");
        dlg.txtArchivo_Change();
        EXPECT_FALSE(dlg.control("cmd", 0).Enabled());
        nombre.setText(" nueva ");
        dlg.txtArchivo_Change();
        EXPECT_TRUE(dlg.control("cmd", 0).Enabled());
        // Into the sub-folder and back out through "..".
        carpetas.setListIndex(1);
        dlg.Carpeta_Click();
        EXPECT_EQ(dlg.strCarpetaActual(), dir.str() + "/sub");
        carpetas.setListIndex(0);
        dlg.Carpeta_Click();
        EXPECT_EQ(dlg.strCarpetaActual(), dir.str());
        dlg.cmd_Click(0);
        EXPECT_TRUE(dlg.booAceptar);
        EXPECT_EQ(dlg.strArchivoEscogido(), dir.str() + "/nueva.KVO");
    }
    F_GUARDAR dlg;
    dlg.strIdioma = "E";
    dlg.strPathDefecto = dir.str();
    dlg.Load();
    EXPECT_EQ(dlg.Caption(), "Adierazi segurtasun kopia gordeko den fitxategiaren izena");
    EXPECT_EQ(dlg.control("cmd", 1).Caption(), "&Ezeztatu");
    dlg.cmd_Click(1);
    EXPECT_FALSE(dlg.booAceptar);
    EXPECT_EQ(dlg.strArchivoEscogido(), "");
}

}  // namespace
}  // namespace korva

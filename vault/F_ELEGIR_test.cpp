/*
 * Checks the dialog against small folders built for each test. The first two tests set list rows
 * and call the handlers directly after Load, without showing the window; the last shows it and
 * sends real key presses, so the wiring from control to handler is covered as well. In all of them
 * button 0 accepts and button 1 cancels, and the result is read through strArchivoEscogido.
 */
#include "vault/F_ELEGIR.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using korva::testing::TempDir;

TEST(F_ELEGIR, TheFiltersComeFirstThenAllFilesAndTheListFollowsThem) {
    korva::testing::ensureQtApp();
    korva::testing::sink();
    TempDir dir;
    dir.write("A.KVO", "a");
    dir.write("b.kvo", "b");
    dir.write("notas.txt", "n");
    // Lies one level down, so it must not appear in the list of the starting folder.
    dir.write("otra/C.KVO", "c");
    F_ELEGIR dlg;
    dlg.strPathDefecto = dir.str();
    // Filters have to be added before Load, which fills the box from them.
    dlg.AddExtension("*.KVO", "Copia de seguridad", "Segurtasun  kopia");
    dlg.Load();
    EXPECT_EQ(dlg.Caption(), "Seleccionar el fichero de copia de seguridad para restaurar");
    auto& filtros = static_cast<ui::ComboBox&>(dlg.control("cboExtension"));
    ASSERT_EQ(filtros.ListCount(), 2);
    EXPECT_EQ(filtros.List(0), "Copia de seguridad (*.KVO)");
    EXPECT_EQ(filtros.List(1), "Todos los archivos (*.*)");
    auto& archivos = static_cast<ui::ListBox&>(dlg.control("Archivo"));
    auto lista = [&] {
        std::vector<std::string> out;
        for (int32_t i = 0; i < archivos.ListCount(); ++i) out.push_back(archivos.List(i));
        return out;
    };
    // b.kvo is listed under "*.KVO", so the pattern ignores case.
    EXPECT_EQ(lista(), (std::vector<std::string>{"A.KVO", "b.kvo"}));
    EXPECT_FALSE(dlg.control("cmd", 0).Enabled());
    filtros.setListIndex(1);
    // Called outright after the row is set, so the check doesn't rest on a row set from code
    // raising a click.
    dlg.cboExtension_Click();
    EXPECT_EQ(lista(), (std::vector<std::string>{"A.KVO", "b.kvo", "notas.txt"}));
    filtros.setListIndex(0);
    dlg.cboExtension_Click();
    // Back under "*.KVO" the rows are A.KVO and b.kvo, so row 1 is b.kvo.
    archivos.setListIndex(1);
    dlg.Archivo_Click();
    EXPECT_TRUE(dlg.control("cmd", 0).Enabled());
    dlg.Cmd_Click(0);
    EXPECT_EQ(dlg.strArchivoEscogido(), dir.str() + "/b.kvo");
}

TEST(F_ELEGIR, WithoutFiltersAllFilesAreOfferedAndAFolderWithoutFileGivesItsPath) {
    korva::testing::ensureQtApp();
    korva::testing::sink();
    TempDir dir;
    dir.write("otra/C.KVO", "c");
    F_ELEGIR dlg;
    // "E" selects the Basque text for the descriptions; another value, such as the default, gives
    // the Spanish one.
    dlg.strIdioma = "E";
    dlg.strPathDefecto = dir.str();
    dlg.Load();
    auto& filtros = static_cast<ui::ComboBox&>(dlg.control("cboExtension"));
    ASSERT_EQ(filtros.ListCount(), 1);
    EXPECT_EQ(filtros.List(0), "Artxibo Guztiak (*.*)");
    EXPECT_EQ(dlg.strPatron(), "*.*");
    auto& carpetas = static_cast<ui::ListBox&>(dlg.control("Carpeta"));
    // Row 0 of the folder list is "..", so the first sub-folder is row 1.
    carpetas.setListIndex(1);
    dlg.Carpeta_Click();
    EXPECT_EQ(dlg.strCarpetaActual(), dir.str() + "/otra");
    // Calling the handler directly gets past the disabled button, which is how accepting with no
    // file can be tested: the path is the folder with its final "/".
    dlg.Cmd_Click(0);
    EXPECT_EQ(dlg.strArchivoEscogido(), dir.str() + "/otra/");
    F_ELEGIR cancelado;
    cancelado.Load();
    // A cancel gives an empty path, unlike the accept without a file above, which still gives the
    // folder.
    cancelado.Cmd_Click(1);
    EXPECT_EQ(cancelado.strArchivoEscogido(), "");
}

// By the keys alone: Down in the file list chooses the first copy and enables Aceptar, and
// Enter accepts it. In the folder list the keys move without opening a folder; Enter opens
// the folder they reached.
TEST(F_ELEGIR, ACopyIsChosenAndAFolderOpenedWithTheKeys) {
    korva::testing::ensureQtApp();
    korva::testing::sink();
    TempDir dir;
    dir.write("A.KVO", "a");
    dir.write("b.kvo", "b");
    dir.write("otra/C.KVO", "c");
    {
        F_ELEGIR dlg;
        dlg.strPathDefecto = dir.str();
        dlg.AddExtension("*.KVO", "Copia de seguridad", "Segurtasun  kopia");
        dlg.Show(ui::vbModeless);
        // Key presses and focus need an active window, so it is activated before the list takes
        // the focus.
        QApplication::setActiveWindow(dlg.window());
        QWidget* carpetas = dlg.control("Carpeta").widget();
        carpetas->setFocus();
        QTest::keyClick(carpetas, Qt::Key_Down);
        // The first Down reaches ".." and the second "otra"; neither may change the current
        // folder.
        QTest::keyClick(carpetas, Qt::Key_Down);
        EXPECT_EQ(dlg.strCarpetaActual(), dir.str()) << "a key opened a folder";
        EXPECT_EQ(static_cast<ui::ListBox&>(dlg.control("Carpeta")).Text(), "otra");
        QTest::keyClick(carpetas, Qt::Key_Return);
        EXPECT_EQ(dlg.strCarpetaActual(), dir.str() + "/otra");
        // Enter in the folder list must open the folder only, not press Aceptar and close the
        // dialog.
        EXPECT_TRUE(dlg.Visible());
        dlg.Unload();
    }
    F_ELEGIR dlg;
    dlg.strPathDefecto = dir.str();
    dlg.AddExtension("*.KVO", "Copia de seguridad", "Segurtasun  kopia");
    dlg.Show(ui::vbModeless);
    QApplication::setActiveWindow(dlg.window());
    QWidget* archivos = dlg.control("Archivo").widget();
    archivos->setFocus();
    // Pending events from showing and focusing run first, so the next check proves that focus
    // alone picks no file.
    QApplication::processEvents();
    EXPECT_FALSE(dlg.control("cmd", 0).Enabled());
    QTest::keyClick(archivos, Qt::Key_Down);
    EXPECT_TRUE(dlg.control("cmd", 0).Enabled());
    // In the file list, Enter accepts the dialog with the row that Down reached, A.KVO.
    QTest::keyClick(archivos, Qt::Key_Return);
    EXPECT_TRUE(dlg.booAceptar);
    EXPECT_EQ(dlg.strArchivoEscogido(), dir.str() + "/A.KVO");
}

}  // namespace
}  // namespace korva

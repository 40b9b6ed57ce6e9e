/*
 * Checks path resolution and the copying of missing files against real files in a temporary
 * folder. The fixture makes a subfolder of it the program folder, and each test writes the
 * settings it needs there before calling the class. Results are read back from the disk, from the
 * return value and from the message boxes that the scripted sink recorded, so a silent failure can
 * be told from a reported one.
 */
#include "shell/clsInstalacion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "desk/KVX_FIC.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/ui/messagebox.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;
using korva::testing::readFile;

class InstalacionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program folder outlives a single test, so the previous one is kept here and put back
        // in TearDown.
        m_previa = platform::fs::programFolder();
        programa = dir.str() + "/Prog";
        fs::create_directories(programa);
        platform::fs::setProgramFolder(programa);
        boxes = &korva::testing::sink();
    }
    void TearDown() override { platform::fs::setProgramFolder(m_previa); }
    void clave(const std::string& seccion, const std::string& clave, const std::string& valor) {
        ini::writeString(programa + "/QM480_2008.INI", seccion, clave, valor);
    }

    korva::testing::TempDir dir;
    std::string programa;
    platform::ui::ScriptedSink* boxes = nullptr;

private:
    std::string m_previa;
};

TEST_F(InstalacionTest, ResolvesPlaceholdersAtTheStartOnlyAndKeepsTheCase) {
    const std::string sistema = KVX_FIC::strDirectorioSystem();
    const std::string windows = platform::fs::windowsFolder();
    struct Caso {
        std::string nombre, recortado, resultado;
    };
    // Each case gives the input, the caller's variable after the call (trimmed, placeholder still
    // in it) and the returned path. "($SYSPATH)Lib.so" gains a separator, and a placeholder
    // further along the path is left as it stands.
    const Caso casos[] = {
        {"($APPPATH)/Datos/a.TXT", "($APPPATH)/Datos/a.TXT", programa + "/Datos/a.TXT"},
        {"  ($apppath)/Sub/Fichero.dat ", "($apppath)/Sub/Fichero.dat",
         programa + "/Sub/Fichero.dat"},
        {"($SYSPATH)Lib.so", "($SYSPATH)Lib.so", sistema + "/Lib.so"},
        {"($WinPath) /KVO.INI", "($WinPath) /KVO.INI", windows + "/KVO.INI"},
        {"/otra/($APPPATH)/x", "/otra/($APPPATH)/x", "/otra/($APPPATH)/x"},
        {" relativo.txt ", "relativo.txt", "relativo.txt"},
        {"", "", ""},
    };
    clsInstalacion inst;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A copy, since the call trims its argument in place and the cases are const.
        std::string nombre = c.nombre;
        EXPECT_EQ(inst.strResolverFichero(nombre), c.resultado);
        EXPECT_EQ(nombre, c.recortado);
    }
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(InstalacionTest, WithoutGroupsNothingIsCopied) {
    for (const char* valor : {"", "0"}) {
        SCOPED_TRACE(valor);
        // The empty value writes no key at all, so that round covers a settings file without a
        // count; the other covers an explicit zero.
        if (*valor) clave("Configuracion", "ArchivosInstalacion", valor);
        EXPECT_TRUE(clsInstalacion().booCompletarInstalacion());
        EXPECT_TRUE(boxes->shown().empty());
    }
}

TEST_F(InstalacionTest, CopiesMissingDestinationsUpToTheFirstEmptyOne) {
    const std::string origen = dir.write("Prog/origen.bin", "nuevo");
    const std::string destinos = dir.str() + "/Destinos";
    fs::create_directories(destinos);
    // Its content differs from the source's, so an overwrite would show in the check below.
    const std::string existente = dir.write("Destinos/existente.bin", "antiguo");
    clave("Configuracion", "ArchivosInstalacion", "3");
    // Group 1: two destinations, a gap, then one that is never read.
    clave("ArchivosInstalacion1", "NombreOrigen", "($APPPATH)/origen.bin");
    clave("ArchivosInstalacion1", "NombreDestino1", destinos + "/uno.bin");
    clave("ArchivosInstalacion1", "NombreDestino2", existente);
    // Two spaces count as empty, which ends the group before "cuatro.bin".
    clave("ArchivosInstalacion1", "NombreDestino3", "  ");
    clave("ArchivosInstalacion1", "NombreDestino4", destinos + "/cuatro.bin");
    // Group 2: a source that does not exist.
    clave("ArchivosInstalacion2", "NombreOrigen", "($APPPATH)/no_existe.bin");
    clave("ArchivosInstalacion2", "NombreDestino1", destinos + "/dos.bin");
    // Group 3: a source without destinations.
    clave("ArchivosInstalacion3", "NombreOrigen", origen);

    // True even though group 2's source is missing, as a failed copy is no failure of the whole.
    EXPECT_TRUE(clsInstalacion().booCompletarInstalacion());
    EXPECT_EQ(readFile(destinos + "/uno.bin"), "nuevo");
    EXPECT_EQ(readFile(existente), "antiguo");
    EXPECT_FALSE(fs::exists(destinos + "/cuatro.bin"));
    EXPECT_FALSE(fs::exists(destinos + "/dos.bin"));
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(InstalacionTest, ACountThatIsNotANumberFails) {
    // The source exists and the destination does not, so "copia.bin" would appear if group 1 were
    // processed despite the bad count.
    dir.write("Prog/origen.bin", "x");
    clave("Configuracion", "ArchivosInstalacion", "dos");
    clave("ArchivosInstalacion1", "NombreOrigen", "($APPPATH)/origen.bin");
    clave("ArchivosInstalacion1", "NombreDestino1", "($APPPATH)/copia.bin");
    EXPECT_FALSE(clsInstalacion().booCompletarInstalacion());
    // An assertion that stops the test, because the next checks index the first box.
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].title, "Completar Instalación");
    EXPECT_EQ(boxes->shown()[0].style, platform::ui::vbInformation);
    EXPECT_FALSE(fs::exists(programa + "/copia.bin"));
}

}  // namespace
}  // namespace korva

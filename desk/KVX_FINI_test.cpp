/*
 * Checks the settings-file procedures against real files in temporary folders, and the system
 * folder and the import messages beside them. The settings tests write the input files, call one
 * procedure and compare the result or the file read back. The platform's Windows and program
 * folders are shared by the whole process, so a test that depends on them clears or restores what
 * it uses.
 */
#include "desk/KVX_FINI.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "desk/KVX_BAS.h"
#include "desk/KVX_FIC.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/ui/messagebox.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;

// One setup of the two settings files and the folder expected from it; a null pointer leaves the
// entry or the file out.
struct HelperProgramCase {
    const char* name;
    const char* entry;     // KVO.INI [PROGRAMAS DE AYUDA] RN07; nullptr: none
    const char* settings;  // the other program's QM480_2007.INI; nullptr: none
    const char* folder;    // "@" stands for the program's installation folder
};

// The cases follow the branches of the lookup: no usable entry gives "", type "RED" gives the
// network folder and any other type the installation folder. The blanks around "red" and
// "/srv/datos07" must not reach the comparison or the result.
const HelperProgramCase kHelperCases[] = {
    {"not registered", nullptr, nullptr, ""},
    {"blank entry", "   ", nullptr, ""},
    {"network", "@APP.EXE",
     "[Instalacion]\r\nTipoInstalacion= red \r\nCarpetaRed= /srv/datos07 \r\n", "/srv/datos07"},
    {"local", "@APP.EXE", "[Instalacion]\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=/srv\r\n", "@"},
    {"empty type", "@APP.EXE", "[Instalacion]\r\nTipoInstalacion=\r\n", "@"},
    {"no settings file", "@APP.EXE", nullptr, "@"},
    {"entry without a folder", "APP.EXE", nullptr, ""},
};

TEST(KVX_FINI, TheDataFolderOfAnotherProgram) {
    for (const auto& c : kHelperCases) {
        SCOPED_TRACE(c.name);
        korva::testing::TempDir dir;
        std::string install = dir.str() + "/old/prog/";
        std::string kvo = platform::fs::windowsFolder() + "/KVO.INI";
        // KVO.INI lies outside the case's temporary folder, so an entry left by an earlier case
        // has to go before the next one is set up.
        platform::ini::deleteKey(kvo, "PROGRAMAS DE AYUDA", "");
        if (c.entry) {
            std::string entry = c.entry;
            // The installation path is known only at run time, so "@APP.EXE" becomes the temporary
            // folder's "/old/prog/APP.EXE" here.
            if (entry[0] == '@') entry = install + entry.substr(1);
            platform::ini::writeString(kvo, "PROGRAMAS DE AYUDA", "RN07", entry);
        }
        if (c.settings) dir.write("old/prog/QM480_2007.INI", c.settings);
        // For an expected "" the first character read is the terminator, which is not "@", so ""
        // is compared as it stands.
        std::string expected = c.folder[0] == '@' ? install : std::string(c.folder);
        EXPECT_EQ(KVX_FINI::strCarpetaProgramaAyuda("RN07", "QM480_2007.INI"), expected);
    }
}

TEST(KVX_FINI, TheOriginMarkIsCopiedIntoTheParameterFile) {
    struct Case {
        const char* instal;  // Instal.ini; nullptr: none
        const char* mark;
    };
    // The program folder is a process-wide setting; it is remembered here and put back after the
    // loop so that later tests do not look into a removed folder.
    const std::string previous = platform::fs::programFolder();
    // Without Instal.ini the default "I" is copied; with it, "  X " arrives as "X".
    for (const Case& c : {Case{nullptr, "I"}, Case{"[Opciones]\r\nTIPO_ORIGEN=  X \r\n", "X"}}) {
        korva::testing::TempDir dir;
        platform::fs::setProgramFolder(dir.str());
        if (c.instal) dir.write("Instal.ini", c.instal);
        std::string params = dir.write("KVOPAR.TXT", "[Parametros]\r\nIDIOMA=C\r\n");
        KVX_FINI::GrabarMarcaOrigenPrograma(params);
        EXPECT_EQ(platform::ini::readString(params, "Parametros", "TIPO_ORIGEN", "?"), c.mark);
        // The key that was there before must survive the write of the mark.
        EXPECT_EQ(platform::ini::readString(params, "Parametros", "IDIOMA", "?"), "C");
    }
    platform::fs::setProgramFolder(previous);
}

TEST(KVX_FIC, TheSystemFolderHasNoFinalSlash) {
    std::string folder = KVX_FIC::strDirectorioSystem();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(KVX_BAS, PreviousYearMessages) {
    auto& boxes = korva::testing::sink();
    // The answers are queued in the order the boxes ask: No for the first question, Yes for the
    // second.
    boxes.answer(ui::vbNo);
    boxes.answer(ui::vbYes);
    EXPECT_FALSE(KVX_BAS::booConfirmarRecuperacionAnterior());
    EXPECT_TRUE(KVX_BAS::booConfirmarRecuperacionAnterior());
    KVX_BAS::MostrarBDNoCorresponde();
    // Both questions and the final notice are recorded, so the notice is entry 2 below.
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNo | ui::vbQuestion);
    EXPECT_EQ(boxes.shown()[0].title, "Oskariko Valdo Konseria");
    EXPECT_EQ(boxes.shown()[0].text,
              "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
              "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?");
    // vbOKOnly is 0, so the style of the notice equals the icon constant alone.
    EXPECT_EQ(boxes.shown()[2].style, ui::vbInformation);
    EXPECT_EQ(boxes.shown()[2].text,
              "La base de datos escogida no corresponde al programa del ejercicio anterior");
}

}  // namespace
}  // namespace korva

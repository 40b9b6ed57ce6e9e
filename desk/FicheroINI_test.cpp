/*
 * Writes small settings files and checks what the FicheroINI readings make of them. The first test
 * runs one table through the start-up readings, and the second covers the switch of user
 * management. A fresh temporary folder for each case keeps one file's keys from reaching the next.
 */
#include "desk/FicheroINI.h"

#include <gtest/gtest.h>

#include "testing/support.h"

namespace korva {
namespace {

// One file content and the five readings expected from it. A key left out of the content is
// expected at its default.
struct SettingsCase {
    const char* name;
    const char* content;  // nullptr: no file at all
    const char* idioma;
    bool primeraVez;
    const char* tipo;
    const char* carpeta;  // relative to the program folder "/prog"
    int32_t archivos;
};

// The first row, with no file, gives the full set of defaults; the others differ from it in the
// keys they write. "local ignores the folder" shows that CarpetaRed has no effect while the type
// is LOCAL.
const SettingsCase kSettingsCases[] = {
    {"no file", nullptr, "C", true, "LOCAL", "/prog", 0},
    {"only Basque", "[Opciones]\r\nIdioma=E\r\n", "E", true, "LOCAL", "/prog", 0},
    {"other language", "[Opciones]\r\nIdioma=F\r\n", "C", true, "LOCAL", "/prog", 0},
    {"lower-case first run", "[Instalacion]\r\nPrimeraVez= s \r\n", "C", true, "LOCAL", "/prog", 0},
    {"empty first run", "[Instalacion]\r\nPrimeraVez=\r\n", "C", false, "LOCAL", "/prog", 0},
    {"network without folder", "[Instalacion]\r\nTipoInstalacion=red\r\n", "C", true, "RED",
     "/prog", 0},
    {"network folder", "[Instalacion]\r\nTipoInstalacion=RED\r\nCarpetaRed= /srv/Datos \r\n", "C",
     true, "RED", "/srv/Datos", 0},
    {"local ignores the folder", "[Instalacion]\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=/srv\r\n",
     "C", true, "LOCAL", "/prog", 0},
    {"file groups", "[Configuracion]\r\nArchivosInstalacion=3\r\n", "C", true, "LOCAL", "/prog", 3},
    {"file groups not a number", "[Configuracion]\r\nArchivosInstalacion=x\r\n", "C", true, "LOCAL",
     "/prog", 0},
};

TEST(FicheroINI, KeysReadAsTheStartExpects) {
    for (const auto& c : kSettingsCases) {
        SCOPED_TRACE(c.name);
        korva::testing::TempDir dir;
        std::string program = dir.str() + "/prog";
        // Only composes the path, so it can be called before the file exists.
        std::string file = FicheroINI::strRutaFichero(program);
        EXPECT_EQ(file, program + "/QM480_2008.INI");
        // A null content writes nothing, which tests a missing file rather than an empty one.
        if (c.content) dir.write("prog/QM480_2008.INI", c.content);
        EXPECT_EQ(FicheroINI::strIdioma(file), c.idioma);
        EXPECT_EQ(FicheroINI::booPrimeraVez(file), c.primeraVez);
        EXPECT_EQ(FicheroINI::strTipoInstalacion(file), c.tipo);
        // The second character tells "/prog", which stands for the temporary program folder, from
        // "/srv/Datos", which is taken literally. A new row whose network folder starts with "/p"
        // would be mistaken for the program folder.
        std::string expected = c.carpeta[1] == 'p' ? program : std::string(c.carpeta);
        EXPECT_EQ(FicheroINI::strCarpetaDatos(file, program), expected);
        EXPECT_EQ(FicheroINI::lngArchivosInstalacion(file), c.archivos);
    }
}

TEST(FicheroINI, TheNetworkSwitchIsSiOrNoOrNothing) {
    struct Case {
        const char *value, *result;
    };
    // The whole word is required: "S" alone gives "", although the same letter is enough for
    // PrimeraVez. Blanks and letter case do not count, so " no " gives "NO".
    for (const Case& c : {Case{" no ", "NO"}, Case{"Si", "SI"}, Case{"", ""}, Case{"S", ""}}) {
        korva::testing::TempDir dir;
        std::string file = dir.write("QM480_2008.INI",
                                     std::string("[Configuracion Red]\r\nHabilitado=") + c.value);
        EXPECT_EQ(FicheroINI::strHabilitadoRed(file), c.result) << c.value;
    }
}

}  // namespace
}  // namespace korva

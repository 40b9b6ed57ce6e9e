/*
 * Exercises the settings reader and writer on files in a temporary folder, with the message boxes
 * recorded by the test sink. Reads cover trimming, defaults, letter case and the length limit;
 * writes are checked both by the file's exact bytes and by reading back. The last two tests set a
 * refused write, which stays silent, against a raised error, which shows one box.
 */
#include "common/KVX_FINI.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testing/support.h"

namespace korva::KVX_FINI {
namespace {

using korva::testing::readFile;
using korva::testing::sink;
using korva::testing::TempDir;

TEST(KVX_FINI, ReadsTrimmedValuesAndDefaults) {
    TempDir dir;
    const std::string file = dir.write("QM480_2008.INI",
                                       "[Instalacion]\r\n"
                                       "PrimeraVez=   N   \r\n"
                                       "Vacia=\r\n"
                                       "Carpeta=" +
                                           std::string(300, 'c') + "\r\n");
    struct Case {
        std::string path;
        const char* key;
        const char* defaultValue;
        std::string expected;
        // Cases that leave this out read with no limit, the same as the function's own default
        // argument.
        int32_t maximo = 0;
    };
    const Case cases[] = {
        {file, "PrimeraVez", "S", "N"},
        {file, "primeravez", "S", "N"},
        {file, "Vacia", "S", ""},       // present and empty: not the default
        {file, "Falta", "  C  ", "C"},  // the default, trimmed
        {file, "Falta", "", ""},
        {dir.str() + "/no.ini", "PrimeraVez", " S ", "S"},
        // The whole value: settings hold paths, which are not cut at 255 characters.
        {file, "Carpeta", "", std::string(300, 'c')},
        // Readers bound to the system's buffer take its first 255 characters.
        {file, "Carpeta", "", std::string(255, 'c'), kLongitudBufferINI},
        {file, "PrimeraVez", "S", "N", kLongitudBufferINI},
        {file, "Falta", "  C  ", "C", kLongitudBufferINI},
    };
    auto& s = sink();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The section is asked for in capitals while the file has "[Instalacion]", so every hit
        // also proves that section names ignore case.
        EXPECT_EQ(strLeerClaveINI(c.path, "INSTALACION", c.key, c.defaultValue, c.maximo),
                  c.expected);
    }
    // A missing file, section or key is an ordinary result, so no box may appear.
    EXPECT_TRUE(s.shown().empty());
}

TEST(KVX_FINI, WriteCreatesTheFileAndAnEmptyValueReadsEmpty) {
    TempDir dir;
    const std::string file = dir.str() + "/nuevo.ini";
    EscribirClaveINI(file, "Idioma", "Codigo", "E");
    EscribirClaveINI(file, "Idioma", "Vacia", "");
    EXPECT_EQ(readFile(file), "[Idioma]\r\nCodigo=E\r\nVacia=\r\n");
    EXPECT_EQ(strLeerClaveINI(file, "Idioma", "Vacia", "por defecto"), "");
    // Other letter case must reach the existing key: a second "CODIGO" entry would leave the read
    // below finding "E". The blanks go when the value is read.
    EscribirClaveINI(file, "idioma", "CODIGO", "  C  ");
    EXPECT_EQ(strLeerClaveINI(file, "Idioma", "Codigo", ""), "C");
}

TEST(KVX_FINI, ARefusedWriteChangesNothingAndReportsNothing) {
    TempDir dir;
    const std::string file = dir.write("ro.ini", "[S]\r\nK=viejo\r\n");
    ::chmod(file.c_str(), 0444);
    auto& s = sink();
    EscribirClaveINI(file, "S", "K", "nuevo");
    // The folder "falta" does not exist, so the file cannot be created.
    EscribirClaveINI(dir.str() + "/falta/x.ini", "S", "K", "v");
    EXPECT_EQ(strLeerClaveINI(file, "S", "K", ""), "viejo");
    EXPECT_TRUE(s.shown().empty());
}

TEST(KVX_FINI, AFailureShowsItsDescriptionWithoutIconUnderTheAppTitle) {
    platform::ui::setAppTitle("Korva");
    auto& s = sink();
    // Converting Null to text raises the error, and the result is "" even though a default is
    // given.
    EXPECT_EQ(strLeerClaveINI(platform::Variant::null(), "S", "K", "def"), "");
    // ASSERT stops the test here if no box was shown, before shown()[0] is indexed.
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].text, "Invalid use of Null");
    EXPECT_EQ(s.shown()[0].title, "Korva");
    EXPECT_EQ(s.shown()[0].style, platform::ui::vbOKOnly);
    // The title outlives this test, so it is put back to empty.
    platform::ui::setAppTitle("");
}

}  // namespace
}  // namespace korva::KVX_FINI

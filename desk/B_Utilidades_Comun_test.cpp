/*
 * Runs the desk helpers against real files, folders and processes. The settings tests write keys
 * in a temporary folder and read them back, and the process test starts /bin/sh and looks for the
 * file it leaves. Message boxes are collected by the testing sink, so a failed start can be
 * checked by its title. Paths, cuts and captions are tables of inputs and expected texts.
 */
#include "desk/B_Utilidades_Comun.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/folders.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace B = B_Utilidades_Comun;

TEST(B_Utilidades_Comun, PathsFromAFolderAndAFileName) {
    std::string windows = B::strDirectorioWindows();
    // Asserted, because back() on an empty string in the next line would be undefined behaviour.
    ASSERT_FALSE(windows.empty());
    EXPECT_NE(windows.back(), '/');
    std::string current = std::filesystem::current_path().string();
    struct Case {
        std::string folder, file, path;
    };
    // The Windows and current folders differ between machines, so those rows are built from the
    // values read above. An empty file name leaves the folder with its final slash.
    const Case cases[] = {
        {"/prog", "QM480_2008.INI", "/prog/QM480_2008.INI"},
        {"/prog/", " QM480_2008.INI ", "/prog/QM480_2008.INI"},
        {"  ($windir) ", "KVO.INI", windows + "/KVO.INI"},
        {"", "A.INI", current + "/A.INI"},
        {"/prog", "", "/prog/"},
        {"/Datos/Año", "x", "/Datos/Año/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(B::varRutaFichero(c.folder, c.file).toString(), c.path) << c.folder;
}

TEST(B_Utilidades_Comun, CutsTextsByCharacters) {
    struct Case {
        const char* text;
        int32_t length;
        const char* result;
    };
    // In UTF-8 the "ñ" takes two bytes, so a cut after three bytes would give "Añ"; the expected
    // "Año" shows that characters are counted.
    const Case cases[] = {
        {"Año fiscal", 3, "Año"}, {"abc", 0, ""}, {"abc", -2, ""}, {"abc", 10, "abc"}};
    for (const auto& c : cases) EXPECT_EQ(B::strCortarCadena(c.text, c.length), c.result);
}

TEST(B_Utilidades_Comun, ReadsAndWritesOneKey) {
    korva::testing::TempDir dir;
    EXPECT_EQ(B::strLeerINI(dir.str(), "FALTA.INI", "Opciones", "Idioma", "C"), "C");
    EXPECT_EQ(B::EscribirINI(dir.str(), "NUEVO.INI", "Instalacion", "PrimeraVez", "N"), "");
    // The default "S" differs from the stored "N", so the result can only come from the file,
    // found here with section and key in another letter case.
    EXPECT_EQ(B::strLeerINI(dir.str(), "NUEVO.INI", "INSTALACION", "primeravez", "S"), "N");
    EXPECT_EQ(
        B::EscribirClaveINI(dir.str() + "/NUEVO.INI", "VUV", "ArchivoVUV", "/d/QM480_2008.VUV"),
        "");
    // Written by full path and read by folder and name: both routes must reach the same file.
    EXPECT_EQ(B::strLeerINI(dir.str(), "NUEVO.INI", "VUV", "ArchivoVUV", ""), "/d/QM480_2008.VUV");
    std::string longValue(1500, 'x');
    B::EscribirINI(dir.str(), "NUEVO.INI", "S", "K", longValue);
    EXPECT_EQ(B::strLeerINI(dir.str(), "NUEVO.INI", "S", "K", "").size(), 1023u);
}

TEST(B_Utilidades_Comun, StartsAProgramAndWaitsForIt) {
    korva::testing::TempDir dir;
    std::string out = dir.str() + "/hecho";
    EXPECT_TRUE(B::booLanzarProceso("  ", {}, true, 1));
    // The argument after the script becomes "$0" in the shell, so the path travels as an argument
    // of its own and needs no quoting inside the script text. The sleep makes a call that did not
    // wait miss the file.
    ASSERT_TRUE(B::booLanzarProceso("/bin/sh", {"-c", "sleep 0.1; : > \"$0\"", out}, true, 1));
    EXPECT_TRUE(std::filesystem::exists(out));

    auto& boxes = korva::testing::sink();
    // The temporary folder holds no such program, so the start itself fails.
    EXPECT_FALSE(B::booLanzarProceso(dir.str() + "/VUV", {dir.str() + "/QM480_2008.INI"}, true, 1));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "booLanzarProceso");
}

TEST(B_Utilidades_Comun, TheVersionGoesAfterTheCaption) {
    struct Case {
        B::VersionPrograma version;
        const char* caption;
    };
    const Case cases[] = {
        {{1, 0, 0}, "Modelos 110 - 111 (v1.0)"},
        {{2, 13, 4}, "Modelos 110 - 111 (Test v2.13.4)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(B::strTituloVersion("Modelos 110 - 111", c.version), c.caption);
    // Twice without resetting the caption carries the version twice.
    EXPECT_EQ(B::strTituloVersion(B::strTituloVersion("M", {1, 2, 0}), {1, 2, 0}),
              "M (v1.2) (v1.2)");
}

}  // namespace
}  // namespace korva

/*
 * Checks the path and file helpers with small tables of inputs and expected results, plus the
 * digit test of KVX_STR. Paths are compared as plain text, while the temporary file and block
 * extraction tests work on real files.
 */
#include "bridge/KVX_FIC.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/KVX_STR.h"
#include "testing/support.h"

namespace korva {
namespace {

TEST(KVX_FIC, ComposesPaths) {
    struct Case {
        const char *folder, *name, *path;
    };
    // The rows cover an empty folder, blanks around both parts, a slash on both sides that must
    // not double, an empty name, and capitals and accents that must stay as they are.
    const Case cases[] = {
        {"", "a.txt", "a.txt"},
        {" /datos ", " a.txt ", "/datos/a.txt"},
        {"/datos/", "/a.txt", "/datos/a.txt"},
        {"/datos", "", "/datos/"},
        {"/Datos/Año", "KVO.INI", "/Datos/Año/KVO.INI"},
    };
    for (const Case& c : cases) EXPECT_EQ(KVX_FIC::strComponerRuta(c.folder, c.name), c.path);
}

TEST(KVX_FIC, TemporaryFilesKeepThreeLettersOfThePrefix) {
    struct Case {
        const char *prefix, *start;
    };
    // A blank prefix is trimmed to nothing and takes the default, a long one is cut to three
    // letters and a lower-case one is raised.
    for (const Case& c : {Case{" ", "_$$"}, Case{"LPDF", "LPD"}, Case{"kvo", "KVO"}}) {
        std::string path = KVX_FIC::strNombreFicheroTemporal(c.prefix);
        SCOPED_TRACE(path);
        std::filesystem::path p(path);
        EXPECT_EQ(p.filename().string().substr(0, 3), c.start);
        EXPECT_EQ(p.parent_path().string() + "/", KVX_FIC::strDirectorioTemporal());
        EXPECT_TRUE(KVX_FIC::booExisteFichero(path));
        EXPECT_EQ(std::filesystem::file_size(p), 0u);
        EXPECT_TRUE(KVX_FIC::booBorrarFichero(path));
        // The second deletion finds no file and must return false without failing; the first one
        // has already cleaned up.
        EXPECT_FALSE(KVX_FIC::booBorrarFichero(path));
    }
}

TEST(KVX_FIC, ExtractsTheLeadingBlock) {
    testing::TempDir dir;
    // The destination starts with old text, so the first case, where nothing is left over, shows
    // that it is really emptied.
    const std::string out = dir.write("out", "old contents");
    struct Case {
        size_t size;
        int32_t length;
        size_t leading, rest;
    };
    // In order: a file of exactly one block, one with later blocks, one shorter than the block,
    // and length 0, which copies everything.
    const Case cases[] = {
        {100, 100, 100, 0}, {250, 100, 100, 150}, {60, 100, 0, 60}, {60, 0, 0, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + "/" + std::to_string(c.length));
        std::string data;
        // The letters repeat every 26 bytes, so a cut in the wrong place shows: after 100 bytes
        // the rest must start with "w", since 100 % 26 is 22.
        for (size_t i = 0; i < c.size; ++i) data.push_back(char('a' + i % 26));
        const std::string in = dir.write("in", data);
        // Starts with some text to prove that the function clears it when no full block is found.
        std::string leading = "x";
        ASSERT_TRUE(KVX_FIC::booExtraerCadenaFichero(in, out, c.length, leading));
        EXPECT_EQ(leading, data.substr(0, c.leading));
        EXPECT_EQ(testing::readFile(out), data.substr(c.leading));
        EXPECT_EQ(testing::readFile(out).size(), c.rest);
    }
    testing::sink();
    std::string leading;
    EXPECT_FALSE(KVX_FIC::booExtraerCadenaFichero(dir.str() + "/missing", out, 100, leading));
    EXPECT_FALSE(KVX_FIC::booExisteFichero(out));  // the destination went first
}

// An empty string passes because it holds no character that is not a digit; signs, blanks and
// decimal points do not pass.
TEST(KVX_STR, AllDigits) {
    for (const char* yes : {"", "0", "000000123"}) EXPECT_TRUE(KVX_STR::booTodoDigitos(yes));
    for (const char* no : {" 1", "-1", "12a", "1.0"}) EXPECT_FALSE(KVX_STR::booTodoDigitos(no));
}

TEST(KVX_FIC, PathPieces) {
    struct Case {
        const char *path, *folder, *stripped;
    };
    // A path ending in "/" is all folder, and one without a slash has none. For "/" alone,
    // removing the slash leaves nothing.
    const Case cases[] = {
        {"APP.EXE", "", ""},
        {" /old/prog/APP.EXE ", "/old/prog/", "old/prog"},
        {"/old/prog/", "/old/prog/", "old/prog"},
        {"/", "/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(KVX_FIC::strExtraerRuta(c.path, false), c.folder);
        EXPECT_EQ(KVX_FIC::strExtraerRuta(c.path, true), c.stripped);
    }
    EXPECT_EQ(KVX_FIC::strQuitarBarrasExtremos("//a//"), "/a/");
    EXPECT_EQ(KVX_FIC::strQuitarBarrasExtremos(" /a/ "), "/a/");
}

TEST(KVX_FIC, ChangesTheExtension) {
    struct Case {
        const char *path, *extension, *result;
    };
    // The second row has a dot only in its folder, which must not be cut; the third loses just its
    // last piece and keeps the final dot.
    const Case cases[] = {
        {"/d/FICHERO.CIN", "IDX", "/d/FICHERO.IDX"},
        {"/d/v1.2/FICHERO", "TXT", "/d/v1.2/FICHERO.TXT"},
        {"/d/A.B.C", "", "/d/A.B."},
        {"NOMBRE.TXT", "ZIP", "NOMBRE.ZIP"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KVX_FIC::strCambiarExtension(c.path, c.extension), c.result) << c.path;
}

}  // namespace
}  // namespace korva

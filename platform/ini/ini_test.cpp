/*
 * Checks the INI functions against real files, mostly in a temporary folder that each test makes
 * for itself. A test lays down raw bytes or lets writeString build the file, then compares the
 * values read back, or the file's exact bytes, with what is expected. Callers' texts are UTF-8 and
 * the files hold Windows-1252, so values are compared with plain literals and file contents with
 * byte escapes. One test forks several writers onto a single file to show that whole
 * read-and-rewrite cycles do not overlap.
 */
#include "platform/ini/ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/fs/files.h"
#include "testing/support.h"

namespace korva::platform::ini {
namespace {

using korva::testing::readFile;
using korva::testing::TempDir;

// A file as another program left it: LF and CR LF lines mixed, Windows-1252 bytes,
// comments, blanks around names and values, a key before any section.
const char kSample[] =
    "; ajustes\r\n"
    "Suelta=fuera\r\n"
    "[Idioma]\n"
    "  Codigo  =   E   \r\n"
    "Vacia=\r\n"
    "Citada=\"  con blancos  \"\r\n"
    "\r\n"
    "[Rutas]\r\n"
    "Carpeta=/datos/A\xf1o 2008\r\n"  // "Año" in Windows-1252
    "Otra=x\r\n";

// Each row is put to both the free readString and a Snapshot, which holds the two to the same
// answers.
struct ReadCase {
    const char* section;
    const char* key;
    const char* defaultValue;
    const char* expected;
};

TEST(Ini, ReadsWithTheWindowsRules) {
    TempDir dir;
    std::string file = dir.write("a.ini", kSample);
    const ReadCase cases[] = {
        {"Idioma", "Codigo", "C", "E"},               // trimmed value
        {"IDIOMA", "codigo", "C", "E"},               // names in other case
        {"idioma", "Vacia", "por defecto", ""},       // an empty value is not the default
        {"Idioma", "Citada", "", "  con blancos  "},  // quotes removed, blanks inside kept
        {"Idioma", "Falta", " def ", " def "},        // missing key: the default as given
        {"Falta", "Codigo", "d", "d"},                // missing section
        {"Rutas", "Carpeta", "", "/datos/Año 2008"},  // Windows-1252 read as UTF-8
        {"Idioma", "Suelta", "no", "no"},             // a key before any section belongs nowhere
        {"Idioma", "; ajustes", "no", "no"},          // comments are not keys
        {"Idioma", "Carpeta", "no", "no"},            // keys of another section
    };
    const Snapshot snapshot(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(readString(file, c.section, c.key, c.defaultValue), c.expected);
        EXPECT_EQ(snapshot.readString(c.section, c.key, c.defaultValue), c.expected);
    }
    // A file that does not exist reads like a missing key: the default comes back and no error is
    // raised.
    EXPECT_EQ(readString(dir.str() + "/missing.ini", "Idioma", "Codigo", "C"), "C");
    EXPECT_TRUE(snapshot.hasContents());
    const Snapshot missing(dir.str() + "/missing.ini");
    EXPECT_EQ(missing.readString("Idioma", "Codigo", "C"), "C");
    EXPECT_FALSE(missing.hasContents());
    // hasContents() is false for an existing file of zero bytes as well as for a missing one.
    EXPECT_FALSE(Snapshot(dir.write("empty.ini", "")).hasContents());
}

TEST(Ini, ASnapshotKeepsTheFileAsItWasRead) {
    TempDir dir;
    std::string file = dir.write("a.ini", "[S]\r\nK=antes\r\n");
    const Snapshot snapshot(file);
    ASSERT_TRUE(writeString(file, "S", "K", "despues"));
    // One write changes a key the snapshot holds and the other adds a key, so a snapshot that went
    // back to the file would show up either way.
    ASSERT_TRUE(writeString(file, "S", "Nueva", "n"));
    EXPECT_EQ(snapshot.readString("S", "K", ""), "antes");
    EXPECT_EQ(snapshot.readString("S", "Nueva", "falta"), "falta");
    EXPECT_EQ(Snapshot(file).readString("S", "K", ""), "despues");
}

TEST(Ini, ReadCutsToTheGivenCharacters) {
    TempDir dir;
    std::string file = dir.write("a.ini", "[S]\r\nK=\xe1\xe9\xed\xf3\xfa\r\n");  // áéíóú
    // The limit counts characters, not bytes: three accented letters take six bytes in UTF-8, and
    // a cut at three bytes would split the second one.
    EXPECT_EQ(readString(file, "S", "K", "", 3), "áéí");
    EXPECT_EQ(readString(file, "S", "K", ""), "áéíóú");
    // The default is cut by the same limit as a value found in the file.
    EXPECT_EQ(readString(file, "S", "X", "ñandú", 2), "ña");
}

// A NUL ends a name or value, read from the file or handed in, as the Windows calls' texts
// end there: what follows it never reaches a caller, nor the file.
TEST(Ini, ANulEndsNamesAndValues) {
    using namespace std::string_literals;
    TempDir dir;
    // The s suffix keeps the text behind each NUL; a plain literal turned into a std::string would
    // stop at the first one.
    const std::string file =
        dir.write("a.ini", "[Rutas\0x]\r\nBdDesarrollo=/datos/R.MDB\0x\r\nCitada=\"/a\0b\"\r\n"s);
    EXPECT_EQ(readString(file, "Rutas", "BdDesarrollo", ""), "/datos/R.MDB");
    // The closing quote lies behind the NUL, yet the opening one is still removed.
    EXPECT_EQ(readString(file, "Rutas", "Citada", ""), "/a");
    EXPECT_EQ(readString(file, "Rutas\0y"s, "BdDesarrollo\0z"s, ""), "/datos/R.MDB");
    EXPECT_EQ(readString(file, "Rutas", "Falta", "d\0e"s), "d");

    const std::string nuevo = dir.str() + "/b.ini";
    ASSERT_TRUE(writeString(nuevo, "S\0T"s, "K\0L"s, "v\0w"s));
    EXPECT_EQ(readFile(nuevo), "[S]\r\nK=v\r\n");
}

TEST(Ini, WriteCreatesFileAndSectionInWindows1252) {
    TempDir dir;
    std::string file = dir.str() + "/nuevo.ini";
    ASSERT_TRUE(writeString(file, "Instalacion", "PrimeraVez", "N"));
    ASSERT_TRUE(writeString(file, "Rutas", "Carpeta", "/datos/Año €"));
    // The section is found in spite of its other case, so Tipo joins [Instalacion] ahead of
    // [Rutas] and no second section appears.
    ASSERT_TRUE(writeString(file, "instalacion", "Tipo", "LOCAL"));
    EXPECT_EQ(readFile(file),
              "[Instalacion]\r\nPrimeraVez=N\r\nTipo=LOCAL\r\n"
              "[Rutas]\r\nCarpeta=/datos/A\xf1o \x80\r\n");
    EXPECT_EQ(readString(file, "RUTAS", "CARPETA", ""), "/datos/Año €");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // A new file gets the mode of any ordinarily created one, for instance 0644 under a umask of
    // 022. The umask can only be read by setting it, so the lambda sets 0 and at once puts the old
    // value back.
    EXPECT_EQ(
        st.st_mode & 0777, 0666 & ~[] {
            mode_t m = ::umask(0);
            ::umask(m);
            return m;
        }());
}

TEST(Ini, WriteReplacesOneLineAndKeepsEveryOther) {
    TempDir dir;
    std::string file = dir.write("a.ini", kSample);
    ASSERT_TRUE(writeString(file, "IDIOMA", "codigo", "C"));
    ASSERT_TRUE(
        writeString(file, "Idioma", "Nueva", "1"));  // after the last line, before the blank
    // The replaced line keeps the file's spelling, Codigo, not the call's, and loses its blanks.
    // The lone LF after [Idioma] has become CR LF, because a write that changes something gives
    // every line that ending.
    std::string expected =
        "; ajustes\r\n"
        "Suelta=fuera\r\n"
        "[Idioma]\r\n"
        "Codigo=C\r\n"
        "Vacia=\r\n"
        "Citada=\"  con blancos  \"\r\n"
        "Nueva=1\r\n"
        "\r\n"
        "[Rutas]\r\n"
        "Carpeta=/datos/A\xf1o 2008\r\n"
        "Otra=x\r\n";
    EXPECT_EQ(readFile(file), expected);
    // No temporary file is left beside it.
    EXPECT_EQ(fs::Dir(dir.str() + "/*", fs::vbHidden).size(), 1u);
}

// Writing the value a key already holds, as it stands, leaves the file untouched (its line
// ends too); a read-only file still refuses the write.
TEST(Ini, WritingTheLineAKeyHoldsLeavesTheFileAsItIs) {
    TempDir dir;
    std::string file = dir.write("a.ini", "[S]\nK=v\nB=x\n");
    // The names match in another case and the value is equal, so nothing is written and the LF
    // endings survive the next check.
    EXPECT_TRUE(writeString(file, "s", "k", "v"));
    EXPECT_EQ(readFile(file), "[S]\nK=v\nB=x\n");
    EXPECT_TRUE(writeString(file, "S", "K", "w"));
    EXPECT_EQ(readFile(file), "[S]\r\nK=w\r\nB=x\r\n");
    ::chmod(file.c_str(), 0444);
    EXPECT_FALSE(writeString(file, "S", "K", "w"));
}

TEST(Ini, WrittenTextsCannotAddLines) {
    TempDir dir;
    std::string file = dir.str() + "/a.ini";
    ASSERT_TRUE(writeString(file, "S", "K", "uno\r\n[Otra]\r\nX=2"));
    // CR and LF each turn into one blank, which is why two stand at each former line break.
    EXPECT_EQ(readString(file, "S", "K", ""), "uno  [Otra]  X=2");
    EXPECT_EQ(sections(file), std::vector<std::string>{"S"});
    // These names could not be read back: '=' would end the key early, ']' would end the section
    // name, and an empty section has no header to stand under.
    EXPECT_FALSE(writeString(file, "S", "A=B", "1"));
    EXPECT_FALSE(writeString(file, "S]", "K", "1"));
    EXPECT_FALSE(writeString(file, "", "K", "1"));
}

TEST(Ini, WriteRefusesReadOnlyFileAndMissingFolder) {
    TempDir dir;
    std::string file = dir.write("a.ini", "[S]\r\nK=viejo\r\n");
    ::chmod(file.c_str(), 0444);
    EXPECT_FALSE(writeString(file, "S", "K", "nuevo"));
    EXPECT_EQ(readString(file, "S", "K", ""), "viejo");
    // Only the file is ever created, not the folder it should stand in.
    EXPECT_FALSE(writeString(dir.str() + "/no/a.ini", "S", "K", "v"));
    EXPECT_FALSE(fs::folderExists(dir.str() + "/no"));
}

TEST(Ini, NameWithoutFolderIsInTheWindowsFolder) {
    // The test programs run with a private Windows folder.
    std::string windows = std::getenv("KORVA_WINDIR");
    ASSERT_TRUE(writeString("KVOTEST.INI", "S", "K", "v"));
    EXPECT_EQ(readFile(windows + "/KVOTEST.INI"), "[S]\r\nK=v\r\n");
    EXPECT_EQ(readString("KVOTEST.INI", "s", "k", ""), "v");
    // This file lies outside any TempDir, so it has to be removed by hand or a later run would
    // find it.
    fs::Kill(windows + "/KVOTEST.INI");
}

std::string numbered(char letter, int n) {
    std::string out(1, letter);
    out += std::to_string(n);
    return out;
}

TEST(Ini, WritersInSeveralProcessesLoseNoChange) {
    TempDir dir;
    const std::string file = dir.str() + "/compartido.ini";
    // Each process fills a section of its own in the shared file, 4 x 25 = 100 writes. If two
    // writers read the same old contents, the later one would wipe out the other's key and a count
    // below would fall short.
    constexpr int kWriters = 4, kKeys = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = ::fork();
        // The child leaves through _exit, so the destructor of its copy of dir does not run and
        // remove the folder under the other writers. Its exit status is the only way a failure
        // reaches the parent.
        if (pid == 0) {
            bool ok = true;
            // The write stands before `&& ok`, so one failure does not skip the remaining keys.
            for (int k = 0; k < kKeys; ++k)
                ok = writeString(file, numbered('S', w), numbered('K', k), "v") && ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = -1;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(sections(file).size(), size_t(kWriters));
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(keys(file, numbered('S', w)).size(), size_t(kKeys)) << w;
}

TEST(Ini, DeletesKeysAndSectionsAndListsNames) {
    TempDir dir;
    std::string file = dir.write("a.ini", kSample);
    EXPECT_EQ(sections(file), (std::vector<std::string>{"Idioma", "Rutas"}));
    // Names come in file order with the file's own spelling, whatever case the section was asked
    // in.
    EXPECT_EQ(keys(file, "idioma"), (std::vector<std::string>{"Codigo", "Vacia", "Citada"}));
    EXPECT_TRUE(keys(file, "Falta").empty());
    ASSERT_TRUE(deleteKey(file, "IDIOMA", "vacia"));
    // An empty key removes the whole section, header included.
    ASSERT_TRUE(deleteKey(file, "Rutas", ""));
    // Deleting what is not there counts as success.
    ASSERT_TRUE(deleteKey(file, "Falta", "X"));
    // The Codigo line keeps its odd blanks because it was not the one touched, and the blank line
    // stays since it belongs to [Idioma], not to the deleted [Rutas].
    EXPECT_EQ(readFile(file),
              "; ajustes\r\nSuelta=fuera\r\n[Idioma]\r\n  Codigo  =   E   \r\n"
              "Citada=\"  con blancos  \"\r\n\r\n");
}

}  // namespace
}  // namespace korva::platform::ini

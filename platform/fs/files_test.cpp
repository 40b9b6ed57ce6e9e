/*
 * Checks the file functions against real files, folders, links and a pipe, comparing attributes,
 * listings, contents, permission bits and run-time error numbers. Tests that need varied entries
 * build a Tree, which fills a TempDir, and reach its entries through at(); failureOf turns a
 * thrown error into its number, so refusals can be tabled beside the action that causes them.
 * Tables run in order on a single Tree, so a row sees whatever earlier rows left behind. The umask
 * belongs to the whole process, so a test that changes it puts it back.
 */
#include "platform/fs/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "platform/fs/folders.h"
#include "platform/runtime/runtime_error.h"
#include "testing/support.h"

namespace korva::platform::fs {
namespace {

using korva::testing::readFile;
using korva::testing::TempDir;

using korva::testing::failureOf;

// The mask drops the file type and keeps the permission, set-id and sticky bits, so results
// compare directly with octal modes. stat follows links, so a link gives the mode of its target.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A small tree: plain, read-only and hidden files, a folder, a hidden folder, a link to a
// folder and a pipe.
struct Tree {
    // dir must stay declared before root, because members are initialised in declaration order and
    // root takes its path from dir.
    TempDir dir;
    std::string root = dir.str();
    // Several tests count the entries made here. The top level holds five regular files, .oculto
    // included, so adding one changes every expected size of a Dir listing below.
    Tree() {
        dir.write("b.txt", "bb");
        dir.write("A.TXT", "a");
        dir.write("noext", "");
        dir.write("c.dat", "ccc");
        dir.write(".oculto", "h");
        dir.write("sub/dentro.txt", "x");
        dir.write(".carpeta/y.txt", "y");
        ::chmod((root + "/c.dat").c_str(), 0444);
        ::symlink((root + "/sub").c_str(), (root + "/enlace").c_str());
        ::mkfifo((root + "/tubo").c_str(), 0600);
    }
    std::string at(const std::string& name) const { return root + "/" + name; }
};

TEST(Files, AttributesFollowTheWindowsMeaning) {
    Tree t;
    struct Case {
        const char* name;
        int32_t attributes;
    };
    // The comparison is exact, so a stray bit fails too. A link to a folder carries both
    // vbDirectory and vbSystem (16 + 4 = 20), while the pipe is vbSystem alone.
    const Case cases[] = {
        {"b.txt", vbArchive},
        {"c.dat", vbArchive | vbReadOnly},
        {".oculto", vbArchive | vbHidden},
        {"sub", vbDirectory},
        {".carpeta", vbDirectory | vbHidden},
        {"enlace", vbDirectory | vbSystem},
        {"tubo", vbSystem},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetAttr(t.at(c.name)), c.attributes);
    }
    EXPECT_EQ(failureOf([&] { GetAttr(t.at("falta")); }), err::FileNotFound);
    // A missing last name gives 53, but a missing folder on the way to it gives 76.
    EXPECT_EQ(failureOf([&] { GetAttr(t.at("falta/x")); }), err::PathNotFound);

    SetAttr(t.at("c.dat"), vbArchive);
    EXPECT_EQ(GetAttr(t.at("c.dat")), vbArchive);
    // The check masks with 0222 because read-only means that owner, group and others have all lost
    // write permission.
    SetAttr(t.at("b.txt"), vbReadOnly | vbArchive);
    EXPECT_EQ(modeOf(t.at("b.txt")) & 0222, 0u);
}

TEST(Files, DirListsByPatternAndAttributesInNameOrder) {
    Tree t;
    using Names = std::vector<std::string>;
    struct Case {
        const char* pattern;
        int32_t attributes;
        Names expected;
    };
    // Names sort by byte value: "." comes before capitals and capitals before small letters, hence
    // .oculto, A.TXT, b.txt. Attributes add up: vbHidden alone brings in .oculto but not .carpeta,
    // which needs vbDirectory as well.
    const Case cases[] = {
        {"*.*", vbNormal, {"A.TXT", "b.txt", "c.dat", "noext"}},
        {"*.txt", vbNormal, {"A.TXT", "b.txt"}},
        {"?.TXT", vbNormal, {"A.TXT", "b.txt"}},
        {"*.*", vbDirectory, {"A.TXT", "b.txt", "c.dat", "noext", "sub"}},
        {"*", vbHidden, {".oculto", "A.TXT", "b.txt", "c.dat", "noext"}},
        {"*",
         vbDirectory | vbHidden | vbSystem,
         {".carpeta", ".oculto", "A.TXT", "b.txt", "c.dat", "enlace", "noext", "sub", "tubo"}},
        {"b.txt", vbNormal, {"b.txt"}},
        {"B.TXT", vbNormal, {}},  // a name without wildcards is exact
        {"sub/*.txt", vbNormal, {"dentro.txt"}},
        {"falta/*.*", vbNormal, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Dir(t.at(c.pattern), c.attributes), c.expected);
    }
    // A folder alone, with or without the final slash, must list the same as the folder with "*".
    EXPECT_EQ(Dir(t.root, vbNormal), Dir(t.at("*"), vbNormal));
    EXPECT_EQ(Dir(t.root + "/", vbNormal), Dir(t.at("*"), vbNormal));
}

TEST(Files, PatternsMatchCharactersWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // Matching works on characters, not bytes: "ñ" takes two bytes in UTF-8, yet one "?" covers
    // it, and "Ñ" folds to "ñ". A "*" may match nothing, as the last one in "a*c*" does, and may
    // run past a dot, as in "*.c" against "a.b.c". The pattern must cover the whole name, so "a"
    // does not match "ab".
    const Case cases[] = {
        {"AÑO.txt", "año.*", true}, {"año.txt", "a?o.txt", true}, {"a.b.c", "*.c", true},
        {"abc", "a*c*", true},      {"abc", "*b", false},         {"x", "*.*", true},
        {"", "?", false},           {"ab", "a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches);
    }
}

TEST(Files, CopyReplacesWholeAndKeepsPermissionsAndDate) {
    // The copy that leaves the wait for the disk to a later syncFile is the same copy.
    using Copia = void (*)(const std::string&, const std::string&);
    for (Copia copiar : {Copia(&FileCopy), Copia(&FileCopyUnsynced)}) {
        Tree t;
        // A date far in the past shows that the copy carries the source's date; one stamped at the
        // moment of copying would differ.
        setFileDateTime(t.at("b.txt"), Date::fromParts(2008, 5, 1, 10, 20, 30));
        ::chmod(t.at("b.txt").c_str(), 0640);
        // The old content is longer than the new on purpose: writing "bb" over it without
        // truncating would leave "bbd and longer".
        t.dir.write("destino.txt", "old and longer");
        copiar(t.at("b.txt"), t.at("destino.txt"));
        EXPECT_EQ(readFile(t.at("destino.txt")), "bb");
        EXPECT_EQ(modeOf(t.at("destino.txt")), 0640u);
        EXPECT_EQ(FileDateTime(t.at("destino.txt")).toString(), "01/05/2008 10:20:30");
        syncFile(t.at("destino.txt"));
        EXPECT_EQ(readFile(t.at("destino.txt")), "bb");
        // Opening the destination for truncation before reading the source would empty the file
        // here.
        copiar(t.at("b.txt"), t.at("b.txt"));  // onto itself: the content stays
        EXPECT_EQ(readFile(t.at("b.txt")), "bb");
        EXPECT_EQ(FileLen(t.at("b.txt")), 2);
        // The six are the Tree's five regular files and destino.txt. vbHidden is asked for so that
        // a leftover whose name begins with a dot would be counted too.
        EXPECT_EQ(Dir(t.at("*"), vbHidden).size(), 6u);  // no temporary file left
    }
}

// The copy made from bytes in memory: whole, new files by the umask, through a link to its
// file, and nothing left beside it.
TEST(Files, BytesCopiedReplaceWholeAndFollowLinks) {
    Tree t;
    const mode_t previous = ::umask(022);
    // An empty part in the middle adds nothing and must not end the copy early.
    writeCopyUnsynced(t.at("copia.txt"), {"nue", "", "vo"});
    EXPECT_EQ(readFile(t.at("copia.txt")), "nuevo");
    t.dir.write("larga.txt", "old and longer");
    ::chmod(t.at("larga.txt").c_str(), 0600);
    // The file had 0600 and ends with 0644, so this copy does not keep the mode of the file it
    // replaces, whereas writeBytes does.
    writeCopyUnsynced(t.at("larga.txt"), {"corto"});
    ::symlink(t.at("copia.txt").c_str(), t.at("vinculo").c_str());
    writeCopyUnsynced(t.at("vinculo"), {"por el enlace"});
    EXPECT_EQ(newFileMode(), 0644u);
    ::umask(027);
    // The mode follows the umask in force at the call: 0666 less 022 is 0644, less 027 is 0640.
    // This change comes after the copies so that it cannot affect their modes.
    EXPECT_EQ(newFileMode(), 0640u);
    ::umask(previous);
    EXPECT_EQ(readFile(t.at("copia.txt")), "por el enlace");
    EXPECT_EQ(modeOf(t.at("copia.txt")), 0644u);
    EXPECT_EQ(readFile(t.at("larga.txt")), "corto");
    EXPECT_EQ(modeOf(t.at("larga.txt")), 0644u);  // as a copy of a new file leaves it
    // lstat looks at the link itself; stat would follow it and report a regular file even with the
    // link intact.
    struct stat st {};
    ASSERT_EQ(::lstat(t.at("vinculo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // Five files from the Tree, copia.txt, larga.txt and vinculo, since a link to a regular file
    // is listed as a file.
    EXPECT_EQ(Dir(t.at("*"), vbHidden).size(), 8u);  // no temporary file left
}

// A user's copy of an installed file: never over a file already there, and the user's own
// (by the umask) even when the installed one is read-only.
TEST(Files, ACopyToANewFileFollowsTheUmaskAndNeverReplacesAFile) {
    Tree t;
    // With 002 the new file must get 0664, which differs from the source's 0444, so a mode copied
    // from the source would show.
    const mode_t previous = ::umask(002);
    copyToNewFile(t.at("c.dat"), t.at("nuevo.dat"));  // c.dat is read-only
    ::umask(previous);
    EXPECT_EQ(readFile(t.at("nuevo.dat")), "ccc");
    EXPECT_EQ(modeOf(t.at("nuevo.dat")), 0664u);
    EXPECT_EQ(failureOf([&] { copyToNewFile(t.at("b.txt"), t.at("nuevo.dat")); }),
              err::FileAlreadyExists);
    EXPECT_EQ(readFile(t.at("nuevo.dat")), "ccc");
    EXPECT_NE(failureOf([&] { copyToNewFile(t.at("falta"), t.at("otro.dat")); }), 0);
    EXPECT_FALSE(fileExists(t.at("otro.dat")));
    EXPECT_EQ(Dir(t.at("*"), vbHidden).size(), 6u);  // no temporary file left
}

TEST(Files, FailuresCarryTheRunTimeNumbers) {
    Tree t;
    struct Case {
        const char* what;
        std::function<void()> action;
        int32_t number;
    };
    // The rows share one Tree, so each refused action must leave it as it was for the rows after
    // it. The same obstacle gives different numbers by operation: a folder as the source of a copy
    // is 75, but for Kill or FileLen it is 53, because no file has that name.
    const Case cases[] = {
        {"copy from missing", [&] { FileCopy(t.at("falta"), t.at("x")); }, err::FileNotFound},
        {"copy into missing folder", [&] { FileCopy(t.at("b.txt"), t.at("no/x")); },
         err::PathNotFound},
        {"copy onto read-only", [&] { FileCopy(t.at("b.txt"), t.at("c.dat")); },
         err::PathFileAccessError},
        {"copy a folder", [&] { FileCopy(t.at("sub"), t.at("x")); }, err::PathFileAccessError},
        {"unsynced copy onto read-only", [&] { FileCopyUnsynced(t.at("b.txt"), t.at("c.dat")); },
         err::PathFileAccessError},
        {"copy through a link onto read-only",
         [&] {
             ::symlink(t.at("c.dat").c_str(), t.at("vinculo_ro").c_str());
             // The link's target decides: c.dat is read-only, so the copy is refused although the
             // link itself is not the protected file.
             FileCopy(t.at("b.txt"), t.at("vinculo_ro"));
         },
         err::PathFileAccessError},
        {"bytes copied onto read-only", [&] { writeCopyUnsynced(t.at("c.dat"), {"x"}); },
         err::PathFileAccessError},
        {"bytes copied onto a folder", [&] { writeCopyUnsynced(t.at("sub"), {"x"}); },
         err::PathFileAccessError},
        {"sync missing", [&] { syncFile(t.at("falta")); }, err::FileNotFound},
        {"kill read-only", [&] { Kill(t.at("c.dat")); }, err::PathFileAccessError},
        {"kill a folder", [&] { Kill(t.at("sub")); }, err::FileNotFound},
        {"kill missing", [&] { Kill(t.at("falta")); }, err::FileNotFound},
        {"rename onto existing", [&] { Name(t.at("b.txt"), t.at("A.TXT")); },
         err::FileAlreadyExists},
        {"rename missing", [&] { Name(t.at("falta"), t.at("x")); }, err::FileNotFound},
        {"mkdir existing", [&] { MkDir(t.at("sub")); }, err::PathFileAccessError},
        {"mkdir below missing", [&] { MkDir(t.at("no/sub")); }, err::PathNotFound},
        {"rmdir not empty", [&] { RmDir(t.at("sub")); }, err::PathFileAccessError},
        {"rmdir missing", [&] { RmDir(t.at("falta")); }, err::PathNotFound},
        {"length of a folder", [&] { FileLen(t.at("sub")); }, err::FileNotFound},
        {"read missing", [&] { readBytes(t.at("falta")); }, err::FileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failureOf(c.action), c.number);
    }
    // The refusals must also have done no harm: the read-only file survives Kill, and A.TXT keeps
    // its content after the refused rename.
    EXPECT_TRUE(fileExists(t.at("c.dat")));
    EXPECT_EQ(readFile(t.at("A.TXT")), "a");
}

TEST(Files, MovesRenamesAndFolders) {
    Tree t;
    Name(t.at("b.txt"), t.at("sub/b2.txt"));
    EXPECT_FALSE(fileExists(t.at("b.txt")));
    EXPECT_EQ(readFile(t.at("sub/b2.txt")), "bb");
    moveFile(t.at("A.TXT"), t.at("sub/b2.txt"));  // replaces
    EXPECT_EQ(readFile(t.at("sub/b2.txt")), "a");
    // Both files have to go first, because RmDir refuses a folder that still holds anything.
    Kill(t.at("sub/b2.txt"));
    Kill(t.at("sub/dentro.txt"));
    RmDir(t.at("sub"));
    EXPECT_FALSE(folderExists(t.at("sub")));
    MkDir(t.at("nueva"));
    EXPECT_TRUE(folderExists(t.at("nueva")));
    // None of the three levels exists yet; MkDir would fail here with PathNotFound.
    EXPECT_TRUE(makeFolders(t.at("x/y/z")));
    EXPECT_FALSE(makeFolders(t.at("noext/y")));  // a file is in the way
    // sub was removed above, so the link now points at nothing and Kill has to act on the link
    // itself.
    Kill(t.at("enlace"));                        // only the link goes
    EXPECT_FALSE(fileExists(t.at("enlace")));
}

TEST(Files, TextLinesInBothCodePages) {
    TempDir dir;
    std::string path = dir.str() + "/t.txt";
    writeLines(path, {"Año ç €", "", "ü"});
    // The empty line becomes a bare CR LF. A hex escape swallows every hex digit after it, so a
    // letter from a to f right behind one would need the literal split in two.
    EXPECT_EQ(readFile(path), "A\xf1o \xe7 \x80\r\n\r\n\xfc\r\n");
    EXPECT_EQ(readLines(path), (std::vector<std::string>{"Año ç €", "", "ü"}));
    // The same letters get other bytes in this code page: "ñ" is A4 instead of F1 and "ç" is 87
    // instead of E7. The euro sign is left out because CP850 has no code for it.
    writeLines(path, {"Año ç"}, CodePage::Oem);
    EXPECT_EQ(readFile(path), "A\xa4o \x87\r\n");
    EXPECT_EQ(readLines(path, CodePage::Oem), std::vector<std::string>{"Año ç"});
    // Both line ends may be mixed in one file, and a last line without an end still counts as a
    // line.
    dir.write("lf.txt", "uno\ndos\r\ntres");
    EXPECT_EQ(readLines(dir.str() + "/lf.txt"), (std::vector<std::string>{"uno", "dos", "tres"}));
}

TEST(Files, TemporaryAndNumberedFilesAreExclusiveAndPrivate) {
    std::string a = createTempFile("KVO", ".tmp");
    std::string b = createTempFile("KVO", ".tmp");
    EXPECT_NE(a, b);
    // Searching backwards from position 0 can only match at the start, so a result of 0 means that
    // the path begins with this text.
    EXPECT_EQ(a.rfind(tempFolder() + "/KVO", 0), 0u);
    EXPECT_EQ(modeOf(a), 0600u);
    EXPECT_EQ(FileLen(a), 0);
    // These two files lie in the temporary folder, outside any TempDir, so the test removes them
    // itself.
    Kill(a);
    Kill(b);

    TempDir dir;
    dir.write("Usuario_0001.TXT", "");
    // Number 1 is taken, so the search gives 0002. Each call creates the file it names, which
    // takes that number: the next call gives 0003, and the one after finds 1 to 3 used up and
    // returns "".
    std::string first = createNumberedFile(dir.str(), "Usuario_", 4, ".TXT", 1, 3);
    EXPECT_EQ(first, dir.str() + "/Usuario_0002.TXT");
    EXPECT_EQ(modeOf(first), 0600u);
    EXPECT_EQ(createNumberedFile(dir.str(), "Usuario_", 4, ".TXT", 1, 3),
              dir.str() + "/Usuario_0003.TXT");
    EXPECT_EQ(createNumberedFile(dir.str(), "Usuario_", 4, ".TXT", 1, 3), "");
    EXPECT_EQ(failureOf([&] { createTempFile("X", "", dir.str() + "/no"); }), err::PathNotFound);
}

// Tells a file filled in place from one replaced by a rename: the first keeps its inode number,
// while the second takes that of the temporary file, which existed beside it and so had another.
ino_t inodeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

// A working file made empty in the temporary folder is filled where it stands, by a copy or a
// write, as a replaced file would be; a file with content, or outside that folder, is
// replaced as before.
TEST(Files, AnEmptyWorkingFileIsFilledWhereItStands) {
    Tree t;
    setFileDateTime(t.at("b.txt"), Date::fromParts(2008, 5, 1, 10, 20, 30));
    ::chmod(t.at("b.txt").c_str(), 0640);
    for (bool copia : {true, false}) {
        SCOPED_TRACE(copia ? "copy" : "write");
        const std::string trabajo = createTempFile("KVI", ".TMP");
        const ino_t antes = inodeOf(trabajo);
        if (copia)
            FileCopy(t.at("b.txt"), trabajo);
        else
            writeBytes(trabajo, "bb");
        EXPECT_EQ(inodeOf(trabajo), antes);
        EXPECT_EQ(readFile(trabajo), "bb");
        // The copy brings the source's 0640 along, while the plain write leaves the 0600 that
        // createTempFile gave the file.
        EXPECT_EQ(modeOf(trabajo), copia ? 0640u : 0600u);
        if (copia) {
            EXPECT_EQ(FileDateTime(trabajo).toString(), "01/05/2008 10:20:30");
        }
        writeBytes(trabajo, "otra");  // it has content now: replaced whole
        EXPECT_EQ(readFile(trabajo), "otra");
        EXPECT_NE(inodeOf(trabajo), antes);
        Kill(trabajo);
    }
    t.dir.write("vacio.txt", "");
    const ino_t fuera = inodeOf(t.at("vacio.txt"));
    FileCopy(t.at("b.txt"), t.at("vacio.txt"));
    EXPECT_EQ(readFile(t.at("vacio.txt")), "bb");
    EXPECT_NE(inodeOf(t.at("vacio.txt")), fuera);
}

TEST(Files, WriteBytesKeepsThePermissionsOfTheFileItReplaces) {
    TempDir dir;
    std::string path = dir.write("f", "old");
    ::chmod(path.c_str(), 0600);
    writeBytes(path, "new");
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(modeOf(path), 0600u);
    // Through a link the file it points to is replaced, the link stays.
    ::symlink(path.c_str(), (dir.str() + "/link").c_str());
    writeBytes(dir.str() + "/link", "via link");
    // Reading through path, not the link, proves where the bytes went: had the link been replaced
    // by a file, path would still hold "new".
    EXPECT_EQ(readBytes(path), "via link");
    // GetAttr describes the file behind the link, so there is no vbSystem here, unlike for a link
    // to a folder.
    EXPECT_EQ(GetAttr(dir.str() + "/link"), vbArchive);
}

}  // namespace
}  // namespace korva::platform::fs

/*
 * Checks the ZIP functions on real archives on disk: what is packed is extracted again and
 * compared, and what must be refused is tried before the folder is looked at. Each test that
 * touches the disk has a temporary directory of its own, so no test depends on another. Archives
 * with entry names that create() would not give come from craftArchive, which calls libzip
 * directly, and extractAll then has to judge them. Inside a test the order counts: loops reuse one
 * archive path, and a later check may rely on the archive that the last round left.
 */
#include "platform/zip/zip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>

#include "platform/fs/folders.h"
#include "testing/support.h"

namespace korva::platform::zip {
namespace {

namespace fs = std::filesystem;

// An archive written directly with libzip, with whatever entry names it is given.
void craftArchive(const std::string& path, const std::vector<std::string>& names) {
    int code = 0;
    // ZIP_TRUNCATE drops what an earlier call left at the path, so a loop can craft a new archive
    // under the same name each round.
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // A failed ASSERT returns from this helper alone; the calling test goes on with whatever is at
    // the path.
    ASSERT_NE(za, nullptr);
    static const char content[] = "payload";
    for (const std::string& name : names) {
        // The size leaves out the closing NUL, so each entry holds 7 bytes, the number the size
        // limit test counts on. The last 0 tells libzip not to free the buffer, which it reads no
        // earlier than zip_close and which must therefore live until then.
        zip_source_t* src = zip_source_buffer(za, content, sizeof content - 1, 0);
        // Without an overwrite flag libzip rejects a repeated name, so the names of one call must
        // differ.
        ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(za), 0);
}

// An archive made in a data folder (the filing file in "Tramanet") is its owner's only from
// its first byte, whatever the umask; one that fails leaves nothing behind.
TEST(Zip, AnArchiveInADataFolderIsItsOwnersOnly) {
    korva::testing::TempDir dir;
    korva::testing::ScopedEnv datos("XDG_DATA_HOME", dir.str());
    const std::string carpeta = korva::platform::fs::dataFolder() + "/Tramanet";
    std::filesystem::create_directories(carpeta);
    const std::string origen = dir.write("110.xml", "<NIF>12345678Z</NIF>");
    // A file made with the usual 0666 would end as 0644 under the first mask and 0666 under the
    // second; 0600 under both shows that the mode does not come from the umask. The second round
    // also replaces the archives of the first.
    for (unsigned mascara : {022u, 0u}) {
        SCOPED_TRACE(mascara);
        korva::testing::ScopedUmask umask(mascara);
        const std::string porFichero = carpeta + "/fichero.zip", porBytes = carpeta + "/bytes.zip";
        ASSERT_TRUE(create(porFichero, {origen}));
        // The 0644 is the permission recorded for the entry inside the archive; it must not reach
        // the archive file, which is expected to be 0600.
        ASSERT_TRUE(createFromBytes(porBytes, "110.xml", {"<NIF>", "12345678Z"}, 0, 0644));
        for (const auto& a : {porFichero, porBytes}) {
            // Zeroed, so that a stat that fails gives mode 0 and the comparison below fails
            // instead of reading garbage.
            struct stat st {};
            ::stat(a.c_str(), &st);
            EXPECT_EQ(st.st_mode & 07777, 0600u) << a;
        }
        EXPECT_FALSE(create(carpeta + "/mal.zip", {dir.str() + "/falta.xml"}));
        EXPECT_FALSE(std::filesystem::exists(carpeta + "/mal.zip"));
    }
}

TEST(Zip, FilesFromAnyFolderComeBackUnderTheirOwnNames) {
    testing::TempDir dir;
    const std::string a = dir.write("one/Declaracion.xml", "<xml>año</xml>");
    // The explicit length keeps the leading NUL, at which a plain C string would end; the content
    // checks that packing is binary.
    const std::string b = dir.write("two/deep/datos.BIN", std::string("\0\1\2\xff", 4));
    const std::string archive = dir.str() + "/out.zip";
    dir.write("out.zip", "an older file of that name");
    // The password goes last because the check after the loop needs the encrypted archive to be
    // the one left on disk.
    for (const std::string password : {"", "s3creto"}) {
        SCOPED_TRACE(password);
        ASSERT_TRUE(create(archive, {a, b}, password));
        EXPECT_EQ(entries(archive), (std::vector<std::string>{"Declaracion.xml", "datos.BIN"}));
        // A folder for each round ("x", then "xs3creto"), so files of the first cannot pass for
        // those of the second.
        const std::string target = dir.str() + "/x" + password;
        std::vector<std::string> names;
        ASSERT_TRUE(extractAll(archive, target, password, &names));
        EXPECT_EQ(names, (std::vector<std::string>{"Declaracion.xml", "datos.BIN"}));
        EXPECT_EQ(testing::readFile(target + "/Declaracion.xml"), "<xml>año</xml>");
        EXPECT_EQ(testing::readFile(target + "/datos.BIN"), std::string("\0\1\2\xff", 4));
    }
    std::string error;
    EXPECT_FALSE(extractAll(archive, dir.str() + "/wrong", "other", nullptr, &error));
    EXPECT_FALSE(error.empty());
}

// An archive made from bytes in memory is the archive of a file holding them, with its name,
// date and permissions, byte for byte.
TEST(Zip, BytesInMemoryPackAsTheFileOfThoseBytes) {
    testing::TempDir dir;
    struct Case {
        const char* what;
        std::vector<std::string> parts;
        mode_t mode;
    };
    // The empty third part is followed by more text, so it must not be taken for the end of the
    // data. The last case has no parts and stands for an empty file.
    const Case cases[] = {
        {"parts", {"<ENVIO>\r\n", std::string(70000, 'x') + "año", "", "</ENVIO>\r\n"}, 0644},
        {"one part", {"payload"}, 0600},
        {"nothing", {}, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string whole;
        for (const std::string& part : c.parts) whole += part;
        const std::string file = dir.write("SOBRE_110.tmp", whole);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        struct stat st {};
        // The date is read back from the file and handed to createFromBytes; with a different one
        // the two archives could not match byte for byte.
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        ASSERT_TRUE(create(dir.str() + "/de_fichero.zip", {file}));
        const std::string archive = dir.str() + "/de_memoria.zip";
        dir.write("de_memoria.zip", "an older file of that name");
        std::vector<std::string_view> views(c.parts.begin(), c.parts.end());
        bool made = false;
        // An initializer_list cannot be built from a vector whose size is known at run time, hence
        // one call per size. The default branch reads views[0] to views[3], so a new case needs
        // exactly four parts or a branch of its own.
        switch (views.size()) {
            case 0:
                made = createFromBytes(archive, "SOBRE_110.tmp", {}, st.st_mtime, c.mode);
                break;
            case 1:
                made = createFromBytes(archive, "SOBRE_110.tmp", {views[0]}, st.st_mtime, c.mode);
                break;
            default:
                made =
                    createFromBytes(archive, "SOBRE_110.tmp",
                                    {views[0], views[1], views[2], views[3]}, st.st_mtime, c.mode);
        }
        ASSERT_TRUE(made);
        EXPECT_EQ(testing::readFile(archive), testing::readFile(dir.str() + "/de_fichero.zip"));
    }
    // AES encryption salts each entry at random, so two encrypted archives cannot be compared by
    // their bytes; this one is checked by extracting it.
    const std::string cifrado = dir.str() + "/cifrado.zip";
    ASSERT_TRUE(createFromBytes(cifrado, "a.txt", {"se", "creto"}, 0, 0644, "clave"));
    ASSERT_TRUE(extractAll(cifrado, dir.str() + "/fuera", "clave"));
    EXPECT_EQ(testing::readFile(dir.str() + "/fuera/a.txt"), "secreto");
}

TEST(Zip, AddReplacesAnEntryAndFailuresAreReported) {
    testing::TempDir dir;
    const std::string archive = dir.str() + "/a.zip";
    ASSERT_TRUE(add(archive, dir.write("f.txt", "first")));
    // The entry name given wins over g.txt, so this replaces the first entry, which keeps its
    // place ahead of h.txt.
    ASSERT_TRUE(add(archive, dir.write("g.txt", "second"), "f.txt"));
    ASSERT_TRUE(add(archive, dir.write("h.txt", "third")));
    EXPECT_EQ(entries(archive), (std::vector<std::string>{"f.txt", "h.txt"}));
    ASSERT_TRUE(extractAll(archive, dir.str() + "/out"));
    EXPECT_EQ(testing::readFile(dir.str() + "/out/f.txt"), "second");

    // A failed creation leaves no archive under the name, not even the one that was there.
    const std::string stale = dir.str() + "/b.zip";
    // An empty list, a file that is missing, and two files from different folders whose own names
    // collide.
    const std::vector<std::vector<std::string>> refused = {
        {},
        {dir.str() + "/missing.txt"},
        {dir.write("p/same.txt", "1"), dir.write("q/same.txt", "2")},
    };
    for (const auto& files : refused) {
        SCOPED_TRACE(files.size());
        // A good archive is put back each round, so that its absence afterwards is the work of the
        // refused call.
        ASSERT_TRUE(create(stale, {dir.write("old.txt", "old")}));
        std::string error;
        EXPECT_FALSE(create(stale, files, {}, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(fs::exists(stale));
    }
    EXPECT_FALSE(entries(dir.write("not.zip", "no archive")));
    EXPECT_FALSE(extractAll(dir.str() + "/missing.zip", dir.str() + "/out"));
}

TEST(Zip, EntryNamesThatLeaveTheFolder) {
    struct Case {
        const char* name;
        bool safe;
    };
    // A part counts as climbing when it is exactly "..": "..a/b.." splits into "..a" and "b.." and
    // passes. "./a.txt" passes through its one real part, while "./." has none.
    const Case cases[] = {
        {"a.txt", true},
        {"sub/a.txt", true},
        {"sub/", true},
        {"..a/b..", true},
        {"../a.txt", false},
        {"sub/../../a", false},
        {"..", false},
        {"/etc/passwd", false},
        {"\\windows\\a", false},
        {"sub\\..\\..\\a", false},
        {"C:/a.txt", false},
        {"", false},
        {".", false},
        {"./", false},
        {"./.", false},
        {".\\", false},
        {"./a.txt", true},
        {"sub/./a.txt", true},
    };
    for (const Case& c : cases) EXPECT_EQ(safeEntryName(c.name), c.safe) << c.name;
}

TEST(Zip, ACraftedArchiveWithDotDotIsRefusedAndWritesNothing) {
    testing::TempDir dir;
    const std::string target = dir.str() + "/inside/folder";
    for (const char* bad :
         {"../escaped.txt", "ok/../../escaped.txt", "/tmp/escaped.txt", ".", "./"}) {
        SCOPED_TRACE(bad);
        const std::string archive = dir.str() + "/crafted.zip";
        // The good entry comes first: if names were checked one by one while extracting, first.txt
        // would already be on disk when the bad one was met.
        craftArchive(archive, {"first.txt", bad});
        // Filled beforehand to show that a refusal empties the caller's list.
        std::vector<std::string> names{"left over"};
        std::string error;
        EXPECT_FALSE(extractAll(archive, target, {}, &names, &error));
        EXPECT_TRUE(names.empty());
        EXPECT_NE(error.find(bad), std::string::npos);
        EXPECT_FALSE(fs::exists(target + "/first.txt"));
        EXPECT_FALSE(fs::exists(dir.str() + "/inside/escaped.txt"));
    }
    // Folders inside the archive are made.
    const std::string archive = dir.str() + "/nested.zip";
    // The trailing slash makes "sub/" a folder, even though craftArchive gives it the payload as
    // well.
    craftArchive(archive, {"sub/", "sub/a.txt"});
    ASSERT_TRUE(extractAll(archive, target));
    EXPECT_EQ(testing::readFile(target + "/sub/a.txt"), "payload");
}

// Links already in the destination folder lead nowhere: neither a linked folder on an
// entry's way nor a linked file is written through.
TEST(Zip, ExtractionNeverWritesThroughALinkInTheFolder) {
    testing::TempDir dir;
    const std::string target = dir.str() + "/destino";
    const std::string outside = dir.str() + "/fuera";
    fs::create_directories(target);
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, target + "/sub");
    const std::string victim = dir.write("fuera/victima.txt", "original");
    fs::create_symlink(victim, target + "/enlace.txt");
    struct Case {
        const char* entry;
        const char* escaped;  // the file outside that must stay as it was (or missing)
    };
    // A link as a folder on the way, a link as the file itself, and a link where the archive wants
    // a folder.
    const Case cases[] = {{"sub/evil.txt", "/fuera/evil.txt"},
                          {"enlace.txt", "/fuera/victima.txt"},
                          {"sub/", "/fuera"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string archive = dir.str() + "/links.zip";
        craftArchive(archive, {c.entry});
        std::string error;
        EXPECT_FALSE(extractAll(archive, target, {}, nullptr, &error));
        // For "sub/" the message is searched without the slash. The std::string makes the
        // comparison one of contents, not of pointers.
        EXPECT_NE(error.find(c.entry == std::string("sub/") ? "sub" : c.entry), std::string::npos)
            << error;
    }
    EXPECT_FALSE(fs::exists(outside + "/evil.txt"));
    EXPECT_EQ(testing::readFile(victim), "original");
}

TEST(Zip, AnArchiveLargerThanTheLimitIsRefusedBeforeAnythingIsWritten) {
    testing::TempDir dir;
    const std::string archive = dir.str() + "/grande.zip";
    craftArchive(archive, {"a.txt", "b.txt", "c.txt"});  // 7 bytes each
    struct Case {
        uint64_t limit;
        bool ok;
    };
    // Three entries of 7 bytes make 21: a limit of 20 refuses them and 21 lets them through, so a
    // total equal to the limit is accepted.
    for (const Case& c : {Case{20, false}, Case{21, true}}) {
        SCOPED_TRACE(c.limit);
        const std::string target = dir.str() + "/out" + std::to_string(c.limit);
        std::string error;
        EXPECT_EQ(extractAll(archive, target, {}, nullptr, &error, c.limit), c.ok) << error;
        EXPECT_EQ(fs::exists(target + "/a.txt"), c.ok);
        if (!c.ok) {
            EXPECT_NE(error.find("21 bytes"), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace korva::platform::zip

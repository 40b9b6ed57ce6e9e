#include "platform/fs/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "platform/fs/files.h"
#include "platform/fs/folder_handle.h"
#include "platform/fs/folders.h"
#include "platform/fs/lock.h"
#include "platform/fs/process.h"
#include "testing/support.h"

namespace korva::platform::fs {
namespace {

using korva::testing::ScopedEnv;
using korva::testing::ScopedUmask;
using korva::testing::TempDir;

unsigned modeOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Every way this layer makes a file or a folder, each making `name` in `folder`.
struct Maker {
    const char* how;
    bool folder;
    bool keepsSourceMode;  // outside a data folder, as FileCopy always did
    std::function<void(const std::string& source, const std::string& made)> make;
    bool privateElsewhere = false;  // outside a data folder its owner's only (0600)
};

const Maker kMakers[] = {
    {"MkDir", true, false, [](const std::string&, const std::string& m) { MkDir(m); }},
    {"makeFolders", true, false,
     [](const std::string&, const std::string& m) { makeFolders(m + "/x"); }},
    {"writeBytes", false, false,
     [](const std::string&, const std::string& m) { writeBytes(m, "12345678Z"); }},
    {"writeLines", false, false,
     [](const std::string&, const std::string& m) { writeLines(m, {"a"}); }},
    {"FileCopy of a 0666 file", false, true,
     [](const std::string& s, const std::string& m) { FileCopy(s, m); }},
    {"FileCopyUnsynced", false, true,
     [](const std::string& s, const std::string& m) { FileCopyUnsynced(s, m); }},
    {"writeCopyUnsynced", false, false,
     [](const std::string&, const std::string& m) {
         writeCopyUnsynced(m, {"a", "b"});
     }},
    {"copyToNewFile", false, false,
     [](const std::string& s, const std::string& m) { copyToNewFile(s, m); }},
    {"createTempFile", false, false,
     [](const std::string&, const std::string& m) {
         const std::string made = createTempFile(".kvo-", ".tmp", m.substr(0, m.find_last_of('/')));
         ASSERT_EQ(::rename(made.c_str(), m.c_str()), 0);
     },
     true},
    {"createNumberedFile", false, false,
     [](const std::string&, const std::string& m) {
         const std::string made =
             createNumberedFile(m.substr(0, m.find_last_of('/')), "Usuario_", 4, ".TXT", 1, 9999);
         ASSERT_EQ(::rename(made.c_str(), m.c_str()), 0);
     },
     true},
    {"a file moved in from the private temporary folder", false, false,
     [](const std::string&, const std::string& m) {
         const std::string made = tempFolder() + "/KVODAT.TXT";
         writeBytes(made, "12345678Z");
         moveFile(made, m);
     }},
    {"a file renamed in from the private temporary folder", false, false,
     [](const std::string&, const std::string& m) {
         const std::string made = tempFolder() + "/KVOERR.TXT";
         writeBytes(made, "12345678Z");
         Name(made, m);
     }},
    {"a lock file", false, false,
     [](const std::string&, const std::string& m) {
         FileLock lock;
         ASSERT_TRUE(lock.tryLock(m, true));
     }},
    {"a folder handle's copy", false, true,
     [](const std::string& s, const std::string& m) {
         FolderHandle folder;
         ASSERT_TRUE(folder.open(m.substr(0, m.find_last_of('/'))));
         ASSERT_TRUE(folder.copyIn(s, m.substr(m.find_last_of('/') + 1), false));
     }},
    {"a lock file reached through its folder's handle", false, false,
     [](const std::string&, const std::string& m) {
         FolderHandle folder;
         ASSERT_TRUE(folder.open(m.substr(0, m.find_last_of('/'))));
         FileLock lock;
         ASSERT_TRUE(lock.tryLock(
             "/proc/self/fd/" + std::to_string(folder.fd()) + m.substr(m.find_last_of('/')), true));
     }},
    {"a folder handle's folder", true, false,
     [](const std::string&, const std::string& m) {
         FolderHandle parent, child;
         ASSERT_TRUE(parent.open(m.substr(0, m.find_last_of('/'))));
         ASSERT_TRUE(child.openChild(parent, m.substr(m.find_last_of('/') + 1), true));
     }},
};

// What is made in a data folder has its sharing's bits from the start, whatever the umask
// and whatever the mode of what it copies; elsewhere the umask decides as ever.
TEST(DataFolder, WhatIsMadeThereGetsItsSharingsModeWhateverTheUmask) {
    TempDir dir;
    ScopedEnv data("XDG_DATA_HOME", dir.str() + "/xdg");
    const std::string local = dataFolder();
    EXPECT_EQ(modeOf(local), 0700u);
    EXPECT_EQ(modeOf(dir.str() + "/xdg"), 0700u);
    const std::string shared = dir.str() + "/red", plain = dir.str() + "/otra";
    makeFolders(shared);
    makeFolders(plain);
    registerDataFolder(shared, Sharing::Group);
    const std::string source = dir.write("fuente.txt", "12345678Z");
    ::chmod(source.c_str(), 0666);
    struct Where {
        const char* what;
        std::string folder;
        unsigned umask, file, folderMode;
    };
    const Where kWhere[] = {
        {"local data folder, umask 022", local, 022, 0600, 0700},
        {"local data folder, umask 000", local, 0, 0600, 0700},
        {"local data folder, umask 077", local, 077, 0600, 0700},
        {"network data folder, umask 002", shared, 002, 0660, 02770},
        {"network data folder, umask 022", shared, 022, 0660, 02770},
        {"network data folder, umask 077", shared, 077, 0660, 02770},
        {"network data folder, umask 000", shared, 0, 0660, 02770},
        {"other folder, umask 022", plain, 022, 0644, 0755},
    };
    int n = 0;
    for (const auto& w : kWhere) {
        for (const auto& m : kMakers) {
            SCOPED_TRACE(std::string(w.what) + ": " + m.how);
            const std::string made = w.folder + "/hecho" + std::to_string(++n);
            {
                ScopedUmask mask(w.umask);
                m.make(source, made);
            }
            const unsigned expected = m.folder                                  ? w.folderMode
                                      : m.keepsSourceMode && w.folder == plain  ? 0666u
                                      : m.privateElsewhere && w.folder == plain ? 0600u
                                                                                : w.file;
            EXPECT_EQ(modeOf(made), expected) << std::oct << modeOf(made);
            if (std::string(m.how) == "makeFolders") {
                EXPECT_EQ(modeOf(made + "/x"), w.folderMode);
            }
        }
    }
    forgetDataFolders();
}

// A file replaced in a data folder does not keep bits its sharing does not allow.
TEST(DataFolder, AReplacedFileLosesWhatItsSharingDoesNotAllow) {
    TempDir dir;
    ScopedEnv data("XDG_DATA_HOME", dir.str());
    const std::string file = dataFolder() + "/QM480W08.MDB";
    writeBytes(file, "viejo");
    ::chmod(file.c_str(), 0644);
    writeBytes(file, "nuevo");
    EXPECT_EQ(modeOf(file), 0600u);
    ::chmod(file.c_str(), 0444);  // read-only stays read-only
    SetAttr(file, vbNormal);
    EXPECT_EQ(modeOf(file), 0600u);
}

// What an earlier version made with the umask is made private; a link is never followed
// and what it leads to keeps its mode.
TEST(DataFolder, AnEarlierVersionsFilesAreMadePrivateWithoutFollowingALink) {
    TempDir dir, outside;
    ScopedEnv data("XDG_DATA_HOME", dir.str());
    const std::string root = dir.str() + "/korva";
    ScopedUmask mask(022);
    for (const char* f : {"QM480W08.MDB", "Tramanet/110.NET", "_bak/QM480W081.BAK",
                          "_Usuarios/Usuario_0001.TXT", "MODIMP/KVOPAR.TXT"})
        dir.write(std::string("korva/") + f, "12345678Z");
    const std::string target = outside.write("fuera.txt", "x");
    const std::string targetFolder = outside.str() + "/carpeta";
    makeFolders(targetFolder);
    ::chmod(target.c_str(), 0644);
    ::chmod(targetFolder.c_str(), 0755);
    ::symlink(target.c_str(), (root + "/enlace").c_str());
    ::symlink(targetFolder.c_str(), (root + "/Tramanet/carpeta").c_str());
    ::chmod(root.c_str(), 0755);
    ::chmod((root + "/_bak/QM480W081.BAK").c_str(), 0200);
    EXPECT_FALSE(korva::testing::entriesWithModeBits(root, 077).empty());
    EXPECT_EQ(restrictDataFolder(root), 9);
    EXPECT_EQ(korva::testing::entriesWithModeBits(root, 077), std::vector<std::string>{});
    EXPECT_EQ(modeOf(root + "/_bak/QM480W081.BAK"), 0200u);
    EXPECT_EQ(modeOf(target), 0644u);
    EXPECT_EQ(modeOf(targetFolder), 0755u);
    EXPECT_EQ(restrictDataFolder(root), 0);
    // A folder that is no data folder is left as it is.
    EXPECT_EQ(restrictDataFolder(outside.str()), 0);
}

// A network installation's files keep their group's access and lose only others'.
TEST(DataFolder, ANetworkFolderKeepsItsGroupsAccess) {
    TempDir dir;
    const std::string shared = dir.str() + "/red";
    dir.write("red/QM480W08.MDB", "12345678Z");
    ::chmod((shared + "/QM480W08.MDB").c_str(), 0664);
    ::chmod(shared.c_str(), 02775);
    dir.write("red/_Usuarios/Usuario_0001.TXT", "");
    ::chmod((shared + "/_Usuarios/Usuario_0001.TXT").c_str(), 0640);
    ::chmod((shared + "/_Usuarios").c_str(), 0750);
    dir.write("red/Copia.KVO", "12345678Z");
    ::chmod((shared + "/Copia.KVO").c_str(), 0600);
    dir.write("red/Solo lectura.KVO", "12345678Z");
    ::chmod((shared + "/Solo lectura.KVO").c_str(), 0444);
    registerDataFolder(shared, Sharing::Group);
    // What an earlier version made with the umask, or private, becomes the group's; a
    // read-only file stays read-only.
    EXPECT_EQ(restrictDataFolder(shared), 6);
    EXPECT_EQ(modeOf(shared), 02770u);
    EXPECT_EQ(modeOf(shared + "/QM480W08.MDB"), 0660u);
    EXPECT_EQ(modeOf(shared + "/_Usuarios"), 02770u);
    EXPECT_EQ(modeOf(shared + "/_Usuarios/Usuario_0001.TXT"), 0660u);
    EXPECT_EQ(modeOf(shared + "/Copia.KVO"), 0660u);
    EXPECT_EQ(modeOf(shared + "/Solo lectura.KVO"), 0440u);
    EXPECT_EQ(restrictDataFolder(shared), 0);
    forgetDataFolders();
    EXPECT_EQ(newFileModeFor(shared + "/x"), 0666u);
}

// What is made in a group's folder takes the folder's group even where the folder does not
// hand it on by itself (no setgid bit), and what is moved in from elsewhere takes it too.
// Giving a folder another group needs the superuser.
TEST(DataFolder, WhatIsMadeInAGroupsFolderTakesItsGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder another group needs the superuser";
    constexpr gid_t kGrupo = 64190;
    TempDir dir;
    const std::string shared = dir.str() + "/red";
    makeFolders(shared);
    ASSERT_EQ(::chown(shared.c_str(), 0, kGrupo), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0770), 0);
    registerDataFolder(shared, Sharing::Group);
    auto groupOf = [](const std::string& path) {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return st.st_gid;
    };
    int n = 0;
    for (const auto& m : kMakers) {
        SCOPED_TRACE(m.how);
        const std::string made = shared + "/hecho" + std::to_string(++n);
        const std::string source = dir.write("fuente" + std::to_string(n), "12345678Z");
        m.make(source, made);
        EXPECT_EQ(groupOf(made), kGrupo);
    }
    // An earlier version's file of another group is given the folder's.
    const std::string old = dir.write("red/QM480N08.MDB", "x");
    ASSERT_EQ(groupOf(old), 0u);
    EXPECT_GE(restrictDataFolder(shared), 1);
    EXPECT_EQ(groupOf(old), kGrupo);
    EXPECT_EQ(modeOf(shared), 02770u);
    forgetDataFolders();
}

// A group's folder is handed on to the programs started from here, which take it as theirs.
TEST(DataFolder, AGroupsFolderIsHandedOnToTheProgramsStartedFromHere) {
    TempDir dir;
    const std::string shared = dir.str() + "/red";
    registerDataFolder(shared, Sharing::Group);
    registerDataFolder(dir.str() + "/propia", Sharing::Owner);
    const std::string probe = dir.str() + "/visto";
    // The child prints what it was handed, as a program started from here sees it.
    Process child;
    ASSERT_TRUE(
        child.start("/bin/sh", {"-c", "printf '%s' \"$KORVA_CARPETAS_GRUPO\" > \"$0\"", probe}));
    EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(readBytes(probe), shared + "\n");
    forgetDataFolders();
    ScopedEnv handed("KORVA_CARPETAS_GRUPO", shared + "\n" + "relativa\n");
    registerInheritedDataFolders();
    EXPECT_EQ(newFileModeFor(shared + "/x"), 0660u);
    EXPECT_EQ(newFileModeFor("relativa/x"), 0666u);
    forgetDataFolders();
}

// The settings folder and the state folder are their owner's only: made so, every folder
// on the way that is made with them too, and what an earlier version left there tightened,
// without following a link.
TEST(DataFolder, TheSettingsAndStateFoldersAreTheOwnersOnly) {
    TempDir dir, outside;
    ScopedEnv config("XDG_CONFIG_HOME", dir.str() + "/config");
    ScopedEnv state("XDG_STATE_HOME", dir.str() + "/state");
    ScopedUmask mask(0);
    const std::string ini = userSettingsFile("QM480_2008.INI");
    writeBytes(ini, "[PRESENTACION - Campo 1]\r\nValor Seleccion=87654321X\r\n");
    EXPECT_EQ(modeOf(stateFolder()), 0700u);
    EXPECT_EQ(modeOf(dir.str() + "/config"), 0700u);
    EXPECT_EQ(modeOf(settingsFolder()), 0700u);
    EXPECT_EQ(modeOf(ini), 0600u);
    EXPECT_EQ(modeOf(dir.str() + "/state"), 0700u);
    writeBytes(stateFolder() + "/RUN.LOG", "x");
    EXPECT_EQ(modeOf(stateFolder() + "/RUN.LOG"), 0600u);

    // An earlier version's, made with the umask; a link in it is not followed.
    ::chmod(settingsFolder().c_str(), 0777);
    ::chmod(ini.c_str(), 0666);
    ::chmod(stateFolder().c_str(), 0755);
    const std::string target = outside.write("fuera.INI", "x");
    ::chmod(target.c_str(), 0644);
    ::symlink(target.c_str(), (settingsFolder() + "/KVO.INI").c_str());
    EXPECT_EQ(restrictOwnFolders(), 3);
    EXPECT_EQ(modeOf(settingsFolder()), 0700u);
    EXPECT_EQ(modeOf(ini), 0600u);
    EXPECT_EQ(modeOf(stateFolder()), 0700u);
    EXPECT_EQ(modeOf(target), 0644u);

    // A settings folder that is itself a link is left as it is.
    TempDir other;
    ScopedEnv linked("XDG_CONFIG_HOME", other.str());
    const std::string elsewhere = outside.str() + "/korva";
    makeFolders(elsewhere);
    ::chmod(elsewhere.c_str(), 0755);
    ::symlink(elsewhere.c_str(), (other.str() + "/korva").c_str());
    restrictOwnFolders();
    EXPECT_EQ(modeOf(elsewhere), 0755u);
}

}  // namespace
}  // namespace korva::platform::fs

#include "platform/fs/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "platform/fs/files.h"
#include "platform/fs/folder_handle.h"
#include "platform/fs/folders.h"
#include "platform/fs/lock.h"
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
        {"network data folder, umask 002", shared, 002, 0660, 0770},
        {"network data folder, umask 022", shared, 022, 0640, 0750},
        {"network data folder, umask 000", shared, 0, 0660, 0770},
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
            const unsigned expected = m.folder                                 ? w.folderMode
                                      : m.keepsSourceMode && w.folder == plain ? 0666u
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
    registerDataFolder(shared, Sharing::Group);
    EXPECT_EQ(restrictDataFolder(shared), 2);
    EXPECT_EQ(modeOf(shared), 02770u);
    EXPECT_EQ(modeOf(shared + "/QM480W08.MDB"), 0660u);
    forgetDataFolders();
    EXPECT_EQ(newFileModeFor(shared + "/x"), 0666u);
}

}  // namespace
}  // namespace korva::platform::fs

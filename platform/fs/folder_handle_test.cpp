#include "platform/fs/folder_handle.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <set>
#include <thread>

#include "platform/fs/data_folder.h"
#include "platform/fs/files.h"
#include "testing/support.h"

namespace korva::platform::fs {
namespace {

namespace sfs = std::filesystem;
using korva::testing::readFile;
using korva::testing::TempDir;

std::set<std::string> namesIn(const sfs::path& folder) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : sfs::directory_iterator(folder, ec)) out.insert(e.path().filename());
    return out;
}

TEST(FolderHandle, AFolderThatIsALinkIsNeitherMadeNorOpened) {
    TempDir dir, outside;
    FolderHandle work, child;
    ASSERT_TRUE(work.open(dir.str()));
    sfs::create_directory_symlink(outside.path(), dir.path() / "_bak");
    dir.write("fichero", "x");
    EXPECT_FALSE(child.openChild(work, "_bak", true));
    EXPECT_FALSE(child.openChild(work, "fichero", true));
    EXPECT_FALSE(child.openChild(work, "../fuera", true));
    EXPECT_FALSE(sfs::exists(dir.path().parent_path() / "fuera"));
    EXPECT_EQ(child.path(), dir.str() + "/../fuera");
    EXPECT_TRUE(child.openChild(work, "_TmpCs", true));
    EXPECT_TRUE(sfs::is_directory(dir.path() / "_TmpCs"));
    EXPECT_EQ(namesIn(outside.path()), std::set<std::string>{});
}

// A copy takes its name whole or not at all: a taken name is refused without replacing,
// and no hidden work file stays either way.
TEST(FolderHandle, ACopyTakesItsNameWholeOrNotAtAll) {
    TempDir dir;
    const std::string source = dir.write("fuente", std::string(100000, 'a'));
    FolderHandle work;
    ASSERT_TRUE(work.open(dir.str()));
    EXPECT_TRUE(work.copyIn(source, "copia1.BAK", false));
    EXPECT_FALSE(work.copyIn(source, "copia1.BAK", false));
    dir.write("otra", "b");
    EXPECT_TRUE(work.copyIn(dir.str() + "/otra", "copia1.BAK", true));
    EXPECT_EQ(readFile(dir.str() + "/copia1.BAK"), "b");
    EXPECT_EQ(work.size("copia1.BAK"), 1);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"fuente", "otra", "copia1.BAK"}));
    EXPECT_THROW(work.copyIn(dir.str() + "/falta", "x", true), std::exception);
    EXPECT_THROW(work.copyIn(source, "../x", true), std::exception);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"fuente", "otra", "copia1.BAK"}));
}

// A link inside goes as a link; a copy over it replaces the link and never writes through
// it; reading never goes through one either.
TEST(FolderHandle, ALinkInsideIsNeverWrittenOrReadThrough) {
    TempDir dir, outside;
    const std::string target = outside.write("objetivo", "12345678Z");
    sfs::create_symlink(target, dir.path() / "enlace");
    sfs::create_directory_symlink(outside.path(), dir.path() / "carpeta");
    const std::string source = dir.write("fuente", "nuevo");
    FolderHandle work;
    ASSERT_TRUE(work.open(dir.str()));
    EXPECT_TRUE(work.exists("enlace"));
    EXPECT_FALSE(work.isFile("enlace"));
    EXPECT_THROW(work.copyOut("enlace", dir.str() + "/leido"), std::exception);
    EXPECT_TRUE(work.copyIn(source, "enlace", true));
    EXPECT_FALSE(sfs::is_symlink(dir.path() / "enlace"));
    EXPECT_EQ(readFile(target), "12345678Z");
    // A listing before leaves nothing out of the emptying after it.
    EXPECT_EQ(work.names().size(), 3u);
    EXPECT_EQ(work.empty(true), 3);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{});
    EXPECT_EQ(namesIn(outside.path()), std::set<std::string>{"objetivo"});
}

// The folder is removed from its parent only while its name still leads to it.
TEST(FolderHandle, AFolderSwappedMeanwhileIsNotRemovedByName) {
    TempDir dir, outside;
    FolderHandle work, temp;
    ASSERT_TRUE(work.open(dir.str()));
    ASSERT_TRUE(temp.openChild(work, "_TmpCs", true));
    sfs::rename(dir.path() / "_TmpCs", dir.path() / "movida");
    sfs::create_directory(dir.path() / "_TmpCs");
    EXPECT_FALSE(temp.removeFrom(work, "_TmpCs"));
    EXPECT_TRUE(sfs::is_directory(dir.path() / "_TmpCs"));
    ASSERT_TRUE(temp.openChild(work, "_TmpCs", false));
    EXPECT_TRUE(temp.removeFrom(work, "_TmpCs"));
    EXPECT_FALSE(sfs::exists(dir.path() / "_TmpCs"));
}

// A new file of the folder appears only with a new file's mode there (a data folder's
// sharing, else the umask's), whatever its source's; no name is ever taken from an entry that
// has it, a link's neither, and nothing is written through one.
TEST(FolderHandle, NewFilesHaveANewFilesModeAndNeverTakeANameThatIsTaken) {
    TempDir dir, outside;
    korva::testing::ScopedUmask mask(022);
    const std::string target = outside.write("objetivo", "12345678Z");
    const std::string source = dir.write("fuente", "plantilla");
    ::chmod(source.c_str(), 0444);
    struct Caso {
        const char* carpeta;
        bool compartida;
        unsigned modo;
    };
    for (const Caso& c : {Caso{"propia", false, 0644}, Caso{"red", true, 0660}}) {
        SCOPED_TRACE(c.carpeta);
        const std::string folder = dir.str() + "/" + c.carpeta;
        sfs::create_directory(folder);
        if (c.compartida) {
            ::chmod(folder.c_str(), 02770);
            registerDataFolder(folder, Sharing::Group);
        }
        FolderHandle work;
        ASSERT_TRUE(work.open(folder));
        sfs::create_symlink(target, folder + "/enlace");
        const int fd = work.createFile("nuevo");
        ASSERT_GE(fd, 0);
        ::close(fd);
        EXPECT_EQ(work.createFile("nuevo"), -1);
        EXPECT_EQ(errno, EEXIST);
        EXPECT_EQ(work.createFile("enlace"), -1);
        EXPECT_EQ(errno, EEXIST);
        EXPECT_TRUE(work.copyInAsNew(source, "copia"));
        EXPECT_FALSE(work.copyInAsNew(source, "nuevo"));
        EXPECT_FALSE(work.copyInAsNew(source, "enlace"));
        const std::string oculto = work.createHidden("base");
        EXPECT_EQ(oculto.rfind(".base.", 0), 0u) << oculto;
        EXPECT_FALSE(work.rename(oculto, "enlace"));
        EXPECT_TRUE(work.rename(oculto, "base"));
        for (const char* nombre : {"nuevo", "copia", "base"}) {
            struct stat st {};
            ASSERT_EQ(::lstat((folder + "/" + nombre).c_str(), &st), 0) << nombre;
            EXPECT_EQ(st.st_mode & 07777, c.modo) << nombre;
        }
        EXPECT_EQ(readFile(folder + "/copia"), "plantilla");
        EXPECT_EQ(readFile(folder + "/nuevo"), "");
        EXPECT_EQ(namesIn(folder), (std::set<std::string>{"enlace", "nuevo", "copia", "base"}));
        forgetDataFolders();
    }
    EXPECT_EQ(readFile(target), "12345678Z");
    EXPECT_EQ(namesIn(outside.path()), std::set<std::string>{"objetivo"});
}

// Another thread swaps the work folder for a link to a folder outside, and back, again and
// again, while copies are made, replaced and deleted through the handle: nothing reaches
// the folder outside, and its own file stays.
TEST(FolderHandle, ASwappingThreadNeverGetsAFileWrittenOrDeletedOutside) {
    TempDir dir, outside;
    outside.write("suyo.BAK", "ajeno");
    const std::string source = dir.write("fuente", std::string(4096, 'x'));
    const sfs::path folder = dir.path() / "_bak", aside = dir.path() / "_bak.aparte";
    sfs::create_directory(folder);
    std::atomic<bool> stop{false}, swapping{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        while (!stop) {
            // The folder itself stands most of the time, the link for a moment.
            ::usleep(50);
            swapping = true;
            std::error_code ec;
            sfs::rename(folder, aside, ec);
            sfs::create_directory_symlink(outside.path(), folder, ec);
            ++swaps;
            std::this_thread::yield();
            if (sfs::is_symlink(sfs::symlink_status(folder, ec))) sfs::remove(folder, ec);
            sfs::rename(aside, folder, ec);
            swapping = false;
        }
    });
    FolderHandle work;
    ASSERT_TRUE(work.open(dir.str()));
    int opened = 0;
    for (int i = 0; i < 300; ++i) {
        // Each round opens the folder in its place; the swapping meets what follows.
        while (swapping) std::this_thread::yield();
        FolderHandle bak;
        if (!bak.openChild(work, "_bak", true)) continue;
        ++opened;
        // A folder the other thread put back over this one is gone: its copies fail.
        try {
            bak.copyIn(source, "suyo.BAK", false);
            bak.copyIn(source, "QM480W08" + std::to_string(i) + ".BAK", true);
        } catch (const std::exception&) {
        }
        bak.remove("suyo.BAK");
        bak.empty(false);
    }
    stop = true;
    swapper.join();
    EXPECT_GT(opened, 0);
    EXPECT_GT(swaps.load(), 0);
    EXPECT_EQ(namesIn(outside.path()), std::set<std::string>{"suyo.BAK"});
    EXPECT_EQ(readFile(outside.str() + "/suyo.BAK"), "ajeno");
}

}  // namespace
}  // namespace korva::platform::fs

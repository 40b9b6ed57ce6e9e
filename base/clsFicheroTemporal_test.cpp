/*
 * Checks how temporary files are named, created, emptied and deleted, and what the object
 * remembers after each step. Tests that look at the disk compare it with booCreado and
 * strNF_Temporal, because the remembered name and the file can part ways. Apart from the first
 * test, which uses the default folder, they work in folders of their own.
 */
#include "base/clsFicheroTemporal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/fs/folders.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;

std::string folderOf(const std::string& path) { return fs::path(path).parent_path().string(); }
std::string nameOf(const std::string& path) { return fs::path(path).filename().string(); }

TEST(clsFicheroTemporal, MakesAPrivateEmptyFileInTheTemporaryFolder) {
    clsFicheroTemporal t;
    EXPECT_FALSE(t.booCreado());
    std::string name = t.strCrear();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(folderOf(name), platform::fs::tempFolder());
    EXPECT_EQ(nameOf(name).substr(0, 3), "_$$");
    EXPECT_EQ(t.strNF_Temporal(), name);
    EXPECT_TRUE(t.booCreado());
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    // The mask keeps the nine permission bits, of which only the owner's read and write may be
    // set.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    t.Borrar();
}

TEST(clsFicheroTemporal, EveryCallGivesANewFile) {
    testing::TempDir dir;
    clsFicheroTemporal t;
    std::set<std::string> names;
    for (int i = 0; i < 4; ++i) {
        // Only the first call names the folder; the empty path in later calls must keep to it.
        std::string name = t.strCrear(i == 0 ? dir.str() : "", std::string("KVOX"), int16_t{0});
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(folderOf(name), dir.str());
        EXPECT_EQ(nameOf(name).substr(0, 3), "KVO");
        // What follows the prefix is a hexadecimal digit, which can never be X.
        EXPECT_NE(nameOf(name)[3], 'X');  // three characters of the prefix only
        EXPECT_EQ(t.strNF_Temporal(), name);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 4u);
    for (const auto& n : names) EXPECT_TRUE(fs::exists(n));  // earlier files stay
}

TEST(clsFicheroTemporal, FolderIsFixedOnce) {
    testing::TempDir first, second;
    clsFicheroTemporal t;
    t.strPath(first.str());
    // A path set beforehand wins over the argument.
    EXPECT_EQ(folderOf(t.strCrear(second.str())), first.str());
    clsFicheroTemporal u;
    EXPECT_EQ(folderOf(u.strCrear(second.str())), second.str());
    EXPECT_EQ(folderOf(u.strCrear(first.str())), second.str());
    EXPECT_EQ(u.strPath(), second.str());
}

TEST(clsFicheroTemporal, DeleteAndEmpty) {
    testing::TempDir dir;
    clsFicheroTemporal t;
    EXPECT_FALSE(t.booReCrear());
    std::string name = t.strCrear(dir.str());
    {
        std::FILE* f = std::fopen(name.c_str(), "w");
        std::fputs("texto", f);
        std::fclose(f);
    }
    // The file holds "texto" here, so the empty read below proves that it was cut to nothing.
    EXPECT_TRUE(t.booReCrear());
    EXPECT_EQ(testing::readFile(name), "");
    // Deleted without the object's knowledge: its flag is still set, so booReCrear makes the file
    // again under the same name.
    fs::remove(name);
    EXPECT_TRUE(t.booReCrear());
    EXPECT_TRUE(fs::exists(name));
    t.Borrar();
    EXPECT_FALSE(fs::exists(name));
    EXPECT_EQ(t.strNF_Temporal(), "");
    EXPECT_FALSE(t.booCreado());
    // A second Borrar finds the flag unset and returns at once.
    t.Borrar();
    EXPECT_FALSE(t.booReCrear());
}

TEST(clsFicheroTemporal, IndexMakesTheNameOnly) {
    testing::TempDir dir;
    clsFicheroTemporal t;
    std::string name = t.strCrear(dir.str(), std::string("ab"), int16_t{0x1A});
    // 0x1A written with four digits is 001A, and a prefix shorter than three characters is used
    // whole.
    EXPECT_EQ(nameOf(name), "ab001A.tmp");
    EXPECT_FALSE(fs::exists(name));
    EXPECT_TRUE(t.booCreado());
}

TEST(clsFicheroTemporal, MissingFolderGivesNothing) {
    testing::TempDir dir;
    clsFicheroTemporal t;
    t.strCrear(dir.str());
    // strNF_Temporal returns a reference, so the new name is compared whichever argument is
    // evaluated first.
    EXPECT_EQ(t.strCrear(), t.strNF_Temporal());
    clsFicheroTemporal u;
    EXPECT_EQ(u.strCrear(dir.str() + "/missing"), "");
    EXPECT_FALSE(u.booCreado());
    EXPECT_EQ(u.strNF_Temporal(), "");
}

TEST(clsFicheroTemporal, ReleaseLeavesTheFile) {
    testing::TempDir dir;
    std::string name;
    {
        clsFicheroTemporal t;
        name = t.strCrear(dir.str());
    }
    // The object has gone out of scope without Borrar, and no destructor removes the file.
    EXPECT_TRUE(fs::exists(name));
}

}  // namespace
}  // namespace korva

/*
 * Checks on the real file system that two successive calls give two different files, each empty,
 * readable and writable by its owner alone, and placed directly under the folder that
 * strGetTempPath() reports.
 */
#include "integrity/clsFicTemporal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/fs/folders.h"

namespace korva {
namespace {

TEST(clsFicTemporal, EachCallMakesANewEmptyPrivateFile) {
    clsFicTemporal temporal;
    std::string folder = temporal.strGetTempPath();
    EXPECT_EQ(folder, platform::fs::tempFolder() + "/");
    std::string first = temporal.strCrear();
    std::string second = temporal.strCrear();
    EXPECT_NE(first, second);
    for (const auto& path : {first, second}) {
        SCOPED_TRACE(path);
        // With 0 as its start, rfind can match at the beginning alone: a prefix test.
        ASSERT_EQ(path.rfind(folder, 0), 0u);
        EXPECT_EQ(path.substr(folder.size(), 3), "KVO");
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace korva

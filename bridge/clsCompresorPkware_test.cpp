#include "bridge/clsCompresorPkware.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/dcl/dcl.h"
#include "testing/support.h"

namespace korva {
namespace {

size_t openDescriptors() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

TEST(clsCompresorPkware, CompressedFilesExpandToTheSameBytes) {
    testing::TempDir dir;
    std::mt19937 rng(4);
    std::string binary(30000, '\0');
    for (char& c : binary) c = char(rng() % 7 == 0 ? rng() : 'x');
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "KVOTERNIQA1 00000" + std::to_string(i) + " DECLARANTE\r\n";
    clsCompresorPkware pk;
    for (const std::string& data : {text, binary, std::string()}) {
        SCOPED_TRACE(data.size());
        const std::string source = dir.write("source", data);
        const std::string packed = dir.str() + "/packed", back = dir.str() + "/back";
        ASSERT_TRUE(pk.bPKWCompress(source, packed));
        const std::string stream = testing::readFile(packed);
        ASSERT_GE(stream.size(), 2u);
        EXPECT_EQ(stream[0], 1);  // ASCII coding
        EXPECT_EQ(stream[1], 6);  // dictionary of 4096 bytes
        EXPECT_EQ(platform::dcl::explode(stream), data);
        ASSERT_TRUE(pk.bPKWExtract(packed, back));
        EXPECT_EQ(testing::readFile(back), data);
    }
}

TEST(clsCompresorPkware, FailuresCloseEveryHandle) {
    testing::TempDir dir;
    auto& shown = testing::sink();
    clsCompresorPkware pk;
    const std::string source = dir.write("source", "some data");
    const size_t before = openDescriptors();

    // A destination that cannot be created: nothing is compressed.
    EXPECT_FALSE(pk.bPKWCompress(source, dir.str() + "/no/such/folder/out"));
    // A source that cannot be opened fails the compression, after the destination was made.
    EXPECT_FALSE(pk.bPKWCompress(dir.str() + "/missing", dir.str() + "/out"));
    EXPECT_TRUE(std::filesystem::exists(dir.str() + "/out"));
    // A damaged stream does not expand.
    EXPECT_FALSE(pk.bPKWExtract(source, dir.str() + "/back"));
    EXPECT_FALSE(pk.bPKWExtract(dir.str() + "/missing", dir.str() + "/back"));

    EXPECT_EQ(openDescriptors(), before);
    EXPECT_TRUE(shown.shown().empty());  // the library's codes are not shown
}

}  // namespace
}  // namespace korva

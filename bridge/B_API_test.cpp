/*
 * Runs the bridge functions against a real shell, a temporary folder and a replaced open handler.
 * The handler records what would reach the desktop, and the sink records the boxes, so each test
 * can check both what was done and what was shown.
 */
#include "bridge/B_API.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/process.h"
#include "testing/support.h"

namespace korva {
namespace {

using korva::testing::TempDir;

TEST(B_API, StartsAProgramWithItsArgumentsAsTheyStand) {
    TempDir dir;
    std::string out = dir.str() + "/salida.txt";
    // An argument with blanks, quotes and a semicolon reaches the program whole.
    const std::string argument = "a b \"c\"; rm -rf x";
    std::string error = "antes";
    // After -c and its script, sh takes the next argument as $0 and the one after it as $1, so the
    // text is written to the file named by out. The sleep makes a missing wait show up as a file
    // not yet written.
    ASSERT_TRUE(B_API::booLanzarProceso(
        "/bin/sh", {"-c", "sleep 0.1; printf %s \"$0\" > \"$1\"", argument, out}, 1, true, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(korva::testing::readFile(out), argument);  // waited for: already written
}

TEST(B_API, ABlankProgramStartsNothingAndAMissingOneFails) {
    auto& boxes = korva::testing::sink();
    std::string error;
    EXPECT_TRUE(B_API::booLanzarProceso("   ", {}, 1, true, error));
    EXPECT_TRUE(boxes.shown().empty());

    TempDir dir;
    EXPECT_FALSE(B_API::booLanzarProceso(dir.str() + "/NOEXISTE", {}, 1, true, error));
    EXPECT_NE(error, "");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "booLanzarProceso");
    EXPECT_EQ(boxes.shown()[0].text, error);
}

TEST(B_API, OnlyExistingDocumentsAndFoldersAreHandedToTheDesktop) {
    TempDir dir;
    std::vector<std::string> opened;
    platform::fs::setOpenHandler([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    // The blanks put around this path below must be gone in the recorded target.
    std::string doc = dir.write("QM480_2008.INI", "[Opciones]\r\n");
    auto& boxes = korva::testing::sink();
    boxes.clear();
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado(0, " " + doc + " ", "", ""));
    // Whether the desktop could open it is not examined: no run-time failure, no false.
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado(0, dir.str() + "/falta.ini; ls", "", ""));
    B_API::AbrirCarpeta(0, dir.str());
    B_API::AbrirCarpeta(0, dir.str() + "/falta");
    platform::fs::setOpenHandler([&](const std::string&) { return false; });
    EXPECT_TRUE(B_API::booAbrirConProgramaAsociado(0, doc, "", ""));
    // The handler is reset so that it does not outlast this test.
    platform::fs::setOpenHandler({});
    // Two entries only: the missing file and folder never reached the handler, and the second
    // handler records nothing.
    EXPECT_EQ(opened, (std::vector<std::string>{doc, dir.str()}));
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
}  // namespace korva

/*
 * Runs real child processes, mostly small shell scripts written to a temporary folder, and checks
 * what they received and how their end is reported. The scripts write to the file named by OUT,
 * which reaches them through the inherited environment, and the tests read it after runAndWait
 * returns. The document tests start no program: they install a handler that records its targets.
 * Environment, children's variables, handler and current folder belong to the whole process, so
 * the tests that change them put them back.
 */
#include "platform/fs/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "testing/support.h"

namespace korva::platform::fs {
namespace {

using korva::testing::readFile;
using korva::testing::TempDir;

// A program of our own that writes its arguments, one per line, and its folder.
std::string writeEcho(const TempDir& dir) {
    // The first redirection empties the file and the later ones append, so each run leaves only
    // its own output. The exit code 3 differs from both success and the -1 of a failed start.
    std::string path = dir.write("echo.sh",
                                 "#!/bin/sh\n"
                                 "pwd > \"$OUT\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$OUT\"; done\n"
                                 "exit 3\n");
    ::chmod(path.c_str(), 0700);
    return path;
}

TEST(Process, RunsWithTheArgumentsAsGivenAndReportsTheExitCode) {
    TempDir dir;
    std::string echo = writeEcho(dir);
    std::string out = dir.str() + "/out.txt";
    setenv("OUT", out.c_str(), 1);
    // Nothing is interpreted: no shell sees these arguments.
    std::vector<std::string> args = {"uno dos", "$HOME", "; rm -rf x", "", "ñ"};
    EXPECT_EQ(runAndWait(echo, args, "/"), 3);
    // First the working folder, then one line per argument: the empty argument survives as a blank
    // line, and $HOME and the semicolon arrive as plain text.
    EXPECT_EQ(readFile(out), "/\nuno dos\n$HOME\n; rm -rf x\n\nñ\n");
    unsetenv("OUT");
}

// The children's variables go over our environment in the child only; an empty one leaves
// the name out even when we have it.
TEST(Process, AChildGetsItsVariablesOverOursWithoutChangingOurs) {
    TempDir dir;
    // The form ${X-unset}, without a colon, prints "unset" only for a missing variable. One that
    // is set but empty would print nothing, so the test can tell a name left out from an empty
    // value.
    const std::string program = dir.write("env.sh",
                                          "#!/bin/sh\n"
                                          "printf '%s|%s|%s' \"${KORVA_A-unset}\" "
                                          "\"${KORVA_B-unset}\" \"${KORVA_C-unset}\" > \"$OUT\"\n");
    ::chmod(program.c_str(), 0700);
    const std::string out = dir.str() + "/out.txt";
    setenv("OUT", out.c_str(), 1);
    // KORVA_B is ours and gets overridden or hidden; KORVA_C is never overridden and shows that
    // the rest of the environment passes through.
    setenv("KORVA_B", "ours", 1);
    setenv("KORVA_C", "kept", 1);
    struct EnvCase {
        const char* a;
        const char* b;
        const char* seen;
    };
    // In the second row A is added and the empty B hides "ours", giving 0x1a00003|unset|kept; in
    // the third both values replace what we have.
    const EnvCase kCases[] = {
        {"", "", "unset|unset|kept"},
        {"0x1a00003", "", "0x1a00003|unset|kept"},
        {"otra", "suya", "otra|suya|kept"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.seen);
        setChildEnvironment("KORVA_A", c.a);
        setChildEnvironment("KORVA_B", c.b);
        EXPECT_EQ(runAndWait(program), 0);
        EXPECT_EQ(readFile(out), c.seen);
        EXPECT_EQ(getenv("KORVA_A"), nullptr);
        EXPECT_STREQ(getenv("KORVA_B"), "ours");
    }
    // Emptied so that no later child gets the values of the last row.
    setChildEnvironment("KORVA_A", "");
    setChildEnvironment("KORVA_B", "");
    for (const char* name : {"OUT", "KORVA_B", "KORVA_C"}) unsetenv(name);
}

TEST(Process, NoSearchOfThePathAndMissingProgramsFail) {
    TempDir dir;
    Process p;
    EXPECT_FALSE(p.start("sh", {"-c", "exit 0"}));  // "sh" of the current folder only
    EXPECT_FALSE(p.error().empty());
    EXPECT_EQ(runAndWait(dir.str() + "/missing"), -1);
    // The program exists but its folder does not: the failed change of folder counts as a failed
    // start.
    EXPECT_EQ(runAndWait("/bin/sh", {"-c", "exit 0"}, dir.str() + "/no-folder"), -1);
}

TEST(Process, WaitsAndTellsAnEndBySignal) {
    Process p;
    // With exec the shell becomes sleep, so the pid is that of sleep itself and the kill leaves no
    // process behind.
    ASSERT_TRUE(p.start("/bin/sh", {"-c", "exec sleep 30"}));
    EXPECT_TRUE(p.running());
    ::kill(p.pid(), SIGKILL);
    // SIGKILL is 9, so the code is 137. This call also reaps the child, after which running() has
    // no pid to ask about.
    EXPECT_EQ(p.wait(), 128 + SIGKILL);
    EXPECT_FALSE(p.running());
    EXPECT_EQ(p.wait(), 128 + SIGKILL);  // waiting again keeps the result
}

TEST(Process, OpensOnlyAddressesOfTheAllowedKindsAndExistingFiles) {
    TempDir dir;
    std::string doc = dir.write("informe.pdf", "%PDF");
    std::vector<std::string> opened;
    setOpenHandler([&](const std::string& target) {
        opened.push_back(target);
        return true;
    });
    struct Case {
        std::string target;
        bool accepted;
    };
    // The refusals have different grounds: file:, javascript:, ftp: and smb: are schemes outside
    // the allowed three, the https address with a line break holds a control character, and
    // falta.pdf does not exist.
    const Case cases[] = {
        {"https://example.invalid/login", true},
        {"HTTP://example.invalid/", true},
        {"mailto:buzon@example.invalid", true},
        {doc, true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.invalid/", false},
        {"smb://servidor/x", false},
        {"https://example.invalid/\nx", false},
        {dir.str() + "/falta.pdf", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        opened.clear();
        EXPECT_EQ(openDocument(c.target), c.accepted);
        // A refused target must not reach the handler at all, beyond giving false.
        EXPECT_EQ(opened.size(), c.accepted ? 1u : 0u);
    }
    // A relative name reaches the opener as an absolute path, never as an option.
    std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.path());
    dir.write("-rf", "");
    opened.clear();
    EXPECT_TRUE(openDocument("-rf"));
    // Restored before the ASSERT below, which would leave the test on failure and keep later tests
    // in a removed folder.
    std::filesystem::current_path(cwd);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], dir.str() + "/-rf");
    // The handler holds a reference to the local list, so it must be gone before the test returns.
    setOpenHandler({});
}

}  // namespace
}  // namespace korva::platform::fs

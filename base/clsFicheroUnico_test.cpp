/*
 * Checks that objects and processes sharing a folder hold different numbers of one series. The
 * lock decides whether a number is free, not the presence of its file, so the tests leave files
 * behind, close holders and kill a child process, then look at which number comes next.
 */
#include "base/clsFicheroUnico.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;

// Kills and reaps the child process when the test ends, whatever its outcome.
struct ChildProcess {
    // A value of 0 or less means that there is no child to kill.
    pid_t pid = -1;
    void kill() {
        // kill() with 0 or -1 would signal a whole group of processes. In the forked child pid is
        // 0, so this guard matters there too.
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // Forgotten once reaped, so the destructor does not signal the same number again.
        pid = -1;
    }
    ~ChildProcess() { kill(); }
};

// Gives each test its own folder, so every series starts without files.
class clsFicheroUnicoTest : public ::testing::Test {
protected:
    // Takes a file of the series Usu_0001.txt … Usu_9999.txt from number 1.
    std::string take(clsFicheroUnico& u) { return u.strCrear(dir.str(), "Usu_", 8, "txt", 1); }
    std::string file(const char* name) const { return dir.str() + "/" + name; }

    testing::TempDir dir;
};

TEST_F(clsFicheroUnicoTest, HoldersGetDifferentNumbers) {
    clsFicheroUnico a, b;
    // Length 8 less the four characters of "Usu_" leaves four digits, hence 0001.
    EXPECT_EQ(take(a), file("Usu_0001.txt"));
    EXPECT_TRUE(a.booAbierto());
    EXPECT_EQ(a.strCodigo(), "0001");
    EXPECT_EQ(a.strFileName(), "Usu_0001.txt");
    EXPECT_EQ(take(b), file("Usu_0002.txt"));
    EXPECT_EQ(b.strCodigo(), "0002");
    // one file at a time per object
    EXPECT_EQ(a.strCrear(dir.str(), "Otro", 6), "");
    // The refused call returned before applying its arguments, so "Otro" was not stored.
    EXPECT_EQ(a.strPrefijo(), "Usu_");
    EXPECT_EQ(a.strFileName(), "Usu_0001.txt");
}

TEST_F(clsFicheroUnicoTest, TakenFileIsEmptied) {
    // A file that nobody locks counts as free, whatever it contains.
    dir.write("Usu_0001.txt", "previous holder");
    clsFicheroUnico a;
    ASSERT_EQ(take(a), file("Usu_0001.txt"));
    EXPECT_EQ(testing::readFile(file("Usu_0001.txt")), "");
}

TEST_F(clsFicheroUnicoTest, ReleaseDeletesTheFileAndFreesTheNumber) {
    {
        clsFicheroUnico a;
        ASSERT_EQ(take(a), file("Usu_0001.txt"));
        a.booCerrar();
        EXPECT_FALSE(a.booAbierto());
        // Closing gives up the lock but leaves the file, which the destructor deletes at the end
        // of the block.
        EXPECT_TRUE(fs::exists(file("Usu_0001.txt")));
    }
    EXPECT_FALSE(fs::exists(file("Usu_0001.txt")));
    clsFicheroUnico b;
    EXPECT_EQ(take(b), file("Usu_0001.txt"));
}

TEST_F(clsFicheroUnicoTest, ClosedFileTakenByAnotherHolderIsNotDeleted) {
    clsFicheroUnico a, b;
    ASSERT_EQ(take(a), file("Usu_0001.txt"));
    a.booCerrar();
    ASSERT_EQ(take(b), file("Usu_0001.txt"));
    // The lock is now held by b, so a cannot take it back, leaves the file alone and reports that
    // it still exists.
    EXPECT_FALSE(a.booBorrar());
    EXPECT_TRUE(fs::exists(file("Usu_0001.txt")));
    EXPECT_TRUE(b.booBorrar());
    EXPECT_FALSE(fs::exists(file("Usu_0001.txt")));
}

TEST_F(clsFicheroUnicoTest, FullSeriesGivesNothing) {
    std::vector<std::unique_ptr<clsFicheroUnico>> holders;
    for (int i = 0; i < 10; ++i) {
        // Holders cannot be copied, so the vector stores pointers. They must stay alive, since
        // destroying one would free its number.
        holders.push_back(std::make_unique<clsFicheroUnico>());
        EXPECT_EQ(holders.back()->strCrear(dir.str(), "N", 2, "", 0),
                  dir.str() + "/N" + std::to_string(i));
    }
    clsFicheroUnico extra;
    // Length 2 less the prefix "N" leaves one digit, so the series ends at 9 and all ten numbers
    // are taken.
    EXPECT_EQ(extra.strCrear(dir.str(), "N", 2, "", 0), "");
    EXPECT_FALSE(extra.booAbierto());
}

TEST_F(clsFicheroUnicoTest, UnusableSettingsGiveNothing) {
    clsFicheroUnico u;
    EXPECT_EQ(u.strCrear(dir.str(), "Usu_", 0, "txt"), "");
    EXPECT_EQ(u.strCrear(dir.str(), "Usu_", 4, "txt"), "");  // no room for the counter
    clsFicheroUnico v;
    EXPECT_EQ(v.strCrear(std::nullopt, "Usu_", 8), "");  // no folder
    EXPECT_EQ(v.strCrear(dir.str() + "/missing", "Usu_", 8), "");
    // The settings are checked before the first file is opened, so nothing may have been created.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(clsFicheroUnicoTest, SettingsAreStoredInTheirForms) {
    clsFicheroUnico u;
    u.strFileExt("txt");
    EXPECT_EQ(u.strFileExt(), ".txt");
    u.strFileExt(".dat");
    EXPECT_EQ(u.strFileExt(), ".dat");
    u.strFileExt(".");
    u.strFileExt("   ");
    EXPECT_EQ(u.strFileExt(), ".dat");
    u.strPath(" /datos/Series ");
    EXPECT_EQ(u.strPath(), "/datos/Series/");  // the letter case of a path is kept
    u.strPath("  ");
    EXPECT_EQ(u.strPath(), "/datos/Series/");
    u.strPrefijo("P");
    u.intLongitud(3);
    EXPECT_EQ(u.strPrefijo(), "P");
    EXPECT_EQ(u.intLongitud(), 3);
}

TEST_F(clsFicheroUnicoTest, NumberOfAKilledHolderIsFreeAgain) {
    // Carries one byte from the child, which tells the parent that the first number is locked.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    ChildProcess child;
    child.pid = ::fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        ::close(ready[0]);
        clsFicheroUnico held;
        char ok = take(held) == file("Usu_0001.txt") ? '1' : '0';
        if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
        // The child stays here until killed. It never leaves the block, so its destructor does not
        // run and the file is not deleted.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    // Waits for the child's answer. With the parent's write end closed, a child that ends early
    // gives 0 bytes instead of a wait without end.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(ok, '1');

    {
        clsFicheroUnico parent;
        // Number 1 is locked by the other process, so the search moves on to 2.
        EXPECT_EQ(take(parent), file("Usu_0002.txt"));
    }
    // Also waits for the child to end, so its lock is released before the number is tried again.
    child.kill();

    // the killed holder's file is left behind, but its lock is gone
    EXPECT_TRUE(fs::exists(file("Usu_0001.txt")));
    clsFicheroUnico again;
    EXPECT_EQ(take(again), file("Usu_0001.txt"));
}

}  // namespace
}  // namespace korva

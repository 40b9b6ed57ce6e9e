#include "platform/fs/lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/fs/folders.h"
#include "testing/support.h"

namespace korva::platform::fs {
namespace {

using korva::testing::TempDir;

// A child process that holds a lock on the file until it is told to end.
class LockHolder {
public:
    // `alone`: the holder only looks whether it is alone (tryAlone).
    LockHolder(const std::string& path, bool exclusive, bool alone = false) {
        int ready[2], stop[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(stop), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(stop[1]);
            FileLock lock;
            char ok = (alone ? lock.tryAlone(path) : lock.tryLock(path, exclusive)) ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            char c;
            (void)!::read(stop[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(stop[0]);
        m_stop = stop[1];
        char ok = 'n';
        EXPECT_EQ(::read(ready[0], &ok, 1), 1);
        ::close(ready[0]);
        m_locked = ok == 'y';
    }
    ~LockHolder() { end(); }
    bool locked() const { return m_locked; }
    void end() {
        if (m_pid <= 0) return;
        ::close(m_stop);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_stop = -1;
    bool m_locked = false;
};

TEST(FileLock, AnotherProcessHoldsTheLockWhileItLives) {
    TempDir dir;
    std::string path = dir.str() + "/Usuario_0001.TXT";
    LockHolder holder(path, true);
    ASSERT_TRUE(holder.locked());
    EXPECT_TRUE(isLocked(path));
    FileLock mine;
    EXPECT_FALSE(mine.tryLock(path, true));
    EXPECT_FALSE(mine.tryLock(path, false));
    // The file of a live holder can still be deleted; that says nothing of its liveness.
    holder.end();
    EXPECT_FALSE(isLocked(path));
    EXPECT_TRUE(mine.tryLock(path, true));
    EXPECT_TRUE(mine.held());
}

TEST(FileLock, SharedLocksGoTogetherButNotWithAnExclusiveOne) {
    TempDir dir;
    std::string path = dir.str() + "/base.ldb";
    LockHolder reader(path, false);
    ASSERT_TRUE(reader.locked());
    FileLock second, exclusive;
    EXPECT_TRUE(second.tryLock(path, false));
    EXPECT_FALSE(exclusive.tryLock(path, true));
    second.release();
    reader.end();
    EXPECT_TRUE(exclusive.tryLock(path, true));
    FileLock moved = std::move(exclusive);
    EXPECT_TRUE(moved.held());
    EXPECT_FALSE(exclusive.held());
}

// Lock files are shared by everyone who opens the data: they follow the umask (and the
// folder's group), unlike the private files that createExclusive makes.
TEST(FileLock, CreatesLockFilesByTheUmaskAndPrivateFilesExclusively) {
    TempDir dir;
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    for (const Case& c : {Case{002, 0664}, Case{022, 0644}, Case{077, 0600}}) {
        SCOPED_TRACE(c.umask);
        std::string path = dir.str() + "/nuevo" + std::to_string(c.umask);
        FileLock lock;
        EXPECT_FALSE(lock.tryLock(path, true, false));  // not created when asked not to
        EXPECT_EQ(lock.openError(), ENOENT);
        const mode_t previous = ::umask(c.umask);
        EXPECT_TRUE(lock.tryLock(path, true));
        ::umask(previous);
        EXPECT_EQ(lock.openError(), 0);
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode);
    }
    std::string path = dir.str() + "/privado";
    EXPECT_TRUE(createExclusive(path));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(isLocked(dir.str() + "/falta"));
    EXPECT_FALSE(createExclusive(path));
}

// One that looks whether it is alone keeps an exclusive lock out at once, but a shared user
// only waits for it to pass; and it finds itself alone only while nobody else holds the file.
TEST(FileLock, ALookWhetherAloneMakesASharedUserWaitAndAnExclusiveOneFail) {
    TempDir dir;
    const std::string path = dir.str() + "/base.ldb";
    LockHolder look(path, true, true);
    ASSERT_TRUE(look.locked());
    FileLock exclusive, shared;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(exclusive.tryLock(path, true));
    EXPECT_FALSE(exclusive.tryAlone(path));
    // At once: not after the wait a shared user gives a look.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(FileLock::kLookWaitMs / 2));
    std::thread ends([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        look.end();
    });
    EXPECT_TRUE(shared.tryLock(path, false));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    ends.join();
    // Beside a shared user no one is alone.
    LockHolder reader(path, false);
    ASSERT_TRUE(reader.locked());
    EXPECT_FALSE(exclusive.tryAlone(path));
    shared.release();
    reader.end();
    EXPECT_TRUE(exclusive.tryAlone(path));
}

TEST(FileLock, TheLastHolderOutRemovesTheFile) {
    TempDir dir;
    std::string path = dir.str() + "/base.ldb";
    FileLock first, second;
    first.setRemoveWhenLast(true);
    second.setRemoveWhenLast(true);
    ASSERT_TRUE(first.tryLock(path, false));
    ASSERT_TRUE(second.tryLock(path, false));
    {
        // Another process still holds it too.
        LockHolder other(path, false);
        ASSERT_TRUE(other.locked());
        first.release();
        second.release();
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    ASSERT_TRUE(first.tryLock(path, false));
    ASSERT_TRUE(second.tryLock(path, true) == false);
    first.release();
    EXPECT_FALSE(std::filesystem::exists(path));
    // Without the flag the file stays.
    FileLock keeps;
    ASSERT_TRUE(keeps.tryLock(path, true));
    keeps.release();
    EXPECT_TRUE(std::filesystem::exists(path));
}

// A lock file of an open folder is never opened through a link, and is made and removed in
// that folder whatever has taken the folder's place since.
TEST(FileLock, ALockFileOfAFolderStaysInItAndNeverGoesThroughALink) {
    TempDir dir, outside;
    const std::string target = outside.write("objetivo", "12345678Z");
    const std::string folder = dir.str() + "/red", moved = dir.str() + "/movida";
    std::filesystem::create_directory(folder);
    FolderHandle work;
    ASSERT_TRUE(work.open(folder));
    std::filesystem::create_symlink(target, folder + "/enlace.ldb");
    FileLock lock;
    lock.setRemoveWhenLast(true);
    EXPECT_FALSE(lock.tryLockIn(work, "enlace.ldb", false));
    EXPECT_EQ(lock.openError(), ELOOP);
    EXPECT_FALSE(lock.tryLockIn(work, "../fuera.ldb", false));
    EXPECT_EQ(lock.openError(), EINVAL);

    ASSERT_TRUE(lock.tryLockIn(work, "base.ldb", true));
    work.close();
    std::filesystem::rename(folder, moved);
    std::filesystem::create_directory_symlink(outside.path(), folder);
    outside.write("base.ldb", "");
    // The lock is where it was taken: another's open of the moved file is refused.
    FileLock other;
    EXPECT_FALSE(other.tryLock(moved + "/base.ldb", true));
    EXPECT_TRUE(other.tryLock(folder + "/base.ldb", true));
    other.release();
    lock.release();
    EXPECT_FALSE(std::filesystem::exists(moved + "/base.ldb"));
    EXPECT_TRUE(std::filesystem::exists(outside.str() + "/base.ldb"));
    EXPECT_EQ(korva::testing::readFile(target), "12345678Z");
}

TEST(Folders, PrivateTemporaryFolderAndConfiguredFolders) {
    std::string temp = tempFolder();
    EXPECT_EQ(tempFolder(), temp);
    struct stat st {};
    ASSERT_EQ(::stat(temp.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_NE(temp.back(), '/');
    EXPECT_EQ(windowsFolder(), std::getenv("KORVA_WINDIR"));
    EXPECT_EQ(systemFolder(), std::getenv("KORVA_SYSDIR"));
    const std::string xdg = std::getenv("XDG_DATA_HOME");
    EXPECT_EQ(dataFolder(), xdg + "/korva");
    EXPECT_TRUE(std::filesystem::is_directory(xdg + "/korva"));
    std::string saved = programFolder();
    setProgramFolder("/opt/korva/");
    EXPECT_EQ(programFolder(), "/opt/korva");
    setProgramFolder(saved);
}

// The private temporary folder goes with its process, whatever was left in it; a child
// made by fork() has its own and leaves its parent's alone.
TEST(Folders, ThePrivateTemporaryFolderIsRemovedWhenTheProcessEnds) {
    const std::string mine = tempFolder();
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        std::string folder = tempFolder();
        FILE* f = std::fopen((folder + "/KVO1234.tmp").c_str(), "w");
        if (f) std::fclose(f);
        (void)!::write(report[1], folder.data(), folder.size());
        ::close(report[1]);
        std::exit(0);
    }
    ::close(report[1]);
    char buf[4096];
    ssize_t n = ::read(report[0], buf, sizeof buf);
    ::close(report[0]);
    ASSERT_GT(n, 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string childs(buf, size_t(n));
    EXPECT_NE(childs, mine);
    EXPECT_FALSE(std::filesystem::exists(childs));
    EXPECT_TRUE(std::filesystem::is_directory(mine));
}

}  // namespace
}  // namespace korva::platform::fs

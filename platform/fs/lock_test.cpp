#include "platform/fs/lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fs/folders.h"
#include "testing/support.h"

namespace korva::platform::fs {
namespace {

using korva::testing::TempDir;

// A child process that holds a lock on the file until it is told to end.
class LockHolder {
public:
    LockHolder(const std::string& path, bool exclusive) {
        int ready[2], stop[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(stop), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(stop[1]);
            FileLock lock;
            char ok = lock.tryLock(path, exclusive) ? 'y' : 'n';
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

TEST(FileLock, CreatesFilesPrivatelyAndExclusively) {
    TempDir dir;
    std::string path = dir.str() + "/nuevo";
    FileLock lock;
    EXPECT_FALSE(lock.tryLock(path, true, false));  // not created when asked not to
    EXPECT_TRUE(lock.tryLock(path, true));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(isLocked(dir.str() + "/falta"));
    EXPECT_TRUE(createExclusive(dir.str() + "/x"));
    EXPECT_FALSE(createExclusive(dir.str() + "/x"));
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
    std::string saved = programFolder();
    setProgramFolder("/opt/korva/");
    EXPECT_EQ(programFolder(), "/opt/korva");
    setProgramFolder(saved);
}

}  // namespace
}  // namespace korva::platform::fs

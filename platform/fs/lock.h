#pragma once
// File locks on open files (OFD locks): another program is alive while its lock cannot be
// taken, never judged by whether its file can be deleted.
//
// A lock file of a database is used by many programs at once, so its locks say three things
// apart: a shared user holds a read lock on the file's first byte; an exclusive holder a
// write lock on the whole file (its second byte marks it); and one that only looks whether it
// is alone (the last one out of a file that goes with its last user, a clean-up that may run
// only while nobody else works) a write lock on the first byte alone, for a moment. A shared
// lock that meets such a look waits for it to pass; only an exclusive holder refuses it.
#include <string>

#include "platform/fs/folder_handle.h"

namespace korva::platform::fs {

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& o) noexcept;
    FileLock& operator=(FileLock&& o) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens (creating when `create`, with 0666 less the umask and the folder's group; in a
    // data folder with its sharing's bits and group whatever the umask, see data_folder.h,
    // so that a folder shared by a group is shared by its lock files too) and locks the file
    // without waiting: `exclusive` for a write lock, else a read lock. The lock is always on
    // the file that stands under the name at that moment. False when the file cannot be
    // opened (openError() then says why) or another holder has a conflicting lock: an
    // exclusive lock beside any other lock at once; a shared one beside an exclusive holder,
    // at once too, and beside another's look whether it is alone only when that look lasts
    // past kLookWaitMs.
    bool tryLock(const std::string& path, bool exclusive, bool create = true);
    // The same for the file `name` of an open folder, never through a link (one that stands
    // there is not opened: ELOOP), made there as FolderHandle::createFile makes it; the lock
    // keeps its own handle on the folder, where it also removes the file.
    bool tryLockIn(const FolderHandle& folder, const std::string& name, bool exclusive,
                   bool create = true);
    // Locks the file (made as tryLock makes it) only when no one else holds a lock on it,
    // without marking it held exclusively: a shared lock tried meanwhile waits for release()
    // instead of being refused, an exclusive one is refused. False, at once, when someone
    // else holds it.
    bool tryAlone(const std::string& path);
    // Releases the lock; with removeWhenLast set, the file goes too when no one else holds
    // a lock on it.
    void release();
    bool held() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // The errno of the last tryLock's failed open, 0 when the open succeeded.
    int openError() const { return m_openError; }
    void setRemoveWhenLast(bool remove) { m_removeWhenLast = remove; }

    // How long a shared lock waits for another's look whether it is alone, at most.
    static constexpr int kLookWaitMs = 5000;

private:
    enum class Kind { Shared, Exclusive, Alone };
    bool take(const std::string& path, Kind kind, bool create);

    int m_fd = -1;
    int m_openError = 0;
    bool m_writable = false;
    bool m_removeWhenLast = false;
    // The file's path, or its name in m_folder when that is open.
    std::string m_path;
    FolderHandle m_folder;
};

// Whether some open file description holds a lock on the file that conflicts with an
// exclusive lock (the file's holder is alive). A missing file is not locked; one that this
// account may not open counts as locked.
bool isLocked(const std::string& path);

// Creates the file exclusively (O_EXCL) with mode 0600 (in a data folder its sharing's bits
// and group); false when it exists or cannot be made.
bool createExclusive(const std::string& path);

}  // namespace korva::platform::fs

#pragma once
// File locks on open files (OFD locks): another program is alive while its lock cannot be
// taken, never judged by whether its file can be deleted.
#include <string>

namespace korva::platform::fs {

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& o) noexcept;
    FileLock& operator=(FileLock&& o) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens (creating with mode 0600 when `create`) and locks the file without waiting:
    // `exclusive` for a write lock, else a read lock. False when the file cannot be opened
    // or another open file description holds a conflicting lock.
    bool tryLock(const std::string& path, bool exclusive, bool create = true);
    void release();
    bool held() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

// Whether some open file description holds a lock on the file that conflicts with an
// exclusive lock (the file's holder is alive). A missing file is not locked; one that this
// account may not open counts as locked.
bool isLocked(const std::string& path);

// Creates the file exclusively (O_EXCL) with mode 0600; false when it exists or cannot be
// made.
bool createExclusive(const std::string& path);

}  // namespace korva::platform::fs

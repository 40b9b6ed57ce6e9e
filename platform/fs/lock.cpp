#include "platform/fs/lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/fs/data_folder.h"
#include "platform/fs/path_check.h"

namespace korva::platform::fs {

namespace {
bool ofdLock(int fd, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Whether the open file is still the one the name points at: a holder that removes the
// file as the last one out does so while it holds the lock, so a lock taken on a file
// removed meanwhile is given up and taken again on the new one.
bool stillNamed(int fd, const std::string& path) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}
}  // namespace

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& o) noexcept
    : m_fd(std::exchange(o.m_fd, -1)),
      m_openError(o.m_openError),
      m_writable(o.m_writable),
      m_removeWhenLast(o.m_removeWhenLast),
      m_path(std::move(o.m_path)) {}

FileLock& FileLock::operator=(FileLock&& o) noexcept {
    if (this != &o) {
        release();
        m_fd = std::exchange(o.m_fd, -1);
        m_openError = o.m_openError;
        m_writable = o.m_writable;
        m_removeWhenLast = o.m_removeWhenLast;
        m_path = std::move(o.m_path);
    }
    return *this;
}

bool FileLock::tryLock(const std::string& path, bool exclusive, bool create) {
    release();
    m_openError = 0;
    // The name up to a NUL is another file: the lock would be taken on it, and deleted with it.
    if (holdsNul(path)) {
        m_openError = EINVAL;
        return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT && create) {
            // Made here: in a data folder it has its sharing's bits and group before another
            // process can find it.
            fd = createSettledFile(path);
            if (fd < 0 && errno == EEXIST) continue;  // made meanwhile: opened as it is
        }
        bool writable = fd >= 0;
        if (fd < 0 && !exclusive && (errno == EACCES || errno == EROFS))
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            m_openError = errno;
            return false;
        }
        if (!ofdLock(fd, exclusive ? F_WRLCK : F_RDLCK)) {
            ::close(fd);
            return false;
        }
        if (stillNamed(fd, path)) {
            m_fd = fd;
            m_writable = writable;
            m_path = path;
            return true;
        }
        ::close(fd);
        if (!create) return false;
    }
    return false;
}

void FileLock::release() {
    if (m_fd < 0) return;
    // The last holder out takes the file with it; one that still sees another's lock (or
    // could only read the file) leaves it.
    if (m_removeWhenLast && m_writable && ofdLock(m_fd, F_WRLCK) && stillNamed(m_fd, m_path))
        ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}

bool isLocked(const std::string& path) {
    if (holdsNul(path)) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that this account may not open (another account's) cannot be shown to be free.
    if (fd < 0) return errno == EACCES || errno == EPERM;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    bool locked = fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

bool createExclusive(const std::string& path) {
    if (holdsNul(path)) return false;
    int fd = inDataFolder(path)
                 ? createSettledFile(path)
                 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace korva::platform::fs

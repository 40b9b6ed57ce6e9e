#include "platform/fs/lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/fs/data_folder.h"
#include "platform/fs/path_check.h"

namespace korva::platform::fs {

namespace {
// The bytes of a lock file that its locks take: a shared user's read lock and a look's write
// lock take the first byte; an exclusive holder's write lock takes the whole file, and so the
// second byte, which nothing else ever locks.
constexpr off_t kUseByte = 0;
constexpr off_t kExclusiveMark = 1;

bool ofdLock(int fd, short type, off_t start = 0, off_t length = 0) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Whether another open file description holds the file exclusively (a write lock over its
// second byte).
bool heldExclusively(int fd) {
    struct flock fl {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kExclusiveMark;
    fl.l_len = 1;
    return fcntl(fd, F_OFD_GETLK, &fl) != 0 || fl.l_type != F_UNLCK;
}

// Whether the open file is still the one the name points at (in the folder `folder`, never
// through a link, when that is open): a holder that removes the file as the last one out does
// so while it holds the lock, so a lock taken on a file removed meanwhile is given up and
// taken again on the new one.
bool stillNamed(int fd, const FolderHandle& folder, const std::string& path) {
    struct stat held {
    }, named{};
    const int found = folder.isOpen()
                          ? ::fstatat(folder.fd(), path.c_str(), &named, AT_SYMLINK_NOFOLLOW)
                          : ::stat(path.c_str(), &named);
    return ::fstat(fd, &held) == 0 && found == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

int openLockFile(const FolderHandle& folder, const std::string& path, int flags) {
    return folder.isOpen() ? ::openat(folder.fd(), path.c_str(), flags | O_NOFOLLOW)
                           : ::open(path.c_str(), flags);
}
}  // namespace

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& o) noexcept
    : m_fd(std::exchange(o.m_fd, -1)),
      m_openError(o.m_openError),
      m_writable(o.m_writable),
      m_removeWhenLast(o.m_removeWhenLast),
      m_path(std::move(o.m_path)),
      m_folder(std::move(o.m_folder)) {}

FileLock& FileLock::operator=(FileLock&& o) noexcept {
    if (this != &o) {
        release();
        m_fd = std::exchange(o.m_fd, -1);
        m_openError = o.m_openError;
        m_writable = o.m_writable;
        m_removeWhenLast = o.m_removeWhenLast;
        m_path = std::move(o.m_path);
        m_folder = std::move(o.m_folder);
    }
    return *this;
}

bool FileLock::tryLock(const std::string& path, bool exclusive, bool create) {
    release();
    return take(path, exclusive ? Kind::Exclusive : Kind::Shared, create);
}

bool FileLock::tryLockIn(const FolderHandle& folder, const std::string& name, bool exclusive,
                         bool create) {
    release();
    m_openError = 0;
    // Only a name of the folder itself: a name that reaches into another folder could pass
    // through a link on its way.
    if (name.find('/') != std::string::npos) {
        m_openError = EINVAL;
        return false;
    }
    m_folder = folder.duplicate();
    if (!m_folder.isOpen()) {
        m_openError = EBADF;
        return false;
    }
    const bool locked = take(name, exclusive ? Kind::Exclusive : Kind::Shared, create);
    if (!locked) m_folder.close();
    return locked;
}

bool FileLock::tryAlone(const std::string& path) {
    release();
    return take(path, Kind::Alone, true);
}

bool FileLock::take(const std::string& path, Kind kind, bool create) {
    m_openError = 0;
    // The name up to a NUL is another file: the lock would be taken on it, and deleted with it.
    if (holdsNul(path)) {
        m_openError = EINVAL;
        return false;
    }
    const bool exclusive = kind != Kind::Shared;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLookWaitMs);
    for (int attempt = 0;; ++attempt) {
        int fd = openLockFile(m_folder, path, O_RDWR | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT && create) {
            // Made here: in a data folder it has its sharing's bits and group before another
            // process can find it.
            fd = m_folder.isOpen() ? m_folder.createFile(path) : createSettledFile(path);
            // Made meanwhile (and maybe removed again by its last user before this open):
            // tried again, as long as the wait for a look lasts, whatever the turns spent
            // waiting for looks before.
            if (fd < 0 && errno == EEXIST &&
                (attempt < 100 || std::chrono::steady_clock::now() <= giveUp))
                continue;
        }
        bool writable = fd >= 0;
        if (fd < 0 && !exclusive && (errno == EACCES || errno == EROFS))
            fd = openLockFile(m_folder, path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            m_openError = errno;
            return false;
        }
        const bool locked = kind == Kind::Shared      ? ofdLock(fd, F_RDLCK, kUseByte, 1)
                            : kind == Kind::Exclusive ? ofdLock(fd, F_WRLCK)
                                                      : ofdLock(fd, F_WRLCK, kUseByte, 1);
        if (!locked) {
            // A shared user that meets another's look whether it is alone (the last one out
            // of the file, a clean-up) waits for it to pass; an exclusive holder refuses it.
            const bool look = kind == Kind::Shared && !heldExclusively(fd);
            ::close(fd);
            if (!look || std::chrono::steady_clock::now() > giveUp) return false;
            if (attempt % 16 < 8)
                std::this_thread::yield();
            else
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        if (stillNamed(fd, m_folder, path)) {
            m_fd = fd;
            m_writable = writable;
            m_path = path;
            return true;
        }
        // Removed by its last user meanwhile: taken again on the file that stands there now
        // (or found missing).
        ::close(fd);
        if (attempt >= 100 && std::chrono::steady_clock::now() > giveUp) return false;
    }
}

void FileLock::release() {
    if (m_fd >= 0) {
        // The last holder out takes the file with it; one that still sees another's lock (or
        // could only read the file) leaves it. It looks with a write lock on the first byte
        // alone, which a shared user that comes meanwhile waits for.
        if (m_removeWhenLast && m_writable && ofdLock(m_fd, F_WRLCK, kUseByte, 1) &&
            stillNamed(m_fd, m_folder, m_path)) {
            if (m_folder.isOpen())
                ::unlinkat(m_folder.fd(), m_path.c_str(), 0);
            else
                ::unlink(m_path.c_str());
        }
        ::close(m_fd);
        m_fd = -1;
    }
    m_folder.close();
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

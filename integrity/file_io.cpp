/*
 * Wraps the POSIX descriptor calls so that failures surface as run-time errors instead of errno
 * values. open relies on tryOpen and then translates errno with raiseFileError, which the transfer
 * calls share. Reads and writes loop until the request is met, a read meets the end of the file or
 * an error is raised, and a call interrupted by a signal is repeated. An object holds one
 * descriptor at a time in m_fd, with -1 for none.
 */
#include "integrity/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime/runtime_error.h"

namespace korva {
inline namespace integrity {
namespace file_io {

using platform::raise;
namespace err = platform::err;

void raiseFileError(int errnoValue) {
    // The cases have no break because raise does not return; a returning raise would let ENOENT
    // run on into the errors below it.
    switch (errnoValue) {
        case ENOENT:
            raise(err::FileNotFound);
        case ENOTDIR:
            raise(err::PathNotFound);
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            raise(err::PermissionDenied);
        case ENOSPC:
            raise(err::DiskFull);
        case ENAMETOOLONG:
            raise(err::BadFileName);
        case EIO:
            raise(err::DeviceIOError);
        default:
            raise(err::PathFileAccessError);
    }
}

void raisePastEnd() { raise(62, "Input past end of file"); }
void raiseBadRecord() { raise(63, "Bad record number"); }

void File::open(const std::string& path, int flags, mode_t mode) {
    if (!tryOpen(path, flags, mode)) raiseFileError(errno);
}

bool File::tryOpen(const std::string& path, int flags, mode_t mode) {
    // The object can be reused, but the earlier file is closed even when the new path then fails
    // to open.
    close();
    m_fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (m_fd < 0) return false;
    struct stat st {};
    // A folder opens for reading but is no file to read.
    if (fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close();
        // Set after close(), which may itself change errno. open() then finds EISDIR, which ends
        // in the default case as PathFileAccessError.
        errno = EISDIR;
        return false;
    }
    return true;
}

void File::close() {
    if (m_fd >= 0) ::close(m_fd);
    // Forgetting the number keeps a second close(), such as the destructor's, from closing a
    // descriptor the system has since given to another file.
    m_fd = -1;
}

int64_t File::size() const {
    struct stat st {};
    if (fstat(m_fd, &st) != 0) raiseFileError(errno);
    return static_cast<int64_t>(st.st_size);
}

size_t File::read(void* buffer, size_t size) {
    size_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < size) {
        ssize_t n = ::read(m_fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) raiseFileError(errno);
        // With 60 bytes left and 100 asked for, the first pass gives 60, the next gives 0, and 60
        // is returned.
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

size_t File::readAt(void* buffer, size_t size, int64_t offset) {
    if (offset < 0) raiseBadRecord();
    size_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < size) {
        // pread leaves the descriptor's own position alone, so readAt does not disturb a sequence
        // of read calls. Offsets count from 0.
        ssize_t n = ::pread(m_fd, p + done, size - done, static_cast<off_t>(offset) + done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) raiseFileError(errno);
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

void File::writeAll(const void* data, size_t size) {
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(m_fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) raiseFileError(errno);
        // A write may take only part of the data, so the rest is sent from where it stopped.
        p += n;
        size -= static_cast<size_t>(n);
    }
}

bool exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace file_io
}  // namespace integrity
}  // namespace korva

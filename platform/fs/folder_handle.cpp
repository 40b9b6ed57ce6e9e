/*
 * Creates, copies, renames and deletes the entries of a folder through a directory descriptor kept
 * in m_fd; m_path serves for shown names and for looking up a data folder's modes. A name given by
 * a caller passes plainName before it reaches a system call. A copy coming in gets a hidden name,
 * is filled and flushed, and only then takes its final name; a failure deletes the hidden file.
 * Errors travel as errno until raiseFor turns them into run-time errors, so errno is saved before
 * cleanup calls can change it. A taken name is a plain false.
 */
#include "platform/fs/folder_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <random>
#include <utility>

#include "platform/fs/data_folder.h"
#include "platform/fs/files.h"
#include "platform/fs/path_check.h"
#include "platform/runtime/runtime_error.h"

namespace korva::platform::fs {

namespace {

// Callers rely on this not returning: they go on without a return of their own, and the cases here
// have no break. Codes without a case, such as EEXIST or EINVAL, become PathFileAccessError.
[[noreturn]] void raiseFor(int e) {
    switch (e) {
        case ENOENT:
            raise(err::FileNotFound);
        case EACCES:
        case EPERM:
        case EROFS:
            raise(err::PermissionDenied);
        case ENOSPC:
        case EDQUOT:
            raise(err::DiskFull);
        case EIO:
            raise(err::DeviceIOError);
        default:
            raise(err::PathFileAccessError);
    }
}

std::string hiddenName(const std::string& name) {
    static std::random_device rd;
    static std::mt19937_64 gen(rd() ^ (static_cast<uint64_t>(::getpid()) << 32));
    // The generator is shared by all threads, and drawing from it changes its state.
    static std::mutex drawing;
    std::lock_guard<std::mutex> lock(drawing);
    char buf[16];
    // The mask keeps 32 bits, so eight digits and the closing NUL fit in buf: a draw of 0x2A for
    // "base" gives ".base.0000002A". Draws may repeat, hence callers create exclusively and draw
    // again on EEXIST.
    std::snprintf(buf, sizeof buf, "%08llX",
                  static_cast<unsigned long long>(gen() & 0xFFFFFFFFULL));
    return "." + name + "." + buf;
}

// A plain name of the folder itself: nothing that climbs out or reaches into a sub-folder.
bool plainName(const std::string& name) {
    // The NUL test matters because c_str() ends there for the system: "a", NUL, "b" would act on
    // the entry "a".
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // A write may take fewer bytes than asked, so the rest is offered again from where it
        // stopped.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool copyInto(int from, int to) {
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(from, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(to, buf, static_cast<size_t>(n))) return false;
    }
}

// Opens a plain file for reading, never a link, a pipe or a device.
int openPlain(int folder, const char* name) {
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer; fstat on the descriptor then
    // judges the very file that will be read, not whatever its name leads to by then.
    const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close, which could change it, because callers hand errno to raiseFor.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Deletes everything in the open folder; how many entries went.
int32_t emptyOpen(int folder, bool folders, int depth) {
    // Counts this level only: a sub-folder holding three files adds 1 once it is gone, not 4.
    int32_t gone = 0;
    for (const auto& name : namesInOpenFolder(folder)) {
        struct stat st {};
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISDIR(st.st_mode)) {
            if (::unlinkat(folder, name.c_str(), 0) == 0) ++gone;
            continue;
        }
        // Each level keeps a descriptor open while the next is emptied, so the depth is bounded. A
        // folder found beyond the limit stays, and with it the folders above it.
        if (!folders || depth > 64) continue;
        const int sub =
            ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) continue;
        emptyOpen(sub, true, depth + 1);
        ::close(sub);
        // Fails while anything is left inside, so a sub-folder that could not be emptied is not
        // counted.
        if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0) ++gone;
    }
    return gone;
}

}  // namespace

FolderHandle::~FolderHandle() { close(); }

// The source is left with -1, so its destructor closes nothing and the descriptor has one owner.
FolderHandle::FolderHandle(FolderHandle&& o) noexcept
    : m_fd(std::exchange(o.m_fd, -1)), m_path(std::move(o.m_path)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& o) noexcept {
    // Without this test, assigning a handle to itself would close its folder.
    if (this != &o) {
        close();
        m_fd = std::exchange(o.m_fd, -1);
        m_path = std::move(o.m_path);
    }
    return *this;
}

void FolderHandle::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool FolderHandle::open(const std::string& path) {
    close();
    m_fd = holdsNul(path) ? -1 : ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Kept even when the open failed, so messages can name the path. Trailing slashes go,
    // "/data//" becoming "/data", while "/" alone stays.
    m_path = path;
    while (m_path.size() > 1 && m_path.back() == '/') m_path.pop_back();
    return m_fd >= 0;
}

bool FolderHandle::openChild(const FolderHandle& parent, const std::string& name, bool create,
                             bool ownerOnly) {
    // Comes before the parent is looked at, so `parent` has to be a different handle: passed as
    // its own parent, this one would be closed by now and the answer false.
    close();
    m_path = parent.pathOf(name);
    if (!parent.isOpen() || !plainName(name)) return false;
    const auto mode = static_cast<mode_t>(ownerOnly ? 0700u : newFolderModeFor(m_path));
    // True only when this call made the folder. One that was already there makes mkdirat fail, is
    // opened below all the same, and keeps its mode.
    const bool made = create && ::mkdirat(parent.fd(), name.c_str(), mode) == 0;
    m_fd = ::openat(parent.fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // In a data folder what is made has its sharing's bits and group whatever the umask.
    if (m_fd >= 0 && made && !settleNew(m_fd, m_path, mode)) close();
    return m_fd >= 0;
}

FolderHandle FolderHandle::duplicate() const {
    FolderHandle copy;
    copy.m_path = m_path;
    // Close-on-exec has to be asked for, since a plain dup would drop it. Both descriptors share
    // one directory read position. If the duplication fails, the copy is simply closed.
    if (isOpen()) copy.m_fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    return copy;
}

std::string FolderHandle::pathOf(const std::string& name) const { return m_path + "/" + name; }

bool FolderHandle::exists(const std::string& name) const {
    struct stat st {};
    return isOpen() && plainName(name) &&
           ::fstatat(m_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// An empty file has size 0 and still counts; only -1 means no plain file.
bool FolderHandle::isFile(const std::string& name) const { return size(name) >= 0; }

int64_t FolderHandle::size(const std::string& name) const {
    struct stat st {};
    if (!isOpen() || !plainName(name) ||
        ::fstatat(m_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<int64_t>(st.st_size);
}

std::vector<std::string> FolderHandle::names() const {
    return isOpen() ? namesInOpenFolder(m_fd) : std::vector<std::string>{};
}

bool FolderHandle::copyIn(const std::string& source, const std::string& name, bool replace) {
    if (!isOpen() || !plainName(name)) raise(err::BadFileName);
    refuseNul(source);
    const int in = openPlain(AT_FDCWD, source.c_str());
    if (in < 0) raiseFor(errno);
    struct stat st {};
    ::fstat(in, &st);
    const std::string target = pathOf(name);
    // Outside a data folder only the permission bits are taken over: a source of 04755 gives 0755.
    const auto mode =
        static_cast<mode_t>(inDataFolder(target) ? newFileModeFor(target) : st.st_mode & 0777);
    std::string temp;
    int out = -1;
    for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
        temp = hiddenName(name);
        out = ::openat(m_fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       mode);
        // Only a taken hidden name is worth another draw; other errors would come back each time.
        if (out < 0 && errno != EEXIST) break;
    }
    if (out < 0) {
        const int e = errno;
        ::close(in);
        raiseFor(e);
    }
    // Holds the errno of the first step that failed; later steps run only while it is 0, but both
    // descriptors are closed in either case.
    int failure = 0;
    if (inDataFolder(target) && !settleNew(out, target, mode)) failure = errno;
    // Clears what earlier calls left, so a failed copy without an errno of its own counts as EIO
    // and not as some older error.
    errno = 0;
    if (!failure && !copyInto(in, out)) failure = errno ? errno : EIO;
    ::close(in);
    // A copy outside a data folder keeps its source's mode exactly, as FileCopy does.
    if (!failure && !inDataFolder(target) && ::fchmod(out, mode) != 0) failure = errno;
    // Has to come before the naming: otherwise a crash could leave the final name on a file whose
    // content never reached the disk.
    if (!failure && ::fsync(out) != 0) failure = errno;
    if (::close(out) != 0 && !failure) failure = errno;
    bool named = false;
    if (!failure) {
        // renameat swaps the entry in one step. linkat fails with EEXIST on a taken name, so no
        // separate check is needed that another process could slip past.
        if (replace) {
            named = ::renameat(m_fd, temp.c_str(), m_fd, name.c_str()) == 0;
            if (!named) failure = errno;
        } else if (::linkat(m_fd, temp.c_str(), m_fd, name.c_str(), 0) == 0) {
            named = true;
            ::unlinkat(m_fd, temp.c_str(), 0);
        } else if (errno == EEXIST) {
            ::unlinkat(m_fd, temp.c_str(), 0);
            return false;
        } else if (::renameat2(m_fd, temp.c_str(), m_fd, name.c_str(), RENAME_NOREPLACE) == 0) {
            // A file system without hard links still refuses to replace a name here.
            named = true;
        } else {
            failure = errno;
            ::unlinkat(m_fd, temp.c_str(), 0);
            if (failure == EEXIST) return false;
        }
    }
    if (failure) {
        ::unlinkat(m_fd, temp.c_str(), 0);
        raiseFor(failure);
    }
    // The new name itself reaches the disk too.
    ::fsync(m_fd);
    return named;
}

int FolderHandle::createFile(const std::string& name) {
    if (!isOpen() || !plainName(name)) {
        errno = EINVAL;
        return -1;
    }
    const std::string shown = pathOf(name);
    const auto mode = static_cast<mode_t>(newFileModeFor(shown));
    // Here the kernel takes the umask off the mode and nothing is adjusted afterwards, so the file
    // can be made under its final name at once.
    if (!inDataFolder(shown))
        return ::openat(m_fd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        mode);
    // Made without a name, given its bits and group, then named; where the file system makes
    // no nameless file, made under a hidden name of its own first.
    std::string temp;
    int fd = ::openat(m_fd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    // These three codes can mean that nameless files are not supported, and lead to the hidden
    // name below. `temp` stays empty when the nameless way worked, which later picks the matching
    // linkat.
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = hiddenName(name);
        fd = ::openat(m_fd, temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return -1;
    }
    if (fd < 0) return -1;
    int failure = settleNew(fd, shown, mode) ? 0 : errno;
    if (!failure) {
        // A nameless file can be linked through its entry in /proc, a link that AT_SYMLINK_FOLLOW
        // makes linkat resolve to the file itself.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        const int named =
            temp.empty() ? ::linkat(AT_FDCWD, self.c_str(), m_fd, name.c_str(), AT_SYMLINK_FOLLOW)
                         : ::linkat(m_fd, temp.c_str(), m_fd, name.c_str(), 0);
        if (named != 0) failure = errno;
    }
    // Needed after success too: the file then has two names, and only the final one is to stay.
    if (!temp.empty()) ::unlinkat(m_fd, temp.c_str(), 0);
    if (failure) {
        ::close(fd);
        errno = failure;
        return -1;
    }
    return fd;
}

std::string FolderHandle::createHidden(const std::string& name) {
    if (!isOpen() || !plainName(name)) raise(err::BadFileName);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string hidden = hiddenName(name);
        const int fd = createFile(hidden);
        if (fd >= 0) {
            ::close(fd);
            return hidden;
        }
        // createFile leaves EEXIST when the drawn name is taken, the one case for another attempt.
        if (errno != EEXIST) raiseFor(errno);
    }
    raiseFor(EEXIST);
}

bool FolderHandle::rename(const std::string& from, const std::string& to) {
    if (!isOpen() || !plainName(from) || !plainName(to)) raise(err::BadFileName);
    int e = 0;
    if (::renameat2(m_fd, from.c_str(), m_fd, to.c_str(), RENAME_NOREPLACE) == 0) {
        ::fsync(m_fd);
        return true;
    }
    e = errno;
    if (e == EEXIST) return false;
    // A file system without the no-replace rename: a hard link takes only a free name.
    if (e == EINVAL) {
        // Linking first and unlinking second means the entry has a name at every moment. Folders
        // cannot be hard-linked, so for them this way ends in a run-time error.
        if (::linkat(m_fd, from.c_str(), m_fd, to.c_str(), 0) == 0) {
            ::unlinkat(m_fd, from.c_str(), 0);
            ::fsync(m_fd);
            return true;
        }
        if (errno == EEXIST) return false;
        e = errno;
    }
    raiseFor(e);
}

bool FolderHandle::copyInAsNew(const std::string& source, const std::string& name) {
    if (!isOpen() || !plainName(name)) raise(err::BadFileName);
    refuseNul(source);
    const int in = openPlain(AT_FDCWD, source.c_str());
    if (in < 0) raiseFor(errno);
    std::string temp;
    int out = -1;
    for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
        temp = hiddenName(name);
        // The mode comes from createFile and the source's is never read, unlike in copyIn.
        out = createFile(temp);
        if (out < 0 && errno != EEXIST) break;
    }
    int failure = out < 0 ? errno : 0;
    errno = 0;
    if (!failure && !copyInto(in, out)) failure = errno ? errno : EIO;
    ::close(in);
    if (out >= 0) {
        if (!failure && ::fsync(out) != 0) failure = errno;
        if (::close(out) != 0 && !failure) failure = errno;
    }
    if (failure) {
        if (out >= 0) ::unlinkat(m_fd, temp.c_str(), 0);
        raiseFor(failure);
    }
    bool named = false;
    // rename raises for anything but a taken name, and the hidden file must go in that case as
    // well before the error travels on.
    try {
        named = rename(temp, name);
    } catch (...) {
        ::unlinkat(m_fd, temp.c_str(), 0);
        throw;
    }
    if (!named) ::unlinkat(m_fd, temp.c_str(), 0);
    return named;
}

void FolderHandle::copyOut(const std::string& name, const std::string& destination) const {
    if (!isOpen() || !plainName(name)) raise(err::BadFileName);
    refuseNul(destination);
    const int in = openPlain(m_fd, name.c_str());
    if (in < 0) raiseFor(errno == ELOOP ? EINVAL : errno);
    // Names the file already opened and checked, for example "/proc/self/fd/7", so an entry
    // swapped meanwhile does not change what is read. The descriptor must stay open until FileCopy
    // is done.
    const std::string proc = "/proc/self/fd/" + std::to_string(in);
    try {
        FileCopy(proc, destination);
    } catch (...) {
        ::close(in);
        throw;
    }
    ::close(in);
}

bool FolderHandle::remove(const std::string& name) {
    if (!isOpen() || !plainName(name)) return false;
    struct stat st {};
    if (::fstatat(m_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return ::unlinkat(m_fd, name.c_str(), 0) == 0;
    const int sub = ::openat(m_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) return false;
    // The count is not needed: the removal below fails if anything stayed inside, and that decides
    // the answer.
    emptyOpen(sub, true, 1);
    ::close(sub);
    return ::unlinkat(m_fd, name.c_str(), AT_REMOVEDIR) == 0;
}

int32_t FolderHandle::empty(bool folders) { return isOpen() ? emptyOpen(m_fd, folders, 0) : 0; }

bool FolderHandle::removeFrom(const FolderHandle& parent, const std::string& name) {
    if (!isOpen()) return false;
    struct stat held {
    }, named{};
    // Compares the folder held open with the one the name leads to now. Device and inode are both
    // needed, as inode numbers are unique only within one file system.
    const bool same = parent.isOpen() && plainName(name) && ::fstat(m_fd, &held) == 0 &&
                      ::fstatat(parent.fd(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                      S_ISDIR(named.st_mode) && held.st_dev == named.st_dev &&
                      held.st_ino == named.st_ino;
    close();
    // AT_REMOVEDIR takes only an empty folder, so its entries have to be deleted first; the handle
    // is closed by now even when the answer is false.
    return same && ::unlinkat(parent.fd(), name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace korva::platform::fs

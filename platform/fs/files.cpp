#include "platform/fs/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <random>

#include "platform/fs/data_folder.h"
#include "platform/fs/folders.h"
#include "platform/fs/leftovers.h"
#include "platform/fs/path_check.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"

namespace korva::platform::fs {

namespace {

std::string parentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing entry is "file not found" when its folder exists, "path not found" otherwise.
[[noreturn]] void raiseMissing(const std::string& path) {
    raise(isFolder(parentOf(path)) ? err::FileNotFound : err::PathNotFound);
}

// The run-time failure for a failed system call on `path`.
[[noreturn]] void raiseErrno(int e, const std::string& path) {
    switch (e) {
        case ENOENT:
            raiseMissing(path);
        case ENOTDIR:
            raise(err::PathNotFound);
        case EACCES:
        case EPERM:
        case EROFS:
            raise(err::PermissionDenied);
        case EEXIST:
            raise(err::FileAlreadyExists);
        case ENOSPC:
        case EDQUOT:
            raise(err::DiskFull);
        case ENAMETOOLONG:
        case EINVAL:
            raise(err::BadFileName);
        case EIO:
            raise(err::DeviceIOError);
        default:
            raise(err::PathFileAccessError);
    }
}

bool readOnlyMode(mode_t mode) { return (mode & 0222) == 0; }

// -1 when the entry does not exist.
int32_t attributesOf(const std::string& path) {
    struct stat lst {};
    if (::lstat(path.c_str(), &lst) != 0) return -1;
    struct stat st = lst;
    bool link = S_ISLNK(lst.st_mode);
    if (link && ::stat(path.c_str(), &st) != 0) return vbSystem;  // a dangling link
    int32_t a = 0;
    if (nameOf(path).starts_with('.') && nameOf(path) != "." && nameOf(path) != "..") a |= vbHidden;
    if (S_ISDIR(st.st_mode)) {
        a |= vbDirectory;
        if (link) a |= vbSystem;
    } else if (S_ISREG(st.st_mode)) {
        a |= vbArchive;
        if (readOnlyMode(st.st_mode)) a |= vbReadOnly;
    } else {
        a |= vbSystem;
    }
    return a;
}

// What lstat() told of a path: read once for the steps of a replacement that ask it.
struct Seen {
    bool exists = false;
    struct stat st {};
};

Seen seen(const std::string& path) {
    Seen s;
    s.exists = ::lstat(path.c_str(), &s.st) == 0;
    return s;
}

// Where a replacement of `path` must be written: the file a symbolic link points to.
std::string replaceTarget(const std::string& path, const Seen& s) {
    if (s.exists && S_ISLNK(s.st.st_mode)) {
        std::error_code ec;
        auto target = std::filesystem::canonical(path, ec);
        if (!ec) return target.string();
    }
    return path;
}
std::string replaceTarget(const std::string& path) { return replaceTarget(path, seen(path)); }

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Copies the rest of one file into another; false with errno set on failure.
bool copyInto(int from, int to) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(from, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(to, std::string_view(buf, static_cast<size_t>(n)))) return false;
    }
}

std::string randomPart() {
    static std::random_device rd;
    static std::mt19937_64 gen(rd() ^ (static_cast<uint64_t>(::getpid()) << 32));
    static std::mutex drawing;  // names are drawn on more than one thread
    std::lock_guard<std::mutex> lock(drawing);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08llX",
                  static_cast<unsigned long long>(gen() & 0xFFFFFFFFULL));
    return buf;
}

// Opens a new file exclusively; -1 with errno EEXIST when the name is taken.
int openNew(const std::string& path, mode_t mode) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}

// Creates the file exclusively with mode 0600 (in a data folder, its sharing's: a group's
// file there is the group's from the start); false when it exists, a run-time failure
// otherwise.
bool createNew(const std::string& path) {
    const mode_t mode = inDataFolder(path) ? static_cast<mode_t>(newFileModeFor(path)) : 0600;
    int fd = openNew(path, mode);
    if (fd >= 0) {
        const int failure = settleNew(fd, path, mode) ? 0 : errno;
        ::close(fd);
        if (!failure) return true;
        ::unlink(path.c_str());
        raiseErrno(failure, path);
    }
    if (errno == EEXIST) return false;
    raiseErrno(errno, path);
}

// How work files are made, as tests set it (setWorkFileMakingForTests).
struct WorkFileMaking {
    std::mutex m;
    bool namelessFiles = true;
    std::function<void(const std::string&)> betweenSteps;
};
WorkFileMaking& workFileMaking() {
    static WorkFileMaking making;
    return making;
}
bool namelessFiles() {
    WorkFileMaking& w = workFileMaking();
    std::lock_guard<std::mutex> lock(w.m);
    return w.namelessFiles;
}
void betweenSteps(const std::string& path) {
    WorkFileMaking& w = workFileMaking();
    std::function<void(const std::string&)> step;
    {
        std::lock_guard<std::mutex> lock(w.m);
        step = w.betweenSteps;
    }
    if (step) step(path);
}

// Creates a work file beside its final place so that it never stands under its name before
// it is noted as this process's, whenever the process is killed: it is made without a name,
// noted by its identity (noteWorkFile), linked under the name and then noted by its name
// (noteWorkEntry: the file the process puts there in its place later, and the copies it
// writes to do so, are its own too). Where the file system makes no file without a name (or
// it cannot be linked), the name is noted before the file is made under it, and only while
// nothing stands under it, so that the note names no other's file; a name that another
// process takes in between is withdrawn. False when the name is taken, a run-time failure
// otherwise.
bool createNotedWorkFile(const std::string& path) {
    const mode_t mode = inDataFolder(path) ? static_cast<mode_t>(newFileModeFor(path)) : 0600;
    const int fd = namelessFiles()
                       ? ::open(parentOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode)
                       : (errno = EOPNOTSUPP, -1);
    int failure = fd >= 0 ? 0 : errno;
    if (fd >= 0) {
        struct stat st {};
        if (!settleNew(fd, path, mode) || ::fstat(fd, &st) != 0) {
            failure = errno;
        } else {
            noteWorkFile(path, st.st_dev, st.st_ino);
            betweenSteps(path);
            const std::string self = "/proc/self/fd/" + std::to_string(fd);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0 &&
                ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) != 0)
                failure = errno;
        }
        ::close(fd);
        if (!failure) betweenSteps(path);
        if (!failure) noteWorkEntry(path);
        if (!failure) return true;
        if (failure == EEXIST) return false;
    }
    if (failure != EOPNOTSUPP && failure != EISDIR && failure != EINVAL && failure != ENOENT &&
        failure != EPERM)
        raiseErrno(failure, path);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return false;
    if (errno != ENOENT) raiseErrno(errno, path);
    noteWorkEntry(path);
    betweenSteps(path);
    bool made = false;
    try {
        made = createNew(path);
    } catch (const RuntimeError&) {
        withdrawWorkEntry(path);
        throw;
    }
    if (!made) withdrawWorkEntry(path);
    if (made) betweenSteps(path);
    return made;
}

// An empty file of the process's own temporary folder (a name taken for a working file to
// come) is filled where it stands: nobody else reads there, and a file replaced by another
// or cut back to nothing is written out to the disk at once by some file systems, which then
// wait for the disk again when it is deleted. True when done; false (nothing changed) for any
// other file. A failure leaves the file empty again.
bool fillEmptyWorkingFile(const std::string& target, const Seen& s, std::optional<mode_t> mode,
                          const std::function<bool(int)>& fill, const struct timespec* modified) {
    if (!s.exists || !S_ISREG(s.st.st_mode) || s.st.st_size != 0) return false;
    if (!inPrivateTempFolder(target)) return false;
    int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    int failure = 0;
    errno = 0;
    if (!fill(fd)) failure = errno ? errno : EIO;
    if (!failure && mode && ::fchmod(fd, *mode) != 0) failure = errno;
    if (!failure && modified) {
        struct timespec times[2] = {*modified, *modified};
        ::futimens(fd, times);
    }
    if (failure) {
        const int cut = ::ftruncate(fd, 0);  // the failure is reported whatever this answers
        (void)cut;
    }
    if (::close(fd) != 0 && !failure) failure = errno;
    if (failure) raiseErrno(failure, target);
    return true;
}

// Writes a file as a whole: `fill` writes the content into a new file beside the
// destination (false with errno set on failure), which then replaces it by rename. The
// destination never holds half a file. Without `mode` the file gets 0666 less the umask; in
// a data folder it never gets more than the folder's sharing allows (data_folder.h).
// `known` is what lstat() told of `path` just before, when the caller asked it already.
void replaceFile(const std::string& path, std::optional<mode_t> mode,
                 const std::function<bool(int)>& fill, const struct timespec* modified = nullptr,
                 bool synced = true, const Seen* known = nullptr) {
    const Seen ofPath = known ? *known : seen(path);
    std::string target = replaceTarget(path, ofPath);
    const Seen ofTarget = target == path ? ofPath : seen(target);
    if (mode) mode = static_cast<mode_t>(allowedFileModeFor(target, *mode));
    if (fillEmptyWorkingFile(target, ofTarget, mode, fill, modified)) return;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = parentOf(target) + "/." + nameOf(target) + "." + randomPart();
        fd = openNew(temp, mode ? 0600 : static_cast<mode_t>(newFileModeFor(target)));
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) raiseErrno(errno, target);
    int failure = 0;
    // In a data folder the copy has its bits and group before anything is written into it.
    if (!settleNew(fd, target, mode ? *mode & 0600u : newFileModeFor(target))) failure = errno;
    errno = 0;
    if (!failure && !fill(fd)) failure = errno ? errno : EIO;
    // A working file of the process's own temporary folder goes with the process: waiting
    // for its content to reach the disk buys nothing.
    if (!failure && synced && !inPrivateTempFolder(target) && ::fsync(fd) != 0) failure = errno;
    // The copy stays private until it takes the destination's name: one left behind by a
    // program killed meanwhile is readable by its owner only.
    if (!failure && mode && ::fchmod(fd, *mode) != 0) failure = errno;
    if (!failure && modified) {
        struct timespec times[2] = {*modified, *modified};
        ::futimens(fd, times);
    }
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure && ::rename(temp.c_str(), target.c_str()) != 0) failure = errno;
    if (failure) {
        ::unlink(temp.c_str());
        raiseErrno(failure, target);
    }
}

// Name order as NTFS lists a folder: without regard to case first, then by bytes.
void sortNames(std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(names.size());
    for (auto& n : names) keyed.emplace_back(text::FoldCase(n), std::move(n));
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto& k : keyed) names.push_back(std::move(k.second));
}

bool hasWildcard(std::string_view pattern) {
    return pattern.find_first_of("*?") != std::string_view::npos;
}

bool globMatch(const std::u32string& name, const std::u32string& pattern) {
    size_t n = 0, p = 0, starP = std::u32string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    return p == pattern.size();
}

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Opens a regular file for reading (never waiting on a pipe or device); `info`, when given,
// receives what the opened file is.
int openForReading(const std::string& path, struct stat* info = nullptr) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) raiseErrno(errno, path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        raise(err::PathFileAccessError);
    }
    // A regular file reads alike with and without O_NONBLOCK; it is dropped all the same, as
    // the descriptor may be handed on.
    ::fcntl(fd, F_SETFL, O_RDONLY);
    if (info) *info = st;
    return fd;
}

}  // namespace

int32_t GetAttr(const std::string& path) {
    refuseNul(path);
    int32_t a = attributesOf(path);
    if (a < 0) raiseMissing(path);
    return a;
}

void SetAttr(const std::string& path, int32_t attributes) {
    refuseNul(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) raiseErrno(errno, path);
    mode_t mode = st.st_mode & 07777;
    mode = (attributes & vbReadOnly) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
    mode = static_cast<mode_t>(allowedFileModeFor(path, mode));
    if (::chmod(path.c_str(), mode) != 0) raiseErrno(errno, path);
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    return globMatch(text::ToU32(text::FoldCase(name)), text::ToU32(text::FoldCase(pattern)));
}

std::vector<std::string> Dir(const std::string& pathPattern, int32_t attributes) {
    refuseNul(pathPattern);
    bool wholeFolder = pathPattern.empty() || pathPattern.back() == '/' ||
                       (!hasWildcard(pathPattern) && isFolder(pathPattern));
    std::string folder = wholeFolder ? pathPattern : parentOf(pathPattern);
    std::string pattern = wholeFolder ? std::string(1, '*') : nameOf(pathPattern);
    if (folder.empty()) folder.push_back('.');
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const int32_t excluded = (vbDirectory | vbHidden | vbSystem) & ~attributes;
    auto wanted = [&](const std::string& name) {
        int32_t a = attributesOf(folder + "/" + name);
        return a >= 0 && (a & excluded) == 0;
    };
    std::vector<std::string> names;
    if (!hasWildcard(pattern)) {
        if (!pattern.empty() && wanted(pattern)) names.push_back(pattern);
        return names;
    }
    DIR* d = ::opendir(folder.c_str());
    if (!d) {
        if (errno == ENOENT || errno == ENOTDIR) return names;
        raiseErrno(errno, folder);
    }
    while (struct dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (matchesPattern(name, pattern) && wanted(name)) names.push_back(std::move(name));
    }
    ::closedir(d);
    sortNames(names);
    return names;
}

int64_t FileLen(const std::string& path) {
    refuseNul(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) raiseErrno(errno, path);
    if (S_ISDIR(st.st_mode)) raise(err::FileNotFound);
    return static_cast<int64_t>(st.st_size);
}

Date FileDateTime(const std::string& path) {
    refuseNul(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) raiseErrno(errno, path);
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    return Date::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min, local.tm_sec);
}

void setFileDateTime(const std::string& path, Date when) {
    refuseNul(path);
    std::tm local{};
    local.tm_year = when.year() - 1900;
    local.tm_mon = when.month() - 1;
    local.tm_mday = when.day();
    local.tm_hour = when.hour();
    local.tm_min = when.minute();
    local.tm_sec = when.second();
    local.tm_isdst = -1;
    struct timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) raiseErrno(errno, path);
}

namespace {
// A folder or a read-only file (or a link to one) is never copied over; what lstat() told of
// the destination.
Seen refuseCopyOver(const std::string& destination) {
    const Seen s = seen(destination);
    struct stat dst = s.st;
    const bool exists =
        s.exists && (!S_ISLNK(s.st.st_mode) || ::stat(destination.c_str(), &dst) == 0);
    if (exists && (S_ISDIR(dst.st_mode) || readOnlyMode(dst.st_mode)))
        raise(err::PathFileAccessError);
    return s;
}

void copyOver(const std::string& source, const std::string& destination, bool synced,
              std::optional<mode_t> mode = std::nullopt) {
    refuseNul(source);
    refuseNul(destination);
    struct stat st {};
    Fd in(openForReading(source, &st));
    const Seen s = refuseCopyOver(destination);
    replaceFile(
        destination, mode ? *mode : st.st_mode & 07777,
        [&](int out) { return copyInto(in.get(), out); }, &st.st_mtim, synced, &s);
}
}  // namespace

void writeCopyUnsynced(const std::string& destination,
                       std::initializer_list<std::string_view> parts) {
    refuseNul(destination);
    const Seen s = refuseCopyOver(destination);
    replaceFile(
        destination, std::nullopt,
        [&](int out) {
            for (std::string_view part : parts)
                if (!writeAll(out, part)) return false;
            return true;
        },
        nullptr, false, &s);
}

void FileCopy(const std::string& source, const std::string& destination) {
    copyOver(source, destination, true);
}

void FileCopyUnsynced(const std::string& source, const std::string& destination) {
    copyOver(source, destination, false);
}

void FileCopyPrivate(const std::string& source, const std::string& destination) {
    copyOver(source, destination, true, 0600);
}

unsigned newFileMode() {
    // The system tells the umask without changing it; asking umask() itself would change it
    // for a moment under every other thread.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) != 0) continue;
        const unsigned long mask = std::strtoul(line.c_str() + 6, nullptr, 8);
        return 0666u & ~static_cast<unsigned>(mask);
    }
    static std::mutex asking;
    std::lock_guard<std::mutex> lock(asking);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

void syncFile(const std::string& path) {
    refuseNul(path);
    Fd f(openForReading(path));
    if (::fsync(f.get()) != 0) raiseErrno(errno, path);
}

void copyToNewFile(const std::string& source, const std::string& destination) {
    refuseNul(source);
    refuseNul(destination);
    Fd in(openForReading(source));
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = parentOf(destination) + "/." + nameOf(destination) + "." + randomPart();
        fd = openNew(temp, static_cast<mode_t>(newFileModeFor(destination)));
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) raiseErrno(errno, destination);
    int failure = 0;
    if (!settleNew(fd, destination, newFileModeFor(destination))) failure = errno;
    errno = 0;
    if (!failure && !copyInto(in.get(), fd)) failure = errno ? errno : EIO;
    if (!failure && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && !failure) failure = errno;
    // link() refuses a name that exists: a file made meanwhile by another program stays.
    // A file system without hard links (a network share, say) takes a rename that refuses
    // one too.
    if (!failure && ::link(temp.c_str(), destination.c_str()) != 0) {
        failure = errno;
        if (failure == EPERM || failure == ENOTSUP || failure == ENOSYS) {
            failure = 0;
            if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, destination.c_str(),
                            RENAME_NOREPLACE) != 0) {
                failure = errno;
                struct stat st {};
                if (failure == EINVAL && ::lstat(destination.c_str(), &st) != 0)
                    failure = ::rename(temp.c_str(), destination.c_str()) == 0 ? 0 : errno;
                else if (failure == EINVAL)
                    failure = EEXIST;
            }
        }
    }
    ::unlink(temp.c_str());
    if (failure == EEXIST) raise(err::FileAlreadyExists);
    if (failure) raiseErrno(failure, destination);
}

void Kill(const std::string& path) {
    refuseNul(path);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) raiseErrno(errno, path);
    if (S_ISDIR(st.st_mode)) raise(err::FileNotFound);
    if (S_ISREG(st.st_mode) && readOnlyMode(st.st_mode)) raise(err::PathFileAccessError);
    if (::unlink(path.c_str()) != 0) raiseErrno(errno, path);
}

void fitForPlace(const std::string& file, const std::string& place) {
    struct stat seenFile {};
    if (!inDataFolder(place) || ::lstat(file.c_str(), &seenFile) != 0 || !S_ISREG(seenFile.st_mode))
        return;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) raiseErrno(errno, file);
    struct stat st {};
    int failure = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (!failure && S_ISREG(st.st_mode) &&
        !settleNew(fd, place, allowedFileModeFor(place, st.st_mode & 07777)))
        failure = errno;
    ::close(fd);
    if (failure) raiseErrno(failure, file);
}

namespace {
void moveAcrossFileSystems(const std::string& from, const std::string& to) {
    if (isFolder(from)) raise(err::PathFileAccessError);
    FileCopy(from, to);
    if (::unlink(from.c_str()) != 0) raiseErrno(errno, from);
}
}  // namespace

void Name(const std::string& from, const std::string& to) {
    refuseNul(from);
    refuseNul(to);
    if (attributesOf(from) < 0) raiseMissing(from);
    fitForPlace(from, to);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    int e = errno;
    if (e == EINVAL || e == ENOSYS) {  // a file system without the no-replace rename
        struct stat st {};
        if (::lstat(to.c_str(), &st) == 0) raise(err::FileAlreadyExists);
        if (::rename(from.c_str(), to.c_str()) == 0) return;
        e = errno;
    }
    if (e != EXDEV) raiseErrno(e, e == EEXIST ? to : from);
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) raise(err::FileAlreadyExists);
    moveAcrossFileSystems(from, to);
}

void moveFile(const std::string& from, const std::string& to) {
    refuseNul(from);
    refuseNul(to);
    if (attributesOf(from) < 0) raiseMissing(from);
    if (isFolder(from)) raise(err::PathFileAccessError);
    const std::string target = replaceTarget(to);
    fitForPlace(from, target);
    if (::rename(from.c_str(), target.c_str()) == 0) return;
    if (errno != EXDEV) raiseErrno(errno, to);
    moveAcrossFileSystems(from, to);
}

void MkDir(const std::string& path) {
    refuseNul(path);
    if (makeSettledFolder(path)) return;
    if (errno == EEXIST) raise(err::PathFileAccessError);
    if (errno == ENOENT) raise(err::PathNotFound);
    raiseErrno(errno, path);
}

void RmDir(const std::string& path) {
    refuseNul(path);
    if (::rmdir(path.c_str()) == 0) return;
    if (errno == ENOENT || errno == ENOTDIR) raise(err::PathNotFound);
    if (errno == ENOTEMPTY || errno == EEXIST) raise(err::PathFileAccessError);
    raiseErrno(errno, path);
}

bool makeFolders(const std::string& path) {
    if (holdsNul(path)) return false;
    // Each missing folder is made with the mode it is to have.
    std::filesystem::path made;
    for (const auto& part : std::filesystem::path(path)) {
        made /= part;
        const std::string folder = made.string();
        if (folder.empty() || isFolder(folder)) continue;
        if (!makeSettledFolder(folder) && errno != EEXIST) break;
    }
    return isFolder(path);
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return !holdsNul(path) && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderExists(const std::string& path) { return !holdsNul(path) && isFolder(path); }

std::string readBytes(const std::string& path) {
    refuseNul(path);
    Fd fd(openForReading(path));
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) raiseErrno(errno, path);
        if (n == 0) return out;
        out.append(buf, static_cast<size_t>(n));
    }
}

void writeBytes(const std::string& path, std::string_view bytes) {
    refuseNul(path);
    struct stat st {};
    std::optional<mode_t> mode;
    if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
    replaceFile(path, mode, [&](int fd) { return writeAll(fd, bytes); });
}

void writePrivateBytes(const std::string& path, std::string_view bytes) {
    refuseNul(path);
    replaceFile(path, mode_t{0600}, [&](int fd) { return writeAll(fd, bytes); });
}

std::vector<std::string> readLines(const std::string& path, CodePage codePage) {
    std::string bytes = readBytes(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        size_t stop = end == std::string::npos ? bytes.size() : end;
        std::string_view line(bytes.data() + start, stop - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(codePage == CodePage::Ansi ? text::fromAnsi(line) : text::fromOem(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

void writeLines(const std::string& path, const std::vector<std::string>& lines, CodePage codePage) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += codePage == CodePage::Ansi ? text::toAnsi(line) : text::toOem(line);
        bytes += "\r\n";
    }
    writeBytes(path, bytes);
}

void setWorkFileMakingForTests(bool namelessFiles,
                               std::function<void(const std::string&)> betweenSteps) {
    WorkFileMaking& w = workFileMaking();
    std::lock_guard<std::mutex> lock(w.m);
    w.namelessFiles = namelessFiles;
    w.betweenSteps = std::move(betweenSteps);
}

std::string createTempFile(const std::string& prefix, const std::string& suffix,
                           const std::string& folder) {
    refuseNul(prefix);
    refuseNul(suffix);
    refuseNul(folder);
    std::string dir = folder.empty() ? tempFolder() : folder;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string path = dir + "/" + prefix + randomPart() + suffix;
        // A work file beside its final place is noted before it takes its name, so that a
        // start after this process was killed removes it; a data folder's own clean-up finds
        // those there.
        if (!folder.empty() && !inDataFolder(path) ? createNotedWorkFile(path) : createNew(path))
            return path;
    }
    raise(err::FileAlreadyExists);
}

std::string createNumberedFile(const std::string& folder, const std::string& prefix, int digits,
                               const std::string& suffix, int first, int last) {
    refuseNul(folder);
    refuseNul(prefix);
    refuseNul(suffix);
    std::string dir = folder;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    for (int n = first; n <= last; ++n) {
        std::string number = std::to_string(n);
        if (static_cast<int>(number.size()) < digits)
            number.insert(0, static_cast<size_t>(digits) - number.size(), '0');
        std::string path = dir + "/" + prefix + number + suffix;
        if (createNew(path)) return path;
    }
    return {};
}

}  // namespace korva::platform::fs

#include "platform/fs/data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/fs/process.h"

namespace korva::platform::fs {

namespace {

struct Registered {
    std::string folder;
    Sharing sharing;
};

struct Registry {
    std::mutex m;
    std::vector<Registered> folders;
};

Registry& registry() {
    static Registry* r = new Registry;  // outlives every static destructor
    return *r;
}

// The path as compared: lexically normal, without a trailing "/".
std::string normal(const std::string& path) {
    std::string p = std::filesystem::path(path).lexically_normal().string();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

bool below(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.size() < folder.size() || path.compare(0, folder.size(), folder))
        return false;
    return path.size() == folder.size() || path[folder.size()] == '/' || folder == "/";
}

// A path reached through an open folder's handle ("/proc/self/fd/<n>/<name>") stands for
// the place of that folder.
std::string placeOf(const std::string& path) {
    static const std::string kHandles = "/proc/self/fd/";
    if (path.compare(0, kHandles.size(), kHandles) != 0) return path;
    const size_t slash = path.find('/', kHandles.size());
    const std::string handle = path.substr(0, slash);
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(handle.c_str(), buf, sizeof buf - 1);
    if (n <= 0 || buf[0] != '/') return path;
    return std::string(buf, static_cast<size_t>(n)) +
           (slash == std::string::npos ? std::string() : path.substr(slash));
}

// The sharing of the innermost registered folder that holds the path, if any.
std::optional<Sharing> sharingOf(const std::string& path) {
    if (path.empty()) return std::nullopt;
    const std::string p = normal(placeOf(path));
    std::optional<Sharing> found;
    size_t longest = 0;
    auto consider = [&](const std::string& folder, Sharing sharing) {
        if (folder.size() >= longest && below(p, folder)) {
            longest = folder.size();
            found = sharing;
        }
    };
    // The owner's own folders are his wherever the environment puts them now.
    consider(normal(localDataFolderPath()), Sharing::Owner);
    consider(normal(settingsFolderPath()), Sharing::Owner);
    consider(normal(stateFolderPath()), Sharing::Owner);
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.m);
    for (const auto& f : r.folders) consider(f.folder, f.sharing);
    return found;
}

unsigned withheld(Sharing sharing) { return sharing == Sharing::Owner ? 077u : 007u; }

// The variable that hands a group's folders on to the programs started from here, one a
// line.
const char* const kInherited = "KORVA_CARPETAS_GRUPO";

// The bits a file of `mode` keeps under the sharing: the owner's read and write, and for a
// group the same again for the group.
unsigned fileBits(Sharing sharing, unsigned mode) {
    const unsigned owner = mode & 0600u;
    return sharing == Sharing::Owner ? owner : owner | (owner >> 3);
}

// The bits of a folder under the sharing: the owner's, and for a group the same for the
// group with setgid.
unsigned folderBits(Sharing sharing, unsigned mode) {
    const unsigned owner = mode & 0700u;
    return sharing == Sharing::Owner ? owner : 02000u | owner | (owner >> 3);
}

// The group of the folder that holds the path (its place when it is reached through a
// handle); false when it cannot be told.
bool groupOfParent(const std::string& path, gid_t& group) {
    std::string p = normal(placeOf(path));
    const size_t slash = p.find_last_of('/');
    const std::string parent = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : p.substr(0, slash);
    struct stat st {};
    if (::stat(parent.c_str(), &st) != 0) return false;
    group = st.st_gid;
    return true;
}

// Gives the open entry the bits and, when `group` is given, that group; fchown comes first,
// as it may take the setgid bit away. A group this account is no member of cannot be given:
// the entry then keeps its own, with the bits all the same (nobody else gains anything).
bool settleOpen(int fd, unsigned mode, const gid_t* group) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    const bool regroup = group && st.st_gid != *group;
    if (regroup && ::fchown(fd, static_cast<uid_t>(-1), *group) != 0 && errno != EPERM)
        return false;
    if ((st.st_mode & 07777) == mode && !regroup) return true;
    return ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
}

// Opens an entry of an open folder without following a link; -1 when it cannot.
int openEntry(int folder, const char* name, bool isFolder) {
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK |
                      (isFolder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    return ::openat(folder, name, flags);
}

// What an earlier version may have left on an entry: the bits its sharing does not allow
// and, in a group's folder, the group's share of the owner's bits and the folder's group.
struct Restriction {
    Sharing sharing;
    bool hasGroup = false;
    gid_t group = 0;
};

// Gives the open entry of this account what the sharing asks; 1 when it changed.
int32_t restrictOpen(int fd, const Restriction& r) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) return 0;
    const unsigned mode = st.st_mode & 07777;
    const unsigned wanted =
        S_ISDIR(st.st_mode)
            ? (r.sharing == Sharing::Owner ? mode & ~withheld(r.sharing)
                                           : folderBits(r.sharing, mode) | (mode & 05000u))
            : (r.sharing == Sharing::Owner ? mode & ~withheld(r.sharing)
                                           : fileBits(r.sharing, mode) | (mode & 0100u));
    const bool regroup = r.hasGroup && st.st_gid != r.group;
    if (wanted == mode && !regroup) return 0;
    if (regroup && ::fchown(fd, static_cast<uid_t>(-1), r.group) != 0) return 0;
    return ::fchmod(fd, static_cast<mode_t>(wanted)) == 0 ? 1 : 0;
}

int32_t restrictBelow(int folder, const Restriction& r, int depth) {
    if (depth > 64) return 0;
    std::vector<std::pair<std::string, bool>> entries;
    for (const std::string& name : namesInOpenFolder(folder)) {
        struct stat st {};
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))
            entries.emplace_back(name, S_ISDIR(st.st_mode));
    }
    const unsigned mask = withheld(r.sharing);
    int32_t changed = 0;
    for (const auto& [name, isFolder] : entries) {
        const int fd = openEntry(folder, name.c_str(), isFolder);
        if (fd < 0) {
            // A file its owner may not read (mode 0200, say) is changed by name, once it is
            // seen to be a plain file of this account still.
            struct stat st {};
            if (!isFolder && ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & mask) &&
                ::fchmodat(folder, name.c_str(), st.st_mode & 07777 & ~mask, 0) == 0)
                ++changed;
            continue;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && (S_ISDIR(st.st_mode) == isFolder)) {
            changed += restrictOpen(fd, r);
            if (isFolder) changed += restrictBelow(fd, r, depth + 1);
        }
        ::close(fd);
    }
    return changed;
}

// Restricts the open folder and everything below it; the group of a group's folder is its
// own.
int32_t restrictFrom(int fd, Sharing sharing) {
    Restriction r{sharing};
    struct stat st {};
    if (sharing == Sharing::Group && ::fstat(fd, &st) == 0) {
        r.hasGroup = true;
        r.group = st.st_gid;
    }
    return restrictOpen(fd, r) + restrictBelow(fd, r, 0);
}

// The group's folders, one a line, for the programs started from here.
void handOnGroupFolders(const std::vector<Registered>& folders) {
    std::string list;
    for (const auto& f : folders)
        if (f.sharing == Sharing::Group && f.folder.find('\n') == std::string::npos)
            list += f.folder + "\n";
    setChildEnvironment(kInherited, list);
}

}  // namespace

void registerDataFolder(const std::string& folder, Sharing sharing) {
    const std::string f = normal(folder);
    if (f.empty()) return;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.m);
    bool known = false;
    for (auto& k : r.folders)
        if (k.folder == f) {
            k.sharing = sharing;
            known = true;
        }
    if (!known) r.folders.push_back({f, sharing});
    handOnGroupFolders(r.folders);
}

void registerInheritedDataFolders() {
    const char* list = std::getenv(kInherited);
    if (!list) return;
    const std::string all = list;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        const std::string folder = all.substr(start, end - start);
        if (!folder.empty() && folder.front() == '/') registerDataFolder(folder, Sharing::Group);
        start = end + 1;
    }
}

void forgetDataFolders() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.m);
    r.folders.clear();
    handOnGroupFolders(r.folders);
}

unsigned newFileModeFor(const std::string& path) {
    const auto s = sharingOf(path);
    return s ? fileBits(*s, 0666u) : 0666u;
}

unsigned newFolderModeFor(const std::string& path) {
    const auto s = sharingOf(path);
    return s ? folderBits(*s, 0777u) : 0777u;
}

bool inDataFolder(const std::string& path) { return sharingOf(path).has_value(); }

unsigned allowedFileModeFor(const std::string& path, unsigned mode) {
    const auto s = sharingOf(path);
    return s ? fileBits(*s, mode) : mode;
}

bool settleNew(int fd, const std::string& path, unsigned mode) {
    const auto s = sharingOf(path);
    if (!s) return true;
    gid_t group = 0;
    const bool regroup = *s == Sharing::Group && groupOfParent(path, group);
    return settleOpen(fd, mode, regroup ? &group : nullptr);
}

std::vector<std::string> namesInOpenFolder(int folder) {
    std::vector<std::string> names;
    const int listing = ::dup(folder);
    if (listing < 0) return names;
    DIR* d = ::fdopendir(listing);
    if (!d) {
        ::close(listing);
        return names;
    }
    // The copy of the handle shares its position: a listing made before left it at the end.
    ::rewinddir(d);
    while (struct dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
    return names;
}

int createSettledFile(const std::string& path) {
    const auto mode = static_cast<mode_t>(newFileModeFor(path));
    if (!inDataFolder(path))
        return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    const std::string p = normal(placeOf(path));
    const size_t slash = p.find_last_of('/');
    const std::string parent = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : p.substr(0, slash);
    // Made without a name, given its bits and group, then named; where the file system makes
    // no nameless file, made under a hidden name of its own first.
    std::string temp;
    int fd = ::open(parent.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        static std::atomic<unsigned> counter{0};
        temp = parent + "/." + p.substr(slash + 1) + ".~" + std::to_string(::getpid()) + "." +
               std::to_string(counter++);
        fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return -1;
    }
    if (fd < 0) return -1;
    int failure = settleNew(fd, path, mode) ? 0 : errno;
    if (!failure) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        const int named =
            temp.empty()
                ? ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW)
                : ::linkat(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), 0);
        if (named != 0) failure = errno;
    }
    if (!temp.empty()) ::unlink(temp.c_str());
    if (failure) {
        ::close(fd);
        errno = failure;
        return -1;
    }
    return fd;
}

bool makeSettledFolder(const std::string& path) {
    const auto mode = static_cast<mode_t>(newFolderModeFor(path));
    if (!inDataFolder(path)) return ::mkdir(path.c_str(), mode) == 0;
    const std::string p = normal(path);
    const size_t slash = p.find_last_of('/');
    const std::string parent = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : p.substr(0, slash);
    static std::atomic<unsigned> counter{0};
    const std::string temp = parent + "/." + p.substr(slash + 1) + ".~" +
                             std::to_string(::getpid()) + "." + std::to_string(counter++);
    if (::mkdir(temp.c_str(), mode) != 0) return false;
    int failure = 0;
    const int fd = ::open(temp.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || !settleNew(fd, path, mode)) failure = errno;
    if (fd >= 0) ::close(fd);
    if (!failure &&
        ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
        failure = errno;
        // A file system without the no-replace rename: renamed only while nothing stands there.
        struct stat st {};
        if (failure == EINVAL && ::lstat(path.c_str(), &st) != 0)
            failure = ::rename(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
        else if (failure == EINVAL)
            failure = EEXIST;
    }
    if (failure) {
        ::rmdir(temp.c_str());
        errno = failure;
        return false;
    }
    return true;
}

int32_t restrictDataFolder(const std::string& folder) {
    const auto s = sharingOf(folder);
    if (!s) return 0;
    // The folder itself is reached by its name (it may be a link the user made); what lies
    // below it never through one.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    const int32_t changed = restrictFrom(fd, *s);
    ::close(fd);
    return changed;
}

int32_t restrictOwnFolders() {
    int32_t changed = 0;
    for (const std::string& folder : {settingsFolderPath(), stateFolderPath()}) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        changed += restrictFrom(fd, Sharing::Owner);
        ::close(fd);
    }
    return changed;
}

}  // namespace korva::platform::fs

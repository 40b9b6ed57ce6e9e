#include "platform/fs/data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/folders.h"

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
    // The local data folder is the owner's wherever the environment puts it now.
    consider(normal(localDataFolderPath()), Sharing::Owner);
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.m);
    for (const auto& f : r.folders) consider(f.folder, f.sharing);
    return found;
}

unsigned withheld(Sharing sharing) { return sharing == Sharing::Owner ? 077u : 007u; }

// Opens an entry of an open folder without following a link; -1 when it cannot.
int openEntry(int folder, const char* name, bool isFolder) {
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK |
                      (isFolder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    return ::openat(folder, name, flags);
}

// Takes the withheld bits away from the open entry; 1 when it changed.
int32_t restrictOpen(int fd, unsigned mask) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) return 0;
    const mode_t mode = st.st_mode & 07777;
    if ((mode & mask) == 0) return 0;
    return ::fchmod(fd, mode & ~static_cast<mode_t>(mask)) == 0 ? 1 : 0;
}

int32_t restrictBelow(int folder, unsigned mask, int depth) {
    if (depth > 64) return 0;
    std::vector<std::pair<std::string, bool>> entries;
    for (const std::string& name : namesInOpenFolder(folder)) {
        struct stat st {};
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))
            entries.emplace_back(name, S_ISDIR(st.st_mode));
    }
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
            changed += restrictOpen(fd, mask);
            if (isFolder) changed += restrictBelow(fd, mask, depth + 1);
        }
        ::close(fd);
    }
    return changed;
}

}  // namespace

void registerDataFolder(const std::string& folder, Sharing sharing) {
    const std::string f = normal(folder);
    if (f.empty()) return;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.m);
    for (auto& known : r.folders)
        if (known.folder == f) {
            known.sharing = sharing;
            return;
        }
    r.folders.push_back({f, sharing});
}

void forgetDataFolders() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.m);
    r.folders.clear();
}

unsigned newFileModeFor(const std::string& path) {
    const auto s = sharingOf(path);
    return s ? 0666u & ~withheld(*s) : 0666u;
}

unsigned newFolderModeFor(const std::string& path) {
    const auto s = sharingOf(path);
    return s ? 0777u & ~withheld(*s) : 0777u;
}

bool inDataFolder(const std::string& path) { return sharingOf(path).has_value(); }

unsigned allowedFileModeFor(const std::string& path, unsigned mode) {
    const auto s = sharingOf(path);
    // Never more than a new file would get there, the umask included.
    return s ? mode & ~withheld(*s) & newFileMode() : mode;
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

int32_t restrictDataFolder(const std::string& folder) {
    const auto s = sharingOf(folder);
    if (!s) return 0;
    const unsigned mask = withheld(*s);
    // The folder itself is reached by its name (it may be a link the user made); what lies
    // below it never through one.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    int32_t changed = restrictOpen(fd, mask) + restrictBelow(fd, mask, 0);
    ::close(fd);
    return changed;
}

}  // namespace korva::platform::fs

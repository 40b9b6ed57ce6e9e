#include "platform/fs/folders.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/leftovers.h"
#include "platform/fs/lock.h"
#include "platform/fs/path_check.h"

namespace korva::platform::fs {

namespace {
std::string& programSlot() {
    static std::string slot;
    return slot;
}

std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string ensure(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

// Makes every missing folder of the path its owner's only from the first moment: each is
// created with its mode, never loosened by the umask and tightened afterwards.
std::string ensureOwn(const std::string& folder) {
    std::filesystem::path made;
    for (const auto& part : std::filesystem::path(folder)) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) break;
    }
    return folder;
}

std::string defaultData() {
    std::string xdg = envOr("XDG_DATA_HOME", "");
    if (!xdg.empty()) return xdg + "/korva";
    return envOr("HOME", "/tmp") + "/.local/share/korva";
}

// This process's id, asked of the system once and again in a child made by fork(): the
// temporary folder is looked at for every working file.
pid_t currentProcess() {
    static std::atomic<pid_t> known{0};
    static std::once_flag registered;
    std::call_once(registered, [] { ::pthread_atfork(nullptr, nullptr, [] { known = 0; }); });
    pid_t pid = known.load(std::memory_order_relaxed);
    if (pid == 0) {
        pid = ::getpid();
        known.store(pid, std::memory_order_relaxed);
    }
    return pid;
}

// The private temporary folder of this process, removed at its end.
struct TempSlot {
    std::mutex m;
    std::string folder;
    pid_t owner = 0;
    bool own = false;  // made by us, so ours to remove
    FileLock alive;    // held on the folder's lock file while the process lives
};

// The file inside a private temporary folder that its process holds locked while it lives.
const char* const kLockName = ".korva-vivo";
// The file inside it that names the process's work entries elsewhere, each path ended by a
// NUL (which no path holds).
const char* const kNotesName = ".korva-restos";

TempSlot& tempSlot() {
    static TempSlot* slot = new TempSlot;  // outlives every static destructor
    return *slot;
}

void removeTempFolder() {
    TempSlot& t = tempSlot();
    std::lock_guard<std::mutex> lock(t.m);
    // A child made by fork() that exits leaves its parent's folder alone.
    if (!t.own || t.owner != currentProcess()) return;
    std::error_code ec;
    std::filesystem::remove_all(t.folder, ec);
    t.own = false;
}

std::string defaultConfig() {
    std::string xdg = envOr("XDG_CONFIG_HOME", "");
    if (!xdg.empty()) return xdg + "/korva";
    return envOr("HOME", "/tmp") + "/.config/korva";
}
}  // namespace

std::string programFolder() {
    if (!programSlot().empty()) return programSlot();
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.find_last_of('/'));
}

void setProgramFolder(const std::string& folder) {
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    programSlot() = f;
}

std::string windowsFolder() {
    const char* v = std::getenv("KORVA_WINDIR");
    return v && *v ? ensure(v) : settingsFolder();
}

std::string settingsFolder() { return ensureOwn(defaultConfig()); }

std::string settingsFolderPath() { return defaultConfig(); }

std::string stateFolderPath() {
    const std::string xdg = envOr("XDG_STATE_HOME", "");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/korva";
    return envOr("HOME", "/tmp") + "/.local/state/korva";
}

std::string stateFolder() { return ensureOwn(stateFolderPath()); }

std::string systemFolder() {
    const char* v = std::getenv("KORVA_SYSDIR");
    return v && *v ? ensure(v) : windowsFolder();
}

std::string dataFolder() { return ensureOwn(defaultData()); }

std::string localDataFolderPath() { return defaultData(); }

std::string userSettingsFile(const std::string& name) {
    const std::string file = settingsFolder() + "/" + name;
    if (fileExists(file)) return file;
    const std::string model = programFolder() + "/" + name;
    if (!fileExists(model)) return file;
    try {
        // Whole or not at all, and never over a copy that another start made meanwhile.
        copyToNewFile(model, file);
    } catch (const std::exception&) {
        // Already made by someone else, or the folder cannot be written: the path stands.
    }
    return file;
}

std::string tempFolder() {
    TempSlot& t = tempSlot();
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(removeTempFolder); });
    std::lock_guard<std::mutex> lock(t.m);
    // A child made by fork() gets a folder of its own.
    if (!t.folder.empty() && t.owner == currentProcess()) return t.folder;
    std::string pattern = envOr("TMPDIR", "/tmp") + "/korva-XXXXXX";
    std::string buf = pattern;
    if (mkdtemp(buf.data())) {
        chmod(buf.c_str(), 0700);
        t.folder = buf;
        t.own = true;
        // The lock is taken under another name and the file then takes its own: a folder
        // whose lock file is seen is always locked while its process lives.
        const std::string taking = buf + "/" + kLockName + ".new";
        if (t.alive.tryLock(taking, true, true))
            ::rename(taking.c_str(), (buf + "/" + kLockName).c_str());
    } else {
        t.folder = envOr("TMPDIR", "/tmp");
        t.own = false;
    }
    t.owner = currentProcess();
    return t.folder;
}

bool inPrivateTempFolder(const std::string& path) {
    TempSlot& t = tempSlot();
    std::lock_guard<std::mutex> lock(t.m);
    if (!t.own || t.owner != currentProcess() || t.folder.empty()) return false;
    if (path.size() <= t.folder.size() + 1 || path.compare(0, t.folder.size(), t.folder) != 0 ||
        path[t.folder.size()] != '/')
        return false;
    // A path that climbs out again is not inside.
    return path.find("/../", t.folder.size()) == std::string::npos &&
           path.substr(path.size() - 3) != "/..";
}

namespace {

bool ownEntry(const struct stat& st) { return st.st_uid == ::getuid(); }

// A note names an entry by its path ("/…"), or a file by its identity too
// ("<device>:<inode>:/…"), or withdraws the notes by path that came before it of a name the
// process did not get ("!/…").
struct Noted {
    std::string path;
    bool byIdentity = false;
    bool withdrawn = false;
    dev_t device = 0;
    ino_t inode = 0;
};

Noted readNote(const std::string& record) {
    Noted n;
    if (!record.empty() && record[0] == '/') {
        n.path = record;
        return n;
    }
    if (record.size() > 1 && record[0] == '!' && record[1] == '/') {
        n.path = record.substr(1);
        n.withdrawn = true;
        return n;
    }
    unsigned long long device = 0, inode = 0;
    int used = 0;
    if (std::sscanf(record.c_str(), "%llu:%llu:%n", &device, &inode, &used) != 2 || used <= 0)
        return n;
    n.path = record.substr(static_cast<size_t>(used));
    n.byIdentity = true;
    n.device = static_cast<dev_t>(device);
    n.inode = static_cast<ino_t>(inode);
    return n;
}

// Removes the work entries that the notes of a dead process name.
void removeNotedEntries(const std::string& notes) {
    const int fd = ::open(notes.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    std::string bytes;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, size_t(n));
    ::close(fd);
    namespace sfs = std::filesystem;
    std::vector<Noted> noted;
    for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos;
         start = end + 1) {
        Noted note = readNote(bytes.substr(start, end - start));
        if (note.withdrawn)
            std::erase_if(noted,
                          [&](const Noted& n) { return !n.byIdentity && n.path == note.path; });
        else
            noted.push_back(std::move(note));
    }
    for (const Noted& note : noted) {
        const sfs::path entry(note.path);
        if (!entry.is_absolute() || !entry.has_filename()) continue;
        struct stat st {};
        std::error_code ec;
        if (::lstat(entry.c_str(), &st) == 0 && ownEntry(st)) {
            if (note.byIdentity) {
                // Only the very file the process made, never one that took the name since.
                if (S_ISREG(st.st_mode) && st.st_dev == note.device && st.st_ino == note.inode)
                    ::unlink(entry.c_str());
            } else if (S_ISDIR(st.st_mode)) {
                sfs::remove_all(entry, ec);
            } else if (S_ISREG(st.st_mode)) {
                ::unlink(entry.c_str());
            }
        }
        if (note.byIdentity) continue;
        // The hidden copies being written to replace a file: ".<name>.<random>".
        const std::string hidden = "." + entry.filename().string() + ".";
        for (const auto& e : sfs::directory_iterator(entry.parent_path(), ec)) {
            const std::string name = e.path().filename().string();
            struct stat hs {};
            if (name.size() > hidden.size() && name.compare(0, hidden.size(), hidden) == 0 &&
                ::lstat(e.path().c_str(), &hs) == 0 && S_ISREG(hs.st_mode) && ownEntry(hs))
                ::unlink(e.path().c_str());
        }
    }
}

// Whether a folder of page backgrounds (a folder of this account, no link) and everything in
// it have been left unchanged past the age of a leftover.
bool abandonedPdfFolder(const std::string& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !ownEntry(st)) return false;
    const time_t limit = std::time(nullptr) - kPdfFolderAgeSeconds;
    time_t newest = st.st_mtime;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        struct stat es {};
        if (::lstat(e.path().c_str(), &es) == 0) newest = std::max(newest, es.st_mtime);
    }
    return !ec && newest < limit;
}

}  // namespace

namespace {
// Appends one record to the notes of the process's private folder (none is made for it).
void appendNote(const std::string& path, const std::string& identity) {
    if (path.empty() || holdsNul(path)) return;
    std::error_code ec;
    const std::string full = std::filesystem::absolute(path, ec).lexically_normal().string();
    if (ec || inPrivateTempFolder(full)) return;
    std::string folder;
    {
        TempSlot& t = tempSlot();
        std::lock_guard<std::mutex> lock(t.m);
        if (!t.own || t.owner != currentProcess()) return;
        folder = t.folder;
    }
    const std::string notes = folder + "/" + kNotesName;
    const int fd =
        ::open(notes.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string record = identity + full + '\0';
    const ssize_t written = ::write(fd, record.data(), record.size());
    static_cast<void>(written);  // a note that cannot be written leaves only a leftover
    ::close(fd);
}
}  // namespace

void noteWorkEntry(const std::string& path) { appendNote(path, {}); }

void withdrawWorkEntry(const std::string& path) { appendNote(path, "!"); }

void noteWorkFile(const std::string& path, dev_t device, ino_t inode) {
    appendNote(path, std::to_string(static_cast<unsigned long long>(device)) + ":" +
                         std::to_string(static_cast<unsigned long long>(inode)) + ":");
}

int removeAbandonedTempFolders() {
    namespace sfs = std::filesystem;
    const std::string parent = envOr("TMPDIR", "/tmp");
    std::string mine;
    {
        TempSlot& t = tempSlot();
        std::lock_guard<std::mutex> lock(t.m);
        if (t.own && t.owner == currentProcess()) mine = t.folder;
    }
    int removed = 0;
    std::error_code ec;
    for (const auto& e : sfs::directory_iterator(parent, ec)) {
        const std::string name = e.path().filename().string();
        const std::string folder = e.path().string();
        if (name.size() == 16 && name.compare(0, 10, "korva-pdf-") == 0) {
            std::error_code rc;
            if (abandonedPdfFolder(folder) && sfs::remove_all(folder, rc) > 0 && !rc) ++removed;
            continue;
        }
        if (name.size() != 12 || name.compare(0, 6, "korva-") != 0 || folder == mine) continue;
        struct stat st {};
        if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        const std::string lockFile = folder + "/" + kLockName;
        struct stat lst {};
        if (::lstat(lockFile.c_str(), &lst) != 0 || !S_ISREG(lst.st_mode)) continue;
        // Its process is gone when its lock can be taken; held meanwhile, the folder is
        // removed by this process alone.
        FileLock gone;
        if (!gone.tryLock(lockFile, true, false)) continue;
        removeNotedEntries(folder + "/" + kNotesName);
        std::error_code rc;
        sfs::remove_all(folder, rc);
        if (!rc) ++removed;
    }
    return removed;
}

}  // namespace korva::platform::fs

#include "platform/zip/zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/fs/data_folder.h"

namespace korva::platform::zip {

namespace fs = std::filesystem;

namespace {

// A file to pack, or the bytes of one with the date and permissions it would have.
struct Item {
    std::string file;
    std::string entry;
    std::vector<zip_buffer_fragment_t> bytes = {};
    time_t modified = 0;
    unsigned permissions = 0;
    bool inMemory = false;
};

// The source of an item's bytes, or nullptr (the archive's error set).
zip_source_t* sourceOf(zip_t* za, const Item& item) {
    if (!item.inMemory) return zip_source_file(za, item.file.c_str(), 0, -1);
    // The fragments' bytes stay with the caller until the archive is closed.
    if (item.bytes.empty()) return zip_source_buffer(za, nullptr, 0, 0);
    return zip_source_buffer_fragment(za, item.bytes.data(), item.bytes.size(), 0);
}

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string archiveError(zip_t* za) { return zip_strerror(za); }

// Reserves a new archive's name with the mode a new file has there (data_folder.h): the
// engine gives its work file the mode of the archive it replaces, so the archive is never
// readable by more than that, not even while it is written. False when the name was taken.
bool reserveArchive(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          static_cast<mode_t>(korva::platform::fs::newFileModeFor(path)));
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

zip_t* openArchive(const std::string& path, int flags, std::string* error) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), flags, &code);
    if (!za) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        setError(error, path + ": " + zip_error_strerror(&e));
        zip_error_fini(&e);
    }
    return za;
}

// Adds the items to an open archive and writes it; the archive is closed either way.
bool addAndClose(zip_t* za, const std::vector<Item>& items, const std::string& password,
                 std::string* error) {
    for (const Item& item : items) {
        const std::string& what = item.inMemory ? item.entry : item.file;
        std::error_code ec;
        if (!item.inMemory && !fs::is_regular_file(item.file, ec)) {
            setError(error, item.file + ": not a readable file");
            zip_discard(za);
            return false;
        }
        zip_source_t* src = sourceOf(za, item);
        zip_int64_t index =
            src ? zip_file_add(za, item.entry.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                : -1;
        if (index < 0) {
            if (src) zip_source_free(src);
            setError(error, what + ": " + archiveError(za));
            zip_discard(za);
            return false;
        }
        if (item.inMemory &&
            (zip_file_set_mtime(za, zip_uint64_t(index), item.modified, 0) < 0 ||
             zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                              (S_IFREG | (item.permissions & 07777)) << 16) < 0)) {
            setError(error, what + ": " + archiveError(za));
            zip_discard(za);
            return false;
        }
        if (!password.empty() && zip_file_set_encryption(za, zip_uint64_t(index), ZIP_EM_AES_256,
                                                         password.c_str()) < 0) {
            setError(error, item.file + ": " + archiveError(za));
            zip_discard(za);
            return false;
        }
    }
    if (zip_close(za) < 0) {
        setError(error, archiveError(za));
        zip_discard(za);
        return false;
    }
    return true;
}

std::string ownName(const std::string& file) { return fs::path(file).filename().string(); }

// An open file descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            if (m_fd >= 0) ::close(m_fd);
            m_fd = o.m_fd;
            o.m_fd = -1;
        }
        return *this;
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The parts of an entry name ("/" and "\" both separate them; empty and "." parts go).
std::vector<std::string> partsOf(const std::string& name) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : name + "/") {
        if (c == '/' || c == '\\') {
            if (!part.empty() && part != ".") parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

// Writes the entry's bytes; false when they cannot be read or written, or when all that
// was written (`written`, counted over the whole archive) passes `limit`, whatever the
// archive declared.
bool writeFile(int out, zip_file_t* zf, uint64_t& written, uint64_t limit) {
    char buf[64 * 1024];
    for (;;) {
        zip_int64_t n = zip_fread(zf, buf, sizeof buf);
        if (n < 0) return false;
        if (n == 0) break;
        written += uint64_t(n);
        if (written > limit) return false;
        for (zip_int64_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += w;
        }
    }
    return true;
}

}  // namespace

bool create(const std::string& archive, const std::vector<std::string>& files,
            const std::string& password, std::string* error) {
    // The old archive goes whatever happens, so a failed run never leaves a stale archive
    // under the new one's name.
    std::error_code ec;
    fs::remove(archive, ec);
    if (files.empty()) {
        setError(error, "no files to pack");
        return false;
    }
    std::vector<Item> items;
    std::set<std::string> names;
    for (const std::string& f : files) {
        std::string name = ownName(f);
        if (!names.insert(name).second) {
            setError(error, name + ": two files of the same name");
            return false;
        }
        items.push_back({f, name});
    }
    const bool reserved = reserveArchive(archive);
    zip_t* za = openArchive(archive, ZIP_CREATE | ZIP_TRUNCATE, error);
    const bool ok = za && addAndClose(za, items, password, error);
    if (!ok && reserved) fs::remove(archive, ec);
    return ok;
}

bool createFromBytes(const std::string& archive, const std::string& entryName,
                     std::initializer_list<std::string_view> parts, time_t modified,
                     unsigned permissions, const std::string& password, std::string* error) {
    std::error_code ec;
    fs::remove(archive, ec);  // as `create` does
    Item item{{}, entryName};
    for (std::string_view part : parts)
        if (!part.empty())
            item.bytes.push_back(
                {reinterpret_cast<zip_uint8_t*>(const_cast<char*>(part.data())), part.size()});
    item.modified = modified;
    item.permissions = permissions;
    item.inMemory = true;
    const bool reserved = reserveArchive(archive);
    zip_t* za = openArchive(archive, ZIP_CREATE | ZIP_TRUNCATE, error);
    const bool ok = za && addAndClose(za, {item}, password, error);
    if (!ok && reserved) fs::remove(archive, ec);
    return ok;
}

bool add(const std::string& archive, const std::string& file, const std::string& entryName,
         const std::string& password, std::string* error) {
    zip_t* za = openArchive(archive, ZIP_CREATE, error);
    return za && addAndClose(za, {{file, entryName.empty() ? ownName(file) : entryName}}, password,
                             error);
}

std::optional<std::vector<std::string>> entries(const std::string& archive, std::string* error) {
    zip_t* za = openArchive(archive, ZIP_RDONLY, error);
    if (!za) return std::nullopt;
    std::vector<std::string> names;
    zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name) {
            setError(error, archiveError(za));
            zip_discard(za);
            return std::nullopt;
        }
        names.emplace_back(name);
    }
    zip_discard(za);
    return names;
}

bool safeEntryName(std::string_view name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    bool named = false;  // a name whose parts are all "." or empty names the folder itself
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") return false;
        if (!part.empty() && part != ".") named = true;
        start = end + 1;
    }
    return named;
}

bool extractAll(const std::string& archive, const std::string& folder, const std::string& password,
                std::vector<std::string>* names, std::string* error, uint64_t maxBytes) {
    if (names) names->clear();
    auto list = entries(archive, error);
    if (!list) return false;
    for (const std::string& name : *list) {
        if (!safeEntryName(name)) {
            setError(error, name + ": the entry would land outside the folder");
            return false;
        }
    }
    zip_t* za = openArchive(archive, ZIP_RDONLY, error);
    if (!za) return false;
    if (!password.empty()) zip_set_default_password(za, password.c_str());
    std::error_code ec;
    fs::create_directories(folder, ec);
    Fd root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) {
        setError(error, folder + ": " + std::strerror(errno));
        zip_discard(za);
        return false;
    }
    // What the entries add up to, before anything is written: never more than the limit,
    // nor than the folder's free space.
    uint64_t total = 0;
    for (size_t i = 0; i < list->size(); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, i, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) total += st.size;
    }
    uint64_t limit = maxBytes;
    struct statvfs vfs {};
    if (::fstatvfs(root.get(), &vfs) == 0)
        limit = std::min<uint64_t>(limit, uint64_t(vfs.f_bavail) * vfs.f_frsize);
    if (total > limit) {
        setError(error, archive + ": its " + std::to_string(total) + " bytes exceed the " +
                            std::to_string(limit) + " bytes allowed");
        zip_discard(za);
        return false;
    }
    bool ok = true;
    uint64_t written = 0;
    for (size_t i = 0; ok && i < list->size(); ++i) {
        const std::string& name = (*list)[i];
        const bool isFolder = name.back() == '/' || name.back() == '\\';
        std::vector<std::string> parts = partsOf(name);
        std::string leaf;
        if (!isFolder) {
            leaf = parts.back();
            parts.pop_back();
        }
        // Each folder on the way is opened without following a link, so a link already in
        // the folder cannot lead the entry out of it.
        Fd dir(::dup(root.get()));
        for (const std::string& part : parts) {
            ::mkdirat(dir.get(), part.c_str(), 0777);
            Fd next(
                ::openat(dir.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (next.get() < 0) {
                setError(error, name + ": " + part + " is not a folder of " + folder);
                ok = false;
                break;
            }
            dir = std::move(next);
        }
        if (!ok || isFolder) continue;
        zip_file_t* zf = zip_fopen_index(za, i, 0);
        if (!zf) {
            setError(error, name + ": " + archiveError(za));
            ok = false;
            break;
        }
        Fd out(::openat(dir.get(), leaf.c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (out.get() < 0) {
            setError(error, name + ": " + std::strerror(errno));
            ok = false;
        } else {
            ok = writeFile(out.get(), zf, written, limit);
            if (!ok) setError(error, name + ": " + zip_file_strerror(zf));
        }
        zip_fclose(zf);
    }
    zip_discard(za);
    if (ok && names) *names = std::move(*list);
    return ok;
}

}  // namespace korva::platform::zip

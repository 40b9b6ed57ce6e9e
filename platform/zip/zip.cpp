#include "platform/zip/zip.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace korva::platform::zip {

namespace fs = std::filesystem;

namespace {

struct Item {
    std::string file;
    std::string entry;
};

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string archiveError(zip_t* za) { return zip_strerror(za); }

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
        std::error_code ec;
        if (!fs::is_regular_file(item.file, ec)) {
            setError(error, item.file + ": not a readable file");
            zip_discard(za);
            return false;
        }
        zip_source_t* src = zip_source_file(za, item.file.c_str(), 0, -1);
        zip_int64_t index =
            src ? zip_file_add(za, item.entry.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                : -1;
        if (index < 0) {
            if (src) zip_source_free(src);
            setError(error, item.file + ": " + archiveError(za));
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

bool writeFile(const fs::path& path, zip_file_t* zf) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    char buf[64 * 1024];
    for (;;) {
        zip_int64_t n = zip_fread(zf, buf, sizeof buf);
        if (n < 0) return false;
        if (n == 0) break;
        out.write(buf, std::streamsize(n));
    }
    out.close();
    return !out.fail();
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
    zip_t* za = openArchive(archive, ZIP_CREATE | ZIP_TRUNCATE, error);
    return za && addAndClose(za, items, password, error);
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
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool extractAll(const std::string& archive, const std::string& folder, const std::string& password,
                std::vector<std::string>* names, std::string* error) {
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
    bool ok = true;
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (size_t i = 0; ok && i < list->size(); ++i) {
        const std::string& name = (*list)[i];
        fs::path target = fs::path(folder) / name;
        if (name.back() == '/') {
            fs::create_directories(target, ec);
            ok = fs::is_directory(target, ec);
            if (!ok) setError(error, target.string() + ": cannot make the folder");
            continue;
        }
        fs::create_directories(target.parent_path(), ec);
        zip_file_t* zf = zip_fopen_index(za, i, 0);
        if (!zf) {
            setError(error, name + ": " + archiveError(za));
            ok = false;
            break;
        }
        ok = writeFile(target, zf);
        if (!ok) setError(error, target.string() + ": " + zip_file_strerror(zf));
        zip_fclose(zf);
    }
    zip_discard(za);
    if (ok && names) *names = std::move(*list);
    return ok;
}

}  // namespace korva::platform::zip

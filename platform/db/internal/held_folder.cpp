#include "platform/db/internal/held_folder.h"

#include <sqlite3.h>

#include <cstring>

namespace korva::platform::db {

namespace {

// The name as given: "/proc/self/fd/<handle>" must not be read as the link it shows itself
// as, which names the folder by the path it had.
int keepName(sqlite3_vfs*, const char* name, int size, char* out) {
    const size_t length = std::strlen(name);
    if (name[0] != '/' || length + 1 > static_cast<size_t>(size)) return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

}  // namespace

const char* heldFolderVfs() {
    static const char* const name = [] {
        sqlite3_vfs* platform = sqlite3_vfs_find("unix");
        if (!platform) platform = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs = *platform;
        vfs.zName = "korva-held-folder";
        vfs.pNext = nullptr;
        vfs.xFullPathname = keepName;
        sqlite3_vfs_register(&vfs, 0);
        return vfs.zName;
    }();
    return name;
}

std::string nameInHeldFolder(int folder, const std::string& name) {
    return "/proc/self/fd/" + std::to_string(folder) + "/" + name;
}

}  // namespace korva::platform::db

/*
 * Finds the temporary folder and makes files in it, turning every exception into an empty string,
 * so callers test the result instead of catching.
 */
#include "integrity/clsFicTemporal.h"

#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace integrity {

std::string clsFicTemporal::strGetTempPath() {
    try {
        std::string folder = platform::fs::tempFolder();
        return folder.empty() ? std::string() : folder + "/";
    } catch (...) {
        platform::swallowed();
        return {};
    }
}

std::string clsFicTemporal::strCrear() {
    try {
        std::string folder = strGetTempPath();
        if (folder.empty()) return {};
        // The closing "/" is cut off again before the call: "/tmp/" goes in as "/tmp".
        return platform::fs::createTempFile("KVO", ".tmp", folder.substr(0, folder.size() - 1));
    } catch (...) {
        platform::swallowed();
        return {};
    }
}

}  // namespace integrity
}  // namespace korva

/*
 * Splits the folder off a path and tests bare file names by their text alone, without touching the
 * disk.
 */
#include "render/ftp_files.h"

#include "platform/text/text.h"

namespace korva::ftp_files {

using platform::text::Trim;

std::string folderOf(const std::string& path) {
    std::string p = Trim(path);
    size_t slash = p.rfind('/');
    if (slash == std::string::npos) return {};
    // Trimmed again after the cut: "/lib /a" gives "/lib".
    return slash == 0 ? std::string("/") : Trim(p.substr(0, slash));
}

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace korva::ftp_files

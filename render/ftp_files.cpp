#include "render/ftp_files.h"

#include "platform/core/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva::ftp_files {

using platform::text::Trim;

std::string composePath(const std::string& folder, const std::string& name) {
    std::string f = Trim(folder);
    std::string n = Trim(name);
    if (f.empty()) return n;
    if (!n.empty() && n.front() == '/') n.erase(0, 1);
    return f.back() == '/' ? f + n : f + "/" + n;
}

std::string fileNameOf(const std::string& path) {
    std::string p = Trim(path);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : Trim(p.substr(slash + 1));
}

std::string folderOf(const std::string& path) {
    std::string p = Trim(path);
    size_t slash = p.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : Trim(p.substr(0, slash));
}

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

bool deleteFile(const std::string& path) {
    platform::silently([&] {
        platform::fs::SetAttr(path, platform::fs::vbNormal);
        platform::fs::Kill(path);
    });
    return !platform::fs::fileExists(path);
}

bool copyFile(const std::string& source, const std::string& destination) {
    try {
        platform::fs::FileCopy(source, destination);
        return true;
    } catch (const platform::RuntimeError& e) {
        platform::ui::MsgBox(
            "Origen: " + source + "\r\nDestino: " + destination + "\r\nError: " + e.description(),
            platform::ui::vbInformation, "Funciones generales de ficheros:booCopiarFichero");
        return false;
    }
}

}  // namespace korva::ftp_files

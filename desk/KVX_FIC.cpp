/*
 * Reads the system folder from the platform inside an Operation and tidies the text. The slash
 * loop stops at one character, so "/" itself stays.
 */
#include "desk/KVX_FIC.h"

#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva::KVX_FIC {

std::string strDirectorioSystem() {
    std::string folder;
    platform::Operation op("Funciones generales de ficheros:strDirectorioSystem");
    op.step([&] { folder = platform::text::Trim(platform::fs::systemFolder()); });
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace korva::KVX_FIC

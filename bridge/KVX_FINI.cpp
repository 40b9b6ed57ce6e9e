/*
 * Reads one settings value through the platform's ini reader, turning a standard exception into a
 * message box and an empty result.
 */
#include "bridge/KVX_FINI.h"

#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"

namespace korva::KVX_FINI {

std::string strLeerClaveINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                            const std::string& p_strClave, const std::string& p_strDefecto) {
    using platform::text::Trim;
    try {
        return Trim(platform::ini::readString(p_strFichero, p_strSeccion, p_strClave,
                                              Trim(p_strDefecto), 255));
    } catch (const std::exception& e) {
        platform::ui::MsgBox(e.what());
        // Callers cannot tell this from a key whose value is empty.
        return {};
    }
}

}  // namespace korva::KVX_FINI

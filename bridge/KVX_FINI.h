#pragma once
// The bridge library's settings-file procedures.
#include <string>

namespace korva::KVX_FINI {

// The key of a settings file, trimmed; the default (trimmed) when the file, section or key
// is missing. A failure shows its description in a plain box and gives "".
std::string strLeerClaveINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                            const std::string& p_strClave, const std::string& p_strDefecto);

}  // namespace korva::KVX_FINI

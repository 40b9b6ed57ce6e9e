#pragma once
// Reading and writing one key of a settings file (Windows settings-file format, see
// platform/ini). A run-time failure shows its description in a box without an icon under
// the application title; neither procedure passes a failure on.
#include <string>

#include "platform/core/variant.h"

namespace korva::KVX_FINI {

// The key's value, or the default when the file, the section or the key is missing, with
// the blanks at both ends removed. A key present with an empty value gives "". The value
// comes whole: settings hold paths, which are not cut to a buffer's size here.
std::string strLeerClaveINI(const platform::Variant& p_varFichero, const std::string& p_strSeccion,
                            const std::string& p_strClave, const std::string& p_strDefecto);

// Writes the key, creating the file and the section where missing. A write the file
// refuses (read-only, missing folder) passes without a report, as before.
void EscribirClaveINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                      const std::string& p_strClave, const std::string& p_strValor);

}  // namespace korva::KVX_FINI

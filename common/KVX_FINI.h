#pragma once
// Reading and writing one key of a settings file (Windows settings-file format, see
// platform/ini). A run-time failure shows its description in a box without an icon under
// the application title; neither procedure passes a failure on.
#include <cstdint>
#include <string>

#include "platform/core/variant.h"

namespace korva::KVX_FINI {

// The longest value that the readers bound to the system's 256-character buffer take.
constexpr int32_t kLongitudBufferINI = 255;

// The key's value, or the default when the file, the section or the key is missing, with
// the blanks at both ends removed. A key present with an empty value gives "". With
// p_lngLongitudMaxima 0 the value comes whole (settings hold paths, which are not cut to a
// buffer's size); above 0 it is first cut to that many characters, as the readers of the
// bridge library and of the main program's own settings do (kLongitudBufferINI).
std::string strLeerClaveINI(const platform::Variant& p_varFichero, const std::string& p_strSeccion,
                            const std::string& p_strClave, const std::string& p_strDefecto,
                            int32_t p_lngLongitudMaxima = 0);

// Writes the key, creating the file and the section where missing. A write the file
// refuses (read-only, missing folder) passes without a report, as before.
void EscribirClaveINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                      const std::string& p_strClave, const std::string& p_strValor);

}  // namespace korva::KVX_FINI

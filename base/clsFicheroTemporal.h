#pragma once
// Hands out new, unique temporary files in a folder (by default the process's private
// temporary folder) and remembers the last one until the caller deletes it or asks for the
// next. Files are created exclusively, readable and writable by their owner only.
#include <cstdint>
#include <optional>
#include <string>

namespace korva {
inline namespace base {

class clsFicheroTemporal {
public:
    // Deletes the remembered file (a failure is ignored) and forgets it.
    void Borrar();
    bool booCreado() const { return m_booCreado; }
    // Empties the remembered file (making it again when it went missing); false when there
    // is none or it cannot be opened.
    bool booReCrear();
    // A new file in the folder: the first three characters of the prefix (default "_$$")
    // and a unique part. With the index 0 (the default) the empty file is created; with
    // another index only the name is made from it. The folder is fixed by the first call
    // (p_strPath, else the temporary folder) unless strPath was set. "" on a failure.
    std::string strCrear(const std::string& p_strPath = {},
                         const std::optional<std::string>& p_strPrefijo = std::nullopt,
                         const std::optional<int16_t>& p_intIndice = std::nullopt);
    const std::string& strNF_Temporal() const { return m_strNF_Temporal; }
    void strPath(const std::string& v) { m_strPath = v; }
    const std::string& strPath() const { return m_strPath; }

private:
    bool m_booCreado = false;
    std::string m_strNF_Temporal;
    std::string m_strPath;
};

}  // namespace base
}  // namespace korva

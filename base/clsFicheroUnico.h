#pragma once
// Takes the first free file of a numbered series (prefix, counter of fixed width,
// extension) in a folder and holds it open and locked for as long as the object lives, so
// that programs sharing the folder each hold a different number. A number is free exactly
// when no holder keeps its file locked; releasing the object deletes the file.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/fs/lock.h"

namespace korva {
inline namespace base {

class clsFicheroUnico {
public:
    clsFicheroUnico() = default;
    ~clsFicheroUnico() { booBorrar(); }
    clsFicheroUnico(const clsFicheroUnico&) = delete;
    clsFicheroUnico& operator=(const clsFicheroUnico&) = delete;

    const std::string& strPrefijo() const { return m_strPrefijo; }
    void strPrefijo(const std::string& v) { m_strPrefijo = v; }
    // Prefix plus counter, in characters.
    int16_t intLongitud() const { return m_intLongitud; }
    void intLongitud(int16_t v) { m_intLongitud = v; }
    bool booAbierto() const { return m_booAbierto; }
    // A blank text or "." changes nothing; otherwise stored with a leading ".".
    void strFileExt(const std::string& v);
    const std::string& strFileExt() const { return m_strFileExt; }
    // A blank text changes nothing; otherwise stored trimmed, with a closing "/".
    void strPath(const std::string& v);
    const std::string& strPath() const { return m_strPath; }
    // The name (without the folder) and the counter of the last file obtained.
    const std::string& strFileName() const { return m_strFileName; }
    const std::string& strCodigo() const { return m_strCodigo; }

    // Applies the arguments given, then takes the first number from p_intCodigoInicio (0
    // when left out) whose file no holder keeps locked, empties that file and returns its
    // full name; "" when a file is held already, the settings are unusable or every number
    // is taken.
    std::string strCrear(const std::optional<std::string>& p_strPath = std::nullopt,
                         const std::optional<std::string>& p_strPrefijo = std::nullopt,
                         const std::optional<int16_t>& p_intLongitud = std::nullopt,
                         const std::optional<std::string>& p_strFileExt = std::nullopt,
                         const std::optional<int32_t>& p_intCodigoInicio = std::nullopt);
    // Closes the held file (which frees its number). Always true.
    bool booCerrar();
    // Closes, then deletes the file obtained, unless another holder has taken its number
    // since it was closed. True when the file is gone.
    bool booBorrar();

private:
    std::string fullName() const { return m_strPath + m_strFileName; }

    std::string m_strPrefijo;
    int16_t m_intLongitud = 0;
    std::string m_strFileExt;
    std::string m_strPath;
    platform::fs::FileLock m_lock;  // the held file, open and locked
    std::string m_strCodigo;
    std::string m_strFileName;
    bool m_booAbierto = false;
};

}  // namespace base
}  // namespace korva

#include "base/clsFicheroUnico.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "base/FuncionesBasicas.h"
#include "platform/text/text.h"

namespace korva {
inline namespace base {

namespace text = platform::text;

namespace {
// A folder in which files can be made (no number could ever be taken in another).
bool isUsableFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(path.c_str(), W_OK | X_OK) == 0;
}

// Whether the locked file is still the one the name points at (a holder that deletes its
// file does so while it still holds the lock, so a lock taken on a file deleted meanwhile
// must be given up and taken again).
bool stillNamed(const platform::fs::FileLock& lock, const std::string& path) {
    struct stat held {
    }, named{};
    return ::fstat(lock.fd(), &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Takes the lock of the file (created when `create`), making sure it is the file that
// stands under the name.
bool lockNamed(platform::fs::FileLock& lock, const std::string& path, bool create) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!lock.tryLock(path, true, create)) return false;
        if (stillNamed(lock, path)) return true;
        lock.release();
    }
    return false;
}
}  // namespace

void clsFicheroUnico::strFileExt(const std::string& v) {
    if (FuncionesBasicas::booStrVacio(v) || v == ".") return;
    m_strFileExt = v.front() == '.' ? v : "." + v;
}

void clsFicheroUnico::strPath(const std::string& v) {
    if (FuncionesBasicas::booStrVacio(v)) return;
    m_strPath = FuncionesBasicas::strAddBS(v);
}

std::string clsFicheroUnico::strCrear(const std::optional<std::string>& p_strPath,
                                      const std::optional<std::string>& p_strPrefijo,
                                      const std::optional<int16_t>& p_intLongitud,
                                      const std::optional<std::string>& p_strFileExt,
                                      const std::optional<int32_t>& p_intCodigoInicio) {
    if (m_booAbierto) return {};
    if (p_strPath) strPath(*p_strPath);
    if (p_strPrefijo) m_strPrefijo = *p_strPrefijo;
    if (p_intLongitud) m_intLongitud = *p_intLongitud;
    if (p_strFileExt) strFileExt(*p_strFileExt);
    int64_t number = p_intCodigoInicio.value_or(0);

    const int32_t width = m_intLongitud - text::Len(m_strPrefijo);
    if (FuncionesBasicas::booStrVacio(m_strPath) || !isUsableFolder(m_strPath) ||
        m_intLongitud == 0 || width < 1)
        return {};
    const double highest = std::pow(10.0, width) - 1;

    for (;;) {
        std::string counter = FuncionesBasicas::strAlinNumeroDer(std::to_string(number),
                                                                 static_cast<int16_t>(width), "0");
        std::string name = m_strPrefijo + counter + m_strFileExt;
        std::string path = m_strPath + name;
        // The number is free when its lock can be taken; only then is the file emptied.
        if (lockNamed(m_lock, path, true)) {
            if (::ftruncate(m_lock.fd(), 0) == 0) {
                m_strCodigo = counter;
                m_strFileName = name;
                m_booAbierto = true;
                return path;
            }
            m_lock.release();
        }
        if (static_cast<double>(++number) > highest) break;
    }
    return {};
}

bool clsFicheroUnico::booCerrar() {
    m_lock.release();
    m_booAbierto = false;
    return true;
}

bool clsFicheroUnico::booBorrar() {
    if (m_strFileName.empty() || m_strPath.empty()) {
        booCerrar();
        return true;
    }
    const std::string path = fullName();
    // Deleted while locked, so that no other holder can take the file meanwhile; a file
    // closed before is deleted only when nobody has taken its number since.
    bool locked = m_booAbierto || lockNamed(m_lock, path, false);
    if (locked) ::unlink(path.c_str());
    booCerrar();
    return ::access(path.c_str(), F_OK) != 0;
}

}  // namespace base
}  // namespace korva

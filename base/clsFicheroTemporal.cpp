/*
 * Makes temporary files and keeps the last name together with a flag that says one is held.
 * strCrear sets both, while booReCrear and Borrar do nothing as long as the flag is unset. A
 * further strCrear forgets the earlier file without deleting it.
 */
#include "base/clsFicheroTemporal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "base/FuncionesBasicas.h"
#include "platform/fs/lock.h"
#include "platform/text/text.h"

namespace korva {
inline namespace base {

namespace {
std::string hex(uint32_t value, int digits) {
    // The callers ask for 4 and 8 digits, which fit with the closing zero.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, value);
    return buf;
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

void clsFicheroTemporal::Borrar() {
    if (!m_booCreado) return;
    ::unlink(m_strNF_Temporal.c_str());
    m_strNF_Temporal.clear();
    m_booCreado = false;
}

bool clsFicheroTemporal::booReCrear() {
    if (!m_booCreado) return false;
    // Opened for output: emptied, or made again (owner only) when it went missing.
    int fd = ::open(m_strNF_Temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                    0600);
    // A symbolic link under the name also ends here, because O_NOFOLLOW makes the open fail.
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::string clsFicheroTemporal::strCrear(const std::string& p_strPath,
                                         const std::optional<std::string>& p_strPrefijo,
                                         const std::optional<int16_t>& p_intIndice) {
    // Reset before the checks, so that a failed call leaves no old name for Borrar to delete.
    m_strNF_Temporal.clear();
    m_booCreado = false;
    const std::string prefix = platform::text::Left(p_strPrefijo.value_or("_$$"), 3);
    const int16_t index = p_intIndice.value_or(0);
    if (FuncionesBasicas::booStrVacio(m_strPath))
        m_strPath = FuncionesBasicas::booStrVacio(p_strPath) ? FuncionesBasicas::strGetTempPath()
                                                             : p_strPath;
    const std::string folder = m_strPath.back() == '/' ? m_strPath : m_strPath + "/";
    if (!isFolder(folder)) return {};

    std::string name;
    if (index != 0) {
        // The cast to 16 bits keeps a negative index at four digits: 26 gives 001A and -1 gives
        // FFFF.
        name = folder + prefix + hex(static_cast<uint16_t>(index), 4) + ".tmp";
    } else {
        // Seeded once and shared by all objects, so later calls continue the same sequence.
        static std::mt19937 random{std::random_device{}()};
        for (int attempt = 0; attempt < 1000 && name.empty(); ++attempt) {
            std::string candidate =
                folder + prefix + hex(static_cast<uint32_t>(random()), 8) + ".tmp";
            // A failed creation, such as for a name already taken, leads to another draw, up to
            // 1000 in all.
            if (platform::fs::createExclusive(candidate)) name = candidate;
        }
        if (name.empty()) return {};
    }
    m_strNF_Temporal = name;
    m_booCreado = true;
    return name;
}

}  // namespace base
}  // namespace korva

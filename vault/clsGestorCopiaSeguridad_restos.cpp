// What backups, restores and version transfers killed half-way leave in a data folder, and
// its removal at the next start.
#include <filesystem>

#include "platform/fs/lock.h"
#include "vault/clsGestorCopiaSeguridad.h"

namespace korva::inline vault {

namespace {

namespace sfs = std::filesystem;

bool empiezaPor(const std::string& p_str, const std::string& p_strInicio) {
    return p_str.compare(0, p_strInicio.size(), p_strInicio) == 0;
}

bool contiene(const std::string& p_str, const std::string& p_strParte) {
    return p_str.find(p_strParte) != std::string::npos;
}

// The work copies of the database (".kvo-….tmp" and the "..kvo-….tmp.…" they are filled
// in) with their journals and lock files, and the fingerprint files half written.
bool booEsResto(const std::string& p_strNombre) {
    if (empiezaPor(p_strNombre, ".kvo-") || empiezaPor(p_strNombre, "..kvo-"))
        return contiene(p_strNombre, ".tmp");
    return empiezaPor(p_strNombre, ".") && contiene(p_strNombre, ".huella.");
}

// A kept copy half written in "_bak": ".<slot>.BAK.<random>".
bool booEsRestoCopias(const std::string& p_strNombre) {
    return empiezaPor(p_strNombre, ".") && contiene(p_strNombre, ".BAK.");
}

int32_t BorrarFicheros(const sfs::path& p_Carpeta, bool (*p_booResto)(const std::string&)) {
    int32_t borrados = 0;
    std::error_code ec;
    for (const auto& e : sfs::directory_iterator(p_Carpeta, ec)) {
        std::error_code ef;
        if (!e.is_regular_file(ef) || e.is_symlink(ef)) continue;
        if (p_booResto(e.path().filename().string()) && sfs::remove(e.path(), ef)) ++borrados;
    }
    return borrados;
}

bool booCarpetaReal(const sfs::path& p_Carpeta) {
    std::error_code ec;
    return sfs::is_directory(sfs::symlink_status(p_Carpeta, ec));
}

}  // namespace

int32_t clsGestorCopiaSeguridad::BorrarRestos(const std::string& p_strCarpetaTrabajo,
                                              const std::string& p_strBD) {
    // Only while no one has the database open: no restore or transfer is running.
    platform::fs::FileLock solo;
    solo.setRemoveWhenLast(true);
    if (!solo.tryLock(p_strBD + ".ldb", true, true)) return 0;
    const sfs::path carpeta(p_strCarpetaTrabajo);
    int32_t borrados = BorrarFicheros(carpeta, booEsResto);
    if (booCarpetaReal(carpeta / "_bak"))
        borrados += BorrarFicheros(carpeta / "_bak", booEsRestoCopias);
    // The restore's work folder goes whole; one that is a link is not followed.
    std::error_code ec;
    if (booCarpetaReal(carpeta / "_TmpCs") && sfs::remove_all(carpeta / "_TmpCs", ec) > 0)
        ++borrados;
    return borrados;
}

}  // namespace korva

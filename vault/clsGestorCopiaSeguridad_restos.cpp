// What backups, restores and version transfers killed half-way leave in a data folder, and
// its removal at the next start.
#include "platform/fs/folder_handle.h"
#include "platform/fs/lock.h"
#include "vault/clsGestorCopiaSeguridad.h"

namespace korva {
inline namespace vault {

namespace {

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

// Deletes the plain files of the open folder whose names are leftovers; how many went.
int32_t BorrarFicheros(platform::fs::FolderHandle& p_Carpeta,
                       bool (*p_booResto)(const std::string&)) {
    int32_t borrados = 0;
    for (const auto& nombre : p_Carpeta.names())
        if (p_booResto(nombre) && p_Carpeta.isFile(nombre) && p_Carpeta.remove(nombre)) ++borrados;
    return borrados;
}

}  // namespace

int32_t clsGestorCopiaSeguridad::BorrarRestos(const std::string& p_strCarpetaTrabajo,
                                              const std::string& p_strBD) {
    // Only while no one has the database open: no restore or transfer is running. A
    // colleague's shared open that comes meanwhile waits for the clean-up, never refused.
    platform::fs::FileLock solo;
    solo.setRemoveWhenLast(true);
    if (!solo.tryAlone(p_strBD + ".ldb")) return 0;
    // Each folder is opened once and its entries deleted through its handle: one swapped
    // for a link meanwhile is never followed.
    platform::fs::FolderHandle carpeta, copias, temporal;
    if (!carpeta.open(p_strCarpetaTrabajo)) return 0;
    int32_t borrados = BorrarFicheros(carpeta, booEsResto);
    if (copias.openChild(carpeta, "_bak", false))
        borrados += BorrarFicheros(copias, booEsRestoCopias);
    // The restore's work folder goes whole; one that is a link is not followed.
    if (temporal.openChild(carpeta, "_TmpCs", false)) {
        temporal.empty(true);
        if (temporal.removeFrom(carpeta, "_TmpCs")) ++borrados;
    }
    return borrados;
}

}  // namespace vault
}  // namespace korva

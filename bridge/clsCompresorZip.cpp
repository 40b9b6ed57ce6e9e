/*
 * Collects file paths, packs them into a ZIP archive, and unpacks an archive so that its entries
 * can be reached by number. One list, colFiles, serves both directions: packing drains it, and a
 * successful extraction refills it with the entry names. strArchivo joins those names to the
 * folder of the last successful extraction, so it gives a path only after booDescomprimir has
 * returned true.
 */
#include "bridge/clsCompresorZip.h"

#include <algorithm>
#include <vector>

#include "common/KVX_FIC.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "platform/zip/zip.h"

namespace korva {
inline namespace bridge {

platform::Variant clsCompresorZip::AddFile(const std::string& p_strFile) {
    platform::silently([&] {
        if (colFiles) colFiles->Add(p_strFile);
    });
    return {};
}

bool clsCompresorZip::booComprimir(const std::string& p_strFileZip) {
    std::vector<std::string> files;
    // Items count from 1, so the first is taken and removed until none is left. The removal stands
    // outside the test for a blank path, so a blank item leaves the list too and the loop ends.
    while (colFiles && colFiles->Count() > 0) {
        platform::Operation op("AddFile");
        op.step([&] {
            std::string path = platform::text::Trim(colFiles->Item(1).toString());
            if (!path.empty()) files.push_back(path);
        });
        colFiles->Remove(1);
    }
    bool ok = false;
    platform::Operation op("Comprimir");
    op.step([&] { ok = platform::zip::create(p_strFileZip, files, strPassword); });
    return ok && op.ok();
}

bool clsCompresorZip::booComprimirBytes(const std::string& p_strFileZip,
                                        const std::string& p_strNombre,
                                        std::initializer_list<std::string_view> p_partes,
                                        time_t p_fecha, unsigned p_permisos) {
    bool ok = false;
    platform::Operation op("Comprimir");
    op.step([&] {
        ok = platform::zip::createFromBytes(p_strFileZip, p_strNombre, p_partes, p_fecha,
                                            p_permisos, strPassword);
    });
    return ok && op.ok();
}

bool clsCompresorZip::booDescomprimir(const std::string& p_strFileZip,
                                      const std::string& p_strCarpetaDestino) {
    // List and folder are emptied before the attempt, so that after a failure strArchivo finds
    // nothing instead of an entry of an earlier archive.
    colFiles = platform::Collection::make();
    m_strCarpetaDestino.clear();
    std::vector<std::string> names;
    bool ok = false;
    platform::Operation op("Descomprimir");
    op.step([&] {
        // A negative limit becomes 0 before the conversion to unsigned; -1 would otherwise turn
        // into the largest 64-bit number.
        ok = platform::zip::extractAll(p_strFileZip, p_strCarpetaDestino, strPassword, &names,
                                       nullptr, uint64_t(std::max<int64_t>(0, lngLimiteBytes)));
    });
    if (!ok || !op.ok()) return false;
    for (const std::string& name : names) colFiles->Add(name);
    m_strCarpetaDestino = p_strCarpetaDestino;
    return true;
}

std::string clsCompresorZip::strArchivo(int32_t p_lngNumArchivo) {
    std::string path;
    platform::Operation op("Descomprimir Archivo");
    op.step([&] {
        if (!colFiles || p_lngNumArchivo <= 0 || p_lngNumArchivo > colFiles->Count()) return;
        path = KVX_FIC::strComponerRuta(m_strCarpetaDestino,
                                        colFiles->Item(p_lngNumArchivo).toString());
    });
    return path;
}

}  // namespace bridge
}  // namespace korva

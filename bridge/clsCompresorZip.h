#pragma once
// Packs a list of files into a ZIP archive, each under its own name, and extracts a whole
// archive into a folder, keeping the entries' names so that the caller can find them.
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/collection.h"

namespace korva {
inline namespace bridge {

class clsCompresorZip {
public:
    // Password of both directions; empty: the archive is not encrypted.
    std::string strPassword;
    // A number kept for the caller; the class never changes it.
    int32_t lngFiles = 0;
    // Before compression the paths to pack, in order (compression empties it); after an
    // extraction the archive's entry names in the archive's order.
    platform::CollectionPtr colFiles = platform::Collection::make();
    // The most an extraction may write, in bytes (never more than the folder's free space):
    // a larger archive is refused before anything is written.
    int64_t lngLimiteBytes = int64_t(1) << 30;

    // Appends the path unchanged; the result is always empty.
    platform::Variant AddFile(const std::string& p_strFile);
    // Packs every file of colFiles into the archive, replacing any file of that name.
    // Blank paths are left out; paths keep their case.
    bool booComprimir(const std::string& p_strFileZip);
    // Packs, as booComprimir packs a file, the file that these bytes (in parts, one after the
    // other) would make under that name, date and permissions; colFiles is not used.
    bool booComprimirBytes(const std::string& p_strFileZip, const std::string& p_strNombre,
                           std::initializer_list<std::string_view> p_partes, time_t p_fecha,
                           unsigned p_permisos);
    // Extracts every entry of the archive into the folder and lists their names in
    // colFiles. An archive with an entry that would land outside the folder (by its name or
    // through a symbolic link already in the folder), or larger than lngLimiteBytes, is
    // refused.
    bool booDescomprimir(const std::string& p_strFileZip, const std::string& p_strCarpetaDestino);
    // The full path of extracted entry number p_lngNumArchivo (from 1); "" outside 1..count.
    std::string strArchivo(int32_t p_lngNumArchivo);

private:
    std::string m_strCarpetaDestino;  // of the last successful extraction
};

}  // namespace bridge
}  // namespace korva

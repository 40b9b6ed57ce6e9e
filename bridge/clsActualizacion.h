#pragma once
// The reader of the update information file that the update server publishes: the latest
// version's numbers, the update program's address, size and MD5 digest, the publication
// date, and a report of the changes per language. A text file (ANSI, CR LF) of sections:
// "[CURRENT VERSION]" with key=value lines, report sections "[INF/<language>…]" whose lines
// are kept as they are, and any other section, which is ignored.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace bridge {

class clsActualizacion {
public:
    // The file-kind value that CHECK holds in every information file of this program.
    static constexpr const char* kCheck = "4808";

    int32_t lngAppMajor = 0;
    int32_t lngAppMinor = 0;
    int32_t lngAppRevision = 0;
    std::string strFile;
    int32_t lngSize = 0;
    std::string strControl;
    std::string strDate;
    std::string strCheck;
    // Why the last read failed.
    std::string strMensajeError;

    // Reads the file; false with the reason in strMensajeError (a missing file shows its own
    // box instead and leaves the reason as it was).
    bool booCargarArchivoIAV(const std::string& p_strArchivo);
    // The report lines of the language (trimmed, any case), else the Spanish report, else
    // the first report of the file; nullptr when the file had none.
    platform::CollectionPtr colInforme(const std::string& p_strIdioma) const;
    // "2.1" or "2.1.3" (the revision only when it is not 0).
    std::string strDescripcionVersion_Numero() const;
    // "v2.1 01/04/2008".
    std::string strDescripcionVersion() const;
    // major × 10000 + minor × 100 + revision; 0 when that does not fit 32 bits.
    int32_t lngVersionUnica() const;
    // The file's version against the one given, compared as numbers part by part (major,
    // then minor, then revision): below 0 when the file's is older, 0 when equal, above 0
    // when newer.
    int32_t intCompararVersion(int32_t p_lngMajor, int32_t p_lngMinor, int32_t p_lngRevision) const;

private:
    // The reports by their one-character key, each an ordered collection of lines.
    platform::CollectionPtr m_colInformes = platform::Collection::make();
};

}  // namespace bridge
}  // namespace korva

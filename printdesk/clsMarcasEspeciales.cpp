// The statistical mark: a table of the three facts, first matching row wins.
#include "printdesk/clsMarcasEspeciales.h"

#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace printdesk {

std::string clsMarcasEspeciales::strMarcaEstadistica(bool p_booKVO,
                                                     const std::string& p_strTipoOrigen,
                                                     bool p_booImportado) const {
    std::string mark;
    platform::silently([&] {
        if (!p_booKVO) {
            mark = "M";
        } else if (platform::text::UCase(platform::text::Trim(p_strTipoOrigen)) == "C") {
            mark = p_booImportado ? "U" : "V";
        } else {
            mark = p_booImportado ? "W" : "X";
        }
    });
    return mark;
}

}  // namespace printdesk
}  // namespace korva

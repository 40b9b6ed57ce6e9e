#pragma once
// The one-letter statistical mark of a run and a declarant: whether the run comes from the
// main program (KVO), the installation's origin kind and whether the declarant was imported.
#include <string>

namespace korva {
inline namespace printdesk {

class clsMarcasEspeciales {
public:
    // "M" outside a KVO run; in a KVO run "U"/"V" for the origin "C" (imported or not) and
    // "W"/"X" for any other origin, the empty one included.
    std::string strMarcaEstadistica(bool p_booKVO, const std::string& p_strTipoOrigen,
                                    bool p_booImportado) const;
};

}  // namespace printdesk
}  // namespace korva

#pragma once
// The display names of one in-memory object and the definitions of its fields.
#include <cstdint>
#include <memory>
#include <string>

#include "checks/clsDefCampo.h"
#include "platform/core/collection.h"

namespace korva {
inline namespace checks {

class clsDefObjeto : public platform::Object {
public:
    std::string strNombre;
    std::string strDesCas;
    std::string strDesEus;
    int32_t lngOrden = 0;
    // The field definitions (clsDefCampo), keyed by field name, in display order.
    platform::CollectionPtr colCampos = platform::Collection::make();

    // The field of that name (trimmed, upper-cased); a missing one shows "No existe el
    // campo ..." titled "Propiedad Obtener Campo" and gives nullptr.
    std::shared_ptr<clsDefCampo> objCampo(const std::string& p_strNombreCampo) const;
};

}  // namespace checks
}  // namespace korva

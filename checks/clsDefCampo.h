#pragma once
// The display names of one field of an object, in both languages, and its display order.
#include <cstdint>
#include <string>

#include "platform/core/variant.h"

namespace korva {
inline namespace checks {

class clsDefCampo : public platform::Object {
public:
    std::string strNombre;
    std::string strDesCas;
    std::string strDesEus;
    int32_t lngOrden = 0;
};

}  // namespace checks
}  // namespace korva

#pragma once
// The field of a finding: its name (or "$AVISO"/"$GENERAL"), its occurrence and its value.
#include <cstdint>
#include <string>

#include "platform/core/variant.h"

namespace korva {
inline namespace checks {

class clsCampoRegError : public platform::Object {
public:
    std::string strNombre;
    int32_t lngNdx = 0;
    std::string strValor;
};

}  // namespace checks
}  // namespace korva

#pragma once
// One record that the import wizard accepted: its values, its entity, its key and the key of
// its parent record. Kept until the import step.
#include <string>

#include "platform/core/collection.h"

namespace korva {

class clsDatoImp : public platform::Object {
public:
    platform::CollectionPtr colMac = platform::Collection::make();
    std::string strEntidad;
    std::string strClave;
    std::string strClavePadre;
};

}  // namespace korva

#pragma once
// One record that the import wizard accepted: its values, its entity, its key and the key of
// its parent record. Kept until the import step.
#include <string>
#include <utility>

#include "platform/core/collection.h"

namespace korva {
inline namespace intake {

class clsDatoImp : public platform::Object {
public:
    // A new record: no values and empty texts.
    clsDatoImp() : colMac(platform::Collection::make()) {}
    // A record holding the values collection itself (not a copy).
    clsDatoImp(platform::CollectionPtr p_colMac, const std::string& p_strEntidad,
               const std::string& p_strClave, const std::string& p_strClavePadre)
        : colMac(std::move(p_colMac)),
          strEntidad(p_strEntidad),
          strClave(p_strClave),
          strClavePadre(p_strClavePadre) {}

    platform::CollectionPtr colMac;
    std::string strEntidad;
    std::string strClave;
    std::string strClavePadre;
};

}  // namespace intake
}  // namespace korva

#pragma once
// A small list of named values; keys and values are stored trimmed and upper-cased.
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace checks {

class clsIdentificacion {
public:
    // Adds the value under the key; a key already present shows "La clave ... ya existe en la
    // lista de claves" and gives false.
    bool booAgregarClave(const std::string& p_strClave, const std::string& p_strValor);
    // The value of the key; a missing key shows "La clave ... no existe en la lista de
    // claves" and gives an empty text.
    std::string strValorClave(const std::string& p_strClave);

private:
    platform::Collection m_colClaves;
};

}  // namespace checks
}  // namespace korva

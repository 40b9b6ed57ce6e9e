/*
 * Tests text for the characters 0 to 9, independently of the locale.
 */
#include "bridge/KVX_STR.h"

namespace korva::KVX_STR {

bool booTodoDigitos(const std::string& p_strTexto) {
    for (char c : p_strTexto)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace korva::KVX_STR

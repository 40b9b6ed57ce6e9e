#pragma once
// The bridge library's string procedures.
#include <string>

namespace korva::KVX_STR {

// Whether every character is a decimal digit (true for the empty text).
bool booTodoDigitos(const std::string& p_strTexto);

}  // namespace korva::KVX_STR

#pragma once
// The pieces of the definition queries: a table name as a bracketed identifier and a text
// as a quoted literal (quotes doubled, so a definition value cannot end the literal).
#include <string>

namespace korva::definiciones {

std::string tabla(const std::string& p_strNombre);
std::string literal(const std::string& p_strTexto);

}  // namespace korva::definiciones

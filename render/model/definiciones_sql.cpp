// Bracketed table names and quoted literals for the definition queries.
#include "render/model/definiciones_sql.h"

#include "platform/text/text.h"

namespace korva::definiciones {

std::string tabla(const std::string& p_strNombre) {
    return "[" + platform::text::Replace(p_strNombre, "]", "]]") + "]";
}

std::string literal(const std::string& p_strTexto) {
    return "'" + platform::text::Replace(p_strTexto, "'", "''") + "'";
}

}  // namespace korva::definiciones

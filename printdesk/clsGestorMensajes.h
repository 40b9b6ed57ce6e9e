#pragma once
// The print program's messages: the message table of the reference database loaded once,
// answered by code, type and language.
#include <string>

#include "printdesk/clsTablaMensajes.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace printdesk {

class clsGestorMensajes {
public:
    // Loads every row of the table (ordered by CODIGO); false when the query failed or a
    // row could not be kept (a type and code repeated).
    bool booCargarMensajes(platform::db::Database& p_Dtb, const std::string& p_strTabla);
    // The text of the message, trimmed: Basque for the language "E", Spanish for any other;
    // "" when there is none.
    std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                           const std::string& p_strIdioma) const;

private:
    clsTablaMensajes m_objTabla;
};

}  // namespace printdesk
}  // namespace korva

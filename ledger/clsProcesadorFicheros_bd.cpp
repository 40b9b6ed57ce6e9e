// The record engine's layouts read from a table of a database.
#include "common/KVX_BAS.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/db/database.h"

namespace korva {
inline namespace ledger {

bool clsProcesadorFicheros::booFormatos_Cargar(platform::db::Database& p_Dtb,
                                               const std::string& p_strTablaBD) {
    return booFormatos_Cargar(
        [&p_Dtb](const std::string& sql) {
            return KVX_BAS::colConsultaDAO(p_Dtb, sql, 0, {}, {}, false, false);
        },
        p_strTablaBD);
}

}  // namespace ledger
}  // namespace korva

#pragma once
// The UPDATE or DELETE of a record's save or delete, run through the storage interface
// inside the caller's transaction.
#include <string>

namespace korva {
inline namespace store {
class clsInterfazAlmacDAO36;
}  // namespace store
}  // namespace korva

namespace korva {
inline namespace desk {

// Runs the statement (the storage interface's error box for every error but a duplicate
// key, unless `p_booMensajeSiDuplicado`). A statement that meets no row fails too: with
// `p_booAvisar` it shows ("CLS", 20) in the language first.
bool booActualizarFila(clsInterfazAlmacDAO36& p_objBD, const std::string& p_strSQL,
                       const std::string& p_strIdioma, bool p_booAvisar = true,
                       bool p_booMensajeSiDuplicado = true);

}  // namespace desk
}  // namespace korva

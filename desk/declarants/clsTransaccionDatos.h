#pragma once
// A transaction on the data database for the records' saves and deletes: the statements
// run between its creation and booConfirmar take effect together; without booConfirmar
// (a failed step, a run-time failure) its end rolls them all back.
#include <string>
#include <vector>

#include "platform/core/variant.h"

namespace korva {

class clsInterfazAlmacDAO36;

class clsTransaccionDatos {
public:
    explicit clsTransaccionDatos(clsInterfazAlmacDAO36& p_objBD);
    ~clsTransaccionDatos();
    clsTransaccionDatos(const clsTransaccionDatos&) = delete;
    clsTransaccionDatos& operator=(const clsTransaccionDatos&) = delete;

    // Runs an UPDATE or DELETE through the storage interface (its error box for every
    // error but a duplicate key, unless `p_booMensajeSiDuplicado`). A statement that meets
    // no row fails too: with `p_booAvisar` it shows ("CLS", 20) in the language first.
    bool booActualizar(const std::string& p_strSQL, const std::string& p_strIdioma,
                       bool p_booAvisar = true, bool p_booMensajeSiDuplicado = true);
    // Runs a statement with bound values; a failure is raised to the caller's operation.
    int64_t Ejecutar(const std::string& p_strSQL, const std::vector<platform::Variant>& p_params);
    // Commits; false (rolled back) when the commit fails.
    bool booConfirmar();

private:
    clsInterfazAlmacDAO36& m_objBD;
    bool m_booAbierta = false;
};

}  // namespace korva

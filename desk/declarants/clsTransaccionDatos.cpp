/*
 * Ties a transaction on the data connection to an object's lifetime: the constructor begins it,
 * booActualizar and Ejecutar work inside it, and m_booAbierta tells the destructor whether a
 * rollback is still due. The storage interface is held by reference and must outlive the object.
 */
#include "desk/declarants/clsTransaccionDatos.h"

#include "desk/QM480_MAIN.h"
#include "platform/db/database.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {

namespace {
platform::db::Database& abierta(clsInterfazAlmacDAO36& p_objBD) {
    if (!p_objBD.Dtb) platform::raise(platform::err::ObjectVariableNotSet);
    return *p_objBD.Dtb;
}
}  // namespace

clsTransaccionDatos::clsTransaccionDatos(clsInterfazAlmacDAO36& p_objBD) : m_objBD(p_objBD) {
    abierta(m_objBD).BeginTrans();
    m_booAbierta = true;
}

clsTransaccionDatos::~clsTransaccionDatos() {
    // silently keeps a failed rollback from leaving the destructor as an exception.
    if (m_booAbierta) platform::silently([&] { abierta(m_objBD).Rollback(); });
}

bool clsTransaccionDatos::booActualizar(const std::string& p_strSQL, const std::string& p_strIdioma,
                                        bool p_booAvisar, bool p_booMensajeSiDuplicado) {
    if (!m_objBD.booEjecutarSQL(p_strSQL, true, p_booMensajeSiDuplicado)) return false;
    if (m_objBD.lngRegistrosAfectados() > 0) return true;
    if (p_booAvisar)
        platform::ui::MsgBox(QM480_MAIN::ObtenerMensaje("CLS", 20, p_strIdioma).toString(),
                             platform::ui::vbInformation | platform::ui::vbOKOnly,
                             "Oskariko Valdo Konseria");
    return false;
}

int64_t clsTransaccionDatos::Ejecutar(const std::string& p_strSQL,
                                      const std::vector<platform::Variant>& p_params) {
    return abierta(m_objBD).Execute(p_strSQL, p_params);
}

bool clsTransaccionDatos::booConfirmar() {
    if (!m_booAbierta) return false;
    bool ok = platform::silently([&] { abierta(m_objBD).CommitTrans(); });
    // The flag drops only after a successful commit: on failure it stays true and the destructor
    // rolls back; after success a second call returns false.
    if (ok) m_booAbierta = false;
    return ok;
}

}  // namespace korva

/*
 * Runs one statement and treats "no row met" as a failure, so that a caller inside a transaction
 * can leave it uncommitted when the record has gone.
 */
#include "desk/declarants/actualizar_fila.h"

#include "desk/QM480_MAIN.h"
#include "platform/ui/messagebox.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace desk {

bool booActualizarFila(clsInterfazAlmacDAO36& p_objBD, const std::string& p_strSQL,
                       const std::string& p_strIdioma, bool p_booAvisar,
                       bool p_booMensajeSiDuplicado) {
    if (!p_objBD.booEjecutarSQL(p_strSQL, true, p_booMensajeSiDuplicado)) return false;
    // Reached only by a statement that ran; an error has already returned above, without the
    // missing-row message.
    if (p_objBD.lngRegistrosAfectados() > 0) return true;
    if (p_booAvisar)
        platform::ui::MsgBox(QM480_MAIN::ObtenerMensaje("CLS", 20, p_strIdioma).toString(),
                             platform::ui::vbInformation | platform::ui::vbOKOnly,
                             "Oskariko Valdo Konseria");
    return false;
}

}  // namespace desk
}  // namespace korva

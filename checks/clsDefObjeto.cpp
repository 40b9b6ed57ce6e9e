/*
 * Finds a field definition by its normalised name and tells the user when there is none. A null
 * colCampos takes the same path as a missing field, so callers must be ready for a message box and
 * nullptr.
 */
#include "checks/clsDefObjeto.h"

#include "platform/text/text.h"
#include "platform/ui/messagebox.h"

namespace korva {
inline namespace checks {

namespace text = platform::text;
namespace ui = platform::ui;

std::shared_ptr<clsDefCampo> clsDefObjeto::objCampo(const std::string& p_strNombreCampo) const {
    const std::string strCampo = text::UCase(text::Trim(p_strNombreCampo));
    if (colCampos) {
        if (const platform::Variant* v = colCampos->Find(strCampo)) return v->as<clsDefCampo>();
    }
    ui::MsgBox("No existe el campo " + strCampo + " en el objeto " + text::UCase(strNombre),
               ui::vbInformation | ui::vbOKOnly, "Propiedad Obtener Campo");
    return nullptr;
}

}  // namespace checks
}  // namespace korva

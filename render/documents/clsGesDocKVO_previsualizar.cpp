// The document file manager's preview: the viewer, shown until the user closes it.
#include "platform/runtime/runtime_error.h"
#include "platform/ui/control.h"
#include "platform/ui/messagebox.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/documents/F_DOC_KVO.h"
#include "render/documents/clsGesDocKVO.h"

namespace korva {
// Opens a document in a viewer window, or the blank one if that fails, and holds the caller until
// the window is closed; errors end in a message box.
inline namespace render {

void clsGesDocKVO::PrevisualizarDocumento(const std::string& p_strDocumento,
                                          const std::string& p_strDocumentoBlanco) {
    try {
        B_FUN_IMAGEN::setLoggingSwitch(booLogActivo);
        F_DOC_KVO visor;
        visor.objGesDoc = this;
        visor.Load();
        if (!visor.booAbrirDocumento(p_strDocumento, false))
            visor.booAbrirDocumento(p_strDocumentoBlanco, false);
        visor.Show(platform::ui::vbModeless);
        // The viewer is a local object that points back to this manager, so the method must not
        // return while it is on screen. The modeless Show does not wait by itself.
        platform::ui::waitWhile(visor.booActivo, 100);
    } catch (const std::exception& e) {
        auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
        platform::ui::MsgBox(r ? r->description() : e.what(),
                             platform::ui::vbOKOnly | platform::ui::vbInformation,
                             "PrevisualizarDocumento");
    }
}

}  // namespace render
}  // namespace korva

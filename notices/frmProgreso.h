#pragma once
// The progress window: a title, the current step, a bar with its percentage, the overall
// process and a cancel button that asks for confirmation. It only records the user's
// confirmed cancellation; the caller asks for it between its steps.
#include <string>

#include "platform/ui/form.h"

namespace korva {
inline namespace notices {

class frmProgreso : public platform::ui::Form {
public:
    frmProgreso();

    // Set once the user confirmed the cancel question; never cleared.
    bool booCancelado = false;
    std::string strMensajeCancelacion;
    // "C" Spanish; any other value, the empty text included, Basque.
    std::string strIdioma;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int32_t& cancel, int32_t unloadMode) override;

private:
    // Asks the cancel question; true when the user answered Yes (the mark is then set).
    bool booConfirmarCancelacion();
};

}  // namespace notices
}  // namespace korva

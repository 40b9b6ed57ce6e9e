// The enabled state of a window's controls: snapshot, switch on or off, restore.
#include "common/KVX_BAS.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/operation.h"

namespace korva::KVX_BAS {

using platform::Collection;
using platform::silently;

// Saves one entry per control, in window order, and adds it even when the control cannot be read;
// that entry then holds false and the index -1.
void GuardarEstadoFormulario(platform::ui::Form& p_frmFormulario, Collection& p_colEstado,
                             bool p_booDeshabilitar) {
    // An entry that cannot be removed stops the emptying; new entries follow what is left.
    while (p_colEstado.Count() > 0) {
        // Without the break, a first item that refuses to go would keep Count above 0 and the loop
        // would never end.
        if (!silently([&] { p_colEstado.Remove(1); })) break;
    }
    for (platform::ui::Control* control : p_frmFormulario.Controls()) {
        std::string strNombre;
        bool booHabilitado = false;
        int32_t lngIndice = -1;
        // The name is read before the state, so a control that fails on Enabled still leaves its
        // name in the entry.
        const bool booLeido = silently([&] {
            strNombre = control->Name();
            booHabilitado = control->Enabled();
        });
        // A control outside an array has no index: that is an answer, not a failure.
        if (booLeido && control->isArrayElement()) lngIndice = control->arrayIndex();
        auto colControl = Collection::make();
        colControl->Add(strNombre, "NAME");
        colControl->Add(lngIndice, "INDEX");
        colControl->Add(booHabilitado, "ENABLED");
        p_colEstado.Add(colControl);
    }
    // Disabling waits until every entry is complete, so no saved state is read from a control this
    // call has already switched off.
    if (p_booDeshabilitar)
        EstablecerEstadoFormulario(p_frmFormulario, p_colEstado, kEstadoDeshabilitar);
}

void RecuperarEstadoFormulario(platform::ui::Form& p_frmFormulario, Collection& p_colEstado) {
    EstablecerEstadoFormulario(p_frmFormulario, p_colEstado, kEstadoGuardado);
}

void EstablecerEstadoFormulario(platform::ui::Form& p_frmFormulario, Collection& p_colEstado,
                                int32_t p_intModo) {
    // With this guard only kEstadoGuardado can reach the default branch of the switch below.
    if (p_intModo < kEstadoHabilitar || p_intModo > kEstadoGuardado) return;
    for (int32_t i = 1; i <= p_colEstado.Count(); ++i) {
        // Each entry has its own guard: a failure in one leaves that control as it is and the loop
        // goes on to the next.
        silently([&] {
            auto colControl = p_colEstado.Item(i).toCollection();
            const std::string strNombre = colControl->Item("NAME").toString();
            const int32_t lngIndice = colControl->Item("INDEX").toLong();
            // 0 is a valid array index, so only a negative one selects the lookup by name alone.
            platform::ui::Control& control = lngIndice >= 0
                                                 ? p_frmFormulario.control(strNombre, lngIndice)
                                                 : p_frmFormulario.control(strNombre);
            switch (p_intModo) {
                case kEstadoHabilitar:
                    control.setEnabled(true);
                    break;
                case kEstadoDeshabilitar:
                    control.setEnabled(false);
                    break;
                default:
                    control.setEnabled(colControl->Item("ENABLED").toBool());
                    break;
            }
        });
    }
}

}  // namespace korva::KVX_BAS

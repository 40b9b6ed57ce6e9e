#pragma once
// The return screen: one withholding return of forms 110 and 111 with its declarant, its
// period and the period's first and last day (read-only), the eleven rows of boxes with the
// activity-income row, the totals, the surcharge, the result of earlier returns and the debt,
// and the flag of a complementary return. Leaving a changed box rebuilds the return from the
// screen, recomputes its derived values and shows them again. Accept validates, saves and
// closes; print and file hand the return shown to the print and filing hand-over.
//
// The return list opens the window modeless, waits while booActivo is true and then reads
// colDatosGrabados. Which control shows which property comes from the screen's bindings of
// the reference database.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class CheckBox;
class CommandButton;
class Frame;
class Label;
}

namespace korva {
inline namespace common {
class ctlTextBox;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace desk {

class clsDeclaracion;

class F_DECLARACION110 : public platform::ui::Form {
public:
    F_DECLARACION110();
    ~F_DECLARACION110() override;

    // Screen name of the definitions and bindings.
    std::string strNombre = "F_DECLARACION110";
    std::string strIdioma = "C";
    // Counter of the return edited (0 for a new one).
    int32_t lngContador = 0;
    // The return shown: its declarant under "DECLARANTE", the return under "DEC110".
    platform::CollectionPtr colDatos;
    // None until an accepted save; then the object set that was saved.
    platform::CollectionPtr colDatosGrabados;
    bool booAlta = false;
    // True after a command (accept, print or file) that ended without failure.
    bool booAceptado = false;
    // True from load to unload; the caller polls it.
    bool booActivo = false;

    // The window's handlers, as its controls call them.
    void Cmd_Click(int32_t p_intIndex);
    void txt_Change(int32_t p_intIndex);
    void txt_LostFocus(int32_t p_intIndex);

    // The indexes of the typed text boxes: the 33 boxes of the rows, the surcharge (34), the
    // result of earlier returns (35) and the activity row (50 to 52).
    static bool booEsCaja(int32_t p_intIndex);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_KeyPress(int16_t& keyAscii) override;
    void Form_Unload(int32_t& cancel) override;

private:
    void MEM_PAN(platform::Collection& p_colDatos);
    // Fills the given, empty object set from the screen; false when a value was refused (its
    // box shown).
    bool PAN_MEM(platform::Collection& p_colDatos);
    void ActualizarFechas();
    void ActualizarDescripcionPeriodo();
    void Recalcular(platform::Collection& p_colDatos);
    void EnfocarPropiedad(const std::string& p_strPropiedad);
    // The print (mode "P") or filing (mode "I") run of the set: the one place where the
    // window hands a return to the print and filing hand-over.
    bool booPresentar(const std::string& p_strModo, platform::Collection& p_colDatos);
    void Construir();

    std::unique_ptr<clsDeclaracion> m_objDeclaracion;
    bool m_booCargando = false;
    bool m_booModificado = false;
    platform::ui::Frame* m_fra = nullptr;
    platform::ui::CommandButton* m_Cmd[4] = {};
};

}  // namespace desk
}  // namespace korva

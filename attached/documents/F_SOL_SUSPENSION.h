#pragma once
// The request of an appeal to suspend the execution of the act appealed: the kinds of
// guarantee offered (four tick boxes) and the guaranteed amount. On accept the appeal class
// checks the request and it is stored through its own connection into the appeal's row.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva {
inline namespace common {
class ctlTextBox;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace attached {
class clsRecurso;
}  // namespace attached
}  // namespace korva

namespace korva::platform::ui {
class CheckBox;
class CommandButton;
class Frame;
class Label;
}  // namespace korva::platform::ui

namespace korva {
inline namespace attached {

class F_SOL_SUSPENSION : public platform::ui::Form {
public:
    F_SOL_SUSPENSION();
    ~F_SOL_SUSPENSION() override;

    // True once the request passed its checks and was stored.
    bool booAceptar = false;

    void Inicializar(clsRecurso& p_objRecurso, const std::string& p_strIdioma, bool p_booAlta);

    // The buttons: 0 accept, 1 cancel.
    void cmd_Click(int32_t p_intIndex);
    // Leaving the amount box shows it again as the binding formats it.
    void txt_LostFocus(int32_t p_intIndex);

    ctlTextBox& txt(int32_t p_intIndex) const { return *m_txt[p_intIndex]; }
    platform::ui::CheckBox& chk(int32_t p_intIndex) const { return *m_chk[p_intIndex]; }
    platform::ui::Label& lbl(int32_t p_intIndex) const { return *m_lbl[p_intIndex]; }
    platform::ui::CommandButton& cmd(int32_t p_intIndex) const { return *m_cmd[p_intIndex]; }

protected:
    void Form_Load() override;

private:
    void PAN_MEM(platform::Collection& p_Datos);
    void MEM_PAN(platform::Collection& p_Datos);

    // The window's own appeal until the caller hands in the document's.
    std::shared_ptr<clsRecurso> m_objPropio;
    clsRecurso* objRecurso = nullptr;
    std::string strForm = "F_SOL_SUSPENSION";
    std::string strIdioma;
    bool booAlta = false;

    platform::ui::Frame* m_fra = nullptr;
    ctlTextBox* m_txt[1] = {};
    platform::ui::CheckBox* m_chk[4] = {};
    platform::ui::Label* m_lbl[4] = {};
    platform::ui::CommandButton* m_cmd[2] = {};
};

}  // namespace attached
}  // namespace korva

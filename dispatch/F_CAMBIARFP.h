#pragma once
// The payment-form dialogs of a return with an amount to pay: the notice, which shows the
// payment form with which a return will be filed and lets the user accept, change it or
// cancel; and the change dialog, in which the user chooses direct debit with a checked bank
// account or a payment letter, saved for the declarant through the caller's bank-data saver.
#include <cstdint>
#include <string>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class Label;
class TextBox;
class OptionButton;
class CommandButton;
class Frame;
}  // namespace korva::platform::ui

namespace korva {
inline namespace dispatch {

class clsGesPresentacion;

class F_CAMBIARFP : public platform::ui::Form {
public:
    F_CAMBIARFP();
    ~F_CAMBIARFP() override;

    std::string strEntidad, strSucursal, strDC, strCuenta;
    std::string strNif;
    bool booDomiciliacion = false;
    bool BooDeshabilitado = false;
    bool booAceptar = false;
    clsGesPresentacion* objGesPresentacion = nullptr;  // not owned
    // The manager's language; "C" without a manager.
    std::string strIdioma() const;

    void cmd_Click(int32_t p_intIndice);
    void Opt_Click(int32_t p_intIndice);

    platform::ui::TextBox& Txt(int32_t i) const { return *m_Txt[i]; }
    platform::ui::OptionButton& Opt(int32_t i) const { return *m_Opt[i]; }
    platform::ui::CommandButton& cmd(int32_t i) const { return *m_cmd[i]; }
    platform::ui::Frame& Fra() const { return *m_Fra; }

protected:
    void Form_Load() override;

private:
    bool booValidarDatosBancarios();
    platform::ui::Frame* m_Fra;
    platform::ui::OptionButton* m_Opt[2];
    platform::ui::Label* m_Lbl[4];
    platform::ui::TextBox* m_Txt[4];
    platform::ui::CommandButton* m_cmd[2];
};

class F_AVISOFORMAPAGO : public platform::ui::Form {
public:
    F_AVISOFORMAPAGO();
    ~F_AVISOFORMAPAGO() override;

    bool booAceptar = false;
    bool booDomiciliacion = false;
    bool booModificado = false;
    std::string strEntidad, strSucursal, strDC, strCuenta;
    std::string strNif;
    bool booNoCambiarFP = false;
    clsGesPresentacion* objGesPresentacion = nullptr;  // not owned
    std::string strIdioma() const;

    void Cmd_Click(int32_t p_intIndice);
    // What the change button shows: the manager's change dialog by default; tests script it.
    static void setAlCambiar(std::function<void(F_CAMBIARFP&)> p_fn);

    platform::ui::Label& Lbl(int32_t i) const { return *m_Lbl[i]; }
    platform::ui::CommandButton& Cmd(int32_t i) const { return *m_Cmd[i]; }

protected:
    void Form_Load() override;

private:
    void MostrarDatosPago();
    platform::ui::Label* m_Lbl[4];
    platform::ui::CommandButton* m_Cmd[3];
};

}  // namespace dispatch
}  // namespace korva

#pragma once
// The print options dialog of one print or filing run: place and date of signature, copies,
// printer, preview and the optional marks for a print run; the filing file and the printer
// of its information sheet for a filing run. The options travel as text values under
// parameter keys; place, copies and printer are remembered in "KVO.INI" of the Windows
// folder, section "OPCIONES IMPRESION".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class TextBox;
class CheckBox;
class ComboBox;
class CommandButton;
class Frame;
class Label;
}  // namespace korva::platform::ui

namespace korva {
inline namespace dispatch {

class F_IMPRESORA : public platform::ui::Form {
public:
    F_IMPRESORA();
    ~F_IMPRESORA() override;

    bool booAceptarPulsado = false;
    std::string strIdioma = "C";
    bool booImpresion = true;
    bool booHabilImpHojasInternas = false;
    bool booHabilDeudaAplaza = false;
    bool booHabilCompleSustit = false;
    bool booAdministracion = true;
    bool booHabilPrevisualizacion = true;
    platform::CollectionPtr colMensajes;

    // The value of a print parameter ("" after a box for an unknown key).
    std::string strValorParametro(const std::string& p_strClave);
    // Replaces the value of a print parameter; an unknown key is refused with a box.
    void strValorParametro(const std::string& p_strClave, const std::string& p_strValor);

    void Aceptar_Click();
    void Cancelar_Click();

    platform::ui::TextBox& txt(int32_t i) const { return *m_txt[i]; }
    platform::ui::TextBox& txtFichero() const { return *m_txtFichero; }
    platform::ui::CheckBox& Chk(int32_t i) const { return *m_Chk[i]; }
    platform::ui::CheckBox& ChkPreVi() const { return *m_ChkPreVi; }
    platform::ui::ComboBox& cboImpresoras() const { return *m_cboImpresoras; }
    platform::ui::CommandButton& Cmd(int32_t i) const { return *m_Cmd[i]; }
    platform::ui::Frame& Fra(int32_t i) const;

protected:
    void Form_Load() override;

private:
    void AsignarParametros();
    void MostrarParametros();
    bool booValidarDatos();
    bool booComprobarDatosObligatorios(const std::string& p_strClave,
                                       platform::ui::Control& p_Control);
    std::string strMensajeDialogo(int32_t p_lngPosicion) const;
    bool castellano() const;
    // The printer row, the buttons and the optional groups: they stand below the preview
    // group and move up when it is hidden.
    std::vector<platform::ui::Control*> movidos() const;

    platform::CollectionPtr ParametrosImpresion;
    platform::ui::TextBox* m_txt[4];
    platform::ui::Label* m_Lbl[6];
    platform::ui::TextBox* m_txtFichero;
    platform::ui::Label* m_LblInternet;
    platform::ui::CheckBox* m_Chk[5];
    platform::ui::CheckBox* m_ChkPreVi;
    platform::ui::ComboBox* m_cboImpresoras;
    platform::ui::CommandButton* m_Cmd[2];
    double m_dblAltoDiseno = 0;
    std::vector<double> m_dblArribaDiseno;
};

}  // namespace dispatch
}  // namespace korva

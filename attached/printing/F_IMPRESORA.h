#pragma once
// The print options window of the attached documents: the place and date under the
// signature, the copies and the printer. Place, copies and printer are remembered in
// [OPCIONES IMPRESION] of KVO.INI in the Windows folder; the date starts as today's.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class ComboBox;
class CommandButton;
class Label;
class TextBox;
}  // namespace korva::platform::ui

namespace korva {
inline namespace attached {

class F_IMPRESORA : public platform::ui::Form {
public:
    F_IMPRESORA();
    ~F_IMPRESORA() override;

    bool booAceptarPulsado = false;
    // "E" Basque (texts and year-month-day dates), anything else Spanish.
    std::string strIdioma = "C";
    // Shows the copies for the administration.
    bool booAdministracion = true;

    // The parameters "LOC", "FEC", "IMP", "INT" and "ADM"; another key is refused with a box.
    void strValorParametro(const std::string& p_strParametro, const std::string& p_strValor);
    std::string strValorParametro(const std::string& p_strParametro);

    // The buttons: 0 accept, 1 cancel.
    void Cmd_Click(int32_t p_intIndex);

    platform::ui::TextBox& txt(int32_t p_intIndex) const { return *m_txt[p_intIndex]; }
    platform::ui::Label& Lbl(int32_t p_intIndex) const { return *m_Lbl[p_intIndex]; }
    platform::ui::ComboBox& cboImpresoras() const { return *m_cboImpresoras; }
    platform::ui::CommandButton& Cmd(int32_t p_intIndex) const { return *m_Cmd[p_intIndex]; }

protected:
    void Form_Load() override;

private:
    void CargarOpcionesRecordadas();
    void GuardarOpcionesRecordadas();
    void MostrarParametros();
    void AsignarParametros();
    bool booDatoObligatorio(const std::string& p_strParametro, platform::ui::Control& p_Control);
    bool booValidarDatos();
    std::string strMensajeFormulario(int32_t p_lngNumero) const;
    std::string strMensaje(int32_t p_lngNumero) const;
    void txt_KeyPress(int32_t p_intIndex, int16_t& p_intKeyAscii);
    void txtFecha_Change();

    platform::Collection ParametrosImpresion;
    platform::Collection MensajesFormulario;
    platform::ui::Label* m_Lbl[5];
    platform::ui::TextBox* m_txt[4];
    platform::ui::ComboBox* m_cboImpresoras;
    platform::ui::CommandButton* m_Cmd[2];
    bool m_booCambiandoFecha = false;
};

}  // namespace attached
}  // namespace korva

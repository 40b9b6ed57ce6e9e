#pragma once
// The persons of an attached document: the taxpayer (for an appeal, the appellant) and an
// optional representative, and for an appeal the appellant's bank account. On accept the
// boxes go into a fresh document object, the document checks them, and the persons and the
// document's own values of the window are stored, each through its connection.
#include <cstdint>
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
class clsDocumentoAdjunto;
}  // namespace attached
}  // namespace korva

namespace korva::platform::ui {
class CommandButton;
class Frame;
class Label;
}  // namespace korva::platform::ui

namespace korva {
inline namespace attached {

class F_PERSONAS : public platform::ui::Form {
public:
    F_PERSONAS();
    ~F_PERSONAS() override;

    bool booAceptar = false;

    void Inicializar(clsDocumentoAdjunto& p_objClase, const std::string& p_strObjeto,
                     const std::string& p_strIdioma, bool p_booAlta, const std::string& p_strConPer,
                     const std::string& p_strConRep, const std::string& p_strConMod,
                     const std::string& p_strNombre, const std::string& p_strCabPer,
                     const std::string& p_strCabRep, bool p_booDatosBancarios,
                     platform::CollectionPtr p_colRecurrente,
                     platform::CollectionPtr p_colRepresentante);
    // The configuration of each kind's window, taken from the document object.
    void Inicializar(clsDocumentoAdjunto& p_objClase, const std::string& p_strIdioma,
                     bool p_booAlta, platform::CollectionPtr p_colRecurrente,
                     platform::CollectionPtr p_colRepresentante);

    // The buttons: 0 accept, 1 cancel.
    void cmd_Click(int32_t p_intIndex);
    // What leaving a box does (tax ids and postcodes are normalised).
    void txt_LostFocus(int32_t p_intIndex);

    ctlTextBox& txt(int32_t p_intIndex) const { return *m_txt[p_intIndex]; }
    platform::ui::Label& lbl(int32_t p_intIndex) const { return *m_lbl[p_intIndex]; }
    platform::ui::Frame& fra(int32_t p_intIndex) const { return *m_fra[p_intIndex]; }
    platform::ui::CommandButton& cmd(int32_t p_intIndex) const { return *m_cmd[p_intIndex]; }

    // The postcode as it is stored: zeros in front up to five characters; none for 0.
    static std::string strCodigoPostal(const std::string& p_strValor);

protected:
    void Form_Load() override;
    // Enter moves to the next box as Tab does.
    void Form_KeyPress(int16_t& p_intKeyAscii) override;

private:
    void MEM_PAN();
    void CargarDatosPersona(bool p_booRepresentante);
    void PAN_MEM(platform::Collection& p_Datos);
    void FormatearCodigoPostal(const std::string& p_strPropiedad, platform::Collection& p_Objeto);
    bool booGuardarPersona(platform::Collection& p_Datos);
    bool booExistePersona(const std::string& p_strNIF);

    clsDocumentoAdjunto* p_objClase = nullptr;
    std::string p_strObjeto, p_strIdioma, p_strConPer, p_strConRep, p_strConMod, p_strNombre,
        p_strCabPer, p_strCabRep;
    bool p_booAlta = false;
    bool p_booDatosBancarios = false;
    platform::CollectionPtr p_colRecurrente;
    platform::CollectionPtr p_colRepresentante;

    ctlTextBox* m_txt[28] = {};
    platform::ui::Label* m_lbl[25] = {};
    platform::ui::Frame* m_fra[3] = {};
    platform::ui::CommandButton* m_cmd[2] = {};
};

}  // namespace attached
}  // namespace korva

#pragma once
// The declarant screen: a new declarant or a change of an existing one (tax id, surname and
// name or company name, large-company flag, main activity with its section, heading and
// description, and the bank account for direct debit). Values move between the controls and
// the declarant object through the screen's bindings; on top of them the window formats the
// tax id and refuses one that is already a declarant, checks the section and the heading
// against the activity lists, fills the heading's description, and normalises the screen by
// a round trip through memory after every change. Accept validates and saves.
//
// The declarant list opens the window modeless, waits while booActivo is true and then reads
// booAceptar and colDatosGrabados.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class CommandButton;
class Frame;
}

namespace korva {
inline namespace common {
class ctlTextBox;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace desk {

class clsDeclarante;

class F_DECLARANTE : public platform::ui::Form {
public:
    F_DECLARANTE();
    ~F_DECLARANTE() override;

    // Screen name of the definitions and bindings.
    std::string strNombre = "F_DECLARANTE";
    std::string strIdioma = "C";
    // The declarant to edit under "DECLARANTE"; empty for a new declarant.
    platform::CollectionPtr colDatos;
    // None until a successful save; then the object set that was saved.
    platform::CollectionPtr colDatosGrabados;
    // True from load to unload; the caller polls it.
    bool booActivo = false;
    // True when the declarant was saved and the window closed by accept.
    bool booAceptar = false;

    // The window's handlers, as its controls call them.
    void Cmd_Click(int32_t p_intIndex);
    void cmdL_Click(int32_t p_intIndex);
    void txt_Change(int32_t p_intIndex);
    void txt_LostFocus(int32_t p_intIndex);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_KeyPress(int16_t& keyAscii) override;
    void Form_Unload(int32_t& cancel) override;

private:
    // Fills the given, empty object set from the screen; false when a value was refused (its
    // box shown).
    bool PAN_MEM(platform::Collection& p_colDatos);
    void MEM_PAN(platform::Collection& p_colDatos);
    void ComprobarNif();
    void ComprobarSeccion();
    void ComprobarEpigrafe();
    void Normalizar();
    void EnfocarPropiedad(const std::string& p_strPropiedad);
    ctlTextBox& txt(int32_t p_intIndex) const;
    void Construir();

    bool booAlta = false;
    bool booActivado = false;
    bool booCambios = false;
    bool booNifCambiado = false;
    std::unique_ptr<clsDeclarante> objDeclarante;
    platform::ui::Frame* m_Fra = nullptr;
    platform::ui::CommandButton* m_Cmd[2] = {};
};

}  // namespace desk
}  // namespace korva

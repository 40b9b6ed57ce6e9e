#pragma once
// The entry of the network data folder: a text box, "Examinar" (the folder chooser),
// "&Aceptar" (creates every missing folder of the path) and "&Cancelar". Shown modal; the
// caller reads booAceptado and strRuta.
#include <cstdint>
#include <string>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class TextBox;
}

namespace korva {
inline namespace shell {

class F_RUTA_BD : public platform::ui::Form {
public:
    F_RUTA_BD();

    bool booAceptado = false;
    // Kept for the callers that pass a language; the window's texts are Spanish.
    std::string strIdioma = "C";
    // The accepted folder, without a final "/".
    std::string strRuta;

    // The buttons: 0 "Examinar", 1 "&Aceptar", 2 "&Cancelar".
    void Cmd_Click(int32_t p_intIndex);

private:
    platform::ui::TextBox* m_txt;
};

}  // namespace shell
}  // namespace korva

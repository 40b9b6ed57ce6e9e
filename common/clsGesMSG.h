#pragma once
// The texts of one message table in both languages of the system, keyed by message code:
// the text of a code in the language chosen at each lookup, and the captioning of a window
// and its controls from the codes written in their tags ("MSG:" codes) and tooltips ("TTT:"
// codes). The table has a code column and a Spanish and a Basque text column.
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}
namespace korva::platform::ui {
class Form;
}

namespace korva {
inline namespace common {

class clsGesMSG {
public:
    clsGesMSG();
    ~clsGesMSG();
    clsGesMSG(const clsGesMSG&) = delete;
    clsGesMSG& operator=(const clsGesMSG&) = delete;

    std::string strIdioma = "C";  // "C" Spanish, "E" Basque
    // The loaded messages: under each code, its Spanish text under "C" and Basque under "E".
    platform::CollectionPtr colMensajes;
    std::string strCampoCodigo = "CODIGO";
    std::string strCampoCas = "DES_CAS";
    std::string strCampoEus = "DES_EUS";
    std::string strTabla = "MENSAJES";

    // Replaces the loaded messages with the rows of the table; false when the query failed
    // or a row could not be loaded (the rows before it stay).
    bool booCargar(platform::db::Database& p_Dtb);
    // The text of a code in the current language; "" (after a message) when there is none.
    std::string strMensaje(const std::string& p_strCodigo);
    // Captions the window (from p_strCodigoCaption when not empty) and its controls from
    // their tags (only "MSG:" tags with p_booCargarMensajesConPrefijoMSG, else whole tags)
    // and their "TTT:" tooltips; a control's code without a text is shown as the code.
    void CargarMensajes(platform::ui::Form& p_Form, const std::string& p_strCodigoCaption,
                        bool p_booCargarMensajesConPrefijoMSG);
    // The build of the filing and import managers: every control's whole tag is a code and
    // its caption that code's text, empty for a code without one; tooltips are left alone.
    void CargarMensajes(platform::ui::Form& p_Form, const std::string& p_strCodigoCaption);

private:
    void CargarMensajesFormulario(platform::ui::Form& p_Form, const std::string& p_strCodigoCaption,
                                  bool p_booPrefijoMSG, bool p_booCompleta);
};

}  // namespace common
}  // namespace korva

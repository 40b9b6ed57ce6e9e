#pragma once
// The captions of one screen (its rows of DEFINICIONES_PAN) and their application to a form
// in the user's language.
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::ui {
class Form;
}

namespace korva {
inline namespace screens {

class clsDefinicionPantalla : public platform::Object {
public:
    // The caption rows, each {PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL} by
    // position, in the order of CONTROL and INDICE.
    platform::CollectionPtr Controles = platform::Collection::make();
    std::string strPantalla;
    const std::string& strKey() const { return strPantalla; }

    // Centres the form when asked, then captions every row's control: DES_EUS for the
    // language "E" exactly, DES_CAS otherwise. Rows are independent.
    bool booInicializarPantalla(platform::ui::Form& p_Form, const std::string& p_strIdioma,
                                bool p_booCentrar);
};

}  // namespace screens
}  // namespace korva

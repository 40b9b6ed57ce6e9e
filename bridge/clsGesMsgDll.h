#pragma once
// The bridge library's own message table: numbered texts of one group, loaded in one
// language, looked up by number, and the captions of a form set from its controls' tags
// ("M" and a number). A number that was not loaded gives "$" and the caller's default, so
// that a missing text shows on the screen.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::ui {
class Form;
}

namespace korva {
inline namespace bridge {

class clsGesMsgDll {
public:
    // "C" Spanish unless it is exactly "E" (Basque).
    std::string strIdioma = "C";

    // Adds one text under the number at the start of p_strCodigo (leading blanks skipped,
    // rounded to a whole number; no digits gives 0). A number already loaded keeps its first
    // text: the failure shows in a box titled "CargarMensaje".
    void CargarMensaje(const std::string& p_strMensaje, const std::string& p_strCodigo);
    // The text of the number, or "$" followed by the default.
    std::string strMensaje(int32_t p_lngCodigo, const std::string& p_strMensajeDefecto) const;
    // Sets the caption of every control whose tag (trimmed, any case) is "M" and a number
    // and whose caption is not empty; the form's own caption is left alone.
    void CargarMensajesFormulario(platform::ui::Form& p_Form) const;

    // The key of a message number ("M7").
    static std::string strClave(int32_t p_lngCodigo);
    // The number at the start of a text, rounded half to even; 0 without digits.
    static int32_t lngNumero(const std::string& p_strTexto);

private:
    platform::CollectionPtr m_colMensajes;
};

}  // namespace bridge
}  // namespace korva

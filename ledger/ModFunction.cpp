/*
 * Fits values into fixed-width columns and steps a small state machine over record kinds. Nothing
 * is kept between calls: the caller holds the group state and passes it back with each record, in
 * file order.
 */
#include "ledger/ModFunction.h"

#include "platform/text/text.h"

namespace korva::ModFunction {

namespace text = platform::text;

std::string strColumnaTexto(int16_t p_intAncho, const std::string& p_strTexto, bool p_booCortar) {
    int32_t n = text::Len(p_strTexto);
    if (n == p_intAncho) return p_strTexto;
    if (n > p_intAncho) {
        // A negative width also lands here, as no length is below it; cutting then gives the empty
        // text.
        return p_booCortar ? text::Left(p_strTexto, p_intAncho < 0 ? 0 : p_intAncho) : p_strTexto;
    }
    return p_strTexto + text::Space(p_intAncho - n);
}

std::string strColumnaNumero(int32_t p_lngValor, int32_t p_lngAncho) {
    std::string digits = p_lngValor == 0 ? std::string() : std::to_string(p_lngValor);
    // Clamped because a negative width cast to size_t would become a huge count.
    int32_t width = p_lngAncho < 0 ? 0 : p_lngAncho;
    int32_t n = static_cast<int32_t>(digits.size());
    if (n > width) return digits.substr(0, static_cast<size_t>(width));
    return std::string(static_cast<size_t>(width - n), ' ') + digits;
}

bool booCambioGrupoRegistro(const std::string& p_strTipoRegistro, std::string& p_strEstado) {
    const std::string& t = p_strTipoRegistro;
    if (p_strEstado == " ") {
        if (t != "INI") return false;
        p_strEstado = "I";
        return true;
    }
    if (p_strEstado == "I") {
        // A "FIR" straight after "INI" leaves the group open; only another kind moves on to "D".
        if (t == "INI" || t == "FIR") return false;
        p_strEstado = "D";
        return true;
    }
    if (p_strEstado == "D") {
        if (t == "INI") {
            p_strEstado = "I";
            return true;
        }
        if (t == "FIR") {
            p_strEstado = " ";
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace korva::ModFunction

/*
 * Keeps numbered messages in two languages in one collection and gives them back by number and
 * language. Adding and finding both build their key with strClave, so a change to the key's form
 * reaches both. The table's name serves only for the warning about a missing number.
 */
#include "notices/clsTablaMensajes.h"

#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace notices {

namespace text = platform::text;
namespace ui = platform::ui;

std::string strNumeroMensaje(int32_t p_lngIndice) {
    // Widened to 64 bits before the sign changes, because the lowest 32-bit number has no positive
    // counterpart.
    const int64_t magnitude = p_lngIndice < 0 ? -static_cast<int64_t>(p_lngIndice) : p_lngIndice;
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return p_lngIndice < 0 ? "-" + digits : digits;
}

std::string clsTablaMensajes::strClave(int32_t p_lngIndice, const std::string& p_strIdioma) {
    const bool booEuskera = text::UCase(text::Trim(p_strIdioma)) == "E";
    return "K_" + strNumeroMensaje(p_lngIndice) + (booEuskera ? "_E" : "_C");
}

void clsTablaMensajes::Inicializar() {
    strNombre.clear();
    m_colMensajes.Clear();
}

bool clsTablaMensajes::booAgregarMensaje(int32_t p_lngIndice, const std::string& p_strMensaje_CAS,
                                         const std::string& p_strMensaje_EUS) {
    platform::Operation op("Agregar Mensaje");
    // Each text is a step of its own: when one cannot be added, the other is still tried, and a
    // text that was added stays.
    op.step([&] { m_colMensajes.Add(p_strMensaje_CAS, strClave(p_lngIndice, "C")); });
    op.step([&] { m_colMensajes.Add(p_strMensaje_EUS, strClave(p_lngIndice, "E")); });
    return op.ok();
}

std::string clsTablaMensajes::strMensaje(int32_t p_lngIndice, const std::string& p_strIdioma) {
    if (const platform::Variant* found = m_colMensajes.Find(strClave(p_lngIndice, p_strIdioma)))
        return found->toString();
    ui::MsgBox("No se encuentra el mensaje número '" + std::to_string(p_lngIndice) + "':'" +
                   p_strIdioma + "' en la tabla '" + strNombre + "'",
               ui::vbExclamation | ui::vbOKOnly, "Mensaje");
    return {};
}

}  // namespace notices
}  // namespace korva

/*
 * Keeps numbered texts in a keyed collection and puts them on a form's controls. Loading and
 * lookup both build the key with strClave, so a text loaded under "07" is found again as number 7.
 * The captions of a form go through that same lookup.
 */
#include "bridge/clsGesMsgDll.h"

#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace bridge {

namespace text = platform::text;

std::string clsGesMsgDll::strClave(int32_t p_lngCodigo) {
    return "M" + std::to_string(p_lngCodigo);
}

int32_t clsGesMsgDll::lngNumero(const std::string& p_strTexto) {
    return platform::toLong(platform::Val(p_strTexto));
}

void clsGesMsgDll::CargarMensaje(const std::string& p_strMensaje, const std::string& p_strCodigo) {
    platform::Operation op("CargarMensaje");
    op.step([&] {
        // The first load makes the collection; until then strMensaje falls through to the default.
        if (!m_colMensajes) m_colMensajes = platform::Collection::make();
        m_colMensajes->Add(p_strMensaje, strClave(lngNumero(p_strCodigo)));
    });
}

std::string clsGesMsgDll::strMensaje(int32_t p_lngCodigo,
                                     const std::string& p_strMensajeDefecto) const {
    if (m_colMensajes) {
        if (const platform::Variant* v = m_colMensajes->Find(strClave(p_lngCodigo)))
            return v->toString();
    }
    return "$" + p_strMensajeDefecto;
}

void clsGesMsgDll::CargarMensajesFormulario(platform::ui::Form& p_Form) const {
    for (platform::ui::Control* control : p_Form.Controls()) {
        platform::silently([&] {
            const std::string tag = text::UCase(text::Trim(control->Tag()));
            const std::string caption = control->Caption();
            // This return leaves the lambda of one control, so the loop goes on with the next.
            if (text::Len(tag) < 2 || caption.empty() || text::Left(tag, 1) != "M") return;
            // A tag " m1 " has become "M1" here and reads as 1; "MAB" reads as 0.
            control->setCaption(strMensaje(lngNumero(text::Mid(tag, 2)), caption));
        });
    }
}

}  // namespace bridge
}  // namespace korva

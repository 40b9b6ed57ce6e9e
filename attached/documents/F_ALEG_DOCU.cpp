/*
 * Edits one text in a dialog with a multi-line box and two buttons. The caller sets the text, its
 * kind and the language before loading, because Form_Load reads them to fill the captions and the
 * box. cmd_Click then closes the window and leaves the outcome in strTexto and booAceptar for the
 * caller to read.
 */
#include "attached/documents/F_ALEG_DOCU.h"

#include "attached/documents/VARGLOBAL.h"
#include "notices/clsGestorMensajes.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace attached {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {

std::string mensaje(int32_t p_lngNumero, const std::string& p_strIdioma) {
    auto& mensajes = VARGLOBAL().objGestorMensajes;
    // The message slot is null until the start-up fills it, so an early call raises error 91
    // instead of dereferencing a null pointer.
    if (!mensajes)
        throw platform::RuntimeError(91, "Object variable or With block variable not set");
    return mensajes->strMensaje("PAN", p_lngNumero, p_strIdioma);
}

}  // namespace

F_ALEG_DOCU::F_ALEG_DOCU() : Form("F_ALEG_DOCU", ui::FormOptions{false, ui::vbFixedDialog}) {
    // The captions ending in an underscore stand only until Form_Load replaces them with messages
    // 11 to 14.
    setCaption("Alegaciones/Documentacion_");
    setWidth(8895 + 90);
    setHeight(4290 + 400);
    m_txtMemo = &add<ui::TextBox>("txtMemo", 0);
    m_txtMemo->setMultiLine(true);
    m_txtMemo->setScrollBars(ui::vbVertical);
    m_txtMemo->setMaxLength(kMaxTexto);
    m_txtMemo->Move(120, 120, 8655, 3495);
    const double kLeft[2] = {6315, 7560};
    for (int32_t i = 0; i < 2; ++i) {
        m_cmd[i] = &add<ui::CommandButton>("cmd", i);
        m_cmd[i]->Move(kLeft[i], 3720, 1215, 495);
        m_cmd[i]->setCaption(i == 0 ? "Aceptar_" : "Cancelar_");
        m_cmd[i]->onClick = [this, i] { cmd_Click(i); };
    }
}

F_ALEG_DOCU::~F_ALEG_DOCU() = default;

void F_ALEG_DOCU::Form_Load() {
    platform::Operation op("Form load");
    op.step([&] { setCaption(mensaje(booAlegacion ? 11 : 12, strIdioma)); });
    op.step([&] {
        m_cmd[0]->setCaption(mensaje(13, strIdioma));
        m_cmd[1]->setCaption(mensaje(14, strIdioma));
    });
    // The stored texts break their lines with CR LF; the box shows them with its own breaks.
    op.step([&] { m_txtMemo->setText(text::Replace(strTexto, "\r\n", "\n")); });
}

void F_ALEG_DOCU::cmd_Click(int32_t p_intIndex) {
    if (p_intIndex == 0) {
        std::string strEditado;
        // Handed back with CR LF line breaks, which the printed pages cut the text by.
        platform::silently([&] {
            // Breaks are reduced to LF first, or an existing CR LF would become CR CR LF. Each
            // apostrophe becomes a double quote, so 'ferme' comes back as "ferme".
            strEditado = text::Replace(
                text::Replace(text::Replace(m_txtMemo->Text(), "\r\n", "\n"), "\n", "\r\n"), "'",
                "\"");
        });
        strTexto = strEditado;
        booAceptar = true;
    } else {
        // strTexto still holds the caller's text, so a cancelled edit changes nothing.
        booAceptar = false;
    }
    platform::silently([&] { Unload(); });
}

}  // namespace attached
}  // namespace korva

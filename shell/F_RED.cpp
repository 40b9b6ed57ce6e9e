/*
 * Builds a fixed dialog with two option buttons and a default button, and turns the selection into
 * booRed. The constructor creates the controls and ties the button to Cmd_Click, which reads the
 * second option and then unloads the form. The form object outlives its window, so the caller
 * reads booRed once the window has closed.
 */
#include "shell/F_RED.h"

#include "platform/ui/controls.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace shell {

namespace ui = platform::ui;

F_RED::F_RED() : Form("F_RED", ui::FormOptions{false, ui::vbFixedDialog}) {
    setCaption("");
    setWidth(5400);
    setHeight(3300);
    auto& titulo = add<ui::Label>("lblTitulo");
    titulo.Move(240, 120, 4900, 375);
    titulo.setCaption("Instalación en Red");
    platform::silently([&] {
        titulo.setFontBold(true);
        titulo.setFontSize(12);
    });
    auto& pregunta = add<ui::Label>("lblPregunta");
    pregunta.Move(240, 600, 4900, 300);
    pregunta.setCaption("Seleccione el tipo de Instalación");
    auto& marco = add<ui::Frame>("Fra");
    marco.Move(240, 960, 4900, 1095);
    const char* const kOpciones[2] = {"Instalación NO de Red", "Instalación en Red"};
    for (int32_t i = 0; i < 2; ++i) {
        m_optRed[i] = &add<ui::OptionButton>("optRed", i, &marco);
        m_optRed[i]->Move(240, 300 + 390 * i, 4400, 300);
        m_optRed[i]->setCaption(kOpciones[i]);
    }
    // The local option starts selected, so accepting at once leaves booRed false.
    m_optRed[0]->setValue(true);
    auto& continuar = add<ui::CommandButton>("Cmd");
    continuar.Move(3720, 2250, 1425, 435);
    continuar.setCaption("Continuar");
    continuar.setDefault(true);
    continuar.onClick = [this] { Cmd_Click(); };
}

void F_RED::Cmd_Click() {
    // The option is read while the form is still loaded. Reading and unloading are separate silent
    // steps, so a failed read still lets the window close.
    platform::silently([&] { booRed = m_optRed[1]->Value().toBool(); });
    platform::silently([&] { Unload(); });
}

}  // namespace shell
}  // namespace korva

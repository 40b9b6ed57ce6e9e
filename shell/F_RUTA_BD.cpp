/*
 * Asks for a folder, creates it and hands it back through booAceptado and strRuta. The constructor
 * wires three indexed buttons to Cmd_Click, which opens the folder chooser, validates and creates
 * the typed folder, or cancels. Choosing a folder just fills the text box; acceptance always goes
 * through the same checks as typed text. A refused or failed folder leaves the window open for
 * another try.
 */
#include "shell/F_RUTA_BD.h"

#include <cstdlib>

#include "common/KVX_FIC.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "shell/F_SELECDIRECT.h"

namespace korva {
inline namespace shell {

namespace ui = platform::ui;
namespace text = platform::text;

F_RUTA_BD::F_RUTA_BD() : Form("F_RUTA_BD", ui::FormOptions{false, ui::vbFixedDialog}) {
    setCaption("");
    setWidth(6300);
    setHeight(2900);
    auto& titulo = add<ui::Label>("lblTitulo");
    titulo.Move(240, 120, 5700, 375);
    titulo.setCaption("Instalación en Red");
    platform::silently([&] {
        titulo.setFontBold(true);
        titulo.setFontSize(12);
    });
    auto& pregunta = add<ui::Label>("lblPregunta");
    pregunta.Move(240, 600, 5700, 495);
    pregunta.setWordWrap(true);
    pregunta.setCaption(
        "Indique la Carpeta de Red donde el programa ubicará los datos compartidos");
    m_txt = &add<ui::TextBox>("Txt");
    m_txt->Move(240, 1200, 4400, 315);
    const char* const kBotones[3] = {"Examinar", "&Aceptar", "&Cancelar"};
    const double kPosicion[3][2] = {{4740, 1170}, {3120, 1800}, {4740, 1800}};
    for (int32_t i = 0; i < 3; ++i) {
        auto& b = add<ui::CommandButton>("Cmd", i);
        b.Move(kPosicion[i][0], kPosicion[i][1], 1335, 405);
        b.setCaption(kBotones[i]);
        // The index is captured by value because the click arrives long after the loop variable is
        // gone.
        b.onClick = [this, i] { Cmd_Click(i); };
    }
    static_cast<ui::CommandButton&>(control("Cmd", 1)).setDefault(true);
    static_cast<ui::CommandButton&>(control("Cmd", 2)).setCancel(true);
}

void F_RUTA_BD::Cmd_Click(int32_t p_intIndex) {
    // Each press starts as not accepted; just the successful branch of "&Aceptar" sets it to true.
    booAceptado = false;
    platform::Operation op("Buscar Base de Datos");
    op.step([&] {
        switch (p_intIndex) {
            case 0: {
                F_SELECDIRECT selector;
                selector.Show(ui::vbModal);
                // A cancelled chooser leaves the typed text as it was. The selector's fields can
                // still be read here because the object lives until the end of the case.
                if (selector.booAceptado) m_txt->setText(text::Trim(selector.strPath));
                break;
            }
            case 1: {
                std::string carpeta = text::Trim(m_txt->Text());
                if (carpeta.empty()) {
                    ui::MsgBox("Debe especificar la ruta.", ui::vbInformation, "");
                    platform::silently([&] { m_txt->SetFocus(); });
                    // This leaves the step and not just the switch, so nothing is created and the
                    // window stays loaded with the focus on the box.
                    return;
                }
                // A folder given from the personal folder ("~/...") is completed; any other
                // relative folder would depend on where the program was started, so it is
                // refused.
                if ((carpeta == "~" || carpeta.starts_with("~/")) && std::getenv("HOME"))
                    carpeta = std::string(std::getenv("HOME")) + carpeta.substr(1);
                // With HOME unset, "~/Datos" has not been completed and is refused here like any
                // other relative folder.
                if (carpeta.front() != '/') {
                    ui::MsgBox("La ruta debe ser completa: debe empezar por \"/\".",
                               ui::vbInformation, "Buscar Base de Datos");
                    platform::silently([&] { m_txt->SetFocus(); });
                    return;
                }
                // The length test keeps the root "/" whole, while "/srv/Red/" becomes "/srv/Red".
                if (carpeta.size() > 1 && carpeta.back() == '/') carpeta.pop_back();
                // The result fields are set after the folder has been created, so strRuta never
                // names a folder whose creation failed. On failure the text stays in the box to be
                // corrected.
                if (KVX_FIC::booCrearRuta(carpeta)) {
                    booAceptado = true;
                    strRuta = carpeta;
                    Unload();
                } else {
                    ui::MsgBox("No se ha podido crear la carpeta " + carpeta, ui::vbInformation,
                               "Buscar Base de Datos");
                }
                break;
            }
            case 2:
                Unload();
                break;
            default:
                break;
        }
    });
}

}  // namespace shell
}  // namespace korva

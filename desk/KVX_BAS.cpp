/*
 * Shows two message boxes with fixed Spanish texts, each inside platform::silently, and turns the
 * answer of the yes/no one into a bool.
 */
#include "desk/KVX_BAS.h"

#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva::KVX_BAS {

namespace ui = platform::ui;

bool booConfirmarRecuperacionAnterior() {
    // Starting from No makes a box that fails before it gives an answer count as a refusal.
    int32_t answer = ui::vbNo;
    platform::silently([&] {
        answer = ui::MsgBox(
            "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
            "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?",
            ui::vbYesNo | ui::vbQuestion, "Oskariko Valdo Konseria");
    });
    return answer == ui::vbYes;
}

void MostrarBDNoCorresponde() {
    platform::silently([] {
        ui::MsgBox("La base de datos escogida no corresponde al programa del ejercicio anterior",
                   ui::vbOKOnly | ui::vbInformation, "Oskariako Valdo Konseria");
    });
}

}  // namespace korva::KVX_BAS

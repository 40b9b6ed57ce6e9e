/*
 * Builds the progress window in code and records whether the user confirmed a cancellation. The
 * button and the window's own closing lead to the same question; the button only sets the mark,
 * while closing also goes ahead after Yes. Form_Load resets the title, step and bar, so their
 * values must be given after loading.
 */
#include "notices/frmProgreso.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"

namespace korva {
inline namespace notices {

namespace ui = platform::ui;

frmProgreso::frmProgreso() : Form("frmProgreso", {false, ui::vbFixedDialog}) {
    Move(0, 0, 5235, 2220);
    auto& proceso = add<ui::Label>("lblProceso");
    proceso.Move(180, 360, 4875, 555);
    proceso.setAlignment(ui::vbCenter);
    proceso.setTabStop(false);
    auto& marco = add<ui::Frame>("fraEtiqueta");
    marco.Move(120, 1020, 4995, 540);
    auto& barra = add<ui::Label>("lblProgreso", -1, &marco);
    barra.Move(60, 160, 0, 315);
    barra.setBackColor(ui::rgb(0, 0, 255));
    auto& porcentaje = add<ui::Label>("lblPorcentajeProgreso", -1, &marco);
    porcentaje.Move(60, 240, 0, 195);
    porcentaje.setForeColor(ui::rgb(255, 255, 255));
    porcentaje.setFontName("MS Sans Serif");
    porcentaje.setFontSize(8.25);
    porcentaje.setFontBold(true);
    // The manager centres the text by its width, which has to follow each new caption.
    porcentaje.setAutoSize(true);
    add<ui::Label>("lblProcesoGeneral").Move(180, 1800, 3315, 255);
    auto& cancelar = add<ui::CommandButton>("cmdCancelar");
    cancelar.Move(3660, 1680, 1485, 435);
    // The answer is not used here, since a Yes has already set the mark that the run asks for.
    cancelar.onClick = [this] { booConfirmarCancelacion(); };
}

void frmProgreso::Form_Load() {
    // The language is read only while loading, so a later change does not reach the button.
    const bool booCastellano = platform::text::UCase(platform::text::Trim(strIdioma)) == "C";
    control("cmdCancelar").setCaption(booCastellano ? "&Cancelar" : "&Ezeztatu");
    // Without a screen the pointer is null and the window stays where the constructor put it.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->geometry();
        setLeft((ui::pixelsToTwips(r.width()) - Width()) / 2);
        setTop((ui::pixelsToTwips(r.height()) - Height()) / 2);
    }
    setCaption("");
    control("lblProceso").setCaption("");
    control("lblProgreso").setWidth(0);
    Refresh();
}

bool frmProgreso::booConfirmarCancelacion() {
    const int32_t respuesta =
        ui::MsgBox(strMensajeCancelacion, ui::vbQuestion | ui::vbYesNo, Caption());
    if (respuesta == ui::vbYes) booCancelado = true;
    return respuesta == ui::vbYes;
}

void frmProgreso::Form_QueryUnload(int32_t& cancel, int32_t unloadMode) {
    // Only the user's own closing asks; the manager's and the system's do not.
    if (unloadMode == ui::vbFormControlMenu && !booConfirmarCancelacion()) cancel = 1;
}

}  // namespace notices
}  // namespace korva

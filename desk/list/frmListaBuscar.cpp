/*
 * Shows the list's search dialog and records what the user asked for; the search itself is not
 * done here. Form_Load fills the controls from the fields the owner has set, and a button writes
 * the choices back and then sets Estado, through which the owner learns the outcome: 4 means
 * ready, 5 find first, 8 find next and 6 closed.
 */
#include "desk/list/frmListaBuscar.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "desk/list/clsControlLista.h"
#include "desk/list/ctrlLista_textos.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace desk {

namespace ui = platform::ui;
namespace txt = platform::text;
using platform::Variant;

namespace {
// Shows a failure of one of the dialog's routines and lets it go on.
template <class F>
void paso(const char* rutina, F&& f) {
    platform::Operation(kTituloError, strFirma("frmListaBuscar", rutina)).step(std::forward<F>(f));
}

ui::ComboBox& combo(ui::Form& f, int32_t i) {
    return static_cast<ui::ComboBox&>(f.control("cboBuscar", i));
}
ui::CommandButton& boton(ui::Form& f, int32_t i) {
    return static_cast<ui::CommandButton&>(f.control("cmdBuscar", i));
}
}  // namespace

frmListaBuscar::frmListaBuscar()
    : Form("frmListaBuscar", ui::FormOptions{false, ui::vbFixedDialog}) {
    Move(0, 0, 6150, 1860);
    for (int32_t i = 0; i < 3; ++i)
        add<ui::Label>("lblBuscar", i).Move(120, 180 + i * 420, 1200, 285);
    auto& texto = add<ui::TextBox>("txtBuscar");
    texto.Move(1380, 150, 3060, 315);
    for (int32_t i = 0; i < 2; ++i) {
        auto& c = add<ui::ComboBox>("cboBuscar", i);
        // A drop-down list admits no typed text, so the field combo's text is one of the labels
        // added, which intIndiceCampo relies on.
        c.setStyle(ui::vbComboDropdownList);
        c.Move(1380, 570 + i * 420, 3060, 315);
    }
    for (int32_t i = 0; i < 3; ++i) {
        auto& b = add<ui::CommandButton>("cmdBuscar", i);
        b.Move(4560, 150 + i * 420, 1455, 375);
        // i is captured by value, since the loop variable is gone by the time a button is pressed.
        b.onClick = [this, i] { cmdBuscar_Click(i); };
    }
    texto.onChange = [this] { txtBuscar_Change(); };
    texto.onGotFocus = [this] {
        paso("txtBuscar_GotFocus", [&] {
            auto& t = static_cast<ui::TextBox&>(control("txtBuscar"));
            t.setSelStart(0);
            t.setSelLength(txt::Len(t.Text()));
        });
    };
    combo(*this, 0).onChange = [this] {
        platform::silently([&] { combo(*this, 0).setToolTipText(combo(*this, 0).Text()); });
    };
}

void frmListaBuscar::Form_Load() {
    paso("Form_Load", [&] {
        Estado = 1;
        CentrarEnPantalla(150);
        // intIdioma is an offset into the text numbers: 0 gives 105 in Spanish, 100 gives 205 in
        // Basque.
        setCaption(strTextoLista(105 + intIdioma));
        static_cast<ui::Label&>(control("lblBuscar", 0)).setCaption(strTextoLista(105 + intIdioma));
        static_cast<ui::Label&>(control("lblBuscar", 1)).setCaption(strTextoLista(106 + intIdioma));
        static_cast<ui::Label&>(control("lblBuscar", 2)).setCaption(strTextoLista(107 + intIdioma));
        boton(*this, 0).setCaption(strTextoLista(102 + intIdioma));
        boton(*this, 1).setCaption(strTextoLista(103 + intIdioma));
        boton(*this, 2).setCaption(strTextoLista(104 + intIdioma));
    });
    // Loading is split into separate steps so that a failure in one is shown and the others still
    // run.
    paso("Form_Load", [&] {
        if (!txt::Trim(strTextoBusqueda).empty()) {
            control("txtBuscar").setText(strTextoBusqueda);
        } else {
            control("txtBuscar").setText("");
            boton(*this, 0).setEnabled(false);
            boton(*this, 1).setEnabled(false);
        }
    });
    paso("Form_Load", [&] {
        auto& campos = combo(*this, 0);
        int32_t preseleccion = 0;
        if (colCampos) {
            for (int32_t i = 1; i <= colCampos->Count(); ++i) {
                auto d = colCampos->Item(i).as<clsControlLista>();
                // Columns without a label or width are not offered, so a position in the combo is
                // not a column index. With column 2 hidden, intIndexCampo 2 means column 3, which
                // sits at position 1. If the wanted column is itself hidden, the first entry is
                // selected.
                if (txt::Trim(d->strEtiqueta()).empty() || d->lngAncho() <= 0) continue;
                campos.AddItem(d->strEtiqueta());
                if (i == intIndexCampo + 1) preseleccion = campos.NewIndex();
            }
        }
        if (campos.ListCount() > 0) campos.setListIndex(preseleccion);
    });
    paso("Form_Load", [&] {
        // The position in this combo is the value kept in intIndexCoincidir: 0 any part, 1 the
        // whole field, 2 the beginning. The order of these lines must not change on its own.
        auto& modos = combo(*this, 1);
        modos.AddItem(strTextoLista(118 + intIdioma));
        modos.AddItem(strTextoLista(116 + intIdioma));
        modos.AddItem(strTextoLista(117 + intIdioma));
        modos.setListIndex(intIndexCoincidir >= 0 && intIndexCoincidir <= 2 ? intIndexCoincidir
                                                                            : 0);
    });
    Estado = 4;
}

void frmListaBuscar::Form_Deactivate() {
    if (Estado == 6) return;
    // After the activation has moved: only a window of this program loses it back to us.
    QTimer::singleShot(0, window(), [this] {
        // Checked again because the dialog may have been closed or hidden since the timer was set.
        // With no active window in this program the focus went to another one, and it is left
        // there.
        if (Estado == 6 || !Visible() || !QApplication::activeWindow()) return;
        if (QApplication::activeWindow() == window()) return;
        window()->raise();
        window()->activateWindow();
        QApplication::setActiveWindow(window());
    });
}

void frmListaBuscar::Form_Activate() {
    paso("Form_Activate", [&] { platform::silently([&] { control("txtBuscar").SetFocus(); }); });
}

void frmListaBuscar::Form_QueryUnload(int32_t& cancel, int32_t unloadMode) {
    // The window's own close box ends the control's wait as Close does.
    if (unloadMode == ui::vbFormControlMenu && Estado != 6) {
        Estado = 6;
        // Unloading is cancelled and the window only hidden, so the form and its Estado remain for
        // the owner to read.
        cancel = 1;
        Hide();
    }
}

void frmListaBuscar::cmdBuscar_Click(int32_t p_intIndex) {
    paso("cmdBuscar_Click", [&] {
        if (p_intIndex == 2) {
            // Closing leaves before the fields are written, so the previous search's values stay.
            Estado = 6;
            return;
        }
        strTextoBusqueda = control("txtBuscar").Text();
        intIndexCampo = intIndiceCampo(combo(*this, 0).Text());
        intIndexCoincidir = static_cast<int16_t>(combo(*this, 1).ListIndex());
        // Set last: if reading a control fails, the step ends before this line and no search is
        // announced.
        Estado = p_intIndex == 0 ? 5 : 8;
    });
}

void frmListaBuscar::txtBuscar_Change() {
    paso("txtBuscar_Change", [&] {
        const bool hayTexto = !txt::Trim(control("txtBuscar").Text()).empty();
        boton(*this, 0).setEnabled(hayTexto);
        boton(*this, 1).setEnabled(hayTexto);
    });
}

int16_t frmListaBuscar::intIndiceCampo(const std::string& p_strEtiqueta) const {
    // A label that matches no column gives 0, the first column; of several equal labels the first
    // one counts.
    int16_t resultado = 0;
    paso("intIndiceCampo", [&] {
        if (!colCampos) return;
        for (int32_t i = 1; i <= colCampos->Count(); ++i)
            if (colCampos->Item(i).as<clsControlLista>()->strEtiqueta() == p_strEtiqueta) {
                resultado = static_cast<int16_t>(i - 1);
                return;
            }
    });
    return resultado;
}

}  // namespace desk
}  // namespace korva

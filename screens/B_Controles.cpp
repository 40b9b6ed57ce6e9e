/*
 * Lets a control-type word decide which property of a control carries its caption, its value or
 * its set-up. booAsignarControl first turns a name and an index into a control; the other
 * procedures then take that control with its word and branch on it. Captions and values match the
 * word trimmed and in upper case, while finding and set-up compare it exactly as given. The work
 * on controls runs as steps of a platform::Operation whose title names the action, and nothing is
 * kept from one call to the next.
 */
#include "screens/B_Controles.h"

#include "common/ctlTextBox.h"
#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva::B_Controles {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {

// The kind of control that a type word names; the comparison of the word is the caller's.
template <class T>
T& comoTipo(ui::Control& p_Control) {
    // The word and the real class of the control may disagree. The pointer form of dynamic_cast
    // then gives null, and the mismatch is raised as "not supported" inside the step of the
    // calling procedure.
    auto* c = dynamic_cast<T*>(&p_Control);
    if (!c) ui::raiseNotSupported();
    return *c;
}

void noTratable(const std::string& p_strTipoControl, const std::string& p_strTitulo) {
    ui::MsgBox("Tipo de control no tratable: '" + p_strTipoControl + "'", ui::vbInformation,
               p_strTitulo);
}

bool esCaptionable(const std::string& p_strTipo) {
    // Expects a word that normalizado has already treated; "boton" as typed would not match.
    return p_strTipo == "LABEL" || p_strTipo == "CHECK" || p_strTipo == "OPTION" ||
           p_strTipo == "FORM" || p_strTipo == "BOTON" || p_strTipo == "FRAME" ||
           p_strTipo == "MENU";
}

bool esCajaTexto(const std::string& p_strTipo) {
    // These three words share the Text property for reading and writing. The set-up does not use
    // this grouping: there each word is compared on its own.
    return p_strTipo == "TEXTBOX" || p_strTipo == "CUSTOM_TEXTBOX" || p_strTipo == "CUSTOM_SINO";
}

// " textbox " becomes "TEXTBOX". Values to be written pass through it as well, so "s" ticks a
// check box just as "S" does.
std::string normalizado(const std::string& p_strTipo) { return text::UCase(text::Trim(p_strTipo)); }

}  // namespace

int32_t intCodigoAlineacion(const std::string& p_strAlineacion) {
    const std::string strAlineacion = normalizado(p_strAlineacion);
    if (strAlineacion == "DER") return 1;
    if (strAlineacion == "CEN") return 2;
    return 0;
}

bool booAsignarControl(ui::Form& p_Form, const std::string& p_strControl, int32_t p_lngIndice,
                       const std::string& p_strTipoControl, ui::Control*& p_Control) {
    // Tested before the name and the index are looked at, so "FORM" with the name "nada" and index
    // 7 still gives the form.
    if (p_strTipoControl == "FORM") {
        p_Control = &p_Form;
        return true;
    }
    platform::Operation op("Asignar control");
    // The search fills a local pointer, so a failed one leaves the caller's p_Control as it was.
    ui::Control* encontrado = nullptr;
    op.step([&] {
        // Index 0 is a real member of a control array, which is why only negative values mean a
        // plain control. Asking for a plain control with index 0 fails.
        encontrado = p_lngIndice < 0 ? &p_Form.control(p_strControl)
                                     : &p_Form.control(p_strControl, p_lngIndice);
    });
    if (!op.ok() || !encontrado) return false;
    p_Control = encontrado;
    return true;
}

void AsignarDescripcionControl(ui::Control& p_Control, const std::string& p_strTipoControl,
                               const std::string& p_strDescripcion) {
    platform::Operation op("Control: Asignar Descripción");
    op.step([&] {
        const std::string strTipo = normalizado(p_strTipoControl);
        if (esCaptionable(strTipo)) {
            p_Control.setCaption(p_strDescripcion);
        } else if (!esCajaTexto(strTipo) && strTipo != "COMBO") {
            // Text boxes and combos are passed over without a box; only a word outside both groups
            // is reported, spelt as the caller gave it.
            ui::MsgBox("No se encuentra el tipo de control '" + p_strTipoControl +
                           "' del control '" + p_Control.Name() + "'",
                       ui::vbInformation, "Asignar Descripcion");
        }
    });
}

void RecuperarValorControl(ui::Control& p_Control, const std::string& p_strTipoControl,
                           std::string& p_strValor) {
    platform::Operation op("Control: Recuperar valor");
    // Cleared before the step, so an unhandled word, a failed read or a combo without a selection
    // gives "" and not the caller's earlier text.
    p_strValor.clear();
    op.step([&] {
        const std::string strTipo = normalizado(p_strTipoControl);
        if (strTipo == "COMBO") {
            auto& combo = comoTipo<ui::ComboBox>(p_Control);
            // The value is the number attached to the chosen entry, not its visible text.
            // ListIndex is -1 when nothing is chosen, and ItemData must not be asked for that
            // position.
            if (combo.ListIndex() > -1)
                p_strValor = std::to_string(combo.ItemData(combo.ListIndex()));
        } else if (esCajaTexto(strTipo)) {
            p_strValor = text::Trim(p_Control.Text());
        } else if (strTipo == "CHECK") {
            // A check box has three states; only the ticked one reads "S", so a greyed box reads
            // "N".
            p_strValor = p_Control.Value().toLong() == ui::vbChecked ? "S" : "N";
        } else if (strTipo == "OPTION") {
            p_strValor = p_Control.Value().toBool() ? "S" : "N";
        } else if (strTipo == "LABEL") {
            p_strValor = text::Trim(p_Control.Caption());
        } else {
            noTratable(p_strTipoControl, "Recuperar Valor");
        }
    });
}

void AsignarValorControl(ui::Control& p_Control, const std::string& p_strTipoControl,
                         const std::string& p_strValor) {
    platform::Operation op("Control: Asignar Valor");
    op.step([&] {
        const std::string strTipo = normalizado(p_strTipoControl);
        // The normalised copy serves only for comparing and for the combo's number. Text boxes and
        // labels receive p_strValor untouched: "  ab " is written with its spaces and trimmed on
        // reading.
        const std::string strValor = normalizado(p_strValor);
        if (strTipo == "COMBO") {
            auto& combo = comoTipo<ui::ComboBox>(p_Control);
            // Leaves only the step, with the selection as it was: after "7", writing "abc" or ""
            // still reads back "7". A number that no entry carries ends the same way, because the
            // loop then sets nothing.
            if (strValor.empty() || !platform::isNumericText(strValor)) return;
            const int16_t intDato = platform::toInteger(platform::Val(strValor));
            for (int32_t i = 0; i < combo.ListCount(); ++i) {
                if (combo.ItemData(i) == intDato) {
                    combo.setListIndex(i);
                    // The first entry with the number wins when several carry it.
                    break;
                }
            }
        } else if (esCajaTexto(strTipo)) {
            p_Control.setText(p_strValor);
        } else if (strTipo == "CHECK") {
            p_Control.setValue(strValor == "S" ? ui::vbChecked : ui::vbUnchecked);
        } else if (strTipo == "OPTION") {
            // The default is the reverse of the check box: anything but "N" selects the option, so
            // an empty value turns it on, while a check box needs "S".
            p_Control.setValue(strValor != "N");
        } else if (strTipo == "LABEL") {
            p_Control.setCaption(p_strValor);
        } else {
            noTratable(p_strTipoControl, "Asignar Valor");
        }
    });
}

// Any word gets the tool tip; "TEXTBOX" adds length and alignment, and "CUSTOM_TEXTBOX" adds these
// and the format, sign, case, digit and character rules.
void InicializarControl(ui::Control& p_Control, const std::string& p_strTipoControl,
                        const std::string& p_strAlineacion, const std::string& p_strFormatoGenerico,
                        bool p_booSigno, bool p_booMayusculas, int32_t p_lngLongitud,
                        const std::string& p_strToolTipText, int32_t p_lngDecimales,
                        int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter,
                        bool p_booAlfabeticos, bool p_booDigitos, bool p_booEspacios,
                        const std::string& p_strOtrosCaracteres,
                        const std::string& p_strProhibidos) {
    platform::Operation op("Inicializar Control");
    // The set-up recognises the words only as they are written in the tables.
    const bool booTexto = p_strTipoControl == "TEXTBOX";
    const bool booCustom = p_strTipoControl == "CUSTOM_TEXTBOX";
    // The cast is wrapped in a lambda so that it runs inside each step that needs it. A control of
    // another class then fails within a step, and other words never reach the cast.
    auto caja = [&]() -> ctlTextBox& { return comoTipo<ctlTextBox>(p_Control); };
    op.step([&] {
        if (booTexto) comoTipo<ui::TextBox>(p_Control).setMaxLength(p_lngLongitud);
        if (booCustom) caja().lngMaxLength(p_lngLongitud);
    });
    const int32_t intAlineacion = intCodigoAlineacion(p_strAlineacion);
    if (booCustom) {
        op.step([&] { caja().strFormato(p_strFormatoGenerico); });
        op.step([&] { caja().booSigno(p_booSigno); });
        op.step([&] { caja().booMayusculas(p_booMayusculas); });
        op.step([&] { caja().lngDecimales = p_lngDecimales; });
        op.step([&] { caja().lngNumeroMaximoDigitos = p_lngNumeroMaximoDigitos; });
    }
    op.step([&] {
        // The custom box takes the text through its own strToolTipText, any other control through
        // the general setter.
        if (booCustom)
            caja().strToolTipText(p_strToolTipText);
        else
            p_Control.setToolTipText(p_strToolTipText);  // a yes/no box's own tool tip too
    });
    op.step([&] {
        if (booCustom) caja().intAlineacion(intAlineacion);
        if (booTexto) comoTipo<ui::TextBox>(p_Control).setAlignment(intAlineacion);
    });
    if (booCustom) {
        op.step([&] { caja().booCualquierCaracter = p_booCualquierCaracter; });
        op.step([&] { caja().booAlfabeticos = p_booAlfabeticos; });
        op.step([&] { caja().booDigitos = p_booDigitos; });
        op.step([&] { caja().booEspacios = p_booEspacios; });
        op.step([&] { caja().strOtrosCaracteres = p_strOtrosCaracteres; });
        op.step([&] { caja().strProhibidos = p_strProhibidos; });
    }
}

}  // namespace korva::B_Controles

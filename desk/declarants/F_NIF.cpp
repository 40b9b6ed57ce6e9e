/*
 * Asks the user for a replacement tax id and stores it through the two NIF modules. Form_Load
 * moves the incoming strNif to strNifAnterior, so the caller sets strNif, the table and field
 * names and the other options before the form loads. Accepting runs the text through the
 * prohibited list, the format check and objModNifPrivada, and only then opens the database for
 * objModNifPublica to make the change. The caller reads the outcome from booModificado and strNif,
 * which stay false and empty unless the change went through.
 */
#include "desk/declarants/F_NIF.h"

#include "base/clsValNIF.h"
#include "desk/VarGlobal.h"
#include "desk/declarants/clsModNifPrivada.h"
#include "desk/declarants/clsModNifPublica.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/centrado.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

namespace korva {
inline namespace desk {

namespace ui = platform::ui;
using platform::Collection;
using platform::Operation;
using platform::Variant;

F_NIF::F_NIF()
    : Form("F_NIF", ui::FormOptions{false, ui::vbFixedDialog}),
      colNifProhibido(Collection::make()),
      colMensajeProhibido(Collection::make()),
      objModNifPublica(std::make_unique<clsModNifPublica>()) {
    setCaption("Modificar Nif_");
    setWidth(4335);
    setHeight(2250);
    auto& marco = add<ui::Frame>("Frame1");
    marco.Move(120, 60, 4035, 1095);
    auto& lbl1 = add<ui::Label>("Lbl", 1, &marco);
    lbl1.Move(120, 240, 3700, 255);
    lbl1.setCaption("Introduzca el nuevo Nif_");
    auto& lbl0 = add<ui::Label>("Lbl", 0, &marco);
    lbl0.Move(120, 630, 700, 255);
    lbl0.setCaption("Nif _");
    m_txt = &add<ui::TextBox>("txt", 0, &marco);
    m_txt->Move(900, 590, 1800, 315);
    const char* botones[2] = {"&Aceptar_", "&Cancelar_"};
    // Index 0 accepts and index 1 cancels, as Cmd_Click expects; the lefts come out at 1620 and
    // 2920, leaving a gap of 100 between the buttons.
    for (int32_t i = 0; i < 2; ++i) {
        auto& cmd = add<ui::CommandButton>("Cmd", i);
        cmd.Move(1620 + i * 1300, 1260, 1200, 400);
        cmd.setCaption(botones[i]);
        cmd.onClick = [this, i] { Cmd_Click(i); };
    }
    // Enter moves on as Tab does, and is itself dropped.
    setEnterAsTab(true);
    m_txt->onGotFocus = [this] {
        platform::silently([&] {
            m_txt->setSelStart(0);
            m_txt->setSelLength(platform::text::Len(m_txt->Text()));
        });
    };
    m_txt->onKeyPress = [](int16_t& keyAscii) {
        // Lower case letters sit 32 above their capitals, so 'z' (122) becomes 'Z' (90).
        if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii = static_cast<int16_t>(keyAscii - 32);
        if (keyAscii == 241) keyAscii = 209;  // ñ
    };
    m_txt->onLostFocus = [this] { txt_LostFocus(); };
}

F_NIF::~F_NIF() = default;

// The validator's formatted text goes back into the box only when booFormatearNifIncorrecto is
// set, and whether the tax id is correct is not asked here.
void F_NIF::txt_LostFocus() {
    platform::silently([&] {
        clsValNIF validador;
        validador.booAutoFormato(true);
        validador.strValor(m_txt->Text());
        if (booFormatearNifIncorrecto) m_txt->setText(validador.strValor());
    });
}

void F_NIF::Form_Load() {
    Operation op("Form load");
    op.step([&] {
        booModificado = false;
        // strNif serves as input and output: the old value must be kept before it is cleared, or
        // the change would have no record to start from.
        strNifAnterior = strNif;
        strNif.clear();
    });
    op.step([&] {
        auto& pantallas = *globals().objGestorPantallas;
        if (auto* def = pantallas.Definiciones->Find(strNombre))
            def->as<clsDefinicionPantalla>()->booInicializarPantalla(*this, strIdioma, false);
    });
    // Comes after the screen definition is applied, so the box starts empty whatever that step put
    // in it.
    op.step([&] { m_txt->setText(""); });
    platform::silently([&] { screens::CentrarEnPantalla(*this); });
}

// The tax id is kept exactly as given and later compared as plain text, so "1R" would not stop
// "00000001R".
bool F_NIF::booAgregarNif(const std::string& p_strCampoNif,
                          const std::string& p_strMensajeProhibido) {
    Operation op("Agregar Nif");
    op.step([&] {
        colNifProhibido->Add(Variant(p_strCampoNif));
        if (!platform::text::Trim(p_strMensajeProhibido).empty())
            colMensajeProhibido->Add(Variant(p_strMensajeProhibido));
    });
    return op.ok();
}

bool F_NIF::booValidarNifNuevo(const std::string& p_strNif, std::string& p_strMensaje) {
    Operation op("Validar Nif");
    bool aceptado = false;
    op.step([&] {
        p_strMensaje.clear();
        // The list is searched before the format check, so a prohibited tax id is refused even
        // when booAdmitirNifIncorrecto is set. Items count from 1.
        for (int32_t i = 1; i <= colNifProhibido->Count(); ++i) {
            if (colNifProhibido->Item(i).toString() == p_strNif) {
                p_strMensaje = colMensajeProhibido->Count() > 0
                                   ? colMensajeProhibido->Item(i).toString()
                                   : strMensajeProhibido;
                return;
            }
        }
        if (!booAdmitirNifIncorrecto) {
            clsValNIF validador;
            validador.strValor(p_strNif);
            if (!validador.booVal_Correcto()) {
                p_strMensaje = strMSG_NifIncorrecto;
                return;
            }
        }
        aceptado = true;
    });
    // A step that failed counts as a refusal, even if p_strMensaje is empty.
    return op.ok() && aceptado;
}

void F_NIF::Cmd_Click(int32_t p_intIndex) {
    Operation op("Cmd Click");
    bool fallo = false;
    std::string mensaje;
    std::string nuevo;
    op.step([&] {
        // Lets pending events run before the box is read, so their effect on its text is included.
        ui::DoEvents();
        booModificado = false;
        strNif.clear();
        nuevo = m_txt->Text();
    });
    op.step([&] {
        // The constructor does not create objModNifPrivada; without it, accepting changes nothing.
        if (!objModNifPrivada || !objModNifPrivada->booCargarMensajes()) fallo = true;
    });
    // Cancelling closes the form even if the messages could not be loaded.
    if (p_intIndex == 1) {
        op.step([&] { Unload(); });
        return;
    }
    if (p_intIndex != 0) return;
    op.step([&] {
        if (nuevo == strNifAnterior) {
            fallo = true;
            mensaje = strMSG_NoSeModificoNif;
            return;
        }
        if (fallo) return;
        if (!booValidarNifNuevo(nuevo, mensaje)) {
            fallo = true;
            return;
        }
        if (!objModNifPrivada->booValidarNif(strTabla, nuevo, mensaje)) {
            fallo = true;
            return;
        }
        auto dtb = platform::db::OpenDatabase(strBaseDatos, false, false);
        bool existente = false;
        const bool hecho = objModNifPublica->booModificacionNif(
            strTabla, strCampo, strMensajeDup, strNifAnterior, nuevo, *dtb, mensaje,
            strcampoOpcional, varValorOpcional, strCampoMarcaError, varValorErrorNif, existente);
        booNifNuevoExistente = existente;
        // Closed before the result is looked at, so a refused change also releases the database.
        dtb->Close();
        if (!hecho) {
            fallo = true;
            return;
        }
        strNif = nuevo;
        booModificado = true;
        Unload();
    });
    if (!op.ok()) fallo = true;
    if (fallo) {
        // The form stays open for another try; with no message, only the focus returns to the box.
        platform::silently([&] {
            if (!mensaje.empty()) ui::MsgBox(mensaje, ui::vbInformation, Caption());
            m_txt->SetFocus();
        });
    }
}

}  // namespace desk
}  // namespace korva

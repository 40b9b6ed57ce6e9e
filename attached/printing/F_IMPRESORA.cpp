// The print options window of the attached documents.
#include "attached/printing/F_IMPRESORA.h"

#include "attached/documents/VARGLOBAL.h"
#include "base/clsValFecha.h"
#include "notices/clsGestorMensajes.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
// Collects the place, date, copies and printer for a printout and hands them back as text
// parameters. The constructor seeds the parameter keys, and loading then fills the printer list,
// today's date and the options kept in the INI file before showing them. From then on, values
// travel from the controls to the parameters and back whenever a text box loses the focus.
// Accepting reads the controls once more, checks the result, saves it and closes, while cancelling
// closes without saving. Language and administration visibility must be set before the window is
// shown, because loading reads both.
inline namespace attached {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {
const char* const kSeccion = "OPCIONES IMPRESION";
const char* const kFichero = "KVO.INI";
// The remembered options: settings key, parameter, default.
struct OpcionRecordada {
    const char* clave;
    const char* parametro;
    const char* defecto;
};
// The date has no row here, so loading and saving leave "FEC" alone. A default applies when the
// INI file lacks the key, so a first run starts with one copy of each kind and no place.
constexpr OpcionRecordada kOpciones[] = {{"Localidad", "LOC", ""},
                                         {"Interesado", "INT", "1"},
                                         {"Administracion", "ADM", "1"},
                                         {"Impresora", "IMP", ""}};
// These values index both m_Lbl and m_txt, so a label and its box share a number. The printer
// label is the fifth one, index 4, and has no text box.
enum { kLugar = 0, kInteresado = 1, kAdministracion = 2, kFecha = 3 };

std::string rutaINI() { return platform::fs::windowsFolder() + "/" + kFichero; }

// The leading number of a text, 0 when it has none.
double numero(const std::string& p_strTexto) { return platform::Val(text::Trim(p_strTexto)); }
}  // namespace

// The keys are added before anything else because the other methods assign through Item and expect
// them to exist. The captions set here are placeholders that Form_Load replaces once the language
// is known.
F_IMPRESORA::F_IMPRESORA() : Form("F_IMPRESORA", ui::FormOptions{false, ui::vbFixedDialog}) {
    for (const char* k : {"LOC", "FEC", "IMP"}) ParametrosImpresion.Add(std::string(), k);
    ParametrosImpresion.Add(std::string("1"), "INT");
    ParametrosImpresion.Add(std::string("1"), "ADM");
    setCaption("Impresión_");
    setWidth(4800);
    setHeight(3300);
    // Follows the order of the index enum: the place takes 20 characters, each copies box two
    // digits, so at most 99, and the date ten, the length of "17/12/2007".
    const int32_t kLongitud[4] = {20, 2, 2, 10};
    for (int32_t i = 0; i < 5; ++i) {
        m_Lbl[i] = &add<ui::Label>("Lbl", i);
        m_Lbl[i]->Move(120, 150 + i * 420, 2000, 300);
        m_Lbl[i]->setCaption("Etiqueta_");
    }
    for (int32_t i = 0; i < 4; ++i) {
        m_txt[i] = &add<ui::TextBox>("txt", i);
        m_txt[i]->Move(2200, 120 + (i == kFecha ? 3 : i) * 420, i == kLugar ? 2400 : 1200, 315);
        m_txt[i]->setMaxLength(kLongitud[i]);
        // The index is captured by value because the handler runs long after the loop variable is
        // gone.
        m_txt[i]->onKeyPress = [this, i](int16_t& k) { txt_KeyPress(i, k); };
        // Selecting the whole text on entry lets the first key typed replace the old value.
        m_txt[i]->onGotFocus = [this, i] {
            platform::silently([&] {
                m_txt[i]->setSelStart(0);
                m_txt[i]->setSelLength(text::Len(m_txt[i]->Text()));
            });
        };
        // Storing and then showing again puts the cleaned value back in the box, so " getxo "
        // becomes "GETXO". Focus can also move while the window is not loaded, and the check keeps
        // that from overwriting the parameters.
        m_txt[i]->onLostFocus = [this] {
            if (!isLoaded()) return;
            AsignarParametros();
            MostrarParametros();
        };
    }
    // The date box stands third on the window, after the copies.
    m_Lbl[kFecha]->Move(120, 150 + 3 * 420, 2000, 300);
    m_txt[kFecha]->onChange = [this] { txtFecha_Change(); };
    // Code 46 is the Delete key. It empties the whole date, and zeroing the code by reference
    // keeps the box from handling the key as well.
    m_txt[kFecha]->onKeyDown = [this](int16_t& k, int16_t) {
        if (k == 46) {
            platform::silently([&] { m_txt[kFecha]->setText(""); });
            k = 0;
        }
    };
    m_cboImpresoras = &add<ui::ComboBox>("cboImpresoras");
    m_cboImpresoras->setStyle(ui::vbComboDropdownList);
    m_cboImpresoras->Move(2200, 120 + 4 * 420, 2400, 315);
    const double kLeft[2] = {1920, 3360};
    for (int32_t i = 0; i < 2; ++i) {
        m_Cmd[i] = &add<ui::CommandButton>("Cmd", i);
        m_Cmd[i]->Move(kLeft[i], 2280, 1300, 420);
        m_Cmd[i]->setCaption(i == 0 ? "Aceptar_" : "Cancelar_");
        m_Cmd[i]->onClick = [this, i] { Cmd_Click(i); };
    }
    // Enter triggers the default button and Escape the cancel button, so both keys end up in
    // Cmd_Click.
    m_Cmd[0]->setDefault(true);
    m_Cmd[1]->setCancel(true);
}

F_IMPRESORA::~F_IMPRESORA() {
    // The boxes lose the focus while the window goes: nothing is left to update then.
    for (auto* t : m_txt) {
        t->onLostFocus = nullptr;
        t->onGotFocus = nullptr;
        t->onChange = nullptr;
    }
}

// Refuses a key the constructor did not add instead of creating it. A value set before the window
// loads does not last: Form_Load overwrites all five parameters.
void F_IMPRESORA::strValorParametro(const std::string& p_strParametro,
                                    const std::string& p_strValor) {
    platform::Operation op("Let Parametro");
    if (!ParametrosImpresion.Exists(p_strParametro)) {
        op.fail("Intentaba insertar una Clave " + p_strParametro + " incorrecta");
        return;
    }
    op.step([&] { ParametrosImpresion.Item(p_strParametro) = p_strValor; });
}

// An unknown key gives an empty string, the same result as a known parameter that is empty; the
// failure report is what tells them apart.
std::string F_IMPRESORA::strValorParametro(const std::string& p_strParametro) {
    platform::Operation op("Get Parametros");
    if (!ParametrosImpresion.Exists(p_strParametro)) {
        op.fail("No existe la clave: " + p_strParametro);
        return {};
    }
    return ParametrosImpresion.Item(p_strParametro).toString();
}

// Looks the text up in the current strIdioma at each call, so changing the language after loading
// would leave the captions in the old one. A missing message manager raises an error instead of
// giving an empty text.
std::string F_IMPRESORA::strMensaje(int32_t p_lngNumero) const {
    auto& mensajes = VARGLOBAL().objGestorMensajes;
    if (!mensajes) platform::raise(platform::err::ObjectVariableNotSet);
    return mensajes->strMensaje("PAN", p_lngNumero, strIdioma);
}

// Reads the texts Form_Load stored under keys such as "PAN_21". A number that was not stored gives
// an empty string, so a new validation message read through here must also join the list in
// Form_Load.
std::string F_IMPRESORA::strMensajeFormulario(int32_t p_lngNumero) const {
    const std::string strClave = "PAN_" + std::to_string(p_lngNumero);
    return MensajesFormulario.Exists(strClave) ? MensajesFormulario.Item(strClave).toString()
                                               : std::string();
}

// The order of the steps matters. The printer list must be filled before MostrarParametros can
// select the remembered printer in it, and the date and remembered options must be in the
// parameters before they are shown.
void F_IMPRESORA::Form_Load() {
    platform::Operation op("Form_Load");
    op.step([&] {
        setCaption(strMensaje(24));
        m_Lbl[kLugar]->setCaption(strMensaje(15));
        // The caption of the first copies box depends on whether the administration box is shown
        // beside it.
        m_Lbl[kInteresado]->setCaption(strMensaje(booAdministracion ? 16 : 17));
        m_Lbl[kAdministracion]->setCaption(strMensaje(18));
        m_Lbl[kFecha]->setCaption(strMensaje(19));
        m_Lbl[4]->setCaption(strMensaje(20));
        m_Cmd[0]->setCaption(strMensaje(13));
        m_Cmd[1]->setCaption(strMensaje(14));
    });
    op.step([&] {
        m_Lbl[kAdministracion]->setVisible(booAdministracion);
        m_txt[kAdministracion]->setVisible(booAdministracion);
    });
    op.step([&] {
        for (int32_t n : {21, 23}) {
            const std::string strClave = "PAN_" + std::to_string(n);
            // The check avoids adding a key twice if the same window object is loaded again.
            if (!MensajesFormulario.Exists(strClave))
                MensajesFormulario.Add(strMensaje(n), strClave);
        }
    });
    op.step([&] {
        const std::vector<std::string> impresoras = platform::print::printerNames();
        const std::string strDefecto = text::UCase(platform::print::defaultPrinterName());
        for (const std::string& nombre : impresoras) {
            m_cboImpresoras->AddItem(nombre);
            // Names are compared without regard to case. The entry just added is the last, so its
            // index is the count less one: for the second printer, 2 - 1 = 1.
            if (text::UCase(nombre) == strDefecto)
                m_cboImpresoras->setListIndex(m_cboImpresoras->ListCount() - 1);
        }
        // Without a printer there is nothing to accept, so cancelling is the way out.
        if (impresoras.empty()) m_Cmd[0]->setEnabled(false);
    });
    op.step([&] {
        const platform::Date hoy = platform::now();
        // The pattern follows the same language test as the validation and the separator logic;
        // all three must agree or today's date would be refused on accepting.
        ParametrosImpresion.Item("FEC") =
            platform::formatDate(hoy, text::UCase(strIdioma) == "E" ? "yyyy/mm/dd" : "dd/mm/yyyy");
    });
    op.step([&] { CargarOpcionesRecordadas(); });
    op.step([&] { MostrarParametros(); });
}

void F_IMPRESORA::CargarOpcionesRecordadas() {
    for (const auto& o : kOpciones)
        platform::silently([&] {
            ParametrosImpresion.Item(o.parametro) =
                platform::ini::readString(rutaINI(), kSeccion, o.clave, o.defecto, 1023);
        });
}

// Runs after validation, so refused values never reach the file. The administration copies are
// written even when their box is hidden.
void F_IMPRESORA::GuardarOpcionesRecordadas() {
    for (const auto& o : kOpciones)
        platform::silently([&] {
            platform::ini::writeString(rutaINI(), kSeccion, o.clave,
                                       ParametrosImpresion.Item(o.parametro).toString());
        });
}

void F_IMPRESORA::MostrarParametros() {
    platform::silently([&] { m_txt[kLugar]->setText(ParametrosImpresion.Item("LOC").toString()); });
    platform::silently([&] {
        const std::string strInt = ParametrosImpresion.Item("INT").toString();
        // Shows at least one copy without changing the parameter: with "INT" at "0" the box reads
        // "1" while the parameter stays "0" until the next AsignarParametros reads the box.
        m_txt[kInteresado]->setText(numero(strInt) > 0 ? strInt : std::string("1"));
    });
    platform::silently(
        [&] { m_txt[kAdministracion]->setText(ParametrosImpresion.Item("ADM").toString()); });
    platform::silently([&] { m_txt[kFecha]->setText(ParametrosImpresion.Item("FEC").toString()); });
    platform::silently([&] {
        const std::string strImp = ParametrosImpresion.Item("IMP").toString();
        // The match is exact, case included. If the remembered printer is gone or the parameter is
        // empty, the loop changes nothing and the default printer chosen in Form_Load stays
        // selected.
        for (int32_t i = 0; i < m_cboImpresoras->ListCount(); ++i)
            if (m_cboImpresoras->List(i) == strImp) {
                m_cboImpresoras->setListIndex(i);
                break;
            }
    });
}

// The reverse of MostrarParametros. Copies become whole numbers, with text that has no leading
// number counting as zero: "x" and an empty box both store "0".
void F_IMPRESORA::AsignarParametros() {
    platform::silently(
        [&] { ParametrosImpresion.Item("LOC") = text::UCase(text::Trim(m_txt[kLugar]->Text())); });
    platform::silently([&] {
        ParametrosImpresion.Item("INT") =
            platform::numberToString(platform::fix(numero(m_txt[kInteresado]->Text())));
    });
    platform::silently([&] {
        ParametrosImpresion.Item("ADM") =
            platform::numberToString(platform::fix(numero(m_txt[kAdministracion]->Text())));
    });
    platform::silently(
        [&] { ParametrosImpresion.Item("FEC") = text::Trim(m_txt[kFecha]->Text()); });
    platform::silently([&] { ParametrosImpresion.Item("IMP") = m_cboImpresoras->Text(); });
}

// Tests the stored parameter, not the control, so AsignarParametros must have run first. As that
// trims, a place made of spaces counts as empty. The control is used just to receive the focus
// after the notice.
bool F_IMPRESORA::booDatoObligatorio(const std::string& p_strParametro, ui::Control& p_Control) {
    platform::Operation op("Dato Obligatorio");
    bool booCorrecto = false;
    op.step([&] {
        if (!ParametrosImpresion.Item(p_strParametro).toString().empty()) {
            booCorrecto = true;
            return;
        }
        ui::MsgBox(strMensaje(26), ui::vbInformation, Caption());
        platform::silently([&] { p_Control.SetFocus(); });
    });
    return booCorrecto;
}

// Checks place, date and copies in that order and stops at the first failure, so the user gets one
// notice at a time. The result turns true at the very end, so leaving early means refusal.
bool F_IMPRESORA::booValidarDatos() {
    bool booCorrecto = false;
    platform::silently([&] {
        if (!booDatoObligatorio("LOC", *m_txt[kLugar])) return;
        if (!booDatoObligatorio("FEC", *m_txt[kFecha])) return;
        const std::string strFecha = text::Trim(m_txt[kFecha]->Text());
        clsValFecha objFecha;
        objFecha.Formato(text::UCase(strIdioma) == "E" ? tipffaaaammdd : tipffDDMMAAAA);
        objFecha.strValor(strFecha);
        if (!objFecha.booVal_Correcto()) {
            ui::MsgBox(strMensajeFormulario(21), ui::vbInformation, Caption());
            platform::silently([&] { m_txt[kFecha]->SetFocus(); });
            return;
        }
        ParametrosImpresion.Item("FEC") = strFecha;
        // Hidden administration copies are not asked for and are not printed: only the
        // copies the window shows count.
        double dblCopias = numero(ParametrosImpresion.Item("INT").toString());
        // With "INT" at 0 and "ADM" at 2, the total is 2 when the administration box is shown and
        // 0, hence refused, when it is hidden.
        if (booAdministracion) dblCopias += numero(ParametrosImpresion.Item("ADM").toString());
        if (dblCopias == 0) {
            ui::MsgBox(strMensajeFormulario(23), ui::vbInformation, Caption());
            platform::silently([&] { m_txt[kInteresado]->SetFocus(); });
            return;
        }
        booCorrecto = true;
    });
    return booCorrecto;
}

void F_IMPRESORA::Cmd_Click(int32_t p_intIndex) {
    platform::Operation op("Cmd_click");
    // Cleared first so that both cancelling and a refused accept leave it false. Callers should go
    // by this flag, since the parameters may already have changed when a box lost the focus before
    // a cancel.
    booAceptarPulsado = false;
    if (p_intIndex == 1) {
        op.step([&] { Unload(); });
        return;
    }
    // Read again here because Enter can trigger the button while a box still has the focus, before
    // its lost-focus handler has stored the text.
    AsignarParametros();
    if (!booValidarDatos()) return;
    GuardarOpcionesRecordadas();
    booAceptarPulsado = true;
    op.step([&] { Unload(); });
}

void F_IMPRESORA::txt_KeyPress(int32_t p_intIndex, int16_t& p_intKeyAscii) {
    platform::silently([&] {
        if (p_intIndex != kFecha) {
            // Upper-case letters lie 32 below lower-case ones in ASCII: 'b' is 98 and becomes 66,
            // 'B'. Codes above 127 have no such fixed distance and go through the text functions.
            if (p_intKeyAscii >= 'a' && p_intKeyAscii <= 'z')
                p_intKeyAscii = static_cast<int16_t>(p_intKeyAscii - 32);
            else if (p_intKeyAscii > 127)
                p_intKeyAscii =
                    static_cast<int16_t>(text::Asc(text::UCase(text::Chr(p_intKeyAscii))));
            return;
        }
        // Backspace empties the whole date. Removing one character would turn "17/" into "17", and
        // txtFecha_Change would put the slash straight back.
        if (p_intKeyAscii == 8) {
            m_txt[kFecha]->setText("");
            p_intKeyAscii = 0;
            return;
        }
        // A typed slash is dropped too, because txtFecha_Change supplies the separators.
        if (p_intKeyAscii < '0' || p_intKeyAscii > '9') p_intKeyAscii = 0;
    });
}

void F_IMPRESORA::txtFecha_Change() {
    // Setting the text below raises another change, and the flag makes that nested call return at
    // once.
    if (m_booCambiandoFecha) return;
    m_booCambiandoFecha = true;
    platform::silently([&] {
        const int32_t lngLongitud = text::Len(m_txt[kFecha]->Text());
        const bool booEuskera = text::UCase(strIdioma) == "E";
        // Lengths at which a slash is due: 2 and 5 for "17/12/2007", 4 and 7 for "2007/12/17".
        // Typing 17 gives "17/", and then 12 gives "17/12/".
        const int32_t a = booEuskera ? 4 : 2, b = booEuskera ? 7 : 5;
        if (lngLongitud == a || lngLongitud == b) {
            m_txt[kFecha]->setText(m_txt[kFecha]->Text() + "/");
            // Puts the caret behind the new slash, at 3 after "17/", so the next digit lands at
            // the end.
            m_txt[kFecha]->setSelStart(lngLongitud + 1);
        }
    });
    m_booCambiandoFecha = false;
}

}  // namespace attached
}  // namespace korva

// The payment-form notice and change dialog.
#include "dispatch/F_CAMBIARFP.h"

#include "base/clsValBanco.h"
#include "dispatch/ObjetoPresentacion.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace dispatch {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Operation;
using platform::silently;

namespace {
// Falls back to "C", Spanish, when there is no presentation object or its language can't be read.
std::string idiomaDe(const clsGesPresentacion* g) {
    std::string r = "C";
    silently([&] {
        if (g) r = g->strIdioma;
    });
    return r;
}
// Holds one function shared by all the notices of the process. While it is empty the change dialog
// is shown modally; setAlCambiar fills it.
std::function<void(F_CAMBIARFP&)>& alCambiar() {
    static std::function<void(F_CAMBIARFP&)> fn;
    return fn;
}
}  // namespace

// --- the change dialog ---

F_CAMBIARFP::F_CAMBIARFP() : Form("F_CAMBIARFP", ui::FormOptions{false, ui::vbFixedDialog}) {
    setWidth(5400);
    setHeight(2900);
    m_cmd[0] = &add<ui::CommandButton>("cmd", 0);
    m_cmd[1] = &add<ui::CommandButton>("cmd", 1);
    m_Fra = &add<ui::Frame>("Fra");
    m_Fra->Move(120, 60, 5040, 1740);
    m_Opt[0] = &add<ui::OptionButton>("Opt", 0, m_Fra);
    m_Opt[0]->Move(120, 200, 3000, 255);
    // These three arrays and m_Txt share one index: 0 bank, 1 branch, 2 control digits, 3 account
    // number. Loading and accepting rely on the same order.
    const double izq[4] = {360, 1080, 1800, 2400};
    const double ancho[4] = {600, 600, 480, 1800};
    const int32_t largo[4] = {4, 4, 2, 10};
    for (int32_t i = 0; i < 4; ++i) {
        m_Lbl[i] = &add<ui::Label>("Lbl", i, m_Fra);
        m_Lbl[i]->Move(izq[i], 540, ancho[i] + 200, 255);
        m_Txt[i] = &add<ui::TextBox>("Txt", i, m_Fra);
        m_Txt[i]->Move(izq[i], 800, ancho[i], 315);
        m_Txt[i]->setMaxLength(largo[i]);
        // Lets through digits, backspace (8) and tab (9); setting the key to 0 discards it.
        m_Txt[i]->onKeyPress = [](int16_t& k) {
            if (!((k >= '0' && k <= '9') || k == 8 || k == 9)) k = 0;
        };
        // Selects the whole text on entering a box, so that typing replaces it, and marks the box
        // white on blue until onLostFocus restores the colours. The index is captured by value
        // because the handler runs long after the loop has ended.
        m_Txt[i]->onGotFocus = [this, i] {
            silently([&] {
                m_Txt[i]->setSelStart(0);
                m_Txt[i]->setSelLength(text::Len(m_Txt[i]->Text()));
                m_Txt[i]->setForeColor(ui::rgb(255, 255, 255));
                m_Txt[i]->setBackColor(ui::rgb(0, 0, 255));
            });
        };
        m_Txt[i]->onLostFocus = [this, i] {
            silently([&] {
                m_Txt[i]->setSelLength(0);
                m_Txt[i]->setForeColor(ui::rgb(0, 0, 0));
                m_Txt[i]->setBackColor(ui::rgb(255, 255, 255));
            });
        };
    }
    m_Opt[1] = &add<ui::OptionButton>("Opt", 1, m_Fra);
    m_Opt[1]->Move(120, 1260, 3000, 255);
    // Options and buttons use the same indexes: 0 is direct debit or accept, 1 is payment letter
    // or cancel.
    for (int32_t i = 0; i < 2; ++i) {
        m_Opt[i]->onClick = [this, i] { Opt_Click(i); };
        m_cmd[i]->Move(2760 + i * 1260, 1920, 1140, 420);
        m_cmd[i]->onClick = [this, i] { cmd_Click(i); };
    }
    m_cmd[0]->setDefault(true);
    m_cmd[1]->setCancel(true);
    // The buttons, both options, then the account boxes.
    setTabOrder({m_cmd[0], m_cmd[1], m_Opt[0], m_Opt[1], m_Txt[0], m_Txt[1], m_Txt[2], m_Txt[3]});
}

F_CAMBIARFP::~F_CAMBIARFP() = default;

std::string F_CAMBIARFP::strIdioma() const { return idiomaDe(objGesPresentacion); }

// Sets the texts, then the option, then the account boxes. Only a language of exactly "C" gives
// Spanish; other values give Basque.
void F_CAMBIARFP::Form_Load() {
    Operation op("Form Load");
    const bool cas = strIdioma() == "C";
    op.step([&] {
        setCaption(cas ? "Forma de Pago" : "Ordainketa Mota");
        m_cmd[0]->setCaption(cas ? "&Aceptar" : "&Onartu");
        m_cmd[1]->setCaption(cas ? "&Cancelar" : "&Ezeztatu");
        m_Opt[0]->setCaption(cas ? "Domiciliación" : "Helbideratzea");
        m_Opt[1]->setCaption(cas ? "Carta de Pago" : "Ordain gutuna");
        const char* etiquetas[2][4] = {{"Entidad", "Sucursal", "D.C.", "Numero de Cuenta"},
                                       {"Entitatea", "Bulegoa", "K.D.", "Kontuaren Zenbakia"}};
        for (int32_t i = 0; i < 4; ++i) m_Lbl[i]->setCaption(etiquetas[cas ? 0 : 1][i]);
    });
    op.step([&] {
        const int32_t i = booDomiciliacion ? 0 : 1;
        m_Opt[i]->setValue(true);
        // Called directly so that the boxes are enabled or disabled whether or not setting the
        // value raises a click. A second run with the same index changes nothing more.
        Opt_Click(i);
    });
    op.step([&] {
        // With the frame and the accept button off, the dialog only shows the data and can be
        // closed with cancel.
        if (BooDeshabilitado) {
            m_Fra->setEnabled(false);
            m_cmd[0]->setEnabled(false);
        }
    });
    // Has to come after the option is set, because Opt_Click(1) empties the boxes. An account
    // passed in with a payment letter is thus still shown, greyed, and can be used if the user
    // switches to direct debit.
    Operation mem("MEM_PAN");
    mem.step([&] {
        m_Txt[0]->setText(strEntidad);
        m_Txt[1]->setText(strSucursal);
        m_Txt[2]->setText(strDC);
        m_Txt[3]->setText(strCuenta);
    });
}

// Option 0 enables the boxes and keeps their texts; option 1 empties and disables them, so going
// back to option 0 means typing the account again.
void F_CAMBIARFP::Opt_Click(int32_t p_intIndice) {
    silently([&] {
        for (auto* t : m_Txt) {
            if (p_intIndice == 1) t->setText("");
            t->setEnabled(p_intIndice == 0);
        }
    });
}

// Checks the members, not the boxes, so cmd_Click has to copy the boxes first. An exception during
// the check counts as invalid data, and the message box appears only when the check itself says
// no.
bool F_CAMBIARFP::booValidarDatosBancarios() {
    bool ok = false;
    Operation op("Validar Datos Bancarios");
    op.step([&] {
        clsValBanco v;
        v.strCuenta(strCuenta);
        v.strDC(strDC);
        v.strSucursal(strSucursal);
        v.strEntidad(strEntidad);
        ok = v.booValidar();
        if (!ok)
            ui::MsgBox(
                strIdioma() == "C" ? "Datos Bancarios Incorrectos" : "Banku-Datuak oker daude",
                ui::vbInformation, "Oskariko Valdo Konseria");
    });
    return ok && op.ok();
}

// Accepting runs in a fixed order: copy the boxes to the members, validate, save, close. A failure
// at one of the first three steps sets booAceptar back to false and leaves the dialog open for
// another try.
void F_CAMBIARFP::cmd_Click(int32_t p_intIndice) {
    // Lets pending events run before the boxes are read.
    ui::DoEvents();
    if (p_intIndice == 1) {
        // The members may already hold values from an earlier failed attempt, so a caller should
        // read them only when booAceptar is true.
        booAceptar = false;
        silently([&] { Unload(); });
        return;
    }
    Operation op("Clik Botón");
    booAceptar = true;
    const bool domiciliacion = m_Opt[0]->Value().toBool();
    Operation pan("PAN_MEM");
    pan.step([&] {
        if (domiciliacion) {
            strCuenta = text::Trim(m_Txt[3]->Text());
            strDC = text::Trim(m_Txt[2]->Text());
            strSucursal = text::Trim(m_Txt[1]->Text());
            strEntidad = text::Trim(m_Txt[0]->Text());
            booDomiciliacion = true;
        } else {
            // A payment letter has no account, so the saver further down receives empty texts.
            strCuenta.clear();
            strDC.clear();
            strSucursal.clear();
            strEntidad.clear();
            booDomiciliacion = false;
        }
    });
    // The bank data is validated only for direct debit, and only once the copy has succeeded.
    if (!pan.ok() || (domiciliacion && !booValidarDatosBancarios())) {
        booAceptar = false;
        return;
    }
    // Stays false if the saver is missing, throws or reports failure, so one test after the step
    // covers the three cases.
    bool guardado = false;
    op.step([&] {
        ObjetoGrabarDatosBanco* saver =
            objGesPresentacion ? objGesPresentacion->objGrabDatosBanco : nullptr;
        // Raised inside the step, which takes the error; the dialog then stays open because
        // nothing was saved.
        if (!saver)
            platform::raise(91, "No se ha establecido el objeto que guarda los datos bancarios");
        // The saver takes its data from its members, so all of them are set before booMEM_BAS is
        // called.
        saver->strNif = strNif;
        saver->strCuenta = strCuenta;
        saver->strDC = strDC;
        saver->strEntidad = strEntidad;
        saver->strSucursal = strSucursal;
        saver->strIdioma = strIdioma();
        guardado = saver->booMEM_BAS();
    });
    if (!guardado) {
        booAceptar = false;
        return;
    }
    silently([&] { Unload(); });
}

// --- the notice ---

void F_AVISOFORMAPAGO::setAlCambiar(std::function<void(F_CAMBIARFP&)> p_fn) {
    // Replaces the function for all later changes; passing an empty one brings the modal dialog
    // back.
    alCambiar() = std::move(p_fn);
}

F_AVISOFORMAPAGO::F_AVISOFORMAPAGO()
    : Form("F_AVISOFORMAPAGO", ui::FormOptions{false, ui::vbFixedDialog}) {
    setWidth(6600);
    setHeight(2700);
    // Left, top, width and height of each label: the introduction, the payment form, the account
    // and the note.
    const double pos[4][4] = {{120, 120, 6240, 255},
                              {840, 600, 2400, 255},
                              {3300, 600, 3000, 255},
                              {840, 960, 5520, 600}};
    for (int32_t i = 0; i < 4; ++i) {
        m_Lbl[i] = &add<ui::Label>("Lbl", i);
        m_Lbl[i]->Move(pos[i][0], pos[i][1], pos[i][2], pos[i][3]);
        m_Lbl[i]->setWordWrap(true);
    }
    m_Lbl[1]->setFontBold(true);
    m_Lbl[2]->setFontBold(true);
    for (int32_t i = 0; i < 3; ++i) {
        m_Cmd[i] = &add<ui::CommandButton>("Cmd", i);
        m_Cmd[i]->Move(360 + i * 2040, 1740, 1900, 420);
        m_Cmd[i]->onClick = [this, i] { Cmd_Click(i); };
    }
    m_Cmd[0]->setDefault(true);
    m_Cmd[2]->setCancel(true);
}

F_AVISOFORMAPAGO::~F_AVISOFORMAPAGO() = default;

std::string F_AVISOFORMAPAGO::strIdioma() const { return idiomaDe(objGesPresentacion); }

void F_AVISOFORMAPAGO::Form_Load() {
    Operation op("Form Load");
    const bool cas = strIdioma() == "C";
    op.step([&] {
        setCaption(cas ? "Forma de Pago" : "Ordainketa Mota");
        m_Cmd[0]->setCaption(cas ? "&Aceptar" : "&Onartu");
        m_Cmd[1]->setCaption(cas ? "Cambiar &Forma de Pago" : "&Aldatu Ordainketa Mota");
        m_Cmd[2]->setCaption(cas ? "&Cancelar" : "&Ezeztatu");
        m_Lbl[0]->setCaption(cas ? "La Declaración será tramitada con la siguiente forma de pago"
                                 : "Aitorpena ordainbide honen bidez bideratuko dute");
        // The user can then only accept the payment form as it is or cancel.
        if (booNoCambiarFP) m_Cmd[1]->setEnabled(false);
    });
    MostrarDatosPago();
}

// Runs on loading and again after an accepted change. Both branches set the visibility of the
// account and of the note, so that switching in either direction leaves no label of the other form
// on screen.
void F_AVISOFORMAPAGO::MostrarDatosPago() {
    Operation op("MEM_PAN");
    const bool cas = strIdioma() == "C";
    op.step([&] {
        if (booDomiciliacion) {
            m_Lbl[1]->setCaption(cas ? "Domiciliación" : "Banku Helbideraketa");
            m_Lbl[2]->setCaption(text::Trim(strEntidad) + "-" + text::Trim(strSucursal) + "-" +
                                 text::Trim(strDC) + "-" + text::Trim(strCuenta));
            m_Lbl[2]->setVisible(true);
            m_Lbl[3]->setVisible(false);
        } else {
            m_Lbl[1]->setCaption(cas ? "Carta de Pago" : "Ordain gutuna");
            m_Lbl[2]->setVisible(false);
            m_Lbl[3]->setCaption(
                cas ? "NOTA: Las declaraciones con Carta de Pago, una vez transmitidas, no podrán "
                      "anularse ni solicitar aplazamiento telemático."
                    : "OHARRA: Ordain-gutuna duten aitorpenak, behin bidaliz gero ezin dira ez "
                      "ezeztatu, ez gerorapen telematikoa eskatu.");
            m_Lbl[3]->setVisible(true);
        }
    });
}

// Accept and cancel close the notice and differ only in booAceptar. The change button leaves it
// open, so the user still has to accept the new payment form.
void F_AVISOFORMAPAGO::Cmd_Click(int32_t p_intIndice) {
    Operation op("cmd_Click");
    booAceptar = false;
    if (p_intIndice == 0) {
        booAceptar = true;
        silently([&] { Unload(); });
        return;
    }
    if (p_intIndice == 2) {
        silently([&] { Unload(); });
        return;
    }
    op.step([&] {
        // The dialog works on copies of the payment data, so a cancelled change leaves the notice
        // as it was. It also gets the presentation object, from which it takes its language and
        // the saver.
        F_CAMBIARFP cambio;
        cambio.booDomiciliacion = booDomiciliacion;
        cambio.strCuenta = strCuenta;
        cambio.strEntidad = strEntidad;
        cambio.strDC = strDC;
        cambio.strSucursal = strSucursal;
        cambio.strNif = strNif;
        cambio.objGesPresentacion = objGesPresentacion;
        // With a function set, the dialog is loaded but not shown, and the function has to press
        // its buttons; without one, Show waits until the user closes it.
        if (alCambiar()) {
            cambio.Load();
            alCambiar()(cambio);
        } else {
            cambio.Show(ui::vbModal);
        }
        if (cambio.booAceptar) {
            // By now the dialog has saved the new data. The flag is not reset here, so it stays
            // true even if the user later cancels the notice, and the caller can tell that the
            // data changed.
            booModificado = true;
            strCuenta = cambio.strCuenta;
            strEntidad = cambio.strEntidad;
            strSucursal = cambio.strSucursal;
            strDC = cambio.strDC;
            booDomiciliacion = cambio.booDomiciliacion;
            MostrarDatosPago();
        }
    });
}

}  // namespace dispatch
}  // namespace korva

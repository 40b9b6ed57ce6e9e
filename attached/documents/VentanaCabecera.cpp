// The header windows' shared behaviour: load, the three lists, the transfers between the
// window and the document object, accept and cancel.
#include "attached/documents/VentanaCabecera.h"

#include <QWidget>
#include <algorithm>

#include "attached/documents/PRINCIPAL.h"
#include "attached/documents/VARGLOBAL.h"
#include "attached/documents/clsDocumentoAdjunto.h"
#include "attached/documents/servicios_documento.h"
#include "catalog/clsgestorObjetos.h"
#include "common/ctlTextBox.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace attached {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::Operation;
using platform::Variant;

namespace {

// Finds a control by name and index and checks its class. A control of another class raises a type
// mismatch here instead of handing a null pointer to the caller.
template <class T>
T& elemento(const ui::Form& p_Form, const char* p_strNombre, int32_t p_intIndex) {
    auto* control = dynamic_cast<T*>(&p_Form.control(p_strNombre, p_intIndex));
    if (!control) platform::raise(platform::err::TypeMismatch);
    return *control;
}

}  // namespace

// The base class reads the screen name before the family is moved into the member, and strForm
// then takes it from the member, not from the emptied parameter. This relies on m_familia being
// declared before strForm.
VentanaCabecera::VentanaCabecera(FamiliaCabecera p_familia, const std::string& p_strCaption,
                                 double p_dblAncho, double p_dblAlto)
    : Form(p_familia.strPantalla, ui::FormOptions{false, ui::vbFixedSingle}),
      m_familia(std::move(p_familia)),
      strForm(m_familia.strPantalla) {
    setCaption(p_strCaption);
    setEnterAsTab(true);
    platform::silently([&] {
        // The sizes given are for the client area, so the border is added: with an outer width of
        // 5000, a client width of 4900 and 6000 wanted, the window becomes 6100 wide.
        setWidth(Width() + p_dblAncho - ScaleWidth());
        setHeight(Height() + p_dblAlto - ScaleHeight());
    });
}

VentanaCabecera::~VentanaCabecera() = default;

// ---- The controls ----

ctlTextBox& VentanaCabecera::txt(int32_t i) const { return elemento<ctlTextBox>(*this, "txt", i); }
ui::ComboBox& VentanaCabecera::cbo(int32_t i) const {
    return elemento<ui::ComboBox>(*this, "cbo", i);
}
ui::CommandButton& VentanaCabecera::cmd(int32_t i) const {
    return elemento<ui::CommandButton>(*this, "cmd", i);
}
ui::CheckBox& VentanaCabecera::chk(int32_t i) const {
    return elemento<ui::CheckBox>(*this, "chk", i);
}

// Must be called before any box, list, check box or label is made, because their makers use m_fra
// as parent and origin without testing it for null.
void VentanaCabecera::marco(double p_dblLeft, double p_dblTop, double p_dblWidth,
                            double p_dblHeight) {
    auto& f = add<ui::Frame>("fra");
    f.Move(p_dblLeft, p_dblTop, p_dblWidth, p_dblHeight);
    f.setCaption("");
    m_fra = &f;
}

ctlTextBox& VentanaCabecera::caja(int32_t i, double l, double t, double w, int32_t p_intTab) {
    auto& c = add<ctlTextBox>("txt", i, m_fra);
    // Callers give window coordinates, while a child is placed relative to its frame: a left of
    // 1500 in a frame at 120 becomes 1380.
    c.Move(l - m_fra->Left(), t - m_fra->Top(), w, 195);
    c.onLostFocus = [this, i] { txt_LostFocus(i); };
    m_tabulacion.emplace_back(p_intTab, &c);
    return c;
}

ui::ComboBox& VentanaCabecera::lista(int32_t i, double l, double t, double w, int32_t p_intTab) {
    auto& c = add<ui::ComboBox>("cbo", i, m_fra);
    // As a drop-down list it takes no typed text, so the handlers can treat its text as one of the
    // loaded entries.
    c.setStyle(ui::vbComboDropdownList);
    c.Move(l - m_fra->Left(), t - m_fra->Top(), w, 315);
    c.onClick = [this, i] { cbo_Click(i); };
    m_tabulacion.emplace_back(p_intTab, &c);
    return c;
}

ui::CheckBox& VentanaCabecera::casilla(int32_t i, const std::string& p_strCaption, double l,
                                       double t, double w, int32_t p_intTab) {
    auto& c = add<ui::CheckBox>("chk", i, m_fra);
    c.setCaption(p_strCaption);
    c.Move(l - m_fra->Left(), t - m_fra->Top(), w, 255);
    m_tabulacion.emplace_back(p_intTab, &c);
    return c;
}

void VentanaCabecera::etiqueta(const std::string& p_strNombre, int32_t i,
                               const std::string& p_strCaption, double l, double t, double w,
                               double h) {
    auto& c = add<ui::Label>(p_strNombre, i, m_fra);
    // Labels higher than 255 wrap their caption; lower ones stay on one line. Labels are not added
    // to the tab order.
    c.setWordWrap(h > 255);
    c.setCaption(p_strCaption);
    c.Move(l - m_fra->Left(), t - m_fra->Top(), w, h);
}

void VentanaCabecera::botones(double p_dblAceptar, double p_dblCancelar, double p_dblTop) {
    // The buttons are numbered from the count of controls registered so far: after eight fields
    // numbered 0 to 7 they get 8 and 9. Call this after the last field, and number the fields
    // without gaps, or a field may sort behind the buttons.
    const int32_t lngTab = static_cast<int32_t>(m_tabulacion.size());
    for (int32_t i = 0; i < 2; ++i) {
        auto& b = add<ui::CommandButton>("cmd", i);
        b.Move(i == 0 ? p_dblAceptar : p_dblCancelar, p_dblTop, 1215, 495);
        b.setCaption(i == 0 ? "Aceptar_" : "Cancelar_");
        b.onClick = [this, i] { cmd_Click(i); };
        m_tabulacion.emplace_back(lngTab + i, &b);
    }
}

void VentanaCabecera::OrdenTabulacion() {
    // The stable sort keeps controls with equal numbers in the order they were made. Neighbours
    // are then linked in pairs, first to second and second to third; with fewer than two controls
    // nothing is linked.
    std::stable_sort(m_tabulacion.begin(), m_tabulacion.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    platform::silently([&] {
        for (size_t i = 1; i < m_tabulacion.size(); ++i)
            QWidget::setTabOrder(m_tabulacion[i - 1].second->widget(),
                                 m_tabulacion[i].second->widget());
    });
}

// Builds what the periods manager needs to fill the lists. A document without concepts yields an
// empty collection rather than a null one; without a document the result keeps its defaults.
clsDocumentoConceptos VentanaCabecera::conceptos() const {
    clsDocumentoConceptos c;
    if (m_objDocumento) {
        c.colConceptos =
            m_objDocumento->colConceptos ? m_objDocumento->colConceptos : Collection::make();
        c.booVariosModelos = m_objDocumento->booVariosModelos;
    }
    return c;
}

// ---- Initialisation and load ----

void VentanaCabecera::Inicializar(clsDocumentoAdjunto& p_objDocumento,
                                  const std::string& p_strIdioma, const std::string& p_strModelo,
                                  bool p_booAlta) {
    Operation op(m_familia.strTituloInicializar);
    // Only the address is kept, so the document must outlive the window.
    m_objDocumento = &p_objDocumento;
    strIdioma = p_strIdioma;
    booAlta = p_booAlta;
    strModelo = p_strModelo;
    if (p_objDocumento.strBDProgramaAyuda.empty()) {
        op.step([&] { ui::MsgBox("Falta pasar el parámetro de la base de datos", ui::vbOKOnly); });
        // From here on booError keeps the exercise and period lists from being refilled at load or
        // on a choice, since the periods manager was never initialised.
        booError = true;
        return;
    }
    clsInterfazAlmacDAO36 objReferencia;
    // Starts as false, so a connection attempt that ends early counts as a failed one.
    bool booAbierta = false;
    op.step([&] {
        booAbierta = objReferencia.booConectar(p_objDocumento.strBDProgramaAyuda, false, true);
    });
    if (!booAbierta) booError = true;
    // The manager is initialised while the reference database is open; the connection is local to
    // this method and is closed right after.
    if (!booError) op.step([&] { objGestorPeriodos.Inicializar(objReferencia, strIdioma); });
    platform::silently([&] { objReferencia.CerrarBD(); });
}

void VentanaCabecera::Form_Load() {
    Operation op("Form load");
    clsDocumentoConceptos doc = conceptos();
    // The order matters: the screen and its bindings are prepared first, then the stored data is
    // shown through them, then the body is completed, and the lists are loaded last from the
    // concept, exercise and period that the data left in the members.
    op.step([&] {
        servicio(VARGLOBAL().objGestorPantallas)
            .booInicializarPantalla(strForm, *this, strIdioma, false);
    });
    op.step([&] {
        servicio(VARGLOBAL().objGestorPantallas)
            .InicializarInterfaz(*this, servicio(VARGLOBAL().objGestorObjetos), strForm, strIdioma);
    });
    op.step([&] {
        auto datos = Collection::make();
        const bool booCargado = servicio(m_objDocumento).booBAS_MEM(*datos);
        // Unless the family asks for loaded data only, the object is shown even when the reload
        // failed.
        if (booCargado || !m_familia.booMostrarSoloCargado) MEM_PAN(*datos);
    });
    op.step([&] {
        const std::string strOrgano = servicio(m_objDocumento).strOrgano;
        // Not forced, so a body already shown from the stored header wins over the document's own.
        // That is why this step follows the reload.
        PRINCIPAL::MostrarValor(*this, m_familia.strOrgano, strOrgano, strForm, m_familia.strObjeto,
                                false);
        // Families without the flag always lock the body box. With it, a blank body, even one of
        // spaces only, leaves the box open for typing.
        if (!m_familia.booBloquearSoloConOrgano || !text::Trim(strOrgano).empty())
            servicio(VARGLOBAL().objGestorPantallas)
                .DesHabilitar(m_familia.strObjeto, m_familia.strOrgano, *this, strForm);
    });
    op.step([&] { objGestorPeriodos.CargarListaConceptos(doc, *this, strConcepto); });
    // Takes over the concept now selected in the list. When it equals the one held, this call
    // returns without filling anything, so the two dependent lists are loaded explicitly below.
    op.step([&] { cbo_Click(0); });
    if (!booError)
        op.step([&] {
            objGestorPeriodos.CargarListaEjercicios(doc, *this, strEjercicio, strConcepto,
                                                    strModelo);
            objGestorPeriodos.CargarListaPeriodos(doc, *this, strPeriodo, strConcepto, strModelo,
                                                  strEjercicio);
        });
}

// ---- The lists and the boxes ----

void VentanaCabecera::cbo_Click(int32_t p_intIndex) {
    Operation op(m_familia.strTituloListas);
    op.step([&] {
        ui::ComboBox& c = cbo(p_intIndex);
        clsDocumentoConceptos doc = conceptos();
        // The lists form a chain: a new concept refills exercises and periods, a new exercise
        // refills only the periods, and a period refills nothing.
        if (p_intIndex == 0) {
            // The same text again ends the step, so picking the current entry does not rebuild the
            // lists below it.
            if (c.Text() == strConcepto) return;
            strConcepto = c.Text();
            if (booError) return;
            objGestorPeriodos.CargarListaEjercicios(doc, *this, strEjercicio, strConcepto,
                                                    strModelo);
            objGestorPeriodos.CargarListaPeriodos(doc, *this, strPeriodo, strConcepto, strModelo,
                                                  strEjercicio);
        } else if (p_intIndex == 1) {
            if (c.Text() == strEjercicio) return;
            strEjercicio = c.Text();
            if (booError) return;
            objGestorPeriodos.CargarListaPeriodos(doc, *this, strPeriodo, strConcepto, strModelo,
                                                  strEjercicio);
        } else if (p_intIndex == 2) {
            // Holds the entry's order number, not its text: item data 8 is kept as "8", which is
            // described as "Marzo" in Spanish. With nothing selected the earlier period stays.
            if (c.ListIndex() >= 0) strPeriodo = std::to_string(c.ItemData(c.ListIndex()));
        }
    });
}

void VentanaCabecera::txt_LostFocus(int32_t) {
    // The whole window, not just the box left, goes into a temporary collection and back, which
    // reformats the values; nothing is saved.
    platform::silently([&] {
        auto datos = Collection::make();
        PAN_MEM(*datos);
        MEM_PAN(*datos);
    });
}

// Builds the data to check and save: a new object filed under the family's object name, filled
// first from the bound controls and then with the concept, exercise and period. Those three come
// from the members that cbo_Click and MEM_PAN maintain, not from the combo boxes.
void VentanaCabecera::PAN_MEM(Collection& p_Datos) {
    Operation op("PAN->MEM");
    auto objeto = Collection::make();
    op.step([&] {
        servicio(m_objDocumento).booNuevo(*objeto);
        // The object must be filed before the next step, because the bindings receive only
        // p_Datos.
        p_Datos.Add(objeto, m_familia.strObjeto);
    });
    op.step([&] {
        enlaces(strForm).booPAN_MEM(*this, p_Datos, servicio(VARGLOBAL().objGestorObjetos),
                                    strIdioma);
    });
    op.step([&] {
        clsgestorObjetos& catalogo = servicio(VARGLOBAL().objGestorObjetos);
        const std::string& O = m_familia.strObjeto;
        catalogo.AsignarValor(O, m_familia.strConcepto, strConcepto, *objeto);
        // An exercise that is not a number (none was ever chosen) is a type mismatch.
        if (!platform::isNumericText(strEjercicio)) platform::raise(platform::err::TypeMismatch);
        // The exercise is stored as a number, though the window holds it as text.
        catalogo.AsignarValor(O, m_familia.strEjercicio, Variant(strEjercicio).toLong(), *objeto);
    });
    op.step([&] {
        clsgestorObjetos& catalogo = servicio(VARGLOBAL().objGestorObjetos);
        const std::string& O = m_familia.strObjeto;
        catalogo.AsignarValor(O, m_familia.strPeriodo, strPeriodo, *objeto);
        // The period is stored twice, as its order number and as its description in the window's
        // language. "03" with "E" gives "Bigarren hiruhilekoa"; an unknown order gives an empty
        // description. Both must be written together to agree.
        catalogo.AsignarValor(O, m_familia.strPeriodoDes,
                              PRINCIPAL::strDescripcionPeriodo(strPeriodo, strIdioma), *objeto);
    });
}

// The reverse of PAN_MEM: shows the bound values, takes the three choices into the members and
// then selects them in the lists. The object must already be in p_Datos under the family's name.
void VentanaCabecera::MEM_PAN(Collection& p_Datos) {
    Operation op(m_familia.strTituloMEM_PAN);
    op.step([&] {
        enlaces(strForm).booMEM_PAN(*this, p_Datos, servicio(VARGLOBAL().objGestorObjetos),
                                    strIdioma);
    });
    op.step([&] {
        clsgestorObjetos& catalogo = servicio(VARGLOBAL().objGestorObjetos);
        Collection& objeto = *p_Datos.Item(m_familia.strObjeto).toCollection();
        const std::string& O = m_familia.strObjeto;
        Variant concepto = std::string(), ejercicio = int32_t{0}, periodo = std::string();
        catalogo.RecuperarValor(O, m_familia.strConcepto, concepto, objeto);
        catalogo.RecuperarValor(O, m_familia.strEjercicio, ejercicio, objeto);
        catalogo.RecuperarValor(O, m_familia.strPeriodo, periodo, objeto);
        strConcepto = concepto.toString();
        // The number returns as text, so an exercise of 0 becomes "0" rather than empty, and the
        // numeric check in PAN_MEM then passes.
        strEjercicio = std::to_string(ejercicio.toLong());
        strPeriodo = periodo.toString();
    });
    op.step([&] {
        clsDocumentoConceptos doc = conceptos();
        // Runs after the members are set, because the entries to select are taken from them.
        objGestorPeriodos.MostrarValoresCombo(doc, *this, strConcepto, strEjercicio, strPeriodo);
    });
}

// ---- Accept and cancel ----

void VentanaCabecera::Enfocar(const std::string& p_strPropiedad) {
    // The three lists stand for the concept, the exercise and the period; the boxes are found
    // through their bindings.
    const std::string* kListas[3] = {&m_familia.strConcepto, &m_familia.strEjercicio,
                                     &m_familia.strPeriodo};
    // The position in kListas is also the index of the combo box, so the two orders must match.
    // Only the incoming property is put in upper case, so the family's names must be in upper case
    // to be found.
    for (int32_t i = 0; i < 3; ++i)
        if (text::UCase(p_strPropiedad) == *kListas[i]) {
            platform::silently([&] { cbo(i).SetFocus(); });
            return;
        }
    servicio(VARGLOBAL().objGestorPantallas)
        .Enfocar(m_familia.strObjeto, p_strPropiedad, *this, strForm);
}

void VentanaCabecera::cmd_Click(int32_t p_intIndex) {
    Operation op("cmd_click");
    // Every index but 0 closes the window without saving, and booAceptar stays false.
    if (p_intIndex != 0) {
        op.step([&] { Unload(); });
        return;
    }
    auto datos = Collection::make();
    op.step([&] { PAN_MEM(*datos); });
    std::string strCampo;
    // Both results start as false, so a step that ends before assigning them stops the accept
    // instead of saving or closing.
    bool booValido = false;
    op.step([&] {
        booValido = servicio(m_objDocumento)
                        .booValidar(*datos->Item(m_familia.strObjeto).toCollection(), strIdioma,
                                    strCampo, strForm);
    });
    if (!booValido) {
        // A failed check leaves the window open with what was typed and moves the focus to the
        // property it named, if it named one.
        if (!text::Trim(strCampo).empty()) op.step([&] { Enfocar(text::Trim(strCampo)); });
        return;
    }
    bool booGuardado = false;
    op.step([&] {
        booGuardado = servicio(m_objDocumento)
                          .booMEM_BAS(*datos, strIdioma, m_familia.strConexion, booAlta, false);
    });
    // When the save fails the window also stays open, so the user can try again or cancel.
    if (!booGuardado) return;
    // Set before unloading, so that whoever reads it once the window has closed finds the final
    // answer.
    booAceptar = true;
    op.step([&] { Unload(); });
}

}  // namespace attached
}  // namespace korva

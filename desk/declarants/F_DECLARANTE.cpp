/*
 * Builds and runs the window that enters or edits one declarant. Form_Load binds the controls,
 * puts a blank declarant in colDatos when the caller left it empty, and shows the data through
 * MEM_PAN. While the user edits, leaving a box runs its own check and then Normalizar, which reads
 * the screen and writes it back. Accept reads the screen into a new set with PAN_MEM, validates
 * it, saves it and only then publishes the results and unloads. The caller has to set strIdioma
 * and colDatos before showing the window, because Form_Load uses both.
 */
#include "desk/declarants/F_DECLARANTE.h"

#include "base/clsValNIF.h"
#include "catalog/clsgestorObjetos.h"
#include "checks/clsGesVal110.h"
#include "common/ctlTextBox.h"
#include "desk/B_Utilidades_Comun.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/declarants/clsDeclarante.h"
#include "platform/core/convert.h"
#include "platform/db/sql.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/centrado.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace desk {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::CollectionPtr;

namespace {

// Title of the message about a duplicate tax id; cmdL_Click also hands it to the pick list.
const std::string kAutoridad = "Oskariko Valdo Konseria";

CollectionPtr Lista(const std::string& p_strNombre) {
    return globals().colListas->Item(p_strNombre).toCollection();
}

// The text form of the number at the start of a text ("12 B" gives "12").
std::string strNumero(const std::string& p_strTexto) {
    // Val gives 0 for a text that does not start with a number, so "B" comes back as "0"; PAN_MEM
    // turns that into an empty PORTAL.
    return platform::numberToString(platform::Val(p_strTexto));
}

// The heading list of a section: "LISTA_EPIGRAFES_" and the section for 1, 2 and 3.
std::string strListaEpigrafes(const std::string& p_strSeccion) {
    const std::string strSeccion = text::Trim(p_strSeccion);
    if (strSeccion == "1" || strSeccion == "2" || strSeccion == "3")
        return "LISTA_EPIGRAFES_" + strSeccion;
    // Any other section, such as "0" or a blank one, has no list of its own. ComprobarEpigrafe
    // then skips the lookup, and cmdL_Click falls back to the general list.
    return {};
}

// Geometry of the form, in twips.
constexpr double kAnchoMarco = 8400;
constexpr double kAltoMarco = 5900;
constexpr double kAltoCaja = 300;
constexpr double kAltoBoton = 450;

}  // namespace

F_DECLARANTE::F_DECLARANTE()
    : Form("F_DECLARANTE", ui::FormOptions{true, ui::vbFixedSingle}),
      colDatos(Collection::make()),
      objDeclarante(std::make_unique<clsDeclarante>()) {
    platform::silently([&] { Construir(); });
}

// Defined here because the header only declares clsDeclarante, and the unique_ptr needs the
// complete type to delete it.
F_DECLARANTE::~F_DECLARANTE() = default;

// Moves the focus to the control bound to the property that booValidar reported as wrong.
void F_DECLARANTE::EnfocarPropiedad(const std::string& p_strPropiedad) {
    // A property that no control of this screen shows (the address) has nothing to focus.
    clsGestorPantallas& pantallas = *globals().objGestorPantallas;
    const auto interfaz = pantallas.Interfaces->Item(strNombre).as<clsInterfazPantalla>();
    if (interfaz->Controles->Exists(
            clsGestorPantallas::strClaveCampoInterfaz("DECLARANTE", p_strPropiedad)))
        pantallas.Enfocar("DECLARANTE", p_strPropiedad, *this, strNombre);
}

// Box 0 is the tax id, 1 the name, 13 the section, 14 the heading, 15 its description and 16 to 19
// the parts of the bank account. The cast to a reference throws when the control is not a
// ctlTextBox.
ctlTextBox& F_DECLARANTE::txt(int32_t p_intIndex) const {
    return dynamic_cast<ctlTextBox&>(control("txt", p_intIndex));
}

// Creates the controls with fixed indexes. The handlers choose their work by these numbers (0, 13
// and 14 for boxes, 3 and 4 for list buttons), so renumbering a control means changing the
// handlers too.
void F_DECLARANTE::Construir() {
    setCaption("Declarante_");
    setWidth(kAnchoMarco + 400);
    setHeight(kAltoMarco + 2 * kAltoBoton + 500);
    // The form has to see keys before the focused box does, or Form_KeyPress could not turn Enter
    // into Tab.
    setKeyPreview(true);
    auto& menu = add<ui::Menu>("mnuVacio");
    menu.setVisible(false);
    m_Fra = &add<ui::Frame>("Fra", 0);
    m_Fra->Move(100, 100, kAnchoMarco, kAltoMarco);
    auto etiqueta = [&](const char* nombre, int32_t i, const std::string& caption, double x,
                        double y, double w, ui::Control* dentro) {
        auto& l = add<ui::Label>(nombre, i, dentro);
        l.Move(x, y, w, kAltoCaja);
        l.setCaption(caption);
    };
    auto caja = [&](int32_t i, double x, double y, double w, ui::Control* dentro) {
        auto& c = add<ctlTextBox>("txt", i, dentro);
        c.Move(x, y, w, kAltoCaja);
        // The handlers capture the index by value because they run long after this function has
        // returned.
        c.onChange = [this, i] { txt_Change(i); };
        c.onLostFocus = [this, i] { txt_LostFocus(i); };
    };
    // A list button, made right after its box: the focus reaches it from the box with Tab.
    auto boton = [&](int32_t i, double x, double y) {
        auto& b = add<ui::CommandButton>("cmdL", i, m_Fra);
        b.Move(x, y, 300, kAltoCaja);
        b.setCaption("...");
        b.onClick = [this, i] { cmdL_Click(i); };
    };
    etiqueta("lblTitulo", 0, "Datos del declarante_", 120, 150, 6000, m_Fra);
    auto& escudo = add<ui::Image>("imgEscudo", -1, m_Fra);
    escudo.Move(7500, 100, 600, 600);

    etiqueta("lbl", 0, "Nif_", 120, 900, 3200, m_Fra);
    caja(0, 3400, 900, 1500, m_Fra);
    etiqueta("lbl", 1, "Apellidos y Nombre o Razón Social_", 120, 1300, 3200, m_Fra);
    caja(1, 3400, 1300, 4800, m_Fra);
    etiqueta("lbl", 2, "Situación Tributaria_", 120, 1700, 3200, m_Fra);
    auto& chk = add<ui::CheckBox>("chk", 0, m_Fra);
    chk.Move(3400, 1700, 3000, kAltoCaja);
    chk.setCaption("Gran Empresa_");

    etiqueta("lbl", 13, "Actividad Principal_", 120, 2200, 3000, m_Fra);
    etiqueta("lbl", 14, "Sección_", 120, 2550, 1000, m_Fra);
    caja(13, 1200, 2550, 500, m_Fra);
    // List button 4 belongs to the section and 3 to the heading; cmdL_Click treats 3 as the
    // heading and anything else as the section.
    boton(4, 1750, 2550);
    etiqueta("lbl", 15, "Epígrafe_", 2300, 2550, 1000, m_Fra);
    caja(14, 3300, 2550, 1000, m_Fra);
    boton(3, 4350, 2550);
    etiqueta("lbl", 16, "Descripción_", 120, 2950, 1000, m_Fra);
    caja(15, 1200, 2950, 7000, m_Fra);

    auto& banco = add<ui::Frame>("Fra", 1, m_Fra);
    banco.Move(120, 3400, kAnchoMarco - 240, 1750);
    etiqueta("lbl", 18, "Domicialización Bancaria _", 120, 200, 4000, &banco);
    // Left edges and widths of the four account boxes, with 130 twips between them: the third
    // starts at 2580, is 550 wide and ends at 3130, and the fourth starts at 3260.
    const double kX[4] = {120, 1350, 2580, 3260};
    const double kAncho[4] = {1100, 1100, 550, 1700};
    const char* kCaptions[4] = {"Código_", "Suc_", "DC_", "Cuenta_"};
    for (int32_t i = 0; i < 4; ++i) {
        etiqueta("lbl", 19 + i, kCaptions[i], kX[i], 550, kAncho[i], &banco);
        // The position in the arrays gives the index: i = 2 makes box 18 under label 21.
        caja(16 + i, kX[i], 850, kAncho[i], &banco);
    }
    etiqueta("lbl", 17, "Sólo se podran domicializar...", 120, 1300, kAnchoMarco - 500, &banco);

    const char* kBotones[2] = {"&Aceptar_", "&Cancelar"};
    for (int32_t i = 0; i < 2; ++i) {
        m_Cmd[i] = &add<ui::CommandButton>("Cmd", i, m_Fra);
        // The top is 5900 - 450 - 150 = 5300, just below the bank frame, which ends at 3400 + 1750
        // = 5150. The buttons start at 5500 and 6900.
        m_Cmd[i]->Move(5500 + i * 1400, kAltoMarco - kAltoBoton - 150, 1300, kAltoBoton);
        m_Cmd[i]->setCaption(kBotones[i]);
        m_Cmd[i]->onClick = [this, i] { Cmd_Click(i); };
    }
    // Escape then acts as a click on Cancel.
    m_Cmd[1]->setCancel(true);
}

// The screen and its bindings come first, since enabling, disabling and MEM_PAN all find the
// controls through them.
void F_DECLARANTE::Form_Load() {
    platform::Operation op("Carga de Pantalla");
    VarGlobal& g = globals();
    op.step([&] {
        platform::required(g.objGestorPantallas)
            .booInicializarPantalla(strNombre, *this, strIdioma, false);
    });
    op.step([&] {
        g.objGestorPantallas->InicializarInterfaz(*this, *g.objGestorObjetos, strNombre, strIdioma);
    });
    // Until this is set, txt_LostFocus returns without checking or normalising anything.
    booActivo = true;
    op.step([&] {
        if (colDatos->Count() > 0) {
            // A stored declarant's tax id changes only through the list's change command.
            g.objGestorPantallas->DesHabilitar("DECLARANTE", "NIF", *this, strNombre);
        } else {
            // With nothing to edit, a blank declarant takes the place of the loaded one, so that
            // PAN_MEM and MEM_PAN find "DECLARANTE" in both cases. booAlta later tells booMEM_BAS
            // that this is a new record and sends the first focus to the tax id.
            auto declarante = Collection::make();
            objDeclarante->booNuevo(*declarante);
            colDatos->Add(declarante, "DECLARANTE");
            booAlta = true;
        }
    });
    // Disabled as a starting state; MEM_PAN, which follows, enables it again when section and
    // heading both read as zero.
    op.step(
        [&] { g.objGestorPantallas->DesHabilitar("DECLARANTE", "ACT_PRAL", *this, strNombre); });
    op.step([&] { MEM_PAN(*colDatos); });
}

void F_DECLARANTE::Form_Activate() {
    // A window can be activated many times, but the first focus is chosen once, so that coming
    // back from another window does not move the cursor. An existing declarant starts at the name
    // because its tax id is disabled.
    if (booActivado) return;
    platform::silently([&] {
        booActivado = true;
        globals().objGestorPantallas->Enfocar("DECLARANTE", booAlta ? "NIF" : "NOMBRE", *this,
                                              strNombre);
    });
}

// Copies the loaded declarant, lays the screen's values over it and then corrects the derived
// fields. The corrections come after the transfer because they work on what it has just written.
// colDatos must already hold "DECLARANTE", which Form_Load ensures.
bool F_DECLARANTE::PAN_MEM(Collection& p_colDatos) {
    platform::Operation op("PAN->MEM");
    bool booTransferido = false;
    VarGlobal& g = globals();
    clsgestorObjetos& objetos = *g.objGestorObjetos;
    auto declarante = Collection::make();
    // The declarant starts as the one loaded, so that what no control shows (the address,
    // the telephone) is saved as it was.
    op.step([&] {
        objetos.booCopiarObjeto("DECLARANTE", *colDatos->Item("DECLARANTE").toCollection(),
                                *declarante);
        // Added before the transfer, so that the bindings find the object in the set; the later
        // steps go on changing it through the same pointer.
        p_colDatos.Add(declarante, "DECLARANTE");
    });
    op.step([&] {
        booTransferido =
            g.objGestorPantallas->Interfaces->Item(strNombre).as<clsInterfazPantalla>()->booPAN_MEM(
                *this, p_colDatos, objetos, strIdioma);
    });
    op.step([&] {
        const std::string strProvincia = declarante->Item("PROVINCIA").toString();
        int32_t lngCodigo = 0;
        bool booEncontrada = false;
        // Only booEncontrada decides here: a province that is not in the list stores code 0 and
        // does not make PAN_MEM fail.
        g.objGestorValidaciones->booValidarProvincia(Lista("PROVINCIAS"), strProvincia,
                                                     booEncontrada, strIdioma, lngCodigo);
        objetos.AsignarValor("DECLARANTE", "PRO_COD", booEncontrada ? lngCodigo : 0, *declarante);
    });
    op.step([&] {
        // Keeps just the leading number: "12 B" becomes "12", while "B" or "0" becomes empty.
        std::string strPortal = strNumero(declarante->Item("PORTAL").toString());
        if (strPortal == "0") strPortal.clear();
        objetos.AsignarValor("DECLARANTE", "PORTAL", strPortal, *declarante);
    });
    op.step([&] {
        objetos.AsignarValor(
            "DECLARANTE", "CP",
            QM480_MAIN::strFormatearCodigoPostal(declarante->Item("CP").toString()), *declarante);
    });
    op.step([&] {
        // Section "0" has no headings, so the heading is forced to five zeros whatever the box
        // held.
        if (declarante->Item("ACT_CLA").toString() == "0")
            objetos.AsignarValor("DECLARANTE", "ACT_EPI", std::string("00000"), *declarante);
    });
    return op.ok() && booTransferido;
}

// Shows a declarant on the screen and sets the state that depends on it. The postal code is
// completed in the given set itself, so the caller's data can change.
void F_DECLARANTE::MEM_PAN(Collection& p_colDatos) {
    platform::Operation op("MEM->PAN");
    VarGlobal& g = globals();
    op.step([&] {
        Collection& declarante = *p_colDatos.Item("DECLARANTE").toCollection();
        // A short code is completed as the save completes it, so that showing a declarant
        // and saving it again keeps its code.
        const std::string strCP = declarante.Item("CP").toString();
        const std::string strCompleto = clsDeclarante::strCompletarCodigoPostal(strCP);
        if (strCompleto != strCP)
            g.objGestorObjetos->AsignarValor("DECLARANTE", "CP", strCompleto, declarante);
    });
    op.step([&] {
        g.objGestorPantallas->Interfaces->Item(strNombre).as<clsInterfazPantalla>()->booMEM_PAN(
            *this, p_colDatos, *g.objGestorObjetos, strIdioma);
    });
    op.step([&] {
        // Val reads an empty box and "00000" alike as 0, so ACT_PRAL is open only while neither a
        // section nor a heading is given.
        if (platform::Val(txt(14).Text()) == 0 && platform::Val(txt(13).Text()) == 0)
            g.objGestorPantallas->Habilitar("DECLARANTE", "ACT_PRAL", *this, strNombre);
        else
            g.objGestorPantallas->DesHabilitar("DECLARANTE", "ACT_PRAL", *this, strNombre);
    });
    // Reset last, because filling the boxes can run txt_Change, which sets these flags as if the
    // user had typed.
    booCambios = false;
    booNifCambiado = false;
}

// Index 1 cancels and any other index accepts. Cancelling leaves booAceptar false, which tells the
// caller that nothing was saved.
void F_DECLARANTE::Cmd_Click(int32_t p_intIndex) {
    platform::Operation op("Acción");
    booAceptar = false;
    if (p_intIndex == 1) {
        op.step([&] { Unload(); });
        return;
    }
    // Lets waiting events, such as the lost focus of the last box, be handled before the screen is
    // read.
    ui::DoEvents();
    // A fresh set takes the values, so colDatos keeps the loaded declarant when validation or
    // saving fails and the next attempt starts from it again.
    auto datos = Collection::make();
    op.step([&] {
        if (!PAN_MEM(*datos)) op.failSilently();
    });
    op.stepIfOk([&] {
        std::string strProp;
        // A copy is passed, so that the validation cannot change the window's own language.
        std::string strIdiomaValidacion = strIdioma;
        if (!objDeclarante->booValidar(*datos, strProp, strIdiomaValidacion)) {
            op.failSilently();
            // The window stays open after a refusal; the focus moves only if the validation named
            // a property.
            if (!text::Trim(strProp).empty()) EnfocarPropiedad(text::Trim(strProp));
        }
    });
    op.stepIfOk([&] {
        if (!objDeclarante->booMEM_BAS(*datos, booAlta, strIdioma, false)) op.failSilently();
    });
    // Both results must be in place before Unload: Form_Unload clears booActivo, and the caller
    // reads them as soon as its wait ends.
    colDatosGrabados = op.ok() ? datos : nullptr;
    if (!op.ok()) return;
    booAceptar = true;
    op.step([&] { Unload(); });
}

void F_DECLARANTE::txt_Change(int32_t p_intIndex) {
    platform::silently([&] {
        booCambios = true;
        if (p_intIndex == 0) booNifCambiado = true;
        // The heading's list button shows only for a nonzero section: "3" shows it, "0" or an
        // empty box hides it.
        if (p_intIndex == 13) control("cmdL", 3).setVisible(platform::Val(txt(13).Text()) != 0);
    });
}

void F_DECLARANTE::ComprobarNif() {
    ctlTextBox& caja = txt(0);
    clsValNIF objNif;
    objNif.booAutoFormato(true);
    objNif.strValor(caja.Text());
    // The formatted number goes back into the box first, so the query below looks for the same
    // form that the user sees.
    caja.setText(objNif.strValor());
    Collection filas;
    const std::string strSQL =
        "SELECT NIF FROM DECLARANTES WHERE NIF = " + platform::db::sqlText(caja.Text());
    if (globals().objBDEscritura->booRecuperarDatosSQL(strSQL, filas, false) && filas.Count() > 0) {
        ui::MsgBox(QM480_MAIN::ObtenerMensaje("CLS", 3, strIdioma).toString(), ui::vbInformation,
                   kAutoridad);
        // A number that already belongs to a declarant is removed and the focus returns to the
        // box, so another one has to be typed.
        caja.setText("");
        caja.Enfocar();
    }
}

// Checks the section and keeps ACT_PRAL and the heading in step with it. ACT_PRAL is open for
// section 0 and closed for the others.
void F_DECLARANTE::ComprobarSeccion() {
    ctlTextBox& seccion = txt(13);
    bool booEncontrada = false;
    std::string strCodigo;
    if (!globals().objGestorValidaciones->booValidarSeccion(Lista("SECCIONES"), seccion.Text(),
                                                            booEncontrada, strIdioma, strCodigo) ||
        !booEncontrada) {
        // A failed check and an unknown section are treated alike: the box is emptied and the
        // heading is left as it was.
        seccion.setText("");
        return;
    }
    if (platform::Val(seccion.Text()) == 0) {
        txt(14).setText("00000");
        txt(15).setText("");
        globals().objGestorPantallas->Habilitar("DECLARANTE", "ACT_PRAL", *this, strNombre);
    } else {
        globals().objGestorPantallas->DesHabilitar("DECLARANTE", "ACT_PRAL", *this, strNombre);
    }
    // A changed section drops the heading.
    if (booCambios) {
        // Normalizar clears booCambios each time a box is left, so just passing through an
        // unchanged section keeps its heading.
        txt(14).setText("");
        txt(15).setText("");
    }
}

void F_DECLARANTE::ComprobarEpigrafe() {
    ctlTextBox& epigrafe = txt(14);
    ctlTextBox& descripcion = txt(15);
    const std::string strSeccion = text::Trim(txt(13).Text());
    const std::string strLista = strListaEpigrafes(strSeccion);
    if (strLista.empty()) {
        if (strSeccion == "0") {
            // Section 0 accepts only zeros as heading, in five digits as PAN_MEM writes them or
            // six as cmdL_Click does.
            if (epigrafe.Text() != "00000" && epigrafe.Text() != "000000") epigrafe.setText("");
            descripcion.setText("");
        }
        return;
    }
    CollectionPtr lista = Lista(strLista);
    bool booEncontrado = false;
    int32_t lngCodigo = 0;
    if (!globals().objGestorValidaciones->booValidarEpigrafe(lista, epigrafe.Text(), booEncontrado,
                                                             strIdioma, lngCodigo) &&
        !booEncontrado) {
        epigrafe.setText("");
        descripcion.setText("");
    }
    std::string strDescripcion;
    // The description always comes from the list and not from what was typed: the first entry
    // whose code equals the box's text supplies it, and no match leaves it empty.
    for (const auto& entrada : *lista) {
        const Collection& e = *entrada.toCollection();
        if (e.Item("CODIGO").toString() == epigrafe.Text()) {
            // Language "C" takes DES_CAS; every other value takes DES_EUS.
            strDescripcion = e.Item(strIdioma == "C" ? "DES_CAS" : "DES_EUS").toString();
            break;
        }
    }
    descripcion.setText(strDescripcion);
}

// Uses a temporary set, so colDatos is not touched. The boxes end up showing the values with the
// same corrections that Accept applies, and MEM_PAN leaves booCambios false, so the next box
// starts clean.
void F_DECLARANTE::Normalizar() {
    if (!booCambios) return;
    Collection datos;
    PAN_MEM(datos);
    MEM_PAN(datos);
}

void F_DECLARANTE::txt_LostFocus(int32_t p_intIndex) {
    if (!booActivo) return;
    platform::silently([&] {
        if (p_intIndex == 0 && booNifCambiado) {
            // Has its own guard so that booNifCambiado is cleared even when the check fails;
            // otherwise the same number would be checked again each time the box is left.
            platform::silently([&] { ComprobarNif(); });
            booNifCambiado = false;
        } else if (p_intIndex == 13) {
            ComprobarSeccion();
        } else if (p_intIndex == 14) {
            ComprobarEpigrafe();
        }
    });
    // Kept apart from the checks above, so that a failure in one of them does not prevent the
    // round trip.
    platform::silently([&] { Normalizar(); });
}

void F_DECLARANTE::cmdL_Click(int32_t p_intIndex) {
    platform::Operation op("");
    op.step([&] {
        VarGlobal& g = globals();
        const bool booEpigrafes = p_intIndex == 3;
        const std::string strPropiedad = booEpigrafes ? "ACT_EPI" : "ACT_CLA";
        std::string strLista = "SECCIONES";
        if (booEpigrafes) {
            // The choice is limited to the headings of the section in the box; without a section
            // from 1 to 3 the general list is offered.
            strLista = strListaEpigrafes(txt(13).Text());
            if (strLista.empty()) strLista = "EPIGRAFES";
        }
        std::string strCodigo, strDescripcion;
        if (!g.objGestorPantallas->booDesplegarListaDescripciones(*Lista(strLista), strIdioma,
                                                                  strCodigo, strDescripcion,
                                                                  kAutoridad, 0, 0, true, "", ""))
            return;
        ui::Control* control = nullptr;
        if (!g.objGestorPantallas->booObtenerReferenciaControl(*this, strNombre, "DECLARANTE",
                                                               strPropiedad, control) ||
            !control)
            return;
        if (booEpigrafes) {
            txt(14).setText(strCodigo);
            txt(15).setText(strDescripcion);
        } else {
            control->setText(strCodigo);
            // The old heading belongs to the previous section, so it goes. The zeros for section 0
            // have to be written after this.
            txt(14).setText("");
            txt(15).setText("");
            // Only the opening of ACT_PRAL happens here; for a nonzero section ComprobarSeccion
            // closes it when the section box is left.
            if (platform::Val(strCodigo) == 0) {
                g.objGestorPantallas->Habilitar("DECLARANTE", "ACT_PRAL", *this, strNombre);
                txt(14).setText("000000");
            }
        }
        if (auto* caja = dynamic_cast<ctlTextBox*>(control)) caja->strCodigo(strCodigo);
        // With the focus on the filled box, leaving it runs the same checks as a typed value.
        control->SetFocus();
    });
}

void F_DECLARANTE::Form_Resize() {
    platform::Operation op("Carga...");
    op.step([&] { screens::CentrarMarco(*m_Fra, Width(), Height(), m_Cmd[0]->Height()); });
}

void F_DECLARANTE::Form_KeyPress(int16_t& keyAscii) {
    platform::silently([&] {
        // Enter moves on like Tab, which also makes the box lose the focus and so be checked.
        if (keyAscii == 13) B_Utilidades_Comun::EnviarTecla_Tab(keyAscii);
    });
}

// Ends the caller's wait and stops txt_LostFocus from working on a window that is closing.
void F_DECLARANTE::Form_Unload(int32_t&) { booActivo = false; }

}  // namespace desk
}  // namespace korva

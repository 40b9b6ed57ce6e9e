/*
 * Builds a window with two groups of person boxes and an optional bank row, fills it, and stores
 * what was typed. On loading, the boxes take the collections handed in if the document has not
 * been stored yet, and otherwise the values the document reads from the database. Accepting copies
 * the boxes into a fresh collection, has the document validate it, and then stores the taxpayer,
 * the representative if there is one, and the document's own values, in that order. Inicializar
 * must run before the window is loaded, because the loading steps use the document pointer, the
 * names and the collections it sets.
 */
#include "attached/documents/F_PERSONAS.h"

#include "attached/documents/PRINCIPAL.h"
#include "attached/documents/VARGLOBAL.h"
#include "attached/documents/clsDocumentoAdjunto.h"
#include "attached/documents/servicios_documento.h"
#include "base/General.h"
#include "base/clsValNIF.h"
#include "catalog/clsgestorObjetos.h"
#include "common/B_Utilidades_Comun.h"
#include "common/ctlTextBox.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
// The namespace is inline, so its names can also be used directly from korva.
inline namespace attached {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::Operation;
using platform::Variant;

namespace {

// One person value: key, design caption, the taxpayer's box and label, the representative's
// box and label, and its place inside the frame.
struct Casilla {
    const char* clave;
    const char* titulo;
    int tBox, tLbl, rBox, rLbl;
    double left, top, width;
};
// The box indexes here and the four of the bank row fill m_txt from 0 to 27, and the label indexes
// with number 20 fill m_lbl from 0 to 24. An index used twice would overwrite a pointer and leave
// another slot null. The positions serve both frames, since they are relative to the frame.
constexpr Casilla kCasillas[] = {
    {"NIF", "NIF_", 4, 0, 14, 19, 240, 480, 1575},
    {"NOM", "Apellidos y nombre_", 5, 1, 15, 18, 1920, 480, 6495},
    {"VIA", "Domicilio Fiscal:", 6, 2, 16, 17, 240, 1080, 4095},
    {"NUM", "Nº portal_", 7, 3, 17, 16, 4440, 1080, 735},
    {"ESC", "Escalera_", 24, 21, 26, 23, 5280, 1080, 615},
    {"PISO", "Piso_", 8, 4, 18, 15, 6000, 1080, 735},
    {"PTA", "Puerta_", 25, 22, 27, 24, 6840, 1080, 615},
    {"CPO", "Cod.Postal_", 9, 5, 19, 14, 7560, 1080, 855},
    {"MUN", "Municipio_", 10, 6, 20, 13, 240, 1680, 1575},
    {"PRO", "Provincia_", 11, 7, 21, 12, 1920, 1680, 1575},
    {"TEL", "Teléfono_", 12, 8, 22, 11, 3600, 1680, 1575},
    {"EMAIL", "e-mail_", 13, 9, 23, 10, 5280, 1680, 3135},
};
constexpr double kBanco = 450;     // the height of the bank-account row
constexpr double kDerecha = 8580;  // the right edge of the labels inside the frames

}  // namespace

// Creates the controls at their full size, bank row included, with design captions; Form_Load
// applies the screen's texts and takes the row away when it is not wanted.
F_PERSONAS::F_PERSONAS() : Form("F_PERSONAS", ui::FormOptions{false, ui::vbFixedSingle}) {
    setCaption("Recurso de reposición_");
    // The form must see a key before the focused box does, or Form_KeyPress could not handle
    // Enter.
    setKeyPreview(true);
    setWidth(8865 + 90);
    setHeight(5760 + 400);
    // The frames are numbered from 1, so slot 0 of m_fra stays null and fra(0) must not be used.
    m_fra[1] = &add<ui::Frame>("fra", 1);
    m_fra[1]->Move(120, 120, 8655, 2655);
    m_fra[1]->setCaption("Recurrente_");
    m_fra[2] = &add<ui::Frame>("fra", 2);
    m_fra[2]->Move(120, 2880, 8655, 2175);
    m_fra[2]->setCaption("Representante_");
    // Boxes in tab order: the taxpayer, the bank row, the representative.
    auto caja = [&](int i, ui::Frame* frame, double left, double top, double width) {
        m_txt[i] = &add<ctlTextBox>("txt", i, frame);
        m_txt[i]->Move(left, top, width, 195);
        // The index is captured by value because the handler runs long after this call has ended.
        m_txt[i]->onLostFocus = [this, i] { txt_LostFocus(i); };
    };
    auto etiqueta = [&](int i, ui::Frame* frame, const char* titulo, double left, double top,
                        double width) {
        m_lbl[i] = &add<ui::Label>("lbl", i, frame);
        m_lbl[i]->Move(left, top, width, 255);
        m_lbl[i]->setCaption(titulo);
    };
    // A label takes the room up to the next box of its row, or to the frame's edge.
    auto ancho = [](const Casilla& c) {
        double siguiente = kDerecha;
        for (const Casilla& o : kCasillas)
            if (o.top == c.top && o.left > c.left && o.left < siguiente) siguiente = o.left;
        return siguiente - c.left - 45;
    };
    // Each label is placed 240 above its box, so a box at 480 has its label at 240.
    for (const Casilla& c : kCasillas) {
        etiqueta(c.tLbl, m_fra[1], c.titulo, c.left, c.top - 240, ancho(c));
        caja(c.tBox, m_fra[1], c.left, c.top, c.width);
    }
    etiqueta(20, m_fra[1], "Datos bancarios_", 240, 2040, kDerecha - 240);
    const double kBancoLeft[4] = {240, 1080, 1920, 2400}, kBancoWidth[4] = {735, 735, 375, 1815};
    // Boxes 0 to 3 are the bank account; Form_Load shows or hides exactly this range together with
    // label 20.
    for (int i = 0; i < 4; ++i) caja(i, m_fra[1], kBancoLeft[i], 2280, kBancoWidth[i]);
    for (const Casilla& c : kCasillas) {
        etiqueta(c.rLbl, m_fra[2], c.titulo, c.left, c.top - 240, ancho(c));
        caja(c.rBox, m_fra[2], c.left, c.top, c.width);
    }
    const double kLeft[2] = {6320, 7560};
    for (int32_t i = 0; i < 2; ++i) {
        m_cmd[i] = &add<ui::CommandButton>("cmd", i);
        m_cmd[i]->Move(kLeft[i], 5160, 1215, 495);
        m_cmd[i]->setCaption(i == 0 ? "&Aceptar_" : "&Cancelar_");
        m_cmd[i]->onClick = [this, i] { cmd_Click(i); };
    }
}

F_PERSONAS::~F_PERSONAS() = default;

// Only stores the configuration and touches no control, so it has to come before the load, which
// reads all of it.
void F_PERSONAS::Inicializar(clsDocumentoAdjunto& p_objClase_, const std::string& p_strObjeto_,
                             const std::string& p_strIdioma_, bool p_booAlta_,
                             const std::string& p_strConPer_, const std::string& p_strConRep_,
                             const std::string& p_strConMod_, const std::string& p_strNombre_,
                             const std::string& p_strCabPer_, const std::string& p_strCabRep_,
                             bool p_booDatosBancarios_, platform::CollectionPtr p_colRecurrente_,
                             platform::CollectionPtr p_colRepresentante_) {
    // Only the address is kept, so the document must outlive the window.
    p_objClase = &p_objClase_;
    p_strObjeto = p_strObjeto_;
    p_strIdioma = p_strIdioma_;
    p_booAlta = p_booAlta_;
    p_strConPer = p_strConPer_;
    p_strConRep = p_strConRep_;
    p_strConMod = p_strConMod_;
    p_strNombre = p_strNombre_;
    p_strCabPer = p_strCabPer_;
    p_strCabRep = p_strCabRep_;
    p_booDatosBancarios = p_booDatosBancarios_;
    // A null collection becomes an empty one, which lets the later code call Count and Find
    // without testing the pointer.
    p_colRecurrente = p_colRecurrente_ ? p_colRecurrente_ : Collection::make();
    p_colRepresentante = p_colRepresentante_ ? p_colRepresentante_ : Collection::make();
}

// Derives the long form's arguments from the document's family. The last two connections are those
// of the taxpayer and the representative, so the list needs at least two entries. The document's
// own connection is the first for an appeal and the second for other kinds.
void F_PERSONAS::Inicializar(clsDocumentoAdjunto& p_objClase_, const std::string& p_strIdioma_,
                             bool p_booAlta_, platform::CollectionPtr p_colRecurrente_,
                             platform::CollectionPtr p_colRepresentante_) {
    const auto& f = p_objClase_.familia();
    const size_t n = f.conexiones.size();
    // Cutting the three letters of NIF off the property name leaves the prefix shared by that
    // person's properties: RECU_REC_NIF gives RECU_REC_, to which NOM or CPO is added later.
    const std::string strCabPer = text::Left(f.strNIF, text::Len(f.strNIF) - 3);
    const std::string strCabRep =
        text::Left(f.strNIFRepresentante, text::Len(f.strNIFRepresentante) - 3);
    Inicializar(p_objClase_, f.strObjeto, p_strIdioma_, p_booAlta_, f.conexiones[n - 2],
                f.conexiones[n - 1], f.booRecurso ? f.conexiones[0] : f.conexiones[1],
                f.strPantallaPersonas, strCabPer, strCabRep, f.booRecurso, p_colRecurrente_,
                p_colRepresentante_);
}

// The screen and its interface are set up before the values are shown, because MEM_PAN takes the
// interface by the window's name. The layout is adjusted in between.
void F_PERSONAS::Form_Load() {
    Operation op("Form Load");
    op.step([&] {
        servicio(VARGLOBAL().objGestorPantallas)
            .booInicializarPantalla(p_strNombre, *this, p_strIdioma, false);
    });
    op.step([&] {
        servicio(VARGLOBAL().objGestorPantallas)
            .InicializarInterfaz(*this, servicio(VARGLOBAL().objGestorObjetos), p_strNombre,
                                 p_strIdioma);
    });
    // Without the bank row everything below it moves up by 450. With the constructor's sizes the
    // first frame shrinks from 2655 to 2205, the second moves from 2880 to 2430 and the buttons
    // from 5160 to 4710. The four changes belong together, or a gap or an overlap would appear.
    op.step([&] {
        if (p_booDatosBancarios) return;
        m_fra[1]->setHeight(m_fra[1]->Height() - kBanco);
        m_fra[2]->setTop(m_fra[2]->Top() - kBanco);
        for (auto* b : m_cmd) b->setTop(b->Top() - kBanco);
        setHeight(Height() - kBanco);
    });
    op.step([&] {
        m_lbl[20]->setVisible(p_booDatosBancarios);
        for (int i = 0; i < 4; ++i) m_txt[i]->setVisible(p_booDatosBancarios);
    });
    op.step([&] { MEM_PAN(); });
}

void F_PERSONAS::Form_KeyPress(int16_t& p_intKeyAscii) {
    platform::silently([&] {
        // 13 is the Enter key.
        if (p_intKeyAscii == 13) B_Utilidades_Comun::EnviarTecla_Tab(p_intKeyAscii);
    });
}

void F_PERSONAS::MEM_PAN() {
    Operation op("MEM->PAN");
    // A taxpayer handed in by the main program keeps its tax id; an empty one can be typed.
    op.step([&] {
        // Find gives a pointer that is null when the key is absent, so the three conditions must
        // keep this order. The lock applies to new and reopened documents alike.
        const Variant* nif = p_colRecurrente->Find("NIF");
        if (p_colRecurrente->Count() > 0 && nif && !text::Trim(nif->toString()).empty())
            m_txt[4]->setEnabled(false);
    });
    op.step([&] {
        // A document not yet stored has nothing to read back, so the boxes come from the
        // collections. An empty collection is skipped and leaves its boxes as they are.
        if (p_objClase->booPrimeraVez) {
            if (p_colRecurrente->Count() > 0) CargarDatosPersona(false);
            if (p_colRepresentante->Count() > 0) CargarDatosPersona(true);
            return;
        }
        // For a stored document booBAS_MEM fills the collection first, and the screen interface
        // then copies it to the boxes.
        auto datos = Collection::make();
        p_objClase->booBAS_MEM(*datos);
        servicio(VARGLOBAL().objGestorPantallas)
            .Interfaces->Item(p_strNombre)
            .as<clsInterfazPantalla>()
            ->booMEM_PAN(*this, *datos, servicio(VARGLOBAL().objGestorObjetos), p_strIdioma);
    });
}

// Shows one person's values by joining the person's prefix to each key, so the same key list
// serves both frames: RECU_REC_ and NOM address the taxpayer's name, RECU_REP_ and NOM the
// representative's.
void F_PERSONAS::CargarDatosPersona(bool p_booRepresentante) {
    Operation op("Cargar datos persona");
    Collection& col = p_booRepresentante ? *p_colRepresentante : *p_colRecurrente;
    const std::string& prefijo = p_booRepresentante ? p_strCabRep : p_strCabPer;
    for (int i = 0; i < PRINCIPAL::kNumClavesPersona; ++i) {
        const std::string clave = PRINCIPAL::clavesPersona()[i];
        // Declared inside the loop so that a key that cannot be read does not show the value of
        // the key before it.
        std::string valor;
        op.step([&] { valor = col.Item(clave).toString(); });
        op.step([&] {
            PRINCIPAL::MostrarValor(*this, prefijo + clave, valor, p_strNombre, p_strObjeto, true);
        });
    }
}

void F_PERSONAS::txt_LostFocus(int32_t p_intIndex) {
    Operation op("txt lost focus");
    op.step([&] {
        ctlTextBox& caja = *m_txt[p_intIndex];
        // Boxes 4 and 14 are the two tax ids, and 9 and 19 the two postcodes; the other boxes keep
        // the text as typed.
        if (p_intIndex == 4 || p_intIndex == 14) {
            clsValNIF objNIF;
            objNIF.booAutoFormato(true);
            objNIF.strValor(caja.Text());
            caja.setText(objNIF.strValor());
        } else if (p_intIndex == 9 || p_intIndex == 19) {
            caja.setText(strCodigoPostal(caja.Text()));
        }
    });
}

std::string F_PERSONAS::strCodigoPostal(const std::string& p_strValor) {
    // Val reads the number at the start of the text, so both 00000 and abc count as 0 and give an
    // empty postcode.
    if (platform::Val(p_strValor) == 0) return {};
    // 480 becomes 00480. A text of five or more characters passes unchanged; it is not cut.
    if (text::Len(p_strValor) < 5) return General::strAlinCadenaDer(p_strValor, 5, "0");
    return p_strValor;
}

void F_PERSONAS::cmd_Click(int32_t p_intIndex) {
    Operation op("cmd_Click");
    // Any index but 0 cancels: the window closes, nothing is stored and booAceptar is left alone.
    if (p_intIndex != 0) {
        op.step([&] { Unload(); });
        return;
    }
    auto datos = Collection::make();
    op.step([&] { PAN_MEM(*datos); });
    std::string strCampo;
    bool booCorrecto = false;
    // Validation fills strCampo with the field at fault. booCorrecto starts as false, so a check
    // that raises an error stores nothing.
    op.step([&] {
        booCorrecto = p_objClase->booValidar(*datos->Item(p_strObjeto).toCollection(), p_strIdioma,
                                             strCampo, p_strNombre);
    });
    if (booCorrecto) {
        bool booGuardado = false;
        op.step([&] { booGuardado = booGuardarPersona(*datos); });
        // The window closes only when all the stores have succeeded; otherwise it stays open with
        // what was typed.
        if (booGuardado) op.step([&] { Unload(); });
    } else if (!text::Trim(strCampo).empty()) {
        op.step([&] {
            servicio(VARGLOBAL().objGestorPantallas)
                .Enfocar(p_strObjeto, strCampo, *this, p_strNombre);
        });
    }
}

void F_PERSONAS::PAN_MEM(Collection& p_Datos) {
    Operation op("PAN->MEM");
    auto objeto = Collection::make();
    // The document's object has to be in p_Datos under its name before the screen interface copies
    // the boxes into it.
    op.step([&] {
        p_objClase->booNuevo(*objeto);
        p_Datos.Add(objeto, p_strObjeto);
    });
    op.step([&] {
        servicio(VARGLOBAL().objGestorPantallas)
            .Interfaces->Item(p_strNombre)
            .as<clsInterfazPantalla>()
            ->booPAN_MEM(*this, p_Datos, servicio(VARGLOBAL().objGestorObjetos), p_strIdioma);
    });
    // The postcodes are normalised again here because accepting does not depend on the boxes
    // having lost the focus. A 1005 set from code is still stored as 01005.
    FormatearCodigoPostal(p_strCabPer + "CPO", *objeto);
    FormatearCodigoPostal(p_strCabRep + "CPO", *objeto);
}

void F_PERSONAS::FormatearCodigoPostal(const std::string& p_strPropiedad, Collection& p_Objeto) {
    Operation op("Formatear código postal");
    op.step([&] {
        clsgestorObjetos& catalogo = servicio(VARGLOBAL().objGestorObjetos);
        // Starts as an empty text so that toString has a text to work on if the property brings no
        // value.
        Variant valor = std::string();
        catalogo.RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_Objeto);
        std::string strValor = text::Trim(valor.toString());
        if (!strValor.empty()) strValor = strCodigoPostal(strValor);
        catalogo.AsignarValor(p_strObjeto, p_strPropiedad, strValor, p_Objeto);
    });
}

// Stores in a fixed order: taxpayer, representative, document. Each stage runs only if the one
// before it succeeded, and booAceptar is set only after the last.
bool F_PERSONAS::booGuardarPersona(Collection& p_Datos) {
    Operation op("Guardar persona");
    bool booSeguir = true;
    std::string strNIF, strNIFRep;
    {
        // The tax ids are read in an operation of their own, so an error here does not show up in
        // op.ok() below.
        Operation nifs("Recuperar NIFs");
        nifs.step([&] {
            Collection& objeto = *p_Datos.Item(p_strObjeto).toCollection();
            Variant a = std::string(), b = std::string();
            servicio(VARGLOBAL().objGestorObjetos)
                .RecuperarValor(p_strObjeto, p_strCabPer + "NIF", a, objeto);
            servicio(VARGLOBAL().objGestorObjetos)
                .RecuperarValor(p_strObjeto, p_strCabRep + "NIF", b, objeto);
            strNIF = a.toString();
            strNIFRep = b.toString();
        });
    }
    // The representative is optional: a blank tax id skips that store altogether.
    const bool booRepresentante = !text::Trim(strNIFRep).empty();
    op.step([&] {
        // The fourth argument says whether the record is new. For a person it depends on whether
        // the tax id is already in PERSONAS, not on the document, since a known person may appear
        // in a new document.
        if (!p_objClase->booMEM_BAS(p_Datos, p_strIdioma, p_strConPer, !booExistePersona(strNIF),
                                    true))
            booSeguir = false;
    });
    // A step that raises an error never reaches the assignment inside it, so booSeguir would still
    // be true without this test.
    if (!op.ok()) booSeguir = false;
    if (booSeguir && booRepresentante) {
        op.step([&] {
            if (!p_objClase->booMEM_BAS(p_Datos, p_strIdioma, p_strConRep,
                                        !booExistePersona(strNIFRep), true))
                booSeguir = false;
        });
        if (!op.ok()) booSeguir = false;
    }
    bool booResultado = false;
    if (booSeguir) {
        op.step([&] {
            // The document's own record uses p_booAlta instead, as set by the caller.
            if (p_objClase->booMEM_BAS(p_Datos, p_strIdioma, p_strConMod, p_booAlta, false)) {
                booAceptar = true;
                booResultado = true;
            }
        });
    }
    return booResultado;
}

// Succeeds only if the query ran and returned a row; an error gives false.
bool F_PERSONAS::booExistePersona(const std::string& p_strNIF) {
    bool booExiste = false;
    Operation op("Existe persona");
    op.step([&] {
        Collection filas;
        booExiste = servicio(VARGLOBAL().objBD)
                        .booRecuperarDatosSQL("SELECT NIF FROM PERSONAS WHERE NIF = '" +
                                                  text::Replace(p_strNIF, "'", "''") + "'",
                                              filas, false) &&
                    filas.Count() > 0;
    });
    return booExiste && op.ok();
}

}  // namespace attached
}  // namespace korva

// The main windows of an answer to a requirement and of a rectification request.
#include "attached/documents/F_REQUER.h"

#include <memory>

#include "attached/documents/F_CAB_REC.h"
#include "attached/documents/F_CAB_REQ.h"
#include "attached/documents/clsRectificacion.h"
#include "attached/documents/clsRequerimiento.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace attached {

namespace ui = platform::ui;
using platform::Operation;

namespace {

// The rows of the frame: header, persons, allegations, documentation.
const std::vector<VentanaDocumento::Fila> kFilas = {
    {"Datos Requerimiento_", 480, VentanaDocumento::kAnchoEtiqueta},
    {"Contribuyente y Representante_", 840, VentanaDocumento::kAnchoEtiqueta},
    {"Alegaciones_", 1200, VentanaDocumento::kAnchoEtiqueta},
    {"Documentación_", 1560, VentanaDocumento::kAnchoEtiqueta},
};

// The header window of a kind: made, handed the document, shown, and asked whether it was
// accepted.
template <class Ventana, class Documento>
bool booCabeceraAceptada(Documento* p_objDocumento, const std::string& p_strIdioma,
                         const std::string& p_strModelo, bool p_booAlta) {
    // Inicializar is what sets the document pointer, so a header row pressed before it ends here
    // with error 91 instead of dereferencing null.
    if (!p_objDocumento)
        throw platform::RuntimeError(91, "Object variable or With block variable not set");
    auto frm = std::make_unique<Ventana>();
    frm->Inicializar(*p_objDocumento, p_strIdioma, p_strModelo, p_booAlta);
    // Show is modal, so the next line runs after the window has closed; frm still owns the object
    // then, which is why its booAceptar can be read.
    frm->Show(ui::vbModal);
    return frm->booAceptar;
}

}  // namespace

// The names that make the shared window an answer to a requirement. The personas braces are filled
// by position, so a value added, dropped or swapped there shifts the meaning of those after it.
F_REQUER::Familia F_REQUER::familiaRequerimiento() {
    Familia f;
    f.diseno.strForm = "F_REQUER";
    f.diseno.strCaption = "Contestación a Requerimiento_";
    f.diseno.filas = kFilas;
    f.diseno.strObjeto = "CONTESTACION";
    f.diseno.strFirma = "CONT_FIRMA_FEC";
    f.diseno.strTituloInicializar = "Pasar Clase";
    f.diseno.personas = {"PERSONA_CONTRIBUYENTE_REQ",
                         "PERSONA_REPRESENTANTE_REQ",
                         "CONTESTACION_REQUERIMIENTO",
                         "F_REQ_PERSONAS",
                         "CONT_CON_",
                         "CONT_REP_",
                         false};
    f.strAlegacion = "CONT_CON_ALEG";
    f.strConexionAlegacion = "REQ_ALEGACION";
    f.strDocumentacion = "CONT_CON_DOC";
    f.strConexionDocumentacion = "REQ_DOCUMENTACION";
    return f;
}

// Same rows and same fields as familiaRequerimiento, with the rectification's names; a field added
// to Familia has to be set in both functions.
F_REQUER::Familia F_RECTIF::familiaRectificacion() {
    Familia f;
    f.diseno.strForm = "F_RECTIF";
    f.diseno.strCaption = "Escrito de Rectificación_";
    f.diseno.filas = kFilas;
    f.diseno.strObjeto = "RECTIFICACION";
    f.diseno.strFirma = "RECT_FIRMA_FEC";
    f.diseno.strTituloInicializar = "Inicializar";
    f.diseno.personas = {"PERSONA_CONTRIBUYENTE_REC",
                         "PERSONA_REPRESENTANTE_REC",
                         "ESCRITO_RECTIFICACION",
                         "F_REC_PERSONAS",
                         "RECT_CON_",
                         "RECT_REP_",
                         false};
    f.strAlegacion = "RECT_CON_ALEG";
    f.strConexionAlegacion = "REC_ALEGACION";
    f.strDocumentacion = "RECT_CON_DOC";
    f.strConexionDocumentacion = "REC_DOCUMENTACION";
    return f;
}

F_REQUER::F_REQUER() : F_REQUER(familiaRequerimiento()) {}

// The base is initialised before m_familia, so the design is read while p_familia is still whole
// and the strings are moved out afterwards.
F_REQUER::F_REQUER(Familia p_familia)
    : VentanaDocumento(p_familia.diseno), m_familia(std::move(p_familia)) {}

void F_REQUER::Inicializar(clsRequerimiento& p_objReq, platform::CollectionPtr p_colContribuyente,
                           platform::CollectionPtr p_colRepresentante,
                           const std::string& p_strIdioma, const std::string& p_strModelo) {
    // Only the address is kept: the caller owns the document and must keep it alive for as long as
    // this window can open its header.
    objReq = &p_objReq;
    InicializarDocumento(p_objReq, std::move(p_colContribuyente), std::move(p_colRepresentante),
                         p_strIdioma, p_strModelo);
}

// The index is the position in kFilas, so reordering the rows means reordering these cases. Rows 2
// and 3 share MostrarTexto and differ in the flag (true for the allegations) and in the names
// taken from m_familia; other indexes do nothing.
void F_REQUER::PulsarFila(int32_t p_intIndex) {
    switch (p_intIndex) {
        case 0:
            MostrarCabecera();
            break;
        case 1:
            MostrarDatosIdentificativos();
            break;
        case 2:
            MostrarTexto(true, m_familia.strAlegacion, m_familia.strConexionAlegacion);
            break;
        case 3:
            MostrarTexto(false, m_familia.strDocumentacion, m_familia.strConexionDocumentacion);
            break;
        default:
            break;
    }
}

bool F_REQUER::booMostrarVentanaCabecera() {
    return booCabeceraAceptada<F_CAB_REQ>(objReq, strIdioma, strModelo, booAlta);
}

// The flag starts as false, so a header window that fails counts as one not accepted: booAlta and
// the rows then stay as they were. After an acceptance booAlta is false, and a header opened again
// is no longer handed a new document.
void F_REQUER::MostrarCabecera() {
    Operation op("Mostrar cabecera");
    bool booAceptado = false;
    op.step([&] { booAceptado = booMostrarVentanaCabecera(); });
    if (!booAceptado) return;
    booAlta = false;
    Habilitar(1, 1);
}

// The rows after the persons are enabled only when booMostrarPersonas reports success, which keeps
// the order header, persons, texts.
void F_REQUER::MostrarDatosIdentificativos() {
    if (booMostrarPersonas()) Habilitar(2, 4);
}

F_RECTIF::F_RECTIF() : F_REQUER(familiaRectificacion()) {}

// Hides the base's Inicializar and sets objRec alone; objReq stays null in a rectification, which
// is why booMostrarVentanaCabecera has to be overridden too.
void F_RECTIF::Inicializar(clsRectificacion& p_objRec, platform::CollectionPtr p_colContribuyente,
                           platform::CollectionPtr p_colRepresentante,
                           const std::string& p_strIdioma, const std::string& p_strModelo) {
    objRec = &p_objRec;
    InicializarDocumento(p_objRec, std::move(p_colContribuyente), std::move(p_colRepresentante),
                         p_strIdioma, p_strModelo);
}

// Called from the base's MostrarCabecera, so the handling of acceptance is shared and only the
// window type and the document differ.
bool F_RECTIF::booMostrarVentanaCabecera() {
    return booCabeceraAceptada<F_CAB_REC>(objRec, strIdioma, strModelo, booAlta);
}

}  // namespace attached
}  // namespace korva

// The main window of an appeal for reconsideration.
#include "attached/documents/F_RECURSO.h"

#include <memory>

#include "attached/documents/F_IDENTIFICACION.h"
#include "attached/documents/F_SOL_SUSPENSION.h"
#include "attached/documents/clsRecurso.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/operation.h"

namespace korva {
// As in the other windows' files, inline lets korva use these names without the inner namespace.
inline namespace attached {

namespace ui = platform::ui;
using platform::Operation;

// Gives the base window everything that differs for an appeal. It is a function because the design
// has to be complete before the base constructor runs.
VentanaDocumento::Diseno F_RECURSO::disenoRecurso() {
    Diseno d;
    d.strForm = "F_RECURSO";
    d.strCaption = "Recurso de Reposición_";
    // The position of a row in this list is the index PulsarFila receives, so reordering the rows
    // means reordering its cases. The tops are 360 apart.
    d.filas = {{"Recurrente y Representante_", 360, kAnchoEtiqueta},
               {"Identificación_", 720, kAnchoEtiqueta},
               {"Alegaciones_", 1080, kAnchoEtiqueta},
               {"Documentación_", 1440, kAnchoEtiqueta},
               {"Solicitud de suspensión_", 1800, kAnchoEtiqueta}};
    d.strObjeto = "RECURSO";
    d.strFirma = "RECU_FIRMA_FEC";
    d.strTituloInicializar = "Inicializar";
    // The values follow the order of F_PERSONAS::Inicializar: three connections, the window's
    // name, two property prefixes, and true for the bank row.
    d.personas = {"PERSONA_RECURRENTE_RECURSO",
                  "PERSONA_REPRESENTANTE_RECURSO",
                  "RECURSO_REPOSICION",
                  "F_RECU_PERSONAS",
                  "RECU_REC_",
                  "RECU_REP_",
                  true};
    return d;
}

F_RECURSO::F_RECURSO() : VentanaDocumento(disenoRecurso()) {}

void F_RECURSO::Inicializar(clsRecurso& p_objRecurso, platform::CollectionPtr p_colRecurrente,
                            platform::CollectionPtr p_colRepresentante,
                            const std::string& p_strIdioma, const std::string& p_strModelo) {
    // A typed pointer is kept beside the base's setup because the two appeal windows need a
    // clsRecurso. It is not owned, so the appeal must outlive the window.
    objRecurso = &p_objRecurso;
    InicializarDocumento(p_objRecurso, std::move(p_colRecurrente), std::move(p_colRepresentante),
                         p_strIdioma, p_strModelo);
}

void F_RECURSO::PulsarFila(int32_t p_intIndex) {
    switch (p_intIndex) {
        case 0:
            MostrarDatosIdentificativos();
            break;
        case 1:
            MostrarIdentificacion();
            break;
        case 2:
            MostrarTexto(true, "RECU_ALEGACION", "RECURSO_ALEGACION");
            break;
        case 3:
            MostrarTexto(false, "RECU_DOC", "RECURSO_DOCUMENTACION");
            break;
        case 4:
            MostrarSuspension();
            break;
        default:
            break;
    }
}

void F_RECURSO::MostrarDatosIdentificativos() {
    // A cancelled persons window changes nothing. After an accept the document is stored, so later
    // windows must open it as existing, and the identification row comes next.
    if (!booMostrarPersonas()) return;
    booAlta = false;
    Habilitar(1, 1);
}

namespace {
clsRecurso& recurso(clsRecurso* p_objRecurso) {
    // A window opened without Inicializar raises error 91 here instead of dereferencing null.
    if (!p_objRecurso)
        throw platform::RuntimeError(91, "Object variable or With block variable not set");
    return *p_objRecurso;
}
}  // namespace

void F_RECURSO::MostrarIdentificacion() {
    Operation op("Mostrar identificacion");
    bool booAceptado = false;
    op.step([&] {
        auto frm = std::make_unique<F_IDENTIFICACION>();
        frm->Inicializar(recurso(objRecurso), strIdioma, strModelo, booAlta);
        // Show is modal and returns once the window has closed, so the result can be read on the
        // next line while frm is still alive.
        frm->Show(ui::vbModal);
        booAceptado = frm->booAceptar;
    });
    // booAceptado stays false on a cancel or an error, and then neither booAlta nor the rows
    // change.
    if (!booAceptado) return;
    booAlta = false;
    Habilitar(2, 5);
}

void F_RECURSO::MostrarSuspension() {
    Operation op("Mostrar suspensión");
    bool booAceptado = false;
    op.step([&] {
        auto frm = std::make_unique<F_SOL_SUSPENSION>();
        frm->Inicializar(recurso(objRecurso), strIdioma, booAlta);
        frm->Show(ui::vbModal);
        booAceptado = frm->booAceptar;
    });
    // No further row depends on the suspension, so accepting it only marks the document as
    // existing.
    if (booAceptado) booAlta = false;
}

}  // namespace attached
}  // namespace korva

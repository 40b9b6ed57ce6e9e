/*
 * Describes the appeal to the shared document class, opens its main window and works out its
 * calculated values. The constructor passes the Familia to the base, and MostrarVentanaPrincipal
 * shows F_RECURSO on the same object. ObtenerValoresCalculados works on the RECURSO collection
 * inside the caller's data and writes through the catalog held in VARGLOBAL, so that slot must be
 * filled first.
 */
#include "attached/documents/clsRecurso.h"

#include "attached/documents/F_RECURSO.h"
#include "attached/documents/PRINCIPAL.h"
#include "attached/documents/VARGLOBAL.h"
#include "catalog/clsgestorObjetos.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace attached {

using platform::Collection;
using platform::Operation;
namespace text = platform::text;

// Static, so the constructor can call it while the base is still being built.
clsDocumentoAdjunto::Familia clsRecurso::familiaRecurso() {
    Familia f;
    f.strObjeto = "RECURSO";
    f.strSecuencia = "RECU_SECUENCIA";
    f.strNIF = "RECU_REC_NIF";
    f.strNIFRepresentante = "RECU_REP_NIF";
    f.strPeriodo = "RECU_PERIODO";
    f.strPeriodoDes = "RECU_PER_DES";
    f.strOrgano = "RECU_ORGANO";
    f.conexiones = {"RECURSO_REPOSICION",
                    "RECURSO_IDENTIFICACION",
                    "RECURSO_SOLICITUD",
                    "RECURSO_ALEGACION",
                    "RECURSO_DOCUMENTACION",
                    "PERSONA_RECURRENTE_RECURSO",
                    "PERSONA_REPRESENTANTE_RECURSO"};
    f.strTabla = "RECURSO";
    f.strImpreso = "REP";
    f.strPantallaPersonas = "F_RECU_PERSONAS";
    f.lngMensajeTitulo = 2;
    f.strTituloMostrar = "Mostrar Recurso";
    f.strTituloNuevo = "Nuevo Recurso";
    f.strTituloMEM_BAS = "(Recurso)MEM->BAS";
    f.strTituloValidar = "VALIDAR Rectificación";
    f.strTituloBAS_MEM = "(Recurso) BAS->MEM";
    f.strTituloCalculados = "Tratar";
    // Set here alone; the rectification and requirement families leave this flag at its default.
    f.booRecurso = true;
    return f;
}

clsRecurso::clsRecurso() : clsDocumentoAdjunto(familiaRecurso()) {}

// Turns one stored flag into a tick mark: "S", in either case and with or without outer spaces,
// becomes "X", and any other value becomes empty. "X" itself is not "S", so converting the same
// box twice would clear it: "S" gives "X", then "X" gives "".
void clsRecurso::BooleanToCheck(const std::string& p_strPropiedad, Collection& p_Objeto) {
    Operation op("BooleanToCheck");
    op.step([&] {
        bool booMarcada = text::UCase(text::Trim(p_Objeto.Item(p_strPropiedad).toString())) == "S";
        // The slot is checked before use so that an empty one raises error 91 instead of
        // dereferencing a null pointer.
        if (!attached::VARGLOBAL().objGestorObjetos)
            throw platform::RuntimeError(91, "Object variable or With block variable not set");
        attached::VARGLOBAL().objGestorObjetos->AsignarValor(
            "RECURSO", p_strPropiedad, std::string(booMarcada ? "X" : ""), p_Objeto);
    });
}

void clsRecurso::ObtenerValoresCalculados(Collection& p_Datos, const std::string& p_strIdioma) {
    Operation op("Tratar");
    platform::CollectionPtr objeto;
    // Only the RECURSO part is taken out of the data; objeto stays null when the step yields no
    // collection, and then nothing is calculated.
    op.step([&] { objeto = p_Datos.Item("RECURSO").toCollection(); });
    if (!objeto) return;
    // Seven boxes for the act appealed and four for the guarantee. They are the same properties as
    // kActos and kGarantias in clsValidaciones.cpp, so a new box has to be added in both places.
    for (const char* casilla :
         {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION", "RECU_COMPENSA",
          "RECU_SANCION", "RECU_OTROS", "RECU_DEPOSITO", "RECU_AVAL", "RECU_FIANZA", "RECU_SEGURO"})
        BooleanToCheck(casilla, *objeto);
    op.step([&] {
        if (!attached::VARGLOBAL().objGestorObjetos)
            throw platform::RuntimeError(91, "Object variable or With block variable not set");
        // The reference is taken after the null check and serves both assignments of this step.
        clsgestorObjetos& catalogo = *attached::VARGLOBAL().objGestorObjetos;
        catalogo.AsignarValor(
            "RECURSO", "RECU_PER_DES",
            PRINCIPAL::strDescripcionPeriodo(objeto->Item("RECU_PERIODO").toString(), p_strIdioma),
            *objeto);
        // An empty strOrgano leaves whatever RECU_ORGANO already holds instead of blanking it.
        if (!strOrgano.empty()) catalogo.AsignarValor("RECURSO", "RECU_ORGANO", strOrgano, *objeto);
    });
}

// The form receives this document by reference and takes over both collection pointers, which are
// not used here again. Inicializar comes before Show because the modal call does not hand control
// back until the form is done.
void clsRecurso::MostrarVentanaPrincipal(platform::CollectionPtr p_colContribuyente,
                                         platform::CollectionPtr p_colRepresentante,
                                         const std::string& p_strIdioma,
                                         const std::string& p_strModelo) {
    attached::F_RECURSO frm;
    frm.Inicializar(*this, std::move(p_colContribuyente), std::move(p_colRepresentante),
                    p_strIdioma, p_strModelo);
    frm.Show(platform::ui::vbModal);
}

}  // namespace attached
}  // namespace korva

/*
 * Gives the shared document class the Familia and the main window for the answer to a requirement.
 * The constructor passes the Familia to clsDocumentoAdjunto, and the MostrarVentanaPrincipal
 * override opens F_REQUER on that object. The window is initialised before it is shown, and lives
 * only for the duration of that call.
 */
#include "attached/documents/clsRequerimiento.h"

#include "attached/documents/F_REQUER.h"
#include "platform/ui/form.h"

namespace korva {
inline namespace attached {

clsDocumentoAdjunto::Familia clsRequerimiento::familiaRequerimiento() {
    Familia f;
    // The object is named differently from the table in strTabla. Lookups in clsValidaciones.cpp
    // know "CONTESTACION"; passing "REQUERIMIENTO" there raises error 5.
    f.strObjeto = "CONTESTACION";
    f.strSecuencia = "CONT_SECUENCIA";
    f.strNIF = "CONT_CON_NIF";
    f.strNIFRepresentante = "CONT_REP_NIF";
    f.strPeriodo = "CONT_PERIODO";
    f.strPeriodoDes = "CONT_PER_DES";
    f.strOrgano = "CONT_ORGANO";
    f.conexiones = {
        "CABECERA_REQUERIMIENTO", "CONTESTACION_REQUERIMIENTO", "REQ_ALEGACION",
        "REQ_DOCUMENTACION",      "PERSONA_CONTRIBUYENTE_REQ",  "PERSONA_REPRESENTANTE_REQ"};
    f.strTabla = "REQUERIMIENTO";
    f.strImpreso = "REQ";
    f.strPantallaPersonas = "F_REQ_PERSONAS";
    f.lngMensajeTitulo = 3;
    f.strTituloMostrar = "Mostrar Requerimiento";
    f.strTituloNuevo = "Nuevo Requerimiento";
    f.strTituloMEM_BAS = "MEM->BAS";
    f.strTituloValidar = "VALIDAR Requerimiento";
    f.strTituloBAS_MEM = "(Requerimiento) BAS->MEM";
    f.strTituloCalculados = "Tratar";
    return f;
}

clsRequerimiento::clsRequerimiento() : clsDocumentoAdjunto(familiaRequerimiento()) {}

void clsRequerimiento::MostrarVentanaPrincipal(platform::CollectionPtr p_colContribuyente,
                                               platform::CollectionPtr p_colRepresentante,
                                               const std::string& p_strIdioma,
                                               const std::string& p_strModelo) {
    attached::F_REQUER frm;
    frm.Inicializar(*this, std::move(p_colContribuyente), std::move(p_colRepresentante),
                    p_strIdioma, p_strModelo);
    // Modal, since frm is a local destroyed on return and refers to a document that must outlive
    // it.
    frm.Show(platform::ui::vbModal);
}

}  // namespace attached
}  // namespace korva

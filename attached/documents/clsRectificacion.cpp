/*
 * Gives the shared document class two things for a rectification: a filled Familia and a main
 * window. The constructor passes the Familia to clsDocumentoAdjunto, and the
 * MostrarVentanaPrincipal override opens F_RECTIF on that same object. No state is added here
 * beyond what the base holds.
 */
#include "attached/documents/clsRectificacion.h"

#include "attached/documents/F_REQUER.h"
#include "platform/ui/form.h"

namespace korva {
inline namespace attached {

// Static because the constructor needs the result while the base is still being built, before any
// member of this object may be used.
clsDocumentoAdjunto::Familia clsRectificacion::familiaRectificacion() {
    Familia f;
    // The same name keys the rectification row of kNombres in clsValidaciones.cpp, where a name
    // without a row raises error 5.
    f.strObjeto = "RECTIFICACION";
    f.strSecuencia = "RECT_SECUENCIA";
    f.strNIF = "RECT_CON_NIF";
    f.strNIFRepresentante = "RECT_REP_NIF";
    f.strPeriodo = "RECT_PERIODO";
    f.strPeriodoDes = "RECT_PER_DES";
    f.strOrgano = "RECT_ORGANO";
    f.conexiones = {
        "CABECERA_RECTIFICACION", "ESCRITO_RECTIFICACION",     "REC_ALEGACION",
        "REC_DOCUMENTACION",      "PERSONA_CONTRIBUYENTE_REC", "PERSONA_REPRESENTANTE_REC"};
    f.strTabla = "RECTIFICACION";
    f.strImpreso = "REC";
    f.strPantallaPersonas = "F_REC_PERSONAS";
    f.lngMensajeTitulo = 4;
    f.strTituloMostrar = "Mostrar Rectificación";
    f.strTituloNuevo = "Nueva Rectificación";
    f.strTituloMEM_BAS = "MEM->BAS";
    f.strTituloValidar = "VALIDAR Rectificación";
    f.strTituloBAS_MEM = "(Rectificación) BAS->MEM";
    f.strTituloCalculados = "Obtener valores calculados";
    return f;
}

clsRectificacion::clsRectificacion() : clsDocumentoAdjunto(familiaRectificacion()) {}

void clsRectificacion::MostrarVentanaPrincipal(platform::CollectionPtr p_colContribuyente,
                                               platform::CollectionPtr p_colRepresentante,
                                               const std::string& p_strIdioma,
                                               const std::string& p_strModelo) {
    attached::F_RECTIF frm;
    frm.Inicializar(*this, std::move(p_colContribuyente), std::move(p_colRepresentante),
                    p_strIdioma, p_strModelo);
    // Modal because frm is a local: it has to finish its work before this method returns and
    // destroys it.
    frm.Show(platform::ui::vbModal);
}

}  // namespace attached
}  // namespace korva

/*
 * Describes the requirement's header to its base window: first the names of its screen, object,
 * fields and connection, then the controls at fixed positions. Inicializar passes the document on
 * before the form loads, and the base does the rest.
 */
#include "attached/documents/F_CAB_REQ.h"

#include "attached/documents/clsRequerimiento.h"

namespace korva {
inline namespace attached {

VentanaCabecera::FamiliaCabecera F_CAB_REQ::familiaRequerimiento() {
    FamiliaCabecera f;
    f.strPantalla = "F_CAB_REQ";
    f.strObjeto = "CONTESTACION";
    f.strOrgano = "CONT_ORGANO";
    f.strConcepto = "CONT_CONC_IMP";
    f.strEjercicio = "CONT_EJERCICIO";
    f.strPeriodo = "CONT_PERIODO";
    f.strPeriodoDes = "CONT_PER_DES";
    f.strConexion = "CABECERA_REQUERIMIENTO";
    f.strTituloInicializar = "Pasar Clase";
    f.strTituloListas = "cbo_click";
    f.strTituloMEM_PAN = "(Cabecera requerimiento)MEM->PAN";
    return f;
}

F_CAB_REQ::F_CAB_REQ()
    : VentanaCabecera(familiaRequerimiento(), "Datos Requerimiento_", 6945, 3000) {
    marco(120, 0, 6735, 2295);
    etiqueta("lblCab", 0, "Organo_", 240, 240, 1455, 255);
    caja(0, 240, 480, 4575, 1);
    // Label indexes do not follow the screen order: 2 captions the number box and 1 the concept
    // list below it.
    etiqueta("lblCab", 2, "NºRequerimiento_", 4920, 240, 1575, 255);
    // The number box is reached as txt(2); no box here takes index 1. It starts at 4920, clear of
    // the body box, which ends at 240 + 4575 = 4815.
    caja(2, 4920, 480, 1695, 2);
    etiqueta("lblCab", 1, "Concepto Impositivo_", 240, 840, 1575, 255);
    lista(0, 240, 1080, 6375, 3);
    etiqueta("lblCab", 3, "Ejercicio_", 240, 1560, 855, 255);
    lista(1, 240, 1800, 1335, 4);
    etiqueta("lblCab", 4, "Período_", 1800, 1560, 1455, 255);
    lista(2, 1800, 1800, 3735, 5);
    botones(4290, 5520, 2400);
    OrdenTabulacion();
}

void F_CAB_REQ::Inicializar(clsRequerimiento& p_objRequerimiento, const std::string& p_strIdioma,
                            const std::string& p_strModelo, bool p_booAlta) {
    VentanaCabecera::Inicializar(p_objRequerimiento, p_strIdioma, p_strModelo, p_booAlta);
}

}  // namespace attached
}  // namespace korva

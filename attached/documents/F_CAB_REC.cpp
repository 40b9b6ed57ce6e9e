/*
 * Turns the shared header window into the rectification's by giving it a record of names and then
 * placing the controls. familiaRectificacion is static because its result feeds the base
 * constructor, before this object is built. Inicializar hands the document to the base before the
 * form loads.
 */
#include "attached/documents/F_CAB_REC.h"

#include "attached/documents/clsRectificacion.h"

namespace korva {
inline namespace attached {

VentanaCabecera::FamiliaCabecera F_CAB_REC::familiaRectificacion() {
    FamiliaCabecera f;
    f.strPantalla = "F_CAB_REC";
    f.strObjeto = "RECTIFICACION";
    f.strOrgano = "RECT_ORGANO";
    f.strConcepto = "RECT_CONC_IMP";
    f.strEjercicio = "RECT_EJERCICIO";
    f.strPeriodo = "RECT_PERIODO";
    f.strPeriodoDes = "RECT_PER_DES";
    f.strConexion = "CABECERA_RECTIFICACION";
    f.strTituloInicializar = "Inicializar";
    f.strTituloListas = "cbo_click";
    f.strTituloMEM_PAN = "(Cabecera rectificación)MEM->PAN";
    // The requirement and appeal headers leave this flag at its default.
    f.booMostrarSoloCargado = true;
    return f;
}

F_CAB_REC::F_CAB_REC()
    : VentanaCabecera(familiaRectificacion(), "Datos Rectificación_", 6945, 2985) {
    marco(120, 0, 6735, 2295);
    etiqueta("lblCab", 0, "Organo_", 240, 240, 1455, 255);
    // The last number runs from 0 to 3 over the fields, in the order body, concept, exercise,
    // period.
    caja(0, 240, 480, 5055, 0);
    etiqueta("lblCab", 1, "Concepto Impositivo_", 240, 840, 1575, 255);
    lista(0, 240, 1080, 6375, 1);
    etiqueta("lblCab", 2, "Ejercicio_", 240, 1560, 855, 255);
    lista(1, 240, 1800, 1335, 2);
    etiqueta("lblCab", 3, "Período_", 1680, 1560, 1455, 255);
    lista(2, 1680, 1800, 3735, 3);
    botones(4290, 5520, 2400);
    OrdenTabulacion();
}

void F_CAB_REC::Inicializar(clsRectificacion& p_objRectificacion, const std::string& p_strIdioma,
                            const std::string& p_strModelo, bool p_booAlta) {
    VentanaCabecera::Inicializar(p_objRectificacion, p_strIdioma, p_strModelo, p_booAlta);
}

}  // namespace attached
}  // namespace korva

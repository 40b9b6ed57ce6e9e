/*
 * Sets up the header of an appeal on the same base window as the other two headers, adding seven
 * check boxes for the kind of act, a file number and an amount. The names go to the base
 * constructor first, and the controls are placed once the base exists. Inicializar then supplies
 * the document, the language and the model before the form loads.
 */
#include "attached/documents/F_IDENTIFICACION.h"

#include "attached/documents/clsRecurso.h"

namespace korva {
inline namespace attached {

VentanaCabecera::FamiliaCabecera F_IDENTIFICACION::familiaRecurso() {
    FamiliaCabecera f;
    f.strPantalla = "F_IDENTIFICACION";
    f.strObjeto = "RECURSO";
    f.strOrgano = "RECU_ORGANO";
    f.strConcepto = "RECU_CONC_IMP";
    f.strEjercicio = "RECU_EJERCICIO";
    f.strPeriodo = "RECU_PERIODO";
    f.strPeriodoDes = "RECU_PER_DES";
    f.strConexion = "RECURSO_IDENTIFICACION";
    f.strTituloInicializar = "Pasar Clase";
    f.strTituloListas = "cbo_change";
    f.strTituloMEM_PAN = "(Identificación)MEM->PAN";
    // The other two header windows leave this flag at its default.
    f.booBloquearSoloConOrgano = true;
    return f;
}

F_IDENTIFICACION::F_IDENTIFICACION()
    : VentanaCabecera(familiaRecurso(), "Identificación del acto recurrido_", 7545, 5205) {
    marco(120, 120, 7335, 4335);
    etiqueta("lbl", 0,
             "El que suscribe, cuyos datos constan en este escrito, interpone por medio del mismo "
             "RECURSO DE REPOSICIÓN contra el acto administrativo que se identifica a "
             "continuación, según lo que dispone la ley tributaria general del territorio:_",
             120, 240, 6975, 615);
    etiqueta("lbl", 1, "Descripción:_", 360, 960, 1095, 255);
    struct Casilla {
        const char* caption;
        double left, top, width;
    };
    // Two columns of three rows, 360 apart at 1320, 1680 and 2040, with the seventh box alone at
    // 5880. The first column ends at 720 + 3015 = 3735, short of the second at 3840.
    const Casilla kActos[7] = {{"Liquidación a ingresar o devolver_", 720, 1320, 3015},
                               {"Providencia de apremio_", 720, 1680, 3015},
                               {"Embargos_", 720, 2040, 3015},
                               {"Valoración_", 3840, 1320, 3015},
                               {"Compensación_", 3840, 1680, 3015},
                               {"Sanción_", 3840, 2040, 1335},
                               {"Otros_", 5880, 1320, 1335}};
    // The row number serves as both the box's index and its place in the field order, so
    // reordering the table changes both. The fields below continue from 7.
    for (int32_t i = 0; i < 7; ++i)
        casilla(i, kActos[i].caption, kActos[i].left, kActos[i].top, kActos[i].width, i);
    etiqueta("lbl", 2, "Organo ante el que se presenta el acto:_", 360, 2520, 3615, 255);
    caja(0, 360, 2760, 4335, 7);
    etiqueta("lbl", 3, "Nº de liquidación/expediente:_", 4800, 2520, 2295, 255);
    caja(1, 4800, 2760, 2175, 8);
    etiqueta("lbl", 4, "Concepto impositivo:_", 360, 3000, 1695, 255);
    lista(0, 360, 3240, 6615, 9);
    etiqueta("lbl", 5, "Ejercicio_", 360, 3600, 1455, 255);
    lista(1, 360, 3840, 1455, 10);
    etiqueta("lbl", 7, "Período_", 1920, 3600, 1455, 255);
    lista(2, 1920, 3840, 2775, 11);
    etiqueta("lbl", 6, "Importe:_", 4800, 3720, 975, 255);
    // The amount is box 4, since boxes 2 and 3 do not exist here; its order number 12 ends the run
    // that began at 0.
    caja(4, 4800, 3960, 2175, 12);
    botones(4875, 6120, 4560);
    OrdenTabulacion();
}

void F_IDENTIFICACION::Inicializar(clsRecurso& p_objRecurso, const std::string& p_strIdioma,
                                   const std::string& p_strModelo, bool p_booAlta) {
    VentanaCabecera::Inicializar(p_objRecurso, p_strIdioma, p_strModelo, p_booAlta);
}

}  // namespace attached
}  // namespace korva

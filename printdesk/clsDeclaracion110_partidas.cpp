// clsDeclaracion110: the checks of the boxes of a return (its rows, the declared totals, the
// tax due and the surcharge) and the checks of its result.
#include "catalog/clsgestorObjetos.h"
#include "common/FCC.h"
#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/ValoresDeclaracion.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsGestorMensajes.h"
#include "printdesk/clsGestorParametros.h"

namespace korva {
// Checks that the boxes of a return agree with each other and that its debt may be filed without a
// bank account. booValidarPartidas adds up the rows and compares the sums with the declared
// totals, while booValidarTotalDeudaTributaria applies the limit on the debt. A finding does not
// stop the later steps, so one run can record several, in the order of the steps. Both methods
// answer false after a finding or a failed step, and both read the return's reference first
// because their findings carry it.
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Currency;
using platform::Operation;

namespace {

// The property of the return that carries a box number of the form.
std::string propiedadCasilla(korva::clsgestorObjetos& p_GestorObjetos, int32_t p_lngPartida) {
    // The object name that the catalog returns is dropped. Callers read the property from DEC110,
    // so they must pass only box numbers that belong to that object.
    std::string objeto, propiedad;
    p_GestorObjetos.booObtenerObjetoyPropiedadPorPartida(p_lngPartida, objeto, propiedad);
    return propiedad;
}

}  // namespace

bool clsDeclaracion110::booValidarPartidas(korva::clsgestorObjetos& p_GestorObjetos,
                                           Collection& p_colDeclaracion, Collection& p_colErrores) {
    bool r = true;
    Operation op("Validar Partidas");
    ValoresDeclaracion v(p_GestorObjetos, p_colDeclaracion);
    std::string referencia;
    op.step([&] { referencia = v.texto("OTROS", "REFERENCIA"); });
    int32_t sumaPerceptores = 0;
    Currency sumaImportes, sumaRetenciones;
    // Records the finding and marks the whole check as failed, but does not leave it; the
    // comparisons that follow still run.
    auto grave = [&](const char* p_strCodigo, const std::string& p_strDetalle = {}) {
        r = false;
        AnotarGrave(p_strCodigo, referencia, p_colErrores, p_strDetalle);
    };
    // A row with any value needs its recipients and its amount paid.
    auto comprobarFila = [&](const std::string& p_strPerceptores, int32_t p_lngPerceptores,
                             const std::string& p_strImporte, Currency p_curImporte,
                             Currency p_curRetencion) {
        // A row of zeros counts as not filled in. Withholding alone is optional: 3 recipients with
        // 12000 paid and nothing withheld pass.
        if (p_lngPerceptores == 0 && p_curImporte == Currency() && p_curRetencion == Currency())
            return;
        // The two tests are independent, so a row with only its withholding gives two "095"
        // findings, recipients first.
        if (p_lngPerceptores == 0)
            grave("095", p_GestorObjetos.strDescripcion("DEC110", p_strPerceptores, strIdioma()));
        if (p_curImporte == Currency())
            grave("095", p_GestorObjetos.strDescripcion("DEC110", p_strImporte, strIdioma()));
    };
    // The activity row is read by property name, outside the numbered boxes, and kept here until
    // the eleven numbered rows have been checked.
    int32_t actNum = 0;
    Currency actCant, actRet;
    op.step([&] {
        actNum = v.entero("DEC110", "RENDIM_ACT_NUM");
        actCant = v.importe("DEC110", "RENDIM_ACT_CANT");
        actRet = v.importe("DEC110", "RENDIM_ACT_RET");
    });
    // The boxes run by columns of eleven: row 1 uses boxes 1, 12 and 23, and row 11 uses boxes 11,
    // 22 and 33.
    for (int32_t fila = 1; fila <= 11; ++fila) {
        op.step([&] {
            const std::string pNum = propiedadCasilla(p_GestorObjetos, fila);
            const std::string pCant = propiedadCasilla(p_GestorObjetos, fila + 11);
            const std::string pRet = propiedadCasilla(p_GestorObjetos, fila + 22);
            const int32_t num = v.entero("DEC110", pNum);
            const Currency cant = v.importe("DEC110", pCant);
            const Currency ret = v.importe("DEC110", pRet);
            // The addition is done in double, which holds the sum of two 32-bit integers exactly.
            // Adding them as int32_t could overflow, which is undefined in C++, before toLong sees
            // the result.
            sumaPerceptores = platform::toLong(static_cast<double>(sumaPerceptores) + num);
            sumaImportes += cant;
            sumaRetenciones += ret;
            comprobarFila(pNum, num, pCant, cant, ret);
        });
    }
    op.step([&] {
        comprobarFila("RENDIM_ACT_NUM", actNum, "RENDIM_ACT_CANT", actCant, actRet);
        sumaPerceptores = platform::toLong(static_cast<double>(sumaPerceptores) + actNum);
        sumaImportes += actCant;
        sumaRetenciones += actRet;
    });
    // With nothing declared, totals of zero still match the sums below, so this finding is what
    // rejects an empty return.
    op.step([&] {
        if (sumaPerceptores == 0 && sumaImportes == Currency() && sumaRetenciones == Currency())
            grave("214");
    });
    // The amounts are compared exactly, without tolerance: 12000.0001 declared against rows that
    // add up to 12000 gives "154".
    op.step([&] {
        if (v.entero("DEC110", "TOTAL_NUM") != sumaPerceptores) grave("153");
        if (v.importe("DEC110", "TOTAL_CANT") != sumaImportes) grave("154");
        if (v.importe("DEC110", "TOTAL_RET") != sumaRetenciones) grave("155");
    });
    Currency sumaDeuda;
    // The three boxes are added with their signs, so a negative one lowers the tax due that the
    // return has to declare.
    op.step([&] {
        for (int32_t partida : {36, 37, 38})
            sumaDeuda += v.importe("DEC110", propiedadCasilla(p_GestorObjetos, partida));
    });
    // Both tests can fail at once: a debt of -5 against boxes that add up to 1800 records "073"
    // and then "156".
    op.step([&] {
        const Currency deuda = v.importe("DEC110", "DEUDA_TRIB");
        if (deuda < Currency()) grave("073");
        if (deuda != sumaDeuda) grave("156");
    });
    op.step([&] {
        // The minimum comes from the declared total, not from the sum of the rows. For 1000 it is
        // 50.00; for 100.10 it is 5.005, rounded to 5.01, so a surcharge of 5.00 is rejected.
        const Currency recargo = v.importe("DEC110", "RECARGO");
        const Currency totalRetenciones = v.importe("DEC110", "TOTAL_RET");
        // Five per cent of the withholdings, to the cent, halves away from zero.
        const Currency minimo = korva::FCC::curRedondear(
            Currency::fromDouble(totalRetenciones.toDouble() / 100 * 5), 2);
        // Zero means that no surcharge was declared and is accepted whatever the withholdings are.
        if (recargo != Currency() && recargo < minimo) grave("157");
    });
    return r && op.ok();
}

bool clsDeclaracion110::booImporteEnRango(Currency p_curImporte, Currency p_curMinimo,
                                          Currency p_curMaximo) {
    // Zero passes before the bounds are looked at: against 10 to 20, 0 is true but 9.9999 is
    // false.
    if (p_curImporte == Currency()) return true;
    return p_curImporte >= p_curMinimo && p_curImporte <= p_curMaximo;
}

// The result checks below compare amounts that no property of a return carries; they read
// the return's reference and pass.

bool clsDeclaracion110::booValidarTotalIngresoCuenta(korva::clsgestorObjetos& p_GestorObjetos,
                                                     Collection& p_colDeclaracion,
                                                     Collection& /*p_colErrores*/) {
    Operation op("Validar Total Ingreso a Cuenta");
    // The text read is discarded. The answer turns false only when the read itself fails, as it
    // does for a return without OTROS.
    op.step([&] {
        ValoresDeclaracion(p_GestorObjetos, p_colDeclaracion).texto("OTROS", "REFERENCIA");
    });
    return op.ok();
}

bool clsDeclaracion110::booValidarResultadoRegimenSimplificado(
    korva::clsgestorObjetos& p_GestorObjetos, Collection& p_colDeclaracion,
    Collection& /*p_colErrores*/) {
    Operation op("Validar Resultado Régimen Simplificado");
    op.step([&] {
        ValoresDeclaracion(p_GestorObjetos, p_colDeclaracion).texto("OTROS", "REFERENCIA");
    });
    return op.ok();
}

bool clsDeclaracion110::booValidarResultadoCompensarIngresar(
    korva::clsgestorObjetos& p_GestorObjetos, Collection& p_colDeclaracion,
    Collection& /*p_colErrores*/) {
    Operation op("Validar Resultado a Compensar o Ingresar");
    op.step([&] {
        ValoresDeclaracion(p_GestorObjetos, p_colDeclaracion).texto("OTROS", "REFERENCIA");
    });
    return op.ok();
}

bool clsDeclaracion110::booValidarDeclaracionSinActividad(korva::clsgestorObjetos& p_GestorObjetos,
                                                          Collection& p_colDeclaracion,
                                                          Collection& /*p_colErrores*/) {
    Operation op("Validar declaración Sin Actividad");
    // Both values are discarded, but reading them makes the check depend on OTROS and DEC110 being
    // present.
    op.step([&] {
        ValoresDeclaracion v(p_GestorObjetos, p_colDeclaracion);
        v.texto("OTROS", "REFERENCIA");
        v.importe("DEC110", "DEUDA_TRIB");
    });
    return op.ok();
}

bool clsDeclaracion110::booValidarTotalDeudaTributaria(korva::clsgestorObjetos& p_GestorObjetos,
                                                       Collection& p_colDeclaracion,
                                                       Collection& p_colErrores) {
    bool r = true;
    Operation op("Validar Total Deuda Tributaria");
    ValoresDeclaracion v(p_GestorObjetos, p_colDeclaracion);
    std::string referencia;
    bool cuenta = false;
    op.step([&] {
        referencia = v.texto("OTROS", "REFERENCIA");
        // One part above zero is enough to count as an account, so an account written all in zeros
        // is the same as none. Whether the account is valid is not looked at here.
        double suma = 0;
        for (const char* p : {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"})
            suma += platform::Val(v.texto("DECLARANTE", p));
        cuenta = suma > 0;
    });
    op.step([&] {
        // The limit applies only to a filing run, where F_INTERNET has a value. A missing
        // parameter service raises inside this step and so fails the check.
        if (cuenta || servicio(clsGestorParametros).strParametro("F_INTERNET").empty()) return;
        // The highest debt that a filing without a bank account may carry.
        if (v.importe("DEC110", "DEUDA_TRIB") <= Currency::parse("99999999.99")) return;
        // Reached only above the limit: 99999999.99 has already returned, while 99999999.9901 gets
        // the finding.
        r = false;
        AnotarHallazgo("211", "GRV", text::Trim(strTextoMensaje("211", "GRV")), referencia,
                       p_colErrores);
    });
    return r && op.ok();
}

}  // namespace printdesk
}  // namespace korva

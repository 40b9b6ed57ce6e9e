#pragma once
// The operations on the objects of one return in the print program: the creation of its four
// objects, their file-form and print-form value collections keyed by form position, and the
// checks of the return before its values are computed.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/core/currency.h"

namespace korva {
inline namespace catalog {
class clsgestorObjetos;
}  // namespace catalog
}  // namespace korva

namespace korva {
inline namespace printdesk {}
}  // namespace korva

namespace korva::platform {
class Operation;
}  // namespace korva::platform

namespace korva {
inline namespace printdesk {

class ClsGestorErrores;
class clsGestorMensajes;
class clsGestorParametros;

class clsDeclaracion110 {
public:
    // Services lent by the return object; the class owns none of them.
    ClsGestorErrores* clsGestorErrores = nullptr;
    korva::clsgestorObjetos* clsGestorObjetos = nullptr;
    printdesk::clsGestorMensajes* clsGestorMensajes = nullptr;
    printdesk::clsGestorParametros* clsGestorParametros = nullptr;

    // The objects of a return, in this order.
    static constexpr const char* kObjetos[] = {"DECLARANTE", "DEC110", "OTROS", "XMLIMP"};

    void intNumeroDeclaracionProceso(int16_t p_intNumero);
    int16_t intNumeroDeclaracionProceso() const { return m_intNumeroDeclaracionProceso; }
    // Adds the four objects, each with its defaults, to the return collection.
    bool booNuevo(korva::clsgestorObjetos& p_GestorObjetos, platform::Collection& p_colDeclaracion);
    // The file texts keyed "K_<position>" of the four objects, then "TABLA_PARTIDAS".
    bool booObtenerMAC_FIC(korva::clsgestorObjetos& p_GestorObjetos,
                           platform::Collection& p_colValoresDeclaracion,
                           platform::Collection& p_MAC_FIC);
    // The Spanish print texts keyed "K_<position>" of the four objects.
    bool booObtenerMAC_IMP(korva::clsgestorObjetos& p_GestorObjetos,
                           platform::Collection& p_colValoresDeclaracion,
                           platform::Collection& p_colMAC_IMP, bool p_booInternet);

    static void SustituirValor(platform::Collection& p_col, const std::string& p_strClave,
                               const platform::Variant& p_varValor);
    static std::string strEliminarCaracter(const std::string& p_strTexto,
                                           const std::string& p_strCaracter);

    // The checks of one return. Each finding goes to the errors collection; a grave one
    // makes its check, and the group that runs it, answer false.
    bool booValidar(korva::clsgestorObjetos& p_GestorObjetos,
                    platform::Collection& p_colDeclaracion, platform::Collection& p_colErrores);
    // The required properties of one object that are empty ("095" each).
    bool booValidarDatosObligatorios(korva::clsgestorObjetos& p_GestorObjetos,
                                     platform::Collection& p_colObjeto,
                                     platform::Collection& p_colErrores,
                                     const std::string& p_strObjeto,
                                     const std::string& p_strReferenciaDeclaracion);
    // The declarant: required data, then tax id, name and main activity.
    bool booValidarDeclarante(korva::clsgestorObjetos& p_GestorObjetos,
                              platform::Collection& p_colDeclaracion,
                              platform::Collection& p_colErrores);
    // The return: required data, then model and period, bank account, signature, boxes,
    // results and online filing.
    bool booValidarDeclaracion(korva::clsgestorObjetos& p_GestorObjetos,
                               platform::Collection& p_colDeclaracion,
                               platform::Collection& p_colErrores);
    // True for zero and for an amount between the bounds, both included.
    static bool booImporteEnRango(platform::Currency p_curImporte, platform::Currency p_curMinimo,
                                  platform::Currency p_curMaximo);

private:
    bool booAgregarObjeto(korva::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                          platform::Collection& p_colDeclaracion);

    // The checks run by booValidarDeclarante and booValidarDeclaracion.
    bool booValidarEjercicioModeloPeriodo(korva::clsgestorObjetos& p_GestorObjetos,
                                          platform::Collection& p_colDeclaracion,
                                          platform::Collection& p_colErrores);
    bool booValidarDatosDeclarante(korva::clsgestorObjetos& p_GestorObjetos,
                                   platform::Collection& p_colDeclaracion,
                                   platform::Collection& p_colErrores);
    bool booValidarActividadPrincipal(korva::clsgestorObjetos& p_GestorObjetos,
                                      platform::Collection& p_colDeclaracion,
                                      platform::Collection& p_colErrores);
    // A sign and digits ("." and "," too when separators are allowed).
    static bool booAnalizarNumero(const std::string& p_strTexto, bool p_booSeparadores);
    static void booDescomponerNumero(const std::string& p_strTexto, int16_t& p_intEnteros,
                                     int16_t& p_intDecimales, bool& p_booSigno,
                                     bool& p_booSeparador);
    bool booValidarDomiciliacionBancaria(korva::clsgestorObjetos& p_GestorObjetos,
                                         platform::Collection& p_colDeclaracion,
                                         platform::Collection& p_colErrores);
    bool booValidarAplazamientoInternet(korva::clsgestorObjetos& p_GestorObjetos,
                                        platform::Collection& p_colDeclaracion,
                                        platform::Collection& p_colErrores);
    bool booValidarFechaLugar(korva::clsgestorObjetos& p_GestorObjetos,
                              platform::Collection& p_colDeclaracion,
                              platform::Collection& p_colErrores);
    bool booValidarPartidas(korva::clsgestorObjetos& p_GestorObjetos,
                            platform::Collection& p_colDeclaracion,
                            platform::Collection& p_colErrores);
    bool booValidarTotalIngresoCuenta(korva::clsgestorObjetos& p_GestorObjetos,
                                      platform::Collection& p_colDeclaracion,
                                      platform::Collection& p_colErrores);
    bool booValidarResultadoRegimenSimplificado(korva::clsgestorObjetos& p_GestorObjetos,
                                                platform::Collection& p_colDeclaracion,
                                                platform::Collection& p_colErrores);
    bool booValidarResultadoCompensarIngresar(korva::clsgestorObjetos& p_GestorObjetos,
                                              platform::Collection& p_colDeclaracion,
                                              platform::Collection& p_colErrores);
    bool booValidarDeclaracionSinActividad(korva::clsgestorObjetos& p_GestorObjetos,
                                           platform::Collection& p_colDeclaracion,
                                           platform::Collection& p_colErrores);
    bool booValidarTotalDeudaTributaria(korva::clsgestorObjetos& p_GestorObjetos,
                                        platform::Collection& p_colDeclaracion,
                                        platform::Collection& p_colErrores);
    static bool booValidarCuentaBancaria(const std::string& p_strEntidad,
                                         const std::string& p_strSucursal,
                                         const std::string& p_strDC,
                                         const std::string& p_strCuenta);
    static int16_t intObtenerNumeroPalabras(const std::string& p_strTexto);

    // The month of the signature as a number (1 to 12) from its number or its name in either
    // language; 0 when it is neither.
    int32_t lngMesFirma(const std::string& p_strMes) const;
    // The language of the run's texts.
    std::string strIdioma() const;
    // The message of the code and type in the run's language.
    std::string strTextoMensaje(const std::string& p_strCodigo, const std::string& p_strTipo) const;
    // Appends a finding of this return.
    void AnotarHallazgo(const std::string& p_strCodigo, const std::string& p_strTipo,
                        const std::string& p_strTexto, const std::string& p_strReferencia,
                        platform::Collection& p_colErrores);
    // Appends a serious finding: the message of the code followed by the detail.
    void AnotarGrave(const std::string& p_strCodigo, const std::string& p_strReferencia,
                     platform::Collection& p_colErrores, const std::string& p_strDetalle = {});
    // The first steps of checking a section of the return (p_strSeccion): its mandatory data.
    bool booObligatoriosSeccion(platform::Operation& op, korva::clsgestorObjetos& p_GestorObjetos,
                                platform::Collection& p_colDeclaracion,
                                platform::Collection& p_colErrores,
                                const std::string& p_strSeccion);

    int16_t m_intNumeroDeclaracionProceso = 0;
};

}  // namespace printdesk
}  // namespace korva

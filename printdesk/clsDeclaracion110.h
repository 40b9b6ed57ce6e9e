#pragma once
// The operations on the objects of one return in the print program: the creation of its four
// objects and their file-form and print-form value collections keyed by form position.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
class clsgestorObjetos;
}

namespace korva::printdesk {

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

private:
    bool booAgregarObjeto(korva::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                          platform::Collection& p_colDeclaracion);

    int16_t m_intNumeroDeclaracionProceso = 0;
};

}  // namespace korva::printdesk

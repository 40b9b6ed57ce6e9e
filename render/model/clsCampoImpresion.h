#pragma once
// One printable field of a page definition: where its value goes, the width and alignment
// the value is given, its kind, the counter under which the print data carries the value,
// and the list it belongs to, if any.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace render {

class ClsProcesadorImpresion;
class clsListaImpresion;

class clsCampoImpresion : public platform::Object {
public:
    std::string strDescripcion;
    std::string strPagina;
    int32_t lngPx = 0;
    int32_t lngPy = 0;
    int32_t lngLongitud = 0;
    std::string strTipo;        // "TXT", "NUM", "BMP" or "IMP"
    std::string strAlineacion;  // "I" left, "D" right, "C" centred
    int32_t lngContador = 0;
    std::string strObjeto;
    std::string strPropiedad;
    std::string strVital;
    std::string strTag;
    bool booTabla = false;
    std::string strLST_ID;
    std::string strLST_Tipo;  // "DETALLE" or "TOTAL"
    int32_t lngSalto = 200;

    // Prints the field's test value at its own place.
    void ImprimirCampoPrueba(ClsProcesadorImpresion& p_objPi);
    // The field's value in the print data, adjusted to its width and alignment; "" when the
    // data lacks it (after a box titled "Valor Campo").
    std::string strValor(platform::Collection& p_Datos);
    // Prints one free-standing value described by an annex record (K_PX, K_PY, K_ALIN,
    // K_LON, K_TIP, K_VALOR).
    void ImprimirAnexo(ClsProcesadorImpresion& p_objPi, platform::Collection& p_Datos);
    void ImprimirCampo(ClsProcesadorImpresion& p_objPi, platform::Collection& p_Datos);
    // Prints the field for one element (or the totals) of a list.
    void ImprimirCampoListaImpresion(ClsProcesadorImpresion& p_objPi, clsListaImpresion& p_objLista,
                                     int32_t p_lngNumSubLista, int32_t p_lngNumElemento,
                                     const std::string& p_strValor,
                                     bool p_booRecuperarValorColeccion = false,
                                     platform::Collection* p_colDatos = nullptr);
    // Prints the field on listing row p_lngFila, rows p_lngSalto apart (kept as lngSalto).
    void ImprimirCampoListado(ClsProcesadorImpresion& p_objPi, platform::Collection& p_Datos,
                              int32_t p_lngFila, int32_t p_lngSalto = 200);
    // The test value: the counter's digits, filled with "X" or cut to the width.
    std::string StrDatoPrueba();
    bool booListaNueva() const { return !strLST_ID.empty(); }
    // Description, PX, PY, counter and "S"/"N" for vital, joined by tabs.
    std::string strPropiedadesGrid() const;
    bool booVital() const { return strVital != "N"; }

    // Fills the field from one row of the fields table; false when a column is missing or
    // TIPO is not a known kind.
    bool booAsignarPropiedades(platform::Collection* p_colPropiedades, bool p_booSilencioso);

private:
    void ImprimirValorFila(ClsProcesadorImpresion& p_objPi, const std::string& p_strValor,
                           int32_t p_lngFila);
    void ImprimirValorCampo(ClsProcesadorImpresion& p_objPi, const std::string& p_strValor);
    void ImprimirValorXY(ClsProcesadorImpresion& p_objPi, const std::string& p_strValor,
                         int64_t p_lngX, int64_t p_lngY);
    std::string strAjustarValorImpresion(const std::string& p_strValor);
};

using clsCampoImpresionPtr = std::shared_ptr<clsCampoImpresion>;

// The whole number a definition text begins with, halves to even (0 without a number).
int32_t lngNumeroDefinicion(const std::string& p_strTexto);

}  // namespace render
}  // namespace korva

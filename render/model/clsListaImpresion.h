#pragma once
// One repeating list of a page: a block of fields printed once per element of the caller's
// data, in one or more sublists, with totals per sublist. A list printed on another page
// than the one that defines it (its annex page) is external: it prints there at the annex
// position, with the annex page's lines per sheet.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "render/model/clsCampoImpresion.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace render {

class clsPaginaImpresion;

class clsListaImpresion : public platform::Object {
public:
    std::string strID_Documento;
    std::string strID_Pagina;
    std::string strID_Lista;
    std::string strID_PaginaDefinicion;
    int32_t lngContador = 0;
    int32_t lngLineas = 0;
    int32_t lngSalto = 0;
    std::string strOrientacion;  // "C" across, "F" down
    std::string strID_PaginaAnexo;
    int32_t lngAdi_Px = 0;
    int32_t lngAdi_Py = 0;
    int32_t lngAdi_NumLineas = 0;
    int32_t lngSublista_Numero = 0;
    int32_t lngSublista_Salto = 0;
    std::string strSublista_Tipo;  // "SIMPLE" or "DETALLE"
    std::string strCampoLibre;

    // Elements per sheet; 0 when the product overflows.
    int32_t lngCapacidad() const;
    // The fields; none (after a box) before they were loaded.
    platform::CollectionPtr colCampos() const;
    int32_t lngIncrementoX() const;
    int32_t lngIncrementoY() const;
    bool booNuevaVersion() const { return lngContador == 0; }
    bool booExterna() const { return strID_PaginaDefinicion != strID_Pagina; }

    // Fills the list from its row of the lists table and loads its fields.
    bool booCargar(clsPaginaImpresion& p_Pagina, platform::Collection& p_colPropiedades,
                   platform::db::Database& p_Dtb, const std::string& p_strTablaCampos);
    // Prints one sheet's share of the list data.
    bool booImprimir(ClsProcesadorImpresion& p_objPi, platform::Collection& p_colDatos,
                     bool p_booRecuperarDatosPorContador = true);
    // Prints one element (p_lngNumElemento from 1) or the totals (0) of sublist
    // p_lngSubLista.
    bool booImprimirElementoLista(ClsProcesadorImpresion& p_objPi, platform::Collection* p_colDatos,
                                  int32_t p_lngSubLista, int32_t p_lngNumElemento,
                                  bool p_booRecuperarDatosPorContador = true,
                                  const std::string& p_strTipoElemento = "DETALLE");

private:
    bool booCargarCampos(platform::db::Database& p_Dtb, const std::string& p_strTablaCampos);
    bool booComprobarParametros(platform::Collection& p_colDatos);

    platform::CollectionPtr colCamposLista;
};

using clsListaImpresionPtr = std::shared_ptr<clsListaImpresion>;

}  // namespace render
}  // namespace korva

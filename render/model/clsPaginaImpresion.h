#pragma once
// One page of a document of the print definitions: its identity and settings, the marks
// that tell the print program what the page is for, its fields (single values at fixed
// places, loaded on first use) and its lists (repeating rows), and the printing of a sheet.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "render/model/clsListaImpresion.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace render {

class ClsProcesadorImpresion;
class clsDocumentoImpresion;

class clsPaginaImpresion : public platform::Object {
public:
    std::string strDocumento;
    std::string strCodigo;
    std::string strDescripcion;
    std::string strFichero;  // the background file, relative to the background folder
    bool booVital = false;
    std::string strTag;
    std::string strOrientacion = "V";  // "V" portrait, "H" landscape
    std::string strNumHoja;
    std::string strAnexo;  // "A" for an annex page
    std::string strEspecial;

    int32_t lngOrientacion() const;
    const platform::CollectionPtr& colListasImpresion() const { return m_colListas; }
    const platform::CollectionPtr& colListas() const { return m_colListas; }
    // The list of that id, or none after a box.
    clsListaImpresionPtr objListaImpresion(const std::string& p_strCodigo);
    // A mark's value; a mark the page lacks shows a box and gives "" (or changes nothing).
    std::string strMarca(const std::string& p_strNombre);
    void strMarca(const std::string& p_strNombre, const std::string& p_strValor);
    // Code, description, background, "S"/"N" for vital and tag, joined by tabs.
    std::string strPropiedadesGrid() const;
    // The dump line of the field at that position of colCampos, "" when there is none.
    std::string strPropiedadesCampos(ClsProcesadorImpresion& p_objPi, int32_t p_lngNum);

    // Printing (one sheet, a listing sheet, an annex sheet of positioned values, a test
    // sheet, the background).
    void ImprimirPaginaPrueba(ClsProcesadorImpresion& p_objPi);
    // False when the sheet failed: its list data missing, or a part of it not printed.
    bool ImprimirPag(ClsProcesadorImpresion& p_objPi, platform::Collection& p_Datos,
                     bool p_booImprimirSiempre = false,
                     platform::Collection* p_colDatosListas = nullptr,
                     bool* p_booPaginaImpresa = nullptr);
    void ImprimirListado(ClsProcesadorImpresion& p_objPi, platform::Collection& p_Datos,
                         platform::Collection& p_DatosList, int32_t p_lngMax,
                         int32_t p_lngSalto = 200);
    void ImprimirAnexo(ClsProcesadorImpresion& p_objPi, platform::Collection& p_Datos);
    void ImprimirPreImpreso(ClsProcesadorImpresion& p_objPi);

    // Fills the page from its row of the pages query: settings, marks and lists.
    bool booAsignarPropiedades(platform::db::Database& p_Dtb,
                               std::shared_ptr<clsDocumentoImpresion> p_objDocumento,
                               platform::Collection& p_colPropiedades,
                               const std::string& p_strTablaListas,
                               const std::string& p_strTablaCampos);
    // The page's fields (loaded from the processor's fields table on first use), or none.
    platform::CollectionPtr colCampos(ClsProcesadorImpresion& p_objPi);

private:
    bool booCargarListas(platform::db::Database& p_Dtb, clsDocumentoImpresion& p_objDocumento,
                         const std::string& p_strTablaListas, const std::string& p_strTablaCampos);
    bool booAsignarMarcas(const std::string& p_strMarcas, clsDocumentoImpresion& p_objDocumento);
    bool booAgregarMarca(const std::string& p_strMarca, const std::string& p_strValor);
    std::string strRutaPreimpreso(ClsProcesadorImpresion& p_objPi);
    bool ImprimirPaginaCompleta(ClsProcesadorImpresion& p_objPi, platform::Collection& p_Datos,
                                platform::Collection* p_colDatosListas);
    void ImprimirPaginaListado(ClsProcesadorImpresion& p_objPi, platform::Collection& p_Datos,
                               platform::Collection& p_DatosList, int32_t p_lngMax,
                               int32_t p_lngSalto);
    // Whether the first vital field with a value makes the sheet worth printing.
    bool booCampoVitalConValor(ClsProcesadorImpresion& p_objPi, platform::Collection& p_Datos);

    platform::CollectionPtr m_colMarcas;
    platform::CollectionPtr m_colListas;
    platform::CollectionPtr m_colCampos = platform::Collection::make();
};

using clsPaginaImpresionPtr = std::shared_ptr<clsPaginaImpresion>;

}  // namespace render
}  // namespace korva

#pragma once
// The print processor, entry of the print engine. A caller initialises one processor with
// the definitions database (booIniciar), which loads the document's pages, lists and fields
// and the engine's message table; it then asks that processor for processors in file mode
// or printer mode, which share what was loaded, and prints pages through them. At the end
// the first processor deletes every temporary folder its copies made.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "render/model/clsPaginaImpresion.h"
#include "render/output/PrintProcessorView.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace common {
class clsGesMSG;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace render {

class F_PROCESADOR_DOC;
class F_IMAGENES;

class ClsProcesadorImpresion : public platform::Object, public PrintProcessorView {
public:
    ClsProcesadorImpresion();
    ~ClsProcesadorImpresion() override;
    ClsProcesadorImpresion(const ClsProcesadorImpresion&) = delete;
    ClsProcesadorImpresion& operator=(const ClsProcesadorImpresion&) = delete;

    std::string strSeparadorFicheroCarga = "@";
    // strGrupo and strIDContenido (PrintProcessorView) are written as GRUPO and
    // ID_CONTENIDO of every page of a print file.
    platform::CollectionPtr colCarpetasTemporales = platform::Collection::make();

    // Every loaded page, in loading order, keyed by page code.
    const platform::CollectionPtr& colPaginas() const { return m_colPaginas; }
    bool booDesarrollo() const { return m_lngAppRevision > 0; }
    // "V" and the major and minor version with two digits each at least.
    std::string strVersionAplicacion() const override;
    bool booIniciar(platform::db::Database& p_Dtb, const std::string& p_strIdioma,
                    const std::string& p_strDocumento, const std::string& p_strCarpetaWMF,
                    const std::string& p_strCodigoAplicacion, int32_t p_lngAppMajor,
                    int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                    const std::string& p_strTablaImpresosDocumentos = "MI_DEFIMP_DOCUMENTOS",
                    const std::string& p_strTablaImpresosPaginas = "MI_DEFIMP_PAGINAS",
                    const std::string& p_strTablaImpresosCampos = "MI_DEFIMP_CAMPOS",
                    const std::string& p_strTablaImpresosListas = "MI_DEFIMP_LISTAS",
                    const std::string& p_strTablaMensajes = "MI_MENSAJES_PROIMP");
    const std::string& strCarpetaWMF() const { return m_strCarpetaWMF; }
    std::string strCodigoAplicacion() const override { return m_strCodigoAplicacion; }
    void strImpresora(const std::string& p_strImpresora);
    const std::string& strImpresora() const { return m_strImpresora; }
    int32_t lngOrientacion() const { return m_lngOrientacion; }
    // 1 portrait or 2 landscape; any other code is refused with a box.
    void lngOrientacion(int32_t p_lngOrientacion);
    void TipoLetra(const std::string& p_strTipoLetra);
    std::string strTipoLetra() const override;
    void TamañoLetra(const std::string& p_strTamaño);
    double dblTamañoLetra() const override { return m_dblTamañoLetra; }
    void Copias(const std::string& p_strCopias);
    int32_t lngNumPaginas() const;
    int32_t lngNumCampos(const std::string& p_strCodigo);
    std::string strCodigoPagina(int16_t p_intPagina) const;
    // The page of that code (upper-cased and trimmed); none after a box.
    clsPaginaImpresionPtr objPagina(const std::string& p_strCodigo);
    platform::CollectionPtr colCamposPagina(const std::string& p_strCodigo);

    // Output modes and document life.
    void Cerrar_DOC();
    std::shared_ptr<ClsProcesadorImpresion> objProcesadorImpresion_ModoFichero(
        const std::string& p_strTipoEjemplar, const std::string& p_strReferenciaDocumento,
        bool p_booSoloDatos);
    std::shared_ptr<ClsProcesadorImpresion> objProcesadorImpresion_ModoImpresion(
        const std::string& p_strImpresora);
    void EstablecerOrientacion(int32_t p_lngOrientacion = -1);

    // Printing pages.
    void ImprimirDePrueba(const std::string& p_strPagina);
    void COL_ImprimirAnexo(platform::Collection& p_Datos, const std::string& p_strPagina);
    void ImprimirPagina(platform::Collection& p_Datos, const std::string& p_strPagina,
                        const std::string& p_strTitulo, bool p_booImprimirSiempre = false,
                        platform::Collection* p_colDatosImpresionListas = nullptr);
    void MAC_ImprimirPagina(platform::Collection& p_Datos, const std::string& p_strPagina,
                            bool p_booImprimirSiempre = false,
                            platform::Collection* p_colDatosImpresionListas = nullptr);
    bool booImprimirPagina_y_Anexos(const std::string& p_strCodigoPagina,
                                    platform::Collection& p_colDatosMAC,
                                    platform::Collection* p_colDatosImpresionListas,
                                    bool p_booImprimirSiempre, bool* p_booPaginaImpresa = nullptr);
    bool booImprimirPagina(const std::string& p_strCodigoPagina,
                           platform::Collection& p_colDatosMAC,
                           platform::Collection* p_colDatosImpresionListas,
                           bool p_booImprimirSiempre, bool* p_booPaginaImpresa = nullptr);
    void MAC_ImprimirListado(platform::Collection& p_Datos, platform::Collection& p_DatosLista,
                             const std::string& p_strPagina, int32_t p_lngMax,
                             const std::string& p_strTitulo, int32_t p_lngSalto = 200);
    // Ends the document; false when the last page did not reach the print file.
    bool FinalizarDocumento();

    std::string strPaginaGrid(int16_t p_intPagina);
    std::string strCamposGrid(ClsProcesadorImpresion& p_objPi, const std::string& p_strPagina,
                              int32_t p_lngNumCampo);
    std::string strFicheroDOC() const;
    void Preview_ModoBorrador(const std::string& p_strReferenciaDocumento,
                              const std::string& p_strIdioma, const std::string& p_strImpresora);
    void Preview_ModoDeclaracion(const std::string& p_strReferenciaDocumento,
                                 const std::string& p_strIdioma, const std::string& p_strImpresora,
                                 bool& p_booImpresionSolicitada);
    void Preview_ModoLibre(const std::string& p_strIdioma, const std::string& p_strImpresora,
                           bool& p_booImpresionSolicitada);
    bool booImprimir_DocFichero(const std::string& p_strFichero, const std::string& p_strImpresora,
                                bool p_booEndDoc);
    void FinImpresionDocFichero();
    bool booAgregarFicheroImpresion(const std::string& p_strFichero);
    const platform::CollectionPtr& colPaginasNormales() const { return m_colPaginasNormales; }
    const platform::CollectionPtr& colPaginasAnexo() const { return m_colPaginasAnexo; }
    std::shared_ptr<clsGesMSG> objGesMensajes() const override { return m_objGesMensajes; }
    void DestruirCarpetasTemporales();

    // --- what the engine's other classes read ---
    // The definitions database (ObjectVariableNotSet before booIniciar).
    platform::db::Database& objBaseDatos() const;
    const std::string& strTablaImpresosCampos() const { return m_strTablaCampos; }
    int32_t lngModoSalida() const { return m_lngModoSalida; }
    // The print file writer of file mode; none in the other modes.
    const std::shared_ptr<F_PROCESADOR_DOC>& objProcesadorDOC() const { return m_objProcesadorDOC; }
    // The invalid-copy pictures (picture files) of the processor's hidden picture form.
    std::string picEjemplarNoValido() const;
    std::string picEjemplarNoValidoDesarrollo() const;
    // A page kept in memory printed as a print document of its own (the preview's drafts).
    void ImprimirPaginaMemorizada_Impresora(const std::string& p_strImpresora,
                                            platform::Collection& p_colPropiedadesDOC,
                                            platform::Collection& p_colPagina,
                                            bool p_booEjemplarNoValido,
                                            const std::string& p_strTexto) override;

private:
    // What booIniciarObjeto receives: booIniciar's arguments and, for a processor made from
    // another, the loaded pages and message table it shares.
    struct Arranque {
        platform::db::Database* dtb = nullptr;
        std::string idioma, documento, carpetaWMF, codigoAplicacion;
        int32_t major = 0, minor = 0, revision = 0;
        std::string documentos, paginas, campos, listas, mensajes;
        platform::CollectionPtr colPaginas, colPaginasNormales, colPaginasAnexo;
        std::shared_ptr<clsGesMSG> mensajesCompartidos;
        bool compartido = false;
    };
    bool booIniciarObjeto(const Arranque& p_arranque);
    bool booCargarDefinicionImpresos(platform::db::Database& p_Dtb, const std::string& p_strIdioma,
                                     const std::string& p_strDocumento,
                                     const std::string& p_strTablaDocumentos,
                                     const std::string& p_strTablaPaginas,
                                     const std::string& p_strTablaCampos,
                                     const std::string& p_strTablaListas);
    std::shared_ptr<ClsProcesadorImpresion> objCopiaProcesadorImpresion();
    bool booIniciarDOC_ModoFichero(const std::string& p_strTipoEjemplar,
                                   const std::string& p_strReferenciaDocumento,
                                   bool p_booSoloDatos);
    bool booIniciarDOC_ModoImpresora(const std::string& p_strImpresora);
    void Preview(bool p_booEjemplarNoValido, const std::string& p_strReferencia,
                 const std::string& p_strImpresora, int32_t p_lngTipoPreview,
                 bool* p_booImpresionSolicitada);
    // The printing of a page with its annex sheets merges an element's totals for the time
    // of each of its annex sheets.
    friend class ImpresionPaginaAnexos;
    void CombinarMaestros(clsListaImpresion& p_objLista, platform::Collection& p_colTotales,
                          platform::Collection& p_colDatos, platform::Collection& p_colRestaurar);
    void DeshacerCombinacion(platform::Collection& p_colDatos,
                             platform::Collection& p_colRestaurar);

    int32_t m_lngModoSalida = 0;
    platform::db::Database* m_objBaseDatos = nullptr;
    std::string m_strIdioma, m_strDocumento;
    std::string m_strTablaDocumentos, m_strTablaPaginas, m_strTablaCampos, m_strTablaListas,
        m_strTablaMensajes;
    platform::CollectionPtr m_colDocumentos;
    platform::CollectionPtr m_colPaginas = platform::Collection::make();
    platform::CollectionPtr m_colPaginasNormales, m_colPaginasAnexo;
    std::shared_ptr<clsGesMSG> m_objGesMensajes;
    std::string m_strCarpetaWMF;
    std::string m_strCodigoAplicacion;
    int32_t m_lngAppMajor = 0, m_lngAppMinor = 0, m_lngAppRevision = 0;
    std::string m_strImpresora;
    int32_t m_lngOrientacion = 1;
    int32_t m_lngCopias = 1;
    std::string m_strTipoLetra = "COURIER NEW";
    double m_dblTamañoLetra = 8;
    std::unique_ptr<F_IMAGENES> m_objImagenes;
    std::shared_ptr<F_PROCESADOR_DOC> m_objProcesadorDOC;
};

using ClsProcesadorImpresionPtr = std::shared_ptr<ClsProcesadorImpresion>;

}  // namespace render
}  // namespace korva

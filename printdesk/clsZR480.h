#pragma once
// One return of a print run: its records checked and loaded into its objects, its checks,
// its computed values, and its printed pages.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace catalog {
class clsgestorObjetos;
}  // namespace catalog
}  // namespace korva

namespace korva {
inline namespace notices {
class clsGestorProgreso;
}  // namespace notices
}  // namespace korva

namespace korva {
inline namespace ledger {
class clsProcesadorFicheros;
}  // namespace ledger
}  // namespace korva

namespace korva {
inline namespace bridge {
class clsPDF;
}  // namespace bridge
}  // namespace korva

namespace korva {
inline namespace render {
class ClsProcesadorImpresion;
}  // namespace render
}  // namespace korva

namespace korva {
inline namespace markup {
class clsGestor_XML;
}  // namespace markup
}  // namespace korva

namespace korva {
inline namespace printdesk {}
}  // namespace korva

namespace korva {
inline namespace printdesk {

class ClsGestorErrores;
class clsGestorMensajes;
class clsGestorParametros;

// The print processor that the returns of a run share: the definitions of a document in a
// language are loaded once per run, not once per return.
struct ProcesadorCompartido {
    std::string strIdioma;
    std::string strDocumento;
    std::shared_ptr<korva::ClsProcesadorImpresion> objProcesador;
};

class clsZR480 {
public:
    clsZR480();
    ~clsZR480();
    clsZR480(const clsZR480&) = delete;
    clsZR480& operator=(const clsZR480&) = delete;

    // Services of the run, lent by the run object.
    korva::clsgestorObjetos* clsGestorObjetos = nullptr;
    korva::clsProcesadorFicheros* clsProcesadorFicheros = nullptr;
    korva::clsProcesadorFicheros* clsProcesadorPDF = nullptr;
    printdesk::clsGestorParametros* clsGestorParametros = nullptr;
    ClsGestorErrores* clsGestorErrores = nullptr;
    printdesk::clsGestorMensajes* clsGestorMensajes = nullptr;
    korva::clsGestorProgreso* clsGestorProgreso = nullptr;
    // The reference database and the program folder, for the print definitions.
    platform::db::Database* objBDLectura = nullptr;
    std::string strCarpetaPrograma;
    // The folder of the run's kept copies (the user's data folder's "MODIMP"): the program
    // folder may be read-only, and the copies hold tax ids.
    std::string strCarpetaCopias;
    // True when the data file holds more than one return: no preview then.
    bool booColectiva = false;
    // The run's shared print processor; without it the return loads one of its own.
    ProcesadorCompartido* objProcesadorCompartido = nullptr;

    void intNumeroDeclaracionProceso(int16_t p_intNumero);
    // Whether the preview of the return was closed without asking for printing.
    bool booNoImpresa() const { return m_booNoImpresa; }
    // The whole road of one return; true when no step failed (also after a cancellation).
    bool booProcesarDeclaracion(platform::Collection& p_colRegistros,
                                platform::Collection& p_colValores,
                                platform::Collection& p_colErrores, std::string p_strReferencia,
                                korva::clsGestorProgreso& p_GestorProgreso);
    bool booImprInteresadoAdministracion(bool p_booAdministracion,
                                         platform::Collection& p_colValoresDeclaracion,
                                         const std::string& p_strReferencia,
                                         korva::clsGestorProgreso& p_GestorProgreso,
                                         korva::ClsProcesadorImpresion& p_objProcImp,
                                         bool p_booInternet);
    // The field of the first record of that type; "" when no record has it.
    std::string strReferenciaDeclaracion(const platform::Collection& p_colRegistros,
                                         const std::string& p_strTipoRegistro,
                                         const std::string& p_strClave);
    // The return's "PDF110" record (under key "1") and its barcode bitmap in "OTROS".
    bool booObtenerFicheroPDF(platform::Collection& p_colDEC_Valores, bool p_booInternet,
                              bool p_booKVO, korva::clsPDF& p_clsPDF,
                              platform::Collection& p_colPDF);
    // Whether the return's barcode could not be made.
    bool booSinCodigoBarras() const { return m_booSinCodigoBarras; }
    // The copy of the last return's "PDF110" data file kept in the folder of the run's kept
    // copies; every return replaces it without waiting for the disk, so the run makes it
    // durable once before it reports (AsegurarFicheroPDF, a failure ignored like the copy's
    // own).
    static std::string strFicheroPDF(const std::string& p_strCarpetaCopias);
    static void AsegurarFicheroPDF(const std::string& p_strCarpetaCopias);
    // An amount box's digits get their decimal point before the last two.
    static std::string strConvertirValorFIC(const std::string& p_strTipo,
                                            const std::string& p_strValor);

    // The record checks and the loading, callable on their own.
    bool booComprobarFormatoRegistros(platform::Collection& p_colRegistros,
                                      platform::Collection& p_colErrores,
                                      const std::string& p_strReferencia);
    bool booComprobarCondicionesRegistros(platform::Collection& p_colRegistros,
                                          platform::Collection& p_colErrores,
                                          const std::string& p_strReferencia);
    bool booCargarDeclaracion(platform::Collection& p_colRegistros,
                              platform::Collection& p_colDeclaracion,
                              platform::Collection& p_colErrores,
                              const std::string& p_strReferencia);

    // Online filing: the run's filing file writer, the returns of a filing run gathered into
    // it, their checks across the file, the file written and its summary sheet printed.
    korva::clsGestor_XML* clsGestorXML = nullptr;
    bool booImprimirHojaInternet(platform::Collection& p_colDatosInternet,
                                 korva::ClsProcesadorImpresion& p_objProcImp,
                                 const std::string& p_strReferencia);
    bool booGenerarFicheroInternet(std::string& p_strFicheroInternet,
                                   platform::Collection& p_colDatosInternet,
                                   platform::Collection& p_colErrores,
                                   platform::Collection& p_colXML);
    bool booValidarModeloEjercicioPeriodoXML(platform::Collection& p_colDatosInternet,
                                             platform::Collection& p_colErrores,
                                             platform::Collection& p_colXML);
    // Adds one return to the writer; names the print-record file its printed pages go to.
    bool booAcumularDeclaracionInternet(platform::Collection& p_colValores,
                                        platform::Collection& p_colPDF,
                                        std::string& p_strFicheroImpreso);
    // The list "LISTADO_INTERNET" of the summary sheet, added to `p_colListas`.
    bool booCargarColeccionListado(platform::Collection& p_colDatosInternet,
                                   platform::Collection& p_colListas);
    // The path shortened to at most `p_lngLongitud` characters for the summary sheet.
    static std::string strAbreviarRuta(const std::string& p_strRuta, int32_t p_lngLongitud);
    // The print extras of a loaded return that its checks read: the model and the flags of
    // deferral, debt acknowledgement and supplementary return, as OTROS carries them.
    bool booCompletarDatosDeclaracion(platform::Collection& p_colValores);
    // The values that no record carries: the barcode's, the printed pages' and the filing
    // file's, with a new seal; true when every step succeeded.
    bool booObtenerValoresCalculados(platform::Collection& p_colValores, bool p_booInternet,
                                     bool p_booKvo);
    // Adds the trimmed, upper-cased text as item and key; false when the key is there.
    static bool AgregarElemento(const std::string& p_strTexto,
                                platform::Collection& p_colElementos);

private:
    bool booImprimirDeclaracion(platform::Collection& p_colValores,
                                const std::string& p_strReferencia,
                                korva::clsGestorProgreso& p_GestorProgreso, bool p_booInternet,
                                const std::string& p_strFicheroImpresos);
    static bool AnadirCondicion(const std::string& p_strTipoRegistro, int16_t p_intPosicion,
                                int16_t p_intNumero, const std::string& p_strMensaje,
                                platform::Collection& p_colCondiciones);
    bool booComprobarCondicion(platform::Collection& p_colRegistros,
                               platform::Collection& p_colCondiciones,
                               const std::string& p_strReferencia,
                               platform::Collection& p_colErrores);
    bool booAsignarFIC_MEM(korva::clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                           const std::string& p_strPropiedad, const std::string& p_strValor,
                           platform::Collection& p_colDeclaracion);
    bool booValidarLongitudPartidas(const std::string& p_strValor, const std::string& p_strTipo,
                                    const std::string& p_strPartida,
                                    const std::string& p_strReferencia,
                                    platform::Collection& p_colErrores);
    bool booValidarTipoPartidas(const std::string& p_strTipo, const std::string& p_strPartida,
                                const std::string& p_strTipoExterno,
                                platform::Collection& p_colHallazgos);
    bool booValidarTopesImportes(korva::clsgestorObjetos& p_GestorObjetos,
                                 const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 const std::string& p_strPartida, const std::string& p_strValor,
                                 const std::string& p_strTipo,
                                 platform::Collection& p_colHallazgos);
    static void CopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);
    static void BorrarFichero(const std::string& p_strFichero);

    // A finding of this return.
    void anotar(platform::Collection& p_colErrores, const std::string& p_strCodigo,
                const std::string& p_strTipo, const std::string& p_strTexto,
                const std::string& p_strReferencia);
    std::string mensaje(const std::string& p_strCodigo, const std::string& p_strTipo) const;
    std::string tipoRegistro(const std::string& p_strRegistro) const;

    int16_t m_intNumeroDeclaracionProceso = 0;
    bool m_booNoImpresa = false;
    bool m_booSinCodigoBarras = false;
    std::shared_ptr<korva::ClsProcesadorImpresion> m_objProcesadorImpresion;
};

}  // namespace printdesk
}  // namespace korva

#pragma once
// The filing file for the online filing service: returns added one by one (their
// identification and data sections, barcode texts and print-record files), then the file
// written once: the header, the returns, the barcode data and the print records as tagged
// lines, wrapped in an envelope whose control section carries the keyed digest of the body,
// and compressed into a ZIP archive. Its layout comes from a definition table (one row per
// element, grouped by section). Every value, attribute and copied record is escaped for XML,
// so the file is well formed.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace markup {

class clsGestor_XML {
public:
    clsGestor_XML();
    ~clsGestor_XML();
    clsGestor_XML(const clsGestor_XML&) = delete;
    clsGestor_XML& operator=(const clsGestor_XML&) = delete;

    // Elements without a value are not reported.
    bool booDesarrollo = false;
    // The most returns one file may hold.
    int32_t lngMaxDeclaraciones = 100;
    // The largest size in bytes of the output file.
    int32_t lngMaxTamaño = 10000;
    // The section definition of each return's data part.
    std::string strNomRegistroP = "RP";
    // The limit failure of the last booGenerarFichero: "E1" too many returns, "E2" file too
    // large, "E3" returns missing or a print-record file without pages; cleared by each call.
    std::string strCodigoError;
    // The copy of the last enveloped file, uncompressed.
    std::string strKVONET;

    // Loads the definition table (ordered by ORDEN), replacing the definition held.
    bool booCargarFormato(platform::db::Database& p_Dtb, const std::string& p_strTabla);
    // The data collection of the presenter, or of declarant number `p_lngDeclarante`.
    platform::CollectionPtr colObtenerMAC_RP(bool p_booPresentador, int32_t p_lngDeclarante);
    // Adds a return: its identification and data sections, its barcode texts and the
    // print-record file whose records go into the file.
    void AddDeclaracion(platform::CollectionPtr p_Datos, platform::Collection* p_colDatosTablas,
                        platform::CollectionPtr p_colPDF, bool p_booPresentador,
                        const std::string& p_strFicheroCoordenadas);
    // Writes the output file. False when a limit was passed (strCodigoError), a part could
    // not be written or the number of returns differs from `p_intNumDeclaraciones`; a
    // failed output file is not left behind.
    bool booGenerarFichero(const std::string& p_strFichero, platform::Collection& p_colDatos,
                           bool p_booGenerarUnRegPorPag, int16_t p_intNumDeclaraciones,
                           bool p_booComprimir = true);
    // Wraps a body in the envelope with its digest and writes the output file, compressed
    // or as it is.
    bool booCrearFicNet(const std::string& p_strFic, const std::string& p_strFicNet,
                        bool p_booComprimir = true);

    // The definition: one ordered list of elements (clsCampo_XML) per section name.
    const platform::CollectionPtr& colFormato() const { return m_colFormato; }
    // The number of returns added.
    int32_t lngDeclaraciones() const { return static_cast<int32_t>(m_colPDFs.size()); }

private:
    struct Lineas;
    // The lines of a section: its start tag, its element lines, its end tag; false (after a
    // box) when it cannot be built, and then nothing is to be written.
    bool booGenerarSeccion(const std::string& p_strSeccion, const std::string& p_strEtiqueta,
                           platform::Collection* p_colDatos, platform::Collection* p_colTablas,
                           bool p_booFormaDatos, const std::string& p_strHash, Lineas& p_salida);
    // `p_strClave` is the element's key in the data collections ("K_" and its counter).
    std::string strValorElemento(const class clsCampo_XML& p_campo, platform::Collection* p_colFila,
                                 const std::string& p_strHash, const std::string& p_strClave);
    // A section's elements as its lines take them: the common part, then one part per table
    // in the order of its first element, each element with its key. Made again whenever the
    // definition's list of that section is another or has changed its count.
    struct ParteSeccion {
        const std::string* tabla = nullptr;
        std::vector<const class clsCampo_XML*> campos;
        std::vector<std::string> claves;
    };
    struct SeccionPreparada {
        platform::CollectionPtr elementos;
        int32_t cuenta = 0;
        std::vector<ParteSeccion> partes;
    };
    const SeccionPreparada& seccionPreparada(const std::string& p_strSeccion);
    std::map<std::string, SeccionPreparada> m_secciones;
    // The REG elements of one print-record file, appended to p_salida in the ANSI code page.
    bool booAgregarInfoImpresos(const std::string& p_strImpresos, int32_t p_lngDeclaracion,
                                bool p_booUnRegPorPag, std::string& p_salida);
    void AgregarMAC_RP(platform::CollectionPtr p_Datos, bool p_booPresentador);
    // Joining a file to another: the source read whole (appended to p_salida), the bytes
    // appended to the destination; each fails under "Concatenar Ficheros".
    static bool booConcatenarFicheros(const std::string& p_strDestino,
                                      const std::string& p_strOrigen);
    static bool booLeerParaUnir(const std::string& p_strOrigen, std::string& p_salida);
    static bool booUnir(const std::string& p_strDestino, std::string_view p_strContenido);
    // booCrearFicNet, with the body's bytes when the caller holds them (p_strCuerpo is what
    // p_strFic stands for, which has to be there but need not hold it): the body is then not
    // read back, neither for its digest nor for joining nor for the kept copy.
    bool booEnsobrar(const std::string& p_strFic, const std::string* p_strCuerpo,
                     const std::string& p_strFicNet, bool p_booComprimir);
    void BorrarFicherosImpresos();

    platform::CollectionPtr m_colFormato = platform::Collection::make();
    std::vector<platform::CollectionPtr> m_colPDFs;
    std::vector<std::string> m_colFicherosImpresos;
    std::string m_strFicheroDeclaraciones;
    // The returns file stays open for appending from the first return added until it is
    // deleted. The returns added last wait in memory (ANSI) until they make a block worth a
    // write of its own or the file is read.
    int m_fdDeclaraciones = -1;
    std::string m_strDeclaracionesPendientes;
    void AnexarDeclaracion(const std::string& p_strTexto);
    // The returns in memory written to the file; false when they could not be.
    bool booEscribirDeclaracionesPendientes();
    void BorrarFicheroDeclaraciones();
    platform::CollectionPtr m_colMAC_RP;
};

}  // namespace markup
}  // namespace korva

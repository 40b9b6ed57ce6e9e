#pragma once
// The record engine: the record layouts of one layout table (one format per record type)
// and everything done with fixed-width records by them — generation from values, finding a
// record's format, splitting and reading fields, verification and correction, whole data
// files and line output, and the descriptions and editing of the layouts.
//
// Every member shows its own failures (information boxes titled by the operation) and goes
// on; callers see only the results. Records are UTF-8 in memory; their positions count
// characters, which are the bytes of the ANSI code page in the files.
//
// Beyond the layouts' letter, three things are refused rather than passed over:
// - a value that a field's type cannot hold makes the generating members return no record
//   (the empty text, after the field's message), and a field write return false;
// - a record whose length is not its format's is not split (false, after a message) and
//   verifies with one finding, its fields unread;
// - a row beyond a repeated group's rows is not read or written, and group data with more
//   rows than the group holds builds no record.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/collection.h"
#include "platform/core/currency.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace ledger {

class ClsFormato;
class RecordText;
class clsInformeErrores;
enum class GenerationMode : uint8_t;

class clsProcesadorFicheros {
public:
    // Runs one query for the layout loader: its rows, each a collection of the row's values
    // as text keyed by column name (trimmed, in capitals; NULL as the empty text), or
    // nullptr when the query failed (its failure already shown).
    using RowQuery = std::function<platform::CollectionPtr(const std::string& sql)>;

    clsProcesadorFicheros();
    ~clsProcesadorFicheros();
    clsProcesadorFicheros(const clsProcesadorFicheros&) = delete;
    clsProcesadorFicheros& operator=(const clsProcesadorFicheros&) = delete;

    // Kept for callers; the engine does not use it.
    std::string strSeparador = "|";

    // The name of the loaded format at a position (from 1); Empty outside the formats.
    platform::Variant strNombreFormato(int16_t p_intFormato) const;
    // The declared length (without prefix and suffix) of a plain field (group name empty)
    // or of a field of a repeated group.
    int32_t lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                             const std::string& p_strCampo) const;
    int32_t lngContadorCampo(const std::string& p_strFormato, const std::string& p_strCampo) const;

    // File texts of values: an amount with the decimals and decimal separator given (half
    // away from zero; a minus sign only for negative amounts), a whole number, a flag as
    // "S"/"N" or "X"/" ".
    static std::string strCUR_FIC(platform::Currency p_curValor, int16_t p_intDecimal,
                                  const std::string& p_strSeparadorDecimales, bool p_booConsigno);
    static std::string strLNG_FIC(int32_t p_lngValor);
    static std::string strBOO_FIC_SN(bool p_booValor);
    static std::string strBOO_FIC_X(bool p_booValor);

    // Empties the collection and adds one entry per format (its name, and "TAB" when it
    // holds a repeated group); false when a format has no parts.
    bool booFormat_Con_Sin_Tabla(platform::Collection& p_Datos) const;
    bool booGridCampos_Formato(const std::string& p_strFormato,
                               platform::Collection& p_Lista) const;
    void ResumenFormatos(platform::Collection& p_Lista) const;
    void InsertarCampoVacio(const std::string& p_strFormato, const std::string& p_strCampo);

    // Loads every format of a layout table of the database (one query for the record types,
    // one per type), replacing the formats held, and computes the positions.
    bool booFormatos_Cargar(platform::db::Database& p_Dtb, const std::string& p_strTablaBD);
    // The same through any query runner.
    bool booFormatos_Cargar(const RowQuery& p_Consulta, const std::string& p_strTablaBD);
    bool booAgregarFormato(const std::string& p_strFormato);
    bool booBorrarFormato(const std::string& p_strFormato);
    bool booModificarFormato(const std::string& p_strViejo, const std::string& p_strNuevo);
    void ColeccionFormato(platform::Collection& p_Datos) const;

    // Reads a data file (ANSI, CR LF or LF) into a display container, record by record.
    void TratarFicheroDatos(const std::string& p_strFichero,
                            platform::Collection& p_Contenedor) const;
    bool booDescomponerRegistroDatos(const std::string& p_strRegistro,
                                     platform::Collection& p_Datos) const;
    // Splits a record of the format that accepts it into its field texts in record order
    // (a repeated group gives one collection per row).
    bool booFTO_COL(const std::string& p_strRegistro, platform::Collection& p_Datos) const;
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, platform::Collection& p_Datos,
                                 const std::string& p_strFormato = {}) const;
    bool booLstbox_Maestro_For(const std::string& p_strFor, platform::Collection& p_Maestro,
                               platform::Collection& p_colList) const;
    bool booFTO_MAO(const std::string& p_strRegistro, platform::Collection& p_Datos,
                    std::string& p_strFormato) const;
    // Splits a record into its field texts keyed "K_" and counter, by the named format or
    // (name empty) by the format that accepts it, whose name is written back.
    bool booFTO_MAC(const std::string& p_strRegistro, platform::Collection& p_Datos,
                    std::string& p_strFormato) const;
    bool booFTO_MAP(const std::string& p_strRegistro, platform::Collection& p_Datos) const;
    bool booVerificarRegistro(const std::string& p_strRegistro, platform::Collection& p_Errores,
                              bool p_booValidarNum = true) const;
    bool booVerificarRegistro_Extendida(const std::string& p_strRegistro,
                                        platform::Collection& p_Errores,
                                        std::string& p_strFormato) const;
    std::string strFTO_ExtraerCampo(const std::string& p_strRegistro,
                                    const std::string& p_strNombre, const std::string& p_strTabla,
                                    int16_t p_intNumFila,
                                    const std::string& p_strFormato = {}) const;
    bool booFTO_AsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                             const std::string& p_strNombreCampo, const std::string& p_strTabla,
                             int16_t p_intNumFila, const std::string& p_strFormato = {}) const;
    int32_t lngNumFilasTabla(const std::string& p_strFormato, const std::string& p_strTabla) const;
    int32_t lngFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                const std::string& p_strTabla, int16_t p_intNumFila) const;
    bool booFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                             const std::string& p_strTabla, int16_t p_intNumFila) const;
    // With `p_booImporte` not zero the text holds hundredths.
    platform::Currency curFTO_ExtraerCampo(const std::string& p_strRegistro,
                                           const std::string& p_strNombre,
                                           const std::string& p_strTabla, int16_t p_intNumFila,
                                           platform::Currency p_booImporte) const;
    // A text with "." as the decimal point, brought to three decimals (cut, not rounded).
    platform::Currency curFTO_ExtraerCampoDecimal(const std::string& p_strRegistro,
                                                  const std::string& p_strNombre,
                                                  const std::string& p_strTabla,
                                                  int16_t p_intNumFila) const;
    bool booFTO_Validar(const std::string& p_strRegistro, platform::Collection& p_Errores,
                        bool p_booValidarNum = true) const;
    // The name of the first loaded format that accepts the record; "" when none does.
    std::string strFormato(const std::string& p_strReg) const;
    // The record with every field of wrong content, prefix or suffix at its default (the
    // changes appended to `p_colModificaciones`); the record itself when nothing was
    // corrected; "" when the format is not loaded.
    std::string strCorregirErroresFormato(const std::string& p_strRegistro,
                                          const std::string& p_strFormato,
                                          platform::Collection& p_colModificaciones) const;
    // The same on the record itself, which takes its corrected form: false, with the record
    // as it was, where strCorregirErroresFormato gives "" (the format is not loaded).
    bool correctFormatErrors(std::string& p_strRegistro, const std::string& p_strFormato,
                             platform::Collection& p_colModificaciones) const;
    bool booFTO_Validar_Extendida(const std::string& p_strRegistro, platform::Collection& p_Errores,
                                  std::string& p_strFormato, bool p_booValidarNum = true) const;
    bool booFTO_VerificarRegistro(const std::string& p_strRegistro, platform::Collection& p_Errores,
                                  const std::string& p_strFormato) const;

    // Builds a record of a type: from values keyed "K_" and counter (strGenerarRegistro,
    // strMAC_FTO), from the defaults (strGenerarRegistroValDefecto, strMAVAC_FTO), by object
    // and property (strMAO_FTO) or by position (strCOL_FTO). The empty text means no record.
    std::string strGenerarRegistro(const std::string& p_strRegistro,
                                   platform::Collection& p_Datos) const;
    std::string strGenerarRegistroValDefecto(const std::string& p_strTipo) const;
    std::string strMAVAC_FTO(const std::string& p_strTipo) const;
    std::string strMAO_FTO(const std::string& p_strTipo, platform::Collection& p_Datos) const;
    std::string strMAC_FTO(const std::string& p_strTipo, platform::Collection& p_Datos) const;
    std::string strCOL_FTO(const std::string& p_strTipo, platform::Collection& p_Datos) const;

    // Splits a separated line into its values (trimmed), filled up with empty values to
    // `p_intCampos`.
    bool booDescomponerRegistro(const std::string& p_strRegistro, platform::Collection& p_Datos,
                                const std::string& p_strSeparador, int16_t p_intCampos) const;
    bool booFSP_COL(const std::string& p_strRegistro, platform::Collection& p_Datos,
                    const std::string& p_strSeparador, int16_t p_intCampos) const;
    bool booFormato_A_Impresora(const std::string& p_strFormato) const;
    bool booFormato_A_Fichero(const std::string& p_strFormato,
                              const std::string& p_strFichero) const;
    // Prints lines in "Courier New" 8 on the current printer, one line each, ending the print
    // document when asked (otherwise later lines continue it).
    bool booGenerarImpreso(platform::Collection& p_Datos, bool p_booFinalizarImpreso) const;
    bool booCOL_IMP(platform::Collection& p_Datos, bool p_booFinalizarImpreso) const;
    // Writes lines to a text file (replaced), ANSI code page, each ended by CR LF (the last
    // one without it with `p_booSinSaltoL`). A character the code page lacks is written as
    // "?" and makes the result false.
    bool booGenerarFichero(const std::string& p_strFichero, platform::Collection& p_Datos) const;
    bool booCOL_FTX(const std::string& p_strFichero, platform::Collection& p_Datos,
                    bool p_booSinSaltoL = false) const;
    static void ListaTiposDeCampo(platform::Collection& p_Col);
    // Appends the description rows of a format; the result is always Empty.
    platform::Variant ObtenerDatosFormato(const std::string& p_strFormato,
                                          platform::Collection& p_Datos) const;
    // The loaded formats (ClsFormato) keyed by name, in load order.
    const platform::Collection& colFormatos() const { return m_colFormatos; }

private:
    const ClsFormato* findFormat(const std::string& name) const;
    // The same for the steps of one record, which ask for the same name one after another.
    const ClsFormato* findFormatAgain(const std::string& name) const;
    // The named format; a missing one is a run-time failure.
    const ClsFormato& formatNamed(const std::string& name) const;
    ClsFormato* findFormat(const std::string& name);
    // The first loaded format that accepts the record, or nullptr.
    const ClsFormato* objFormato(const RecordText& p_Registro) const;
    std::string buildRecord(const std::string& type, platform::Collection& values,
                            GenerationMode mode, const char* lookupTitle, bool needsValues) const;
    bool ObtenerInformeFormato(const std::string& p_strFormato,
                               platform::Collection& p_Datos) const;
    void syncFormats();
    // The character table of the record, kept for the next step that reads the same text
    // (valid until the next call).
    const RecordText& registro(const std::string& p_strRegistro) const;

    platform::Collection m_colFormatos;
    std::vector<std::shared_ptr<ClsFormato>> m_formatos;  // the same, for walking in order
    mutable std::string m_strRegistro;                    // the text of m_registro
    mutable std::unique_ptr<RecordText> m_registro;
    // The last record whose correction found nothing at all, and its format: verifying the
    // same text with the same format again finds nothing either. Forgotten when the layouts
    // change.
    mutable std::string m_strVerificado;
    mutable const ClsFormato* m_formatoVerificado = nullptr;
    // The last names findFormatAgain looked up and what each found (nullptr: no format), so
    // that the steps of one record, and the records of a file that take turns among a few
    // formats, find their format once. Forgotten when the formats change.
    struct FoundFormat {
        std::string name;
        const ClsFormato* format;
    };
    mutable std::vector<FoundFormat> m_formatosBuscados;
    mutable size_t m_ultimoBuscado = 0;  // the one of them found last
    // The verification report of the correction, started afresh for every record.
    mutable std::unique_ptr<clsInformeErrores> m_informe;
};

}  // namespace ledger
}  // namespace korva

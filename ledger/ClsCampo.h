#pragma once
// One field of a record format: one row of a record layout table. The field knows its
// type's file form (the characters its value takes in a record), its place in the record
// (in every row of its repeated group, when it belongs to one), and reads, writes, splits
// and verifies its part of a record.
#include <cstdint>
#include <string>
#include <string_view>

#include "ledger/RecordPart.h"
#include "ledger/RecordText.h"
#include "platform/core/collection.h"

namespace korva {
inline namespace ledger {

class clsInformeErrores;

// The formatting class of a field's type: how its file form is built and checked.
enum class FieldClass : uint8_t {
    Txt,          // "FTO_TXT"
    Num,          // "FTO_NUM"
    NumSigned,    // "FTO_NUM+-"
    NumN,         // "FTO_NUMN"
    Dec3Signed,   // "FTO_DEC3" (type "DEC3+-")
    Dec3,         // "FTO_DEC3+" (type "DEC3")
    Cent,         // "FTO_CENT"
    CentSigned,   // "FTO_CENT+-"
    Cent3,        // "FTO_CENT3"
    Cent3Signed,  // "FTO_CENT3+-"
};

// How a split record is arranged in a keyed collection (the mode words "MAC", "MAO", "MAP").
enum class MasterMode : uint8_t { Mac, Mao, Map, Other };
MasterMode masterModeOf(const std::string& word);

class ClsCampo : public RecordPart {
public:
    ClsCampo() : RecordPart(false) {}

    // --- Layout and positions -------------------------------------------------------------

    // Takes the field's place: `p_booTrue` says that it belongs to a repeated group whose row
    // is `p_lngLongitudFila` characters long; `p_lngInicial`, the running position, becomes
    // its start and grows by its real length. A group field with a row length of 0 refuses.
    bool booAgregar_LngIni_Campos(bool p_booTrue, int32_t& p_lngInicial, int32_t p_lngLongitudFila);
    // The field's first position, and the position just after its last character, in row
    // `p_lngFila` of its group (a plain field ignores the row); 0 for a group row below 1.
    int32_t lngPosicionInicial(int32_t p_lngFila) const;
    int32_t lngPosicionFinal(int32_t p_lngFila) const;
    bool booObligatorio() const { return m_booObligatorio; }
    bool booDefineTipo() const { return m_booDefineTipo; }
    // Appends the field's grid row: eleven columns separated by a tab.
    void PropiedadesGrid(platform::Collection& p_Lista) const;
    // Empties the collection and adds the fifteen type codes.
    static void ObtenerListaTipos(platform::Collection& p_Datos);
    std::string strTipoObjeto() const override { return "CAMPO"; }
    const std::string& strNombreCampo() const { return m_strNombreCampo; }
    const std::string& strTipoCampo() const { return m_strTipoCampo; }
    const std::string& strTipoVisor() const { return m_strTipoVisor; }
    int16_t intLongCampo() const { return m_intLongCampo; }
    // The declared length plus the lengths of the type's prefix and suffix.
    int32_t lngLongRealCampo() const { return m_lngLongReal; }
    const std::string& strCampoCiego() const { return m_strCampoCiego; }
    const std::string& strCampoDescripcion() const { return m_strCampoDescripcion; }
    const std::string& strObjeto() const { return m_strObjeto; }
    const std::string& strPropiedad() const { return m_strPropiedad; }
    int32_t lngContador() const { return m_lngContador; }
    // The field's one-line summary.
    std::string strResumenPropiedades() const;

    // --- Listings, generation and splitting ----------------------------------------------

    // Adds the field's lines to a master listing, consuming one value of its object in the
    // MAO collection; `p_strObjeto` is the listing's current object.
    bool booLstbox_Maestro(platform::Collection& p_Datos, platform::Collection& p_colLst,
                           std::string& p_strObjeto) const;
    // Adds the field's text in a row to a MAC, MAO or MAP collection.
    bool booCargar_Maestro(const std::string& p_strRegistro, int16_t p_intFila,
                           platform::Collection& p_Datos, const std::string& p_strMaestro) const;
    bool booCargar_Maestro(const RecordText& p_Registro, int32_t p_lngFila,
                           platform::Collection& p_Datos, MasterMode p_Modo) const;
    // Adds the field's text (row 0) keyed "K_" and its counter to a MAC collection that the
    // format knows holds none of its keys yet (a failure shown titled "Carga Maestro").
    bool booCargarContador(const RecordText& p_Registro, platform::Collection& p_Datos) const;

    // The field's file form for one record, its value taken from the caller's values by
    // object and property (MAO), by counter (MAC), by position (COL), from a group row by
    // name, or its default (VAC). When the value cannot be written in the field's type,
    // the fallback of the type is returned and `*unwritable` (when given) is set.
    std::string strValorFichero_PorObjetoyPropiedad(platform::Collection& p_Datos,
                                                    bool* unwritable = nullptr) const;
    std::string strValorFichero_PorContador(platform::Collection& p_Datos,
                                            bool* unwritable = nullptr) const;
    std::string strValorFichero_Col(platform::Collection& p_Datos, int16_t p_intPosicion,
                                    bool* unwritable = nullptr) const;
    std::string strValorFichero_ValDefect(bool* unwritable = nullptr) const;
    std::string strValorFichero_PorNombre(platform::Collection& p_Datos,
                                          bool* unwritable = nullptr) const;
    // The same file forms appended to a record being built. `next` is where the record's walk
    // expects the value of the field's counter among its MAC values: the place after the
    // last one found (0 when not known); it moves on as the values are found.
    void appendByCounter(std::string& record, platform::Collection& p_Datos, int32_t& next,
                         bool* unwritable) const;
    void appendByPosition(std::string& record, platform::Collection& p_Datos, int16_t p_intPosicion,
                          bool* unwritable) const;
    void appendDefault(std::string& record, bool* unwritable) const;
    void appendByObjectAndProperty(std::string& record, platform::Collection& p_Datos,
                                   bool* unwritable) const;

    // Fills the field from one layout row (a collection keyed by column name); false when
    // a length or counter is out of range (the row is refused).
    bool booAsignarPropiedades(platform::Collection& p_Datos, const std::string& p_strFormato,
                               const std::string& p_strTablaBD);
    // Appends items 2 to 13 of the field's description row for a row number.
    std::string ObtenerDatosCampo(int16_t p_intNumCampo, int16_t p_intFila,
                                  platform::Collection& p_Datos) const;
    // Appends the field's line of the format report.
    void ObtenerInforme(int16_t p_intFila, platform::Collection& p_Datos,
                        int16_t p_intNumCampo) const;
    // Adds the field's text in a row to a positional collection (a mandatory field that
    // the record does not reach adds nothing and fails).
    bool booLlenarColeccion(const std::string& p_strRegistro, int16_t p_intFila,
                            platform::Collection& p_Datos) const;
    bool booLlenarColeccion(const RecordText& p_Registro, int32_t p_lngFila,
                            platform::Collection& p_Datos) const;
    // Adds an item ("CAMPO", "VALOR") for the field in a row to a field-value collection.
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, int16_t p_intFila,
                                 platform::Collection& p_Datos) const;
    bool booFTO_CamposValoresCOL(const RecordText& p_Registro, int32_t p_lngFila,
                                 platform::Collection& p_Datos) const;
    // Verifies the field in one row: mandatory value, the prefix and suffix of marked
    // types, the content of numeric types. Each finding appends a text to `p_Errores` and,
    // with a report, a note to it.
    bool booVerificarRegistro(const std::string& p_strRegistro, int32_t p_lngFila,
                              platform::Collection& p_Errores, clsInformeErrores* p_objInforme,
                              bool p_booValidarNum) const;
    bool booVerificarRegistro(const RecordText& p_Registro, int32_t p_lngFila,
                              platform::Collection& p_Errores, clsInformeErrores* p_objInforme,
                              bool p_booValidarNum) const;
    // Whether the field's verification in the row finds nothing and shows nothing, without
    // making any text.
    bool booSinHallazgos(const RecordText& p_Registro, int32_t p_lngFila,
                         bool p_booValidarNum) const;
    // The field's text in a row: untrimmed, prefix and suffix included, as far as the record
    // reaches.
    std::string strExtraerValor(const std::string& p_strRegistro, int16_t p_intFila) const;
    std::string_view strExtraerValor(const RecordText& p_Registro, int32_t p_lngFila) const {
        const int64_t start = startIn(p_lngFila);
        if (start < 1) return {};
        return p_Registro.mid(start, m_lngLongReal);
    }
    // Writes the value, in the field's file form, into its place in a row of the record.
    // False, with the record unchanged, when the value cannot be written in the field's type.
    bool BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                         int16_t p_intFila) const;
    // Puts a text that already is in file form into the field's place in a row.
    void writeFileText(std::string& record, const std::string& fileText, int32_t row) const;
    // Appends the words of the viewer attributes, each keyed by itself.
    void ObtenerAtributosTipoVisor(platform::Collection& p_colAtributos) const;
    // True unless the viewer attributes hold "FILLER", "OCULTO" or "IMPORTACION_OCULTO".
    bool booImportable() const;

    // --- Field types and file forms ------------------------------------------------------

    const std::string& strPrefijo() const;
    const std::string& strSufijo() const;
    // The formatting class as its text ("FTO_NUM", …); a type code outside the table shows
    // "Tipo de campo desconocido '…'" each time and counts as text.
    std::string strClaseFormateo() const;
    FieldClass fieldClass() const {
        if (!m_booTipoConocido) warnUnknownType();
        return m_clase;
    }
    bool booFormatearValorNumerico(std::string_view p_strValor, bool p_booConSigno,
                                   std::string& p_strSalida) const;
    bool booFormatearValorN(std::string_view p_strValor, std::string& p_strSalida) const;
    bool booFormatearValorTexto(std::string_view p_strValor, std::string& p_strSalida) const;
    bool booFormatearValorDecimal(std::string_view p_strValor, int16_t p_intDecimales,
                                  std::string& p_strSalida, bool p_booConSigno,
                                  bool p_booPuntoImplicito) const;
    // The value's file form: prefix, the value formatted by the field's class (its fallback
    // when it cannot be written, with a message, and `*unwritable` set), suffix.
    std::string strFormatearValorFichero(std::string_view p_strValor,
                                         bool* unwritable = nullptr) const;
    // The same file form appended to `out`.
    void appendFileForm(std::string_view p_strValor, std::string& out,
                        bool* unwritable = nullptr) const;
    // VAL_DEF, or the zero of the field's class when VAL_DEF is empty or "FILLER".
    std::string strValorDefecto() const;

    static bool booSoloDigitos(std::string_view p_strTexto);
    static bool booEsNumeroConSigno(std::string_view p_strTexto);
    static bool booEsNumeroN(std::string_view p_strTexto);
    static bool booEsDecimalConSigno(std::string_view p_strTexto, int16_t p_intDecimales);
    static bool booEsDecimalSinSigno(std::string_view p_strTexto, int16_t p_intDecimales);
    static bool booEsNumerico(std::string_view p_strTexto);
    // Splits a number text at the separator into sign, integer and decimal digits (leading
    // zeros of the integer part and trailing zeros of the decimals removed); false for any
    // character out of place.
    static bool DescomponerNumero(std::string_view p_strNumero, const std::string& p_strSeparador,
                                  std::string& p_strSigno, std::string& p_strEntera,
                                  std::string& p_strDecimal);
    static std::string strQuitarCerosIzquierda(std::string_view p_strNumero);
    static std::string strQuitarCerosDerecha(std::string_view p_strNumero);

    // --- Used by the format ---------------------------------------------------------------

    bool inGroup() const { return m_booEnTabla; }
    // "K_" followed by the counter.
    const std::string& counterKey() const { return m_strClaveContador; }
    // Whether the record's text of this identifying field is its VAL_DEF (both trimmed, in
    // capitals).
    bool identifies(const RecordText& record) const;
    // The field's mandatory test on a value.
    bool booCumpleObligatorio(std::string_view p_strValor) const;

private:
    enum class LookupMode : uint8_t { Mac, Mao, Col, Row, Vac };

    bool booTieneAtributo(platform::Collection& p_colAtributos,
                          const std::string& p_strAtributo) const;
    std::string strRecuperarPropiedad(platform::Collection& p_Datos,
                                      const std::string& p_strColumna,
                                      const std::string& p_strFormato,
                                      const std::string& p_strTabla) const;
    void AgregarObjetoMaestro(platform::Collection& p_Datos) const;
    std::string strLineaInforme(int16_t p_intNumCampo, int16_t p_intFila) const;
    // The start of the field in a row without any message (0 when there is none).
    int64_t startIn(int32_t row) const {
        if (!m_booEnTabla) return m_lngInicial;
        if (row < 1) return 0;
        return m_lngInicial + static_cast<int64_t>(row - 1) * m_lngLongitudFila;
    }
    // "Tipo de campo desconocido '…'", shown each time the class of such a field is asked.
    void warnUnknownType() const;
    // Appends the file form of the field's value, looked up by the mode; `next` is the MAC
    // walk's expected place (none outside a record's walk).
    void appendFileValue(std::string& out, platform::Collection* values, int32_t position,
                         LookupMode mode, int32_t* next, bool* unwritable) const;
    std::string fallback() const;
    void appendFallback(std::string& out) const;
    // The bodies of the formatters, without their failure boxes, for a length that is not
    // negative: each appends the value's text in its class to `out` and answers true, or
    // answers false and leaves `out` as it was.
    bool appendText(std::string_view p_strValor, std::string& out) const;
    bool numericForm(std::string_view p_strValor, bool p_booConSigno, std::string& out) const;
    bool nForm(std::string_view p_strValor, std::string& out) const;
    bool decimalForm(std::string_view p_strValor, int16_t p_intDecimales, std::string& out,
                     bool p_booConSigno, bool p_booPuntoImplicito) const;
    // The sign (none when '\0') and the digits, zero-filled between them to the length.
    bool appendZeroFilled(char sign, std::string_view digits, std::string& out) const;
    bool formatByClass(FieldClass cls, std::string_view value, std::string& out) const;
    // A value the field cannot write: the fallback of its class (nothing for a negative
    // length, whose formatter shows its own failure) and the message that says so.
    void refuse(FieldClass cls, std::string_view value, std::string& out, bool* unwritable) const;
    std::string_view defaultValue() const;
    // The checks of the field's verification in a row: each finding calls `hallazgo` with the
    // routine that makes its error text, its code, its note text and the text noted.
    template <class Hallazgo>
    void revisar(const RecordText& p_Registro, int32_t p_lngFila, bool p_booValidarNum,
                 Hallazgo&& hallazgo) const;
    void noteFinding(int32_t row, platform::Collection& errors, clsInformeErrores* report,
                     const std::string& errorText, int32_t code, const std::string& noteText,
                     const std::string& found) const;
    void deriveTypeData();

    std::string m_strNombreCampo;
    std::string m_strTipoCampo = " ";
    std::string m_strCampoCiego;
    std::string m_strCampoDescripcion;
    std::string m_strObjeto;
    std::string m_strPropiedad;
    std::string m_strTipoVisor;
    int32_t m_lngContador = 0;
    int16_t m_intLongCampo = 0;
    bool m_booDefineTipo = false;
    bool m_booObligatorio = false;

    // Position data, set once positions are computed.
    bool m_booEnTabla = false;
    int32_t m_lngInicial = 0;
    int32_t m_lngLongitudFila = 0;

    // Derived from the type code and counter when the layout row is read.
    FieldClass m_clase = FieldClass::Txt;
    bool m_booTipoConocido = false;
    int8_t m_prefijo = -1;  // index into the prefix table, -1 for none
    bool m_booSufijo = false;
    bool m_booValorPropio = false;  // VAL_DEF is the default: neither empty nor "FILLER"
    // Neither prefix nor suffix, and a length that is not negative: the field's text is its value.
    bool m_booSinMarcas = false;
    int32_t m_lngLongReal = 0;
    std::string m_strClaveContador = "K_0";
    platform::Collection::PreparedKey m_claveContador{m_strClaveContador};  // the same, folded
};

}  // namespace ledger
}  // namespace korva

#pragma once
// One record format: the layout of one record type, its plain fields and repeated groups in
// record order. It builds, identifies, splits and verifies records of its type.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ledger/ClsCampo.h"
#include "platform/core/collection.h"

namespace korva {
inline namespace ledger {

class RecordText;
class clsTabla;
class clsInformeErrores;

// Where a record's values come from: by counter ("MAC"), by position ("COL"), the defaults
// ("VAC") or by object and property ("MAO").
enum class GenerationMode : uint8_t { Mac, Col, Vac, Mao };
GenerationMode generationModeOf(const std::string& word);

class ClsFormato : public platform::Object {
public:
    // The record type; stored trimmed and in capitals.
    void strNombre(const std::string& p_strNombre);
    // The untrimmed text of a field of the record: a plain field (group name empty or
    // blank) or a field of a repeated group in a row; the empty text when the record does
    // not reach the whole field, and after a message for a name the format lacks or a row
    // the group does not have.
    std::string strExtraerCampo(const std::string& p_strRegistro, const std::string& p_strCampo,
                                const std::string& p_strTabla, int16_t p_intFila) const;
    // Writes a value into one field of the record; false, with the record unchanged, for a
    // name the format lacks, a row the group does not have or a value the field's type
    // cannot hold.
    bool BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                         const std::string& p_strCampo, const std::string& p_strTabla,
                         int16_t p_intFila) const;
    bool booTieneTabla() const;
    // Adds the format's entry (its name, and "TAB" or "") to the collection under its name.
    bool booExiste_Si_No_Tabla(platform::Collection& p_Datos) const;
    const std::string& strNombre() const { return m_strNombre; }
    // The record length: the real lengths of the plain fields and the lengths of the groups.
    int32_t lnglongitud() const { return m_lngLongitud; }
    // The declared length of a plain field (group name empty) or of a group's field.
    int32_t lngLongitudCampo(const std::string& p_strTabla, const std::string& p_strCampo) const;
    int32_t lngContadorCampo(const std::string& p_strCampo) const;
    int32_t lngNumFilasTabla(const std::string& p_strTabla) const;
    void ObtenerResumen(platform::Collection& p_Lista) const;
    bool booGridCampos(platform::Collection& p_Lista) const;
    bool booLstbox_Maestro_For(platform::Collection& p_Datos, platform::Collection& p_colLst) const;
    // Splits a record into a MAC, MAO or MAP collection.
    bool booCargar_Maestro(const std::string& p_strRegistro, platform::Collection& p_Datos,
                           const std::string& p_strMaestro) const;
    bool booCargar_Maestro(const RecordText& p_Registro, platform::Collection& p_Datos,
                           MasterMode p_Modo) const;
    // Splits a record into a positional (COL) collection.
    bool booObtenerValorCampoTabla(const std::string& p_strRegistro,
                                   platform::Collection& p_Datos) const;
    bool booObtenerValorCampoTabla(const RecordText& p_Registro,
                                   platform::Collection& p_Datos) const;
    // Appends the record's field-value items.
    bool booFTO_CamposValoresCOL(const std::string& p_strRegistro,
                                 platform::Collection& p_Datos) const;
    bool booFTO_CamposValoresCOL(const RecordText& p_Registro, platform::Collection& p_Datos) const;
    // The record text built from the values in the mode ("MAC", "COL", "VAC", "MAO"); the
    // empty text after an unexpected failure. `*unwritable` is set when some value could
    // not be written in its field's type.
    std::string strConstruirRegistro(platform::Collection& p_Datos, const std::string& p_strMa,
                                     bool* unwritable = nullptr) const;
    std::string strConstruirRegistro(platform::Collection& p_Datos, GenerationMode p_Modo,
                                     bool* unwritable = nullptr) const;
    // Computes the positions of every part.
    bool booAgregar_LngIni_Campos();
    void AgregarCampoTabla(const std::string& p_strTabla, platform::Collection& p_Datos,
                           const std::string& p_strNomFto, const std::string& p_strNomTablaBD,
                           int16_t& p_intRestantes);
    bool booBorrarCampo(const std::string& p_strNombre);
    // Inserts an empty field "CPO_KKK" before the part of that name.
    void AgregarCampoVacio(const std::string& p_strCampoPosterior);
    // Adds a field read from a layout row at the end, or before the part `p_strCampoPosterior`.
    bool booAgregarCampo(platform::Collection& p_Datos, const std::string& p_strFormato,
                         const std::string& p_strTabla,
                         const std::string& p_strCampoPosterior = {});
    void AgregarTabla(const std::shared_ptr<clsTabla>& p_Tabla);
    void ObtenerInforme(platform::Collection& p_Datos) const;
    // Appends one description row per field and per row of every group field.
    void ObtenerDatosFormato(platform::Collection& p_Datos) const;
    // Verifies every part; each finding appends a text and, with a report, a note. A
    // record whose length is not the format's is one finding, and its fields are not read.
    bool booVerificarRegistro(const std::string& p_strRegistro, platform::Collection& p_Errores,
                              clsInformeErrores* p_objInforme, bool p_booValidarNum) const;
    bool booVerificarRegistro(const RecordText& p_Registro, platform::Collection& p_Errores,
                              clsInformeErrores* p_objInforme, bool p_booValidarNum) const;
    // Whether verifying the record finds nothing and shows nothing, no text made.
    bool booSinHallazgos(const RecordText& p_Registro, bool p_booValidarNum) const;
    // True when every identifying field holds its VAL_DEF.
    bool booIdentificarRegistro(const std::string& p_strRegistro) const;
    bool booIdentificarRegistro(const RecordText& p_Registro) const;
    // The parts (ClsCampo and clsTabla) keyed by name, in record order.
    const platform::Collection& colCampos() const { return m_colCampos; }

private:
    bool booIdentificarCampo(const std::string& p_strCampo, const std::string& p_strTabla) const;
    // The plain field or group field named; nullptr (after the format's message) when the
    // format lacks it or the row is not one of the group's.
    const ClsCampo* fieldForAccess(const std::string& field, const std::string& group, int32_t row,
                                   const char* emptyNameTitle, int32_t& plainRow) const;
    const ClsCampo* plainField(const std::string& name) const;
    const clsTabla* group(const std::string& name) const;
    void headLines(platform::Collection& lines) const;
    void syncParts();

    std::string m_strNombre;
    platform::Collection m_colCampos;
    int16_t m_intCamposVacios = 0;  // empty fields inserted by format editing
    // Derived from m_colCampos by syncParts.
    std::vector<std::shared_ptr<RecordPart>> m_partes;
    std::vector<const ClsCampo*> m_identificadores;
    // The plain fields that a split by counter takes, in record order, and whether their keys
    // are distinct: a record is then split into an empty collection without looking for each
    // key among those added before it.
    std::vector<const ClsCampo*> m_camposContador;
    bool m_booContadoresDistintos = true;
    int32_t m_lngLongitud = 0;
};

}  // namespace ledger
}  // namespace korva

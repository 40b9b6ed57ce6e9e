#pragma once
// A repeated group of a record format: a block of fields that the record holds a fixed
// number of times (rows) in a row, each row holding the group's fields in their order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ledger/ClsCampo.h"
#include "ledger/RecordPart.h"
#include "platform/core/collection.h"

namespace korva {
inline namespace ledger {

class RecordText;
class clsInformeErrores;

class clsTabla : public RecordPart {
public:
    clsTabla() : RecordPart(true) {}
    // The fields the group still expects while its layout is read.
    int32_t intCamposEsperados = 0;

    // Stored trimmed and in capitals.
    void strNombre(const std::string& p_strNombre);
    const std::string& strNombre() const { return m_strNombre; }
    int32_t lngCampos() const { return static_cast<int32_t>(m_campos.size()); }
    int32_t lngFilas() const { return m_lngFilas; }
    int16_t intCampos() const { return static_cast<int16_t>(m_campos.size()); }
    std::string strTipoObjeto() const override { return "TABLA"; }
    // The sum of the real lengths of the group's fields.
    int32_t lngLongitudFila() const;
    // lngLongitudFila times the rows.
    int32_t lngLongRealTabla() const;
    // The declared length of a field of the group (0, after a message, when it has none).
    int32_t lngLongitudCampo(const std::string& p_strCampo) const;
    // The field's text in the last row.
    std::string strExtraerCampo(const std::string& p_strRegistro,
                                const std::string& p_strCampo) const;
    // Reads the group's header row: rows from TIPO_DATO, name from NOMBRE, the number of
    // fields that follow from LONGITUD.
    void AsignarPropiedades(platform::Collection& p_Datos);
    // Takes one field row while the group still expects fields.
    void AgregarCampo(platform::Collection& p_Datos, const std::string& p_strFormato,
                      const std::string& p_strTablaBD, bool p_booConClave = false);
    // Places the fields of every row and moves the running position past the group.
    bool booAgregar_LngIni_Campos(int32_t& p_lngInicial);
    // One positional collection per row, with the row's field texts.
    bool booObtenerValorCampo(const RecordText& p_Registro, platform::Collection& p_Datos) const;
    // One field-value item per row and field.
    bool booFTO_CamposValoresCOL(const RecordText& p_Registro, platform::Collection& p_Datos) const;
    // One master row per row, arranged by the mode.
    bool booCargar_Maestro(const RecordText& p_Registro, platform::Collection& p_Maestro,
                           MasterMode p_Modo) const;
    bool booLstbox_Maestro(platform::Collection& p_Datos, platform::Collection& p_colLst,
                           std::string& p_strObjeto) const;
    // The group's part of a record: its rows from the collection of rows under the group's
    // name in `p_Datos`, each a collection of cell values keyed by field name; missing rows
    // take the fields' defaults. Data with more rows than the group holds is refused (the
    // empty text, `*unwritable` set), so that no row is lost without notice.
    std::string strValorFichero(platform::Collection& p_Datos, const std::string& p_strMa,
                                bool* unwritable = nullptr) const;
    // Verifies every field of every row, the numeric checks on.
    bool booVerificarRegistro(const RecordText& p_Registro, int32_t p_intFila,
                              platform::Collection& p_Errores, clsInformeErrores* p_objInforme,
                              bool p_booValidarNum) const;
    // Whether verifying every row finds nothing and shows nothing.
    bool booSinHallazgos(const RecordText& p_Registro) const;
    void ObtenerInforme(platform::Collection& p_Datos, int16_t& p_intNumCampo) const;
    void ObtenerDatosTabla(platform::Collection& p_Datos, int16_t& p_intNumCampo,
                           const std::string& p_strFormato) const;

    // The group's field of that name, or nullptr.
    const ClsCampo* campo(const std::string& name) const;
    const std::vector<std::shared_ptr<ClsCampo>>& campos() const { return m_campos; }

private:
    std::string m_strNombre;
    int32_t m_lngFilas = 0;
    platform::Collection m_colCampos;  // the fields keyed by name
    std::vector<std::shared_ptr<ClsCampo>> m_campos;
};

}  // namespace ledger
}  // namespace korva

#pragma once
// One record format of a user-defined file description: a named fixed-width layout of
// user-defined fields, with its record length and the index of its key fields.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace ledger {

class clsFPCampo;

class clsFPFormato : public platform::Object {
public:
    std::string strNombre;
    std::string strDescripcionCAS;
    std::string strDescripcionEUS;
    int32_t lngNumero = 0;  // number of the format's section
    // The fields (clsFPCampo) in record order, keyed by name.
    platform::CollectionPtr colCampos = platform::Collection::make();

    // "Formato" and the number with at least two digits.
    std::string strClaveFormatoINI() const;
    bool booGuardar(const std::string& p_strFichero, int32_t p_lngNumero);
    bool booGuardarCampo(const std::string& p_strFichero, const clsFPCampo& p_objCampo) const;
    bool booCargar(const std::string& p_strFichero, int32_t p_lngNumero);
    // Empties the collection and fills it with the record's field texts, keyed by name or
    // by "K_" and counter (fields without a counter then give none).
    void ObtenerValores(const std::string& p_strRegistro, platform::Collection& p_colValores,
                        bool p_booRecuperarNoImportables = false,
                        bool p_booRecuperarConNombre = false) const;
    // True when every key field holds its default (both in key form); a format without key
    // fields identifies no record.
    bool booIdentificarRegistro(const std::string& p_strRegistro) const;
    // Numbers the fields by position, computes the record length and the key-field index.
    void GenerarDatosCalculados();
    // Validates values keyed by field name, appending the fault texts.
    bool booValidar(platform::Collection& p_colDatos, platform::Collection& p_colErrores,
                    bool p_booValidarCamposNoImportables = false,
                    bool p_booValidarCamposObligatorios = true) const;
    // The last position that any field reaches.
    int32_t lnglongitud() const { return m_lngLongitud; }
    void ObtenerDatosFormato(platform::Collection& p_colDatos) const;

private:
    platform::Collection m_colCamposClave;
    int32_t m_lngLongitud = 0;
};

}  // namespace ledger
}  // namespace korva

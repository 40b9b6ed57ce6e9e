#pragma once
// A user-defined file description kept in a settings file: a Spanish and a Basque text
// and an ordered list of record formats (clsFPFormato). It loads and writes the
// description, finds a record's format by its key fields and splits the record, builds
// records from values, and converts the record engine's formats into user-defined ones.
//
// The settings file: section "General" (DES_CAS, DES_EUS, NUM_FORMATOS), one section per
// format ("Formato01", …: NOMBRE, DES_CAS, DES_EUS, NUM_CAMPOS) and one per field
// ("Formato01_Campo01", …: NOMBRE, OBLIGATORIO, CLAVE, DES_CAS, DES_EUS, TIPO, P_INICIAL,
// LONGITUD, LMAX, VDEF, IMPORTABLE, MODIFICABLE, TAG, CONTADOR).
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace ledger {

class clsProcesadorFicheros;
class clsFPCampo;

class clsFPFichero {
public:
    std::string strDescripcionCAS;
    std::string strDescripcionEUS;
    // The formats (clsFPFormato) in file order, keyed by name.
    platform::CollectionPtr colFormatos = platform::Collection::make();

    // The settings file of the last successful load; empty before.
    const std::string& strFichero() const { return m_strFichero; }
    bool booCargar(const std::string& p_strFichero);
    // Writes one field's section into the loaded file.
    bool booGuardarCampo(const std::string& p_strFormato, const std::string& p_strCampo);
    // Puts the field object in the place of the format's field of the same name, and
    // writes it into the loaded file when there is one.
    bool booModificarCampo(const std::string& p_strFormato,
                           const std::shared_ptr<clsFPCampo>& p_objCampo);
    bool booGuardar(const std::string& p_strFichero);
    // booRecuperarValoresRegistro with the values keyed "K_" and counter.
    bool booFTO_MAC(const std::string& p_strRegistro, platform::Collection& p_colValores,
                    std::string& p_strFormato, bool p_booValidar,
                    bool p_booRecuperarValoresNoImportables = false,
                    platform::Collection* p_colErrores = nullptr);
    // Splits the record by the named format, or (name empty) by the first format whose key
    // fields it carries, whose name is written back; with `p_booValidar` the record's
    // values are validated field by field, whatever the keys of `p_colValores`.
    bool booRecuperarValoresRegistro(const std::string& p_strRegistro,
                                     platform::Collection& p_colValores, std::string& p_strFormato,
                                     bool p_booValidar,
                                     bool p_booRecuperarValoresNoImportables = false,
                                     platform::Collection* p_colErrores = nullptr,
                                     bool p_booPorContador = false);
    // Converts formats of the engine (all, from the last to the first, or those named or
    // numbered in `p_colFormatos`) and appends them; formats with repeated groups are
    // skipped with a message.
    bool booImportarFormato(clsProcesadorFicheros& p_ProcesadorFicheros,
                            platform::Collection* p_colFormatos = nullptr);
    // A record of the named format from values keyed by field name: the format's length in
    // blanks, each field's value written over it.
    std::string strGenerarRegistro(const std::string& p_strFormato,
                                   platform::Collection& p_colValores);
    void GenerarDatosCalculados();
    void ObtenerDatosFormato(const std::string& p_strFormato, platform::Collection& p_colDatos);

private:
    std::string m_strFichero;
};

}  // namespace ledger
}  // namespace korva

#pragma once
// One field of a user-defined record format (a format kept in a settings file): a stretch
// of a fixed-width record given by its first position and length, of type "NUM" (digits)
// or "TXT" (text), with a default value, a counter and flags.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace ledger {

class clsFPCampo : public platform::Object {
public:
    std::string strNombre;
    std::string strDescripcionCAS;
    std::string strDescripcionEUS = "@";
    std::string strTipo = "TXT";
    int32_t lngPosicionInicial = 0;
    int32_t lnglongitud = 0;
    int32_t lngLongitudMaxima = -1;
    std::string strValorDefecto;  // for a key field, the value that identifies its format
    std::string strTag;
    bool booImportable = false;
    bool booModificable = true;
    bool booObligatorio = false;
    bool booClave = false;
    int32_t lngContador = 0;
    int32_t lngNumero = 0;  // number of the field's section; set by the format

    // Writes the field's section (the format's section name, "_Campo", the number).
    bool booGuardar(const std::string& p_strFichero, const std::string& p_strClaveFormato,
                    int32_t p_lngNumero) const;
    // Reads the field from its section; the default is then held in its key form.
    bool booCargar(const std::string& p_strFichero, const std::string& p_strClaveFormatoINI,
                   int32_t p_lngNumero);
    // The field's text in the record, unchanged; "" when the record does not reach it.
    std::string strExtraerValor(const std::string& p_strRegistro) const;
    // The key form of a value: "NUM" its number in shortest decimal form, "TXT" trimmed in
    // capitals, any other type "".
    std::string strValorClave(const std::string& p_strValor) const;
    // Validates a value: a mandatory value missing, non-numeric content in a "NUM" field.
    bool booValidar(const std::string& p_strValor, bool& p_booErrorObligatorio,
                    bool& p_booErrorTipo) const;
    // The field's text for a record, from the value under its name: "NUM" zero-filled on
    // the left (a warning keeps the leading digits of any other value) or cut to its
    // rightmost digits, "TXT" blank-filled or cut on the right.
    std::string strObtenerValorSalida(platform::Collection& p_colValores) const;
    // Appends eleven description items.
    void ObtenerDatosCampo(platform::Collection& p_colValores) const;
    int32_t lngPosicionFinal() const { return lngPosicionInicial + lnglongitud - 1; }

private:
    static std::string strClaveCampoINI(const std::string& p_strClaveFormato, int32_t p_lngNumero);
    bool booComprobarValorNumerico(const std::string& p_strValor, std::string& p_strDigitos,
                                   bool& p_booTodoCeros) const;
    std::string strValorColeccion(platform::Collection& p_colValores,
                                  const std::string& p_strNombre) const;
};

}  // namespace ledger
}  // namespace korva

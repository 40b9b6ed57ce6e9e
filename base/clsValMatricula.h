#pragma once
// Analyses a Spanish vehicle registration plate: prefix letters, digits and suffix letters
// with an optional separator; assigns one of nine format codes and checks the province
// prefix of the formats that carry one.
#include <cstdint>
#include <string>

#include "base/clsValidacion.h"
#include "platform/core/collection.h"

namespace korva {
inline namespace base {

class clsValMatricula {
public:
    clsValMatricula();

    // The plate with separators ("-" unless another was typed); "" unless the format is
    // correct, as for every part getter below.
    std::string strMatriculaS() const;
    // Prefix, digits and suffix joined, blanks kept.
    std::string strMatricula() const;
    int16_t intNum_Car_Prefijo() const;
    int16_t intNum_Digitos() const;
    int16_t intNum_Car_Sufijo() const;
    // Every character is an accepted separator (any character that is neither a letter, a
    // blank nor a digit when empty). Changing it analyses the held plate again at once.
    void strSeparadores_Validos(const std::string& v);
    const std::string& strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    // "11" … "15", "2N", "2E", "2R", "2C" or ""; kept after an empty text is assigned.
    const std::string& strFormato() const { return m_strFormato; }
    const std::string& strProvincia() const { return m_strProvincia; }
    std::string strPrefijo() const;
    bool booFmt_Correcto() const { return m_objValidacion.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_objValidacion.booValor_Correcto(); }
    bool booHay_Separador() const;
    bool booHay_Espacio_Sufijo() const;
    bool booHay_Espacio_Prefijo() const;
    std::string strDigitos() const;
    // "0" when no separator was found.
    std::string strSeparador() const;
    std::string strSufijo() const;
    // Assigns the plate as typed (no trimming, no change of case) and analyses it.
    void strValor(const std::string& v);
    std::string strValor() const { return m_objValidacion.strValor(); }
    // 0; 1 prefix, 2 digits, 3 suffix, 4 characters left over; 100 an unexpected failure.
    int16_t intError() const { return m_objValidacion.intError(); }

private:
    bool Valor_Iniciado() const { return m_objValidacion.booValor_Iniciado(); }
    void Asignar_Error(int16_t p_intError) { m_objValidacion.intError(p_intError); }
    void Asignar_Formato(const std::string& v) { m_strFormato = v; }
    void Asignar_Provincia(const std::string& v) { m_strProvincia = v; }
    void Iniciar_Propiedades();
    bool Analizar();
    int32_t Analizar_Prefijo(int32_t p);
    int32_t Analizar_Digitos(int32_t p);
    int32_t Analizar_Sufijo(int32_t p);
    bool Validar();
    bool ValidarProvincia();
    void ControlarError(const std::string& p_strTitulo);

    clsValidacion m_objValidacion;
    platform::CollectionPtr m_colProvincias;
    std::string m_strSeparadores_Validos = "-";
    bool m_booError = false;
    int16_t m_intNum_Car_Prefijo = 0;
    std::string m_strPrefijo;
    bool m_booHay_Espacio_Prefijo = false;
    int16_t m_intNum_Digitos = 0;
    std::string m_strDigitos;
    int16_t m_intNum_Car_Sufijo = 0;
    std::string m_strSufijo;
    bool m_booHay_Espacio_Sufijo = false;
    bool m_booHay_Separador = false;
    std::string m_strSeparador = "0";
    std::string m_strFormato;
    std::string m_strProvincia;
};

}  // namespace base
}  // namespace korva

#pragma once
// Analyses a number typed as text: an optional sign ("+", "-" or a blank), integer digits,
// at most one decimal separator and decimal digits; gives the parts as texts, counts and
// doubles, the signed value, and the integer part with thousands groups.
#include <cstdint>
#include <optional>
#include <string>

#include "base/clsValidacion.h"

namespace korva {
inline namespace base {

class clsValNumero {
public:
    clsValNumero();

    // The integer digits grouped by threes with the first character of
    // p_strSeparador_de_miles ("." when it is left out, none when it is empty).
    std::string strEntero_con_miles(
        const std::optional<std::string>& p_strSeparador_de_miles = std::nullopt);
    // 0; 1 a bad first character; 2 a bad character in the integer part; 3 a non-digit
    // after the decimal separator; 100 an unexpected failure.
    int16_t intError() const { return m_objValidacion.intError(); }
    bool booVal_Correcto() const { return m_objValidacion.booValor_Correcto(); }
    bool booFmt_Correcto() const { return m_objValidacion.booFormato_Correcto(); }
    std::string strValor() const { return m_objValidacion.strValor(); }
    // While the text is not a valid number every analysis getter gives 0, "" or false.
    bool booEs_Cero() const;
    bool booEs_Decimal() const;
    // The separator found; a blank when there is none.
    std::string strSeparador_Decimal() const;
    double dblValor_Entero() const;
    double dblValor_Numerico() const;
    // The decimal digits read as a whole number (05 gives 5).
    double dblValor_Decimal() const;
    // Without leading zeros ("0" for an integer part of zeros).
    std::string strValor_Entero() const;
    std::string strValor_Decimal() const;
    int16_t intNum_Enteros() const;
    int16_t intNum_Decimales() const;
    // The sign typed, "" when none.
    std::string strSigno() const;
    bool booNegativo() const;
    bool booPositivo() const;
    int16_t intNum_Ceros_Izquierda() const;
    bool booTiene_Signo() const;
    void strValor(const std::string& v);
    // The characters accepted as decimal separator (any non-digit when empty); changing
    // them analyses the held text again at once.
    void strSeparadores_Decimales_Validos(const std::string& v);
    const std::string& strSeparadores_Decimales_Validos() const {
        return m_strSeparadores_Decimales_Validos;
    }

private:
    void Iniciar_Propiedades();
    void Analizar();
    void ControlarError(const std::string& p_strTitulo);

    clsValidacion m_objValidacion;
    std::string m_strSeparadores_Decimales_Validos = ".,";
    bool m_booTiene_Signo = false;
    std::string m_strSigno = " ";
    bool m_booPositivo = false;
    bool m_booNegativo = false;
    int16_t m_intNum_Ceros_Izquierda = 0;
    int16_t m_intNum_Enteros = 0;
    double m_dblValor_Entero = 0;
    std::string m_strValor_Entero;
    bool m_booEs_Decimal = false;
    std::string m_strSeparador_Decimal = " ";
    int16_t m_intNum_Decimales = 0;
    double m_dblValor_Decimal = 0;
    std::string m_strValor_Decimal;
    bool m_booEs_Cero = false;
    double m_dblValor_Numerico = 0;
};

}  // namespace base
}  // namespace korva

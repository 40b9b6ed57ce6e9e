#pragma once
// Checks a date typed as text: splits it into day, month and year in the expected order,
// completes a short year with its century (by the clock's current year), checks the date
// and gives it back in fixed layouts.
#include <cstdint>
#include <string>

#include "base/clsValidacion.h"
#include "platform/core/variant.h"

namespace korva {
inline namespace base {

enum tipFormatoFecha : int32_t {
    tipffDDMMAAAA = 0,  // day, month, year
    tipffaaaammdd = 1,  // year, month, day
};

class clsValFecha {
public:
    clsValFecha();
    virtual ~clsValFecha() = default;

    // While the format is not correct every analysis getter gives 0, "" or false.
    int16_t intDia() const;
    // Layouts with a separator: the first character of p_strSeparador, or (when that is
    // empty or a blank) the separator typed, or "/" when none was typed.
    std::string strFechaS_ddmmaa(const std::string& p_strSeparador = {}) const;
    std::string strFechaS_ddmmaaaa(const std::string& p_strSeparador = {}) const;
    std::string strFechaS_aammdd(const std::string& p_strSeparador = {}) const;
    std::string strFechaS_aaaammdd(const std::string& p_strSeparador = {}) const;
    std::string strFecha_ddmmaa() const;
    std::string strFecha_ddmmaaaa() const;
    // By Formato: ddmmaaaa or aaaammdd ("" for any other order).
    std::string strFecha() const;
    std::string strFechaS() const;
    // A text, or Empty while the format is not correct.
    platform::Variant strFecha_aammdd() const;
    std::string strFecha_aaaammdd() const;
    int16_t intNum_Digitos_Dia() const;
    int16_t intNum_Digitos_Mes() const;
    int16_t intNum_Digitos_Ano() const;
    int16_t intMes() const;
    int16_t intAno() const;  // as typed: 08 gives 8
    int16_t intAno_con_siglo() const;

    // Changing a setting analyses the held text again at once.
    void strSeparadores_Validos(const std::string& v);
    void Formato(tipFormatoFecha v);
    const std::string& strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    tipFormatoFecha Formato() const { return m_Formato; }
    int16_t intAno_Menor_Valido() const { return m_intAno_Menor_Valido; }
    int16_t intAno_Mayor_Valido() const { return m_intAno_Mayor_Valido; }
    // Taken only from 1500 to 2500 and above the smallest valid year.
    void intAno_Mayor_Valido(int16_t v);
    // Taken only from 1500 to 2500 and below the largest valid year.
    void intAno_Menor_Valido(int16_t v);

    std::string strDia() const;
    bool booFmt_Correcto() const { return m_objValidacion.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_objValidacion.booValor_Correcto(); }
    bool booHay_Separador() const;
    std::string strMes() const;
    // The separator typed, "0" when none.
    std::string strSeparador() const;
    std::string strAno() const;
    std::string strMes_mm() const;
    std::string strDia_dd() const;
    std::string strAno_aaaa() const;
    std::string strAno_aa() const;
    std::string strAno_con_Siglo() const;

    // Assigns the text (untrimmed) and analyses it.
    void strValor(const std::string& v);
    std::string strValor() const { return m_objValidacion.strValor(); }
    // 0; 1, 2, 3 a part cannot be read; 4 characters after the last part; 10 to 16 the
    // date checks; 100 an unexpected failure.
    int16_t intError() const { return m_objValidacion.intError(); }

protected:
    // Two-digit years above the pivot get the century 1900, the others 2000. The reference
    // year is the clock's year when above 2000, else 2020; this validator's pivot is the
    // reference year plus one, modulo 2000.
    virtual int32_t twoDigitYearPivot(int32_t p_intReferencia) const;

private:
    struct Part {
        int16_t digitCount = 0;
        int16_t value = 0;
        std::string digits;
    };
    enum class PartKind { Day, Month, Year };

    void Iniciar_Propiedades();
    bool Analizar();
    // Reads a part from position p (1-based); the position after it, or 0 on failure.
    int32_t Analizar_Dia(int32_t p, bool p_booSeparador);
    int32_t Analizar_Mes(int32_t p);
    int32_t Analizar_Ano(int32_t p, bool p_booSeparador);
    int32_t readPart(PartKind kind, int32_t p, bool separatorAllowed);
    void Asignar_Siglo_Ano();
    bool Validar();
    static bool isLeapYear(int32_t year);
    // The setting changed: the held text is analysed again.
    void reanalyse();
    std::string separatorFor(const std::string& p_strSeparador) const;
    void ControlarError(const std::string& p_strTitulo);
    template <class F>
    void guarded(const char* p_strTitulo, F&& f);

    clsValidacion m_objValidacion;
    std::string m_strSeparadores_Validos = "/-.";
    int16_t m_intAno_Menor_Valido = 1500;
    int16_t m_intAno_Mayor_Valido = 2500;
    tipFormatoFecha m_Formato = tipffDDMMAAAA;
    bool m_booErrorParte = false;
    Part m_Dia, m_Mes, m_Ano;
    bool m_booHay_Separador = false;
    std::string m_strSeparador = "0";
    int16_t m_intAno_con_siglo = 0;
    std::string m_strAno_con_Siglo;
};

}  // namespace base
}  // namespace korva

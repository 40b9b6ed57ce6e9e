#pragma once
// The state record every field validator of this library keeps: the value under check,
// whether it is started and changed, the outcome of the format and value checks and the
// error code, with the few rules that tie them together.
#include <cstdint>
#include <string>
#include <string_view>

namespace korva {
inline namespace base {

// Buttons and icon of the box that reports an unexpected failure inside a validator.
int32_t validatorFailureStyle();

// Shows the failure being handled (call it only from inside a catch block) in a box whose
// text is "[" number "]:" description, titled p_strTitulo. Returns the failure's number.
int32_t showRuntimeFailure(const std::string& p_strTitulo);

// Whether a character (as its UTF-8 text) is one of the digits 0 to 9.
inline bool isDigit(std::string_view ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }

// The auto-format of the code validators: a value that begins and ends with a digit gets
// zeros in front up to `digitsOnly` characters, one that begins with a digit and ends
// otherwise up to `withControl`, one that begins with another character gets zeros after
// that character up to `withLeadingLetter`. Longer values and "" stay as they are.
std::string padWithZeros(const std::string& value, int32_t digitsOnly, int32_t withControl,
                         int32_t withLeadingLetter);

class clsValidacion {
public:
    clsValidacion() { Inicializar(); }

    void Inicializar();

    int16_t intError() const { return m_intError; }
    int16_t intTag() const { return m_intTag; }
    const std::string& strTag() const { return m_strTag; }
    void intTag(int16_t v) { m_intTag = v; }
    void strTag(const std::string& v) { m_strTag = v; }
    void intError(int16_t v) { m_intError = v; }

    // Stores a new value (see the rules in the source); the same value while started and
    // unchanged is ignored.
    void strValor(const std::string& v);
    // The value while started, else "".
    std::string strValor() const;

    void booValor_Iniciado(bool v) { m_booIniciado = v; }
    void booValor_Cambiado(bool v) { m_booCambiado = v; }
    // False also clears the value flag.
    void booFormato_Correcto(bool v);
    // True also clears the error code.
    void booValor_Correcto(bool v);
    void booProvincia_Correcto(bool v);

    // The value and province flags hold only while started and the format is correct.
    bool booValor_Correcto() const;
    bool booProvincia_Correcto() const;
    // The format flag holds only while started.
    bool booFormato_Correcto() const;
    bool booValor_Iniciado() const { return m_booIniciado; }
    bool booValor_Cambiado() const { return m_booCambiado; }

    // Shows the failure being handled, titled p_strTitulo (call it from a catch block).
    void ControlarError(const std::string& p_strTitulo) const;

    // True when a new value is waiting to be analysed (started and changed).
    bool needsAnalysis() const { return m_booIniciado && m_booCambiado; }

private:
    std::string m_strValor;
    bool m_booIniciado = false;
    bool m_booCambiado = false;
    bool m_booFormato = false;
    bool m_booValor = false;
    bool m_booProvincia = false;
    int16_t m_intError = 0;
    int16_t m_intTag = 0;
    std::string m_strTag;
};

}  // namespace base
}  // namespace korva

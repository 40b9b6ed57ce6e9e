/*
 * Scans a typed number once from left to right and keeps its parts as texts, counts and doubles.
 * Assigning a text stores it in the clsValidacion record, resets the parts and runs the analysis,
 * which raises the format and value flags only at its very end. The getters depend on that format
 * flag, so parts gathered before a failure stay hidden. Changing the accepted separators sends the
 * held text through the same path again.
 */
#include "base/clsValNumero.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva {
inline namespace base {

namespace text = platform::text;

namespace {
// The value of a text of digits; Overflow when it does not fit in a double.
double digitsValue(const std::string& digits) {
    // Reached with no digits for a lone sign, or for the decimals of 12 and of "12.".
    if (digits.empty()) return 0;
    double v = std::strtod(digits.c_str(), nullptr);
    // strtod answers with infinity when the digits exceed the range of a double.
    if (!std::isfinite(v)) platform::raise(platform::err::Overflow);
    return v;
}
}  // namespace

clsValNumero::clsValNumero() { Iniciar_Propiedades(); }

// After 1.2.3 fails, the members still hold 1 and 2, so this getter and those below test the
// format flag before giving a part out.
bool clsValNumero::booEs_Cero() const { return booFmt_Correcto() && m_booEs_Cero; }
bool clsValNumero::booEs_Decimal() const { return booFmt_Correcto() && m_booEs_Decimal; }
std::string clsValNumero::strSeparador_Decimal() const {
    return booFmt_Correcto() ? m_strSeparador_Decimal : "";
}
double clsValNumero::dblValor_Entero() const { return booFmt_Correcto() ? m_dblValor_Entero : 0; }
double clsValNumero::dblValor_Numerico() const {
    return booFmt_Correcto() ? m_dblValor_Numerico : 0;
}
double clsValNumero::dblValor_Decimal() const { return booFmt_Correcto() ? m_dblValor_Decimal : 0; }
std::string clsValNumero::strValor_Entero() const {
    return booFmt_Correcto() ? m_strValor_Entero : "";
}
std::string clsValNumero::strValor_Decimal() const {
    return booFmt_Correcto() && m_booEs_Decimal ? m_strValor_Decimal : "";
}
int16_t clsValNumero::intNum_Enteros() const { return booFmt_Correcto() ? m_intNum_Enteros : 0; }
int16_t clsValNumero::intNum_Decimales() const {
    return booFmt_Correcto() ? m_intNum_Decimales : 0;
}
// A blank is both the resting content of the member and a sign that can be typed; only
// m_booTiene_Signo tells the two apart.
std::string clsValNumero::strSigno() const {
    return booFmt_Correcto() && m_booTiene_Signo ? m_strSigno : "";
}
bool clsValNumero::booNegativo() const { return booFmt_Correcto() && m_booNegativo; }
bool clsValNumero::booPositivo() const { return booFmt_Correcto() && m_booPositivo; }
int16_t clsValNumero::intNum_Ceros_Izquierda() const {
    return booFmt_Correcto() ? m_intNum_Ceros_Izquierda : 0;
}
bool clsValNumero::booTiene_Signo() const { return booFmt_Correcto() && m_booTiene_Signo; }

std::string clsValNumero::strEntero_con_miles(
    const std::optional<std::string>& p_strSeparador_de_miles) {
    if (!booFmt_Correcto()) return {};
    std::string separator =
        p_strSeparador_de_miles ? text::Left(*p_strSeparador_de_miles, 1) : std::string(".");
    std::vector<std::string> digits = text::Chars(m_strValor_Entero);
    std::string grouped;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 gets one
        // before the 2 (six left) and one before the 5 (three left). The test on i keeps 123 from
        // starting with one.
        if (i > 0 && (n - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

void clsValNumero::strValor(const std::string& v) {
    try {
        m_objValidacion.strValor(v);
        if (!m_objValidacion.needsAnalysis()) return;
        // The analysis appends to the texts and increments the counts, so they must be empty
        // before it starts.
        Iniciar_Propiedades();
        Analizar();
        // Analizar handles its own exceptions, so this line is reached after a failed analysis
        // too, and the same text is not analysed or reported twice.
        m_objValidacion.booValor_Cambiado(false);
    } catch (...) {
        ControlarError("Let_strValor");
    }
}

void clsValNumero::strSeparadores_Decimales_Validos(const std::string& v) {
    if (v == m_strSeparadores_Decimales_Validos) return;
    m_strSeparadores_Decimales_Validos = v;
    if (!m_objValidacion.booValor_Iniciado()) return;
    // Without this the record would ignore the assignment below, since the text itself is the
    // same.
    m_objValidacion.booValor_Cambiado(true);
    strValor(m_objValidacion.strValor());
}

// The accepted separators are a setting, not a result, so they are left alone here.
void clsValNumero::Iniciar_Propiedades() {
    m_booTiene_Signo = false;
    m_strSigno = " ";
    m_booPositivo = m_booNegativo = false;
    m_intNum_Ceros_Izquierda = m_intNum_Enteros = m_intNum_Decimales = 0;
    m_dblValor_Entero = m_dblValor_Decimal = m_dblValor_Numerico = 0;
    m_strValor_Entero.clear();
    m_strValor_Decimal.clear();
    m_booEs_Decimal = false;
    m_strSeparador_Decimal = " ";
    m_booEs_Cero = false;
}

void clsValNumero::Analizar() {
    try {
        // A started value is not empty, which is what allows reading c[0] below.
        if (!m_objValidacion.booValor_Iniciado()) return;
        const std::vector<std::string> c = text::Chars(m_objValidacion.strValor());
        m_booPositivo = true;
        m_booNegativo = false;
        size_t i = 0;
        if (c[0] == "+" || c[0] == "-" || c[0] == " ") {
            m_booTiene_Signo = true;
            m_strSigno = c[0];
            if (c[0] == "-") {
                m_booPositivo = false;
                m_booNegativo = true;
            }
            i = 1;
        } else if (!isDigit(c[0])) {
            m_objValidacion.intError(1);
            return;
        }
        for (; i < c.size(); ++i) {
            const std::string& ch = c[i];
            if (isDigit(ch)) {
                // Zeros count as leading only until the first other digit: 0012 gives two leading
                // zeros and the text 12, while 100 keeps both of its zeros.
                if (ch == "0" && m_strValor_Entero.empty()) {
                    ++m_intNum_Ceros_Izquierda;
                } else {
                    ++m_intNum_Enteros;
                    m_strValor_Entero += ch;
                }
                continue;
            }
            if (m_strSeparadores_Decimales_Validos.empty() ||
                text::InStr(m_strSeparadores_Decimales_Validos, ch) > 0) {
                m_booEs_Decimal = true;
                m_strSeparador_Decimal = ch;
                // Steps over the separator so that the decimal loop starts at the first digit
                // after it.
                ++i;
                break;
            }
            m_objValidacion.intError(2);
            return;
        }
        // An integer part made only of zeros keeps one of them as its digit: 000 becomes "0" with
        // a count of 1 and two leading zeros.
        if (m_intNum_Ceros_Izquierda > 0 && m_strValor_Entero.empty()) {
            m_strValor_Entero = "0";
            m_intNum_Enteros = 1;
            --m_intNum_Ceros_Izquierda;
        }
        m_dblValor_Entero = digitsValue(m_strValor_Entero);
        // Without a separator i is already at the end and this loop does nothing.
        for (; i < c.size(); ++i) {
            if (!isDigit(c[i])) {
                m_objValidacion.intError(3);
                return;
            }
            ++m_intNum_Decimales;
            m_strValor_Decimal += c[i];
        }
        m_dblValor_Decimal = digitsValue(m_strValor_Decimal);
        m_booEs_Cero = m_dblValor_Entero == 0 && m_dblValor_Decimal == 0;
        // For 1234,56 this is 1234 + 56 / 100. The sign is applied last, so the integer and
        // decimal values stay unsigned.
        m_dblValor_Numerico =
            m_dblValor_Entero + m_dblValor_Decimal / std::pow(10.0, m_intNum_Decimales);
        if (m_booNegativo) m_dblValor_Numerico *= -1;
        m_objValidacion.booFormato_Correcto(true);
        m_objValidacion.booValor_Correcto(true);
    } catch (...) {
        ControlarError("Analizar");
    }
}

// Must run inside a catch block, because showRuntimeFailure rethrows the current exception to read
// it. The format flag was lowered when the text was stored, so the getters stay neutral alongside
// error 100.
void clsValNumero::ControlarError(const std::string& p_strTitulo) {
    showRuntimeFailure(p_strTitulo);
    m_objValidacion.intError(100);
}

}  // namespace base
}  // namespace korva

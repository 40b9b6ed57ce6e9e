/*
 * Takes an assigned code from raw text to a verdict in one pass: the text is normalised, stored in
 * the shared clsValidacion record, split, and its control letter recomputed from the digits. The
 * record's started and changed flags decide whether the analysis runs, so an unchanged code keeps
 * its results. The format flag goes up before the letters are compared, so a code with a wrong
 * letter still counts as well formed and the expected letter can be read.
 */
#include "base/clsValNumFijo.h"

#include <exception>
#include <vector>

#include "base/FuncionesBasicas.h"
#include "platform/text/text.h"

namespace korva {
inline namespace base {

namespace text = platform::text;

namespace {
const char* const kLetters = "ABCDEFGHYJKLMNXPQRSTUVW";
// Put in front of the seven digits for the computation.
const char* const kFixedDigits = "1048";
}  // namespace

std::string clsValNumFijo::strLetraControl() const {
    return booFmtCorrecto() ? m_strLetraControl : std::string();
}

void clsValNumFijo::LimpiarResultado() {
    m_strTipo.clear();
    m_strLetraControl.clear();
}

bool clsValNumFijo::Asignar_Valor(const std::string& p_strValor) {
    try {
        std::string s = text::UCase(text::Trim(p_strValor));
        int32_t len = text::Len(s);
        // A code with a leading letter is completed to its full nine characters.
        if (m_booAutoFormato && len >= 1 && len <= 7) s = padWithZeros(s, 7, 8, 9);
        m_objValidacion.strValor(s);
        if (m_objValidacion.needsAnalysis()) {
            LimpiarResultado();
            if (Analizar()) Validar();
            // Lowered only after the analysis, so assigning the same code again skips the work.
            m_objValidacion.booValor_Cambiado(false);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool clsValNumFijo::Analizar() {
    std::vector<std::string> c = text::Chars(m_objValidacion.strValor());
    if (c.empty()) return false;
    const size_t start = isDigit(c[0]) ? 0 : 1;
    const size_t rest = c.size() - start;
    if (rest > 8) {
        m_objValidacion.intError(1);
        return false;
    }
    if (rest < 8) {
        m_objValidacion.intError(2);
        return false;
    }
    std::string t = kFixedDigits;
    for (size_t i = start; i < start + 7; ++i) {
        if (!isDigit(c[i])) {
            m_objValidacion.intError(5);
            return false;
        }
        t += c[i];
    }
    int32_t odd = 0, even = 0;
    for (size_t i = 0; i < t.size(); ++i) (i % 2 == 0 ? odd : even) += t[i] - '0';
    // Both sums take two places, so 5 and 8 join as 0508, not 58. For 1234567 the digits
    // 10481234567 give 21 and 20; 2120 % 23 is 4, the letter E.
    std::string n = FuncionesBasicas::strAlinNumeroDer(std::to_string(odd), 2, "0") +
                    FuncionesBasicas::strAlinNumeroDer(std::to_string(even), 2, "0");
    m_strLetraControl = kLetters[std::stoi(n) % 23];
    m_strTipo = start == 0 ? std::string() : c[0];
    m_objValidacion.booFormato_Correcto(true);
    return true;
}

bool clsValNumFijo::Validar() {
    if (!m_objValidacion.booFormato_Correcto()) return false;
    if (text::Right(m_objValidacion.strValor(), 1) == m_strLetraControl)
        m_objValidacion.booValor_Correcto(true);
    return m_objValidacion.booValor_Correcto();
}

}  // namespace base
}  // namespace korva

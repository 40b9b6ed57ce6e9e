/*
 * Keeps the state shared by the field validators and the rules between its flags, and supplies
 * their zero padding and failure box. Storing a value lowers the old verdict and marks the value
 * as waiting; the validator then analyses it, sets the flags and lowers the changed mark. The
 * getters combine the flags, so a verdict counts only while a value is started and its format is
 * correct.
 */
#include "base/clsValidacion.h"

#include <exception>

#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"

namespace korva {
inline namespace base {

namespace ui = platform::ui;

int32_t validatorFailureStyle() { return ui::vbOKOnly | ui::vbCritical; }

int32_t showRuntimeFailure(const std::string& p_strTitulo) {
    int32_t number = 0;
    std::string description;
    try {
        // Rethrows the exception being handled to find its type; with none active the program
        // would terminate.
        throw;
    } catch (const platform::RuntimeError& e) {
        number = e.number();
        description = e.description();
    } catch (const std::exception& e) {
        number = 0;
        description = e.what();
    } catch (...) {
        description = "Unknown failure";
    }
    ui::MsgBox("[" + std::to_string(number) + "]:" + description, validatorFailureStyle(),
               p_strTitulo);
    return number;
}

std::string padWithZeros(const std::string& value, int32_t digitsOnly, int32_t withControl,
                         int32_t withLeadingLetter) {
    namespace text = platform::text;
    const int32_t len = text::Len(value);
    if (len == 0) return value;
    const std::string first = text::Left(value, 1);
    if (!isDigit(first)) {
        // Also keeps the subtraction below from going negative, which as a size_t would ask for a
        // huge string.
        if (len >= withLeadingLetter) return value;
        // With a target of 9, A12345L has 7 characters, so two zeros go after the A: A0012345L.
        return first + std::string(static_cast<size_t>(withLeadingLetter - len), '0') +
               text::Mid(value, 2);
    }
    // With targets 7 and 8, 12345 becomes 0012345 and 12345E becomes 0012345E.
    const int32_t target = isDigit(text::Right(value, 1)) ? digitsOnly : withControl;
    if (len >= target) return value;
    return std::string(static_cast<size_t>(target - len), '0') + value;
}

void clsValidacion::Inicializar() {
    m_strValor.clear();
    m_strTag.clear();
    m_booIniciado = m_booCambiado = m_booFormato = m_booValor = m_booProvincia = false;
    m_intTag = 0;
    m_intError = 0;
}

void clsValidacion::strValor(const std::string& v) {
    // A value still marked as changed is stored again, which lets a caller force a new analysis of
    // the same text.
    if (v == m_strValor && m_booIniciado && !m_booCambiado) return;
    m_strValor = v;
    booFormato_Correcto(false);
    m_intError = 0;
    if (!v.empty()) {
        m_booIniciado = true;
        m_booCambiado = true;
    } else {
        // Being no longer started is enough to block the analysis, whatever the changed mark says.
        m_booIniciado = false;
    }
}

std::string clsValidacion::strValor() const { return m_booIniciado ? m_strValor : std::string(); }

void clsValidacion::booFormato_Correcto(bool v) {
    m_booFormato = v;
    if (!v) booValor_Correcto(false);
}

void clsValidacion::booValor_Correcto(bool v) {
    m_booValor = v;
    // Lowering the flag leaves the error code alone, so the reason for a rejection survives.
    if (v) m_intError = 0;
}

void clsValidacion::booProvincia_Correcto(bool v) {
    m_booProvincia = v;
    if (v) m_intError = 0;
}

bool clsValidacion::booFormato_Correcto() const { return m_booIniciado && m_booFormato; }
bool clsValidacion::booValor_Correcto() const { return booFormato_Correcto() && m_booValor; }
bool clsValidacion::booProvincia_Correcto() const {
    return booFormato_Correcto() && m_booProvincia;
}

void clsValidacion::ControlarError(const std::string& p_strTitulo) const {
    showRuntimeFailure(p_strTitulo);
}

}  // namespace base
}  // namespace korva

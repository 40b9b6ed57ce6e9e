#pragma once
// Checks a fixed-format code: an optional leading letter, seven digits and a control
// letter computed from the digits. The code is trimmed, upper-cased and optionally padded
// with zeros; its leading letter is handed out as its type.
#include <cstdint>
#include <string>

#include "base/clsValidacion.h"
#include "platform/core/variant.h"

namespace korva {
inline namespace base {

class clsValNumFijo {
public:
    // 0, or 1 (too long), 2 (too short), 5 (a digit position holds something else).
    int16_t intError() const { return m_objValidacion.intError(); }
    std::string strValor() const { return m_objValidacion.strValor(); }
    bool booValCorrecto() const { return m_objValidacion.booValor_Correcto(); }
    // Pads short codes with zeros on their next assignment.
    bool booAutoFormato() const { return m_booAutoFormato; }
    void booAutoFormato(bool v) { m_booAutoFormato = v; }
    bool booFmtCorrecto() const { return m_objValidacion.booFormato_Correcto(); }
    std::string strLetraControl() const;
    void strValor(const std::string& v) { Asignar_Valor(v); }
    // The leading character when it is not a digit, else "".
    platform::Variant strTipo() const { return m_strTipo; }

private:
    void LimpiarResultado();
    bool Asignar_Valor(const std::string& p_strValor);
    bool Analizar();
    bool Validar();

    clsValidacion m_objValidacion;
    bool m_booAutoFormato = false;
    std::string m_strTipo;
    std::string m_strLetraControl;
};

}  // namespace base
}  // namespace korva

#pragma once
// The formatted input box: a one-line edit field that filters typed characters by an input
// format ("FECHA", "HORA", "TEXTO", "NUMERO", "IMPORTE", "CODIGO") and per-box character
// settings, can turn typed letters to upper case, checks the length while typing, shows focus
// colours, and on leaving a numeric box shortens an integer or decimal part that has more
// digits than allowed. Its value is the edit field's text, read and written trimmed through
// Text. No member raises or shows a message.
#include <cstdint>
#include <string>

#include "platform/ui/controls.h"

namespace korva {
inline namespace common {

class ctlTextBox : public platform::ui::ControlOf<ctlTextBox, platform::ui::TextBox> {
public:
    explicit ctlTextBox(const platform::ui::ControlSite& site);
    std::string TypeName() const override { return "ctlTextBox"; }

    // Public settings; they take effect at the next typed character or loss of focus.
    std::string strValorGotFocus;
    int32_t lngNumeroMaximoDigitos = 0;
    int32_t lngDecimales = 0;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    std::string strOtrosCaracteres;
    std::string strProhibidos;

    bool booTabStop() const;
    void booTabStop(bool p_booValor);
    // The characters the current format accepts; "" means any character.
    std::string strCaracteresAceptados() const;
    // Focus into the box, the got-focus handling, then pending window messages.
    void Enfocar();
    void strCodigo(const std::string& p_strValor);
    const std::string& strCodigo() const { return m_strCodigo; }
    int32_t lngCodigo() const;
    std::string Text() const override;
    void setText(const std::string& p_strValor) override;
    void lngMaxLength(int32_t p_lngValor);
    int32_t lngMaxLength() const { return m_lngMaxLength; }
    void strToolTipText(const std::string& p_strValor);
    void intAlineacion(const platform::Variant& p_varValor);
    // Enabling or disabling also makes the back colour white.
    void setEnabled(bool p_booValor) override;
    void lngBackColor(int32_t p_lngColor);
    int32_t lngBackColor() const;
    void booSigno(bool p_booValor) { m_booSigno = p_booValor; }
    void strFormato(const std::string& p_strValor);
    const std::string& strFormato() const { return m_strFormato; }
    void booMayusculas(bool p_booValor) { m_booMayusculas = p_booValor; }

    // The key filter: the character (its ANSI code) that the box takes for the typed one,
    // 0 when it is refused.
    int16_t intFiltrarTecla(int16_t p_intTecla) const;
    // What the box does when its edit field gains or loses the focus.
    void AlRecibirFoco();
    void AlPerderFoco();

private:
    class Filtro;
    std::string m_strFormato = "TEXTO";
    bool m_booSigno = false;
    bool m_booMayusculas = false;
    std::string m_strCodigo;
    int32_t m_lngMaxLength = 0;
};

}  // namespace common
}  // namespace korva

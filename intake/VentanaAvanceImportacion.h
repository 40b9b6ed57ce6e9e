#pragma once
// The progress window of the import wizard: a title, a bar between a minimum and a maximum,
// a message and a cancel button whose press the caller reads between its steps.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/form.h"

namespace korva::inline intake {

class VentanaAvanceImportacion : public platform::ui::Form {
public:
    VentanaAvanceImportacion();

    int32_t lngMinimo = 1;
    int32_t lngMaximo = 100;
    int32_t lngIncremento = 1;
    bool booAutoIncremento = false;
    bool booAutoReverse = false;
    bool booHabilitarCancelar = false;
    bool booCancelarPulsado = false;

    void setStrTitulo(const std::string& p_strTitulo);
    void setStrCancelar(const std::string& p_strCancelar);
    // Shows the window modeless.
    void Mostrar();
    // The bar grows by the step, never past its maximum (back to the minimum with automatic
    // restart), and the message is shown.
    void Incrementar(int64_t p_lngPaso, const std::string& p_strMensaje);
    void Avanzar(const std::string& p_strMensaje) { Incrementar(lngIncremento, p_strMensaje); }
    // Ends the window; with the fast advance the bar first runs to its maximum.
    void Descargar(bool p_booAvanceRapido);
    int64_t lngValor() const { return m_lngValor; }
    std::string strMensaje() const;

private:
    void pintar();
    int64_t m_lngValor = 0;
};

}  // namespace korva

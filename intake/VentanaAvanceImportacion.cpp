// The import wizard's progress window.
#include "intake/VentanaAvanceImportacion.h"

#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/operation.h"

namespace korva::inline intake {

namespace ui = platform::ui;

// Shows how far an import has got. The caller sets the limits and options, calls Mostrar, advances
// with Incrementar and ends with Descargar. The position lives in m_lngValor, and pintar carries
// it to the bar after a change. Pressing cancel stops nothing by itself: it raises
// booCancelarPulsado, which the caller has to read between its steps.
VentanaAvanceImportacion::VentanaAvanceImportacion()
    : Form("F_AVANCE_IMPORTACION", {false, ui::vbFixedDialog}) {
    setWidth(5400);
    setHeight(1900);
    auto& titulo = add<ui::Label>("lblTitulo");
    titulo.Move(120, 120, 5000, 300);
    auto& barra = add<ui::ProgressBar>("prbAvance");
    barra.Move(120, 480, 5000, 300);
    auto& mensaje = add<ui::Label>("lblMensaje");
    mensaje.Move(120, 840, 5000, 300);
    auto& cancelar = add<ui::CommandButton>("cmdCancelar");
    cancelar.Move(3900, 1200, 1320, 375);
    cancelar.setCaption("&Cancelar");
    cancelar.onClick = [this] {
        if (booHabilitarCancelar) booCancelarPulsado = true;
    };
}

void VentanaAvanceImportacion::setStrTitulo(const std::string& p_strTitulo) {
    platform::silently([&] { control("lblTitulo").setCaption(p_strTitulo); });
}

void VentanaAvanceImportacion::setStrCancelar(const std::string& p_strCancelar) {
    platform::silently([&] { control("cmdCancelar").setCaption(p_strCancelar); });
}

std::string VentanaAvanceImportacion::strMensaje() const { return control("lblMensaje").Caption(); }

void VentanaAvanceImportacion::Mostrar() {
    platform::silently([&] {
        // The starting position and the state of the button are taken from the fields here, so
        // lngMinimo and booHabilitarCancelar have to be set before this call.
        m_lngValor = lngMinimo;
        control("cmdCancelar").setEnabled(booHabilitarCancelar);
        pintar();
        Show(ui::vbModeless);
    });
}

void VentanaAvanceImportacion::pintar() {
    auto& barra = static_cast<ui::ProgressBar&>(control("prbAvance"));
    const double minimo = lngMinimo;
    // Keeps the range at least one wide when the limits are equal or reversed: 5 and 5 give a bar
    // from 5 to 6. The clamp below also needs its lower limit not to exceed the upper one.
    const double maximo = std::max<double>(lngMaximo, lngMinimo + 1);
    barra.setMin(minimo);
    barra.setMax(maximo);
    barra.setValue(std::clamp<double>(static_cast<double>(m_lngValor), minimo, maximo));
}

void VentanaAvanceImportacion::Incrementar(int64_t p_lngPaso, const std::string& p_strMensaje) {
    platform::silently([&] {
        // The restart comes on the call after the maximum was reached, and that call's step is not
        // added. With limits 1 and 100 and steps of 30 the bar shows 31, 61, 91, 100 and then 1.
        if (booAutoReverse && m_lngValor >= lngMaximo) {
            m_lngValor = lngMinimo;
        } else {
            m_lngValor = std::min<int64_t>(m_lngValor + p_lngPaso, lngMaximo);
        }
        control("lblMensaje").setCaption(p_strMensaje);
        pintar();
    });
}

void VentanaAvanceImportacion::Descargar(bool p_booAvanceRapido) {
    platform::silently([&] {
        if (p_booAvanceRapido) {
            control("cmdCancelar").setEnabled(false);
            booAutoIncremento = false;
            booAutoReverse = false;
            m_lngValor = lngMaximo;
            pintar();
        }
        Unload();
    });
}

}  // namespace korva

/*
 * Builds a borderless window of four labels and keeps its last line up to date while the program
 * starts. The texts set beforehand are copied into the labels once, in Form_Load, whereas
 * strMensaje may be called at any time. The two call each other: strMensaje loads an unloaded
 * window, and Form_Load ends by setting a first message, so isLoaded() must already hold during
 * Form_Load or loading would start again.
 */
#include "screens/F_INICIO.h"

#include "platform/ui/controls.h"
#include "platform/ui/operation.h"
#include "screens/centrado.h"

namespace korva {
inline namespace screens {

namespace ui = platform::ui;

namespace {
ui::Label& Etiqueta(ui::Form& p_Form, const char* p_strNombre, double p_dblLeft, double p_dblTop,
                    double p_dblWidth, double p_dblHeight, int32_t p_intAlineacion,
                    const std::string& p_strTexto) {
    auto& l = p_Form.add<ui::Label>(p_strNombre);
    l.Move(p_dblLeft, p_dblTop, p_dblWidth, p_dblHeight);
    l.setAlignment(p_intAlineacion);
    l.setWordWrap(true);
    l.setCaption(p_strTexto);
    return l;
}
}  // namespace

F_INICIO::F_INICIO() : Form("F_INICIO", ui::FormOptions{false, ui::vbBSNone}) {
    setWidth(4320);
    setHeight(5565);
    m_lblCaption =
        &Etiqueta(*this, "lblCaption", 90, 0, 4035, 345, ui::vbCenter, "Oskariko Valdo Konseria");
    m_lblAplicacion =
        &Etiqueta(*this, "lblAplicacion", 105, 480, 4035, 1830, ui::vbCenter, "APLICACION");
    m_lblEjercicio =
        &Etiqueta(*this, "lblEjercicio", 90, 2310, 4035, 330, ui::vbCenter, "Ejercicio");
    m_lblMensaje =
        &Etiqueta(*this, "lblMensaje", 15, 5265, 4245, 195, ui::vbLeftJustify, "Mensaje ...");
    platform::silently([&] {
        m_lblCaption->setFontName("MS Sans Serif");
        m_lblCaption->setFontSize(18);
        for (ui::Label* l : {m_lblAplicacion, m_lblEjercicio}) {
            l->setFontName("Arial");
            l->setFontSize(14.25);
        }
    });
}

void F_INICIO::Form_Load() {
    platform::silently([&] { screens::CentrarEnPantalla(*this); });
    platform::silently([&] {
        // The only place where the stored texts reach the labels, so they have to be set before
        // the first strMensaje or Show.
        m_lblCaption->setCaption(m_strCaption);
        m_lblAplicacion->setCaption(m_strAplicacion);
        m_lblEjercicio->setCaption(m_strEjercicio);
    });
    // When strMensaje caused the load, the caller's own text replaces this one straight
    // afterwards.
    strMensaje("Iniciando Aplicación");
}

void F_INICIO::strMensaje(const std::string& p_strValor) {
    platform::silently([&] {
        if (!isLoaded()) Load();
    });
    platform::silently([&] { m_lblMensaje->setCaption(p_strValor + " ..."); });
    // Lets pending paint events run now; otherwise the new line would wait until the start-up work
    // gives control back.
    platform::silently([] { ui::DoEvents(); });
}

void F_INICIO::Descargar() {
    platform::silently([&] {
        // The test makes the call harmless for a window that was never loaded or is already
        // unloaded.
        if (isLoaded()) Unload();
    });
}

}  // namespace screens
}  // namespace korva

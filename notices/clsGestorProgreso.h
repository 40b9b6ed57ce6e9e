#pragma once
// The progress manager: owns one progress window and passes the caller's texts and
// percentage to it. Its members never fail: a failure inside one is passed over.
#include <chrono>
#include <memory>
#include <string>

#include "platform/core/currency.h"

namespace korva {
inline namespace notices {

class frmProgreso;

class clsGestorProgreso {
public:
    // The window is drawn at once at most this often while a run passes its texts and
    // percentage (a run's returns each fill the bar many times a second); a change in
    // between is drawn with the window's next events, which the run processes between its
    // steps (AtenderEventos) at most as often.
    static constexpr std::chrono::milliseconds kIntervaloRepintado{50};
    // The bar's full width in twips: the width of the frame that holds it.
    static constexpr double kAnchoBarra = 4995;
    // The system colour of menu backgrounds, behind a percentage below 6.
    static int32_t lngColorMenu();

    clsGestorProgreso();
    ~clsGestorProgreso();
    clsGestorProgreso(const clsGestorProgreso&) = delete;
    clsGestorProgreso& operator=(const clsGestorProgreso&) = delete;

    // Set before anything that loads the window.
    void strIdioma(const std::string& p_strIdioma);
    // Shows the window modeless and the hourglass pointer.
    void Mostrar();
    void strProcesoEnCurso(const std::string& p_strProceso);
    void strIconoAplicacion(const std::string& p_strIcono);
    // The percentage, 0 to 100: the bar and its centred text.
    void curProgreso(platform::Currency p_curProgreso);
    // The percentage the bar shows, as a whole number.
    platform::Currency curProgreso();
    void strTituloProceso(const std::string& p_strTituloProceso);
    void strProcesoGeneral(const std::string& p_strProcesoGeneral);
    void strMensajeCancelacion(const std::string& p_strMensaje);
    bool booCancelado() const;
    // Lets the window take its events (its drawing, a click on its cancel button) when it
    // last took them kIntervaloRepintado ago or more: a run calls it between its steps.
    void AtenderEventos();

    // The window, for the callers that look at it.
    frmProgreso& ventana() { return *m_frmProgreso; }

private:
    frmProgreso& cargada();
    // Draws the window now when it was last drawn kIntervaloRepintado ago or more.
    void repintar(frmProgreso& p_frm);
    std::chrono::steady_clock::time_point m_ultimoRepintado{};
    std::chrono::steady_clock::time_point m_ultimosEventos{};
    std::unique_ptr<frmProgreso> m_frmProgreso;
    // The bar's width as set, in twips (the drawn one is whole pixels).
    double m_dblAnchoBarra = 0;
    // The background last given to the percentage text (none yet: -1).
    int32_t m_lngFondoTexto = -1;
};

}  // namespace notices
}  // namespace korva

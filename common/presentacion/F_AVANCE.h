#pragma once
// The filing manager's progress windows: F_AVANCE, a bar between a minimum and a maximum
// that can restart at the minimum and advance by itself on a timer, and frmProgreso, a bar
// of done items against a total. Both stay on top, stand centred one window height above
// the middle of the screen, repaint after every change, and take the message "@@##~%" as
// the order to keep the message shown. Cancelling only sets booCancelarPulsado.
#include <cstdint>
#include <string>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class Label;
class CommandButton;
class ProgressBar;
class Timer;
class Frame;
}  // namespace korva::platform::ui

namespace korva::presentacion {

// The message text that keeps the message shown.
inline const std::string kMantenerMensaje = "@@##~%";

// What both progress windows have: the message, the title and the cancel button, kept until
// the window loads and shown from then on, and the load that puts the window on top, shows
// them and places it.
class VentanaProgreso : public platform::ui::Form {
public:
    bool booHabilitarCancelar = false;
    bool booCancelarPulsado = false;

    virtual void strTitulo(const std::string& p_strValor) = 0;
    void strCancelar(const std::string& p_strValor);
    void strMensaje(const std::string& p_strValor);

    bool booCargado() const { return m_booCargado; }
    platform::ui::CommandButton& cmdCancelar() const { return *m_cmdCancelar; }

protected:
    explicit VentanaProgreso(std::string p_strNombre);

    // The cancel button at its place; pressing it only sets booCancelarPulsado.
    void CrearCancelar(double p_dblLeft, double p_dblTop, double p_dblWidth);
    // The start of the load: on top, then the message, the title and the cancel button.
    void CargarTextos();
    // The end of the load: repainted, and placed above the middle of the screen.
    void Mostrar();
    // The texts and flags as a new window has them.
    void LimpiarTextos();

    bool m_booCargado = false;
    std::string m_strTitulo, m_strCancelar, m_strMensaje;
    // The label that shows the message.
    platform::ui::Label* m_lblMensaje = nullptr;
    platform::ui::CommandButton* m_cmdCancelar = nullptr;
};

class F_AVANCE : public VentanaProgreso {
public:
    F_AVANCE();
    ~F_AVANCE() override;

    int32_t lngMinimo = 1;
    int32_t lngMaximo = 100;
    int32_t lngIncremento = 1;
    bool booAutoReverse = false;
    bool booAutoIncremento = false;
    double dblSegundos = 0.3;

    void strTitulo(const std::string& p_strValor) override;
    void Avanzar(const std::string& p_strMensaje);
    void Incrementar(int32_t p_lngValor, const std::string& p_strMensaje);
    // With p_booAvanceRapido the bar first runs step by step to its maximum (a step of 0 or
    // less goes straight there); then the window unloads.
    void Descargar(bool p_booAvanceRapido);
    void Clear();

    platform::ui::ProgressBar& Pgb() const { return *m_Pgb; }
    platform::ui::Label& lblMensaje() const { return *m_lblMensaje; }
    platform::ui::Label& lblTitulo() const { return *m_lblTitulo; }
    platform::ui::Timer& Timer() const { return *m_Timer; }

protected:
    void Form_Load() override;
    void Form_Unload(int32_t& cancel) override;

private:
    platform::ui::Label* m_lblTitulo;
    platform::ui::ProgressBar* m_Pgb;
    platform::ui::Timer* m_Timer;
};

class frmProgreso : public VentanaProgreso {
public:
    frmProgreso();
    ~frmProgreso() override;

    int32_t lngIncremento = 0;

    int32_t lngTotal() const { return m_lngTotal; }
    // Restarts the count at 0 of p_lngTotal (loads the window when it is not loaded).
    void lngTotal(int32_t p_lngTotal);
    void strTitulo(const std::string& p_strValor) override;
    void strProceso(const std::string& p_strValor);
    void Avanzar(const std::string& p_strMensaje);
    void Descargar();
    void Incrementar(int32_t p_lngValor, const std::string& p_strMensaje);
    void Clear();

    int32_t lngHechos() const { return m_lngHechos; }
    platform::ui::Label& lblProgreso() const { return *m_lblProgreso; }
    // The label of the message.
    platform::ui::Label& lblProceso() const { return *m_lblMensaje; }
    platform::ui::Label& lblProcesoGeneral() const { return *m_lblProcesoGeneral; }
    platform::ui::Frame& fraEtiqueta() const { return *m_fraEtiqueta; }

protected:
    void Form_Load() override;
    void Form_Unload(int32_t& cancel) override;

private:
    int32_t m_lngHechos = 0;
    int32_t m_lngTotal = 0;
    platform::ui::Frame* m_fraEtiqueta;
    platform::ui::Label* m_lblProgreso;
    platform::ui::Label* m_lblProcesoGeneral;
};

}  // namespace korva::presentacion

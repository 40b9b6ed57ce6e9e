// The filing manager's progress windows.
#include "common/presentacion/F_AVANCE.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/ui/controls.h"
#include "platform/ui/operation.h"

namespace korva::presentacion {

namespace ui = platform::ui;
using platform::silently;

namespace {
// Keeps the window above every other window, without moving it.
void PonerSiempreEncima(ui::Form& p_Form) {
    // Qt hides a visible window when its flags change, so this belongs in the load, where
    // CargarTextos calls it.
    silently([&] {
        QWidget* w = p_Form.window();
        if (w) w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    });
}

// Centred across, one window height above the centred position.
void Colocar(ui::Form& p_Form) {
    // Works in twips. On a screen 12000 high, a window 1860 high is centred at 5070 and so placed
    // at 3210. The top turns negative when the screen is less than three times as high as the
    // window.
    silently([&] {
        const QScreen* pantalla = QGuiApplication::primaryScreen();
        if (!pantalla) return;
        const double ancho = ui::pixelsToTwips(pantalla->geometry().width());
        const double alto = ui::pixelsToTwips(pantalla->geometry().height());
        p_Form.setTop((alto - p_Form.Height()) / 2 - p_Form.Height());
        p_Form.setLeft((ancho - p_Form.Width()) / 2);
    });
}
}  // namespace

// --- VentanaProgreso ---

VentanaProgreso::VentanaProgreso(std::string p_strNombre)
    : Form(std::move(p_strNombre), ui::FormOptions{false, ui::vbFixedDialog}) {}

// The click handler leaves the window open and the work running. The caller has to look at
// booCancelarPulsado between steps; the click itself gets handled in the DoEvents calls that the
// setters and advances make.
void VentanaProgreso::CrearCancelar(double p_dblLeft, double p_dblTop, double p_dblWidth) {
    m_cmdCancelar = &add<ui::CommandButton>("cmdCancelar");
    m_cmdCancelar->Move(p_dblLeft, p_dblTop, p_dblWidth, 435);
    m_cmdCancelar->onClick = [this] { booCancelarPulsado = true; };
}

void VentanaProgreso::strCancelar(const std::string& p_strValor) {
    // Stored even when the window is not loaded, because CargarTextos takes the caption from here
    // at the load.
    m_strCancelar = p_strValor;
    if (m_booCargado) silently([&] { m_cmdCancelar->setCaption(p_strValor); });
    ui::DoEvents();
}

void VentanaProgreso::strMensaje(const std::string& p_strValor) {
    m_strMensaje = p_strValor;
    if (m_booCargado) silently([&] { m_lblMensaje->setCaption(p_strValor); });
    ui::DoEvents();
}

void VentanaProgreso::CargarTextos() {
    // Must come first: strMensaje and strTitulo touch the controls only when this is set, so the
    // stored texts would otherwise not be shown.
    m_booCargado = true;
    PonerSiempreEncima(*this);
    silently([&] { strMensaje(m_strMensaje); });
    // Virtual call: F_AVANCE puts the title in a label, frmProgreso in the title bar.
    silently([&] { strTitulo(m_strTitulo); });
    silently([&] {
        m_cmdCancelar->setCaption(m_strCancelar);
        // The only place that passes the flag to the button, so it has to be set before the window
        // loads.
        m_cmdCancelar->setEnabled(booHabilitarCancelar);
    });
}

void VentanaProgreso::Mostrar() {
    silently([&] { Refresh(); });
    ui::DoEvents();
    Colocar(*this);
}

// Resets the stored values, not the controls, which keep their captions until the next load. With
// m_booCargado off, advances are ignored until then.
void VentanaProgreso::LimpiarTextos() {
    booHabilitarCancelar = false;
    booCancelarPulsado = false;
    m_booCargado = false;
    m_strTitulo.clear();
    m_strCancelar.clear();
    m_strMensaje.clear();
}

// --- F_AVANCE ---

F_AVANCE::F_AVANCE() : VentanaProgreso("F_AVANCE") {
    setCaption("Oskariko Valdo Konseria");
    setClientSize(4740, 1545);
    m_lblTitulo = &add<ui::Label>("lblTitulo");
    m_lblTitulo->Move(90, 150, 4485, 255);
    m_lblTitulo->setFontBold(true);
    m_lblMensaje = &add<ui::Label>("lblMensaje");
    m_lblMensaje->Move(180, 600, 3015, 375);
    CrearCancelar(3360, 570, 1125);
    m_Pgb = &add<ui::ProgressBar>("Pgb");
    m_Pgb->Move(0, 1170, 4740, 375);
    m_Timer = &add<ui::Timer>("Timer");
    m_Timer->setEnabled(false);
    // The flag is tested again at each tick, so clearing booAutoIncremento stops the automatic
    // advance even while the timer is still enabled.
    m_Timer->onTimer = [this] {
        if (booAutoIncremento) Avanzar(kMantenerMensaje);
    };
}

F_AVANCE::~F_AVANCE() = default;

void F_AVANCE::strTitulo(const std::string& p_strValor) {
    m_strTitulo = p_strValor;
    if (!m_booCargado) return;
    silently([&] { m_lblTitulo->setCaption(p_strValor); });
    ui::DoEvents();
}

void F_AVANCE::Form_Load() {
    CargarTextos();
    // The limits are read here only; changing lngMinimo or lngMaximo later has no effect on the
    // bar until the next load. Both limits are set before the value, which starts at the minimum.
    silently([&] { m_Pgb->setMin(lngMinimo); });
    silently([&] { m_Pgb->setMax(lngMaximo); });
    silently([&] { m_Pgb->setValue(m_Pgb->Min()); });
    silently([&] {
        if (booAutoIncremento) {
            // Seconds to whole milliseconds: the default 0.3 gives 300.
            m_Timer->setInterval(static_cast<int32_t>(dblSegundos * 1000));
            m_Timer->setEnabled(true);
        }
    });
    Mostrar();
}

// The timer stops first so that no tick advances a window that is going away, and a value not yet
// drawn is painted while the bar can still be seen.
void F_AVANCE::Form_Unload(int32_t&) {
    silently([&] { m_Timer->setEnabled(false); });
    silently([&] { m_Pgb->drawPending(); });
    m_booCargado = false;
}

void F_AVANCE::Avanzar(const std::string& p_strMensaje) {
    Incrementar(lngIncremento, p_strMensaje);
}

// Does nothing on an unloaded window. The message changes first, then the bar moves, and the
// events run last so that both are painted and a click on cancel is noticed.
void F_AVANCE::Incrementar(int32_t p_lngValor, const std::string& p_strMensaje) {
    if (!m_booCargado) return;
    silently([&] {
        if (p_strMensaje != kMantenerMensaje) strMensaje(p_strMensaje);
        double valor = m_Pgb->Value().toDouble();
        // A full bar goes back to the minimum and then takes the step in the same call: with
        // limits 1 and 100 and a step of 10, 100 becomes 11. Without booAutoReverse the next test
        // fails and the bar stays full.
        if (valor >= m_Pgb->Max() && booAutoReverse) {
            m_Pgb->setValue(m_Pgb->Min());
            valor = m_Pgb->Min();
        }
        if (m_Pgb->Max() > valor) {
            // The sum is made in double, so a very large step cannot overflow an integer before it
            // is cut to the maximum. The minimum is not checked here.
            double nuevo = std::nearbyint(valor + p_lngValor);
            if (nuevo >= m_Pgb->Max()) nuevo = m_Pgb->Max();
            m_Pgb->setValue(nuevo);
        }
    });
    ui::DoEvents();
}

void F_AVANCE::Descargar(bool p_booAvanceRapido) {
    if (p_booAvanceRapido && m_booCargado) {
        // The loop below runs events at every step, so the button is disabled first to keep a late
        // click from setting the flag.
        silently([&] { m_cmdCancelar->setEnabled(false); });
        // With both flags off, a timer tick handled during the loop can neither advance the bar
        // nor send it back to the minimum. They stay off afterwards, so a caller showing the
        // window again has to set them again.
        booAutoReverse = false;
        booAutoIncremento = false;
        silently([&] {
            // Such a step would never bring the value to the maximum, and the loop would not end.
            if (lngIncremento <= 0) {
                m_Pgb->setValue(m_Pgb->Max());
                return;
            }
            // m_booCargado is tested each time because the events run by Avanzar may unload the
            // window; Avanzar would then do nothing and the value would stop growing.
            while (m_booCargado && m_Pgb->Max() > m_Pgb->Value().toDouble())
                Avanzar(kMantenerMensaje);
        });
        // The end of the bar is seen before the window goes.
        silently([&] { m_Pgb->drawPending(); });
    }
    silently([&] { Unload(); });
}

// Restores the defaults of a new window. The bar itself takes the new limits at the next load.
void F_AVANCE::Clear() {
    LimpiarTextos();
    lngMinimo = 1;
    lngMaximo = 100;
    lngIncremento = 1;
    booAutoReverse = false;
    booAutoIncremento = false;
    dblSegundos = 0.3;
}

// --- frmProgreso ---

frmProgreso::frmProgreso() : VentanaProgreso("frmProgreso") {
    setClientSize(5235, 1860);
    m_lblMensaje = &add<ui::Label>("lblProceso");
    m_lblMensaje->Move(180, 240, 4875, 345);
    m_fraEtiqueta = &add<ui::Frame>("fraEtiqueta");
    m_fraEtiqueta->Move(120, 720, 4995, 540);
    // The bar is a coloured label inside the frame; progress is shown by widening it.
    m_lblProgreso = &add<ui::Label>("lblProgreso", -1, m_fraEtiqueta);
    m_lblProgreso->Move(15, 165, 15, 315);
    m_lblProgreso->setBackColor(ui::rgb(0, 0, 160));
    m_lblProcesoGeneral = &add<ui::Label>("lblProcesoGeneral");
    m_lblProcesoGeneral->Move(180, 1380, 3315, 405);
    CrearCancelar(3660, 1380, 1485);
}

frmProgreso::~frmProgreso() = default;

void frmProgreso::lngTotal(int32_t p_lngTotal) {
    m_lngHechos = 0;
    m_lngTotal = p_lngTotal;
    // The bar belongs to the window: using it loads the window.
    silently([&] {
        // Loading here runs Form_Load, so the cancel flag must already be set. The title and the
        // message may be given before or after.
        if (!isLoaded()) Load();
        m_lblProgreso->setWidth(0);
    });
}

void frmProgreso::strTitulo(const std::string& p_strValor) {
    m_strTitulo = p_strValor;
    if (m_booCargado) silently([&] { setCaption(p_strValor); });
    ui::DoEvents();
}

// Unlike the title and the message, this text is not stored: given before the load, it is lost.
void frmProgreso::strProceso(const std::string& p_strValor) {
    if (m_booCargado) {
        silently([&] {
            m_lblProcesoGeneral->setCaption(p_strValor);
            m_lblProcesoGeneral->Refresh();
        });
    }
    ui::DoEvents();
}

void frmProgreso::Form_Load() {
    CargarTextos();
    Mostrar();
    silently([&] {
        m_lblProgreso->setLeft(10);
        // Hidden until the first Incrementar, which shows it whatever the step.
        m_lblProgreso->setVisible(false);
    });
}

void frmProgreso::Form_Unload(int32_t&) { m_booCargado = false; }

void frmProgreso::Avanzar(const std::string& p_strMensaje) {
    Incrementar(lngIncremento, p_strMensaje);
}

void frmProgreso::Descargar() {
    silently([&] { Unload(); });
    ui::DoEvents();
}

void frmProgreso::Incrementar(int32_t p_lngValor, const std::string& p_strMensaje) {
    if (!m_booCargado) return;
    silently([&] {
        if (!m_lblProgreso->Visible()) m_lblProgreso->setVisible(true);
    });
    if (p_strMensaje != kMantenerMensaje) strMensaje(p_strMensaje);
    if (p_lngValor >= 0) {
        silently([&] {
            int32_t hechos = 0;
            // If the sum does not fit in 32 bits the count keeps its old value.
            if (!__builtin_add_overflow(m_lngHechos, p_lngValor, &hechos)) m_lngHechos = hechos;
            float ancho = 0;
            // A total of 0 or less leaves the width at 0 and avoids the division.
            if (m_lngTotal >= 1) {
                // The frame is 4995 wide, so a full bar takes 4895: 1 of 4 gives 1223.75 and 4 of
                // 4 gives 4895.
                ancho = static_cast<float>(m_fraEtiqueta->Width() - 100) /
                        static_cast<float>(m_lngTotal) * static_cast<float>(m_lngHechos);
            }
            // More items than the total must not draw past the frame: 5 of 4 would give 6118.75
            // and is cut to 4945.
            if (ancho > m_fraEtiqueta->Width())
                ancho = static_cast<float>(m_fraEtiqueta->Width() - 50);
            m_lblProgreso->setWidth(ancho);
            m_lblProgreso->Refresh();
        });
    }
    ui::DoEvents();
}

// The total and the step keep their values; lngTotal starts the next count.
void frmProgreso::Clear() {
    LimpiarTextos();
    m_lngHechos = 0;
}

}  // namespace korva::presentacion

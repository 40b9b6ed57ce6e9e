/*
 * Drives one progress window during a long run. The setters that change the window load it on
 * first use, alter a control and end in repintar, which limits how often it is drawn at once,
 * while AtenderEventos limits how often it takes its events. The percentage is read back from
 * m_dblAnchoBarra and not from the bar, whose drawn width is whole pixels. The language and the
 * cancel question are only stored in the form, so the language has to arrive before the first call
 * that loads the window.
 */
#include "notices/clsGestorProgreso.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QWidget>
#include <cmath>

#include "notices/frmProgreso.h"
#include "platform/core/convert.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace notices {

namespace ui = platform::ui;
using platform::Currency;

namespace {

// The amount as the percentage text writes it: whole values without decimals, fractions
// with the decimal comma and without trailing zeros.
std::string textoPorcentaje(Currency p) {
    const int64_t raw = p.raw();
    // The sign is taken off here and written at the end: -0.5 has the whole part 0, which would
    // lose it.
    const int64_t magnitud = raw < 0 ? -raw : raw;
    std::string s = std::to_string(magnitud / Currency::kScale);
    if (const int64_t fraccion = magnitud % Currency::kScale) {
        // Padding comes before the zeros are cut, so 12.05 has the decimals "0500" and ends as
        // "12,05", not "12,5". The fraction is not zero here, so the loop stops at a digit.
        std::string decimales = platform::zeroPad(fraccion, 4);
        while (decimales.back() == '0') decimales.pop_back();
        s += "," + decimales;
    }
    return (raw < 0 ? "-" : "") + s;
}

}  // namespace

int32_t clsGestorProgreso::lngColorMenu() {
    // Read from the palette at each call, so a changed palette shows with the next percentage that
    // uses this colour.
    const QColor c = QApplication::palette().color(QPalette::Window);
    return ui::rgb(c.red(), c.green(), c.blue());
}

clsGestorProgreso::clsGestorProgreso() : m_frmProgreso(std::make_unique<frmProgreso>()) {
    // The form exists from here on but is not loaded, which leaves time to set the language that
    // Form_Load reads. This question stands until strMensajeCancelacion replaces it.
    m_frmProgreso->strMensajeCancelacion = "¿Está Vd. seguro que desea cancelar el proceso?";
}

clsGestorProgreso::~clsGestorProgreso() {
    // An exception leaving a destructor would end the program. The pointer is restored first, so a
    // failing Unload cannot leave the hourglass, and vbFormCode makes Form_QueryUnload skip the
    // cancel question.
    platform::silently([&] {
        ui::setScreenMousePointer(ui::vbDefault);
        m_frmProgreso->Unload(ui::vbFormCode);
    });
}

void clsGestorProgreso::repintar(frmProgreso& p_frm) {
    // The controls changed have asked to be drawn with the next events already.
    const auto ahora = std::chrono::steady_clock::now();
    // The interval counts from the last drawing, not from the last request, so a steady stream of
    // changes still gets drawn: after a drawing at 0 ms, changes at 20 and 40 ms return here and
    // one at 60 ms draws.
    if (ahora - m_ultimoRepintado < kIntervaloRepintado) return;
    m_ultimoRepintado = ahora;
    p_frm.Refresh();
}

frmProgreso& clsGestorProgreso::cargada() {
    // Asked at each use, since the setters may come in any order. Loading runs Form_Load, which
    // empties the title and the step text, so a setter must load first and write afterwards.
    if (!m_frmProgreso->isLoaded()) m_frmProgreso->Load();
    return *m_frmProgreso;
}

void clsGestorProgreso::strIdioma(const std::string& p_strIdioma) {
    m_frmProgreso->strIdioma = p_strIdioma;
}

void clsGestorProgreso::Mostrar() {
    platform::silently([&] {
        cargada().Show(ui::vbModeless);
        ui::setScreenMousePointer(ui::vbHourglass);
    });
}

void clsGestorProgreso::strProcesoEnCurso(const std::string& p_strProceso) {
    platform::silently([&] {
        frmProgreso& f = cargada();
        f.control("lblProceso").setCaption(p_strProceso);
        repintar(f);
    });
}

void clsGestorProgreso::strIconoAplicacion(const std::string& p_strIcono) {
    platform::silently([&] {
        frmProgreso& f = cargada();
        const QIcon icono(QString::fromStdString(p_strIcono));
        // A missing or unreadable file leaves the icon as it was.
        if (!icono.availableSizes().isEmpty()) f.window()->setWindowIcon(icono);
        repintar(f);
    });
}

void clsGestorProgreso::curProgreso(Currency p_curProgreso) {
    platform::silently([&] {
        // Three cases follow: 100 or more, exactly zero, and the rest, which includes negative
        // values.
        frmProgreso& f = cargada();
        ui::Control& barra = f.control("lblProgreso");
        ui::Control& texto = f.control("lblPorcentajeProgreso");
        // Only what differs from what the controls show is set, and the window is drawn only
        // when something was: a run passes the same percentage again (a bar already full),
        // and a label that sizes itself to its caption measures it at every new text.
        bool cambio = false;
        auto anchura = [&](ui::Control& c, double p_twips) {
            if (c.Width() == p_twips) return;
            c.setWidth(p_twips);
            cambio = true;
        };
        auto izquierda = [&](ui::Control& c, double p_twips) {
            if (c.Left() == p_twips) return;
            c.setLeft(p_twips);
            cambio = true;
        };
        auto visible = [&](ui::Control& c, bool p_visible) {
            if (c.Visible() == p_visible) return;
            c.setVisible(p_visible);
            cambio = true;
        };
        auto rotulo = [&](const std::string& p_strTexto) {
            if (texto.Caption() == p_strTexto) return;
            texto.setCaption(p_strTexto);
            cambio = true;
        };
        auto fondo = [&](int32_t p_lngColor) {
            // m_lngFondoTexto starts at -1, so the first colour is set even when the label already
            // reports the same one.
            if (m_lngFondoTexto == p_lngColor && texto.BackColor() == p_lngColor) return;
            texto.setBackColor(p_lngColor);
            m_lngFondoTexto = p_lngColor;
            cambio = true;
        };
        const Currency cien = Currency::fromLong(100);
        // The share of the full width in twips, computed in double to keep fractions: 12.5 gives
        // 4995 * 12.5 / 100 = 624.375.
        const double ancho =
            static_cast<double>(p_curProgreso.raw()) * kAnchoBarra / Currency::kScale / 100.0;
        if (p_curProgreso >= cien) {
            m_dblAnchoBarra = kAnchoBarra;
            anchura(barra, kAnchoBarra);
            visible(barra, true);
            // The text is set before the position, because the label sizes itself to its caption
            // and izquierda needs the new width to centre it.
            rotulo("100%");
            fondo(ui::rgb(0, 0, 255));
            izquierda(texto, barra.Left() + kAnchoBarra / 2 - texto.Width() / 2);
            visible(texto, true);
        } else if (p_curProgreso == Currency()) {
            visible(barra, false);
            visible(texto, false);
            izquierda(texto, barra.Left());
            // The text keeps its old caption while hidden; the next value other than zero writes
            // it again before showing it.
            m_dblAnchoBarra = 0;
            anchura(barra, 0);
        } else {
            // A negative width is refused: the bar keeps its previous width.
            if (ancho >= 0) {
                m_dblAnchoBarra = ancho;
                anchura(barra, ancho);
            }
            visible(barra, true);
            rotulo(textoPorcentaje(p_curProgreso) + "%");
            // At 5 the bar is 249.75 twips wide and the text starts at its left edge; from 6 on
            // (299.7 twips) the text is centred on it.
            if (p_curProgreso < Currency::fromLong(6)) {
                fondo(lngColorMenu());
                izquierda(texto, barra.Left());
            } else {
                fondo(ui::rgb(0, 0, 255));
                izquierda(texto, barra.Left() + ancho / 2 - texto.Width() / 2);
            }
            visible(texto, true);
        }
        if (cambio) repintar(f);
    });
}

Currency clsGestorProgreso::curProgreso() {
    Currency c;
    platform::silently([&] {
        cargada();
        // 624.375 twips give 12.5, which rounds to the even 12. If loading the window fails, the
        // result stays zero.
        c = Currency::fromLong(
            static_cast<int64_t>(platform::roundHalfEven(m_dblAnchoBarra * 100 / kAnchoBarra)));
    });
    return c;
}

void clsGestorProgreso::strTituloProceso(const std::string& p_strTituloProceso) {
    platform::silently([&] {
        frmProgreso& f = cargada();
        f.setCaption(p_strTituloProceso);
        repintar(f);
    });
}

void clsGestorProgreso::strProcesoGeneral(const std::string& p_strProcesoGeneral) {
    platform::silently([&] {
        frmProgreso& f = cargada();
        f.control("lblProcesoGeneral").setCaption(p_strProcesoGeneral);
        repintar(f);
    });
}

void clsGestorProgreso::strMensajeCancelacion(const std::string& p_strMensaje) {
    // Read when the question is asked, so it can still be changed after the window is loaded.
    m_frmProgreso->strMensajeCancelacion = p_strMensaje;
}

bool clsGestorProgreso::booCancelado() const { return m_frmProgreso->booCancelado; }

void clsGestorProgreso::AtenderEventos() {
    const auto ahora = std::chrono::steady_clock::now();
    if (ahora - m_ultimosEventos < kIntervaloRepintado) return;
    // Noted before the events run, so a handler that calls back here within the interval returns
    // at once. This mark is separate from the one for drawing: a recent repaint does not hold back
    // a click on the cancel button.
    m_ultimosEventos = ahora;
    ui::DoEvents();
}

}  // namespace notices
}  // namespace korva

/*
 * Carries the behaviour common to windows that show one page image: building the background and
 * paging bar, enabling buttons around a page load, and passing mouse and key events on. The
 * derived window supplies the actual paging, first activation and release through virtual methods,
 * and also the other controls looked up here by name. CrearFondo has to run before anything that
 * uses the page image, and m_txtPagina must be set before DeshabilitarNavegacion. Around a load,
 * DeshabilitarNavegacion comes first, then HabilitarNavegacion and MostrarPagina make the controls
 * usable again.
 */
#include "render/output/VentanaPagina.h"

#include <QCursor>
#include <QWidget>
#include <algorithm>

#include "common/clsManejadorControles.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace render {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {

constexpr int16_t kPageUp = 33;
constexpr int16_t kPageDown = 34;

// The indexes are what cmdPaginacion_Click receives. Button 1 ends at 450 + 435 = 885 and button 2
// starts at 2850, which leaves the middle of the bar free for the page number box.
const VentanaPagina::BotonPaginacion kNavegacion[] = {
    {0, 30, "TTT:PRIMERA_PAGINA", "|<", "preview_primera.svg"},
    {1, 450, "TTT:PAGINA_ANTERIOR", "<", "preview_anterior.svg"},
    {2, 2850, "TTT:PAGINA_SIGUIENTE", ">", "preview_siguiente.svg"},
    {3, 3270, "TTT:ULTIMA_PAGINA", ">|", "preview_ultima.svg"},
};

}  // namespace

VentanaPagina::VentanaPagina(std::string p_strNombre, bool p_booResaltarPulsada)
    : Form(std::move(p_strNombre)), m_booResaltarPulsada(p_booResaltarPulsada) {}

// Defined here because the unique_ptr to clsManejadorControles needs the complete type to delete
// it, and the header only declares that class.
VentanaPagina::~VentanaPagina() = default;

void VentanaPagina::Form_Activate() {
    if (!booPrimeraActivacion) return;
    // Cleared before the call, so that a further activation raised while PrimeraActivacion runs
    // does not start it again.
    booPrimeraActivacion = false;
    PrimeraActivacion();
}

void VentanaPagina::Form_Unload(int32_t& cancel) {
    // A nonzero cancel keeps the window open, so the page image and control manager are not
    // released under a load still in progress.
    if (booCargandoPagina) {
        cancel = 1;
        return;
    }
    Liberar();
    objManejadorControles.reset();
    booActivo = false;
}

void VentanaPagina::CrearFondo(double p_dblLeft, double p_dblTop, double p_dblWidth,
                               double p_dblHeight) {
    m_picFondo = &add<ui::PictureBox>("picFondo");
    m_picFondo->Move(p_dblLeft, p_dblTop, p_dblWidth, p_dblHeight);
    // The image is a child of the background, so its Left and Top count from the background's
    // corner, as dblIzquierdaCentrada expects.
    m_picPagina = &add<ui::PictureBox>("picPagina", -1, m_picFondo);
    m_picPagina->widget()->setCursor(Qt::OpenHandCursor);
    m_picPagina->onMouseDown = [this](int16_t b, int16_t s, double x, double y) {
        picPagina_MouseDown(b, s, x, y);
    };
    m_picPagina->onMouseMove = [this](int16_t b, int16_t s, double x, double y) {
        picPagina_MouseMove(b, s, x, y);
    };
    m_picPagina->onMouseUp = [this](int16_t b, int16_t s, double x, double y) {
        picPagina_MouseUp(b, s, x, y);
    };
    add<ui::PictureBox>("picIcono", -1, m_picFondo).setVisible(false);
}

void VentanaPagina::CrearBotonesPaginacion(ui::Frame& p_fraBarra,
                                           std::span<const BotonPaginacion> p_propios) {
    for (const BotonPaginacion& b : kNavegacion) CrearBotonPaginacion(p_fraBarra, b);
    for (const BotonPaginacion& b : p_propios) CrearBotonPaginacion(p_fraBarra, b);
}

void VentanaPagina::CrearBotonPaginacion(ui::Frame& p_fraBarra, const BotonPaginacion& p) {
    auto& b = add<ui::CommandButton>("cmdPaginacion", p.index, &p_fraBarra);
    b.Move(p.left, 30, 435, 435);
    b.setToolTipText(p.tooltip);
    const std::string file = movimiento_pagina::strImagen(p.picture);
    if (file.empty())
        b.setCaption(p.caption);
    else
        platform::silently([&] { b.setPicture(file); });
    // The handler outlives this call, so it captures a copy of the index and not the reference p.
    const int32_t i = p.index;
    b.onClick = [this, i] { cmdPaginacion_Click(i); };
}

// The controls are fetched by name, so the derived window must have created them all before this
// call.
void VentanaPagina::AsignarControlesAdaptables(clsManejadorControles& m) {
    m.InicializarFormularioNormal(*this);
    m.AsignarControlAdaptable(*m_picFondo, true, true, false, false, 1, 1);
    m.AsignarControlAdaptable(control("picArriba"), true, false, false, false, 1, 1);
    for (int32_t i = 0; i < 2; ++i)
        m.AsignarControlAdaptable(control("cmd", i), false, false, true, false, 1, 1);
    m.AsignarControlAdaptable(control("fraBotones"), false, false, false, true, 1, 1);
    m.AsignarControlAdaptable(control("lblDescripcionHoja"), true, false, false, false, 1, 1);
    m.AsignarControlAdaptable(control("picMover"), false, false, true, true, 1, 1);
}

double VentanaPagina::dblIzquierdaCentrada() const {
    // A background 9000 wide and a page 6000 wide give 1500; a page 12000 wide would give -1500
    // and is held at 0, so its left edge stays in view.
    return std::max(0.0, (m_picFondo->Width() - m_picPagina->Width()) / 2);
}

void VentanaPagina::DeshabilitarNavegacion() {
    for (ui::Control* b : controlArray("cmdPaginacion")) b->setEnabled(false);
    // Button 6 is not one of the four standard ones: the derived window must pass it to
    // CrearBotonesPaginacion.
    cmdPaginacion(6).setEnabled(true);
    control("cmd", 0).setEnabled(false);
    control("cmd", 1).setEnabled(false);
    m_txtPagina->setEnabled(false);
}

void VentanaPagina::HabilitarNavegacion(int32_t p_lngPagina, int32_t p_lngTotal) {
    // On page 1 of 3, buttons 0 and 1 go off, 2 and 3 on. With a single page the four keep their
    // state, which after DeshabilitarNavegacion is disabled.
    if (p_lngTotal > 1) {
        const bool primera = p_lngPagina == 1, ultima = p_lngPagina == p_lngTotal;
        cmdPaginacion(0).setEnabled(!primera);
        cmdPaginacion(1).setEnabled(!primera);
        cmdPaginacion(2).setEnabled(!ultima);
        cmdPaginacion(3).setEnabled(!ultima);
    }
    cmdPaginacion(4).setEnabled(true);
}

void VentanaPagina::MostrarPagina(bool p_booCentrar) {
    // Without centring, the image stays where the user last moved it.
    if (p_booCentrar) m_picPagina->Move(dblIzquierdaCentrada(), 300);
    m_picPagina->setVisible(true);
    control("cmd", 0).setEnabled(true);
    control("cmd", 1).setEnabled(true);
}

ui::CommandButton& VentanaPagina::cmdPaginacion(int32_t p_intIndex) const {
    // The cast holds because CrearBotonPaginacion creates the controls of this name as
    // CommandButton.
    return static_cast<ui::CommandButton&>(control("cmdPaginacion", p_intIndex));
}

void VentanaPagina::imgMover_Click(int32_t p_intIndex) {
    platform::silently([&] {
        movimiento_pagina::MoverConFlecha(*this, p_intIndex, *m_picPagina, dblIzquierdaCentrada());
    });
}

void VentanaPagina::imgMover_MouseMove(int32_t p_intIndex) {
    movimiento_pagina::ResaltarFlecha(*this, p_intIndex);
}

void VentanaPagina::imgMover_MouseDown(int32_t p_intIndex) {
    movimiento_pagina::PulsarFlecha(*this, p_intIndex, m_booResaltarPulsada);
}

void VentanaPagina::picPagina_MouseDown(int16_t p_intButton, int16_t, double x, double y) {
    m_arrastre.Iniciar(*m_picPagina, p_intButton, x, y);
}

void VentanaPagina::picPagina_MouseMove(int16_t p_intButton, int16_t, double x, double y) {
    m_arrastre.Mover(*m_picPagina, p_intButton, x, y);
}

void VentanaPagina::picPagina_MouseUp(int16_t, int16_t, double, double) {
    m_arrastre.Finalizar(*m_picPagina);
}

// Ends a drag when the release reaches the window and not the image; only the drag flag changes,
// not the cursor.
void VentanaPagina::Form_MouseUp() { m_arrastre.Cancelar(); }

void VentanaPagina::Form_KeyDown(int16_t& p_intKeyCode, int16_t p_intShift) {
    if (p_intShift != 0) return;
    int32_t index = -1;
    if (p_intKeyCode == kPageUp) index = 1;
    if (p_intKeyCode == kPageDown) index = 2;
    if (index < 0) return;
    // Zeroing the code marks the key as used, even when the button is disabled and no page is
    // turned.
    p_intKeyCode = 0;
    platform::silently([&] {
        // The keys obey the buttons' state: Page Up does nothing on the first page, and neither
        // key turns a page while DeshabilitarNavegacion is in force.
        if (cmdPaginacion(index).Enabled()) cmdPaginacion_Click(index);
    });
}

void VentanaPagina::txtPagina_GotFocus() {
    platform::silently([&] {
        m_txtPagina->setSelStart(0);
        m_txtPagina->setSelLength(text::Len(m_txtPagina->Text()));
    });
}

}  // namespace render
}  // namespace korva

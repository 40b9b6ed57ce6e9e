#pragma once
// The page view that the print preview and the document viewer share: a background with the
// page image in it, moved by the move pad, dragged with the mouse and turned with Page Up and
// Page Down, and a bar of paging buttons around the page number box.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/ui/form.h"
#include "render/output/MovimientoPagina.h"

namespace korva::platform::ui {
class CommandButton;
class Frame;
class PictureBox;
class TextBox;
}  // namespace korva::platform::ui

namespace korva {
inline namespace common {
class clsManejadorControles;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace render {

class VentanaPagina : public platform::ui::Form {
public:
    ~VentanaPagina() override;

    // True from the window's load until it unloads.
    bool booActivo = false;

    // A paging button: index, Left, tooltip, caption shown when the picture is missing,
    // picture.
    struct BotonPaginacion {
        int32_t index;
        double left;
        const char* tooltip;
        const char* caption;
        const char* picture;
    };

    // 0 first, 1 previous, 2 next, 3 last, 4 print, 6 page list.
    virtual void cmdPaginacion_Click(int32_t p_intIndex) = 0;
    // The move pad: 0 "IZ", 1 "AR", 2 "DE", 3 "AB", 4 "CE"; each arrow lights up under the
    // pointer.
    void imgMover_Click(int32_t p_intIndex);
    void imgAzul_Click(int32_t p_intIndex) { imgMover_Click(p_intIndex); }
    void imgMover_MouseDown(int32_t p_intIndex);
    void imgMover_MouseMove(int32_t p_intIndex);
    // The page image follows the pointer while the left button drags it.
    void picPagina_MouseDown(int16_t p_intButton, int16_t p_intShift, double x, double y);
    void picPagina_MouseMove(int16_t p_intButton, int16_t p_intShift, double x, double y);
    void picPagina_MouseUp(int16_t p_intButton, int16_t p_intShift, double x, double y);
    void Form_MouseUp();
    // Keys that reach the window itself: Page Up and Page Down turn the pages.
    void Form_KeyDown(int16_t& p_intKeyCode, int16_t p_intShift);
    // The page number box selects its whole text when it takes the focus.
    void txtPagina_GotFocus();

    platform::ui::PictureBox& picFondo() const { return *m_picFondo; }
    platform::ui::PictureBox& picPagina() const { return *m_picPagina; }
    platform::ui::TextBox& txtPagina() const { return *m_txtPagina; }
    platform::ui::CommandButton& cmdPaginacion(int32_t p_intIndex) const;
    bool booArrastrando() const { return m_arrastre.booEnCurso(); }

protected:
    // p_booResaltarPulsada: a pressed arrow of the move pad shows its highlight.
    VentanaPagina(std::string p_strNombre, bool p_booResaltarPulsada);

    // Only the first activation after a load does anything: PrimeraActivacion.
    void Form_Activate() override;
    virtual void PrimeraActivacion() = 0;
    // A window that is loading a page stays; else it lets go of what it shows (Liberar) and
    // of its control manager, and is no longer active.
    void Form_Unload(int32_t& cancel) override;
    virtual void Liberar() = 0;

    // The background at that place, and in it the page image, bound to the drag, and the
    // hidden icon box.
    void CrearFondo(double p_dblLeft, double p_dblTop, double p_dblWidth, double p_dblHeight);
    // On the bar, the buttons to the first, previous, next and last page, then the window's
    // own in the order given; each bound to cmdPaginacion_Click.
    void CrearBotonesPaginacion(platform::ui::Frame& p_fraBarra,
                                std::span<const BotonPaginacion> p_propios);
    // How the background, the strip above the page with its two buttons, the paging bar, the
    // sheet's description and the move pad follow the window's size.
    void AsignarControlesAdaptables(clsManejadorControles& p_objManejador);
    // The page image's Left that centres it on the background, never left of its edge.
    double dblIzquierdaCentrada() const;
    // While a page loads: only the page list and nothing else of the paging, the two buttons
    // and the page number box stay usable.
    void DeshabilitarNavegacion();
    // The paging buttons that lead off page p_lngPagina of p_lngTotal, and the print button.
    void HabilitarNavegacion(int32_t p_lngPagina, int32_t p_lngTotal);
    // After a load: the page image shown (first at the top, centred, with p_booCentrar) and
    // the two buttons usable again.
    void MostrarPagina(bool p_booCentrar);

    platform::ui::PictureBox* m_picFondo = nullptr;
    platform::ui::PictureBox* m_picPagina = nullptr;
    platform::ui::TextBox* m_txtPagina = nullptr;
    movimiento_pagina::Arrastre m_arrastre;
    std::unique_ptr<clsManejadorControles> objManejadorControles;
    // Set by the load, cleared by the first activation.
    bool booPrimeraActivacion = false;
    bool booCargandoPagina = false;

private:
    void CrearBotonPaginacion(platform::ui::Frame& p_fraBarra, const BotonPaginacion& p_boton);

    bool m_booResaltarPulsada;
};

}  // namespace render
}  // namespace korva

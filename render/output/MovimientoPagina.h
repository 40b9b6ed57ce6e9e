#pragma once
// What the print preview and the document viewer share to move the page image: the move pad
// of arrows beside the page, and the drag of the page with the mouse.
#include <cstdint>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/operation.h"

namespace korva::movimiento_pagina {

// One arrow of the move pad: Tag, tooltip, Left, Top, picture of the arrow and of its highlight.
struct Flecha {
    const char* tag;
    const char* tooltip;
    double left, top;
    const char* picture;
    const char* highlight;
};
inline constexpr Flecha kFlechas[] = {
    {"IZ", "TTT:MOVER", 45, 300, "preview_izquierda.svg", "preview_izquierda_azul.svg"},
    {"AR", "TTT:MOVER", 300, 45, "preview_arriba.svg", "preview_arriba_azul.svg"},
    {"DE", "TTT:MOVER", 560, 300, "preview_derecha.svg", "preview_derecha_azul.svg"},
    {"AB", "TTT:MOVER", 300, 560, "preview_abajo.svg", "preview_abajo_azul.svg"},
    {"CE", "TTT:CENTRAR", 300, 300, "preview_centro.svg", "preview_centro_azul.svg"},
};

// A picture of the program's images folder, or of the main program's for the print program
// in MODIMP ("" when it is in neither).
std::string strImagen(const char* name);

// Puts the arrows (imgMover) and their highlights (imgAzul) on the pad and binds them to the
// window's imgMover_Click, imgAzul_Click, imgMover_MouseDown and imgMover_MouseMove.
template <class Ventana>
void CrearFlechas(Ventana& ventana, platform::ui::PictureBox& pad) {
    namespace ui = platform::ui;
    for (int32_t i = 0; i < 5; ++i) {
        const Flecha& a = kFlechas[i];
        for (const char* name : {"imgMover", "imgAzul"}) {
            auto& image = ventana.template add<ui::Image>(name, i, &pad);
            image.Move(a.left, a.top, 270, 270);
            image.setTag(a.tag);
            image.setToolTipText(a.tooltip);
            const std::string file =
                strImagen(name == std::string("imgMover") ? a.picture : a.highlight);
            if (!file.empty()) platform::silently([&] { image.setPicture(file); });
        }
        auto& arrow = ventana.control("imgMover", i);
        auto& highlight = ventana.control("imgAzul", i);
        highlight.setVisible(false);
        arrow.onClick = [&ventana, i] { ventana.imgMover_Click(i); };
        highlight.onClick = [&ventana, i] { ventana.imgAzul_Click(i); };
        arrow.onMouseDown = [&ventana, i](int16_t, int16_t, double, double) {
            ventana.imgMover_MouseDown(i);
        };
        arrow.onMouseMove = [&ventana, i](int16_t, int16_t, double, double) {
            ventana.imgMover_MouseMove(i);
        };
    }
}

// The step of one arrow: IZ, DE, AR and AB move the page by 1500 twips, CE puts it at the top,
// centred at p_dblCentrado.
void MoverConFlecha(platform::ui::Form& ventana, int32_t p_intIndex,
                    platform::ui::PictureBox& pagina, double p_dblCentrado);
// Shows the highlight of the arrow under the pointer and hides the others.
void ResaltarFlecha(platform::ui::Form& ventana, int32_t p_intIndex);
// Puts the highlight on the pressed arrow, shown or hidden.
void PulsarFlecha(platform::ui::Form& ventana, int32_t p_intIndex, bool p_booVisible);

// The drag of the page image with the left button: under way, a move being applied, where it
// began (pointer and image, in twips).
class Arrastre {
public:
    void Iniciar(platform::ui::Control& c, int16_t p_intButton, double x, double y);
    void Mover(platform::ui::Control& c, int16_t p_intButton, double x, double y);
    void Finalizar(platform::ui::Control& c);
    void Cancelar() { booMoviendo = false; }
    bool booEnCurso() const { return booMoviendo; }

private:
    bool booMoviendo = false;
    bool booMoviendoControl = false;
    int32_t lngXInicial = 0, lngYInicial = 0;
    int32_t lngLeftControl = 0, lngTopControl = 0;
};

}  // namespace korva::movimiento_pagina

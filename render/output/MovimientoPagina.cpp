/*
 * Moves a page image by changing its Left and Top, either one step per arrow click or continuously
 * under a left-button drag, and finds the picture files for the buttons and arrows. The arrow
 * functions keep no state: they look up the imgMover and imgAzul images on the window by index. A
 * drag lives in Arrastre, where Iniciar records pointer and image positions, Mover applies the
 * difference, and Finalizar or Cancelar ends it.
 */
#include "render/output/MovimientoPagina.h"

#include <QCursor>
#include <QWidget>
#include <filesystem>

#include "platform/core/convert.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva::movimiento_pagina {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {

constexpr double kPaso = 1500;

int32_t whole(double value) { return platform::toLong(value); }

}  // namespace

std::string strImagen(const char* name) {
    // The main program's pictures lie in images/ of its folder; the print program, installed
    // in MODIMP/ of that folder, finds them in the folder above its own.
    const std::filesystem::path carpeta = platform::fs::programFolder();
    for (const auto& donde : {carpeta, carpeta.parent_path()}) {
        const std::string path = (donde / "images" / name).string();
        if (platform::fs::fileExists(path)) return path;
    }
    // The empty result lets the caller go without a picture, as the paging buttons do by showing
    // their caption.
    return {};
}

void MoverConFlecha(ui::Form& ventana, int32_t p_intIndex, ui::PictureBox& pagina,
                    double p_dblCentrado) {
    ui::HourglassCursor reloj;
    const std::string tag = text::UCase(text::Trim(ventana.control("imgMover", p_intIndex).Tag()));
    // Both coordinates are read before DoEvents runs, so events handled between the two moves do
    // not change the target.
    double left = pagina.Left(), top = pagina.Top();
    // An arrow names the side of the page to bring into view, so the image goes the other way:
    // from Left 200, IZ gives 1700.
    if (tag == "IZ") left += kPaso;
    if (tag == "DE") left -= kPaso;
    if (tag == "AR") top += kPaso;
    if (tag == "AB") top -= kPaso;
    if (tag == "CE") {
        top = 10;
        left = p_dblCentrado;
    }
    pagina.setLeft(left);
    ui::DoEvents();
    pagina.setTop(top);
    ui::DoEvents();
}

void ResaltarFlecha(ui::Form& ventana, int32_t p_intIndex) {
    platform::silently([&] {
        for (ui::Control* c : ventana.controlArray("imgAzul"))
            c->setVisible(c->Index() == p_intIndex);
    });
}

void PulsarFlecha(ui::Form& ventana, int32_t p_intIndex, bool p_booVisible) {
    platform::silently([&] {
        auto& arrow = ventana.control("imgMover", p_intIndex);
        auto& highlight = ventana.control("imgAzul", p_intIndex);
        highlight.Move(arrow.Left(), arrow.Top());
        highlight.setVisible(p_booVisible);
    });
}

void Arrastre::Iniciar(ui::Control& c, int16_t p_intButton, double x, double y) {
    if (!(p_intButton & 1)) {
        booMoviendo = false;
        return;
    }
    // A second press during a drag keeps the first starting point.
    if (booMoviendo) return;
    platform::silently([&] {
        booMoviendo = true;
        lngXInicial = whole(x);
        lngYInicial = whole(y);
        lngLeftControl = whole(c.Left());
        lngTopControl = whole(c.Top());
        c.widget()->setCursor(Qt::ClosedHandCursor);
    });
}

void Arrastre::Mover(ui::Control& c, int16_t p_intButton, double x, double y) {
    if (!(p_intButton & 1) || !booMoviendo) {
        booMoviendo = false;
        return;
    }
    // Moving the image can raise another mouse move; the flag makes a nested call return at once.
    if (booMoviendoControl) return;
    booMoviendoControl = true;
    platform::silently([&] {
        // x is measured on the image, so the start is updated after each move. Pressed at 500 with
        // Left 100, a pointer at 620 gives 220; the pointer then reads 500 again, and 220 + 0
        // leaves the image still.
        const int32_t left = lngLeftControl + whole(x - lngXInicial);
        const int32_t top = lngTopControl + whole(y - lngYInicial);
        if (whole(c.Left()) != left) {
            c.setLeft(left);
            lngLeftControl = left;
        }
        if (whole(c.Top()) != top) {
            c.setTop(top);
            lngTopControl = top;
        }
    });
    booMoviendoControl = false;
}

void Arrastre::Finalizar(ui::Control& c) {
    booMoviendo = false;
    platform::silently([&] { c.widget()->setCursor(Qt::OpenHandCursor); });
}

}  // namespace korva::movimiento_pagina

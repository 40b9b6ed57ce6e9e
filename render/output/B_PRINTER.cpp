/*
 * Draws on the process's current printer, so a printer must be selected before the drawing
 * routines are used. A job runs from booInicializarImpresora through the backgrounds and values of
 * each page, with Impresora_NuevaPagina between pages, to Impresora_FinDocumento. Nearly every
 * routine wraps its work in an Operation with its own title, and the text state is prepared again
 * for each page and each value. A picture file that is not found is told in a message box and the
 * routine simply returns.
 */
#include "render/output/B_PRINTER.h"

#include <algorithm>

#include "common/KVX_FIC.h"
#include "platform/core/convert.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/output/PrintProcessorView.h"

namespace korva {
inline namespace render {
namespace B_PRINTER {

namespace print = platform::print;
namespace text = platform::text;
namespace ui = platform::ui;

namespace {
void inform(const std::string& message) { ui::MsgBox(message, ui::vbOKOnly | ui::vbInformation); }
}  // namespace

void Impresora_ImprimirPreimpreso(const std::string& p_strFichero) {
    platform::Operation op("Impresora_ImprimirPreimpreso");
    op.step([&] {
        if (!KVX_FIC::booExisteFichero(p_strFichero)) {
            inform("Imprimir Preimpreso: No se encuentra: '" + p_strFichero + "'.");
            return;
        }
        print::printer().PaintPicture(text::Trim(p_strFichero), 0, 0);
    });
}

void Impresora_ImprimirImagen(const std::string& p_strFichero, int32_t p_lngX, int32_t p_lngY) {
    platform::Operation op("Impresora_ImprimirImagen");
    op.step([&] {
        if (!KVX_FIC::booExisteFichero(p_strFichero)) {
            inform("Imprimir Imagen: '" + p_strFichero + "'.");
            return;
        }
        const std::string file = text::Trim(p_strFichero);
        print::Printer& printer = print::printer();
        double width = 0, height = 0;
        // Without a size there is nothing to fit to the page, so the picture is passed on
        // unscaled.
        if (!print::Printer::pictureSize(file, width, height)) {
            printer.PaintPicture(file, p_lngX, p_lngY);  // tells what is wrong with it
            return;
        }
        const PictureSize size = sizeWithinPage(width, height, p_lngX, p_lngY, printer.ScaleWidth(),
                                                printer.ScaleHeight());
        printer.PaintPicture(file, p_lngX, p_lngY, size.width, size.height);
    });
}

// Uses one scale for both sides, the smallest of 1, roomX / width and roomY / height. A picture of
// 8000 x 4000 at (6000, 1000) on an area of 10000 x 15000 has 4000 x 14000 of room, so the scale
// is min(1, 0.5, 3.5) and it is drawn at 4000 x 2000.
PictureSize sizeWithinPage(double width, double height, double x, double y, double areaWidth,
                           double areaHeight) {
    PictureSize size{width, height};
    const double roomX = areaWidth - x, roomY = areaHeight - y;
    // Keeps zero sizes out of the divisions below, and keeps a position beyond the area from
    // giving a zero or negative scale.
    if (width <= 0 || height <= 0 || roomX <= 0 || roomY <= 0) return size;
    // The 1.0 keeps a picture that is smaller than the room from being enlarged.
    const double scale = std::min({1.0, roomX / width, roomY / height});
    size.width = width * scale;
    size.height = height * scale;
    return size;
}

void Impresora_ImprimirPictureConTransparencia(const std::string& p_picImagen, int32_t p_lngX,
                                               int32_t p_lngY) {
    platform::Operation op("Impresora_ImprimirPictureConTransparencia");
    op.step([&] {
        // With vbSrcAnd the white parts of the picture leave the page as it was, while black parts
        // come out black.
        print::printer().PaintPicture(p_picImagen, p_lngX, p_lngY, -1, -1, print::vbSrcAnd);
    });
}

// The order of the steps matters: the font is chosen first because the vertical position is
// measured with it, and the watermark's font and colour are set only after the position is fixed.
void Impresora_ImprimirValor(PrintProcessorView& p_objPi, int32_t p_lngX, int32_t p_lngY,
                             const std::string& p_strTipo, const std::string& p_strValor) {
    platform::Operation op("Impresora_ImprimirValor");
    print::Printer& printer = print::printer();
    const std::string kind = text::UCase(text::Trim(p_strTipo));
    op.step([&] { Impresora_PrepararPagina(); });
    op.step([&] {
        printer.setFontSize(static_cast<float>(p_objPi.dblTamañoLetra()));
        printer.setFontName(p_objPi.strTipoLetra());
    });
    // Checks which font the printer really took and falls back to COURIER unless its name begins
    // with the wanted one. An empty wanted name needs its own test, since every name begins with
    // an empty text.
    op.step([&] {
        const std::string wanted = text::UCase(text::Trim(p_objPi.strTipoLetra()));
        const std::string selected = text::UCase(text::Trim(printer.FontName()));
        if (selected.rfind(wanted, 0) != 0 || wanted.empty()) {
            printer.setFontSize(static_cast<float>(p_objPi.dblTamañoLetra()));
            printer.setFontName("COURIER");
        }
    });
    op.step([&] {
        // Makes up for the font's height, so that lines of different heights end at the same
        // place. With y 1440 and a height of 180, d is -19, the text starts at 1431 and ends at
        // 1611, which is 1440 + 171.
        const int32_t d = platform::toLong(161 - printer.TextHeight("["));
        printer.setCurrentX(p_lngX);
        printer.setCurrentY(p_lngY + 10 + d);
    });
    if (kind == "MBO") {
        // The position is not worked out again for this larger font, so the watermark starts at
        // the height computed for the processor's font.
        op.step([&] {
            printer.setForeColor(ui::rgb(128, 128, 128));
            printer.setFontSize(14);
            printer.setFontName("Impact");
        });
    }
    op.step([&] {
        if (kind == "BMP") {
            const std::string file = text::Trim(p_strValor);
            // An empty value draws nothing; passing it on would lead to the message about a
            // picture not found.
            if (!file.empty())
                Impresora_ImprimirImagen(file, platform::toLong(printer.CurrentX()),
                                         platform::toLong(printer.CurrentY()));
        } else {
            // A # in the value is printed as an apostrophe, so L#Eixample comes out as L'Eixample.
            printer.Print(text::Replace(p_strValor, "#", "'"), false);
        }
    });
    // Impresora_PrepararPagina does not reset the colour, so without this the following values
    // would be grey too. The font needs no restoring, as each call sets it again.
    if (kind == "MBO") op.step([&] { printer.setForeColor(0); });
}

void Impresora_NuevaPagina() {
    platform::Operation op("Impresora_NuevaPagina");
    op.step([&] { print::printer().NewPage(); });
    Impresora_PrepararPagina();
}

void Impresora_FinDocumento() {
    platform::Operation op("Impresora_FinDocumento");
    op.step([&] { print::printer().EndDoc(); });
}

// Two separate silent calls, so that an error in the first does not keep bold from being turned
// off.
void Impresora_PrepararPagina() {
    platform::silently([] { print::printer().setFontTransparent(true); });
    platform::silently([] { print::printer().setFontBold(false); });
}

// The selection comes first because the steps after it act on the current printer; when it is
// refused, neither the page state nor the orientation is touched.
bool booInicializarImpresora(const std::string& p_strImpresora, int32_t p_lngOrientacion) {
    if (!booSeleccionarImpresora(p_strImpresora)) return false;
    platform::Operation op("Inicializar Impresora");
    op.step([&] { Impresora_PrepararPagina(); });
    op.step([&] { EstablecerOrientacion(p_lngOrientacion); });
    return op.ok();
}

void EstablecerOrientacion(int32_t p_lngOrientacion) {
    if (p_lngOrientacion != print::vbPRORPortrait && p_lngOrientacion != print::vbPRORLandscape)
        return;
    platform::Operation op("EstablecerOrientacion");
    op.step([&] {
        print::Printer& printer = print::printer();
        // Sets the orientation only when it differs, so repeating the call for each page leaves
        // the printer alone.
        if (printer.Orientation() != p_lngOrientacion) printer.setOrientation(p_lngOrientacion);
    });
}

// Returns false without a message when no printer is installed, even for an empty name; a name
// that is not found fails the operation with a message.
bool booSeleccionarImpresora(const std::string& p_strImpresora) {
    platform::Operation op("Error Impresora");
    bool selected = false;
    op.step([&] {
        const std::vector<std::string> installed = print::printerNames();
        if (installed.empty()) return;
        if (p_strImpresora.empty()) {
            selected = true;
            return;
        }
        const std::string wanted = text::UCase(text::Trim(p_strImpresora));
        // The current printer already has that name, so it is not selected again.
        if (text::UCase(text::Trim(print::printer().DeviceName())) == wanted) {
            selected = true;
            return;
        }
        // The platform's selection compares names as this does, and the PDF file printer
        // answers to its Spanish name in every language.
        if (print::selectPrinter(p_strImpresora)) {
            selected = true;
            return;
        }
        op.fail("No se encuentra la impresora '" + text::Trim(p_strImpresora) + "'.");
    });
    return op.ok() && selected;
}

}  // namespace B_PRINTER
}  // namespace render
}  // namespace korva

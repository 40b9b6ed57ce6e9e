#pragma once
// The printer back end of the print engine: free routines on the process's current printer
// (platform/print) that draw page backgrounds, pictures and values at twip positions, start
// new pages, end the document, select a printer by name and set the orientation. They keep
// no state of their own and show their own failures.
#include <cstdint>
#include <string>

namespace korva {
inline namespace render {

class PrintProcessorView;

namespace B_PRINTER {

// Draws a page background file at (0, 0) in its own size.
void Impresora_ImprimirPreimpreso(const std::string& p_strFichero);
// Draws a picture file with its top left corner at (x, y) in its own size; a picture that
// would pass the right or bottom edge of the printable area is scaled down, keeping its
// proportions, to end there, so that it is never cut off.
void Impresora_ImprimirImagen(const std::string& p_strFichero, int32_t p_lngX, int32_t p_lngY);

// The size, in twips, at which a picture of its own size (width, height) is drawn at (x, y)
// on a printable area of (areaWidth, areaHeight): its own size when it fits, otherwise the
// largest size of the same proportions that does. Nothing is scaled when (x, y) itself lies
// outside the area.
struct PictureSize {
    double width = 0, height = 0;
};
PictureSize sizeWithinPage(double width, double height, double x, double y, double areaWidth,
                           double areaHeight);
// Draws a picture (a picture file) at (x, y) in its own size, ANDed with the page.
void Impresora_ImprimirPictureConTransparencia(const std::string& p_picImagen, int32_t p_lngX,
                                               int32_t p_lngY);
// Prints one value: "BMP" a picture file, "MBO" a grey watermark in Impact 14, any other kind
// a text in the processor's font whose line has its bottom at y + 171 twips.
void Impresora_ImprimirValor(PrintProcessorView& p_objPi, int32_t p_lngX, int32_t p_lngY,
                             const std::string& p_strTipo, const std::string& p_strValor);
void Impresora_NuevaPagina();
void Impresora_FinDocumento();
// Text state of a page: transparent text, bold off.
void Impresora_PrepararPagina();
// Makes the printer current, prepares the page state and sets the orientation.
bool booInicializarImpresora(const std::string& p_strImpresora, int32_t p_lngOrientacion);
// 1 portrait, 2 landscape; other codes are ignored.
void EstablecerOrientacion(int32_t p_lngOrientacion);
// Makes the installed printer of that name (trimmed, any letter case) current; "" keeps the
// current printer. A name that no installed printer has is refused, so that a document never
// goes to another printer than its own.
bool booSeleccionarImpresora(const std::string& p_strImpresora);

}  // namespace B_PRINTER
}  // namespace render
}  // namespace korva

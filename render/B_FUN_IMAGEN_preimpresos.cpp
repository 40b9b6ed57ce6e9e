// Page backgrounds: the rule that finds a page's background picture, and the drawing of a
// page kept in memory, background and values, into a picture box.
#include "common/KVX_FIC.h"
#include "platform/core/convert.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/B_FUN_IMAGEN.h"

namespace korva::B_FUN_IMAGEN {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

namespace {
void inform(const std::string& message) { ui::MsgBox(message, ui::vbOKOnly | ui::vbInformation); }

std::string part(const std::string& value) { return text::UCase(text::Trim(value)); }

// Coordinates are stored as text and may carry decimals; ties round to the even number, so "2.5"
// gives 2.
int32_t whole(const std::string& value) {
    return platform::toLong(platform::roundHalfEven(platform::Val(value)));
}
}  // namespace

// Code " app ", version "v0100" and background "/en/otra/maquina/p1.svg" give "APP/V0100/P1.SVG":
// the directory of the page's own path is dropped. As the result is upper-cased, folders and files
// below the background folder must be named in upper case where the file system tells case apart.
std::string strSubRutaFicheroImagen(Collection& p_colPropiedadesDOC, Collection& p_colPagina) {
    platform::Operation op("strSubRutaFicheroImagen");
    std::string path;
    op.step([&] {
        const std::string code = part(strPropiedadObjeto(p_colPropiedadesDOC, "CODIGO_APLICACION"));
        const std::string version =
            part(strPropiedadObjeto(p_colPropiedadesDOC, "VERSION_APLICACION"));
        const std::string file = part(
            KVX_FIC::strExtraerNombreFichero(strPropiedadPagina(p_colPagina, "PREIMPRESO_WMF")));
        path = KVX_FIC::strComponerRuta(KVX_FIC::strComponerRuta(code, version), file);
    });
    return op.ok() ? path : std::string();
}

// Works on a local name and fills p_strFichero at the end, so the caller sees either a file that
// was found or an empty path. It shows no message itself; booEstablecerPreimpreso does that.
bool booObtenerPreimpreso(Collection& p_colPropiedadesDOC, Collection& p_colPagina,
                          const std::string& p_strCarpetaWMF, std::string& p_strFichero,
                          bool p_booSoloCarpeta) {
    platform::Operation op("booObtenerPreimpreso");
    p_strFichero.clear();
    std::string found;
    op.step([&] {
        if (!p_booSoloCarpeta) {
            const std::string own = strPropiedadPagina(p_colPagina, "PREIMPRESO_WMF");
            // The page's own file wins over the folder. The return below leaves the step, not the
            // function, so the checks after the step still run.
            if (KVX_FIC::booExisteFichero(own)) {
                found = own;
                return;
            }
        }
        const std::string candidate = KVX_FIC::strComponerRuta(
            p_strCarpetaWMF, strSubRutaFicheroImagen(p_colPropiedadesDOC, p_colPagina));
        if (KVX_FIC::booExisteFichero(candidate)) found = candidate;
    });
    // Two ways to fail: a step that raised, or a clean search that found neither file.
    if (!op.ok() || found.empty()) return false;
    p_strFichero = found;
    return true;
}

// Both outputs are reset first, so they hold no value of an earlier call when this returns false.
// The flag ok is kept apart from op.ok() because finding nothing is no run-time failure, yet must
// return false.
bool booEstablecerPreimpreso(Collection& p_colPropiedadesDOC, Collection& p_colPagina,
                             const std::string& p_strCarpetaWMF,
                             const std::string& p_strFicheroAlternativo, std::string& p_strFichero,
                             bool& p_booAlternativo, bool p_booSoloCarpeta) {
    platform::Operation op("booEstablecerPreimpreso");
    p_strFichero.clear();
    p_booAlternativo = false;
    bool ok = false;
    op.step([&] {
        std::string found;
        if (booObtenerPreimpreso(p_colPropiedadesDOC, p_colPagina, p_strCarpetaWMF, found,
                                 p_booSoloCarpeta)) {
            p_strFichero = found;
            ok = true;
            return;
        }
        // Told before the alternative is tried, so the user sees the message even when the call
        // then succeeds. It names the sub-path, not the page's own path.
        inform("No se pudo localizar el preimpreso '" +
               strSubRutaFicheroImagen(p_colPropiedadesDOC, p_colPagina) + "'.");
        if (KVX_FIC::booExisteFichero(p_strFicheroAlternativo)) {
            p_strFichero = p_strFicheroAlternativo;
            p_booAlternativo = true;
            ok = true;
        }
    });
    return op.ok() && ok;
}

bool booCargarImpresoEnPictureBox(ui::PictureBox& p_picImagen, Collection& p_colPropiedadesDOC,
                                  const std::string& p_strFichero, Collection* p_colPagina,
                                  const std::string& p_strCarpetaWMF,
                                  const std::string& p_strFicheroAlternativo,
                                  bool p_booSoloCarpeta) {
    platform::Operation op("booCargarImpresoEnPictureBox");
    // Folder-only drops the caller's file, which forces the search below whenever there is a page.
    const std::string given = p_booSoloCarpeta ? std::string() : p_strFichero;
    std::string picture = given;
    bool alternative = false;
    // With a file given, the search is skipped and alternative stays false, so no notice is drawn
    // later. Without a page there are no properties to search by.
    if (p_colPagina && given.empty()) {
        if (!booEstablecerPreimpreso(p_colPropiedadesDOC, *p_colPagina, p_strCarpetaWMF,
                                     p_strFicheroAlternativo, picture, alternative,
                                     p_booSoloCarpeta))
            return false;
    }
    // Needed for a file that came straight from the caller, which no search has checked yet.
    if (!KVX_FIC::booExisteFichero(picture)) {
        inform("No se encuentra la imagen a cargar: '" + given + "'.");
        return false;
    }
    // The box is prepared and the picture loaded before the values are drawn, since they must
    // stand on top of the background.
    op.step([&] { p_picImagen.Cls(); });
    op.step([&] { p_picImagen.setAutoRedraw(true); });
    op.step([&] { p_picImagen.setAutoSize(true); });
    op.step([&] { p_picImagen.setPicture(text::Trim(picture)); });
    if (p_colPagina)
        op.step(
            [&] { CargarCamposPic(p_picImagen, p_colPropiedadesDOC, p_colPagina, alternative); });
    return op.ok();
}

void CargarCamposPic(ui::PictureBox& p_picImagen, Collection& p_colPropiedadesDOC,
                     Collection* p_colPagina, bool p_booAlternativo) {
    platform::Operation op("CargarCamposPic");
    // Without a page nothing is drawn, not even the notice, whose text is made from the page's
    // properties.
    if (!p_colPagina) return;
    CollectionPtr fields;
    // If CAMPOS cannot be fetched, fields stays null and the loop is skipped, but the notice below
    // can still be drawn.
    platform::silently([&] { fields = p_colPagina->Item("CAMPOS").toCollection(); });
    if (fields) {
        for (auto& item : *fields) {
            op.step([&] {
                Collection& field = *item.toCollection();
                const int32_t x = whole(strPropiedadObjeto(field, "PX"));
                const int32_t y = whole(strPropiedadObjeto(field, "PY"));
                const std::string value = strPropiedadObjeto(field, "VALOR");
                const std::string kind = strPropiedadObjeto(field, "TIPO");
                // Compared exactly, without trimming or upper-casing: a kind "bmp" goes to the
                // text branch and its path is printed as text.
                if (kind == "BMP") {
                    // A picture file that does not exist is passed over without a message.
                    if (KVX_FIC::booExisteFichero(value)) {
                        // In the size the printer gives it, so that the page shows at the
                        // printer's scale (a barcode's bitmap is not made at the screen's
                        // resolution).
                        double w = -1, h = -1;
                        // Both sizes go back to -1 if measuring fails, so a half-filled pair never
                        // reaches PaintPicture.
                        if (!platform::print::Printer::pictureSize(text::Trim(value), w, h))
                            w = h = -1;
                        p_picImagen.PaintPicture(text::Trim(value), x, y, w, h);
                        p_picImagen.setPictureFromImage();
                    }
                } else {
                    EscribirValorEnPicBox(p_picImagen, x, y, value, kind);
                }
            });
        }
    }
    // Drawn after the values, so it lies over them. The empty kind selects the black fixed-grid
    // text.
    if (p_booAlternativo)
        op.step([&] {
            EscribirValorEnPicBox(p_picImagen, 10, 10,
                                  "Preimpreso no localizado: " +
                                      strSubRutaFicheroImagen(p_colPropiedadesDOC, *p_colPagina) +
                                      ".",
                                  "");
        });
}

void EscribirValorEnPicBox(ui::PictureBox& p_picImagen, int32_t p_lngX, int32_t p_lngY,
                           const std::string& p_strValor, const std::string& p_strTipo) {
    platform::Operation op("EscribirValorEnPicBox");
    // Trimmed and upper-cased, so " mbo " is a watermark too, unlike the exact "BMP" test in
    // CargarCamposPic.
    const std::string kind = part(p_strTipo);
    op.step([&] {
        if (kind == "MBO") {
            p_picImagen.setFontName("Impact");
            p_picImagen.setFontSize(14);
            p_picImagen.setForeColor(ui::rgb(128, 128, 128));
            p_picImagen.setFontBold(false);
            p_picImagen.setCurrentX(p_lngX);
            p_picImagen.setCurrentY(p_lngY - 40);
            // Printed in one go with the font's own spacing, and with any "#" left as it is.
            p_picImagen.Print(p_strValor, false);
        } else {
            p_picImagen.setFontName("Courier New");
            p_picImagen.setFontSize(8);
            p_picImagen.setForeColor(0);
            p_picImagen.setFontTransparent(true);
            p_picImagen.setFontBold(false);
            // recordText writes apostrophes as blanks, so a value cannot carry one through a print
            // file; "#" takes its place and is turned back here.
            const std::vector<std::string> chars = text::Chars(text::Replace(p_strValor, "#", "'"));
            for (size_t i = 0; i < chars.size(); ++i) {
                // Counted from the start of the text, not from where the last character ended, so
                // the columns hold whatever the glyph widths: with x = 960 the fourth character
                // starts at 960 + 3 * 96 = 1248. Both coordinates are set again for every
                // character because Print moves the current position.
                p_picImagen.setCurrentX(p_lngX + static_cast<double>(i) * 96);
                p_picImagen.setCurrentY(p_lngY - 40);
                p_picImagen.Print(chars[i], false);
            }
        }
    });
    op.step([&] { p_picImagen.setPictureFromImage(); });
}

}  // namespace korva::B_FUN_IMAGEN

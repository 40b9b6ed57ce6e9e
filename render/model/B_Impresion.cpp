// The output-mode helpers: new page, alignment, invalid-copy stamp and the printing of pages
// kept in memory and of print files.
#include "render/model/B_Impresion.h"

#include "common/KVX_FIC.h"
#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/output/B_PRINTER.h"
#include "render/output/F_PROCESADOR_DOC.h"

namespace korva {
inline namespace render {
namespace B_Impresion {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

namespace {
// The stamp prints this with a full stop added; the last step of ImprimirPaginaMemorizada prints
// it as it stands.
constexpr const char* kTextoNoValido = "Ejemplar no válido para su presentación";

// Field positions are kept as text. Halves round to the even number, so "2.5" gives 2 and "3.5"
// gives 4.
int32_t twips(const std::string& value) {
    return platform::toLong(platform::roundHalfEven(platform::Val(value)));
}

}  // namespace

// Only mode 1 can return false, since only the print file's processor reports a result; the
// printer call gives none, and any other mode does nothing and counts as success.
bool NuevaPaginaSalida(ClsProcesadorImpresion& p_objPi) {
    bool ok = true;
    platform::silently([&] {
        switch (p_objPi.lngModoSalida()) {
            case 1:
                ok = platform::required(p_objPi.objProcesadorDOC()).NuevaPagina();
                break;
            case 2:
                B_PRINTER::Impresora_NuevaPagina();
                break;
            default:
                break;
        }
    });
    return ok;
}

namespace {
enum class Lado { Derecha, Izquierda, Centro };

// The side is where the text ends up, so the blanks go on the opposite one. A text that is too
// long keeps the end on its own side: "ABCDE" in a width of 3 gives "CDE" to the right and "ABC"
// to the left or centred.
std::string alinear(const std::string& texto, int16_t ancho, Lado lado) {
    if (ancho < 0) return texto;
    const int32_t largo = text::Len(texto);
    if (largo < ancho) {
        const int32_t d = ancho - largo;
        switch (lado) {
            case Lado::Derecha:
                return text::Space(d) + texto;
            case Lado::Izquierda:
                return texto + text::Space(d);
            case Lado::Centro: {
                // The right-hand share is half the blanks, rounded to even, and the left takes the
                // rest. The odd blank therefore changes sides: 3 blanks split into 1 left and 2
                // right, 5 into 3 left and 2 right.
                const int32_t r = platform::toLong(platform::roundHalfEven(d / 2.0));
                return text::Space(d - r) + texto + text::Space(r);
            }
        }
    }
    return lado == Lado::Derecha ? text::Right(texto, ancho) : text::Left(texto, ancho);
}
}  // namespace

std::string strAlinearDerecha(const std::string& p_strTexto, int16_t p_intLongitud) {
    return alinear(p_strTexto, p_intLongitud, Lado::Derecha);
}

std::string strAlinearIzquierda(const std::string& p_strTexto, int16_t p_intLongitud) {
    return alinear(p_strTexto, p_intLongitud, Lado::Izquierda);
}

std::string strAlinearCentro(const std::string& p_strTexto, int16_t p_intLongitud) {
    return alinear(p_strTexto, p_intLongitud, Lado::Centro);
}

std::string Alinear(const std::string& p_strAlineacion, const std::string& p_strTexto,
                    int32_t p_lngLongitud) {
    return platform::askOr<std::string>("Alinear", "", [&] {
        const std::string codigo = text::UCase(text::Trim(p_strAlineacion));
        // Checked before the width is narrowed to 16 bits, so an unknown code gives "" whatever
        // the width.
        if (codigo != "D" && codigo != "C" && codigo != "I") return std::string();
        const int16_t ancho = platform::toInteger(p_lngLongitud);
        if (codigo == "D") return strAlinearDerecha(p_strTexto, ancho);
        if (codigo == "C") return strAlinearCentro(p_strTexto, ancho);
        return strAlinearIzquierda(p_strTexto, ancho);
    });
}

void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion& p_objPi, int32_t p_intModo,
                                    const std::string& p_picImagen) {
    platform::Operation op("ImprimirMarcarEjemplarNoValido");
    if (p_intModo != 1) return;
    op.step([&] { B_PRINTER::Impresora_ImprimirPictureConTransparencia(p_picImagen, 0, 0); });
    op.step([&] { B_PRINTER::Impresora_ImprimirPictureConTransparencia(p_picImagen, 4000, 2000); });
    op.step([&] {
        // The third picture keeps the second one's 4000 and lies 5000 further along the other
        // coordinate, at 7000.
        B_PRINTER::Impresora_ImprimirPictureConTransparencia(p_picImagen, 4000, 2000 + 5000);
    });
    op.step([&] {
        B_PRINTER::Impresora_ImprimirValor(p_objPi, 0, 0, "TXT", std::string(kTextoNoValido) + ".");
    });
}

// Works in two phases: first the page's parts, its background and the printer are made ready, then
// everything is drawn. A failure in the first phase leaves the page unprinted. With
// p_booSeleccionarImpresora the page is a printer document of its own, selected and ended here;
// without it, the caller does both.
void ImprimirPaginaMemorizada(ClsProcesadorImpresion& p_objPi, Collection* p_colDOC,
                              Collection& p_colPagina, bool p_booSeleccionarImpresora,
                              bool p_booEjemplarNoValido, const std::string& p_strImpresora,
                              const std::string& p_strCarpetaWMF) {
    platform::Operation op("ImprimirPaginaMemorizada");
    bool error = false;
    std::string impresora = p_objPi.strImpresora();
    // A printer named by the caller takes precedence over the processor's own.
    if (!p_strImpresora.empty()) impresora = p_strImpresora;
    CollectionPtr campos, propiedades;
    op.step([&] {
        campos = p_colPagina.Item("CAMPOS").toCollection();
        propiedades = p_colPagina.Item("PROPIEDADES").toCollection();
    });
    std::string preimpreso;
    op.step([&] {
        // The background lookup takes a reference, so a page without a document record is looked
        // up with an empty collection.
        Collection sinDOC;
        if (!B_FUN_IMAGEN::booObtenerPreimpreso(p_colDOC ? *p_colDOC : sinDOC, p_colPagina,
                                                p_strCarpetaWMF, preimpreso, false)) {
            ui::MsgBox("No se pudo localizar el preimpreso de la página: " +
                           B_FUN_IMAGEN::strPropiedadObjeto(*propiedades, "COD_PAGINA") + "'.",
                       ui::vbInformation);
            error = true;
        }
    });
    // Catches a failure of the two steps above, such as a page whose entries could not be fetched,
    // before the printer is touched.
    if (!op.ok()) error = true;
    if (!error && p_booSeleccionarImpresora)
        op.step([&] {
            if (!B_PRINTER::booSeleccionarImpresora(impresora)) error = true;
        });
    if (!error)
        op.step([&] {
            // Read from each page, as one document can mix orientations: "H" gives 2, and anything
            // else, a missing property included, gives 1.
            const int32_t orientacion =
                B_FUN_IMAGEN::strPropiedadObjeto(*propiedades, "ORIENTACION") == "H" ? 2 : 1;
            if (!B_PRINTER::booInicializarImpresora(impresora, orientacion)) error = true;
        });
    if (!error && op.ok()) {
        // The order matters, because what is printed later lies over what came before: the
        // background has to go first and the field values after the stamp.
        op.step([&] { B_PRINTER::Impresora_ImprimirPreimpreso(preimpreso); });
        op.step([&] {
            // The invalid-copy picture wins over the development one, so a page gets one stamp at
            // most, and none when neither case applies.
            if (p_booEjemplarNoValido)
                ImprimirMarcarEjemplarNoValido(p_objPi, 1, p_objPi.picEjemplarNoValido());
            else if (p_objPi.booDesarrollo())
                ImprimirMarcarEjemplarNoValido(p_objPi, 1, p_objPi.picEjemplarNoValidoDesarrollo());
        });
        op.step([&] {
            // Every entry of CAMPOS is itself a collection, with its position in PX and PY, its
            // kind in TIPO and its content in VALOR.
            for (auto& c : *campos) {
                Collection& cam = *c.toCollection();
                B_PRINTER::Impresora_ImprimirValor(
                    p_objPi, twips(B_FUN_IMAGEN::strPropiedadObjeto(cam, "PX")),
                    twips(B_FUN_IMAGEN::strPropiedadObjeto(cam, "PY")),
                    B_FUN_IMAGEN::strPropiedadObjeto(cam, "TIPO"),
                    B_FUN_IMAGEN::strPropiedadObjeto(cam, "VALOR"));
            }
        });
        op.step([&] {
            if (p_booEjemplarNoValido)
                B_PRINTER::Impresora_ImprimirValor(p_objPi, 0, 0, "TXT", kTextoNoValido);
        });
        // Without the selection the page belongs to a longer document, and ending it here would
        // cut off the pages that follow.
        if (op.ok() && p_booSeleccionarImpresora) B_PRINTER::Impresora_FinDocumento();
    }
}

void ImprimirPaginaMemorizada_Impresora(ClsProcesadorImpresion& p_objPi, Collection* p_colDOC,
                                        Collection& p_colPagina, const std::string& p_strImpresora,
                                        bool p_booEjemplarNoValido,
                                        const std::string& p_strCarpetaWMF) {
    ImprimirPaginaMemorizada(p_objPi, p_colDOC, p_colPagina, true, p_booEjemplarNoValido,
                             p_strImpresora, p_strCarpetaWMF);
}

// For pages inside a document that is already open: the printer is not selected again and the
// document is not ended. The invalid-copy stamp is off, but the development stamp still applies.
void ImprimirPaginaMemorizada_Fichero(ClsProcesadorImpresion& p_objPi, Collection* p_colDOC,
                                      Collection& p_colPagina) {
    ImprimirPaginaMemorizada(p_objPi, p_colDOC, p_colPagina, false, false, "", "");
}

// Reads the file record by record: the DOC record is kept and handed to the pages after it, and
// each PAG record is loaded as a whole page and printed. The printer is made ready before the file
// is opened, so a printer that cannot be used returns false without reading anything.
bool booImprimirDocumentoFichero(ClsProcesadorImpresion& p_objPi, const std::string& p_strFichero,
                                 const std::string& p_strImpresora, bool p_booEndDoc) {
    platform::Operation op("booImprimirDocumentoFichero");
    bool error = false;
    op.step([&] {
        if (!B_PRINTER::booSeleccionarImpresora(p_strImpresora))
            error = true;
        else if (!B_PRINTER::booInicializarImpresora(p_strImpresora, p_objPi.lngOrientacion()))
            error = true;
    });
    if (error || !op.ok()) return false;
    // Stays null until a DOC record is met; a page that comes earlier is printed without document
    // data.
    CollectionPtr doc;
    std::unique_ptr<B_FUN_IMAGEN::PrintFileHandle> fichero;
    op.step([&] {
        fichero = std::make_unique<B_FUN_IMAGEN::PrintFileHandle>(
            p_strFichero, B_FUN_IMAGEN::PrintFileHandle::Read);
    });
    if (!op.ok()) return false;
    while (!error) {
        // Starts as true so that the loop also ends when the end-of-file test itself fails.
        bool fin = true;
        // A failure to read ends the reading: it would fail again on the same line.
        op.step([&] { fin = fichero->atEnd(); });
        if (fin || !op.ok()) break;
        op.step([&] {
            // Taken before the line is read, because a page is loaded from its PAG line onwards
            // and the reader has to go back to it.
            const int64_t posicion = fichero->position();
            const std::string linea = fichero->readLine();
            std::string tipo, valores;
            // A line that cannot be split into a type and values is passed over, and the reading
            // goes on.
            if (!B_FUN_IMAGEN::booDescomponerRegistroImpresion(linea, tipo, valores)) return;
            if (tipo == "DOC") {
                if (!doc) {
                    doc = B_FUN_IMAGEN::colObtenerValoresRegistro(valores);
                } else {
                    // A second DOC record stops the loop through its condition and makes the
                    // result false; pages already printed stay printed.
                    error = true;
                    ui::MsgBox("El archivo contiene 2 registros de tipo '" + tipo + " '.",
                               ui::vbInformation);
                }
            } else if (tipo == "PAG") {
                fichero->seek(posicion);
                auto pagina = B_FUN_IMAGEN::colCargarPagina(*fichero);
                if (!pagina) {
                    ui::MsgBox("Error al cargar la página '" + linea + "'.", ui::vbInformation);
                    // Past the line that could not be loaded, so that it is not read again.
                    fichero->seek(posicion);
                    fichero->readLine();
                    return;
                }
                auto props = pagina->Item("PROPIEDADES").toCollection();
                // Such a page is tested only after loading, so it is left out together with its
                // sheet, with no blank page in its place.
                if (text::Trim(B_FUN_IMAGEN::strPropiedadObjeto(*props, "ESPECIAL")) !=
                    "NOIMPRIMIBLE") {
                    ImprimirPaginaMemorizada_Fichero(p_objPi, doc.get(), *pagina);
                    B_PRINTER::Impresora_NuevaPagina();
                }
            }
        });
        if (!op.ok()) break;
    }
    // A failure to close is swallowed, as it says nothing about the pages printed.
    platform::silently([&] { fichero->close(); });
    // Also reached after an error in the loop, so the document opened above is ended with the
    // pages it already has.
    if (p_booEndDoc) B_PRINTER::Impresora_FinDocumento();
    // A page that could not be loaded was only announced in a message; it does not make the result
    // false.
    return !error && op.ok();
}

}  // namespace B_Impresion
}  // namespace render
}  // namespace korva

// The page printing of the attached documents: texts into lines, lines into the form page
// and its annex pages, and the print options.
#include "attached/printing/clsImpresion.h"

#include <memory>

#include "attached/printing/F_IMPRESORA.h"
#include "base/FuncionesBasicas.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"
#include "platform/ui/operation.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/clsCampoImpresion.h"
#include "render/model/clsListaImpresion.h"
#include "render/model/clsPaginaImpresion.h"

namespace korva {
// Turns a document's long texts into rows and hands them to the print processor. For a form page,
// the rows that fit stay in the page's own list data, and the rest go into the caller's collection
// under an annex page's code, from where the caller passes them on to the annex printing.
// Everything travels in keyed collections: "K_" plus a field's counter for values, the list id for
// lists. The work runs in steps of an Operation; a failing step is reported and the code after it
// still runs, so results are preset to what a failure must leave.
inline namespace attached {

namespace text = platform::text;
using platform::Collection;
using platform::CollectionPtr;

namespace {
const std::string kCR = "\r";
// Lines, lists and rows are counted in 16 bits.
constexpr int32_t kMaxLineas = 32767;

// DATOS holds the rows, each a collection keyed by its field, and TOTALES the values of the count
// fields; an annex list passes an empty TOTALES.
CollectionPtr datosLista(const CollectionPtr& p_colDatos, const CollectionPtr& p_colTotales) {
    auto lista = Collection::make();
    lista->Add(p_colTotales, "TOTALES");
    lista->Add(p_colDatos, "DATOS");
    return lista;
}
}  // namespace

// Each turn takes one line off the front of the rest: up to a CR within the width, else up to the
// last space within it, else the full width. An empty text still gives one empty line, because the
// CR added to it is not blank to Trim.
void clsImpresion::TextoAColeccion(Collection& p_colLineas, const std::string& p_strTexto,
                                   int32_t p_lngAncho) {
    platform::Operation op("Texto a colección");
    std::string strResto = p_strTexto;
    // Without the closing CR a last line that fits would be cut at its space: "uno dos" at width
    // 10 would give "uno " and "dos".
    if (text::Right(strResto, 1) != kCR) strResto += kCR;
    if (p_lngAncho < 1) {
        // A field without width cannot cut a text: its lines are kept whole, so nothing is
        // lost, and the definition is reported.
        op.fail("El campo de la lista no tiene longitud (" + std::to_string(p_lngAncho) +
                "): el texto se imprime sin cortar.");
    }
    while (!text::Trim(strResto).empty()) {
        std::string strLinea;
        bool booCortada = false;
        op.step([&] {
            const std::string strCandidato =
                p_lngAncho < 1 ? strResto : text::Left(strResto, p_lngAncho);
            const int32_t p = text::InStr(strCandidato, kCR);
            if (p > 0) {
                // Positions count from 1. In "uno\r\ndos" the CR is at 4, so the line is the first
                // 3 characters and the rest resumes at 6, past the LF.
                strLinea = text::Left(strResto, p - 1);
                strResto = text::Mid(strResto, p + 2);
                booCortada = true;
                return;
            }
            // The space stays at the end of its line, so at least one character leaves the rest
            // and the loop advances.
            const int32_t i = text::InStrRev(strCandidato, " ");
            if (i > 0) {
                strLinea = text::Left(strResto, i);
                strResto = text::Mid(strResto, i + 1);
            } else {
                strLinea = strCandidato;
                // A word that exactly fills the width leaves its break for the next turn, which
                // then adds an empty line: "aaaaaaa\r\ncc" at 7 gives three lines.
                strResto = text::Len(strResto) > p_lngAncho ? text::Mid(strResto, p_lngAncho + 1)
                                                            : std::string();
            }
            booCortada = true;
        });
        // A text that cannot be cut any further ends here rather than loop.
        if (!booCortada) return;
        op.step([&] {
            // Converted in place and only after the cut, so the width counts the characters of the
            // text as it was given.
            FuncionesBasicas::booConvertirHOST(strLinea);
            p_colLineas.Add(strLinea);
        });
    }
}

// Whole division rounded up: 23 rows at 10 a sheet give 2 and a remainder of 3, so 3 sheets.
void clsImpresion::CalcularNumHojas(int32_t p_lngNumLineas, int32_t p_lngLineasHoja,
                                    int16_t& p_intNumHojas) {
    platform::Operation op("Calcular nº Hojas");
    // Set before anything can fail; after a reported error the caller finds 0, which it prints as
    // a blank.
    p_intNumHojas = 0;
    // Tested before the rows per sheet, so a list without overflow reports nothing even if its
    // annex definition has 0 rows a sheet.
    if (p_lngNumLineas <= 0) return;
    op.step([&] {
        if (p_lngLineasHoja <= 0)
            platform::raise(platform::err::DivisionByZero,
                            "La lista no tiene líneas por hoja de anexo (" +
                                std::to_string(p_lngLineasHoja) + ").");
        int32_t lngHojas = p_lngNumLineas / p_lngLineasHoja;
        if (p_lngNumLineas % p_lngLineasHoja >= 1) ++lngHojas;
        if (lngHojas > kMaxLineas) platform::raise(platform::err::Overflow);
        p_intNumHojas = static_cast<int16_t>(lngHojas);
    });
}

// For each list, reads its fields, cuts the detail text, divides the rows between page and annex
// and fills the count fields. The page is printed last, since the sheet counts it shows are known
// only after the cutting.
void clsImpresion::ImprimirPaginaNormal(ClsProcesadorImpresion& p_objProcImp,
                                        clsPaginaImpresion& p_objPagina, Collection& p_colMAC,
                                        const std::string& p_strTitulo,
                                        Collection& p_colListadosAnexos) {
    platform::Operation op("Imprimir página normal");
    auto colListasPagina = Collection::make();
    // One collection for the whole page, with the overflow of each list under its list id. It is
    // entered under every annex code that receives rows, so a reader has to pick its rows by list
    // id.
    auto colDesbordePagina = Collection::make();
    // Lists that continue on repeats of the page rather than on an annex page keep all their
    // rows; the page is then printed as often as those rows need.
    bool booRepetirPagina = false;
    bool booHayAnexos = false;
    CollectionPtr colListas;
    op.step([&] { colListas = p_objPagina.colListas(); });
    const int32_t lngListas = colListas ? colListas->Count() : 0;
    for (int32_t l = 1; l <= lngListas; ++l) {
        std::shared_ptr<clsListaImpresion> objLista;
        op.step([&] { objLista = colListas->Item(l).as<clsListaImpresion>(); });
        if (!objLista) continue;
        std::string strClaveDetalle;
        int32_t lngAncho = 0;
        std::string strTexto;
        std::string strClaveTotal1, strClaveTotal2;
        bool booTotales = false;
        int16_t intNumHojas = 0;
        auto colDatos = Collection::make();
        auto colDesborde = Collection::make();
        auto colTotales = Collection::make();
        // Trimmed and in capitals because it becomes the key in p_colListadosAnexos; differences
        // of case or outer spaces do not make two entries.
        const std::string strAnexo = text::UCase(text::Trim(objLista->strID_PaginaAnexo));
        const bool booConAnexo = !strAnexo.empty();
        CollectionPtr colCampos;
        op.step([&] { colCampos = objLista->colCampos(); });
        const int32_t lngCampos = colCampos ? colCampos->Count() : 0;
        for (int32_t c = 1; c <= lngCampos; ++c) {
            op.step([&] {
                auto objCampo = colCampos->Item(c).as<clsCampoImpresion>();
                // A field of any type other than DETALLE counts as a total. The first one fills
                // strClaveTotal1 and a later one strClaveTotal2.
                if (objCampo->strLST_Tipo == "DETALLE") {
                    strClaveDetalle = "K_" + std::to_string(objCampo->lngContador);
                    lngAncho = objCampo->lngLongitud;
                    // Cleared first, so a failed read leaves the list without text instead of with
                    // the text of an earlier DETALLE field.
                    strTexto.clear();
                    strTexto = p_colMAC.Item(strClaveDetalle).toString();
                } else {
                    booTotales = true;
                    const std::string strClave = "K_" + std::to_string(objCampo->lngContador);
                    if (text::Trim(strClaveTotal1).empty())
                        strClaveTotal1 = strClave;
                    else
                        strClaveTotal2 = strClave;
                }
            });
        }
        // A blank text is kept away from the cutter, which would return an empty line for it and
        // so a row to print.
        if (!text::Trim(strTexto).empty()) {
            op.step([&] {
                Collection colLineas;
                TextoAColeccion(colLineas, strTexto, lngAncho);
                // Checked before the first row is added, so a text over the limit is reported and
                // gives no rows at all.
                if (colLineas.Count() > kMaxLineas) platform::raise(platform::err::Overflow);
                for (int32_t j = 1; j <= colLineas.Count(); ++j) {
                    auto fila = Collection::make();
                    fila->Add(colLineas.Item(j), strClaveDetalle);
                    // With 20 lines on the page and 30 rows, rows 1 to 20 stay and 21 to 30
                    // overflow. Without an annex code all 30 stay.
                    if (j <= objLista->lngLineas || !booConAnexo)
                        colDatos->Add(fila);
                    else
                        colDesborde->Add(fila);
                }
                if (!booConAnexo && colDatos->Count() > objLista->lngLineas)
                    booRepetirPagina = true;
                if (booTotales)
                    CalcularNumHojas(colDesborde->Count(), objLista->lngAdi_NumLineas, intNumHojas);
            });
        }
        if (booConAnexo) booHayAnexos = true;
        if (colDesborde->Count() > 0) {
            op.step([&] { colDesbordePagina->Add(colDesborde, objLista->strID_Lista); });
            op.step([&] {
                // Two lists of the page continuing on one annex page share this page's
                // collection, which is entered once.
                if (p_colListadosAnexos.Exists(strAnexo) &&
                    p_colListadosAnexos.Item(strAnexo).toCollection() == colDesbordePagina)
                    return;
                p_colListadosAnexos.Add(colDesbordePagina, strAnexo);
            });
        }
        if (booTotales) {
            op.step([&] {
                // No annex sheets is shown as an empty text, not as a 0.
                const platform::Variant varTotal =
                    intNumHojas == 0 ? platform::Variant(std::string())
                                     : platform::Variant(static_cast<int32_t>(intNumHojas));
                colTotales->Add(varTotal, strClaveTotal1);
                if (!text::Trim(strClaveTotal2).empty()) colTotales->Add(varTotal, strClaveTotal2);
            });
        }
        // Entered for lists without rows too, with empty DATOS.
        op.step(
            [&] { colListasPagina->Add(datosLista(colDatos, colTotales), objLista->strID_Lista); });
    }
    op.step([&] {
        // The page is repeated only if none of its lists names an annex, whether or not that annex
        // received rows. Five rows at 2 a page then take three sheets.
        if (booRepetirPagina && !booHayAnexos) {
            p_objProcImp.booImprimirPagina_y_Anexos(p_objPagina.strCodigo, p_colMAC,
                                                    colListasPagina.get(), false);
            return;
        }
        p_objProcImp.ImprimirPagina(p_colMAC, p_objPagina.strCodigo, p_strTitulo, false,
                                    colListasPagina.get());
    });
}

void clsImpresion::ImprimirPaginaAnexo(ClsProcesadorImpresion& p_objProcImp,
                                       clsPaginaImpresion& p_objPagAnexo, Collection& p_colMAC,
                                       const CollectionPtr& p_colDetalles) {
    platform::Operation op("Imprimir Página Anexo");
    auto colListasPagina = Collection::make();
    op.step([&] {
        auto objLista = p_objPagAnexo.colListas()->Item(1).as<clsListaImpresion>();
        // The rows go under the id of the annex page's own first list, whichever list they were
        // cut for.
        colListasPagina->Add(datosLista(p_colDetalles, Collection::make()), objLista->strID_Lista);
    });
    op.step([&] {
        bool booPaginaImpresa = false;
        p_objProcImp.booImprimirPagina_y_Anexos(p_objPagAnexo.strCodigo, p_colMAC,
                                                colListasPagina.get(), false, &booPaginaImpresa);
    });
}

// The modal window returns when it is closed, and its object is kept alive until the values have
// been read.
bool clsImpresion::booRecuperarDatosImpresion(const std::string& p_strIdioma, std::string& p_strLoc,
                                              std::string& p_strFecha, std::string& p_strImpresora,
                                              int16_t& p_intCop) {
    platform::Operation op("Recuperar Datos impresión");
    bool booAceptado = false;
    std::unique_ptr<F_IMPRESORA> frm;
    op.step([&] {
        frm = std::make_unique<F_IMPRESORA>();
        frm->strIdioma = p_strIdioma;
        frm->booAdministracion = false;
        frm->Show(platform::ui::vbModal);
    });
    if (!frm) return false;
    op.step([&] {
        if (!frm->booAceptarPulsado) return;
        const std::string strLoc = frm->strValorParametro("LOC");
        const std::string strFecha = frm->strValorParametro("FEC");
        const std::string strImpresora = frm->strValorParametro("IMP");
        // All four values are read into locals before the first is assigned, so a failure in
        // reading or converting one leaves the caller's four untouched and the result false.
        const int16_t intCop = platform::Variant(frm->strValorParametro("INT")).toInteger();
        p_strLoc = strLoc;
        p_strFecha = strFecha;
        p_strImpresora = strImpresora;
        p_intCop = intCop;
        booAceptado = true;
    });
    op.step([&] { frm.reset(); });
    return booAceptado;
}

}  // namespace attached
}  // namespace korva

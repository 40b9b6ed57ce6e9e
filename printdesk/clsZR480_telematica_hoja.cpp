// clsZR480: the summary sheet of a filing file: its name, date and size, the number of its
// returns and, for more than one, their list, printed through the print engine.
#include <algorithm>
#include <memory>
#include <vector>

#include "catalog/clsgestorObjetos.h"
#include "common/NombreDocumentoPdf.h"
#include "notices/clsGestorProgreso.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsGestorParametros.h"
#include "printdesk/clsZR480.h"
#include "printdesk/clsZR480_telematica_p.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/clsPaginaImpresion.h"

namespace korva {
// Builds the sheet in stages: the file's name, date and size are gathered and written into the
// first return's objects, and only then are the print values built from those objects. The marks
// on the engine's pages decide what is printed, a single page for one return or a cover and a list
// for several. The finished document then goes to a preview or straight to the printer. The work
// runs as steps of an Operation; a return inside a step's lambda leaves only that step, so a false
// result is carried out in a separate flag.
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::CollectionPtr;
using platform::Operation;
using platform::Variant;
using telematica::asignar;
using telematica::texto;

namespace {

// The columns of the list of returns, after the running number.
constexpr const char* kColumnas[] = {"XML_NIF", "XML_NOMBRE", "XML_FORMA_PAGO", "XML_RESULTADO",
                                     "XML_TIPO_RESULTADO"};

// Keys a value by the catalog position of its property, so position 57 gives K_57. The fields of
// the list page look their values up under these same keys.
std::string clave(korva::clsgestorObjetos& p_go, const char* p_strPropiedad) {
    return "K_" + std::to_string(p_go.lngContador("XMLIMP", p_strPropiedad));
}

}  // namespace

// Fits a path into a field by trying the forms in a fixed order: hashes when even the file name is
// too long, the whole path when it is shorter than the field, the bare name when no room is left
// for the first folder and the ellipsis, and otherwise folder, ellipsis and the tail. With a 40
// character path, first folder C: and a 12 character name, a field of 20 keeps 20 - (2 + 4) = 14
// characters of the tail.
std::string clsZR480::strAbreviarRuta(const std::string& p_strRuta, int32_t p_lngLongitud) {
    std::string r;
    Operation op("Imprimir Hoja Internet");
    op.step([&] {
        const int32_t total = text::Len(p_strRuta);
        // The first part is the first folder (empty for a path from the root), the last part
        // the file name.
        const size_t barra = p_strRuta.find('/');
        // A path without a slash counts as both first folder and name. Twice its length plus four
        // exceeds any field it fills exactly, so it comes out as the name and is never joined to
        // itself.
        const std::string primera =
            barra == std::string::npos ? p_strRuta : p_strRuta.substr(0, barra);
        const size_t ultima = p_strRuta.rfind('/');
        const std::string nombre =
            ultima == std::string::npos ? p_strRuta : p_strRuta.substr(ultima + 1);
        const int32_t lngNombre = text::Len(nombre);
        const int32_t lngPrimera = text::Len(primera);
        // This test comes first so that the later branches can rely on the name fitting. The lower
        // bound of zero keeps a negative length from turning into a huge unsigned count.
        if (lngNombre > p_lngLongitud)
            r = std::string(static_cast<size_t>(std::max(p_lngLongitud, int32_t{0})), '#');
        else if (total < p_lngLongitud)
            r = p_strRuta;
        else if (lngPrimera + 4 + lngNombre > p_lngLongitud)
            r = nombre;
        else
            r = primera + "/..." + text::Right(p_strRuta, p_lngLongitud - (lngPrimera + 4));
    });
    return r;
}

// Turns each return into a row of six values, the running number and the five columns, and hands
// the rows over as DATOS beside an empty TOTALES. The caller's collection receives its one entry
// last, after all the rows are built, so an exception on the way leaves it as it was.
bool clsZR480::booCargarColeccionListado(Collection& p_colDatosInternet, Collection& p_colListas) {
    Operation op("Cargar Colección Listado");
    op.step([&] {
        auto& go = *clsGestorObjetos;
        auto filas = Collection::make();
        for (int32_t i = 1; i <= p_colDatosInternet.Count(); ++i) {
            auto objetos = p_colDatosInternet.Item(i).toCollection();
            auto fila = Collection::make();
            fila->Add(Variant(i), clave(go, "XML_NUMERACION"));
            for (const char* columna : kColumnas)
                fila->Add(Variant(texto(go, *objetos, "XMLIMP", columna)), clave(go, columna));
            filas->Add(Variant(fila));
        }
        auto lista = Collection::make();
        lista->Add(Variant(filas), "DATOS");
        lista->Add(Variant(Collection::make()), "TOTALES");
        p_colListas.Add(Variant(lista), "LISTADO_INTERNET");
    });
    return op.ok();
}

// Returns false for an empty set of returns, because no print values are gathered then.
bool clsZR480::booImprimirHojaInternet(Collection& p_colDatosInternet,
                                       ClsProcesadorImpresion& p_objProcImp,
                                       const std::string& p_strReferencia) {
    bool fallo = false;
    Operation op("Imprimir Hoja Internet");
    // The PDF file of the sheet is proposed under the sheet's own name.
    std::string nombrePdf;
    // A failure to read the message is tolerated: the name stays empty and the current PDF
    // document name is used in its place.
    platform::silently([&] { nombrePdf = text::Trim(mensaje("145", "MEN")); });
    NombreDocumentoPdf nombre(nombrePdf.empty() ? platform::print::pdfDocumentName() : nombrePdf);
    std::string fichero, abreviado, idioma, impresora, modelo;
    bool preview = false;
    op.step([&] {
        fichero = clsGestorParametros->strParametro("F_INTERNET");
        abreviado =
            strAbreviarRuta(fichero, clsGestorObjetos->lngNumero("XMLIMP", "XML_NOM_FIC_AJUSTADO"));
    });
    op.step([&] {
        idioma = clsGestorParametros->strParametro("IDIOMA");
        impresora = clsGestorParametros->strParametro("IMPRESORA");
        preview = text::UCase(clsGestorParametros->strParametro("PREVISUALIZAR")) == "X";
    });
    std::vector<CollectionPtr> datosImpresion;
    op.step([&] {
        auto& go = *clsGestorObjetos;
        const int32_t n = p_colDatosInternet.Count();
        for (int32_t i = 1; i <= n; ++i) {
            auto objetos = p_colDatosInternet.Item(i).toCollection();
            // Overwritten on each pass, so the titles below carry the model of the last return.
            modelo = texto(go, *objetos, "XMLIMP", "XML_MODELO");
            // The file's values must be in the objects before booObtenerMAC_IMP reads them, or the
            // sheet would print without them. The other returns do not receive them.
            if (i == 1) {
                asignar(go, *objetos, "XMLIMP", "XML_FIC_NOM", Variant(fichero));
                asignar(go, *objetos, "XMLIMP", "XML_NOM_FIC_AJUSTADO", Variant(abreviado));
                asignar(go, *objetos, "XMLIMP", "XML_FIC_FECHA",
                        Variant(platform::fs::FileDateTime(fichero).dateOnly().toString()));
                asignar(go, *objetos, "XMLIMP", "XML_FIC_TAM",
                        Variant(platform::formatNumber(
                            static_cast<double>(platform::fs::FileLen(fichero)), "###,###,##0", ',',
                            '.')));
                asignar(go, *objetos, "XMLIMP", "XML_NUM_DEC", Variant(n));
                // The sheet prints the first return's values only. Those of the others were
                // built from the same objects when the returns went into the file, which
                // refuses a return whose values cannot be built: building them again here
                // could not fail.
                auto datos = Collection::make();
                clsDeclaracion110 d;
                if (!d.booObtenerMAC_IMP(go, *objetos, *datos, true)) {
                    fallo = true;
                    return;
                }
                datosImpresion.push_back(datos);
            }
        }
    });
    // Without the values of every return nothing is printed.
    if (fallo || !op.ok() || datosImpresion.empty()) return false;
    std::string paginaUna, paginaVarias, paginaLista;
    op.step([&] {
        auto paginas = p_objProcImp.colPaginas();
        // A later page with the same mark replaces an earlier one, and a mark that no page carries
        // leaves its code empty.
        for (int32_t i = 1; i <= paginas->Count(); ++i) {
            auto pagina = paginas->Item(i).as<clsPaginaImpresion>();
            if (!pagina) continue;
            if (pagina->strEspecial == "I") paginaUna = pagina->strCodigo;
            if (pagina->strEspecial == "C") paginaVarias = pagina->strCodigo;
            if (pagina->strEspecial == "L") paginaLista = pagina->strCodigo;
        }
    });
    // A cancelled run counts as a success as long as nothing failed before it; no page has been
    // drawn by then.
    if (clsGestorProgreso && clsGestorProgreso->booCancelado()) return !fallo && op.ok();
    Collection& primera = *datosImpresion.front();
    op.step([&] {
        if (p_colDatosInternet.Count() > 1) {
            p_objProcImp.ImprimirPagina(primera, paginaVarias,
                                        "MODELO " + modelo + " - Hoja Internet", false, nullptr);
            Collection listas;
            if (!booCargarColeccionListado(p_colDatosInternet, listas)) {
                fallo = true;
                return;
            }
            p_objProcImp.booImprimirPagina_y_Anexos(paginaLista, primera, &listas, false);
        } else {
            p_objProcImp.ImprimirPagina(primera, paginaUna, "Modelo " + modelo + " - Hoja Internet",
                                        false, nullptr);
        }
    });
    op.step([&] { p_objProcImp.FinalizarDocumento(); });
    op.step([&] {
        // Without a preview the document is printed at once. With one, the flag starts as false,
        // so nothing reaches the printer unless the preview call turns it to true.
        bool solicitada = !preview;
        if (preview)
            p_objProcImp.Preview_ModoDeclaracion(p_strReferencia, idioma, impresora, solicitada);
        if (solicitada &&
            !p_objProcImp.booImprimir_DocFichero(p_objProcImp.strFicheroDOC(), impresora, true))
            fallo = true;
    });
    return !fallo && op.ok();
}

}  // namespace printdesk
}  // namespace korva

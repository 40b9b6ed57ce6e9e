// The page's printing: one sheet with background, fields and lists; a listing sheet; an
// annex sheet of positioned values; a test sheet; the background.
#include "common/KVX_FIC.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/model/B_Impresion.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/clsPaginaImpresion.h"
#include "render/output/B_PRINTER.h"
#include "render/output/F_PROCESADOR_DOC.h"

namespace korva {
inline namespace render {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

namespace {
CollectionPtr coleccion(Collection& c, const char* key) { return c.Item(key).toCollection(); }
}  // namespace

// Walks the page's fields in order and stops at the first vital one whose value is not blank; a
// value of spaces alone trims to nothing and does not count. Both the normal page and the listing
// use this as their last ground for printing.
bool clsPaginaImpresion::booCampoVitalConValor(ClsProcesadorImpresion& p_objPi,
                                               Collection& p_Datos) {
    for (auto& c : platform::required(colCampos(p_objPi))) {
        auto campo = c.as<clsCampoImpresion>();
        if (campo->booVital() && !text::Trim(campo->strValor(p_Datos)).empty()) return true;
    }
    return false;
}

// Decides whether the page is worth printing and leaves the drawing to ImprimirPaginaCompleta. The
// result tells failure, not whether a sheet came out: a page skipped for lack of data returns true
// with *p_booPaginaImpresa false.
bool clsPaginaImpresion::ImprimirPag(ClsProcesadorImpresion& p_objPi, Collection& p_Datos,
                                     bool p_booImprimirSiempre, Collection* p_colDatosListas,
                                     bool* p_booPaginaImpresa) {
    platform::Operation op("Imprimir Pagina");
    // Cleared before anything else, so that every early return leaves the caller with false.
    if (p_booPaginaImpresa) *p_booPaginaImpresa = false;
    bool conDatos = false;
    if (m_colListas)
        for (auto& l : *m_colListas) {
            auto lista = l.as<clsListaImpresion>();
            // Lists that do not answer booNuevaVersion neither count as data here nor are printed
            // by ImprimirPaginaCompleta.
            if (!lista->booNuevaVersion()) continue;
            CollectionPtr entrada;
            op.step([&] {
                // Raised inside the step, so that a call without any list data ends in the same
                // message as a list whose entry is not there.
                if (!p_colDatosListas) platform::raise(platform::err::ObjectVariableNotSet);
                entrada = p_colDatosListas->Item(lista->strID_Lista).toCollection();
            });
            if (!op.ok()) {
                ui::MsgBox("Página: " + strCodigo + "\r\nLista: " + lista->strID_Lista +
                               "\r\nError: No se encuentran los datos de impresión.",
                           ui::vbInformation);
                // The operation stays failed, so the check after the loop returns false before
                // anything has been drawn.
                break;
            }
            // Where the rows lie depends on the list's type: a SIMPLE entry holds DATOS itself,
            // while a DETALLE entry is a collection of entries with a DATOS each, of which the
            // first is looked at. Items count from 1, so Count() is tested before Item(1). Any
            // other type leaves conDatos as it was.
            op.step([&] {
                if (lista->strSublista_Tipo == "SIMPLE") {
                    if (coleccion(*entrada, "DATOS")->Count() > 0) conDatos = true;
                } else if (lista->strSublista_Tipo == "DETALLE") {
                    if (entrada->Count() > 0 &&
                        coleccion(*entrada->Item(1).toCollection(), "DATOS")->Count() > 0)
                        conDatos = true;
                }
            });
            if (!op.ok()) break;
        }
    if (!op.ok()) return false;
    bool imprimir = p_booImprimirSiempre || booVital || conDatos;
    // Reading the field values comes last, only when neither the caller, the page nor a list has
    // already settled that the page prints.
    if (!imprimir) op.step([&] { imprimir = booCampoVitalConValor(p_objPi, p_Datos); });
    if (!op.ok()) return false;
    if (!imprimir) return true;
    // Set before the drawing, so it stays true when ImprimirPaginaCompleta then returns false.
    if (p_booPaginaImpresa) *p_booPaginaImpresa = true;
    return ImprimirPaginaCompleta(p_objPi, p_Datos, p_colDatosListas);
}

// Draws the sheet from back to front: the orientation is set before anything is drawn, then come
// the background, the fields and the lists. The result is true only if no step failed and the
// output page was written.
bool clsPaginaImpresion::ImprimirPaginaCompleta(ClsProcesadorImpresion& p_objPi,
                                                Collection& p_Datos, Collection* p_colDatosListas) {
    platform::Operation op("Imprimir Página");
    op.step([&] { p_objPi.EstablecerOrientacion(lngOrientacion()); });
    op.step([&] { ImprimirPreImpreso(p_objPi); });
    op.step([&] {
        for (auto& c : platform::required(colCampos(p_objPi)))
            c.as<clsCampoImpresion>()->ImprimirCampo(p_objPi, p_Datos);
    });
    if (m_colListas)
        for (auto& l : *m_colListas) {
            auto lista = l.as<clsListaImpresion>();
            if (!lista->booNuevaVersion()) continue;
            CollectionPtr entrada;
            op.step([&] {
                if (!p_colDatosListas) platform::raise(platform::err::ObjectVariableNotSet);
                entrada = p_colDatosListas->Item(lista->strID_Lista).toCollection();
            });
            // Tests entrada and not op.ok(), because an earlier failure, in the background for
            // example, would otherwise be reported as missing data of this list.
            if (!entrada) {
                ui::MsgBox("No se encuentran los datos de impresión de la lista '" +
                               lista->strID_Lista + "' de la página '" + strCodigo + "'.",
                           ui::vbInformation);
                // Unlike the check in ImprimirPag, a list without data does not stop the others;
                // the failed step still makes the result false.
                continue;
            }
            // The sheet is printed with whatever the list could print; that it could not
            // print everything reaches the caller.
            op.step([&] {
                if (!lista->booImprimir(p_objPi, *entrada, true)) op.failSilently();
            });
        }
    // Kept in a variable of its own: written straight into the return expression, the call would
    // be skipped by && whenever an earlier step had failed.
    const bool escrita = B_Impresion::NuevaPaginaSalida(p_objPi);
    return op.ok() && escrita;
}

// Prints only when the page or one of its filled fields is vital; rows waiting in p_DatosList are
// no ground by themselves. When nothing is printed, p_DatosList keeps all its rows.
void clsPaginaImpresion::ImprimirListado(ClsProcesadorImpresion& p_objPi, Collection& p_Datos,
                                         Collection& p_DatosList, int32_t p_lngMax,
                                         int32_t p_lngSalto) {
    platform::Operation op("Imprimir listado");
    bool imprimir = booVital;
    if (!imprimir) op.step([&] { imprimir = booCampoVitalConValor(p_objPi, p_Datos); });
    if (imprimir) ImprimirPaginaListado(p_objPi, p_Datos, p_DatosList, p_lngMax, p_lngSalto);
}

// Prints one sheet of rows and takes them out of p_DatosList, so the caller finds there what is
// left for the next sheet. With 25 rows and p_lngMax 10, successive calls leave 15, 5 and 0.
void clsPaginaImpresion::ImprimirPaginaListado(ClsProcesadorImpresion& p_objPi, Collection& p_Datos,
                                               Collection& p_DatosList, int32_t p_lngMax,
                                               int32_t p_lngSalto) {
    platform::Operation op("Imprimir Página Listado");
    op.step([&] { ImprimirPreImpreso(p_objPi); });
    CollectionPtr campos;
    op.step([&] {
        campos = colCampos(p_objPi);
        for (auto& c : platform::required(campos)) {
            auto campo = c.as<clsCampoImpresion>();
            // Fields outside the table are printed once, from p_Datos; the table fields wait for
            // the loop below, which prints them once for each row.
            if (!campo->booTabla) campo->ImprimirCampo(p_objPi, p_Datos);
        }
    });
    // Still null when the fields could not be obtained; the rows then stay in p_DatosList.
    if (!campos) return;
    op.step([&] {
        // Fixed before the loop because each Remove shortens the list: comparing n with the
        // current count would stop after 5 of 10 rows.
        const int32_t filas = std::min(p_lngMax, p_DatosList.Count());
        for (int32_t n = 1; n <= filas && p_DatosList.Count() > 0; ++n) {
            auto fila = p_DatosList.Item(1).toCollection();
            for (auto& c : *campos) {
                auto campo = c.as<clsCampoImpresion>();
                if (campo->booTabla) campo->ImprimirCampoListado(p_objPi, *fila, n, p_lngSalto);
            }
            // Removed only after all its table fields are printed, so a row that raises an error
            // stays first in the list.
            p_DatosList.Remove(1);
        }
    });
}

// Prints and removes the records one by one until p_Datos is empty. Each record goes through a
// fresh clsCampoImpresion, so the page's own field definitions play no part. An error ends the
// loop with the failing record still first.
void clsPaginaImpresion::ImprimirAnexo(ClsProcesadorImpresion& p_objPi, Collection& p_Datos) {
    platform::Operation op("Imprimir Anexo");
    op.step([&] { ImprimirPreImpreso(p_objPi); });
    op.step([&] {
        while (p_Datos.Count() > 0) {
            auto registro = p_Datos.Item(1).toCollection();
            clsCampoImpresion campo;
            campo.ImprimirAnexo(p_objPi, *registro);
            p_Datos.Remove(1);
        }
    });
}

// Needs no data, as each field prints its own test output. Background and fields share one silent
// block, so an error among the fields leaves the remaining ones undrawn without a message.
void clsPaginaImpresion::ImprimirPaginaPrueba(ClsProcesadorImpresion& p_objPi) {
    platform::silently([&] {
        ImprimirPreImpreso(p_objPi);
        for (auto& c : platform::required(colCampos(p_objPi)))
            c.as<clsCampoImpresion>()->ImprimirCampoPrueba(p_objPi);
    });
}

// Returns an empty path when composing it raises an error, as the error is swallowed here.
std::string clsPaginaImpresion::strRutaPreimpreso(ClsProcesadorImpresion& p_objPi) {
    std::string ruta;
    platform::silently(
        [&] { ruta = KVX_FIC::strComponerRuta(p_objPi.strCarpetaWMF(), strFichero); });
    return ruta;
}

void clsPaginaImpresion::ImprimirPreImpreso(ClsProcesadorImpresion& p_objPi) {
    platform::Operation op("Imprimir Preimpreso");
    op.step([&] {
        const std::string ruta = strRutaPreimpreso(p_objPi);
        // Mode 1 hands the path and the page's descriptive values to the document processor, mode
        // 2 paints on the current printer, and other modes draw no background.
        switch (p_objPi.lngModoSalida()) {
            case 1:
                platform::required(p_objPi.objProcesadorDOC())
                    .booCargarPreimpreso(ruta, strNumHoja, strDescripcion, strOrientacion,
                                         strEspecial);
                break;
            case 2:
                B_PRINTER::Impresora_ImprimirPreimpreso(ruta);
                // Marked straight after the background, and so before the fields and lists, which
                // ImprimirPaginaCompleta draws later.
                if (p_objPi.booDesarrollo())
                    B_Impresion::ImprimirMarcarEjemplarNoValido(
                        p_objPi, 1, p_objPi.picEjemplarNoValidoDesarrollo());
                break;
            default:
                break;
        }
    });
}

}  // namespace render
}  // namespace korva

// clsMain: the filing steps at the end of a filing run: the gathered returns checked
// together, the filing file written and the summary sheet printed.
#include "catalog/clsgestorObjetos.h"
#include "common/KVX_FIC.h"
#include "markup/clsGestor_XML.h"
#include "notices/clsGestorProgreso.h"
#include "platform/core/currency.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/clsGestorMensajes.h"
#include "printdesk/clsGestorParametros.h"
#include "printdesk/clsMain.h"
#include "printdesk/clsZR480.h"
#include "render/model/ClsProcesadorImpresion.h"

namespace korva {
// Near the end of a run, one clsZR480 checks the gathered returns together, writes the filing file
// and prints the summary sheet. Its check fills colXML, whose first item must equal the extension
// of the F_INTERNET file and which then goes to the writing step. A print processor is found or
// loaded in between, so the sheet has one ready. Failures gather in fallo and in op, and either of
// them keeps the file and the sheet from being made.
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Currency;
using platform::Operation;

namespace {
// Fills the place of a return's reference in findings and print jobs that concern the whole run.
constexpr const char* kReferenciaProceso = "----------";
}

bool clsMain::booPresentarInternet(Collection& p_colDatosInternet, Collection& p_colErrores,
                                   const std::string& p_strDocumento,
                                   const std::string& p_strIdioma,
                                   korva::clsGestorProgreso& p_GestorProgreso) {
    bool fallo = false;
    Operation op("Leer Fichero de Datos");
    // Asked again at each use, so a cancellation that arrives between two steps is seen by the
    // next test.
    auto cancelado = [&] { return p_GestorProgreso.booCancelado(); };
    clsZR480 envio;
    auto colXML = Collection::make();
    op.step([&] {
        p_GestorProgreso.strProcesoEnCurso(mensaje("113", "MEN"));
        // The managers are lent as plain pointers: clsMain keeps them, and envio, a local object,
        // is gone when this method returns.
        envio.clsGestorObjetos = objGestorObjetos.get();
        envio.clsProcesadorFicheros = objProcesadorFicheros.get();
        envio.clsProcesadorPDF = objProcesadorPDF.get();
        envio.clsGestorParametros = objGestorParametros.get();
        envio.clsGestorXML = objGestorXML.get();
        envio.clsGestorErrores = objGestorErrores.get();
        envio.clsGestorMensajes = objGestorMensajes.get();
        envio.clsGestorProgreso = &p_GestorProgreso;
        envio.objBDLectura = &m_objBDLectura;
        envio.strCarpetaPrograma = platform::fs::programFolder();
        envio.strCarpetaCopias = strCarpetaCopias();
        p_GestorProgreso.AtenderEventos();
    });
    if (!cancelado()) {
        op.step([&] {
            if (!envio.booValidarModeloEjercicioPeriodoXML(p_colDatosInternet, p_colErrores,
                                                           *colXML))
                fallo = true;
            p_GestorProgreso.AtenderEventos();
        });
    }
    op.step([&] {
        // A processor already held is used as it stands; the language and document arguments
        // matter only when one has to be found or loaded.
        if (objProcesadorImpresion) return;
        // The returns' processor serves the sheet too when it loaded the same document.
        const auto& compartido = m_procesadorDeclaraciones;
        if (compartido.objProcesador && compartido.strIdioma == p_strIdioma &&
            compartido.strDocumento == p_strDocumento) {
            objProcesadorImpresion = compartido.objProcesador;
            return;
        }
        objProcesadorImpresion = std::make_shared<ClsProcesadorImpresion>();
        const auto& v = versionPrograma();
        if (!objProcesadorImpresion->booIniciar(
                m_objBDLectura, p_strIdioma, p_strDocumento,
                korva::KVX_FIC::strComponerRuta(strCarpetaPrograma(), "_WMF"), "Korvimdesk",
                v.lngMayor, v.lngMenor, v.lngRevision))
            fallo = true;
    });
    std::string fichero;
    op.step([&] {
        fichero = objGestorParametros->strParametro("F_INTERNET");
        // With no returns gathered there is no first item to compare, and after an earlier failure
        // the file will not be written anyway.
        if (fallo || colXML->Count() == 0) return;
        // The file's extension names the model of its returns.
        if (korva::KVX_FIC::strExtraerExtension(fichero) != colXML->Item(1).toString()) {
            fallo = true;
            // The finding is noted under number 0 and the process reference because it concerns
            // the file, not one return.
            objGestorErrores->booActualizarColeccionErrores(0, "208", "GRV",
                                                            text::Trim(mensaje("208", "GRV")),
                                                            kReferenciaProceso, p_colErrores);
        }
    });
    if (!cancelado() && !fallo && op.ok()) {
        op.step([&] {
            // Set before writing, because envio files its findings under this number.
            envio.intNumeroDeclaracionProceso(m_intNumeroDeclaracionProceso);
            if (!envio.booGenerarFicheroInternet(fichero, p_colDatosInternet, p_colErrores,
                                                 *colXML))
                fallo = true;
        });
    }
    // The writing step was the last reader of colXML; a step added below this line must not
    // dereference it.
    colXML.reset();
    op.step([&] { p_GestorProgreso.AtenderEventos(); });
    // Tested again, so a file that could not be written leaves no summary sheet.
    if (!cancelado() && !fallo && op.ok()) {
        op.step([&] {
            auto pi = objProcesadorImpresion->objProcesadorImpresion_ModoFichero(
                "I", kReferenciaProceso, true);
            // A null printer counts as a failure and ends the step before it is dereferenced
            // below.
            if (!pi) {
                fallo = true;
                return;
            }
            if (!envio.booImprimirHojaInternet(p_colDatosInternet, *pi, kReferenciaProceso))
                fallo = true;
        });
    }
    op.step([&] {
        // The 50 points are added whatever the outcome, so a failed or cancelled run also moves
        // the progress.
        p_GestorProgreso.curProgreso(p_GestorProgreso.curProgreso() + Currency::fromLong(50));
    });
    // A cancellation does not set fallo, so a run that was only cancelled still gives true here;
    // p_GestorProgreso tells the two apart.
    return !fallo && op.ok();
}

}  // namespace printdesk
}  // namespace korva

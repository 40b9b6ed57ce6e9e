// clsZR480: the printing of a return: the administration set, the interested party's copies
// and the optional preview, through the print engine's print files.
#include "catalog/clsgestorObjetos.h"
#include "common/KVX_FIC.h"
#include "notices/clsGestorProgreso.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsGestorParametros.h"
#include "printdesk/clsZR480.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/clsPaginaImpresion.h"

namespace korva {
// Builds up to two print files for a return, the administration's and then the interested party's,
// and sends them to the printer. booImprimirDeclaracion reads the run's parameters, obtains a
// print engine and lets booImprInteresadoAdministracion write the pages of a set before it closes
// and prints the document. Both sets work on the same OTROS object, where the copy's label is
// rewritten and the barcode is removed, so the administration set has to come first. The answer to
// its preview also decides whether the interested copies are printed.
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Operation;
using platform::Variant;

namespace {

// The trimmed model serves as the engine's document name and as part of the page titles, so both
// callers must get it from here.
std::string modeloDe(korva::clsgestorObjetos& go, Collection& p_colValores) {
    auto otros = p_colValores.Item("OTROS").toCollection();
    Variant modelo = std::string();
    go.RecuperarValor("OTROS", "MODELO", modelo, *otros);
    return text::Trim(modelo.toString());
}

// Deletes the return's barcode bitmap and forgets its name: the pages written after this
// carry no barcode.
void quitarCodigoBarras(korva::clsgestorObjetos& go, Collection& p_colValores) {
    auto otros = p_colValores.Item("OTROS").toCollection();
    Variant bitmap = std::string();
    go.RecuperarValor("OTROS", "PDF_BMP_01", bitmap, *otros);
    const std::string fichero = text::Trim(bitmap.toString());
    // With no name there is nothing to delete, so a second call does no harm: the interested set
    // calls this again after the administration set has already done so.
    if (fichero.empty()) return;
    // A bitmap that cannot be deleted does not stop the printing, and its name is cleared below
    // all the same.
    platform::silently([&] { platform::fs::Kill(fichero); });
    go.AsignarValor("OTROS", "PDF_BMP_01", Variant(std::string()), *otros);
}

}  // namespace

// Returns false when a set could not be built, printed or copied, or when the step itself failed.
// A cancelled run or a closed preview is not an error here.
bool clsZR480::booImprimirDeclaracion(Collection& p_colValores, const std::string& p_strReferencia,
                                      korva::clsGestorProgreso& p_GestorProgreso,
                                      bool p_booInternet, const std::string& p_strFicheroImpresos) {
    bool fallo = false;
    bool solicitada = false;
    Operation op("Imprimir Declaración");
    op.step([&] {
        auto& par = *clsGestorParametros;
        // A filing makes one interested set and no administration set, whatever the parameters
        // say. That set is not sent to the printer; it exists to be copied to
        // p_strFicheroImpresos.
        const int32_t copiasInt = p_booInternet ? 1 : par.lngParametro("COP_INT");
        const int32_t copiasAdm = p_booInternet ? 0 : par.lngParametro("COP_ADM");
        const std::string impresora = par.strParametro("IMPRESORA");
        // A collective run shows no preview even if the parameter asks for one.
        const bool preview =
            text::UCase(text::Trim(par.strParametro("PREVISUALIZAR"))) == "X" && !booColectiva;
        const bool unDocumento = text::UCase(text::Trim(par.strParametro("SOLO_UN_DOC"))) == "X";
        const std::string idioma = par.strParametro("IDIOMA");
        const std::string modelo = modeloDe(*clsGestorObjetos, p_colValores);
        auto* compartido = objProcesadorCompartido;
        // A shared engine was started for one language and one model, so it is taken over only if
        // both match. An engine this object already holds is kept.
        if (!m_objProcesadorImpresion && compartido && compartido->objProcesador &&
            compartido->strIdioma == idioma && compartido->strDocumento == modelo)
            m_objProcesadorImpresion = compartido->objProcesador;
        if (!m_objProcesadorImpresion) {
            m_objProcesadorImpresion = std::make_shared<ClsProcesadorImpresion>();
            const auto& v = versionPrograma();
            // The database pointer is tested before it is dereferenced. The shared slot is filled
            // only after a successful start, so other users do not pick up an engine that failed.
            if (!objBDLectura || !m_objProcesadorImpresion->booIniciar(
                                     *objBDLectura, idioma, modelo,
                                     korva::KVX_FIC::strComponerRuta(strCarpetaPrograma, "_WMF"),
                                     "Korvimdesk", v.lngMayor, v.lngMenor, v.lngRevision))
                fallo = true;
            else if (compartido)
                *compartido = {idioma, modelo, m_objProcesadorImpresion};
        }
        // Remembers that an administration set was begun, to tell a refused preview from a run
        // that has no such set.
        bool administracion = false;
        // The number of administration copies acts as a switch: 3 gives one set, just as 1 does.
        if (!fallo && copiasAdm >= 1) {
            administracion = true;
            auto pi = m_objProcesadorImpresion->objProcesadorImpresion_ModoFichero(
                "A", p_strReferencia, true);
            if (!pi) {
                fallo = true;
            } else {
                if (!booImprInteresadoAdministracion(true, p_colValores, p_strReferencia,
                                                     p_GestorProgreso, *pi, p_booInternet))
                    fallo = true;
                // The document is closed even if its pages failed; printing below depends on
                // fallo.
                pi->FinalizarDocumento();
                if (!fallo) {
                    // The preview reports through solicitada whether printing was asked for;
                    // without a preview it counts as asked.
                    if (preview)
                        pi->Preview_ModoDeclaracion(p_strReferencia, idioma, impresora, solicitada);
                    else
                        solicitada = true;
                    if (!solicitada) m_booNoImpresa = true;
                    if (solicitada &&
                        !pi->booImprimir_DocFichero(pi->strFicheroDOC(), impresora, !unDocumento))
                        fallo = true;
                }
                // With a single printer document the interested copies are appended to it, so it
                // is ended here only when none are wanted. Otherwise the interested branch ends
                // it.
                if (!fallo && copiasInt == 0 && unDocumento) pi->FinImpresionDocFichero();
            }
        }
        if (!fallo && !p_GestorProgreso.booCancelado() && copiasInt >= 1) {
            auto pi = m_objProcesadorImpresion->objProcesadorImpresion_ModoFichero(
                "I", p_strReferencia, true);
            if (!pi) {
                fallo = true;
                return;
            }
            if (!booImprInteresadoAdministracion(false, p_colValores, p_strReferencia,
                                                 p_GestorProgreso, *pi, p_booInternet))
                fallo = true;
            pi->FinalizarDocumento();
            // With the preview closed, administracion is true and solicitada false, so nothing is
            // printed. With COP_ADM at 0, administracion is false and the copies go out without
            // any preview.
            if (!fallo && !p_booInternet && (solicitada || !administracion)) {
                // The pages are written once and the same file is sent copiasInt times. A failed
                // copy is noted and the next one is still tried.
                for (int32_t i = 1; i <= copiasInt; ++i)
                    if (!pi->booImprimir_DocFichero(pi->strFicheroDOC(), impresora, !unDocumento))
                        fallo = true;
            }
            if (!fallo && unDocumento) pi->FinImpresionDocFichero();
            if (!fallo && !p_strFicheroImpresos.empty() &&
                !korva::KVX_FIC::booCopiarFichero(pi->strFicheroDOC(), p_strFicheroImpresos))
                fallo = true;
        }
    });
    return !fallo && op.ok();
}

bool clsZR480::booImprInteresadoAdministracion(bool p_booAdministracion,
                                               Collection& p_colValoresDeclaracion,
                                               const std::string& /*p_strReferencia*/,
                                               korva::clsGestorProgreso& p_GestorProgreso,
                                               ClsProcesadorImpresion& p_objProcImp,
                                               bool p_booInternet) {
    bool fallo = false;
    Operation op("Imprimir Declaración");
    op.step([&] {
        auto& go = *clsGestorObjetos;
        Collection datos;
        auto otros = p_colValoresDeclaracion.Item("OTROS").toCollection();
        // Set before the values are gathered below, since the pages print from that collected
        // copy.
        go.AsignarValor("OTROS", "EJEMPLAR",
                        Variant(text::Trim(mensaje(p_booAdministracion ? "122" : "123", "MEN"))),
                        *otros);
        const std::string modelo = modeloDe(go, p_colValoresDeclaracion);
        // The barcode is the administration's: the interested party's pages go without it.
        if (!p_booAdministracion) quitarCodigoBarras(go, p_colValoresDeclaracion);
        clsDeclaracion110 d;
        if (!d.booObtenerMAC_IMP(go, p_colValoresDeclaracion, datos, p_booInternet)) {
            fallo = true;
            return;
        }
        // Leaves without an error: no pages are written, but the result stays true.
        if (p_GestorProgreso.booCancelado()) return;
        // Pages are chosen by their NET mark: "S" for the interested set of a filing, "N" for both
        // sets of a printed return.
        const std::string marca = p_booAdministracion ? "N" : (p_booInternet ? "S" : "N");
        const std::string titulo =
            "Mod. " + modelo + (p_booAdministracion ? " - Administración" : " - Interesado2");
        auto paginas = p_objProcImp.colPaginas();
        for (int32_t i = 1; i <= paginas->Count(); ++i) {
            auto pagina = paginas->Item(i).as<clsPaginaImpresion>();
            if (!pagina || pagina->strMarca("NET") != marca) continue;
            p_objProcImp.ImprimirPagina(datos, pagina->strCodigo, titulo, false, nullptr);
        }
        // The print file keeps a copy of the bitmap of its own.
        if (p_booAdministracion) quitarCodigoBarras(go, p_colValoresDeclaracion);
    });
    return !fallo && op.ok();
}

}  // namespace printdesk
}  // namespace korva

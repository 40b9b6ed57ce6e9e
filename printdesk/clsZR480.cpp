// clsZR480: the road of one return through its steps, with the progress window and the
// closing findings.
#include "printdesk/clsZR480.h"

#include "bridge/clsPDF.h"
#include "catalog/clsgestorObjetos.h"
#include "ledger/clsProcesadorFicheros.h"
#include "notices/clsGestorProgreso.h"
#include "platform/core/currency.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsGestorMensajes.h"
#include "printdesk/clsGestorParametros.h"
#include "printdesk/clsZR480_telematica_p.h"
#include "render/model/ClsProcesadorImpresion.h"

namespace korva {
// Takes one return from its raw records to paper or to the filing file, through a chain of steps
// that stops at the first failure or cancellation. The records are checked, loaded into
// p_colValores, completed and validated there, and that collection then feeds the calculated
// values, the PDF and the printing. Findings gather in p_colErrores under the return's reference,
// and a closing step adds the one that tells whether the return was done. The managers are
// borrowed pointers that the caller sets before starting.
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Currency;
using platform::Operation;
using platform::Variant;

clsZR480::clsZR480() = default;

clsZR480::~clsZR480() {
    platform::silently([&] {
        // The temporary folders last as long as this object; there are none to remove when no
        // processor was made.
        if (m_objProcesadorImpresion) m_objProcesadorImpresion->DestruirCarpetasTemporales();
    });
}

// Set it before processing: anotar files each finding under this number, and the validation step
// hands it on to its clsDeclaracion110.
void clsZR480::intNumeroDeclaracionProceso(int16_t p_intNumero) {
    m_intNumeroDeclaracionProceso = p_intNumero;
}

std::string clsZR480::mensaje(const std::string& p_strCodigo, const std::string& p_strTipo) const {
    // Without either manager the text is empty rather than an error, so progress and findings can
    // go on without words. The language is read from the parameters at each call.
    if (!clsGestorMensajes || !clsGestorParametros) return {};
    return clsGestorMensajes->strMensaje(p_strCodigo, p_strTipo,
                                         clsGestorParametros->strParametro("IDIOMA"));
}

void clsZR480::anotar(Collection& p_colErrores, const std::string& p_strCodigo,
                      const std::string& p_strTipo, const std::string& p_strTexto,
                      const std::string& p_strReferencia) {
    // Unlike mensaje, this does not test its manager: clsGestorErrores must be set before anything
    // is noted.
    clsGestorErrores->booActualizarColeccionErrores(m_intNumeroDeclaracionProceso, p_strCodigo,
                                                    p_strTipo, p_strTexto, p_strReferencia,
                                                    p_colErrores);
}

std::string clsZR480::tipoRegistro(const std::string& p_strRegistro) const {
    return clsProcesadorFicheros->strFTO_ExtraerCampo(p_strRegistro, "TIPO_REG", "", 0, "");
}

namespace {

// The total is held at 100 because the points of a full run exceed it: five steps of 15 make 75,
// and printing adds 30, which would give 105.
void avanzar(korva::clsGestorProgreso& p, int32_t p_lngPuntos) {
    Currency actual = p.curProgreso() + Currency::fromLong(p_lngPuntos);
    if (actual > Currency::fromLong(100)) actual = Currency::fromLong(100);
    p.curProgreso(actual);
}

}  // namespace

bool clsZR480::booProcesarDeclaracion(Collection& p_colRegistros, Collection& p_colValores,
                                      Collection& p_colErrores, std::string p_strReferencia,
                                      korva::clsGestorProgreso& p_GestorProgreso) {
    bool fallo = false;
    Operation op("Procesar Declaración");
    std::string referencia = p_strReferencia;
    bool booInternet = false;
    bool booKvo = false;
    // Cancellation counts here as well as failure, so once either happens each later paso returns
    // without doing its work.
    auto sigue = [&] { return !fallo && op.ok() && !p_GestorProgreso.booCancelado(); };
    // One step: its progress text, its work and the points it adds when it succeeds.
    auto paso = [&](const char* p_strTexto, int32_t p_lngPuntos, auto&& p_trabajo) {
        if (!sigue()) return;
        op.step([&] {
            // A null text leaves the previous step's words in the window, which suits the short
            // steps in between.
            if (p_strTexto) p_GestorProgreso.strProcesoEnCurso(mensaje(p_strTexto, "MEN"));
            if (!p_trabajo()) {
                fallo = true;
                return;
            }
            if (p_lngPuntos) avanzar(p_GestorProgreso, p_lngPuntos);
        });
    };
    // Progress starts again from zero for each return.
    op.step([&] {
        p_GestorProgreso.curProgreso(Currency());
        p_GestorProgreso.AtenderEventos();
    });
    paso("115", 15,
         [&] { return booComprobarFormatoRegistros(p_colRegistros, p_colErrores, referencia); });
    paso(nullptr, 0, [&] {
        // The reference in the first R04 record replaces the caller's unless it is blank. The
        // format check above still uses the caller's; later steps hold referencia by reference and
        // so see the new one.
        const std::string r = strReferenciaDeclaracion(p_colRegistros, "R04", "REFERENCIA");
        if (!text::Trim(r).empty()) referencia = r;
        return true;
    });
    paso("116", 15, [&] {
        return booComprobarCondicionesRegistros(p_colRegistros, p_colErrores, referencia);
    });
    // The values go through booNuevo before the records are loaded into them, so this step must
    // stay ahead of booCargarDeclaracion.
    paso(nullptr, 0, [&] {
        clsDeclaracion110 d;
        return d.booNuevo(*clsGestorObjetos, p_colValores);
    });
    paso("117", 15, [&] {
        return booCargarDeclaracion(p_colRegistros, p_colValores, p_colErrores, referencia);
    });
    paso("118", 15, [&] {
        // Completing comes before validating, so the checks see the finished values.
        if (!booCompletarDatosDeclaracion(p_colValores)) return false;
        // This is a new object, not the one that prepared the values, so its number and managers
        // have to be given here.
        clsDeclaracion110 d;
        d.intNumeroDeclaracionProceso(m_intNumeroDeclaracionProceso);
        d.clsGestorErrores = clsGestorErrores;
        d.clsGestorObjetos = clsGestorObjetos;
        d.clsGestorMensajes = clsGestorMensajes;
        d.clsGestorParametros = clsGestorParametros;
        return d.booValidar(*clsGestorObjetos, p_colValores, p_colErrores);
    });
    paso(nullptr, 0, [&] {
        // Only an exact "S" marks a KVO run, and a missing entry counts as "N"; any F_INTERNET
        // value makes it a filing run. Both flags must be known before the calculated values, the
        // PDF and the printing, which depend on them.
        booKvo = FuncionesBasicas::INI_strLeerString(clsGestorParametros->strFicheroParametros,
                                                     "Parametros", "KVO", "N") == "S";
        booInternet = !clsGestorParametros->strParametro("F_INTERNET").empty();
        return true;
    });
    paso(nullptr, 0,
         [&] { return booObtenerValoresCalculados(p_colValores, booInternet, booKvo); });
    // Declared outside the step because registroPDF is needed again when the return is added to
    // the filing file.
    clsPDF pdf;
    Collection registroPDF;
    paso("119", 15, [&] {
        if (!booObtenerFicheroPDF(p_colValores, booInternet, booKvo, pdf, registroPDF))
            return false;
        // The PDF step can succeed and still leave this flag set; turning it into a failure here
        // keeps the return from being filed or printed.
        if (!m_booSinCodigoBarras) return true;
        // A return whose data do not fit its barcode cannot be read by the authority.
        anotar(p_colErrores, "215", "GRV", mensaje("215", "GRV"), referencia);
        return false;
    });
    // Only failures are tested at this point: on a cancellation the first step returns by itself,
    // and the printing step receives p_GestorProgreso.
    if (!fallo && op.ok()) {
        // Stays empty outside a filing run.
        std::string ficheroImpresos;
        op.step([&] {
            if (p_GestorProgreso.booCancelado()) return;
            p_GestorProgreso.strProcesoEnCurso(mensaje(booInternet ? "120" : "121", "MEN"));
            if (!booInternet) return;
            // The return goes into the filing file; its printed pages follow it there.
            if (booAcumularDeclaracionInternet(p_colValores, registroPDF, ficheroImpresos))
                avanzar(p_GestorProgreso, 30);
            else
                fallo = true;
        });
        op.step([&] {
            if (booImprimirDeclaracion(p_colValores, referencia, p_GestorProgreso, booInternet,
                                       ficheroImpresos))
                avanzar(p_GestorProgreso, 30);
            else
                fallo = true;
        });
    }
    op.step([&] { p_GestorProgreso.AtenderEventos(); });
    // Read once, after the events are attended, so that both decisions below rest on the same
    // answer.
    const bool cancelado = p_GestorProgreso.booCancelado();
    op.step([&] {
        // A cancelled return gets two findings, 111 and then 099. One that went through without
        // failure but was not printed also ends with 099.
        if (cancelado) anotar(p_colErrores, "111", "MEN", mensaje("111", "MEN"), referencia);
        if (!cancelado && !fallo && !m_booNoImpresa && op.ok())
            anotar(p_colErrores, "098", "MEN", mensaje("098", "MEN"), referencia);
        else
            anotar(p_colErrores, "099", "MEN", mensaje("099", "MEN"), referencia);
    });
    // Neither a cancellation nor m_booNoImpresa makes this false; they show in the findings only.
    return !fallo && op.ok();
}

std::string clsZR480::strReferenciaDeclaracion(const Collection& p_colRegistros,
                                               const std::string& p_strTipoRegistro,
                                               const std::string& p_strClave) {
    std::string r;
    Operation op("strReferenciaDeclaracion");
    op.step([&] {
        for (int32_t i = 1; i <= p_colRegistros.Count(); ++i) {
            const std::string registro = p_colRegistros.Item(i).toString();
            // The first record of the type decides, even if its field is blank; with no such
            // record the result is "".
            if (tipoRegistro(registro) != p_strTipoRegistro) continue;
            r = clsProcesadorFicheros->strFTO_ExtraerCampo(registro, p_strClave, "", 0, "");
            return;
        }
    });
    return r;
}

}  // namespace printdesk
}  // namespace korva

// clsMain: the reading of the data file, return by return, and the errors file of the run.
#include <fstream>

#include "catalog/clsgestorObjetos.h"
#include "ledger/clsProcesadorFicheros.h"
#include "notices/clsGestorProgreso.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/clsGestorMensajes.h"
#include "printdesk/clsGestorParametros.h"
#include "printdesk/clsMain.h"
#include "printdesk/clsZR480.h"

namespace korva {
inline namespace printdesk {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using platform::Operation;
using platform::Variant;

namespace {
// Reference carried by the entries that concern the run as a whole and not one return: the start
// of the reading, a line outside any return and the stop in the printer's queue.
constexpr const char* kReferenciaProceso = "----------";
}

// What a reading of the data file carries from one step to the next.
struct clsMain::Lectura {
    explicit Lectura(korva::clsGestorProgreso& p_progreso) : progreso(p_progreso) {}
    // Asked afresh at each call, so a cancellation that comes in the middle of the run is seen by
    // the next step that tests it.
    bool cancelado() const { return progreso.booCancelado(); }

    // Held by reference: the caller's progress object must outlive the reading.
    korva::clsGestorProgreso& progreso;
    Operation op{"Leer Fichero de Datos"};
    // Values of the accepted returns, filled only in a filing run and handed over together in
    // PresentarEnvio.
    CollectionPtr colDatosInternet = Collection::make();
    // Entries gather here during the whole reading and reach the errors file only in
    // GrabarErroresLectura.
    CollectionPtr colErrores = Collection::make();
    // Lines of the return being read, from its "R01" on; emptied when the next "R01" arrives.
    CollectionPtr colRegistros = Collection::make();
    std::string datos, idioma;
    std::ifstream fichero;
    // Once set, the reading loop stops and nothing is filed.
    bool fallo = false;
    // Nothing counts as done (cancelled, declined or not printed); it outranks every other result
    // in FijarResultadoLectura.
    bool noRealizado = false;
    bool parcial = false;  // the printer's queue stopped the run after its first returns
    bool colectiva = false;
    std::string documento;
    bool internet = false;
    bool ascii = false;
    int32_t numeroLinea = 0;
};

// The steps share one Lectura and their order matters. The file is opened before the old filing is
// removed, because opening also settles whether this is a filing run. The print run is ended
// before the errors file is written, so that a stop in the queue still gets its entry. The result
// is fixed last, from everything gathered. A cancelled run can return true, as cancelling is no
// failure: callers must look at m_enumResultado to tell it from a finished one.
bool clsMain::booLeerFicheroDatos(korva::clsGestorProgreso& p_GestorProgreso) {
    Lectura l(p_GestorProgreso);
    // Counts left by an earlier run would be taken for returns of this one in
    // AvisarDetenidaEnCola.
    m_documentosTrasDeclaracion.clear();
    MostrarProgresoLectura(l);
    AbrirFicheroDatos(l);
    BorrarEnvioAnterior(l);
    // Every return of the run goes to the printer as part of one print run, so that a file
    // printer gathers them all, in order, in one file.
    platform::print::PrintRun tanda;
    LeerDeclaraciones(l);
    TratarUltimaDeclaracion(l);
    PresentarEnvio(l);
    if (!l.cancelado())
        l.op.step([&] { p_GestorProgreso.strProcesoEnCurso(mensaje("114", "MEN")); });
    // A run that met no other failure and whose printer's queue stopped it is done as far as
    // the queue went.
    const bool falloAntes = l.fallo || !l.op.ok();
    if (!tanda.end()) {
        // The run counts as failed even when part of it arrived; parcial is what later tells the
        // two cases apart.
        l.fallo = true;
        AvisarDetenidaEnCola(l);
        if (falloAntes) l.parcial = false;
    }
    // The user who cancelled the PDF printer's save dialog printed nothing, as one who
    // closed a preview without printing.
    if (platform::print::printRunDeclined()) l.noRealizado = true;
    GrabarErroresLectura(l);
    FijarResultadoLectura(l);
    return !l.fallo && l.op.ok();
}

// Adds an entry under return number 0, which stands for the run itself. It only joins colErrores;
// writing comes at the end.
void clsMain::entradaLectura(Lectura& l, const std::string& p_strCodigo,
                             const std::string& p_strTipo, const std::string& p_strTexto,
                             const std::string& p_strRef) {
    objGestorErrores->booActualizarColeccionErrores(0, p_strCodigo, p_strTipo, p_strTexto, p_strRef,
                                                    *l.colErrores);
}

void clsMain::MostrarProgresoLectura(Lectura& l) {
    auto& par = *objGestorParametros;
    l.op.step([&] {
        l.datos = par.strParametro("F_DATOS");
        l.idioma = par.strParametro("IDIOMA");
    });
    l.op.step([&] {
        const auto& v = versionPrograma();
        std::string titulo = "Oskariko Valdo Konseria (2009) V." + std::to_string(v.lngMayor) +
                             "." + std::to_string(v.lngMenor);
        // The revision shows only when above zero: 2.3 with revision 0 gives "V.2.3", with
        // revision 4 "V.2.3.4".
        if (v.lngRevision > 0) titulo += "." + std::to_string(v.lngRevision);
        l.progreso.strIdioma(l.idioma);
        l.progreso.strTituloProceso(titulo);
        l.progreso.strIconoAplicacion(platform::fs::programFolder() + "/kvo.ico");
        l.progreso.strMensajeCancelacion(mensaje("112", "MEN"));
        l.progreso.curProgreso(Currency());
        l.progreso.Mostrar();
    });
    if (!l.op.ok()) l.fallo = true;
}

void clsMain::AbrirFicheroDatos(Lectura& l) {
    l.op.step([&] {
        l.fichero.open(l.datos, std::ios::binary);
        // A stream that fails to open does not throw by itself; the exception turns the missing
        // file into a failed step.
        if (!l.fichero)
            throw platform::RuntimeError(53, "No se encuentra el archivo '" + l.datos + "'.");
    });
    l.op.step([&] {
        entradaLectura(l, "094", "MEN",
                       mensaje("094", "MEN") + " " + platform::now().toString() + " " + l.datos,
                       kReferenciaProceso);
    });
    if (!l.op.ok()) l.fallo = true;
    auto& par = *objGestorParametros;
    // A file name in F_INTERNET makes this a filing run, blanks alone do not. Every later choice
    // between filing and printing rests on this flag.
    l.internet = !text::Trim(par.strParametro("F_INTERNET")).empty();
    l.ascii = text::UCase(par.strParametro("TIPO_CARACTERES")) == "ASCII";
}

void clsMain::BorrarEnvioAnterior(Lectura& l) {
    // A filing run replaces the file under its name: a file of an earlier run must not pass
    // for this run's when this one makes none.
    if (l.internet && !l.fallo)
        l.op.step([&] {
            const std::string envio = objGestorParametros->strParametro("F_INTERNET");
            // The existence test keeps a first filing, with no earlier file, from failing on the
            // deletion.
            if (platform::fs::fileExists(envio)) platform::fs::Kill(envio);
        });
}

void clsMain::LeerDeclaraciones(Lectura& l) {
    std::string bytes;
    // Cancellation is tested before getline, so no further line is taken once the user has
    // cancelled. The loop ends after the first line that fails.
    while (!l.fallo && l.fichero && !l.cancelado() && std::getline(l.fichero, bytes)) {
        l.op.step([&] { TratarLinea(l, bytes); });
        if (!l.op.ok()) l.fallo = true;
    }
    l.fichero.close();
}

// A return has no closing record, so it is processed when the "R01" of the next one arrives; the
// last one is left to TratarUltimaDeclaracion.
void clsMain::TratarLinea(Lectura& l, std::string& p_strBytes) {
    ++l.numeroLinea;
    // The file is read in binary and getline removes only the line feed, so the carriage return is
    // still there.
    if (!p_strBytes.empty() && p_strBytes.back() == '\r') p_strBytes.pop_back();
    std::string linea = text::fromAnsi(p_strBytes);
    if (l.ascii) linea = FuncionesBasicas::strOemToAnsi(linea);
    if (!FuncionesBasicas::booConvertirHOST(linea)) {
        l.fallo = true;
        return;
    }
    if (alLeerLinea) alLeerLinea(l.numeroLinea);
    if (text::Trim(linea).empty()) return;
    auto& registros = *l.colRegistros;
    const std::string tipo =
        objProcesadorFicheros->strFTO_ExtraerCampo(linea, "TIPO_REG", "", 0, "");
    if (tipo == "R01") {
        // True from the second "R01" on. With two returns, the first is processed when the second
        // begins, already as colectiva, and the last keeps the flag; a file with a single return
        // leaves it false.
        l.colectiva = registros.Count() > 0;
        l.documento = text::Mid(linea, 4, 3);
        if (registros.Count() > 0) {
            auto colValores = Collection::make();
            if (!booTratarDeclaracion(registros, *colValores, *l.colErrores, l.progreso,
                                      l.colectiva)) {
                // A refused return ends a filing run, while a print run goes on with the next one.
                if (l.internet) l.fallo = true;
            } else if (l.internet && colValores->Count() > 0) {
                // Only a filing run reads the gathered returns: a print run keeps none, so
                // that what it holds does not grow with its returns.
                l.colDatosInternet->Add(Variant(colValores));
            }
        }
        while (registros.Count() > 0) registros.Remove(1);
        // A filing run stops at its first refused return: the record that began the next
        // one is not kept, or it would be processed alone after the loop.
        if (l.fallo) return;
    } else if (registros.Count() == 0) {
        // A return begins with its "R01" record: a line before it belongs to no return and
        // is refused.
        entradaLectura(l, "051", "GRV",
                       mensaje("051", "GRV") + " (" + std::to_string(l.numeroLinea) + ")",
                       kReferenciaProceso);
        l.fallo = true;
        return;
    }
    registros.Add(Variant(linea));
}

// Processes the return still held when the file ends, as no further "R01" comes to set it off. A
// file without records leaves nothing to do.
void clsMain::TratarUltimaDeclaracion(Lectura& l) {
    if (l.cancelado()) return;
    l.op.step([&] {
        if (l.colRegistros->Count() == 0) return;
        auto colValores = Collection::make();
        if (!booTratarDeclaracion(*l.colRegistros, *colValores, *l.colErrores, l.progreso,
                                  l.colectiva))
            l.fallo = true;
        else if (l.internet)
            l.colDatosInternet->Add(Variant(colValores));
    });
}

void clsMain::PresentarEnvio(Lectura& l) {
    // Filing is all or nothing: one failure during the reading and no return is presented.
    if (l.cancelado() || l.fallo) return;
    l.op.step([&] { l.progreso.curProgreso(Currency()); });
    if (l.internet && !booPresentarInternet(*l.colDatosInternet, *l.colErrores, l.documento,
                                            l.idioma, l.progreso))
        l.fallo = true;
}

// Works out how many returns arrived whole before the queue stopped, tells the user and leaves an
// entry. A negative count means that the queue did not stop the run.
void clsMain::AvisarDetenidaEnCola(Lectura& l) {
    const int32_t llegados = platform::print::printRunStoppedAfter();
    if (llegados < 0 || l.internet) return;
    int16_t ultima = 0;
    int32_t enCola = 0;
    for (const auto& [numero, documentos] : m_documentosTrasDeclaracion) {
        // Each pair holds a return's number and the run's documents up to its end, so the counts
        // never go down and the first one too high ends the search. With counts 2, 4 and 6 and 5
        // documents arrived, returns 1 and 2 are whole and the message says 2 of 3.
        if (documentos > llegados) break;
        ultima = numero;
        ++enCola;
    }
    std::string texto;
    l.op.step([&] {
        texto = text::Replace(mensaje(Principal::kDetenidaEnCola, "MEN"), "%1",
                              platform::print::printer().DeviceName());
        texto = text::Replace(texto, "%2", std::to_string(enCola));
        texto = text::Replace(texto, "%3", std::to_string(m_documentosTrasDeclaracion.size()));
        ui::MsgBox(texto, ui::vbExclamation);
    });
    l.op.step([&] {
        objGestorErrores->booActualizarColeccionErrores(ultima, Principal::kDetenidaEnCola, "MEN",
                                                        texto, kReferenciaProceso, *l.colErrores);
    });
    // Partial only if no step has failed, the warning and its entry included.
    l.parcial = l.op.ok();
}

void clsMain::GrabarErroresLectura(Lectura& l) {
    if (l.cancelado()) l.noRealizado = true;
    // One return left unprinted is enough to mark the whole run as not done.
    if (m_booNoImpreso) l.noRealizado = true;
    clsZR480::AsegurarFicheroPDF(strCarpetaCopias());
    l.op.step([&] {
        // Judged here, after cancellation and unprinted returns are known, so that the closing
        // entry, 209 or 210, agrees with them and comes last in the file.
        const bool mal = l.fallo || !l.op.ok() || l.noRealizado;
        entradaLectura(l, mal ? "210" : "209", "MEN", mensaje(mal ? "210" : "209", "MEN"), "");
    });
    // One step for each entry, and the collection counts from 1.
    for (int32_t i = 1; i <= l.colErrores->Count(); ++i)
        l.op.step([&] { objGestorErrores->booGrabarError(*l.colErrores->Item(i).toCollection()); });
    if (!l.cancelado())
        l.op.step(
            [&] { l.progreso.curProgreso(l.progreso.curProgreso() + Currency::fromLong(50)); });
}

void clsMain::FijarResultadoLectura(Lectura& l) {
    bool graves = false;
    // A "GRV" entry changes the result only together with a failure, as when a line before the
    // first "R01" is refused.
    for (int32_t i = 1; i <= l.colErrores->Count(); ++i)
        if (l.colErrores->Item(i).toCollection()->Item("TIPO").toString() == "GRV") graves = true;
    const bool fallido = l.fallo || !l.op.ok();
    // The order decides: a partial run also has fallo set, so it must be tested before the plain
    // failure or it would never be reported.
    if (l.noRealizado)
        m_enumResultado = Resultado::NoRealizado;
    else if (fallido && graves)
        m_enumResultado = Resultado::ConHallazgos;
    else if (l.parcial)
        m_enumResultado = Resultado::Parcial;
    else if (fallido)
        m_enumResultado = Resultado::Fallido;
    else
        m_enumResultado = Resultado::Realizado;
}

// Processes one return with a fresh clsZR480, so nothing held in that object passes to the next.
// With no records, or after a cancellation, it does nothing and this is not a failure.
bool clsMain::booTratarDeclaracion(const Collection& p_colRegistros, Collection& p_colValores,
                                   Collection& p_colErrores,
                                   korva::clsGestorProgreso& p_GestorProgreso,
                                   bool p_booColectiva) {
    bool fallo = false;
    Operation op("Tratar Declaración");
    clsZR480 declaracion;
    op.step([&] {
        // Plain pointers to objects that clsMain keeps; the return only borrows them while this
        // call lasts.
        declaracion.clsGestorObjetos = objGestorObjetos.get();
        declaracion.clsProcesadorFicheros = objProcesadorFicheros.get();
        declaracion.clsProcesadorPDF = objProcesadorPDF.get();
        declaracion.clsGestorParametros = objGestorParametros.get();
        declaracion.clsGestorXML = objGestorXML.get();
        declaracion.clsGestorErrores = objGestorErrores.get();
        declaracion.clsGestorMensajes = objGestorMensajes.get();
        declaracion.clsGestorProgreso = &p_GestorProgreso;
        declaracion.objBDLectura = &m_objBDLectura;
        declaracion.strCarpetaPrograma = platform::fs::programFolder();
        declaracion.strCarpetaCopias = strCarpetaCopias();
        declaracion.booColectiva = p_booColectiva;
        // One processor, a member of clsMain, serves all the returns and outlives each of them.
        declaracion.objProcesadorCompartido = &m_procesadorDeclaraciones;
    });
    if (p_colRegistros.Count() > 0 && !p_GestorProgreso.booCancelado()) {
        op.step([&] {
            ++m_intContadorDeclaraciones;
            intNumeroDeclaracionProceso(m_intContadorDeclaraciones);
            // Used when the return brings no reference of its own in its "R04" record: the twelfth
            // return becomes "REF0000012".
            std::string referencia = "REF" + platform::zeroPad(m_intContadorDeclaraciones, 7);
            p_GestorProgreso.strProcesoGeneral(mensaje("201", "MEN") + " " +
                                               std::to_string(m_intContadorDeclaraciones));
            declaracion.intNumeroDeclaracionProceso(m_intContadorDeclaraciones);
            const std::string ref =
                declaracion.strReferenciaDeclaracion(p_colRegistros, "R04", "REFERENCIA");
            if (!text::Trim(ref).empty()) referencia = ref;
            // The return takes its records away as it loads them: it gets its own list.
            Collection registros;
            for (int32_t i = 1; i <= p_colRegistros.Count(); ++i)
                registros.Add(p_colRegistros.Item(i));
            if (!declaracion.booProcesarDeclaracion(registros, p_colValores, p_colErrores,
                                                    referencia, p_GestorProgreso))
                fallo = true;
            if (declaracion.booNoImpresa()) m_booNoImpreso = true;
            // Noted after the processing, so that the count includes this return's documents;
            // refused returns are noted as well. AvisarDetenidaEnCola depends on these pairs being
            // in order.
            m_documentosTrasDeclaracion.emplace_back(m_intContadorDeclaraciones,
                                                     platform::print::printRunDocuments());
        });
    }
    op.step([&] { p_GestorProgreso.AtenderEventos(); });
    return !fallo && op.ok();
}

}  // namespace printdesk
}  // namespace korva

// clsMain: the reading of the data file, return by return, and the errors file of the run.
#include <fstream>

#include "catalog/clsgestorObjetos.h"
#include "ledger/clsProcesadorFicheros.h"
#include "notices/clsGestorProgreso.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/core/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/clsGestorMensajes.h"
#include "printdesk/clsGestorParametros.h"
#include "printdesk/clsMain.h"
#include "printdesk/clsZR480.h"

namespace korva::inline printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Currency;
using platform::Operation;
using platform::Variant;

namespace {
constexpr const char* kReferenciaProceso = "----------";
}

bool clsMain::booLeerFicheroDatos(korva::clsGestorProgreso& p_GestorProgreso) {
    bool fallo = false;
    bool noRealizado = false;
    Operation op("Leer Fichero de Datos");
    auto colDatosInternet = Collection::make();
    auto colErrores = Collection::make();
    auto colRegistros = Collection::make();
    auto& par = *objGestorParametros;
    std::string datos, idioma;
    auto cancelado = [&] { return p_GestorProgreso.booCancelado(); };
    auto entrada = [&](const std::string& p_strCodigo, const std::string& p_strTipo,
                       const std::string& p_strTexto, const std::string& p_strRef) {
        objGestorErrores->booActualizarColeccionErrores(0, p_strCodigo, p_strTipo, p_strTexto,
                                                        p_strRef, *colErrores);
    };
    op.step([&] {
        datos = par.strParametro("F_DATOS");
        idioma = par.strParametro("IDIOMA");
    });
    op.step([&] {
        const auto& v = versionPrograma();
        std::string titulo = "Oskariko Valdo Konseria (2009) V." + std::to_string(v.lngMayor) +
                             "." + std::to_string(v.lngMenor);
        if (v.lngRevision > 0) titulo += "." + std::to_string(v.lngRevision);
        p_GestorProgreso.strIdioma(idioma);
        p_GestorProgreso.strTituloProceso(titulo);
        p_GestorProgreso.strIconoAplicacion(platform::fs::programFolder() + "/kvo.ico");
        p_GestorProgreso.strMensajeCancelacion(mensaje("112", "MEN"));
        p_GestorProgreso.curProgreso(Currency());
        p_GestorProgreso.Mostrar();
    });
    if (!op.ok()) fallo = true;
    std::ifstream fichero;
    op.step([&] {
        fichero.open(datos, std::ios::binary);
        if (!fichero)
            throw platform::RuntimeError(53, "No se encuentra el archivo '" + datos + "'.");
    });
    op.step([&] {
        entrada("094", "MEN",
                mensaje("094", "MEN") + " " + platform::now().toString() + " " + datos,
                kReferenciaProceso);
    });
    if (!op.ok()) fallo = true;
    bool colectiva = false;
    std::string documento;
    const bool internet = !text::Trim(par.strParametro("F_INTERNET")).empty();
    const bool ascii = text::UCase(par.strParametro("TIPO_CARACTERES")) == "ASCII";
    // A filing run replaces the file under its name: a file of an earlier run must not pass
    // for this run's when this one makes none.
    if (internet && !fallo)
        op.step([&] {
            const std::string envio = par.strParametro("F_INTERNET");
            if (platform::fs::fileExists(envio)) platform::fs::Kill(envio);
        });
    // Every return of the run goes to the printer as part of one print run, so that a file
    // printer gathers them all, in order, in one file.
    platform::print::PrintRun tanda;
    int32_t numeroLinea = 0;
    std::string bytes;
    while (!fallo && fichero && !cancelado() && std::getline(fichero, bytes)) {
        op.step([&] {
            ++numeroLinea;
            if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
            std::string linea = text::fromAnsi(bytes);
            if (ascii) linea = FuncionesBasicas::strOemToAnsi(linea);
            if (!FuncionesBasicas::booConvertirHOST(linea)) {
                fallo = true;
                return;
            }
            if (alLeerLinea) alLeerLinea(numeroLinea);
            if (text::Trim(linea).empty()) return;
            const std::string tipo =
                objProcesadorFicheros->strFTO_ExtraerCampo(linea, "TIPO_REG", "", 0, "");
            if (tipo == "R01") {
                colectiva = colRegistros->Count() > 0;
                documento = text::Mid(linea, 4, 3);
                if (colRegistros->Count() > 0) {
                    auto colValores = Collection::make();
                    if (!booTratarDeclaracion(*colRegistros, *colValores, *colErrores,
                                              p_GestorProgreso, colectiva)) {
                        if (internet) fallo = true;
                    } else if (colValores->Count() > 0) {
                        colDatosInternet->Add(Variant(colValores));
                    }
                }
                while (colRegistros->Count() > 0) colRegistros->Remove(1);
                // A filing run stops at its first refused return: the record that began the
                // next one is not kept, or it would be processed alone after the loop.
                if (fallo) return;
            } else if (colRegistros->Count() == 0) {
                // A return begins with its "R01" record: a line before it belongs to no
                // return and is refused.
                entrada("051", "GRV",
                        mensaje("051", "GRV") + " (" + std::to_string(numeroLinea) + ")",
                        kReferenciaProceso);
                fallo = true;
                return;
            }
            colRegistros->Add(Variant(linea));
        });
        if (!op.ok()) fallo = true;
    }
    fichero.close();
    if (!cancelado()) {
        op.step([&] {
            if (colRegistros->Count() == 0) return;
            auto colValores = Collection::make();
            if (!booTratarDeclaracion(*colRegistros, *colValores, *colErrores, p_GestorProgreso,
                                      colectiva))
                fallo = true;
            else
                colDatosInternet->Add(Variant(colValores));
        });
    }
    if (!cancelado() && !fallo) {
        op.step([&] { p_GestorProgreso.curProgreso(Currency()); });
        if (internet && !booPresentarInternet(*colDatosInternet, *colErrores, documento, idioma,
                                              p_GestorProgreso))
            fallo = true;
    }
    if (!cancelado()) op.step([&] { p_GestorProgreso.strProcesoEnCurso(mensaje("114", "MEN")); });
    if (!tanda.end()) fallo = true;
    if (cancelado()) noRealizado = true;
    if (m_booNoImpreso) noRealizado = true;
    clsZR480::AsegurarFicheroPDF(platform::fs::programFolder());
    op.step([&] {
        const bool mal = fallo || !op.ok() || noRealizado;
        entrada(mal ? "210" : "209", "MEN", mensaje(mal ? "210" : "209", "MEN"), "");
    });
    for (int32_t i = 1; i <= colErrores->Count(); ++i)
        op.step([&] { objGestorErrores->booGrabarError(*colErrores->Item(i).toCollection()); });
    if (!cancelado())
        op.step([&] {
            p_GestorProgreso.curProgreso(p_GestorProgreso.curProgreso() + Currency::fromLong(50));
        });
    bool graves = false;
    for (int32_t i = 1; i <= colErrores->Count(); ++i)
        if (colErrores->Item(i).toCollection()->Item("TIPO").toString() == "GRV") graves = true;
    if (noRealizado)
        m_enumResultado = Resultado::NoRealizado;
    else if ((fallo || !op.ok()) && graves)
        m_enumResultado = Resultado::ConHallazgos;
    else if (fallo || !op.ok())
        m_enumResultado = Resultado::Fallido;
    else
        m_enumResultado = Resultado::Realizado;
    return !fallo && op.ok();
}

bool clsMain::booTratarDeclaracion(const Collection& p_colRegistros, Collection& p_colValores,
                                   Collection& p_colErrores,
                                   korva::clsGestorProgreso& p_GestorProgreso,
                                   bool p_booColectiva) {
    bool fallo = false;
    Operation op("Tratar Declaración");
    clsZR480 declaracion;
    op.step([&] {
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
        declaracion.booColectiva = p_booColectiva;
        declaracion.objProcesadorCompartido = &m_procesadorDeclaraciones;
    });
    if (p_colRegistros.Count() > 0 && !p_GestorProgreso.booCancelado()) {
        op.step([&] {
            ++m_intContadorDeclaraciones;
            intNumeroDeclaracionProceso(m_intContadorDeclaraciones);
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
        });
    }
    op.step([&] { p_GestorProgreso.AtenderEventos(); });
    return !fallo && op.ok();
}

}  // namespace korva::printdesk

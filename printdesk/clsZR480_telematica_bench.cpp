// A filing run of 101 returns (the data file read, every return checked, loaded, given its
// barcode and its interested party's printed pages, the returns checked together, the
// filing file written and compressed, and its summary sheet printed to a PDF file), and the
// filing file alone made from 101 loaded returns (each added to the writer, the returns
// checked together, the file written), against writing the same enveloped bytes to a file
// and compressing them into the same ZIP.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bridge/clsCompresorZip.h"
#include "catalog/clsgestorObjetos.h"
#include "common/KVX_FIC.h"
#include "ledger/clsProcesadorFicheros.h"
#include "markup/clsGestor_XML.h"
#include "notices/clsGestorProgreso.h"
#include "platform/core/currency.h"
#include "platform/db/database.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/ui/messagebox.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsMain.h"
#include "printdesk/clsZR480.h"
#include "printdesk/print_run_bench.h"

namespace {

namespace fs = std::filesystem;
namespace print = korva::platform::print;
using korva::platform::Collection;
using korva::platform::Variant;

constexpr int kDeclaraciones = 101;

// A tax id of its own for every return, with its check letter.
std::string nif(int i) {
    const int numero = 10000000 + i;
    return std::to_string(numero) + "TRWAGMYFPDXBNJZSQVHLCKE"[numero % 23];
}

struct Banco : korva::bench::CarpetaImpresion {
    std::string parametros, envio, sobre;
    bool ok = false;

    Banco() : CarpetaImpresion("clsZR480_telematica_bench", "korvimdesk_envio_") {
        escribirDatos();
        korva::platform::fs::setProgramFolder((carpeta / "MODIMP").string());
        print::installSystemPrinters();
        print::setPdfOutputFile((carpeta / "hoja.pdf").string());
        // One run first: the enveloped bytes it keeps are the anchor's bytes.
        ok = ejecutar();
        const fs::path kvonet = carpeta / "MODIMP" / "KVONET.TXT";
        sobre = (carpeta / "RETENCIONES_110.tmp").string();
        if (ok && fs::exists(kvonet)) fs::copy_file(kvonet, sobre);
    }

    bool ejecutar() {
        korva::printdesk::clsMain run(*db, parametros);
        korva::clsGestorProgreso progreso;
        run.booRealizarDeclaraciones(progreso);
        return run.enumResultado() == korva::printdesk::clsMain::Resultado::Realizado;
    }

    // The data file of 101 returns of different declarants and the run's parameter file.
    void escribirDatos() {
        korva::clsgestorObjetos objetos;
        korva::clsProcesadorFicheros motor;
        objetos.booCargarGestorObjetos(*db, "MI_OBJETOS");
        motor.booFormatos_Cargar(*db, "MI_FORMATO_ENTRADA");
        std::ofstream f(carpeta / "datos.txt", std::ios::binary);
        for (int i = 0; i < kDeclaraciones; ++i) {
            Collection o;
            korva::printdesk::clsDeclaracion110 d;
            d.booNuevo(objetos, o);
            auto asignar = [&](const char* obj, const char* p, Variant v) {
                objetos.AsignarValor(obj, p, v, *o.Item(obj).toCollection());
            };
            asignar("DECLARANTE", "NIF", nif(i));
            asignar("DECLARANTE", "NOMBRE", "DECLARANTE NUMERO " + std::to_string(i));
            asignar("DEC110", "MODELO", std::string("110"));
            asignar("DEC110", "EJERCICIO", 2009);
            asignar("DEC110", "PERIODO", std::string("1T"));
            asignar("DECLARANTE", "ACT_CLA", std::string("1"));
            asignar("DECLARANTE", "ACT_EPI", std::string("501"));
            asignar("OTROS", "LOCALIDAD", std::string("BILBAO"));
            asignar("OTROS", "DIA", std::string("15"));
            asignar("OTROS", "MES", std::string("Enero"));
            asignar("OTROS", "ANYO", std::string("2009"));
            Collection mac;
            for (const char* obj : {"DECLARANTE", "DEC110", "OTROS"})
                objetos.booObtenerMAC_FIC(*o.Item(obj).toCollection(), obj, mac, false);
            for (const char* tipo : {"R01", "R02", "R03", "R04", "R05", "R06"})
                f << motor.strGenerarRegistro(tipo, mac) << "\r\n";
            // One row of boxes of its own amounts (perceivers, paid, withheld), its totals
            // and the tax due, so that every return passes the checks.
            const auto pagado = korva::platform::Currency::fromLong(1000000 + i * 100);
            const auto retenido = korva::platform::Currency::fromLong(150000 + i * 15);
            auto casilla = [&](const char* tipo, int partida, Variant valor) {
                Collection v;
                v.Add(Variant(std::string(tipo)));
                v.Add(Variant(partida));
                v.Add(Variant(std::string("+")));
                v.Add(valor);
                f << motor.strCOL_FTO(tipo, v) << "\r\n";
            };
            casilla("P00N0", 1, Variant(int32_t(3)));
            casilla("P00IM", 12, Variant(pagado));
            casilla("P00IM", 23, Variant(retenido));
            casilla("P00N0", 34, Variant(int32_t(3)));
            casilla("P00IM", 35, Variant(pagado));
            casilla("P00IM", 36, Variant(retenido));
            casilla("P00IM", 39, Variant(retenido));
        }
        envio = (carpeta / "RETENCIONES.110").string();
        parametros = (carpeta / "par.txt").string();
        std::ofstream(parametros, std::ios::binary)
            << "[Parametros]\r\nFICHERODATOS=" << (carpeta / "datos.txt").string()
            << "\r\nFICHEROERRORES=" << (carpeta / "err.txt").string()
            << "\r\nFICHEROINTERNET=" << envio << "\r\nIMPRESORA=" << print::pdfPrinterName()
            << "\r\nKVO=S\r\nIDIOMA=C\r\n";
    }
};

Banco& banco() {
    static Banco b;
    return b;
}

void BM_Korvimdesk_Internet_101Declaraciones(benchmark::State& state) {
    Banco& b = banco();
    if (!b.ok) state.SkipWithError("the filing run failed");
    for (auto _ : state) {
        if (!b.ejecutar()) state.SkipWithError("the filing run failed");
    }
    state.SetItemsProcessed(state.iterations() * kDeclaraciones);
    state.counters["bytes"] = static_cast<double>(fs::file_size(b.envio));
}

// The filing file alone: 101 loaded returns, each with the print records of its page.
void BM_FicheroInternet_101Declaraciones(benchmark::State& state) {
    Banco& b = banco();
    korva::clsgestorObjetos objetos;
    objetos.booCargarGestorObjetos(*b.db, "MI_OBJETOS");
    korva::printdesk::ClsGestorErrores errores;
    errores.booInicializar(*b.db, "MI_FORMATO_LOG");
    auto reunidas = Collection::make();
    for (int i = 0; i < kDeclaraciones; ++i) {
        auto o = Collection::make();
        korva::printdesk::clsDeclaracion110().booNuevo(objetos, *o);
        auto asignar = [&](const char* obj, const char* p, Variant v) {
            objetos.AsignarValor(obj, p, v, *o->Item(obj).toCollection());
        };
        asignar("DECLARANTE", "NIF", nif(i));
        asignar("DECLARANTE", "NOMBRE", "DECLARANTE NUMERO " + std::to_string(i));
        asignar("XMLIMP", "XML_MODELO", std::string("110"));
        asignar("XMLIMP", "XML_EJERCICIO", std::string("2009"));
        asignar("XMLIMP", "XML_PERIODO", std::string("1T"));
        asignar("XMLIMP", "XML_NIF", nif(i));
        reunidas->Add(Variant(o));
    }
    std::string pagina =
        "DOC: CODIGO_APLICACION='Korvimdesk' TIPO_EJEMPLAR='I'\r\n"
        "PAG: COD_PAGINA='110I' NUM_CAMPOS='60' NUM_HOJA='1' GRUPO='110I'\r\n";
    for (int k = 0; k < 60; ++k)
        pagina += "CAM: PX='" + std::to_string(900 + k * 10) + "' PY='2250' VALOR='" +
                  std::to_string(1000000 + k) + "' TIPO='TXT'\r\n";
    // The print records of the return's page (its document, the page with its group, its
    // boxes), put in place as a print run does: copied from the print file its document wrote.
    const std::string paginaImpresa = (b.carpeta / "PAGINA.DOC").string();
    korva::platform::fs::writeBytes(paginaImpresa, pagina);
    Collection pdf;
    pdf.Add(Variant(std::string(600, 'P')));
    auto& cajas = korva::platform::ui::installScriptedSink();
    for (auto _ : state) {
        korva::clsGestor_XML xml;
        xml.strKVONET = (b.carpeta / "KVONET_FICHERO.TXT").string();
        xml.lngMaxDeclaraciones = 101;
        xml.lngMaxTamaño = 2000000;
        xml.booCargarFormato(*b.db, "MI_FORMATO_XML");
        korva::printdesk::clsZR480 envio;
        envio.clsGestorObjetos = &objetos;
        envio.clsGestorErrores = &errores;
        envio.clsGestorXML = &xml;
        for (int32_t i = 1; i <= reunidas->Count(); ++i) {
            std::string impresos;
            envio.booAcumularDeclaracionInternet(*reunidas->Item(i).toCollection(), pdf, impresos);
            if (!korva::KVX_FIC::booCopiarFichero(paginaImpresa, impresos))
                state.SkipWithError("the print records were not copied");
        }
        Collection colErrores, colXML;
        std::string fichero = (b.carpeta / "SOLO.110").string();
        envio.intNumeroDeclaracionProceso(kDeclaraciones);
        if (!envio.booValidarModeloEjercicioPeriodoXML(*reunidas, colErrores, colXML) ||
            !envio.booGenerarFicheroInternet(fichero, *reunidas, colErrores, colXML))
            state.SkipWithError("the filing file was not written");
    }
    if (!cajas.shown().empty()) state.SkipWithError("the filing file showed messages");
    state.SetItemsProcessed(state.iterations() * kDeclaraciones);
}

void BM_MismosBytes_y_Zip(benchmark::State& state) {
    Banco& b = banco();
    const std::string bytes = korva::platform::fs::readBytes(b.sobre);
    const std::string zip = (b.carpeta / "directo.110").string();
    for (auto _ : state) {
        korva::platform::fs::writeBytes(b.sobre, bytes);
        korva::clsCompresorZip compresor;
        compresor.AddFile(b.sobre);
        if (!compresor.booComprimir(zip)) state.SkipWithError("no ZIP");
    }
    state.SetItemsProcessed(state.iterations() * kDeclaraciones);
    state.counters["bytes"] = static_cast<double>(fs::file_size(zip));
}

BENCHMARK(BM_Korvimdesk_Internet_101Declaraciones)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FicheroInternet_101Declaraciones)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MismosBytes_y_Zip)->Unit(benchmark::kMillisecond);

}  // namespace

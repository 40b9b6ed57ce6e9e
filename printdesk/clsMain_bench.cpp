// A print run of 100 returns to a PDF file (the data file read, every return checked,
// loaded, given its barcode and printed: the administration page and one interested copy),
// against drawing the same 200 pages with bare QPainter on QPdfWriter, in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <filesystem>
#include <fstream>
#include <memory>

#include "catalog/clsgestorObjetos.h"
#include "ledger/clsProcesadorFicheros.h"
#include "notices/clsGestorProgreso.h"
#include "platform/db/database.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/ui/messagebox.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsMain.h"
#include "printdesk/print_run_bench.h"
#include "render/model/pdf_anchor_bench.h"

namespace {

namespace fs = std::filesystem;
namespace print = korva::platform::print;
using korva::platform::Collection;
using korva::platform::Variant;

constexpr int kDeclaraciones = 100;

struct Banco : korva::bench::CarpetaImpresion {
    std::string parametros;
    // The texts of one printed page with their positions in twips.
    std::vector<korva::bench::ValorPagina> valores;
    std::string fondo;

    Banco() : CarpetaImpresion("clsMain_bench", "korvimdesk_bench_") {
        escribirDatos();
        fondo = (wmf / "110A_CAS.SVG").string();
        korva::platform::fs::setProgramFolder((carpeta / "MODIMP").string());
        print::installSystemPrinters();
    }

    // The data file of 100 returns and the run's parameter file.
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
            asignar("DECLARANTE", "NIF", std::string("12345678Z"));
            asignar("DECLARANTE", "NOMBRE", "DECLARANTE NUMERO " + std::to_string(i));
            asignar("DECLARANTE", "ACT_CLA", std::string("1"));
            asignar("DECLARANTE", "ACT_EPI", std::string("501"));
            asignar("OTROS", "LOCALIDAD", std::string("BILBAO"));
            asignar("OTROS", "DIA", std::string("15"));
            asignar("OTROS", "MES", std::string("Enero"));
            asignar("OTROS", "ANYO", std::string("2009"));
            asignar("DEC110", "MODELO", std::string("110"));
            asignar("DEC110", "EJERCICIO", 2009);
            asignar("DEC110", "PERIODO", std::string("1T"));
            Collection mac;
            for (const char* obj : {"DECLARANTE", "DEC110", "OTROS"})
                objetos.booObtenerMAC_FIC(*o.Item(obj).toCollection(), obj, mac, false);
            for (const char* tipo : {"R01", "R02", "R03", "R04", "R05", "R06"})
                f << motor.strGenerarRegistro(tipo, mac) << "\r\n";
            // One row of boxes, the totals and the tax due, all of the same amount.
            for (int partida : {1, 34}) {
                Collection v;
                v.Add(Variant(std::string("P00N0")));
                v.Add(Variant(partida));
                v.Add(Variant(std::string("+")));
                v.Add(Variant(int32_t{1}));
                f << motor.strCOL_FTO("P00N0", v) << "\r\n";
            }
            for (int partida : {12, 23, 35, 36, 39}) {
                Collection v;
                v.Add(Variant(std::string("P00IM")));
                v.Add(Variant(partida));
                v.Add(Variant(std::string("+")));
                v.Add(Variant(korva::platform::Currency::fromLong(100000 + i)));
                f << motor.strCOL_FTO("P00IM", v) << "\r\n";
            }
            if (i == 0) {
                Collection imp;
                d.booObtenerMAC_IMP(objetos, o, imp, false);
                for (int32_t k = 1; k <= imp.Count(); ++k)
                    valores.push_back(
                        {900 + (k % 10) * 1000, 2250 + (k / 10) * 500, imp.Item(k).toString()});
            }
        }
        parametros = (carpeta / "par.txt").string();
        std::ofstream(parametros, std::ios::binary)
            << "[Parametros]\r\nFICHERODATOS=" << (carpeta / "datos.txt").string()
            << "\r\nFICHEROERRORES=" << (carpeta / "err.txt").string()
            << "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nSOLO_UN_DOC=X\r\nIMPRESORA="
            << print::pdfPrinterName() << "\r\nKVO=S\r\nIDIOMA=C\r\n";
    }
};

Banco& banco() {
    static Banco b;
    return b;
}

void BM_Korvimdesk_100Declaraciones(benchmark::State& state) {
    Banco& b = banco();
    print::setPdfOutputFile((b.carpeta / "motor.pdf").string());
    for (auto _ : state) {
        korva::printdesk::clsMain run(*b.db, b.parametros);
        korva::clsGestorProgreso progreso;
        run.booRealizarDeclaraciones(progreso);
        if (run.enumResultado() != korva::printdesk::clsMain::Resultado::Realizado)
            state.SkipWithError("the run failed");
    }
    state.SetItemsProcessed(state.iterations() * kDeclaraciones);
}

void BM_QPainter_200Paginas(benchmark::State& state) {
    Banco& b = banco();
    QSvgRenderer svg(QString::fromStdString(b.fondo));
    for (auto _ : state) {
        // One document per return, as the run makes them.
        for (int i = 0; i < kDeclaraciones; ++i) {
            korva::bench::DibujarPaginasQPainter(
                QString::fromStdString((b.carpeta / "qpainter.pdf").string()), svg, b.valores, 2);
        }
    }
    state.SetItemsProcessed(state.iterations() * kDeclaraciones);
}

BENCHMARK(BM_Korvimdesk_100Declaraciones)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainter_200Paginas)->Unit(benchmark::kMillisecond);

}  // namespace

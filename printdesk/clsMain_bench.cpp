// A print run of 100 returns to one PDF file (the data file read, every return checked,
// loaded, given its barcode and printed: the administration page with its barcode and one
// interested copy), against the same output made directly: the data file read, the same 100
// barcodes encoded with libzint and the same 200 pages drawn with bare QPainter on one
// QPdfWriter. Before timing, the anchor's pages and barcodes are checked against the run's
// (the program stops when they differ).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "catalog/clsgestorObjetos.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/db/database.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/ui/messagebox.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsZR480.h"
#include "printdesk/print_run_bench.h"

namespace {

namespace fs = std::filesystem;
namespace print = korva::platform::print;
using korva::platform::Collection;
using korva::platform::Variant;

constexpr int kDeclaraciones = 100;

struct Banco : korva::bench::CarpetaImpresion {
    std::string datos;
    // The pages as the run drew them.
    std::vector<print::RecordedPage> paginas;

    Banco() : CarpetaImpresion("clsMain_bench", "korvimdesk_bench_") {
        escribirDatos();
        korva::platform::fs::setProgramFolder((carpeta / "MODIMP").string());
        paginas = grabar();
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
        }
        datos = (carpeta / "datos.txt").string();
        parametros = (carpeta / "par.txt").string();
        std::ofstream(parametros, std::ios::binary)
            << "[Parametros]\r\nFICHERODATOS=" << datos
            << "\r\nFICHEROERRORES=" << (carpeta / "err.txt").string()
            << "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nSOLO_UN_DOC=X\r\nIMPRESORA="
            << print::pdfPrinterName() << "\r\nKVO=S\r\nIDIOMA=C\r\n";
    }
};

Banco& banco() {
    static Banco b;
    return b;
}

// The file's size per page, in KB.
void TamanoPorPagina(benchmark::State& state, const fs::path& p_pdf) {
    state.counters["KB_por_pagina"] =
        double(fs::file_size(p_pdf)) / 1024.0 / korva::bench::ContarPaginasPdf(p_pdf.string());
}

void BM_Korvimdesk_100Declaraciones(benchmark::State& state) {
    Banco& b = banco();
    print::setPdfOutputFile((b.carpeta / "motor.pdf").string());
    for (auto _ : state) {
        if (!b.ejecutar()) state.SkipWithError("the run failed");
    }
    state.SetItemsProcessed(state.iterations() * kDeclaraciones);
    TamanoPorPagina(state, b.carpeta / "motor.pdf");
}

// The data file read, every return's barcode encoded and the pages drawn in one file.
void Ancla(Banco& b, korva::bench::CodigoZint& zint, const std::string& p_strPdf) {
    std::vector<std::string> lineas;
    {
        std::ifstream f(b.datos, std::ios::binary);
        for (std::string l; std::getline(f, l);) lineas.push_back(std::move(l));
    }
    benchmark::DoNotOptimize(lineas);
    std::vector<QImage> codigos;
    for (size_t i = 0; i < b.registros.size(); ++i)
        codigos.push_back(zint.Imagen(korva::bench::CargaCodigoBarras(b.registros[i]), i));
    korva::bench::DibujarGrabacion(QString::fromStdString(p_strPdf), b.paginas, codigos);
}

void BM_QPainter_200Paginas(benchmark::State& state) {
    using korva::bench::Abortar;
    Banco& b = banco();
    const std::string motor = (b.carpeta / "motor.pdf").string();
    const std::string ancla = (b.carpeta / "qpainter.pdf").string();
    // The run's file, the anchor's, and their pages and barcodes compared.
    print::setPdfOutputFile(motor);
    if (b.registros.size() != size_t(kDeclaraciones) || !b.ejecutar())
        Abortar("the print run failed");
    korva::bench::CodigoZint zint;
    zint.Preparar(b.registros);
    korva::bench::ComprobarCodigos(b.registros, zint, b.carpeta);
    Ancla(b, zint, ancla);
    const int paginas = korva::bench::ContarPaginasPdf(ancla);
    if (paginas != korva::bench::ContarPaginasPdf(motor) || size_t(paginas) != b.paginas.size())
        Abortar("the anchor drew " + std::to_string(paginas) + " pages, the run " +
                std::to_string(korva::bench::ContarPaginasPdf(motor)));
    size_t codigos = 0;
    for (const auto& p : b.paginas)
        for (const auto& e : p.items)
            if (e.kind == print::RecordedItem::Picture && !fs::exists(e.text)) ++codigos;
    if (codigos != b.registros.size())
        Abortar("the run printed " + std::to_string(codigos) + " barcodes for " +
                std::to_string(b.registros.size()) + " returns");
    for (auto _ : state) Ancla(b, zint, ancla);
    state.SetItemsProcessed(state.iterations() * kDeclaraciones);
    TamanoPorPagina(state, ancla);
}

// The print program run as a process on the first `state.range(0)` returns of the data file:
// its peak memory (MB_pico, resident), which stays the same whatever the number of pages.
void BM_Korvimdesk_Memoria(benchmark::State& state) {
    Banco& b = banco();
    const int declaraciones = int(state.range(0));
    const fs::path programa = b.carpeta / "MODIMP" / "Korvimdesk";
    // The staged program, beside the staged page images.
    if (!fs::exists(programa)) fs::copy_file(b.wmf.parent_path() / "Korvimdesk", programa);
    // Every return is 13 records of the data file.
    const std::string datos =
        (b.carpeta / ("datos" + std::to_string(declaraciones) + ".txt")).string();
    {
        std::ifstream in(b.datos, std::ios::binary);
        std::ofstream out(datos, std::ios::binary);
        std::string l;
        for (int i = 0; i < declaraciones * 13 && std::getline(in, l); ++i) out << l << "\n";
    }
    const std::string par = (b.carpeta / "par_memoria.txt").string();
    std::ofstream(par, std::ios::binary)
        << "[Parametros]\r\nFICHERODATOS=" << datos
        << "\r\nFICHEROERRORES=" << (b.carpeta / "err_memoria.txt").string()
        << "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nSOLO_UN_DOC=X\r\nIMPRESORA="
        << print::pdfPrinterName() << "\r\nKVO=S\r\nIDIOMA=C\r\n";
    const std::string pdf = "KORVA_PDF_SALIDA=" + (b.carpeta / "memoria.pdf").string();
    const std::string cajas = "KORVA_MENSAJES=" + (b.carpeta / "cajas.txt").string();
    const std::string usuario = "XDG_DATA_HOME=" + (b.carpeta / "usuario").string();
    std::vector<char*> entorno;
    for (char** e = environ; *e; ++e) entorno.push_back(*e);
    for (const std::string* v : {&pdf, &cajas, &usuario})
        entorno.push_back(const_cast<char*>(v->c_str()));
    entorno.push_back(nullptr);
    double pico = 0;
    for (auto _ : state) {
        std::string ruta = programa.string(), argumento = par;
        char* argv[] = {ruta.data(), argumento.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, ruta.c_str(), nullptr, nullptr, argv, entorno.data()) != 0) {
            state.SkipWithError("the print program did not start");
            return;
        }
        // The program's own peak (VmHWM of its memory since it started), read while it runs:
        // a spawned child's resource usage counts its parent's peak as well.
        int estado = 0;
        for (;;) {
            std::ifstream status("/proc/" + std::to_string(pid) + "/status");
            for (std::string l; std::getline(status, l);)
                if (l.rfind("VmHWM:", 0) == 0) pico = std::max(pico, std::stod(l.substr(6)) / 1024);
            const pid_t fin = ::waitpid(pid, &estado, WNOHANG);
            if (fin == pid) break;
            if (fin < 0) {
                state.SkipWithError("the print program was lost");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
            state.SkipWithError("the print program failed");
            return;
        }
    }
    state.counters["MB_pico"] = pico;
    state.counters["paginas"] =
        korva::bench::ContarPaginasPdf((b.carpeta / "memoria.pdf").string());
}

BENCHMARK(BM_Korvimdesk_100Declaraciones)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Korvimdesk_Memoria)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainter_200Paginas)->Unit(benchmark::kMillisecond);

}  // namespace

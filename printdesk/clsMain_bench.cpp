// A print run of 100 returns to one PDF file (the data file read, every return checked,
// loaded, given its barcode and printed: the administration page with its barcode and one
// interested copy), against the same output made directly: the data file read, the same 100
// barcodes encoded with libzint and the same 200 pages drawn with bare QPainter on one
// QPdfWriter. Before timing, the anchor's pages and barcodes are checked against the run's
// (the program stops when they differ). The same run with a CUPS scheduler reachable (a private
// one, with one queue); the print program run as a process to a queue with a driver (cups-pdf),
// one job a return, against its run to the PDF file printer; and the print program's peak memory,
// time and bytes from 10 to 10,000 returns.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "catalog/clsgestorObjetos.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/db/database.h"
#include "platform/fs/folders.h"
#include "platform/fs/process.h"
#include "platform/print/printer.h"
#include "platform/ui/messagebox.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsZR480.h"
#include "printdesk/print_run_bench.h"
#include "testing/cups_scheduler.h"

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

// The run of BM_Korvimdesk_100Declaraciones with a scheduler reachable: the printers are
// listed once in the run, so that it takes as long (1.1 times at most).
void BM_Korvimdesk_100Declaraciones_Cups(benchmark::State& state) {
    Banco& b = banco();
    korva::testing::PrivateCupsScheduler cups("KorvaBanco");
    if (!cups.error.empty()) {
        state.SkipWithError(cups.error.c_str());
        return;
    }
    print::setPdfOutputFile((b.carpeta / "motor_cups.pdf").string());
    for (auto _ : state) {
        if (!b.ejecutar()) state.SkipWithError("the run failed");
    }
    state.SetItemsProcessed(state.iterations() * kDeclaraciones);
}

// The print program as a process: the staged program in the benchmark's folder, beside the
// staged page images, with the module that writes its PDF documents and the pictures in the
// main program's folder, as an installation has them; its boxes go to a file, the user's data
// folder is the benchmark's.
struct ProgramaImpresion {
    fs::path programa;
    std::vector<std::string> variables;

    explicit ProgramaImpresion(Banco& b) : programa(b.carpeta / "MODIMP" / "Korvimdesk") {
        const fs::path etapa = b.wmf.parent_path();
        if (!fs::exists(programa)) fs::copy_file(etapa / "Korvimdesk", programa);
        const fs::path modulo = b.carpeta / "korva_pdf.so";
        if (!fs::exists(modulo)) fs::copy_file(etapa.parent_path() / "korva_pdf.so", modulo);
        if (!fs::exists(b.carpeta / "images"))
            fs::copy(etapa.parent_path() / "images", b.carpeta / "images",
                     fs::copy_options::recursive);
        variables = {"KORVA_MENSAJES=" + (b.carpeta / "cajas.txt").string(),
                     "XDG_DATA_HOME=" + (b.carpeta / "usuario").string()};
    }

    // Runs it on the parameter file to its exit, with `p_extra` ("NAME=value") in its
    // environment over ours; `p_mientras` is called with its pid every 2 ms while it runs.
    // The seconds it took, or -1 (with the reason in `p_error`) when it did not end as done.
    double ejecutar(const std::string& p_strParametros, const std::vector<std::string>& p_extra,
                    std::string& p_error, const std::function<void(pid_t)>& p_mientras = {}) {
        std::vector<char*> entorno;
        for (char** e = environ; *e; ++e) entorno.push_back(*e);
        std::vector<std::string> propias = variables;
        propias.insert(propias.end(), p_extra.begin(), p_extra.end());
        for (std::string& v : propias) entorno.push_back(v.data());
        entorno.push_back(nullptr);
        std::string ruta = programa.string(), argumento = p_strParametros;
        char* argv[] = {ruta.data(), argumento.data(), nullptr};
        const auto inicio = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, ruta.c_str(), nullptr, nullptr, argv, entorno.data()) != 0) {
            p_error = "the print program did not start";
            return -1;
        }
        int estado = 0;
        for (;;) {
            if (p_mientras) p_mientras(pid);
            const pid_t fin = ::waitpid(pid, &estado, p_mientras ? WNOHANG : 0);
            if (fin == pid) break;
            if (fin < 0) {
                p_error = "the print program was lost";
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const double segundos =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
            p_error = "the print program failed";
            return -1;
        }
        return segundos;
    }
};

// The parameter file of a run of the 100 returns to a printer: the administration page and
// one interested copy of each return as one printer document.
std::string ParametrosImpresora(Banco& b, const std::string& p_strNombre,
                                const std::string& p_strDatos, const std::string& p_strImpresora) {
    const std::string par = (b.carpeta / (p_strNombre + ".txt")).string();
    std::ofstream(par, std::ios::binary)
        << "[Parametros]\r\nFICHERODATOS=" << p_strDatos
        << "\r\nFICHEROERRORES=" << (b.carpeta / ("err_" + p_strNombre + ".txt")).string()
        << "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nSOLO_UN_DOC=X\r\nIMPRESORA="
        << p_strImpresora << "\r\nKVO=S\r\nIDIOMA=C\r\n";
    return par;
}

// The smallest, middle and largest of the values, in milliseconds.
void Resumen(benchmark::State& state, const std::string& p_strNombre, std::vector<double> p_s) {
    std::sort(p_s.begin(), p_s.end());
    state.counters[p_strNombre + "_min_ms"] = p_s.front() * 1000;
    state.counters[p_strNombre + "_mediana_ms"] = p_s[p_s.size() / 2] * 1000;
    state.counters[p_strNombre + "_max_ms"] = p_s.back() * 1000;
}

// A run to a printer's queue takes at most this many times the run to the PDF file printer.
constexpr double kColaFrentePdf = 2;

// The print program run as a process on the 100 returns, to the program's exit, to the
// private scheduler's queue with a driver, as an office printer has one (cups-pdf and its PPD;
// one job a return, each the PDF file the PDF file printer would write of it) and, as its
// anchor, to the PDF file printer (one file). Every iteration runs both, each once the queue has
// done every job of the iteration before (the driver's work is the scheduler's, and goes on
// after the program's exit); the time is the queue's. The scheduler and its driver run on any
// of the machine's processors, as the system's do, also when the benchmark is given one
// (taskset), which the print program then has. The queue's median over the anchor's
// (veces_pdf) fails the benchmark above kColaFrentePdf: each page background is drawn, read and
// compressed once a run, whatever the number of jobs, the jobs are drawn together some tens of
// sheets at a time, so that what QPdfWriter writes once a file (its fonts) is made once for them,
// and the queue's attributes are asked once a run, not once a job. peticiones_cola counts the
// requests the scheduler answered for a run (its access log).
void BM_Korvimdesk_100Declaraciones_Cola(benchmark::State& state) {
    Banco& b = banco();
    korva::testing::PrivateCupsScheduler::Options opciones;
    opciones.driver = true;
    opciones.maxJobs = -1;
    korva::testing::PrivateCupsScheduler cups("KorvaBanco", opciones);
    if (!cups.error.empty()) {
        state.SkipWithError(cups.error.c_str());
        return;
    }
    ProgramaImpresion programa(b);
    const std::string pdf = ParametrosImpresora(b, "par_pdf", b.datos, print::pdfPrinterName());
    const std::string cola = ParametrosImpresora(b, "par_cola", b.datos, "KorvaBanco");
    const std::vector<std::string> salida = {"KORVA_PDF_SALIDA=" +
                                             (b.carpeta / "proceso.pdf").string()};
    std::vector<double> tiemposPdf, tiemposCola, peticiones;
    std::string error;
    for (auto _ : state) {
        if (!cups.waitUntilDone()) korva::bench::Abortar("the queue does not get its jobs done");
        const double tPdf = programa.ejecutar(pdf, salida, error);
        const int antes = cups.jobs();
        const int peticionesAntes = cups.requests();
        const double tCola = programa.ejecutar(cola, {}, error);
        const int peticionesRun = cups.requests() - peticionesAntes;
        if (tPdf < 0 || tCola < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (cups.jobs() - antes != kDeclaraciones)
            korva::bench::Abortar("the queue took " + std::to_string(cups.jobs() - antes) +
                                  " jobs for " + std::to_string(kDeclaraciones) + " returns");
        state.SetIterationTime(tCola);
        tiemposPdf.push_back(tPdf);
        tiemposCola.push_back(tCola);
        peticiones.push_back(peticionesRun);
    }
    if (!cups.waitUntilDone() || cups.pdfs() != kDeclaraciones * int(tiemposCola.size()))
        korva::bench::Abortar("the driver wrote " + std::to_string(cups.pdfs()) +
                              " PDF files for " +
                              std::to_string(kDeclaraciones * tiemposCola.size()) + " jobs");
    Resumen(state, "pdf", tiemposPdf);
    Resumen(state, "cola", tiemposCola);
    std::sort(peticiones.begin(), peticiones.end());
    state.counters["peticiones_cola"] = peticiones[peticiones.size() / 2];
    const double veces = state.counters["cola_mediana_ms"] / state.counters["pdf_mediana_ms"];
    state.counters["veces_pdf"] = veces;
    if (veces > kColaFrentePdf) {
        std::string motivo = "the queue's run takes " + std::to_string(veces) +
                             " times the PDF printer's, above " + std::to_string(kColaFrentePdf);
        for (const char* c : {"pdf_min_ms", "pdf_mediana_ms", "pdf_max_ms", "cola_min_ms",
                              "cola_mediana_ms", "cola_max_ms", "peticiones_cola"})
            motivo += std::string(", ") + c + " " + std::to_string(int(state.counters[c]));
        state.SkipWithError(motivo.c_str());
    }
}

// The print program's peak resident memory stays at this whatever the number of pages.
constexpr double kMemoriaMaxima = 60;  // MiB

// The print program run as a process on a data file of `state.range(0)` returns (the 100
// returns of the data file over and over): its peak memory (MB_pico, resident, MiB), which stays
// the same whatever the number of pages and fails the benchmark above kMemoriaMaxima, and its
// time and bytes a return, which stay the same too.
void BM_Korvimdesk_Memoria(benchmark::State& state) {
    Banco& b = banco();
    const int declaraciones = int(state.range(0));
    ProgramaImpresion programa(b);
    // Every return is 13 records of the data file.
    const std::string datos =
        (b.carpeta / ("datos" + std::to_string(declaraciones) + ".txt")).string();
    {
        std::vector<std::string> lineas;
        std::ifstream in(b.datos, std::ios::binary);
        for (std::string l; std::getline(in, l);) lineas.push_back(std::move(l));
        std::ofstream out(datos, std::ios::binary);
        for (size_t i = 0; i < size_t(declaraciones) * 13; ++i)
            out << lineas[i % lineas.size()] << "\n";
    }
    const std::string par = ParametrosImpresora(b, "par_memoria", datos, print::pdfPrinterName());
    const fs::path salida = b.carpeta / "memoria.pdf";
    double pico = 0, segundos = 0;
    std::string error;
    for (auto _ : state) {
        // The program's own peak (VmHWM of its memory since it started), read while it runs:
        // a spawned child's resource usage counts its parent's peak as well.
        const double t =
            programa.ejecutar(par, {"KORVA_PDF_SALIDA=" + salida.string()}, error, [&](pid_t pid) {
                std::ifstream status("/proc/" + std::to_string(pid) + "/status");
                for (std::string l; std::getline(status, l);)
                    if (l.rfind("VmHWM:", 0) == 0)
                        pico = std::max(pico, std::stod(l.substr(6)) / 1024);
            });
        if (t < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        segundos += t;
    }
    const double n = double(declaraciones) * double(state.iterations());
    state.counters["MB_pico"] = pico;
    state.counters["ms_por_declaracion"] = segundos * 1000 / n;
    state.counters["KB_por_declaracion"] = double(fs::file_size(salida)) / 1024 / declaraciones;
    state.counters["paginas"] = korva::bench::ContarPaginasPdf(salida.string());
    if (pico > kMemoriaMaxima) {
        const std::string motivo = "peak resident memory " + std::to_string(pico) + " MiB, above " +
                                   std::to_string(kMemoriaMaxima) + " MiB";
        state.SkipWithError(motivo.c_str());
    }
}

BENCHMARK(BM_Korvimdesk_100Declaraciones)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Korvimdesk_100Declaraciones_Cups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Korvimdesk_100Declaraciones_Cola)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Korvimdesk_Memoria)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainter_200Paginas)->Unit(benchmark::kMillisecond);

}  // namespace

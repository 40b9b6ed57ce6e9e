// A print run of 100 returns to one PDF file (the data file read, every return checked,
// loaded, given its barcode and printed: the administration page with its barcode and one
// interested copy), against the same output made directly: the data file read, the same 100
// barcodes encoded with libzint and the same 200 pages drawn with bare QPainter on one
// QPdfWriter. Before timing, the anchor's pages and barcodes are checked against the run's
// (the program stops when they differ). The same run with a CUPS scheduler reachable (a private
// one, with one queue), and the print program's peak memory, time and bytes from 10 to 10,000
// returns.
#include <benchmark/benchmark.h>
#include <cups/cups.h>
#include <signal.h>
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
#include "platform/fs/process.h"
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

// A CUPS scheduler of the benchmark's own (its configuration, spool and socket in a folder in
// /tmp) with one queue, which the process's CUPS library is pointed at; for as long as the
// object lives. Needs root (the scheduler's own users and groups).
struct PlanificadorCups {
    fs::path raiz;
    std::string socket, error;
    korva::platform::fs::Process cupsd;

    PlanificadorCups() {
        char carpeta[] = "/tmp/korva-cups-bench-XXXXXX";
        if (geteuid() != 0 || !fs::exists("/usr/sbin/cupsd") || !mkdtemp(carpeta)) {
            error = "no CUPS scheduler can start here (it needs root and cupsd)";
            return;
        }
        raiz = carpeta;
        for (const char* sub : {"etc/ppd", "spool", "cache", "state", "tmp", "log"})
            fs::create_directories(raiz / sub);
        fs::permissions(raiz,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::permissions(raiz / "tmp", fs::perms::all | fs::perms::sticky_bit);
        socket = (raiz / "s").string();
        const std::string r = raiz.string();
        std::ofstream(raiz / "etc/cupsd.conf")
            << "Listen " << socket
            << "\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream(raiz / "etc/cups-files.conf")
            << "ServerRoot " << r << "/etc\nRequestRoot " << r << "/spool\nCacheDir " << r
            << "/cache\nStateDir " << r << "/state\nTempDir " << r << "/tmp\nErrorLog " << r
            << "/log/error_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
               "FileDevice Yes\nSystemGroup root\n";
        if (!cupsd.start("/usr/sbin/cupsd",
                         {"-f", "-c", r + "/etc/cupsd.conf", "-s", r + "/etc/cups-files.conf"})) {
            error = "cupsd did not start: " + cupsd.error();
            return;
        }
        // A queue the scheduler lists, once it answers on its socket.
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(socket) && cupsd.running() && std::chrono::steady_clock::now() < fin)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        while (korva::platform::fs::runAndWait(
                   "/usr/sbin/lpadmin",
                   {"-h", socket, "-p", "KorvaBanco", "-v", "file:///dev/null", "-E"}) != 0) {
            if (std::chrono::steady_clock::now() > fin || !cupsd.running()) {
                error = "the scheduler did not take a queue";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        setenv("CUPS_SERVER", socket.c_str(), 1);
        cupsSetServer(socket.c_str());
        print::installSystemPrinters();
    }
    ~PlanificadorCups() {
        if (!socket.empty()) {
            unsetenv("CUPS_SERVER");
            cupsSetServer(nullptr);
            print::installSystemPrinters();
        }
        if (cupsd.running()) {
            ::kill(cupsd.pid(), SIGTERM);
            cupsd.wait();
        }
        std::error_code ec;
        if (!raiz.empty()) fs::remove_all(raiz, ec);
    }
};

// The run of BM_Korvimdesk_100Declaraciones with a scheduler reachable: the printers are
// listed once in the run, so that it takes as long (1.1 times at most).
void BM_Korvimdesk_100Declaraciones_Cups(benchmark::State& state) {
    Banco& b = banco();
    PlanificadorCups cups;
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

// The print program's peak resident memory stays at this whatever the number of pages.
constexpr double kMemoriaMaxima = 60;  // MiB

// The print program run as a process on a data file of `state.range(0)` returns (the 100
// returns of the data file over and over): its peak memory (MB_pico, resident, MiB), which stays
// the same whatever the number of pages and fails the benchmark above kMemoriaMaxima, and its
// time and bytes a return, which stay the same too.
void BM_Korvimdesk_Memoria(benchmark::State& state) {
    Banco& b = banco();
    const int declaraciones = int(state.range(0));
    const fs::path programa = b.carpeta / "MODIMP" / "Korvimdesk";
    // The staged program, beside the staged page images, with the module that writes its PDF
    // documents in the main program's folder, as an installation has them.
    const fs::path etapa = b.wmf.parent_path();
    if (!fs::exists(programa)) fs::copy_file(etapa / "Korvimdesk", programa);
    const fs::path modulo = b.carpeta / "korva_pdf.so";
    if (!fs::exists(modulo)) fs::copy_file(etapa.parent_path() / "korva_pdf.so", modulo);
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
    const std::string par = (b.carpeta / "par_memoria.txt").string();
    std::ofstream(par, std::ios::binary)
        << "[Parametros]\r\nFICHERODATOS=" << datos
        << "\r\nFICHEROERRORES=" << (b.carpeta / "err_memoria.txt").string()
        << "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nSOLO_UN_DOC=X\r\nIMPRESORA="
        << print::pdfPrinterName() << "\r\nKVO=S\r\nIDIOMA=C\r\n";
    const fs::path salida = b.carpeta / "memoria.pdf";
    const std::string pdf = "KORVA_PDF_SALIDA=" + salida.string();
    const std::string cajas = "KORVA_MENSAJES=" + (b.carpeta / "cajas.txt").string();
    const std::string usuario = "XDG_DATA_HOME=" + (b.carpeta / "usuario").string();
    std::vector<char*> entorno;
    for (char** e = environ; *e; ++e) entorno.push_back(*e);
    for (const std::string* v : {&pdf, &cajas, &usuario})
        entorno.push_back(const_cast<char*>(v->c_str()));
    entorno.push_back(nullptr);
    double pico = 0, segundos = 0;
    for (auto _ : state) {
        std::string ruta = programa.string(), argumento = par;
        char* argv[] = {ruta.data(), argumento.data(), nullptr};
        const auto inicio = std::chrono::steady_clock::now();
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
        segundos +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
            state.SkipWithError("the print program failed");
            return;
        }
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
BENCHMARK(BM_Korvimdesk_Memoria)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainter_200Paginas)->Unit(benchmark::kMillisecond);

}  // namespace

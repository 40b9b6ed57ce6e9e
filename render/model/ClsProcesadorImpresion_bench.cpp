// 100 pages of a form 110 return drawn into a PDF by the print engine (definitions and
// backgrounds loaded once), against the same background (written once) and texts drawn with
// bare QPainter on QPdfWriter, in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <filesystem>
#include <memory>

#include "platform/db/database.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/ui/messagebox.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/pdf_anchor_bench.h"

namespace {

namespace fs = std::filesystem;
namespace print = korva::platform::print;
using korva::platform::Collection;

// Times two ways of writing the same pages to PDF, side by side. One shared Banco is built on
// first use, outside the timed loops: it opens a private copy of the database, loads the processor
// and makes up a value for each campo of page 110A. The engine benchmark then gets the raw data
// and works from the definitions, while the QPainter one gets positions and finished texts. Both
// count pages as items, so their rates compare directly.
constexpr int kPaginas = 100;

// Member order matters: members are destroyed in reverse, so loaded goes before the db it was
// started on, and app outlives them both.
struct Banco {
    std::unique_ptr<QApplication> app;
    fs::path carpeta, wmf;
    korva::platform::db::DatabasePtr db;
    korva::ClsProcesadorImpresion loaded;
    Collection datos;
    std::vector<korva::bench::ValorPagina> valores;
    std::string fondo;

    Banco() {
        // The 0 keeps a platform already set in the environment. This has to run before
        // QApplication is built, which is when Qt reads the variable.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // QApplication keeps references to argc and argv, so both are static and outlive it.
        static int argc = 1;
        static char nombre[] = "ClsProcesadorImpresion_bench";
        static char* argv[] = {nombre, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        korva::platform::ui::installScriptedSink();
        carpeta = fs::temp_directory_path() / ("impresion_bench_" + std::to_string(::getpid()));
        fs::create_directories(carpeta);
        const fs::path stage = fs::path(korva::platform::fs::programFolder()) / ".." / "stage";
        fs::copy_file(stage / "QM480R08.MDB", carpeta / "QM480R08.MDB",
                      fs::copy_options::overwrite_existing);
        wmf = stage / "MODIMP" / "_WMF";
        db = korva::platform::db::OpenDatabase((carpeta / "QM480R08.MDB").string(), false, true);
        loaded.booIniciar(*db, "C", "110", wmf.string(), "Korvimdesk", 1, 0, 0);
        auto campos = loaded.colCamposPagina("110A");
        for (auto& c : *campos) {
            auto campo = c.as<korva::clsCampoImpresion>();
            // Gives repeatable values below 9973: contador 12 gives 444, and 270 gives 9990 % 9973
            // = 17, stored under "K_270".
            const std::string valor = std::to_string(campo->lngContador * 37 % 9973);
            datos.Add(valor, "K_" + std::to_string(campo->lngContador));
            // Runs after the Add, so the campo's own value is already in datos.
            valores.push_back({campo->lngPx, campo->lngPy, campo->strValor(datos)});
        }
        fondo = (wmf / "110A_CAS.SVG").string();
        print::installSystemPrinters();
    }
    ~Banco() {
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }
};

Banco& banco() {
    static Banco b;
    return b;
}

void BM_Motor_100Paginas110(benchmark::State& state) {
    Banco& b = banco();
    const std::string pdf = (b.carpeta / "motor.pdf").string();
    for (auto _ : state) {
        print::setPdfOutputFile(pdf);
        // A fresh processor per iteration: copying and starting it are timed, loading the
        // definitions is not.
        auto pi = b.loaded.objProcesadorImpresion_ModoImpresion(print::pdfPrinterName());
        for (int i = 0; i < kPaginas; ++i) pi->ImprimirPagina(b.datos, "110A", "Mod. 110");
        pi->FinalizarDocumento();
    }
    state.SetItemsProcessed(state.iterations() * kPaginas);
}

void BM_QPainter_100Paginas110(benchmark::State& state) {
    Banco& b = banco();
    const QString pdf = QString::fromStdString((b.carpeta / "qpainter.pdf").string());
    // Parsed once before the loop, as the engine's definitions are.
    QSvgRenderer svg(QString::fromStdString(b.fondo));
    for (auto _ : state) korva::bench::DibujarPaginasQPainter(pdf, svg, b.valores, kPaginas);
    state.SetItemsProcessed(state.iterations() * kPaginas);
}

BENCHMARK(BM_Motor_100Paginas110)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainter_100Paginas110)->Unit(benchmark::kMillisecond);

}  // namespace

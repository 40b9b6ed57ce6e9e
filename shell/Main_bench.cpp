// The start-up, from the first step to the shown main window, on a data database of 0,
// 10,000 and 100,000 declarants (each with one return), beside the showing of a bare Qt
// window: the start-up should not grow with the user's data.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/clsGestorRed.h"
#include "platform/core/convert.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/ui/messagebox.h"
#include "shell/ClsConfInstalacion.h"
#include "shell/Main.h"
#include "shell/Mdi.h"

namespace korva {
namespace {

namespace fs = std::filesystem;

// A local installation, answered without windows.
class Local : public ClsConfInstalacion::Dialogos {
public:
    bool booInstalacionRed() override { return false; }
    bool booCarpetaRed(std::string&) override { return false; }
};

QApplication& app() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char nombre[] = "Main_bench";
    static char* argv[] = {nombre, nullptr};
    // Never destroyed: windows of the program may outlive the benchmarks.
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// The folder of the benchmark program itself, beside the staged program folder.
const std::string& carpetaBench() {
    static const std::string carpeta = platform::fs::programFolder();
    return carpeta;
}

void Cerrar() {
    QM480_MAIN::LiberarVentanaPrincipal();
    QM480_MAIN::LiberarObjetosGlobales();
    globals().objGestorRed.reset();
}

// A program folder copied from the staged one, with a data folder and user settings of its
// own, the data folder holding the declarants, after a first start (and the automatic copy
// it made).
struct Instalacion {
    fs::path raiz;
    std::string programa;

    explicit Instalacion(int32_t p_lngDeclarantes) {
        app();
        carpetaBench();
        // The first start's question about the previous year's data, which these folders do
        // not have: No.
        platform::ui::installScriptedSink().answer(platform::ui::vbNo);
        ClsConfInstalacion::setDialogos(std::make_shared<Local>());
        raiz = fs::temp_directory_path() / ("Main_bench_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(p_lngDeclarantes));
        std::error_code ec;
        fs::remove_all(raiz, ec);
        programa = (raiz / "Korva").string();
        fs::create_directories(programa);
        const fs::path stage = fs::path(carpetaBench()) / ".." / "stage";
        for (const auto& e : fs::directory_iterator(stage)) {
            const std::string nombre = e.path().filename().string();
            if (e.is_regular_file() && nombre != "Korvadesk" && !nombre.ends_with(".ldb"))
                fs::copy_file(e.path(), fs::path(programa) / nombre);
        }
        for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "KORVA_WINDIR", "KORVA_SYSDIR"}) {
            fs::create_directories(raiz / v);
            setenv(v, (raiz / v).c_str(), 1);
        }
        platform::fs::setProgramFolder(programa);
        QM480_MAIN::Main();
        Cerrar();
        const std::string bd = (raiz / "XDG_DATA_HOME" / "korva" / "QM480W08.MDB").string();
        {
            auto work = platform::db::OpenDatabase(bd, false, false);
            platform::db::Transaction alta(*work);
            for (int32_t i = 1; i <= p_lngDeclarantes; ++i) {
                const std::string nif = platform::zeroPad(i, 8) + "X";
                work->Execute(
                    "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO, PROVINCIA) VALUES (?, ?, "
                    "'BILBAO', 'BIZKAIA')",
                    {nif, "EMPRESA " + platform::zeroPad(i, 6)});
                work->Execute("INSERT INTO DECLARANTES (NIF) VALUES (?)", {nif});
                work->Execute(
                    "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES (?, "
                    "2009, '1T', ?)",
                    {nif, i});
            }
            alta.commit();
        }
        // The start after the data changed: it takes the copy that the next ones keep.
        QM480_MAIN::Main();
        Cerrar();
    }
    ~Instalacion() {
        Cerrar();
        std::error_code ec;
        fs::remove_all(raiz, ec);
    }
};

Instalacion& instalacion(int32_t p_lngDeclarantes) {
    // One installation at a time.
    static std::unique_ptr<Instalacion> hecha;
    static int32_t declarantes = -1;
    if (!hecha || declarantes != p_lngDeclarantes) {
        hecha.reset();
        hecha = std::make_unique<Instalacion>(p_lngDeclarantes);
        declarantes = p_lngDeclarantes;
    }
    platform::fs::setProgramFolder(hecha->programa);
    setenv("XDG_DATA_HOME", (hecha->raiz / "XDG_DATA_HOME").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (hecha->raiz / "XDG_CONFIG_HOME").c_str(), 1);
    return *hecha;
}

void BM_VentanaQt(benchmark::State& state) {
    app();
    for (auto _ : state) {
        QWidget w;
        w.resize(800, 600);
        w.show();
        QApplication::processEvents();
        w.close();
    }
}
BENCHMARK(BM_VentanaQt)->Unit(benchmark::kMillisecond);

void BM_Arranque(benchmark::State& state) {
    instalacion(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        QM480_MAIN::Main();
        // Shown: the shield window its first activation opens is not part of the start-up.
        if (!QM480_MAIN::frmPrincipal()) state.SkipWithError("the start-up failed");
        state.PauseTiming();
        Cerrar();
        state.ResumeTiming();
    }
    state.counters["declarantes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Arranque)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same start-up with the automatic copy taken at every start (the state of the last
// good copy forgotten before each), as it was before unchanged data was left alone.
void BM_ArranqueCopiandoSiempre(benchmark::State& state) {
    Instalacion& i = instalacion(static_cast<int32_t>(state.range(0)));
    const fs::path huella = i.raiz / "XDG_DATA_HOME" / "korva" / "QM480_2008.VUV.huella";
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        fs::remove(huella, ec);
        state.ResumeTiming();
        QM480_MAIN::Main();
        if (!QM480_MAIN::frmPrincipal()) state.SkipWithError("the start-up failed");
        state.PauseTiming();
        Cerrar();
        state.ResumeTiming();
    }
    state.counters["declarantes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ArranqueCopiandoSiempre)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korva

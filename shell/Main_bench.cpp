// The start of the main program as a user starts it: the program started as a process until
// its main window has been shown on the screen, on a data database of 0 and 100,000
// declarants (each with one return), beside the start of a bare Qt Widgets program that
// shows an empty main window of the same size and tells that moment the same way
// (VentanaQt, main_VentanaQt.cpp). Both are started in turns, so that both see the same
// machine and load; the counter "ratio" is the main program's median start over the bare
// program's. The starts are timed on the offscreen platform and, when Xvfb is installed, on
// an X server of the benchmark's own.
//
// Beside them, the start-up inside a running application, from the first step to the shown
// main window, on 0, 10,000 and 100,000 declarants: it should not grow with the user's data.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/clsGestorRed.h"
#include "platform/core/convert.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/fs/folders.h"
#include "platform/fs/process.h"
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

// A program folder copied from the staged one, programs included, with a data folder and
// user settings of its own, the data folder holding the declarants, after a first start
// (and the automatic copy it made).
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
        // The whole folder, as an installation has it (the pictures' folder too), without
        // the locks and backups of the build's own runs.
        const fs::path stage = fs::path(carpetaBench()) / ".." / "stage";
        for (const auto& e : fs::recursive_directory_iterator(stage)) {
            const std::string nombre = e.path().filename().string();
            const fs::path destino = fs::path(programa) / fs::relative(e.path(), stage);
            if (e.is_directory())
                fs::create_directories(destino);
            else if (e.is_regular_file() && !nombre.ends_with(".ldb") && !nombre.ends_with(".VUV"))
                fs::copy_file(e.path(), destino);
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

// --- starts of programs ---

// While it lives, the programs started get no error output (the platform plugins' notes
// would fill the benchmark's report).
class SinErrores {
public:
    SinErrores() : m_intGuardada(::dup(2)) {
        const int nulo = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nulo >= 0) {
            ::dup2(nulo, 2);
            ::close(nulo);
        }
    }
    ~SinErrores() {
        if (m_intGuardada >= 0) {
            ::dup2(m_intGuardada, 2);
            ::close(m_intGuardada);
        }
    }
    SinErrores(const SinErrores&) = delete;
    SinErrores& operator=(const SinErrores&) = delete;

private:
    int m_intGuardada;
};

// Where the started programs show their windows.
struct Pantalla {
    const char* plataforma;  // QT_QPA_PLATFORM
    std::string strDisplay;  // DISPLAY, for an X server
};

// An X server of the benchmark's own (Xvfb on a free display), while it lives.
class ServidorX {
public:
    static ServidorX* uno() {
        static std::unique_ptr<ServidorX> servidor = [] {
            std::unique_ptr<ServidorX> s(new ServidorX);
            return s->m_strDisplay.empty() ? nullptr : std::move(s);
        }();
        return servidor.get();
    }
    static std::string strPrograma() {
        const char* path = std::getenv("PATH");
        std::string resto = path ? path : "/usr/bin:/bin";
        size_t inicio = 0;
        while (inicio <= resto.size()) {
            const size_t fin = std::min(resto.find(':', inicio), resto.size());
            const fs::path p = fs::path(resto.substr(inicio, fin - inicio)) / "Xvfb";
            if (fin > inicio && ::access(p.c_str(), X_OK) == 0) return p.string();
            inicio = fin + 1;
        }
        return {};
    }
    ~ServidorX() {
        if (m_servidor.pid() > 0) {
            ::kill(m_servidor.pid(), SIGTERM);
            m_servidor.wait();
        }
    }
    const std::string& strDisplay() const { return m_strDisplay; }

private:
    ServidorX() {
        const std::string programa = strPrograma();
        int tubo[2];
        if (programa.empty() || ::pipe2(tubo, O_CLOEXEC) != 0) return;
        ::fcntl(tubo[1], F_SETFD, 0);
        // The server writes its display number to the pipe once it accepts connections.
        SinErrores sin;
        const bool arrancado =
            m_servidor.start(programa, {"-displayfd", std::to_string(tubo[1]), "-nolisten", "tcp",
                                        "-screen", "0", "1280x1024x24"});
        ::close(tubo[1]);
        std::string numero;
        char c;
        pollfd espera{tubo[0], POLLIN, 0};
        while (arrancado && ::poll(&espera, 1, 10000) > 0 && ::read(tubo[0], &c, 1) == 1 &&
               c != '\n')
            numero += c;
        ::close(tubo[0]);
        if (!numero.empty()) m_strDisplay = ":" + numero;
    }
    platform::fs::Process m_servidor;
    std::string m_strDisplay;
};

std::optional<Pantalla> pantalla(int64_t p_intPantalla) {
    if (p_intPantalla == 0) return Pantalla{"offscreen", {}};
    if (ServidorX* x = ServidorX::uno()) return Pantalla{"xcb", x->strDisplay()};
    return std::nullopt;
}

// The bare Qt program, beside the benchmark program.
std::string strVentanaQt() { return (fs::path(carpetaBench()) / "VentanaQt").string(); }

// One start of `p_strPrograma` until its main window has been shown: the seconds from the
// start to the program's notice (KORVA_AVISO_MOSTRADA). The program then closes itself
// (KORVA_CERRAR_AL_MOSTRAR), and its end is waited for outside the time. Nullopt, with the
// reason in `p_strError`, when the program did not show its window or ended badly.
std::optional<double> segundosHastaMostrada(const std::string& p_strPrograma,
                                            const Pantalla& p_pantalla, std::string& p_strError) {
    using reloj = std::chrono::steady_clock;
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) {
        p_strError = "pipe";
        return std::nullopt;
    }
    // Only the child's copy of the writing end stays open across its start.
    ::fcntl(tubo[1], F_SETFD, 0);
    setenv("KORVA_AVISO_MOSTRADA", std::to_string(tubo[1]).c_str(), 1);
    setenv("KORVA_CERRAR_AL_MOSTRAR", "1", 1);
    setenv("QT_QPA_PLATFORM", p_pantalla.plataforma, 1);
    const char* display = std::getenv("DISPLAY");
    const std::optional<std::string> displayPrevio =
        display ? std::optional<std::string>(display) : std::nullopt;
    if (!p_pantalla.strDisplay.empty()) setenv("DISPLAY", p_pantalla.strDisplay.c_str(), 1);
    platform::fs::Process programa;
    bool arrancado = false;
    auto inicio = reloj::now();
    {
        SinErrores sin;
        inicio = reloj::now();
        arrancado = programa.start(p_strPrograma);
    }
    ::close(tubo[1]);
    char c = 0;
    bool booAviso = false;
    if (arrancado) {
        pollfd espera{tubo[0], POLLIN, 0};
        booAviso = ::poll(&espera, 1, 120000) > 0 && ::read(tubo[0], &c, 1) == 1;
    }
    const auto fin = reloj::now();
    ::close(tubo[0]);
    unsetenv("KORVA_AVISO_MOSTRADA");
    unsetenv("KORVA_CERRAR_AL_MOSTRAR");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (displayPrevio)
        setenv("DISPLAY", displayPrevio->c_str(), 1);
    else
        unsetenv("DISPLAY");
    if (!arrancado) {
        p_strError = p_strPrograma + ": " + programa.error();
        return std::nullopt;
    }
    if (!booAviso) ::kill(programa.pid(), SIGKILL);
    const int rc = programa.wait();
    if (!booAviso || rc != 0) {
        p_strError = p_strPrograma +
                     (booAviso ? ": ended with " + std::to_string(rc) : ": no window was shown");
        return std::nullopt;
    }
    return std::chrono::duration<double>(fin - inicio).count();
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The bare Qt program alone. Argument: 0 offscreen, 1 Xvfb.
void BM_InicioVentanaQt(benchmark::State& state) {
    const std::optional<Pantalla> p = pantalla(state.range(0));
    if (!p) {
        state.SkipWithError("no X server");
        return;
    }
    for (auto _ : state) {
        std::string error;
        const std::optional<double> s = segundosHastaMostrada(strVentanaQt(), *p, error);
        if (!s) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(*s);
    }
}

// The main program, with the bare Qt program started in turns. Arguments: the declarants,
// then 0 offscreen or 1 Xvfb.
void BM_InicioKorvadesk(benchmark::State& state) {
    const std::optional<Pantalla> p = pantalla(state.range(1));
    if (!p) {
        state.SkipWithError("no X server");
        return;
    }
    const std::string programa =
        (fs::path(instalacion(static_cast<int32_t>(state.range(0))).programa) / "Korvadesk")
            .string();
    std::vector<double> korvadesk, qt;
    for (auto _ : state) {
        std::string error;
        const std::optional<double> anclaje = segundosHastaMostrada(strVentanaQt(), *p, error);
        const std::optional<double> s =
            anclaje ? segundosHastaMostrada(programa, *p, error) : std::nullopt;
        if (!s) {
            state.SkipWithError(error.c_str());
            return;
        }
        qt.push_back(*anclaje);
        korvadesk.push_back(*s);
        state.SetIterationTime(*s);
    }
    state.counters["declarantes"] = static_cast<double>(state.range(0));
    state.counters["ratio"] = mediana(korvadesk) / mediana(qt);
}

// Offscreen, and on Xvfb when it is installed.
void Pantallas(benchmark::internal::Benchmark* b, const std::vector<int64_t>& p_declarantes) {
    std::vector<int64_t> pantallas = {0};
    if (!ServidorX::strPrograma().empty()) pantallas.push_back(1);
    for (int64_t x : pantallas) {
        if (p_declarantes.empty()) b->Arg(x);
        for (int64_t d : p_declarantes) b->Args({d, x});
    }
}

BENCHMARK(BM_InicioVentanaQt)
    ->ArgName("xvfb")
    ->Apply([](benchmark::internal::Benchmark* b) { Pantallas(b, {}); })
    ->UseManualTime()
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InicioKorvadesk)
    ->ArgNames({"declarantes", "xvfb"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        Pantallas(b, {0, 100000});
    })
    ->UseManualTime()
    ->Iterations(11)
    ->Unit(benchmark::kMillisecond);

// --- the start-up inside a running application ---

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

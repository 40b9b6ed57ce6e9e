// The import wizard processing a data file of 100,000 withholder and recipient lines (one
// withholder every ten lines), against reading the same file with plain buffered I/O,
// splitting every line into its fields and keeping them until the end of the run; and the
// peak memory of the one against the other, each measured in a process of its own.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "intake/F_IMPORTAR.h"
#include "intake/intake_testing.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/db/database.h"
#include "platform/fs/folders.h"
#include "platform/text/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"

namespace korva {
namespace {

constexpr int kLineas = 100000;

// A private folder with the import database and the data file, made once.
struct Escenario {
    std::string carpeta;
    std::string bdl;
    std::string fichero;
    int64_t bytes = 0;

    Escenario() {
        carpeta = (std::filesystem::temp_directory_path() /
                   ("korva-import-bench-" + std::to_string(getpid())))
                      .string();
        std::filesystem::create_directories(carpeta);
        bdl = intake_test::crearBDImportacion(carpeta);
        fichero = carpeta + "/datos.txt";
        std::ofstream out(fichero, std::ios::binary);
        for (int i = 0; i < kLineas; ++i) {
            const bool retenedor = i % 10 == 0;
            out << platform::text::toAnsi(intake_test::linea(
                       retenedor ? "1" : "2",
                       (retenedor ? "A" : "B") + std::to_string(10000000 + i),
                       "Nombre número " + std::to_string(i % 997), std::to_string(i % 99999)))
                << "\r\n";
        }
        out.close();
        bytes = static_cast<int64_t>(std::filesystem::file_size(fichero));
    }
    ~Escenario() { std::filesystem::remove_all(carpeta); }
};

Escenario& escenario() {
    static Escenario e;
    return e;
}

// Accepts every record and keeps nothing of its own, so that the run measures the wizard.
class AppMinima : public ObjetoAppImportacion {
public:
    void CargarFormato(std::string&) override {}
    bool booRechazarTodo() const override { return false; }
    void setBooRechazarTodo(bool) override {}
    bool booIdentificarRegistrosEspeciales(std::string&, std::string&, bool,
                                           std::string&) override {
        return false;
    }
    bool booValidar(platform::Collection&, std::string, clsGesImportacion&, std::string&,
                    std::string&, bool&, bool&, platform::Collection&) override {
        return true;
    }
    bool booImportar(platform::Collection&, std::string, platform::Collection&, std::string&, bool&,
                     bool&, bool, platform::Collection&) override {
        return true;
    }
};

QApplication& app() {
    static int argc = 1;
    static char nombre[] = "F_IMPORTAR_bench";
    static char* argv[] = {nombre, nullptr};
    // Left to the end of the process: the windows of the run outlive the benchmarks.
    static QApplication* a = [] {
        auto* q = new QApplication(argc, argv);
        // An import is started from the program's main window, which is up by then: a window
        // with text and a table is shown and painted once, so that the run does not load the
        // fonts and styles that the main window would have loaded.
        QWidget ventana;
        auto* capas = new QVBoxLayout(&ventana);
        capas->addWidget(new QLabel("Importación de datos 0123456789", &ventana));
        auto* tabla = new QTableWidget(3, 3, &ventana);
        for (int f = 0; f < 3; ++f)
            for (int c = 0; c < 3; ++c)
                tabla->setItem(f, c, new QTableWidgetItem(QString("Celda %1").arg(f * 3 + c)));
        capas->addWidget(tabla);
        ventana.show();
        ventana.grab();
        QApplication::processEvents();
        return q;
    }();
    return *a;
}

// The import manager of the benchmark's database and format, with the application object
// above.
std::unique_ptr<clsGesImportacion> gestorDePrueba(const std::string& p_strCarpeta) {
    platform::fs::setProgramFolder(p_strCarpeta);
    auto gestor = std::make_unique<clsGesImportacion>();
    const std::string bdl = p_strCarpeta + "/IMPORTACION.MDB";
    gestor->StrFicheroINI = p_strCarpeta + "/Gestor Importaciones.INI";
    gestor->booInicializar(bdl);
    gestor->booAgregarFormato("prueba", bdl, "FTO_PRUEBA", "Prueba", false);
    gestor->objAppImportacion = std::make_shared<AppMinima>();
    return gestor;
}

// How long the parts of one import took, in milliseconds: the window opened, the data file
// processed (the step's layout with it), the window closed with its kept records.
struct Tiempos {
    double ventana = 0;
    double proceso = 0;
    double cierre = 0;
};

// One import of the data file from the wizard's window: the records it kept.
int32_t importar(clsGesImportacion& p_gestor, const std::string& p_strFichero, Tiempos& p_tiempos) {
    using reloj = std::chrono::steady_clock;
    const auto ms = [](reloj::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    const auto t0 = reloj::now();
    F_IMPORTAR& v = p_gestor.AbrirVentana();
    v.control("txt", 0).setText(p_strFichero);
    const auto t1 = reloj::now();
    static_cast<platform::ui::CommandButton&>(v.control("cmd", 1)).press();
    const int32_t guardados = v.colDatosAceptados()->Count();
    const auto t2 = reloj::now();
    p_gestor.CerrarVentana();
    const auto t3 = reloj::now();
    p_tiempos.ventana += ms(t1 - t0);
    p_tiempos.proceso += ms(t2 - t1);
    p_tiempos.cierre += ms(t3 - t2);
    return guardados;
}

void BM_ProcesarFichero(benchmark::State& state) {
    app();
    auto& sink = platform::ui::installScriptedSink();
    Escenario& e = escenario();
    auto gestor = gestorDePrueba(e.carpeta);
    int32_t guardados = 0;
    Tiempos t;
    for (auto _ : state) guardados = importar(*gestor, e.fichero, t);
    if (guardados != kLineas) state.SkipWithError("not every line was kept");
    if (!sink.shown().empty()) state.SkipWithError("the wizard showed messages");
    const auto n = static_cast<double>(state.iterations());
    state.counters["window_ms"] = t.ventana / n;
    state.counters["run_ms"] = t.proceso / n;
    state.counters["close_ms"] = t.cierre / n;
    state.SetBytesProcessed(state.iterations() * e.bytes);
}
BENCHMARK(BM_ProcesarFichero)->Unit(benchmark::kMillisecond);

// The record engine's share: every line identified, corrected, verified and split.
void BM_MotorRegistros(benchmark::State& state) {
    auto& sink = platform::ui::installScriptedSink();
    Escenario& e = escenario();
    auto bd = platform::db::OpenDatabase(e.bdl, false, true);
    clsProcesadorFicheros motor;
    motor.booFormatos_Cargar(*bd, "FTO_PRUEBA");
    for (auto _ : state) {
        std::ifstream in(e.fichero, std::ios::binary);
        std::string bruto;
        while (std::getline(in, bruto)) {
            if (!bruto.empty() && bruto.back() == '\r') bruto.pop_back();
            std::string linea = platform::text::fromAnsi(bruto);
            std::string tipo = motor.strFormato(linea);
            platform::Collection cambios, errores, valores;
            std::string corregido = motor.strCorregirErroresFormato(linea, tipo, cambios);
            if (!corregido.empty()) linea = corregido;
            motor.booVerificarRegistro_Extendida(linea, errores, tipo);
            motor.booFTO_MAC(linea, valores, tipo);
            benchmark::DoNotOptimize(valores.Count());
        }
    }
    if (!sink.shown().empty()) state.SkipWithError("the engine showed messages");
    state.SetBytesProcessed(state.iterations() * e.bytes);
}
BENCHMARK(BM_MotorRegistros)->Unit(benchmark::kMillisecond);

// One record of the anchor as a plain program keeps it: its key, its parent's key, its
// record type and its fields.
struct RegistroPlano {
    std::string clave;
    std::string clavePadre;
    char tipo = 0;
    std::vector<std::string> valores;
};

// The anchor: the same file read line by line, every line cut into the fields of its record
// type (the widths in bytes of the file's layout, each field then converted from ANSI) and
// kept with its key and its parent's key until the run ends, as the import keeps its records.
std::vector<RegistroPlano> lecturaPlana(const std::string& p_strFichero) {
    // Both record types of the layout: type, tax id, name, amount.
    static constexpr size_t kAnchos[] = {1, 9, 20, 5};
    std::vector<RegistroPlano> registros;
    std::ifstream in(p_strFichero, std::ios::binary);
    std::string linea;
    std::string clavePadre;
    int32_t contador = 0;
    while (std::getline(in, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        RegistroPlano r;
        r.tipo = linea.empty() ? ' ' : linea[0];
        r.clave = "K_" + std::to_string(++contador);
        if (r.tipo == '1')
            clavePadre = r.clave;
        else
            r.clavePadre = clavePadre;
        r.valores.reserve(std::size(kAnchos));
        size_t pos = 0;
        for (size_t ancho : kAnchos) {
            const std::string_view campo =
                std::string_view(linea).substr(std::min(pos, linea.size()), ancho);
            r.valores.push_back(platform::text::fromAnsi(campo));
            pos += ancho;
        }
        registros.push_back(std::move(r));
    }
    return registros;
}

void BM_LecturaPlana(benchmark::State& state) {
    Escenario& e = escenario();
    size_t guardados = 0;
    for (auto _ : state) {
        // Kept to the end of the iteration, and let go inside it, as the import's records are.
        std::vector<RegistroPlano> registros = lecturaPlana(e.fichero);
        guardados = registros.size();
        benchmark::DoNotOptimize(registros.data());
    }
    if (guardados != kLineas) state.SkipWithError("not every line was kept");
    state.SetBytesProcessed(state.iterations() * e.bytes);
}
BENCHMARK(BM_LecturaPlana)->Unit(benchmark::kMillisecond);

// The first import of a process against the first plain read of another: each work done
// once in a process of its own started for it (this program again, with the work to do),
// where the memory it takes is new to the process. Each gives its time, the peak resident
// size of its process, and what the work added to the resident size the process had before
// it (the peak is reset then).
struct Pico {
    double ms = 0;
    double picoMB = 0;
    double antesMB = 0;
};

// A field of /proc/self/status, in kB.
int64_t kBEstado(const char* p_strCampo) {
    std::ifstream in("/proc/self/status");
    std::string linea;
    const std::string prefijo = std::string(p_strCampo) + ":";
    while (std::getline(in, linea))
        if (linea.rfind(prefijo, 0) == 0) return std::stoll(linea.substr(prefijo.size()));
    return -1;
}

// In the child: the work named, its figures written on the standard output.
int medirPicoHijo(const std::string& p_strTrabajo, const std::string& p_strCarpeta) {
    const std::string fichero = p_strCarpeta + "/datos.txt";
    std::function<bool()> trabajo;
    std::unique_ptr<clsGesImportacion> gestor;
    if (p_strTrabajo == "importacion") {
        app();
        platform::ui::installScriptedSink();
        gestor = gestorDePrueba(p_strCarpeta);
        trabajo = [&] {
            Tiempos t;
            return importar(*gestor, fichero, t) == kLineas;
        };
    } else if (p_strTrabajo == "lectura") {
        trabajo = [&] { return lecturaPlana(fichero).size() == kLineas; };
    } else {
        return 2;
    }
    const int64_t antes = kBEstado("VmRSS");
    // 5: the peak resident size starts again from the present one.
    std::ofstream("/proc/self/clear_refs") << "5";
    const auto t0 = std::chrono::steady_clock::now();
    if (!trabajo()) return 3;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%.3f %lld %lld\n", ms, static_cast<long long>(kBEstado("VmHWM")),
                static_cast<long long>(antes));
    std::fflush(stdout);
    std::_Exit(0);  // the windows of the run are left to the end of the process
}

// In the bench: the child for the work, and its figures (none when it failed).
Pico medirPico(const std::string& p_strTrabajo) {
    Escenario& e = escenario();
    int tubo[2];
    if (pipe(tubo) != 0) return {};
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acciones, tubo[0]);
    std::string yo = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string opcion = "--pico=" + p_strTrabajo;
    char* argv[] = {yo.data(), opcion.data(), e.carpeta.data(), nullptr};
    pid_t hijo = 0;
    const int error = posix_spawn(&hijo, yo.c_str(), &acciones, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&acciones);
    close(tubo[1]);
    std::string salida;
    char buffer[256];
    for (ssize_t n; (n = read(tubo[0], buffer, sizeof buffer)) > 0;)
        salida.append(buffer, static_cast<size_t>(n));
    close(tubo[0]);
    int estado = 0;
    if (error != 0 || waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado) ||
        WEXITSTATUS(estado) != 0)
        return {};
    Pico p;
    long long pico = 0, antes = 0;
    if (std::sscanf(salida.c_str(), "%lf %lld %lld", &p.ms, &pico, &antes) != 3) return {};
    p.picoMB = static_cast<double>(pico) / 1024.0;
    p.antesMB = static_cast<double>(antes) / 1024.0;
    return p;
}

void BM_PicoMemoria(benchmark::State& state) {
    Pico importacion, lectura;
    for (auto _ : state) {
        importacion = medirPico("importacion");
        lectura = medirPico("lectura");
    }
    if (importacion.picoMB <= 0 || lectura.picoMB <= 0) {
        state.SkipWithError("a measuring process failed");
        return;
    }
    const double anadidoImportacion = importacion.picoMB - importacion.antesMB;
    const double anadidoLectura = lectura.picoMB - lectura.antesMB;
    state.counters["import_first_ms"] = importacion.ms;
    state.counters["plain_first_ms"] = lectura.ms;
    state.counters["first_ratio"] = importacion.ms / lectura.ms;
    state.counters["import_peak_MB"] = importacion.picoMB;
    state.counters["plain_peak_MB"] = lectura.picoMB;
    state.counters["peak_ratio"] = importacion.picoMB / lectura.picoMB;
    state.counters["import_added_MB"] = anadidoImportacion;
    state.counters["plain_added_MB"] = anadidoLectura;
    state.counters["added_ratio"] = anadidoImportacion / anadidoLectura;
}
BENCHMARK(BM_PicoMemoria)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace korva

// The benchmarks, or in a process started by BM_PicoMemoria, the one work it measures.
int main(int argc, char** argv) {
    constexpr std::string_view kPico = "--pico=";
    if (argc == 3 && std::string_view(argv[1]).starts_with(kPico))
        return korva::medirPicoHijo(std::string(argv[1] + kPico.size()), argv[2]);
    // The heap keeps what it is given back, as the pool of the import's records does: no run
    // pays the system again for memory that an earlier run of the same work had.
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The import wizard processing a data file of 100,000 withholder and recipient lines (one
// withholder every ten lines), against reading the same file with plain buffered I/O and
// splitting every line into its fields.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "intake/F_IMPORTAR.h"
#include "intake/intake_test_support.h"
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

void BM_ProcesarFichero(benchmark::State& state) {
    app();
    auto& sink = platform::ui::installScriptedSink();
    Escenario& e = escenario();
    platform::fs::setProgramFolder(e.carpeta);
    clsGesImportacion gestor;
    gestor.StrFicheroINI = e.carpeta + "/Gestor Importaciones.INI";
    gestor.booInicializar(e.bdl);
    gestor.booAgregarFormato("prueba", e.bdl, "FTO_PRUEBA", "Prueba", false);
    gestor.objAppImportacion = std::make_shared<AppMinima>();
    int32_t guardados = 0;
    for (auto _ : state) {
        F_IMPORTAR& v = gestor.AbrirVentana();
        v.control("txt", 0).setText(e.fichero);
        static_cast<platform::ui::CommandButton&>(v.control("cmd", 1)).press();
        guardados = v.colDatosAceptados()->Count();
        gestor.CerrarVentana();
    }
    if (guardados != kLineas) state.SkipWithError("not every line was kept");
    if (!sink.shown().empty()) state.SkipWithError("the wizard showed messages");
    state.SetBytesProcessed(state.iterations() * e.bytes);
}
BENCHMARK(BM_ProcesarFichero)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// The anchor: the same file read line by line and split into its fields.
void BM_LecturaPlana(benchmark::State& state) {
    Escenario& e = escenario();
    const size_t anchos[] = {1, 9, 20, 5};
    size_t campos = 0;
    for (auto _ : state) {
        std::ifstream in(e.fichero, std::ios::binary);
        std::string linea;
        std::vector<std::string> valores;
        while (std::getline(in, linea)) {
            if (!linea.empty() && linea.back() == '\r') linea.pop_back();
            const std::string texto = platform::text::fromAnsi(linea);
            valores.clear();
            size_t pos = 0;
            for (size_t ancho : anchos) {
                valores.push_back(texto.substr(std::min(pos, texto.size()), ancho));
                pos += ancho;
            }
            campos += valores.size();
        }
        benchmark::DoNotOptimize(campos);
    }
    state.SetBytesProcessed(state.iterations() * e.bytes);
}
BENCHMARK(BM_LecturaPlana)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korva

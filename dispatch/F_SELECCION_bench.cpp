// The selection window's list over 10,000 returns: loading it, a filter change and a new sort
// order, each timed in turns with the bare SQLite statement that gives the same rows on the
// same file; before each is timed, the list's rows are checked to be the statement's. The
// counter "ratio" of each is the figure to watch.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "dispatch/F_SELECCION.h"
#include "dispatch/clsCampoConsulta.h"
#include "dispatch/clsGesPresentacion.h"
#include "dispatch/presentacion_testing.h"
#include "platform/db/engine.h"
#include "platform/fs/folders.h"
#include "platform/ui/controls.h"
#include "platform/ui/listview.h"
#include "testing/bench_turns.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

constexpr int kDeclaraciones = 10000;

const std::string kColumnas =
    "NIF,NOMBRE,MODELO,EJERCICIO,PERIODO,TOTAL_RET,DEUDA_TRIB,FECHA,DESTINO,CONTADOR,RECARGO,DEUDA,"
    "APLAZAMIENTO,ENTIDAD,SUCURSAL,DC,CUENTA,HORA";

// The same text, or the same amount written otherwise ("000.25" is read as 0.25).
bool mismoValor(const std::string& leido, const char* guardado) {
    if (leido == guardado) return true;
    char *finA = nullptr, *finB = nullptr;
    const double a = std::strtod(leido.c_str(), &finA), b = std::strtod(guardado, &finB);
    return !leido.empty() && *guardado && !*finA && !*finB && a == b;
}

struct Banco {
    fs::path carpeta;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<clsGesPresentacion> gestor;
    std::unique_ptr<F_SELECCION> ventana;
    std::unique_ptr<platform::db::BareConnection> crudo;

    Banco() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char nombre[] = "F_SELECCION_bench";
        static char* argv[] = {nombre, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        carpeta = fs::temp_directory_path() / ("F_SELECCION_bench_" + std::to_string(::getpid()));
        fs::create_directories(carpeta);
        const fs::path stage = fs::path(platform::fs::programFolder()) / ".." / "stage";
        const auto bd =
            testing::crearDevoluciones(stage.string(), carpeta.string(), kDeclaraciones);
        gestor = std::make_unique<clsGesPresentacion>();
        gestor->strBD = bd.strDatos;
        gestor->strConsulta = "LST03";
        gestor->strFicConfiguracion = (carpeta / "QM480_2008.INI").string();
        if (!gestor->booCargarConfiguracion(bd.strReferencia))
            throw std::runtime_error("configuration");
        ventana = std::make_unique<F_SELECCION>();
        ventana->objGesPresentacion = gestor.get();
        ventana->Show(ui::vbModeless);
        crudo = std::make_unique<platform::db::BareConnection>(
            bd.strDatos, platform::db::BareConnection::ReadOnly);
    }
    ~Banco() {
        ventana.reset();
        gestor.reset();
        crudo.reset();
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }
    int64_t consulta(const std::string& sql, int parametro = 0) {
        platform::db::BareStatement st = crudo->prepare(sql);
        if (parametro) st.bind(1, int64_t{parametro});
        int64_t filas = 0;
        while (st.step()) {
            for (int c = 0; c < st.columnCount(); ++c) benchmark::DoNotOptimize(st.columnText(c));
            ++filas;
        }
        return filas;
    }
    // Stops the bench unless the list shows as many rows as the statement gives and the rows
    // behind it hold the statement's rows, in its order, column by column.
    void comprobar(const std::string& sql, int parametro, const char* caso) {
        ventana->CargarLista();
        auto fallar = [&](const std::string& motivo) {
            std::fprintf(stderr, "%s: the list and its statement differ: %s\n", caso,
                         motivo.c_str());
            std::exit(1);
        };
        platform::db::BareStatement st = crudo->prepare(sql);
        if (parametro) st.bind(1, int64_t{parametro});
        int32_t fila = 0;
        const platform::Collection& filas = *gestor->colDeclaraciones;
        while (st.step()) {
            if (++fila > filas.Count()) fallar("the list lacks rows");
            auto f = filas.Item(fila).toCollection();
            if (f->Count() != st.columnCount()) fallar("row " + std::to_string(fila) + " columns");
            for (int c = 0; c < st.columnCount(); ++c)
                if (!mismoValor(f->Item(c + 1).toString(), st.columnText(c)))
                    fallar("row " + std::to_string(fila) + ", " + st.columnName(c) + ": " +
                           f->Item(c + 1).toString() + " against " + st.columnText(c));
        }
        if (fila != filas.Count() || ventana->lstPresentacion().ListItemCount() != fila)
            fallar("the list has other rows");
    }
    void ordenar(const char* campo) {
        gestor->colOrden->Clear();
        gestor->colOrden->Add(gestor->colCampos->Item(campo), campo);
    }
};

Banco& banco() {
    static Banco b;
    return b;
}

// Times the window's step and its statement in turns, each turn after the untimed
// preparation (testing/bench_turns.h). The benchmark's time is the window's; the counter
// "ratio" is the window's median over the statement's, "anchor_ms" the statement's median.
template <class Preparar, class Paso>
void enTurnos(benchmark::State& state, Banco& b, const std::string& sql, int parametro,
              Preparar&& preparar, Paso&& paso) {
    korva::testing::TimeInTurns(state, preparar, paso,
                                [&] { benchmark::DoNotOptimize(b.consulta(sql, parametro)); });
    state.counters["filas"] = b.ventana->lstPresentacion().ListItemCount();
}

const std::string kPorNif = "SELECT " + kColumnas + " FROM LST03 ORDER BY NIF";
const std::string kFiltrada = "SELECT " + kColumnas + " FROM LST03 WHERE EJERCICIO=? ORDER BY NIF";
const std::string kPorNombre = "SELECT " + kColumnas + " FROM LST03 ORDER BY NOMBRE";

// Loading the list in its sort order by NIF.
void BM_CargarLista(benchmark::State& state) {
    auto& b = banco();
    b.ordenar("NIF");
    b.comprobar(kPorNif, 0, "CargarLista");
    enTurnos(
        state, b, kPorNif, 0, [] {}, [&] { b.ventana->CargarLista(); });
}

// The manager's part of a load: the query into its rows, without the list.
void BM_CargarDeclaraciones(benchmark::State& state) {
    auto& b = banco();
    b.ordenar("NIF");
    enTurnos(
        state, b, kPorNif, 0, [] {}, [&] { b.gestor->booCargarDeclaraciones(); });
}

// Choosing the year 2008 in the first filter (half of the returns), from the whole list.
void BM_CambioFiltro(benchmark::State& state) {
    auto& b = banco();
    b.ordenar("NIF");
    auto& cbo = b.ventana->cboSeleccion(0);
    cbo.setListIndex(2);
    b.comprobar(kFiltrada, 2008, "CambioFiltro");
    enTurnos(
        state, b, kFiltrada, 2008, [&] { cbo.setListIndex(0); }, [&] { cbo.setListIndex(2); });
    cbo.setListIndex(0);
}

// A new sort order from the sort-order dialog: from NIF to the declarant's name.
void BM_Reordenar(benchmark::State& state) {
    auto& b = banco();
    b.ordenar("NOMBRE");
    b.comprobar(kPorNombre, 0, "Reordenar");
    enTurnos(
        state, b, kPorNombre, 0,
        [&] {
            b.ordenar("NIF");
            b.ventana->CargarLista();
        },
        [&] {
            b.ordenar("NOMBRE");
            b.ventana->CargarLista();
        });
}

void Turnos(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_CargarLista)->Apply(Turnos);
BENCHMARK(BM_CargarDeclaraciones)->Apply(Turnos);
BENCHMARK(BM_CambioFiltro)->Apply(Turnos);
BENCHMARK(BM_Reordenar)->Apply(Turnos);

}  // namespace
}  // namespace korva

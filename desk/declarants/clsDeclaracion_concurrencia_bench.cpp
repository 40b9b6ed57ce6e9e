// 8 processes of 300 saves of new returns each on one data database, at once: how long the
// whole takes, and the saves that failed, the returns lost and the counters given twice
// (all three should be 0), beside one process making the same 2,400 saves alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "desk/declarants/guardado_concurrente_testing.h"
#include "platform/fs/folders.h"

namespace korva {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kGuardados = 2400;

void Guardados(benchmark::State& state) {
    const int32_t procesos = static_cast<int32_t>(state.range(0));
    static const fs::path stage = fs::path(platform::fs::programFolder()) / ".." / "stage";
    guardado_concurrente::Resultado r;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path carpeta =
            fs::temp_directory_path() / ("guardados_bench_" + std::to_string(::getpid()));
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
        for (const char* f : {"QM480R08.MDB", "QM480W08.MDB"})
            fs::copy_file(stage / f, carpeta / f);
        state.ResumeTiming();
        r = guardado_concurrente::Guardar(carpeta.string(), procesos, kGuardados / procesos);
        state.PauseTiming();
        fs::remove_all(carpeta);
        state.ResumeTiming();
    }
    state.counters["intentados"] = r.intentados;
    state.counters["fallidos"] = r.fallidos;
    state.counters["perdidos"] = r.intentados - r.fallidos - r.filas;
    state.counters["duplicados"] = r.filas - r.contadoresDistintos;
    state.counters["procesos_fallidos"] = r.procesosFallidos;
}
BENCHMARK(Guardados)->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korva

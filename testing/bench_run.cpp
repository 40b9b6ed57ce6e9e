// The run of a benchmark program: like a test program, it runs with private home, data,
// settings, state, runtime and temporary folders and its own Windows and system folders, so
// that what it writes never lands in the folders of whoever runs it, nor is read back by its
// next run; the folders go when it ends. A benchmark that stops with an error makes the
// program end with status 1.
#include "testing/bench_run.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace korva::testing {
namespace {

// The console's report, counting the runs that stopped with an error.
class Informe : public benchmark::ConsoleReporter {
public:
    Informe() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}
    void ReportRuns(const std::vector<Run>& p_runs) override {
        for (const Run& r : p_runs)
            if (r.error_occurred) ++errores;
        ConsoleReporter::ReportRuns(p_runs);
    }
    int errores = 0;
};

}  // namespace

int RunBenchmarks(int argc, char** argv) {
    namespace fs = std::filesystem;
    const char* tmp = std::getenv("TMPDIR");
    const fs::path root =
        fs::path(tmp && *tmp ? tmp : "/tmp") / ("korva-bench-" + std::to_string(getpid()));
    for (const char* folder : {"home", "windows", "tmp"}) fs::create_directories(root / folder);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("KORVA_WINDIR", (root / "windows").c_str(), 1);
    setenv("KORVA_SYSDIR", (root / "windows").c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
    for (const char* xdg :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        const fs::path folder = root / "xdg" / xdg;
        fs::create_directories(folder);
        setenv(xdg, folder.c_str(), 1);
    }
    const fs::path runtime = root / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Another format than the console's gets the library's own report.
    bool formato = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.starts_with("--benchmark_format=")) formato = a != "--benchmark_format=console";
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Informe informe;
    if (formato)
        benchmark::RunSpecifiedBenchmarks();
    else
        benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(root, ec);
    return informe.errores > 0 ? 1 : 0;
}

}  // namespace korva::testing

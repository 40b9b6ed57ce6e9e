// Base64 of a 64 MiB file with lines of 76 characters: the system's own coder against GNU
// base64 run as a process on the same file, in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "integrity/bench_file.h"
#include "integrity/clsB64.h"
#include "platform/fs/folders.h"

// POSIX leaves this declaration to the program. The child process receives the same environment as
// the benchmark.
extern char** environ;

namespace {

// The file is made at the first call, not at program start, and later calls return the same one.
const korva::bench::ScratchFile& input() {
    static korva::bench::ScratchFile file("b64_bench.bin", korva::bench::kBenchBytes);
    return file;
}

std::string scratch(const char* name) { return korva::platform::fs::tempFolder() + "/" + name; }

// Runs base64 with its output into a file and waits for it.
void gnuBase64(std::vector<std::string> args, const std::string& output) {
    // The first argument of a process is by convention its own name.
    args.insert(args.begin(), "base64");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change from here until the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is the child's standard output. O_TRUNC empties what the previous iteration
    // left.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    // The wait brings the child's whole run into the measured time and keeps two iterations from
    // writing the same file at once.
    if (posix_spawn(&pid, "/usr/bin/base64", &actions, nullptr, argv.data(), environ) == 0)
        waitpid(pid, nullptr, 0);
    posix_spawn_file_actions_destroy(&actions);
}

void BM_clsB64_EncodeFile(benchmark::State& state) {
    korva::clsB64 b64;
    b64.booInicializarModoStandard();
    std::string out = scratch("own.b64");
    for (auto _ : state)
        benchmark::DoNotOptimize(b64.booCodificarFichero(input().path(), out, true));
    unlink(out.c_str());
    // All four benchmarks count the bytes of the unencoded file, so their rates can be compared
    // directly.
    state.SetBytesProcessed(state.iterations() * int64_t(korva::bench::kBenchBytes));
}

void BM_GnuBase64_EncodeFile(benchmark::State& state) {
    std::string out = scratch("gnu.b64");
    for (auto _ : state) gnuBase64({"-w", "76", input().path()}, out);
    unlink(out.c_str());
    state.SetBytesProcessed(state.iterations() * int64_t(korva::bench::kBenchBytes));
}

void BM_clsB64_DecodeFile(benchmark::State& state) {
    korva::clsB64 b64;
    b64.booInicializarModoStandard();
    std::string encoded = scratch("own-in.b64");
    std::string out = scratch("own.bin");
    // Prepared before the loop, so encoding stays out of the decoding time.
    b64.booCodificarFichero(input().path(), encoded, true);
    for (auto _ : state) benchmark::DoNotOptimize(b64.booDecodificarFichero(encoded, out));
    unlink(encoded.c_str());
    unlink(out.c_str());
    state.SetBytesProcessed(state.iterations() * int64_t(korva::bench::kBenchBytes));
}

void BM_GnuBase64_DecodeFile(benchmark::State& state) {
    std::string encoded = scratch("gnu-in.b64");
    std::string out = scratch("gnu.bin");
    // GNU's decoder gets GNU's own output, with LF line ends; clsB64 would refuse those, as it
    // takes CR LF.
    gnuBase64({"-w", "76", input().path()}, encoded);
    for (auto _ : state) gnuBase64({"-d", encoded}, out);
    unlink(encoded.c_str());
    unlink(out.c_str());
    state.SetBytesProcessed(state.iterations() * int64_t(korva::bench::kBenchBytes));
}

}  // namespace

// Real time, because the work of a child process does not count in this process's CPU time.
BENCHMARK(BM_clsB64_EncodeFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GnuBase64_EncodeFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_clsB64_DecodeFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GnuBase64_DecodeFile)->Unit(benchmark::kMillisecond)->UseRealTime();

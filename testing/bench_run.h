#pragma once
// What every benchmark program's main does.

namespace korva::testing {

// Gives the process private home, data, settings, state, cache, temporary, Windows and
// system folders, runs the benchmarks that the arguments select and removes the folders.
// The program's exit status: 1 when a benchmark stopped with an error.
int RunBenchmarks(int argc, char** argv);

}  // namespace korva::testing

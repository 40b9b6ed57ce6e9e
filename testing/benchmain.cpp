// The main of every benchmark program that has none of its own.
#include "testing/bench_run.h"

int main(int argc, char** argv) { return korva::testing::RunBenchmarks(argc, argv); }

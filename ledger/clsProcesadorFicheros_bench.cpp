// The record engine on a print run's data file: the records of 1,000 returns (six return
// records and 34 box records each) generated from their values and split again as the print
// program reads them (or every record by position), against writing and reading the same
// bytes with plain buffered file I/O.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ledger/clsProcesadorFicheros.h"
#include "ledger/layout_fixture_test.h"
#include "platform/ui/messagebox.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;
using testing::LayoutRow;

constexpr int kReturns = 1000;
constexpr int kBoxes = 34;
constexpr int kFieldsPerRecord = 14;

std::string numbered(const char* prefix, int n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

// Six return records of 14 fields each, bound to object properties by counter, and the three
// box records.
std::vector<LayoutRow> layouts() {
    std::vector<LayoutRow> rows;
    const char* types[] = {"TXT", "NUM", "TXT", "NUM+-", "TXT", "DEC3"};
    int counter = 1;
    for (int r = 1; r <= 6; ++r) {
        std::string type = numbered("R0", r);
        rows.push_back({.tipoReg = type,
                        .orden = 1,
                        .nombre = "TIPO_REG",
                        .tipoDato = "TXT",
                        .longitud = "5",
                        .contador = "0",
                        .valDef = type,
                        .defineReg = "S"});
        for (int f = 1; f < kFieldsPerRecord; ++f, ++counter) {
            rows.push_back({.tipoReg = type,
                            .orden = f + 1,
                            .nombre = numbered("C", f),
                            .tipoDato = types[f % 6],
                            .longitud = std::to_string(6 + f % 4 * 4),
                            .contador = std::to_string(counter),
                            .objeto = "DEC110",
                            .propiedad = numbered("P", counter)});
        }
    }
    auto box = [&](const char* type, std::vector<std::pair<const char*, const char*>> fields) {
        rows.push_back({.tipoReg = type,
                        .orden = 1,
                        .nombre = "TIPO_REG",
                        .tipoDato = "TXT",
                        .longitud = "5",
                        .valDef = type,
                        .defineReg = "S"});
        int order = 2;
        for (auto [typeCode, length] : fields) {
            rows.push_back({.tipoReg = type,
                            .orden = order,
                            .nombre = numbered("V", order),
                            .tipoDato = typeCode,
                            .longitud = length});
            ++order;
        }
    };
    box("P00IM", {{"NUM", "2"}, {"TXT", "1"}, {"NUM", "15"}});
    box("P00N0", {{"NUM", "2"}, {"TXT", "1"}, {"NUM", "14"}});
    box("P00P2", {{"NUM", "2"}, {"NUM", "3"}, {"TXT", "1"}, {"NUM", "2"}});
    return rows;
}

struct Run {
    std::vector<CollectionPtr> fieldLists;          // one per return
    std::vector<std::vector<CollectionPtr>> boxes;  // kBoxes per return
};

Run values() {
    Run run;
    for (int n = 0; n < kReturns; ++n) {
        auto fields = Collection::make();
        for (int c = 1; c <= 6 * (kFieldsPerRecord - 1); ++c) {
            int kind = ((c - 1) % (kFieldsPerRecord - 1) + 1) % 6;  // the field's type, as laid out
            std::string v = kind == 5   ? std::string("12.5")
                            : kind == 3 ? numbered("-", n % 97)
                                        : std::to_string(n * 7 + c);
            fields->Add(v, numbered("K_", c));
        }
        run.fieldLists.push_back(fields);
        std::vector<CollectionPtr> boxes;
        for (int b = 1; b <= kBoxes; ++b) {
            auto box = Collection::make();
            box->Add(b % 2 ? "P00IM" : "P00N0");
            box->Add(std::to_string(b));
            box->Add("+");
            box->Add(std::to_string(n * 100 + b));
            boxes.push_back(box);
        }
        run.boxes.push_back(boxes);
    }
    return run;
}

std::vector<std::string> generateAll(const clsProcesadorFicheros& engine, Run& run) {
    std::vector<std::string> records;
    records.reserve(kReturns * (6 + kBoxes));
    for (int n = 0; n < kReturns; ++n) {
        for (int r = 1; r <= 6; ++r) {
            records.push_back(engine.strGenerarRegistro(numbered("R0", r), *run.fieldLists[n]));
        }
        for (auto& box : run.boxes[n]) {
            records.push_back(engine.strCOL_FTO(box->Item(1).toString(), *box));
        }
    }
    return records;
}

void BM_GenerateAndSplit(benchmark::State& state) {
    auto& sink = platform::ui::installScriptedSink();
    clsProcesadorFicheros engine;
    if (!testing::loadLayouts(engine, layouts())) state.SkipWithError("layouts did not load");
    Run run = values();
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::string> records = generateAll(engine, run);
        Collection split;
        for (const auto& record : records) {
            if (record.empty()) state.SkipWithError("a record was not built");
            bytes += record.size() + 2;
            // The print program's reading (argument 0): return records by object and property,
            // box records by position; with 1 every record by position.
            if (record[0] == 'R' && state.range(0) == 0) {
                engine.booFTO_MAP(record, split);
            } else {
                engine.booFTO_COL(record, split);
            }
            benchmark::DoNotOptimize(split.Count());
        }
    }
    if (!sink.shown().empty()) state.SkipWithError("the engine showed messages");
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_GenerateAndSplit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same bytes written to a file and read back line by line with buffered streams.
void BM_PlainFileIO(benchmark::State& state) {
    platform::ui::installScriptedSink();
    clsProcesadorFicheros engine;
    testing::loadLayouts(engine, layouts());
    Run run = values();
    std::vector<std::string> records = generateAll(engine, run);
    const std::string path = "/tmp/korva-ledger-bench-" + std::to_string(::getpid()) + ".txt";
    size_t bytes = 0;
    for (auto _ : state) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            for (const auto& record : records) {
                out << record << "\r\n";
            }
        }
        std::ifstream in(path, std::ios::binary);
        std::string line;
        size_t lines = 0;
        while (std::getline(in, line)) {
            bytes += line.size() + 1;
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_PlainFileIO)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korva

// The record engine on a print run's data file: the records of a run's returns (six return
// records and 34 box records each) generated from their values and written to the data file
// by the engine, against writing the very same bytes with plain buffered file I/O. Both
// write at 1,000, 10,000 and 100,000 records; the two outputs are checked identical. The
// engine writes at most 32,767 lines a file, so both sides write files of 20,000 records.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ledger/clsProcesadorFicheros.h"
#include "ledger/layout_testing.h"
#include "platform/ui/messagebox.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;
using testing::LayoutRow;

// One return makes 40 records, so the benchmark sizes 1,000, 10,000 and 100,000 stand for 25, 250
// and 2,500 returns.
constexpr int kRecordsPerReturn = 6 + 34;
constexpr int kBoxes = 34;
// Counts the type field too, which leaves 13 fields that take a value.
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
    // Runs on across the six types without restarting: R01 has counters 1 to 13, R02 14 to 26, and
    // R06 ends at 78. One collection of values can therefore fill all six records of a return.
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
        // Both type and length follow from f: field 3 is NUM+- with length 18, field 4 is TXT with
        // length 6, and field 5 is DEC3 with length 10. The choice of type must stay in step with
        // the one in values().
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
    // Box fields get no counter or object binding, because these records are filled by position,
    // so the order of the pairs is the order of the values.
    auto box = [&](const char* type, std::vector<std::pair<const char*, const char*>> fields) {
        rows.push_back({.tipoReg = type,
                        .orden = 1,
                        .nombre = "TIPO_REG",
                        .tipoDato = "TXT",
                        .longitud = "5",
                        .valDef = type,
                        .defineReg = "S"});
        // Position 1 belongs to the type field, so the others are named from V2 on.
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

// The input of both benchmarks, built before their timed loops so that making the values is not
// measured.
struct Run {
    std::vector<CollectionPtr> fieldLists;          // one per return
    std::vector<std::vector<CollectionPtr>> boxes;  // kBoxes per return
};

Run values(int returns) {
    Run run;
    for (int n = 0; n < returns; ++n) {
        auto fields = Collection::make();
        for (int c = 1; c <= 6 * (kFieldsPerRecord - 1); ++c) {
            // Turns the running counter back into the field's index within its record, then into
            // its type: counter 18 is field 5 of R02, so it is a DEC3 and gets "12.5".
            int kind = ((c - 1) % (kFieldsPerRecord - 1) + 1) % 6;  // the field's type, as laid out
            // Values must fit their fields, or the engine returns no record. The remainder keeps
            // the signed number to two digits, and the largest plain number, for return 2,499, is
            // 17,571, while the shortest field holds 6 characters.
            std::string v = kind == 5   ? std::string("12.5")
                            : kind == 3 ? numbered("-", n % 97)
                                        : std::to_string(n * 7 + c);
            fields->Add(v, numbered("K_", c));
        }
        run.fieldLists.push_back(fields);
        std::vector<CollectionPtr> boxes;
        for (int b = 1; b <= kBoxes; ++b) {
            auto box = Collection::make();
            // The items stand in the record's field order, starting with the type, which is also
            // the name of the format to build by. Odd boxes are P00IM and even ones P00N0, 17 of
            // each per return.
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

// Gives the records in file order, each return's six followed by its 34 boxes. The run is not
// const because the engine takes the value collections by non-const reference.
std::vector<std::string> generateAll(const clsProcesadorFicheros& engine, Run& run) {
    std::vector<std::string> records;
    const int returns = static_cast<int>(run.fieldLists.size());
    records.reserve(static_cast<size_t>(returns) * kRecordsPerReturn);
    for (int n = 0; n < returns; ++n) {
        for (int r = 1; r <= 6; ++r) {
            records.push_back(engine.strGenerarRegistro(numbered("R0", r), *run.fieldLists[n]));
        }
        for (auto& box : run.boxes[n]) {
            records.push_back(engine.strCOL_FTO(box->Item(1).toString(), *box));
        }
    }
    return records;
}

constexpr size_t kRecordsPerFile = 20000;

// The process id keeps runs going on at the same time from writing over each other's files.
std::string benchPath(const char* what, size_t part) {
    return "/tmp/korva-ledger-bench-" + std::to_string(::getpid()) + "-" + what + "-" +
           std::to_string(part) + ".txt";
}

// Rounds up, so 1,000 records need one file and 100,000 need five.
size_t partsOf(size_t records) { return (records + kRecordsPerFile - 1) / kRecordsPerFile; }

// Joins the parts in order, read in binary mode so that the CR LF pairs are compared as written. A
// part that cannot be opened adds nothing.
std::string fileBytes(const char* what, size_t parts) {
    std::string all;
    for (size_t part = 0; part < parts; ++part) {
        std::ifstream in(benchPath(what, part), std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
}

void removeFiles(const char* what, size_t parts) {
    for (size_t part = 0; part < parts; ++part) std::remove(benchPath(what, part).c_str());
}

// The anchor's files: the same records, each ended by CR LF, written with buffered streams.
void writePlain(const char* what, const std::vector<std::string>& records) {
    for (size_t part = 0; part < partsOf(records.size()); ++part) {
        std::ofstream out(benchPath(what, part), std::ios::binary | std::ios::trunc);
        // The last part may be shorter than the others.
        const size_t end = std::min(records.size(), (part + 1) * kRecordsPerFile);
        for (size_t i = part * kRecordsPerFile; i < end; ++i) out << records[i] << "\r\n";
    }
}

int returnsFor(const benchmark::State& state) {
    return static_cast<int>(state.range(0)) / kRecordsPerReturn;
}

// The engine generates every record from its values and writes the lines to the data files.
void BM_EngineGeneratesAndWrites(benchmark::State& state) {
    auto& sink = platform::ui::installScriptedSink();
    clsProcesadorFicheros engine;
    if (!testing::loadLayouts(engine, layouts())) state.SkipWithError("layouts did not load");
    Run run = values(returnsFor(state));
    size_t bytes = 0;
    size_t parts = 0;
    for (auto _ : state) {
        // Generated anew in every pass, inside the timing, since the strings are moved out below.
        std::vector<std::string> records = generateAll(engine, run);
        parts = partsOf(records.size());
        for (size_t part = 0; part < parts; ++part) {
            Collection lines;
            const size_t end = std::min(records.size(), (part + 1) * kRecordsPerFile);
            for (size_t i = part * kRecordsPerFile; i < end; ++i) {
                // The engine reports a record it could not build as an empty text.
                if (records[i].empty()) state.SkipWithError("a record was not built");
                // Must come before the move, which leaves the string's content unspecified; the 2
                // is for CR LF.
                bytes += records[i].size() + 2;
                lines.Add(std::move(records[i]));
            }
            if (!engine.booCOL_FTX(benchPath("engine", part), lines))
                state.SkipWithError("a file was not written");
        }
    }
    // Runs after the timed loop, so the check costs nothing in the result. The records are
    // generated again because the loop's own are gone, and the files compared are those of the
    // last pass, each pass having replaced the ones before.
    writePlain("check", generateAll(engine, run));
    if (fileBytes("engine", parts) != fileBytes("check", parts))
        state.SkipWithError("the engine's files differ from the plain ones");
    removeFiles("engine", parts);
    removeFiles("check", parts);
    // The engine shows its failures as messages and goes on, so an empty sink is part of the proof
    // that the run went well.
    if (!sink.shown().empty()) state.SkipWithError("the engine showed messages");
    // The bytes are summed over all passes, which is what the library needs to give a rate.
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_EngineGeneratesAndWrites)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The same bytes written with buffered streams.
void BM_PlainWrite(benchmark::State& state) {
    platform::ui::installScriptedSink();
    clsProcesadorFicheros engine;
    testing::loadLayouts(engine, layouts());
    Run run = values(returnsFor(state));
    // Generated once, before the loop, so that only the writing is timed; writePlain leaves the
    // records intact for the next pass.
    const std::vector<std::string> records = generateAll(engine, run);
    size_t bytes = 0;
    for (auto _ : state) {
        writePlain("plain", records);
        for (const auto& record : records) bytes += record.size() + 2;
    }
    removeFiles("plain", partsOf(records.size()));
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
// Same sizes and unit as the engine's benchmark, so the two can be set side by side; the
// difference includes the engine's generation of the records.
BENCHMARK(BM_PlainWrite)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korva

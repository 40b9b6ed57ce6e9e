// The database layer against the raw SQLite C API, in the same run: 1,000, 10,000 and 100,000
// rows of 30 columns inserted in one transaction and one transaction per row, then read back
// as row collections. Both sides use the same database file design (made by the layer, so with
// its collations and length checks), the same statements and the same values: texts, whole
// numbers, Currency amounts and Date dates, which both must write in their stored form (decimal
// and ISO texts) and read back as the layer shows them (dates as dd/mm/yyyy); before the reads
// are timed, both sides' collections are checked to hold the same rows, keys and texts.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/KVX_BAS.h"
#include "platform/core/collection.h"
#include "platform/core/convert.h"
#include "platform/core/currency.h"
#include "platform/core/date.h"
#include "platform/db/engine.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/text/text.h"

namespace {

namespace fs = std::filesystem;
namespace db = korva::platform::db;
using korva::platform::Collection;
using korva::platform::Currency;
using korva::platform::Date;
using korva::platform::Variant;

constexpr int kMostRows = 100000;
constexpr int kTexts = 12, kNumbers = 8, kAmounts = 6, kDates = 3;  // + the key: 30 columns

std::string columnList() {
    std::string cols = "ID INTEGER PRIMARY KEY";
    for (int i = 0; i < kTexts; ++i) cols += ", T" + std::to_string(i) + " TEXT(50)";
    for (int i = 0; i < kNumbers; ++i) cols += ", N" + std::to_string(i) + " INTEGER";
    for (int i = 0; i < kAmounts; ++i) cols += ", C" + std::to_string(i) + " CURRENCY";
    for (int i = 0; i < kDates; ++i) cols += ", D" + std::to_string(i) + " DATE";
    return cols;
}

std::string insertSql() {
    std::string marks = "?";
    for (int i = 1; i < 1 + kTexts + kNumbers + kAmounts + kDates; ++i) marks += ", ?";
    return "INSERT INTO BENCH VALUES (" + marks + ")";
}

// The rows as the layer takes them, and the same values as the raw API takes them.
struct Rows {
    std::vector<std::vector<Variant>> values;
    std::vector<std::vector<std::string>> texts;
    std::vector<std::vector<int64_t>> numbers;
    std::vector<std::vector<Currency>> amounts;
    std::vector<std::vector<Date>> dates;
};

const Rows& rowsToWrite() {
    static Rows r = [] {
        Rows out;
        for (int i = 0; i < kMostRows; ++i) {
            std::vector<Variant> v{Variant(int32_t{i})};
            std::vector<std::string> t;
            std::vector<int64_t> n;
            std::vector<Currency> a;
            std::vector<Date> dd;
            for (int c = 0; c < kTexts; ++c) {
                t.push_back("Texto " + std::to_string(c) + " de la fila ñ " + std::to_string(i));
                v.emplace_back(t.back());
            }
            for (int c = 0; c < kNumbers; ++c) {
                n.push_back(int64_t{i} * (c + 1));
                v.emplace_back(static_cast<int32_t>(n.back()));
            }
            for (int c = 0; c < kAmounts; ++c) {
                a.push_back(Currency::fromRaw(int64_t{i} * 12345 + c));
                v.emplace_back(a.back());
            }
            for (int c = 0; c < kDates; ++c) {
                dd.push_back(Date::fromParts(2008, 1 + (i + c) % 12, 1 + i % 28));
                v.emplace_back(dd.back());
            }
            out.values.push_back(std::move(v));
            out.texts.push_back(std::move(t));
            out.numbers.push_back(std::move(n));
            out.amounts.push_back(std::move(a));
            out.dates.push_back(std::move(dd));
        }
        return out;
    }();
    return r;
}

// A folder of its own, with an empty database of the bench's design and a full one of `rows`
// rows. It lies in memory where the system has a memory file system, so that disk flushes, the
// same on both sides, do not drown what the layer adds.
struct Files {
    fs::path dir, empty, full;
    int rows;
    explicit Files(int count) : rows(count) {
        fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "korva-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        empty = dir / "empty.mdb";
        full = dir / "full.mdb";
        db::CreateDatabase(empty.string())->Execute("CREATE TABLE BENCH (" + columnList() + ")");
        fs::copy_file(empty, full);
        auto database = db::OpenDatabase(full.string());
        db::Transaction load(*database);
        for (int i = 0; i < rows; ++i)
            database->Execute(insertSql(), rowsToWrite().values[static_cast<size_t>(i)]);
        load.commit();
    }
    ~Files() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A fresh copy of the empty database.
    std::string freshCopy() const {
        fs::path target = dir / "work.mdb";
        std::error_code ec;
        fs::remove(target, ec);
        fs::copy_file(empty, target);
        return target.string();
    }
};

// The files of a benchmark's row count, made before its timing starts.
const Files& files(int rows) {
    static std::map<int, std::unique_ptr<Files>> made;
    auto& f = made[rows];
    if (!f) f = std::make_unique<Files>(rows);
    return *f;
}

// Stops the benchmark when the file does not hold every row.
void checkRows(benchmark::State& state, const std::string& path, int rows) {
    auto database = db::OpenDatabase(path, false, true);
    auto rs = database->OpenRecordset("SELECT count(*) FROM BENCH", db::dbOpenForwardOnly);
    if (rs->Value(0).toLong() != rows) state.SkipWithError("rows missing");
}

std::unique_ptr<db::BareConnection> openRaw(const std::string& path) {
    auto raw = std::make_unique<db::BareConnection>(path, db::BareConnection::ReadWrite);
    raw->exec("PRAGMA foreign_keys = ON");
    return raw;
}

void insertLayer(benchmark::State& state, bool oneTransaction) {
    const int rows = static_cast<int>(state.range(0));
    const Files& f = files(rows);
    const auto& values = rowsToWrite().values;
    for (auto _ : state) {
        state.PauseTiming();
        std::string path = f.freshCopy();
        state.ResumeTiming();
        auto database = db::OpenDatabase(path);
        std::optional<db::Transaction> all;
        if (oneTransaction) all.emplace(*database);
        for (int i = 0; i < rows; ++i)
            database->Execute(insertSql(), values[static_cast<size_t>(i)]);
        if (all) all->commit();
        database->Close();
        state.PauseTiming();
        checkRows(state, path, rows);
        state.ResumeTiming();
    }
}

void insertRaw(benchmark::State& state, bool oneTransaction) {
    const int rows = static_cast<int>(state.range(0));
    const Files& f = files(rows);
    for (auto _ : state) {
        state.PauseTiming();
        std::string path = f.freshCopy();
        state.ResumeTiming();
        auto raw = openRaw(path);
        if (oneTransaction) raw->exec("BEGIN");
        {
            db::BareStatement stmt = raw->prepare(insertSql());
            const Rows& r = rowsToWrite();
            for (int i = 0; i < rows; ++i) {
                int p = 1;
                stmt.bind(p++, int64_t{i});
                const auto& t = r.texts[static_cast<size_t>(i)];
                for (int c = 0; c < kTexts; ++c) stmt.bindUncopied(p++, t[static_cast<size_t>(c)]);
                for (int64_t n : r.numbers[static_cast<size_t>(i)]) stmt.bind(p++, n);
                for (const Currency& amount : r.amounts[static_cast<size_t>(i)])
                    stmt.bind(p++, amount.toString());
                for (const Date& date : r.dates[static_cast<size_t>(i)]) {
                    int32_t y, m, d;
                    date.parts(y, m, d);
                    char text[16];
                    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
                    stmt.bind(p++, std::string_view(text));
                }
                stmt.step();
                stmt.reset();
            }
        }
        if (oneTransaction) raw->exec("COMMIT");
        raw.reset();
        state.PauseTiming();
        checkRows(state, path, rows);
        state.ResumeTiming();
    }
}

void BM_InsertOneTransaction_Layer(benchmark::State& state) { insertLayer(state, true); }
void BM_InsertOneTransaction_Raw(benchmark::State& state) { insertRaw(state, true); }
void BM_InsertTransactionPerRow_Layer(benchmark::State& state) { insertLayer(state, false); }
void BM_InsertTransactionPerRow_Raw(benchmark::State& state) { insertRaw(state, false); }

void readLayer(db::Database& database, Collection& result) {
    korva::KVX_BAS::booConsultaBaseDatos(database, result, "SELECT * FROM BENCH", 0, "", false,
                                         false);
}

// The rows as the layer gives them: every value as its text, under its column's name in
// capitals; a date (the D columns) as dd/mm/yyyy.
void readRaw(db::BareConnection& raw, Collection& result) {
    db::BareStatement stmt = raw.prepare("SELECT * FROM BENCH");
    int cols = stmt.columnCount();
    std::vector<std::string> names;
    std::vector<bool> dates;
    for (int c = 0; c < cols; ++c) {
        names.push_back(korva::platform::text::UCase(stmt.columnName(c)));
        dates.push_back(names.back()[0] == 'D');
    }
    while (stmt.step()) {
        auto row = Collection::make();
        for (int c = 0; c < cols; ++c) {
            const char* text = stmt.columnText(c);
            if (dates[static_cast<size_t>(c)] && std::strlen(text) == 10) {
                const char shown[] = {text[8], text[9], '/',     text[5], text[6],
                                      '/',     text[0], text[1], text[2], text[3]};
                row->Add(std::string(shown, sizeof shown), names[static_cast<size_t>(c)]);
            } else {
                row->Add(std::string(text), names[static_cast<size_t>(c)]);
            }
        }
        result.Add(row);
    }
}

// Stops the bench when the two sides' collections of a file differ in a row, key or text.
void checkSameCollections(db::Database& database, db::BareConnection& raw, int rows) {
    Collection layer, bare;
    readLayer(database, layer);
    readRaw(raw, bare);
    auto fail = [](const std::string& why) {
        std::fprintf(stderr, "The two sides do not read the same rows: %s\n", why.c_str());
        std::exit(1);
    };
    if (layer.Count() != rows || bare.Count() != rows) fail("row counts differ");
    for (int32_t i = 1; i <= rows; ++i) {
        auto a = layer.Item(i).toCollection(), b = bare.Item(i).toCollection();
        if (a->Count() != b->Count()) fail("row " + std::to_string(i) + " differs in its columns");
        for (int32_t c = 1; c <= a->Count(); ++c)
            if (a->Key(c) != b->Key(c) || a->Item(c).toString() != b->Item(c).toString())
                fail("row " + std::to_string(i) + ", column " + a->Key(c) + ": " +
                     a->Item(c).toString() + " against " + b->Item(c).toString());
    }
}

void checkReadsOnce(int rows) {
    static std::map<int, bool> checked;
    if (checked[rows]) return;
    const Files& f = files(rows);
    auto database = db::OpenDatabase(f.full.string(), false, true);
    auto raw = openRaw(f.full.string());
    checkSameCollections(*database, *raw, rows);
    checked[rows] = true;
}

void BM_ReadRowCollections_Layer(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    checkReadsOnce(rows);
    auto database = db::OpenDatabase(files(rows).full.string(), false, true);
    for (auto _ : state) {
        Collection result;
        readLayer(*database, result);
        benchmark::DoNotOptimize(result.Count());
    }
}

void BM_ReadRowCollections_Raw(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    checkReadsOnce(rows);
    auto raw = openRaw(files(rows).full.string());
    for (auto _ : state) {
        Collection result;
        readRaw(*raw, result);
        benchmark::DoNotOptimize(result.Count());
    }
}

// Each size's layer and raw sides one after the other.
#define KORVA_SIZES(b) b->Arg(1000)->Arg(10000)->Arg(kMostRows)->Unit(benchmark::kMillisecond)
KORVA_SIZES(BENCHMARK(BM_InsertOneTransaction_Layer));
KORVA_SIZES(BENCHMARK(BM_InsertOneTransaction_Raw));
KORVA_SIZES(BENCHMARK(BM_InsertTransactionPerRow_Layer))->Iterations(1);
KORVA_SIZES(BENCHMARK(BM_InsertTransactionPerRow_Raw))->Iterations(1);
KORVA_SIZES(BENCHMARK(BM_ReadRowCollections_Layer));
KORVA_SIZES(BENCHMARK(BM_ReadRowCollections_Raw));

}  // namespace

// The collations under an index: 200 inserts into a text index that holds one text of 20 MB
// beginning with accented letters, and 200 inserts into an amount index of mixed forms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "platform/db/internal/collation.h"

namespace {

using korva::platform::db::registerCollations;

void run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

// A database in memory with the collations and `schema`; closed when the benchmark ends.
struct Memory {
    explicit Memory(const char* schema) {
        sqlite3_open(":memory:", &db);
        registerCollations(db, sqlite3_create_collation_v2);
        run(db, schema);
    }
    ~Memory() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

// Inserts 200 rows of `row` (a statement with the row number as ?1) and takes them back.
void insert200(benchmark::State& state, sqlite3* db, const char* row) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, row, -1, &stmt, nullptr);
    for (auto _ : state) {
        run(db, "SAVEPOINT s");
        for (int n = 1; n <= 200; ++n) {
            sqlite3_bind_int(stmt, 1, n);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        run(db, "ROLLBACK TO s; RELEASE s");
    }
    sqlite3_finalize(stmt);
    state.SetItemsProcessed(state.iterations() * 200);
}

void BM_TextIndex_200InsertsBesideA20MBText(benchmark::State& state) {
    Memory m(
        "CREATE TABLE T (V TEXT COLLATE NOCASE_ES); CREATE INDEX T_V ON T (V);"
        "INSERT INTO T VALUES (replace(hex(zeroblob(10000000)), '00', 'é'));");
    insert200(state, m.db, "INSERT INTO T VALUES ('É' || ?1)");
}
BENCHMARK(BM_TextIndex_200InsertsBesideA20MBText)->Unit(benchmark::kMillisecond);

void BM_AmountIndex_200InsertsOfMixedForms(benchmark::State& state) {
    Memory m(
        "CREATE TABLE A (V TEXT COLLATE AMOUNT); CREATE INDEX A_V ON A (V);"
        "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 10000) "
        "INSERT INTO A SELECT CASE n % 3 WHEN 0 THEN n || '.25' WHEN 1 THEN n || 'e-2' "
        "ELSE '-' || n END FROM c;");
    insert200(state, m.db, "INSERT INTO A VALUES (?1 * 7 || '.5')");
}
BENCHMARK(BM_AmountIndex_200InsertsOfMixedForms)->Unit(benchmark::kMillisecond);

}  // namespace

// A dynaset read in pages against the copy of the same query in the order it documents: the
// query's ORDER BY and then every column, as it compares and then as it is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/db/db_testing.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"

namespace korva::platform::db {
namespace {

using test::DbTest;
using test::failure;

class PagedTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db = open();
        db->Execute("CREATE TABLE T (ID INTEGER PRIMARY KEY, A TEXT(10), B INTEGER, C TEXT(5))");
        db->Execute("CREATE VIEW V AS SELECT A, B, C FROM T");
        db->Execute("CREATE VIEW VI AS SELECT ID, A, B, C FROM T");
        // More records than one block, with nulls, long runs of equal names, names equal but
        // for case or accent, and whole records repeated.
        const char* nombres[] = {"ana", "ANA", "Ána", "bea", "", "zoe", nullptr, "Mar", "mar"};
        Transaction alta(*db);
        for (int i = 0; i < 1500; ++i) {
            const char* a = nombres[(i * 7) % 9];
            Variant b = i % 11 == 0 ? Variant::null() : Variant(int32_t{(i * 13) % 5});
            Variant c = i % 3 == 0 ? Variant::null() : Variant(std::string(i % 2 ? "x" : "y"));
            db->Execute("INSERT INTO T (A, B, C) VALUES (?, ?, ?)",
                        {a ? Variant(std::string(a)) : Variant::null(), b, c});
        }
        alta.commit();
    }

    static std::string fila(Recordset& rs) {
        std::string s;
        for (int32_t c = 0; c < rs.FieldCount(); ++c) {
            const Variant v = rs.Value(c);
            s += v.isNull() ? "<null>" : v.toString();
            s += '|';
        }
        return s;
    }
    static std::vector<std::string> todas(Recordset& rs) {
        std::vector<std::string> r;
        if (rs.RecordCount() == 0) return r;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) r.push_back(fila(rs));
        return r;
    }

    DatabasePtr db;
};

struct Orden {
    const char* consulta;  // the query read in pages
    const char* copia;     // the same records in the documented order
};
const Orden kOrdenes[] = {
    {"SELECT A, B, C FROM V",
     "SELECT A, B, C FROM V ORDER BY A, B, C, A COLLATE BINARY, C COLLATE BINARY"},
    {"SELECT A, B, C FROM V ORDER BY A",
     "SELECT A, B, C FROM V ORDER BY A, A, B, C, A COLLATE BINARY, C COLLATE BINARY"},
    {"SELECT A, B, C FROM V ORDER BY [A] DESC",
     "SELECT A, B, C FROM V ORDER BY A DESC, A, B, C, A COLLATE BINARY, C COLLATE BINARY"},
    {"SELECT A, B, C FROM V WHERE B <> 2 ORDER BY B DESC, A",
     "SELECT A, B, C FROM V WHERE B <> 2 ORDER BY B DESC, A, A, B, C, A COLLATE BINARY, C COLLATE "
     "BINARY"},
    {"SELECT A, B, C FROM V ORDER BY C ASC, B DESC",
     "SELECT A, B, C FROM V ORDER BY C, B DESC, A, B, C, A COLLATE BINARY, C COLLATE BINARY"},
    // A first sort term that no two records share.
    {"SELECT ID, A, B, C FROM VI ORDER BY ID DESC",
     "SELECT ID, A, B, C FROM VI ORDER BY ID DESC, ID, A, B, C, A COLLATE BINARY, C COLLATE "
     "BINARY"},
};
// Runs of hundreds of records equal in every value, longer than any block.
const Orden kRachas = {"SELECT C FROM V ORDER BY C DESC",
                       "SELECT C FROM V ORDER BY C DESC, C, C COLLATE BINARY"};

TEST_F(PagedTest, ReadsTheRecordsOfTheCopyInEveryDirectionAndPlace) {
    std::vector<Orden> ordenes(std::begin(kOrdenes), std::end(kOrdenes));
    ordenes.push_back(kRachas);
    for (const auto& o : ordenes) {
        SCOPED_TRACE(o.consulta);
        auto copia = db->OpenRecordset(o.copia, dbOpenSnapshot);
        const std::vector<std::string> esperadas = todas(*copia);
        auto rs = db->OpenRecordset(o.consulta, dbOpenDynaset, dbReadInPages);
        ASSERT_EQ(rs->RecordCount(), static_cast<int32_t>(esperadas.size()));
        EXPECT_EQ(todas(*rs), esperadas);
        // Backwards, record by record.
        std::vector<std::string> atras;
        for (rs->MoveLast(); !rs->IsBOF(); rs->MovePrevious()) atras.push_back(fila(*rs));
        EXPECT_EQ(std::vector<std::string>(atras.rbegin(), atras.rend()), esperadas);
        // Jumps to places far apart and close together, then a record by record walk from
        // each.
        const int32_t n = rs->RecordCount();
        for (int32_t p :
             {n / 2, 3, n - 1, n - 200, 0, 130, 129, 400, 250, 251, 1, n - 300, n * 2 / 3}) {
            SCOPED_TRACE(p);
            rs->SetAbsolutePosition(p);
            EXPECT_EQ(rs->AbsolutePosition(), p);
            EXPECT_EQ(fila(*rs), esperadas[static_cast<size_t>(p)]);
            rs->Move(-1);
            if (p > 0) {
                EXPECT_EQ(fila(*rs), esperadas[static_cast<size_t>(p - 1)]);
                rs->MoveNext();
            } else {
                EXPECT_TRUE(rs->IsBOF());
                rs->MoveFirst();
            }
            rs->Move(150);
            if (p + 150 < n) {
                EXPECT_EQ(fila(*rs), esperadas[static_cast<size_t>(p + 150)]);
            }
        }
    }
}

TEST_F(PagedTest, FindsTheSameRecordsAsTheCopy) {
    const char* criterios[] = {"B = 3", "A = 'mar' AND C IS NULL", "B IS NULL", "A = 'nadie'"};
    for (const auto& o : kOrdenes) {
        for (const char* criterio : criterios) {
            SCOPED_TRACE(std::string(o.consulta) + " / " + criterio);
            auto copia = db->OpenRecordset(o.copia, dbOpenSnapshot);
            auto rs = db->OpenRecordset(o.consulta, dbOpenDynaset, dbReadInPages);
            auto igual = [&] {
                ASSERT_EQ(rs->NoMatch(), copia->NoMatch());
                if (copia->NoMatch()) return;
                EXPECT_EQ(rs->AbsolutePosition(), copia->AbsolutePosition());
                EXPECT_EQ(fila(*rs), fila(*copia));
            };
            copia->FindFirst(criterio);
            rs->FindFirst(criterio);
            igual();
            for (int i = 0; i < 3 && !copia->NoMatch(); ++i) {
                copia->FindNext(criterio);
                rs->FindNext(criterio);
                igual();
            }
            copia->FindLast(criterio);
            rs->FindLast(criterio);
            igual();
            copia->FindPrevious(criterio);
            rs->FindPrevious(criterio);
            igual();
        }
    }
}

TEST_F(PagedTest, RecordsGoneSinceTheCountReadAsDeletedUntilTheQueryRunsAgain) {
    auto rs = db->OpenRecordset("SELECT A, B, C FROM V ORDER BY B", dbOpenDynaset, dbReadInPages);
    EXPECT_EQ(rs->RecordCount(), 1500);
    EXPECT_FALSE(rs->Updatable());
    db->Execute("DELETE FROM T WHERE ID > 600");
    // Read on record by record: the records that stand where the deleted ones stood are
    // missing.
    rs->MoveFirst();
    for (int32_t p = 0; p < 600; ++p, rs->MoveNext()) ASSERT_EQ(failure([&] { rs->Value(0); }), 0);
    EXPECT_EQ(rs->AbsolutePosition(), 600);
    EXPECT_EQ(failure([&] { rs->Value(0); }), jet::RecordDeleted);
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 600);
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    EXPECT_EQ(failure([&] { rs->SetAbsolutePosition(650); }), jet::InvalidArgument);
    rs->SetAbsolutePosition(599);
    EXPECT_EQ(failure([&] { rs->Value(0); }), 0);

    db->Execute("DELETE FROM T");
    rs->Requery();
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(failure([&] { rs->MoveFirst(); }), jet::NoCurrentRecord);
}

// Another connection changes the records while they are read one after the other: every
// record of the query keeps one place, in order. A record added after those read joins the
// end and the count grows; one added before them stays out; and when records were added
// before and removed after, the count ends with the last record, since running the query
// again would bring records already read back after it. Back at the first record after an
// addition among the first ones, the records are read from the first one again.
TEST_F(DbTest, RecordsReadOnwardsKeepOnePlaceEachWhateverAnotherConnectionChanges) {
    struct Caso {
        std::vector<const char*> cambio;
        int32_t leidas;        // records read before the change
        bool volver;           // back to the first record after it
        std::vector<int> mas;  // records that show besides the first ones, and those that do not
        std::vector<int> menos;
    };
    const Caso casos[] = {
        {{"INSERT INTO U VALUES (20005)"}, 150, false, {20005}, {}},
        {{"INSERT INTO U VALUES (5)"}, 150, false, {}, {}},
        {{"INSERT INTO U VALUES (5)", "DELETE FROM U WHERE K = 25000"}, 150, false, {}, {25000}},
        {{"INSERT INTO U VALUES (105)"}, 60, true, {105}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cambio.back());
        auto db = open();
        db->Execute("DROP VIEW IF EXISTS W");
        db->Execute("DROP TABLE IF EXISTS U");
        db->Execute("CREATE TABLE U (K INTEGER PRIMARY KEY)");
        db->Execute("CREATE VIEW W AS SELECT K FROM U");
        std::vector<int> esperadas;
        {
            Transaction alta(*db);
            for (int k = 10; k <= 30000; k += 10) {
                db->Execute("INSERT INTO U VALUES (?)", {Variant(int32_t{k})});
                esperadas.push_back(k);
            }
            alta.commit();
        }
        for (int k : c.mas) esperadas.push_back(k);
        for (int k : c.menos) esperadas.erase(std::find(esperadas.begin(), esperadas.end(), k));
        std::sort(esperadas.begin(), esperadas.end());

        auto rs = db->OpenRecordset("SELECT K FROM W ORDER BY K", dbOpenDynaset, dbReadInPages);
        std::vector<int> leidas;
        bool cambiada = false;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            if (!cambiada && static_cast<int32_t>(leidas.size()) == c.leidas) {
                cambiada = true;
                auto otra = open();
                for (const char* sql : c.cambio) otra->Execute(sql);
                if (c.volver) {
                    leidas.clear();
                    rs->MoveFirst();
                }
            }
            int k = 0;
            const int32_t fallo = failure([&] { k = rs->Value(0).toLong(); });
            EXPECT_EQ(fallo, 0) << "record " << leidas.size();
            if (fallo != 0) break;
            leidas.push_back(k);
        }
        EXPECT_EQ(leidas, esperadas);
        EXPECT_EQ(rs->RecordCount(), static_cast<int32_t>(esperadas.size()));
    }
}

// What cannot be read in pages is copied, as without the option.
TEST_F(PagedTest, QueriesThatCannotBeReadInPagesAreCopied) {
    for (const char* sql : {"SELECT A, B FROM V ORDER BY 2, 1 LIMIT 5", "SELECT A, A FROM V",
                            "SELECT B FROM V ORDER BY 1"}) {
        SCOPED_TRACE(sql);
        auto copia = db->OpenRecordset(sql, dbOpenSnapshot);
        auto rs = db->OpenRecordset(sql, dbOpenDynaset, dbReadInPages);
        EXPECT_EQ(todas(*rs), todas(*copia));
    }
}

}  // namespace
}  // namespace korva::platform::db

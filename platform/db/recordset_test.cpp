/*
 * Checks recordsets against a database whose PERSONAS table starts with the records A1, B2 and C3.
 * The tests go from reading and moving, through finding and positioning, to what another
 * connection's writes change, and then to editing and its refusals. Expected errors are caught by
 * failure(), which gives the error number to compare. Many steps depend on the current record left
 * by the step before, so their order within a test matters.
 */
#include "platform/db/recordset.h"

#include <gtest/gtest.h>

#include "platform/db/db_testing.h"
#include "platform/db/errors.h"

namespace korva::platform::db {
namespace {

using test::DbTest;
using test::failure;

// The ORDER BY fixes the positions the tests count on: A1 is 0, B2 is 1 and C3 is 2.
constexpr const char* kByNif = "SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF";

std::string nifAt(Recordset& rs) { return rs.Value("NIF").toString(); }

TEST_F(DbTest, ForwardOnlyReadsRowByRow) {
    auto db = open();
    auto rs = db->OpenRecordset(kByNif, dbOpenSnapshot, dbForwardOnly | dbReadOnly);
    EXPECT_FALSE(rs->IsBOF());
    // Opening has reached just the first row, so the count is 1 although the query has three.
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields(1).Name(), "NOMBRE");
    EXPECT_EQ(rs->Fields("nombre").Value().toString(), "José Peña");
    EXPECT_EQ(failure([&] { rs->MovePrevious(); }), jet::InvalidOperation);
    // Two rows on from A1 passes B2 and lands on C3, which also brings the count of reached rows
    // to 3.
    rs->Move(2);
    EXPECT_EQ(nifAt(*rs), "C3");
    EXPECT_EQ(rs->RecordCount(), 3);
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(failure([&] { rs->Value(0); }), jet::NoCurrentRecord);
    // The move that went past C3 succeeded; it is the next one, starting with no current record,
    // that fails.
    EXPECT_EQ(failure([&] { rs->MoveNext(); }), jet::NoCurrentRecord);
    EXPECT_EQ(failure([&] { rs->FindFirst("NIF = 'A1'"); }), jet::NotSupported);
    // Running the query again is the way back to A1, as this recordset cannot move backwards.
    rs->Requery();
    EXPECT_EQ(nifAt(*rs), "A1");
}

TEST_F(DbTest, AnEmptyResultIsBothBeforeAndAfter) {
    auto db = open();
    for (int32_t type : {dbOpenDynaset, dbOpenSnapshot, dbOpenForwardOnly}) {
        SCOPED_TRACE(type);
        auto rs = db->OpenRecordset("SELECT * FROM PERSONAS WHERE NIF = 'none'", type);
        EXPECT_TRUE(rs->IsBOF());
        EXPECT_TRUE(rs->IsEOF());
        EXPECT_EQ(rs->RecordCount(), 0);
        EXPECT_EQ(rs->AbsolutePosition(), -1);
        // With no rows even MoveFirst fails, so callers must test IsEOF before moving.
        EXPECT_EQ(failure([&] { rs->MoveFirst(); }), jet::NoCurrentRecord);
    }
}

TEST_F(DbTest, DynasetsAndSnapshotsMoveFindAndPosition) {
    auto db = open();
    for (int32_t type : {dbOpenDynaset, dbOpenSnapshot}) {
        SCOPED_TRACE(type);
        auto rs = db->OpenRecordset(kByNif, type);
        EXPECT_EQ(rs->RecordCount(), 3);
        EXPECT_EQ(rs->AbsolutePosition(), 0);
        rs->MoveLast();
        EXPECT_EQ(rs->AbsolutePosition(), 2);
        rs->Move(-1);
        EXPECT_EQ(nifAt(*rs), "B2");
        // From position 1 this would reach 6, so it stops after the last record without an error,
        // and MovePrevious then returns to C3.
        rs->Move(5);
        EXPECT_TRUE(rs->IsEOF());
        EXPECT_EQ(rs->AbsolutePosition(), -1);
        rs->MovePrevious();
        EXPECT_EQ(nifAt(*rs), "C3");
        rs->MoveFirst();
        // Stepping back from the first record is allowed and gives BOF; stepping back once more is
        // the error.
        rs->MovePrevious();
        EXPECT_TRUE(rs->IsBOF());
        EXPECT_FALSE(rs->IsEOF());
        EXPECT_EQ(failure([&] { rs->MovePrevious(); }), jet::NoCurrentRecord);
        rs->MoveNext();
        EXPECT_EQ(nifAt(*rs), "A1");

        // The condition in small letters matches one record, at position 1. FindNext therefore
        // finds nothing and must leave the position at 1.
        rs->FindFirst("NOMBRE = 'ana pena'");
        EXPECT_FALSE(rs->NoMatch());
        EXPECT_EQ(rs->AbsolutePosition(), 1);
        rs->FindNext("NOMBRE = 'ana pena'");
        EXPECT_TRUE(rs->NoMatch());
        EXPECT_EQ(rs->AbsolutePosition(), 1);
        rs->FindLast("NIF <> 'B2'");
        EXPECT_EQ(nifAt(*rs), "C3");
        // Searching back from C3 at position 2 skips B2, which fails the condition, and stops at
        // A1.
        rs->FindPrevious("NIF <> 'B2'");
        EXPECT_EQ(nifAt(*rs), "A1");
        // An unknown column in a condition is reported as a parameter without a value, not as
        // ItemNotFound.
        EXPECT_EQ(failure([&] { rs->FindFirst("NOEXISTE = 1"); }), jet::TooFewParameters);

        rs->SetAbsolutePosition(2);
        EXPECT_EQ(nifAt(*rs), "C3");
        EXPECT_EQ(failure([&] { rs->SetAbsolutePosition(3); }), jet::InvalidArgument);
        // A name is looked up without its brackets and without regard to case.
        EXPECT_EQ(rs->FieldIndex("[Nombre]"), 1);
        EXPECT_EQ(rs->FieldIndex("OTRO"), -1);
        EXPECT_EQ(failure([&] { rs->Value("OTRO"); }), jet::ItemNotFound);
        EXPECT_EQ(failure([&] { rs->Value(2); }), jet::ItemNotFound);
    }
}

TEST_F(DbTest, ADynasetSeesOtherConnectionsChangesAndDeletions) {
    auto db = open();
    auto other = open();
    auto rs = db->OpenRecordset(kByNif, dbOpenDynaset, dbSeeChanges);
    other->Execute("DELETE FROM PERSONAS WHERE NIF = 'B2'");
    other->Execute("UPDATE PERSONAS SET NOMBRE = 'Iñaki Otxoa' WHERE NIF = 'C3'");
    // The dynaset keeps the set of records it opened with, so the deleted B2 still counts and
    // fails only when it is read or edited. C3 shows the new name because the change was made
    // before the recordset reached it.
    EXPECT_EQ(rs->RecordCount(), 3);
    rs->MoveNext();
    EXPECT_EQ(failure([&] { rs->Value("NOMBRE"); }), jet::RecordDeleted);
    EXPECT_EQ(failure([&] { rs->Edit(); }), jet::RecordDeleted);
    rs->MoveNext();
    EXPECT_EQ(rs->Value("NOMBRE").toString(), "Iñaki Otxoa");
    rs->Requery();
    // Requery builds the set anew, leaving A1 and C3.
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(nifAt(*rs), "A1");
    // A snapshot is a copy: it keeps what it read.
    auto copy = db->OpenRecordset(kByNif, dbOpenSnapshot);
    other->Execute("DELETE FROM PERSONAS WHERE NIF = 'C3'");
    copy->MoveLast();
    EXPECT_EQ(nifAt(*copy), "C3");
}

TEST_F(DbTest, ADynasetOverOneTableCanBeEdited) {
    auto db = open();
    auto rs = db->OpenRecordset(kByNif);
    ASSERT_TRUE(rs->Updatable());
    rs->Edit();
    rs->Fields("NOMBRE").SetValue("José Peña Ruiz");
    // Before Update, reading gives the value waiting in the edit buffer.
    EXPECT_EQ(rs->Value("NOMBRE").toString(), "José Peña Ruiz");
    rs->Update();
    // The stored name is found although the condition differs from it in case and in the accent of
    // José.
    EXPECT_EQ(test::DbTest::countOf(*db, "SELECT * FROM PERSONAS WHERE NOMBRE = 'JOSE PEÑA RUIZ'"),
              1);

    rs->AddNew();
    rs->SetValue("NIF", "D4");
    rs->SetValue("NOMBRE", "Nueva");
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 4);
    // Adding a record does not make it current: A1 stays, and D4 is reached by moving to the end.
    EXPECT_EQ(nifAt(*rs), "A1");
    rs->MoveLast();
    EXPECT_EQ(nifAt(*rs), "D4");

    rs->MoveFirst();
    rs->Delete();
    // The deleted record keeps its place until the next move, which goes on to B2. The count is 3
    // again: three at the start, one added, one deleted.
    EXPECT_EQ(failure([&] { rs->Value(0); }), jet::RecordDeleted);
    rs->MoveNext();
    EXPECT_EQ(nifAt(*rs), "B2");
    EXPECT_EQ(rs->RecordCount(), 3);

    rs->Edit();
    // 51 characters are more than NOMBRE takes, but SetValue accepts them and the failure comes at
    // Update.
    rs->SetValue("NOMBRE", std::string(51, 'x'));
    EXPECT_EQ(failure([&] { rs->Update(); }), jet::FieldTooSmall);
    rs->CancelUpdate();
    // CancelUpdate has ended the edit, so setting a value needs a new Edit or AddNew first.
    EXPECT_EQ(failure([&] { rs->SetValue("NOMBRE", "y"); }), jet::UpdateWithoutEdit);
    EXPECT_EQ(failure([&] { rs->Update(); }), jet::UpdateWithoutEdit);
    rs->AddNew();
    // The key ignores case, so b2 collides with the existing B2.
    rs->SetValue("NIF", "b2");
    EXPECT_EQ(failure([&] { rs->Update(); }), jet::DuplicateKey);
}

TEST_F(DbTest, RecordsetsThatCannotBeChangedSaySo) {
    auto db = open();
    db->Execute("CREATE VIEW V AS SELECT NIF FROM PERSONAS");
    auto readOnlyDb = open(false, true);
    struct Case {
        const char* what;
        RecordsetPtr rs;
    };
    const Case cases[] = {
        {"snapshot", db->OpenRecordset(kByNif, dbOpenSnapshot)},
        {"read-only dynaset", db->OpenRecordset(kByNif, dbOpenDynaset, dbReadOnly)},
        {"read-only database", readOnlyDb->OpenRecordset(kByNif)},
        {"join", db->OpenRecordset("SELECT P.NIF FROM PERSONAS P JOIN PERSONAS Q ON P.NIF = "
                                   "Q.NIF ORDER BY P.NIF")},
        {"distinct", db->OpenRecordset("SELECT DISTINCT NIF FROM PERSONAS ORDER BY NIF")},
        {"rows of a view", db->OpenRecordset("SELECT * FROM V ORDER BY NIF")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.rs->Updatable());
        EXPECT_EQ(failure([&] { c.rs->Edit(); }), jet::ReadOnly);
        EXPECT_EQ(failure([&] { c.rs->Delete(); }), jet::ReadOnly);
        // The refused Edit and Delete leave the recordset readable and still on its first record.
        EXPECT_EQ(nifAt(*c.rs), "A1");
    }
    // Here the recordset itself can be edited, and the refusal concerns just the computed column.
    auto computed = db->OpenRecordset("SELECT NIF, NOMBRE || '!' AS SALUDO FROM PERSONAS");
    computed->Edit();
    EXPECT_EQ(failure([&] { computed->SetValue("SALUDO", "x"); }), jet::FieldNotUpdatable);
}

}  // namespace
}  // namespace korva::platform::db

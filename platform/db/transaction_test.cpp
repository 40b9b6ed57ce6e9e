#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/db_testing.h"
#include "platform/db/errors.h"

namespace korva::platform::db {
namespace {

using test::DbTest;
using test::failure;

constexpr const char* kAlta = "INSERT INTO DECLARANTES (NIF, EJERCICIO) VALUES ('A1', 2008)";
constexpr const char* kFilas = "SELECT * FROM DECLARANTES";

TEST_F(DbTest, ATransactionTakesEffectOnlyWhenCommitted) {
    auto db = open();
    {
        Transaction t(*db);
        db->Execute(kAlta);
        EXPECT_TRUE(t.active());
        t.commit();
        EXPECT_FALSE(t.active());
    }
    EXPECT_EQ(countOf(*db, kFilas), 1);
    {
        Transaction t(*db);
        db->Execute("DELETE FROM DECLARANTES");
        t.rollback();
        EXPECT_FALSE(t.active());
    }
    EXPECT_EQ(countOf(*db, kFilas), 1);
    // The database takes a transaction of its own again after the guards.
    EXPECT_EQ(failure([&] { db->CommitTrans(); }), jet::NoTransaction);
}

TEST_F(DbTest, LeavingWithoutCommitRollsEveryRowBack) {
    auto db = open();
    EXPECT_THROW(
        {
            Transaction t(*db);
            db->Execute(kAlta);
            db->Execute("INSERT INTO DECLARANTES (NIF) VALUES ('ZZ')");  // no such person
        },
        RuntimeError);
    EXPECT_EQ(countOf(*db, kFilas), 0);
    {
        Transaction outer(*db);
        db->Execute(kAlta);
        {
            Transaction inner(*db);
            db->Execute("DELETE FROM PERSONAS WHERE NIF = 'C3'");
        }  // only the inner writes go
        outer.commit();
    }
    EXPECT_EQ(countOf(*db, kFilas), 1);
    EXPECT_EQ(countOf(*db, "SELECT * FROM PERSONAS"), 3);
}

TEST_F(DbTest, AFailedCommitIsRaisedAndRolledBack) {
    auto db = open();
    {
        Transaction t(*db);
        // Checked at the commit: a declarant whose person is missing.
        db->Execute("PRAGMA defer_foreign_keys = ON");
        db->Execute("INSERT INTO DECLARANTES (NIF) VALUES ('ZZ')");
        EXPECT_NE(failure([&] { t.commit(); }), 0);
        EXPECT_TRUE(t.active());
    }
    EXPECT_EQ(countOf(*db, kFilas), 0);
    // No transaction is left open: a write afterwards is seen by another connection.
    db->Execute(kAlta);
    EXPECT_EQ(countOf(*open(), kFilas), 1);
}

TEST_F(DbTest, AGuardOutlivingItsDatabaseEndsQuietly) {
    auto db = open();
    {
        Transaction t(*db);
        db->Execute(kAlta);
        db->Close();
    }
    EXPECT_EQ(countOf(*open(), kFilas), 0);
}

}  // namespace
}  // namespace korva::platform::db

#include "platform/db/engine.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/db/db_testing.h"
#include "platform/db/errors.h"
#include "platform/fs/files.h"

namespace korva::platform::db {
namespace {

using test::DbTest;
using test::failure;

TEST_F(DbTest, ACopyHoldsTheRowsAndPassesTheQuickCheck) {
    auto writer = open();
    writer->Execute("INSERT INTO DECLARANTES (NIF, EJERCICIO) VALUES ('A1', 2008)");
    std::string error;
    const std::string copy = dir.str() + "/COPIA.MDB";
    ASSERT_TRUE(copyDatabaseFile(path, copy, 1000, error)) << error;
    EXPECT_TRUE(passesQuickCheck(copy));
    EXPECT_EQ(tablesWithRows(copy), (std::set<std::string>{"DECLARANTES", "PERSONAS"}));
    EXPECT_EQ(countOf(*OpenDatabase(copy, false, true), "SELECT * FROM DECLARANTES"), 1);
}

TEST_F(DbTest, AMissingOrDamagedFileIsNoGoodCopy) {
    std::string error;
    EXPECT_FALSE(copyDatabaseFile(dir.str() + "/NADA.MDB", dir.str() + "/C.MDB", 100, error));
    EXPECT_NE(error.find("NADA.MDB"), std::string::npos);

    // A database whose pages were overwritten in the middle.
    std::string bytes = fs::readBytes(path);
    ASSERT_GT(bytes.size(), 4096u);
    for (size_t i = bytes.size() / 2; i < bytes.size(); ++i) bytes[i] = '\x5A';
    const std::string damaged = dir.write("DANADA.MDB", bytes);
    EXPECT_FALSE(passesQuickCheck(damaged));
    EXPECT_FALSE(passesQuickCheck(dir.write("TEXTO.MDB", "no es una base de datos")));
    EXPECT_TRUE(tablesWithRows(dir.str() + "/NADA.MDB").empty());
}

TEST_F(DbTest, TablesWithRowsTakesAnyTableName) {
    open()->Execute(
        "CREATE TABLE [RARO \"X\"] (A INTEGER); INSERT INTO [RARO \"X\"] VALUES (1);"
        "CREATE TABLE VACIA (A INTEGER)");
    EXPECT_EQ(tablesWithRows(path), (std::set<std::string>{"PERSONAS", "RARO \"X\""}));
}

TEST_F(DbTest, ABareConnectionReadsWithTheLayersCollations) {
    BareConnection bare(path, BareConnection::ReadOnly);
    // Texts compare without case or accent, as through the layer.
    BareStatement st = bare.prepare("SELECT NIF FROM PERSONAS WHERE NOMBRE = ? ORDER BY NIF");
    st.bind(1, std::string_view("JOSE PEÑA"));
    ASSERT_TRUE(st.step());
    EXPECT_STREQ(st.columnText(0), "A1");
    EXPECT_STREQ(st.columnName(0), "NIF");
    EXPECT_FALSE(st.step());
    EXPECT_EQ(failure([&] { bare.exec("DELETE FROM PERSONAS"); }), jet::ReservedError);
    EXPECT_EQ(failure([&] { bare.prepare("SELECT * FROM NINGUNA"); }), jet::ReservedError);
    EXPECT_EQ(failure([&] { BareConnection(dir.str() + "/NADA.MDB", BareConnection::ReadWrite); }),
              jet::CannotOpen);
}

}  // namespace
}  // namespace korva::platform::db

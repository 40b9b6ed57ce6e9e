#include "platform/db/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/db/db_testing.h"
#include "platform/db/errors.h"
#include "platform/fs/files.h"
#include "platform/fs/folder_handle.h"

namespace korva::platform::db {
namespace {

using test::DbTest;
using test::failure;
using test::ScratchFolder;

int countEntries(const std::filesystem::path& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        static_cast<void>(e);
        ++n;
    }
    return n;
}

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

// A database of an open folder and the model whose definitions it is brought to.
class RefreshDefinitions : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.open(dir.str())); }
    Refresh refresh(const std::string& p_model, const std::vector<std::string>& kept,
                    std::string& error, bool unmarkedToo = false) {
        return refreshDefinitions(folder, "MIA.MDB", p_model, kept, "MARCA", 1000, error,
                                  unmarkedToo);
    }

    ScratchFolder dir;
    fs::FolderHandle folder;
    const std::string model = dir.str() + "/MODELO.MDB", mine = dir.str() + "/MIA.MDB";
};

// An earlier database and the model an update brought: the definitions become the model's,
// with its rows, views and indexes; the kept tables keep every row, one whose definition
// changed made again with the columns both have; a kept table the model lacks stays. Once
// the marks agree nothing more is done, and the model is only read.
TEST_F(RefreshDefinitions, TheDefinitionsBecomeTheModelsAndTheKeptTablesKeepTheirRows) {
    CreateDatabase(model)->Execute(
        "CREATE TABLE MARCA (H TEXT); INSERT INTO MARCA VALUES ('v2');"
        "CREATE TABLE MENSAJES (COD INTEGER PRIMARY KEY, TXT TEXT(20));"
        "INSERT INTO MENSAJES VALUES (1, 'nuevo'), (2, 'otro');"
        "CREATE TABLE DOCS (ID INTEGER PRIMARY KEY, NIF TEXT(9), NUEVA TEXT(5));"
        "CREATE INDEX DOCS_NIF ON DOCS (NIF);"
        "CREATE VIEW LISTA AS SELECT D.ID AS ID, M.TXT AS TXT FROM DOCS AS D "
        "LEFT JOIN MENSAJES AS M ON M.COD = D.ID");
    CreateDatabase(mine)->Execute(
        "CREATE TABLE MARCA (H TEXT); INSERT INTO MARCA VALUES ('v1');"
        "CREATE TABLE MENSAJES (COD INTEGER PRIMARY KEY, TXT TEXT(20));"
        "INSERT INTO MENSAJES VALUES (1, 'viejo'), (3, 'quitado');"
        "CREATE TABLE OBSOLETA (A INTEGER); INSERT INTO OBSOLETA VALUES (1);"
        "CREATE TABLE DOCS (ID INTEGER PRIMARY KEY, NIF TEXT(9));"
        "INSERT INTO DOCS VALUES (1, 'A1'), (2, 'B2');"
        "CREATE TABLE PERSONAS (NIF TEXT(9) PRIMARY KEY); INSERT INTO PERSONAS VALUES ('A1');"
        "CREATE VIEW LISTA AS SELECT ID FROM DOCS");
    const std::string modelBytes = fs::readBytes(model);
    auto textos = [&](const std::string& sql) {
        auto db = OpenDatabase(mine, false, true);
        auto rs = db->OpenRecordset(sql, dbOpenSnapshot);
        std::string out;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            for (int32_t i = 0; i < rs->FieldCount(); ++i) out += rs->Text(i) + ",";
            out += ";";
        }
        return out;
    };
    std::string error;
    ASSERT_EQ(refresh(model, {"docs", "PERSONAS"}, error), Refresh::Brought) << error;
    EXPECT_EQ(textos("SELECT * FROM MENSAJES ORDER BY COD"), "1,nuevo,;2,otro,;");
    EXPECT_EQ(textos("SELECT ID, NIF, NUEVA FROM DOCS ORDER BY ID"), "1,A1,,;2,B2,,;");
    EXPECT_EQ(textos("SELECT * FROM LISTA ORDER BY ID"), "1,nuevo,;2,otro,;");
    EXPECT_EQ(textos("SELECT NIF FROM PERSONAS"), "A1,;");
    EXPECT_EQ(textos("SELECT H FROM MARCA"), "v2,;");
    EXPECT_EQ(textos("SELECT name FROM sqlite_schema WHERE name IN ('OBSOLETA', 'DOCS_NIF')"),
              "DOCS_NIF,;");
    // The model's checks come along: a kept table's new column refuses a longer text.
    EXPECT_EQ(failure([&] { OpenDatabase(mine)->Execute("UPDATE DOCS SET NUEVA = 'largos'"); }),
              jet::FieldTooSmall);

    // Marks that agree: nothing is done, also when the rows differ.
    OpenDatabase(mine)->Execute("UPDATE MENSAJES SET TXT = 'tocado' WHERE COD = 2");
    ASSERT_EQ(refresh(model, {"DOCS", "PERSONAS"}, error), Refresh::Unchanged) << error;
    EXPECT_EQ(textos("SELECT TXT FROM MENSAJES WHERE COD = 2"), "tocado,;");
    EXPECT_EQ(fs::readBytes(model), modelBytes);
    EXPECT_EQ(countEntries(dir.path()), 2);
}

// What cannot be brought leaves the database as it was: a kept table whose rows the model's
// definition refuses, and a model that is no database.
TEST_F(RefreshDefinitions, WhatCannotBeDoneLeavesTheDatabaseAsItWas) {
    CreateDatabase(model)->Execute(
        "CREATE TABLE MARCA (H TEXT); INSERT INTO MARCA VALUES ('v2');"
        "CREATE TABLE MENSAJES (COD INTEGER); INSERT INTO MENSAJES VALUES (9);"
        "CREATE TABLE DOCS (ID INTEGER PRIMARY KEY, NIF TEXT(9) NOT NULL)");
    CreateDatabase(mine)->Execute(
        "CREATE TABLE MARCA (H TEXT); INSERT INTO MARCA VALUES ('v1');"
        "CREATE TABLE MENSAJES (COD INTEGER); INSERT INTO MENSAJES VALUES (1);"
        "CREATE TABLE DOCS (ID INTEGER PRIMARY KEY, NIF TEXT(9)); INSERT INTO DOCS VALUES (1, "
        "NULL)");
    for (const std::string& modelo : {model, dir.write("TEXTO.MDB", "no es una base de datos")}) {
        SCOPED_TRACE(modelo);
        std::string error;
        EXPECT_EQ(refresh(modelo, {"DOCS"}, error), Refresh::Failed);
        EXPECT_NE(error.find(mine), std::string::npos) << error;
        auto db = OpenDatabase(mine, false, true);
        auto rs = db->OpenRecordset(
            "SELECT (SELECT H FROM MARCA), (SELECT COD FROM MENSAJES), "
            "(SELECT COUNT(*) FROM DOCS)",
            dbOpenSnapshot);
        EXPECT_EQ(rs->Text(0) + rs->Text(1) + rs->Text(2), "v111");
    }
}

// Only a database made from the model is brought to it: one without the mark table (another
// program's, say) keeps every table and row, unless the caller has just made it from another
// version of the model; a link in the database's place is not followed, and the database it
// leads to is not even opened.
TEST_F(RefreshDefinitions, ADatabaseNotMadeFromTheModelOrALinkIsLeftAlone) {
    CreateDatabase(model)->Execute(
        "CREATE TABLE MARCA (H TEXT); INSERT INTO MARCA VALUES ('v2');"
        "CREATE TABLE PERSONAS (NIF TEXT(9) PRIMARY KEY, NOM TEXT(40))");
    CreateDatabase(mine)->Execute(
        "CREATE TABLE PERSONAS (NIF TEXT(9) PRIMARY KEY, NOMBRE TEXT(40), CALLE TEXT(30));"
        "INSERT INTO PERSONAS VALUES ('A1', 'JOSE PEÑA', 'KALE NAGUSIA')");
    const std::string bytes = fs::readBytes(mine);
    std::string error;
    EXPECT_EQ(refresh(model, {"PERSONAS"}, error), Refresh::NotFromModel) << error;
    EXPECT_EQ(fs::readBytes(mine), bytes);

    ScratchFolder other;
    const std::string elsewhere = other.str() + "/OTRA.MDB";
    std::filesystem::rename(mine, elsewhere);
    std::filesystem::create_symlink(elsewhere, mine);
    EXPECT_EQ(refresh(model, {"PERSONAS"}, error, true), Refresh::Failed);
    EXPECT_NE(error.find(mine), std::string::npos) << error;
    EXPECT_EQ(fs::readBytes(elsewhere), bytes);
    EXPECT_EQ(countEntries(other.path()), 1);

    std::filesystem::remove(mine);
    std::filesystem::rename(elsewhere, mine);
    ASSERT_EQ(refresh(model, {"PERSONAS"}, error, true), Refresh::Brought) << error;
    auto db = OpenDatabase(mine, false, true);
    auto rs = db->OpenRecordset("SELECT NIF FROM PERSONAS", dbOpenSnapshot);
    EXPECT_EQ(rs->Text(0), "A1");
    EXPECT_TRUE(db->FindTableDef("MARCA").has_value());
}

}  // namespace
}  // namespace korva::platform::db

/*
 * Runs the query and database-check functions against a small database created in a temporary
 * folder for each test. The fixture supplies three rows and a stored query, and a scripted sink
 * records the message boxes so that tests can count them and read their titles. Row tests look at
 * keys, text values, limits and pairs; failure tests look at which rows remain and how many boxes
 * appear. The file checks close the fixture's connection first, because they need exclusive
 * access.
 */
#include "common/KVX_BAS.h"

#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/runtime/runtime_error.h"
#include "testing/support.h"

namespace korva {
namespace {

using korva::testing::failureOf;
using platform::Collection;
using platform::CollectionPtr;
namespace db = platform::db;
namespace ui = platform::ui;

// Holds a fresh database per test; the data mixes lower case, surrounding blanks and Nulls so that
// the handling of names, values and keys shows.
class KVX_BASTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.str() + "/datos.mdb";
        // The column [Importe ] ends in a blank to prove that names are trimmed, and ' Ana ' has
        // blanks on both sides to prove that values are not.
        db::CreateDatabase(path)->Execute(R"(
            CREATE TABLE DECLARANTES (NIF TEXT(9), EJERCICIO INTEGER, [Importe ] CURRENCY,
                                      NOMBRE TEXT(50));
            INSERT INTO DECLARANTES VALUES ('a12', 2008, 1234.5, ' Ana '),
                                           ('B34', 2007, NULL, NULL),
                                           (NULL, 2008, 0, 'x');
            CREATE VIEW RESUMEN_DECLARANTES AS SELECT NIF FROM DECLARANTES;
        )");
        database = db::OpenDatabase(path);
        box = &korva::testing::sink();
    }

    // The boxes shown so far, as "title|text".
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& b : box->shown()) out.push_back(b.title + "|" + b.text);
        return out;
    }

    // Declared before the database, so it is destroyed after it and the folder outlives the open
    // connection.
    korva::testing::TempDir dir;
    std::string path;
    db::DatabasePtr database;
    ui::ScriptedSink* box = nullptr;
};

// Gives the rows in the order a12 (2008), Null (2008), B34 (2007), on which the positions used in
// the tests depend.
constexpr const char* kAll = "SELECT * FROM DECLARANTES ORDER BY EJERCICIO DESC, NIF DESC";

TEST_F(KVX_BASTest, RowsHoldTextValuesUnderUpperCaseTrimmedNames) {
    // Both ways of reading the query must give the same rows.
    for (bool fullSnapshot : {false, true}) {
        SCOPED_TRACE(fullSnapshot);
        Collection rows;
        rows.Add("left over");
        ASSERT_TRUE(
            KVX_BAS::booConsultaBaseDatos(*database, rows, kAll, 0, "", false, fullSnapshot));
        ASSERT_EQ(rows.Count(), 3);
        auto first = rows.Item(1).toCollection();
        EXPECT_EQ(first->Count(), 4);
        // The third column was created as "Importe " and is keyed without the blank and in upper
        // case.
        EXPECT_EQ(first->Key(3), "IMPORTE");
        EXPECT_EQ(first->Item("importe").toString(), "1234.5");
        EXPECT_EQ(first->Item("EJERCICIO").toString(), "2008");
        EXPECT_EQ(first->Item("NOMBRE").toString(), " Ana ");
        EXPECT_EQ(rows.Item(2).toCollection()->Item("NIF").toString(), "");
        EXPECT_EQ(rows.Item(3).toCollection()->Item("NOMBRE").toString(), "");
        // Without key columns a row has no key and can be reached only by position.
        EXPECT_EQ(rows.Key(1), "");
    }
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(KVX_BASTest, RowLimitAndEmptyResults) {
    struct Case {
        const char* sql;
        int32_t limit;
        int32_t rows;
    };
    // Only a limit above 0 cuts the result: 1 gives one row, while -5 and 0 both give all three.
    const Case cases[] = {
        {kAll, 1, 1},
        {kAll, -5, 3},
        {kAll, 0, 3},
        {"SELECT * FROM DECLARANTES WHERE EJERCICIO = 1999", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        CollectionPtr rows = KVX_BAS::colConsultaDAO(*database, c.sql, c.limit);
        // An empty result must still be a collection, since nullptr is kept for a failed query.
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->Count(), c.rows);
    }
}

TEST_F(KVX_BASTest, RowsAreKeyedByTheirKeyColumns) {
    Collection rows;
    // The list yields two columns, nif and ejercicio: blanks around names are dropped and so is
    // the empty name between the commas.
    ASSERT_TRUE(KVX_BAS::booConsultaBaseDatos(*database, rows, kAll, 0, " nif , , ejercicio ",
                                              false, false));
    EXPECT_EQ(rows.Key(1), "A12_2008");
    // The key is upper-cased, but the value stored in the row keeps its own case.
    EXPECT_EQ(rows.Item("a12_2008").toCollection()->Item("NIF").toString(), "a12");
    // An empty first value adds no "_"; the Null tax id is the empty text.
    EXPECT_EQ(rows.Key(2), "2008");
    EXPECT_EQ(rows.Key(3), "B34_2007");
    Collection byName;
    ASSERT_TRUE(KVX_BAS::booConsultaBaseDatos(
        *database, byName, "SELECT EJERCICIO, NOMBRE FROM DECLARANTES ORDER BY EJERCICIO", 0,
        "EJERCICIO,NOMBRE", false, false));
    // The 2007 row has a Null NOMBRE. An empty value after the first still brings its "_", which
    // gives "2007_", unlike the empty first value above.
    EXPECT_EQ(byName.Key(1), "2007_");
}

TEST_F(KVX_BASTest, WideRowsFindEveryColumnByItsNameAndRefuseARepeatedOne) {
    // Twelve columns, beyond the few that a row finds by walking them.
    std::string columns;
    // Builds "NIF || '-1' AS c1, NIF || '-2' AS c2" and so on, so each column holds a value that
    // tells it apart, such as a12-7 in C7.
    for (int i = 1; i <= 12; ++i)
        columns += (i > 1 ? ", NIF || '-" : "NIF || '-") + std::to_string(i) + "' AS c" +
                   std::to_string(i);
    Collection rows;
    ASSERT_TRUE(KVX_BAS::booConsultaBaseDatos(
        *database, rows, "SELECT " + columns + " FROM DECLARANTES WHERE NIF = 'a12'", 0, "C12",
        false, false));
    ASSERT_EQ(rows.Count(), 1);
    // The value a12-12 of the last column is upper-cased to form the key.
    EXPECT_EQ(rows.Key(1), "A12-12");
    auto row = rows.Item(1).toCollection();
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row->Key(i), "C" + std::to_string(i));
        EXPECT_EQ(row->Item("c" + std::to_string(i)).toString(), "a12-" + std::to_string(i));
    }
    // A row refuses a second item under a column name, even one added after the query has
    // finished.
    EXPECT_EQ(failureOf([&] { row->Add("again", "C7"); }), platform::err::KeyAlreadyAssociated);
    EXPECT_TRUE(box->shown().empty());

    // A name given twice (in any case) is refused on the first row, as any repeated key.
    Collection repeated;
    // C5 clashes with the earlier c5, since names are compared after upper-casing. The row fails
    // while it is being built, so it never enters the collection.
    EXPECT_FALSE(KVX_BAS::booConsultaBaseDatos(*database, repeated,
                                               "SELECT " + columns + ", NIF AS C5 FROM DECLARANTES",
                                               0, "", false, false));
    EXPECT_EQ(repeated.Count(), 0);
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Consulta Base Datos");
}

TEST_F(KVX_BASTest, NameValueRowsHoldPairs) {
    Collection rows;
    ASSERT_TRUE(KVX_BAS::booConsultaBaseDatos(*database, rows, kAll, 1, "", true, false));
    // The pair is found under the column name, and its NOMBRE holds that same trimmed, upper-cased
    // name and not the one in the table.
    auto pair = rows.Item(1).toCollection()->Item("IMPORTE").toCollection();
    EXPECT_EQ(pair->Item("NOMBRE").toString(), "IMPORTE");
    EXPECT_EQ(pair->Item("VALOR").toString(), "1234.5");
}

TEST_F(KVX_BASTest, FailuresShowTheirBoxAndKeepTheRowsBefore) {
    Collection rows;
    // Two rows share the key 2008: the second is refused and reading stops.
    EXPECT_FALSE(
        KVX_BAS::booConsultaBaseDatos(*database, rows, kAll, 0, "EJERCICIO", false, false));
    // The a12 row takes the key 2008, the Null row asks for the same key and is refused, and the
    // B34 row is not read.
    EXPECT_EQ(rows.Count(), 1);
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Consulta Base Datos");
    EXPECT_EQ(box->shown()[0].style, ui::vbOKOnly | ui::vbInformation);

    // Pairs cannot make keys: one box per key column, the first row stays, reading stops.
    box->clear();
    EXPECT_FALSE(
        KVX_BAS::booConsultaBaseDatos(*database, rows, kAll, 0, "NIF,EJERCICIO", true, false));
    EXPECT_EQ(rows.Count(), 1);
    // NIF and EJERCICIO each fail to give a key value, hence two boxes for a single row.
    EXPECT_EQ(box->shown().size(), 2u);

    // A key column the rows lack.
    box->clear();
    EXPECT_FALSE(KVX_BAS::booConsultaBaseDatos(*database, rows, kAll, 0, "OTRA", false, false));
    EXPECT_EQ(box->shown().size(), 1u);

    box->clear();
    // A failed query gives nullptr, which the macro reads as false.
    EXPECT_FALSE(KVX_BAS::colConsultaDAO(*database, "SELECT * FROM NOEXISTE"));
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Consulta Base Datos");
    EXPECT_NE(box->shown()[0].text.find("NOEXISTE"), std::string::npos);
}

TEST_F(KVX_BASTest, ChecksDatabaseFilesForTablesAndQueries) {
    // The checks open the file exclusively, so the fixture's own connection would make each of
    // them fail.
    database->Close();
    struct Case {
        int32_t kind;
        const char* name;
        bool result;
    };
    // Tables and stored queries are kept apart: each name is found under its own kind only, with
    // case ignored. Kind 3 gives false without a box.
    const Case cases[] = {
        {2, "RESUMEN_DECLARANTES", true},  {2, "DECLARANTES", false}, {1, "declarantes", true},
        {1, "RESUMEN_DECLARANTES", false}, {3, "DECLARANTES", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.name);
        EXPECT_EQ(KVX_BAS::booComprobarBaseDatos(path, c.kind, c.name), c.result);
    }
    EXPECT_TRUE(box->shown().empty());

    auto other = db::OpenDatabase(path, false, true);
    // A table name in square brackets is accepted as well.
    EXPECT_TRUE(KVX_BAS::booExisteTabla(*other, "[DECLARANTES]"));
    EXPECT_FALSE(KVX_BAS::booExisteTabla(*other, "OTRA"));
    EXPECT_TRUE(KVX_BAS::booExisteConsulta(*other, "resumen_declarantes"));
    // While `other` holds the file, the exclusive opening fails even though the table exists; this
    // is the first of the two boxes counted below.
    EXPECT_FALSE(KVX_BAS::booComprobarBaseDatos(path, 1, "DECLARANTES"));
    other->Close();
    // The second box comes from a file that does not exist.
    EXPECT_FALSE(KVX_BAS::booComprobarBaseDatos(dir.str() + "/missing.mdb", 1, "DECLARANTES"));
    ASSERT_EQ(box->shown().size(), 2u);
    for (const auto& shown : box->shown()) {
        EXPECT_EQ(shown.title, "Comprobar Base de Datos");
        EXPECT_EQ(shown.style, ui::vbOKOnly | ui::vbInformation);
    }
    EXPECT_NE(box->shown()[0].text.find("already in use"), std::string::npos);
    // Nothing was left open by the checks.
    EXPECT_TRUE(db::OpenDatabase(path, true)->IsOpen());
}

}  // namespace
}  // namespace korva

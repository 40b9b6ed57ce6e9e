/*
 * Exercises the storage interface on real database files in a temporary folder and checks both the
 * returned data and the message boxes shown. The fixture builds a small database, connects the
 * store to it in shared mode and keeps a scripted sink that records each box and supplies answers.
 * Tests then pass collections in and out of the store and compare texts, keys, counts and box
 * titles. The sink accumulates boxes within a test, so a test that expects several failures clears
 * it between them. The SELECT builder and the staged databases are tested without the fixture.
 */
#include "store/clsInterfazAlmacDAO36.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/errors.h"
#include "platform/ui/messagebox.h"
#include "store/clsSGBD.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;
namespace db = platform::db;
namespace ui = platform::ui;

// The odd values are deliberate. '  uno ' has outer spaces to show who trims, 'A''B' is the text
// A'B and tests quoting, and the NULL in B tests how nulls are read. LISTA repeats the row for 'b'
// and has 'a ' with a trailing space, while '01' and '1' in NUMEROS differ as texts but not as
// numbers. V gives the design check a query to find beside the tables.
constexpr const char* kSchema = R"(
CREATE TABLE T (A TEXT(20), B TEXT(20), NOMBRE TEXT(20), NUMERO INTEGER,
                CONSTRAINT CLAVE UNIQUE (A));
INSERT INTO T VALUES ('  uno ', 'x', 'A''B', 12), ('dos', NULL, 'A''B', 13),
                     ('tres', 'x', 'C', 12);
CREATE TABLE LISTA (CODIGO TEXT(5), DES_CAS TEXT(20), DES_EUS TEXT(20), ORDEN INTEGER);
INSERT INTO LISTA VALUES ('b', 'Be', 'Be eus', 2), ('a ', 'A', 'A eus', 1), ('b', 'Be', 'Be eus', 2);
CREATE TABLE NUMEROS (CODIGO TEXT(5), DES_CAS TEXT(20), DES_EUS TEXT(20));
INSERT INTO NUMEROS VALUES ('01', 'uno', 'bat'), ('1', 'uno', 'bat');
CREATE VIEW V AS SELECT A, NUMERO FROM T;
)";

class StorageTest : public ::testing::Test {
protected:
    // The handle from CreateDatabase is a temporary that goes at the end of its statement, before
    // the store opens the same file. The sink is fetched before connecting, so a box shown by a
    // failed connection would already be recorded.
    void SetUp() override {
        path = dir.str() + "/QM480W08.MDB";
        db::CreateDatabase(path)->Execute(kSchema);
        box = &korva::testing::sink();
        ASSERT_TRUE(store.booConectar(path, false, false));
    }
    // Flattens a row to its texts in column order, so one comparison covers both values and order.
    // Collections count from 1.
    static std::vector<std::string> texts(const Collection& row) {
        std::vector<std::string> out;
        for (int32_t i = 1; i <= row.Count(); ++i) out.push_back(row.Item(i).toString());
        return out;
    }
    // Expects exactly one box since the sink was last cleared and returns the newest, so a second
    // failure in the same test needs box->clear() first.
    const ui::ScriptedSink::Shown& onlyBox() const {
        EXPECT_EQ(box->shown().size(), 1u);
        return box->shown().back();
    }
    // Adds the names without keys, as the field, table and order lists need only their sequence.
    static CollectionPtr names(std::initializer_list<const char*> list) {
        auto c = Collection::make();
        for (const char* n : list) c->Add(n);
        return c;
    }

    // Declared before the store because members are destroyed in reverse order: the store goes
    // first, and the folder with its database file outlives it.
    korva::testing::TempDir dir;
    std::string path;
    ui::ScriptedSink* box = nullptr;
    clsInterfazAlmacDAO36 store;
};

// ---- Connection and execution ----

TEST_F(StorageTest, ConnectingClosesWhatWasOpenEvenWhenTheNewOpenFails) {
    // A second reference to the database, so its state can still be asked after the store has let
    // go of its own.
    db::DatabasePtr held = store.Dtb;
    EXPECT_FALSE(store.booConectar(dir.str() + "/missing.mdb", true, false));
    EXPECT_FALSE(store.Dtb);
    EXPECT_FALSE(held->IsOpen());
    EXPECT_TRUE(box->shown().empty());
}

// The fixture's shared connection is what keeps the file in use. Once CerrarBD releases it, the
// same exclusive call succeeds. Exclusive opens fail without a box, unlike the shared open in the
// next test.
TEST_F(StorageTest, AnExclusiveOpenOfAFileInUseFailsSilently) {
    clsInterfazAlmacDAO36 other;
    EXPECT_FALSE(other.booConectar(path, true, false));
    EXPECT_TRUE(box->shown().empty());
    store.CerrarBD();
    EXPECT_TRUE(other.booConectar(path, true, false));
}

TEST_F(StorageTest, AFailedSharedOpenAsksToRetry) {
    std::string later = dir.str() + "/later.mdb";
    // The answer is queued before the call, because the box is shown inside booConectar. Cancel
    // ends the retry loop after one attempt; the file does not exist yet.
    box->answer(ui::vbCancel);
    EXPECT_FALSE(store.booConectar(later, false, true));
    const auto& shown = onlyBox();
    EXPECT_EQ(shown.title, "Base de Datos");
    EXPECT_EQ(shown.style, ui::vbRetryCancel | ui::vbExclamation | ui::vbDefaultButton2);
    EXPECT_EQ(shown.text, "Could not find file '" + later + "'.");

    // Retry once the file has appeared.
    struct CopyThenRetry : ui::MessageService {
        std::string from, to;
        int shown = 0;
        int32_t showMessage(const ui::MessageBoxRequest&) override {
            ++shown;
            // Creates the missing file while the box is up, so the attempt after vbRetry finds it.
            // Without an overwrite option copy_file throws if the target exists, so a second box
            // would not pass unnoticed.
            std::filesystem::copy_file(from, to);
            return ui::vbRetry;
        }
        std::optional<std::string> showInputBox(const ui::InputBoxRequest&) override { return {}; }
    };
    auto service = std::make_shared<CopyThenRetry>();
    service->from = path;
    service->to = later;
    store.CerrarBD();
    ui::setMessageService(service);
    EXPECT_TRUE(store.booConectar(later, false, true));
    korva::testing::sink();
    // One box means one failed attempt followed by one that succeeded.
    EXPECT_EQ(service->shown, 1);
}

TEST_F(StorageTest, ExecutionReportsFailuresAsAsked) {
    // One statement with the two message switches and the outcome expected from them. The cases
    // run in order on the same table, so a row added by one is there for the next.
    struct Case {
        const char* sql;
        bool showErrors;
        bool showDuplicates;
        bool result;
        bool duplicate;
        bool boxShown;
    };
    // 'dos' repeats a key with duplicate messages off, so it fails without a box; 'DOS' shows that
    // the unique key ignores case, this time with a box. 'cuatro' succeeds and must also reset the
    // duplicate flag left by 'DOS'. With showErrors false, showDuplicates true alone shows
    // nothing. The last case is an error other than a duplicate, so its box appears although
    // showDuplicates is false.
    const Case cases[] = {
        {"INSERT INTO T (A) VALUES ('dos')", true, false, false, true, false},
        {"INSERT INTO T (A) VALUES ('DOS')", true, true, false, true, true},
        {"INSERT INTO T (A) VALUES ('cuatro')", true, true, true, false, false},
        {"DELETE FROM NOEXISTE", false, true, false, false, false},
        {"UPDATE T SET B = 'y' WHERE A = NULL", true, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        box->clear();
        EXPECT_EQ(store.booEjecutarSQL(c.sql, c.showErrors, c.showDuplicates), c.result);
        EXPECT_EQ(store.booClaveDuplicada(), c.duplicate);
        EXPECT_EQ(box->shown().size(), c.boxShown ? 1u : 0u);
        if (c.boxShown) {
            EXPECT_EQ(box->shown()[0].title, "Error de grabación en Base de Datos ");
            EXPECT_EQ(box->shown()[0].style, ui::vbOKOnly | ui::vbInformation);
            const std::string& text = box->shown()[0].text;
            // The box text must end with a blank line and the statement. The 4 is the length of
            // "\r\n\r\n", so the last size + 4 characters are compared and the engine's own
            // wording before them is left open.
            EXPECT_EQ(text.substr(text.size() - std::string(c.sql).size() - 4),
                      "\r\n\r\n" + std::string(c.sql));
        }
    }
    // Matching no row is a success with a count of 0, not a failure.
    EXPECT_TRUE(store.booEjecutarSQL("UPDATE T SET B = 'z' WHERE A = 'none'", true, true));
    EXPECT_EQ(store.lngRegistrosAfectados(), 0);
    // Rows 'uno' and 'tres' have NUMERO 12. The 'cuatro' row added above left NUMERO null, so it
    // does not count.
    EXPECT_TRUE(store.booEjecutarSQL("UPDATE T SET B = 'z' WHERE NUMERO = 12", true, true));
    EXPECT_EQ(store.lngRegistrosAfectados(), 2);
}

TEST_F(StorageTest, AReadOnlyDatabaseRefusesAnUpdate) {
    // Connecting again replaces the fixture's writable connection with a read-only one.
    ASSERT_TRUE(store.booConectar(path, false, true));
    const std::string sql = "UPDATE T SET B = 'y'";
    EXPECT_FALSE(store.booEjecutarSQL(sql, true, false));
    EXPECT_FALSE(store.booClaveDuplicada());
    // The box appears even with duplicate messages off, because that switch holds back only
    // duplicate key errors.
    EXPECT_EQ(onlyBox().text, db::errorText(db::jet::ReadOnly) + "\r\n\r\n" + sql);
}

TEST_F(StorageTest, ClosingTwiceOrWithNothingOpenShowsNothing) {
    store.CerrarBD();
    store.CerrarBD();
    EXPECT_FALSE(store.Dtb);
    clsInterfazAlmacDAO36 fresh;
    fresh.CerrarBD();
    EXPECT_FALSE(fresh.Dtb);
    // An object that has run no statement has last error 0, which is not a duplicate.
    EXPECT_FALSE(fresh.booClaveDuplicada());
    EXPECT_TRUE(box->shown().empty());
}

// ---- Reading rows ----

TEST_F(StorageTest, RowsOfAStatementAreTrimmedTexts) {
    Collection rows;
    // Put in beforehand to prove that the read empties the collection instead of appending to it.
    rows.Add("left over");
    // NUMERO 12 comes before 13, and between the two rows with 12 the stored leading spaces put '
    // uno ' ahead of 'tres'. Sorting uses the stored text; trimming happens only when the values
    // are read.
    ASSERT_TRUE(store.booRecuperarDatosSQL("SELECT A, B FROM T ORDER BY NUMERO, A", rows));
    ASSERT_EQ(rows.Count(), 3);
    auto first = rows.Item(1).toCollection();
    // "  uno " comes first and comes back trimmed.
    EXPECT_EQ(texts(*first), (std::vector<std::string>{"uno", "x"}));
    // Without the last argument the values have no key and can be reached by position only.
    EXPECT_EQ(first->Key(1), "");
    EXPECT_EQ(texts(*rows.Item(2).toCollection()), (std::vector<std::string>{"tres", "x"}));
    // The NULL in B comes back as an empty text, so a row still has one value per field.
    EXPECT_EQ(texts(*rows.Item(3).toCollection()), (std::vector<std::string>{"dos", ""}));

    // The fourth argument keys each value by its column name, and the lookup by "a" finds column A
    // regardless of case.
    ASSERT_TRUE(store.booRecuperarDatosSQL("SELECT A, B FROM T ORDER BY A", rows, true));
    EXPECT_EQ(rows.Item(1).toCollection()->Item("a").toString(), "uno");

    // No rows is a successful read that leaves an empty collection.
    ASSERT_TRUE(store.booRecuperarDatosSQL("SELECT A FROM T WHERE NUMERO = 0", rows));
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_TRUE(box->shown().empty());

    EXPECT_FALSE(store.booRecuperarDatosSQL("SELECT A FROM NOEXISTE", rows));
    // The title is that of the inner query step. The outer read returns false without adding a box
    // of its own.
    EXPECT_EQ(onlyBox().title, "Consulta SQL");
}

TEST_F(StorageTest, RowsOfNamedFieldsAreDistinctAndFiltered) {
    // Each condition is a collection keyed CAMPO, TIPO and VALOR. NOMBRE = A'B matches 'uno' and
    // 'dos', and NUMERO = 12 matches 'uno' and 'tres', so only 'uno' meets both. The quote in A'B
    // also has to survive being put into the statement.
    auto conditions = Collection::make();
    for (auto [field, kind, value] :
         {std::tuple{"NOMBRE", "TEXTO", "A'B"}, std::tuple{"NUMERO", "NUMERICO", "12"}}) {
        auto c = Collection::make();
        c->Add(field, "CAMPO");
        c->Add(kind, "TIPO");
        c->Add(value, "VALOR");
        conditions->Add(c);
    }
    Collection rows;
    auto fields = names({"A", "NOMBRE"});
    auto none = Collection::make();
    ASSERT_TRUE(store.booRecuperarDatos(*fields, *names({"T"}), *conditions, *none, rows));
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(texts(*rows.Item(1).toCollection()), (std::vector<std::string>{"uno", "A'B"}));

    ASSERT_TRUE(store.booRecuperarDatos(*names({"B"}), *names({"T"}), *none, *names({"B"}), rows));
    EXPECT_EQ(rows.Count(), 2);  // "", "x": duplicates read once

    // A number condition that is no number stops the read instead of reading every row.
    conditions->Item(2).toCollection()->Remove("VALOR");
    // The changed item is the same object that conditions holds, so the next read sees the new
    // value.
    conditions->Item(2).toCollection()->Add("12 OR 1=1", "VALOR");
    EXPECT_FALSE(store.booRecuperarDatos(*fields, *names({"T"}), *conditions, *none, rows));
    EXPECT_EQ(onlyBox().title, "Construir Where");
}

TEST(clsSGBD, BuildsSelectStatements) {
    clsSGBD sgbd;
    Collection fields, tables, order, empty;
    fields.Add("CONEXION");
    fields.Add("TABLA");
    tables.Add("INTERFACES_BAS");
    order.Add("CONEXION");
    // An empty condition still takes its place between two separators, hence the two spaces before
    // ORDER BY. In the next case the blanks fall at the end and are trimmed away, and a condition
    // of one space counts as none.
    EXPECT_EQ(sgbd.strConstruirSELECT(fields, tables, "", order),
              "SELECT DISTINCT [CONEXION],[TABLA] FROM [INTERFACES_BAS]  ORDER BY [CONEXION]");
    EXPECT_EQ(sgbd.strConstruirSELECT(fields, tables, " ", empty),
              "SELECT DISTINCT [CONEXION],[TABLA] FROM [INTERFACES_BAS]");
    EXPECT_EQ(sgbd.strConstruirSELECT(fields, tables, "[A]=1", empty),
              "SELECT DISTINCT [CONEXION],[TABLA] FROM [INTERFACES_BAS] WHERE [A]=1");
    EXPECT_EQ(sgbd.strListaCampos(empty), "");
}

TEST_F(StorageTest, StoredQueriesRunWithTheirParameters) {
    // Appends two spaces to B so that the checks below can tell that stored queries return values
    // untrimmed, unlike the reads by field.
    store.Dtb->CreateQueryDef("POR_NUMERO",
                              "SELECT B || '  ' AS B, A FROM T WHERE NUMERO = :NUM "
                              "ORDER BY A");
    // A parameter is a collection with the name under PARAMETRO and the value under VALOR. The
    // value goes in as a number, to be compared with the INTEGER column.
    auto parameter = Collection::make();
    parameter->Add("NUM", "PARAMETRO");
    parameter->Add(int32_t{12}, "VALOR");
    Collection parameters, rows;
    parameters.Add(parameter);
    // The name is given in lower case, so finding the query must not depend on case.
    ASSERT_TRUE(store.booObtenerDatosQuery("por_numero", parameters, rows));
    ASSERT_EQ(rows.Count(), 2);
    auto first = rows.Item(1).toCollection();
    EXPECT_EQ(first->Item("B").toString(), "x  ");
    EXPECT_EQ(first->Item("A").toString(), "  uno ");

    Collection none;
    EXPECT_FALSE(store.booObtenerDatosQuery("NOEXISTE", none, rows));
    EXPECT_EQ(onlyBox().title, "booObtenerDatosQuery");
    box->clear();
    // The query exists, but :NUM has been given no value, and that counts as a failure too.
    EXPECT_FALSE(store.booObtenerDatosQuery("POR_NUMERO", none, rows));
    EXPECT_EQ(onlyBox().title, "booObtenerDatosQuery");
}

TEST_F(StorageTest, CollectionLoadsKeepValuesUntrimmed) {
    Collection rows;
    // The last argument limits the rows: 1 stops after the first, and 0 below reads all three.
    // NUMERO alone leaves 'uno' and 'tres' tied, so only the count and the key are checked here.
    // The key comes back as "A" although the statement says a.
    ASSERT_TRUE(store.booCargarColeccion(rows, "SELECT a, numero FROM T ORDER BY NUMERO", 1));
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Item(1).toCollection()->Key(1), "A");
    ASSERT_TRUE(store.booCargarColeccion(rows, "SELECT a, numero FROM T ORDER BY NUMERO, A", 0));
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.Item(2).toCollection()->Item("A").toString(), "tres");
    EXPECT_EQ(rows.Item(1).toCollection()->Item("A").toString(), "  uno ");
}

// ---- Code lists ----

TEST_F(StorageTest, CodeListsAreKeyedByCodeOrOrder) {
    Collection lists;
    // The list name is passed with spaces in lower case and found as "LETRAS". The two equal rows
    // for 'b' become one entry, and 'a ' becomes code A under key K_A.
    ASSERT_TRUE(store.booAgregarLista(" letras ", "CODIGO", false, "DES_CAS", "DES_EUS", "CODIGO",
                                      "LISTA", lists));
    auto list = lists.Item("LETRAS").toCollection();
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Key(1), "K_A");
    EXPECT_EQ(texts(*list->Item(1).toCollection()), (std::vector<std::string>{"A", "A", "A eus"}));
    EXPECT_EQ(list->Item("k_b").toCollection()->Item("DES_EUS").toString(), "Be eus");

    // Here the keys come from ORDEN instead of the code, so 'b', whose ORDEN is 2, is found under
    // K_2.
    ASSERT_TRUE(store.booAgregarLista("ORDENADA", "CODIGO", false, "DES_CAS", "DES_EUS", "ORDEN",
                                      "LISTA", lists, true));
    EXPECT_EQ(lists.Item("ORDENADA").toCollection()->Key(2), "K_2");
    EXPECT_TRUE(box->shown().empty());

    // "Letras" differs from the stored name only in case, so it is refused as already present.
    EXPECT_FALSE(store.booAgregarLista("Letras", "CODIGO", false, "DES_CAS", "DES_EUS", "CODIGO",
                                       "LISTA", lists));
    EXPECT_EQ(onlyBox().title, "Agregar Lista");
    box->clear();
    // With codes taken as numbers, '01' and '1' lead to the same key. The list is given up whole:
    // nothing is added under its name, and the two earlier lists stay.
    EXPECT_FALSE(store.booAgregarLista("NUMEROS", "CODIGO", true, "DES_CAS", "DES_EUS", "CODIGO",
                                       "NUMEROS", lists));
    EXPECT_EQ(onlyBox().title, "Crear Lista");
    EXPECT_FALSE(lists.Exists("NUMEROS"));
    EXPECT_EQ(lists.Count(), 2);
}

// ---- Design check ----

TEST_F(StorageTest, TheDesignCheckNamesWhatIsMissing) {
    auto item = [&](const char* table, std::initializer_list<const char*> columns) {
        auto c = Collection::make();
        c->Add(table, "TABLA");
        c->Add(names(columns), "CAMPOS");
        return c;
    };
    // The left field is the number of design entries still in the collection afterwards, which
    // shows how far the check got.
    struct Case {
        std::vector<CollectionPtr> items;
        bool result;
        std::string text;
        int32_t left;
    };
    // In the second case [V] fails on [B], and the entry for [T] is left unchecked, so 1 remains.
    // In the third the only entry has already been taken out when [OTRO] fails, so 0 remain. The
    // messages repeat the names with the brackets they were given in.
    const Case cases[] = {
        {{item("[T]", {"[A]", "[NUMERO]"}), item("[V]", {"[NUMERO]"})}, true, "", 0},
        {{item("[V]", {"[B]"}), item("[T]", {"[A]"})},
         false,
         "No existe el campo '[B]' en la consulta '[V]' de la base de datos.",
         1},
        {{item("[T]", {"[A]", "[OTRO]", "[B]"})},
         false,
         "No existe el campo '[OTRO]' en la Tabla '[T]' de la base de datos.",
         0},
        {{item("[NADA]", {"[A]"})},
         false,
         "No existe la tabla ni la consulta '[NADA]' en la base de datos.",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        box->clear();
        Collection design;
        for (const auto& i : c.items) design.Add(i);
        EXPECT_EQ(store.booValidarDiseñoBaseDatos(design), c.result);
        EXPECT_EQ(design.Count(), c.left);
        if (c.result) {
            // The design holds the same item objects as the case, so the column list emptied by
            // the check can be seen through c.items.
            EXPECT_EQ(c.items[0]->Item("CAMPOS").toCollection()->Count(), 0);
            EXPECT_TRUE(box->shown().empty());
        } else {
            EXPECT_EQ(onlyBox().text, c.text);
            EXPECT_EQ(onlyBox().title, "Comprobación del diseño de la Base de Datos");
        }
    }
}

// ---- The databases of the program folder ----

TEST(StagedDatabases, OpenAndTheLockTableRefusesASecondLock) {
    korva::testing::TempDir copies;
    auto& shown = korva::testing::sink();
    for (const char* name :
         {"QM480R08.MDB", "QM480W08.MDB", "QM480W08VB.mdb", "QM480N08.MDB", "_NQ/NQ08VB.mdb"}) {
        SCOPED_TRACE(name);
        // Works on copies, leaving the staged files untouched. The file name alone is used, so
        // "_NQ/NQ08VB.mdb" lands directly in the temporary folder.
        std::string copy = copies.str() + "/" + std::filesystem::path(name).filename().string();
        std::filesystem::copy_file(korva::testing::stageDir() + "/" + name, copy);
        // Declared inside the loop so that each exclusive connection ends with its pass; the last
        // file is opened again below in shared mode.
        clsInterfazAlmacDAO36 database;
        EXPECT_TRUE(database.booConectar(copy, true, false));
    }
    clsInterfazAlmacDAO36 network;
    ASSERT_TRUE(network.booConectar(copies.str() + "/QM480N08.MDB", false, false));
    auto item = Collection::make();
    item->Add("BLOQUEOS", "TABLA");
    auto columns = Collection::make();
    for (const char* c : {"OBJETO", "VALOR", "USUARIO"}) columns->Add(c);
    item->Add(columns, "CAMPOS");
    Collection design;
    design.Add(item);
    EXPECT_TRUE(network.booValidarDiseñoBaseDatos(design));
    EXPECT_TRUE(network.booEjecutarSQL(
        "INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'B12345678', 'Usuario_0001.TXT')", true,
        false));
    // Differs from the first lock in case and in USUARIO, yet is refused as a duplicate. The key
    // therefore ignores case and does not include the user, which is what keeps a second user from
    // taking the same lock. Duplicate messages are off, so no box appears.
    EXPECT_FALSE(network.booEjecutarSQL(
        "INSERT INTO BLOQUEOS VALUES ('declarante', 'b12345678', 'Usuario_0002.TXT')", true,
        false));
    EXPECT_TRUE(network.booClaveDuplicada());
    EXPECT_TRUE(shown.shown().empty());
}

}  // namespace
}  // namespace korva

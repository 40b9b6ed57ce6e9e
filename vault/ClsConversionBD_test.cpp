/*
 * Runs the converter on small real database files and checks what it returns, which boxes it shows
 * and what is left on disk. Each test gets a new fixture, with its own folder and a converter that
 * already knows three tables, of which only PERSONAS carries data. Tests build an origin and a
 * destination, call the transfer, then read the destination back through SQL or compare it byte
 * for byte with its earlier state. The byte comparison is what proves that a refused transfer
 * wrote nothing. Messages are read from the scripted sink, which keeps those shown since it was
 * last installed.
 */
#include "vault/ClsConversionBD.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/recordset.h"
#include "platform/ui/messagebox.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace db = platform::db;
using korva::testing::TempDir;

// Small data databases: a version, the people (a data table) and a table whose rows stay.
const char* kEsquema =
    "CREATE TABLE T_VERSION (NUMERO INTEGER);"
    "CREATE TABLE PERSONAS (NIF TEXT(9) PRIMARY KEY, NOMBRE TEXT(40));"
    "CREATE TABLE EJERCICIO (ANIO INTEGER);";

// The scripted sink in use.
platform::ui::ScriptedSink& boxes() {
    // The reference cast throws std::bad_cast if some other message service is installed, so a
    // test cannot go on reading the wrong one.
    return dynamic_cast<platform::ui::ScriptedSink&>(platform::ui::messageService());
}

// The registered tables must match those in kEsquema, because the transfer compares the
// destination's tables with them by name and by number.
class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::sink();
        conversor.booAgregarTabla("T_VERSION", false);
        conversor.booAgregarTabla("PERSONAS", true);
        conversor.booAgregarTabla("EJERCICIO", false);
    }
    // The database is closed before its path is returned: the transfer asks for exclusive access,
    // which a connection still open here would block.
    std::string make(const std::string& name, const std::string& sql) {
        std::string path = dir.str() + "/" + name;
        auto bd = db::CreateDatabase(path);
        bd->Execute(sql);
        bd->Close();
        return path;
    }
    // The old database: version 1, two people, its own year.
    std::string origen() {
        return make("ORIGEN.MDB", std::string(kEsquema) +
                                      "INSERT INTO T_VERSION VALUES (1);"
                                      "INSERT INTO PERSONAS VALUES ('11111111H', 'ANA');"
                                      "INSERT INTO PERSONAS VALUES ('22222222J', 'LUIS');"
                                      "INSERT INTO EJERCICIO VALUES (2007);");
    }
    // The new template: version 2, a column more in PERSONAS, a person of its own.
    std::string destino(const std::string& extra = {}) {
        // The template's person has 'S' in NUEVO while the column's default is 'N', so a moved row
        // can be told from a leftover one. The extra SQL runs last and can therefore add to or
        // drop the tables made before it.
        return make("DESTINO.MDB",
                    "CREATE TABLE T_VERSION (NUMERO INTEGER);"
                    "CREATE TABLE PERSONAS (NIF TEXT(9) PRIMARY KEY, NOMBRE TEXT(40), "
                    "NUEVO TEXT(1) DEFAULT 'N');"
                    "CREATE TABLE EJERCICIO (ANIO INTEGER);"
                    "INSERT INTO T_VERSION VALUES (2);"
                    "INSERT INTO PERSONAS VALUES ('99999999R', 'PLANTILLA', 'S');"
                    "INSERT INTO EJERCICIO VALUES (2008);" +
                        extra);
    }
    // Gives the result as one string, with commas between fields and a semicolon after each row,
    // so that one comparison covers values, order and row count. Two rows of two fields read
    // "a,b;c,d;", and no rows give "".
    static std::string rows(const std::string& path, const std::string& sql) {
        auto bd = db::OpenDatabase(path, false, true);
        auto rs = bd->OpenRecordset(sql, db::dbOpenSnapshot);
        std::string out;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            for (int32_t i = 0; i < rs->FieldCount(); ++i) out += (i ? "," : "") + rs->Text(i);
            out += ";";
        }
        return out;
    }
    // The files of the folder, so that no work copy is left behind.
    std::set<std::string> files() const {
        std::set<std::string> out;
        // Files ending in .ldb are left out, so the comparison holds whether or not one stands
        // beside a database.
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().extension() != ".ldb") out.insert(e.path().filename().string());
        return out;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& s : boxes().shown()) out.push_back(s.text);
        return out;
    }

    TempDir dir;
    ClsConversionBD conversor;
};

TEST_F(ConversionTest, ARepeatedTableIsRefusedWithTwoMessages) {
    auto& boxes = korva::testing::sink();
    // The name is trimmed and upper-cased before it is used as the key, so " personas " collides
    // with PERSONAS. The first box comes from the failed step and bears the operation's name; the
    // second is the converter's own. The refused entry leaves the count at 3.
    EXPECT_FALSE(conversor.booAgregarTabla(" personas ", false));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].title, "booAgregarTabla");
    EXPECT_EQ(boxes.shown()[1].text, "Nombre de Tabla repetido 'PERSONAS'.");
    EXPECT_EQ(conversor.lngNumeroTablas(), 3);
}

struct VersionCase {
    const char* sql;  // nullptr: no file at all
    int32_t version;  // what lngVersionBD gives
    bool legible;     // false: the version cannot be read, after one box
};
// The second and third rows both give 0 through lngVersionBD, yet only the second is a real
// version. MAX over an empty table still returns one row, holding Null, which is not accepted as a
// number.
const VersionCase kVersionCases[] = {
    {"CREATE TABLE T_VERSION (NUMERO INTEGER); INSERT INTO T_VERSION VALUES (1);"
     "INSERT INTO T_VERSION VALUES (3);",
     3, true},
    {"CREATE TABLE T_VERSION (NUMERO INTEGER); INSERT INTO T_VERSION VALUES (0);", 0, true},
    {"CREATE TABLE T_VERSION (NUMERO INTEGER);", 0, false},
    {"CREATE TABLE OTRA (N INTEGER);", 0, false},
    {nullptr, 0, false},
};

TEST_F(ConversionTest, VersionIsTheLargestNumberAndAnUnreadableOneIsZero) {
    int n = 0;
    for (const auto& c : kVersionCases) {
        SCOPED_TRACE(c.sql ? c.sql : "no file");
        // Each case has its own file name. For the case without SQL the path is only composed, and
        // no file is made.
        std::string path = dir.str() + "/V" + std::to_string(++n) + ".MDB";
        if (c.sql) path = make("V" + std::to_string(n) + ".MDB", c.sql);
        // Both ways of asking are tried on the same file, each with a fresh sink, so the count
        // below belongs to one reading.
        for (bool optional : {false, true}) {
            auto& boxes = korva::testing::sink();
            if (optional) {
                const std::optional<int32_t> legible = conversor.optVersionLegible(path);
                EXPECT_EQ(legible.has_value(), c.legible);
                if (legible) {
                    EXPECT_EQ(*legible, c.version);
                }
            } else {
                EXPECT_EQ(conversor.lngVersionBD(path), c.version);
            }
            // One box is expected whether the file is missing, which the converter reports itself,
            // or the query fails, which the operation reports.
            ASSERT_EQ(boxes.shown().size(), c.legible ? 0u : 1u);
            if (!c.legible) {
                EXPECT_EQ(boxes.shown()[0].title, "Nueva Versión");
            }
        }
    }
}

// A copy that died in the middle of a write leaves its journal beside the database: the
// version is still read, and the interrupted write is rolled back.
TEST_F(ConversionTest, TheVersionIsReadAfterAWriteWasInterrupted) {
    const std::string path =
        make("CORTADA.MDB", std::string(kEsquema) + "INSERT INTO T_VERSION VALUES (1);");
    // The write runs in a child process, because only the death of a process leaves the journal as
    // a real interruption would.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Enough rows for the cache to spill, so that the journal is written out whole.
        const char* sql =
            "PRAGMA cache_size=1; BEGIN; UPDATE T_VERSION SET NUMERO = 7; CREATE TABLE RELLENO (X);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
            "INSERT INTO RELLENO SELECT randomblob(2000) FROM n;";
        try {
            db::BareConnection c(path, db::BareConnection::ReadWrite);
            c.exec(sql);
            // _exit runs no destructors: the connection gets no chance to roll back and remove its
            // journal, and the child does not delete the fixture's folder while the parent still
            // needs it.
            _exit(0);  // dies without committing
        } catch (const std::exception&) {
            // A separate code, so that SQL that failed in the child is not taken for the intended
            // death.
            _exit(3);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Checks the premise: without a journal left behind, the reading below would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
    // The child had set NUMERO to 7 without committing, so 1 shows the rollback. The converter
    // first tries read only, and drops that error when it opens again for writing, hence no box.
    EXPECT_EQ(conversor.lngVersionBD(path), 1);
    EXPECT_TRUE(boxes().shown().empty());
}

TEST_F(ConversionTest, TheDataTablesRowsMoveAndTheOthersKeepTheDestinations) {
    std::string from = origen(), to = destino();
    auto before = files();
    ASSERT_TRUE(conversor.booTranspasarDatos(from, to));
    // PLANTILLA is gone because the data table is emptied first. The insert names only the
    // origin's columns, NIF and NOMBRE, so NUEVO takes its default 'N'.
    EXPECT_EQ(rows(to, "SELECT NIF, NOMBRE, NUEVO FROM PERSONAS ORDER BY NIF"),
              "11111111H,ANA,N;22222222J,LUIS,N;");
    // T_VERSION and EJERCICIO were registered without data, so the destination keeps 2 and 2008
    // rather than the origin's 1 and 2007.
    EXPECT_EQ(rows(to, "SELECT NUMERO FROM T_VERSION"), "2;");
    EXPECT_EQ(rows(to, "SELECT ANIO FROM EJERCICIO"), "2008;");
    EXPECT_EQ(conversor.lngVersionBD(to), 2);
    EXPECT_EQ(files(), before);  // the work copy is gone
    EXPECT_TRUE(boxes().shown().empty());
}

struct RefusalCase {
    const char* name;
    std::string extra;     // added to the destination
    bool transferirTodas;  // set after registering
    const char* message;   // first box; nullptr: the transfer succeeds
};

TEST_F(ConversionTest, ADestinationThatDoesNotMatchIsLeftUntouched) {
    // EXTRA is caught by name. A dropped EJERCICIO leaves two tables that are both registered, so
    // only the count, 2 against 3, gives it away. With every table allowed the check is skipped,
    // and EXTRA simply stays in the destination.
    const RefusalCase cases[] = {
        {"unregistered table", "CREATE TABLE EXTRA (N INTEGER);", false,
         "No se encuentra la tabla 'EXTRA'."},
        {"every table allowed", "CREATE TABLE EXTRA (N INTEGER);", true, nullptr},
        {"missing table", "DROP TABLE EJERCICIO;", false,
         "El número de tablas de la BD 2 es diferente al de tablas consignadas 3."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round builds files with the same names, so the folder is emptied first.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        std::string from = origen(), to = destino(c.extra);
        std::string bytes = korva::testing::readFile(to);
        conversor.booTransferirTodas = c.transferirTodas;
        korva::testing::sink();
        bool ok = conversor.booTranspasarDatos(from, to);
        EXPECT_EQ(ok, c.message == nullptr);
        if (c.message) {
            ASSERT_FALSE(texts().empty());
            EXPECT_EQ(texts()[0], c.message);
            EXPECT_EQ(korva::testing::readFile(to), bytes);
        } else {
            // The origin's two people have replaced the template's one.
            EXPECT_EQ(rows(to, "SELECT COUNT(*) FROM PERSONAS"), "2;");
        }
        conversor.booTransferirTodas = false;
    }
}

TEST_F(ConversionTest, AnOriginWithoutADataTableFailsAndLeavesTheDestination) {
    // The origin has a readable version and the destination matches the registered tables, so the
    // transfer gets as far as copying rows and fails there for want of PERSONAS.
    std::string from = make("ORIGEN.MDB",
                            "CREATE TABLE T_VERSION (NUMERO INTEGER); INSERT INTO T_VERSION "
                            "VALUES (1);");
    std::string to = destino();
    std::string bytes = korva::testing::readFile(to);
    auto before = files();
    EXPECT_FALSE(conversor.booTranspasarDatos(from, to));
    // The title shows that the copy stage failed. The outer operation fails silently, so the user
    // sees one box and not two.
    ASSERT_EQ(boxes().shown().size(), 1u);
    EXPECT_EQ(boxes().shown()[0].title, "Copia Registro de Tablas");
    // The failed transaction ran in a work copy, so the destination keeps its bytes; the file list
    // then shows that the copy was removed.
    EXPECT_EQ(korva::testing::readFile(to), bytes);
    EXPECT_EQ(files(), before);
}

TEST_F(ConversionTest, EqualVersionsMoveTheRowsAndKeepTheDestinationsStructure) {
    // The origin of the same version carries a view and a trigger of its own: neither is
    // taken over, only the data rows are.
    std::string from = make("ORIGEN.MDB", std::string(kEsquema) +
                                              "INSERT INTO T_VERSION VALUES (1);"
                                              "INSERT INTO PERSONAS VALUES ('11111111H', 'ANA');"
                                              "INSERT INTO EJERCICIO VALUES (2007);"
                                              "CREATE VIEW AJENA AS SELECT * FROM PERSONAS;");
    std::string to = make("DESTINO.MDB", std::string(kEsquema) +
                                             "INSERT INTO T_VERSION VALUES (1);"
                                             "INSERT INTO PERSONAS VALUES ('99999999R', 'X');"
                                             "INSERT INTO EJERCICIO VALUES (2008);");
    auto before = files();
    ASSERT_TRUE(conversor.booTranspasarDatos(from, to));
    // The destination's own person was deleted before the origin's was inserted, so equal versions
    // are no shortcut that skips the move.
    EXPECT_EQ(rows(to, "SELECT NIF, NOMBRE FROM PERSONAS"), "11111111H,ANA;");
    EXPECT_EQ(rows(to, "SELECT ANIO FROM EJERCICIO"), "2008;");
    auto bd = db::OpenDatabase(to, false, true);
    EXPECT_FALSE(bd->FindQueryDef("AJENA").has_value());
    bd->Close();
    EXPECT_EQ(files(), before);
}

TEST_F(ConversionTest, AnOriginInUseIsNotReadAndNothingIsWritten) {
    std::string from = origen(), to = destino();
    std::string bytes = korva::testing::readFile(to);
    // Even a shared connection blocks the transfer, which wants the origin exclusively before it
    // reads any version from it.
    auto writer = db::OpenDatabase(from, false, false);
    EXPECT_FALSE(conversor.booTranspasarDatos(from, to));
    EXPECT_EQ(korva::testing::readFile(to), bytes);
    writer->Close();
}

TEST_F(ConversionTest, UnreadableVersionsAreNotEqualVersions) {
    // Both T_VERSION tables are empty. Two empty optionals compare equal, so the converter must
    // test that each has a value before it compares them; read as 0 and 0 they would pass for the
    // same version.
    std::string from = make("ORIGEN.MDB", kEsquema);
    std::string to = make("DESTINO.MDB", std::string(kEsquema) + "CREATE TABLE OTRA (N INTEGER);");
    std::string bytes = korva::testing::readFile(to);
    EXPECT_FALSE(conversor.booTranspasarDatos(from, to));
    EXPECT_EQ(korva::testing::readFile(to), bytes);
}

TEST_F(ConversionTest, ADestinationInUseIsNotReplaced) {
    std::string from = origen(), to = destino();
    std::string bytes = korva::testing::readFile(to);
    // The destination is the first database the transfer locks, so this one shared connection
    // stops it before the origin is opened.
    auto inUse = db::OpenDatabase(to, false, false);
    EXPECT_FALSE(conversor.booTranspasarDatos(from, to));
    EXPECT_EQ(korva::testing::readFile(to), bytes);
    inUse->Close();

    // The same for equal versions.
    std::string same =
        make("MISMA.MDB", std::string(kEsquema) + "INSERT INTO T_VERSION VALUES (1);");
    std::string sameBytes = korva::testing::readFile(same);
    // This holder only reads, and it still keeps the transfer from getting exclusive access. The
    // lock is asked for before the versions are compared, so their being equal makes no
    // difference.
    auto held = db::OpenDatabase(same, false, true);
    EXPECT_FALSE(conversor.booTranspasarDatos(from, same));
    EXPECT_EQ(korva::testing::readFile(same), sameBytes);
}

TEST_F(ConversionTest, BothPathsAreRequired) {
    // A blank path is trimmed to an empty one. Both parameters are checked before the call
    // returns, so the two messages appear together, origin first.
    EXPECT_FALSE(conversor.booTranspasarDatos(" ", ""));
    EXPECT_EQ(texts(), (std::vector<std::string>{"Debe establecer el parametro 'strBD_Origen'.",
                                                 "Debe establecer el parametro 'strBD_Destino'."}));
}

// A converter of the caller's that hands over a database of its own, or does everything.
class Personalizado : public ClsConversionBD::ConversorPersonalizado {
public:
    explicit Personalizado(std::string nuevo) : m_nuevo(std::move(nuevo)) {}
    bool booTraspasarDatos(ClsConversionBD&, std::string&, std::string&,
                           std::string& p_strNuevoOrigen, bool&) override {
        ++calls;
        // With true returned, a path here makes the converter go on with that database as origin,
        // while an empty string tells it that nothing is left to do.
        p_strNuevoOrigen = m_nuevo;
        return true;
    }
    int calls = 0;

private:
    std::string m_nuevo;
};

TEST_F(ConversionTest, ACustomConverterMayReplaceTheOriginOrDoTheWholeTransfer) {
    std::string from = origen(), to = destino();
    std::string replacement =
        make("NUEVO.MDB", std::string(kEsquema) +
                              "INSERT INTO T_VERSION VALUES (1);"
                              "INSERT INTO PERSONAS VALUES ('33333333P', 'EVA');");
    auto custom = std::make_shared<Personalizado>(replacement);
    conversor.objConversorPersonalizado = custom;
    // The versions are 1 and 2; with equal ones the custom converter would not be asked at all.
    ASSERT_TRUE(conversor.booTranspasarDatos(from, to));
    EXPECT_EQ(custom->calls, 1);
    // Only EVA arrives: the rows come from the replacement, and ANA and LUIS in the first origin
    // are not used.
    EXPECT_EQ(rows(to, "SELECT NIF FROM PERSONAS"), "33333333P;");
    EXPECT_FALSE(std::filesystem::exists(replacement));  // the origin it gave is deleted

    std::string bytes = korva::testing::readFile(to);
    auto doesAll = std::make_shared<Personalizado>("");
    conversor.objConversorPersonalizado = doesAll;
    // The destination kept version 2 in the first transfer, so the versions still differ and this
    // converter is asked too. Its empty answer ends the transfer before the table check and the
    // copy, which is why the bytes stay the same.
    ASSERT_TRUE(conversor.booTranspasarDatos(from, to));
    EXPECT_EQ(korva::testing::readFile(to), bytes);
}

}  // namespace
}  // namespace korva

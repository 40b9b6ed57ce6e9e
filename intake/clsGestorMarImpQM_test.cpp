// The import marks on a small data database: marking and unmarking, the table check with
// its question, and the marks file read back byte for byte.
#include "intake/clsGestorMarImpQM.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/fs/files.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;

class MarcasTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink = &korva::testing::sink();
        bd = db::CreateDatabase(dir.str() + "/QM480W08.MDB");
        bd->Execute("CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT(50))");
    }
    // The identifiers in the table, in the database's order, joined by "|".
    std::string marcas() {
        auto rs = bd->OpenRecordset(
            "SELECT COALESCE(IDENTIFICADOR, '<null>') FROM MARCAS_IMPORTACION ORDER BY 1",
            db::dbOpenSnapshot);
        std::string s;
        for (; !rs->IsEOF(); rs->MoveNext()) s += (s.empty() ? "" : "|") + rs->Value(0).toString();
        return s;
    }
    void insertar(const std::string& sql) {
        bd->Execute(std::string("INSERT INTO MARCAS_IMPORTACION ") + sql);
    }

    korva::testing::TempDir dir;
    ui::ScriptedSink* sink = nullptr;
    db::DatabasePtr bd;
    clsGestorMarImpQM gestor;
};

TEST_F(MarcasTest, MarkingNormalisesTheIdentifierAndKeepsOneRow) {
    std::string id = "  b1234567x ";
    EXPECT_TRUE(gestor.booMarcar(id, *bd));
    EXPECT_EQ(id, "  b1234567x ");  // the caller's text is not changed
    EXPECT_TRUE(gestor.booMarcar("B1234567X", *bd));
    EXPECT_EQ(marcas(), "B1234567X");
    EXPECT_TRUE(gestor.booMarcado("b1234567x", *bd));
    EXPECT_FALSE(gestor.booMarcado("B1234567", *bd));

    // Blank identifiers change nothing; asking for one is "not marked".
    EXPECT_TRUE(gestor.booMarcar("   ", *bd));
    EXPECT_TRUE(gestor.booDesMarcar("", *bd, true));
    EXPECT_FALSE(gestor.booMarcado(" ", *bd));
    EXPECT_EQ(marcas(), "B1234567X");
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(MarcasTest, AnIdentifierTooLongFailsQuietlyAndKeepsTheOldMark) {
    // A row of another writer in lower case is found by the comparison without case.
    insertar(("VALUES ('" + std::string(50, 'a') + "')").c_str());
    const std::string largo(51, 'A');
    EXPECT_FALSE(gestor.booMarcar(largo, *bd));
    EXPECT_FALSE(gestor.booMarcado(largo, *bd));
    EXPECT_TRUE(sink->shown().empty());

    // A failed insert undoes its delete: the mark that was there stays.
    bd->Execute(
        "CREATE TRIGGER NO_INSERT BEFORE INSERT ON MARCAS_IMPORTACION "
        "BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_FALSE(gestor.booMarcar(std::string(50, 'A'), *bd));
    EXPECT_TRUE(gestor.booMarcado(std::string(50, 'a'), *bd));
    EXPECT_TRUE(sink->shown().empty());
}

struct DesmarcarCase {
    const char* id;
    bool prefijo;
    const char* quedan;
};
const DesmarcarCase kDesmarcar[] = {
    {"B12", false, "B12%|B123|B12X|B1_3|C12"},    {"b12", true, "B1_3|C12"},
    {"B1_", true, "B12|B123|B12%|B12X|C12"},   // "_" is no wildcard
    {"B12%", true, "B12|B123|B12X|B1_3|C12"},  // nor is "%"
    {"Z9", false, "B12|B123|B12%|B12X|B1_3|C12"}, {"Z9", true, "B12|B123|B12%|B12X|B1_3|C12"},
};

TEST_F(MarcasTest, UnmarkingExactlyOrByALiteralPrefix) {
    for (const auto& c : kDesmarcar) {
        SCOPED_TRACE(std::string(c.id) + (c.prefijo ? " prefix" : " exact"));
        bd->Execute("DELETE FROM MARCAS_IMPORTACION");
        insertar("VALUES ('B12'), ('B123'), ('B12X'), ('B1_3'), ('B12%'), ('C12')");
        EXPECT_TRUE(gestor.booDesMarcar(c.id, *bd, c.prefijo));
        std::string quedan = marcas();
        std::vector<std::string> a = platform::text::Split(quedan, "|");
        std::vector<std::string> b = platform::text::Split(c.quedan, "|");
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << quedan;
    }
}

TEST_F(MarcasTest, TheMarksFileHasOneTrimmedUpperCaseLinePerMarkInOrder) {
    const std::string marcasTxt = dir.str() + "/KVOMAR.tmp";
    const std::string parametros = dir.str() + "/KVOPAR.tmp";
    platform::fs::writeBytes(parametros, "[Parametros]\r\nModelo=110\r\n");

    // An empty table gives an empty file and the key.
    platform::fs::writeBytes(marcasTxt, "old contents\r\n");
    ASSERT_TRUE(gestor.booGenerarFicheroMarcas(*bd, marcasTxt, parametros));
    EXPECT_EQ(korva::testing::readFile(marcasTxt), "");
    EXPECT_EQ(platform::ini::readString(parametros, "KVO", "FicheroMarcasImportacion", "-"),
              marcasTxt);
    EXPECT_EQ(platform::ini::readString(parametros, "Parametros", "Modelo", "-"), "110");

    insertar("VALUES ('X2'), (NULL), ('   '), ('  abc '), ('A1'), ('X2'), ('PEÑA')");
    ASSERT_TRUE(gestor.booGenerarFicheroMarcas(*bd, marcasTxt, parametros));
    EXPECT_EQ(korva::testing::readFile(marcasTxt),
              "ABC\r\nA1\r\nPE\xD1"
              "A\r\nX2\r\nX2\r\n");
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(MarcasTest, NoMarksFileWithoutTheTable) {
    const std::string marcasTxt = dir.str() + "/KVOMAR.tmp";
    const std::string parametros = dir.str() + "/KVOPAR.tmp";
    bd->Execute("DROP TABLE MARCAS_IMPORTACION");
    EXPECT_FALSE(gestor.booGenerarFicheroMarcas(*bd, marcasTxt, parametros));
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].title, "booGenerarFicheroMarcas");
    EXPECT_FALSE(platform::fs::fileExists(marcasTxt));
    EXPECT_FALSE(platform::fs::fileExists(parametros));

    // A marks file that cannot be written: its box, and no key either.
    bd->Execute("CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT(50))");
    sink->clear();
    EXPECT_FALSE(
        gestor.booGenerarFicheroMarcas(*bd, dir.str() + "/no/such/KVOMAR.tmp", parametros));
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].title, "booGenerarFicheroMarcas");
    EXPECT_FALSE(platform::fs::fileExists(parametros));
}

TEST_F(MarcasTest, TheTableCheckFindsCreatesOrReplacesTheTable) {
    // Found in any case: nothing asked.
    bd->Execute("DROP TABLE MARCAS_IMPORTACION");
    bd->Execute("CREATE TABLE marcas_importacion (identificador TEXT(50))");
    bd->Execute("INSERT INTO marcas_importacion VALUES ('A1')");
    EXPECT_TRUE(gestor.booComprobarBD(*bd));
    EXPECT_EQ(marcas(), "A1");
    EXPECT_TRUE(sink->shown().empty());

    // Missing: created empty with its column.
    bd->Execute("DROP TABLE marcas_importacion");
    EXPECT_TRUE(gestor.booComprobarBD(*bd));
    EXPECT_TRUE(bd->TableDefs("MARCAS_IMPORTACION").FindField("IDENTIFICADOR"));
    EXPECT_TRUE(sink->shown().empty());

    // Without the column: the question warns of the loss; No keeps the table. (A new
    // connection, as at start-up: the table's definition is read afresh.)
    bd->Execute("DROP TABLE MARCAS_IMPORTACION");
    bd->Execute("CREATE TABLE MARCAS_IMPORTACION (OTRO TEXT(10))");
    bd->Close();
    bd = db::OpenDatabase(dir.str() + "/QM480W08.MDB");
    bd->Execute("INSERT INTO MARCAS_IMPORTACION VALUES ('keep')");
    sink->answer(ui::vbNo);
    EXPECT_FALSE(gestor.booComprobarBD(*bd));
    ASSERT_EQ(sink->shown().size(), 1u);
    const auto& pregunta = sink->shown()[0];
    EXPECT_EQ(pregunta.text.rfind("Ya existe la tabla 'MARCAS_IMPORTACION' ¿Desea eliminarla?", 0),
              0u);
    EXPECT_NE(pregunta.text.find("Se perderán todos los datos"), std::string::npos);
    EXPECT_EQ(pregunta.style & 0x7, ui::vbYesNo);
    EXPECT_EQ(pregunta.style & 0x70, ui::vbExclamation);
    EXPECT_EQ(pregunta.style & 0x300, ui::vbDefaultButton2);
    EXPECT_FALSE(bd->TableDefs("MARCAS_IMPORTACION").FindField("IDENTIFICADOR"));

    // Yes: dropped and made anew, the old rows gone.
    sink->clear();
    sink->answer(ui::vbYes);
    EXPECT_TRUE(gestor.booComprobarBD(*bd));
    bd->Close();
    bd = db::OpenDatabase(dir.str() + "/QM480W08.MDB");
    const auto def = bd->TableDefs("MARCAS_IMPORTACION");
    ASSERT_EQ(def.Fields.size(), 1u);
    EXPECT_EQ(def.Fields[0].Name, "IDENTIFICADOR");
    EXPECT_EQ(def.Fields[0].Size, 50);
    EXPECT_EQ(marcas(), "");
}

TEST_F(MarcasTest, AReadOnlyDatabaseCannotGetTheTable) {
    bd->Execute("DROP TABLE MARCAS_IMPORTACION");
    bd->Close();
    auto soloLectura = db::OpenDatabase(dir.str() + "/QM480W08.MDB", false, true);
    EXPECT_FALSE(gestor.booComprobarBD(*soloLectura));
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].text, "No se pudo crear la tabla de marcas de importación.");
    EXPECT_EQ(sink->shown()[0].style & 0x70, ui::vbInformation);
}

}  // namespace
}  // namespace korva

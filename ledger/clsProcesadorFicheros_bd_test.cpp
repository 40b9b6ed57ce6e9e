/*
 * Loads layouts from a real database file instead of a scripted query, and so covers the step from
 * SQL rows to usable formats. Each test gets a fresh database from the fixture, loads it through
 * the engine, then checks the resulting formats or the messages caught by the sink.
 */
#include <gtest/gtest.h>

#include "ledger/clsProcesadorFicheros.h"
#include "platform/db/database.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;

// The rows are out of order on purpose: R02 comes before R01, and R01's second field before its
// first. The doubled quote stores the type O'X, and the row with a NULL type must yield no format.
constexpr const char* kLayouts = R"(
CREATE TABLE MI_FORMATO_PRUEBA (TIPO_REG TEXT(10), ORDEN INTEGER, NOMBRE TEXT(30),
    TIPO_DATO TEXT(10), LONGITUD INTEGER, CONTADOR TEXT(10), VAL_DEF TEXT(20),
    DEFINE_REG TEXT(1), OBLIGATORIO TEXT(1), OBJETO TEXT(30), PROPIEDAD TEXT(30),
    DESCRIPCION TEXT(100), TIPO_VISOR TEXT(50));
INSERT INTO MI_FORMATO_PRUEBA VALUES
    ('R02', 1, 'TIPO_REG', 'TXT', 3, '0', 'R02', 'S', 'N', NULL, NULL, 'Tipo', NULL),
    ('R02', 2, 'NUMERO', 'NUM', 4, '7', NULL, 'N', 'N', 'DEC110', 'NUMERO', 'Número', NULL),
    ('R01', 2, 'NOMBRE', 'TXT', 6, '3', NULL, 'N', 'S', 'DECLARANTE', 'NOMBRE', NULL, NULL),
    ('R01', 1, 'TIPO_REG', 'TXT', 3, '0', 'R01', 'S', 'N', NULL, NULL, NULL, NULL),
    ('O''X', 1, 'TIPO_REG', 'TXT', 3, '0', 'OX', 'S', 'N', NULL, NULL, NULL, NULL),
    (NULL, 1, 'SUELTO', 'TXT', 1, '0', NULL, 'N', 'N', NULL, NULL, NULL, NULL);
)";

class LayoutDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = dir.str() + "/QM480R08.MDB";
        platform::db::CreateDatabase(path)->Execute(kLayouts);
        db = platform::db::OpenDatabase(path, false, true);
        sink = &korva::testing::sink();
    }
    // Declared before db, so it is destroyed after it.
    korva::testing::TempDir dir;
    platform::db::DatabasePtr db;
    platform::ui::ScriptedSink* sink = nullptr;
};

TEST_F(LayoutDatabase, LoadsTheLayoutsOfATable) {
    clsProcesadorFicheros engine;
    ASSERT_TRUE(engine.booFormatos_Cargar(*db, "MI_FORMATO_PRUEBA"));
    Collection names;
    engine.ColeccionFormato(names);
    ASSERT_EQ(names.Count(), 3);
    EXPECT_EQ(names.Item(1).toString(), "O'X");
    EXPECT_EQ(names.Item(2).toString(), "R01");
    Collection values;
    values.Add("Peña", "K_3");
    // NOMBRE has counter 3 and length 6, so "Peña" gains two spaces; its ñ counts as one
    // character.
    EXPECT_EQ(engine.strGenerarRegistro("R01", values), "R01Peña  ");
    EXPECT_EQ(engine.strFormato("R020012"), "R02");
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(LayoutDatabase, AMissingTableIsNamed) {
    clsProcesadorFicheros engine;
    EXPECT_FALSE(engine.booFormatos_Cargar(*db, "NO_EXISTE"));
    // The failed query shows the first message, the loader the second.
    ASSERT_EQ(sink->shown().size(), 2u);
    EXPECT_EQ(sink->shown()[0].title, "Consulta Base Datos");
    EXPECT_EQ(sink->shown()[1].text,
              "Error al recuperar los formatos de la tabla 'NO_EXISTE'.\r\n"
              "SELECT DISTINCT [TIPO_REG] FROM [NO_EXISTE] ORDER BY [TIPO_REG]");
}

}  // namespace
}  // namespace korva

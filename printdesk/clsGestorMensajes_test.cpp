// The print program's messages from a small table, and the staged table itself.
#include "printdesk/clsGestorMensajes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/KVX_BAS.h"
#include "platform/db/database.h"
#include "testing/support.h"

namespace korva::printdesk {
namespace {

namespace db = platform::db;

// Seeds a small table and checks loading and lookup through it, both the texts returned and the
// boxes shown. The fixture builds a new database for each test, and tests clear the box sink when
// an earlier step may have filled it. The rows cover padded texts, one code under two types, a
// NULL Basque text and a lower-case type. The last test leaves the fixture aside and runs the same
// class over the staged database.
constexpr const char* kTabla = R"(
CREATE TABLE MI_MENSAJES (CODIGO TEXT, TIPO TEXT, DES_CAS TEXT, DES_EUS TEXT, NOTA TEXT);
INSERT INTO MI_MENSAJES VALUES ('006', 'GRV', ' Periodo erroneo ', ' Aldi okerra ', NULL);
INSERT INTO MI_MENSAJES VALUES ('006', 'AVI', 'Aviso seis', 'Sei abisua', NULL);
INSERT INTO MI_MENSAJES VALUES ('098', 'MEN', 'Procesada', NULL, NULL);
INSERT INTO MI_MENSAJES VALUES ('201', 'men', 'Procesando', 'Prozesatzen', 'x');
)";

class GestorMensajesTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = db::CreateDatabase(dir.str() + "/R.MDB");
        database->Execute(kTabla);
    }
    // Members are destroyed in reverse order, so the database handle is released before the
    // directory that holds its file.
    korva::testing::TempDir dir;
    db::DatabasePtr database;
    platform::ui::ScriptedSink& boxes = korva::testing::sink();
};

struct LookupCase {
    const char* code;
    const char* type;
    const char* language;
    const char* text;
};
// Code 098 has a NULL Basque text and expects "", so a lookup does not fall back to the Spanish
// one. Code 201 is stored under "men" and still answers to "MEN".
const LookupCase kLookups[] = {
    {" 006 ", "grv", " e ", "Aldi okerra"},
    {"006", "GRV", "C", "Periodo erroneo"},
    {"006", "GRV", "EUS", "Periodo erroneo"},
    {"006", "GRV", "X", "Periodo erroneo"},
    {"006", "GRV", "", "Periodo erroneo"},
    {"006", "AVI", "E", "Sei abisua"},
    {"098", "MEN", "E", ""},
    {"201", "MEN", "E", "Prozesatzen"},
};

TEST_F(GestorMensajesTest, AnswersByCodeTypeAndLanguage) {
    clsGestorMensajes messages;
    ASSERT_TRUE(messages.booCargarMensajes(*database, "MI_MENSAJES"));
    for (const auto& c : kLookups) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.type + "/" + c.language);
        EXPECT_EQ(messages.strMensaje(c.code, c.type, c.language), c.text);
    }
    // The empty answer for 098 must not show a box either, because its row exists and only the
    // text is missing.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(GestorMensajesTest, MissingMessageShowsOneBoxNamingTypeAndCode) {
    clsGestorMensajes messages;
    EXPECT_EQ(messages.strMensaje("098", "MEN", "C"), "");  // before loading
    ASSERT_TRUE(messages.booCargarMensajes(*database, "MI_MENSAJES"));
    // Drops what the lookup before loading left in the sink, so the count below belongs to a
    // single lookup.
    boxes.clear();
    EXPECT_EQ(messages.strMensaje(" 777", "men", "C"), "");
    // The box quotes the normalised values: " 777" and "men" were asked for, '777' and 'MEN' are
    // shown.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Mensaje");
    EXPECT_EQ(boxes.shown()[0].text, "No se encuentra el mensaje Tipo: 'MEN', Código: '777'");
    // The mask keeps the icon bits of the style, so the buttons chosen for the box do not affect
    // the comparison.
    EXPECT_EQ(boxes.shown()[0].style & 0x70, platform::ui::vbExclamation);
}

TEST_F(GestorMensajesTest, RepeatedPairKeepsTheFirstRowAndFailsTheLoad) {
    // The type " grv" becomes GRV once trimmed and upper-cased, so this row collides with the
    // seeded 006/GRV although the stored texts differ.
    database->Execute("INSERT INTO MI_MENSAJES VALUES ('006', ' grv', 'Otra', 'Beste', NULL)");
    clsGestorMensajes messages;
    EXPECT_FALSE(messages.booCargarMensajes(*database, "MI_MENSAJES"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Agregar Mensaje");
    EXPECT_EQ(messages.strMensaje("006", "GRV", "C"), "Periodo erroneo");
    // Code 201 sorts after the repeated 006, so finding it shows that the load went on past the
    // refused row.
    EXPECT_EQ(messages.strMensaje("201", "MEN", "C"), "Procesando");
}

TEST_F(GestorMensajesTest, MissingTableFailsWithTheQueryBoxOnly) {
    clsGestorMensajes messages;
    // A good load comes first so that the failed one has rows to discard.
    ASSERT_TRUE(messages.booCargarMensajes(*database, "MI_MENSAJES"));
    boxes.clear();
    EXPECT_FALSE(messages.booCargarMensajes(*database, "NO_EXISTE"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Consulta Base Datos");
    // Only the last table loaded is kept: the earlier rows are gone.
    boxes.clear();
    EXPECT_EQ(messages.strMensaje("006", "GRV", "C"), "");
    EXPECT_EQ(boxes.shown().size(), 1u);
}

// The staged table holds every code that the print program asks for, with its type, in
// both languages.
TEST(MiMensajes, StagedTableHoldsThePrintProgramsCodes) {
    korva::testing::TempDir dir;
    // The test opens a copy, which keeps the staged file out of its reach.
    std::filesystem::copy_file(std::filesystem::path(korva::testing::stageDir()) / "QM480R08.MDB",
                               dir.path() / "QM480R08.MDB");
    auto reference = db::OpenDatabase(dir.str() + "/QM480R08.MDB", false, true);
    auto& boxes = korva::testing::sink();
    clsGestorMensajes messages;
    ASSERT_TRUE(messages.booCargarMensajes(*reference, "MI_MENSAJES"));
    const std::set<std::string> grave = {
        "005", "006", "010", "012", "013", "023", "027", "030", "050", "051", "073", "074", "095",
        "100", "106", "107", "108", "109", "110", "124", "125", "153", "154", "155", "156", "157",
        "158", "159", "163", "200", "203", "207", "208", "211", "214", "215", "217"};
    const std::set<std::string> warning = {"026", "028", "063", "067", "068", "075", "079", "213"};
    std::set<std::string> message = {"094", "098", "099", "111", "112", "113", "114", "122", "123",
                                     "201", "202", "204", "205", "206", "209", "210", "218", "534"};
    // The ranges include both ends, and their codes already have three digits, so to_string gives
    // the stored form. Codes such as "094" need their leading zero and are written out above.
    for (int code = 115; code <= 121; ++code) message.insert(std::to_string(code));
    for (int code = 128; code <= 131; ++code) message.insert(std::to_string(code));
    for (int code = 140; code <= 152; ++code) message.insert(std::to_string(code));
    for (int code = 180; code <= 191; ++code) message.insert(std::to_string(code));
    for (const auto& [type, codes] :
         {std::pair{"GRV", grave}, std::pair{"AVI", warning}, std::pair{"MEN", message}}) {
        for (const std::string& code : codes) {
            SCOPED_TRACE(std::string(type) + " " + code);
            EXPECT_NE(messages.strMensaje(code, type, "C"), "");
            EXPECT_NE(messages.strMensaje(code, type, "E"), "");
        }
    }
    EXPECT_TRUE(boxes.shown().empty());
    // The lookups show that each listed code is present, and the equal count then shows that the
    // table holds no other row: 37 grave, 8 warning and 54 message codes make 99.
    auto rows = KVX_BAS::colConsultaDAO(*reference, "SELECT * FROM MI_MENSAJES");
    ASSERT_TRUE(rows);
    EXPECT_EQ(static_cast<size_t>(rows->Count()), grave.size() + warning.size() + message.size());
}

}  // namespace
}  // namespace korva::printdesk

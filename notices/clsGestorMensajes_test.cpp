#include "notices/clsGestorMensajes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/db/database.h"
#include "platform/fs/folder_handle.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;

constexpr const char* kMensajes = R"(
CREATE TABLE MENSAJES (OBJETO TEXT(20), CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT);
INSERT INTO MENSAJES VALUES ('CON', 1, ' Aceptar ', ' Onartu '), ('CON', 12, 'Doce', 'Hamabi'),
  ('CON', -5, 'Menos cinco', 'Minus bost'), ('CON', 1234567, 'Largo', 'Luzea'),
  ('PAN', 3, ' Pantalla ', ' Pantaila '), ('PAN', 7, '', 'Zazpi'), ('PAN', 8, '   ', 'Zortzi'),
  ('LOC', 1, 'Local', 'Lokala');
)";

class MensajesTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.str() + "/QM480R08.MDB";
        db::CreateDatabase(path)->Execute(kMensajes);
    }
    // Changes the database behind the server's back, through a connection of its own.
    void execute(const std::string& sql) const { db::OpenDatabase(path)->Execute(sql); }

    testing::TempDir dir;
    std::string path;
    ui::ScriptedSink& boxes = testing::sink();
};

TEST(strNumeroMensaje, WritesAtLeastSixDigitsWithTheSignFirst) {
    EXPECT_EQ(strNumeroMensaje(12), "000012");
    EXPECT_EQ(strNumeroMensaje(1234567), "1234567");
    EXPECT_EQ(strNumeroMensaje(-5), "-000005");
    EXPECT_EQ(strNumeroMensaje(0), "000000");
}

struct LookupCase {
    const char* objeto;
    int32_t codigo;
    const char* idioma;
    const char* texto;
};
const LookupCase kLookups[] = {
    {"CON", 1, "C", "Aceptar"},   {" con", 1, "E", "Onartu"},      {"CON", 1, " e ", "Onartu"},
    {"CON", 1, "", "Aceptar"},    {"CON", 1, "EUS", "Aceptar"},    {"CON", 1, "CAS", "Aceptar"},
    {"CON", 12, "E", "Hamabi"},   {"CON", -5, "C", "Menos cinco"}, {"CON", 1234567, "E", "Luzea"},
    {"pan ", 3, "C", "Pantalla"}, {"PAN", 3, "e", "Pantaila"},     {"PAN", 3, "xx", "Pantalla"},
    {"LOC", 1, "E", "Lokala"},
};

TEST_F(MensajesTest, AnswersLoadedAndDirectWordsInBothLanguages) {
    clsGestorMensajes msg;
    ASSERT_TRUE(msg.booInicializar(path, " con ", "loc"));
    for (const auto& c : kLookups) {
        SCOPED_TRACE(std::string(c.objeto) + "/" + std::to_string(c.codigo) + "/" + c.idioma);
        EXPECT_EQ(msg.strMensaje(c.objeto, c.codigo, c.idioma), c.texto);
    }
    EXPECT_TRUE(boxes.shown().empty());
    // "CON" and "LOC" come from memory: a direct read of them goes to the database.
    EXPECT_EQ(msg.strMensajeInmediato("CON", 12, "C"), "Doce");
}

TEST_F(MensajesTest, MissingNumberWarnsOnlyForALoadedWord) {
    clsGestorMensajes msg;
    ASSERT_TRUE(msg.booInicializar(path, "CON", "CON"));
    EXPECT_EQ(msg.strMensaje("CON", 99, "e"), "");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Mensaje");
    EXPECT_EQ(boxes.shown()[0].text,
              "No se encuentra el mensaje número '99':'E' en la tabla 'CON'");
    EXPECT_EQ(boxes.shown()[0].style, ui::vbExclamation | ui::vbOKOnly);
    boxes.clear();
    EXPECT_EQ(msg.strMensaje("PAN", 99, "C"), "");
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(msg.lngNumCache(), 0);
}

TEST_F(MensajesTest, CacheKeepsTheLast500TextsFirstInFirstOut) {
    std::string rows = "INSERT INTO MENSAJES VALUES ('BIG', 0, 'T0', 'E0')";
    for (int i = 1; i <= clsGestorMensajes::kMaxCache; ++i)
        rows += ", ('BIG', " + std::to_string(i) + ", 'T" + std::to_string(i) + "', 'E')";
    execute(rows);
    clsGestorMensajes msg;
    ASSERT_TRUE(msg.booInicializar(path, "CON", "CON"));
    for (int i = 0; i < clsGestorMensajes::kMaxCache; ++i) msg.strMensaje("BIG", i, "C");
    EXPECT_EQ(msg.lngNumCache(), 500);
    execute("UPDATE MENSAJES SET TXT_CAS = 'NEW' WHERE OBJETO = 'BIG'");
    // Still cached; a hit does not refresh its entry.
    EXPECT_EQ(msg.strMensaje("BIG", 0, "C"), "T0");
    // The 501st text pushes out the first one, which is read again afterwards.
    EXPECT_EQ(msg.strMensaje("BIG", 500, "C"), "NEW");
    EXPECT_EQ(msg.lngNumCache(), 500);
    EXPECT_EQ(msg.strMensaje("BIG", 1, "C"), "T1");
    EXPECT_EQ(msg.strMensaje("BIG", 0, "C"), "NEW");
    // The language is part of the key as it was given.
    EXPECT_EQ(msg.strMensajeInmediato("BIG", 2, "CAS"), "NEW");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MensajesTest, EmptyAndBlankTextsAreCachedWithoutEvictingOthers) {
    clsGestorMensajes msg;
    ASSERT_TRUE(msg.booInicializar(path, "CON", "CON"));
    EXPECT_EQ(msg.strMensaje("PAN", 3, "C"), "Pantalla");
    EXPECT_EQ(msg.strMensaje("PAN", 7, "C"), "");
    EXPECT_EQ(msg.strMensaje("PAN", 8, "C"), "");
    EXPECT_EQ(msg.lngNumCache(), 3);
    execute("UPDATE MENSAJES SET TXT_CAS = 'Cambiado' WHERE OBJETO = 'PAN'");
    // All three are found in the cache and the repeated reads add or remove nothing.
    EXPECT_EQ(msg.strMensaje("PAN", 7, "C"), "");
    EXPECT_EQ(msg.strMensaje("PAN", 8, "C"), "");
    EXPECT_EQ(msg.strMensaje("PAN", 3, "C"), "Pantalla");
    EXPECT_EQ(msg.lngNumCache(), 3);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MensajesTest, BadRowsOfALoadedWordFailTheInitialisation) {
    execute("INSERT INTO MENSAJES VALUES ('CON', 2, 'Dos', NULL), ('CON', 12, 'Otro', 'Beste')");
    clsGestorMensajes msg;
    EXPECT_FALSE(msg.booInicializar(path, "CON", "CON"));
    std::vector<std::string> titles;
    for (const auto& b : boxes.shown()) titles.push_back(b.title);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Agregar Mensaje", "Agregar Mensaje", "Cargar Tabla"}));
    boxes.clear();
    // The other rows are loaded and the first row of a repeated number keeps its texts.
    EXPECT_EQ(msg.strMensaje("CON", 12, "E"), "Hamabi");
    EXPECT_EQ(msg.strMensaje("CON", 1, "C"), "Aceptar");
    EXPECT_EQ(msg.strMensaje("CON", 2, "C"), "");
    EXPECT_EQ(boxes.shown().size(), 1u);  // the missing number's warning
}

TEST_F(MensajesTest, MissingDatabaseShowsOneBox) {
    clsGestorMensajes msg;
    EXPECT_FALSE(msg.booInicializar(dir.str() + "/nada.mdb", "CON", "CON"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Conectar Servidor de Mensajes");
    boxes.clear();
    // With no database a direct read fails in its own box.
    EXPECT_EQ(msg.strMensaje("PAN", 3, "C"), "");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Mensaje Inmediato");
}

// The database as a name of an open folder: its texts are read, and a link in its place is
// refused in the same box as a missing database.
TEST_F(MensajesTest, ADatabaseOfAnOpenFolderIsNeverReadThroughALink) {
    platform::fs::FolderHandle carpeta;
    ASSERT_TRUE(carpeta.open(dir.str()));
    clsGestorMensajes msg;
    ASSERT_TRUE(msg.booInicializar(carpeta, "QM480R08.MDB", "CON", "LOC"));
    EXPECT_EQ(msg.strMensaje("LOC", 1, "E"), "Lokala");
    std::filesystem::create_symlink(path, dir.str() + "/enlace.mdb");
    EXPECT_FALSE(msg.booInicializar(carpeta, "enlace.mdb", "CON", "CON"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Conectar Servidor de Mensajes");
}

TEST_F(MensajesTest, LoadingTheLocalTable) {
    clsGestorMensajes msg;
    ASSERT_TRUE(msg.booInicializar(path, "CON", "LOC"));
    execute("DELETE FROM MENSAJES WHERE OBJETO = 'LOC'");
    // The word the local table holds is not read again.
    EXPECT_TRUE(msg.booCargarTablaMensajes(" loc "));
    EXPECT_EQ(msg.strMensaje("LOC", 1, "C"), "Local");
    EXPECT_TRUE(msg.booCargarTablaMensajes("PAN"));
    EXPECT_EQ(msg.strMensaje("PAN", 3, "C"), "Pantalla");
    EXPECT_EQ(msg.lngNumCache(), 0);  // served from the local table
    EXPECT_FALSE(msg.booCargarTablaMensajes("  "));
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
}  // namespace korva

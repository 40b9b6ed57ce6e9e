/*
 * Tests the text, file and collection functions declared in KVX_Render.h. The text functions run
 * over tables of inputs and results, and the file functions work on real files in a temporary
 * folder. The loader's tests share a fixture that writes the given content to a file, loads it and
 * gathers the error texts. Where a function reports through a message box, the test reads the
 * recorded boxes; the loader is judged by its error collection instead.
 */
#include "common/KVX_Render.h"

#include <gtest/gtest.h>

#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;

struct DelimitedCase {
    const char* text;
    const char* open;
    const char* close;
    const char* between;
};
// A missing delimiter and an empty middle give the same empty result, so a caller cannot tell them
// apart. Lower-case tags do not match, because the comparison is exact.
const DelimitedCase kDelimited[] = {
    {"<FIELD NAME=\"NIF\"><VALUE>12345678Z</VALUE></FIELD>", "<VALUE>", "</VALUE>", "12345678Z"},
    {"<VALUE></VALUE>", "<VALUE>", "</VALUE>", ""},
    {"<FIELD NAME=\"A\">", "<FIELD", ">", " NAME=\"A\""},
    {"sin marcas", "<VALUE>", "</VALUE>", ""},
    {"<VALUE>abierto", "<VALUE>", "</VALUE>", ""},
    {"texto<VALUE>", "<VALUE>", "</VALUE>", ""},
    {"<value>x</value>", "<VALUE>", "</VALUE>", ""},
    {"<VALUE>ñandú</VALUE>", "<VALUE>", "</VALUE>", "ñandú"},
};

TEST(KVX_Render, TextBetweenDelimiters) {
    auto& box = testing::sink();
    for (const auto& c : kDelimited) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KVX_STR::strExtraerTextoDelimitado(c.text, c.open, c.close), c.between);
    }
    // Not finding a delimiter is an ordinary result and shows no box.
    EXPECT_TRUE(box.shown().empty());
    // A delimiter beyond 16-bit positions is out of the procedure's range.
    std::string largo(40000, 'x');
    // The opening delimiter stands at position 40001, past the limit of 32767, so the value 1
    // after it is not returned.
    EXPECT_EQ(KVX_STR::strExtraerTextoDelimitado(largo + "<VALUE>1</VALUE>", "<VALUE>", "</VALUE>"),
              "");
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].title, "strExtraerTextoDelimitado");
}

struct QuotesCase {
    const char* text;
    const char* bare;
};
// Quotes inside the text stay, and a quote on one side goes even without its partner. The row with
// outer blanks stays whole, since its first and last characters are not quotes.
const QuotesCase kQuotes[] = {
    {"\"hola\"", "hola"},
    {"\" \" dos pares \" \"", "dos pares"},
    {"\"\"\"\"", ""},
    {"a\"b", "a\"b"},
    {"  \"x\"  ", "  \"x\"  "},
    {"'simple'", "'simple'"},
    {"\"solo delante", "solo delante"},
    {"", ""},
};

TEST(KVX_Render, SurroundingQuotesGo) {
    for (const auto& c : kQuotes) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KVX_STR::strQuitarComillas(c.text), c.bare);
    }
}

TEST(KVX_Render, AppendingFiles) {
    auto& box = testing::sink();
    testing::TempDir dir;
    std::string destino = dir.write("destino.bin", "abc");
    // An empty source is a success that leaves the target as it was.
    std::string vacio = dir.write("vacio.bin", "");
    EXPECT_TRUE(KVX_FIC::booAgregarFichero(destino, vacio));
    EXPECT_EQ(testing::readFile(destino), "abc");
    // Longer than two blocks of 5000, so that two full blocks and a partial one of 2000 are
    // copied.
    std::string grande(12000, '\0');
    // The pattern repeats every 251 bytes, which does not divide 5000, so a block written twice or
    // out of order would not match. It also contains zero and line-end bytes, which must arrive
    // unchanged.
    for (size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>(i * 7 % 251);
    std::string origen = dir.write("origen.bin", grande);
    EXPECT_TRUE(KVX_FIC::booAgregarFichero(destino, origen));
    EXPECT_EQ(testing::readFile(destino), "abc" + grande);
    std::string nuevo = (dir.path() / "nuevo.bin").string();
    EXPECT_TRUE(KVX_FIC::booAgregarFichero(nuevo, origen));
    EXPECT_EQ(testing::readFile(nuevo), grande);
    EXPECT_TRUE(box.shown().empty());
    // A missing source is a failure, and creates nothing.
    std::string falta = (dir.path() / "falta.bin").string();
    EXPECT_FALSE(KVX_FIC::booAgregarFichero(destino, falta));
    EXPECT_FALSE(std::filesystem::exists(falta));
    // Opening a file for output does not create its folders, so this fails on the target side
    // although the source exists.
    EXPECT_FALSE(KVX_FIC::booAgregarFichero((dir.path() / "no/hay/carpeta.bin").string(), origen));
    ASSERT_EQ(box.shown().size(), 2u);
    EXPECT_EQ(box.shown()[0].title, "booAgregarFichero");
    EXPECT_EQ(box.shown()[0].text, "File not found");
}

// Each test gets a new folder and an empty error list, but the loads within one test share both:
// the file is overwritten, while the errors add up until they are cleared.
class CargaTest : public ::testing::Test {
protected:
    CollectionPtr cargar(const std::string& contenido, const std::string& grupo, bool cabecera,
                         const std::string& clave, bool ceroSinClave = false,
                         const std::string& filtro = {}, const std::string& valor = {}) {
        std::string path = dir.write("def.txt", contenido);
        return KVX_FIC::colCargarFicheroGenerico(path, ";", grupo, cabecera, clave, ceroSinClave,
                                                 filtro, valor, errores);
    }
    testing::TempDir dir;
    Collection errores;
};

TEST_F(CargaTest, RecordsAreKeyedByTheHeaderNames) {
    // The empty line is skipped, the first record lacks its third field and the second has one too
    // many. Both must end with the three fields of the header.
    auto col = cargar("DOC;PAG;NOMBRE\r\n\r\n D1 ; 1\r\nD1;2;Segunda;sobra\r\n", "", true, "");
    ASSERT_TRUE(col);
    ASSERT_EQ(col->Count(), 2);
    auto primero = col->Item(1).toCollection();
    EXPECT_EQ(primero->Count(), 3);
    // Found under a lower-case name although the header says DOC, and without the blanks around
    // the value.
    EXPECT_EQ(primero->Item("doc").toString(), "D1");
    EXPECT_EQ(primero->Item("NOMBRE").toString(), "");  // a missing field is empty
    auto segundo = col->Item(2).toCollection();
    EXPECT_EQ(segundo->Count(), 3);  // the extra field is dropped
    EXPECT_EQ(segundo->Key(3), "NOMBRE");
    EXPECT_EQ(errores.Count(), 0);
}

TEST_F(CargaTest, GroupsAndKeys) {
    // The first line's " d1 " and the next line's "D1" fall into one group, because the value is
    // trimmed and upper-cased before it is compared.
    auto col = cargar("DOC;PAG;NOMBRE\n d1 ;1;Uno\nD1;2;Dos\nD2;0;Cero\nD2;3;Tres\n", "DOC", true,
                      "PAG", true);
    ASSERT_TRUE(col);
    ASSERT_EQ(col->Count(), 2);
    EXPECT_EQ(col->Key(1), "K_D1");
    auto d1 = col->Item("K_D1").toCollection();
    EXPECT_EQ(d1->Item("K_2").toCollection()->Item("NOMBRE").toString(), "Dos");
    auto d2 = col->Item("K_D2").toCollection();
    EXPECT_EQ(d2->Count(), 2);
    // This record can be reached only by its position, as it has no key.
    EXPECT_EQ(d2->Key(1), "");  // 0 with the zero-means-no-key flag
    EXPECT_EQ(d2->Key(2), "K_3");
    // Without a header the group column is a position.
    auto sin = cargar("A;1\nA;2\nB;3\n", "1", false, "");
    ASSERT_TRUE(sin);
    // Fields have no names here, so the path runs by position: group K_B, its first record, its
    // second field.
    EXPECT_EQ(sin->Item("K_B").toCollection()->Item(1).toCollection()->Item(2).toString(), "3");
}

TEST_F(CargaTest, FilterKeepsMatchingRecords) {
    // Both the filter value and the column differ in case and blanks, yet lines one and three
    // match. The second result is thus the third line, with the value 3.
    auto col = cargar("TIPO;VALOR\nsi;1\nNO;2\n Si ;3\n", "", true, "", false, "TIPO", " SI");
    ASSERT_TRUE(col);
    ASSERT_EQ(col->Count(), 2);
    EXPECT_EQ(col->Item(2).toCollection()->Item("VALOR").toString(), "3");
}

TEST_F(CargaTest, FailuresGoToTheErrorList) {
    // D1 comes back after D2, so its group would be added a second time and the load gives
    // nullptr.
    EXPECT_FALSE(cargar("DOC;PAG\nD1;1\nD2;1\nD1;2\n", "DOC", true, ""));
    ASSERT_EQ(errores.Count(), 1);
    // A search limited to position 0 tests the beginning only, leaving the description after it
    // free.
    EXPECT_EQ(errores.Item(1).toString().rfind("Error de ejecución: colCargarFicheroGenerico: ", 0),
              0u);
    // The key column repeats the value 1, and K_1 can be used only once in the ungrouped result.
    // The next load names a key column that the header lacks.
    EXPECT_FALSE(cargar("DOC;PAG\nD1;1\nD1;1\n", "", true, "PAG"));
    EXPECT_FALSE(cargar("DOC;PAG\nD1;1\n", "", true, "NOEXISTE"));
    // One text for each of the three failed loads, since the list was not cleared between them.
    EXPECT_EQ(errores.Count(), 3);
    errores.Clear();
    auto repetido = cargar("A;A\n1;2\n", "", true, "");
    ASSERT_TRUE(repetido);  // a repeated header name drops that value and goes on
    // The value 1 took the name A; the value 2 could not, and was removed with the unnamed
    // originals.
    EXPECT_EQ(repetido->Item(1).toCollection()->Count(), 1);
    ASSERT_EQ(errores.Count(), 1);
    EXPECT_EQ(errores.Item(1).toString().rfind("Error de ejecución: IndexarValores: ", 0), 0u);
    errores.Clear();
    std::string falta = (dir.path() / "falta.txt").string();
    EXPECT_FALSE(
        KVX_FIC::colCargarFicheroGenerico(falta, ";", "", true, "", false, "", "", errores));
    // A missing file is noticed before anything is read, so its text has no run-time error prefix.
    EXPECT_EQ(errores.Item(1).toString(),
              "colCargarFicheroGenerico: No se encuentra el archivo '" + falta + "'.");
    auto soloCabecera = cargar("DOC;PAG\n", "", true, "");
    // A file with nothing but a header is a valid load with no records, not a failure.
    ASSERT_TRUE(soloCabecera);
    EXPECT_EQ(soloCabecera->Count(), 0);
}

TEST(KVX_Render, ItemTestAndFolderList) {
    Collection c;
    c.Add(1, "K_DOC");
    EXPECT_TRUE(KVX_COL::booExisteItem(" k_doc ", &c));
    EXPECT_FALSE(KVX_COL::booExisteItem("K_OTRO", &c));
    EXPECT_FALSE(KVX_COL::booExisteItem("K_DOC", static_cast<Collection*>(nullptr)));
    testing::TempDir dir;
    // Written in the order b, a, while the list is expected to start with "a", the bare folder
    // name without its path.
    dir.write("b/x.txt", "");
    dir.write("a/y.txt", "");
    Collection carpetas;
    ASSERT_TRUE(KVX_FIC::booObtenerListaCarpetas(dir.str(), carpetas));
    ASSERT_EQ(carpetas.Count(), 2);
    EXPECT_EQ(carpetas.Item(1).toString(), "a");
}

}  // namespace
}  // namespace korva

/*
 * Checks print records from single lines up to whole files. The first tests build property lists
 * by hand and compare the text made from them, its splitting and its reading back. The fixture
 * tests start from a three-page file written anew for each of them in a temporary folder, and then
 * index it, load it, alter it or append to it. Failures are looked for in two places: the returned
 * value, and the message boxes gathered by the test sink, whose titles tell which operation
 * failed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text/codepage.h"
#include "render/B_FUN_IMAGEN.h"
#include "testing/support.h"

namespace korva {
namespace {

using namespace B_FUN_IMAGEN;
using korva::testing::readFile;
using korva::testing::TempDir;
using platform::Collection;
using platform::CollectionPtr;

// The name=value pairs of a property list, in list order.
std::vector<std::pair<std::string, std::string>> pairs(Collection& list) {
    // Gives a vector and not a map, so comparisons also cover the order and the names exactly as
    // stored.
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& item : list) {
        auto record = item.toCollection();
        out.emplace_back(record->Item("PROPIEDAD").toString(), record->Item("VALOR").toString());
    }
    return out;
}

CollectionPtr listOf(std::initializer_list<std::pair<const char*, const char*>> values) {
    auto list = Collection::make();
    // Every description is "d": it never reaches the record text, so its content makes no
    // difference to these tests.
    for (const auto& [name, value] : values) AgregarPropiedad(*list, name, "d", value);
    return list;
}

// A list to write and the exact record text expected for the type "CAM".
struct WriteCase {
    const char* name;
    CollectionPtr list;
    const char* record;
};

TEST(PrintRecords, RecordTextReplacesQuotesAndLineEndsAndKeepsTheOrder) {
    const WriteCase cases[] = {
        {"example", listOf({{"PX", "1000"}, {"PY", "2000"}, {"VALOR", "ABC"}, {"TIPO", "TXT"}}),
         "CAM: PX='1000' PY='2000' VALOR='ABC' TIPO='TXT'"},
        {"no properties", Collection::make(), "CAM:"},
        {"apostrophe, CR, LF", listOf({{"VALOR", "D'Ar\r\nte"}}), "CAM: VALOR='D Ar  te'"},
        {"names and case as given", listOf({{"Zeta", " a b "}, {"alfa", "x\"y"}}),
         "CAM: Zeta=' a b ' alfa='x\"y'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recordText("CAM", *c.list), c.record);
        // With a collection given the handle may be null: the record becomes an item of the
        // collection and no file is touched.
        Collection target;
        EXPECT_TRUE(booGenerarRegistro(nullptr, "CAM", *c.list, &target));
        ASSERT_EQ(target.Count(), 1);
        EXPECT_EQ(target.Item(1).toString(), c.record);
    }
}

// The last two members are the results expected even when the line is no record, in which case
// both are empty.
struct SplitCase {
    const char* line;
    bool record;
    const char* type;
    const char* values;
};

TEST(PrintRecords, SplittingALine) {
    const SplitCase cases[] = {
        {"CAM: PX='1'", true, "CAM", " PX='1'"},
        {"  pag :", true, "PAG", ""},
        {"doc:a:b", true, "DOC", "a:b"},
        {"no colon here", false, "", ""},
        {": PX='1'", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Both start with "old" so that a refused line also proves that the results were emptied
        // and not merely left alone.
        std::string type = "old", values = "old";
        EXPECT_EQ(booDescomponerRegistroImpresion(c.line, type, values), c.record);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(values, c.values);
    }
}

struct ReadCase {
    const char* values;
    std::vector<std::pair<std::string, std::string>> pairs;
};

TEST(PrintRecords, ReadingAValuesText) {
    const ReadCase cases[] = {
        {" PX='1000' PY='2000' VALOR='ABC' TIPO='TXT'",
         {{"PX", "1000"}, {"PY", "2000"}, {"VALOR", "ABC"}, {"TIPO", "TXT"}}},
        {"  nombre  =' Con Blancos ' otro=\"x\"", {{"NOMBRE", " Con Blancos "}, {"OTRO", "x"}}},
        // A value is closed only by the quote that opened it.
        {" VALOR='Dijo \"hola\"' B=\"l'arte\"", {{"VALOR", "Dijo \"hola\""}, {"B", "l'arte"}}},
        {" A='1' B='sin cerrar", {{"A", "1"}}},
        {" A=''", {{"A", ""}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        CollectionPtr list = colObtenerValoresRegistro(c.values);
        ASSERT_TRUE(list);
        EXPECT_EQ(pairs(*list), c.pairs);
        // The text holds no descriptions, so the reader puts the name in their place.
        for (auto& item : *list) {
            auto record = item.toCollection();
            EXPECT_EQ(record->Item("DESCRIPCION_PROPIEDAD").toString(),
                      record->Item("PROPIEDAD").toString());
        }
    }
}

TEST(PrintRecords, ValuesWrittenAreReadBackWhole) {
    // Names are in capitals because the reader upper-cases them, and the values hold no apostrophe
    // or line end because the writer turns those into blanks. Other characters, including outer
    // blanks, "=" and accented letters, must come back unchanged.
    auto list = listOf({{"A", "comillas \" dobles"}, {"B", "  Mayúsculas y ñ  "}, {"C", "x=y"}});
    std::string type, values;
    ASSERT_TRUE(booDescomponerRegistroImpresion(recordText("CAM", *list), type, values));
    CollectionPtr back = colObtenerValoresRegistro(values);
    ASSERT_TRUE(back);
    EXPECT_EQ(pairs(*back), pairs(*list));
}

TEST(PrintRecords, ARepeatedNameKeepsTheFirstValue) {
    auto& sink = korva::testing::sink();
    // "a" becomes "A" on reading and meets a key already there. The list is still returned, and
    // the one box comes from AgregarPropiedad, not from the reader.
    CollectionPtr list = colObtenerValoresRegistro(" A='1' a='2' B='3'");
    ASSERT_TRUE(list);
    EXPECT_EQ(pairs(*list),
              (std::vector<std::pair<std::string, std::string>>{{"A", "1"}, {"B", "3"}}));
    ASSERT_EQ(sink.shown().size(), 1u);
    EXPECT_EQ(sink.shown()[0].title, "AgregarPropiedad");
}

TEST(PrintRecords, PropertiesAreReadAndReplacedInPlace) {
    auto& sink = korva::testing::sink();
    CollectionPtr list = colPropiedadesCAM();
    // The blanks and the small letters check that the name is normalised before the search.
    strPropiedadObjeto(*list, " valor ", "nuevo");
    EXPECT_EQ(strPropiedadObjeto(*list, "VALOR"), "nuevo");
    // VALOR is still third: giving a value must not move the property, since list order is record
    // order.
    EXPECT_EQ(pairs(*list), (std::vector<std::pair<std::string, std::string>>{
                                {"PX", ""}, {"PY", ""}, {"VALOR", "nuevo"}, {"TIPO", ""}}));
    EXPECT_TRUE(sink.shown().empty());

    EXPECT_EQ(strPropiedadObjeto(*list, "Falta"), "");
    // Giving a value to an unknown property shows a message and adds nothing, so reading and
    // writing leave one box each.
    strPropiedadObjeto(*list, "Otra", "x");
    ASSERT_EQ(sink.shown().size(), 2u);
    EXPECT_EQ(sink.shown()[0].text, "No se encontró la propiedad 'Falta'.");
    EXPECT_EQ(sink.shown()[1].text, "No se encontró la propiedad 'Otra'.");

    // A collection without the properties member stands for a broken page: the answer is "" with a
    // message about the list, not about the property.
    Collection bare;
    EXPECT_EQ(strPropiedadPagina(bare, "NUM_HOJA"), "");
    EXPECT_EQ(sink.shown().back().text, "No se encontró la lista de propiedades de la página.");
    CollectionPtr page = colNuevaPagina();
    strPropiedadPagina(*page, "NUM_HOJA", "2");
    EXPECT_EQ(strPropiedadPagina(*page, "num_hoja"), "2");
}

// A field added to a page holds the property list of a field with its values given, record
// for record: the same keys, names, descriptions and values, in the same order.
TEST(PrintRecords, AFieldHoldsTheFieldPropertiesWithItsValues) {
    // Goes by index to reach the keys as well, of the list and of each record, which pairs() does
    // not show. A VALOR that changed its place within its record would be seen here.
    auto dump = [](Collection& list) {
        std::vector<std::string> out;
        for (int32_t i = 1; i <= list.Count(); ++i) {
            Collection& record = *list.Item(i).toCollection();
            std::string line = list.Key(i) + ":";
            for (int32_t j = 1; j <= record.Count(); ++j)
                line += " " + record.Key(j) + "=" + record.Item(j).toString();
            out.push_back(line);
        }
        return out;
    };
    CollectionPtr page = colNuevaPagina();
    AgregarCampo(*page, -15, 2250, "a'b", "BMP");
    // The expected list is made the long way, one value at a time, to hold the direct way of
    // AgregarCampo to the same result.
    CollectionPtr expected = colPropiedadesCAM();
    strPropiedadObjeto(*expected, "PX", "-15");
    strPropiedadObjeto(*expected, "PY", "2250");
    strPropiedadObjeto(*expected, "VALOR", "a'b");
    strPropiedadObjeto(*expected, "TIPO", "BMP");
    Collection& fields = *page->Item("CAMPOS").toCollection();
    ASSERT_EQ(fields.Count(), 1);
    EXPECT_EQ(dump(*fields.Item(1).toCollection()), dump(*expected));
    // The apostrophe is kept in memory, as the dump above shows, and becomes a blank only in the
    // written text.
    EXPECT_EQ(recordText("CAM", *fields.Item(1).toCollection()),
              "CAM: PX='-15' PY='2250' VALOR='a b' TIPO='BMP'");
}

// A print file of three pages written record by record; the second is not printable.
class PrintFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        boxes = &korva::testing::sink();
        file = dir.str() + "/APP.TXT";
        doc = colPropiedadesDOC();
        strPropiedadObjeto(*doc, "CODIGO_APLICACION", "APP");
        strPropiedadObjeto(*doc, "REFERENCIA", "Ref ñ");
        PrintFileHandlePtr handle;
        ASSERT_TRUE(booIniciarFicheroDOC(handle, file, *doc));
        // One value for each page: the second is left out of the index, while the third shows that
        // small letters do not count as the mark.
        const char* especial[] = {"", "NOIMPRIMIBLE", "noimprimible"};
        for (int p = 0; p < 3; ++p) {
            CollectionPtr page = colNuevaPagina();
            strPropiedadPagina(*page, "COD_PAGINA", "P" + std::to_string(p + 1));
            strPropiedadPagina(*page, "ESPECIAL", especial[p]);
            // Page p, counted from 0, gets p + 1 fields: "V1.1" on the first, "V2.1" and "V2.2" on
            // the second, three on the third. The differing counts let a test tell which page it
            // has loaded.
            for (int f = 0; f <= p; ++f)
                AgregarCampo(*page, 100 * (f + 1), 200,
                             "V" + std::to_string(p + 1) + "." + std::to_string(f + 1), "TXT");
            ASSERT_TRUE(booAgregarPagina(*handle, *page));
        }
        // Closed here so that the tests open the file by themselves and a failure on closing is
        // not lost.
        handle->close();
    }

    std::vector<std::string> values(Collection& page) {
        std::vector<std::string> out;
        // Takes the VALOR of each field in page order, enough to recognise a page made in SetUp.
        for (auto& field : *page.Item("CAMPOS").toCollection())
            out.push_back(strPropiedadObjeto(*field.toCollection(), "VALOR"));
        return out;
    }

    // Declared before the other members, so the folder exists before SetUp builds a path from it.
    TempDir dir;
    std::string file;
    CollectionPtr doc;
    platform::ui::ScriptedSink* boxes = nullptr;
};

TEST_F(PrintFileTest, WriteIndexAndLoadRoundTrip) {
    const std::string bytes = readFile(file);
    const size_t firstLineEnd = bytes.find("\r\n");
    ASSERT_NE(firstLineEnd, std::string::npos);
    EXPECT_EQ(bytes.substr(0, firstLineEnd),
              platform::text::toAnsi("DOC: CODIGO_APLICACION='APP' VERSION_APLICACION='' "
                                     "VERSION_LIBRERIA='' TIPO_EJEMPLAR='' REFERENCIA='Ref ñ' "
                                     "FECHA='' HORA=''"));
    // The test never sets NUM_CAMPOS; the 2 was filled in by booAgregarPagina from the number of
    // fields.
    EXPECT_NE(bytes.find("PAG: COD_PAGINA='P2' PREIMPRESO_WMF='' NUM_CAMPOS='2'"),
              std::string::npos);

    CollectionPtr docBack;
    CollectionPtr index = colCargarIndicePaginas(file, docBack);
    ASSERT_TRUE(index);
    ASSERT_TRUE(docBack);
    EXPECT_EQ(strPropiedadObjeto(*docBack, "REFERENCIA"), "Ref ñ");
    ASSERT_EQ(index->Count(), 2);  // the NOIMPRIMIBLE page is left out, the lower-case one is not
    auto first = index->Item(1).toCollection();
    auto third = index->Item(2).toCollection();
    EXPECT_EQ(strPropiedadObjeto(*first, "COD_PAGINA"), "P1");
    // The first PAG line starts after the two bytes of "\r\n", and positions count from 1: a DOC
    // line of 100 bytes would give 103.
    EXPECT_EQ(strPropiedadObjeto(*first, "SEEK"), std::to_string(firstLineEnd + 2 + 1));
    EXPECT_EQ(strPropiedadObjeto(*third, "COD_PAGINA"), "P3");

    // Loads by the position in the index entry, past the unprintable page, and must stop at the
    // third page's own fields.
    CollectionPtr page = colCargarPagina_PorIndice(file, *third);
    ASSERT_TRUE(page);
    EXPECT_EQ(values(*page), (std::vector<std::string>{"V3.1", "V3.2", "V3.3"}));
    EXPECT_EQ(strPropiedadPagina(*page, "ESPECIAL"), "noimprimible");
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(PrintFileTest, PagesLoadOneAfterAnother) {
    PrintFileHandle handle(file, PrintFileHandle::Read);
    // Going through one handle also gives the second page, since only the index leaves out the
    // ones marked NOIMPRIMIBLE.
    const std::vector<std::vector<std::string>> expected = {
        {"V1.1"}, {"V2.1", "V2.2"}, {"V3.1", "V3.2", "V3.3"}};
    for (const auto& want : expected) {
        CollectionPtr page = colCargarPagina(handle);
        ASSERT_TRUE(page);
        EXPECT_EQ(values(*page), want);
    }
    // The last page has no following PAG record to go back to, so loading it uses up the file.
    EXPECT_TRUE(handle.atEnd());
    auto& sink = korva::testing::sink();
    EXPECT_FALSE(colCargarPagina(handle));  // past the last page
    ASSERT_EQ(sink.shown().size(), 1u);
    EXPECT_EQ(sink.shown()[0].title, "colCargarPagina");
}

TEST_F(PrintFileTest, AWrongFieldCountLoadsNoPage) {
    std::string bytes = readFile(file);
    // Both texts are 14 characters long, so the change moves no byte and only the count is wrong:
    // the third page says 2 and has 3 fields.
    bytes.replace(bytes.find("NUM_CAMPOS='3'"), 14, "NUM_CAMPOS='2'");
    dir.write("BAD.TXT", bytes);
    CollectionPtr docBack;
    CollectionPtr index = colCargarIndicePaginas(dir.str() + "/BAD.TXT", docBack);
    // Indexing does not count fields, so it succeeds; the mismatch comes to light only when the
    // page is loaded.
    ASSERT_TRUE(index);
    auto& sink = korva::testing::sink();
    // Item 2 of the index is the third page, the second one having been left out.
    EXPECT_FALSE(colCargarPagina_PorIndice(dir.str() + "/BAD.TXT", *index->Item(2).toCollection()));
    ASSERT_EQ(sink.shown().size(), 1u);
    EXPECT_EQ(sink.shown()[0].text,
              "Error al cargar la página, se esperaba cargar 2, pero se cargaron 3.");
}

TEST_F(PrintFileTest, LinesThatAreNoRecordsAreSkippedAndBrokenPagesFailTheIndex) {
    std::string bytes = readFile(file);
    // The first line added has no colon and the second has nothing before it, the two ways in
    // which a line is no record. They also push the pages further on, so loading by index checks
    // the new positions.
    bytes.insert(bytes.find("PAG:"), "texto suelto\r\n:CAM\r\n");
    dir.write("NOISE.TXT", bytes);
    CollectionPtr docBack;
    CollectionPtr index = colCargarIndicePaginas(dir.str() + "/NOISE.TXT", docBack);
    ASSERT_TRUE(index);
    EXPECT_EQ(index->Count(), 2);
    ASSERT_TRUE(
        colCargarPagina_PorIndice(dir.str() + "/NOISE.TXT", *index->Item(1).toCollection()));

    // A PAG record without ESPECIAL: the rest is read, then no index.
    dir.write("NOESP.TXT",
              "DOC: A='1'\r\nPAG: NUM_CAMPOS='0'\r\nPAG: NUM_CAMPOS='0' ESPECIAL=''\r\n");
    auto& sink = korva::testing::sink();
    EXPECT_FALSE(colCargarIndicePaginas(dir.str() + "/NOESP.TXT", docBack));
    // The DOC record was read before the failing PAG and is handed over although there is no
    // index.
    EXPECT_TRUE(docBack);
    ASSERT_EQ(sink.shown().size(), 1u);
    EXPECT_EQ(sink.shown()[0].title, "colCargarIndicePaginas");
}

TEST_F(PrintFileTest, UnreadableFilesEndTheReadersWithAFailure) {
    CollectionPtr docBack;
    auto& sink = korva::testing::sink();
    EXPECT_FALSE(colCargarIndicePaginas(dir.str() + "/MISSING.TXT", docBack));
    // A folder opens but every read fails: the readers stop instead of trying again.
    EXPECT_FALSE(colCargarIndicePaginas(dir.str(), docBack));
    EXPECT_FALSE(booAgregarFicImpresion(dir.str(), file));
    // Appending a file to itself is refused and leaves it as it was.
    const std::string before = readFile(file);
    // The path is spelt differently on purpose: comparing the two texts would not find that they
    // name one file.
    EXPECT_FALSE(booAgregarFicImpresion(file, dir.str() + "/./APP.TXT"));
    EXPECT_EQ(readFile(file), before);
    EXPECT_GE(sink.shown().size(), 4u);
    for (const auto& box : sink.shown())
        EXPECT_TRUE(box.title == "colCargarIndicePaginas" || box.title == "booAgregarFicImpresion")
            << box.title;
}

// Uses the Linux device /dev/full, which can be opened but answers each write with "no space
// left". It checks that the flush after a line turns this into a false result.
TEST(PrintRecordsWrite, AFailedWriteReachesTheCaller) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    auto& sink = korva::testing::sink();
    PrintFileHandlePtr handle;
    CollectionPtr doc = colPropiedadesDOC();
    EXPECT_FALSE(booIniciarFicheroDOC(handle, "/dev/full", *doc));
    // The open succeeded and only the DOC record failed, so the caller still has a handle and can
    // try a page with it.
    ASSERT_TRUE(handle);
    CollectionPtr page = colNuevaPagina();
    AgregarCampo(*page, 1, 2, "x", "TXT");
    EXPECT_FALSE(booAgregarPagina(*handle, *page));
    EXPECT_FALSE(sink.shown().empty());
    // The box carries the name of the operation in which the write failed; its callers pass on the
    // false result.
    EXPECT_EQ(sink.shown()[0].title, "booGenerarRegistro");

    // An empty collection lacks both members of a page, so booAgregarPagina fails by itself before
    // any record is tried.
    Collection notAPage;
    EXPECT_FALSE(booAgregarPagina(*handle, notAPage));
    EXPECT_EQ(sink.shown().back().title, "booAgregarPagina");
}

TEST_F(PrintFileTest, AppendingCopiesPagesAndPictures) {
    // The source and its picture live in a folder of their own, so a copy placed beside the target
    // cannot be mistaken for them.
    TempDir other;
    const std::string picture = other.write("firma.bmp", "BM-picture");
    const std::string source = other.str() + "/SRC.TXT";
    PrintFileHandlePtr handle;
    CollectionPtr sourceDoc = colPropiedadesDOC();
    strPropiedadObjeto(*sourceDoc, "REFERENCIA", "otra");
    ASSERT_TRUE(booIniciarFicheroDOC(handle, source, *sourceDoc));
    CollectionPtr page = colNuevaPagina();
    strPropiedadPagina(*page, "COD_PAGINA", "S1");
    AgregarCampo(*page, 10, 20, picture, "BMP");
    AgregarCampo(*page, 10, 20, "texto", "TXT");
    ASSERT_TRUE(booAgregarPagina(*handle, *page));
    handle->close();
    const std::string before = readFile(file);

    ASSERT_TRUE(booAgregarFicImpresion(source, file));
    const std::string after = readFile(file);
    // What was there stays byte for byte the same, so the new records can only have been added at
    // the end.
    ASSERT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after.find("DOC:", before.size()), std::string::npos);

    CollectionPtr docBack;
    CollectionPtr index = colCargarIndicePaginas(file, docBack);
    ASSERT_TRUE(index);
    // Two printable pages of the fixture and the one appended, which comes last.
    ASSERT_EQ(index->Count(), 3);
    EXPECT_EQ(strPropiedadObjeto(*docBack, "REFERENCIA"), "Ref ñ");
    CollectionPtr appended = colCargarPagina_PorIndice(file, *index->Item(3).toCollection());
    ASSERT_TRUE(appended);
    const std::vector<std::string> got = values(*appended);
    ASSERT_EQ(got.size(), 2u);
    // A TXT field goes over with its value unchanged; only the BMP field gets a new path.
    EXPECT_EQ(got[1], "texto");
    // The appended file's picture is its own copy beside it, still there when the source goes.
    EXPECT_EQ(std::filesystem::path(got[0]).parent_path(), dir.path());
    EXPECT_EQ(std::filesystem::path(got[0]).extension(), ".bmp");
    // With the source picture gone, the content can only come from the copy.
    std::filesystem::remove(picture);
    EXPECT_EQ(readFile(got[0]), "BM-picture");
}

}  // namespace
}  // namespace korva

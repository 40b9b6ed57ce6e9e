// The filing XML format definition loaded from small tables, and the line forms of its
// sections in a file written without compression.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/KVX_BAS.h"
#include "markup/clsCampo_XML.h"
#include "markup/clsGestor_XML.h"
#include "markup/clsGestor_XML_p.h"
#include "markup/filing_testing.h"
#include "platform/core/date.h"
#include "platform/db/database.h"
#include "platform/fs/process.h"
#include "platform/text/codepage.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace db = platform::db;
using markup_testing::Fila;
using platform::Collection;

// Loads XML format definitions from small database tables, then writes filing files without
// compression and compares them line by line with expected text. FormatoXmlTest gives each test a
// new database in a temporary folder, which booCargarFormato reads into the sections of
// colFormato. LineasXmlTest builds on it: its SetUp loads one definition, AddDeclaracion queues
// returns, and booGenerarFichero then writes the envelope around them. Message boxes end up in a
// shared scripted sink, so tests check both the result and what the user would have been shown.
// The last test checks the definition in the reference database against its object tables.
class FormatoXmlTest : public ::testing::Test {
protected:
    void SetUp() override { database = db::CreateDatabase(dir.str() + "/R.MDB"); }
    // Element i of a section, counted from 1. The lookup runs again on each call, so the result
    // follows the latest booCargarFormato. The section must exist and i must lie within its Count,
    // because the results are dereferenced unchecked.
    const clsCampo_XML& campo(clsGestor_XML& xml, const std::string& seccion, int32_t i) {
        return *xml.colFormato()->Item(seccion).toCollection()->Item(i).as<clsCampo_XML>();
    }
    // Declared before the database, so it is destroyed after it: the folder outlives the file
    // opened inside it.
    korva::testing::TempDir dir;
    db::DatabasePtr database;
    // Boxes accumulate here until clear(), so a count in a test covers everything shown since the
    // last clear.
    platform::ui::ScriptedSink& boxes = korva::testing::sink();
};

// Five rows give two sections: "r0 " joins "R0" because the section name is compared trimmed and
// in any case, and the row with no section name is left out.
TEST_F(FormatoXmlTest, SectionsAreRunsOfRowsInOrder) {
    markup_testing::crearDefinicion(*database, "BIEN",
                                    {{"R0", 10, "A", "1"},
                                     {"r0 ", 20, "B", "2"},
                                     {"RP", 30, "C", "3"},
                                     {"RP", 40, "D", "4"},
                                     {"", 50, "SIN_SECCION", "5"}});
    clsGestor_XML xml;
    ASSERT_TRUE(xml.booCargarFormato(*database, "BIEN"));
    ASSERT_EQ(xml.colFormato()->Count(), 2);
    EXPECT_EQ(xml.colFormato()->Key(1), "R0");
    EXPECT_EQ(xml.colFormato()->Item("R0").toCollection()->Count(), 2);
    EXPECT_EQ(xml.colFormato()->Item("RP").toCollection()->Count(), 2);
    EXPECT_EQ(campo(xml, "RP", 2).strNombre, "D");
    // Leaving out the row without a section is silent; it is not an error.
    EXPECT_TRUE(boxes.shown().empty());

    // A section that comes back after another is refused; the rest stays loaded.
    markup_testing::crearDefinicion(
        *database, "PARTIDA", {{"R0", 10, "A", "1"}, {"RP", 20, "C", "3"}, {"R0", 30, "B", "2"}});
    EXPECT_FALSE(xml.booCargarFormato(*database, "PARTIDA"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "booCargarFormato");
    // One element, not two: B of the late run is not merged into the first R0, and the two
    // elements that BIEN had loaded there are gone, so a load replaces the previous one even when
    // it returns false.
    EXPECT_EQ(xml.colFormato()->Item("R0").toCollection()->Count(), 1);
    EXPECT_TRUE(xml.colFormato()->Exists("RP"));

    // The sections after the refused run are loaded as well.
    boxes.clear();
    markup_testing::crearDefinicion(
        *database, "PARTIDA_Y_MAS",
        {{"R0", 1, "A", "1"}, {"RP", 2, "B", "2"}, {"R0", 3, "C", "3"}, {"RI", 4, "D", "4"}});
    EXPECT_FALSE(xml.booCargarFormato(*database, "PARTIDA_Y_MAS"));
    EXPECT_EQ(boxes.shown().size(), 1u);
    ASSERT_EQ(xml.colFormato()->Count(), 3);
    // Sections in the order they first appear. Only the row C is dropped; D, which follows it,
    // still opens RI.
    const char* const cargadas[][2] = {{"R0", "A"}, {"RP", "B"}, {"RI", "D"}};
    for (int32_t i = 1; i <= 3; ++i) {
        // The array counts from 0 and the collections from 1.
        const auto& [seccion, nombre] = cargadas[i - 1];
        EXPECT_EQ(xml.colFormato()->Key(i), seccion);
        ASSERT_EQ(xml.colFormato()->Item(seccion).toCollection()->Count(), 1) << seccion;
        EXPECT_EQ(campo(xml, seccion, 1).strNombre, nombre);
    }

    boxes.clear();
    // A table without rows is a valid definition: the load succeeds and leaves no section, not
    // even the three loaded before.
    markup_testing::crearDefinicion(*database, "VACIA", {});
    EXPECT_TRUE(xml.booCargarFormato(*database, "VACIA"));
    EXPECT_EQ(xml.colFormato()->Count(), 0);
    EXPECT_TRUE(boxes.shown().empty());

    EXPECT_FALSE(xml.booCargarFormato(*database, "NO_EXISTE"));
    // A table that cannot be read shows two boxes, unlike the single one for a repeated section;
    // the general message comes second.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, "Error al cargar el formato XML.");
}

TEST_F(FormatoXmlTest, ElementMembersFromTheirColumns) {
    // The table is created by hand so that the rows can hold NULL, stray blanks and lower case in
    // chosen columns.
    database->Execute(std::string("CREATE TABLE DEF ") + markup_testing::kDefinicionColumnas);
    database->Execute(
        "INSERT INTO DEF VALUES ('RP', 10, ' nif ', '12A', ' V ', ' declarante ', ' nif ', ' s ',"
        " 'SI', ' txt ', '9', ' detalle ', '00', 's', '')");
    database->Execute(
        "INSERT INTO DEF VALUES ('RP', 20, 'B', '', 'v', NULL, NULL, 'N', 'S', NULL, NULL, NULL,"
        " NULL, NULL, 'n')");
    clsGestor_XML xml;
    ASSERT_TRUE(xml.booCargarFormato(*database, "DEF"));
    const clsCampo_XML& a = campo(xml, "RP", 1);
    EXPECT_EQ(a.strNombre, "NIF");
    // Only the leading digits count: '12A' gives 12, and the empty text of the second row gives 0.
    EXPECT_EQ(a.lngContador, 12);
    EXPECT_EQ(a.strVDefecto, "V");
    EXPECT_EQ(a.strObjeto, "DECLARANTE");
    EXPECT_EQ(a.strPropiedad, "NIF");
    EXPECT_TRUE(a.booTratable);
    // 'SI' does not count as yes although it starts with S, while ' s ' above does: the whole text
    // is compared, trimmed and in any case.
    EXPECT_FALSE(a.booImprimible);
    EXPECT_EQ(a.strFTO_XML, "TXT");
    EXPECT_EQ(a.lngLongitud, 9);
    EXPECT_EQ(a.strTabla, "DETALLE");
    EXPECT_TRUE(a.booCampoTabla());
    EXPECT_EQ(a.strFormatoNombre, "00");
    EXPECT_TRUE(a.booBiling);
    EXPECT_TRUE(a.booGenerable);  // empty: generated
    const clsCampo_XML& b = campo(xml, "RP", 2);
    EXPECT_EQ(b.lngContador, 0);
    // The default value keeps its case, unlike the names. That is what separates the fixed value
    // "v" from the mark "V".
    EXPECT_EQ(b.strVDefecto, "v");  // a fixed value, not the empty mark
    EXPECT_TRUE(b.booImprimible);
    // An explicit 'n' turns generation off; the empty column of the first row left it on.
    EXPECT_FALSE(b.booGenerable);
    EXPECT_FALSE(b.booCampoTabla());
}

// Values are written as they come but for what a well-formed file needs: in element content
// "&", "<" and the ">" of "]]>"; in an attribute "&", "<" and the quote that delimits it.
TEST(EscapadoXml, OnlyWhatAWellFormedFileNeeds) {
    struct Caso {
        const char* texto;
        const char* contenido;
        const char* atributo;
    };
    // In "a]]]>b]>c>" the first ">" follows "]]" and becomes an entity in content; the second
    // follows a single "]" and the third a letter, so both stay. As an attribute the same text is
    // unchanged, since ">" is not special there.
    const Caso casos[] = {
        {"KVO 110", "KVO 110", "KVO 110"},
        {"A&B", "A&amp;B", "A&amp;B"},
        {"<B>", "&lt;B>", "&lt;B>"},
        {"CODIGO='K' NOMBRE=\"X\"", "CODIGO='K' NOMBRE=\"X\"", "CODIGO=&apos;K&apos; NOMBRE=\"X\""},
        {"]]>", "]]&gt;", "]]>"},
        {"a]]]>b]>c>", "a]]]&gt;b]>c>", "a]]]>b]>c>"},
        {">]]", ">]]", ">]]"},
        {"PEÑA", "PEÑA", "PEÑA"},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Both strings start with text already in them, which shows that the routines append and
        // leave earlier content alone.
        std::string contenido = "<X>", atributo = "<X V='";
        markup_xml::escaparEn(contenido, c.texto);
        // The delimiter is the single quote, so only that quote is written as an entity; double
        // quotes pass through.
        markup_xml::escaparAtributoEn(atributo, c.texto, '\'');
        EXPECT_EQ(contenido, std::string("<X>") + c.contenido);
        EXPECT_EQ(atributo, std::string("<X V='") + c.atributo);
    }
}

// A definition that shows every line form, and one return written through it.
class LineasXmlTest : public FormatoXmlTest {
protected:
    void SetUp() override {
        // The base SetUp comes first because it creates the database that the definition is
        // written to.
        FormatoXmlTest::SetUp();
        // A fixed clock makes the creation elements predictable: FCREAC becomes 20090307 and
        // HCREAC becomes 090503, each part padded to two digits.
        platform::setClock([] { return platform::Date::fromParts(2009, 3, 7, 9, 5, 3); });
        // After the counter come the default value, the PRC flag, the IMP flag, the detail table,
        // the number format of the name and the generated flag. Counter 9 has no value in the
        // tests, "X<Y" needs escaping, and OCULTO is switched off by its last "N".
        markup_testing::crearDefinicion(*database, "MI_FORMATO_XML",
                                        {{"RC", 10, "HASH", "0"},
                                         {"RC", 20, "FCREAC", "0"},
                                         {"R0", 30, "MODELO", "1"},
                                         {"R0", 35, "HCREAC", "0"},
                                         {"RI", 40, "NIF", "1"},
                                         {"RI", 50, "VACIO", "9"},
                                         {"RI", 60, "FIJO", "1", "X<Y"},
                                         {"RP", 70, "NIF", "1", "", "N", "S"},
                                         {"RP", 80, "IMPORTE", "2", "", "S", "S"},
                                         {"RP", 90, "SIEMPRE_VACIO", "1", "V"},
                                         {"RP", 100, "OCULTO", "1", "", "N", "N", "", "", "N"},
                                         {"RP", 110, "LINEA", "3", "", "N", "N", "DETALLE", "00"},
                                         {"RP", 120, "CANT", "4", "", "N", "N", "DETALLE"}});
        ASSERT_TRUE(xml.booCargarFormato(*database, "MI_FORMATO_XML"));
        xml.strKVONET = dir.str() + "/KVONET.TXT";
    }
    // The clock is global to the process, so the fixed one is removed before other tests run.
    void TearDown() override { platform::setClock({}); }
    // One return with a detail table of two rows, the second without its quantity.
    void addReturn() {
        // Counter 2 is present but blank, which is different from counter 9, which is missing: the
        // first gives an empty element without a box, the second gives a box too.
        auto valores = markup_testing::datos({{1, " A&B '1' "}, {2, "   "}});
        auto detalle = Collection::make();
        detalle->Add(markup_testing::datos({{3, "a"}, {4, "1"}}));
        detalle->Add(markup_testing::datos({{3, "b"}}));
        // The key must be the table name used in the definition, since the elements LINEA and CANT
        // find their rows by it.
        tablas.Add(detalle, "DETALLE");
        auto pdf = Collection::make();
        pdf->Add(std::string("CODIGO<1> ]]>"));
        xml.AddDeclaracion(valores, &tablas, pdf, false,
                           markup_testing::ficheroImpresos(dir, "KVI0001.tmp", {"A"}));
    }
    clsGestor_XML xml;
    Collection tablas;
};

TEST_F(LineasXmlTest, EveryLineFormEscapedAndInPlace) {
    addReturn();
    // Values for RC and R0 come from this collection, so counter 1 means MODELO here and NIF in
    // the values of a return.
    auto cabecera = markup_testing::datos({{1, "110"}});
    const std::string salida = dir.str() + "/B12345678.110";
    // The 1 is the number of returns and comes out as NUMERO in RD; the last argument turns
    // compression off so the file can be read as lines.
    ASSERT_TRUE(xml.booGenerarFichero(salida, *cabecera, false, 1, false));
    EXPECT_EQ(xml.strCodigoError, "");
    auto l = markup_testing::lineas(salida);
    ASSERT_GE(l.size(), 3u);
    // The digest depends on the whole body, so only its tag is checked and the line is replaced by
    // a fixed text before the comparison.
    EXPECT_EQ(l[2].substr(0, 6), "<HASH>");
    l[2] = "<HASH>...</HASH>";
    // Table elements are written row by row, not element by element: LINEA and CANT of row 1, then
    // both of row 2. The format "00" numbers the name LINEA01, while CANT without a format becomes
    // CANT1. OCULTO has no line at all.
    const std::vector<std::string> expected = {
        "<ENVIO>",
        "<RC>",
        "<HASH>...</HASH>",
        "<FCREAC>20090307</FCREAC>",
        "</RC>",
        "<R0>",
        "<MODELO>110</MODELO>",
        "<HCREAC>090503</HCREAC>",
        "</R0>",
        "<RD NUMERO='1'>",
        "<DECLAR NAME='1'>",
        "<RI>",
        "<NIF> A&amp;B '1' </NIF>",
        "<VACIO />",
        "<FIJO>X&lt;Y</FIJO>",
        "</RI>",
        "<RP>",
        "<CMP ID='NIF' IMP='S' PRC='N'> A&amp;B '1' </CMP>",
        "<CMP ID='IMPORTE' IMP='S' PRC='S' />",
        "<CMP ID='SIEMPRE_VACIO' IMP='N' PRC='N' />",
        "<CMP ID='LINEA01' IMP='N' PRC='N'>a</CMP>",
        "<CMP ID='CANT1' IMP='N' PRC='N'>1</CMP>",
        "<CMP ID='LINEA02' IMP='N' PRC='N'>b</CMP>",
        "<CMP ID='CANT2' IMP='N' PRC='N' />",
        "</RP>",
        "</DECLAR>",
        "</RD>",
        "<DATOS>",
        "<REG NAME='1'>",
        "<SUBREG ORDEN='1'>CODIGO&lt;1> ]]&gt;</SUBREG>",
        "</REG>",
        "</DATOS>",
        "<IMPRESOS>",
        "<REG NAME='1'>",
        "<SUBREG ORDEN='1'>DOC: CODIGO_APLICACION='KVO110' "
        "VERSION_APLICACION='2008' TIPO_EJEMPLAR='I'</SUBREG>",
        "<SUBREG ORDEN='2'>PAG: COD_PAGINA='1101' NUM_CAMPOS='2' "
        "NUM_HOJA='1' GRUPO='A'</SUBREG>",
        "<SUBREG ORDEN='3'>CAM: PX='100' PY='200' "
        "VALOR='KVI0001.tmp' TIPO='TXT'</SUBREG>",
        "<SUBREG ORDEN='4'>CAM: PX='300' PY='400' VALOR=\"A &amp; "
        "&lt;B>\" TIPO='TXT'</SUBREG>",
        "</REG>",
        "</IMPRESOS>",
        "</ENVIO>",
    };
    EXPECT_EQ(l, expected);
    // The end tag of IMPRESOS has no line end of its own: the empty line closes it.
    const std::string bytes = korva::testing::readFile(salida);
    EXPECT_NE(bytes.find("</REG>\r\n</IMPRESOS>\r\n</ENVIO>\r\n"), std::string::npos);
    // One box for each element without its value, the element named.
    std::vector<std::string> textos;
    // IMPORTE and SIEMPRE_VACIO are also written empty but do not appear here: a blank value and
    // the mark "V" are both intended. Only a missing value is reported.
    for (const auto& b : boxes.shown()) textos.push_back(b.text + "|" + b.title);
    EXPECT_EQ(textos, (std::vector<std::string>{"Elemento no tratado:VACIO|Generar Sección",
                                                "Elemento no tratado:CANT|Generar Sección"}));
    // The escaped file is well formed.
    const std::string parsed = dir.write("envio.xml", platform::text::fromAnsi(bytes));
    // xmllint exits with 0 only when the text parses. It was converted to UTF-8 first, because a
    // file without a declaration is read as UTF-8.
    EXPECT_EQ(platform::fs::runAndWait("/usr/bin/xmllint", {"--noout", parsed}), 0);
    // The print-record file is gone, the uncompressed copy kept.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "KVI0001.tmp"));
    EXPECT_EQ(korva::testing::readFile(xml.strKVONET), bytes);
}

TEST_F(LineasXmlTest, DevelopmentModeAndMissingTable) {
    xml.booDesarrollo = true;
    addReturn();
    // The same return shows two boxes in normal mode, for VACIO and CANT; development mode
    // silences them.
    EXPECT_TRUE(boxes.shown().empty());
    // Without the detail table the data section is not written at all.
    Collection sinTablas;
    xml.AddDeclaracion(markup_testing::datos({{1, "X"}}), &sinTablas, Collection::make(), false,
                       markup_testing::ficheroImpresos(dir, "KVI0002.tmp", {"A"}));
    // The box is there before any file is generated, so the sections of a return are built inside
    // AddDeclaracion. Development mode does not silence this message.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "No se pudo recuperar la lista de datos de la tabla 'DETALLE'.");
    auto cabecera = markup_testing::datos({{1, "110"}});
    const std::string salida = dir.str() + "/B12345678.110";
    ASSERT_TRUE(xml.booGenerarFichero(salida, *cabecera, false, 2, false));
    const auto l = markup_testing::lineas(salida);
    const auto declar2 = std::find(l.begin(), l.end(), "<DECLAR NAME='2'>");
    ASSERT_NE(declar2, l.end());
    // After DECLAR come RI, its three elements and the end of RI, which is offset 5. The end of
    // DECLAR follows at once, so even the RP elements that need no table are gone.
    EXPECT_EQ(*(declar2 + 5), "</RI>");
    EXPECT_EQ(*(declar2 + 6), "</DECLAR>");
}

TEST_F(LineasXmlTest, PageGroupsAndOneRegPerPage) {
    xml.booDesarrollo = true;
    // Present but without rows, so the lookup of DETALLE finds a table.
    tablas.Add(Collection::make(), "DETALLE");
    for (int k = 1; k <= 2; ++k) {
        xml.AddDeclaracion(markup_testing::datos({{1, "X"}}), &tablas, Collection::make(), false,
                           markup_testing::ficheroImpresos(
                               dir, "KVI000" + std::to_string(k) + ".tmp", {"A", "a", "B"}));
    }
    auto cabecera = markup_testing::datos({{1, "110"}});
    const std::string salida = dir.str() + "/F.110";
    ASSERT_TRUE(xml.booGenerarFichero(salida, *cabecera, false, 2, false));
    // Collects the REG lines of the print records only: DATOS has REG lines of its own, so nothing
    // counts until IMPRESOS opens. A DOC line is recorded only with ORDEN 1, which proves it comes
    // first in its REG.
    auto regs = [&](const std::string& file) {
        std::vector<std::string> out;
        bool impresos = false;
        for (const auto& line : markup_testing::lineas(file)) {
            if (line == "<IMPRESOS>") impresos = true;
            if (impresos && line.rfind("<REG ", 0) == 0) out.push_back(line);
            if (impresos && line.rfind("<SUBREG ORDEN='1'>DOC", 0) == 0) out.push_back("DOC");
        }
        return out;
    };
    // Groups A, A and B: two REG elements per return, named k and k + 1, the DOC line first
    // in each.
    EXPECT_EQ(regs(salida),
              (std::vector<std::string>{"<REG NAME='1'>", "DOC", "<REG NAME='2'>", "DOC",
                                        "<REG NAME='2'>", "DOC", "<REG NAME='3'>", "DOC"}));
}

TEST_F(LineasXmlTest, NoReturnGivesAnEmptyEnvelope) {
    auto cabecera = markup_testing::datos({{1, "110"}});
    const std::string salida = dir.str() + "/VACIO.110";
    ASSERT_TRUE(xml.booGenerarFichero(salida, *cabecera, false, 0, false));
    auto l = markup_testing::lineas(salida);
    ASSERT_EQ(l.size(), 15u);
    // The first nine lines are ENVIO and the RC and R0 sections. What remains shows RD and DATOS
    // opened and closed empty, and no IMPRESOS element.
    EXPECT_EQ(std::vector<std::string>(l.begin() + 9, l.end()),
              (std::vector<std::string>{"<RD NUMERO='0'>", "</RD>", "<DATOS>", "</DATOS>", "",
                                        "</ENVIO>"}));
}

// The reference definition: the four sections the writer asks for, and every element that
// names a property of the object definitions carries that property's position and is named
// after it (its VAR_XML where one is given).
TEST(MiFormatoXml, ReferenceRowsMatchTheObjectDefinitions) {
    korva::testing::TempDir dir;
    // The test opens its own copy and leaves the staged database untouched.
    std::filesystem::copy_file(std::filesystem::path(korva::testing::stageDir()) / "QM480R08.MDB",
                               dir.path() / "QM480R08.MDB");
    auto reference = db::OpenDatabase(dir.str() + "/QM480R08.MDB", false, true);
    auto& boxes = korva::testing::sink();
    clsGestor_XML xml;
    ASSERT_TRUE(xml.booCargarFormato(*reference, "MI_FORMATO_XML"));
    for (const char* seccion : {"RC", "R0", "RI", "RP"}) {
        SCOPED_TRACE(seccion);
        ASSERT_TRUE(xml.colFormato()->Exists(seccion));
    }
    // The LEFT JOIN keeps an element whose object is known but whose property is not, with CAMPO
    // empty, so the loop can report it. An inner join would hide such a row. Elements that name no
    // known object are filtered out by the WHERE.
    auto filas = KVX_BAS::colConsultaDAO(
        *reference,
        "SELECT X.TIPO_REG, X.NOMBRE, X.CONTADOR, X.OBJETO, X.PROPIEDAD, O.CONTADOR AS POSICION,"
        " O.VAR_XML, O.CAMPO FROM MI_FORMATO_XML X LEFT JOIN OBJETOS O ON O.OBJETO = X.OBJETO"
        " AND O.CAMPO = X.PROPIEDAD WHERE X.OBJETO IN (SELECT OBJETO FROM OBJETOS)");
    ASSERT_TRUE(filas);
    // Guards against passing on an empty or nearly empty result, where the loop would check little
    // or nothing.
    EXPECT_GT(filas->Count(), 50);
    for (int32_t i = 1; i <= filas->Count(); ++i) {
        const Collection& f = *filas->Item(i).toCollection();
        SCOPED_TRACE(f.Item("TIPO_REG").toString() + " " + f.Item("NOMBRE").toString());
        ASSERT_NE(f.Item("CAMPO").toString(), "");  // the property exists
        EXPECT_EQ(f.Item("CONTADOR").toString(), f.Item("POSICION").toString());
        const std::string varXml = f.Item("VAR_XML").toString();
        EXPECT_EQ(f.Item("NOMBRE").toString(),
                  varXml.empty() ? f.Item("PROPIEDAD").toString() : varXml);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
}  // namespace korva

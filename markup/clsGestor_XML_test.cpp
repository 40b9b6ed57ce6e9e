// The filing file of three returns through the reference definition, byte for byte against
// its golden copy, its digest recomputed independently, its structure checked with an XML
// parser and schema; and the file's limits.
#include "markup/clsGestor_XML.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>

#include "bridge/clsCompresorZip.h"
#include "integrity/integrity_settings.h"
#include "markup/clsCampo_XML.h"
#include "markup/filing_testing.h"
#include "platform/core/date.h"
#include "platform/db/database.h"
#include "platform/fs/files.h"
#include "platform/fs/process.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using markup_testing::Fila;
using platform::Collection;
using platform::CollectionPtr;

// Writes whole filing files and checks them from outside: against a golden copy, an independently
// computed MD5, an XML schema, and the limits on returns and size. FicheroXmlTest uses the
// reference definition with three invented returns, LimitesXmlTest a definition with one element
// per section. In both, the format is loaded first, each return is added with its values, barcodes
// and print-record file, and booGenerarFichero then produces the file. Results are read from the
// archive through unzip or from the uncompressed copy at strKVONET, and failures show up in
// strCodigoError or as message boxes.
std::string standardMd5(const std::string& bytes) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_md5(), nullptr);
    std::string hex;
    // Two hexadecimal digits and the terminating zero. A byte of 10 gives "0A", so the 16 bytes of
    // an MD5 always make 32 upper-case digits.
    char buf[3];
    for (unsigned int i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", d[i]);
        hex += buf;
    }
    return hex;
}

// The single file inside a ZIP archive: its entry name and its bytes.
std::pair<std::string, std::string> unzip(const std::string& archive, const std::string& folder) {
    clsCompresorZip zip;
    // EXPECT rather than ASSERT, because the fatal form needs a function that returns void.
    EXPECT_TRUE(zip.booDescomprimir(archive, folder));
    EXPECT_EQ(zip.colFiles->Count(), 1);
    // With no entry, or several, a pair of empty strings is returned instead of asking for an item
    // that may not exist; the test has already been marked as failed.
    if (zip.colFiles->Count() != 1) return {};
    return {zip.colFiles->Item(1).toString(), korva::testing::readFile(zip.strArchivo(1))};
}

class FicheroXmlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The golden copy is compared byte for byte, so the creation date and time must not vary
        // from run to run.
        platform::setClock([] { return platform::Date::fromParts(2009, 1, 20, 10, 11, 12); });
        std::filesystem::copy_file(
            std::filesystem::path(korva::testing::stageDir()) / "QM480R08.MDB",
            dir.path() / "QM480R08.MDB");
        reference = db::OpenDatabase(dir.str() + "/QM480R08.MDB", false, true);
        xml.lngMaxDeclaraciones = 101;
        xml.lngMaxTamaño = 2000000;
        xml.strKVONET = dir.str() + "/KVONET.TXT";
        // The format has to be loaded before any return is built: returnValues reads its sections
        // to learn which counters to fill.
        ASSERT_TRUE(xml.booCargarFormato(*reference, "MI_FORMATO_XML"));
    }
    void TearDown() override { platform::setClock({}); }

    // The values of return `i` for every counter that RI and RP ask for: a few named ones,
    // then a deterministic text, blank for every third counter.
    CollectionPtr returnValues(int i) {
        auto values = Collection::make();
        // Return 2 carries an ampersand, quotes and accented letters, the others angle brackets,
        // so both escaping and the conversion to the ANSI code page are exercised.
        const std::map<int, std::string> named = {
            {1, i == 2 ? "B95123456" : "1234567" + std::to_string(i) + "Z"},
            {2, i == 2 ? "PEÑA & HIJOS 'LA UNIÓN', S.L." : "GARCÍA LÓPEZ <ANA>"},
            {101, "2008"},
            {102, "4T"},
            {104, "110"},
            {106, i == 3 ? "S" : "N"},
        };
        for (const char* seccion : {"RI", "RP"}) {
            const Collection& elementos = *xml.colFormato()->Item(seccion).toCollection();
            for (int32_t k = 1; k <= elementos.Count(); ++k) {
                const int32_t c = elementos.Item(k).as<clsCampo_XML>()->lngContador;
                const std::string key = "K_" + std::to_string(c);
                // Counter 0 takes no value from the return. A counter used by several elements, in
                // RI, RP or both, is added once under its key.
                if (c == 0 || values->Exists(key)) continue;
                auto it = named.find(c);
                // Named values win over the rule: 102 is divisible by 3 yet stays "4T". For return
                // 2, counter 103 gives 2 * 1000 + 103 = "2103", while 105 is divisible by 3 and
                // gives blanks. The return number inside the value makes a mix-up between returns
                // visible.
                values->Add(it != named.end()
                                ? it->second
                                : (c % 3 == 0 ? std::string("  ") : std::to_string(i * 1000 + c)),
                            key);
            }
        }
        return values;
    }
    void addThreeReturns() {
        Collection sinTablas;
        // Two barcodes, one and none, so the data section is seen with several entries, with one
        // and with an empty list. The second text holds markup characters that must be escaped.
        const std::vector<std::vector<std::string>> barcodes = {
            {"PDF417-1-1 110 2008 4T", "PDF417-1-2 <&>"}, {"PDF417-2-1"}, {}};
        for (int i = 1; i <= 3; ++i) {
            auto pdf = Collection::make();
            for (const auto& b : barcodes[static_cast<size_t>(i - 1)]) pdf->Add(b);
            // Each return gets a print-record file with its own name, since generating the file
            // uses these up. Both pages belong to the same group.
            xml.AddDeclaracion(returnValues(i), &sinTablas, pdf, false,
                               markup_testing::ficheroImpresos(
                                   dir, "KVI" + std::to_string(i) + ".tmp", {"110", "110"}));
        }
    }
    static CollectionPtr fileValues() {
        return markup_testing::datos(
            {{301, "110"}, {302, "2008"}, {305, "4T"}, {306, "I"}, {307, "8.0.0"}});
    }

    // Declared first and therefore destroyed last: the database and the writer that use files in
    // this folder go before it.
    korva::testing::TempDir dir;
    db::DatabasePtr reference;
    clsGestor_XML xml;
    platform::ui::ScriptedSink& boxes = korva::testing::sink();
};

TEST_F(FicheroXmlTest, ThreeReturnsMatchTheGoldenFile) {
    addThreeReturns();
    const std::string salida = dir.str() + "/B95123456_2008_4T.110";
    // Without the last argument the file is compressed, which is why the test has to unpack it.
    ASSERT_TRUE(xml.booGenerarFichero(salida, *fileValues(), false, 3));
    EXPECT_EQ(xml.strCodigoError, "");
    EXPECT_TRUE(boxes.shown().empty());
    std::filesystem::create_directories(dir.path() / "zip");
    const auto [entry, bytes] = unzip(salida, dir.str() + "/zip");
    // The entry is named after the output file, with the dot before the extension turned into an
    // underscore and ".tmp" added.
    EXPECT_EQ(entry, "B95123456_2008_4T_110.tmp");
    EXPECT_EQ(bytes, korva::testing::readFile(xml.strKVONET));

    const std::string golden = korva::testing::sourceDir() + "/markup/testdata/filing_golden.txt";
    // A difference is reported by writing the actual bytes to a file next to the stage folder,
    // where they can be compared with the golden copy, instead of printing the whole content.
    if (bytes != korva::testing::readFile(golden)) {
        const std::string actual = korva::testing::stageDir() + "/../filing_actual.txt";
        platform::fs::writeBytes(actual, bytes);
        ADD_FAILURE() << "the file differs from " << golden << "; it was written to " << actual;
    }
}

TEST_F(FicheroXmlTest, HashIsTheKeyedDigestOfTheBody) {
    addThreeReturns();
    const std::string salida = dir.str() + "/F.110";
    ASSERT_TRUE(xml.booGenerarFichero(salida, *fileValues(), false, 3));
    std::filesystem::create_directories(dir.path() / "zip");
    const std::string bytes = unzip(salida, dir.str() + "/zip").second;
    // The digest covers the text from the opening of R0 to the end tag of IMPRESOS. RC, which
    // holds the digest itself, lies before it, and the line end before the closing ENVIO is not
    // part of it.
    const size_t inicio = bytes.find("<R0>\r\n");
    const size_t fin = bytes.rfind("\r\n</ENVIO>\r\n");
    const size_t hash = bytes.find("<HASH>");
    ASSERT_NE(inicio, std::string::npos);
    ASSERT_NE(fin, std::string::npos);
    ASSERT_NE(hash, std::string::npos);
    const std::string body = bytes.substr(inicio, fin - inicio);
    // "</IMPRESOS>" has 11 characters; this confirms that the cut ends exactly there, with no line
    // end included.
    EXPECT_EQ(body.substr(body.size() - 11), "</IMPRESOS>");
    // The system's digest is the standard one where the key block and body leave between 1
    // and 55 bytes in the last block: the fixture keeps the body there.
    ASSERT_GE(body.size() % 64, 1u);
    ASSERT_LE(body.size() % 64, 55u);
    // Padded to 64 characters, the key fills one MD5 block, so the body starts on a block boundary
    // and its own size decides how the last block is filled.
    const std::string key = text::PadRight(integrity_settings::markKey(), 64);
    // 6 characters of start tag, 32 digits and 7 of end tag.
    EXPECT_EQ(bytes.substr(hash, 6 + 32 + 7), "<HASH>" + standardMd5(key + body) + "</HASH>");
}

TEST_F(FicheroXmlTest, ParsesAndValidatesAgainstTheSchema) {
    addThreeReturns();
    const std::string salida = dir.str() + "/F.110";
    ASSERT_TRUE(xml.booGenerarFichero(salida, *fileValues(), false, 3));
    std::filesystem::create_directories(dir.path() / "zip");
    // The file is in the ANSI code page and has no declaration: the parser reads UTF-8.
    const std::string utf8 = text::fromAnsi(unzip(salida, dir.str() + "/zip").second);
    const std::string xmlFile = dir.write("envio.xml", utf8);
    const std::string schema = korva::testing::sourceDir() + "/markup/testdata/filing.xsd";
    // The exit code is 0 only when the file both parses and satisfies the schema.
    EXPECT_EQ(
        platform::fs::runAndWait("/usr/bin/xmllint", {"--noout", "--schema", schema, xmlFile}), 0);
    // A return whose values hold markup still parses.
    EXPECT_NE(utf8.find("PEÑA &amp; HIJOS 'LA UNIÓN', S.L."), std::string::npos);
}

// Limits, on the smallest definition.
class LimitesXmlTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = db::CreateDatabase(dir.str() + "/R.MDB");
        // One element per section keeps each file small and makes its size depend almost entirely
        // on what a test adds.
        markup_testing::crearDefinicion(*database, "DEF",
                                        {{"RC", 10, "HASH", "0"},
                                         {"R0", 20, "MODELO", "1"},
                                         {"RI", 30, "NIF", "1"},
                                         {"RP", 40, "NIF", "1"}});
    }
    // A loaded writer with the given number of returns, each with one barcode; the caller owns it.
    // With 0 returns it is ready for a test to add its own. The limits are 101 returns and 2000000
    // bytes.
    std::unique_ptr<clsGestor_XML> writer(int returns, const std::string& barcode = "B") {
        auto xml = std::make_unique<clsGestor_XML>();
        xml->lngMaxDeclaraciones = 101;
        xml->lngMaxTamaño = 2000000;
        xml->strKVONET = dir.str() + "/KVONET.TXT";
        EXPECT_TRUE(xml->booCargarFormato(*database, "DEF"));
        // This collection ends with the function, while the file is generated later, so the tests
        // rely on AddDeclaracion having finished with it when it returns.
        Collection tablas;
        for (int i = 1; i <= returns; ++i) {
            auto pdf = Collection::make();
            pdf->Add(barcode);
            xml->AddDeclaracion(markup_testing::datos({{1, "NIF" + std::to_string(i)}}), &tablas,
                                pdf, false,
                                markup_testing::ficheroImpresos(
                                    dir, "KVI" + std::to_string(++files) + ".tmp", {"G"}));
        }
        return xml;
    }
    korva::testing::TempDir dir;
    db::DatabasePtr database;
    CollectionPtr cabecera = markup_testing::datos({{1, "110"}});
    int files = 0;
    platform::ui::ScriptedSink& boxes = korva::testing::sink();
};

TEST_F(LimitesXmlTest, AtMostTheGivenNumberOfReturns) {
    const std::string salida = dir.str() + "/F.110";
    auto ok = writer(101);
    EXPECT_TRUE(ok->booGenerarFichero(salida, *cabecera, false, 101));
    EXPECT_EQ(ok->strCodigoError, "");
    EXPECT_TRUE(std::filesystem::exists(salida));
    // Removed so that the check after the refused run cannot be satisfied or spoiled by the file
    // of the good one.
    std::filesystem::remove(salida);

    auto tooMany = writer(102);
    // The limit is inclusive: 101 returns pass, 102 are refused with E1 and no file is left. The
    // refusal is told by the code alone, without a box.
    EXPECT_FALSE(tooMany->booGenerarFichero(salida, *cabecera, false, 102));
    EXPECT_EQ(tooMany->strCodigoError, "E1");
    EXPECT_FALSE(std::filesystem::exists(salida));
    EXPECT_TRUE(boxes.shown().empty());
}

// Returns that add up to more than is kept in memory between writes of the returns file
// still reach the file whole and in their order.
TEST_F(LimitesXmlTest, ManyLargeReturnsKeepTheirOrder) {
    clsGestor_XML xml;
    xml.lngMaxDeclaraciones = 101;
    xml.lngMaxTamaño = 20000000;
    xml.strKVONET = dir.str() + "/KVONET.TXT";
    ASSERT_TRUE(xml.booCargarFormato(*database, "DEF"));
    Collection tablas;
    // Each value begins with its return number, so a swapped or repeated return shows. It is
    // written in both RI and RP, over 10000 characters per return and more than a million for the
    // 101.
    auto nif = [](int i) { return std::to_string(i) + std::string(5000, 'N'); };
    for (int i = 1; i <= 101; ++i)
        xml.AddDeclaracion(markup_testing::datos({{1, nif(i)}}), &tablas, Collection::make(),
                           false,
                           markup_testing::ficheroImpresos(
                               dir, "KVI" + std::to_string(++files) + ".tmp", {"G"}));
    const std::string salida = dir.str() + "/F.110";
    ASSERT_TRUE(xml.booGenerarFichero(salida, *cabecera, false, 101, false));
    std::vector<std::string> esperadas;
    for (int i = 1; i <= 101; ++i) {
        esperadas.push_back("<DECLAR NAME='" + std::to_string(i) + "'>");
        esperadas.push_back("<NIF>" + nif(i) + "</NIF>");  // of RI
    }
    std::vector<std::string> vistas;
    // Only RI writes a line starting with the NIF tag; RP writes the same value in a CMP element.
    // Each return therefore gives exactly two lines here.
    for (const std::string& l : markup_testing::lineas(salida))
        if (l.rfind("<DECLAR ", 0) == 0 || l.rfind("<NIF>", 0) == 0) vistas.push_back(l);
    EXPECT_EQ(vistas, esperadas);
    // Every print-record file is gone once the file is written.
    for (int k = 1; k <= files; ++k)
        EXPECT_FALSE(std::filesystem::exists(dir.path() / ("KVI" + std::to_string(k) + ".tmp")))
            << k;
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(LimitesXmlTest, AtMostTheGivenSize) {
    const std::string salida = dir.str() + "/F.110";
    // A first file tells how long the barcode text must be for a file of exactly 2000000
    // bytes (written without compression).
    auto probe = writer(1, "A");
    ASSERT_TRUE(probe->booGenerarFichero(salida, *cabecera, false, 1, false));
    const int64_t probeSize = platform::fs::FileLen(salida);
    // The probe already contains one "A", hence the + 1. If the probe took 900 bytes, the text
    // would be 1999101 long and the file 900 - 1 + 1999101 = 2000000 bytes.
    const size_t length = static_cast<size_t>(2000000 - probeSize + 1);

    auto exact = writer(1, std::string(length, 'A'));
    EXPECT_TRUE(exact->booGenerarFichero(salida, *cabecera, false, 1, false));
    ASSERT_TRUE(std::filesystem::exists(salida));
    // A file of exactly the limit is accepted.
    EXPECT_EQ(platform::fs::FileLen(salida), 2000000);

    auto larger = writer(1, std::string(length + 1, 'A'));
    // One character more makes 2000001 bytes, which gives E2, and the file is removed.
    EXPECT_FALSE(larger->booGenerarFichero(salida, *cabecera, false, 1, false));
    EXPECT_EQ(larger->strCodigoError, "E2");
    EXPECT_FALSE(std::filesystem::exists(salida));
    // The code belongs to its run: the next good run clears it (its print-record files went
    // with the first run, so it expects none).
    larger->lngMaxTamaño = 3000000;
    EXPECT_TRUE(larger->booGenerarFichero(salida, *cabecera, false, 0, false));
    EXPECT_EQ(larger->strCodigoError, "");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(LimitesXmlTest, MissingReturnsAndEmptyPrintRecords) {
    const std::string salida = dir.str() + "/F.110";
    auto xml = writer(4);
    // Four returns were added but five are announced: the count passed in has to match, or the run
    // fails with E3.
    EXPECT_FALSE(xml->booGenerarFichero(salida, *cabecera, false, 5));
    EXPECT_EQ(xml->strCodigoError, "E3");
    EXPECT_FALSE(std::filesystem::exists(salida));  // a failed file is not left behind
    // The uncompressed copy shows what was written: no IMPRESOS.
    EXPECT_EQ(korva::testing::readFile(xml->strKVONET).find("<IMPRESOS>"), std::string::npos);

    // A second file from the same writer misses its print records.
    auto twice = writer(2);
    ASSERT_TRUE(twice->booGenerarFichero(salida, *cabecera, false, 2));
    // The first run deleted the print-record files, so the same returns cannot be written twice.
    EXPECT_FALSE(twice->booGenerarFichero(salida, *cabecera, false, 2));
    EXPECT_EQ(twice->strCodigoError, "E3");

    // A print-record file with neither a DOC nor a PAG record.
    auto empty = writer(0);
    Collection tablas;
    // The only record is a CAM. Without a DOC or PAG record there is nothing to open a page with,
    // and the run ends with E3 as if the records were missing.
    empty->AddDeclaracion(markup_testing::datos({{1, "X"}}), &tablas, Collection::make(), false,
                          dir.write("KVIvacio.tmp", "CAM: PX='1' PY='2' VALOR='x' TIPO='TXT'\r\n"));
    EXPECT_FALSE(empty->booGenerarFichero(salida, *cabecera, false, 1));
    EXPECT_EQ(empty->strCodigoError, "E3");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(LimitesXmlTest, MissingOrBrokenPrintRecordFiles) {
    const std::string salida = dir.str() + "/F.110";
    // Three ways a print-record file can fail: it does not exist, a line has no colon, or the
    // colon comes first and leaves the record type empty. In the last two the first line is good,
    // so one bad line is enough to stop the whole file.
    struct Case {
        const char* content;  // nullptr: the file does not exist
        const char* message;
    } cases[] = {
        {nullptr,
         "Error al agregar la generación de información de los impresos al fichero XML: "
         "No se encuentra '"},
        {"DOC: A='1'\r\nSIN DOS PUNTOS\r\n", "Error al descomponer el registro 'SIN DOS PUNTOS'."},
        {"DOC: A='1'\r\n:PAG\r\n", "Error al descomponer el registro ':PAG'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.clear();
        auto xml = writer(0);
        Collection tablas;
        const std::string impresos = dir.str() + "/KVIroto.tmp";
        // The folder is shared by all the cases, so what an earlier one left must go before the
        // case that needs the file to be missing.
        std::filesystem::remove(impresos);
        if (c.content) dir.write("KVIroto.tmp", c.content);
        xml->AddDeclaracion(markup_testing::datos({{1, "X"}}), &tablas, Collection::make(), false,
                            impresos);
        EXPECT_FALSE(xml->booGenerarFichero(salida, *cabecera, false, 1));
        EXPECT_FALSE(std::filesystem::exists(salida));
        ASSERT_EQ(boxes.shown().size(), 1u);
        // Only the start of the text is compared, because the message for a missing file continues
        // with a path that changes from run to run.
        EXPECT_EQ(boxes.shown()[0].text.rfind(c.message, 0), 0u) << boxes.shown()[0].text;
    }
}

// A folder standing where the print-record file should be is no file: the box of a missing one.
TEST_F(LimitesXmlTest, AFolderIsNoPrintRecordFile) {
    const std::string impresos = dir.str() + "/KVIcarpeta.tmp";
    std::filesystem::create_directory(impresos);
    auto xml = writer(0);
    Collection tablas;
    xml->AddDeclaracion(markup_testing::datos({{1, "X"}}), &tablas, Collection::make(), false,
                        impresos);
    // The folder exists, so a plain check for existence would accept the path; it has to be a
    // regular file.
    EXPECT_FALSE(xml->booGenerarFichero(dir.str() + "/F.110", *cabecera, false, 1));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Error al agregar la generación de información de los impresos al fichero XML: "
              "No se encuentra '" + impresos + "'.");
}

// Print records are copied byte for byte as the file holds them (ANSI), escaped: types in any
// case and with blanks, a line ended by LF alone, a type with a letter beyond ASCII, groups
// compared trimmed and in any case, a last line without its line end.
TEST_F(LimitesXmlTest, PrintRecordsAreCopiedAsTheFileHoldsThem) {
    // The literal is split after \xD1 because a hexadecimal escape takes every hexadecimal digit
    // that follows, and the "A" would become part of it.
    const std::string doc = " doc : CODIGO='K' NOMBRE='PE\xD1" "A'";
    const std::string impresos = dir.write("KVIansi.tmp", doc + "\r\n"
                                                              "pag: GRUPO=' a ' X='1'\r\n"
                                                              "CAM: VALOR='<\xD1&>' TIPO='TXT'\n"
                                                              "CAM\xD1: V='x'\r\n"
                                                              "PAG: GRUPO='A'\r\n"
                                                              "PAG: GRUPO='B'\r\n"
                                                              "CAM: V='y'");
    auto xml = writer(0);
    Collection tablas;
    xml->AddDeclaracion(markup_testing::datos({{1, "X"}}), &tablas, Collection::make(), false,
                        impresos);
    ASSERT_TRUE(xml->booGenerarFichero(dir.str() + "/F.110", *cabecera, false, 1));
    // Equal to the source line: single quotes need no entity in element content, and the blanks
    // around the type are kept.
    const std::string docEscapado = " doc : CODIGO='K' NOMBRE='PE\xD1" "A'";
    // The groups ' a ' and 'A' are the same once trimmed and compared in any case, so both pages
    // stay in the first REG, with five lines. 'B' opens a second REG, where the DOC line is
    // repeated and ORDEN starts again at 1.
    const std::string esperado =
        "<IMPRESOS>\r\n"
        "<REG NAME='1'>\r\n"
        "<SUBREG ORDEN='1'>" + docEscapado + "</SUBREG>\r\n"
        "<SUBREG ORDEN='2'>pag: GRUPO=' a ' X='1'</SUBREG>\r\n"
        "<SUBREG ORDEN='3'>CAM: VALOR='&lt;\xD1&amp;>' TIPO='TXT'</SUBREG>\r\n"
        "<SUBREG ORDEN='4'>CAM\xD1: V='x'</SUBREG>\r\n"
        "<SUBREG ORDEN='5'>PAG: GRUPO='A'</SUBREG>\r\n"
        "</REG>\r\n"
        "<REG NAME='2'>\r\n"
        "<SUBREG ORDEN='1'>" + docEscapado + "</SUBREG>\r\n"
        "<SUBREG ORDEN='2'>PAG: GRUPO='B'</SUBREG>\r\n"
        "<SUBREG ORDEN='3'>CAM: V='y'</SUBREG>\r\n"
        "</REG>\r\n"
        "</IMPRESOS>\r\n"
        "</ENVIO>\r\n";
    // The output file is compressed, so the uncompressed copy is read instead.
    const std::string sobre = korva::testing::readFile(xml->strKVONET);
    const size_t desde = sobre.find("<IMPRESOS>");
    ASSERT_NE(desde, std::string::npos);
    EXPECT_EQ(sobre.substr(desde), esperado);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(std::filesystem::exists(impresos));
}

TEST_F(LimitesXmlTest, EnvelopeNameInsideTheArchive) {
    // Without an extension the underscore is still added, so "SINEXT" gives "SINEXT_.tmp".
    for (const auto& [name, entry] :
         {std::pair{"B1.110", "B1_110.tmp"}, std::pair{"SINEXT", "SINEXT_.tmp"}}) {
        SCOPED_TRACE(name);
        // A new writer each time, because generating a file uses up the print records of its
        // returns.
        auto xml = writer(1);
        const std::string salida = dir.str() + "/" + name;
        ASSERT_TRUE(xml->booGenerarFichero(salida, *cabecera, false, 1));
        const std::string folder = dir.str() + "/zip_" + name;
        std::filesystem::create_directories(folder);
        EXPECT_EQ(unzip(salida, folder).first, entry);
    }
}

TEST_F(LimitesXmlTest, KeptDataCollections) {
    auto xml = writer(0);
    // With nothing added yet the result is null and a box says so.
    EXPECT_FALSE(xml->colObtenerMAC_RP(true, 1));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "No se ha agregado ningún MAC_RP al objeto");
    Collection tablas;
    auto presentador = markup_testing::datos({{1, "P"}});
    auto segundo = markup_testing::datos({{1, "D2"}});
    // The true marks these values as the presenter's, which are kept apart from the returns.
    xml->AddDeclaracion(presentador, &tablas, Collection::make(), true, "");
    xml->AddDeclaracion(markup_testing::datos({{1, "D1"}}), &tablas, Collection::make(), false, "");
    xml->AddDeclaracion(segundo, &tablas, Collection::make(), false, "");
    boxes.clear();
    // The number is ignored when the presenter is asked for, so 7 works as well as 1. The
    // comparison is between pointers: the writer hands back the collection it was given, not a
    // copy.
    EXPECT_EQ(xml->colObtenerMAC_RP(true, 7), presentador);
    // Returns are numbered from 1 without counting the presenter: D1 is 1 and D2 is 2, although D2
    // was the third to be added.
    EXPECT_EQ(xml->colObtenerMAC_RP(false, 2), segundo);
    EXPECT_TRUE(boxes.shown().empty());
    // 0 lies below the first return: the result is null, and the message gives 2 as the number
    // loaded, again leaving the presenter out.
    EXPECT_FALSE(xml->colObtenerMAC_RP(false, 0));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "No se encuentra el MAC_RC número 0. (Número de MAC_RP cargados= 2 ).");
}

}  // namespace
}  // namespace korva

/*
 * Exercises the document container through three tests that share one fixture. The first writes a
 * record-form container, compares its bytes with a hand-built image and reads it back; the second
 * feeds in headers that contradict their body; the third converts an XML-form container using
 * definitions fetched by FTP. Hand-made containers get the closing MD5 mark last, since it covers
 * the bytes before it, and each container object loads its layout table before it reads or writes.
 * Outcomes are judged by the return value, the text in the log and the records left behind.
 */
#include "render/documents/clsFicIMP.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "integrity/clsKvoMD5.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "render/documents/clsDocKVO.h"
#include "render/documents/clsGesDocKVO.h"
#include "render/documents/documents_testing.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using documents_testing::Documents;
using platform::Collection;
using platform::CollectionPtr;
using platform::text::PadLeft;
using platform::text::PadRight;

// The ñ takes two bytes in UTF-8 and one in ANSI, so the length in the header must be taken after
// conversion. The blank line is not a record: the container counts three here, not four.
const char* const kRIM =
    "DOC: CODIGO_APLICACION='ABC' VERSION_APLICACION='V1'\r\n"
    "PAG: COD_PAGINA='P1' PREIMPRESO_WMF='P1.SVG'\r\n"
    "\r\n"
    "CAM: PX='10' PY='20' VALOR='año' TIPO='TXT'\r\n";

// Collection's Add takes the value first and the key second, the reverse of this helper's
// parameters.
CollectionPtr item(const char* k1, const std::string& v1, const char* k2, const std::string& v2) {
    auto c = Collection::make();
    c->Add(v1, k1);
    c->Add(v2, k2);
    return c;
}

// Marks the file in place, so the path handed in is also the one to load. The check is an EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value.
std::string withMark(const std::string& path) {
    clsKvoMD5 mark;
    mark.booUtilizarTemporal = false;
    EXPECT_TRUE(mark.booCodificarFichero(path));
    return path;
}

// Holds the log and the records of the latest load, so a test can inspect them once the container
// that produced them is gone.
class Container : public Documents {
protected:
    void SetUp() override { box = &korva::testing::sink(); }
    // A container of its own header lines and body, marked.
    std::string craft(const std::string& header, const std::string& body) {
        // The mark goes on after header and body are joined; bytes changed later no longer agree
        // with it.
        return withMark(work.write("crafted.kvo", header + body));
    }
    // Each call starts with a fresh container and an empty log, so lines from an earlier case
    // cannot satisfy a later check. The records are kept on failure too, which lets a test see
    // that a refused file left none.
    bool load(const std::string& path, bool& resave) {
        clsFicIMP c;
        log = Collection::make();
        EXPECT_TRUE(c.booCargarFormato(*db, log, "FORMATO_KVO"));
        const bool ok = c.booCargar(path, gestor, resave, log);
        regs = c.colRegsRIM;
        return ok;
    }
    platform::ui::ScriptedSink* box = nullptr;
    CollectionPtr log;
    CollectionPtr regs;
};

TEST_F(Container, IsWrittenByteForByteAndReadBack) {
    const std::string ansiRIM = platform::text::toAnsi(kRIM);
    const std::string rim = work.write("doc.rim", ansiRIM);
    const std::string wmf1 = korva::testing::randomBytes(7001, 1);
    const std::string wmf2 = korva::testing::randomBytes(300, 2);
    auto fondos = Collection::make();
    fondos->Add(item("CODIGO", "P1", "FICHERO", work.write("p1.svg", wmf1)));
    fondos->Add(item("CODIGO", "P2", "FICHERO", work.write("p2.svg", wmf2)));
    auto vars = Collection::make();
    vars->Add(item("NOMBRE", " idioma ", "VALOR", " E "));
    vars->Add(item("NOMBRE", "BORRADOR", "VALOR", "S"));
    std::string path;
    {
        // The writer lives in its own scope and a second container does the reading, so what is
        // read back can only come from the file.
        clsFicIMP c;
        log = Collection::make();
        ASSERT_TRUE(c.booCargarFormato(*db, log, "FORMATO_KVO"));
        ASSERT_TRUE(c.booGenerarFichero(rim, 3, *fondos, vars, path, log));
    }
    ASSERT_FALSE(path.empty());
    // After CF1 come 6 digits for the pictures (000002), 12 for the length of the record text, 9
    // for its records (000000003) and 6 for the variables (000002). The bodies follow with no
    // separator, in the order of the CAW lines, so the lengths 7001 and 300 are all that divides
    // them. Variables are trimmed on writing: " idioma " and " E " become "idioma=E".
    const std::string expected =
        "DEFIMPWMF+RIM   \r\n"
        "CF1000002" +
        PadLeft(std::to_string(ansiRIM.size()), 12, '0') +
        "000000003000002\r\n"
        "CAW" +
        PadRight("P1", 40) +
        "000000007001\r\n"
        "CAW" +
        PadRight("P2", 40) +
        "000000000300\r\n"
        "VR:" +
        PadRight("idioma=E", 250) +
        "\r\n"
        "VR:" +
        PadRight("BORRADOR=S", 250) + "\r\n" + wmf1 + wmf2 + ansiRIM;
    const std::string written = korva::testing::readFile(path);
    // The mark adds 35 bytes: the letter Z, 32 characters and the closing CR LF.
    ASSERT_EQ(written.size(), expected.size() + 35);
    EXPECT_EQ(written.substr(0, expected.size()), expected);
    EXPECT_EQ(written[expected.size()], 'Z');
    EXPECT_EQ(written.substr(written.size() - 2), "\r\n");

    clsFicIMP c;
    // Starts as true so that the check below proves the load itself cleared it.
    bool resave = true;
    log = Collection::make();
    ASSERT_TRUE(c.booCargarFormato(*db, log, "FORMATO_KVO"));
    ASSERT_TRUE(c.booCargar(path, gestor, resave, log));
    EXPECT_FALSE(resave);
    EXPECT_TRUE(has(log, "MD5 comprobado correctamente."));
    ASSERT_EQ(c.colRegsRIM->Count(), 3);
    EXPECT_EQ(c.colRegsRIM->Item(3).toString(), "CAM: PX='10' PY='20' VALOR='año' TIPO='TXT'");
    ASSERT_EQ(c.colArchivosWMF->Count(), 2);
    const std::string a1 = c.colArchivosWMF->Item("P1").toCollection()->Item("ARCHIVO").toString();
    // Written as P2 and asked for as p2: the key is found whatever its case.
    const std::string a2 = c.colArchivosWMF->Item("p2").toCollection()->Item("ARCHIVO").toString();
    EXPECT_EQ(korva::testing::readFile(a1), wmf1);
    EXPECT_EQ(korva::testing::readFile(a2), wmf2);
    struct Var {
        const char* name;
        const char* value;
    };
    // IDIOMA and BORRADOR come from the file; VERSION and ONLINE were never written, so the load
    // supplies them.
    for (const Var& v :
         {Var{"IDIOMA", "E"}, {"BORRADOR", "S"}, {"VERSION", "V0100"}, {"ONLINE", "S"}}) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(c.colVariables->Item(v.name).toCollection()->Item("VALOR").toString(), v.value);
    }
    // Terminating deletes the extracted backgrounds, so their contents have to be compared before
    // this call.
    c.Class_Terminate();
    EXPECT_FALSE(fs::exists(a1));
    EXPECT_FALSE(fs::exists(a2));
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(Container, DamagedOrForeignContainersAreRefused) {
    const std::string def = "DEFIMPWMF+RIM   \r\n";
    const std::string rim = "DOC: A='1'\r\nPAG: B='2'\r\n";
    // Builds the second header line with the field widths of the written form; cf1(0, 24, 2, 0)
    // declares no pictures, 24 bytes of text, two records and no variables, which is exactly what
    // rim holds.
    auto cf1 = [](int wmf, int64_t longRim, int numRim, int vars) {
        return "CF1" + PadLeft(std::to_string(wmf), 6, '0') +
               PadLeft(std::to_string(longRim), 12, '0') + PadLeft(std::to_string(numRim), 9, '0') +
               PadLeft(std::to_string(vars), 6, '0') + "\r\n";
    };
    struct Case {
        const char* name;
        std::string header;
        std::string body;
        const char* line;
    };
    // Each row departs from that valid container in one respect. The foreign type differs only in
    // letter case, and the repeated variable only repeats if A and a are the same key. In the
    // exponent rows the text still fits its field: 9e9999 fills the six places of the picture
    // count.
    const Case cases[] = {
        {"foreign type", "DEFimpWMF+RIM   \r\n" + cf1(0, 24, 2, 0), rim,
         "Tipo de fichero no tratable."},
        {"wrong count", def + cf1(0, 24, 3, 0), rim, "El número de registros RIM cargados 2"},
        {"second line", def + "CAW" + PadRight("X", 40) + "000000000001\r\n", rim,
         "El tipo de registro: 'CAW' no es el esperado."},
        {"length past the end", def + cf1(0, 999999999, 2, 0), rim, "excede el tamaño"},
        {"count past the end", def + cf1(0, 24, 2, 99999), rim, "excede el tamaño"},
        {"too many pictures", def + cf1(900000, 24, 2, 0), rim, "excede el tamaño"},
        // An exponent makes a narrow number field say more than any count can be.
        {"a length of 3e+56", def + "CF1000000" + PadLeft("3e+56", 12, '0') + "000000002000000\r\n",
         rim, "Overflow"},
        {"a count past every number", def + "CF19e9999000000000024000000002000000\r\n", rim,
         "Overflow"},
        {"repeated variable",
         def + cf1(0, 24, 2, 2) + "VR:" + PadRight("A=1", 250) + "\r\nVR:" + PadRight("a=2", 250) +
             "\r\n",
         rim, "Error añ cargar la variables"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool resave = true;
        // The crafted file carries a correct mark, so the refusal has to come from the contents
        // and not from the MD5 check.
        EXPECT_FALSE(load(craft(c.header, c.body), resave));
        EXPECT_TRUE(has(log, c.line));
    }
    // The same container loads when its header is right.
    bool resave = true;
    EXPECT_TRUE(load(craft(def + cf1(0, 24, 2, 0), rim), resave));
    // One byte changed after marking: the mark no longer fits.
    std::string bytes = korva::testing::readFile(work.str() + "/crafted.kvo");
    // Offset 5 of the CF1 line is a digit of the picture count, so 000000 turns into 001000. The
    // mark therefore has to cover the header as well as the body.
    bytes[def.size() + 5] ^= 0x01;
    EXPECT_FALSE(load(work.write("crafted.kvo", bytes), resave));
    EXPECT_TRUE(has(log, "Error MD5: "));
    EXPECT_TRUE(has(log, "Error de comprobación MD5: "));
    EXPECT_EQ(regs->Count(), 0);
}

// The XML form: its definitions and the library archive come from the configured server.
TEST_F(Container, XmlFormIsConvertedWithDefinitionsFetchedByFtp) {
    // A transfer with a library archive brings the archive alone: it holds the definition
    // files and the backgrounds, each encoded in the own alphabet.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    // Model M1 leads to R1 in DOCS, and each field's CONTADORPARTIDA picks the R1 row of FXML that
    // names its data. Counter 5 gives NIF, set right in 10 places as " 12345678Z"; counter 6 is
    // bilingual, so NOMBRE is read as C_NOMBRE and set left in 4 as "Ana ". The order matters, as
    // files[3] is compared further down.
    const std::pair<const char*, std::string> files[] = {
        {"DOCS.TXT", "ID_DOCUMENTO;RP_ASOCIADO\r\nM1;R1\r\nM2;R2\r\n"},
        {"PAGS.TXT",
         "ID_DOCUMENTO;ID_PAGINA;FIC_CAS;FIC_EUS;DES_CAS;DES_EUS;NUM_HOJA;ORIENTACION\r\n"
         "M1;P1;HOJA1.SVG;ORRI1.SVG;Hoja;Orria;1;V\r\n"},
        {"CPOS.TXT",
         "ID_DOCUMENTO;ID_PAGINA;PX;PY;TIPO;CONTADORPARTIDA;NUM;ALINEACION;TAG;VITAL;TABLA;"
         "LST_ID;LST_TIPO\r\nM1;P1;100;200;TXT;5;10;D;;N;N;;\r\nM1;P1;100;300;TXT;6;4;I;;N;N;;"
         "\r\n"},
        {"FXML.TXT", "TIPO_REG;CONTADOR;NOMBRE_TRAMANET;BILING\r\nR1;5;NIF;N\r\nR1;6;NOMBRE;S\r\n"},
        {"HOJA1.SVG", svg}};
    std::vector<std::string> packed;
    for (const auto& [name, bytes] : files)
        packed.push_back(
            work.write(std::string("pack/") + name, documents_testing::ownBase64(bytes)));
    root.write("ABC/README", "");
    // The archive's directory and name follow from the variables CODIGO=ABC and VERSION=V1 in the
    // container.
    ASSERT_TRUE(platform::zip::create(root.str() + "/ABC/ABC_V1.KVL", packed));

    const std::string xrp =
        "<?xml version=\"1.0\"?><FIELDS><FIELD NAME=\"NIF\"><VALUE>12345678Z</VALUE></FIELD>"
        "<FIELD NAME=\"C_NOMBRE\"><VALUE>Ana</VALUE></FIELD></FIELDS>";
    // The final 000005 must equal the number of VR lines appended below.
    std::string header =
        "DEFXMLXML:RP    \r\nCF2" + PadLeft(std::to_string(xrp.size()), 12, '0') + "000005\r\n";
    // A server named by the document itself is never used: this one would fail.
    for (const char* v :
         {"CODIGO=ABC", "VERSION=V1", "MODELO=M1", "URL=127.0.0.1:1", "USUARIO=otro"})
        header += "VR:" + PadRight(v, 250) + "\r\n";
    bool resave = false;
    box->answer(platform::ui::vbOK);
    const bool loaded = load(craft(header, xrp), resave);
    // Log lines other than [INF] are reported before the assertion on the result, so a failed load
    // shows its reason.
    for (const auto& l : ftp_testing::texts(log))
        if (l.rfind("[INF]", 0) != 0) ADD_FAILURE() << l;
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(resave);
    EXPECT_TRUE(has(log, "Se utilizan los datos FTP del programa."));
    ASSERT_EQ(regs->Count(), 4);
    EXPECT_EQ(
        regs->Item(1).toString().rfind("DOC: CODIGO_APLICACION='ABC' VERSION_APLICACION='V1'", 0),
        0u);
    // The page code comes from the background's file name, HOJA1, not from ID_PAGINA, and
    // NUM_CAMPOS counts the two CPOS rows.
    EXPECT_EQ(regs->Item(2).toString(),
              "PAG: COD_PAGINA='HOJA1' PREIMPRESO_WMF='HOJA1.SVG' NUM_CAMPOS='2' NUM_HOJA='1' "
              "DESCRIPCION='Hoja' GRUPO='' ID_CONTENIDO='' ORIENTACION='V' ESPECIAL=''");
    EXPECT_EQ(regs->Item(3).toString(), "CAM: PX='100' PY='200' VALOR=' 12345678Z' TIPO='TXT'");
    EXPECT_EQ(regs->Item(4).toString(), "CAM: PX='100' PY='300' VALOR='Ana ' TIPO='TXT'");
    // The library keeps the files decoded: they went into the archive in the own alphabet and are
    // plain here.
    EXPECT_EQ(korva::testing::readFile(biblioteca + "/ABC/V1/HOJA1.SVG"), svg);
    EXPECT_EQ(korva::testing::readFile(biblioteca + "/ABC/V1/FXML.TXT"), files[3].second);
    EXPECT_TRUE(fs::exists(biblioteca + "/ABC/ABC_V1.KVL"));

    // Through the manager the converted document is built, and its working copy saved
    // again in the record form.
    {
        // The manager takes a zip whose DOCUMENTO entry is the encoded container, so the crafted
        // file is wrapped that way first.
        const std::string encoded = work.write(
            "xml.b64",
            documents_testing::ownBase64(korva::testing::readFile(work.str() + "/crafted.kvo")));
        const std::string docFile = work.str() + "/xml.kvo";
        ASSERT_TRUE(platform::zip::add(docFile, encoded, "DOCUMENTO"));
        CollectionPtr docs;
        ASSERT_TRUE(gestor.booCargar(docFile, docs));
        ASSERT_EQ(docs->Count(), 1);
        auto d = docs->Item(1).as<clsDocKVO>();
        EXPECT_EQ(d->strCodigoDocumento(), "ABC");
        ASSERT_EQ(d->colPaginas->Count(), 1);
        EXPECT_EQ(d->colPaginas->Item(1).toCollection()->Item("CAMPOS").toCollection()->Count(), 2);
    }

    // The same container with one byte changed is refused before anything is fetched.
    fs::remove_all(biblioteca + "/ABC");
    std::string bytes = korva::testing::readFile(work.str() + "/crafted.kvo");
    // Turns the m of "<?xml" into M, a change in the data alone, with the header untouched.
    bytes[header.size() + 3] ^= 0x20;
    EXPECT_FALSE(load(work.write("crafted.kvo", bytes), resave));
    EXPECT_TRUE(has(log, "Error de comprobación MD5: "));
    EXPECT_FALSE(fs::exists(biblioteca + "/ABC"));
}

}  // namespace
}  // namespace korva

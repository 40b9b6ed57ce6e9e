// The print program run as a process for online filing: the filing file it writes (a ZIP
// whose XML validates and whose digest checks), the summary sheet it prints to a PDF file,
// and the runs that must leave no filing file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bridge/clsCompresorZip.h"
#include "integrity/clsKvoMD5.h"
#include "platform/core/convert.h"
#include "platform/db/database.h"
#include "platform/fs/files.h"
#include "platform/fs/process.h"
#include "platform/print/printer.h"
#include "platform/text/codepage.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/printdesk_testing.h"
#include "testing/support.h"

namespace korva::printdesk {
namespace {

namespace fs = std::filesystem;
using pruebas::Declaracion;

size_t veces(const std::string& texto, const std::string& trozo) {
    size_t n = 0;
    for (size_t p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) ++n;
    return n;
}

// Returns of different declarants of one period, each well-formed for the checks: two natural
// persons, named with three words at least, and a legal person.
std::vector<Declaracion> declaraciones(int n) {
    const char* nifs[] = {"12345678Z", "B12345674", "11111111H"};
    const char* nombres[] = {"TALLERES ERREKA SL", "ERREMENTARIA SA", "GOIKO BASERRIA SC"};
    std::vector<Declaracion> r;
    for (int i = 0; i < n; ++i) {
        Declaracion d;
        d.nif = nifs[i];
        d.nombre = nombres[i];
        r.push_back(d);
    }
    return r;
}

class KorvimdeskInternet : public pruebas::CarpetaKorvimdesk {
protected:
    // A filing run of the returns into the filing file of that name.
    int presentar(const std::vector<Declaracion>& p_declaraciones, const std::string& p_strEnvio) {
        const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero(p_declaraciones));
        const std::string par = dir.writeAnsi(
            "run/KVOPAR.TXT", "[Parametros]\r\nFICHERODATOS=" + datos + "\r\nFICHEROERRORES=" +
                                  run("KVOERR.TXT") + "\r\nFICHEROINTERNET=" + run(p_strEnvio) +
                                  "\r\nCOPIASINTERESADO=0\r\nCOPIASADMINISTRACION=0\r\nIMPRESORA=" +
                                  platform::print::pdfPrinterName() + "\r\nKVO=S\r\nIDIOMA=C\r\n");
        ::setenv("KORVA_PDF_SALIDA", run("hoja.pdf").c_str(), 1);
        ::setenv("KORVA_MENSAJES", run("cajas.txt").c_str(), 1);
        return platform::fs::runAndWait(dir.str() + "/MODIMP/Korvimdesk", {par});
    }
    std::vector<std::string> codigosErrores() {
        return pruebas::codigos(pruebas::entradas(korva::testing::readFile(run("KVOERR.TXT"))));
    }
    // The one entry of the filing file's archive, as bytes.
    std::string contenido(const std::string& p_strEnvio) {
        korva::clsCompresorZip zip;
        fs::create_directories(dir.path() / "zip");
        EXPECT_TRUE(zip.booDescomprimir(run(p_strEnvio), dir.str() + "/zip"));
        EXPECT_EQ(zip.colFiles->Count(), 1);
        return korva::testing::readFile(zip.strArchivo(1));
    }
    // Whatever the run left in its folder besides its own files.
    std::vector<std::string> restos() {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(dir.path() / "run")) {
            const std::string n = e.path().filename().string();
            if (n.rfind("KVO", 0) != 0 && n != "hoja.pdf" && n != "cajas.txt" &&
                n.rfind("RETENCIONES", 0) != 0)
                r.push_back(n);
        }
        return r;
    }
};

TEST_F(KorvimdeskInternet, ThreeReturnsGiveAZipWhoseXmlValidatesAndWhoseDigestChecks) {
    ASSERT_EQ(presentar(declaraciones(3), "RETENCIONES.110"), 0);
    EXPECT_EQ(codigosErrores(), (std::vector<std::string>{"094", "098", "098", "098", "209"}));
    EXPECT_EQ(korva::testing::readFile(run("cajas.txt")), "");
    const std::string bytes = contenido("RETENCIONES.110");
    // The parser reads UTF-8; the file is in the ANSI code page.
    const std::string utf8 = platform::text::fromAnsi(bytes);
    const std::string xml = dir.write("envio.xml", utf8);
    EXPECT_EQ(
        platform::fs::runAndWait(
            "/usr/bin/xmllint", {"--noout", "--schema",
                                 korva::testing::sourceDir() + "/markup/testdata/filing.xsd", xml}),
        0);
    EXPECT_EQ(veces(utf8, "<DECLAR "), 3u);
    // The file's header: the model, the exercise and the period's code of its returns, then
    // its origin ("ZRQ", the model and the exercise's last two digits) and the program's version.
    const auto& version = versionPrograma();
    char versionOrigen[16];
    std::snprintf(versionOrigen, sizeof versionOrigen, "V%02d%02d", version.lngMayor,
                  version.lngMenor);
    EXPECT_NE(utf8.find("<R0>\r\n<MODELO>110</MODELO>\r\n<EJERCICIO>2009</EJERCICIO>\r\n"
                        "<PERIODO>1</PERIODO>\r\n<ORIGEN>ZRQ11009</ORIGEN>\r\n<VERSION_ORIGEN>" +
                        std::string(versionOrigen) + "</VERSION_ORIGEN>\r\n"),
              std::string::npos)
        << utf8.substr(0, 400);
    for (const char* nif : {"12345678Z", "B12345674", "11111111H"}) {
        SCOPED_TRACE(nif);
        EXPECT_NE(utf8.find("<NIF>" + std::string(nif) + "</NIF>"), std::string::npos);
        // The interested party's printed pages of every return follow in the file.
        EXPECT_NE(utf8.find(nif, utf8.find("<IMPRESOS>")), std::string::npos);
    }
    // The digest in the control section is the system's keyed digest of the body.
    const size_t inicio = bytes.find("<R0>\r\n");
    const size_t fin = bytes.rfind("\r\n</ENVIO>\r\n");
    const size_t hash = bytes.find("<HASH>");
    ASSERT_NE(inicio, std::string::npos);
    ASSERT_NE(fin, std::string::npos);
    ASSERT_NE(hash, std::string::npos);
    const std::string cuerpo = dir.write("cuerpo.txt", bytes.substr(inicio, fin - inicio));
    korva::clsKvoMD5 md5;
    ASSERT_TRUE(md5.booCodificarFichero(cuerpo));
    EXPECT_EQ(bytes.substr(hash, 6 + 32 + 7), "<HASH>" + md5.strMD5() + "</HASH>");
    // The print program keeps the last filing file before compression.
    EXPECT_EQ(korva::testing::readFile(copia("KVONET.TXT")), bytes);
    EXPECT_EQ(fs::status(copia("KVONET.TXT")).permissions(), fs::perms(0600));
    EXPECT_FALSE(fs::exists(dir.path() / "MODIMP" / "KVONET.TXT"));
    EXPECT_EQ(restos(), std::vector<std::string>{});
}

struct Hoja {
    int declaraciones;
    const char* paginas;
    std::vector<std::string> textos;
};

TEST_F(KorvimdeskInternet, TheSummarySheetDescribesTheFile) {
    const Hoja casos[] = {
        // One return: its sheet alone, with the return's own values.
        {1, "Pages:           1", {"12345678Z", "TALLERES ERREKA SL", "2009"}},
        // Several: the sheet of the file and the list of its returns, numbered.
        {3,
         "Pages:           2",
         {"12345678Z", "B12345674", "11111111H", "GOIKO BASERRIA SC", "  3 11111111H"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.declaraciones);
        ASSERT_EQ(presentar(declaraciones(c.declaraciones), "RETENCIONES.110"), 0);
        ASSERT_EQ(codigosErrores().back(), "209");
        const std::string pdf = run("hoja.pdf");
        EXPECT_NE(korva::testing::commandOutput("pdfinfo '" + pdf + "'").find(c.paginas),
                  std::string::npos);
        const std::string texto =
            korva::testing::commandOutput("pdftotext -layout '" + pdf + "' -");
        std::vector<std::string> esperados = c.textos;
        // The file's name, its date and its size in bytes grouped by thousands.
        esperados.push_back("RETENCIONES.110");
        esperados.push_back(
            platform::fs::FileDateTime(run("RETENCIONES.110")).dateOnly().toString());
        esperados.push_back(platform::formatNumber(
            static_cast<double>(platform::fs::FileLen(run("RETENCIONES.110"))), "###,###,##0", ',',
            '.'));
        for (const auto& t : esperados) EXPECT_NE(texto.find(t), std::string::npos) << t << texto;
    }
}

struct Rechazo {
    const char* caso;
    std::vector<Declaracion> declaraciones;
    const char* envio;
    std::vector<std::string> codigos;
};

TEST_F(KorvimdeskInternet, ARunThatCannotFileItsReturnsLeavesNoFilingFile) {
    auto repetido = declaraciones(2);
    repetido[1].nif = repetido[0].nif;
    repetido[1].nombre = repetido[0].nombre;
    auto otroPeriodo = declaraciones(2);
    otroPeriodo[1].periodo = "2T";
    // A natural person named with two words: the run stops at that return.
    auto rechazada = declaraciones(3);
    rechazada[1].nif = "87654321X";
    const Rechazo casos[] = {
        {"no return to file", {}, "RETENCIONES.110", {"094", "217", "210"}},
        {"a file named after another model",
         declaraciones(1),
         "RETENCIONES.111",
         {"094", "098", "208", "210"}},
        {"a declarant twice", repetido, "RETENCIONES.110", {"094", "098", "098", "110", "210"}},
        {"returns of two periods",
         otroPeriodo,
         "RETENCIONES.110",
         {"094", "098", "098", "109", "210"}},
        {"a refused return before another",
         rechazada,
         "RETENCIONES.110",
         {"094", "098", "012", "099", "210"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A file of an earlier run under the same name.
        dir.write("run/" + std::string(c.envio), "PK un fichero anterior");
        EXPECT_EQ(presentar(c.declaraciones, c.envio), 0);
        EXPECT_EQ(codigosErrores(), c.codigos);
        EXPECT_FALSE(fs::exists(run(c.envio)));
        EXPECT_EQ(restos(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace korva::printdesk

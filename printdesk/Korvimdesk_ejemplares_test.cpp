// The pages that the print program prints for a return carry every value it forms for them:
// the copy label that tells the administration's set from the interested party's, the seal,
// the signature date and the printed texts, in either language; read back from the PDF.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/fs/process.h"
#include "platform/print/printer.h"
#include "printdesk/printdesk_testing.h"
#include "testing/support.h"

namespace korva::printdesk {
namespace {

using pruebas::Declaracion;

class Ejemplares : public pruebas::CarpetaKorvimdesk {
protected:
    std::vector<std::string> columna(const std::string& sql) {
        return korva::testing::firstColumn(*bd, sql);
    }
    // The print program's text of a message in a language.
    std::string mensaje(const std::string& codigo, const std::string& idioma) {
        const auto t =
            columna(std::string("SELECT ") + (idioma == "E" ? "DES_EUS" : "DES_CAS") +
                    " FROM MI_MENSAJES WHERE TIPO = 'MEN' AND CODIGO = '" + codigo + "'");
        EXPECT_EQ(t.size(), 1u) << codigo;
        return t.empty() ? std::string() : platform::text::Trim(t.front());
    }
    // Prints the data file in the language to the PDF file printer; the text of each page.
    std::vector<std::string> imprimir(const std::string& datos, const std::string& idioma) {
        const std::string pdf = run("salida_" + idioma + ".pdf");
        const std::string par = dir.writeAnsi(
            "run/KVOPAR.TXT",
            "[Parametros]\r\nFICHERODATOS=" + datos + "\r\nFICHEROERRORES=" + run("KVOERR.TXT") +
                "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=" +
                platform::print::pdfPrinterName() + "\r\nKVO=S\r\nIDIOMA=" + idioma + "\r\n");
        ::setenv("KORVA_PDF_SALIDA", pdf.c_str(), 1);
        ::setenv("KORVA_MENSAJES", run("cajas.txt").c_str(), 1);
        EXPECT_EQ(platform::fs::runAndWait(programa(), {par}), 0);
        EXPECT_EQ(pruebas::codigos(pruebas::entradas(korva::testing::readFile(run("KVOERR.TXT")))),
                  (std::vector<std::string>{"094", "098", "209"}));
        std::vector<std::string> paginas;
        for (int p = 1; p <= 2; ++p)
            paginas.push_back(
                korva::testing::commandOutput("pdftotext -layout -f " + std::to_string(p) + " -l " +
                                              std::to_string(p) + " '" + pdf + "' -"));
        return paginas;
    }
};

TEST_F(Ejemplares, EachCopyShowsItsLabelTheSealAndTheSignatureDateInEitherLanguage) {
    Declaracion d;
    d.epigrafe = "8431";
    const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({d}));
    for (const std::string idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const auto paginas = imprimir(datos, idioma);
        ASSERT_EQ(paginas.size(), 2u);
        // The administration's set first, then the interested party's copy.
        const std::string etiquetas[] = {mensaje("122", idioma), mensaje("123", idioma)};
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const std::string& texto = paginas[i];
            EXPECT_NE(texto.find(etiquetas[i]), std::string::npos) << texto;
            EXPECT_EQ(texto.find(etiquetas[1 - i]), std::string::npos);
            // The period's text, the signature date as printed, the seal and the heading.
            EXPECT_NE(texto.find(mensaje("128", idioma)), std::string::npos);
            // The page prints its texts in capitals.
            EXPECT_NE(platform::text::UCase(texto).find("15 ENERO 2009"), std::string::npos);
            EXPECT_TRUE(std::regex_search(texto, std::regex("KVO [A-V0-9]{9}")));
            EXPECT_NE(texto.find("8431"), std::string::npos);
        }
    }
}

TEST_F(Ejemplares, EveryValueFormedForTheReturnPagesHasItsFieldOnEachOfThem) {
    // The values that the print program forms for the pages have a form position, so that
    // they reach the page data.
    EXPECT_EQ(columna("SELECT OBJETO || '.' || CAMPO FROM MI_OBJETOS WHERE CONTADOR = 0 AND "
                      "((OBJETO = 'OTROS' AND (CAMPO = 'EJEMPLAR' OR CAMPO LIKE 'IMP!_%' ESCAPE "
                      "'!' OR CAMPO = 'DEC_COMPLEMENTARIA')) OR (OBJETO = 'DEC110' AND CAMPO = "
                      "'SELLO'))"),
              std::vector<std::string>{});
    // Every value of the page data has its field on each return page, but the few that name
    // the document rather than fill it: the return's counter, model and language, and the
    // province's code beside the province's name.
    for (const char* pagina : {"110A", "110I", "111A", "111I"})
        EXPECT_EQ(columna("SELECT OBJETO || '.' || CAMPO FROM MI_OBJETOS WHERE OBJETO IN "
                          "('DECLARANTE', 'DEC110', 'OTROS') AND CONTADOR > 0 AND OBJETO || '.' "
                          "|| CAMPO NOT IN ('DEC110.CONTADOR', 'DEC110.MODELO', 'DEC110.IDIOMA', "
                          "'DECLARANTE.PRO_COD') AND CONTADOR NOT IN (SELECT CONTADORPARTIDA "
                          "FROM MI_DEFIMP_CAMPOS WHERE ID_PAGINA = '" +
                          std::string(pagina) + "')"),
                  std::vector<std::string>{})
            << pagina;
    // A text fits its field (the barcode is a picture), and the copy labels fit their property.
    EXPECT_EQ(columna("SELECT C.ID_PAGINA || ':' || O.CAMPO FROM MI_DEFIMP_CAMPOS C JOIN "
                      "MI_OBJETOS O ON O.CONTADOR = C.CONTADORPARTIDA AND O.OBJETO IN "
                      "('DECLARANTE', 'DEC110', 'OTROS') WHERE O.TIPO = 'STR' AND C.TIPO <> 'B' "
                      "AND C.NUM < O.NUM"),
              std::vector<std::string>{});
    EXPECT_EQ(columna("SELECT M.CODIGO FROM MI_MENSAJES M, MI_OBJETOS O WHERE O.OBJETO = "
                      "'OTROS' AND O.CAMPO = 'EJEMPLAR' AND M.TIPO = 'MEN' AND M.CODIGO IN "
                      "('122', '123') AND (LENGTH(TRIM(M.DES_CAS)) > O.NUM OR "
                      "LENGTH(TRIM(M.DES_EUS)) > O.NUM)"),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace korva::printdesk

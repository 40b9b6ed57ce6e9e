// A document's long texts printed on its form page and continued on annex sheets, with the
// attached documents' own print definitions, on the recording printer and into a PDF file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "attached/attached_testing.h"
#include "attached/printing/clsImpresion.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/clsCampoImpresion.h"
#include "render/model/clsPaginaImpresion.h"

namespace korva::attached {
namespace {

namespace print = platform::print;
namespace text = platform::text;
using platform::Collection;

// Returns what the command writes to its standard output. If it cannot be started the result is
// empty, which the caller's later searches in the text turn into a test failure.
std::string ejecutar(const std::string& orden) {
    std::string out;
    if (FILE* p = ::popen(orden.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

// Pads to two digits, so the text of allegation 2 is not the start of that of 21. Numbers from 100
// on keep their three digits.
std::string numero(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// n allegations, one a line: "Alegación nn: ...".
std::string alegaciones(int32_t n) {
    // The break goes between lines and not after the last one, because a closing CR LF would be
    // cut into one more, empty, row and upset the counts.
    std::string s;
    for (int32_t i = 1; i <= n; ++i)
        s += (i > 1 ? "\r\n" : "") + ("Alegación " + numero(i) + ": revisar");
    return s;
}

// Loads the REQ definitions once per test and prints the way a caller of clsImpresion has to:
// values first, then the form page, then the annex pages that were given rows, and the end of the
// document last.
class Paginas : public attached_testing::Adjuntos {
protected:
    void SetUp() override {
        Adjuntos::SetUp();
        ASSERT_TRUE(procesador.booIniciar(*VARGLOBAL().objBD->Dtb, "C", "REQ",
                                          korva::testing::stageDir() + "/_NQ/_WMF", "NQ08", 1, 0,
                                          0));
    }
    void TearDown() override {
        // The PDF path and the printers are set outside the fixture's own members, so they are put
        // back here for the tests that follow.
        print::setPdfOutputFile("");
        print::installSystemPrinters();
        Adjuntos::TearDown();
    }
    // The document's print values: every field of its form page, the allegations and one line
    // of documentation.
    void valores(Collection& mac, int32_t lineas) {
        for (auto& c : *procesador.colCamposPagina("REQ1")) {
            const std::string k = "K_" + std::to_string(c.as<clsCampoImpresion>()->lngContador);
            // Fields may share a counter, and a key is entered only once. The empty values let the
            // page printing find an entry for each field it reads.
            if (!mac.Exists(k)) mac.Add(std::string(), k);
        }
        const std::pair<const char*, std::string> kValores[] = {
            {"K_1", "11111111H"},
            {"K_2", "ZUBIRI ANE"},
            {"K_30", alegaciones(lineas)},
            {"K_32", "Copia del requerimiento"}};
        for (const auto& [k, v] : kValores) {
            // The key is normally there already from the loop above, so the empty value is removed
            // before the real one is added.
            if (mac.Exists(k)) mac.Remove(k);
            mac.Add(v, k);
        }
    }
    // The form page, then every annex page that received lines.
    void imprimir(ClsProcesadorImpresion& pi, int32_t lineas, Collection& anexos) {
        Collection mac;
        valores(mac, lineas);
        clsImpresion imp;
        auto paginas = procesador.colPaginas();
        imp.ImprimirPaginaNormal(pi, *paginas->Item("REQ1").as<clsPaginaImpresion>(), mac,
                                 "Contestación", anexos);
        for (const char* codigo : {"REQAA", "REQAD"}) {
            auto anexo = paginas->Item(codigo).as<clsPaginaImpresion>();
            // A page without overflow has no entry, and its annex sheet is then not printed.
            if (!anexos.Exists(anexo->strCodigo)) continue;
            auto lista = anexo->colListas()->Item(1).as<clsListaImpresion>();
            // The entry holds the overflow of the whole form page by list id. The lookup works
            // because the annex page's first list has the same id as the form list it continues.
            imp.ImprimirPaginaAnexo(pi, *anexo, mac,
                                    anexos.Item(anexo->strCodigo)
                                        .toCollection()
                                        ->Item(lista->strID_Lista)
                                        .toCollection());
        }
        // Called after the annex pages, so that form and annexes are recorded as a single
        // document.
        pi.FinalizarDocumento();
    }

    ClsProcesadorImpresion procesador;
};

// For 157 lines, 20 stay on the form and 137 overflow; 137 / 68 is 2 with 1 left over, so 3 annex
// sheets and 4 sheets in all. The case of 20 lines is the limit at which no annex is needed yet.
TEST_F(Paginas, LinesBeyondTheFormPageGoToAnnexSheetsThatThePageCounts) {
    struct Caso {
        int32_t lineas;
        int32_t hojas;         // sheets printed
        const char* contador;  // the number of annex sheets on the form page
        int32_t enFormulario;  // allegations on the form page
    };
    // The form page holds 20 lines, an annex sheet 68.
    const Caso kCasos[] = {{15, 1, "", 15}, {20, 1, "", 20}, {30, 2, "1", 20}, {157, 4, "3", 20}};
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.lineas);
        // Installed anew for each case, as the check below expects exactly one document in the
        // recording.
        auto& recording = print::installRecordingPrinters();
        auto pi = procesador.objProcesadorImpresion_ModoImpresion("Impresora de pruebas");
        ASSERT_TRUE(pi);
        Collection anexos;
        imprimir(*pi, c.lineas, anexos);
        EXPECT_TRUE(box->shown().empty()) << textos()[0];
        EXPECT_EQ(anexos.Count(), c.lineas > 20 ? 1 : 0);
        ASSERT_EQ(recording.documents().size(), 1u);
        const auto& hojas = recording.documents()[0].pages;
        ASSERT_EQ(static_cast<int32_t>(hojas.size()), c.hojas);
        // Every allegation is printed once, in order, the first ones on the form page.
        std::vector<std::string> impresas;
        int32_t enFormulario = 0;
        // The mark stays if no text is found at the place of the count, which keeps that apart
        // from a blank one.
        std::string contador = "-";
        for (size_t h = 0; h < hojas.size(); ++h)
            for (const auto& t : hojas[h].texts()) {
                const std::string s = text::Trim(t);
                // The texts were converted before printing, so the search is for capitals without
                // the accent.
                if (s.rfind("ALEGACION ", 0) == 0) {
                    impresas.push_back(s);
                    if (h == 0) ++enFormulario;
                }
            }
        // The count field is found by its vertical position on the form page; moving it in the
        // definitions means changing this range.
        for (const auto& item : hojas[0].items)
            if (item.kind == print::RecordedItem::Text && item.y > 11000 && item.y < 11400)
                contador = text::Trim(item.text);
        // The form's background first, the annex page's on every further sheet.
        for (size_t h = 0; h < hojas.size(); ++h) {
            std::string fondo;
            for (const auto& item : hojas[h].items)
                if (item.kind == print::RecordedItem::Picture)
                    fondo = std::filesystem::path(item.text).filename().string();
            EXPECT_EQ(fondo, h == 0 ? "REQ_CAS.SVG" : "ANEXO_AA_CAS.SVG") << h;
        }
        ASSERT_EQ(static_cast<int32_t>(impresas.size()), c.lineas);
        for (int32_t i = 1; i <= c.lineas; ++i)
            EXPECT_EQ(impresas[i - 1], "ALEGACION " + numero(i) + ": REVISAR");
        EXPECT_EQ(enFormulario, c.enFormulario);
        // The count is compared only where annex sheets are expected.
        if (*c.contador) {
            EXPECT_EQ(contador, c.contador);
        }
    }
}

// The same 30 lines through the real PDF printer: 1 to 20 must be on the first page and 21 to 30
// after it.
TEST_F(Paginas, AFormAndItsAnnexSheetIntoAPdf) {
    print::installSystemPrinters();
    const std::string pdf = dir.str() + "/contestacion.pdf";
    // The output path is set before the processor for the PDF printer is created.
    print::setPdfOutputFile(pdf);
    auto pi = procesador.objProcesadorImpresion_ModoImpresion(print::pdfPrinterName());
    ASSERT_TRUE(pi);
    Collection anexos;
    imprimir(*pi, 30, anexos);
    EXPECT_TRUE(box->shown().empty()) << textos()[0];
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string texto = ejecutar("pdftotext -layout '" + pdf + "' -");
    // pdftotext ends each page with a form feed, so the first one separates the form page from the
    // annex sheets.
    const auto salto = texto.find('\f');
    ASSERT_NE(salto, std::string::npos);
    const std::string primera = texto.substr(0, salto), resto = texto.substr(salto);
    EXPECT_NE(primera.find("ALEGACION 20: REVISAR"), std::string::npos) << primera;
    EXPECT_EQ(primera.find("ALEGACION 21"), std::string::npos);
    EXPECT_NE(primera.find("COPIA DEL REQUERIMIENTO"), std::string::npos);
    EXPECT_NE(resto.find("ALEGACION 21: REVISAR"), std::string::npos) << resto;
    EXPECT_NE(resto.find("ALEGACION 30: REVISAR"), std::string::npos);
}

}  // namespace
}  // namespace korva::attached

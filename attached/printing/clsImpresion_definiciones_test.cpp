// Page printing over small print definitions: a list that continues on repeats of its own
// page, two lists that continue on one annex page, and a field without width.
#include <gtest/gtest.h>

#include "attached/printing/clsImpresion.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "render/model/model_testing.h"

namespace korva::attached {
namespace {

namespace print = platform::print;
namespace text = platform::text;
using platform::Collection;

// Builds small print definitions in memory of the test, prints page P through the real processor
// on recording printers and compares the texts of each sheet. SetUp defines the document, the form
// page P and the annex page A; each test adds the lists and fields it needs and the "K_" values
// that feed them. The order matters: definitions first, then imprimir, which loads them, and only
// then hojas, which reads the last recorded document.
class Definiciones : public model_testing::Definiciones {
protected:
    void SetUp() override {
        model_testing::Definiciones::SetUp();
        korva::testing::ensureQtApp();
        recording = &print::installRecordingPrinters();
        documento("DOC");
        pagina("P");
        Pagina a;
        a.id = "A";
        a.anexo = "S";
        pagina(a);
    }
    void TearDown() override { print::installSystemPrinters(); }
    // The texts of each recorded sheet that are not blank.
    std::vector<std::vector<std::string>> hojas() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& page : recording->documents().back().pages) {
            // A sheet gets its entry before its texts are looked at, so one with only blank texts
            // still counts, as an empty list.
            out.emplace_back();
            for (const auto& t : page.texts())
                if (!text::Trim(t).empty()) out.back().push_back(text::Trim(t));
        }
        return out;
    }
    void imprimir(Collection& mac, Collection& anexos) {
        ClsProcesadorImpresion loaded;
        // A failed ASSERT here leaves only this helper; the test itself goes on to its own checks.
        ASSERT_TRUE(iniciar(loaded));
        auto pi = loaded.objProcesadorImpresion_ModoImpresion("Impresora de pruebas");
        ASSERT_TRUE(pi);
        clsImpresion imp;
        imp.ImprimirPaginaNormal(*pi, *loaded.colPaginas()->Item("P").as<clsPaginaImpresion>(), mac,
                                 "Documento", anexos);
        pi->FinalizarDocumento();
    }
    print::Recording* recording = nullptr;
};

// Five lines at 2 a page, and no annex code on the list: the page is printed three times, with 2,
// 2 and 1 lines, and nothing is entered for an annex.
TEST_F(Definiciones, AListWithoutAnnexPageRepeatsItsPageRatherThanDropLines) {
    lista({.pagina = "P", .id = "L", .lineas = 2});
    campo({.pagina = "P",
           .contador = 1,
           .px = 100,
           .py = 1000,
           .num = 6,
           .lstId = "L",
           .lstTipo = "DETALLE"});
    Collection mac, anexos;
    mac.Add(std::string("uno\r\ndos\r\ntres\r\ncuatro\r\ncinco"), "K_1");
    imprimir(mac, anexos);
    EXPECT_EQ(anexos.Count(), 0);
    EXPECT_EQ(hojas(), (std::vector<std::vector<std::string>>{
                           {"UNO", "DOS"}, {"TRES", "CUATRO"}, {"CINCO"}}));
    EXPECT_TRUE(box->shown().empty()) << textos()[0];
}

TEST_F(Definiciones, TwoListsOfAPageContinueOnOneAnnexPage) {
    // L1 takes counters 1 and 2, L2 takes 3 and 4, so the detail texts are K_1 and K_3 and each
    // list has a count field of its own.
    for (auto [id, k] : {std::pair{"L1", 1}, {"L2", 3}}) {
        lista({.pagina = "P", .id = id, .lineas = 1, .adicional = "A", .adiLineas = 5});
        campo({.pagina = "P",
               .contador = k,
               .px = 100,
               .py = 1000 * k,
               .num = 6,
               .lstId = id,
               .lstTipo = "DETALLE"});
        campo({.pagina = "P",
               .contador = k + 1,
               .px = 5000,
               .py = 1000 * k,
               .num = 3,
               .lstId = id,
               .lstTipo = "TOTAL"});
    }
    Collection mac, anexos;
    mac.Add(std::string("a\r\nb\r\nc"), "K_1");
    mac.Add(std::string("x\r\ny"), "K_3");
    imprimir(mac, anexos);
    EXPECT_TRUE(box->shown().empty()) << textos()[0];
    ASSERT_EQ(anexos.Count(), 1);
    auto pagina = anexos.Item("A").toCollection();
    // Each list keeps one line on the page. Of a, b, c two overflow and of x, y one does; at 5
    // rows a sheet both round up to one sheet.
    EXPECT_EQ(pagina->Item("L1").toCollection()->Count(), 2);
    EXPECT_EQ(pagina->Item("L2").toCollection()->Count(), 1);
    // Each list's page shows its one annex sheet.
    EXPECT_EQ(hojas(), (std::vector<std::vector<std::string>>{{"A", "1", "X", "1"}}));
}

// Width 0 is reported by the cutter, which then cuts at line breaks only. Both lines fit the 5 of
// the list, so one page is enough and the annex collection stays empty.
TEST_F(Definiciones, AFieldWithoutWidthPrintsItsLinesWholeAfterABox) {
    lista({.pagina = "P", .id = "L", .lineas = 5});
    campo({.pagina = "P",
           .contador = 1,
           .px = 100,
           .py = 1000,
           .num = 0,
           .lstId = "L",
           .lstTipo = "DETALLE"});
    Collection mac, anexos;
    mac.Add(std::string("uno dos\r\ntres"), "K_1");
    imprimir(mac, anexos);
    ASSERT_FALSE(box->shown().empty());
    EXPECT_EQ(box->shown()[0].title, "Texto a colección");
    EXPECT_EQ(anexos.Count(), 0);
    EXPECT_EQ(recording->documents().back().pages.size(), 1u);
}

}  // namespace
}  // namespace korva::attached

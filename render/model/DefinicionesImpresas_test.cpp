// The print definitions of the reference database against the catalog they print, and the
// filing summary's pages with their list of returns.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "common/KVX_BAS.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
namespace print = platform::print;
using platform::Collection;

// Checks the reference database in two ways: with queries that list the definitions breaking a
// rule, and by printing a filing summary from it. Each test works on its own temporary copy,
// opened before the test body runs. The query test hands its SQL to columna and mostly expects an
// empty list back. The printing test loads the database into the processor, sends the pages to
// recording printers and reads the recorded items once the document is finished.
class Referencia : public ::testing::Test {
protected:
    void SetUp() override {
        box = &korva::testing::sink();
        fs::copy_file(korva::testing::stageDir() + "/QM480R08.MDB", dir.path() / "QM480R08.MDB");
        db = platform::db::OpenDatabase(dir.str() + "/QM480R08.MDB", false, true);
    }
    // Gives the first column of the result as text, one entry a row. A query that fails also
    // returns an empty list, the same answer as a catalog without offenders, so the EXPECT_TRUE on
    // the rows is what makes bad SQL fail the test.
    std::vector<std::string> columna(const std::string& sql) {
        std::vector<std::string> out;
        auto rows = KVX_BAS::colConsultaDAO(*db, sql);
        EXPECT_TRUE(rows) << sql;
        if (rows)
            for (auto& r : *rows) out.push_back(r.toCollection()->Item(1).toString());
        return out;
    }

    korva::testing::TempDir dir;
    // Declared after dir, so it is released first, before the folder that holds its file is
    // destroyed.
    platform::db::DatabasePtr db;
    platform::ui::ScriptedSink* box = nullptr;
};

// The first three queries select the offenders, so a failure shows which entries break the rule.
// For widths, a field with NUM 10 is listed against a property with NUM 12, while equal values
// pass.
TEST_F(Referencia, TheFormPagesPrintThePropertiesOfTheCatalogInBoxesWideEnough) {
    // Every field of a return page names a form position of the print program's objects.
    EXPECT_EQ(columna("SELECT DISTINCT C.ID_PAGINA || ':' || C.CONTADORPARTIDA FROM "
                      "MI_DEFIMP_CAMPOS C JOIN MI_DEFIMP_PAGINAS P ON P.ID_PAGINA = C.ID_PAGINA "
                      "WHERE P.ESPECIAL = '' AND C.CONTADORPARTIDA NOT IN (SELECT CONTADOR FROM "
                      "MI_OBJETOS WHERE OBJETO IN ('DECLARANTE', 'DEC110', 'OTROS'))"),
              std::vector<std::string>{});
    // A text property fits its field.
    EXPECT_EQ(columna("SELECT C.ID_PAGINA || ':' || O.CAMPO FROM MI_DEFIMP_CAMPOS C JOIN OBJETOS O "
                      "ON O.CONTADOR = C.CONTADORPARTIDA AND O.OBJETO IN ('DECLARANTE', 'DEC110', "
                      "'OTROS') WHERE O.TIPO = 'STR' AND C.NUM < O.NUM"),
              std::vector<std::string>{});
    // Every positioned property of the return is on both return pages of each model.
    for (const char* pagina : {"110A", "110I", "111A", "111I"})
        EXPECT_EQ(
            columna("SELECT CAMPO FROM OBJETOS WHERE OBJETO IN ('DECLARANTE', 'DEC110', "
                    "'OTROS') AND CONTADOR > 0 AND OBJETO || CAMPO NOT IN ('DECLARANTEPRO_COD',"
                    " 'DECLARANTEGRAN_EMPRESA', 'DECLARANTEACT_CLA', 'DECLARANTEACT_EPI', "
                    "'DECLARANTEACT_PRAL', 'DEC110CONTADOR', 'DEC110MODELO', 'DEC110IDIOMA') "
                    "AND CONTADOR NOT IN (SELECT CONTADORPARTIDA FROM MI_DEFIMP_CAMPOS "
                    "WHERE ID_PAGINA = '" +
                    std::string(pagina) + "')"),
            std::vector<std::string>{})
            << pagina;
    // Every page names both backgrounds, and they are in data/pages.
    for (const auto& f : columna("SELECT FIC_CAS FROM MI_DEFIMP_PAGINAS UNION SELECT FIC_EUS FROM "
                                 "MI_DEFIMP_PAGINAS"))
        EXPECT_TRUE(fs::exists(korva::testing::sourceDir() + "/data/pages/" + f)) << f;
}

TEST_F(Referencia, TheFilingSummaryListsItsReturnsOnAsManySheetsAsTheyNeed) {
    korva::testing::ensureQtApp();
    auto& recording = print::installRecordingPrinters({"Impresora de pruebas"});
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(loaded.booIniciar(*db, "E", "111", korva::testing::stageDir() + "/MODIMP/_WMF",
                                  "Korvimdesk", 1, 0, 0));
    auto pi = loaded.objProcesadorImpresion_ModoImpresion("Impresora de pruebas");
    ASSERT_TRUE(pi);
    Collection datos;
    for (int k = 311; k <= 314; ++k) datos.Add("V" + std::to_string(k), "K_" + std::to_string(k));
    pi->ImprimirPagina(datos, "111HC", "MODELO 111 - Hoja Internet");
    // 45 returns: 40 on the list page, 5 on its repeat.
    auto filas = Collection::make();
    // Row 7, for example, holds "7" under K_315 and "R7" under K_316 to K_320, so only the first
    // column carries a bare number.
    for (int n = 1; n <= 45; ++n) {
        auto fila = Collection::make();
        fila->Add(std::to_string(n), "K_315");
        for (int k = 316; k <= 320; ++k)
            fila->Add("R" + std::to_string(n), "K_" + std::to_string(k));
        filas->Add(fila);
    }
    auto lista = Collection::make();
    lista->Add(filas, "DATOS");
    lista->Add(Collection::make(), "TOTALES");
    Collection listas;
    listas.Add(lista, "LISTADO_INTERNET");
    bool impresa = false;
    EXPECT_TRUE(pi->booImprimirPagina_y_Anexos("111HL", datos, &listas, false, &impresa));
    EXPECT_TRUE(impresa);
    pi->FinalizarDocumento();
    // The message is streamed only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(box->shown().empty()) << box->shown().front().text;
    const auto& doc = recording.documents().back();
    ASSERT_EQ(doc.pages.size(), 3u);
    // The file name of the first picture recorded on page i, or an empty string if the page has
    // none, which then fails the comparison.
    auto fondo = [&](size_t i) {
        for (const auto& item : doc.pages[i].items)
            if (item.kind == print::RecordedItem::Picture)
                return fs::path(item.text).filename().string();
        return std::string();
    };
    EXPECT_EQ(fondo(0), "111HC_EUS.SVG");
    EXPECT_EQ(fondo(1), "111HL_EUS.SVG");
    EXPECT_EQ(fondo(2), "111HL_EUS.SVG");
    // The rows' running numbers, right-aligned in four characters, 300 twips apart.
    std::vector<std::string> numeros;
    // Page 0 is the cover sheet, so only the two list sheets are searched. The position, the
    // length of four and the leading space together pick out the numbers: "   1" and "  45" match.
    for (size_t i : {1u, 2u})
        for (const auto& item : doc.pages[i].items)
            if (item.kind == print::RecordedItem::Text && std::lround(item.x) == 900 &&
                item.text.size() == 4 && item.text[0] == ' ')
                numeros.push_back(platform::text::Trim(item.text));
    ASSERT_EQ(numeros.size(), 45u);
    EXPECT_EQ(numeros.front(), "1");
    // Index 40 is the 41st number, the first one after the 40 rows of the first list sheet, so the
    // count runs on across sheets.
    EXPECT_EQ(numeros[40], "41");
    // Done last, since doc refers into the recording.
    print::installSystemPrinters();
}

}  // namespace
}  // namespace korva

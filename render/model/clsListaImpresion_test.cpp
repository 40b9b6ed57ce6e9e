// Fields and lists printing their values: widths and alignment, placeholders of the filing
// file, test values, list lines across and down, sublists and totals, the capacity warning;
// listings, positioned values and the test page of the processor.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/model_testing.h"

namespace korva {
namespace {

namespace print = platform::print;
using platform::Collection;
using platform::CollectionPtr;

// Prints sample pages through a recording printer and checks the recorded texts, their positions
// and the message boxes shown. A test first defines its page, fields and lists, then calls
// enImpresora, which loads those definitions into a processor and puts it in print mode. The test
// then prints and reads the result with textos. Values find their fields by key: "K_" plus the
// field's counter, so field 126 takes the entry "K_126". The recorder and the box collect across
// calls, so a test that prints several times clears them in between or counts the total.
class Impresion : public model_testing::Definiciones {
protected:
    void SetUp() override {
        Definiciones::SetUp();
        korva::testing::ensureQtApp();
        // This name has to match the one enImpresora asks for, since the processor is put in print
        // mode on a printer found by name.
        recording = &print::installRecordingPrinters({"Impresora de pruebas"});
        documento("DOC");
    }
    // The recording printers are installed for the whole process, so they are taken out again
    // before other tests run.
    void TearDown() override { print::installSystemPrinters(); }

    // Call it after the page, fields and lists are defined, because the definitions are loaded
    // here. Boxes shown while loading are cleared, so the tests count only what printing shows.
    std::shared_ptr<ClsProcesadorImpresion> enImpresora() {
        EXPECT_TRUE(iniciar(loaded));
        auto pi = loaded.objProcesadorImpresion_ModoImpresion("Impresora de pruebas");
        EXPECT_TRUE(pi);
        box->clear();
        return pi;
    }
    // The texts of every page as "text@x,y" (y the top the printer was given, minus the
    // printer's offset of the line: the field's own y).
    std::vector<std::vector<std::string>> textos() const {
        std::vector<std::vector<std::string>> out;
        // A run that prints nothing may leave no document at all, and back() needs at least one.
        // The listing with 0 rows relies on getting an empty result here.
        if (recording->documents().empty()) return out;
        for (const auto& page : recording->documents().back().pages) {
            out.emplace_back();
            for (const auto& item : page.items)
                if (item.kind == print::RecordedItem::Text) {
                    // TextHeight answers for the printer's current font, so the font of the
                    // recorded item is set first. Otherwise the y worked out below would depend on
                    // whichever text was measured last.
                    print::printer().setFontName(item.font.name);
                    print::printer().setFontSize(item.font.size);
                    const long y = std::lround(item.y + print::printer().TextHeight("[") - 171);
                    out.back().push_back(item.text + "@" + std::to_string(std::lround(item.x)) +
                                         "," + std::to_string(y));
                }
        }
        return out;
    }

    ClsProcesadorImpresion loaded;
    print::Recording* recording = nullptr;
};

// One value and the text expected from a field num characters wide. "D" aligns right and "I"
// aligns left.
struct ValorCase {
    const char* valor;
    int num;
    const char* alineacion;
    const char* tipo;
    const char* impreso;  // "" when nothing is printed
};
// Short values are padded on the side away from their alignment and long ones lose characters
// there: "123456" in 4 places gives "3456" for "D" and "1234" for "I". Blank values print nothing.
// "($0012$NIF$)" stays at its 12 characters in a field of 25, while "($AB$C$)" and "($123$)" are
// padded like ordinary text.
const ValorCase kValores[] = {
    {"12", 5, "D", "T", "   12"},
    {"12", 5, "I", "T", "12   "},
    {"123456", 4, "D", "N", "3456"},
    {"123456", 4, "I", "N", "1234"},
    {"   ", 5, "D", "T", ""},
    {"", 5, "I", "T", ""},
    {"($0012$NIF$)", 25, "D", "T", "($0012$NIF$)"},
    {"($AB$C$)", 10, "D", "T", "  ($AB$C$)"},
    {"($123$)", 9, "D", "T", "  ($123$)"},
};

// Puts each case in its own field, 100 units below the previous one, so a printed text can be
// traced to its row in the table by its y.
TEST_F(Impresion, AFieldFitsItsValueToItsWidth) {
    pagina("P", "S");
    int contador = 0;
    for (const auto& c : kValores)
        campo({.pagina = "P",
               .contador = ++contador,
               .px = 100,
               .py = 100 * contador,
               .num = c.num,
               .tipo = c.tipo,
               .alineacion = c.alineacion});
    auto pi = enImpresora();
    Collection datos;
    contador = 0;
    // The counter restarts so that the keys K_1 to K_9 line up with the fields defined above in
    // the same order.
    for (const auto& c : kValores) datos.Add(c.valor, "K_" + std::to_string(++contador));
    pi->ImprimirPagina(datos, "P", "Prueba");
    pi->FinalizarDocumento();
    std::vector<std::string> esperado;
    contador = 0;
    for (const auto& c : kValores) {
        // The counter advances for blank cases too. Rows 5 and 6 print nothing, and row 7 is still
        // expected at y 700.
        ++contador;
        if (*c.impreso)
            esperado.push_back(std::string(c.impreso) + "@100," + std::to_string(100 * contador));
    }
    ASSERT_EQ(textos().size(), 1u);
    EXPECT_EQ(textos()[0], esperado);
    EXPECT_TRUE(box->shown().empty());
}

// Field 125 has no entry in the data and field 126 has one. The missing value must not stop the
// sheet: the second field still prints, and the single box names the counter that was not found.
TEST_F(Impresion, AValueMissingFromTheDataCostsOneBoxAndLeavesItsFieldBlank) {
    pagina("P", "S");
    campo({.pagina = "P", .contador = 125, .px = 100, .py = 100});
    campo({.pagina = "P", .contador = 126, .px = 100, .py = 300});
    auto pi = enImpresora();
    Collection datos;
    datos.Add("B", "K_126");
    pi->ImprimirPagina(datos, "P", "Prueba");
    pi->FinalizarDocumento();
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Valor Campo");
    EXPECT_TRUE(box->shown()[0].text.ends_with(" Contador '125'"));
    // The value "B" comes out padded to five characters on the right, which is the width and
    // alignment campo gives when the test sets neither.
    EXPECT_EQ(textos(), (std::vector<std::vector<std::string>>{{"B    @100,300"}}));
}

// A field width and the test value expected for counter 125.
struct PruebaCase {
    int num;
    const char* valor;
};
// The counter is filled up with X to the width. When it does not fit, as 125 in 2 places, the
// whole width becomes X instead of a cut number that could be taken for another counter.
const PruebaCase kPruebas[] = {{3, "125"}, {5, "125XX"}, {2, "XX"}, {0, ""}};

TEST_F(Impresion, TestValuesAndTheTestPage) {
    for (const auto& c : kPruebas) {
        clsCampoImpresion campo;
        campo.lngContador = 125;
        campo.lngLongitud = c.num;
        EXPECT_EQ(campo.StrDatoPrueba(), c.valor) << c.num;
    }
    pagina("P");
    // Counter 7 in 3 places gives "7XX", and counter 12 in 4 places gives "12XX".
    campo({.pagina = "P", .contador = 7, .px = 100, .py = 100, .num = 3});
    campo({.pagina = "P", .contador = 12, .px = 100, .py = 300, .num = 4});
    auto pi = enImpresora();
    pi->ImprimirDePrueba("P");
    EXPECT_EQ(textos(), (std::vector<std::vector<std::string>>{{"7XX@100,100", "12XX@100,300"}}));
    EXPECT_TRUE(recording->documents().back().ended);
    // A page code the document lacks: its box carries no title, not even the application's.
    const std::string titulo = platform::ui::appTitle();
    // With a title set for the application, a box that fell back on it would show "Korvimdesk", so
    // the empty title expected below proves that no fallback took place.
    platform::ui::setAppTitle("Korvimdesk");
    pi->ImprimirDePrueba("Q");
    // Restored before the assertions, since a failing ASSERT leaves the test at once and would
    // carry the changed title into later tests.
    platform::ui::setAppTitle(titulo);
    ASSERT_EQ(box->shown().size(), 2u);
    EXPECT_EQ(box->shown()[0].title, "Impresion de prueba");
    EXPECT_EQ(box->shown()[1].text, "No se encuentra la página cuyo código es 'Q'");
    EXPECT_EQ(box->shown()[1].title, "");
}

// Two lists on one page, alike except for their orientation. Each has 3 lines and one extra
// sublist, so it holds 3 * (1 + 1) = 6 elements. ABAJO gets 4 and fits, while CRUZ gets 8 and is
// cut with a warning.
TEST_F(Impresion, ListLinesRunDownOrAcrossAndSublistsFollowDownwards) {
    pagina("P", "S");
    for (auto [id, orientacion] : {std::pair{"ABAJO", "F"}, {"CRUZ", "C"}}) {
        lista({.pagina = "P",
               .id = id,
               .lineas = 3,
               .salto = 300,
               .orientacion = orientacion,
               .sublNumero = 1,
               .sublSalto = 1000});
        // ABAJO uses counters 1 and 2, CRUZ 3 and 4: the first for its lines and the second for
        // its totals. The data built below has to use the same numbers.
        const int base = std::string(id) == "ABAJO" ? 1 : 3;
        const int x = std::string(id) == "ABAJO" ? 100 : 5000;
        campo({.pagina = "P",
               .contador = base,
               .px = x,
               .py = 500,
               .num = 2,
               .lstId = id,
               .lstTipo = "DETALLE"});
        campo({.pagina = "P",
               .contador = base + 1,
               .px = x,
               .py = 2000,
               .num = 2,
               .lstId = id,
               .lstTipo = "TOTAL"});
    }
    auto pi = enImpresora();
    Collection listas;
    for (auto [id, k, n] : {std::tuple{"ABAJO", 1, 4}, {"CRUZ", 3, 8}}) {
        auto filas = Collection::make();
        for (int i = 1; i <= n; ++i) {
            auto f = Collection::make();
            f->Add("E" + std::to_string(i), "K_" + std::to_string(k));
            filas->Add(f);
        }
        // A list's data is a collection with its rows under "DATOS" and its totals under
        // "TOTALES". There is one set of totals for the whole list, so the same "T" is printed
        // below both sublists.
        auto totales = Collection::make();
        totales->Add("T", "K_" + std::to_string(k + 1));
        auto entrada = Collection::make();
        entrada->Add(filas, "DATOS");
        entrada->Add(totales, "TOTALES");
        listas.Add(entrada, id);
    }
    Collection datos;
    pi->ImprimirPagina(datos, "P", "Prueba", false, &listas);
    pi->FinalizarDocumento();
    const std::vector<std::string> esperado = {
        // Down: three lines 300 apart, the fourth element in the second sublist, 1000 lower.
        "E1@100,500", "E2@100,800", "E3@100,1100", "T @100,2000", "E4@100,1500", "T @100,3000",
        // Across: lines 300 to the right; the capacity of 6 leaves out elements 7 and 8.
        "E1@5000,500", "E2@5300,500", "E3@5600,500", "T @5000,2000", "E4@5000,1500", "E5@5300,1500",
        "E6@5600,1500", "T @5000,3000"};
    ASSERT_EQ(textos().size(), 1u);
    EXPECT_EQ(textos()[0], esperado);
    // Only CRUZ exceeds its capacity, so one box is expected for the two lists.
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].text,
              "Página: P\r\nLista: CRUZ\r\nTamaño (núm.elementos): 6\r\nElementos solicitados "
              "para imprimir: 8\r\nAviso: Solo se imprimirán los 6 primeros elementos.");
}

// With sublTipo "DETALLE" the list takes a collection of groups, each with its own rows and
// totals, and a sublist prints one group. Two lines and one extra sublist leave room for 2 groups
// of 2 rows, so the third row of each group and the whole third group are dropped.
TEST_F(Impresion, ADetailListPrintsOneGroupASublistWithItsOwnTotals) {
    pagina("P", "S");
    lista({.pagina = "P",
           .id = "D",
           .lineas = 2,
           .salto = 200,
           .sublNumero = 1,
           .sublSalto = 1000,
           .sublTipo = "DETALLE"});
    campo({.pagina = "P",
           .contador = 1,
           .px = 100,
           .py = 500,
           .num = 2,
           .lstId = "D",
           .lstTipo = "DETALLE"});
    campo({.pagina = "P",
           .contador = 2,
           .px = 100,
           .py = 900,
           .num = 2,
           .lstId = "D",
           .lstTipo = "TOTAL"});
    auto pi = enImpresora();
    auto grupos = Collection::make();
    for (int g = 1; g <= 3; ++g) {
        auto filas = Collection::make();
        for (int i = 1; i <= 3; ++i) {
            auto f = Collection::make();
            // The text is the group number followed by the row number, so "21" is row 1 of group
            // 2. It is expected at 500 + 1000 = 1500.
            f->Add(std::to_string(g) + std::to_string(i), "K_1");
            filas->Add(f);
        }
        auto totales = Collection::make();
        totales->Add("T" + std::to_string(g), "K_2");
        auto grupo = Collection::make();
        grupo->Add(filas, "DATOS");
        grupo->Add(totales, "TOTALES");
        grupos->Add(grupo);
    }
    Collection listas;
    listas.Add(grupos, "D");
    Collection datos;
    // Straight on the page: no annex sheets, what does not fit is left out without a word.
    pi->MAC_ImprimirPagina(datos, "P", false, &listas);
    pi->FinalizarDocumento();
    EXPECT_EQ(textos(), (std::vector<std::vector<std::string>>{{"11@100,500", "12@100,700",
                                                                "T1@100,900", "21@100,1500",
                                                                "22@100,1700", "T2@100,1900"}}));
    EXPECT_TRUE(box->shown().empty());
    // A group without its totals: the list prints nothing and says which sublist.
    grupos->Item(2).toCollection()->Remove("TOTALES");
    recording->clear();
    pi->MAC_ImprimirPagina(datos, "P", false, &listas);
    pi->FinalizarDocumento();
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].text,
              "No se pasó la colección 'TOTALES' en la sublista '2'para imprimir la Lista 'D' de "
              "la página 'P'.");
    // The sheet is still recorded, but without texts: the valid first group is not printed either.
    EXPECT_EQ(textos(), (std::vector<std::vector<std::string>>{{}}));
    // A group that lacks both collections gets one box for each. (The page looks at the first
    // group's elements before the list checks its groups, so the second group is the one.)
    grupos->Item(2).toCollection()->Remove("DATOS");
    // The box from the previous print would otherwise be counted with the two expected here.
    box->clear();
    recording->clear();
    pi->MAC_ImprimirPagina(datos, "P", false, &listas);
    pi->FinalizarDocumento();
    ASSERT_EQ(box->shown().size(), 2u);
    EXPECT_EQ(box->shown()[0].text,
              "No se pasó la colección 'DATOS' en la sublista '2'para imprimir la Lista 'D' de "
              "la página 'P'.");
    EXPECT_EQ(box->shown()[1].text,
              "No se pasó la colección 'TOTALES' en la sublista '2'para imprimir la Lista 'D' de "
              "la página 'P'.");
    EXPECT_EQ(textos(), (std::vector<std::vector<std::string>>{{}}));
}

// The field marked with tabla "S" repeats for the rows, up to 10 a sheet and 150 apart, and the
// other field prints once on each sheet as a heading. 25 rows need 3 sheets, 20 fill exactly 2
// with no blank one after them, and 0 rows print no sheet.
TEST_F(Impresion, ListingsTakeTheirRowsSheetBySheetAndLeaveTheCallersRows) {
    pagina("P", "S");
    campo({.pagina = "P", .contador = 1, .px = 100, .py = 100});
    campo({.pagina = "P", .contador = 2, .px = 100, .py = 1000, .num = 3, .tabla = "S"});
    auto pi = enImpresora();
    Collection datos;
    datos.Add("CAB", "K_1");
    for (auto [filas, hojas] : {std::pair{25, 3}, {20, 2}, {0, 0}}) {
        SCOPED_TRACE(filas);
        Collection lista;
        for (int i = 1; i <= filas; ++i) {
            auto f = Collection::make();
            f->Add(std::to_string(i), "K_2");
            lista.Add(f);
        }
        recording->clear();
        pi->MAC_ImprimirListado(datos, lista, "P", 10, "Listado", 150);
        pi->FinalizarDocumento();
        // Printing must not use up the collection it is given, so the caller still has the rows it
        // passed.
        EXPECT_EQ(lista.Count(), filas);
        const auto t = textos();
        ASSERT_EQ(t.size(), static_cast<size_t>(hojas));
        // Without sheets there is no t[0] or t.back() to look at.
        if (hojas == 0) continue;
        // One heading and 10 rows. Index 2 is therefore the second row, at 1000 + 150 = 1150.
        EXPECT_EQ(t[0].size(), 11u);
        EXPECT_EQ(t[0][2], "2  @100,1150");
        // The last sheet of 25 rows has the heading and the 5 rows left over. With 20 rows the
        // last sheet is full.
        EXPECT_EQ(t.back().size(), filas == 25 ? 6u : 11u);
    }
    Collection lista;
    lista.Add(Collection::make());
    box->clear();
    // A maximum of 0 rows a sheet is answered with a box.
    pi->MAC_ImprimirListado(datos, lista, "P", 0, "Listado");
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Imprimir Documento");
}

// The page has no fields of its own: each record brings its position, alignment, width, type and
// value. "12,50" has 5 characters, so right alignment in 8 places puts 3 spaces before it.
TEST_F(Impresion, PositionedValuesPrintWhereTheyAskAndTheCallersCollectionStays) {
    pagina("P");
    auto pi = enImpresora();
    Collection valores;
    auto registro = Collection::make();
    for (auto [k, v] : {std::pair{"K_PX", "100"},
                        {"K_PY", "200"},
                        {"K_ALIN", "D"},
                        {"K_LON", "8"},
                        {"K_TIP", "N"},
                        {"K_VALOR", "12,50"}})
        registro->Add(v, k);
    valores.Add(registro);
    pi->COL_ImprimirAnexo(valores, "P");
    pi->FinalizarDocumento();
    EXPECT_EQ(textos(), (std::vector<std::vector<std::string>>{{"   12,50@100,200"}}));
    EXPECT_EQ(valores.Count(), 1);
    EXPECT_TRUE(box->shown().empty());
}

}  // namespace
}  // namespace korva

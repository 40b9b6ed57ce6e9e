// A page with its lists cut into sheets: repeats of the page, annex sheets of overflowing
// rows, detail lists with their master values, drawn on the recording printer.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/model_testing.h"

namespace korva {
namespace {

namespace print = platform::print;
namespace text = platform::text;
using platform::Collection;
using platform::CollectionPtr;

struct ListaDef {
    const char* id;  // "L" (counters 1 and 2) or "L2" (counters 3 and 4)
    int lineas;
    const char* anexo;
    int adiLineas;
    int sublNumero;
    const char* tipo;
};

struct AnexoCase {
    const char* nombre;
    std::vector<ListaDef> listas;
    std::vector<int> filas;  // SIMPLE: the rows of each list; DETALLE: the rows of each element
    bool cabecera;           // the page's vital field has a value
    bool siempre;
    bool resultado;
    bool impresa;
    // Each sheet: its page and the number of texts of each kind (H the page's value, R and S
    // the rows of the two lists, T and U their totals, M the master values of a detail list).
    std::vector<std::string> hojas;
};

const ListaDef L10{"L", 10, "", 0, 0, "SIMPLE"};
const ListaDef L10A{"L", 10, "A", 30, 0, "SIMPLE"};

const AnexoCase kAnexos[] = {
    {"rows continue on repeats of the page",
     {L10},
     {25},
     true,
     false,
     true,
     true,
     {"P H1 R10 T1", "P H1 R10 T1", "P H1 R5 T1"}},
    {"two lists repeat as far as the longer one",
     {L10, {"L2", 8, "", 0, 0, "SIMPLE"}},
     {25, 4},
     true,
     false,
     true,
     true,
     {"P H1 R10 S4 T1 U1", "P H1 R10 T1", "P H1 R5 T1"}},
    {"rows beyond the page go to annex sheets",
     {L10A},
     {75},
     true,
     false,
     true,
     true,
     {"P H1 R10 T1", "A R30", "A R30", "A R5"}},
    {"exactly the page's rows need no annex sheet",
     {L10A},
     {10},
     true,
     false,
     true,
     true,
     {"P H1 R10 T1"}},
    {"one row more gives one annex sheet of one row",
     {L10A},
     {11},
     true,
     false,
     true,
     true,
     {"P H1 R10 T1", "A R1"}},
    {"a sheet without data is not printed", {L10}, {0}, false, false, true, false, {}},
    {"a sheet without data is printed when asked to", {L10}, {0}, false, true, true, true, {"P"}},
    {"detail elements in groups, overflowing rows on annex sheets with their masters",
     {{"L", 4, "A", 20, 2, "DETALLE"}},
     {1, 30, 1, 1, 1, 1, 1},
     true,
     false,
     true,
     true,
     {"P H1 M3 R6", "A M1 R20", "A M1 R6", "P H1 M3 R3", "P H1 M1 R1"}},
    {"a detail list without elements prints nothing",
     {{"L", 4, "A", 20, 2, "DETALLE"}},
     {},
     true,
     true,
     true,
     false,
     {}},
    {"lists of both continuation modes are refused",
     {L10A, {"L2", 8, "", 0, 0, "SIMPLE"}},
     {5, 5},
     true,
     false,
     false,
     false,
     {}},
};

class Anexos : public model_testing::Definiciones {
protected:
    void SetUp() override {
        Definiciones::SetUp();
        korva::testing::ensureQtApp();
        recording = &print::installRecordingPrinters({"Impresora de pruebas"});
        for (const char* fondo : {"P.SVG", "A.SVG"})
            std::filesystem::copy_file(wmf + "/FONDO.SVG", wmf + "/" + fondo);
    }
    void TearDown() override { print::installSystemPrinters(); }

    void definir(const AnexoCase& c) {
        documento("DOC");
        Pagina p;
        p.id = "P";
        p.fic = "P.SVG";
        pagina(p);
        p.id = "A";
        p.fic = "A.SVG";
        p.anexo = "A";
        pagina(p);
        campo({.pagina = "P", .contador = 9, .px = 100, .py = 100, .vital = "S"});
        // The annex page shows the detail element's master value in a field of its own.
        campo({.pagina = "A", .contador = 2, .px = 5000, .py = 100});
        for (const auto& l : c.listas) {
            const bool primera = std::string(l.id) == "L";
            lista({.pagina = "P",
                   .id = l.id,
                   .lineas = l.lineas,
                   .adicional = l.anexo,
                   .adiPx = primera ? 100 : 3000,
                   .adiPy = 1000,
                   .adiLineas = l.adiLineas,
                   .sublNumero = l.sublNumero,
                   .sublSalto = 1500,
                   .sublTipo = l.tipo});
            const int base = primera ? 1 : 3;
            const int x = primera ? 100 : 3000;
            campo({.pagina = "P",
                   .contador = base,
                   .px = x,
                   .py = 1000,
                   .num = 6,
                   .lstId = l.id,
                   .lstTipo = "DETALLE"});
            campo({.pagina = "P",
                   .contador = base + 1,
                   .px = x,
                   .py = 8000,
                   .num = 6,
                   .lstId = l.id,
                   .lstTipo = "TOTAL"});
        }
    }

    // The list data of a case: rows "R.." / "S.." and totals "T" / "U"; detail elements
    // with rows "R<e>.<i>" and their master value "M<e>" under the total's counter.
    CollectionPtr datosListas(const AnexoCase& c) {
        auto datos = Collection::make();
        for (size_t i = 0; i < c.listas.size(); ++i) {
            const auto& l = c.listas[i];
            const bool primera = std::string(l.id) == "L";
            const std::string fila = primera ? "R" : "S";
            const std::string k = primera ? "K_1" : "K_3";
            if (std::string(l.tipo) == "DETALLE") {
                auto elementos = Collection::make();
                for (size_t e = 0; e < c.filas.size(); ++e) {
                    auto filas = Collection::make();
                    for (int r = 1; r <= c.filas[e]; ++r) {
                        auto f = Collection::make();
                        f->Add("R" + std::to_string(e + 1) + "." + std::to_string(r), k);
                        filas->Add(f);
                    }
                    auto totales = Collection::make();
                    totales->Add("M" + std::to_string(e + 1), "K_2");
                    auto elemento = Collection::make();
                    elemento->Add(filas, "DATOS");
                    elemento->Add(totales, "TOTALES");
                    elementos->Add(elemento);
                }
                datos->Add(elementos, l.id);
                continue;
            }
            auto filas = Collection::make();
            for (int r = 1; r <= c.filas[i]; ++r) {
                auto f = Collection::make();
                f->Add(fila + std::to_string(r), k);
                filas->Add(f);
            }
            auto totales = Collection::make();
            totales->Add(primera ? "T" : "U", primera ? "K_2" : "K_4");
            auto entrada = Collection::make();
            entrada->Add(filas, "DATOS");
            entrada->Add(totales, "TOTALES");
            datos->Add(entrada, l.id);
        }
        return datos;
    }

    // Each recorded sheet as its page and the number of texts of each kind.
    std::vector<std::string> hojas() const {
        std::vector<std::string> out;
        if (recording->documents().empty()) return out;
        for (const auto& page : recording->documents().back().pages) {
            std::string fondo = "?";
            std::map<char, int> cuenta;
            for (const auto& item : page.items) {
                if (item.kind == print::RecordedItem::Picture)
                    fondo = std::filesystem::path(item.text).stem().string();
                else if (item.kind == print::RecordedItem::Text && !text::Trim(item.text).empty())
                    ++cuenta[text::Trim(item.text)[0]];
            }
            std::string s = fondo;
            for (auto [k, n] : cuenta) s += std::string(" ") + k + std::to_string(n);
            out.push_back(s);
        }
        return out;
    }

    print::Recording* recording = nullptr;
};

TEST_F(Anexos, SheetsOfAPageAndItsAnnexPages) {
    for (const auto& c : kAnexos) {
        SCOPED_TRACE(c.nombre);
        db->Execute(
            "DELETE FROM MI_DEFIMP_DOCUMENTOS; DELETE FROM MI_DEFIMP_PAGINAS; "
            "DELETE FROM MI_DEFIMP_LISTAS; DELETE FROM MI_DEFIMP_CAMPOS");
        definir(c);
        recording->clear();
        ClsProcesadorImpresion loaded;
        ASSERT_TRUE(iniciar(loaded));
        auto pi = loaded.objProcesadorImpresion_ModoImpresion("Impresora de pruebas");
        ASSERT_TRUE(pi);
        box->clear();
        Collection pagina;
        pagina.Add(c.cabecera ? "H" : "", "K_9");
        pagina.Add("", "K_2");
        auto listas = datosListas(c);
        bool impresa = false;
        EXPECT_EQ(pi->booImprimirPagina_y_Anexos(" p ", pagina, listas.get(), c.siempre, &impresa),
                  c.resultado);
        pi->FinalizarDocumento();
        EXPECT_EQ(impresa, c.impresa);
        EXPECT_EQ(hojas(), c.hojas);
        if (c.resultado) {
            EXPECT_TRUE(box->shown().empty()) << box->shown().front().text;
        } else {
            ASSERT_EQ(box->shown().size(), 1u);
            EXPECT_EQ(box->shown()[0].text,
                      "Los anexos de las listas de la página deben ser, TODOS IGUALES ó TODOS "
                      "DIFERENTES a la primera página.");
        }
        // The caller's data is as it was given.
        EXPECT_EQ(pagina.Count(), 2);
        EXPECT_EQ(pagina.Item("K_2").toString(), "");
        EXPECT_EQ(listas->Count(), static_cast<int32_t>(c.listas.size()));
        for (auto& entrada : *listas) {
            auto e = entrada.toCollection();
            EXPECT_FALSE(e->Exists("ANEXOS"));
            for (auto& elemento : *e) {
                if (elemento.isObject()) {
                    EXPECT_FALSE(elemento.toCollection()->Exists("ANEXOS"));
                }
            }
        }
    }
}

TEST_F(Anexos, TheSameDetailDataPrintsAgainAlike) {
    const AnexoCase& c = kAnexos[7];
    definir(c);
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(iniciar(loaded));
    Collection pagina;
    pagina.Add("H", "K_9");
    auto listas = datosListas(c);
    for (int vez = 0; vez < 2; ++vez) {
        recording->clear();
        auto pi = loaded.objProcesadorImpresion_ModoImpresion("Impresora de pruebas");
        ASSERT_TRUE(pi);
        bool impresa = false;
        EXPECT_TRUE(pi->booImprimirPagina_y_Anexos("P", pagina, listas.get(), false, &impresa));
        pi->FinalizarDocumento();
        EXPECT_EQ(hojas(), c.hojas);
        // A key that the masters filled only for the annex sheets is gone again.
        EXPECT_FALSE(pagina.Exists("K_2"));
        auto segundo = listas->Item("L").toCollection()->Item(2).toCollection();
        EXPECT_EQ(segundo->Item("DATOS").toCollection()->Count(), 30);
    }
}

TEST_F(Anexos, ListDataMissingForASimpleListFailsThePage) {
    definir(kAnexos[0]);
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(iniciar(loaded));
    auto pi = loaded.objProcesadorImpresion_ModoImpresion("Impresora de pruebas");
    ASSERT_TRUE(pi);
    box->clear();
    Collection pagina, listas;
    pagina.Add("H", "K_9");
    EXPECT_FALSE(pi->booImprimirPagina_y_Anexos("P", pagina, &listas, false));
    ASSERT_EQ(box->shown().size(), 2u);
    EXPECT_EQ(box->shown()[0].title, "booImprimirPagina_ConAnexos");
    EXPECT_EQ(box->shown()[1].text,
              "No se encontró la colección de datos de la lista 'L' en la colección "
              "p_colDatosImpresionListas");
    pi->FinalizarDocumento();
    EXPECT_TRUE(hojas().empty());
    // A page the document lacks is told and prints nothing, without failing the call.
    box->clear();
    EXPECT_TRUE(pi->booImprimirPagina_y_Anexos("X", pagina, &listas, false));
    EXPECT_EQ(box->shown().size(), 1u);
    EXPECT_FALSE(pi->booImprimirPagina("X", pagina, &listas, false));
}

TEST_F(Anexos, ARowThatLacksAValueFailsThePrintOfASheetThatIsStillDrawn) {
    definir(kAnexos[0]);
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(iniciar(loaded));
    auto pi = loaded.objProcesadorImpresion_ModoImpresion("Impresora de pruebas");
    ASSERT_TRUE(pi);
    Collection pagina;
    pagina.Add("H", "K_9");
    auto listas = datosListas(kAnexos[0]);
    listas->Item("L").toCollection()->Item("DATOS").toCollection()->Item(3).toCollection()->Remove(
        "K_1");
    box->clear();
    bool impresa = false;
    EXPECT_FALSE(pi->booImprimirPagina_y_Anexos("P", pagina, listas.get(), false, &impresa));
    EXPECT_TRUE(impresa);
    pi->FinalizarDocumento();
    // The first sheet is drawn without the row's value; the sheets after it are not printed.
    EXPECT_EQ(hojas(), std::vector<std::string>{"P H1 R9 T1"});
    ASSERT_EQ(box->shown().size(), 2u);
    EXPECT_EQ(box->shown()[0].title, "booImprimirElementoLista");
    EXPECT_EQ(box->shown()[1].text,
              "No se encontró el valor impresión de ...\r\nDocumento: DOC\r\nPágina: P\r\nLista: "
              "L\r\nFila/Columna: 3\r\nContador: 1");
}

// A detail element whose totals lack its master value: the value is missing where it would
// stand, each of its annex sheets is printed with the page data's own value under the key
// (none here), and the sheets after it follow.
TEST_F(Anexos, AnElementWithoutItsMasterValueStillPrintsItsAnnexSheets) {
    const AnexoCase& c = kAnexos[7];
    definir(c);
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(iniciar(loaded));
    auto pi = loaded.objProcesadorImpresion_ModoImpresion("Impresora de pruebas");
    ASSERT_TRUE(pi);
    Collection pagina;
    pagina.Add("H", "K_9");
    auto listas = datosListas(c);
    listas->Item("L")
        .toCollection()
        ->Item(2)
        .toCollection()
        ->Item("TOTALES")
        .toCollection()
        ->Remove("K_2");
    box->clear();
    bool impresa = false;
    EXPECT_TRUE(pi->booImprimirPagina_y_Anexos("P", pagina, listas.get(), false, &impresa));
    EXPECT_TRUE(impresa);
    pi->FinalizarDocumento();
    EXPECT_EQ(hojas(), (std::vector<std::string>{"P H1 M2 R6", "A R20", "A R6", "P H1 M3 R3",
                                                 "P H1 M1 R1"}));
    // The main sheet tells the missing value; each annex sheet tells it again for its masters.
    std::vector<std::string> titulos;
    for (const auto& b : box->shown()) titulos.push_back(b.title);
    EXPECT_EQ(titulos, (std::vector<std::string>{"booImprimirElementoLista", "", "CombinarMaestros",
                                                 "CombinarMaestros"}));
    ASSERT_EQ(box->shown().size(), 4u);
    EXPECT_TRUE(box->shown()[1].text.starts_with("No se encontró el valor impresión de ..."));
    EXPECT_FALSE(pagina.Exists("K_2"));
}

}  // namespace
}  // namespace korva

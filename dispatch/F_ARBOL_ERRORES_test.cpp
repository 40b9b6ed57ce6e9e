/*
 * Checks the error listing in two layers. The first tests call the static text functions directly
 * with hand-made nodes and compare whole lines, without a window or a printer. The VentanaArbol
 * tests fill a clsArbolErrores, hand its collection to the window, load it and look at the tree
 * nodes and at what the recording printers received. Those printers are installed before each
 * window test and replaced by the system's afterwards, so no paper is used.
 */
#include "dispatch/F_ARBOL_ERRORES.h"

#include <gtest/gtest.h>

#include "common/clsGesMSG.h"
#include "dispatch/clsArbolErrores.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/treeview.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace print = platform::print;
using Nodo = F_ARBOL_ERRORES::Nodo;
using Lineas = std::vector<std::string>;

std::string repetir(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

TEST(ListadoArbolErrores, LinesOfTheListing) {
    // A 150-character entry at depth 1 whose ":" stands at position 8 (after the indent).
    const std::string conCampo = "Campo: " + repetir("palabra ", 17) + "fin";
    // Cut as 110 + 110 + 30: there is no blank to cut at, and no colon or indent to narrow the
    // later pieces.
    const std::string sinBlancos(250, 'x');
    // With its indent this is 122 characters, and the only blanks are the two of the indent. The
    // first cut falls at 2, and the 120 left are split at 110 - 2 = 108, leaving 12.
    const std::string largoProfundo(120, 'y');
    struct Caso {
        const char* nombre;
        std::vector<Nodo> nodos;
        Lineas lineas;
    };
    // In the second case the first 110 characters end inside the 13th "palabra", so the cut goes
    // back to the blank at 105 = 9 + 12 * 8. The expected first line keeps that blank;
    // continuations are trimmed.
    const Caso casos[] = {
        {"indent and a blank line before a shallower node",
         {{0, "G1"}, {1, "e1"}, {0, "G2"}},
         {"G1", "  e1", " ", "G2"}},
        {"a cut entry continues under its message",
         {{1, conCampo}},
         {"  Campo: " + repetir("palabra ", 12),
          std::string(9, ' ') + repetir("palabra ", 5) + "fin"}},
        {"no blank and no colon: pieces of 110",
         {{0, sinBlancos}},
         {std::string(110, 'x'), std::string(110, 'x'), std::string(30, 'x')}},
        {"deep text without blanks leaves the indent alone on the first line",
         {{1, largoProfundo}},
         {"  ", "  " + std::string(108, 'y'), "  " + std::string(12, 'y')}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(F_ARBOL_ERRORES::LineasListado(c.nodos), c.lineas);
    }
}

// All nodes have the same depth and fit on one line, so no blank or continuation lines are added:
// 5000 nodes plus the notice make 5001.
TEST(ListadoArbolErrores, AtMostFiveThousandNodesThenTheTruncationLine) {
    std::vector<Nodo> nodos(6000, Nodo{0, "n"});
    const Lineas lineas = F_ARBOL_ERRORES::LineasListado(nodos);
    ASSERT_EQ(lineas.size(), 5001u);
    EXPECT_EQ(lineas.back(),
              "---------- Listado truncado por excesivo número de líneas -------------");
}

TEST(ListadoArbolErrores, EntryTexts) {
    EXPECT_EQ(F_ARBOL_ERRORES::TextoError("M", "F", "V"), "F: M 'V'");
    EXPECT_EQ(F_ARBOL_ERRORES::TextoError("M", "", "V"), "M 'V'");
    EXPECT_EQ(F_ARBOL_ERRORES::TextoError("", "F", ""), "F:");
    EXPECT_EQ(F_ARBOL_ERRORES::TextoError("", "", ""), "");
}

// Labels are padded on the left to six characters, so "Hora" gets two blanks and "Página" none.
// The model is passed with outer blanks to show that they are trimmed, and "e" stands for a
// language other than "C".
TEST(ListadoArbolErrores, PageHeaderInBothLanguages) {
    const Lineas cas =
        F_ARBOL_ERRORES::Cabeceras("17/12/2026", "05:30:00", "Lista", 2, 3, " 110 ", "C");
    ASSERT_EQ(cas.size(), 8u);
    EXPECT_EQ(cas[0], std::string(125, '_'));
    EXPECT_EQ(cas[1], std::string(125, ' '));
    EXPECT_EQ(cas[2], std::string(90, ' ') + " Fecha 17/12/2026");
    EXPECT_EQ(cas[3], std::string(5, ' ') + "Lista" + std::string(65, ' ') + std::string(15, ' ') +
                          "  Hora 05:30:00");
    EXPECT_EQ(cas[4], std::string(90, ' ') + "Página 2/3");
    EXPECT_EQ(cas[5], std::string(90, ' ') + "Modelo 110");
    const Lineas eus = F_ARBOL_ERRORES::Cabeceras("d", "h", "t", 1, 1, "111", "e");
    EXPECT_EQ(eus[2], std::string(90, ' ') + "  Data d");
    EXPECT_EQ(eus[3].substr(90), " Ordua h");
    EXPECT_EQ(eus[4], std::string(90, ' ') + " Orria 1/1");
    EXPECT_EQ(eus[5], std::string(90, ' ') + "Eredua 111");
}

// Gives the window tests a Qt application, two recording printers and a message table that
// outlives the windows pointing to it.
class VentanaArbol : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        korva::testing::sink();
        recording = &print::installRecordingPrinters({"Primera", "Segunda"});
    }
    void TearDown() override { print::installSystemPrinters(); }
    print::Recording* recording = nullptr;
    clsGesMSG mensajes;
};

// Follows entries from the error tree to the printed pages on both sides of the page limit.
TEST_F(VentanaArbol, ShowsGroupsAndEntriesAndPrintsPages) {
    struct Caso {
        int entradas;
        size_t paginas;
    };
    // One group line plus its entries: 78 lines fill one page, 79 need two.
    const Caso casos[] = {{77, 1}, {78, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entradas);
        // The recording is shared by the cases, so it is emptied for each one to find exactly one
        // document.
        recording->clear();
        clsArbolErrores a;
        // Set well above the 78 entries of the larger case, so the tree's own limit doesn't drop
        // any.
        a.lngNumeroMaximoErrores = 1000;
        a.AgregarGrupo("Declaración 1", "D1", "", true, "INFORMATIVO");
        for (int i = 0; i < c.entradas; ++i)
            a.booAgregarError("D1", "mal", "Campo", std::to_string(i));
        F_ARBOL_ERRORES frm;
        frm.objGestorMensajes = &mensajes;
        frm.colErrores = a.colErrores;
        frm.strModelo("110");
        frm.Load();
        EXPECT_EQ(frm.Arbol().NodeCount(), c.entradas + 1);
        EXPECT_EQ(frm.Arbol().Nodes(2).Text(), "Campo: mal '0'");
        EXPECT_EQ(frm.cboImpresoras().ListIndex(), 0);
        frm.cmdImprimir_Click();
        ASSERT_EQ(recording->documents().size(), 1u);
        const auto& doc = recording->documents()[0];
        ASSERT_EQ(doc.pages.size(), c.paginas);
        const auto textos = doc.pages.back().texts();
        // Text 4 is the header line with page and total; the first listing line follows the eight
        // header lines, at index 8.
        EXPECT_NE(textos[4].find("/" + std::to_string(c.paginas)), std::string::npos);
        EXPECT_EQ(doc.pages[0].texts()[8], "Declaración 1");
    }
}

TEST_F(VentanaArbol, PrintsOnThePrinterChosenInTheList) {
    clsArbolErrores a;
    a.AgregarGrupo("G", "G", "", true, "INFORMATIVO");
    a.booAgregarError("G", "x", "", "");
    F_ARBOL_ERRORES frm;
    frm.objGestorMensajes = &mensajes;
    frm.colErrores = a.colErrores;
    frm.Load();
    frm.cboImpresoras().setListIndex(1);
    frm.cmdImprimir_Click();
    ASSERT_EQ(recording->documents().size(), 1u);
    EXPECT_EQ(recording->documents()[0].deviceName, "Segunda");
    // Printing leaves the chosen printer selected, so the first one is put back.
    print::selectPrinter("Primera");
}

// The tree keeps two of the three entries. With the group and the closing notice that makes four
// nodes, the notice at the top level. The window doesn't read the limit from the tree: the caller
// passes it.
TEST_F(VentanaArbol, ACutTreeSaysSoAtTheEnd) {
    clsArbolErrores a;
    a.lngNumeroMaximoErrores = 2;
    a.AgregarGrupo("G", "G", "", true, "INFORMATIVO");
    for (int i = 0; i < 3; ++i) a.booAgregarError("G", "x", "", "");
    ASSERT_TRUE(a.booDemasiadosErrores);
    F_ARBOL_ERRORES frm;
    frm.objGestorMensajes = &mensajes;
    frm.colErrores = a.colErrores;
    frm.lngErroresDescartados(2);
    frm.Load();
    ASSERT_EQ(frm.Arbol().NodeCount(), 4);
    EXPECT_NE(frm.Arbol().Nodes(4).Text().find("(2)"), std::string::npos);
    EXPECT_EQ(frm.NodosArbol().back().intProfundidad, 0);
}

// The groups have no entries and no limit is passed, so each node counted is a group.
TEST_F(VentanaArbol, ShowsAtMostAThousandGroups) {
    clsArbolErrores a;
    for (int i = 0; i < 1200; ++i) a.AgregarGrupo("g", "G" + std::to_string(i), "", false, "GRUPO");
    F_ARBOL_ERRORES frm;
    frm.objGestorMensajes = &mensajes;
    frm.colErrores = a.colErrores;
    frm.Load();
    EXPECT_EQ(frm.Arbol().NodeCount(), 1000);
}

}  // namespace
}  // namespace korva

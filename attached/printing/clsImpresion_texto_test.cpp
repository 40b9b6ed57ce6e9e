// Cutting a document's texts into print lines and counting the annex sheets they need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attached/printing/clsImpresion.h"
#include "testing/support.h"

namespace korva::attached {
namespace {

using platform::Collection;

// Runs the cutter on an empty collection and copies the result into a vector, so that the cases
// can be compared whole; the collection counts from 1.
std::vector<std::string> lineas(const std::string& texto, int32_t ancho) {
    Collection col;
    clsImpresion::TextoAColeccion(col, texto, ancho);
    std::vector<std::string> out;
    for (int32_t i = 1; i <= col.Count(); ++i) out.push_back(col.Item(i).toString());
    return out;
}

// One text and width with the exact lines expected, including the spaces kept at their ends and
// the empty lines.
struct CorteCase {
    const char* nombre;
    const char* texto;
    int32_t ancho;
    std::vector<std::string> lineas;
};

const CorteCase kCortes[] = {
    {"a short text is one line", "hola", 10, {"HOLA"}},
    {"a line is cut at its last space, which it keeps", "uno dos tres", 8, {"UNO DOS ", "TRES"}},
    {"a word longer than the width is cut hard", "abcdefghij", 4, {"ABCD", "EFGH", "IJ"}},
    {"line breaks end lines", "uno\r\ndos", 10, {"UNO", "DOS"}},
    {"a full line before a break is still cut at its space",
     "aaa bbb\r\ncc",
     7,
     {"AAA ", "BBB", "CC"}},
    {"a full line without a space is followed by an empty line",
     "aaaaaaa\r\ncc",
     7,
     {"AAAAAAA", "", "CC"}},
    {"a closing CR LF gives one more, empty, line", "fin\r\n", 10, {"FIN", ""}},
    {"a closing lone CR does not", "fin\r", 10, {"FIN"}},
    {"letters go to the host set, counted as characters", "Peña Cía", 5, {"PEÑA ", "CIA"}},
};

// No case here may raise a box: hard cuts and empty lines are normal results, not errors.
TEST(clsImpresionTexto, CutsTextsIntoLines) {
    auto& box = korva::testing::sink();
    for (const auto& c : kCortes) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(lineas(c.texto, c.ancho), c.lineas);
    }
    EXPECT_TRUE(box.shown().empty());
}

TEST(clsImpresionTexto, AFieldWithoutWidthKeepsItsLinesWholeAndSaysSo) {
    auto& box = korva::testing::sink();
    // The 0 turns off cutting at spaces, so "uno dos" stays together, while the line break still
    // separates "tres".
    EXPECT_EQ(lineas("uno dos\r\ntres", 0), (std::vector<std::string>{"UNO DOS", "TRES"}));
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].title, "Texto a colección");
    // Emptied so that the count after the next call is that of the negative width alone.
    box.clear();
    EXPECT_EQ(lineas("x", -3), (std::vector<std::string>{"X"}));
    EXPECT_EQ(box.shown().size(), 1u);
}

// The aviso flag tells whether the case must raise a box.
struct HojasCase {
    int32_t lineas, porHoja;
    int16_t hojas;
    bool aviso;
};

// Covers a remainder, an exact division, no rows, a negative count and 0 rows a sheet. That last
// one is an error only when there are rows to place: 5 / 0 is reported, 0 / 0 is not.
TEST(clsImpresionTexto, CountsAnnexSheets) {
    const HojasCase kHojas[] = {{23, 10, 3, false}, {20, 10, 2, false}, {0, 10, 0, false},
                                {-1, 10, 0, false}, {1, 30, 1, false},  {5, 0, 0, true},
                                {0, 0, 0, false}};
    for (const auto& c : kHojas) {
        SCOPED_TRACE(std::to_string(c.lineas) + " / " + std::to_string(c.porHoja));
        // Taken again for each case, because the number of boxes is checked per case and the one
        // before may have raised one.
        auto& box = korva::testing::sink();
        // A value that no case expects, so a 0 proves that the method wrote it, also when it
        // returns early or fails.
        int16_t hojas = 99;
        clsImpresion::CalcularNumHojas(c.lineas, c.porHoja, hojas);
        EXPECT_EQ(hojas, c.hojas);
        ASSERT_EQ(box.shown().size(), c.aviso ? 1u : 0u);
        if (c.aviso) {
            EXPECT_EQ(box.shown()[0].title, "Calcular nº Hojas");
        }
    }
}

}  // namespace
}  // namespace korva::attached

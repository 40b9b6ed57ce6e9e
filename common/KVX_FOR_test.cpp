/*
 * Covers the splitting of a typed number without a given separator, and the reading of whole
 * numbers from database and screen text.
 */
#include "common/KVX_FOR.h"

#include <gtest/gtest.h>

#include "testing/support.h"

namespace korva {
namespace {

TEST(KVX_FOR, SplitsATypedNumberIntoSignAndDigits) {
    struct Caso {
        const char* texto;
        const char* signo;
        const char* entero;
        const char* decimal;
    };
    // A lone point is decimal, but repeated points are thousands: 1.234.567 has no fraction. After
    // the first comma the digits all belong to the fraction, and a minus inside the number is
    // ignored.
    const Caso casos[] = {
        {"  -1.234,56  ", "-", "1234", "56"},
        {"1.5", "", "1", "5"},
        {"1.234.567", "", "1234567", ""},
        {"+12,3,4", "+", "12", "34"},
        {"12-3", "", "123", ""},
        {",5", "", "", "5"},
        {"abc", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Preset to "x" to prove that each part is overwritten, even with empty text.
        std::string s = "x", e = "x", d = "x";
        KVX_FOR::voidTrocearNumero(c.texto, s, e, d);
        EXPECT_EQ(s, c.signo);
        EXPECT_EQ(e, c.entero);
        EXPECT_EQ(d, c.decimal);
    }
}

TEST(KVX_FOR, ReadsWholeNumbersWithTheCommaAsDecimalSeparator) {
    auto& box = korva::testing::sink();
    struct Caso {
        const char* texto;
        int32_t valor;
    };
    // Halves go to the even neighbour here: 2,5 gives 2 and 3,5 gives 4.
    const Caso casos[] = {{"", 0},    {"   ", 0}, {"abc", 0}, {" 42 ", 42},
                          {"2,5", 2}, {"3,5", 4}, {"-7", -7}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(KVX_FOR::lngBAS_VAL(c.texto), c.valor);
        EXPECT_EQ(KVX_FOR::lngPAN_VAL(c.texto), static_cast<double>(c.valor));
    }
    EXPECT_TRUE(box.shown().empty());
    // Beyond 32 bits the result is 0, with a box.
    EXPECT_EQ(KVX_FOR::lngBAS_VAL("99999999999"), 0);
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].title, "Funciones generales de conversión de formatos:lngBAS_VAL");
}

}  // namespace
}  // namespace korva

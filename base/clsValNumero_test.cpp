/*
 * Checks the number analysis from outside: a table compares the parts of each text with the
 * expected ones, and smaller tests cover the part values, thousands groups, a change of separators
 * and overflow. The table rows use a new object each, while the grouping and separator tests reuse
 * one to show that a later assignment replaces the earlier result. The overflow test also reads
 * the reported message through the testing sink.
 */
#include "base/clsValNumero.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/support.h"

namespace korva {
namespace {

// The expected values are what the getters return, not what the analysis holds inside. A rejected
// text therefore has empty parts and zero counts, even where digits were read before the bad
// character.
struct NumberCase {
    const char* input;
    const char* separators;
    bool valid;
    int error;
    const char* integer;  // strValor_Entero
    int integerCount;
    const char* decimals;  // strValor_Decimal
    int decimalCount;
    int leadingZeros;
    double value;
    const char* sign;
    bool negative;
    const char* decimalSeparator;
    bool zero;
};

// A blank separator means a valid number without one, and an empty separator means a rejected
// text. A lone minus is accepted as a negative zero with no integer digits, and a blank is
// accepted in front but not at the end.
const NumberCase kCases[] = {
    {"1234,56", ".,", true, 0, "1234", 4, "56", 2, 0, 1234.56, "", false, ",", false},
    {"-0012.50", ".,", true, 0, "12", 2, "50", 2, 2, -12.5, "-", true, ".", false},
    {"+7", ".,", true, 0, "7", 1, "", 0, 0, 7, "+", false, " ", false},
    {"000", ".,", true, 0, "0", 1, "", 0, 2, 0, "", false, " ", true},
    {"0.5", ".,", true, 0, "0", 1, "5", 1, 0, 0.5, "", false, ".", false},
    {"0.05", ".,", true, 0, "0", 1, "05", 2, 0, 0.05, "", false, ".", false},
    {"100", ".,", true, 0, "100", 3, "", 0, 0, 100, "", false, " ", false},
    {" 5", ".,", true, 0, "5", 1, "", 0, 0, 5, " ", false, " ", false},
    {"-", ".,", true, 0, "", 0, "", 0, 0, 0, "-", true, " ", true},
    {"12.", ".,", true, 0, "12", 2, "", 0, 0, 12, "", false, ".", false},
    {"12", ".,", true, 0, "12", 2, "", 0, 0, 12, "", false, " ", false},
    {"12x5", "", true, 0, "12", 2, "5", 1, 0, 12.5, "", false, "x", false},
    {".5", ".,", false, 1, "", 0, "", 0, 0, 0, "", false, "", false},
    {"a1", ".,", false, 1, "", 0, "", 0, 0, 0, "", false, "", false},
    {"5 ", ".,", false, 2, "", 0, "", 0, 0, 0, "", false, "", false},
    {"1,2", ".", false, 2, "", 0, "", 0, 0, 0, "", false, "", false},
    {"1.2.3", ".,", false, 3, "", 0, "", 0, 0, 0, "", false, "", false},
    {"", ".,", false, 0, "", 0, "", 0, 0, 0, "", false, "", false},
};

TEST(clsValNumero, AnalysesTheParts) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("[") + c.input + "] separators [" + c.separators + "]");
        clsValNumero v;
        // Set ahead of the text, so the text is analysed once, with the row's own separators.
        v.strSeparadores_Decimales_Validos(c.separators);
        v.strValor(c.input);
        EXPECT_EQ(v.booVal_Correcto(), c.valid);
        EXPECT_EQ(v.booFmt_Correcto(), c.valid);
        EXPECT_EQ(v.intError(), c.error);
        EXPECT_EQ(v.strValor_Entero(), c.integer);
        EXPECT_EQ(v.intNum_Enteros(), c.integerCount);
        EXPECT_EQ(v.strValor_Decimal(), c.decimals);
        EXPECT_EQ(v.intNum_Decimales(), c.decimalCount);
        EXPECT_EQ(v.intNum_Ceros_Izquierda(), c.leadingZeros);
        EXPECT_DOUBLE_EQ(v.dblValor_Numerico(), c.value);
        EXPECT_EQ(v.strSigno(), c.sign);
        // A typed blank is a sign of length one, so it counts here just like + and -.
        EXPECT_EQ(v.booTiene_Signo(), std::string(c.sign).size() == 1);
        EXPECT_EQ(v.booNegativo(), c.negative);
        EXPECT_EQ(v.booPositivo(), c.valid && !c.negative);
        EXPECT_EQ(v.strSeparador_Decimal(), c.decimalSeparator);
        EXPECT_EQ(v.booEs_Decimal(), c.valid && std::string(c.decimalSeparator) != " ");
        EXPECT_EQ(v.booEs_Cero(), c.zero);
        EXPECT_EQ(v.strValor(), c.input);
    }
}

TEST(clsValNumero, PartValues) {
    clsValNumero v;
    v.strValor("-0012.050");
    EXPECT_DOUBLE_EQ(v.dblValor_Entero(), 12);
    EXPECT_DOUBLE_EQ(v.dblValor_Decimal(), 50);  // 050 read as a whole number
    // Three decimal digits were typed, so 50 is divided by 1000 and added to 12 before the sign is
    // applied.
    EXPECT_DOUBLE_EQ(v.dblValor_Numerico(), -12.05);
}

TEST(clsValNumero, ThousandsGroups) {
    clsValNumero v;
    // Sign, leading zeros and decimals are all left out of the grouped text.
    v.strValor("-001234567,89");
    EXPECT_EQ(v.strEntero_con_miles(), "1.234.567");
    EXPECT_EQ(v.strEntero_con_miles(""), "1234567");
    // Only the first character of the given separator is used.
    EXPECT_EQ(v.strEntero_con_miles("ab"), "1a234a567");
    v.strValor("123");
    EXPECT_EQ(v.strEntero_con_miles(), "123");
    v.strValor("1234");
    EXPECT_EQ(v.strEntero_con_miles(" "), "1 234");
    v.strValor("x");
    EXPECT_EQ(v.strEntero_con_miles(), "");
}

TEST(clsValNumero, ChangingTheSeparatorsAnalysesAgain) {
    clsValNumero v;
    v.strValor("1.5");
    ASSERT_TRUE(v.booVal_Correcto());
    // The held 1.5 is analysed again without a new assignment, and its point is now a bad
    // character in the integer part.
    v.strSeparadores_Decimales_Validos(",");
    EXPECT_EQ(v.intError(), 2);
    EXPECT_FALSE(v.booVal_Correcto());
    v.strSeparadores_Decimales_Validos(".");
    EXPECT_TRUE(v.booVal_Correcto());
}

TEST(clsValNumero, DigitsBeyondADoubleAreReported) {
    auto& sink = testing::sink();
    clsValNumero v;
    // 400 nines lie beyond the largest double, roughly 1.8e308, so the conversion raises Overflow.
    v.strValor(std::string(400, '9'));
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 100);
    // One box only: Analizar handles the exception itself, so strValor does not report it a second
    // time.
    ASSERT_EQ(sink.shown().size(), 1u);
    EXPECT_EQ(sink.shown()[0].title, "Analizar");
    EXPECT_EQ(sink.shown()[0].text, "[6]:Overflow");
}

}  // namespace
}  // namespace korva

/*
 * Checks the database-side conversions through tables of inputs and expected results, plus single
 * calls for dates and failures. The fixture puts the shared decimal separator back to one setting
 * before each test and holds the sink that records message boxes. Tests that expect a box first
 * check that none has been shown, so the later count belongs to the one call under test.
 */
#include "common/FCC_BAS.h"

#include <gtest/gtest.h>

#include "common/FCC.h"
#include "platform/core/currency.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Currency;
using platform::Variant;

// Expected amounts are built as Currency values, so the comparison is exact and no floating-point
// rounding enters it.
Currency amount(const char* text) { return Currency::parse(text); }

class FCC_BAS : public ::testing::Test {
protected:
    // The separator is shared state that outlives a test; without this reset a test that changes
    // it could alter the results of the next one.
    void SetUp() override { FCC::EstablecerSeparadorDecimal(""); }
    platform::ui::ScriptedSink& boxes = testing::sink();
};

// The rows cover the last point as the decimal one, rounding away from zero (-0.5 without decimals
// gives -1) and the limit of four decimals: 1234.56789 loses its fifth digit and is not rounded up
// to 1234.5679.
TEST_F(FCC_BAS, DatabaseTextToAmount) {
    struct Case {
        const char* text;
        int16_t decimals;
        const char* expected;
    } cases[] = {
        {"1234.5", 2, "1234.5"},  {"", 2, "0"},         {" 7 ", 2, "7"},
        {"1.234.5", 2, "1234.5"}, {"2.345", 2, "2.35"}, {"1234.56789", 13, "1234.5678"},
        {"-0.5", 0, "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FCC::curBAS_MEM(c.text, c.decimals), amount(c.expected));
    }
    // The conversion does not depend on the screen separator.
    FCC::EstablecerSeparadorDecimal(".");
    EXPECT_EQ(FCC::curBAS_MEM("1234.5", 2), amount("1234.5"));
    EXPECT_EQ(FCC::strCurrencyMEM_BAS(amount("1234.5"), 2), "1234.50");
    FCC::EstablecerSeparadorDecimal("");
    EXPECT_TRUE(boxes.shown().empty());
}

// Only an exact zero becomes the empty text. The amount 0.004 is not zero, so it is written with
// its two decimals as "0.00".
TEST_F(FCC_BAS, AmountToDatabaseAndFileText) {
    struct Case {
        const char* value;
        int32_t decimals;
        const char* text;
    } cases[] = {
        {"0", 2, ""},         {"2.345", 2, "2.35"},      {"-2.345", 2, "-2.35"},
        {"12", 0, "12"},      {"0.5", 2, "0.50"},        {"1234.5", 2, "1234.50"},
        {"0.004", 2, "0.00"}, {"1.23456", 13, "1.2346"}, {"1234567.891", 2, "1234567.89"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FCC::strCurrencyMEM_BAS(amount(c.value), c.decimals), c.text);
        EXPECT_EQ(FCC::strCurrencyMEM_FIC(amount(c.value), c.decimals), c.text);
    }
}

TEST_F(FCC_BAS, DateRearrangementsAndDecimalPoint) {
    EXPECT_EQ(FCC::strFecha_ddmmaaaa_aaaammdd(" 25122008 "), "20081225");
    EXPECT_EQ(FCC::strFecha_ddmmaaaa_aaaammdd("2512200"), "");
    EXPECT_EQ(FCC::strFecha_ddmmaaaa_aaaammdd("25-12-2008"), "");
    // strQuitarPuntoDecimal takes a non-const reference, so it needs a named variable and cannot
    // be given a literal.
    std::string s = "1234.57";
    EXPECT_EQ(FCC::strQuitarPuntoDecimal(s), "123457");
    s = "";
    EXPECT_EQ(FCC::strQuitarPuntoDecimal(s), "");

    EXPECT_EQ(FCC::strFechaMEM_BAS("31/12/2008"), "2008-12-31");
    EXPECT_EQ(FCC::strFechaMEM_BAS("31-12-08"), "2008-12-31");
    EXPECT_EQ(FCC::strFechaMEM_BAS("31/02/2008"), "");
    EXPECT_EQ(FCC::strFechaMEM_BAS(""), "");
    EXPECT_EQ(FCC::strFechaBAS_MEM("2008-12-31"), "31-12-2008");
    EXPECT_EQ(FCC::strFechaBAS_MEM(" 2008/12/31 "), "31-12-2008");
    EXPECT_EQ(FCC::strFechaBAS_MEM("2008-1-31"), "");
    EXPECT_EQ(FCC::strFechaBAS_MEM("2008-02-31"), "");
}

TEST_F(FCC_BAS, DatabaseTextToMemory) {
    EXPECT_EQ(FCC::strStringBAS_MEM(" abcdef ", 3, "TXT"), "abc");
    EXPECT_EQ(FCC::strStringBAS_MEM(" abc def ", 4, "TXT"), "abc");
    EXPECT_EQ(FCC::strStringBAS_MEM(" abcdef ", 0, "TXT"), "abcdef");
    // The kind is compared trimmed and in any case, and the length of 4 is ignored for a date.
    EXPECT_EQ(FCC::strStringBAS_MEM("2008-12-31", 4, " fec "), "31-12-2008");

    struct Case {
        const char* text;
        // The pair 2.5 and 3.5 shows rounding half to even: both go to the even neighbour, 2 and
        // 4.
        int32_t value;
    } longs[] = {{" 12 ", 12}, {"12abc", 12}, {"", 0}, {"2.5", 2}, {"3.5", 4}, {"-7", -7}};
    for (const auto& c : longs) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FCC::lngBAS_MEM(c.text, 0), c.value);
    }
    EXPECT_EQ(FCC::lngBAS_MEM("12345", 3), 123);
    EXPECT_TRUE(boxes.shown().empty());
    // The value exceeds the 32-bit range, so the call must give 0 and show one box titled with the
    // operation's name.
    EXPECT_EQ(FCC::lngBAS_MEM("99999999999", 0), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "(long) BAS -> MEM");

    EXPECT_TRUE(FCC::booBAS_MEM("s "));
    EXPECT_TRUE(FCC::booBAS_MEM("S"));
    EXPECT_FALSE(FCC::booBAS_MEM("SI"));
    EXPECT_FALSE(FCC::booBAS_MEM(""));
}

TEST_F(FCC_BAS, MemoryValueToDatabaseText) {
    struct Case {
        const char* what;
        // The type held here decides which conversion runs, and num changes meaning with it:
        // decimals for an amount, the longest length for a text.
        Variant value;
        int32_t num;
        const char* text;
    } cases[] = {
        {"zero whole", int32_t{0}, 0, ""},
        {"negative whole", int32_t{-7}, 9, "-7"},
        {"zero amount", Currency(), 13, ""},
        {"amount with four decimals", amount("1234.5678"), 13, "1234.5678"},
        {"amount with two decimals", amount("1234.5678"), 2, "1234.57"},
        {"text trimmed", std::string("  O'Neil  "), 0, "O'Neil"},
        {"text cut", std::string("abcdef"), 3, "abc"},
        {"blank text", std::string("   "), 5, ""},
        {"false", false, 0, "N"},
        {"true", true, 0, "S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FCC::strMEM_BAS(c.value, c.num), c.text);
    }
    EXPECT_TRUE(boxes.shown().empty());
    // An Empty value has no conversion, so the result is "" and the box carries type number 0.
    EXPECT_EQ(FCC::strMEM_BAS(Variant(), 0), "");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Variable de tipo no tratable '0'");
}

}  // namespace
}  // namespace korva

/*
 * Fixes the behaviour of the conversions through tables of inputs and expected results, with
 * SCOPED_TRACE naming the row that failed. The rounding tables run both roundings on the same
 * input, so that a row shows where they part. Other cases sit right at the limits where the code
 * changes its path or raises an overflow. Expected amounts are built with Currency::parse, so
 * those tests rest on parsing as well.
 */
#include "platform/core/convert.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/runtime_error.h"

namespace korva::platform {
namespace {

TEST(Convert, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // The rows cover the ways a number can end: a second point, a comma, a letter, or an exponent
    // without digits, which falls back to the number before it. "&HFFFFFFFF" is 4294967295, above
    // the signed 32-bit range, so 4294967296 is taken off and -1 remains.
    const Case cases[] = {
        {"123", 123},   {"  12 34 ", 1234}, {"-1.5abc", -1.5}, {"- 7", -7}, {"+8", 8},
        {"1.2.3", 1.2}, {".5", 0.5},        {"1,5", 1},        {"abc", 0},  {"", 0},
        {"-", 0},       {"1e3", 1000},      {"2D2", 200},      {"1e", 1},   {"&H1F", 31},
        {"&o17", 15},   {"&HFFFFFFFF", -1}, {"\t\n42", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Val(c.text), c.value);
    }
}

TEST(Convert, NumericTexts) {
    for (const char* yes : {"1", " -2.5 ", "+3e4", "0.", ".5"})
        EXPECT_TRUE(isNumericText(yes)) << yes;
    // Val finds a leading number in several of these, such as 1 in "1,5" and 12 in "12a"; here the
    // whole text has to fit.
    for (const char* no : {"", "-", "1e", "1,5", "12a", "1.2.3", "&H10"})
        EXPECT_FALSE(isNumericText(no)) << no;
}

TEST(Convert, BothRoundingsOfDoubles) {
    struct Case {
        double value;
        int decimals;
        double even, away;
    };
    // 999999999.4 lies just under the 1e9 limit of the direct path and 1e9 + 0.5 just over it, so
    // both sides of that switch are run.
    const Case cases[] = {
        {2.5, 0, 2, 3},
        {3.5, 0, 4, 4},
        {-2.5, 0, -2, -3},
        {-3.5, 0, -4, -4},
        {2.4, 0, 2, 2},
        {0.125, 2, 0.12, 0.13},
        {2.675, 2, 2.68, 2.68},  // judged as written, not as stored (2.67499...)
        {1.005, 2, 1.0, 1.01},
        {-0.5, 0, -0.0, -1},
        {1234.5678, 3, 1234.568, 1234.568},
        // Near a half, the text of 15 digits judges; further off, the value itself.
        {2.4999999, 0, 2, 2},
        {2.5000001, 0, 3, 3},
        {std::nextafter(2.5, 0.0), 0, 2, 3},  // just below 2.5, written as 2.5
        {std::nextafter(-6.5, -7.0), 0, -6, -7},
        {4995.0 / 15, 0, 333, 333},
        {100000000.5, 0, 100000000, 100000001},
        {999999999.4, 0, 999999999, 999999999},
        {1e9 + 0.5, 0, 1e9, 1e9 + 1},
        // Past 2^52 nothing is left to round: the value stays exactly.
        {4503599627370497.0, 0, 4503599627370497.0, 4503599627370497.0},
        {1234567890123456789.0, 2, 1234567890123456789.0, 1234567890123456789.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // EXPECT_DOUBLE_EQ allows a few units in the last place and takes 0.0 and -0.0 as equal,
        // so the row for -0.5 does not test the sign of its zero.
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.even);
        EXPECT_DOUBLE_EQ(roundHalfAway(c.value, c.decimals), c.away);
    }
}

TEST(Convert, BothRoundingsOfAmounts) {
    struct Case {
        const char* value;
        int decimals;
        const char* even;
        const char* away;
    };
    // Amounts hold these decimals exactly, so 2.345 is a true half and the two roundings must
    // differ, while 2.3449 is below it and they agree. The rows with 7 and -1 decimals cover the
    // counts outside 0 to 4.
    const Case cases[] = {
        {"2.345", 2, "2.34", "2.35"},
        {"-2.345", 2, "-2.34", "-2.35"},
        {"2.355", 2, "2.36", "2.36"},
        {"0.5", 0, "0", "1"},
        {"1.5", 0, "2", "2"},
        {"2.3449", 2, "2.34", "2.34"},
        {"1.2345", 4, "1.2345", "1.2345"},
        {"1.2345", 7, "1.2345", "1.2345"},
        {"7.5", -1, "8", "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Currency v = Currency::parse(c.value);
        EXPECT_EQ(roundHalfEven(v, c.decimals), Currency::parse(c.even));
        EXPECT_EQ(roundHalfAway(v, c.decimals), Currency::parse(c.away));
    }
    // The raw value ends in 5807, more than half of the 10000 that make one unit, so rounding up
    // would pass the largest int64_t.
    EXPECT_THROW(roundHalfAway(Currency::fromRaw(INT64_MAX), 0), RuntimeError);
}

TEST(Convert, WholeNumbersRoundHalfToEven) {
    struct Case {
        double value;
        int32_t expected;
    };
    // The rows at the limits show that the range applies to the rounded value: 2147483647.4 is
    // above the largest int32_t but rounds back to it.
    const Case cases[] = {{2.5, 2},
                          {3.5, 4},
                          {-2.5, -2},
                          {-1.5, -2},
                          {0.49999, 0},
                          {2147483647.4, 2147483647},
                          {-2147483648.0, INT32_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toLong(c.value), c.expected);
    }
    // The first two round to 2147483648 and -2147483649, one step outside the range on either
    // side; the other two are stopped by the check for finite values.
    for (double over : {2147483647.5, -2147483648.6, double(INFINITY), double(NAN)}) {
        SCOPED_TRACE(over);
        // Caught by hand rather than with EXPECT_THROW because the error number is checked too.
        try {
            toLong(over);
            ADD_FAILURE() << "no overflow";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::Overflow);
        }
    }
    // Both are halves: 32766.5 goes down to the even 32766, while 32767.5 goes up to 32768, which
    // no longer fits.
    EXPECT_EQ(toInteger(32766.5), 32766);
    EXPECT_THROW(toInteger(32767.5), RuntimeError);
    EXPECT_EQ(fix(-2.7), -2);
}

TEST(Convert, NumbersAsText) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.1 + 0.2 is stored as 0.30000000000000004, and 15 digits bring it back to "0.3". 1e15 is
    // the first magnitude written with an exponent.
    const Case cases[] = {{0, "0"},
                          {1.5, "1.5"},
                          {-0.25, "-0.25"},
                          {1e15, "1E+15"},
                          {123456789012345.0, "123456789012345"},
                          {0.1 + 0.2, "0.3"},
                          {1.5e-7, "1.5E-07"},
                          {100, "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberToString(c.value), c.text);
    }
}

TEST(Convert, FormatPatterns) {
    struct Case {
        double value;
        const char* pattern;
        char dec, group;
        const char* expected;
    };
    const Case cases[] = {
        {1234567.891, "#,##0.00", ',', '.', "1.234.567,89"},
        {1234.5, "#,##0.00", '.', ',', "1,234.50"},
        {-1234.5, "#,##0.00", ',', '.', "-1.234,50"},
        {0.5, "0", '.', ',', "1"},  // half away from zero
        {-0.5, "0", '.', ',', "-1"},
        {-0.004, "0.00", '.', ',', "0.00"},  // no sign on a zero
        {0, "#", '.', ',', ""},
        {0.5, "#.##", '.', ',', ".5"},
        {7, "000", '.', ',', "007"},
        {12, "0 €", ',', '.', "12 €"},  // literal text kept
        {1234.5, "#,##0.00 €", ',', '.', "1.234,50 €"},
        {12.3, "0.0#", '.', ',', "12.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        EXPECT_EQ(formatNumber(c.value, c.pattern, c.dec, c.group), c.expected);
    }
    // The largest amount there is. It has 19 digits, more than a double can carry, so it comes out
    // whole only because amounts are formatted without passing through one.
    EXPECT_EQ(formatNumber(Currency::parse("922337203685477.5807"), "#,##0.0000", ',', '.'),
              "922.337.203.685.477,5807");
    EXPECT_EQ(formatNumber(Currency::parse("-2.345"), "0.00", ',', '.'), "-2,35");
    EXPECT_EQ(formatNumber(Currency::parse("0.004"), "0.00"), "0.00");
}

TEST(Convert, FormatDates) {
    // Day, month, hour, minute and second all have one digit, so a missing or unwanted leading
    // zero shows, and all but one differ, so most mix-ups of fields show as well.
    Date d = Date::fromParts(2008, 5, 1, 9, 7, 3);
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"dd-mm-yyyy", "01-05-2008"},
        {"d/m/yy", "1/5/08"},
        {"hh:mm:ss", "09:07:03"},
        {"h:n:s", "9:7:3"},
        {"yyyymmdd", "20080501"},
        {"DD/MM/YYYY", "01/05/2008"},
        {"hh:nn", "09:07"},
        {"hh dd/mm", "09 01/05"},  // months after the day
        {"yyyy-mm-dd hh:mm", "2008-05-01 09:07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(formatDate(d, c.pattern), c.expected);
    }
}

TEST(Convert, ZeroPadding) {
    EXPECT_EQ(zeroPad(7, 3), "007");
    EXPECT_EQ(zeroPad(12345, 3), "12345");
    EXPECT_EQ(zeroPad(-7, 3), "-007");
    // The magnitude of this value does not fit in int64_t, so it tests the unsigned negation.
    EXPECT_EQ(zeroPad(INT64_MIN, 1), "-9223372036854775808");
}

}  // namespace
}  // namespace korva::platform

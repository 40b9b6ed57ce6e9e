/*
 * Checks Currency's conversions, arithmetic and range limits, mostly against raw counts of
 * ten-thousandths, so that a rounding slip of a single unit shows. Tables drive the reading and
 * writing of texts. The arithmetic test builds many of its operands with parse, so a fault in
 * parsing can surface there too. Failures are compared by error code through failureOf, which
 * tells a malformed text from a number that does not fit.
 */
#include "platform/core/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/runtime/runtime_error.h"
#include "testing/support.h"

namespace korva::platform {
namespace {

using korva::testing::failureOf;

TEST(Currency, ParsesPlainDecimalTexts) {
    struct Case {
        const char* text;
        int64_t raw;
    };
    const Case cases[] = {
        {"0", 0},
        {"1234.5678", 12345678},
        {"-0.0001", -1},
        {" +12 ", 120000},
        {".5", 5000},
        {"7.", 70000},
        {"1.23455", 12346},   // half to even at the fourth decimal: 5 after an odd digit
        {"1.23445", 12344},   // ... after an even one
        {"1.234451", 12345},  // more than a half
        {"-1.23455", -12346},
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Currency::parse(c.text).raw(), c.raw);
    }
    for (const char* bad : {"", "-", "1,5", "1e3", "12a", "1.2.3"})
        EXPECT_EQ(failureOf([&] { Currency::parse(bad); }), err::TypeMismatch) << bad;
    // One unit past INT64_MAX: the same digits are accepted with a minus sign, because the
    // negative range reaches one unit further.
    EXPECT_EQ(failureOf([] { Currency::parse("922337203685477.5808"); }), err::Overflow);
    EXPECT_EQ(failureOf([] { Currency::parse("99999999999999999999999999"); }), err::Overflow);
}

TEST(Currency, WritesDigitsWithoutTrailingZeros) {
    struct Case {
        int64_t raw;
        const char* text;
        const char* fixed4;
    };
    // INT64_MIN has no positive counterpart in 64 bits, so its row catches a writer that negates
    // the raw value before taking its digits.
    const Case cases[] = {
        {0, "0", "0.0000"},
        {15000, "1.5", "1.5000"},
        {-1, "-0.0001", "-0.0001"},
        {-12345678, "-1234.5678", "-1234.5678"},
        {INT64_MIN, "-922337203685477.5808", "-922337203685477.5808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Currency::fromRaw(c.raw).toString(), c.text);
        EXPECT_EQ(Currency::fromRaw(c.raw).toFixed4(), c.fixed4);
    }
}

TEST(Currency, ArithmeticIsExactAndChecked) {
    Currency a = Currency::parse("0.1"), b = Currency::parse("0.2");
    EXPECT_EQ(a + b, Currency::parse("0.3"));
    EXPECT_EQ(a - b, Currency::parse("-0.1"));
    EXPECT_EQ(Currency::parse("1.5") * Currency::parse("1.5"), Currency::parse("2.25"));
    // The product's fifth decimal rounds half to even.
    EXPECT_EQ(Currency::parse("0.0005") * Currency::parse("0.5"), Currency::parse("0.0002"));
    // In raw units 15 * 5000 / 10000 is 7.5, which goes up to the even 8; the line before has 2.5,
    // which goes down to 2.
    EXPECT_EQ(Currency::parse("0.0015") * Currency::parse("0.5"), Currency::parse("0.0008"));
    EXPECT_EQ(Currency::parse("2.5") * int64_t(3), Currency::parse("7.5"));
    EXPECT_LT(Currency::parse("-1"), Currency());
    Currency x = Currency::fromLong(10);
    x += Currency::fromLong(5);
    x -= Currency::parse("0.5");
    EXPECT_EQ(x, Currency::parse("14.5"));

    Currency max = Currency::fromRaw(INT64_MAX), min = Currency::fromRaw(INT64_MIN);
    EXPECT_EQ(failureOf([&] { (void)(max + Currency::fromRaw(1)); }), err::Overflow);
    EXPECT_EQ(failureOf([&] { (void)(min - Currency::fromRaw(1)); }), err::Overflow);
    // The negated minimum would be one unit above INT64_MAX.
    EXPECT_EQ(failureOf([&] { (void)-min; }), err::Overflow);
    EXPECT_EQ(failureOf([&] { (void)(max * int64_t(2)); }), err::Overflow);
    // The largest whole amount is 922337203685477; one more, scaled by 10,000, passes INT64_MAX.
    EXPECT_EQ(failureOf([] { Currency::fromLong(922337203685478); }), err::Overflow);
}

TEST(Currency, FromDoubleRoundsHalfToEven) {
    EXPECT_EQ(Currency::fromDouble(1.25).raw(), 12500);
    // Half a ten-thousandth lies midway between raw 0 and 1 and goes to the even 0.
    EXPECT_EQ(Currency::fromDouble(0.00005).raw(), 0);
    EXPECT_EQ(Currency::fromDouble(-2.5).toDouble(), -2.5);
    EXPECT_EQ(failureOf([] { Currency::fromDouble(1e15); }), err::Overflow);
    // NaN has no nearest amount and is reported with the same code as a value out of range.
    EXPECT_EQ(failureOf([] { Currency::fromDouble(NAN); }), err::Overflow);
}

}  // namespace
}  // namespace korva::platform

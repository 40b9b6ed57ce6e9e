/*
 * Checks Variant's conversions, failure numbers, date reading and equality, mostly through tables
 * of cases run in a loop. Each loop names its current row with SCOPED_TRACE, so a failed check
 * shows which case it came from. Failures are checked by passing a callable to failureOf and
 * comparing the number it returns.
 */
#include "platform/core/variant.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/collection.h"
#include "platform/runtime/runtime_error.h"
#include "testing/support.h"

namespace korva::platform {
namespace {

using korva::testing::failureOf;

// Each row goes through every check in the loop, so its value must be convertible to all the kinds
// listed and count as numeric.
TEST(Variant, ConvertsAsTheRunTimeDoes) {
    struct Case {
        Variant value;
        const char* text;
        int32_t asLong;
        double asDouble;
        const char* asCurrency;
        bool asBool;
    };
    // The rows 2.5 and 3.5 together pin rounding half to even: they give 2 and 4, where rounding
    // half up would give 3 and 4. The text "1.23456" shows rounding at the fourth decimal of a
    // currency.
    const Case cases[] = {
        {Variant(), "", 0, 0, "0", false},
        {Variant(true), "True", -1, -1, "-1", true},
        {Variant(int16_t(-7)), "-7", -7, -7, "-7", true},
        {Variant(int32_t(100000)), "100000", 100000, 100000, "100000", true},
        {Variant(2.5), "2.5", 2, 2.5, "2.5", true},
        {Variant(3.5), "3.5", 4, 3.5, "3.5", true},
        {Variant(Currency::parse("-1.5")), "-1.5", -2, -1.5, "-1.5", true},
        {Variant(" 12.5 "), " 12.5 ", 12, 12.5, "12.5", true},
        {Variant("1.23456"), "1.23456", 1, 1.23456, "1.2346", true},
        {Variant("1e3"), "1e3", 1000, 1000, "1000", true},
        {Variant("0"), "0", 0, 0, "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.toString(), c.text);
        EXPECT_EQ(c.value.toLong(), c.asLong);
        EXPECT_DOUBLE_EQ(c.value.toDouble(), c.asDouble);
        EXPECT_EQ(c.value.toCurrency(), Currency::parse(c.asCurrency));
        EXPECT_EQ(c.value.toBool(), c.asBool);
        EXPECT_TRUE(c.value.isNumeric());
    }
    EXPECT_TRUE(Variant("verdadero").toBool());
    EXPECT_FALSE(Variant(" FALSE ").toBool());
}

TEST(Variant, FailuresAreTheRunTimeNumbers) {
    struct Case {
        const char* what;
        std::function<void()> action;
        int32_t number;
    };
    // The value 40000 fits a Long but exceeds the Integer limit of 32767, and 3e9 exceeds the Long
    // limit of 2147483647. A null shared_ptr still makes the variant an Object, hence
    // ObjectVariableNotSet and not ObjectRequired.
    const Case cases[] = {
        {"text to number", [] { Variant("abc").toLong(); }, err::TypeMismatch},
        {"empty text to flag", [] { Variant("").toBool(); }, err::TypeMismatch},
        {"null to text", [] { Variant::null().toString(); }, err::InvalidUseOfNull},
        {"null to number", [] { Variant::null().toDouble(); }, err::InvalidUseOfNull},
        {"null to date", [] { Variant::null().toDate(); }, err::InvalidUseOfNull},
        {"long overflow", [] { Variant(3e9).toLong(); }, err::Overflow},
        {"integer overflow", [] { Variant(int32_t(40000)).toInteger(); }, err::Overflow},
        {"no object", [] { Variant(1.0).toObject(); }, err::ObjectRequired},
        {"empty object", [] { Variant(std::shared_ptr<Object>()).toObject(); },
         err::ObjectVariableNotSet},
        {"object to text", [] { Variant(Collection::make()).toString(); }, err::TypeMismatch},
        {"bad date text", [] { Variant("31/02/2008").toDate(); }, err::TypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failureOf(c.action), c.number);
    }
}

TEST(Variant, DatesFromTexts) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The years 29 and 30 sit on either side of the two-digit century split. A time alone must
    // print without a date.
    const Case cases[] = {
        {"01/05/2008", "01/05/2008"}, {"1-5-8", "01/05/2008"},
        {"1.5.29", "01/05/2029"},     {"1/5/30", "01/05/1930"},
        {"2008-05-01", "01/05/2008"}, {"01/05/2008 10:20", "01/05/2008 10:20:00"},
        {"10:20:30", "10:20:30"},     {"29/02/2008", "29/02/2008"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Variant(c.text).toDate().toString(), c.expected);
    }
    // Serial 39569 stands for 1 May 2008; the conversion is checked in both directions.
    EXPECT_EQ(Variant(39569.0).toDate(), Date::fromParts(2008, 5, 1));
    EXPECT_EQ(Variant(Date::fromParts(2008, 5, 1)).toDouble(), 39569.0);
}

TEST(Variant, EqualityByFamily) {
    EXPECT_TRUE(Variant("abc") == Variant("abc"));
    EXPECT_FALSE(Variant("abc") == Variant("ABC"));  // texts compare by their bytes
    EXPECT_TRUE(Variant("12") == Variant(int32_t(12)));
    // A non-numeric text compared with a number is simply unequal; no TypeMismatch is raised.
    EXPECT_FALSE(Variant("x") == Variant(int32_t(0)));
    EXPECT_TRUE(Variant() == Variant(""));
    EXPECT_TRUE(Variant() == Variant(int32_t(0)));
    EXPECT_FALSE(Variant::null() == Variant::null());
    EXPECT_TRUE(Variant(Currency::parse("1.5")) == Variant(1.5));
    // Equality of objects is identity: two variants sharing one collection are equal, two
    // separately made collections are not.
    auto c = Collection::make();
    EXPECT_TRUE(Variant(c) == Variant(c));
    EXPECT_FALSE(Variant(c) == Variant(Collection::make()));
    EXPECT_EQ(Variant(c).type(), VarType::Object);
    EXPECT_EQ(Variant(int16_t(1)).type(), VarType::Integer);
    // objectPtr points into the variant, so the variant needs a name to outlive the checks below.
    // ASSERT_NE ends the test before a null pointer could be dereferenced.
    const Variant conColeccion(c);
    ASSERT_NE(conColeccion.objectPtr(), nullptr);
    EXPECT_EQ(conColeccion.objectPtr()->get(), c.get());
    EXPECT_EQ(Variant("abc").objectPtr(), nullptr);
}

}  // namespace
}  // namespace korva::platform

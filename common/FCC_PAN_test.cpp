/*
 * Checks the screen conversions in both directions, with one table of values to show and another
 * of texts to read. The display table runs through strMEM_PAN and the reading table through
 * varPAN_MEM, so the choice by type is tested along with each conversion. Both tables expect no
 * message box at all; types that cannot be handled have tests of their own, which check the box
 * text. The last tests call the point and amount helpers directly.
 */
#include "common/FCC_PAN.h"

#include <gtest/gtest.h>

#include "common/FCC.h"
#include "platform/core/currency.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Currency;
using platform::Variant;
using platform::VarType;

// Takes "." as the decimal point whatever the screen separator is, so the expected values do not
// depend on the setting under test.
Currency amount(const char* text) { return Currency::parse(text); }

class FCC_PAN : public ::testing::Test {
protected:
    // The decimal separator is shared by all conversions, so each test starts by putting it back
    // to the same setting.
    void SetUp() override { FCC::EstablecerSeparadorDecimal(""); }
    platform::ui::ScriptedSink& boxes = testing::sink();
};

// strMEM_PAN as the screen bindings call it: value, length, decimals, show zero, code,
// thousands, generic kind, zeros on the left, zeros on the right.
struct ShowCase {
    // A label for the failure trace, needed because many rows differ only in their flags.
    const char* what;
    Variant value;
    int32_t length, decimals;
    bool showZero, code, thousands;
    const char* kind;
    // With both set, the left side is expected to win: the code 5 with length 3 gives "005", not
    // "500".
    bool zerosLeft, zerosRight;
    const char* shown;
};

// Several rows pair up to isolate one setting. The value -7 is "007" as a code and "-7" without
// it, and a zero shown with length 3 and right-hand zeros is "000". "4A" stays unfilled because a
// code must be digits only, and "010208" of kind FECHA is treated as a date although the code flag
// is set.
TEST_F(FCC_PAN, ShowsMemoryValuesOnScreen) {
    const ShowCase cases[] = {
        {"amount grouped", amount("1234.5"), 0, 2, false, false, true, "", false, false,
         "1.234,50"},
        {"zero amount", Currency(), 0, 2, false, false, true, "", false, false, ""},
        {"zero amount shown", Currency(), 0, 2, true, false, true, "", false, false, "0,00"},
        {"half away from zero", amount("-0.005"), 0, 2, false, false, false, "", false, false,
         "-0,01"},
        {"code zeros left", int32_t{5}, 3, 0, false, true, false, "", true, false, "005"},
        {"code zeros right", int32_t{5}, 3, 0, false, true, false, "", false, true, "500"},
        {"code zeros both", int32_t{5}, 3, 0, false, true, false, "", true, true, "005"},
        {"code drops sign", int32_t{-7}, 3, 0, false, true, false, "", true, false, "007"},
        {"signed without code", int32_t{-7}, 3, 0, false, false, false, "", true, false, "-7"},
        {"code cut", int32_t{123456}, 4, 0, false, true, false, "", false, false, "1234"},
        {"code cut zeros left", int32_t{123456}, 4, 0, false, true, false, "", true, false, "1234"},
        {"whole grouped", int32_t{1234567}, 0, 0, false, false, true, "", false, false,
         "1.234.567"},
        {"zero whole", int32_t{0}, 3, 0, false, true, false, "", true, false, ""},
        {"zero whole shown", int32_t{0}, 3, 0, true, true, false, "", false, true, "000"},
        {"text code zeros left", std::string("42"), 5, 0, false, true, false, "", true, false,
         "00042"},
        {"text code zeros right", std::string("42"), 5, 0, false, true, false, "", false, true,
         "42000"},
        {"text not all digits", std::string("4A"), 5, 0, false, true, false, "", true, false, "4A"},
        {"empty text", std::string(""), 5, 0, false, true, false, "", true, false, ""},
        {"text cut to length", std::string("abcdefghijk"), 10, 0, false, false, false, "", false,
         false, "abcdefghij"},
        {"text whole without length", std::string("abcdefghijk"), 0, 0, false, false, false, "",
         false, false, "abcdefghijk"},
        {"date normalised", std::string("1/2/08"), 10, 0, false, false, false, "FECHA", false,
         false, "01-02-2008"},
        {"date not filled as a code", std::string("010208"), 10, 0, false, true, false, "FECHA",
         true, false, "01-02-2008"},
        {"flag", true, 0, 0, false, false, false, "", false, false, "S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FCC::strMEM_PAN(c.value, c.length, c.decimals, c.showZero, c.code, c.thousands,
                                  c.kind, c.zerosLeft, c.zerosRight),
                  c.shown);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

// Empty and Double have no display, so each call gives "" and adds one box with its type number,
// in the order of the calls.
TEST_F(FCC_PAN, UnhandledValueTypeShowsItsNumber) {
    EXPECT_EQ(FCC::strMEM_PAN(Variant(), 5, 0, false, false, false, "", false, false), "");
    EXPECT_EQ(FCC::strMEM_PAN(Variant(1.5), 5, 0, false, false, false, "", false, false), "");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "Variable de tipo no tratable '0'");
    EXPECT_EQ(boxes.shown()[1].text, "Variable de tipo no tratable '5'");
    // The mask keeps only the icon bits of the style, so the check does not depend on which
    // buttons the box has.
    EXPECT_EQ(boxes.shown()[0].style & 0x70, platform::ui::vbInformation);
}

// varPAN_MEM: screen text, memory type, length, decimals, generic kind, point as decimal
// mark, sign allowed.
struct ReadCase {
    const char* what;
    const char* typed;
    // Matched in any case, as the "lng" row shows.
    const char* type;
    int32_t length, decimals;
    const char* kind;
    bool point;
    bool signAllowed;
    Variant expected;
    // The caller's own text after the call. It differs from what was typed where blanks are
    // trimmed or a point becomes a comma, and it keeps a refused sign: "-3,456" stays although the
    // amount is 0.
    const char* textAfter;
};

// The two "12.5" rows differ only in the point setting and read as 12.5 and 125. The text "abc" of
// kind FECHA gives an empty String without a box, and "9:5" of kind HORA is completed to
// "09:05:00".
TEST_F(FCC_PAN, ReadsScreenTextsIntoMemory) {
    const ReadCase cases[] = {
        {"grouped amount", " 1.234,56 ", "CUR", 0, 2, "", false, true, amount("1234.56"),
         "1.234,56"},
        {"point accepted", "12.5", "CUR", 0, 2, "", true, true, amount("12.5"), "12,5"},
        {"point as grouping", "12.5", "CUR", 0, 2, "", false, true, amount("125"), "12.5"},
        {"signed amount", "-3,456", "CUR", 0, 2, "", false, true, amount("-3.46"), "-3,456"},
        {"sign refused", "-3,456", "CUR", 0, 2, "", false, false, Currency(), "-3,456"},
        {"empty amount", "", "CUR", 0, 2, "", false, true, Currency(), ""},
        {"whole number", "12", "lng", 0, 0, "", false, true, int32_t{12}, "12"},
        {"whole without sign", "-12", "LNG", 0, 0, "", false, false, int32_t{0}, "-12"},
        {"flag S", "S", "BOO", 0, 0, "", false, true, true, "S"},
        {"flag N", "N", "BOO", 0, 0, "", false, true, false, "N"},
        {"flag empty", "", "BOO", 0, 0, "", false, true, false, ""},
        {"date", "1/2/08", "STR", 10, 0, "FECHA", false, true, std::string("01-02-2008"), "1/2/08"},
        {"date digits", "010208", "STR", 10, 0, "FECHA", false, true, std::string("01-02-2008"),
         "010208"},
        {"no date", "abc", "STR", 10, 0, "FECHA", false, true, std::string(""), "abc"},
        {"time", "9:5", "STR", 8, 0, "HORA", false, true, std::string("09:05:00"), "9:5"},
        {"text cut", " abcdef ", "STR", 3, 0, "", false, true, std::string("abc"), "abcdef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each row, because the call rewrites the text it is given.
        std::string typed = c.typed;
        Variant v = FCC::varPAN_MEM(typed, c.type, c.length, c.decimals, c.kind, c.point,
                                    Currency::fromLong(c.signAllowed ? -1 : 0));
        // The type is checked on its own so that a zero of the wrong kind, such as a Long in place
        // of a Currency, is reported clearly.
        EXPECT_EQ(v.type(), c.expected.type());
        EXPECT_TRUE(v == c.expected) << v.toString();
        EXPECT_EQ(typed, c.textAfter);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(FCC_PAN, UnknownMemoryTypeKeepsTheText) {
    std::string typed = " x ";
    // "FEC" is a kind known to strStringBAS_MEM but not a memory type here. The message therefore
    // shows the name as given, not a type number.
    Variant v = FCC::varPAN_MEM(typed, "FEC", 0, 0, "", false, Currency::fromLong(-1));
    EXPECT_EQ(v.type(), VarType::String);
    EXPECT_EQ(v.toString(), "x");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Variable de tipo no tratable 'FEC'");
}

// Only a single point without a comma changes; with several points, or a comma already present,
// the points are grouping.
TEST_F(FCC_PAN, PointToComma) {
    EXPECT_EQ(FCC::strPuntoAComa("12.5"), "12,5");
    EXPECT_EQ(FCC::strPuntoAComa("1.234.567"), "1.234.567");
    EXPECT_EQ(FCC::strPuntoAComa("1.234,5"), "1.234,5");
    EXPECT_EQ(FCC::strPuntoAComa("125"), "125");
}

TEST_F(FCC_PAN, AmountFromScreenRoundsHalfAwayFromZero) {
    EXPECT_EQ(FCC::curPAN_MEM("", 2), Currency());
    EXPECT_EQ(FCC::curPAN_MEM("2,345", 2), amount("2.35"));
    EXPECT_EQ(FCC::curPAN_MEM("-2,345", 2), amount("-2.35"));
    // Asking for nine decimals does not bring back the fifth digit, which is dropped before
    // rounding; rounding it would have given 1.2346.
    EXPECT_EQ(FCC::curPAN_MEM("1,23456", 9), amount("1.2345"));
    EXPECT_EQ(FCC::strBooleanMEM_PAN(false), "N");
}

}  // namespace
}  // namespace korva

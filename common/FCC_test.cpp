/*
 * Checks how numbers, amounts, dates and times are read from screen text and written back to it,
 * mostly with tables of inputs and expected results. SCOPED_TRACE names the table row in a failure
 * report. Messages raised on the way land in the recorder returned by sink(), where tests count
 * them and read their text. The decimal separator and the application title outlive a call, so a
 * test that changes one puts it back at its end.
 */
#include "common/FCC.h"

#include <gtest/gtest.h>

#include "testing/support.h"

namespace korva::FCC {
namespace {

using korva::testing::sink;
using platform::Currency;
namespace ui = platform::ui;

// Amounts are given as text because a double cannot hold values such as 2.345 exactly, and the
// rounding cases depend on the last digit.
Currency cur(const char* text) { return Currency::parse(text); }

TEST(FCC, LngPAN_MEM) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. Spaces inside the number are
    // skipped and reading stops at the first letter.
    const Case cases[] = {{"2.5", 2},    {"3.5", 4}, {" 1 2 ", 12}, {"-7.5", -8},
                          {"12abc", 12}, {"abc", 0}, {"", 0},       {"2147483647", INT32_MAX}};
    auto& s = sink();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lngPAN_MEM(c.text), c.value);
    }
    EXPECT_TRUE(s.shown().empty());
    // Overflow gives 0, the same as empty text, so the message is what tells the two apart.
    EXPECT_EQ(lngPAN_MEM("99999999999"), 0);
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].title, "PAN->MEM (long)");
    EXPECT_EQ(s.shown()[0].text, "Overflow");
    EXPECT_EQ(s.shown()[0].style, ui::vbOKOnly | ui::vbInformation);
}

TEST(FCC, StrBooleanPAN_MEM) {
    // Case and outer spaces do not count, but longer words do not pass: the function's own output
    // "True" reads back as a no.
    for (const char* yes : {"S", " s "}) EXPECT_EQ(strBooleanPAN_MEM(yes), "True") << yes;
    for (const char* no : {"", "N", "SI", "True", "1"})
        EXPECT_EQ(strBooleanPAN_MEM(no), "False") << no;
}

TEST(FCC, StrStringMEM_PAN) {
    struct Case {
        const char* text;
        int32_t width;
        const char* kind;
        const char* expected;
    };
    // Width counts characters, not bytes: "ñ" takes two bytes in UTF-8, yet width 3 keeps "ñan".
    // The kind is matched without regard to case or outer spaces.
    const Case cases[] = {
        {"  abc def  ", 4, "", "abc"},     // cut to four characters, then trimmed
        {" 1/5/8 ", 0, "FECHA", "1/5/8"},  // width 0: the kind does not count
        {" 1/5/8 ", 10, " fecha ", "01-05-2008"},
        {"31-02-2008", 10, "FECHA", ""},
        {"9:5", 8, "Hora", "09:05:00"},
        {" ñandú ", 3, "TEXTO", "ñan"},
        {"abc", 10, "", "abc"},
        {" abc ", -1, "", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strStringMEM_PAN(c.text, c.width, c.kind), c.expected);
    }
}

TEST(FCC, StrLongLNG_PAN) {
    struct Case {
        int32_t value, width;
        bool showZero, thousands, fixed;
        const char* expected;
    };
    // With fixed set and a width above 0, the sign is dropped and the digits are padded on the
    // left or cut on the right. Padding comes before grouping: 1234 in width 7 becomes 0001234,
    // then "0.001.234".
    const Case cases[] = {
        {-7, 3, false, false, true, "007"},
        {0, 4, true, false, true, "0000"},
        {1234567, 0, false, true, false, "1.234.567"},
        {-1234, 0, false, true, false, "-1.234"},
        {0, 5, false, false, false, ""},
        {0, 0, true, false, false, "0"},
        {123456, 3, false, false, true, "123"},
        {1234, 7, false, true, true, "0.001.234"},
        {-5, -2, false, false, true, "-5"},  // a negative width counts as 0
        {42, 5, false, false, false, "42"},
    };
    auto& s = sink();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(strLongLNG_PAN(c.value, c.width, c.showZero, c.thousands, c.fixed), c.expected);
    }
    EXPECT_TRUE(s.shown().empty());
    // The lowest number has no absolute value: reported, and the signed text is cut.
    EXPECT_EQ(strLongLNG_PAN(INT32_MIN, 3, false, false, true), "-21");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].title, "LNG->PAN (long)");
}

TEST(FCC, StrCurrencyMEM_PAN) {
    struct Case {
        const char* value;
        bool thousands;
        int16_t decimals;
        bool showZero;
        const char* expected;
    };
    // Halves go away from zero, so 2.345 gives "2,35". A result that rounds to zero loses its
    // minus sign, as -0.004 shows. The last row is the largest amount a Currency holds.
    const Case cases[] = {
        {"1234567.891", true, 2, false, "1.234.567,89"},
        {"-1234.5", true, 2, false, "-1.234,50"},
        {"-0.5", false, 0, false, "-1"},
        {"0", false, 2, true, "0,00"},
        {"0", false, 2, false, ""},
        {"0.004", false, 2, false, "0,00"},  // not zero before rounding
        {"-0.004", false, 2, false, "0,00"},
        {"1.2346", false, 7, false, "1,2346"},  // decimals above 4 count as 4
        {"2.5", false, -1, false, "3"},         // ... below 0 as 0
        {"1234.5", false, 2, false, "1234,50"},
        {"2.345", false, 2, false, "2,35"},
        {"-2.345", false, 2, false, "-2,35"},
        {"12", false, 4, false, "12,0000"},
        {"922337203685477.5807", true, 4, false, "922.337.203.685.477,5807"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(strCurrencyMEM_PAN(cur(c.value), c.thousands, c.decimals, c.showZero),
                  c.expected);
    }
    // A decimal dot turns the thousands separator into a comma. EXPECT_EQ goes on after a
    // mismatch, so the default is put back even then; the next test counts on dots.
    EstablecerSeparadorDecimal(".");
    EXPECT_EQ(strCurrencyMEM_PAN(cur("1234.5"), true, 2, false), "1,234.50");
    EstablecerSeparadorDecimal("");
}

TEST(FCC, StrPonerSeparadoresMiles) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Groups are counted from the right once the sign is off: 1234567 splits into 1, 234 and 567.
    // A minus goes back in front, a plus is dropped.
    const Case cases[] = {{"-1234567", "-1.234.567"},
                          {"+1234", "1.234"},
                          {"123", "123"},
                          {"", ""},
                          {"  ", ""},
                          {"-", ""},
                          {" - 12 ", "-12"},
                          {"1234567890", "1.234.567.890"},
                          {"abcd", "a.bcd"}};  // every character counts
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strPonerSeparadoresMiles(c.text), c.expected);
    }
}

TEST(FCC, SepararNumeroEnPartes) {
    struct Case {
        const char* text;
        const char* separator;
        int16_t most;
        const char* sign;
        const char* digits;
        const char* decimals;
    };
    // The first separator starts the decimals and later ones are skipped, so "1,2,3" gives 1 and
    // 23. A limit of 0 means no limit, and a missing part reads "0", not empty.
    const Case cases[] = {
        {"-1.234,5678", ",", 2, "-", "1234", "56"},  // cut, not rounded
        {"", ",", 0, "", "0", "0"},
        {"+12", ",", 0, "", "12", "0"},
        {"1,2,3", ",", 0, "", "1", "23"},
        {" 12.5 ", ".", 0, "", "12", "5"},
        {"1 2-3", ",", 0, "", "123", "0"},  // a sign that is not first is skipped
        {"-,5", ",", 4, "-", "0", "5"},
        {"12,345678", ",", 0, "", "12", "345678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects "x", so an output left unwritten fails the comparison.
        std::string sign = "x", digits = "x", decimals = "x";
        SepararNumeroEnPartes(c.text, c.separator, sign, digits, decimals, c.most);
        EXPECT_EQ(sign, c.sign);
        EXPECT_EQ(digits, c.digits);
        EXPECT_EQ(decimals, c.decimals);
    }
}

TEST(FCC, CurRedondearHalfAwayFromZero) {
    struct Case {
        const char* value;
        int16_t decimals;
        const char* expected;
    };
    // The decimals are held between 0 and 4: -3 rounds to a whole number, 9 keeps four places. The
    // lowest Currency ends in .5808 but the highest in .5807, so the last row cannot change sign.
    const Case cases[] = {
        {"2.345", 2, "2.35"},    {"-2.345", 2, "-2.35"},
        {"2.3449", 2, "2.34"},   {"0", 2, "0"},
        {"2.5", 0, "3"},         {"-0.5", 0, "-1"},
        {"1.2345", 4, "1.2345"}, {"1.2345", 9, "1.2345"},
        {"1.5", -3, "2"},        {"0.0005", 3, "0.001"},
        {"9.995", 2, "10"},      {"-922337203685477.5808", 4, "0"},  // no absolute value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        sink();
        EXPECT_EQ(curRedondear(cur(c.value), c.decimals), cur(c.expected));
    }
    // A fresh record keeps messages from the table rows out of the count. Rounding this amount up
    // would give 922337203685478, which is out of range.
    auto& s = sink();
    EXPECT_EQ(curRedondear(cur("922337203685477.5807"), 0), Currency());
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].title, "Redondear");
    EXPECT_EQ(s.shown()[0].text, "Overflow");
}

TEST(FCC, CurFormarCurrency) {
    struct Case {
        const char* sign;
        const char* digits;
        const char* decimals;
        const char* expected;
    };
    // The number of decimal digits sets the scale: "05" is 5 divided by ten twice, "5" once. For
    // "123456" the six divisions end in 1.2346 and 0.1235, hence 1.1235.
    const Case cases[] = {
        {"", "12", "05", "12.05"},
        {"-", "12", "5", "-12.5"},
        {" - ", " 1 ", " 2 ", "-1.2"},
        {"", "", "", "0"},
        {"", "0", "1234", "0.1234"},
        {"", "1", "123456", "1.1235"},  // each division by ten keeps four decimals
        {"+", "7", "", "7"},
    };
    auto& s = sink();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.digits) + "," + c.decimals);
        EXPECT_EQ(curFormarCurrency(c.sign, c.digits, c.decimals), cur(c.expected));
    }
    EXPECT_TRUE(s.shown().empty());
}

TEST(FCC, CurFormarCurrencyReportsOverflowAndOtherFailures) {
    // The overflow messages carry the application title, so it needs a known value here.
    ui::setAppTitle("Korva");
    struct Case {
        const char* digits;
        const char* decimals;
        const char* expected;
        const char* text;
        const char* title;
    };
    // In the third row both parts fit, but 922337203685477 plus 0.9999 passes the upper limit,
    // which ends in .5807.
    const Case cases[] = {
        // The part that overflows counts as 0.
        {"99999999999999999999", "5", "0.5", "Importe demasiado grande", "Korva"},
        {"1", "99999999999999999999", "1", "Importe demasiado grande", "Korva"},
        // A sum beyond the range gives 0.
        {"922337203685477", "9999", "0", "Importe demasiado grande", "Korva"},
        {"12a", "", "0", "Type mismatch", "Formar Currency"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        auto& s = sink();
        EXPECT_EQ(curFormarCurrency("", c.digits, c.decimals), cur(c.expected));
        ASSERT_EQ(s.shown().size(), 1u);
        EXPECT_EQ(s.shown()[0].text, c.text);
        EXPECT_EQ(s.shown()[0].title, c.title);
        EXPECT_EQ(s.shown()[0].style, ui::vbOKOnly | ui::vbInformation);
    }
    ui::setAppTitle("");
}

TEST(FCC, SeparatorsDefaultToCommaAndDot) {
    // The thousands separator is not set by itself: it is a comma when the decimal one is a dot,
    // and a dot otherwise.
    EstablecerSeparadorDecimal("");
    EXPECT_EQ(strSeparadorDecimal(), ",");
    EXPECT_EQ(strSeparadorMiles(), ".");
    EstablecerSeparadorDecimal(".");
    EXPECT_EQ(strSeparadorMiles(), ",");
    EstablecerSeparadorDecimal("  ");
    EXPECT_EQ(strSeparadorDecimal(), ",");
    EstablecerSeparadorDecimal("");
}

TEST(FCC, StrValidarFechaAndDescomponerFecha) {
    struct Case {
        const char* text;
        int32_t day, month, year;
        const char* normal;
    };
    // Two-digit years up to 50 fall in the 2000s, later ones in the 1900s; a missing year is 0 and
    // so becomes 2000. The parts come back as read even for an impossible date: 31-02-2008 still
    // yields 31, 2 and 2008, and strValidarFecha does the rejecting.
    const Case cases[] = {
        {"1/5/8", 1, 5, 2008, "01-05-2008"},
        {"010599", 1, 5, 1999, "01-05-1999"},
        {"01052008", 1, 5, 2008, "01-05-2008"},
        {"20080501", 20, 8, 501, "20-08-0501"},  // eight digits are always day first
        {"31-02-2008", 31, 2, 2008, ""},
        {"00/01/2008", 0, 1, 2008, ""},
        {"1/5", 1, 5, 2000, "01-05-2000"},
        {"29/02/2008", 29, 2, 2008, "29-02-2008"},
        {"29/02/2009", 29, 2, 2009, ""},
        {"01.01.50", 1, 1, 2050, "01-01-2050"},
        {"01.01.51", 1, 1, 1951, "01-01-1951"},
        {"1/2/3/4", 1, 2, 2034, "01-02-2034"},  // a further separator keeps the year
        {"a1b/1x2/2008", 1, 12, 2008, "01-12-2008"},
        {"99999999999/1/2008", 0, 1, 2008, ""},  // a part too long reads as 0
        {"1/13/2008", 1, 13, 2008, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t d = -1, m = -1, y = -1;
        DescomponerFecha(c.text, d, m, y);
        EXPECT_EQ(d, c.day);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(strValidarFecha(c.text), c.normal);
    }
    EXPECT_EQ(strValidarFecha(""), "");
    EXPECT_EQ(strValidarFecha("   "), "");
    EXPECT_EQ(strValidarFecha(" 1/5/8 "), "01-05-2008");
}

TEST(FCC, StrFormatoFecha) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Text with the year first is accepted here when it has separators, and a time after the date
    // is dropped.
    const Case cases[] = {{"1/5/2008", "01-05-2008"},
                          {"2008-05-01", "01-05-2008"},
                          {"01/05/2008 10:20", "01-05-2008"},
                          {"1.5.08", "01-05-2008"},
                          {"nada", ""},
                          {"31/02/2008", ""}};
    auto& s = sink();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strFormatoFecha(c.text), c.expected);
    }
    EXPECT_TRUE(s.shown().empty());
}

TEST(FCC, StrValidarHoraAndDescomponerHora) {
    struct Case {
        const char* text;
        int32_t hour, minute, second;
        const char* normal;
    };
    // Missing parts are 0, so "7" is 07:00:00. An overlong part also reads as 0, which is a valid
    // hour, while the same 0 as a day makes a date fail.
    const Case cases[] = {
        {"9:5", 9, 5, 0, "09:05:00"},
        {"23:59:59", 23, 59, 59, "23:59:59"},
        {"24:00", 24, 0, 0, ""},
        {"00:00:59", 0, 0, 59, "00:00:59"},
        {"12:60", 12, 60, 0, ""},
        {"7", 7, 0, 0, "07:00:00"},
        {"a1b:2", 1, 2, 0, "01:02:00"},
        {"1:2:3:4", 1, 2, 34, "01:02:34"},
        {"99999999999:1", 0, 1, 0, "00:01:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t h = -1, m = -1, s = -1;
        DescomponerHora(c.text, h, m, s);
        EXPECT_EQ(h, c.hour);
        EXPECT_EQ(m, c.minute);
        EXPECT_EQ(s, c.second);
        EXPECT_EQ(strValidarHora(c.text), c.normal);
    }
    EXPECT_EQ(strValidarHora("  "), "");
}

}  // namespace
}  // namespace korva::FCC

/*
 * Exercises the date validator with the clock held at a chosen year, because the century of a
 * two-digit year depends on it. A table covers splitting, century completion and the order of the
 * checks, each row on a new object. The other tests reuse one object, so they also show that a new
 * text or a changed setting replaces the earlier results. A small subclass replaces the pivot to
 * show that the century rule can be overridden.
 */
#include "base/clsValFecha.h"

#include <gtest/gtest.h>

#include "platform/core/date.h"

namespace korva {
namespace {

using platform::Date;

// Fixes the clock's year for the two-digit centuries.
class ClockYear {
public:
    // The year is captured by value, so the installed function does not depend on this object's
    // members.
    explicit ClockYear(int year) {
        platform::setClock([year] { return Date::fromParts(year, 6, 15); });
    }
    // Hands over an empty function when the scope ends, also after a failed ASSERT, so the fixed
    // year does not reach the next test.
    ~ClockYear() { platform::setClock({}); }
};

// Rows with format false expect 0 and "" in the remaining columns, as the getters give nothing
// until the text is split.
struct DateCase {
    const char* input;
    tipFormatoFecha order;
    bool format, valid;
    int error;
    int day, month, year;  // year with century
    const char* layout;    // strFechaS_ddmmaaaa without argument
    const char* separator;
};

constexpr auto DMY = tipffDDMMAAAA;
constexpr auto YMD = tipffaaaammdd;

// Each error follows from where reading stops. "2008/01/02" read day first takes 20 as the day and
// 08 as the month, then meets a "/" though none followed the day, so error 2. In "1/2-2008" the
// month fails because its separator differs from the first one.
const DateCase kCases[] = {
    {"01/02/2008", DMY, true, true, 0, 1, 2, 2008, "01/02/2008", "/"},
    {"1-2-08", DMY, true, true, 0, 1, 2, 2008, "01-02-2008", "-"},
    {"01022008", DMY, true, true, 0, 1, 2, 2008, "01/02/2008", "0"},
    {"010208", DMY, true, true, 0, 1, 2, 2008, "01/02/2008", "0"},
    {"1.2.2008", DMY, true, true, 0, 1, 2, 2008, "01.02.2008", "."},
    {"01/022008", DMY, true, true, 0, 1, 2, 2008, "01/02/2008", "/"},
    // the parts that cannot be read
    {"1/2-2008", DMY, false, false, 2, 0, 0, 0, "", ""},
    {"0102/2008", DMY, false, false, 2, 0, 0, 0, "", ""},
    {"01/02/20081", DMY, false, false, 4, 0, 0, 0, "", ""},
    {"01/02/2008/", DMY, false, false, 3, 0, 0, 0, "", ""},
    {"/01/02/08", DMY, false, false, 1, 0, 0, 0, "", ""},
    {"01/02", DMY, false, false, 3, 0, 0, 0, "", ""},
    {" 01/02/2008", DMY, false, false, 1, 0, 0, 0, "", ""},
    {"01/02/2008 ", DMY, false, false, 3, 0, 0, 0, "", ""},
    {"01_02_2008", DMY, false, false, 1, 0, 0, 0, "", ""},
    // year first
    {"2008/1/2", YMD, true, true, 0, 2, 1, 2008, "02/01/2008", "/"},
    {"08/01/02", YMD, true, true, 0, 2, 1, 2008, "02/01/2008", "/"},
    {"080102", YMD, false, false, 1, 0, 0, 0, "", ""},
    {"2008/01/02", DMY, false, false, 2, 0, 0, 0, "", ""},
    // the checks, in their order
    {"00/01/2008", DMY, true, false, 10, 0, 1, 2008, "00/01/2008", "/"},
    {"32/01/2008", DMY, true, false, 10, 32, 1, 2008, "32/01/2008", "/"},
    {"01/13/2008", DMY, true, false, 11, 1, 13, 2008, "01/13/2008", "/"},
    {"01/01/2501", DMY, true, false, 12, 1, 1, 2501, "01/01/2501", "/"},
    {"01/01/1499", DMY, true, false, 13, 1, 1, 1499, "01/01/1499", "/"},
    {"31/04/2008", DMY, true, false, 14, 31, 4, 2008, "31/04/2008", "/"},
    {"31/12/2008", DMY, true, true, 0, 31, 12, 2008, "31/12/2008", "/"},
    {"30/02/2008", DMY, true, false, 15, 30, 2, 2008, "30/02/2008", "/"},
    {"29/02/2009", DMY, true, false, 16, 29, 2, 2009, "29/02/2009", "/"},
    {"29/02/2008", DMY, true, true, 0, 29, 2, 2008, "29/02/2008", "/"},
    {"29/02/2100", DMY, true, false, 16, 29, 2, 2100, "29/02/2100", "/"},
    {"29/02/2000", DMY, true, true, 0, 29, 2, 2000, "29/02/2000", "/"},
    // centuries with the clock in 2008: the two-digit pivot is 9
    {"1/1/8", DMY, true, true, 0, 1, 1, 2008, "01/01/2008", "/"},
    {"1/1/09", DMY, true, true, 0, 1, 1, 2009, "01/01/2009", "/"},
    {"1/1/10", DMY, true, true, 0, 1, 1, 1910, "01/01/1910", "/"},
    {"1/1/499", DMY, true, true, 0, 1, 1, 2499, "01/01/2499", "/"},
    {"1/1/500", DMY, true, true, 0, 1, 1, 1500, "01/01/1500", "/"},
    // nothing assigned
    {"", DMY, false, false, 0, 0, 0, 0, "", ""},
};

TEST(clsValFecha, SplitsCompletesAndChecks) {
    ClockYear clock(2008);
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("[") + c.input + "] order " + std::to_string(c.order));
        clsValFecha v;
        // On a new object this only stores the order; the analysis starts with strValor below.
        v.Formato(c.order);
        v.strValor(c.input);
        EXPECT_EQ(v.booFmt_Correcto(), c.format);
        EXPECT_EQ(v.booVal_Correcto(), c.valid);
        EXPECT_EQ(v.intError(), c.error);
        EXPECT_EQ(v.intDia(), c.day);
        EXPECT_EQ(v.intMes(), c.month);
        EXPECT_EQ(v.intAno_con_siglo(), c.year);
        EXPECT_EQ(v.strFechaS_ddmmaaaa(), c.layout);
        EXPECT_EQ(v.strSeparador(), c.separator);
        // A separator column of "0" means that none was typed, and an empty one that the text was
        // not split.
        EXPECT_EQ(v.booHay_Separador(),
                  std::string(c.separator).size() == 1 && std::string(c.separator) != "0");
        // The text is held exactly as given, blanks included, even when it cannot be read.
        EXPECT_EQ(v.strValor(), c.input);
    }
}

TEST(clsValFecha, TwoDigitPivotFollowsTheClock) {
    {
        ClockYear clock(2030);  // pivot 31
        clsValFecha v;
        v.strValor("1/1/31");
        EXPECT_EQ(v.intAno_con_siglo(), 2031);
        // The second text on the same object must not pick up digits of the first.
        v.strValor("1/1/32");
        EXPECT_EQ(v.intAno_con_siglo(), 1932);
    }
    {
        ClockYear clock(1999);  // not after 2000: the reference year is 2020
        clsValFecha v;
        v.strValor("1/1/21");
        EXPECT_EQ(v.intAno_con_siglo(), 2021);
        v.strValor("1/1/22");
        EXPECT_EQ(v.intAno_con_siglo(), 1922);
    }
}

// A build with another year window: two-digit years up to the reference year itself.
class clsValFechaPivoteAno : public clsValFecha {
protected:
    int32_t twoDigitYearPivot(int32_t p_intReferencia) const override {
        // For 2008 this gives 8 where the base class gives 9, so "09" moves from 2009 to 1909
        // while "08" stays in 2008.
        return p_intReferencia % 2000;
    }
};

TEST(clsValFecha, YearWindowCanBeReplaced) {
    ClockYear clock(2008);
    clsValFechaPivoteAno v;
    v.strValor("1/1/09");
    EXPECT_EQ(v.intAno_con_siglo(), 1909);
    EXPECT_EQ(v.strFecha_aaaammdd(), "19090101");
    v.strValor("1/1/08");
    EXPECT_EQ(v.intAno_con_siglo(), 2008);
}

TEST(clsValFecha, GivesTheLayouts) {
    ClockYear clock(2008);
    clsValFecha v;
    v.strValor("5.3.08");
    EXPECT_EQ(v.strDia(), "5");
    EXPECT_EQ(v.strMes(), "3");
    EXPECT_EQ(v.strAno(), "08");
    EXPECT_EQ(v.intAno(), 8);
    EXPECT_EQ(v.intNum_Digitos_Dia(), 1);
    EXPECT_EQ(v.intNum_Digitos_Mes(), 1);
    EXPECT_EQ(v.intNum_Digitos_Ano(), 2);
    EXPECT_EQ(v.strDia_dd(), "05");
    EXPECT_EQ(v.strMes_mm(), "03");
    EXPECT_EQ(v.strAno_aa(), "08");
    EXPECT_EQ(v.strAno_aaaa(), "2008");
    EXPECT_EQ(v.strAno_con_Siglo(), "2008");
    EXPECT_EQ(v.strFechaS_ddmmaa(), "05.03.08");
    // Only the first character of the argument is used.
    EXPECT_EQ(v.strFechaS_ddmmaa("-x"), "05-03-08");
    // A blank counts as no separator, so the typed "." is used.
    EXPECT_EQ(v.strFechaS_ddmmaaaa(" "), "05.03.2008");
    EXPECT_EQ(v.strFechaS_aammdd("/"), "08/03/05");
    EXPECT_EQ(v.strFechaS_aaaammdd(), "2008.03.05");
    EXPECT_EQ(v.strFecha_ddmmaa(), "050308");
    EXPECT_EQ(v.strFecha_ddmmaaaa(), "05032008");
    EXPECT_EQ(v.strFecha_aammdd().toString(), "080305");
    EXPECT_EQ(v.strFecha_aaaammdd(), "20080305");
    EXPECT_EQ(v.strFecha(), "05032008");
    EXPECT_EQ(v.strFechaS(), "05.03.2008");
    v.Formato(tipffaaaammdd);  // the same text read year first: 5 as the year
    // "5.3.08" now has a one-digit year, which is always completed with 200, and 08 becomes the
    // day.
    EXPECT_EQ(v.intAno_con_siglo(), 2005);
    EXPECT_EQ(v.strFecha(), "20050308");
    // The enum has a fixed underlying type, so it can hold 7. Analizar() matches neither order and
    // stops before reading a part, which leaves the format incorrect with error 0.
    v.Formato(static_cast<tipFormatoFecha>(7));
    EXPECT_EQ(v.Formato(), 7);
    EXPECT_FALSE(v.booFmt_Correcto());
    EXPECT_EQ(v.intError(), 0);
    EXPECT_EQ(v.strFecha(), "");
    EXPECT_TRUE(v.strFecha_aammdd().isEmpty());
}

TEST(clsValFecha, SettingsAnalyseTheHeldTextAgain) {
    ClockYear clock(2008);
    clsValFecha v;
    v.strValor("2008/01/02");
    ASSERT_EQ(v.intError(), 2);
    // No new text is assigned: the setter alone has the held one read again, now successfully.
    v.Formato(tipffaaaammdd);
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_EQ(v.intDia(), 2);

    v.Formato(tipffDDMMAAAA);
    v.strValor("01/02/2008");
    // Both values lie outside 1500 to 2500, so the limit keeps its default.
    v.intAno_Mayor_Valido(2600);
    v.intAno_Mayor_Valido(1400);
    EXPECT_EQ(v.intAno_Mayor_Valido(), 2500);
    v.intAno_Menor_Valido(2500);  // not below the largest
    EXPECT_EQ(v.intAno_Menor_Valido(), 1500);
    v.intAno_Mayor_Valido(2007);
    EXPECT_EQ(v.intError(), 12);
    // The limit itself is still valid: 2008 passes with 2008 as the largest year.
    v.intAno_Mayor_Valido(2008);
    EXPECT_TRUE(v.booVal_Correcto());
    v.intAno_Menor_Valido(2009);
    EXPECT_EQ(v.intAno_Menor_Valido(), 1500);  // not below the largest (2008)
    // Raising the upper limit first makes room for the lower limit of 2009 that was refused just
    // before.
    v.intAno_Mayor_Valido(2400);
    v.intAno_Menor_Valido(2009);
    EXPECT_EQ(v.intError(), 13);
}

TEST(clsValFecha, EmptySeparatorListTakesAnyCharacter) {
    ClockYear clock(2008);
    clsValFecha v;
    v.strSeparadores_Validos("");
    v.strValor("01x02x2008");
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_EQ(v.strSeparador(), "x");
    // Any character may be the separator, but the second one must repeat the first; "y" after "x"
    // fails in the month.
    v.strValor("01x02y2008");
    EXPECT_EQ(v.intError(), 2);
    v.strSeparadores_Validos("/");
    v.strValor("01-02-2008");
    // The dash is no longer in the list, so reading already fails at the day.
    EXPECT_EQ(v.intError(), 1);
}

TEST(clsValFecha, EmptyTextGivesTheDefaults) {
    ClockYear clock(2008);
    clsValFecha v;
    v.strValor("01/02/2008");
    // An empty text after a good date has to clear the earlier parts without counting as an error.
    v.strValor("");
    EXPECT_EQ(v.intError(), 0);
    EXPECT_FALSE(v.booFmt_Correcto());
    EXPECT_EQ(v.strValor(), "");
    EXPECT_EQ(v.intDia(), 0);
    EXPECT_EQ(v.strFecha(), "");
    // Clearing the text leaves the settings alone.
    EXPECT_EQ(v.strSeparadores_Validos(), "/-.");
}

}  // namespace
}  // namespace korva

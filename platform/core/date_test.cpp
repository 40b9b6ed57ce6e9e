/*
 * Exercises Date from both ends: serials read back as calendar fields and text, and calendar
 * fields turned into serials. The cases gather around the edges where the arithmetic changes: day
 * 0, negative serials, the last instant before midnight, months and days that roll over, and the
 * limits of the year range. The final test replaces the process-wide clock and puts the system one
 * back before it ends.
 */
#include "platform/core/date.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime_error.h"

namespace korva::platform {
namespace {

TEST(Date, SerialsAndParts) {
    struct Case {
        double serial;
        int32_t y, m, d, h, n, s, weekday;
        const char* text;
    };
    // In a negative serial the fraction still counts forward from midnight: -1.25 is day -1 at
    // 06:00, not 18:00 of the day before.
    const Case cases[] = {
        {0, 1899, 12, 30, 0, 0, 0, 7, "30/12/1899"},
        {1, 1899, 12, 31, 0, 0, 0, 1, "31/12/1899"},
        {39569.5, 2008, 5, 1, 12, 0, 0, 5, "01/05/2008 12:00:00"},
        {0.75, 1899, 12, 30, 18, 0, 0, 7, "18:00:00"},  // a time alone
        {-1.25, 1899, 12, 29, 6, 0, 0, 6, "29/12/1899 06:00:00"},
        // Within a fraction of a second of midnight: the next day at 00:00:00.
        {39569.9999999, 2008, 5, 2, 0, 0, 0, 6, "02/05/2008"},
        {-1.9999999, 1899, 12, 30, 0, 0, 0, 7, "30/12/1899"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        Date d = Date::fromSerial(c.serial);
        EXPECT_EQ(d.year(), c.y);
        EXPECT_EQ(d.month(), c.m);
        EXPECT_EQ(d.day(), c.d);
        EXPECT_EQ(d.hour(), c.h);
        EXPECT_EQ(d.minute(), c.n);
        EXPECT_EQ(d.second(), c.s);
        EXPECT_EQ(d.weekday(), c.weekday);
        EXPECT_EQ(d.toString(), c.text);
    }
}

TEST(Date, PartsRollOverAsDateSerialDoes) {
    struct Case {
        int32_t y, m, d;
        const char* expected;
    };
    const Case cases[] = {
        {2008, 13, 1, "01/01/2009"},  {2008, 0, 1, "01/12/2007"},  {2008, 3, 0, "29/02/2008"},
        {2009, 3, 0, "28/02/2009"},   {2008, 1, 32, "01/02/2008"}, {2008, -11, 1, "01/01/2007"},
        {2008, -12, 1, "01/12/2006"}, {2008, 2, 30, "01/03/2008"}, {2008, 12, 31, "31/12/2008"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Date::fromParts(c.y, c.m, c.d).toString(), c.expected);
    }
    // Hour 25 is a fraction above one day, so it carries into 2 May.
    EXPECT_EQ(Date::fromParts(2008, 5, 1, 25, 0, 0).toString(), "02/05/2008 01:00:00");
    // Equality compares the serials themselves, so dateOnly must leave exactly the whole number
    // that fromParts gives without a time.
    EXPECT_EQ(Date::fromParts(2008, 5, 1, 10, 20, 30).dateOnly(), Date::fromParts(2008, 5, 1));
    EXPECT_FALSE(Date::fromParts(2008, 5, 1).hasTime());
    EXPECT_THROW(Date::fromParts(99, 12, 31), RuntimeError);
    // Year 9999 passes the first check; the extra day then carries the date into 10000.
    EXPECT_THROW(Date::fromParts(9999, 12, 32), RuntimeError);
    EXPECT_THROW(Date::fromParts(10000, 1, 1), RuntimeError);
}

TEST(Date, CalendarChecks) {
    struct Case {
        int32_t y, m, d;
        bool valid;
    };
    // Century years are leap only when divisible by 400, hence 1900 against 2000.
    const Case cases[] = {{2008, 2, 29, true},  {2009, 2, 29, false}, {1900, 2, 29, false},
                          {2000, 2, 29, true},  {2008, 4, 31, false}, {2008, 12, 31, true},
                          {2008, 0, 1, false},  {2008, 13, 1, false}, {0, 1, 1, false},
                          {9999, 12, 31, true}, {2008, 1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        EXPECT_EQ(Date::isValidDate(c.y, c.m, c.d), c.valid);
    }
    EXPECT_EQ(Date::daysInMonth(2008, 2), 29);
    // An impossible month gives 0 days and raises nothing.
    EXPECT_EQ(Date::daysInMonth(2008, 13), 0);
}

TEST(Date, TheClockCanBeFixed) {
    Date fixed = Date::fromParts(2008, 7, 20, 8, 30, 0);
    setClock([&] { return fixed; });
    EXPECT_EQ(now(), fixed);
    // The installed clock refers to a local variable, so it must be removed before the test
    // returns.
    setClock({});
    EXPECT_GE(now().year(), 2024);
}

}  // namespace
}  // namespace korva::platform

#pragma once
// A date and time as the Windows run-time keeps it: days since 30 December 1899, the time of
// day as the fraction. Valid years are 100 to 9999.
#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace korva::platform {

class Date {
public:
    constexpr Date() = default;
    static constexpr Date fromSerial(double serial) {
        Date d;
        d.m_serial = serial;
        return d;
    }
    // A calendar date; months and days outside their range roll over as DateSerial does
    // (month 13 is January of the next year, day 0 the last day of the previous month).
    // Overflow outside the years 100 to 9999.
    static Date fromParts(int32_t year, int32_t month, int32_t day, int32_t hour = 0,
                          int32_t minute = 0, int32_t second = 0);
    // True when year, month and day form a real calendar date (Gregorian leap years).
    static bool isValidDate(int32_t year, int32_t month, int32_t day);
    static int32_t daysInMonth(int32_t year, int32_t month);

    constexpr double serial() const { return m_serial; }
    int32_t year() const;
    int32_t month() const;
    int32_t day() const;
    int32_t hour() const;
    int32_t minute() const;
    int32_t second() const;
    // 1 = Sunday … 7 = Saturday.
    int32_t weekday() const;
    Date dateOnly() const;
    bool hasTime() const;
    // Year, month and day at once (what year(), month() and day() give one by one).
    void parts(int32_t& year, int32_t& month, int32_t& day) const { split(year, month, day); }

    // "dd/mm/yyyy", followed by " hh:mm:ss" when the value has a time of day; a value with
    // only a time gives "hh:mm:ss".
    std::string toString() const;

    constexpr auto operator<=>(const Date&) const = default;

private:
    int64_t dayNumber() const;  // the serial of the day, the time rounded to the second
    void split(int32_t& y, int32_t& m, int32_t& d) const;
    int32_t secondsOfDay() const;
    double m_serial = 0.0;
};

// The clock the system reads (Now, Date, Time). Tests fix it with setClock.
Date now();
void setClock(std::function<Date()> clock);  // an empty function restores the system clock

}  // namespace korva::platform

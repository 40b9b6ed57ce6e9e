/*
 * Converts between calendar fields and a serial day count held in a double, and supplies the
 * current time. fromParts normalises the month, counts days through daysFromCivil and adds the
 * time as a fraction. The readers go the other way: dayNumber and secondsOfDay both round to the
 * nearest second, and split turns the day into year, month and day. Those two roundings must stay
 * alike, or a value near midnight would show one day with another day's time. now reads a
 * replaceable clock shared by the whole process.
 */
#include "platform/core/date.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/runtime/runtime_error.h"

namespace korva::platform {

namespace {
// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls last.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 first makes the division round down for
    // negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The day within the March-based year: 1 May gives (153 * 2 + 2) / 5 = 61, the days of March
    // and April.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
void civilFromDays(int64_t z, int32_t& y, int32_t& m, int32_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. The last term keeps the era's final day,
    // 146096, in year 399 instead of 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int32_t>(yoe + era * 400 + (m <= 2));
}
constexpr int64_t kEpochOffset = 25569;  // 1970-01-01 as a serial

std::function<Date()>& clockSlot() {
    static std::function<Date()> slot;
    return slot;
}
}  // namespace

bool Date::isValidDate(int32_t year, int32_t month, int32_t day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    return day <= daysInMonth(year, month);
}

int32_t Date::daysInMonth(int32_t year, int32_t month) {
    static const int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

Date Date::fromParts(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                     int32_t second) {
    int64_t y = year, m = month - 1;
    // Floor division for months below 1: month -11 makes m -12, which takes one year off and
    // leaves January.
    y += m >= 0 ? m / 12 : -((11 - m) / 12);
    m = ((m % 12) + 12) % 12;
    if (y < 100 || y > 9999) raise(err::Overflow);
    // Counting from the first of the month lets any day roll over: day 0 of March 2008 is 29
    // February.
    int64_t days = daysFromCivil(y, m + 1, 1) + (day - 1) + kEpochOffset;
    double frac = (static_cast<double>(hour) * 3600 + minute * 60.0 + second) / 86400.0;
    double serial = static_cast<double>(days) + frac;
    // Serials before 1899-12-30 keep the time as a positive fraction of a negative day.
    if (serial < 0 && frac != 0) serial = static_cast<double>(days) - frac;
    Date d = fromSerial(serial);
    // Checked again because the day or the time may have carried the date out of range, as 32
    // December 9999 does.
    if (d.year() < 100 || d.year() > 9999) raise(err::Overflow);
    return d;
}

int64_t Date::dayNumber() const {
    double whole = std::trunc(m_serial);
    // Round to the second first so 23:59:59.9999 does not show the wrong day. Before
    // 1899-12-30 the day is the whole part and the time its fraction's magnitude, so a time
    // rounded up to 24:00 is the next day there too.
    int64_t secs = std::llround(std::fabs(m_serial - whole) * 86400.0);
    int64_t days = static_cast<int64_t>(whole);
    if (secs >= 86400) days += 1;
    return days;
}

void Date::split(int32_t& y, int32_t& m, int32_t& d) const {
    civilFromDays(dayNumber() - kEpochOffset, y, m, d);
}

int32_t Date::secondsOfDay() const {
    double whole = std::trunc(m_serial);
    int64_t secs = std::llround(std::fabs(m_serial - whole) * 86400.0);
    // A time rounded up to 86400 wraps to 0 here, while dayNumber adds the day.
    return static_cast<int32_t>(secs % 86400);
}

int32_t Date::year() const { int32_t y, m, d; split(y, m, d); return y; }
int32_t Date::month() const { int32_t y, m, d; split(y, m, d); return m; }
int32_t Date::day() const { int32_t y, m, d; split(y, m, d); return d; }
int32_t Date::hour() const { return secondsOfDay() / 3600; }
int32_t Date::minute() const { return secondsOfDay() / 60 % 60; }
int32_t Date::second() const { return secondsOfDay() % 60; }
int32_t Date::weekday() const {
    int64_t days = dayNumber();
    // Serial 0 (1899-12-30) was a Saturday.
    return static_cast<int32_t>(((days + 6) % 7 + 7) % 7) + 1;
}
Date Date::dateOnly() const { return fromSerial(std::trunc(m_serial)); }
bool Date::hasTime() const { return secondsOfDay() != 0; }

std::string Date::toString() const {
    char buf[32];
    int32_t y, m, d;
    split(y, m, d);
    // Midnight on day 0 has no time to show, so it is written as a date.
    bool onlyTime = std::trunc(m_serial) == 0 && hasTime();
    if (onlyTime) {
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour(), minute(), second());
    } else if (hasTime()) {
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d, m, y, hour(), minute(),
                      second());
    } else {
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d, m, y);
    }
    return buf;
}

Date now() {
    if (clockSlot()) return clockSlot()();
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two adjustments.
    return Date::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min, local.tm_sec);
}

void setClock(std::function<Date()> clock) { clockSlot() = std::move(clock); }

}  // namespace korva::platform

/*
 * Builds the literal forms of text, names and dates for SQL; sqlDate chains the others, quoting
 * the text that isoDate lays out digit by digit.
 */
#include "platform/db/sql.h"

#include "platform/core/date.h"

namespace korva::platform::db {

std::string sqlText(std::string_view value) {
    std::string out = "'";
    for (char c : value) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

std::string sqlName(std::string_view name) {
    // Inside brackets a "]" would end the name early, so such a name takes double quotes instead.
    if (name.find(']') == std::string_view::npos) {
        std::string out = "[";
        out.append(name);
        return out += ']';
    }
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

namespace {

// Writes `digits` digits of v at p and returns the position after them.
char* digitsAt(char* p, int32_t v, int digits) {
    // Fills from the right, which pads with zeros: 7 in two digits gives 07. The value must not be
    // negative, and digits beyond the width are dropped.
    for (int i = digits - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return p + digits;
}

}  // namespace

std::string isoDate(const Date& value) {
    int32_t year, month, day;
    value.parts(year, month, day);
    // The longest form, date and time, takes 19 characters; the length is passed on, so no
    // terminator is needed.
    char buf[20];
    char* p = digitsAt(buf, year, 4);
    *p++ = '-';
    p = digitsAt(p, month, 2);
    *p++ = '-';
    p = digitsAt(p, day, 2);
    if (value.hasTime()) {
        *p++ = ' ';
        p = digitsAt(p, value.hour(), 2);
        *p++ = ':';
        p = digitsAt(p, value.minute(), 2);
        *p++ = ':';
        p = digitsAt(p, value.second(), 2);
    }
    return std::string(buf, static_cast<size_t>(p - buf));
}

std::string sqlDate(const Date& value) { return sqlText(isoDate(value)); }

}  // namespace korva::platform::db

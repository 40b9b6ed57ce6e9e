/*
 * Reads engine columns into Variants or display text, and writes Variants back as statement
 * parameters. A column's declared type is first reduced to a kind; that kind, together with the
 * storage class of the individual row's value, then decides the conversion, since the engine lets
 * a row hold something other than what its column declares. Text output takes shortcuts for stored
 * forms it recognises and otherwise goes through the Variant. Binding stores amounts and dates as
 * text, the forms the reading side parses. Nothing is kept between calls; the statement carries
 * all the state.
 */
#include "platform/db/internal/values.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>

#include "platform/core/currency.h"
#include "platform/core/date.h"
#include "platform/db/errors.h"
#include "platform/db/sql.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva::platform::db {

namespace {

// The search is case-sensitive and matches anywhere in the text, so the caller upper-cases first
// and the words are given in capitals.
bool contains(const std::string& upper, std::initializer_list<const char*> words) {
    for (const char* w : words) {
        if (upper.find(w) != std::string::npos) return true;
    }
    return false;
}

// The text is asked for before its size: the first call may convert the value to UTF-8, and the
// byte count must be that of the converted text. Taking the count instead of stopping at a NUL
// keeps embedded NULs. A null pointer gives "".
std::string rawText(sqlite3_stmt* stmt, int column) {
    const unsigned char* p = sqlite3_column_text(stmt, column);
    int n = sqlite3_column_bytes(stmt, column);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n))
             : std::string();
}

// Picks the narrowest type allowed: 300 is an Integer with shortRange and a Long without it, 40000
// is a Long either way, and 3000000000 becomes a Double, which is exact only up to 2^53.
Variant wholeNumber(sqlite3_int64 v, bool shortRange) {
    if (shortRange && v >= std::numeric_limits<int16_t>::min() &&
        v <= std::numeric_limits<int16_t>::max())
        return Variant(static_cast<int16_t>(v));
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        return Variant(static_cast<int32_t>(v));
    return Variant(static_cast<double>(v));
}

// Reads `digits` digits at s[i], advancing i.
bool readDigits(const std::string& s, size_t& i, int digits, int32_t& out) {
    out = 0;
    for (int k = 0; k < digits; ++k, ++i) {
        // On failure i stays at the offending character and out holds the digits read so far, so
        // callers must not use out after a false. The cast matters because isdigit is undefined
        // for negative char values, which UTF-8 bytes can be.
        if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

// The first group with a matching word wins, so the order of the tests is part of the rule.
// LONGBINARY and LONGTEXT must meet their own groups before LONG, and SMALLINT must be tested
// before INT. INTEGER matches only INT and so gives Long, not Integer.
ColumnKind columnKind(const char* declaredType) {
    if (!declaredType || !*declaredType) return ColumnKind::Any;
    std::string t = text::UCase(declaredType);
    if (contains(t, {"CURRENCY", "MONEY"})) return ColumnKind::Currency;
    if (contains(t, {"DATE", "TIME"})) return ColumnKind::Date;
    if (contains(t, {"BOOL", "BIT", "YESNO", "LOGICAL"})) return ColumnKind::Boolean;
    if (contains(t, {"BLOB", "BINARY", "IMAGE", "OLE"})) return ColumnKind::Binary;
    if (contains(t, {"CHAR", "TEXT", "CLOB", "MEMO", "STRING"})) return ColumnKind::Text;
    if (contains(t, {"SMALLINT", "SHORT", "BYTE", "TINYINT"})) return ColumnKind::Integer;
    if (contains(t, {"INT", "LONG", "COUNTER", "AUTOINCREMENT"})) return ColumnKind::Long;
    if (contains(t, {"REAL", "FLOA", "DOUB", "SINGLE", "NUMERIC", "DECIMAL", "NUMBER"}))
        return ColumnKind::Double;
    return ColumnKind::Any;
}

int32_t fieldType(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Boolean:
            return 1;
        case ColumnKind::Integer:
            return 3;
        case ColumnKind::Long:
            return 4;
        case ColumnKind::Currency:
            return 5;
        case ColumnKind::Double:
            return 7;
        case ColumnKind::Date:
            return 8;
        case ColumnKind::Binary:
            return 11;
        case ColumnKind::Text:
        case ColumnKind::Any:
            break;
    }
    return 10;
}

// Leaves out untouched unless the whole text is accepted. A date alone is enough, but once a blank
// or T follows, hours and minutes are required: "2008-12-31T" is refused.
bool parseIsoDate(const std::string& s, Date& out) {
    size_t i = 0;
    int32_t y, m, d, hh = 0, mm = 0, ss = 0;
    // Each length test comes before the character access it guards, and i++ steps past the dash
    // only once that test has held.
    if (!readDigits(s, i, 4, y) || i >= s.size() || s[i++] != '-' || !readDigits(s, i, 2, m) ||
        i >= s.size() || s[i++] != '-' || !readDigits(s, i, 2, d))
        return false;
    if (i < s.size()) {
        if (s[i] != ' ' && s[i] != 'T') return false;
        ++i;
        if (!readDigits(s, i, 2, hh) || i >= s.size() || s[i++] != ':' || !readDigits(s, i, 2, mm))
            return false;
        if (i < s.size() && s[i] == ':') {
            ++i;
            if (!readDigits(s, i, 2, ss)) return false;
            // Fractions of a second are read over and dropped: 23:59:58.75 gives 23:59:58.
            if (i < s.size() && s[i] == '.') {
                ++i;
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            }
        }
        // Anything left over, such as a zone suffix, refuses the text rather than being ignored.
        if (i != s.size() || hh > 23 || mm > 59 || ss > 59) return false;
    }
    if (y < 100 || !Date::isValidDate(y, m, d)) return false;
    out = Date::fromParts(y, m, d, hh, mm, ss);
    return true;
}

// The storage class is read first because a later text or blob access may convert the value, after
// which its reported type is no longer reliable. Kinds that find no fitting storage class break
// out to the second switch, which goes by storage class alone.
Variant columnValue(sqlite3_stmt* stmt, int column, ColumnKind kind) {
    int type = sqlite3_column_type(stmt, column);
    if (type == SQLITE_NULL) return Variant::null();
    switch (kind) {
        case ColumnKind::Text:
            return Variant(rawText(stmt, column));
        case ColumnKind::Binary: {
            const void* p = sqlite3_column_blob(stmt, column);
            int n = sqlite3_column_bytes(stmt, column);
            return Variant(p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n))
                             : std::string());
        }
        case ColumnKind::Boolean:
            // Any nonzero number is True, so both 1 and -1 read alike. Text in such a column comes
            // back as text.
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
                return Variant(sqlite3_column_double(stmt, column) != 0.0);
            break;
        case ColumnKind::Currency:
            if (type == SQLITE_INTEGER)
                return Variant(Currency::fromLong(sqlite3_column_int64(stmt, column)));
            if (type == SQLITE_FLOAT)
                return Variant(Currency::fromDouble(sqlite3_column_double(stmt, column)));
            if (type == SQLITE_TEXT) {
                std::string s = rawText(stmt, column);
                // An amount text that does not parse is handed over as a String, so one bad row
                // does not stop the reading of the others.
                try {
                    return Variant(Currency::parse(s));
                } catch (const RuntimeError&) {
                    return Variant(std::move(s));
                }
            }
            break;
        case ColumnKind::Date:
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
                return Variant(Date::fromSerial(sqlite3_column_double(stmt, column)));
            if (type == SQLITE_TEXT) {
                std::string s = rawText(stmt, column);
                Date d;
                if (parseIsoDate(s, d)) return Variant(d);
                return Variant(std::move(s));
            }
            break;
        case ColumnKind::Integer:
        case ColumnKind::Long:
        case ColumnKind::Double:
        case ColumnKind::Any:
            break;
    }
    switch (type) {
        case SQLITE_INTEGER:
            if (kind == ColumnKind::Double) return Variant(sqlite3_column_double(stmt, column));
            // Only a column of kind Integer may yield the 16-bit type; a column of kind Long or
            // Any gives at least a Long, even for small values.
            return wholeNumber(sqlite3_column_int64(stmt, column), kind == ColumnKind::Integer);
        case SQLITE_FLOAT:
            return Variant(sqlite3_column_double(stmt, column));
        default:
            return Variant(rawText(stmt, column));
    }
}

namespace {

// The amount as Currency::toString writes it ("1234.5", "-0.0005", "0"), into buf; its length.
size_t writeAmount(Currency amount, char* buf, size_t size) {
    int64_t raw = amount.raw();
    // Negating in unsigned arithmetic keeps the lowest int64 value correct, where -raw would
    // overflow.
    uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    char* p = buf;
    if (raw < 0) *p++ = '-';
    p = std::to_chars(p, buf + size, magnitude / Currency::kScale).ptr;
    auto fraction = static_cast<int>(magnitude % Currency::kScale);
    if (fraction != 0) {
        *p++ = '.';
        // Writes decimals from the thousands unit down and stops when nothing remains, so there
        // are no trailing zeros but inner ones are kept: raw -5 gives "-0.0005", and 12345000
        // gives "1234.5".
        for (int unit = 1000; fraction != 0; unit /= 10) {
            *p++ = static_cast<char>('0' + fraction / unit);
            fraction %= unit;
        }
    }
    return static_cast<size_t>(p - buf);
}

// Whether a stored amount text is already written as Currency::toString writes it: an
// optional "-", digits without leading zeros, and one to four decimals that do not end in 0.
bool canonicalAmount(const std::string& s) {
    size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    size_t whole = i - digits;
    // Refuses "", "-", ".5" and "007", while "0" and "0.5" pass. Fifteen digits is the most a
    // 64-bit amount with four decimals can have before the point.
    if (whole == 0 || (whole > 1 && s[digits] == '0') || whole > 15) return false;
    // "-0" is refused because zero is written without a sign.
    if (i == s.size()) return !(digits == 1 && s == "-0");
    if (s[i] != '.') return false;
    size_t decimals = s.size() - i - 1;
    if (decimals < 1 || decimals > 4 || s.back() == '0') return false;
    for (size_t k = i + 1; k < s.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
    }
    return true;
}

}  // namespace

std::string columnText(sqlite3_stmt* stmt, int column, ColumnKind kind) {
    // A text column reads as its text, Null (no text at all) as "".
    if (kind == ColumnKind::Text || kind == ColumnKind::Binary) return rawText(stmt, column);
    // Taken before any text access, for the same reason as in columnValue.
    int type = sqlite3_column_type(stmt, column);
    if (type == SQLITE_NULL) return {};
    switch (kind) {
        case ColumnKind::Text:
        case ColumnKind::Binary:
            return rawText(stmt, column);
        case ColumnKind::Currency:
            if (type == SQLITE_TEXT) {
                std::string s = rawText(stmt, column);
                // "12.5" is returned as stored; "12.50" fails the test and is parsed and written
                // anew below.
                if (canonicalAmount(s)) return s;
            }
            break;
        case ColumnKind::Date:
            if (type == SQLITE_TEXT) {
                // 2008-12-31 reads as 31/12/2008, with its time of day after a blank.
                std::string s = rawText(stmt, column);
                Date d;
                if (!parseIsoDate(s, d)) return s;
                // Only two lengths can be rearranged by position: 10 for a date alone and 19 for
                // one with full seconds. Other accepted forms, such as one without seconds, and a
                // 19-character text at midnight, are left to Date.
                if (s.size() != 10 && (s.size() != 19 || !d.hasTime())) return d.toString();
                std::string shown;
                shown.append(s, 8, 2).append(1, '/').append(s, 5, 2).append(1, '/').append(s, 0, 4);
                if (s.size() == 19) shown.append(1, ' ').append(s, 11, 8);
                return shown;
            }
            break;
        case ColumnKind::Long:
        case ColumnKind::Integer:
        case ColumnKind::Any:
            if (type == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(stmt, column);
                // Larger whole numbers become Doubles in columnValue, so their text must come from
                // there too.
                if (v >= std::numeric_limits<int32_t>::min() &&
                    v <= std::numeric_limits<int32_t>::max())
                    return std::to_string(v);
            }
            if (type == SQLITE_TEXT && kind == ColumnKind::Any) return rawText(stmt, column);
            break;
        case ColumnKind::Boolean:
        case ColumnKind::Double:
            break;
    }
    return columnValue(stmt, column, kind).toString();
}

namespace {

// Binds a text followed by a NUL. Told no length, the engine knows the text is terminated and
// need not copy it to use it as a C string; a text holding a NUL itself goes with its length.
void bindText(sqlite3_stmt* stmt, int index, const char* text, size_t size,
              void (*lifetime)(void*)) {
    // The -1 passed below makes the engine stop at the first NUL, which would cut short a text
    // that contains one.
    bool inner = std::memchr(text, '\0', size) != nullptr;
    sqlite3_bind_text(stmt, index, text, inner ? static_cast<int>(size) : -1, lifetime);
}

}  // namespace

void bindValue(sqlite3_stmt* stmt, int index, const Variant& value) {
    switch (value.type()) {
        case VarType::Empty:
        case VarType::Null:
            sqlite3_bind_null(stmt, index);
            break;
        case VarType::Boolean:
            sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
            break;
        case VarType::Integer:
        case VarType::Long:
            sqlite3_bind_int64(stmt, index, value.toLong());
            break;
        case VarType::Double:
            sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        case VarType::Currency: {
            // The longest amount takes 21 characters (sign, 15 digits, point, four decimals), so
            // it fits along with the NUL added below.
            char buf[32];
            size_t n = writeAmount(value.toCurrency(), buf, sizeof buf - 1);
            buf[n] = '\0';
            // The engine must take its own copy, since buf is gone before the statement runs; the
            // same holds for the date's string.
            bindText(stmt, index, buf, n, SQLITE_TRANSIENT);
            break;
        }
        case VarType::Date: {
            std::string s = isoDate(value.toDate());
            bindText(stmt, index, s.c_str(), s.size(), SQLITE_TRANSIENT);
            break;
        }
        case VarType::String: {
            // The value outlives the statement's use of it: the caller keeps it until the
            // statement is reset.
            const std::string* s = value.stringPtr();
            bindText(stmt, index, s->c_str(), s->size(), SQLITE_STATIC);
            break;
        }
        case VarType::Object:
            raise(err::TypeMismatch);
    }
}

// Parameters are numbered from 1. A named value is preferred, and a named parameter without one
// falls back to the positional value at its own number. Named parameters take up numbers too: in
// "A = :X AND B = ?" the ? is number 2 and reads the second positional value.
void bindAll(sqlite3_stmt* stmt, const Bindings& values) {
    int count = sqlite3_bind_parameter_count(stmt);
    int missing = 0;
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(stmt, i);
        const Variant* value = nullptr;
        // The engine gives no name for a plain ?, and gives the others with their prefix, hence
        // name + 1 in the comparison. ?NNN counts as positional.
        if (name && name[0] != '?' && values.named) {
            for (const auto& [n, v] : *values.named) {
                if (text::EqualsNoCase(n, name + 1)) {
                    value = &v;
                    break;
                }
            }
        }
        if (!value && values.positional && static_cast<size_t>(i) <= values.positional->size())
            value = &(*values.positional)[static_cast<size_t>(i) - 1];
        if (value) {
            bindValue(stmt, i, *value);
        } else {
            ++missing;
        }
    }
    // Raised after the loop so that the error carries the full count; the parameters that had
    // values are already bound by then. Surplus values are not an error.
    if (missing > 0) raiseDb(jet::TooFewParameters, {std::to_string(missing)});
}

}  // namespace korva::platform::db

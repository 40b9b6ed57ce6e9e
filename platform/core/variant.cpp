#include "platform/core/variant.h"

#include <cmath>
#include <cstdio>

#include "platform/core/collection.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva::platform {

namespace {
// Merges several lambdas into one callable for std::visit. An exact parameter type wins over a
// conversion, so bool, int16_t and double each reach their own lambda although they convert to one
// another.
template <class... Ts>
struct overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
overloaded(Ts...) -> overloaded<Ts...>;

double textToDouble(const std::string& s) {
    if (!isNumericText(s)) raise(err::TypeMismatch);
    return Val(s);
}

// Reads "dd/mm/yyyy", "dd-mm-yyyy", "dd.mm.yyyy", "yyyy-mm-dd", each optionally followed by
// "hh:mm[:ss]", or a time alone.
bool parseDateText(const std::string& text, Date& out) {
    std::string s = text::Trim(text);
    if (s.empty()) return false;
    // The first three places hold the date numbers in the order written, the last three hours,
    // minutes and seconds. Time parts left out stay zero, so "10:20" means 10:20:00.
    int nums[6] = {0, 0, 0, 0, 0, 0};
    int dateCount = 0, timeCount = 0;
    bool isoFirst = false;
    size_t i = 0;
    auto readNumber = [&](int& v, int& digits) {
        v = 0;
        digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            v = v * 10 + (s[i++] - '0');
            // A fifth digit rejects the text, which also keeps v far from overflow. A plain serial
            // such as "39569" therefore fails here and is left for toDate to read as a number.
            if (++digits > 4) return false;
        }
        return digits > 0;
    };
    // Date part, unless the text starts with a time.
    bool timeOnly = s.find(':') != std::string::npos &&
                    s.find_first_of("/-.") == std::string::npos;
    // A date needs three numbers with separators between them, so "1.5" is refused as a date while
    // "1.5.29" is read as one.
    if (!timeOnly) {
        for (; dateCount < 3;) {
            int v, digits;
            if (!readNumber(v, digits)) return false;
            if (dateCount == 0 && digits == 4) isoFirst = true;
            nums[dateCount++] = v;
            if (dateCount == 3) break;
            if (i < s.size() && (s[i] == '/' || s[i] == '-' || s[i] == '.')) ++i;
            else return false;
        }
        while (i < s.size() && s[i] == ' ') ++i;
    }
    while (i < s.size() && timeCount < 3) {
        int v, digits;
        if (!readNumber(v, digits)) return false;
        nums[3 + timeCount++] = v;
        if (i < s.size() && s[i] == ':') ++i;
        else break;
    }
    // Leftover characters reject the whole text: "10:20:30:40" stops after three time numbers with
    // "40" unread.
    if (i != s.size()) return false;
    int y, m, d;
    if (timeOnly) {
        y = 1899, m = 12, d = 30;
    } else if (isoFirst) {
        y = nums[0], m = nums[1], d = nums[2];
    } else {
        d = nums[0], m = nums[1], y = nums[2];
        // Years written as 0 to 29 fall in the 2000s and 30 to 99 in the 1900s: 29 gives 2029, 30
        // gives 1930. The year-first form skips this, since its year was written with four digits.
        if (y < 100) y += y < 30 ? 2000 : 1900;
    }
    // Both checks come before fromParts, so it receives only a real day and time. No lower bound
    // is needed for the time, because readNumber accepts no sign.
    if (!Date::isValidDate(y, m, d)) return false;
    if (nums[3] > 23 || nums[4] > 59 || nums[5] > 59) return false;
    out = Date::fromParts(y, m, d, nums[3], nums[4], nums[5]);
    // Keeps only the fraction of the day, so a time alone carries no date.
    if (timeOnly) out = Date::fromSerial(out.serial() - std::trunc(out.serial()));
    return true;
}
}  // namespace

// Lives here so that the as() template in the header can raise without naming the failure number
// there.
void Variant::throwTypeMismatch() { raise(err::TypeMismatch); }

bool Variant::isNumeric() const {
    switch (type()) {
        case VarType::Empty:
        case VarType::Boolean:
        case VarType::Integer:
        case VarType::Long:
        case VarType::Currency:
        case VarType::Double: return true;
        case VarType::String: return isNumericText(std::get<std::string>(m_v));
        default: return false;
    }
}

std::string Variant::toString() const {
    return std::visit(
        overloaded{[](std::monostate) -> std::string { return ""; },
                   [](NullValue) -> std::string { raise(err::InvalidUseOfNull); },
                   [](bool b) -> std::string { return b ? "True" : "False"; },
                   [](int16_t v) -> std::string { return std::to_string(v); },
                   [](int32_t v) -> std::string { return std::to_string(v); },
                   [](Currency v) -> std::string { return v.toString(); },
                   [](double v) -> std::string { return numberToString(v); },
                   [](Date v) -> std::string { return v.toString(); },
                   [](const std::string& v) -> std::string { return v; },
                   [](const std::shared_ptr<Object>&) -> std::string {
                       raise(err::TypeMismatch);
                   }},
        m_v);
}

// True becomes -1, not 1, and a Date becomes its serial number. Null and objects raise instead of
// giving a default.
double Variant::toDouble() const {
    return std::visit(
        overloaded{[](std::monostate) -> double { return 0.0; },
                   [](NullValue) -> double { raise(err::InvalidUseOfNull); },
                   [](bool b) -> double { return b ? -1.0 : 0.0; },
                   [](int16_t v) -> double { return v; },
                   [](int32_t v) -> double { return v; },
                   [](Currency v) -> double { return v.toDouble(); },
                   [](double v) -> double { return v; },
                   [](Date v) -> double { return v.serial(); },
                   [](const std::string& v) -> double { return textToDouble(v); },
                   [](const std::shared_ptr<Object>&) -> double { raise(err::TypeMismatch); }},
        m_v);
}

bool Variant::toBool() const {
    if (const auto* s = std::get_if<std::string>(&m_v)) {
        std::string u = text::UCase(text::Trim(*s));
        if (u == "TRUE" || u == "VERDADERO") return true;
        if (u == "FALSE" || u == "FALSO") return false;
        // A text that is none of the four words must be a number, otherwise this raises
        // TypeMismatch.
        return textToDouble(*s) != 0.0;
    }
    if (const auto* b = std::get_if<bool>(&m_v)) return *b;
    return toDouble() != 0.0;
}

int16_t Variant::toInteger() const {
    if (const auto* b = std::get_if<bool>(&m_v)) return *b ? -1 : 0;
    if (const auto* v = std::get_if<int16_t>(&m_v)) return *v;
    if (const auto* c = std::get_if<Currency>(&m_v)) {
        // Rounds the amount itself without going through double. The rounded value is a whole
        // multiple of kScale, so the division loses nothing, and the range is tested after
        // rounding: 32767.5 rounds to the even 32768 and overflows, while 32767.4 fits.
        Currency r = roundHalfEven(*c, 0);
        int64_t w = r.raw() / Currency::kScale;
        if (w > 32767 || w < -32768) raise(err::Overflow);
        return static_cast<int16_t>(w);
    }
    return platform::toInteger(toDouble());
}

int32_t Variant::toLong() const {
    if (const auto* b = std::get_if<bool>(&m_v)) return *b ? -1 : 0;
    if (const auto* v = std::get_if<int32_t>(&m_v)) return *v;
    if (const auto* v = std::get_if<int16_t>(&m_v)) return *v;
    if (const auto* c = std::get_if<Currency>(&m_v)) {
        Currency r = roundHalfEven(*c, 0);
        int64_t w = r.raw() / Currency::kScale;
        if (w > 2147483647LL || w < -2147483648LL) raise(err::Overflow);
        return static_cast<int32_t>(w);
    }
    return platform::toLong(toDouble());
}

Currency Variant::toCurrency() const {
    if (const auto* c = std::get_if<Currency>(&m_v)) return *c;
    if (const auto* v = std::get_if<int32_t>(&m_v)) return Currency::fromLong(*v);
    if (const auto* v = std::get_if<int16_t>(&m_v)) return Currency::fromLong(*v);
    if (const auto* b = std::get_if<bool>(&m_v)) return Currency::fromLong(*b ? -1 : 0);
    if (const auto* s = std::get_if<std::string>(&m_v)) {
        if (!isNumericText(*s)) raise(err::TypeMismatch);
        std::string t = text::Trim(*s);
        // Only texts without an exponent go to Currency::parse; "1e3" takes the way through Val
        // and double.
        if (t.find_first_of("eE") == std::string::npos) return Currency::parse(t);
        return Currency::fromDouble(Val(t));
    }
    return Currency::fromDouble(toDouble());
}

Date Variant::toDate() const {
    if (const auto* d = std::get_if<Date>(&m_v)) return *d;
    if (const auto* s = std::get_if<std::string>(&m_v)) {
        Date out;
        // The date reading must come before the numeric one; a text that fails both raises
        // TypeMismatch.
        if (parseDateText(*s, out)) return out;
        if (isNumericText(*s)) return Date::fromSerial(Val(*s));
        raise(err::TypeMismatch);
    }
    if (isNull()) raise(err::InvalidUseOfNull);
    if (isObject()) raise(err::TypeMismatch);
    return Date::fromSerial(toDouble());
}

std::shared_ptr<Object> Variant::toObject() const {
    const auto* p = std::get_if<std::shared_ptr<Object>>(&m_v);
    // Two different failures: the variant holds no object at all, or it holds an object reference
    // that is null.
    if (!p) raise(err::ObjectRequired);
    if (!*p) raise(err::ObjectVariableNotSet);
    return *p;
}

// Defined here because the cast inside as() needs the complete Collection type, which the header
// only declares.
std::shared_ptr<Collection> Variant::toCollection() const { return as<Collection>(); }

bool Variant::operator==(const Variant& other) const {
    if (isNull() || other.isNull()) return false;
    if (isObject() || other.isObject()) {
        return isObject() && other.isObject() &&
               std::get<std::shared_ptr<Object>>(m_v) == std::get<std::shared_ptr<Object>>(other.m_v);
    }
    bool thisText = type() == VarType::String, otherText = other.type() == VarType::String;
    if (thisText || otherText) {
        if (thisText && otherText) return *stringPtr() == *other.stringPtr();
        const Variant& t = thisText ? *this : other;
        const Variant& o = thisText ? other : *this;
        if (o.isEmpty()) return t.stringPtr()->empty();
        if (!isNumericText(*t.stringPtr())) return false;
        return Val(*t.stringPtr()) == o.toDouble();
    }
    // Two amounts are compared directly, since a double's 53 bits of precision could make two
    // large, nearby amounts look equal.
    if (type() == VarType::Currency && other.type() == VarType::Currency)
        return std::get<Currency>(m_v) == std::get<Currency>(other.m_v);
    // Mixed kinds meet as doubles, so True equals -1 and a Date equals its serial number.
    return toDouble() == other.toDouble();
}

}  // namespace korva::platform

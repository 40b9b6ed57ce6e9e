#include "platform/db/internal/collation.h"

#include <cstdint>
#include <string>

#include "platform/db/internal/sqlscan.h"
#include "platform/text/text.h"

namespace korva::platform::db {

namespace {

// Byte length of the character that starts at byte i: a whole, well-formed UTF-8 sequence,
// or 1 for a byte that starts none (as the text functions count characters).
size_t charLength(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = 1;
    if ((c >> 5) == 0x6)
        n = 2;
    else if ((c >> 4) == 0xE)
        n = 3;
    else if ((c >> 3) == 0x1E)
        n = 4;
    if (n == 1 || i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// The comparison key of a text, read byte by byte and made one character at a time as far
// as it is read: lower case without accents, with ñ kept apart from n by a mark that sorts
// after every letter.
class TextKey {
public:
    explicit TextKey(std::string_view s) : m_text(s) {}
    // The next byte of the key, or -1 at its end.
    int next() {
        while (m_next == m_key.size()) {
            if (m_at == m_text.size()) return -1;
            fold();
        }
        return static_cast<unsigned char>(m_key[m_next++]);
    }

private:
    void fold() {
        m_key.clear();
        m_next = 0;
        const unsigned char c = static_cast<unsigned char>(m_text[m_at]);
        if (c < 0x80) {
            m_key += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            ++m_at;
            return;
        }
        // ñ is C3 B1, Ñ is C3 91.
        if (c == 0xC3 && m_at + 1 < m_text.size() &&
            (static_cast<unsigned char>(m_text[m_at + 1]) == 0xB1 ||
             static_cast<unsigned char>(m_text[m_at + 1]) == 0x91)) {
            m_key = "n\x7f";
            m_at += 2;
            return;
        }
        const size_t n = charLength(m_text, m_at);
        m_key = text::FoldCaseAccent(m_text.substr(m_at, n));
        m_at += n;
    }

    std::string_view m_text;
    size_t m_at = 0;
    std::string m_key;  // the key of the character last folded
    size_t m_next = 0;  // the next byte of it to give
};

int sign(int v) { return (v > 0) - (v < 0); }

int compareBytes(std::string_view a, std::string_view b) { return sign(a.compare(b)); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A text that reads as a number: [+-] digits [. digits] [e|E [+-] digits], with at least one
// digit before the exponent. Its value is 0.d1d2d3… × 10^(exponent + shift): the significant
// digits (no leading or trailing zero; none for zero) are `high` followed by `low`, and the
// power of ten is the written exponent (any length) moved by `shift`.
struct Number {
    bool negative = false;
    std::string_view high, low;
    bool exponentNegative = false;
    std::string_view exponent;  // without leading zeros; empty for 0
    int64_t shift = 0;

    bool zero() const { return high.empty() && low.empty(); }
    size_t digits() const { return high.size() + low.size(); }
    char digit(size_t i) const { return i < high.size() ? high[i] : low[i - high.size()]; }
};

std::string_view stripLeadingZeros(std::string_view s) {
    while (!s.empty() && s.front() == '0') s.remove_prefix(1);
    return s;
}

std::string_view stripTrailingZeros(std::string_view s) {
    while (!s.empty() && s.back() == '0') s.remove_suffix(1);
    return s;
}

bool parseNumber(std::string_view s, Number& n) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) n.negative = s[i++] == '-';
    const size_t w = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    std::string_view whole = s.substr(w, i - w), fraction;
    if (i < s.size() && s[i] == '.') {
        const size_t f = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        fraction = s.substr(f, i - f);
    }
    if (whole.empty() && fraction.empty()) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) n.exponentNegative = s[i++] == '-';
        const size_t e = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        if (i == e) return false;
        n.exponent = stripLeadingZeros(s.substr(e, i - e));
    }
    if (i != s.size()) return false;
    whole = stripLeadingZeros(whole);
    if (!whole.empty()) {
        n.shift = static_cast<int64_t>(whole.size());
        fraction = stripTrailingZeros(fraction);
        if (fraction.empty()) whole = stripTrailingZeros(whole);
        n.high = whole;
        n.low = fraction;
    } else {
        const std::string_view significant = stripLeadingZeros(fraction);
        n.shift = -static_cast<int64_t>(fraction.size() - significant.size());
        n.low = stripTrailingZeros(significant);
    }
    if (n.zero()) n.negative = false;
    return true;
}

// Magnitudes written in digits without leading zeros.
int compareMagnitudes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return compareBytes(a, b);
}

std::string addMagnitudes(std::string_view a, std::string_view b) {
    std::string out;
    int carry = 0;
    for (size_t k = 0; k < a.size() || k < b.size() || carry; ++k) {
        int d = carry;
        if (k < a.size()) d += a[a.size() - 1 - k] - '0';
        if (k < b.size()) d += b[b.size() - 1 - k] - '0';
        out += static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    return std::string(out.rbegin(), out.rend());
}

// a - b for a >= b.
std::string subtractMagnitudes(std::string_view a, std::string_view b) {
    std::string out(a);
    int borrow = 0;
    for (size_t k = 0; k < out.size(); ++k) {
        char& c = out[out.size() - 1 - k];
        int d = (c - '0') - borrow - (k < b.size() ? b[b.size() - 1 - k] - '0' : 0);
        borrow = d < 0;
        c = static_cast<char>('0' + (d + 10) % 10);
    }
    return std::string(stripLeadingZeros(out));
}

// The power of ten of a before, with or after that of b. Written exponents of up to 18 digits
// are added in 64 bits; longer ones are subtracted digit by digit.
int comparePowers(const Number& a, const Number& b) {
    constexpr size_t kShort = 18;
    if (a.exponent.size() <= kShort && b.exponent.size() <= kShort) {
        auto power = [](const Number& n) {
            int64_t e = 0;
            for (char c : n.exponent) e = e * 10 + (c - '0');
            return (n.exponentNegative ? -e : e) + n.shift;
        };
        const int64_t pa = power(a), pb = power(b);
        return (pa > pb) - (pa < pb);
    }
    // The difference of the written exponents, against the difference of the shifts.
    bool negative = false;
    std::string difference;
    const bool na = a.exponentNegative && !a.exponent.empty();
    const bool nb = b.exponentNegative && !b.exponent.empty();
    if (na != nb) {
        difference = addMagnitudes(a.exponent, b.exponent);
        negative = na;
    } else if (compareMagnitudes(a.exponent, b.exponent) >= 0) {
        difference = subtractMagnitudes(a.exponent, b.exponent);
        negative = na;
    } else {
        difference = subtractMagnitudes(b.exponent, a.exponent);
        negative = !na;
    }
    const int64_t shifts = b.shift - a.shift;
    if (difference.size() > kShort) return negative ? -1 : 1;
    int64_t d = 0;
    for (char c : difference) d = d * 10 + (c - '0');
    if (negative) d = -d;
    return (d > shifts) - (d < shifts);
}

int compareNumbers(const Number& a, const Number& b) {
    const int sa = a.zero() ? 0 : a.negative ? -1 : 1;
    const int sb = b.zero() ? 0 : b.negative ? -1 : 1;
    if (sa != sb || sa == 0) return (sa > sb) - (sa < sb);
    int c = comparePowers(a, b);
    for (size_t i = 0; c == 0 && i < a.digits() && i < b.digits(); ++i)
        c = (a.digit(i) > b.digit(i)) - (a.digit(i) < b.digit(i));
    if (c == 0) c = (a.digits() > b.digits()) - (a.digits() < b.digits());
    return sa < 0 ? -c : c;
}

int collateText(void*, int na, const void* a, int nb, const void* b) {
    return compareText({static_cast<const char*>(a), static_cast<size_t>(na)},
                       {static_cast<const char*>(b), static_cast<size_t>(nb)});
}

int collateAmount(void*, int na, const void* a, int nb, const void* b) {
    return compareAmount({static_cast<const char*>(a), static_cast<size_t>(na)},
                         {static_cast<const char*>(b), static_cast<size_t>(nb)});
}

}  // namespace

int compareText(std::string_view a, std::string_view b) {
    // A plain character's lower case, the same in every locale: an index sorted by this
    // comparison stays in order whoever reads it.
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : int(c); };
    size_t i = 0;
    while (i < a.size() && i < b.size()) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca == cb && ca < 0x7f) {
            ++i;
            continue;
        }
        if (ca >= 0x80 || cb >= 0x80 || ca == 0x7f || cb == 0x7f) {
            // From here the keys are made as far as they are compared: a long text is not
            // folded beyond its first difference.
            TextKey ka(a.substr(i)), kb(b.substr(i));
            for (;;) {
                const int x = ka.next(), y = kb.next();
                if (x != y) return x < y ? -1 : 1;
                if (x < 0) return 0;
            }
        }
        int la = lower(ca), lb = lower(cb);
        if (la != lb) return la < lb ? -1 : 1;
        ++i;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int compareAmount(std::string_view a, std::string_view b) {
    Number na, nb;
    const bool numberA = parseNumber(a, na), numberB = parseNumber(b, nb);
    if (numberA && numberB) return compareNumbers(na, nb);
    if (numberA != numberB) return numberA ? -1 : 1;  // numbers before other texts
    return compareBytes(a, b);
}

int registerCollations(sqlite3* db, CreateCollation create) {
    int rc = create(db, sqlscan::kTextCollation, SQLITE_UTF8, nullptr, collateText, nullptr);
    if (rc == SQLITE_OK)
        rc = create(db, sqlscan::kAmountCollation, SQLITE_UTF8, nullptr, collateAmount, nullptr);
    return rc;
}

}  // namespace korva::platform::db

/*
 * Keeps amounts as whole int64_t numbers scaled by kScale, with four decimals. Arithmetic and
 * parsing work in 128 bits and pass their result through checked, which raises err::Overflow
 * instead of wrapping; fromDouble tests its range itself. Text is built in toFixed4, which
 * toString then shortens.
 */
#include "platform/core/currency.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/runtime/runtime_error.h"

namespace korva::platform {

namespace {
int64_t checked(__int128 v) {
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        raise(err::Overflow);
    return static_cast<int64_t>(v);
}

// Divides by a positive divisor, rounding a half to the even neighbour.
__int128 divideHalfEven(__int128 n, __int128 d) {
    __int128 q = n / d;
    __int128 r = n % d;
    if (r == 0) return q;
    __int128 twice = (r < 0 ? -r : r) * 2;
    bool away = twice > d || (twice == d && (q % 2 != 0));
    // The direction comes from n because q may be 0 and have no sign: -7 divided by 10 gives q 0
    // and r -7, and has to become -1.
    if (away) q += (n < 0) ? -1 : 1;
    return q;
}
}  // namespace

Currency Currency::fromLong(int64_t units) { return fromRaw(checked(__int128(units) * kScale)); }

Currency Currency::fromDouble(double value) {
    if (!std::isfinite(value)) raise(err::Overflow);
    double scaled = std::nearbyint(value * kScale);  // default rounding mode: half to even
    // The limit is 2^63, one more than the largest int64_t, so it is refused itself, while -2^63
    // still fits.
    if (scaled >= 9.2233720368547758e18 || scaled < -9.2233720368547758e18) raise(err::Overflow);
    return fromRaw(static_cast<int64_t>(scaled));
}

Currency Currency::parse(const std::string& text) {
    size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool neg = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
    __int128 whole = 0;
    __int128 frac = 0;
    int fracDigits = 0;
    bool any = false;
    bool roundUpHalf = false, roundSticky = false, pastFourth = false;
    int firstExtra = -1;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        any = true;
        whole = whole * 10 + (text[i] - '0');
        // Stops a long run of digits before whole, or its product with kScale, could overflow 128
        // bits.
        if (whole > (__int128(1) << 80)) raise(err::Overflow);
    }
    if (i < n && text[i] == '.') {
        ++i;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
            any = true;
            if (fracDigits < 4) {
                frac = frac * 10 + (text[i] - '0');
                ++fracDigits;
            } else if (firstExtra < 0) {
                firstExtra = text[i] - '0';
                pastFourth = true;
            } else if (text[i] != '0') {
                roundSticky = true;
            }
        }
    }
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (!any || i != n) raise(err::TypeMismatch);
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    __int128 raw = whole * kScale + frac;
    if (pastFourth) {
        // The fifth decimal decides, and roundSticky tells an exact half from more: 1.00005 stays
        // 1.0000, 1.00015 becomes 1.0002 and 1.000051 becomes 1.0001. The sign is applied
        // afterwards, so negative amounts round alike.
        if (firstExtra > 5 || (firstExtra == 5 && (roundSticky || raw % 2 != 0))) roundUpHalf = true;
        if (roundUpHalf) raw += 1;
    }
    return fromRaw(checked(neg ? -raw : raw));
}

std::string Currency::toFixed4() const {
    __int128 v = m_raw;
    bool neg = v < 0;
    if (neg) v = -v;
    int64_t whole = static_cast<int64_t>(v / kScale);
    int frac = static_cast<int>(v % kScale);
    std::string digits = std::to_string(static_cast<unsigned long long>(whole));
    std::string f = std::to_string(frac);
    // Restores the zeros that to_string leaves out: a fraction of 5 has to read "0005", not "5".
    f.insert(0, 4 - f.size(), '0');
    return (neg ? "-" : "") + digits + "." + f;
}

std::string Currency::toString() const {
    std::string s = toFixed4();
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

Currency Currency::operator-() const { return fromRaw(checked(-__int128(m_raw))); }
Currency Currency::operator+(Currency o) const {
    return fromRaw(checked(__int128(m_raw) + o.m_raw));
}
Currency Currency::operator-(Currency o) const {
    return fromRaw(checked(__int128(m_raw) - o.m_raw));
}
Currency Currency::operator*(Currency o) const {
    // The product carries kScale twice, so one is divided out: 1.5 * 2 is 15000 * 20000 =
    // 300000000, then 30000.
    return fromRaw(checked(divideHalfEven(__int128(m_raw) * o.m_raw, kScale)));
}
Currency Currency::operator*(int64_t n) const { return fromRaw(checked(__int128(m_raw) * n)); }

}  // namespace korva::platform

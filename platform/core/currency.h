#pragma once
// Amount: a fixed-point decimal with four decimal places, a 64-bit integer scaled by 10,000.
#include <compare>
#include <cstdint>
#include <string>

namespace korva::platform {

class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    // Exact whole amounts.
    static Currency fromLong(int64_t units);
    // The nearest amount, a half ten-thousandth going to the even neighbour; Overflow outside
    // the range.
    static Currency fromDouble(double value);
    static constexpr Currency fromRaw(int64_t raw) {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    // Reads a plain decimal text ("-1234.5678", "." as the decimal point, more decimals are
    // rounded half to even); TypeMismatch when the text is not such a number, Overflow when
    // it does not fit.
    static Currency parse(const std::string& text);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / kScale; }
    // The digits with "." and no trailing decimal zeros ("1234.5", "-0.0001", "0").
    std::string toString() const;
    // The digits with exactly four decimals and "." ("1234.5000").
    std::string toFixed4() const;

    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator*(Currency o) const;  // exact product, rounded half to even to 4 places
    Currency operator*(int64_t n) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    int64_t m_raw = 0;
};

}  // namespace korva::platform

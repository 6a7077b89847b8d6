#pragma once
// Amounts of money and decimal coefficients as exact fixed-point numbers:
// a signed 64-bit count of ten-thousandths of a leu. All arithmetic on
// amounts is done here, never in floating point.

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

namespace kestrova {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    static constexpr Currency fromLei(std::int64_t lei) { return Currency(lei * Scale); }
    // Nearest value with four decimals; halves go to the even neighbour.
    static Currency fromDouble(double value);
    // Reads "12", "-3.5", "557,03", " 0.1640 ". Either "." or "," is the decimal
    // separator; digits past the fourth decimal are rounded half to even.
    // Anything else (empty text, letters, two separators, overflow) gives nothing.
    static std::optional<Currency> parse(QStringView text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / Scale; }
    // Whole lei, truncated toward zero.
    constexpr std::int64_t wholeLei() const { return m_raw / Scale; }
    constexpr bool isZero() const { return m_raw == 0; }

    // The shortest plain form: "12", "12.5", "0.164", "-3.1". "." as separator.
    QString toPlainString() const;
    // The amount form: at least two decimals, every stored decimal beyond two
    // kept: "12.00", "12.50", "1234.567", "-3.10".
    QString toAmountString() const;

    // Rounded to the given number of decimals (0..4), halves to even.
    Currency roundedHalfEven(int decimals) const;
    // The smallest whole number of lei not below this value.
    Currency ceilLei() const;

    constexpr Currency operator-() const { return Currency(-m_raw); }
    constexpr Currency operator+(Currency o) const { return Currency(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return Currency(m_raw - o.m_raw); }
    constexpr Currency& operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    constexpr Currency& operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    constexpr Currency operator*(std::int64_t n) const { return Currency(m_raw * n); }
    // Product of two four-decimal values, rounded half to even back to four decimals.
    Currency operator*(Currency o) const;
    // Quotient rounded half to even to four decimals. Division by zero gives 0.
    Currency operator/(Currency o) const;
    Currency operator/(std::int64_t n) const;

    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(std::int64_t raw) : m_raw(raw) {}
    std::int64_t m_raw = 0;
};

} // namespace kestrova

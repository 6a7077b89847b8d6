#pragma once
// Amounts of money and decimal coefficients as exact fixed-point numbers:
// a signed 64-bit count of ten-thousandths of a leu. All arithmetic on
// amounts is done here, never in floating point.
//
// Arithmetic is checked: an operation whose exact result does not fit the
// 64-bit count (about 9.2e14 lei) throws CurrencyOverflow, never wraps and
// never gives 0.

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace kestrova {

// An operation on amounts whose result does not fit Currency.
class CurrencyOverflow : public std::overflow_error {
public:
    CurrencyOverflow() : std::overflow_error("amount out of range") {}
};

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    // The largest and smallest whole number of lei that fit.
    static constexpr std::int64_t MaxLei = INT64_MAX / Scale;
    // Whole digits of an amount with decimals that a double (the database's
    // REAL) gives back exactly: its ten-thousandths stay below 10^15.
    static constexpr int CifreIntregiCuZecimale = 11;
    static constexpr std::int64_t MinLei = INT64_MIN / Scale;
    static constexpr Currency fromLei(std::int64_t lei)
    {
        if (lei > MaxLei || lei < MinLei)
            throw CurrencyOverflow();
        return Currency(lei * Scale);
    }
    // Nearest value with four decimals; halves go to the even neighbour.
    // Not a number or out of range throws CurrencyOverflow.
    static Currency fromDouble(double value);
    // The same, nothing instead of the exception.
    static std::optional<Currency> fromDoubleChecked(double value);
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

    // Each operation below throws CurrencyOverflow when its result does not fit.
    constexpr Currency operator-() const
    {
        if (m_raw == INT64_MIN)
            throw CurrencyOverflow();
        return Currency(-m_raw);
    }
    constexpr Currency operator+(Currency o) const
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(m_raw, o.m_raw, &r))
            throw CurrencyOverflow();
        return Currency(r);
    }
    constexpr Currency operator-(Currency o) const
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(m_raw, o.m_raw, &r))
            throw CurrencyOverflow();
        return Currency(r);
    }
    constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
    constexpr Currency& operator-=(Currency o) { return *this = *this - o; }
    constexpr Currency operator*(std::int64_t n) const
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(m_raw, n, &r))
            throw CurrencyOverflow();
        return Currency(r);
    }
    // Product of two four-decimal values, rounded half to even back to four decimals.
    Currency operator*(Currency o) const;
    // Quotient rounded half to even to four decimals. Division by zero gives 0.
    Currency operator/(Currency o) const;
    Currency operator/(std::int64_t n) const;

    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(std::int64_t raw) : m_raw(raw) {}
    // The value of a wide result; CurrencyOverflow when it does not fit.
    static Currency checked(__int128 raw);
    std::int64_t m_raw = 0;
};

} // namespace kestrova

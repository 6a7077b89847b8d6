/*
 * Converts, rounds and divides fixed-point amounts held as a 64-bit count of ten-thousandths.
 * Products and quotients are formed in 128 bits, rounded once by divHalfEven and narrowed by
 * checked, which throws when the result does not fit. Parsing and the optional conversion from
 * double report bad input as an empty result instead. Text output is built from the integer count,
 * without passing through floating point.
 */
#include "platform/currency/currency.h"

#include <cmath>
#include <limits>

namespace kestrova {
namespace {

using i128 = __int128;

// num / den rounded half to even; den > 0.
i128 divHalfEven(i128 num, i128 den)
{
    // Division truncates toward zero and the remainder takes the sign of num, so rounding moves
    // away from zero by one when needed. 25 / 10 stays at 2, 35 / 10 goes from 3 to 4, and -35 /
    // 10 from -3 to -4.
    i128 q = num / den;
    i128 r = num % den;
    if (r == 0)
        return q;
    const bool negative = r < 0;
    i128 twice = (negative ? -r : r) * 2;
    if (twice > den || (twice == den && (q % 2 != 0)))
        q += negative ? -1 : 1;
    return q;
}

bool fits(i128 v)
{
    return v >= std::numeric_limits<std::int64_t>::min() && v <= std::numeric_limits<std::int64_t>::max();
}

} // namespace

// Takes the wide result before narrowing, as the cast alone would lose the high bits unnoticed.
Currency Currency::checked(__int128 raw)
{
    if (!fits(raw))
        throw CurrencyOverflow();
    return Currency(static_cast<std::int64_t>(raw));
}

std::optional<Currency> Currency::fromDoubleChecked(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // nearbyint uses the default rounding mode: to nearest, halves to even.
    const double scaled = std::nearbyint(value * Scale);
    // 2^63 is exactly representable; every double below it converts exactly.
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
        return std::nullopt;
    return Currency(static_cast<std::int64_t>(scaled));
}

Currency Currency::fromDouble(double value)
{
    const std::optional<Currency> c = fromDoubleChecked(value);
    if (!c)
        throw CurrencyOverflow();
    return *c;
}

std::optional<Currency> Currency::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    qsizetype i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    i128 whole = 0;
    i128 frac = 0;
    int fracDigits = 0;
    bool seenSeparator = false;
    bool anyDigit = false;
    int extraDigit = -1;      // the fifth decimal, for rounding
    bool extraNonZero = false; // any decimal after the fifth
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' || c == u',') {
            if (seenSeparator)
                return std::nullopt;
            seenSeparator = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        anyDigit = true;
        const int d = c.unicode() - u'0';
        if (!seenSeparator) {
            whole = whole * 10 + d;
            // Checked after each digit, so a long run of digits stops here before the 128-bit
            // value could overflow.
            if (whole > i128(std::numeric_limits<std::int64_t>::max() / Scale))
                return std::nullopt;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (extraDigit < 0) {
            extraDigit = d;
        } else if (d != 0) {
            extraNonZero = true;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // Pads to ten-thousandths: "12.5" has frac 5 after one digit and ends with 5000.
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    i128 raw = whole * Scale + frac;
    // Rounds the magnitude, before the sign is applied. "0.12345" stays at 1234 because 1234 is
    // even, "0.12355" goes from 1235 to 1236, and "0.123451" is past the half and gives 1235.
    if (extraDigit > 5 || (extraDigit == 5 && (extraNonZero || raw % 2 != 0)))
        ++raw;
    if (negative)
        raw = -raw;
    // The bound on the whole part still lets the decimals pass the limit: 922337203685477.5808 is
    // refused, while the same number with a minus is the smallest count and fits.
    if (!fits(raw))
        return std::nullopt;
    return Currency(static_cast<std::int64_t>(raw));
}

QString Currency::toPlainString() const
{
    const bool negative = m_raw < 0;
    // Work in unsigned to survive the most negative value.
    const std::uint64_t mag = negative ? std::uint64_t(0) - std::uint64_t(m_raw) : std::uint64_t(m_raw);
    QString out = QString::number(mag / Scale);
    std::uint64_t frac = mag % Scale;
    if (frac != 0) {
        // Leading zeros must be put back before the trailing ones are cut: a rest of 50 becomes
        // "0050" and then "005", as in 0.005.
        QString digits = QString::number(frac).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        out += u'.' + digits;
    }
    if (negative)
        out.prepend(u'-');
    return out;
}

QString Currency::toAmountString() const
{
    QString plain = toPlainString();
    const qsizetype dot = plain.indexOf(u'.');
    if (dot < 0)
        return plain + QStringLiteral(".00");
    // One decimal gets a zero. toPlainString never leaves a dot without digits, so there are two
    // or more otherwise.
    if (plain.size() - dot - 1 == 1)
        plain += u'0';
    return plain;
}

Currency Currency::roundedHalfEven(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    std::int64_t unit = 1;
    for (int k = decimals; k < 4; ++k)
        unit *= 10;
    // For two decimals the unit is 100: a count of 12350 gives 123.5, rounded to 124 and scaled
    // back to 12400. Rounding up near the limit can leave the range, hence the check.
    return checked(divHalfEven(m_raw, unit) * unit);
}

Currency Currency::ceilLei() const
{
    std::int64_t q = m_raw / Scale;
    // Truncation already rounds negative amounts up, so -1.5 gives -1; only a positive rest needs
    // one more, as 1.0001 gives 2. Within the last partial leu of the range, fromLei throws.
    if (m_raw % Scale > 0)
        ++q;
    return fromLei(q);
}

Currency Currency::operator*(Currency o) const
{
    // The raw product carries the scale twice, so one is divided out: 1.5 × 0.164 is 15000 × 1640
    // / 10000 = 2460, that is 0.246.
    return checked(divHalfEven(i128(m_raw) * o.m_raw, Scale));
}

Currency Currency::operator/(Currency o) const
{
    if (o.m_raw == 0)
        return {};
    // The scales of the two amounts cancel in the division, so one is multiplied in first: 1 / 3
    // is 100000000 / 30000, rounded to 3333.
    i128 num = i128(m_raw) * Scale;
    i128 den = o.m_raw;
    // divHalfEven needs a positive divisor, so the sign is moved to the numerator.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return checked(divHalfEven(num, den));
}

Currency Currency::operator/(std::int64_t n) const
{
    if (n == 0)
        return {};
    // A plain count carries no scale, so none is added. Widening first lets the smallest amount
    // divided by -1 be negated here and then refused by checked.
    i128 num = m_raw;
    i128 den = n;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return checked(divHalfEven(num, den));
}

} // namespace kestrova

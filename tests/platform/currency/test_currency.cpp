/*
 * Pins down a fixed-point money type that stores an int64 count of ten-thousandths, so 525.5 is
 * raw 5255000. Text parsing, formatting, arithmetic, rounding and range limits are each checked,
 * mostly through tables of input and expected result. Bad text comes back as an empty optional,
 * while arithmetic that leaves the int64 range throws CurrencyOverflow. The tests share no state;
 * most build their operands from text through one helper, so a parsing fault shows up in the
 * arithmetic tests too.
 */
#include "platform/currency/currency.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using kestrova::Currency;

namespace {
Currency C(const char* s)
{
    auto v = Currency::parse(QString::fromLatin1(s));
    EXPECT_TRUE(v.has_value()) << s;
    // A literal that does not parse records a failure and yields a default value, so the test
    // carries on instead of reading an empty optional.
    return v.value_or(Currency());
}
} // namespace

TEST(Currency, ParsesDotAndCommaAndRejectsGarbage)
{
    struct Case { const char* text; bool ok; std::int64_t raw; };
    // Digits past the fourth decimal are rounded half to even: 1.00015 is 10001.5 units and goes
    // to 10002, while 1.000051 is 10000.51, past the half, and goes up to 10001. The twenty-digit
    // number is refused as text, without an exception.
    const Case cases[] = {
        {"525.5", true, 5255000}, {"525,5", true, 5255000}, {"557.03", true, 5570300},
        {" 0.164 ", true, 1640}, {"-3.1", true, -31000}, {"+7", true, 70000}, {"12", true, 120000},
        {".5", true, 5000}, {"1.00005", true, 10000},  // half to even: stays
        {"1.00015", true, 10002}, {"1.000051", true, 10001},
        {"", false, 0}, {"   ", false, 0}, {"abc", false, 0}, {"1.2.3", false, 0}, {"1,2.3", false, 0},
        {"12a", false, 0}, {"-", false, 0}, {".", false, 0}, {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        const auto v = Currency::parse(QString::fromLatin1(c.text));
        // Must be fatal: the raw value below is read through the optional, which has to be engaged
        // by then.
        ASSERT_EQ(v.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v->raw(), c.raw) << c.text;
        }
    }
}

TEST(Currency, AmountTextKeepsEveryDecimalBeyondTwo)
{
    struct Case { const char* in; const char* amount; const char* plain; };
    // -0.5 guards the sign, since its whole part is 0 and cannot carry the minus.
    const Case cases[] = {
        {"12", "12.00", "12"}, {"12.5", "12.50", "12.5"}, {"0.25", "0.25", "0.25"},
        {"1234.567", "1234.567", "1234.567"}, {"-3.1", "-3.10", "-3.1"}, {"0", "0.00", "0"},
        {"-0.5", "-0.50", "-0.5"}, {"557.03", "557.03", "557.03"}, {"0.0001", "0.0001", "0.0001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(C(c.in).toAmountString(), QString::fromLatin1(c.amount)) << c.in;
        EXPECT_EQ(C(c.in).toPlainString(), QString::fromLatin1(c.plain)) << c.in;
        // Round trip through both forms.
        EXPECT_EQ(C(c.amount), C(c.in));
    }
}

TEST(Currency, ProductsOfCoefficientsAreExact)
{
    EXPECT_EQ(C("0.164") * C("525.5"), C("86.182"));
    EXPECT_EQ((C("0.164") * C("525.5")).ceilLei(), C("87"));
    EXPECT_EQ(C("0.164") * C("500"), C("82"));
    // A product that is already whole must stay at 82 and not be pushed up to 83.
    EXPECT_EQ((C("0.164") * C("500")).ceilLei(), C("82"));
    // 0.0001 * 0.5 = 0.00005: halves go to the even neighbour.
    EXPECT_EQ(C("0.0001") * C("0.5"), C("0"));
    EXPECT_EQ(C("0.0003") * C("0.5"), C("0.0002"));
    EXPECT_EQ(C("100") / C("3"), C("33.3333"));
    EXPECT_EQ(C("-100") / 3, C("-33.3333"));
    // Dividing by zero gives zero and does not throw, unlike a result that is out of range.
    EXPECT_EQ(C("1") / C("0"), C("0"));
}

TEST(Currency, RoundingAndCeiling)
{
    EXPECT_EQ(C("2.5").roundedHalfEven(0), C("2"));
    EXPECT_EQ(C("3.5").roundedHalfEven(0), C("4"));
    EXPECT_EQ(C("-2.5").roundedHalfEven(0), C("-2"));
    EXPECT_EQ(C("1.235").roundedHalfEven(2), C("1.24"));
    EXPECT_EQ(C("1.245").roundedHalfEven(2), C("1.24"));
    EXPECT_EQ(C("388.87").ceilLei(), C("389"));
    EXPECT_EQ(C("5").ceilLei(), C("5"));
    // The ceiling goes toward positive infinity, so a negative amount moves closer to zero.
    EXPECT_EQ(C("-5.5").ceilLei(), C("-5"));
    // The double sum is slightly more than 0.3; rounding to four decimals removes the excess.
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2), C("0.3"));
}

TEST(Currency, ArithmeticThatDoesNotFitThrowsInsteadOfWrappingOrGivingZero)
{
    const Currency max = Currency::fromRaw(INT64_MAX);
    // INT64_MIN has no positive counterpart, which is why negating it, or multiplying or dividing
    // it by -1, must throw.
    const Currency min = Currency::fromRaw(INT64_MIN);
    const Currency unit = Currency::fromRaw(1);
    const Currency big = Currency::fromLei(900000000000000); // 9e14 lei, near the top
    // Each operation is held as a callable so that it runs inside the EXPECT macros, not while the
    // table is being built.
    struct Case {
        const char* what;
        std::function<Currency()> op;
        std::optional<std::int64_t> raw; // nothing: must throw
    };
    // "big * 1" has a raw product of 9e18 * 10000 before scaling back, far beyond int64, yet its
    // result fits and must be returned. "max ceil" fails the other way: 922337203685477.5807 would
    // round up to 922337203685478 lei, whose raw value no longer fits.
    const Case cases[] = {
        {"max + 1", [&] { return max + unit; }, std::nullopt},
        {"min - 1", [&] { return min - unit; }, std::nullopt},
        {"max - 1", [&] { return max - unit; }, INT64_MAX - 1},
        {"min + 1", [&] { return min + unit; }, INT64_MIN + 1},
        {"-min", [&] { return -min; }, std::nullopt},
        {"-max", [&] { return -max; }, -INT64_MAX},
        {"big + big", [&] { return big + big; }, std::nullopt},
        {"big += big", [&] { Currency c = big; c += big; return c; }, std::nullopt},
        {"-big -= big", [&] { Currency c = -big; c -= big; return c; }, std::nullopt},
        {"big * 2 (lei)", [&] { return big * C("2"); }, std::nullopt},
        {"big * 1 (lei)", [&] { return big * C("1"); }, big.raw()},
        {"big * 11", [&] { return big * std::int64_t(11); }, std::nullopt},
        {"13-digit quantity x 1000", [&] { return C("1000") * C("1234567890123"); }, std::nullopt},
        {"min * -1", [&] { return min * std::int64_t(-1); }, std::nullopt},
        {"max / 0.5", [&] { return max / C("0.5"); }, std::nullopt},
        {"min / -1", [&] { return min / std::int64_t(-1); }, std::nullopt},
        {"fromLei(1e15)", [&] { return Currency::fromLei(1000000000000000); }, std::nullopt},
        {"fromLei(MaxLei)", [&] { return Currency::fromLei(Currency::MaxLei); }, Currency::MaxLei * 10000},
        {"fromLei(MinLei)", [&] { return Currency::fromLei(Currency::MinLei); }, Currency::MinLei * 10000},
        {"fromDouble(9.3e14)", [&] { return Currency::fromDouble(9.3e14); }, std::nullopt},
        {"fromDouble(nan)", [&] { return Currency::fromDouble(std::nan("")); }, std::nullopt},
        {"fromDouble(-9.2e14)", [&] { return Currency::fromDouble(-9.2e14); }, -9200000000000000000LL},
        {"max ceil", [&] { return max.ceilLei(); }, std::nullopt},
        {"max rounded", [&] { return max.roundedHalfEven(0); }, std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.raw) {
            Currency v;
            EXPECT_NO_THROW(v = c.op()) << c.what;
            EXPECT_EQ(v.raw(), *c.raw) << c.what;
        } else {
            EXPECT_THROW(c.op(), kestrova::CurrencyOverflow) << c.what;
        }
    }
    // The checked conversion reports a value out of range as an empty optional where fromDouble
    // throws.
    EXPECT_FALSE(Currency::fromDoubleChecked(1e300).has_value());
    EXPECT_EQ(Currency::fromDoubleChecked(12.5), C("12.5"));
}

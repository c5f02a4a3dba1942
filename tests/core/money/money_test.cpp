/*
 * Checks money amounts held as a signed 64-bit count of millionths of a pound, and fractions built
 * from them. Amounts enter as decimal text, doubles, pence or pounds, and an entry that can't be
 * represented comes back as an empty optional. The two helpers turn raw unit counts and texts into
 * values that the case tables can compare exactly. Plus and minus clamp at the range limits,
 * whereas products and quotients give an empty optional, so callers have to treat the two kinds of
 * result differently.
 */
#include "core/money/money.h"
#include "core/money/money_fraction.h"

#include <gtest/gtest.h>

#include <cmath>

using corvane::Money;
using corvane::MoneyFraction;

namespace {
namespace CORVANE_UNIT_ID {

// Dereferences without a check, so the value must lie within plus or minus Money::kMaxUnits.
Money units(qint64 value) {
    return *Money::fromUnits(value);
}

// Keeps a refusal as an empty optional, so one table can hold readable and refused texts alike.
std::optional<qint64> unitsOfText(const char* text) {
    const std::optional<Money> money = Money::fromDecimalText(QString::fromUtf8(text));
    return money ? std::optional<qint64>(money->units()) : std::nullopt;
}

TEST(Money, decimalTextReadsDigitsWithOnePointAndRoundsToTheMillionth) {
    struct Case {
        const char* text;
        std::optional<qint64> units;
    };
    // Rounding comes before the range check: 999999999999.9999995 rounds up to 10^18 units, one
    // more than kMaxUnits, and is refused. Below one unit, 0.0000005 is exactly half and becomes
    // 1, while 0.00000049 is 0.49 of a unit and becomes 0.
    const Case cases[] = {
        {"12", 12'000'000},
        {"12.", 12'000'000},
        {".5", 500'000},
        {"-0.25", -250'000},
        {"0.000001", 1},
        {"0.0000005", 1},
        {"-0.0000005", -1},
        {"0.00000049", 0},
        {"-0", 0},
        {"007.10", 7'100'000},
        {"999999999999.999999", Money::kMaxUnits},
        {"999999999999.9999995", std::nullopt},
        {"1000000000000", std::nullopt},
        {"123456789012345678901234567890", std::nullopt},
        {"0.000000000000000000000000000001", 0},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"+1", std::nullopt},
        {"1e3", std::nullopt},
        {" 1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1-", std::nullopt},
        {"--1", std::nullopt},
        {"1,000", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unitsOfText(c.text), c.units) << c.text;
    }
}

TEST(Money, doublesEnterThroughTheirShortestDecimalText) {
    struct Case {
        double value;
        std::optional<qint64> units;
    };
    // Going through the shortest text hides binary noise: 0.1 + 0.2 prints as 0.30000000000000004,
    // whose tail is far below a millionth, so 300,000 units result. 1e-7 is a tenth of a unit and
    // gives zero, but 1e12 is one unit past the maximum and gives nothing.
    const Case cases[] = {
        {0.1, 100'000},
        {0.1 + 0.2, 300'000},
        {2.675, 2'675'000},
        {1500.0, 1'500'000'000},
        {-0.0, 0},
        {1e-7, 0},
        {5e-7, 1},
        {-7.5e-7, -1},
        {1e11, 100'000'000'000'000'000},
        {1e12, std::nullopt},
        {1.5e21, std::nullopt},
        {1e300, std::nullopt},
        {1e-300, 0},
        {NAN, std::nullopt},
        {INFINITY, std::nullopt},
        {-INFINITY, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Money> money = Money::fromDouble(c.value);
        EXPECT_EQ(money ? std::optional<qint64>(money->units()) : std::nullopt, c.units) << c.value;
    }
}

TEST(Money, penceRoundHalfAwayFromZero) {
    struct Case {
        qint64 units;
        qint64 pence;
    };
    // A penny is 10,000 units, so 1,005,000 units are 100.5 pence and round to 101. The maximum
    // rounds up to 10^14 pence, a count that fromPence refuses below because it would need 10^18
    // units.
    const Case cases[] = {
        {5'000, 1},
        {-5'000, -1},
        {4'999, 0},
        {-4'999, 0},
        {1'005'000, 101},
        {-12'345'000, -1235},
        {Money::kMaxUnits, 100'000'000'000'000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(units(c.units).pence(), c.pence) << c.units;
    }
    EXPECT_EQ(Money::fromPence(-1250)->units(), -12'500'000);
    EXPECT_EQ(Money::fromPence(100'000'000'000'000), std::nullopt);
    EXPECT_EQ(Money::fromPounds(999'999'999'999)->units(), 999'999'999'999'000'000);
    EXPECT_EQ(Money::fromPounds(1'000'000'000'000), std::nullopt);
}

TEST(Money, decimalTextAndDoublesLeaveAsTheShortestForm) {
    // At least one decimal place is written, and further trailing zeros are dropped.
    EXPECT_EQ(Money::fromPounds(1500)->decimalText(), QStringLiteral("1500.0"));
    EXPECT_EQ(units(-250'000).decimalText(), QStringLiteral("-0.25"));
    EXPECT_EQ(units(1).decimalText(), QStringLiteral("0.000001"));
    EXPECT_EQ(Money().decimalText(), QStringLiteral("0.0"));
    // Exact equality is intended: 100,000 units must give the same double as the literal 0.1.
    EXPECT_EQ(Money::fromDecimalText(u"0.1")->toDouble(), 0.1);
    EXPECT_EQ(units(-12'345'670).toDouble(), -12.34567);
}

TEST(Money, sumsAreExactAndStayWithinTheRange) {
    Money total;
    // Ten additions of 0.1 in doubles end at 0.9999999999999999; whole units reach exactly
    // 1,000,000.
    for (int entry = 0; entry < 10; ++entry) {
        total += *Money::fromDecimalText(u"0.10");
    }
    EXPECT_EQ(total, *Money::fromPounds(1));
    EXPECT_EQ((units(Money::kMaxUnits) + units(1)).units(), Money::kMaxUnits);
    // The raw result is nearly -2 x 10^18, which still fits in 64 bits, so it can be clamped after
    // the subtraction.
    EXPECT_EQ((-units(Money::kMaxUnits) - units(Money::kMaxUnits)).units(), -Money::kMaxUnits);
    EXPECT_EQ(units(-3).abs(), units(3));
    EXPECT_EQ(units(-3).sign(), -1);
    EXPECT_EQ(Money().sign(), 0);
    EXPECT_LT(units(-1), Money());
}

TEST(Money, productsAndQuotientsRoundOnceHalfAwayFromZero) {
    const auto pounds = [](const char* text) {
        return *Money::fromDecimalText(QString::fromUtf8(text));
    };
    EXPECT_EQ(pounds("12").times(pounds("450")), pounds("5400"));
    EXPECT_EQ(pounds("10").dividedBy(pounds("4")), pounds("2.5"));
    // Two thirds of a pound is 666,666.67 units, hence 666,667.
    EXPECT_EQ(pounds("2").dividedBy(pounds("3")), pounds("0.666667"));
    EXPECT_EQ(pounds("-2").dividedBy(pounds("3")), pounds("-0.666667"));
    EXPECT_EQ(pounds("0.000001").times(pounds("0.5")), pounds("0.000001"));
    EXPECT_EQ(pounds("-0.000001").times(pounds("0.5")), pounds("-0.000001"));
    EXPECT_EQ(pounds("1").dividedBy(Money()), std::nullopt);
    EXPECT_EQ(pounds("1000000").times(pounds("1000000")), std::nullopt);
    // In units this product is about 10^36 before scaling back, far beyond 64 bits, so the range
    // can't be judged from a 64-bit intermediate.
    EXPECT_EQ(pounds("999999999999").times(pounds("999999999999")), std::nullopt);
}

TEST(MoneyFraction, keepsOneExactFractionUntilItIsRounded) {
    const auto pounds = [](const char* text) {
        return *Money::fromDecimalText(QString::fromUtf8(text));
    };
    // Rounding after the division would leave 3.333333, and three times that is 9.999999 instead
    // of 10.
    EXPECT_EQ(MoneyFraction(pounds("10")).dividedBy(pounds("3")).times(pounds("3")).rounded(), pounds("10"));
    EXPECT_EQ(MoneyFraction(pounds("257628.83")).times(pounds("20")).dividedBy(100).rounded(),
              pounds("51525.766"));
    // Many small divisors: still exact while the terms cancel, invalid once they cannot.
    MoneyFraction thirds(pounds("1"));
    // The calls change the object in place, so their return values can be ignored. Without
    // cancelling, ten divisors of 3,000,000 units would multiply to about 5.9 x 10^64.
    for (int step = 0; step < 10; ++step) {
        thirds.dividedBy(pounds("3"));
    }
    for (int step = 0; step < 10; ++step) {
        thirds.times(pounds("3"));
    }
    EXPECT_EQ(thirds.rounded(), pounds("1"));
    MoneyFraction huge(pounds("999999999999"));
    for (int step = 0; step < 6; ++step) {
        huge.times(pounds("999999999999"));
    }
    // Once invalid, a fraction rounds to an empty optional, the same answer as for a zero divisor.
    EXPECT_FALSE(huge.isValid());
    EXPECT_EQ(huge.rounded(), std::nullopt);
    EXPECT_EQ(MoneyFraction(pounds("1")).dividedBy(qint64(0)).rounded(), std::nullopt);
}

} // namespace CORVANE_UNIT_ID
} // namespace

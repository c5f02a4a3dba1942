#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace corvane {

// An exact signed amount of pounds, held as a whole number of millionths of a pound.
//
// Range: every amount has a magnitude below 10^12 pounds; text or numbers beyond it are
// unreadable (none). Sums and differences that would leave the range stay at its bound, so a
// total of absurd entries never wraps.
//
// Rounding, the one rule for every commercial figure:
// - Figures are never cut to pence while they are computed; every sum is exact.
// - A product or quotient is one exact fraction, rounded once, half away from zero, to the
//   millionth (MoneyFraction); text with more than six decimals rounds the same way.
// - Shown amounts round to the penny, half away from zero; a magnitude below half a penny
//   shows as zero, never as a negative zero.
// - Thresholds (0.0001, 0.005, 0.01 and the like) compare the exact values, not shown ones.
// - Whole pence (pence()) round half away from zero, as the cost reconciliation's pence do.
// - A double enters only through fromDouble (its shortest decimal text, so 0.1 is exactly 0.1)
//   and leaves only through toDouble, for percentages and number-typed interfaces.
class Money {
public:
    static constexpr qint64 kUnitsPerPound = 1'000'000;
    // The largest magnitude, in millionths: just under 10^12 pounds.
    static constexpr qint64 kMaxUnits = 999'999'999'999'999'999;

    constexpr Money() = default;

    // None when the magnitude is above kMaxUnits.
    static std::optional<Money> fromUnits(qint64 units);
    // Whole pounds; none beyond the range.
    static std::optional<Money> fromPounds(qint64 pounds);
    // Whole pence; none beyond the range.
    static std::optional<Money> fromPence(qint64 pence);
    // An optional "-", digits with one optional point ("12.", ".5" and "-0.25" read; "+1",
    // "1e3", " 1", "1.2.3" and "" do not). More than six decimals round half away from zero.
    static std::optional<Money> fromDecimalText(QStringView text);
    // Through the value's shortest decimal text; none when not finite or beyond the range.
    static std::optional<Money> fromDouble(double value);

    constexpr qint64 units() const { return m_units; }
    // Whole pence, half away from zero: 0.005 is 1 penny, -0.005 is -1.
    qint64 pence() const;
    double toDouble() const;
    // The shortest decimal text, integral amounts with ".0": "1500.0", "-0.25", "0.000001".
    QString decimalText() const;

    constexpr int sign() const { return m_units > 0 ? 1 : m_units < 0 ? -1 : 0; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr Money abs() const { return Money(m_units < 0 ? -m_units : m_units); }

    friend Money operator+(Money a, Money b) { return clamped(a.m_units + b.m_units); }
    friend Money operator-(Money a, Money b) { return clamped(a.m_units - b.m_units); }
    friend constexpr Money operator-(Money a) { return Money(-a.m_units); }
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }

    // One exact fraction each, rounded once; none on division by zero or beyond the range.
    std::optional<Money> times(Money factor) const;
    std::optional<Money> dividedBy(Money divisor) const;

    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(qint64 units)
        : m_units(units) {}
    // Both operands are within the range, so their sum fits 64 bits before it is bounded.
    static Money clamped(qint64 units);

    qint64 m_units = 0;
};

} // namespace corvane

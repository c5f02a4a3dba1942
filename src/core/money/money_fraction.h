#pragma once

#include "core/money/money.h"

#include <optional>

namespace corvane {

// An exact product and quotient of amounts, rounded once at the end: 10 / 3 * 3 is exactly 10,
// and VAT of 20 on 257,628.83 is exactly 51,525.766. Each step keeps the fraction in lowest
// terms; a step whose terms no longer fit 128 bits, or a division by zero, makes the fraction
// invalid, and an invalid fraction rounds to none.
class MoneyFraction {
public:
    explicit MoneyFraction(Money start);

    MoneyFraction& times(Money factor);
    MoneyFraction& dividedBy(Money divisor);
    // Divides by a plain whole number (a percentage by 100).
    MoneyFraction& dividedBy(qint64 divisor);

    bool isValid() const { return m_valid; }
    // Half away from zero, to the millionth; none when invalid or beyond Money's range.
    std::optional<Money> rounded() const;

private:
    void multiply(__int128 numerator, __int128 denominator);

    __int128 m_numerator;
    __int128 m_denominator = Money::kUnitsPerPound;
    bool m_valid = true;
};

} // namespace corvane

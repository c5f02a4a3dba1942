/*
 * Keeps an amount as a 128-bit numerator over a denominator while factors and divisors are chained
 * onto it. Each step goes through multiply, which cancels common factors and marks the fraction
 * invalid on failure; later steps then change nothing. Rounding happens only in rounded(), which
 * leaves the fraction as it was.
 */
#include "core/money/money_fraction.h"

namespace corvane {
namespace {

__int128 absolute(__int128 value) {
    return value < 0 ? -value : value;
}

__int128 greatestCommonDivisor(__int128 a, __int128 b) {
    a = absolute(a);
    b = absolute(b);
    while (b != 0) {
        const __int128 rest = a % b;
        a = b;
        b = rest;
    }
    // With one argument zero this is the other's magnitude, so a zero numerator cancels a
    // denominator down to 1.
    return a;
}

} // namespace

MoneyFraction::MoneyFraction(Money start)
    : m_numerator(start.units()) {}

MoneyFraction& MoneyFraction::times(Money factor) {
    multiply(factor.units(), Money::kUnitsPerPound);
    return *this;
}

MoneyFraction& MoneyFraction::dividedBy(Money divisor) {
    multiply(Money::kUnitsPerPound, divisor.units());
    return *this;
}

MoneyFraction& MoneyFraction::dividedBy(qint64 divisor) {
    multiply(1, divisor);
    return *this;
}

void MoneyFraction::multiply(__int128 numerator, __int128 denominator) {
    if (!m_valid || denominator == 0) {
        m_valid = false;
        return;
    }
    // The denominator stays positive: rounded() reads the sign from the numerator alone and
    // compares remainders with the denominator.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // Cancel crosswise first, so the products stay as small as the value allows.
    const __int128 left = greatestCommonDivisor(m_numerator, denominator);
    const __int128 right = greatestCommonDivisor(numerator, m_denominator);
    const __int128 a = left ? m_numerator / left : m_numerator;
    const __int128 d = left ? denominator / left : denominator;
    const __int128 b = right ? numerator / right : numerator;
    const __int128 c = right ? m_denominator / right : m_denominator;
    // After an overflow the stored terms are meaningless; only m_valid may be relied on.
    if (__builtin_mul_overflow(a, b, &m_numerator) || __builtin_mul_overflow(c, d, &m_denominator)) {
        m_valid = false;
    }
}

std::optional<Money> MoneyFraction::rounded() const {
    if (!m_valid) {
        return std::nullopt;
    }
    // Units = numerator × 10^6 / denominator, half away from zero.
    __int128 scaled = 0;
    if (__builtin_mul_overflow(absolute(m_numerator), __int128(Money::kUnitsPerPound), &scaled)) {
        return std::nullopt;
    }
    const __int128 quotient = scaled / m_denominator;
    const __int128 remainder = scaled % m_denominator;
    // Tests for half without doubling the remainder, which could overflow. For 2 / 3, 2,000,000 /
    // 3 leaves 666,666 remainder 2, and 2 >= 1 gives 666,667.
    const __int128 magnitude = quotient + (remainder >= m_denominator - remainder ? 1 : 0);
    if (magnitude > Money::kMaxUnits) {
        return std::nullopt;
    }
    return Money::fromUnits(qint64(m_numerator < 0 ? -magnitude : magnitude));
}

} // namespace corvane

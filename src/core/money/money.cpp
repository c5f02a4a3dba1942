#include "core/money/money.h"

#include "core/money/money_fraction.h"
#include "core/text/number_text.h"

#include <string>

namespace corvane {
namespace {

constexpr int kUnitDecimals = 6;
constexpr int kMaxUnitDigits = 18;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Decimal digits (optionally with an exponent) to millionths, rounded half away from zero.
// The exponent only moves the point, so no text is ever built from it.
std::optional<Money> parseUnits(QStringView text, bool allowExponent) {
    qsizetype at = 0;
    const qsizetype size = text.size();
    const bool negative = at < size && text[at] == u'-';
    if (negative) {
        ++at;
    }
    std::string digits;
    qsizetype wholeDigits = 0;
    while (at < size && isDigit(text[at])) {
        digits.push_back(char(text[at++].unicode()));
        ++wholeDigits;
    }
    if (at < size && text[at] == u'.') {
        ++at;
        while (at < size && isDigit(text[at])) {
            digits.push_back(char(text[at++].unicode()));
        }
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    qint64 exponent = 0;
    if (allowExponent && at < size && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        bool exponentNegative = false;
        if (at < size && (text[at] == u'+' || text[at] == u'-')) {
            exponentNegative = text[at++] == u'-';
        }
        if (at == size) {
            return std::nullopt;
        }
        while (at < size && isDigit(text[at])) {
            // Far beyond any readable amount either way; the cap keeps the count small.
            exponent = std::min<qint64>(exponent * 10 + (text[at++].unicode() - u'0'), 1'000'000);
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }
    if (at != size) {
        return std::nullopt;
    }
    const size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == std::string::npos) {
        return Money();
    }
    // The number of digits that make up the whole millionths, counted from the first
    // significant digit.
    const qint64 unitDigits = wholeDigits + exponent + kUnitDecimals - qint64(firstSignificant);
    if (unitDigits > kMaxUnitDigits) {
        return std::nullopt;
    }
    const std::string significant = digits.substr(firstSignificant);
    qint64 units = 0;
    for (qint64 index = 0; index < unitDigits; ++index) {
        units = units * 10 + (index < qint64(significant.size()) ? significant[size_t(index)] - '0' : 0);
    }
    if (unitDigits >= 0 && unitDigits < qint64(significant.size()) &&
        significant[size_t(unitDigits)] >= '5') {
        ++units;
    }
    return Money::fromUnits(negative ? -units : units);
}

} // namespace

std::optional<Money> Money::fromUnits(qint64 units) {
    if (units > kMaxUnits || units < -kMaxUnits) {
        return std::nullopt;
    }
    return Money(units);
}

std::optional<Money> Money::fromPounds(qint64 pounds) {
    if (pounds > kMaxUnits / kUnitsPerPound || pounds < -kMaxUnits / kUnitsPerPound) {
        return std::nullopt;
    }
    return Money(pounds * kUnitsPerPound);
}

std::optional<Money> Money::fromPence(qint64 pence) {
    constexpr qint64 unitsPerPenny = kUnitsPerPound / 100;
    if (pence > kMaxUnits / unitsPerPenny || pence < -kMaxUnits / unitsPerPenny) {
        return std::nullopt;
    }
    return Money(pence * unitsPerPenny);
}

std::optional<Money> Money::fromDecimalText(QStringView text) {
    return parseUnits(text, false);
}

std::optional<Money> Money::fromDouble(double value) {
    // decimalText gives "NaN" and "Infinity" for the values that are not finite; they hold no
    // digits and read as none.
    return parseUnits(text::decimalText(value), true);
}

qint64 Money::pence() const {
    constexpr qint64 unitsPerPenny = kUnitsPerPound / 100;
    const qint64 magnitude = m_units < 0 ? -m_units : m_units;
    const qint64 pence = (magnitude + unitsPerPenny / 2) / unitsPerPenny;
    return m_units < 0 ? -pence : pence;
}

double Money::toDouble() const {
    // The shortest text of the exact amount reads as the nearest double.
    return decimalText().toDouble();
}

QString Money::decimalText() const {
    const qint64 magnitude = m_units < 0 ? -m_units : m_units;
    QString fraction = QString::number(magnitude % kUnitsPerPound).rightJustified(kUnitDecimals, u'0');
    while (fraction.size() > 1 && fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    return (m_units < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / kUnitsPerPound) +
           u'.' + fraction;
}

std::optional<Money> Money::times(Money factor) const {
    return MoneyFraction(*this).times(factor).rounded();
}

std::optional<Money> Money::dividedBy(Money divisor) const {
    return MoneyFraction(*this).dividedBy(divisor).rounded();
}

Money Money::clamped(qint64 units) {
    return Money(units > kMaxUnits ? kMaxUnits : units < -kMaxUnits ? -kMaxUnits : units);
}

} // namespace corvane

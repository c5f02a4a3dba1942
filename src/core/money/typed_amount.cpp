/*
 * Reads typed text strictly into an amount or a count. Both readers start from Blank, switch to
 * Refused once there is any text, and set Reads only after every check has passed, so an early
 * return always carries the right state. Amounts are rebuilt as plain decimal text, which Money
 * then parses.
 */
#include "core/money/typed_amount.h"

#include <QList>
#include <QStringView>

namespace corvane {
namespace {

bool isAsciiDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The whole-pounds part: plain digits, or groups of three after a first group of one to three.
bool wholePartReads(QStringView part, QString& digits) {
    // No whole digits is acceptable here, as in ".5"; the caller refuses the text if the fraction
    // is empty too.
    if (part.isEmpty()) {
        return true;
    }
    if (!part.contains(QLatin1Char(','))) {
        for (const QChar c : part) {
            if (!isAsciiDigit(c)) {
                return false;
            }
        }
        digits = part.toString();
        return true;
    }
    const QList<QStringView> groups = part.split(QLatin1Char(','));
    for (qsizetype index = 0; index < groups.size(); ++index) {
        const QStringView group = groups.at(index);
        // "1,845" passes; "1845,000", "1,84" and "1,,000" do not, the last because its middle
        // group is empty.
        const bool sized = index == 0 ? group.size() >= 1 && group.size() <= 3 : group.size() == 3;
        if (!sized) {
            return false;
        }
        for (const QChar c : group) {
            if (!isAsciiDigit(c)) {
                return false;
            }
        }
        digits += group;
    }
    return true;
}

} // namespace

TypedAmount readTypedAmount(const QString& typed, TypedSign sign) {
    TypedAmount result;
    QStringView rest = QStringView(typed).trimmed();
    if (rest.isEmpty()) {
        return result;
    }
    result.state = TypedState::Refused;
    bool negative = false;
    // Runs before and after the pound sign, so "-£5" and "£-5" both read. It takes one minus at
    // most: in "-£-5" the second stays in the text and fails the digit check.
    const auto takeSign = [&rest, &negative, sign]() {
        if (sign == TypedSign::MayBeNegative && !negative && rest.startsWith(QLatin1Char('-'))) {
            negative = true;
            rest = rest.mid(1).trimmed();
        }
    };
    takeSign();
    if (rest.startsWith(QChar(0x00a3))) {
        rest = rest.mid(1).trimmed();
    }
    takeSign();
    // Splits at the first point; a second one falls into the fraction and is refused there.
    const qsizetype point = rest.indexOf(QLatin1Char('.'));
    const QStringView wholePart = point < 0 ? rest : rest.left(point);
    const QStringView fraction = point < 0 ? QStringView() : rest.mid(point + 1);
    QString digits;
    if (!wholePartReads(wholePart, digits)) {
        return result;
    }
    for (const QChar c : fraction) {
        if (!isAsciiDigit(c)) {
            return result;
        }
    }
    if (digits.isEmpty() && fraction.isEmpty()) {
        return result;
    }
    // fromDecimalText takes neither commas nor a pound sign, so the text is rebuilt: "£1,250.50"
    // becomes "1250.50" and ".5" becomes "0.5".
    QString plain = negative ? QStringLiteral("-") : QString();
    plain += digits.isEmpty() ? QStringLiteral("0") : digits;
    if (!fraction.isEmpty()) {
        plain += QLatin1Char('.');
        plain += fraction;
    }
    const std::optional<Money> value = Money::fromDecimalText(plain);
    if (!value) {
        return result;
    }
    result.state = TypedState::Reads;
    result.value = *value;
    // Judged by the text, not the value: "12." is whole, "12.00" is not.
    result.whole = fraction.isEmpty();
    result.plain = plain;
    return result;
}

TypedCount readTypedCount(const QString& typed) {
    TypedCount result;
    const QStringView rest = QStringView(typed).trimmed();
    if (rest.isEmpty()) {
        return result;
    }
    result.state = TypedState::Refused;
    // Bounds the value before the loop, so it cannot overflow. Leading zeros count towards the
    // seven characters.
    if (rest.size() > 7) {
        return result;
    }
    qint64 value = 0;
    for (const QChar c : rest) {
        if (!isAsciiDigit(c)) {
            return result;
        }
        value = value * 10 + (c.unicode() - '0');
    }
    if (value > 1'000'000) {
        return result;
    }
    result.state = TypedState::Reads;
    result.value = value;
    return result;
}

} // namespace corvane

/*
 * Turns pounds in text, number or JSON form into whole pence, scales pence by a ratio and formats
 * them for display. Pounds of every form are brought to decimal text and go through
 * cvrPenceFromString(), so a single digit-based routine, penceOf(), does the rounding and
 * clamping. Halves round away from zero, and results too large for 64 bits stop at the nearest
 * limit instead of wrapping.
 */
#include "core/money/cvr_money.h"

#include "core/text/number_text.h"
#include "core/text/uk_format.h"

#include <cmath>
#include <limits>
#include <string>

namespace corvane::cvr {
namespace {

constexpr qint64 kMaxPence = std::numeric_limits<qint64>::max();
constexpr qint64 kMinPence = std::numeric_limits<qint64>::min();
// Any exponent beyond this moves every digit past both ends of the 64-bit range.
constexpr qint64 kExponentBound = 1'000'000'000;

using Wide = unsigned __int128;

// ASCII digits only, since readDigits() narrows the character to char and penceOf() subtracts '0'
// from it.
bool isPenceDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Reads a run of digits at `at` into `digits`; returns how many.
qsizetype readDigits(const QString& text, qsizetype& at, std::string& digits) {
    const qsizetype start = at;
    while (at < text.size() && isPenceDigit(text[at])) {
        digits.push_back(char(text[at++].unicode()));
    }
    return at - start;
}

// Pence of the decimal whose digits are `digits` with the point after `point` of them (point may
// lie before the first digit or after the last): whole × 100 + two decimals, plus one when the
// third decimal is 5 or more; clamped to 64 bits.
qint64 penceOf(bool negative, const std::string& digits, qint64 point) {
    // Leading zeros are dropped so that the length check below counts significant digits. A value
    // of all zeros is 0 whatever its exponent.
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return 0;
    }
    const std::string significant = digits.substr(first);
    // Digits of the pence count, counted from the first significant digit.
    const qint64 penceDigits = point - qint64(first) + 2;
    // With a nonzero first digit, 21 digits are always out of range. Twenty still fit in 128 bits
    // and are clamped at the end.
    if (penceDigits > 20) {
        return negative ? kMinPence : kMaxPence;
    }
    Wide magnitude = 0;
    // "12.345" has its point after 2 digits, so 4 are taken: 1234. Missing digits count as zero,
    // so "7" becomes 700.
    for (qint64 index = 0; index < penceDigits; ++index) {
        magnitude = magnitude * 10 +
                    unsigned(index < qint64(significant.size()) ? significant[size_t(index)] - '0' : 0);
    }
    // The first digit left out decides the rounding: the 5 in "12.345" makes 1235. "0.005" takes
    // no digits but still rounds up to 1, while "0.0005" has a negative count and stays 0.
    if (penceDigits >= 0 && penceDigits < qint64(significant.size()) &&
        significant[size_t(penceDigits)] >= '5') {
        ++magnitude;
    }
    if (negative) {
        // The minimum's magnitude is one more than the maximum, so it takes the clamped branch and
        // still comes out exact.
        return magnitude > Wide(kMaxPence) ? kMinPence : -qint64(magnitude);
    }
    return magnitude > Wide(kMaxPence) ? kMaxPence : qint64(magnitude);
}

// Accepts an optional sign and digits, nothing else: "12.5" and " 12" give none. So does a number
// too large for 64 bits, where stoll() throws.
std::optional<qint64> signedWholeNumber(const std::string& text) {
    size_t at = text.size() > 0 && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (at == text.size()) {
        return std::nullopt;
    }
    for (size_t index = at; index < text.size(); ++index) {
        if (text[index] < '0' || text[index] > '9') {
            return std::nullopt;
        }
    }
    try {
        return qint64(std::stoll(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

CvrMoney CvrMoney::fromPounds(double pounds) {
    return fromPence(cvrPence(pounds));
}

qint64 cvrPenceFromString(const QString& text) {
    QString kept;
    for (const QChar c : text.trimmed()) {
        if (isPenceDigit(c) || c == u'e' || c == u'E' || c == u'+' || c == u'-' || c == u'.') {
            kept.append(c);
        }
    }
    if (kept.isEmpty()) {
        return 0;
    }
    // sign, whole digits, optional point and fraction digits, optional exponent: nothing else.
    qsizetype at = 0;
    bool negative = false;
    if (kept[at] == u'+' || kept[at] == u'-') {
        negative = kept[at++] == u'-';
    }
    std::string digits;
    const qsizetype wholeDigits = readDigits(kept, at, digits);
    if (at < kept.size() && kept[at] == u'.') {
        ++at;
        readDigits(kept, at, digits);
    }
    qint64 exponent = 0;
    if (at < kept.size() && (kept[at] == u'e' || kept[at] == u'E')) {
        ++at;
        bool exponentNegative = false;
        if (at < kept.size() && (kept[at] == u'+' || kept[at] == u'-')) {
            exponentNegative = kept[at++] == u'-';
        }
        if (at == kept.size()) {
            return 0;
        }
        while (at < kept.size() && isPenceDigit(kept[at])) {
            // Capped at each digit, so a very long exponent cannot overflow.
            exponent = std::min(exponent * 10 + (kept[at++].unicode() - u'0'), kExponentBound);
        }
        if (at != kept.size() || digits.empty()) {
            return 0;
        }
        exponent = exponentNegative ? -exponent : exponent;
    }
    if (at != kept.size()) {
        return 0;
    }
    // The exponent only shifts the point: "1.5e2" has digits 15 with the point after 3, which
    // gives 15000 pence.
    return penceOf(negative, digits, wholeDigits + exponent);
}

// Going through text instead of multiplying by 100 lets a large amount clamp. No value counts as
// 0.
qint64 cvrPence(std::optional<qint64> pounds) {
    return pounds ? cvrPenceFromString(QString::number(*pounds)) : 0;
}

qint64 cvrPence(double pounds) {
    return cvrPenceFromString(text::decimalText(pounds));
}

qint64 cvrPence(const Json& value) {
    if (value.is_null()) {
        return 0;
    }
    // Tested before is_number_integer(), which is also true for unsigned values; reading one above
    // the signed maximum as qint64 would change it.
    if (value.is_number_unsigned()) {
        return cvrPenceFromString(QString::number(value.get<quint64>()));
    }
    if (value.is_number_integer()) {
        return cvrPence(std::optional<qint64>(value.get<qint64>()));
    }
    if (value.is_number_float()) {
        return cvrPence(value.get<double>());
    }
    if (value.is_string()) {
        return cvrPenceFromString(QString::fromStdString(value.get<std::string>()));
    }
    // true and false both reduce to a lone "e" and so give 0.
    return cvrPenceFromString(json::dump(value));
}

// A usable pence value wins and pounds is then ignored. Pounds are read only when pence is of
// another kind, such as null, or is a string that is not a whole number.
CvrMoney cvrMoneyFromJson(const Json& pounds, const Json& pence) {
    std::optional<qint64> twin;
    if (pence.is_number_unsigned()) {
        twin = qint64(std::min<quint64>(pence.get<quint64>(), quint64(kMaxPence)));
    } else if (pence.is_number_integer()) {
        twin = pence.get<qint64>();
    } else if (pence.is_number_float()) {
        // Fractions of a penny are cut off, not rounded: 1234.9 gives 1234.
        const double truncated = std::trunc(pence.get<double>());
        twin = truncated >= 9.2e18 ? kMaxPence : truncated <= -9.2e18 ? kMinPence : qint64(truncated);
    } else if (pence.is_string()) {
        twin = signedWholeNumber(pence.get<std::string>());
    }
    return CvrMoney::fromPence(twin ? *twin : cvrPence(pounds));
}

qint64 cvrMultiplyRatio(qint64 pence, qint64 basisPoints) {
    const bool negative = (pence < 0) != (basisPoints < 0);
    // Widened before negating, because the smallest 64-bit value has no positive counterpart in 64
    // bits.
    const Wide a = pence < 0 ? Wide(-(__int128(pence))) : Wide(pence);
    const Wide b = basisPoints < 0 ? Wide(-(__int128(basisPoints))) : Wide(basisPoints);
    // Adding 5,000 before the division rounds halves up on the magnitude: 1250 pence at 1750 is
    // 218.75 and gives 219, and -1250 gives -219.
    const Wide magnitude = b * (a / 10'000) + (b * (a % 10'000) + 5'000) / 10'000;
    if (magnitude > Wide(kMaxPence)) {
        return negative ? kMinPence : kMaxPence;
    }
    return negative ? -qint64(magnitude) : qint64(magnitude);
}

QString zeroes(int count) {
    return count < 1 ? QString() : QString(count, u'0');
}

QString cvrMoneyText(CvrMoney amount) {
    const qint64 pence = amount.pence();
    // Unsigned subtraction yields the magnitude even for the smallest value, which cannot be
    // negated as a signed number.
    const quint64 magnitude = pence < 0 ? quint64(0) - quint64(pence) : quint64(pence);
    // The pence are padded to two digits, so -5 is shown as -£0.05.
    const QString body = text::ukLocale().toString(magnitude / 100) + u'.' +
                         QString::number(magnitude % 100).rightJustified(2, u'0');
    return (pence < 0 ? QStringLiteral("-£") : QStringLiteral("£")) + body;
}

} // namespace corvane::cvr

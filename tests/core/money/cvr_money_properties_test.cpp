/*
 * Checks the money text parser against generated and extreme input, using answers worked out
 * separately from it. twoDecimalText writes an amount that must read back unchanged, and
 * penceTheLongWay works out a text's value on digit strings alone. The generators have fixed seeds
 * and are used without library distributions, so a failing input turns up again on the next run.
 */
#include "core/money/cvr_money.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <limits>
#include <optional>
#include <random>
#include <string>

namespace cvr = corvane::cvr;

namespace {
namespace CORVANE_UNIT_ID {

// A number's parts: [+-]?digits[.digits], and with an exponent [eE][+-]?digits after them.
struct NumberParts {
    std::string sign;
    std::string whole;
    // Empty for "12" and for "12." alike.
    std::string fraction;
    // Set whenever numberParts was asked for an exponent and succeeded. It keeps its own sign, as
    // in "-2".
    std::optional<std::string> exponent;
};

// Moves at past a run of digits and returns the run, which may be empty.
std::string digitsFrom(const std::string& text, size_t& at) {
    const size_t from = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
    }
    return text.substr(from, at - from);
}

// A plain scan rather than a regular expression: std::regex recurses once per character and runs
// out of stack on a text some tens of thousands of characters long.
std::optional<NumberParts> numberParts(const std::string& text, bool withExponent) {
    NumberParts parts;
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        parts.sign = text.substr(at++, 1);
    }
    parts.whole = digitsFrom(text, at);
    // Digits are optional on both sides of the point, so "12.", ".5" and even "." pass, and the
    // caller decides what they are worth.
    if (at < text.size() && text[at] == '.') {
        ++at;
        parts.fraction = digitsFrom(text, at);
    }
    if (withExponent) {
        if (at >= text.size() || (text[at] != 'e' && text[at] != 'E')) {
            return std::nullopt;
        }
        std::string exponent;
        if (++at < text.size() && (text[at] == '+' || text[at] == '-')) {
            exponent.push_back(text[at++]);
        }
        const std::string digits = digitsFrom(text, at);
        // "1e" and "1e+" are not numbers.
        if (digits.empty()) {
            return std::nullopt;
        }
        parts.exponent = exponent + digits;
    }
    // The whole text must be used up: "1.2.3" stops at its second point and is refused.
    if (at != text.size()) {
        return std::nullopt;
    }
    return parts;
}

// The conversion done the long way, by writing the exponent out as zeroes and comparing decimal
// digit strings: an independent witness for the bounded parser. None when the exponent is too long
// to write out here.
std::optional<qint64> penceTheLongWay(const QString& input) {
    // Other characters are dropped, not refused. "1,234.5" becomes "1234.5", while "EUR 12"
    // becomes "E12", an exponent without digits before it, and so counts as 0 below.
    std::string text;
    for (const QChar c : input.trimmed()) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || u == u'e' || u == u'E' || u == u'+' || u == u'-' || u == u'.') {
            text.push_back(char(u));
        }
    }
    if (text.empty()) {
        return 0;
    }
    // A text without a well-formed exponent skips this block and is read as it stands further
    // down.
    if (const std::optional<NumberParts> parts = numberParts(text, true)) {
        const std::string& exponentText = *parts->exponent;
        // The comparison yields 0 or 1, which skips the sign so that only digits are counted.
        const std::string exponentDigits =
            exponentText.substr(exponentText[0] == '+' || exponentText[0] == '-');
        // Four digits keep the zeroes written out below to about ten thousand and the value within
        // reach of stol.
        if (exponentDigits.size() > 4) {
            return std::nullopt;
        }
        const long exponent = std::stol(exponentText);
        const std::string& whole = parts->whole;
        const std::string digits = whole + parts->fraction;
        if (digits.empty()) {
            return 0;
        }
        // Where the point falls within the joined digits. "1.25e1" has digits 125 and point 1 + 1
        // = 2, giving "12.5". "1.5e-2" has point -1, giving "0.015".
        const long point = exponent + long(whole.size());
        if (point <= 0) {
            text = parts->sign + "0." + std::string(size_t(-point), '0') + digits;
        } else if (point < long(digits.size())) {
            text = parts->sign + digits.substr(0, size_t(point)) + "." + digits.substr(size_t(point));
        } else {
            text = parts->sign + digits + std::string(size_t(point) - digits.size(), '0');
        }
    }
    // Any exponent has been written out by now, so a leftover e, as in "1e", makes the text
    // unreadable and worth 0.
    const std::optional<NumberParts> parts = numberParts(text, false);
    if (!parts) {
        return 0;
    }
    const bool negative = parts->sign == "-";
    std::string fraction = parts->fraction;
    // Two digits for the pence and one to round by, so "12" gets the fraction "000".
    fraction.resize(std::max<size_t>(fraction.size(), 3), '0');
    std::string magnitude = parts->whole + fraction.substr(0, 2);
    // The third digit alone decides: 1.23499999 stays at 123. The sign is kept apart, so halves
    // round away from zero on both sides.
    if (fraction[2] >= '5') {
        long at = long(magnitude.size()) - 1;
        // Carries through trailing nines: 0.995 starts as "099" and becomes "100". When all digits
        // are nines, as in "999", a new leading 1 makes "1000".
        while (at >= 0 && magnitude[size_t(at)] == '9') {
            magnitude[size_t(at--)] = '0';
        }
        if (at < 0) {
            magnitude.insert(magnitude.begin(), '1');
        } else {
            ++magnitude[size_t(at)];
        }
    }
    // Lengths are compared next, so leading zeroes must go. For a text of zeroes only, the search
    // returns npos and min turns that into erasing everything.
    magnitude.erase(0, std::min(magnitude.find_first_not_of('0'), magnitude.size()));
    const std::string limit = negative ? "9223372036854775808" : "9223372036854775807";
    // Digit strings of equal length sort like the numbers they spell. Amounts past the limit are
    // held at the smallest or largest qint64.
    if (magnitude.size() > limit.size() || (magnitude.size() == limit.size() && magnitude > limit)) {
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    }
    if (magnitude.empty()) {
        return 0;
    }
    const quint64 value = std::stoull(magnitude);
    // Negated while unsigned, because the magnitude of the smallest qint64 does not fit in a
    // signed value.
    return negative ? qint64(0 - value) : qint64(value);
}

// Writes pence as plain pounds, so -5 becomes "-0.05". The magnitude is taken in unsigned
// arithmetic so that the smallest qint64 works too.
QString twoDecimalText(qint64 pence) {
    const quint64 magnitude = pence < 0 ? 0 - quint64(pence) : quint64(pence);
    return (pence < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + u'.' +
           QString::number(magnitude % 100).rightJustified(2, u'0');
}

TEST(CvrMoneyProperties, theTwoDecimalTextOfAnyPenceReadsBackExactly) {
    std::mt19937_64 random(20260501);
    std::vector<qint64> amounts = {
        0, 1, -1, 99, -100, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    for (int index = 0; index < 20000; ++index) {
        // Every size of amount, not only the 19-digit ones a uniform draw gives.
        const int bits = int(random() % 64);
        // Keeps the top bits of the draw, as many as bits says. The shift is split in two because
        // bits can be 0, and shifting a 64-bit value by 64 at once is undefined.
        const qint64 value = qint64(random() >> (63 - bits) >> 1);
        amounts.push_back(random() % 2 ? value : -value);
    }
    for (const qint64 pence : amounts) {
        ASSERT_EQ(cvr::cvrPenceFromString(twoDecimalText(pence)), pence) << qPrintable(twoDecimalText(pence));
        // The page text must read back as well, with its pound sign and thousands separators.
        ASSERT_EQ(cvr::cvrPenceFromString(cvr::cvrMoneyText(cvr::CvrMoney::fromPence(pence))), pence)
            << qPrintable(cvr::cvrMoneyText(cvr::CvrMoney::fromPence(pence)));
    }
}

TEST(CvrMoneyProperties, anyTextGivesTheValueOfWritingItsExponentOut) {
    std::mt19937 random(91);
    // Digits are repeated so that they outnumber the other characters.
    const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789eE+-.,.£ ()aN");
    const auto pick = [&random](int below) {
        return int(random() % unsigned(below));
    };
    int compared = 0;
    for (int index = 0; index < 50000; ++index) {
        QString text;
        if (index % 2 == 0) {
            const int length = pick(24);
            for (int at = 0; at < length; ++at) {
                text.append(alphabet[pick(int(alphabet.size()))]);
            }
        } else {
            // A well-formed number, often with an exponent, so every path of the point move is taken.
            text = QStringLiteral("+-").mid(pick(3), 1) + QString::number(random()).left(pick(12));
            if (pick(2)) {
                text += u'.' + QString::number(random()).left(pick(10));
            }
            // mid at index 2 of a two-character string is empty, so a sign is left out about a
            // third of the time. Exponents stay below 40, well within what penceTheLongWay
            // accepts.
            if (pick(3)) {
                text += QStringLiteral("eE").mid(pick(2), 1) + QStringLiteral("+-").mid(pick(3), 1) +
                        QString::number(pick(40));
            }
        }
        const qint64 pence = cvr::cvrPenceFromString(text);
        if (const auto expected = penceTheLongWay(text)) {
            ASSERT_EQ(pence, *expected) << qPrintable(text);
            ++compared;
        }
    }
    // Texts the long way declines are skipped above, so this makes sure that nearly all were
    // really compared.
    EXPECT_GT(compared, 45000);
}

TEST(CvrMoneyProperties, textsTensOfThousandsLongGiveTheValueOfWritingThemOut) {
    // Long enough that a matcher recursing per character runs out of stack.
    constexpr int length = 60000;
    const QString zeroes(length, u'0');
    const QString nines(length, u'9');
    struct Case {
        QString text;
        qint64 pence;
    };
    // Exponents here have at most four digits, so penceTheLongWay can answer too. In the
    // "123e9999" row the point moves to place 10000 of 9994 digits, so six zeroes follow 123,
    // making 123,000,000 pounds.
    const Case cases[] = {
        {QStringLiteral("0.") + zeroes + u'1', 0},
        {zeroes + QStringLiteral("12.345"), 1235},
        {QStringLiteral("-12.") + nines, -1300},
        {QStringLiteral("1") + zeroes, std::numeric_limits<qint64>::max()},
        // The point moved left then right through the long run of zeroes.
        {QStringLiteral("0.") + QString(9990, u'0') + QStringLiteral("123e9999"), 12'300'000'000},
        {QStringLiteral("-4") + QString(9998, u'0') + QStringLiteral(".5e-9998"), -400},
        {QStringLiteral("-0.") + zeroes + QStringLiteral("75e2"), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cvr::cvrPenceFromString(c.text), c.pence) << qPrintable(c.text.left(20));
        EXPECT_EQ(penceTheLongWay(c.text), std::optional<qint64>(c.pence)) << qPrintable(c.text.left(20));
    }
}

TEST(CvrMoneyProperties, exponentsOfAnyLengthReturnAtOnce) {
    const QString millionNines(1'000'000, u'9');
    const QString millionZeroes(1'000'000, u'0');
    struct Case {
        QString text;
        qint64 pence;
    };
    // These exponents are too long for penceTheLongWay, so the expected amounts are given by hand.
    const Case cases[] = {
        {QStringLiteral("1e") + millionNines, std::numeric_limits<qint64>::max()},
        {QStringLiteral("-1e") + millionNines, std::numeric_limits<qint64>::min()},
        {QStringLiteral("1e-") + millionNines, 0},
        {QStringLiteral("1e999999999999"), std::numeric_limits<qint64>::max()},
        {QStringLiteral("1e-999999999999"), 0},
        // A million places to the right and back again: 0.1.
        {QStringLiteral("0.") + millionZeroes + QStringLiteral("1e1000000"), 10},
        {QStringLiteral("1") + millionZeroes + QStringLiteral("e-1000000"), 100},
    };
    for (const Case& c : cases) {
        QElapsedTimer timer;
        timer.start();
        // Only the first 20 characters go into a failure message, as the texts run to a million.
        EXPECT_EQ(cvr::cvrPenceFromString(c.text), c.pence) << qPrintable(c.text.left(20));
        // Linear in the text: a million characters take a fraction of a second even on a busy
        // machine, while writing such an exponent out would never finish.
        EXPECT_LT(timer.elapsed(), 3000) << qPrintable(c.text.left(20));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace

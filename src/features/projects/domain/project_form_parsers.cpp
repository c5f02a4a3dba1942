/*
 * Reads the text typed into the form's number fields and formats stored numbers for display. Money
 * goes through readTypedAmount, which can refuse the text, while percentages and thresholds are
 * filtered down to digits, points and minus signs before parsing. Both ways end in the shared
 * number parsers, and unreadable input comes back as nullopt. In the other direction, the
 * numberText overloads leave a field empty for zero, so a zero amount and a missing one look the
 * same there.
 */
#include "features/projects/domain/project_form_parsers.h"

#include "core/money/typed_amount.h"
#include "core/text/number_text.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace corvane::projects {

namespace {

// Filters without judging the order of what it keeps: "1-2" passes unchanged and is left to the
// parser. The check below 128 is needed because isDigit also accepts the digits of other scripts.
QString keepNumberCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            kept.append(c);
        } else if (c == QLatin1Char('.') || c == QLatin1Char('-')) {
            kept.append(c);
        }
    }
    return kept;
}

// A whole number stays whole, so "25000" is kept apart from "25000.5" as the stored rows do.
std::optional<ProjectNumber> readFormNumber(const QString& kept) {
    if (kept.isEmpty()) {
        return std::nullopt;
    }
    // A point sends the text straight to the decimal parser, so "25000.0" is held as a double.
    // Text without a point that parseWholeNumber turns down still gets a try as a decimal.
    if (!kept.contains(QLatin1Char('.'))) {
        if (const auto whole = text::parseWholeNumber(kept)) {
            return ProjectNumber(*whole);
        }
    }
    if (const auto decimal = text::parseDecimal(kept)) {
        return ProjectNumber(*decimal);
    }
    return std::nullopt;
}

std::optional<double> readFormDecimal(const QString& kept) {
    if (kept.isEmpty()) {
        return std::nullopt;
    }
    return text::parseDecimal(kept);
}

// Shared by the rainfall and wind fields. "4.5 MM" loses its unit in either case and gives 4.5;
// "0" and "-3" give none, just as a blank does.
std::optional<double> positiveThreshold(QString text, const QString& unit) {
    text.remove(QLatin1Char(','));
    text.remove(unit, Qt::CaseInsensitive);
    text = text.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const auto value = readFormDecimal(keepNumberCharacters(text));
    if (!value || *value <= 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<ProjectNumber> parseMoney(const QString& text) {
    const TypedAmount typed = readTypedAmount(text);
    if (!typed.reads()) {
        return std::nullopt;
    }
    // Works on the plain form from readTypedAmount, not on the raw text, so the refusal made there
    // also holds here.
    return readFormNumber(typed.plain);
}

bool moneyTextRefused(const QString& text) {
    return readTypedAmount(text).refused();
}

std::optional<double> parsePercentage(const QString& text) {
    QString cleaned = text;
    cleaned.remove(QLatin1Char('%'));
    cleaned = cleaned.trimmed();
    if (cleaned.isEmpty()) {
        return std::nullopt;
    }
    // More lenient than parseMoney, because letters are dropped: "about 5%" gives 5.
    return readFormDecimal(keepNumberCharacters(cleaned));
}

std::optional<qint64> parsePositiveInt(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        return std::nullopt;
    }
    // Dropping the point of "1.5" or the sign of "-3" would save a period nobody typed.
    static const QRegularExpression decimalOrNegative(QStringLiteral(R"(\d\.|\.\d|(?<!\d)-\s*\d)"));
    // A point counts only where it touches a digit, so "6 months." still gives 6 while ".5" and
    // "6." are refused. A minus may be spaced from its number, so "- 3" is refused too.
    if (typed.contains(decimalOrNegative)) {
        return std::nullopt;
    }
    QString digits;
    for (const QChar c : typed) {
        if (c.isDigit() && c.unicode() < 128) {
            digits.append(c);
        }
    }
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    // Conversion also fails on text without digits, such as "months", and on numbers beyond
    // qint64; both give none, as 0 does.
    if (!ok || number <= 0) {
        return std::nullopt;
    }
    return number;
}

std::optional<double> parseRainfallThresholdOrNull(const QString& text) {
    return positiveThreshold(text, QStringLiteral("mm"));
}

std::optional<double> parseWindThresholdOrNull(const QString& text) {
    return positiveThreshold(text, QStringLiteral("mph"));
}

// Does not use positiveThreshold, which would turn 0 and frost values into none: "0°C" must give
// 0.0 here.
std::optional<double> parseColdThresholdOrNull(const QString& text) {
    QString cleaned = text;
    cleaned.remove(QLatin1Char(','));
    cleaned.remove(QStringLiteral("\u00b0C"));
    cleaned.remove(QLatin1Char('C'));
    cleaned = cleaned.trimmed();
    if (cleaned.isEmpty()) {
        return std::nullopt;
    }
    return readFormDecimal(keepNumberCharacters(cleaned));
}

std::optional<ProjectNumber> parseProjectAmountText(const QString& text) {
    return parseMoney(text);
}

QString numberText(const std::optional<ProjectNumber>& value) {
    if (!value) {
        return {};
    }
    if (const auto* whole = std::get_if<qint64>(&*value)) {
        return *whole == 0 ? QString() : QString::number(*whole);
    }
    // The explicit optional<double> selects the other overload; a bare double would convert to
    // either parameter type and make the call ambiguous.
    return numberText(std::optional<double>(std::get<double>(*value)));
}

QString numberText(const std::optional<double>& value) {
    if (!value || *value == 0 || !std::isfinite(*value)) {
        return {};
    }
    // Writes the fewest digits that read back as the same double, so 12.5 gets no trailing zeros.
    return QString::number(*value, 'f', QLocale::FloatingPointShortest);
}

QString thresholdText(double value) {
    if (value == std::floor(value)) {
        return QString::number(value, 'f', 0);
    }
    // Rounds for display: 4.26 shows as "4.3", so the text need not read back as the stored value.
    return QString::number(value, 'f', 1);
}

QString dateLabel(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

ProjectNumber addProjectNumbers(const std::optional<ProjectNumber>& first,
                                const std::optional<ProjectNumber>& second) {
    const auto* firstWhole = first ? std::get_if<qint64>(&*first) : nullptr;
    const auto* secondWhole = second ? std::get_if<qint64>(&*second) : nullptr;
    // A missing amount counts as whole here, so 100 plus none stays the integer 100 and two
    // missing amounts give the integer 0, not none. One decimal is enough to make the sum a
    // double: 100 plus 0.5 is 100.5.
    if ((!first || firstWhole) && (!second || secondWhole)) {
        return ProjectNumber((firstWhole ? *firstWhole : 0) + (secondWhole ? *secondWhole : 0));
    }
    return ProjectNumber((first ? numberValue(*first) : 0.0) + (second ? numberValue(*second) : 0.0));
}

} // namespace corvane::projects

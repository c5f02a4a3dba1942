/*
 * Turns dates, amounts, day counts, statuses and free text into the strings a cell prints. Stored
 * times pass through localTimeOf before their date or hour is read, while the QDate overload has
 * no zone to convert. The two list joiners share joinedParts and differ in their separator and in
 * what an empty result becomes. Nothing but one constant pattern is kept between calls, so the
 * order of calls does not matter.
 */
#include "features/reports/domain/evidence_text_rules.h"

#include "core/text/uk_format.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace corvane::reports {

namespace {

QDateTime localTimeOf(const DateTime& value) { return value.toQDateTime().toLocalTime(); }

// Blank parts go before the join, so no separator leads, trails or doubles: "A", " ", none and "B"
// give A and B with one separator between them.
QString joinedParts(const QList<std::optional<QString>>& parts, const QString& separator) {
    QStringList kept;
    for (const auto& part : parts) {
        if (!part) {
            continue;
        }
        const QString trimmed = part->trimmed();
        if (!trimmed.isEmpty()) {
            kept.append(trimmed);
        }
    }
    return kept.join(separator);
}

} // namespace

QString adjudicationDate(const std::optional<DateTime>& value) {
    if (!value || !value->isValid()) {
        return QStringLiteral("-");
    }
    return localTimeOf(*value).date().toString(QStringLiteral("dd.MM.yyyy"));
}

QString adjudicationDate(const QDate& value) {
    return value.isValid() ? value.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-");
}

QString adjudicationDateTime(const std::optional<DateTime>& value) {
    if (!value || !value->isValid()) {
        return QStringLiteral("-");
    }
    const QDateTime local = localTimeOf(*value);
    const QTime time = local.time();
    // Only hour, minute and second are tested: 00:00:30 keeps its time and prints as 00:00.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0) {
        return local.date().toString(QStringLiteral("dd.MM.yyyy"));
    }
    return local.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString adjudicationMoney(double amount) {
    // llround has no defined result for NaN or infinity, so both become 0 first.
    if (!std::isfinite(amount)) {
        amount = 0;
    }
    // Rounding to whole pence before the split lets a carry reach the pounds: 1.999 gives 200
    // pence and prints 2.00. The sign is left out here and put back below only when some pence
    // remain, so -0.001 prints as GBP 0.00.
    const qint64 pence = std::llround(std::fabs(amount) * 100.0);
    const QString body = text::formatGrouped(pence / 100) + QLatin1Char('.') +
                         QStringLiteral("%1").arg(pence % 100, 2, 10, QLatin1Char('0'));
    return (amount < 0 && pence > 0 ? QStringLiteral("-GBP ") : QStringLiteral("GBP ")) + body;
}

QString adjudicationSignedDays(qint64 days) {
    if (days == 0) {
        return QStringLiteral("0d");
    }
    // Only the plus is added by hand; number() writes the minus itself.
    return (days > 0 ? QStringLiteral("+") : QString()) + QString::number(days) + QLatin1Char('d');
}

QString adjudicationStatusLabel(const QString& status) {
    const QString trimmed = status.trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("Not recorded");
    }
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString words = trimmed;
    // Separators become spaces before the comparisons, so "NOT_STARTED" and "not-started" both
    // match "not started".
    words.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
    words = words.replace(spaces, QStringLiteral(" ")).trimmed().toLower();
    if (words == QLatin1String("not started")) {
        return QStringLiteral("Not started");
    }
    if (words == QLatin1String("in progress")) {
        return QStringLiteral("In progress");
    }
    if (words == QLatin1String("part approved")) {
        return QStringLiteral("Part approved");
    }
    if (words == QLatin1String("no action required")) {
        return QStringLiteral("No action required");
    }
    if (words == QLatin1String("not required")) {
        return QStringLiteral("Not required");
    }
    if (words == QLatin1String("signed off")) {
        return QStringLiteral("Signed off");
    }
    return words.left(1).toUpper() + words.mid(1);
}

QString adjudicationJoin(const QList<std::optional<QString>>& parts) {
    const QString joined = joinedParts(parts, QStringLiteral("\n"));
    return joined.isEmpty() ? QStringLiteral("-") : joined;
}

QString joinText(const QList<std::optional<QString>>& parts) { return joinedParts(parts, QStringLiteral(" / ")); }

QString adjudicationCellText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("-");
    }
    // A text of 320 characters stays whole; one of 321 becomes 317 plus three dots, so no result
    // is longer than 320.
    if (trimmed.size() > 320) {
        return trimmed.left(317) + QStringLiteral("...");
    }
    return trimmed;
}

QString textOrDash(const std::optional<QString>& text) {
    const QString trimmed = text ? text->trimmed() : QString();
    return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

} // namespace corvane::reports

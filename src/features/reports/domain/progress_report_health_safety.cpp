#include "features/reports/domain/progress_report_health_safety.h"

#include <QRegularExpression>

namespace corvane::reports {

QList<ProgressReportHealthSafetyEntry> progressReportHealthSafetyEntries(const QString& text) {
    QList<ProgressReportHealthSafetyEntry> entries;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (!line.isEmpty()) {
            entries.append({dateFromHealthSafetyLine(line), line});
        }
    }
    return entries;
}

std::optional<QDate> dateFromHealthSafetyLine(const QString& line) {
    // ASCII digits only: the numbers are read back with toInt, which knows no other digits.
    static const QRegularExpression datePattern(
        QStringLiteral("([0-9]{1,2})[./-]([0-9]{1,2})[./-]([0-9]{2,4})"));
    const QRegularExpressionMatch match = datePattern.match(line);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    int year = match.captured(3).toInt();
    if (year < 100) {
        year += 2000;
    }
    // A day the month does not have is no date rather than a day of the next month.
    const QDate date(year, month, day);
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

} // namespace corvane::reports

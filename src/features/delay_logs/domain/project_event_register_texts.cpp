/*
 * Formats the project week, dates and amounts for the register PDF and reads labelled lines out of
 * free text. The functions share no state.
 */
#include "features/delay_logs/domain/project_event_register_texts.h"

#include <QRegularExpression>

namespace corvane::delay_logs {

QString delayProjectWeekLabel(const projects::Project& project, const DateTime& at) {
    if (!project.projectStartDate || !project.projectStartDate->isValid()) {
        return QStringLiteral("Not set");
    }
    const qint64 days = project.projectStartDate->toLocal().date().daysTo(at.toLocal().date());
    // Integer division drops the remainder towards zero, so days before the start are made
    // positive and rounded up instead. Day 6 gives 1 and day 7 gives 2; day -1 and day -7 both
    // give -1, and day -8 gives -2.
    const qint64 week = days >= 0 ? days / 7 + 1 : -((-days + 6) / 7);
    return QStringLiteral("Week ") + QString::number(week);
}

QString delayPdfDate(const std::optional<QDate>& date) {
    return date && date->isValid() ? date->toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("Not set");
}

QString delayPdfAmount(double pounds) {
    return QStringLiteral("GBP ") + QString::number(pounds, 'f', 2);
}

QString noticeMetadataLine(const QString& details, const QString& label) {
    if (details.trimmed().isEmpty() || label.isEmpty()) {
        return {};
    }
    // `.` stops at a line end, `\s` does not: the captured text is the rest of one line.
    const QRegularExpression pattern(QRegularExpression::escape(label) + QStringLiteral("\\s*(.+)"),
                                     QRegularExpression::CaseInsensitiveOption);
    QString found;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(details);
    while (matches.hasNext()) {
        // Each match overwrites the one before, so the last label wins.
        found = matches.next().captured(1);
    }
    return found.trimmed();
}

} // namespace corvane::delay_logs

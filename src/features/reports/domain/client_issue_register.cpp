/*
 * Filters the log of issued documents and groups it by day for the client issue register, and
 * words its file name, reference, copy state and day counts. The two list functions build new
 * lists and leave the caller's log unchanged. Grouping does not filter, so a caller who wants
 * earlier registers left out has to pass the entries through the filter first.
 */
#include "features/reports/domain/client_issue_register.h"

#include "features/actions/domain/record_text_readers.h"

#include <QHash>

#include <algorithm>

namespace corvane::reports {

QList<issued_documents::ReportExportLogEntry>
clientIssueRegisterEntries(const QList<issued_documents::ReportExportLogEntry>& entries) {
    QList<issued_documents::ReportExportLogEntry> listed;
    for (const issued_documents::ReportExportLogEntry& entry : entries) {
        // Without this test, a logged register would appear as a row in the next one. The match is
        // exact, case included.
        if (entry.reportType() != kClientIssueRegisterReportType) {
            listed << entry;
        }
    }
    return listed;
}

QList<IssueRegisterDay>
issueRegisterDateGroups(const QList<issued_documents::ReportExportLogEntry>& entries) {
    QList<IssueRegisterDay> days;
    // Holds positions rather than pointers, because appending to `days` can move its elements. The
    // positions stop being valid once `days` is sorted below.
    QHash<QDate, qsizetype> dayIndex;
    for (const issued_documents::ReportExportLogEntry& entry : entries) {
        // The conversion to local time comes before the date is taken: 23:30 UTC on 5 May belongs
        // to 6 May where local time is UTC+1.
        const QDate day = entry.generatedAt().toLocal().date();
        const auto found = dayIndex.constFind(day);
        if (found == dayIndex.constEnd()) {
            dayIndex.insert(day, days.size());
            days.append({day, {entry}});
        } else {
            days[*found].entries << entry;
        }
    }
    std::stable_sort(days.begin(), days.end(), [](const IssueRegisterDay& a, const IssueRegisterDay& b) { return a.day > b.day; });
    for (IssueRegisterDay& group : days) {
        // Entries with equal times keep their input order.
        std::stable_sort(group.entries.begin(), group.entries.end(),
                         [](const issued_documents::ReportExportLogEntry& a,
                            const issued_documents::ReportExportLogEntry& b) {
                             return a.generatedAt() < b.generatedAt();
                         });
    }
    return days;
}

QString clientIssueRegisterFileName(const QString& projectName) {
    return actions::slug(projectName) + QStringLiteral("-client-issue-register.pdf");
}

QString clientIssueRegisterReference(const QDateTime& localNow) {
    return QStringLiteral("Client Issue Register - ") + localNow.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString clientIssueRegisterCopyText(const issued_documents::ReportExportLogEntry& entry) {
    // A local copy takes precedence, so an entry with both copies reads as saved on this device.
    if (entry.hasPdfCopy()) {
        return QStringLiteral("Saved on this device");
    }
    if (entry.hasRemotePdfCopy()) {
        return QStringLiteral("Secure cloud copy");
    }
    return QStringLiteral("Metadata only");
}

QString clientIssueRegisterDayCount(qsizetype count) {
    return count == 1 ? QStringLiteral("1 issue") : QStringLiteral("%1 issues").arg(count);
}

} // namespace corvane::reports

/*
 * Turns the loaded register and its filters into the day groups, types and counts the panel shows,
 * and words the texts of the rows. The builder goes over the entries twice: first over the whole
 * register to learn which types and superseded entries exist, then again to keep and group those
 * that pass the filters. The text helpers depend only on their arguments and share no state.
 */
#include "features/reports/presentation/pdf_issue_log_view.h"

#include "core/text/uk_format.h"
#include "features/issued_documents/domain/report_revision_series.h"

#include <algorithm>

namespace corvane::reports {

namespace {

// Days are local, to agree with the time in pdfIssueLogIssuedLine. At UTC+1, a PDF generated at
// 23:30 UTC on 5 May belongs to 6 May.
QDate pdfIssueLogLocalDay(const issued_documents::ReportExportLogEntry& entry) {
    return entry.generatedAt().toLocal().date();
}

} // namespace

PdfIssueLogView buildPdfIssueLogView(const QList<issued_documents::ReportExportLogEntry>& entries,
                                     const std::optional<QString>& selectedType, bool currentIssuesOnly) {
    PdfIssueLogView view;
    view.totalCount = entries.size();
    view.currentIds = issued_documents::currentReportRevisionEntryIds(entries);

    QSet<QString> types;
    // This pass ignores the filters on purpose: if it saw only filtered entries, choosing one type
    // would remove the others from the list of choices.
    for (const issued_documents::ReportExportLogEntry& entry : entries) {
        const QString type = entry.reportType().trimmed();
        if (!type.isEmpty()) {
            types.insert(type);
        }
        if (!view.currentIds.contains(entry.id())) {
            view.anySuperseded = true;
        }
    }
    view.reportTypes = QStringList(types.begin(), types.end());
    // A QSet has no dependable order, so without the sort the types could change places between
    // builds.
    std::sort(view.reportTypes.begin(), view.reportTypes.end());
    if (selectedType && view.reportTypes.contains(*selectedType)) {
        view.appliedType = selectedType;
    }

    for (const issued_documents::ReportExportLogEntry& entry : entries) {
        if (view.appliedType && entry.reportType() != *view.appliedType) {
            continue;
        }
        if (currentIssuesOnly && !view.currentIds.contains(entry.id())) {
            continue;
        }
        const QDate day = pdfIssueLogLocalDay(entry);
        // Groups are found by day and not by comparing with the last one, so days may be
        // interleaved: entries of 5, 4 and 5 May give two groups, with the first and third entry
        // together. A day whose entries are all filtered out gets no group.
        auto group = std::find_if(view.days.begin(), view.days.end(),
                                  [&](const PdfIssueLogDayGroup& candidate) { return candidate.day == day; });
        if (group == view.days.end()) {
            view.days.append(PdfIssueLogDayGroup{day, {entry}});
        } else {
            group->entries.append(entry);
        }
    }
    std::stable_sort(view.days.begin(), view.days.end(),
                     [](const PdfIssueLogDayGroup& a, const PdfIssueLogDayGroup& b) { return a.day > b.day; });
    return view;
}

QString pdfIssueLogDayLabel(const QDate& day, const QDate& today) {
    // The caller passes today in, so the result does not depend on the clock. A day after today
    // falls through to the full date.
    if (day == today) {
        return QStringLiteral("Today");
    }
    // The calendar day before, not the instant 24 hours before midnight: on the day after the
    // spring clock change that instant falls two days back.
    if (day == today.addDays(-1)) {
        return QStringLiteral("Yesterday");
    }
    return text::formatDate(day, QStringLiteral("dddd d MMM yyyy"));
}

QString pdfIssueLogDayCount(qsizetype count) {
    return count == 1 ? QStringLiteral("1 PDF") : QString::number(count) + QStringLiteral(" PDFs");
}

QString pdfIssueLogCopyText(const issued_documents::ReportExportLogEntry& entry) {
    // The order decides: a remote copy wins over a refusal, and a refusal over a local copy.
    if (entry.hasRemotePdfCopy()) {
        return QStringLiteral("Secure cloud copy");
    }
    // Refused for good after it was issued offline: it will never sync, so it must not say so.
    if (entry.uploadRefusal()) {
        return QStringLiteral("Not added to the shared register");
    }
    if (entry.hasPdfCopy()) {
        return QStringLiteral("Waiting to sync");
    }
    return QStringLiteral("PDF can be recreated");
}

QString pdfIssueLogIssuedLine(const issued_documents::ReportExportLogEntry& entry) {
    const QDateTime local = entry.generatedAt().toLocal().toQDateTime();
    const QString time = text::ukLocale().toString(local, QStringLiteral("dd MMM yyyy HH:mm"));
    const QString issuedTo = entry.issuedTo().value_or(QString()).trimmed();
    // A null or blank recipient is written as "Not recorded", while a blank issuer drops the "by"
    // part altogether.
    QString line = QStringLiteral("Issued ") + time + QStringLiteral(" to ")
                   + (issuedTo.isEmpty() ? QStringLiteral("Not recorded") : issuedTo);
    const QString issuedBy = entry.issuedBy().value_or(QString()).trimmed();
    if (!issuedBy.isEmpty()) {
        line += QStringLiteral(" by ") + issuedBy;
    }
    return line;
}

QString pdfIssueLogButtonText(const issued_documents::ReportExportLogEntry& entry, bool reprintRunning) {
    if (reprintRunning) {
        return QStringLiteral("Opening...");
    }
    return entry.hasPdfCopy() || entry.hasRemotePdfCopy() ? QStringLiteral("Reprint PDF")
                                                          : QStringLiteral("Create PDF");
}

} // namespace corvane::reports

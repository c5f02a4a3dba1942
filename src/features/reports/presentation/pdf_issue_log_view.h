#pragma once

#include "features/issued_documents/domain/report_export_log_entry.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What the PDF issue log panel shows for a loaded register and its two filters, worked out apart
// from the widgets so the rules can be checked as tables.
namespace corvane::reports {

struct PdfIssueLogDayGroup {
    QDate day;
    QList<issued_documents::ReportExportLogEntry> entries;
};

struct PdfIssueLogView {
    // Ids of the current issue of every series; every other entry is superseded.
    QSet<QString> currentIds;
    // Distinct non-blank report types (trimmed), sorted.
    QStringList reportTypes;
    // The selected type while it is among reportTypes; a vanished selection shows all types but
    // is kept, so it applies again once an entry of that type is back.
    std::optional<QString> appliedType;
    bool anySuperseded = false;
    // Shown days, newest first; each day keeps the register's order.
    QList<PdfIssueLogDayGroup> days;
    // All entries, whatever the filters.
    qsizetype totalCount = 0;

    bool showsFilters() const { return reportTypes.size() >= 2 || anySuperseded; }
    bool isCurrent(const issued_documents::ReportExportLogEntry& entry) const {
        return currentIds.contains(entry.id());
    }
};

// `entries` newest first, as the register loads them.
PdfIssueLogView buildPdfIssueLogView(const QList<issued_documents::ReportExportLogEntry>& entries,
                                     const std::optional<QString>& selectedType, bool currentIssuesOnly);

// "Today", "Yesterday" (the calendar day before today), else "Tuesday 5 May 2026".
QString pdfIssueLogDayLabel(const QDate& day, const QDate& today);
// "1 PDF", "3 PDFs".
QString pdfIssueLogDayCount(qsizetype count);

// "Secure cloud copy", "Not added to the shared register" (refused for good after an offline
// issue), "Waiting to sync" or "PDF can be recreated".
QString pdfIssueLogCopyText(const issued_documents::ReportExportLogEntry& entry);
// "Issued 05 May 2026 14:30 to Client Ltd by Site Manager", in local time.
QString pdfIssueLogIssuedLine(const issued_documents::ReportExportLogEntry& entry);
// "Opening..." while any reprint runs, else "Reprint PDF" with a copy here or remote, else
// "Create PDF".
QString pdfIssueLogButtonText(const issued_documents::ReportExportLogEntry& entry, bool reprintRunning);

} // namespace corvane::reports

#pragma once

#include "features/issued_documents/domain/report_export_log_entry.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// What the client issue register lists and how it is filed in the register of issued documents.
namespace corvane::reports {

inline const QString kClientIssueRegisterReportType = QStringLiteral("Client Issue Register");
inline const QString kClientIssueRegisterTitle = QStringLiteral("PDF Issue Log / Client Issue Register");

struct IssueRegisterDay {
    QDate day;
    QList<issued_documents::ReportExportLogEntry> entries;
};

// The register's entries (newest first) without earlier client issue registers, in that order.
QList<issued_documents::ReportExportLogEntry>
clientIssueRegisterEntries(const QList<issued_documents::ReportExportLogEntry>& entries);

// The entries by local day of issue: newest day first, each day's entries oldest first.
QList<IssueRegisterDay> issueRegisterDateGroups(const QList<issued_documents::ReportExportLogEntry>& entries);

// "<project slug>-client-issue-register.pdf" ("corvane" when the name leaves no slug).
QString clientIssueRegisterFileName(const QString& projectName);
// "Client Issue Register - 05/05/2026 14:30".
QString clientIssueRegisterReference(const QDateTime& localNow);

// "Saved on this device", "Secure cloud copy" or "Metadata only".
QString clientIssueRegisterCopyText(const issued_documents::ReportExportLogEntry& entry);
// "1 issue", "3 issues".
QString clientIssueRegisterDayCount(qsizetype count);

} // namespace corvane::reports

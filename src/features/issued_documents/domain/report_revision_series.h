#pragma once

#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "features/issued_documents/domain/report_export_log_entry.h"
#include "features/issued_documents/domain/report_revision_assignment.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <stdexcept>

// Revision series of issued documents: which issues belong together, the number and label a new
// issue takes, which issue is current and which one an issue replaced.
namespace corvane::issued_documents {

// A revision label already used in its series (compared after normalisation).
class DuplicateReportRevisionException : public std::runtime_error {
public:
    explicit DuplicateReportRevisionException(const QString& label);

    const QString& label() const { return m_label; }
    // Revision "<label>" has already been issued for this report.
    const QString& message() const { return m_message; }

private:
    QString m_label;
    QString m_message;
};

// One series per project for programmes, evidence reports, close-out reviews and client issue
// registers; weather reports per pair of period dates; every other type per reference.
QString reportRevisionSeriesKey(const QString& reportType, const QString& reference,
                                const std::optional<DateTime>& periodStart,
                                const std::optional<DateTime>& periodEnd);

// The revision a new document takes, given the project's whole register. A blank
// `revisionReference` gives "Issue <sequence>". Throws DuplicateReportRevisionException when the
// label is already used in the series.
ReportRevisionAssignment assignReportRevision(const QList<ReportExportLogEntry>& entries,
                                              const QString& reportType, const QString& reference,
                                              const std::optional<DateTime>& periodStart,
                                              const std::optional<DateTime>& periodEnd,
                                              const std::optional<QString>& revisionReference);

// The id of the current issue of every series in `entries`; all others are superseded.
QSet<QString> currentReportRevisionEntryIds(const QList<ReportExportLogEntry>& entries);

// "<reference> (<revision label>)" of the issue that `entry` replaced: its recorded predecessor
// when that is among `shown`, else the newest issue of its series shown that was generated
// before it. Absent when there is none.
std::optional<QString> supersededRevisionLabel(const ReportExportLogEntry& entry,
                                               const QList<ReportExportLogEntry>& shown,
                                               const QHash<QString, ReportExportLogEntry>& shownById);

// The first free label from `proposedLabel` on ("Rev A", "Rev B", ...; blank starts at
// "Issue 1"); after 100 taken labels, the next one in line followed by " - <ms since epoch>".
QString suggestReportRevision(const QList<ReportExportLogEntry>& entries, const QString& reportType,
                              const QString& reference, const std::optional<DateTime>& periodStart,
                              const std::optional<DateTime>& periodEnd,
                              const std::optional<QString>& proposedLabel,
                              const Clock& clock = Clock::instance());

} // namespace corvane::issued_documents

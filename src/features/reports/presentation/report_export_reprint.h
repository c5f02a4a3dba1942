#pragma once

#include "features/issued_documents/domain/report_export_log_entry.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::issued_documents {
class ReportExportRegister;
}

namespace corvane::reports {

class PdfIssueLog;

// Reopens issued PDFs of one project for the page that owns it: the verified original first, a
// rebuilt document only for entries without a fingerprint, and never a new register entry. Keeps
// the page's reprint flag (shown on `log`) and refreshes the log afterwards. A rebuild reads the
// project and its site records again through `container`; `project` stands in when the re-read fails.
class ReportExportReprint : public QObject {
public:
    ReportExportReprint(QWidget* owner, PdfIssueLog* log, issued_documents::ReportExportRegister& reg,
                        ProviderContainer& container, projects::Project project);

    bool reprintRunning() const { return m_running; }

    // Loads the project's register again into the log.
    void refreshReportExportLog();
    QCoro::Task<void> reprintReportExport(issued_documents::ReportExportLogEntry entry);
    // The entry rebuilt from the project's current records, or none when its type cannot be
    // rebuilt or its records are gone.
    QCoro::Task<std::optional<QByteArray>> recreateReportExport(issued_documents::ReportExportLogEntry entry);

private:
    void setRunning(bool running);

    QPointer<QWidget> m_owner;
    QPointer<PdfIssueLog> m_log;
    issued_documents::ReportExportRegister& m_register;
    ProviderContainer& m_container;
    projects::Project m_project;
    QString m_projectId;
    bool m_running = false;
};

} // namespace corvane::reports

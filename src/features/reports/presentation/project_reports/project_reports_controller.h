#pragma once

#include "core/async/shared_future.h"
#include "core/state/async_value.h"
#include "features/actions/domain/project_action_item.h"
#include "features/issued_documents/domain/report_export_log_entry.h"
#include "features/programme/domain/programme_task.h"
#include "features/projects/domain/project.h"
#include "features/reports/domain/formal_submission_record/formal_submission_record.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <optional>

namespace corvane {
class ProviderContainer;
}

namespace corvane::issued_documents {
class ReportExportRegister;
}

namespace corvane::reports {

class ClientIssueRegisterExport;
class PdfIssueLog;
class ReportExportReprint;

// Every report producer the page starts; each has its own busy flag.
enum class ReportsProducer {
    ProgressReport,
    CloseOutReview,
    EvidenceReport,
    PotentialEventRecord,
    FormalSubmissionRecord,
    ReportExportReprint,
    ClientIssueRegister,
    SiteVisitReport,
    WeatherReport,
};

// The state of one project's reports page: the producers' busy flags, the pending loads of the
// issued-document register and of the formal submissions, the site visit reports being deleted,
// and the operations the producers share. Lives as long as the page (its owner); work that ends
// after the page has gone changes nothing.
class ProjectReportsController : public QObject {
    Q_OBJECT

public:
    using ConfirmDelete = std::function<QCoro::Task<bool>(QString title, QString message, QString confirmLabel)>;

    ProjectReportsController(QWidget* owner, ProviderContainer& container, QString projectId);
    ~ProjectReportsController() override;

    ProviderContainer& container() { return m_container; }
    const QString& projectId() const { return m_projectId; }
    QWidget* owner() const { return m_owner; }

    bool isBusy(ReportsProducer producer) const;
    // Runs `work` unless the producer's flag is set: sets the flag, shows a failure with the
    // producer's message prefix, reloads the register after success, clears the flag whatever
    // happens (while the page lives).
    QCoro::Task<void> runProducer(ReportsProducer producer, std::function<QCoro::Task<void>()> work);
    // "Progress report could not be opened. " and the others; none for site visit reports, whose
    // producers name the document themselves.
    static QString failurePrefix(ReportsProducer producer);
    // Inside that producer's run only: clears its flag while the user's own sheet is open (the
    // card can be used again) and sets it again once the sheet has answered.
    void holdBusyDuringRun(ReportsProducer producer, bool busy);

    // The issued-document panel and its two producers; the register reloads into it.
    void attachIssueLog(PdfIssueLog* log, issued_documents::ReportExportRegister& reg,
                        const projects::Project& project);
    ReportExportReprint* reprint() const { return m_reprint; }
    ClientIssueRegisterExport* issueRegister() const { return m_issueRegister; }
    // The register the issue log shows (none until attached): producers enter their PDFs there.
    issued_documents::ReportExportRegister* exportRegister() const { return m_register; }
    void refreshReportExportLog();

    // The pending load of the project's formal submissions (invalid without a loader hook).
    const SharedFuture<QList<ProjectFormalSubmissionRecord>>& formalSubmissions() const { return m_formalSubmissions; }
    void restartFormalSubmissions();

    const AsyncValue<QList<actions::ProjectActionItem>>& siteRecords() const { return m_siteRecords; }
    void setSiteRecords(AsyncValue<QList<actions::ProjectActionItem>> records);

    // The project re-read, else `project`.
    QCoro::Task<projects::Project> latestProject(projects::Project project);
    // The programme tasks the reports use: from the saved programme state, else the project's
    // programme_tasks rows, else none.
    QCoro::Task<QList<programme::ProgrammeTask>> loadProgrammeTasksForReport(projects::Project project);

    // Asks through `confirm`, deletes the site visit report, reloads the project's records.
    void setConfirmDelete(ConfirmDelete confirm) { m_confirmDelete = std::move(confirm); }
    QCoro::Task<void> deleteVisitReport(actions::ProjectActionItem record);
    const QSet<QString>& deletingIds() const { return m_deleting; }

signals:
    // A busy flag or the deletion set changed.
    void stateChanged();
    void siteRecordsChanged();

private:
    void setBusy(ReportsProducer producer, bool busy);
    void showMessage(const QString& text);

    QPointer<QWidget> m_owner;
    ProviderContainer& m_container;
    QString m_projectId;
    std::map<ReportsProducer, bool> m_busy;
    QSet<QString> m_deleting;
    AsyncValue<QList<actions::ProjectActionItem>> m_siteRecords;
    SharedFuture<QList<ProjectFormalSubmissionRecord>> m_formalSubmissions;
    QPointer<PdfIssueLog> m_log;
    issued_documents::ReportExportRegister* m_register = nullptr;
    ReportExportReprint* m_reprint = nullptr;
    ClientIssueRegisterExport* m_issueRegister = nullptr;
    ConfirmDelete m_confirmDelete;
};

} // namespace corvane::reports

/*
 * Keeps the state the reports page draws from and runs the work its buttons start. runProducer()
 * wraps such work in one cycle: mark busy, await, show the failure or refresh the export log, mark
 * idle. The export log, reprint and client issue register exist once attachIssueLog() has been
 * called; until then refreshing does nothing and those two producers count as idle. Changes are
 * announced through signals, and the coroutines test that the controller still exists before
 * touching it after a wait.
 */
#include "features/reports/presentation/project_reports/project_reports_controller.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/data/programme_tasks_provider.h"
#include "features/reports/domain/programme_tasks_for_report.h"
#include "features/reports/presentation/client_issue_register_export.h"
#include "features/reports/presentation/pdf_issue_log.h"
#include "features/reports/presentation/project_reports/project_reports_hooks.h"
#include "features/reports/presentation/report_export_reprint.h"
#include "features/reports/presentation/report_latest_project.h"

#include <QWidget>

#include <exception>

namespace corvane::reports {

// The owner widget is also the QObject parent, so the controller is destroyed with it. The
// container is held by reference and has to outlive both.
ProjectReportsController::ProjectReportsController(QWidget* owner, ProviderContainer& container, QString projectId)
    : QObject(owner), m_owner(owner), m_container(container), m_projectId(std::move(projectId)) {
    // Starts the load at construction, so the hook must be registered before a page is created.
    restartFormalSubmissions();
}

ProjectReportsController::~ProjectReportsController() = default;

// Reprints and the client issue register track their own runs, so they are asked directly; the
// other producers are looked up in m_busy.
bool ProjectReportsController::isBusy(ReportsProducer producer) const {
    if (producer == ReportsProducer::ReportExportReprint) {
        return m_reprint && m_reprint->reprintRunning();
    }
    if (producer == ReportsProducer::ClientIssueRegister) {
        return m_issueRegister && m_issueRegister->preparing();
    }
    // A producer that has not run yet has no entry and counts as idle.
    const auto found = m_busy.find(producer);
    return found != m_busy.end() && found->second;
}

void ProjectReportsController::setBusy(ReportsProducer producer, bool busy) {
    m_busy[producer] = busy;
    emit stateChanged();
}

// The prefixes end in a space because the error text is appended to them. The site visit report
// has none, so its error text stands alone.
QString ProjectReportsController::failurePrefix(ReportsProducer producer) {
    switch (producer) {
    case ReportsProducer::ProgressReport:
        return QStringLiteral("Progress report could not be opened. ");
    case ReportsProducer::WeatherReport:
        return QStringLiteral("Weather report could not be opened. ");
    case ReportsProducer::CloseOutReview:
        return QStringLiteral("Project Close-Out Review could not open. ");
    case ReportsProducer::EvidenceReport:
        return QStringLiteral("Project Evidence Report could not open. ");
    case ReportsProducer::PotentialEventRecord:
        return QStringLiteral("Potential event record PDF could not open. ");
    case ReportsProducer::FormalSubmissionRecord:
        return QStringLiteral("Formal submission record PDF could not open. ");
    case ReportsProducer::ReportExportReprint:
        return QStringLiteral("PDF could not be reopened. ");
    case ReportsProducer::ClientIssueRegister:
        return QStringLiteral("Client Issue Register could not open. ");
    case ReportsProducer::SiteVisitReport:
        return {};
    }
    return {};
}

// `work` is taken by value so the function and its captures stay alive in the coroutine frame
// until the task ends.
QCoro::Task<void> ProjectReportsController::runProducer(ReportsProducer producer, std::function<QCoro::Task<void>()> work) {
    // A second start of a producer that m_busy marks as running is dropped without a message, as
    // is an empty function.
    if (isBusy(producer) || !work) {
        co_return;
    }
    QPointer<ProjectReportsController> self(this);
    setBusy(producer, true);
    std::optional<QString> failure;
    try {
        // Called inside the try block, so an exception thrown before a task is returned is
        // reported as well.
        QCoro::Task<void> running = work();
        co_await std::move(running);
    } catch (const std::exception& error) {
        // For a progress report that throws "timeout" this gives "Progress report could not be
        // opened. timeout".
        failure = failurePrefix(producer) + QString::fromUtf8(error.what());
    } catch (...) {
        failure = failurePrefix(producer);
    }
    if (!self) {
        co_return;
    }
    // A successful run reloads the log, so an export it registered can appear. The busy mark is
    // cleared afterwards, on both paths.
    if (failure) {
        showMessage(*failure);
    } else {
        refreshReportExportLog();
    }
    setBusy(producer, false);
}

// Nothing here resets the mark, so a caller that passes true must also pass false, including when
// its run fails.
void ProjectReportsController::holdBusyDuringRun(ReportsProducer producer, bool busy) { setBusy(producer, busy); }

// Keeps the address of `reg` without owning it, so the register has to stay alive while it is
// attached.
void ProjectReportsController::attachIssueLog(PdfIssueLog* log, issued_documents::ReportExportRegister& reg,
                                              const projects::Project& project) {
    m_log = log;
    m_register = &reg;
    // Both helpers are built around one log, register and project, so attaching again replaces
    // them. On the first call the pointers are null and delete does nothing.
    delete m_reprint;
    delete m_issueRegister;
    m_reprint = new ReportExportReprint(m_owner, log, reg, m_container, project);
    m_issueRegister = new ClientIssueRegisterExport(m_owner, log, reg, m_container, project);
}

void ProjectReportsController::refreshReportExportLog() {
    if (m_log && m_register) {
        m_log->showLoad(m_register->loadReportExportLog(m_projectId));
    }
}

void ProjectReportsController::restartFormalSubmissions() {
    // Without a registered hook the future stays default-constructed, so readers must allow for
    // one that was never started.
    const ProjectReportsHooks::FormalSubmissionsLoad& load = projectReportsHooks().loadFormalSubmissions;
    m_formalSubmissions = load ? SharedFuture<QList<ProjectFormalSubmissionRecord>>(load(m_projectId))
                               : SharedFuture<QList<ProjectFormalSubmissionRecord>>();
}

void ProjectReportsController::setSiteRecords(AsyncValue<QList<actions::ProjectActionItem>> records) {
    // Stored before the signal, so listeners that read the records back get the new ones.
    m_siteRecords = std::move(records);
    emit siteRecordsChanged();
}

QCoro::Task<projects::Project> ProjectReportsController::latestProject(projects::Project project) {
    return latestReportProject(m_container, std::move(project));
}

// Tasks from the saved programme state win; the provider's rows are used only when that state
// yields none. An error while reading the state reaches the caller.
QCoro::Task<QList<programme::ProgrammeTask>> ProjectReportsController::loadProgrammeTasksForReport(projects::Project project) {
    // Bound before the first wait, and no member is used after it, so the load can finish without
    // the controller.
    ProviderContainer& container = m_container;
    const std::optional<QString> state = co_await programme::loadProgrammeStateJson(project.id);
    const QList<programme::ProgrammeTask> saved = programmeTasksFromStateJson(project, state);
    if (!saved.isEmpty()) {
        co_return saved;
    }
    // The rows are the last resort, so a failure here ends in an empty list rather than an
    // exception.
    try {
        const auto rows = programme::programmeTasksProvider(project.id);
        QList<programme::ProgrammeTask> tasks = co_await container.future(rows);
        co_return tasks;
    } catch (...) {
    }
    co_return QList<programme::ProgrammeTask>{};
}

QCoro::Task<void> ProjectReportsController::deleteVisitReport(actions::ProjectActionItem record) {
    // Refused before the user is asked, so a record of another project cannot reach the
    // repository.
    if (record.projectId != m_projectId) {
        showMessage(QStringLiteral("This report belongs to a different project and was not deleted."));
        co_return;
    }
    // Without a confirmation callback nothing is deleted.
    if (!m_confirmDelete) {
        co_return;
    }
    QPointer<ProjectReportsController> self(this);
    const QString message = QStringLiteral("This will remove \"") + record.title +
                            QStringLiteral("\" from the report history. Linked site notes and photos will remain in the project "
                                           "records. This cannot be undone.");
    QCoro::Task<bool> asking = m_confirmDelete(QStringLiteral("Delete site visit report?"), message, QStringLiteral("Delete report"));
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed) {
        co_return;
    }
    // Marked only after the user agrees, and announced so the page can show the record as being
    // deleted.
    m_deleting.insert(record.id);
    emit stateChanged();
    // The container, repository and project id are taken into locals so that the deletion and the
    // refresh can complete if the page closes.
    ProviderContainer& container = m_container;
    const std::shared_ptr<actions::ProjectActionItemsRepository> repository = container.read(actions::projectActionItemsRepositoryProvider);
    const QString projectId = m_projectId;
    std::optional<QString> outcome;
    try {
        co_await repository->deleteForProject(record.id, projectId);
        // Follows the deletion, so the provider's next read no longer finds the record. It runs
        // before the controller is tested, so other users of the list are refreshed too.
        container.invalidate(actions::projectActionItemsProvider(projectId));
        outcome = QStringLiteral("Site visit report deleted.");
    } catch (const std::exception& error) {
        outcome = QStringLiteral("Site visit report could not be deleted. ") + QString::fromUtf8(error.what());
    } catch (...) {
        outcome = QStringLiteral("Site visit report could not be deleted. ");
    }
    if (!self) {
        co_return;
    }
    // Safe to dereference because the try block and both handlers each set an outcome.
    showMessage(*outcome);
    // Cleared after a failure as well, so the record does not stay marked and the deletion can be
    // tried again.
    m_deleting.remove(record.id);
    emit stateChanged();
}

void ProjectReportsController::showMessage(const QString& text) {
    if (m_owner) {
        showCorvaneSnackBar(m_owner, text);
    }
}

} // namespace corvane::reports

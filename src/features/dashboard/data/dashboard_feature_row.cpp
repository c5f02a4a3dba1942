/*
 * Builds one project's row by starting eight coroutines and then awaiting them in turn, so a slow
 * read does not hold back the start of another. The helpers turn a failed read into an empty
 * optional, and dashboardFeatureRow turns that optional into a default list plus an unread flag,
 * which keeps "nothing there" apart from "could not be read". Site records and site visits have
 * their own helpers because a failure there can still lead to an answer. The statement and
 * programme texts come from the caller and are preferred over the backend's figures.
 */
#include "features/dashboard/data/dashboard_feature_row.h"

#include "core/async/safe_reads.h"
#include "core/backend/table_absence.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/dashboard/domain/commercial_portfolio_summary.h"
#include "features/dashboard/domain/dashboard_programme_tasks.h"
#include "features/delay_logs/data/delay_logs_providers.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/programme/data/programme_tasks_provider.h"
#include "features/progress/data/progress_providers.h"
#include "features/projects/data/defects_workflow_storage.h"
#include "features/site_visits/data/site_visits_providers.h"
#include "features/variations/data/variations_providers.h"

#include <exception>

namespace corvane::dashboard {
namespace {

// A text read whose failure counts as "nothing stored".
QCoro::Task<std::optional<QString>> defectsWorkflowText(QString projectId) {
    // The await has to stand inside the try, since a failed load throws where it is awaited. The
    // handler stays empty and control falls through to the empty result below.
    try {
        std::optional<QString> text = co_await projects::loadDefectsWorkflowJson(projectId);
        co_return text;
    } catch (...) {
    }
    co_return std::nullopt;
}

// The project's site records; when the backend does not give them (offline), the ones this
// computer holds as Site Notes shows them, the list last read with the queued writes over it;
// none when it holds no list of the project.
QCoro::Task<std::optional<QList<actions::ProjectActionItem>>> siteRecordsOf(Ref ref, QString projectId) {
    // QCoro tasks run as soon as they are created, so this read is under way before the try block
    // waits for it.
    QCoro::Task<QList<actions::ProjectActionItem>> read =
        ref.container().future(actions::projectActionItemSummariesProvider(projectId));
    try {
        QList<actions::ProjectActionItem> records = co_await std::move(read);
        co_return records;
    } catch (...) {
    }
    // The owner of the ref may have gone during the wait, so this is checked before its container
    // is used again. The fallback stands after the handler because C++ does not allow co_await
    // inside a catch block.
    if (!ref.isAlive()) {
        co_return std::nullopt;
    }
    const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
        ref.container().read(actions::projectActionItemsRepositoryProvider);
    std::optional<QList<actions::ProjectActionItem>> held = co_await safeValue(repository->heldListForProject(projectId));
    // An empty list is ambiguous: the project may have no records, or no list may be held for it.
    // Only the second case becomes nullopt, which marks the row unread; a held list that is empty
    // passes on as a true zero.
    if (held && held->isEmpty() && !repository->holdsListForProject(projectId)) {
        co_return std::nullopt;
    }
    co_return held;
}

// The project's site visits; a backend without their table has none, any other failure leaves
// them unread.
QCoro::Task<std::optional<QList<site_visits::SiteVisit>>> siteVisitsOf(Ref ref, QString projectId) {
    // Three outcomes are kept apart: the visits as read, an engaged but empty list when the table
    // is absent, and nullopt for other failures. Only nullopt sets siteVisitsUnread on the row.
    QCoro::Task<QList<site_visits::SiteVisit>> read = ref.container().future(site_visits::siteVisitsProvider(projectId));
    bool absent = false;
    try {
        std::optional<QList<site_visits::SiteVisit>> visits = co_await std::move(read);
        co_return visits;
    } catch (const std::exception& failure) {
        absent = backend::tableIsAbsent(failure);
    } catch (...) {
    }
    std::optional<QList<site_visits::SiteVisit>> none;
    if (absent) {
        // Engages the optional with an empty list. Without this an absent table would look the
        // same as a failed read.
        none.emplace();
    }
    co_return none;
}

} // namespace

QCoro::Task<std::optional<QList<programme::ProgrammeTask>>> dashboardProgrammeTasks(Ref ref, projects::Project project,
                                                                                    std::optional<QString> programmeText) {
    // A programme document that yields at least one task settles the question and the table is not
    // asked. An empty result, whether from a missing text or one without tasks, goes on to the
    // table.
    QList<programme::ProgrammeTask> fromDocument = dashboardProgrammeTasksFromState(project, programmeText);
    if (!fromDocument.isEmpty()) {
        std::optional<QList<programme::ProgrammeTask>> tasks = std::move(fromDocument);
        co_return tasks;
    }
    QCoro::Task<QList<programme::ProgrammeTask>> table =
        ref.container().future(programme::programmeTasksProvider(project.id));
    std::optional<QList<programme::ProgrammeTask>> tasks = co_await safeValue(std::move(table));
    co_return tasks;
}

// The arguments are taken by value because a coroutine outlives the call expression that made it;
// references to a caller's temporaries could dangle after the first suspension.
QCoro::Task<DashboardFeatureProjectRow> dashboardFeatureRow(Ref ref, projects::Project project,
                                                            std::optional<QString> statementText,
                                                            std::optional<QString> programmeText) {
    // Every read starts before the first wait, so the project's reads run together.
    const QString id = project.id;
    QCoro::Task<std::optional<QList<programme::ProgrammeTask>>> tasks = dashboardProgrammeTasks(ref, project, programmeText);
    QCoro::Task<std::optional<QList<actions::ProjectActionItem>>> records = siteRecordsOf(ref, id);
    QCoro::Task<std::optional<QList<delay_logs::DelayLog>>> delays =
        safeValue(ref.container().future(delay_logs::delayLogsProvider(id)));
    QCoro::Task<std::optional<QList<progress::ProgressUpdate>>> updates =
        safeValue(ref.container().future(progress::progressUpdatesProvider(id)));
    QCoro::Task<std::optional<QList<site_visits::SiteVisit>>> visits = siteVisitsOf(ref, id);
    // Two layers of optional: the outer one is empty when the read failed, the inner one when the
    // read succeeded but gave no summary.
    QCoro::Task<std::optional<std::optional<variations::VariationFinancialSummary>>> variationTotals =
        safeValue(ref.container().future(variations::variationFinancialSummaryProvider(id)));
    QCoro::Task<QList<issued_documents::ReportExportLogEntry>> issued =
        safeList(issued_documents::loadReportExportLog(id));
    QCoro::Task<std::optional<QString>> defects = defectsWorkflowText(id);

    DashboardFeatureProjectRow row;
    row.project = project;
    // The waits follow one another but cost only as long as the slowest read, as the others
    // progress meanwhile. In the pairs below, value_or gives the counts a list to work on while
    // the flag records that it is a placeholder.
    const std::optional<QList<programme::ProgrammeTask>> programmeTasks = co_await std::move(tasks);
    row.programmeTasks = programmeTasks.value_or(QList<programme::ProgrammeTask>());
    row.programmeTasksUnread = !programmeTasks;
    const std::optional<QList<actions::ProjectActionItem>> actionItems = co_await std::move(records);
    row.actionItems = actionItems.value_or(QList<actions::ProjectActionItem>());
    row.actionItemsUnread = !actionItems;
    const std::optional<QList<delay_logs::DelayLog>> delayLogs = co_await std::move(delays);
    row.delayLogs = delayLogs.value_or(QList<delay_logs::DelayLog>());
    row.delayLogsUnread = !delayLogs;
    const std::optional<QList<progress::ProgressUpdate>> progressUpdates = co_await std::move(updates);
    row.progressUpdates = progressUpdates.value_or(QList<progress::ProgressUpdate>());
    row.progressUpdatesUnread = !progressUpdates;
    const std::optional<QList<site_visits::SiteVisit>> siteVisits = co_await std::move(visits);
    row.siteVisits = siteVisits.value_or(QList<site_visits::SiteVisit>());
    row.siteVisitsUnread = !siteVisits;
    const std::optional<std::optional<variations::VariationFinancialSummary>> backendTotals =
        co_await std::move(variationTotals);
    // This source carries no unread flag: safeList has already replaced a failure with a list.
    row.reportExports = co_await std::move(issued);
    const std::optional<QString> defectsText = co_await std::move(defects);

    const std::optional<variations::VariationFinancialSummary> statementTotals =
        dashboardCommercialVariationSummary(project, statementText);
    // The statement's totals win when there are any. Otherwise value_or(std::nullopt) flattens the
    // two layers, so a failed backend read and a read without a summary both end as no summary.
    row.variationSummary = statementTotals ? statementTotals : backendTotals.value_or(std::nullopt);
    row.defectsWorkflow = projects::defectsWorkflowStateFromJson(defectsText);
    co_return row;
}

} // namespace corvane::dashboard

/*
 * Builds the portfolio-wide action list: a group for each portfolio project, followed by a group
 * for each lead meeting action. loadGlobalDesignActions checks the member's access first, then
 * loads the lookups that the projects share and starts a portfolioProjectGroup task per project.
 * That task gathers the project's records, meeting actions and closings, and for active projects
 * that are not tender workspaces it also asks actionProjectSummaryProvider for a summary. The
 * shared lookups must be complete before the first project task starts, because the tasks read
 * them at once.
 */
#include "features/design_review/data/global_design_actions.h"

#include "features/design_review/data/action_log_context.h"
#include "features/design_review/data/action_log_portfolio.h"
#include "features/design_review/data/meeting_action_sources.h"
#include "features/design_review/data/project_design_actions.h"
#include "features/design_review/domain/action_log_summary.h"
#include "features/design_review/domain/meeting_actions.h"

#include "features/design/data/design_providers.h"
#include "features/permissions/data/permissions_providers.h"

#include "core/state/provider_container.h"
#include "core/time/clock.h"

#include <optional>
#include <vector>

namespace corvane::design {

namespace {

// A failure reading the tasks or the member ends the load, while a failure in the commercial
// figures only sets a flag on the summary.
QCoro::Task<ActionProjectSummary> loadActionProjectSummary(Ref ref, ActionSummaryProject key) {
    const projects::Project project = key.project;
    const auto taskSource = meetingProgrammeTasksProvider(project.id);
    const QList<programme::ProgrammeTask> tasks = co_await ref.future(taskSource);
    const std::optional<permissions::WorkspaceMember> member =
        co_await ref.future(permissions::currentWorkspaceMemberProvider);
    // No member counts as not seeing the figures. The commercial batches are then not requested
    // and unavailable stays false, so withheld figures remain distinct from figures that failed to
    // load.
    const bool seesCommercial = member && member->seesCommercialFigures();
    std::optional<Json> statement;
    std::optional<double> tenderMargin;
    bool unavailable = false;
    if (seesCommercial) {
        const auto statementSource = portfolioBatchByProjectProvider(QStringLiteral("commercial_statements"));
        const auto tenderSource = portfolioStateBatchProvider(QStringLiteral("intelligence_tenders"));
        // Both batches are requested before either is awaited, so the two reads can overlap.
        auto statementTask = ref.future(statementSource);
        auto tenderTask = ref.future(tenderSource);
        QHash<QString, QList<Json>> statementRows;
        QList<Json> tenderRows;
        try {
            statementRows = co_await statementTask;
            tenderRows = co_await tenderTask;
        } catch (const ProviderDisposedError&) {
            // Must come before the general handler, so that a disposed provider ends the load
            // instead of being reported as unavailable figures.
            throw;
        } catch (const std::exception&) {
            // One failed batch rules out both: with the flag set, neither a statement nor a margin
            // is read, even if the statement rows had arrived.
            unavailable = true;
        }
        if (!unavailable) {
            const QList<Json> mine = statementRows.value(project.id);
            // Only the first row counts. A project with no rows has no statement, which is not
            // treated as unavailable.
            if (!mine.isEmpty()) {
                const Json document = decodedActionDocument(json::member(mine.first(), "statement_json"));
                if (document.is_object()) {
                    statement = document;
                }
            }
            for (const Json& row : tenderRows) {
                // A tender belongs to the project through either id, and the first matching row
                // decides because the loop stops there.
                if (json::text(json::member(row, "won_project_id")) == project.id ||
                    json::text(json::member(row, "planning_project_id")) == project.id) {
                    const Json& margin = json::member(row, "tender_margin");
                    // A margin of 7.5 is passed on as 7.5, null gives no margin with the figures
                    // still available, and the text "7.5" gives no margin and marks them
                    // unavailable.
                    tenderMargin = margin.is_number() ? std::optional<double>(margin.get<double>()) : std::nullopt;
                    // A margin stored as anything but a number is not taken for "none".
                    unavailable = !margin.is_null() && !tenderMargin;
                    break;
                }
            }
        }
    }
    const DateTime now = Clock::instance().now();
    co_return buildActionProjectSummary(project, tasks, now, tenderMargin, seesCommercial, statement, unavailable);
}

// Lookups loaded once per portfolio load and shared read-only by the project tasks. phases is
// keyed by project id and designClosings by design record id.
struct PortfolioContext {
    QSet<QString> tenderIds;
    QMap<QString, QString> phases;
    QMap<QString, ActionClosure> designClosings;
    ActionMemberNames names;
};

// The arguments are taken by value so that the coroutine holds its own copies across suspensions.
// The shared pointer keeps the context alive until the last task is done.
QCoro::Task<DesignActionGroup> portfolioProjectGroup(Ref ref, projects::Project project,
                                                     std::shared_ptr<const PortfolioContext> context) {
    const QString projectId = project.id;
    const bool tenderWorkspace = context->tenderIds.contains(projectId);
    const bool live = isLiveActionProject(project, tenderWorkspace);
    // Separate from live: a tender workspace is never summarised, whatever isLiveActionProject
    // says about it.
    const bool summarised = !tenderWorkspace && project.status == projects::ProjectStatus::Active;

    const auto designSource = designRecordsProvider(projectId);
    auto designTask = ref.future(designSource);
    // Filled only for live projects. The awaits further down test the same constant, so an empty
    // optional is never dereferenced.
    std::optional<QCoro::Task<QList<programme::ProgrammeTask>>> tasksTask;
    std::optional<QCoro::Task<QList<actions::ProjectActionItem>>> noticesTask;
    if (live) {
        const auto taskSource = meetingProgrammeTasksProvider(projectId);
        tasksTask.emplace(ref.future(taskSource));
        const auto noticeSource = projectNoticeActionsProvider(projectId);
        noticesTask.emplace(ref.future(noticeSource));
    }
    std::optional<QCoro::Task<ActionProjectSummary>> summaryTask;
    if (summarised) {
        const auto summarySource = actionProjectSummaryProvider(ActionSummaryProject{project});
        summaryTask.emplace(ref.future(summarySource));
    }
    const auto meetingSource = projectMeetingActionsProvider(projectId);
    auto meetingTask = ref.future(meetingSource);

    DesignActionGroup group;
    group.project = project;
    group.isTenderWorkspace = tenderWorkspace;
    group.designRecords = co_await designTask;
    const QList<actions::ProjectActionItem> meetingActions = co_await meetingTask;
    // The unfiltered meetingActions list is kept because programmeMeetingActions needs it as well.
    QList<actions::ProjectActionItem> rows = reviewRowsOf(meetingActions, tenderWorkspace);
    if (live) {
        const QList<programme::ProgrammeTask> tasks = co_await *tasksTask;
        const QList<actions::ProjectActionItem> notices = co_await *noticesTask;
        const DateTime now = Clock::instance().now();
        rows.append(programmeMeetingActions(project, tasks, meetingActions, now));
        rows.append(notices);
    }
    // Runs after the programme and notice rows are added so that they are filtered too, and needs
    // the design records to be loaded.
    rows = withoutLinkedHealthChecks(rows, group.designRecords);
    for (const DesignRecord& record : group.designRecords) {
        const auto found = context->designClosings.constFind(record.id);
        if (found != context->designClosings.constEnd()) {
            group.closings.insert(record.id, *found);
        }
    }
    for (const actions::ProjectActionItem& row : rows) {
        if (const std::optional<ActionClosure> closing = operationalActionClosure(row, context->names)) {
            // Row closings share one map with the record closings but use actionClosingKey, so a
            // lookup for a row must build its key the same way.
            group.closings.insert(actionClosingKey(row.id), *closing);
        }
    }
    group.actionItems = rows;
    if (tenderWorkspace) {
        // A tender workspace without a recorded phase is shown as "Tendering".
        group.phaseLabel = context->phases.value(projectId, QStringLiteral("Tendering"));
    }
    if (summaryTask) {
        group.summary = co_await *summaryTask;
    }
    co_return group;
}

QCoro::Task<QList<DesignActionGroup>> loadGlobalDesignActions(Ref ref, bool) {
    const std::optional<permissions::WorkspaceMember> member =
        co_await ref.future(permissions::currentWorkspaceMemberProvider);
    // No access gives an empty list rather than an error, and nothing further is requested.
    if (!member || !member->mayOpenActionLog()) {
        co_return QList<DesignActionGroup>();
    }
    auto projectsTask = ref.future(designPortfolioProjectsProvider);
    auto tenderTask = ref.future(preconstructionActionProjectIdsProvider);
    auto phasesTask = ref.future(tenderActionPhasesProvider);
    auto leadsTask = ref.future(leadMeetingActionsProvider);
    auto closingsTask = ref.future(workspaceDesignClosuresProvider);
    auto namesTask = ref.future(actionMemberNamesProvider);
    const QList<projects::Project> projects = co_await projectsTask;
    auto context = std::make_shared<PortfolioContext>();
    context->tenderIds = co_await tenderTask;
    context->phases = co_await phasesTask;
    const QList<LeadMeetingAction> leads = co_await leadsTask;
    context->designClosings = co_await closingsTask;
    context->names = co_await namesTask;

    const std::shared_ptr<const PortfolioContext> shared = context;
    std::vector<QCoro::Task<DesignActionGroup>> building;
    building.reserve(static_cast<std::size_t>(projects.size()));
    for (const projects::Project& project : projects) {
        building.push_back(portfolioProjectGroup(ref, project, shared));
    }
    QList<DesignActionGroup> groups;
    groups.reserve(projects.size() + leads.size());
    // Awaited in project order, so the groups keep that order whichever task finishes first. An
    // exception from one project ends the whole load.
    for (QCoro::Task<DesignActionGroup>& task : building) {
        groups.append(co_await task);
    }
    // Grouped per action, not per lead: two actions on lead 42 give two groups, both with project
    // id "lead:42".
    for (const LeadMeetingAction& lead : leads) {
        DesignActionGroup group;
        group.project = leadActionProject(lead);
        const DesignRecord record = lead.row();
        group.designRecords = {record};
        // Set on the group although leadActionProject leaves the project's own flag false.
        group.isTenderWorkspace = true;
        group.phaseLabel = QStringLiteral("Leads");
        group.leadAction = lead;
        if (lead.closing) {
            group.closings.insert(record.id, *lead.closing);
        }
        groups.append(group);
    }
    co_return groups;
}

} // namespace

// Ids decide first, and the JSON is compared only when they match. Two versions of one project
// with different cached fields are therefore different keys, and a summary is not reused for
// changed project data.
bool ActionSummaryProject::operator<(const ActionSummaryProject& other) const {
    if (project.id != other.project.id) {
        return project.id < other.project.id;
    }
    return json::dump(project.toCacheJson()) < json::dump(other.project.toCacheJson());
}

projects::Project leadActionProject(const LeadMeetingAction& lead) {
    projects::Project project;
    project.id = QStringLiteral("lead:") + lead.leadId;
    project.projectName = lead.leadName;
    project.status = projects::ProjectStatus::Planned;
    project.workspaceId = lead.workspaceId;
    project.isTenderWorkspace = false;
    project.procurementRoute = ProcurementRoute::Unconfirmed;
    project.contractorDesign = false;
    project.designStage = QStringLiteral("Not yet confirmed");
    project.designApproach = QStringLiteral("Not yet confirmed");
    return project;
}

const Family<AsyncProvider<ActionProjectSummary>, ActionSummaryProject> actionProjectSummaryProvider(
    loadActionProjectSummary, {.name = QStringLiteral("actionProjectSummaryProvider")});
const Family<AsyncProvider<QList<DesignActionGroup>>, bool> globalDesignActionsProvider(
    loadGlobalDesignActions, {.name = QStringLiteral("globalDesignActionsProvider")});

} // namespace corvane::design

/*
 * Builds the review log's group for a single project. Access is settled first by
 * actionLogProjectProvider, on which both the row source and the group build wait before they go
 * on. The group build then starts its table reads together, decodes the stored documents and
 * merges site records with rows derived from the programme and the notice registers. Health checks
 * that repeat a listed design or action are dropped after that merge, and closings and a phase
 * label or summary are added last. One failing source fails the whole group.
 */
#include "features/design_review/data/project_design_actions.h"

#include "features/design_review/data/action_log_context.h"
#include "features/design_review/data/action_log_paging.h"
#include "features/design_review/data/action_log_portfolio.h"
#include "features/design_review/domain/action_log_rows.h"
#include "features/design_review/domain/action_log_summary.h"
#include "features/design_review/domain/meeting_actions.h"
#include "features/design_review/domain/project_notice_actions.h"

#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/design/data/design_providers.h"
#include "features/milestones/domain/health_check_records.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/projects/data/projects_providers.h"

#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "core/time/clock.h"

#include <QSet>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace corvane::design {

namespace {

// Fourteen days, 1,209,600 seconds. Design history older than this is not read, so closings taken
// from history reach back no further.
constexpr qint64 kProjectHistorySeconds = 14 * 24 * 60 * 60;

std::shared_ptr<backend::ClientCore> projectLogCoreOf(Ref& ref) {
    backend::SupabaseClient* client = ref.watch(auth::supabaseProvider);
    return client ? client->core() : nullptr;
}

// Each refusal carries the same text, so a failed project read, a project of another workspace and
// a missing right look alike to the caller.
[[noreturn]] void refuseReview() {
    throw std::runtime_error(kProjectReviewUnavailable.toStdString());
}

// Tables whose rows stay empty for a member who does not see commercial figures.
bool isProjectCommercialSource(const QString& table) {
    return table == QStringLiteral("commercial_statements") || table == QStringLiteral("intelligence_tenders");
}

// Checks run from cheap to costly: the member's right, the project list already held, assignment
// or tender workspace, then a read by id. Whichever way the project is found, its workspace must
// be the member's.
QCoro::Task<projects::Project> loadActionLogProject(Ref ref, QString projectId) {
    const std::optional<permissions::WorkspaceMember> member =
        co_await ref.future(permissions::currentWorkspaceMemberProvider);
    if (!member || !member->mayOpenActionLog()) {
        refuseReview();
    }
    const QString workspaceId = member->workspaceId;
    // Takes the list as it stands without waiting for it; when it is not loaded yet, the shortcut
    // below is skipped.
    const AsyncValue<QList<projects::Project>> standing = ref.read(projects::projectsProvider);
    if (const QList<projects::Project>* visible = standing.valueIfAny()) {
        for (const projects::Project& project : *visible) {
            // Both id and workspace must match. A listed project of another workspace is not
            // returned here and is refused by the last check.
            if (project.id == projectId && project.workspaceId == workspaceId) {
                co_return project;
            }
        }
    }
    // A company admin needs no assignment and goes straight to the read by id, where the workspace
    // comparison still applies.
    if (!member->isCompanyAdmin()) {
        QList<projects::Project> visible;
        if (const QList<projects::Project>* loaded = standing.valueIfAny()) {
            visible = *loaded;
        } else {
            visible = co_await ref.future(projects::projectsProvider);
        }
        const bool assigned = std::any_of(visible.begin(), visible.end(),
                                          [&projectId](const projects::Project& project) { return project.id == projectId; });
        // An unassigned member still gets in when the id is among the preconstruction projects;
        // that set is loaded only when the assignment test has failed.
        if (!assigned) {
            const QSet<QString> tenderWorkspaces = co_await ref.future(preconstructionActionProjectIdsProvider);
            if (!tenderWorkspaces.contains(projectId)) {
                refuseReview();
            }
        }
    }
    const auto byId = projects::projectProvider(projectId);
    projects::Project project;
    try {
        project = co_await ref.future(byId);
    } catch (const ProviderDisposedError&) {
        // Passed on unchanged: a disposed provider is no refusal, and the general handler below
        // would report it as one.
        throw;
    } catch (const std::exception&) {
        refuseReview();
    }
    if (project.workspaceId != workspaceId) {
        refuseReview();
    }
    co_return project;
}

// Chooses filter and order by table. A table without a branch of its own is filtered on
// project_id, so a new source lacking that column needs its own branch.
ActionLogRead projectSourceRead(const QString& table, const QString& projectId) {
    ActionLogRead read{.table = table, .columns = QStringLiteral("*")};
    if (table == QStringLiteral("projects")) {
        read.filters = [projectId](backend::TableQuery& query) { query.eq(QStringLiteral("id"), projectId); };
        read.order = {{QStringLiteral("id"), true}};
    } else if (table == QStringLiteral("intelligence_tenders")) {
        read.filters = [projectId](backend::TableQuery& query) {
            // A tender belongs to the project either as its planning or as its won project. For id
            // p1 the filter reads "planning_project_id.eq.p1,won_project_id.eq.p1".
            query.orFilter(QStringLiteral("planning_project_id.eq.") + projectId + QStringLiteral(",won_project_id.eq.") +
                           projectId);
        };
        read.order = {{QStringLiteral("id"), true}};
    } else if (table == QStringLiteral("project_design_history")) {
        // The cut-off is computed once and captured as text, so the filter gives the same limit
        // however often it is applied. A read built on 15 March at 12:00 UTC starts from 1 March
        // at 12:00 UTC.
        const QString since = Clock::instance().now().toUtc().addSeconds(-kProjectHistorySeconds).toUtcIsoString();
        read.filters = [projectId, since](backend::TableQuery& query) {
            query.eq(QStringLiteral("project_id"), projectId).gte(QStringLiteral("changed_at"), since);
        };
        read.order = {{QStringLiteral("changed_at"), false}};
    } else {
        read.filters = [projectId](backend::TableQuery& query) { query.eq(QStringLiteral("project_id"), projectId); };
        // Site records and tasks can have many rows in one project and are ordered by their own
        // id; the remaining tables use project_id.
        const bool byId = table == QStringLiteral("project_action_items") || table == QStringLiteral("programme_tasks");
        read.order = {{byId ? QStringLiteral("id") : QStringLiteral("project_id"), true}};
    }
    return read;
}

// A missing time and an unparseable one both throw; no substitute is used, since the notice rows
// are built with this time.
DateTime noticeDocumentTime(const Json& row) {
    const std::optional<QString> text = json::text(json::member(row, "updated_at"));
    const std::optional<DateTime> parsed = text ? DateTime::parse(*text) : std::nullopt;
    if (!parsed) {
        throw ActionLogFormatError("A notice register has no readable update time.");
    }
    return *parsed;
}

// No register gives an empty list, but one that does not decode to an object is an error. The
// group build below differs: it leaves such a register out and goes on.
QCoro::Task<QList<actions::ProjectActionItem>> loadProjectNotices(Ref ref, QString projectId) {
    const auto batch = portfolioBatchByProjectProvider(QStringLiteral("delay_eot_states"));
    const QHash<QString, QList<Json>> all = co_await ref.future(batch);
    const QList<Json> mine = all.value(projectId);
    if (mine.isEmpty()) {
        co_return QList<actions::ProjectActionItem>();
    }
    const Json state = decodedActionDocument(json::member(mine.first(), "state_json"));
    if (!state.is_object()) {
        throw ActionLogFormatError(kNoticeRegisterUnreadable.toStdString());
    }
    co_return projectNoticeActions(projectId, state, noticeDocumentTime(mine.first()));
}

// Any category containing "drawing", in any case, or one of the three exact tags keeps a record
// out of the group.
bool isDrawingActionRecord(const actions::ProjectActionItem& record) {
    static const QStringList drawingTags = {QStringLiteral("project-drawing"), QStringLiteral("snag-drawing"),
                                            QStringLiteral("site-survey-drawing")};
    if (record.category.toLower().contains(QStringLiteral("drawing"))) {
        return true;
    }
    return std::any_of(drawingTags.begin(), drawingTags.end(),
                       [&record](const QString& tag) { return record.tags.contains(tag); });
}

// No row, a null column and broken text all come back as null, so is_object() is the one test
// callers need.
Json firstDocument(const QList<Json>& rows, std::string_view column) {
    return rows.isEmpty() ? Json(nullptr) : decodedActionDocument(json::member(rows.first(), column));
}

} // namespace

// Decides in the group build whether programme and notice actions are derived at all, and whether
// task rows are read when there is no state document.
bool isLiveActionProject(const projects::Project& project, bool tenderWorkspace) {
    return !tenderWorkspace && !project.isArchived() && project.status != projects::ProjectStatus::Completed;
}

// A value that is not text is returned as it is. Text that fails to parse gives null rather than a
// discarded value.
Json decodedActionDocument(const Json& value) {
    if (!value.is_string()) {
        return value;
    }
    const Json parsed = json::tryParse(QByteArray::fromStdString(value.get<std::string>()));
    return parsed.is_discarded() ? Json(nullptr) : parsed;
}

// Drops a health check whose source is listed itself, so one matter does not appear twice. A check
// with source-action a7 goes when row a7 is in the list and stays when a7 was filtered out
// earlier.
QList<actions::ProjectActionItem> withoutLinkedHealthChecks(const QList<actions::ProjectActionItem>& rows,
                                                            const QList<DesignRecord>& designRecords) {
    QSet<QString> designIds;
    for (const DesignRecord& record : designRecords) {
        designIds.insert(record.id);
    }
    // Collected in a pass of its own, so the order of rows does not matter. Health checks are left
    // out of the set: one check cannot remove another.
    QSet<QString> rowIds;
    for (const actions::ProjectActionItem& row : rows) {
        if (!milestones::isHealthCheck(row)) {
            rowIds.insert(row.id);
        }
    }
    QList<actions::ProjectActionItem> kept;
    for (const actions::ProjectActionItem& row : rows) {
        if (milestones::isHealthCheck(row)) {
            const QString design = milestones::healthTag(row, QStringLiteral("source-design"));
            const QString action = milestones::healthTag(row, QStringLiteral("source-action"));
            // The empty tests keep a check without a link from matching a record whose id happens
            // to be empty.
            if ((!design.isEmpty() && designIds.contains(design)) || (!action.isEmpty() && rowIds.contains(action))) {
                continue;
            }
        }
        kept.append(row);
    }
    return kept;
}

// Programme review records and stored programme actions are left out as rows of their own; for a
// live project the build derives the programme rows afresh and adds them afterwards.
QList<actions::ProjectActionItem> reviewRowsOf(const QList<actions::ProjectActionItem>& records, bool tenderWorkspace) {
    QList<actions::ProjectActionItem> rows;
    for (const actions::ProjectActionItem& record : records) {
        if (record.tags.contains(kProgrammeReviewTag) || isProgrammeMeetingAction(record)) {
            continue;
        }
        // A tender workspace shows its preconstruction records and its health checks. The source
        // is compared exactly, including case.
        if (tenderWorkspace && record.source != QStringLiteral("Preconstruction") && !milestones::isHealthCheck(record)) {
            continue;
        }
        rows.append(record);
    }
    return rows;
}

// Also the list of permitted tables: the row source rejects any other name before it reads. A
// table added here must also suit one of the branches in projectSourceRead.
QStringList projectActionSources() {
    return {QStringLiteral("project_action_items"),   QStringLiteral("programme_states"),
            QStringLiteral("programme_tasks"),        QStringLiteral("delay_eot_states"),
            QStringLiteral("commercial_statements"),  QStringLiteral("intelligence_tenders"),
            QStringLiteral("project_design_history"), QStringLiteral("projects")};
}

QCoro::Task<QList<Json>> ProjectActionSourceRowsNotifier::build(Ref ref) {
    const std::weak_ptr<void> alive = lifetime();
    ref.listen(backgroundSyncPulseProvider, [this, alive, ref](const int&) {
        // A pulse that arrives during a read is ignored instead of restarting it. The lifetime
        // token comes first because state() needs the notifier to exist.
        if (!alive.expired() && ref.isAlive() && !state().isBusy()) {
            ref.invalidateSelf();
        }
    });
    const QString table = m_table;
    const QString projectId = m_projectId;
    if (table == QStringLiteral("project_action_items")) {
        ref.watch(actions::projectActionItemsChangeVersionProvider);
    }
    if (!projectActionSources().contains(table)) {
        throw std::invalid_argument(kUnsupportedProjectActionSource.toStdString());
    }
    const std::shared_ptr<backend::ClientCore> core = projectLogCoreOf(ref);
    const auto projectSource = actionLogProjectProvider(projectId);
    // The project itself is not used. The wait is the access check: a refusal throws here, before
    // any row of the table is requested.
    co_await ref.future(projectSource);
    if (isProjectCommercialSource(table)) {
        const std::optional<permissions::WorkspaceMember> member =
            co_await ref.future(permissions::currentWorkspaceMemberProvider);
        // Gives an empty list, not an error, so a reader without commercial access sees the same
        // as for a project with no statement or tender.
        if (!member || !member->seesCommercialFigures()) {
            co_return QList<Json>();
        }
    }
    // Placed after the waits and ahead of the paged read, the last point at which a replaced build
    // can end without having asked for rows.
    co_await stopIfSuperseded(ref);
    if (!core) {
        throw std::runtime_error("The backend is not initialised.");
    }
    const QList<Json> page = co_await readActionLogPages(core, projectSourceRead(table, projectId));
    QList<Json> rows;
    rows.reserve(page.size());
    for (const Json& row : page) {
        rows.append(json::object(row));
    }
    co_return rows;
}

QCoro::Task<QList<DesignActionGroup>> ProjectDesignActionsNotifier::build(Ref ref) {
    const std::weak_ptr<void> alive = lifetime();
    ref.listen(backgroundSyncPulseProvider, [this, alive, ref](const int&) {
        if (!alive.expired() && ref.isAlive() && !state().isBusy()) {
            ref.invalidateSelf();
        }
    });
    ref.watch(actions::projectActionItemsChangeVersionProvider);
    const QString projectId = m_projectId;

    // Awaited alone and first, so a refused member causes none of the reads below.
    const auto projectSource = actionLogProjectProvider(projectId);
    const projects::Project project = co_await ref.future(projectSource);
    const std::optional<permissions::WorkspaceMember> member =
        co_await ref.future(permissions::currentWorkspaceMemberProvider);
    const bool seesCommercial = member && member->seesCommercialFigures();

    // Every read starts before the first is awaited.
    auto rowsOf = [&ref, &projectId](const char* table) {
        // Looks the source up by table and project id, so the rows are shared with other watchers
        // of the same key. programme_tasks is not among the early reads because it may not be
        // needed.
        const auto source = projectActionSourceRowsProvider(std::make_tuple(QString::fromLatin1(table), projectId));
        return ref.future(source);
    };
    const auto designSource = designRecordsProvider(projectId);
    auto designTask = ref.future(designSource);
    auto namesTask = ref.future(actionMemberNamesProvider);
    auto projectRowsTask = rowsOf("projects");
    auto itemsTask = rowsOf("project_action_items");
    auto statesTask = rowsOf("programme_states");
    auto delayTask = rowsOf("delay_eot_states");
    auto historyTask = rowsOf("project_design_history");
    // Both are filled together or not at all, which is why the single test on statementsTask
    // further down also covers tendersTask.
    std::optional<QCoro::Task<QList<Json>>> statementsTask;
    std::optional<QCoro::Task<QList<Json>>> tendersTask;
    if (seesCommercial) {
        statementsTask.emplace(rowsOf("commercial_statements"));
        tendersTask.emplace(rowsOf("intelligence_tenders"));
    }
    // The tasks are already under way, so these waits overlap and the total time is near that of
    // the slowest read, not the sum. An error in any of them ends the build.
    const QList<DesignRecord> designRecords = co_await designTask;
    const ActionMemberNames names = co_await namesTask;
    const QList<Json> projectRows = co_await projectRowsTask;
    const QList<Json> itemRows = co_await itemsTask;
    const QList<Json> stateRows = co_await statesTask;
    const QList<Json> delayRows = co_await delayTask;
    const QList<Json> historyRows = co_await historyTask;
    QList<Json> statementRows;
    QList<Json> tenderRows;
    if (statementsTask) {
        statementRows = co_await *statementsTask;
        tenderRows = co_await *tendersTask;
    }

    // Read from the raw project row, not from the project value. No row, or no visibility text,
    // means an ordinary project.
    const bool tenderWorkspace =
        !projectRows.isEmpty() &&
        json::text(json::member(projectRows.first(), "project_visibility")) == QStringLiteral("tender_workspace");
    const bool live = isLiveActionProject(project, tenderWorkspace);

    QList<programme::ProgrammeTask> tasks;
    const Json state = firstDocument(stateRows, "state_json");
    // A decoded state is used even for a project that is not live. Without one, a live project
    // falls back to its task rows and any other project keeps an empty task list.
    if (state.is_object()) {
        tasks = programmeMeetingTasksFromState(projectId, state);
    } else if (live) {
        const auto taskSource = projectActionSourceRowsProvider(std::make_tuple(QStringLiteral("programme_tasks"), projectId));
        const QList<Json> taskRows = co_await ref.future(taskSource);
        for (const Json& row : taskRows) {
            tasks.append(programme::ProgrammeTask::fromJson(row));
        }
    }

    const Json statementDocument = firstDocument(statementRows, "statement_json");
    // From here on an absent statement and an unreadable one are the same: no notes are added, and
    // the summary gets no statement.
    const std::optional<Json> statement =
        statementDocument.is_object() ? std::optional<Json>(statementDocument) : std::nullopt;

    QList<actions::ProjectActionItem> records;
    for (const Json& row : itemRows) {
        if (json::text(json::member(row, "project_id")) == projectId) {
            records.append(actions::ProjectActionItem::fromJson(row));
        }
    }
    // Notes go onto the stored records first, so the filters and the derived rows below work with
    // the updated ones.
    if (statement) {
        records = variationStatementUpdates(records, *statement);
    }
    QList<actions::ProjectActionItem> visible;
    for (const actions::ProjectActionItem& record : milestones::resolveHealthSources(records, designRecords)) {
        if (!record.tags.contains(QStringLiteral("health-removed")) && !isDrawingActionRecord(record)) {
            visible.append(record);
        }
    }

    // One moment serves both the programme actions and the summary, so the two cannot disagree
    // about what is due.
    const DateTime now = Clock::instance().now();
    QList<actions::ProjectActionItem> rows = reviewRowsOf(visible, tenderWorkspace);
    if (live) {
        // Gets the visible list rather than rows, because reviewRowsOf has already taken the
        // stored programme records out of rows and they would be missing here.
        rows.append(programmeMeetingActions(project, tasks, visible, now));
        for (const Json& delayRow : delayRows) {
            // Read before the document is looked at: a register without a readable time fails the
            // build even when its document would be skipped.
            const DateTime updatedAt = noticeDocumentTime(delayRow);
            const Json document = decodedActionDocument(json::member(delayRow, "state_json"));
            if (document.is_object()) {
                rows.append(projectNoticeActions(projectId, document, updatedAt));
            }
        }
    }
    // Must follow the appends above, so that a check pointing at a derived programme or notice row
    // is removed as well.
    rows = withoutLinkedHealthChecks(rows, designRecords);

    QSet<QString> designIds;
    for (const DesignRecord& record : designRecords) {
        designIds.insert(record.id);
    }
    QList<Json> history;
    // Each row is copied because it may be changed below. History without a record id, or of a
    // design no longer among the records, is dropped and yields no closing.
    for (Json row : historyRows) {
        if (!json::text(json::member(row, "record_id")).has_value() ||
            !designIds.contains(*json::text(json::member(row, "record_id")))) {
            continue;
        }
        // A null or missing current becomes an empty object, so designClosuresFrom can look up
        // members in it without a null case.
        if (json::member(row, "current").is_null()) {
            row["current"] = Json::object();
        }
        history.append(row);
    }

    DesignActionGroup group;
    group.project = project;
    group.designRecords = designRecords;
    group.isTenderWorkspace = tenderWorkspace;
    group.closings = designClosuresFrom(history, names);
    // Closings of action rows join those of the designs in one map, keyed through
    // actionClosingKey; a row without a closure adds no entry.
    for (const actions::ProjectActionItem& row : rows) {
        if (const std::optional<ActionClosure> closing = operationalActionClosure(row, names)) {
            group.closings.insert(actionClosingKey(row.id), *closing);
        }
    }
    group.actionItems = rows;
    // A tender workspace gets a phase label, an active project a summary, and a project in any
    // other status neither.
    if (tenderWorkspace) {
        // No tender row and a row without a status both become an empty text, so tenderActionPhase
        // is given a value in either case.
        const std::optional<QString> tenderStatus =
            tenderRows.isEmpty() ? std::optional<QString>(QString())
                                 : json::text(json::member(tenderRows.first(), "status")).value_or(QString());
        group.phaseLabel = tenderActionPhase(tenderStatus);
    } else if (project.status == projects::ProjectStatus::Active) {
        // Without commercial access tenderRows was not filled, so the margin is absent here
        // whatever the backend holds.
        const std::optional<double> tenderMargin =
            tenderRows.isEmpty() ? std::nullopt : json::decimal(json::member(tenderRows.first(), "tender_margin"));
        group.summary = buildActionProjectSummary(project, tasks, now, tenderMargin, seesCommercial, statement);
    }
    // A list of exactly one group, the same result type as the company-wide log.
    co_return QList<DesignActionGroup>{group};
}

const Family<AsyncProvider<projects::Project>, QString> actionLogProjectProvider(
    loadActionLogProject, {.name = QStringLiteral("actionLogProjectProvider")});
const Family<AsyncNotifierProvider<ProjectActionSourceRowsNotifier>, std::tuple<QString, QString>>
    projectActionSourceRowsProvider(ProviderOptions{.name = QStringLiteral("projectActionSourceRowsProvider")});
const Family<AsyncProvider<QList<actions::ProjectActionItem>>, QString> projectNoticeActionsProvider(
    loadProjectNotices, {.name = QStringLiteral("projectNoticeActionsProvider")});
const Family<AsyncNotifierProvider<ProjectDesignActionsNotifier>, std::tuple<QString, bool>>
    projectDesignActionsProvider(ProviderOptions{.name = QStringLiteral("projectDesignActionsProvider")});

} // namespace corvane::design

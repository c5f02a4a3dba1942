/*
 * Gathers one project's site records and programme tasks and asks the backend whether the member
 * may edit its actions. Rows come mainly from portfolio batches, maps keyed by project id, so the
 * work here is a lookup followed by decoding. A project outside the reviewable portfolio gets its
 * site records and statements through the per-project row source instead. The record list then
 * passes through the statement's notes, the health checks' design sources and a last filter, in
 * that order. Sync pulses and site-record changes start that list's build again.
 */
#include "features/design_review/data/meeting_action_sources.h"

#include "features/design_review/data/action_log_paging.h"
#include "features/design_review/data/action_log_portfolio.h"
#include "features/design_review/domain/meeting_actions.h"

#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/design/data/design_providers.h"
#include "features/milestones/domain/health_check_records.h"
#include "features/permissions/data/permissions_providers.h"

#include "core/backend/supabase_client.h"
#include "core/backend/table_query.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace corvane::design {

namespace {

// Null without a client: askEditActions turns that into an error, while the row source hands it on
// to readProjectSourceRows.
std::shared_ptr<backend::ClientCore> meetingCoreOf(Ref& ref) {
    backend::SupabaseClient* client = ref.watch(auth::supabaseProvider);
    return client ? client->core() : nullptr;
}

// A stored document: decoded when it is text; a text that is no JSON gives null.
Json decodedDocument(const Json& value) {
    if (!value.is_string()) {
        return value;
    }
    const Json parsed = json::tryParse(QByteArray::fromStdString(value.get<std::string>()));
    // A discarded parse result becomes plain null, so callers need just one is_object() test: a
    // broken programme state then fails the read, a broken statement is skipped.
    return parsed.is_discarded() ? Json(nullptr) : parsed;
}

// The category matches on any part and in any case, so "Site Drawings" counts; a tag must equal
// one of the three whole.
bool isDrawingRecord(const actions::ProjectActionItem& record) {
    static const QStringList drawingTags = {QStringLiteral("project-drawing"), QStringLiteral("snag-drawing"),
                                            QStringLiteral("site-survey-drawing")};
    if (record.category.toLower().contains(QStringLiteral("drawing"))) {
        return true;
    }
    return std::any_of(drawingTags.begin(), drawingTags.end(),
                       [&record](const QString& tag) { return record.tags.contains(tag); });
}

// The stored programme state wins over the task rows, and the two are not merged. The task batch
// is requested after the state has been ruled out.
QCoro::Task<QList<programme::ProgrammeTask>> loadMeetingProgrammeTasks(Ref ref, QString projectId) {
    const auto stateSource = portfolioBatchByProjectProvider(QStringLiteral("programme_states"));
    const QHash<QString, QList<Json>> allStates = co_await ref.future(stateSource);
    const QList<Json> states = allStates.value(projectId);
    // The null test looks at the stored value before decoding. No row or a null state_json falls
    // through to the task rows; text that is no JSON is not null yet, so it enters this branch and
    // throws.
    if (!states.isEmpty() && !json::member(states.first(), "state_json").is_null()) {
        const Json state = decodedDocument(json::member(states.first(), "state_json"));
        // An empty tasks array passes, and the state is then final: the task rows are not
        // consulted.
        if (!state.is_object() || !json::member(state, "tasks").is_array()) {
            throw std::runtime_error(kProgrammeFormatUnreadable.toStdString());
        }
        co_return programmeMeetingTasksFromState(projectId, state);
    }
    const auto taskSource = portfolioBatchByProjectProvider(QStringLiteral("programme_tasks"));
    const QHash<QString, QList<Json>> allTasks = co_await ref.future(taskSource);
    const QList<Json> taskRows = allTasks.value(projectId);
    QList<programme::ProgrammeTask> tasks;
    tasks.reserve(taskRows.size());
    for (const Json& row : taskRows) {
        tasks.append(programme::ProgrammeTask::fromJson(row));
    }
    co_return tasks;
}

QCoro::Task<bool> askEditActions(Ref ref, QString projectId) {
    const std::shared_ptr<backend::ClientCore> core = meetingCoreOf(ref);
    if (!core) {
        throw std::runtime_error("The backend is not initialised.");
    }
    backend::TableQuery query(core, QStringLiteral("can_edit_project_feature"), backend::TableQuery::Kind::Procedure);
    Json arguments{{"target_project_id", projectId.toStdString()}, {"target_feature", "actions"}};
    query.insert(std::move(arguments));
    const Json answer = co_await query.execute();
    // The type is tested first because get<bool>() throws on another type; a null or text reply
    // therefore reads as no right.
    co_return answer.is_boolean() && answer.get<bool>();
}

} // namespace

QCoro::Task<QList<Json>> MeetingOwnSourceRowsNotifier::build(Ref ref) {
    // The listener holds a raw this, so it tests this token before it calls state(); the order of
    // the three conditions matters.
    const std::weak_ptr<void> alive = lifetime();
    ref.listen(backgroundSyncPulseProvider, [this, alive, ref](const int&) {
        if (!alive.expired() && ref.isAlive() && !state().isBusy()) {
            ref.invalidateSelf();
        }
    });
    // Site records have a change counter to watch; the other tables wait for the next sync pulse.
    if (m_table == QStringLiteral("project_action_items")) {
        ref.watch(actions::projectActionItemsChangeVersionProvider);
    }
    const std::shared_ptr<backend::ClientCore> core = meetingCoreOf(ref);
    // Copies in the coroutine frame, so the read works on values of its own rather than on the
    // notifier's members.
    const QString table = m_table;
    const QString projectId = m_projectId;
    co_return co_await readProjectSourceRows(core, table, projectId);
}

// Every wait below is on a watched source, none on a read of its own: a rebuild then finds the
// sources it watched still held (they are dropped only a loop turn after their last watcher).
// A pause of its own before the design records are watched again would drop and reload them,
// and their arrival would rebuild this source for ever.
QCoro::Task<QList<actions::ProjectActionItem>> ProjectMeetingActionsNotifier::build(Ref ref) {
    const std::weak_ptr<void> alive = lifetime();
    ref.listen(backgroundSyncPulseProvider, [this, alive, ref](const int&) {
        if (!alive.expired() && ref.isAlive() && !state().isBusy()) {
            ref.invalidateSelf();
        }
    });
    ref.watch(actions::projectActionItemsChangeVersionProvider);
    const QString projectId = m_projectId;

    const std::optional<permissions::WorkspaceMember> member =
        co_await ref.future(permissions::currentWorkspaceMemberProvider);
    const bool seesCommercial = member && member->seesCommercialFigures();
    const QList<projects::Project> portfolio = co_await ref.future(designPortfolioProjectsProvider);
    // Being in the portfolio decides where rows come from, not whether they may be seen: for
    // another project the batch lookup would give an empty list, hence the second source.
    const bool reviewable = std::any_of(portfolio.begin(), portfolio.end(),
                                        [&projectId](const projects::Project& project) { return project.id == projectId; });

    QList<Json> rows;
    if (reviewable) {
        const auto batch = portfolioBatchByProjectProvider(QStringLiteral("project_action_items"));
        const QHash<QString, QList<Json>> all = co_await ref.future(batch);
        rows = all.value(projectId);
    } else {
        const auto own = meetingOwnSourceRowsProvider(std::make_tuple(QStringLiteral("project_action_items"), projectId));
        rows = co_await ref.future(own);
    }
    QList<actions::ProjectActionItem> records;
    records.reserve(rows.size());
    for (const Json& row : rows) {
        records.append(actions::ProjectActionItem::fromJson(row));
    }

    // The statement is fetched just when it can change something: the member sees commercial
    // figures and at least one record has "variation" in its category. Otherwise the records go on
    // as they are.
    const bool hasVariation = std::any_of(records.begin(), records.end(), [](const actions::ProjectActionItem& record) {
        return record.category.toLower().contains(QStringLiteral("variation"));
    });
    if (seesCommercial && hasVariation) {
        QList<Json> statements;
        if (reviewable) {
            const auto batch = portfolioBatchByProjectProvider(QStringLiteral("commercial_statements"));
            const QHash<QString, QList<Json>> all = co_await ref.future(batch);
            statements = all.value(projectId);
        } else {
            const auto own =
                meetingOwnSourceRowsProvider(std::make_tuple(QStringLiteral("commercial_statements"), projectId));
            statements = co_await ref.future(own);
        }
        // The first statement row is the one used. No row, or a document that is no object, leaves
        // the records without notes and raises no error.
        if (!statements.isEmpty()) {
            const Json statement = decodedDocument(json::member(statements.first(), "statement_json"));
            if (statement.is_object()) {
                records = variationStatementUpdates(records, statement);
            }
        }
    }

    // Design records are awaited when some health check names a source design. Without one,
    // resolveHealthSources gets an empty list and the project's designs are not loaded.
    const bool needsDesign = std::any_of(records.begin(), records.end(), [](const actions::ProjectActionItem& record) {
        return milestones::isHealthCheck(record) &&
               !milestones::healthTag(record, QStringLiteral("source-design")).isEmpty();
    });
    QList<DesignRecord> designRecords;
    if (needsDesign) {
        const auto designSource = designRecordsProvider(projectId);
        designRecords = co_await ref.future(designSource);
    }

    QList<actions::ProjectActionItem> shown;
    // The filter runs on the resolved records, so tags and category are tested as they stand after
    // the design source has been applied.
    for (const actions::ProjectActionItem& record : milestones::resolveHealthSources(records, designRecords)) {
        if (!record.tags.contains(QStringLiteral("health-removed")) && !isDrawingRecord(record)) {
            shown.append(record);
        }
    }
    co_return shown;
}

// Table and project id together form the key, so two tables of one project are cached and
// refreshed apart.
const Family<AsyncNotifierProvider<MeetingOwnSourceRowsNotifier>, std::tuple<QString, QString>>
    meetingOwnSourceRowsProvider(ProviderOptions{.name = QStringLiteral("meetingOwnSourceRowsProvider")});
const Family<AsyncProvider<QList<programme::ProgrammeTask>>, QString> meetingProgrammeTasksProvider(
    loadMeetingProgrammeTasks, {.name = QStringLiteral("meetingProgrammeTasksProvider")});
const Family<AsyncNotifierProvider<ProjectMeetingActionsNotifier>, QString>
    projectMeetingActionsProvider(ProviderOptions{.name = QStringLiteral("projectMeetingActionsProvider")});
const Family<AsyncProvider<bool>, QString> meetingActionEditProvider(
    askEditActions, {.name = QStringLiteral("meetingActionEditProvider")});

} // namespace corvane::design

/*
 * Saves, deletes and reassigns rows of an action log that draws on several stores: lead
 * follow-ups, project action items, formal notices inside a project's delay document, and design
 * records. The public operations take fresh lookups, classify the row by its id and hand it to the
 * writer for that kind. Writers throw when they cannot write; the public operations turn that into
 * a bool and a snack bar. Writes to shared rows are optimistic: they compare what was read with
 * what is stored and refuse when it moved. Providers are invalidated afterwards, while the host
 * widget still lives.
 */
#include "features/design_register/action_log/action_log_operations.h"

#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/design/data/design_providers.h"
#include "features/design/data/design_repository.h"
#include "features/design_review/data/action_log_context.h"
#include "features/design_review/data/action_log_portfolio.h"
#include "features/design_review/data/meeting_action_sources.h"
#include "features/design_review/data/project_design_actions.h"
#include "features/design_review/domain/meeting_action_rows.h"
#include "features/design_review/domain/meeting_actions.h"
#include "features/milestones/domain/health_check_records.h"

#include "shared/widgets/confirmation_dialog.h"
#include "shared/widgets/corvane_date_picker.h"

#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "core/backend/table_query.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <chrono>
#include <memory>

namespace corvane::design {

namespace {

// Applied to the insert, update and delete of project action items.
constexpr std::chrono::seconds kSiteRecordLimit{15};
const QString kSiteRecordsTable = QStringLiteral("project_action_items");
// Also the key under which saveNotice() invalidates the portfolio's batch of states.
const QString kDelayStatesTable = QStringLiteral("delay_eot_states");
const QString kActivitiesTable = QStringLiteral("intelligence_pursuit_activities");
const QString kLeadsTable = QStringLiteral("intelligence_opportunities");

// The result points into `lookups` and is valid only while that object lives unchanged. Null means
// the id is not a project action item.
const actions::ProjectActionItem* siteRecordOf(const ActionLogLookups& lookups, const QString& rowId) {
    const auto found = lookups.items.constFind(rowId);
    return found == lookups.items.constEnd() ? nullptr : &found.value();
}

// Throws instead of returning null, so the writers can use the result unchecked. They hold the
// shared pointer in their frames, which keeps the core alive through their awaits.
std::shared_ptr<backend::ClientCore> writeCore(ProviderContainer& container) {
    backend::SupabaseClient* client = container.read(backend::supabaseProvider);
    if (!client) {
        throw ActionLogWriteError("Not signed in");
    }
    return client->core();
}

// A missing client and a missing user both give none. Unlike writeCore(), this does not fail: an
// unknown author is allowed.
std::optional<QString> signedInUserId(ProviderContainer& container) {
    backend::SupabaseClient* client = container.read(backend::supabaseProvider);
    if (!client) {
        return std::nullopt;
    }
    const std::optional<backend::AuthUser> user = client->auth().currentUser();
    return user ? std::optional<QString>(user->id) : std::nullopt;
}

// An unknown user becomes JSON null, not an empty id.
Json userIdJson(const std::optional<QString>& userId) {
    return userId ? json::fromText(*userId) : Json();
}

// Tells an absent key from one set to null. In saveLead() a missing "due_date" keeps the current
// date, while a null one clears it.
bool hasKey(const Json& changes, const char* key) {
    return changes.is_object() && changes.contains(key);
}

// The stored text of an id column, or none for a null or missing value.
// Whether `stored`, an activity row, is the change `activity` would insert: its kind, summary,
// due time, author (when this device knows it: the backend writes the caller's id whatever is
// sent) and whether it completes. Its completion time is the moment it was first stored, so only
// whether it has one is compared.
bool leadActivityStoresChange(const Json& stored, const Json& activity) {
    const auto text = [](const Json& row, const char* key) { return json::text(json::member(row, key)); };
    // Compares moments rather than spellings: 10:00Z and 12:00+02:00 give the same number of
    // microseconds. A missing value and one that cannot be parsed both give none.
    const auto instant = [&text](const Json& row, const char* key) -> std::optional<qint64> {
        const std::optional<QString> value = text(row, key);
        if (!value) {
            return std::nullopt;
        }
        const std::optional<DateTime> parsed = DateTime::parse(*value);
        return parsed ? std::optional<qint64>(parsed->toUtc().microsecondsSinceEpoch()) : std::nullopt;
    };
    return text(stored, "activity_type") == text(activity, "activity_type") &&
           text(stored, "summary") == text(activity, "summary") &&
           (!text(activity, "created_by") || text(stored, "created_by") == text(activity, "created_by")) &&
           instant(stored, "due_at") == instant(activity, "due_at") &&
           json::member(stored, "completed_at").is_null() == json::member(activity, "completed_at").is_null();
}

std::optional<QString> idText(const Json& row) {
    return json::text(json::member(row, "id"));
}

} // namespace

// The order matters: leads are looked up first, then project items, and Design is what remains. An
// id found in neither lookup is therefore handled as a design record.
ActionRowKind actionRowKind(const QString& rowId, const ActionLogLookups& lookups) {
    if (lookups.leads.contains(rowId)) {
        return ActionRowKind::Lead;
    }
    if (const actions::ProjectActionItem* item = siteRecordOf(lookups, rowId)) {
        return isFormalNoticeAction(*item) ? ActionRowKind::Notice : ActionRowKind::Operational;
    }
    return ActionRowKind::Design;
}

// Only project items can lose the controls: those from a programme meeting, a formal notice or a
// health check. An id without an item, such as a lead or a design record, keeps them.
bool actionRowHasRegisterControls(const QString& rowId, const ActionLogLookups& lookups) {
    const actions::ProjectActionItem* item = siteRecordOf(lookups, rowId);
    if (!item) {
        return true;
    }
    return !isProgrammeMeetingAction(*item) && !isFormalNoticeAction(*item) &&
           !milestones::hasHealthSource(*item);
}

// `lookups` is a function, not a snapshot: each operation calls it when it starts, so it works
// with the rows as they are then. The container is held by reference and must outlive this object.
ActionLogOperations::ActionLogOperations(ProviderContainer& container, QWidget* host,
                                         std::function<ActionLogLookups()> lookups)
    : m_container(container)
    , m_host(host)
    , m_lookups(std::move(lookups)) {}

// Parameters are taken by value because a coroutine keeps them in its own frame; references to a
// caller's objects could dangle once it suspends. The result is true only when the write finished
// and the host is still there.
QCoro::Task<bool> ActionLogOperations::save(DesignRecord row, Json changes) {
    QPointer<QWidget> host = m_host;
    // One snapshot serves both the classification and the record lookup, so the two cannot
    // disagree.
    const ActionLogLookups lookups = m_lookups();
    bool written = false;
    try {
        switch (actionRowKind(row.id, lookups)) {
        case ActionRowKind::Lead: {
            const LeadMeetingAction lead = lookups.leads.value(row.id);
            co_await saveLead(lead, changes);
            break;
        }
        // Both kinds are stored in `items`; saveOperational() tells them apart again by the
        // record.
        case ActionRowKind::Notice:
        case ActionRowKind::Operational: {
            const actions::ProjectActionItem record = lookups.items.value(row.id);
            co_await saveOperational(record, row, changes);
            break;
        }
        case ActionRowKind::Design:
            co_await saveDesign(row, changes);
            break;
        }
        written = true;
    } catch (const std::exception&) {
        // The writer's own message ends here; the user sees the fixed text below for any failure.
        written = false;
    }
    // False here means there is nobody left to tell. The write itself may have gone through.
    if (!host) {
        co_return false;
    }
    if (!written) {
        showCorvaneSnackBar(host, kActionSaveFailed, std::chrono::seconds(4));
    }
    co_return written;
}

// Lays the changes over the full record and rebuilds it, so untouched fields keep their values and
// validation sees the row as it would be stored.
QCoro::Task<void> ActionLogOperations::saveDesign(DesignRecord row, Json changes) {
    Json stored = row.toJson();
    // Set explicitly so that the rebuilt record carries the version of the row the user edited.
    stored["version"] = row.version;
    if (changes.is_object()) {
        for (auto change = changes.begin(); change != changes.end(); ++change) {
            stored[change.key()] = change.value();
        }
    }
    const DesignRecord record = DesignRecord::fromJson(stored);
    // validate() returns a message when something is wrong. Checking here means an invalid record
    // causes no request.
    if (const std::optional<QString> message = record.validate()) {
        throw ActionLogWriteError(message->toStdString());
    }
    const std::shared_ptr<DesignRepository> repository = m_container.read(designRepositoryProvider);
    if (!repository) {
        throw ActionLogWriteError("Not signed in");
    }
    QPointer<QWidget> host = m_host;
    co_await repository->save(record);
    // m_container is reached through this object, so after the await it is used only while the
    // host lives.
    if (host) {
        refreshDesign(record.projectId);
    }
}

// Two of these providers are keyed by project; the other two span projects and would go on showing
// the old row if only the project's own were dropped.
void ActionLogOperations::refreshDesign(const QString& projectId) {
    m_container.invalidate(designRecordsProvider(projectId));
    m_container.invalidate(projectDesignActionsProvider);
    m_container.invalidate(designIssuedProvider(projectId));
    m_container.invalidate(workspaceDesignClosuresProvider);
}

QCoro::Task<void> ActionLogOperations::saveOperational(actions::ProjectActionItem record, DesignRecord row,
                                                       Json changes) {
    if (isFormalNoticeAction(record)) {
        co_await saveNotice(record, row, changes);
    } else {
        co_await saveSiteRecord(record, row, changes);
    }
}

// A notice has no row of its own: it is an entry in its project's state document. The method reads
// the document, patches the one entry and writes the whole back, so a concurrent change to any
// other entry must be detected too.
QCoro::Task<void> ActionLogOperations::saveNotice(actions::ProjectActionItem record, DesignRecord row,
                                                  Json changes) {
    QPointer<QWidget> host = m_host;
    const std::shared_ptr<backend::ClientCore> core = writeCore(m_container);
    backend::TableQuery read(core, kDelayStatesTable, backend::TableQuery::Kind::Table);
    read.select(QStringLiteral("state_json,updated_at")).eq(QStringLiteral("project_id"), record.projectId);
    const Json rows = co_await read.execute();
    // Exactly one state row per project is expected. With none or several there is no single
    // document to patch, so the save is refused.
    if (!rows.is_array() || rows.size() != 1) {
        throw ActionLogWriteError(kNoticeRegisterChanged.toStdString());
    }
    const Json& stored = rows.front();
    // Kept as the text the backend sent, because the write below filters on it. Parsing and
    // formatting it again could alter its precision and match nothing.
    const QString readUpdatedAt = json::textOr(json::member(stored, "updated_at"));
    const std::optional<DateTime> readTime = DateTime::parse(readUpdatedAt);
    // For a notice row, `version` is the document's updated_at in microseconds since the epoch. A
    // difference means the document changed after the row was read.
    if (!readTime || readTime->microsecondsSinceEpoch() != row.version) {
        throw ActionLogWriteError(kNoticeRegisterChanged.toStdString());
    }
    Json document = json::member(stored, "state_json");
    // The column may hold the document itself or a string containing its JSON; both end up as a
    // document here.
    if (document.is_string()) {
        document = json::parse(json::toQString(document.get<std::string>()));
    }
    const Json patched = patchProjectNoticeState(document, record.id, changes);
    Json values = Json::object();
    values["state_json"] = patched;
    // The new time is also the next version: whoever still holds the old one fails the check
    // above.
    values["updated_at"] = json::fromText(Clock::instance().now().toUtcIsoString());
    backend::TableQuery write(core, kDelayStatesTable, backend::TableQuery::Kind::Table);
    // The updated_at filter closes the gap between the read and this write. If someone saved in
    // between, no row matches, and select() makes that visible as an empty result.
    write.update(std::move(values))
        .eq(QStringLiteral("project_id"), record.projectId)
        .eq(QStringLiteral("updated_at"), readUpdatedAt)
        .select(QStringLiteral("project_id"));
    const Json written = co_await write.execute();
    if (!written.is_array() || written.empty()) {
        throw ActionLogWriteError(kNoticeRegisterChanged.toStdString());
    }
    if (!host) {
        co_return;
    }
    // The notice feeds several views: the portfolio's batch of states, the project's notices and
    // the combined action lists, so all of them are read again.
    m_container.invalidate(portfolioStateBatchProvider(kDelayStatesTable));
    m_container.invalidate(projectNoticeActionsProvider(record.projectId));
    m_container.invalidate(projectActionSourceRowsProvider);
    m_container.invalidate(projectDesignActionsProvider);
}

QCoro::Task<void> ActionLogOperations::saveSiteRecord(actions::ProjectActionItem record, DesignRecord row,
                                                      Json changes) {
    // `row` is what the user edited and `record` is what the lookups hold now. If the item was
    // reloaded with a newer time in between, the save stops before any request.
    if (record.updatedAt.microsecondsSinceEpoch() != row.version) {
        throw ActionLogWriteError(kActionChanged.toStdString());
    }
    QPointer<QWidget> host = m_host;
    const std::shared_ptr<backend::ClientCore> core = writeCore(m_container);
    const std::optional<QString> userId = signedInUserId(m_container);
    // Used when nobody is signed in, and also when the user's id has no entry in the member names.
    QString actor = QStringLiteral("Not recorded");
    if (userId) {
        const ActionMemberNames names = co_await m_container.future(actionMemberNamesProvider);
        if (!host) {
            co_return;
        }
        actor = names.value(*userId, actor);
    }
    const DateTime now = Clock::instance().now();
    const Json patch = meetingActionPatch(record, changes, now, userId, actor);
    // Nothing to write is not an error: returning normally makes save() report success without a
    // request.
    if (!patch.is_object() || patch.empty()) {
        co_return;
    }
    // A record with this tag has no stored row to update, so it is inserted whole, with the patch
    // laid over its own values.
    if (record.tags.contains(kProgrammeReviewUnsavedTag)) {
        Json values = record.toDatabaseJson();
        values["id"] = json::fromText(record.id);
        for (auto change = patch.begin(); change != patch.end(); ++change) {
            values[change.key()] = change.value();
        }
        // Done after the patch is applied, so the marker is dropped even if the patch brought its
        // own tags. Left in, the stored item would be taken for unsaved again at the next edit and
        // inserted once more.
        QStringList tags = json::textList(json::member(values, "tags"));
        tags.removeAll(kProgrammeReviewUnsavedTag);
        Json tagList = Json::array();
        for (const QString& tag : tags) {
            tagList.push_back(tag.toStdString());
        }
        values["tags"] = tagList;
        backend::TableQuery insert(core, kSiteRecordsTable, backend::TableQuery::Kind::Table);
        insert.insert(std::move(values)).timeout(kSiteRecordLimit);
        co_await insert.execute();
        if (host) {
            refreshProjectActions(record.projectId);
        }
        co_return;
    }
    backend::TableQuery update(core, kSiteRecordsTable, backend::TableQuery::Kind::Table);
    // The same guard as for notices: the row matches only while its updated_at is the one that was
    // read. Asking for the id back turns "no row matched" into an empty array.
    update.update(patch)
        .eq(QStringLiteral("id"), record.id)
        .eq(QStringLiteral("project_id"), record.projectId)
        .eq(QStringLiteral("updated_at"), record.updatedAt.toUtcIsoString())
        .select(QStringLiteral("id"))
        .timeout(kSiteRecordLimit);
    const Json updated = co_await update.execute();
    // An empty result cannot tell a changed row from one this user may no longer write, so the
    // message covers both.
    if (!updated.is_array() || updated.empty()) {
        throw ActionLogWriteError(kActionChangedOrAccessRemoved.toStdString());
    }
    if (!host) {
        co_return;
    }
    m_container.invalidate(actions::projectActionItemsProvider(record.projectId));
    m_container.invalidate(actions::projectActionItemSummariesProvider(record.projectId));
    m_container.invalidate(projectMeetingActionsProvider(record.projectId));
    m_container.update(actions::projectActionItemsChangeVersionProvider, [](int value) { return value + 1; });
}

// A lead's follow-up is a history: an edit adds an activity and then copies its text to the lead.
// The steps are separate requests, so the method is built to be repeated after a partial failure.
QCoro::Task<void> ActionLogOperations::saveLead(LeadMeetingAction lead, Json changes) {
    QPointer<QWidget> host = m_host;
    const std::shared_ptr<backend::ClientCore> core = writeCore(m_container);
    const std::optional<QString> userId = signedInUserId(m_container);
    // A status that is present but not text falls back to the current one.
    const QString status =
        hasKey(changes, "status") ? json::text(changes["status"]).value_or(lead.status) : lead.status;
    // A missing update keeps the present text, while a null one empties it.
    const QString update = hasKey(changes, "current_update")
                               ? json::text(changes["current_update"]).value_or(QString())
                               : lead.action;
    const DateTime now = Clock::instance().now().toUtc();
    std::optional<DateTime> completedAt;
    QString from = lead.status;
    // Editing a closed follow-up without changing its status keeps its closing time and the status
    // it was closed from. Say it went from "open" to "complete": a later text edit again gives
    // "action_completed:from:open" and the first closing time, where lead.status would have given
    // "from:complete" and now.
    if (status == lead.status && lead.closing) {
        completedAt = lead.closing->closedAt.toUtc();
        from = lead.closing->previousStatus;
    }
    QString summary = update;
    if (status == QStringLiteral("complete")) {
        summary = QStringLiteral("Completed — ") + update;
    } else if (status == QStringLiteral("notApplicable")) {
        summary = QStringLiteral("N/A — ") + update;
    }
    // Only a real boolean true counts; the type is checked first because get<bool>() throws on
    // anything else.
    const bool removed =
        hasKey(changes, "removed") && changes["removed"].is_boolean() && changes["removed"].get<bool>();
    QString type = QStringLiteral("status_update");
    // Removal is tested before the status, so a completed follow-up that is removed is recorded as
    // removed.
    if (removed) {
        type = QStringLiteral("action_removed");
    } else if (status == QStringLiteral("complete")) {
        type = QStringLiteral("action_completed:from:") + from;
    } else if (status == QStringLiteral("notApplicable")) {
        type = QStringLiteral("action_not_applicable:from:") + from;
    }
    Json activity = Json::object();
    activity["workspace_id"] = json::fromText(lead.workspaceId);
    activity["opportunity_id"] = json::fromText(lead.leadId);
    activity["activity_type"] = json::fromText(type);
    activity["summary"] = json::fromText(summary);
    if (hasKey(changes, "due_date")) {
        activity["due_at"] = changes["due_date"];
    } else {
        activity["due_at"] = lead.dueAt ? json::fromText(lead.dueAt->toUtcIsoString()) : Json();
    }
    if (status == QStringLiteral("open")) {
        activity["completed_at"] = Json();
    } else {
        activity["completed_at"] = json::fromText(completedAt.value_or(now).toUtcIsoString());
    }
    activity["created_by"] = userIdJson(userId);

    // The two newest activities: the follow-up as the row read it, or this very change stored by
    // an earlier try whose reply was lost, on top of it.
    backend::TableQuery newest(core, kActivitiesTable, backend::TableQuery::Kind::Table);
    // The id breaks ties between activities created at the same moment, so which one counts as
    // newest does not vary between reads.
    newest.select(QStringLiteral("id,activity_type,summary,due_at,completed_at,created_by"))
        .eq(QStringLiteral("opportunity_id"), lead.leadId)
        .order(QStringLiteral("created_at"), {.ascending = false})
        .order(QStringLiteral("id"), {.ascending = false})
        .limit(2);
    const Json newestRows = co_await newest.execute();
    const Json noRows = Json::array();
    // A reply that is not an array is treated as no activities. The empty array is a named object
    // because `rows` is a reference and needs something that lives as long.
    const Json& rows = newestRows.is_array() ? newestRows : noRows;
    const std::optional<QString> newestId = rows.empty() ? std::nullopt : idText(rows.at(0));
    const std::optional<QString> beforeNewestId = rows.size() < 2 ? std::nullopt : idText(rows.at(1));
    // Say the row was read at activity A5. A first try stored A6 but its reply was lost: the retry
    // finds A6 then A5, and A6 equals this change, so it is taken as stored. If A6 differs,
    // somebody else changed the lead and the save is refused. If A5 is still the newest, the
    // change is inserted.
    const bool alreadyStored = !rows.empty() && beforeNewestId == lead.activityId &&
                               leadActivityStoresChange(rows.at(0), activity);
    if (newestId != lead.activityId && !alreadyStored) {
        throw ActionLogWriteError(kLeadChanged.toStdString());
    }
    // Only the insert is skipped on a retry. The lead is updated either way, which completes a try
    // that failed between the two requests.
    if (!alreadyStored) {
        backend::TableQuery insert(core, kActivitiesTable, backend::TableQuery::Kind::Table);
        insert.insert(std::move(activity));
        co_await insert.execute();
    }
    Json leadValues = Json::object();
    // The lead carries the same text as the activity, including any "Completed" or "N/A" prefix.
    leadValues["next_action"] = json::fromText(summary);
    leadValues["updated_at"] = json::fromText(now.toUtcIsoString());
    // The owner is written only when the caller sent the key; null is passed on and leaves the
    // lead unassigned.
    if (hasKey(changes, "owner_member_id")) {
        leadValues["owner_member_id"] = changes["owner_member_id"];
    }
    backend::TableQuery leadUpdate(core, kLeadsTable, backend::TableQuery::Kind::Table);
    leadUpdate.update(std::move(leadValues))
        .eq(QStringLiteral("id"), lead.leadId)
        .eq(QStringLiteral("workspace_id"), lead.workspaceId);
    co_await leadUpdate.execute();
    if (host) {
        m_container.invalidate(leadMeetingActionsProvider);
    }
}

// Used when an item is added or deleted, so the lists that gather items from several sources are
// invalidated as well as the project's own.
void ActionLogOperations::refreshProjectActions(const QString& projectId) {
    m_container.invalidate(projectActionSourceRowsProvider);
    m_container.invalidate(projectDesignActionsProvider);
    m_container.invalidate(actions::projectActionItemsProvider(projectId));
    m_container.invalidate(actions::projectActionItemSummariesProvider(projectId));
    m_container.invalidate(projectMeetingActionsProvider(projectId));
    // The number has no meaning of its own: adding one gives its watchers a different value to
    // react to.
    m_container.update(actions::projectActionItemsChangeVersionProvider, [](int value) { return value + 1; });
}

// False covers a declined question, a vanished host and a failed removal, but only the failure
// shows a message.
QCoro::Task<bool> ActionLogOperations::deleteAction(DesignRecord row) {
    QPointer<QWidget> host = m_host;
    if (!host) {
        co_return false;
    }
    // Taken before the question and used again after it, so the row is removed as the kind the
    // user was asked about, even if the lists reload meanwhile.
    const ActionLogLookups lookups = m_lookups();
    const bool lead = actionRowKind(row.id, lookups) == ActionRowKind::Lead;
    ConfirmationDialogOptions options;
    options.objectName = QStringLiteral("deleteAction");
    options.windowTitle = QStringLiteral("Delete action?");
    options.title = QStringLiteral("Delete action?");
    // The wording follows what removeRow() does: a lead's follow-up is only marked as removed in
    // its history, while other rows are deleted from their register.
    options.message =
        row.title + QStringLiteral("\n\n") +
        (lead ? QStringLiteral(
                    "Remove this follow-up from the action log and retain the lead and its history.")
              : QStringLiteral("This also deletes the action from its original project register. It does not "
                               "delete the project."));
    options.confirmLabel = QStringLiteral("Delete action");
    const bool yes = co_await askForConfirmation(host, options);
    // The page may have closed while the question was open; then nothing is deleted, even after a
    // yes.
    if (!yes || !host) {
        co_return false;
    }
    bool removed = true;
    try {
        co_await removeRow(row, lookups);
    } catch (const std::exception&) {
        removed = false;
    }
    if (!removed && host) {
        showCorvaneSnackBar(host, kActionDeleteFailed, std::chrono::seconds(4));
    }
    co_return removed;
}

QCoro::Task<void> ActionLogOperations::removeRow(DesignRecord row, ActionLogLookups lookups) {
    QPointer<QWidget> host = m_host;
    switch (actionRowKind(row.id, lookups)) {
    case ActionRowKind::Lead: {
        // Nothing is deleted for a lead. The removal is one more activity, written by saveLead()
        // with the same check for concurrent changes.
        Json changes = Json::object();
        changes["removed"] = true;
        changes["current_update"] = "";
        // An explicit null clears the due date; without the key saveLead() would carry the old one
        // over.
        changes["due_date"] = Json();
        const LeadMeetingAction lead = lookups.leads.value(row.id);
        co_await saveLead(lead, changes);
        co_return;
    }
    case ActionRowKind::Design: {
        const std::shared_ptr<DesignRepository> repository = m_container.read(designRepositoryProvider);
        if (!repository) {
            throw ActionLogWriteError("Not signed in");
        }
        co_await repository->remove(row);
        if (host) {
            refreshDesign(row.projectId);
        }
        co_return;
    }
    case ActionRowKind::Notice:
    case ActionRowKind::Operational: {
        const actions::ProjectActionItem record = lookups.items.value(row.id);
        const std::shared_ptr<backend::ClientCore> core = writeCore(m_container);
        backend::TableQuery remove(core, kSiteRecordsTable, backend::TableQuery::Kind::Table);
        // The delete matches only the version that was read, so an item edited by someone else
        // since then is kept. The returned ids show whether a row was matched.
        remove.remove()
            .eq(QStringLiteral("id"), record.id)
            .eq(QStringLiteral("project_id"), record.projectId)
            .eq(QStringLiteral("updated_at"), record.updatedAt.toUtcIsoString())
            .select(QStringLiteral("id"))
            .timeout(kSiteRecordLimit);
        const Json removed = co_await remove.execute();
        // No id came back, so nothing was deleted. Throwing makes deleteAction() report it instead
        // of returning success.
        if (!removed.is_array() || removed.empty()) {
            throw ActionLogWriteError(kRecordChangedOrAccessRemoved.toStdString());
        }
        if (host) {
            refreshProjectActions(record.projectId);
        }
        co_return;
    }
    }
}

namespace {

// What the dialog's handlers edit and editAssignment() reads at the end. It is shared by pointer
// because it has to outlive the dialog. `memberId` is filled only for leads, whose owner is picked
// from a list.
struct AssignmentState {
    QString owner;
    std::optional<QString> memberId;
    std::optional<QDate> due;
    bool saving = false;
    bool saved = false;
};

// The C locale gives English month names whatever the system language, as in "05 Mar 2031".
QString dueButtonText(const std::optional<QDate>& due) {
    return due ? QLocale::c()
                     .toString(*due, QStringLiteral("dd MMM yyyy"))
               : QStringLiteral("Set due date");
}

} // namespace

// Shows the dialog and suspends until it finishes. Saving happens inside the dialog, which stays
// open after a failure, so the result is true only when a save went through before it closed.
QCoro::Task<bool> ActionLogOperations::editAssignment(DesignRecord row) {
    QPointer<QWidget> host = m_host;
    if (!host) {
        co_return false;
    }
    const ActionLogLookups lookups = m_lookups();
    const bool lead = actionRowKind(row.id, lookups) == ActionRowKind::Lead;
    // Pairs of member id and display name. Empty for other kinds of row, whose owner is free text.
    QList<QPair<QString, QString>> members;
    if (lead) {
        const LeadMeetingAction action = lookups.leads.value(row.id);
        bool read = true;
        try {
            const std::shared_ptr<backend::ClientCore> core = writeCore(m_container);
            backend::TableQuery query(core, QStringLiteral("workspace_members"),
                                      backend::TableQuery::Kind::Table);
            query.select(QStringLiteral("id,display_name"))
                .eq(QStringLiteral("workspace_id"), action.workspaceId);
            const Json rows = co_await query.execute();
            for (const Json& member : json::array(rows)) {
                const QString id = json::textOr(json::member(member, "id"));
                const Json& name = json::member(member, "display_name");
                // A null name gets a placeholder, so the member can still be told apart from an
                // empty line and picked.
                members.append({id, name.is_null() ? QStringLiteral("Unnamed member") : json::textOr(name)});
            }
        } catch (const std::exception&) {
            read = false;
        }
        // Checked before the failure is reported, since the snack bar needs the host too.
        if (!host) {
            co_return false;
        }
        if (!read) {
            showCorvaneSnackBar(host, kMembersUnreadable, std::chrono::seconds(4));
            co_return false;
        }
    }
    auto state = std::make_shared<AssignmentState>();
    state->owner = row.owner;
    // The row holds the owner's name, not an id, so the member is found by name. When several
    // share it, the last one listed is preselected.
    for (const auto& member : members) {
        if (member.second == state->owner) {
            state->memberId = member.first;
        }
    }
    state->due = row.dueDate;

    // The host is the dialog's parent, so closing the page destroys the dialog as well. The
    // handlers below check `guard` for that reason.
    auto* dialogWindow = new QDialog(host);
    QDialog& dialog = *dialogWindow;
    dialog.setObjectName(QStringLiteral("actionAssignmentDialog"));
    dialog.setWindowTitle(QStringLiteral("Update owner and due date"));
    dialog.setModal(true);
    dialog.setFixedWidth(420);
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(12);
    auto* heading = new QLabel(QStringLiteral("Update owner and due date"), &dialog);
    heading->setObjectName(QStringLiteral("actionAssignmentTitle"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    column->addWidget(heading);
    auto* title = new QLabel(row.title, &dialog);
    title->setObjectName(QStringLiteral("actionAssignmentRowTitle"));
    title->setWordWrap(true);
    column->addWidget(title);
    column->addWidget(new QLabel(QStringLiteral("Assigned to"), &dialog));
    // Collects the input fields and buttons, so that a running save can disable them together and
    // a failed one can enable them again.
    QList<QWidget*> controls;
    if (lead) {
        auto* list = new QComboBox(&dialog);
        list->setObjectName(QStringLiteral("actionAssignmentMember"));
        // Stands first with empty data, which is why the search for the preset starts at 1 and
        // falls back to 0.
        list->addItem(QStringLiteral("Unassigned"), QString());
        for (const auto& member : members) {
            list->addItem(member.second, member.first);
        }
        int preset = 0;
        for (int index = 1; index < list->count(); ++index) {
            if (state->memberId && list->itemData(index).toString() == *state->memberId &&
                list->itemText(index) == state->owner) {
                preset = index;
            }
        }
        list->setCurrentIndex(preset);
        QObject::connect(list, &QComboBox::currentIndexChanged, &dialog, [state, list](int index) {
            // Index 0 is "Unassigned" and a negative index means no selection; both clear the id
            // and the name together, so the two never describe different people.
            if (index <= 0) {
                state->memberId.reset();
                state->owner.clear();
            } else {
                state->memberId = list->itemData(index).toString();
                state->owner = list->itemText(index);
            }
        });
        column->addWidget(list);
        controls.append(list);
    } else {
        auto* field = new QLineEdit(state->owner, &dialog);
        field->setObjectName(QStringLiteral("actionAssignmentOwner"));
        QObject::connect(field, &QLineEdit::textChanged, &dialog,
                         [state](const QString& text) { state->owner = text; });
        column->addWidget(field);
        controls.append(field);
    }
    auto* dates = new QHBoxLayout;
    auto* pick = new QPushButton(dueButtonText(state->due), &dialog);
    pick->setObjectName(QStringLiteral("actionAssignmentDue"));
    auto* clear = new QPushButton(QStringLiteral("Clear due date"), &dialog);
    clear->setObjectName(QStringLiteral("actionAssignmentClearDue"));
    clear->setProperty("kind", QStringLiteral("text"));
    dates->addWidget(pick);
    dates->addWidget(clear);
    dates->addStretch(1);
    column->addLayout(dates);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("actionAssignmentCancel"));
    cancel->setProperty("kind", QStringLiteral("text"));
    auto* saveButton = new QPushButton(QStringLiteral("Save"), &dialog);
    saveButton->setObjectName(QStringLiteral("actionAssignmentSave"));
    saveButton->setProperty("kind", QStringLiteral("filled"));
    buttons->addWidget(cancel);
    buttons->addWidget(saveButton);
    column->addLayout(buttons);
    controls << pick << clear << cancel << saveButton;

    QPointer<QDialog> guard(&dialog);
    // Holds plain pointers to the dialog's children, so it may be called only while the dialog
    // exists.
    auto enable = [controls](bool on) {
        for (QWidget* control : controls) {
            control->setEnabled(on);
        }
    };
    QObject::connect(clear, &QPushButton::clicked, &dialog, [state, pick] {
        state->due.reset();
        pick->setText(dueButtonText(state->due));
    });
    QObject::connect(pick, &QPushButton::clicked, &dialog, [state, pick, guard] {
        // The lambda captures nothing and gets its values as arguments: those are copied into the
        // coroutine's frame, whereas captures would vanish with this temporary closure at the
        // first suspension.
        fireAndForget([](std::shared_ptr<AssignmentState> state, QPushButton* pick,
                         QPointer<QDialog> guard) -> QCoro::Task<void> {
            CorvaneDatePickerOptions options;
            // Without a due date the picker opens on today.
            options.initialDate = state->due.value_or(QDate::currentDate());
            options.firstDate = QDate(1900, 1, 1);
            options.lastDate = QDate(2200, 1, 1);
            const std::optional<QDate> picked = co_await showCorvaneDatePicker(guard, options);
            // No date means the picker was dismissed, and the old due date stays. The guard comes
            // before `pick`, which is a child of the dialog.
            if (picked && guard) {
                state->due = *picked;
                pick->setText(dueButtonText(state->due));
            }
        }(state, pick, guard));
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(
        saveButton, &QPushButton::clicked, &dialog, [this, state, row, lead, guard, saveButton, enable] {
            // Ignores a further click while a save is under way.
            if (state->saving) {
                return;
            }
            state->saving = true;
            saveButton->setText(QStringLiteral("Saving…"));
            enable(false);
            Json changes = Json::object();
            // The whole assignment is sent, changed or not, with the owner's name trimmed.
            changes["owner"] = json::fromText(state->owner.trimmed());
            if (lead) {
                // Null stands for "Unassigned". Only leads get this key, since saveLead() writes
                // it to the lead's own row.
                changes["owner_member_id"] = state->memberId ? json::fromText(*state->memberId) : Json();
            }
            // The key is present even without a date, because null is what clears the stored one.
            // A set date goes as year, month and day, without a time.
            changes["due_date"] = state->due ? json::fromText(state->due->toString(Qt::ISODate)) : Json();
            // Arguments instead of captures, as with the date picker, so that they stay valid
            // while the save is awaited.
            fireAndForget([](ActionLogOperations* self, DesignRecord row, Json changes,
                             std::shared_ptr<AssignmentState> state, QPointer<QDialog> guard,
                             QPushButton* saveButton, std::function<void(bool)> enable) -> QCoro::Task<void> {
                // save() reports a failure to the user itself, so only the dialog's controls need
                // restoring here.
                const bool ok = co_await self->save(row, changes);
                // The dialog may have gone while the save ran, and `saveButton` and the controls
                // behind `enable` with it.
                if (!guard) {
                    co_return;
                }
                state->saving = false;
                if (ok) {
                    // Set before accept(), because finishing the dialog is what lets
                    // editAssignment() go on and read it.
                    state->saved = true;
                    guard->accept();
                    co_return;
                }
                // The dialog stays open with the entries as they were, ready for another try.
                saveButton->setText(QStringLiteral("Save"));
                enable(true);
            }(this, row, changes, state, guard, saveButton, enable));
        });
    // open() returns at once, unlike exec(), so no nested event loop runs; the next line does the
    // waiting.
    dialog.open();
    co_await qCoro(guard.data(), &QDialog::finished);
    delete guard.data();
    // Readable after the dialog is deleted because this coroutine holds its own reference to the
    // state. A cancelled dialog leaves it false.
    co_return state->saved;
}

} // namespace corvane::design

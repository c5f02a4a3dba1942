#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/data/repository/project_action_media.h"
#include "features/actions/data/repository/project_action_items_state.h"

#include "core/async/completion.h"
#include "core/async/timeout.h"
#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/time/clock.h"
#include "features/actions/data/action_write_errors.h"
#include "features/actions/data/repository/action_list_order.h"
#include "features/actions/domain/action_baseline.h"
#include "features/actions/domain/record_text_tidy.h"
#include "features/actions/domain/replaced_changes.h"

#include <QLoggingCategory>
#include <QSet>

#include <algorithm>
#include <stdexcept>

#include <vector>

Q_LOGGING_CATEGORY(lcActionSaves, "corvane.actions.saves")

namespace corvane::actions {

namespace {

const QString kTable = QStringLiteral("project_action_items");

backend::TableQuery recordsTable(const State& state) {
    return backend::TableQuery(state.core, kTable, backend::TableQuery::Kind::Table);
}

// Takes the rows: each record keeps its own row as its baseline until it is first hashed.
QList<ProjectActionItem> readRows(QList<Json> rows, const QString& projectId) {
    QList<ProjectActionItem> items;
    items.reserve(rows.size());
    for (Json& row : rows) {
        ProjectActionItem item = ProjectActionItem::fromJson(std::move(row));
        if (item.projectId == projectId) {
            items.append(std::move(item));
        }
    }
    return items;
}

QCoro::Task<Json> selectRetryingStatementTimeout(backend::TableQuery query) {
    std::exception_ptr failure;
    try {
        co_return co_await query.execute();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStatementTimeoutError(failure)) {
        std::rethrow_exception(failure);
    }
    co_return co_await query.execute();
}

bool belongsInPhotoLog(const ProjectActionItem& item) {
    if (item.photoUrls.isEmpty() && !item.tags.contains(QStringLiteral("site-report"))) {
        return false;
    }
    for (const char* drawing : {"site-survey-drawing", "project-drawing", "snag-drawing"}) {
        if (item.tags.contains(QLatin1String(drawing))) {
            return false;
        }
    }
    return true;
}

QCoro::Task<ProjectActionItem> reloadWithMedia(StatePtr state, ProjectActionItem item) {
    Json local = item.toLocalJson();
    local.erase("_base_updated_at");
    local.erase("_base_field_hashes");
    const Json loaded = co_await hydrateRow(state, std::move(local));
    co_return ProjectActionItem::fromJson(loaded);
}

const QString kRecordGoneMessage = QStringLiteral(
    "The record is no longer available, or access has changed. Your draft remains saved on this device.");
const QString kCreateTagPrefix = QStringLiteral("offline-write:create:");

QCoro::Task<ProjectActionItem> latestForSync(StatePtr state, ProjectActionItem item) {
    const Json row = co_await recordsTable(*state)
                         .select()
                         .eq(QStringLiteral("id"), item.id)
                         .eq(QStringLiteral("project_id"), item.projectId)
                         .limit(1)
                         .maybeSingle()
                         .timeout(ProjectActionItemsRepository::kLatestTimeout)
                         .execute();
    if (!row.is_object()) {
        throw ActionStateError(kRecordGoneMessage);
    }
    const Json loaded = co_await hydrateRow(state, row);
    co_return ProjectActionItem::fromJson(loaded);
}

bool isSaveConflict(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ActionSaveConflict&) {
        return true;
    } catch (...) {
    }
    return false;
}

// The record's tags without repeats, then the create's idempotency tag.
ProjectActionItem withCreateTag(ProjectActionItem item) {
    QStringList tags;
    for (const QString& tag : item.tags) {
        if (!tags.contains(tag)) {
            tags.append(tag);
        }
    }
    const QString idempotencyTag = kCreateTagPrefix + item.id;
    if (!tags.contains(idempotencyTag)) {
        tags.append(idempotencyTag);
    }
    item.tags = tags;
    return item;
}

bool isDuplicateKey(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const backend::BackendError& error) {
        return error.code() == QLatin1String("23505");
    } catch (...) {
        return false;
    }
}

// The row inserted under `form`, as the insert answers it or (`readBack` off) none.
QCoro::Task<Json> insertRecordRow(StatePtr state, Json form, bool readBack) {
    backend::TableQuery query = recordsTable(*state);
    query.insert(form).timeout(ProjectActionItemsRepository::kWriteTimeout);
    if (readBack) {
        query.select().single();
    }
    co_return co_await query.execute();
}

// The row of this project with `id` that an earlier try of this very create made (it carries the
// create's tag); null when none.
QCoro::Task<Json> earlierCreate(StatePtr state, ProjectActionItem item) {
    Json tag = Json::array();
    tag.push_back((kCreateTagPrefix + item.id).toStdString());
    backend::TableQuery lookup = recordsTable(*state);
    lookup.select()
        .eq(QStringLiteral("id"), item.id)
        .eq(QStringLiteral("project_id"), item.projectId)
        .contains(QStringLiteral("tags"), tag)
        .limit(1)
        .maybeSingle()
        .timeout(ProjectActionItemsRepository::kWriteTimeout);
    co_return co_await lookup.execute();
}

// Inserts the record with its idempotency tag and the id the app made for it, so a retry of the
// same create finds its row by id; with `readBack` returns the inserted row with its photos
// loaded. An id another record already holds (ids of different devices can meet) gives way to
// one the backend makes.
QCoro::Task<std::optional<ProjectActionItem>> createOnline(StatePtr state, ProjectActionItem item,
                                                           bool readBack) {
    const ProjectActionItem tagged = withCreateTag(std::move(item));
    const PreparedActionJson prepared = co_await prepareDatabaseJson(state, tagged);
    std::exception_ptr failure;
    std::optional<ProjectActionItem> created;
    try {
        Json form = prepared.databaseForm;
        const bool sendsId = !tagged.id.trimmed().isEmpty();
        if (sendsId) {
            form["id"] = tagged.id.toStdString();
        }
        std::exception_ptr refused;
        Json row;
        try {
            row = co_await insertRecordRow(state, form, readBack);
        } catch (...) {
            refused = std::current_exception();
        }
        if (refused) {
            if (!sendsId || !isDuplicateKey(refused)) {
                std::rethrow_exception(refused);
            }
            const Json earlier = co_await earlierCreate(state, tagged);
            if (earlier.is_object()) {
                row = earlier;
            } else {
                form.erase("id");
                row = co_await insertRecordRow(state, form, readBack);
            }
        }
        if (readBack) {
            const Json loaded = co_await hydrateRow(state, row);
            created = ProjectActionItem::fromJson(loaded);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await rethrowKeepingUploadsIfTransient(state, prepared.uploadedPaths, failure);
    }
    co_return created;
}

// One compare-and-set write: only where `updated_at` still holds the record's base time. No row
// written throws ActionSaveConflict. With `readBack` returns the written row with its photos.
QCoro::Task<std::optional<ProjectActionItem>> updateOnline(StatePtr state, ProjectActionItem item,
                                                           bool readBack) {
    const PreparedActionJson prepared = co_await prepareDatabaseJson(state, item);
    const DateTime base = item.baseUpdatedAt.value_or(item.updatedAt);
    std::exception_ptr failure;
    std::optional<ProjectActionItem> updated;
    try {
        backend::TableQuery query = recordsTable(*state);
        query.update(prepared.databaseForm)
            .eq(QStringLiteral("id"), item.id)
            .eq(QStringLiteral("updated_at"), base.toUtcIsoString())
            .timeout(ProjectActionItemsRepository::kWriteTimeout);
        if (readBack) {
            // The id is the key, so at most one row answers.
            query.select().maybeSingle();
        } else {
            query.select(QStringLiteral("id"));
        }
        const Json written = co_await query.execute();
        const bool none = readBack ? !written.is_object() : (!written.is_array() || written.empty());
        if (none) {
            throw ActionSaveConflict();
        }
        if (readBack) {
            const Json loaded = co_await hydrateRow(state, written);
            updated = ProjectActionItem::fromJson(loaded);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_await rethrowKeepingUploadsIfTransient(state, prepared.uploadedPaths, failure);
    }
    co_return updated;
}

// The queued update of the record as it is queued now, if any.
std::optional<PendingActionWrite> queuedUpdateOf(const StatePtr& state, const QString& recordId) {
    for (const PendingActionWrite& write : state->queue->pendingWrites()) {
        if (write.type == OfflineActionWriteType::Update && write.item.id == recordId) {
            return write;
        }
    }
    return std::nullopt;
}

// Writes the record; each conflict reloads the row and lays the record's own changes (against its
// own baseline, never a previous attempt's) onto it, up to kSaveAttempts writes. Once a write
// lands, `superseded` (the queued version this write replaces) leaves the queue, unless it was
// edited meanwhile: a version queued after it stays for the next replay.
QCoro::Task<std::optional<ProjectActionItem>>
updateWithAutomaticSync(StatePtr state, ProjectActionItem item, bool readBack,
                        std::optional<PendingActionWrite> superseded) {
    ProjectActionItem attempt = item;
    std::optional<ProjectActionItem> written;
    for (int number = 1;; ++number) {
        std::exception_ptr failure;
        try {
            written = co_await updateOnline(state, attempt, readBack);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            break;
        }
        if (!isSaveConflict(failure) || number >= ProjectActionItemsRepository::kSaveAttempts) {
            std::rethrow_exception(failure);
        }
        const ProjectActionItem latest = co_await latestForSync(state, item);
        // The later save wins a field both sides changed; the journal keeps what it replaced.
        const QList<ReplacedChange> replaced = replacedChanges(latest, item);
        attempt = withReplacedChangesNoted(rebaseActionChanges(latest, item), replaced, state->editorName(),
                                           Clock::instance().now());
    }
    if (superseded) {
        // The write has landed: a queue that cannot drop the old copy now only costs a replay
        // that finds nothing to send, so the save still counts as done.
        try {
            co_await state->queue->removeIfUnchanged(*superseded);
        } catch (const std::exception& error) {
            qCDebug(lcActionSaves) << "A superseded queued write stays queued:" << error.what();
        }
    }
    co_return written;
}

// Readers of the queue wait for its load. A queue that cannot load leaves them with what it holds
// (nothing): lists still show the backend's rows and online saves still work, while a save that
// has to be queued reports the load's error.
QCoro::Task<void> awaitQueueLoad(StatePtr state) {
    try {
        co_await state->queue->initialise();
    } catch (const std::exception& error) {
        qCDebug(lcActionSaves) << "The offline write queue did not load:" << error.what();
    }
}

bool hasQueuedCreate(const StatePtr& state, const QString& recordId) {
    const QString queueId = PendingActionWrite::createQueueId(recordId);
    const QList<PendingActionWrite> writes = state->queue->pendingWrites();
    return std::any_of(writes.begin(), writes.end(),
                       [&queueId](const PendingActionWrite& write) { return write.queueId == queueId; });
}

// A create that goes to the queue carries a baseline of its created values, so later offline
// edits folded into it can be told apart from what was created. The caller gets that copy: edits
// made from it then carry the baseline too, and the replay of a create whose insert had landed
// sends only them instead of laying the whole editable field set over newer values.
QCoro::Task<ProjectActionItem> enqueueCreate(StatePtr state, ProjectActionItem item) {
    item.baseFieldHashes = captureActionBaseline(item.toDatabaseJson());
    co_await state->queue->enqueueCreate(item);
    co_return item;
}

QCoro::Task<std::optional<ProjectActionItem>> saveUpdate(StatePtr state, ProjectActionItem item,
                                                         bool readBack) {
    const ProjectActionItem tidied = tidyProjectRecordText(item);
    co_await awaitQueueLoad(state);
    bool queueNow = hasQueuedCreate(state, tidied.id);
    if (!queueNow) {
        const bool route = co_await state->hasNetworkRoute(false);
        queueNow = !route;
    }
    if (!queueNow) {
        std::exception_ptr failure;
        try {
            // Noted before the first write: this save carries what the user saw, queued edits included.
            std::optional<PendingActionWrite> superseded = queuedUpdateOf(state, tidied.id);
            std::optional<ProjectActionItem> stored =
                co_await updateWithAutomaticSync(state, tidied, readBack, std::move(superseded));
            state->notifyChanged();
            co_return stored;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!isSaveConflict(failure) && !isTransientActionWriteError(failure)) {
            std::rethrow_exception(failure);
        }
    }
    co_await state->queue->enqueueUpdate(tidied);
    state->notifyChanged();
    co_return tidied;
}

QCoro::Task<std::optional<ProjectActionItem>> saveCreate(StatePtr state, ProjectActionItem item,
                                                         bool readBack) {
    const ProjectActionItem tidied = tidyProjectRecordText(item);
    const bool route = co_await state->hasNetworkRoute(false);
    if (route) {
        std::exception_ptr failure;
        try {
            std::optional<ProjectActionItem> stored = co_await createOnline(state, tidied, readBack);
            state->notifyChanged();
            co_return stored;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!isTransientActionWriteError(failure)) {
            std::rethrow_exception(failure);
        }
    }
    const ProjectActionItem queued = co_await enqueueCreate(state, tidied);
    state->notifyChanged();
    co_return queued;
}

// Sends one queued write as its difference to what the backend holds now.
QCoro::Task<void> syncPendingWrite(StatePtr state, PendingActionWrite write) {
    if (write.type == OfflineActionWriteType::Update) {
        const ProjectActionItem latest = co_await latestForSync(state, write.item);
        if (sameActionContent(latest, write.item)) {
            co_return;
        }
        const ProjectActionItem tidiedQueued = tidyProjectRecordText(write.item);
        if (sameActionContent(tidyProjectRecordText(latest), tidiedQueued)) {
            co_return;
        }
        // Only the version being sent is retired: one queued while the row was read stays queued.
        std::optional<PendingActionWrite> sent = write;
        co_await updateWithAutomaticSync(state, tidiedQueued, false, std::move(sent));
        co_return;
    }
    Json idempotencyTag = Json::array();
    idempotencyTag.push_back(write.idempotencyTag().toStdString());
    backend::TableQuery lookup = recordsTable(*state);
    lookup.select()
        .eq(QStringLiteral("project_id"), write.item.projectId)
        .contains(QStringLiteral("tags"), idempotencyTag)
        .limit(1)
        .maybeSingle()
        .timeout(ProjectActionItemsRepository::kWriteTimeout);
    const Json found = co_await lookup.execute();
    if (found.is_object()) {
        // An earlier insert landed though its answer was lost: send only what was edited since.
        const Json loaded = co_await hydrateRow(state, found);
        const ProjectActionItem existing = ProjectActionItem::fromJson(loaded);
        const ProjectActionItem merged = rebaseActionChanges(existing, write.item);
        if (!sameActionContent(merged, existing)) {
            // The create leaves the queue through the pass; an update queued for the inserted row is
            // a later edit of its own and stays.
            std::optional<PendingActionWrite> none;
            co_await updateWithAutomaticSync(state, merged, false, std::move(none));
        }
        co_return;
    }
    co_await createOnline(state, write.item, false);
}

// A write whose last replay was refused (not a network failure): it waits behind the others.
bool lastReplayRefused(const PendingActionWrite& write) {
    return write.lastError && !write.lastError->isEmpty() &&
           !isTransientActionWriteErrorText(*write.lastError);
}

// A light list as held: a record unchanged since the list held before keeps that one's columns
// (its details and photos), so a light read after a full one holds no less of what is unchanged.
QList<ProjectActionItem> withUnchangedColumnsKept(QList<ProjectActionItem> read, const QList<ProjectActionItem>& before) {
    QHash<QString, const ProjectActionItem*> earlier;
    for (const ProjectActionItem& item : before) {
        earlier.insert(item.id, &item);
    }
    for (ProjectActionItem& item : read) {
        const ProjectActionItem* held = earlier.value(item.id);
        if (held && held->updatedAt == item.updatedAt) {
            item = *held;
        }
    }
    return read;
}

// The held records the photo log's query would pick: those with photos or a site report, drawing
// categories left out, newest created first, at most `limit`.
QList<ProjectActionItem> photoLogPick(QList<ProjectActionItem> held, int limit) {
    static const QStringList drawings{QStringLiteral("Site survey drawing"), QStringLiteral("Project drawing"),
                                      QStringLiteral("Snag drawing")};
    QList<ProjectActionItem> picked;
    for (ProjectActionItem& item : held) {
        const bool photoOrReport = !item.photoUrls.isEmpty() || item.tags.contains(QStringLiteral("site-report"));
        if (photoOrReport && !drawings.contains(item.category)) {
            picked.append(std::move(item));
        }
    }
    std::stable_sort(picked.begin(), picked.end(),
                     [](const ProjectActionItem& a, const ProjectActionItem& b) { return b.createdAt < a.createdAt; });
    if (limit >= 0 && picked.size() > limit) {
        picked.resize(limit);
    }
    return picked;
}

// The project's records as a list last read them here, else as kept on this computer, with the
// photos it kept for them when `withPhotos`; none when neither holds any.
std::optional<QList<ProjectActionItem>> heldRecords(const StatePtr& state, const QString& projectId, bool withPhotos) {
    const auto read = state->lastReadLists.constFind(projectId);
    if (read != state->lastReadLists.constEnd()) {
        return *read;
    }
    const std::optional<Json> kept = state->deviceCopy ? state->deviceCopy->rows(projectId) : std::nullopt;
    if (!kept) {
        return std::nullopt;
    }
    QList<Json> rows;
    for (const Json& row : *kept) {
        rows.append(withPhotos ? withKeptPhotos(*state, row) : row);
    }
    try {
        return readRows(std::move(rows), projectId);
    } catch (const ActionFormatError& error) {
        qCWarning(lcActionSaves) << "The site records kept on this computer do not read:" << error.what();
    }
    return std::nullopt;
}

// The held records, queued writes laid over, standing in for a read that got no answer; the
// read's own failure when they may not, or when nothing is held.
QCoro::Task<QList<ProjectActionItem>> heldInsteadOf(StatePtr state, QString projectId, std::exception_ptr failure,
                                                    bool withPhotos) {
    if (backend::gotNoAnswer(failure)) {
        co_await awaitQueueLoad(state);
        const std::optional<QList<ProjectActionItem>> held = heldRecords(state, projectId, withPhotos);
        if (held) {
            co_return overlayPendingActionWrites(projectId, *held, state->queue->pendingWrites(), Clock::instance().today());
        }
    }
    std::rethrow_exception(failure);
}

} // namespace

QCoro::Task<bool> State::hasNetworkRoute(bool force) {
    if (!routeProbe) {
        co_return true;
    }
    const bool answer = co_await routeProbe->hasNetworkRoute(force);
    co_return answer;
}

bool isStatementTimeoutError(std::exception_ptr error) {
    if (!error) {
        return false;
    }
    const QString text = actionWriteErrorText(error).toLower();
    return text.contains(QLatin1String("57014")) || text.contains(QLatin1String("statement timeout"));
}

const QString& ProjectActionItemsRepository::summaryColumns() {
    static const QString columns =
        QStringLiteral("id,project_id,workspace_id,reference,source,category,title,owner_type,owner_name,"
                       "owner_company,raised_by,"
                       "raised_at,due_at,closed_at,status,priority,risk_allocation,linked_programme_task_id,"
                       "linked_programme_activity,"
                       "linked_commercial_reference,delay_days_claimed,delay_days_agreed,cost_impact,"
                       "requires_client_response,"
                       "client_status,client_comment,client_responder,client_signature,client_responded_at,"
                       "client_submission_reviewed_at,tags,created_at,updated_at");
    return columns;
}

ProjectActionItemsRepository::ProjectActionItemsRepository(backend::SupabaseClient& client,
                                                           OfflineActionQueue& queue, Callbacks callbacks,
                                                           std::shared_ptr<Connectivity> connectivity)
    : m_state(std::make_shared<State>()) {
    m_state->core = client.core();
    m_state->queue = &queue;
    m_state->callbacks = std::move(callbacks);
    m_state->connectivity = std::move(connectivity);
    if (m_state->connectivity) {
        m_state->routeProbe = std::make_unique<NetworkRouteProbe>(*m_state->connectivity);
    }
}

ProjectActionItemsRepository::ProjectActionItemsRepository(backend::SupabaseClient& client,
                                                           std::shared_ptr<OfflineActionQueue> queue,
                                                           Callbacks callbacks,
                                                           std::shared_ptr<Connectivity> connectivity)
    : ProjectActionItemsRepository(client, *queue, std::move(callbacks), std::move(connectivity)) {
    m_state->sharedQueue = std::move(queue);
}

ProjectActionItemsRepository::~ProjectActionItemsRepository() {
    // Loads still running keep the state; they must not call back into what built this repository.
    m_state->callbacks = {};
}

void ProjectActionItemsRepository::keepListsOnDeviceFor(QString userId) {
    m_state->deviceCopy = userId.isEmpty() ? nullptr : std::make_unique<SiteRecordsDeviceCopy>(std::move(userId));
}

QCoro::Task<QList<ProjectActionItem>> ProjectActionItemsRepository::listForProject(QString projectId) {
    const StatePtr state = m_state;
    backend::TableQuery query = recordsTable(*state);
    query.select().eq(QStringLiteral("project_id"), projectId).timeout(kListTimeout);
    Json fetched;
    std::exception_ptr failure;
    try {
        fetched = co_await selectRetryingStatementTimeout(query);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        QList<ProjectActionItem> held = co_await heldInsteadOf(state, projectId, failure, true);
        state->heldLists.insert(heldListKey(projectId, false), backend::userFacingFailureText(failure));
        co_return held;
    }
    if (state->deviceCopy) {
        state->deviceCopy->keepFullRows(projectId, fetched);
    }
    QList<Json> rows = co_await hydrateRows(state, std::move(fetched), false);
    co_await awaitQueueLoad(state);
    const QList<ProjectActionItem> read = readRows(std::move(rows), projectId);
    state->lastReadLists.insert(projectId, read);
    state->heldLists.remove(heldListKey(projectId, false));
    co_return overlayPendingActionWrites(projectId, read, state->queue->pendingWrites(), Clock::instance().today());
}

QCoro::Task<QList<ProjectActionItem>>
ProjectActionItemsRepository::listSummariesForProject(QString projectId) {
    const StatePtr state = m_state;
    backend::TableQuery query = recordsTable(*state);
    query.select(summaryColumns()).eq(QStringLiteral("project_id"), projectId).timeout(kListTimeout);
    Json fetched;
    std::exception_ptr failure;
    try {
        fetched = co_await query.execute();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        QList<ProjectActionItem> held = co_await heldInsteadOf(state, projectId, failure, false);
        co_return held;
    }
    if (state->deviceCopy) {
        state->deviceCopy->keepSummaryRows(projectId, fetched);
    }
    QList<Json> rows;
    if (fetched.is_array()) {
        for (const Json& row : fetched) {
            rows.append(row);
        }
    }
    co_await awaitQueueLoad(state);
    const QList<ProjectActionItem> read = readRows(std::move(rows), projectId);
    state->lastReadLists.insert(projectId, withUnchangedColumnsKept(read, state->lastReadLists.value(projectId)));
    co_return overlayPendingActionWrites(projectId, read, state->queue->pendingWrites(), Clock::instance().today());
}

QCoro::Task<QList<ProjectActionItem>> ProjectActionItemsRepository::heldListForProject(QString projectId) {
    const StatePtr state = m_state;
    co_await awaitQueueLoad(state);
    co_return overlayPendingActionWrites(projectId, heldRecords(state, projectId, false).value_or(QList<ProjectActionItem>()),
                                         state->queue->pendingWrites(), Clock::instance().today());
}

bool ProjectActionItemsRepository::holdsListForProject(const QString& projectId) const {
    return heldRecords(m_state, projectId, false).has_value();
}

std::optional<QString> ProjectActionItemsRepository::heldListReason(const QString& projectId, bool photoLog) const {
    const auto held = m_state->heldLists.constFind(heldListKey(projectId, photoLog));
    if (held == m_state->heldLists.constEnd()) {
        return std::nullopt;
    }
    return *held;
}

QCoro::Task<QList<ProjectActionItem>> ProjectActionItemsRepository::listPhotoLogForProject(QString projectId,
                                                                                           int limit) {
    const StatePtr state = m_state;
    backend::TableQuery query = recordsTable(*state);
    query.select()
        .eq(QStringLiteral("project_id"), projectId)
        .orFilter(QStringLiteral("photo_urls.neq.{},tags.cs.{site-report}"))
        .notFilter(QStringLiteral("category"), QStringLiteral("in"),
                   QStringLiteral("(\"Site survey drawing\",\"Project drawing\",\"Snag drawing\")"))
        .order(QStringLiteral("created_at"), {.ascending = false, .nullsFirst = false})
        .limit(limit)
        .timeout(kListTimeout);
    Json fetched;
    std::exception_ptr failure;
    try {
        fetched = co_await query.execute();
    } catch (...) {
        failure = std::current_exception();
    }
    QList<ProjectActionItem> read;
    if (failure) {
        std::optional<QList<ProjectActionItem>> held;
        if (backend::gotNoAnswer(failure)) {
            held = heldRecords(state, projectId, true);
        }
        if (!held) {
            std::rethrow_exception(failure);
        }
        // A photo saved here meanwhile is listed under its local id, as the other lists list it.
        co_await awaitQueueLoad(state);
        read = photoLogPick(overlayPendingActionWrites(projectId, *held, state->queue->pendingWrites(), Clock::instance().today()),
                            limit);
        state->heldLists.insert(heldListKey(projectId, true), backend::userFacingFailureText(failure));
    } else {
        QList<Json> rows = co_await hydrateRows(state, std::move(fetched), false);
        read = readRows(std::move(rows), projectId);
        state->heldLists.remove(heldListKey(projectId, true));
    }
    QList<ProjectActionItem> items;
    for (ProjectActionItem& item : read) {
        if (belongsInPhotoLog(item)) {
            items.append(std::move(item));
        }
    }
    sortActionItems(items, Clock::instance().today());
    co_return items;
}

QCoro::Task<ProjectActionItem> ProjectActionItemsRepository::loadLatestForSync(ProjectActionItem item) {
    co_return co_await latestForSync(m_state, std::move(item));
}

QCoro::Task<ProjectActionItem> ProjectActionItemsRepository::create(ProjectActionItem item) {
    const std::optional<ProjectActionItem> saved = co_await saveCreate(m_state, std::move(item), true);
    co_return *saved;
}

QCoro::Task<ProjectActionItem> ProjectActionItemsRepository::update(ProjectActionItem item) {
    const std::optional<ProjectActionItem> saved = co_await saveUpdate(m_state, std::move(item), true);
    co_return *saved;
}

QCoro::Task<void> ProjectActionItemsRepository::createWithoutResponse(ProjectActionItem item) {
    co_await saveCreate(m_state, std::move(item), false);
}

QCoro::Task<void> ProjectActionItemsRepository::updateWithoutResponse(ProjectActionItem item) {
    co_await saveUpdate(m_state, std::move(item), false);
}

QCoro::Task<int> ProjectActionItemsRepository::flushPendingWrites(std::optional<QString> workspaceId,
                                                                  bool force) {
    const StatePtr state = m_state;
    OfflineActionQueue& queue = *state->queue;
    co_await queue.initialise();
    if (queue.isSyncing() || queue.pendingCount() == 0) {
        co_return 0;
    }
    if (!force) {
        // Awaited on its own: an await inside a short-circuit condition is miscompiled here.
        const bool route = co_await state->hasNetworkRoute(true);
        if (!route) {
            co_return 0;
        }
    }
    // A second pass may have begun while the route was being checked.
    if (queue.isSyncing()) {
        co_return 0;
    }
    queue.setSyncing(true);
    int sent = 0;
    std::exception_ptr unexpected;
    try {
        QList<PendingActionWrite> writes;
        for (const PendingActionWrite& write : queue.pendingWrites()) {
            if (!workspaceId || write.item.workspaceId == *workspaceId) {
                writes.append(write);
            }
        }
        std::stable_partition(writes.begin(), writes.end(),
                              [](const PendingActionWrite& write) { return !lastReplayRefused(write); });
        if (writes.size() > kWritesPerPass) {
            writes.resize(kWritesPerPass);
        }
        for (const PendingActionWrite& write : writes) {
            std::exception_ptr failure;
            try {
                co_await syncPendingWrite(state, write);
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                co_await queue.markFailed(write, actionWriteErrorText(failure));
                if (isTransientActionWriteError(failure)) {
                    break;
                }
                continue;
            }
            if (co_await queue.removeIfUnchanged(write)) {
                ++sent;
            }
        }
    } catch (...) {
        unexpected = std::current_exception();
    }
    queue.setSyncing(false);
    if (unexpected) {
        std::rethrow_exception(unexpected);
    }
    if (sent > 0) {
        state->notifyChanged();
    }
    co_return sent;
}

QCoro::Task<void>
ProjectActionItemsRepository::markClientSubmissionReviewed(QString recordId, QString projectId,
                                                           std::optional<DateTime> clientRespondedAt) {
    const StatePtr state = m_state;
    Json reviewed = Json::object();
    reviewed["client_submission_reviewed_at"] = Clock::instance().nowUtc().toUtcIsoString().toStdString();
    backend::TableQuery query = recordsTable(*state);
    query.update(std::move(reviewed))
        .eq(QStringLiteral("id"), recordId)
        .eq(QStringLiteral("project_id"), projectId)
        .timeout(kReviewMarkTimeout);
    if (clientRespondedAt) {
        query.eq(QStringLiteral("client_responded_at"), clientRespondedAt->toUtcIsoString());
    } else {
        query.is(QStringLiteral("client_responded_at"), nullptr);
    }
    co_await query.execute();
    state->notifyChanged();
}

QCoro::Task<QList<ProjectActionItem>>
ProjectActionItemsRepository::resolveMediaForExport(QList<ProjectActionItem> items) {
    const StatePtr state = m_state;
    bool anyReference = false;
    for (const ProjectActionItem& item : items) {
        anyReference = anyReference || holdsStoredReference(item.toDatabaseJson());
    }
    if (!anyReference) {
        co_return items;
    }
    state->mediaLoader().retry();
    std::vector<Completion<ProjectActionItem>> loads;
    loads.reserve(size_t(items.size()));
    for (const ProjectActionItem& item : items) {
        Completion<ProjectActionItem> loaded;
        detail::settleFrom(reloadWithMedia(state, item), loaded);
        loads.push_back(loaded);
    }
    QList<ProjectActionItem> resolved;
    resolved.reserve(items.size());
    for (const Completion<ProjectActionItem>& load : loads) {
        resolved.append(co_await load);
    }
    requireResolvedActionMedia(resolved);
    co_return resolved;
}

void ProjectActionItemsRepository::requireResolvedActionMedia(const QList<ProjectActionItem>& items) {
    for (const ProjectActionItem& item : items) {
        if (holdsStoredReference(item.toDatabaseJson())) {
            throw ActionStateError(
                QStringLiteral("Some photos are still loading. Retry photos before exporting this report."));
        }
    }
}

QCoro::Task<void> ProjectActionItemsRepository::deleteRecord(QString recordId) {
    const StatePtr state = m_state;
    co_await recordsTable(*state)
        .remove()
        .eq(QStringLiteral("id"), recordId)
        .timeout(kWriteTimeout)
        .execute();
    state->notifyChanged();
}

QCoro::Task<void> ProjectActionItemsRepository::deleteForProject(QString recordId, QString projectId) {
    const StatePtr state = m_state;
    co_await recordsTable(*state)
        .remove()
        .eq(QStringLiteral("id"), recordId)
        .eq(QStringLiteral("project_id"), projectId)
        .timeout(kWriteTimeout)
        .execute();
    state->notifyChanged();
}

QCoro::Task<void> ProjectActionItemsRepository::deleteRecordsForProject(QString projectId,
                                                                        QList<ProjectActionItem> items) {
    const StatePtr state = m_state;
    if (items.isEmpty()) {
        co_return;
    }
    QSet<QString> ids;
    for (const ProjectActionItem& item : items) {
        if (item.projectId != projectId) {
            throw std::invalid_argument("All records must belong to the selected project.");
        }
        ids.insert(item.id);
    }
    co_await awaitQueueLoad(state);
    for (const PendingActionWrite& write : state->queue->pendingWrites()) {
        if (ids.contains(write.item.id)) {
            throw ActionStateError(QStringLiteral("Sync pending edits before deleting these records."));
        }
    }
    QList<backend::FilterValue> values;
    for (const QString& id : ids) {
        values.append(backend::FilterValue(id));
    }
    const Json deleted = co_await recordsTable(*state)
                             .remove()
                             .eq(QStringLiteral("project_id"), projectId)
                             .in(QStringLiteral("id"), values)
                             .select(QStringLiteral("id"))
                             .timeout(kWriteTimeout)
                             .execute();
    state->notifyChanged();
    if (!deleted.is_array() || qsizetype(deleted.size()) < ids.size()) {
        throw ActionStateError(
            QStringLiteral("Some records were unavailable or deletion was not permitted."));
    }
}

void ProjectActionItemsRepository::retryMedia() {
    m_state->mediaLoader().retry();
    m_state->notifyMediaUnavailable(false);
    m_state->notifyChanged();
}

QString ProjectActionItemsRepository::storedReferenceFor(const QString& projectId,
                                                         const QString& dataUrl) const {
    return m_state->storedReferences.value(projectId + QLatin1Char(':') + dataUrl);
}

int ProjectActionItemsRepository::loadedPhotoCount() const {
    return int(m_state->photoCache.size());
}

} // namespace corvane::actions

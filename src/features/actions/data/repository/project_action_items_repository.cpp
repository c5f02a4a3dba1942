#include "features/actions/data/repository/project_action_items_repository.h"

#include "core/async/completion.h"
#include "core/backend/storage_bucket.h"
#include "core/backend/supabase_client.h"
#include "core/time/clock.h"
#include "features/actions/data/action_write_errors.h"
#include "features/actions/data/repository/action_list_order.h"
#include "features/actions/data/stored_media_loader.h"

#include <QHash>
#include <QSet>

#include <stdexcept>

#include <vector>

namespace corvane::actions {

struct ProjectActionItemsRepository::State {
    backend::SupabaseClient* client = nullptr;
    OfflineActionQueue* queue = nullptr;
    Callbacks callbacks;
    // project id + ":" + data URL -> the storage reference it was loaded from.
    QHash<QString, QString> storedReferences;
    // storage reference -> data URL; only grows.
    QHash<QString, QString> photoCache;
    std::unique_ptr<StoredMediaLoader> loader;

    StoredMediaLoader& mediaLoader();
    void notifyChanged() const {
        if (callbacks.changed) {
            callbacks.changed();
        }
    }
    void notifyMediaUnavailable(bool unavailable) const {
        if (callbacks.mediaUnavailable) {
            callbacks.mediaUnavailable(unavailable);
        }
    }
};

namespace {

using State = ProjectActionItemsRepository::State;
using StatePtr = std::shared_ptr<State>;

const QString kTable = QStringLiteral("project_action_items");
constexpr qsizetype kPrefixLength = sizeof(kProjectMediaReferencePrefix) - 1;

QString mediaPrefix() {
    return QString::fromLatin1(kProjectMediaReferencePrefix);
}

QCoro::Task<QByteArray> downloadProjectMedia(std::shared_ptr<backend::ClientCore> core, QString path) {
    const backend::StorageBucket bucket(core, QStringLiteral("project-media"));
    co_return co_await bucket.download(path);
}

QString mimeTypeForPath(const QString& path) {
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".png"))) {
        return QStringLiteral("image/png");
    }
    if (lower.endsWith(QLatin1String(".webp"))) {
        return QStringLiteral("image/webp");
    }
    return QStringLiteral("image/jpeg");
}

QCoro::Task<Json> hydrateStoredMedia(StatePtr state, Json value) {
    if (value.is_string()) {
        const QString text = json::toQString(value.get<std::string>());
        if (!text.startsWith(mediaPrefix())) {
            co_return value;
        }
        const auto cached = state->photoCache.constFind(text);
        if (cached != state->photoCache.constEnd()) {
            co_return json::fromText(*cached);
        }
        const QString path = text.mid(kPrefixLength);
        const std::optional<QByteArray> bytes = co_await state->mediaLoader().load(path);
        if (!bytes) {
            co_return value;
        }
        const QString dataUrl = QStringLiteral("data:") + mimeTypeForPath(path) + QStringLiteral(";base64,")
            + QString::fromLatin1(bytes->toBase64());
        state->photoCache.insert(text, dataUrl);
        state->storedReferences.insert(path.section(QLatin1Char('/'), 0, 0) + QLatin1Char(':') + dataUrl, text);
        co_return json::fromText(dataUrl);
    }
    if (value.is_array()) {
        std::vector<Completion<Json>> members;
        members.reserve(value.size());
        for (const Json& member : value) {
            Completion<Json> loaded;
            detail::settleFrom(hydrateStoredMedia(state, member), loaded);
            members.push_back(loaded);
        }
        Json result = Json::array();
        for (const Completion<Json>& member : members) {
            result.push_back(co_await member);
        }
        co_return result;
    }
    if (value.is_object()) {
        Json result = Json::object();
        for (auto entry = value.begin(); entry != value.end(); ++entry) {
            result[entry.key()] = co_await hydrateStoredMedia(state, entry.value());
        }
        co_return result;
    }
    co_return value;
}

QCoro::Task<Json> hydrateRow(StatePtr state, Json row) {
    Json loaded = co_await hydrateStoredMedia(state, std::move(row));
    state->notifyMediaUnavailable(!state->mediaLoader().failedPaths().isEmpty());
    co_return loaded;
}

QCoro::Task<QList<Json>> hydrateAll(StatePtr state, QList<Json> rows) {
    std::vector<Completion<Json>> loads;
    loads.reserve(size_t(rows.size()));
    for (const Json& row : rows) {
        Completion<Json> loaded;
        detail::settleFrom(hydrateRow(state, row), loaded);
        loads.push_back(loaded);
    }
    QList<Json> result;
    result.reserve(rows.size());
    for (const Completion<Json>& load : loads) {
        result.append(co_await load);
    }
    co_return result;
}

// The rows with their photos loaded. Unless `waitForAll`, gives up waiting after 150 ms and
// returns the rows as stored; the load goes on and announces itself once it has cached more.
QCoro::Task<QList<Json>> hydrateRows(StatePtr state, Json fetched, bool waitForAll) {
    QList<Json> rows;
    if (fetched.is_array()) {
        for (const Json& row : fetched) {
            if (row.is_object()) {
                rows.append(row);
            }
        }
    }
    const qsizetype cachedBefore = state->photoCache.size();
    Completion<QList<Json>> all;
    detail::settleFrom(hydrateAll(state, rows), all);
    if (waitForAll) {
        co_return co_await all;
    }
    if (!all.isSettled()) {
        Completion<void> gate;
        all.onSettled([gate]() { gate.setValue(); });
        const auto timer = Clock::instance().schedule(ProjectActionItemsRepository::kListPhotoWait,
                                                      [gate]() { gate.setValue(); });
        co_await gate;
    }
    if (all.isSettled() && !all.hasError()) {
        co_return all.get();
    }
    if (!all.isSettled()) {
        std::weak_ptr<State> weak = state;
        all.onSettled([weak, all, cachedBefore]() {
            const StatePtr alive = weak.lock();
            if (alive && !all.hasError() && alive->photoCache.size() > cachedBefore) {
                alive->notifyChanged();
            }
        });
    }
    co_return rows;
}

QList<ProjectActionItem> readRows(const QList<Json>& rows, const QString& projectId) {
    QList<ProjectActionItem> items;
    items.reserve(rows.size());
    for (const Json& row : rows) {
        ProjectActionItem item = ProjectActionItem::fromJson(row);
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

bool holdsStoredReference(const Json& value) {
    if (value.is_string()) {
        return json::toQString(value.get<std::string>()).startsWith(mediaPrefix());
    }
    if (value.is_array() || value.is_object()) {
        for (const Json& member : value) {
            if (holdsStoredReference(member)) {
                return true;
            }
        }
    }
    return false;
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

} // namespace

StoredMediaLoader& State::mediaLoader() {
    if (!loader) {
        std::shared_ptr<backend::ClientCore> core = client->core();
        loader = std::make_unique<StoredMediaLoader>(
            [core](QString path) { return downloadProjectMedia(core, std::move(path)); });
    }
    return *loader;
}

bool isStatementTimeoutError(std::exception_ptr error) {
    if (!error) {
        return false;
    }
    const QString text = actionWriteErrorText(error).toLower();
    return text.contains(QLatin1String("57014")) || text.contains(QLatin1String("statement timeout"));
}

const QString& ProjectActionItemsRepository::summaryColumns() {
    static const QString columns = QStringLiteral(
        "id,project_id,workspace_id,reference,source,category,title,owner_type,owner_name,owner_company,raised_by,"
        "raised_at,due_at,closed_at,status,priority,risk_allocation,linked_programme_task_id,linked_programme_activity,"
        "linked_commercial_reference,delay_days_claimed,delay_days_agreed,cost_impact,requires_client_response,"
        "client_status,client_comment,client_responder,client_signature,client_responded_at,"
        "client_submission_reviewed_at,tags,created_at,updated_at");
    return columns;
}

ProjectActionItemsRepository::ProjectActionItemsRepository(backend::SupabaseClient& client, OfflineActionQueue& queue,
                                                           Callbacks callbacks)
    : m_state(std::make_shared<State>()) {
    m_state->client = &client;
    m_state->queue = &queue;
    m_state->callbacks = std::move(callbacks);
}

ProjectActionItemsRepository::~ProjectActionItemsRepository() {
    // Loads still running keep the state; they must not call back into what built this repository.
    m_state->callbacks = {};
}

QCoro::Task<QList<ProjectActionItem>> ProjectActionItemsRepository::listForProject(QString projectId) {
    const StatePtr state = m_state;
    backend::TableQuery query = state->client->from(kTable);
    query.select().eq(QStringLiteral("project_id"), projectId).timeout(kListTimeout);
    const Json fetched = co_await selectRetryingStatementTimeout(query);
    const QList<Json> rows = co_await hydrateRows(state, fetched, false);
    co_return overlayPendingActionWrites(projectId, readRows(rows, projectId), state->queue->pendingWrites(),
                                         Clock::instance().today());
}

QCoro::Task<QList<ProjectActionItem>> ProjectActionItemsRepository::listSummariesForProject(QString projectId) {
    const StatePtr state = m_state;
    const Json fetched = co_await state->client->from(kTable)
                             .select(summaryColumns())
                             .eq(QStringLiteral("project_id"), projectId)
                             .execute();
    QList<Json> rows;
    if (fetched.is_array()) {
        for (const Json& row : fetched) {
            rows.append(row);
        }
    }
    co_return overlayPendingActionWrites(projectId, readRows(rows, projectId), state->queue->pendingWrites(),
                                         Clock::instance().today());
}

QCoro::Task<QList<ProjectActionItem>> ProjectActionItemsRepository::listPhotoLogForProject(QString projectId, int limit) {
    const StatePtr state = m_state;
    const Json fetched =
        co_await state->client->from(kTable)
            .select()
            .eq(QStringLiteral("project_id"), projectId)
            .orFilter(QStringLiteral("photo_urls.neq.{},tags.cs.{site-report}"))
            .notFilter(QStringLiteral("category"), QStringLiteral("in"),
                       QStringLiteral("(\"Site survey drawing\",\"Project drawing\",\"Snag drawing\")"))
            .order(QStringLiteral("created_at"), {.ascending = false, .nullsFirst = false})
            .limit(limit)
            .timeout(kListTimeout)
            .execute();
    const QList<Json> rows = co_await hydrateRows(state, fetched, false);
    QList<ProjectActionItem> items;
    for (ProjectActionItem& item : readRows(rows, projectId)) {
        if (belongsInPhotoLog(item)) {
            items.append(std::move(item));
        }
    }
    sortActionItems(items, Clock::instance().today());
    co_return items;
}

QCoro::Task<ProjectActionItem> ProjectActionItemsRepository::loadLatestForSync(ProjectActionItem item) {
    const StatePtr state = m_state;
    const Json row = co_await state->client->from(kTable)
                         .select()
                         .eq(QStringLiteral("id"), item.id)
                         .eq(QStringLiteral("project_id"), item.projectId)
                         .limit(1)
                         .maybeSingle()
                         .timeout(kLatestTimeout)
                         .execute();
    if (!row.is_object()) {
        throw ActionStateError(QStringLiteral(
            "The record is no longer available, or access has changed. Your draft remains saved on this device."));
    }
    const Json loaded = co_await hydrateRow(state, row);
    co_return ProjectActionItem::fromJson(loaded);
}

QCoro::Task<QList<ProjectActionItem>> ProjectActionItemsRepository::resolveMediaForExport(QList<ProjectActionItem> items) {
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
    co_await state->client->from(kTable).remove().eq(QStringLiteral("id"), recordId).timeout(kWriteTimeout).execute();
    state->notifyChanged();
}

QCoro::Task<void> ProjectActionItemsRepository::deleteForProject(QString recordId, QString projectId) {
    const StatePtr state = m_state;
    co_await state->client->from(kTable)
        .remove()
        .eq(QStringLiteral("id"), recordId)
        .eq(QStringLiteral("project_id"), projectId)
        .timeout(kWriteTimeout)
        .execute();
    state->notifyChanged();
}

QCoro::Task<void> ProjectActionItemsRepository::deleteRecordsForProject(QString projectId, QList<ProjectActionItem> items) {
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
    for (const PendingActionWrite& write : state->queue->pendingWrites()) {
        if (ids.contains(write.item.id)) {
            throw ActionStateError(QStringLiteral("Sync pending edits before deleting these records."));
        }
    }
    QList<backend::FilterValue> values;
    for (const QString& id : ids) {
        values.append(backend::FilterValue(id));
    }
    const Json deleted = co_await state->client->from(kTable)
                             .remove()
                             .eq(QStringLiteral("project_id"), projectId)
                             .in(QStringLiteral("id"), values)
                             .select(QStringLiteral("id"))
                             .timeout(kWriteTimeout)
                             .execute();
    state->notifyChanged();
    if (!deleted.is_array() || qsizetype(deleted.size()) < ids.size()) {
        throw ActionStateError(QStringLiteral("Some records were unavailable or deletion was not permitted."));
    }
}

void ProjectActionItemsRepository::retryMedia() {
    m_state->mediaLoader().retry();
    m_state->notifyMediaUnavailable(false);
    m_state->notifyChanged();
}

QString ProjectActionItemsRepository::storedReferenceFor(const QString& projectId, const QString& dataUrl) const {
    return m_state->storedReferences.value(projectId + QLatin1Char(':') + dataUrl);
}

int ProjectActionItemsRepository::loadedPhotoCount() const {
    return int(m_state->photoCache.size());
}

} // namespace corvane::actions

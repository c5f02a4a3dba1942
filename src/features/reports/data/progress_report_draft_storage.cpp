/*
 * Moves progress report drafts, held as JSON text, between callers and the shared project state of
 * a single kind, and reads the three last-reported values out of many drafts at once. Saving the
 * latest position runs through the other functions: it loads the draft, overwrites the three keys
 * and passes the result to the general save. The bulk read queries the table itself, fills gaps
 * from the device's copies and lays pending drafts on top, so its steps must stay in that order.
 */
#include "features/reports/data/progress_report_draft_storage.h"

#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/project_state/shared_project_state.h"
#include "core/storage/app_preferences.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <stdexcept>

namespace corvane::reports {

namespace {

using namespace std::chrono_literals;

constexpr SharedProjectState kDraftKind = SharedProjectState::ProgressDraft;
// Bounds the bulk snapshot query only; the single-draft load and the save do not use it.
constexpr auto kSnapshotReadLimit = 5s;
// The carry-over in the save walks this list, but the bulk query and the snapshot writer spell the
// same keys out by hand, so a renamed key has to change in all three places.
constexpr std::array<const char*, 3> kSnapshotKeys{"lastReportedPlannedProgress", "lastReportedActualProgress",
                                                   "lastReportedAt"};

QString draftCacheKey(const QString& projectId) {
    return sharedProjectStateLocalKey(kDraftKind, projectId);
}

// An object document, or none for blank, malformed or non-object text.
std::optional<Json> draftObject(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    // The tolerant parse marks bad text as discarded instead of throwing, so a damaged cached copy
    // counts as no draft.
    const Json parsed = json::tryParse(text->toUtf8());
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

// Keeps the first appearance and the order: "a", "b", "a" becomes "a", "b".
QStringList withoutRepeats(const QStringList& ids) {
    QStringList kept;
    QSet<QString> seen;
    for (const QString& id : ids) {
        if (!seen.contains(id)) {
            seen.insert(id);
            kept.append(id);
        }
    }
    return kept;
}

} // namespace

std::optional<QString> readCachedProgressReportDraftJson(const QString& projectId) {
    return readAppSetting(draftCacheKey(projectId));
}

// The id is taken by value because a coroutine may outlive the caller's argument while it is
// suspended.
QCoro::Task<std::optional<QString>> loadProgressReportDraftJson(QString projectId) {
    co_return co_await loadSharedProjectState(kDraftKind, projectId);
}

QCoro::Task<void> saveProgressReportDraftJson(QString projectId, QString document) {
    const Json decoded = json::parse(document);
    if (!decoded.is_object()) {
        throw std::runtime_error("a progress report draft must be a JSON object");
    }
    Json draft = decoded;
    // The carry-over reads the device's cached copy, so it adds no backend request to a save. It
    // goes by presence, not value: a key the new document holds as null stays null.
    if (const std::optional<Json> cached = draftObject(readCachedProgressReportDraftJson(projectId))) {
        for (const char* key : kSnapshotKeys) {
            if (!draft.contains(key) && cached->contains(key)) {
                draft[key] = (*cached)[key];
            }
        }
    }
    const QString text = json::dump(draft);
    co_await saveSharedProjectState(kDraftKind, projectId, text);
}

QCoro::Task<QHash<QString, ProgressReportSnapshot>> loadProgressReportSnapshots(QStringList projectIds) {
    const QStringList requested = withoutRepeats(projectIds);
    QHash<QString, ProgressReportSnapshot> snapshots;
    if (requested.isEmpty()) {
        co_return snapshots;
    }

    // Holds each project the backend returned a row for, even when that row yields no snapshot.
    // Such a project must not fall back to the cache, or an outdated local position would appear
    // for it.
    QSet<QString> answered;
    try {
        QList<backend::FilterValue> ids;
        for (const QString& id : requested) {
            ids.append(id);
        }
        const SharedProjectStateInfo& info = sharedProjectStateInfo(kDraftKind);
        backend::TableQuery query = backend::supabase().from(info.table);
        // The arrows pick single members out of the stored JSON on the server, so whole drafts are
        // not transferred; the word before each colon is the alias read back below.
        query
            .select(QStringLiteral("project_id,planned:draft_json->lastReportedPlannedProgress,"
                                   "actual:draft_json->lastReportedActualProgress,reported:draft_json->lastReportedAt"))
            .in(QStringLiteral("project_id"), ids)
            .timeout(kSnapshotReadLimit);
        const Json rows = co_await query.execute();
        for (const Json& row : json::array(rows)) {
            const QString projectId = json::text(json::member(row, "project_id")).value_or(QString());
            answered.insert(projectId);
            // Rebuilds the aliased columns under the draft's own key names, so backend rows,
            // cached copies and pending drafts all go through the same snapshot parser.
            Json document = Json::object();
            document["lastReportedPlannedProgress"] = json::member(row, "planned");
            document["lastReportedActualProgress"] = json::member(row, "actual");
            document["lastReportedAt"] = json::member(row, "reported");
            if (const auto snapshot = progressReportSnapshotFromJson(json::dump(document))) {
                snapshots.insert(projectId, *snapshot);
            }
        }
    } catch (const std::exception&) {
        // Unreachable, slow or missing table: the device's copies stand in below.
    }

    for (const QString& id : requested) {
        if (answered.contains(id)) {
            continue;
        }
        if (const auto snapshot = progressReportSnapshotFromJson(readCachedProgressReportDraftJson(id))) {
            snapshots.insert(id, *snapshot);
        }
    }
    // Runs last because inserting replaces an earlier entry. A pending draft without a snapshot
    // leaves the backend's or the cache's entry in place.
    for (const QString& id : requested) {
        if (const auto snapshot = progressReportSnapshotFromJson(pendingProjectStateValue(kDraftKind, id))) {
            snapshots.insert(id, *snapshot);
        }
    }
    co_return snapshots;
}

QCoro::Task<void> saveLatestProgressReportSnapshot(QString projectId, int plannedProgress, int actualProgress,
                                                   DateTime reportedDate) {
    const std::optional<QString> loaded = co_await loadProgressReportDraftJson(projectId);
    // A missing, malformed or non-object draft starts from an empty object, so the position is
    // still written.
    Json draft = draftObject(loaded).value_or(Json::object());
    // Percentages are held within 0 to 100: 120 is stored as 100 and -5 as 0.
    draft["lastReportedPlannedProgress"] = std::clamp(plannedProgress, 0, 100);
    draft["lastReportedActualProgress"] = std::clamp(actualProgress, 0, 100);
    draft["lastReportedAt"] = reportedDate.toUtcIsoString().toStdString();
    const QString text = json::dump(draft);
    // All three keys are set by now, so the carry-over in the save finds nothing to fill in and
    // cannot bring back older values.
    co_await saveProgressReportDraftJson(projectId, text);
}

} // namespace corvane::reports

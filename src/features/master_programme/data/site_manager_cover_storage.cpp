/*
 * Keeps site-manager cover in two places, the backend table and a device copy, with a list of
 * projects whose last save is still owed to the backend. Loads and saves both enter through the
 * workspace's store chain, first retry the owed projects and then read the merged cover. A save
 * goes on to write the device copy, mark the project as waiting, write the backend and clear the
 * mark. The steps share the two device keys and read them again after awaits, so they count on not
 * being interleaved for one workspace.
 */
#include "features/master_programme/data/site_manager_cover_storage.h"

#include "core/async/timeout.h"
#include "core/backend/table_query.h"
#include "core/time/calendar.h"
#include "features/team_sheet/data/master_programme_store_shared.h"

#include <QLoggingCategory>
#include <QStringList>

#include <optional>

namespace corvane::master_programme {

namespace {

Q_LOGGING_CATEGORY(lcSiteManagerCover, "corvane.programme.siteManagerCover")

using team_sheet::detail::kMasterProgrammeReadLimit;

SiteManagerCoverByProject deviceCover(const QString& workspaceId) {
    SiteManagerCoverByProject cover;
    const Json stored = team_sheet::detail::storedDeviceJson(siteManagerCoverLocalKey(workspaceId));
    // Missing or malformed device text ends here as no cover. The outer value has to be an object
    // keyed by project id, the shape deviceCoverJson writes.
    if (!stored.is_object()) {
        return cover;
    }
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        cover.insert(QString::fromStdString(it.key()),
                     team_sheet::detail::periodsFromJsonList<SiteManagerCoverPeriod>(it.value()));
    }
    return cover;
}

Json deviceCoverJson(const SiteManagerCoverByProject& cover) {
    Json out = Json::object();
    for (auto it = cover.cbegin(); it != cover.cend(); ++it) {
        Json list = Json::array();
        for (const SiteManagerCoverPeriod& period : it.value()) {
            list.push_back(period.toJson());
        }
        out[it.key().toStdString()] = std::move(list);
    }
    return out;
}

QStringList pendingProjects(const QString& workspaceId) {
    return json::textList(team_sheet::detail::storedDeviceJson(siteManagerCoverPendingKey(workspaceId)));
}

QCoro::Task<void> storePendingProjects(QString workspaceId, QStringList projectIds) {
    Json list = Json::array();
    for (const QString& id : projectIds) {
        list.push_back(id.toStdString());
    }
    const QString key = siteManagerCoverPendingKey(workspaceId);
    // With nothing waiting, the list is passed on with keep false instead of being stored as an
    // empty list.
    const bool keep = !projectIds.isEmpty();
    co_await team_sheet::detail::storeDeviceJson(key, std::move(list), keep);
}

// The backend's rows grouped by project; throws when the table cannot be read.
QCoro::Task<SiteManagerCoverByProject> backendCover(QString workspaceId) {
    const auto core = team_sheet::detail::masterProgrammeBackend();
    if (!core) {
        throw std::runtime_error("no backend client");
    }
    backend::TableQuery query(core, QStringLiteral("project_site_manager_cover"));
    query.select(QStringLiteral("project_id,manager_name,start_date,end_date"))
        .eq(QStringLiteral("workspace_id"), workspaceId)
        .timeout(kMasterProgrammeReadLimit);
    const Json rows = co_await query.execute();
    SiteManagerCoverByProject cover;
    // An answer that is not a list gives empty cover rather than an error, and loadCoverInTurn
    // then uses the device copy.
    if (!rows.is_array()) {
        co_return cover;
    }
    for (const Json& row : rows) {
        // The column names are mapped to the keys that SiteManagerCoverPeriod::fromJson reads, so
        // backend rows and device entries share one parser.
        const Json asPeriod{{"managerName", json::member(row, "manager_name")},
                            {"startDate", json::member(row, "start_date")},
                            {"endDate", json::member(row, "end_date")}};
        const std::optional<QString> projectId = json::trimmedText(json::member(row, "project_id"));
        const auto period = SiteManagerCoverPeriod::fromJson(asPeriod);
        // A row without a project id or with an unusable period is dropped alone; the other rows
        // still count.
        if (projectId && period) {
            cover[*projectId].append(*period);
        }
    }
    co_return cover;
}

// Replaces the project's rows in one transaction; throws when the backend refuses or is away.
QCoro::Task<void> writeBackendCover(QString workspaceId, QString projectId,
                                    QList<SiteManagerCoverPeriod> periods,
                                    std::optional<std::chrono::milliseconds> limit) {
    const auto core = team_sheet::detail::masterProgrammeBackend();
    if (!core) {
        throw std::runtime_error("no backend client");
    }
    // No periods means an empty array is sent, not that the call is skipped. That is how removing
    // a project's cover reaches the backend.
    Json rows = Json::array();
    for (const SiteManagerCoverPeriod& period : periods) {
        rows.push_back(Json{{"manager_name", period.managerName.toStdString()},
                            {"start_date", calendar::isoDate(period.startDate).toStdString()},
                            {"end_date", calendar::isoDate(period.endDate).toStdString()}});
    }
    backend::TableQuery call(core, QStringLiteral("replace_project_site_manager_cover"),
                             backend::TableQuery::Kind::Procedure);
    Json arguments{{"p_workspace_id", workspaceId.toStdString()},
                   {"p_project_id", projectId.toStdString()},
                   {"p_periods", std::move(rows)}};
    call.insert(std::move(arguments));
    if (limit) {
        call.timeout(*limit);
    }
    co_await call.execute();
}

// Writes every project that still waits from the device copy; the ones that land stop waiting.
QCoro::Task<void> retryPendingCover(QString workspaceId, std::optional<std::chrono::milliseconds> limit) {
    const QStringList waiting = pendingProjects(workspaceId);
    if (waiting.isEmpty()) {
        co_return;
    }
    const SiteManagerCoverByProject device = deviceCover(workspaceId);
    QStringList stillWaiting;
    for (const QString& projectId : waiting) {
        try {
            // A waiting project with no device entry yields an empty list here, which sends its
            // removal to the backend.
            const QList<SiteManagerCoverPeriod> periods = device.value(projectId);
            co_await writeBackendCover(workspaceId, projectId, periods, limit);
        } catch (const std::exception& failure) {
            // A permanent refusal takes the project off the waiting list, since repeating it would
            // fail on every load and save. Other failures keep it waiting, and one project's
            // failure does not stop the rest.
            if (team_sheet::detail::refusedForGood(failure)) {
                qCWarning(lcSiteManagerCover) << "cover of" << projectId << "refused:" << failure.what();
            } else {
                qCDebug(lcSiteManagerCover) << "cover of" << projectId << "still waits:" << failure.what();
                stillWaiting.append(projectId);
            }
        }
    }
    co_await storePendingProjects(workspaceId, stillWaiting);
}

// Merges backend and device cover without writing anything. The caller retries waiting projects
// first, so those that landed are already in the backend's answer and no longer in the pending
// list read below.
QCoro::Task<SiteManagerCoverByProject> loadCoverInTurn(QString workspaceId) {
    const SiteManagerCoverByProject device = deviceCover(workspaceId);
    SiteManagerCoverByProject cover;
    try {
        cover = co_await backendCover(workspaceId);
    } catch (const std::exception& failure) {
        qCDebug(lcSiteManagerCover) << "cover table not read:" << failure.what();
        co_return device;
    }
    // Also false when the rows were all dropped or the answer was not a list; an answer without
    // one usable period never replaces the device copy.
    const bool anyPeriod =
        std::any_of(cover.cbegin(), cover.cend(), [](const auto& list) { return !list.isEmpty(); });
    if (!anyPeriod) {
        co_return device;
    }
    // What the backend has not been given yet is newer than what it answered.
    for (const QString& projectId : pendingProjects(workspaceId)) {
        // With backend cover for A and B, both waiting, and a device entry for A only, A shows the
        // device periods and B disappears, because its missing entry is a removal not yet sent.
        if (device.contains(projectId)) {
            cover.insert(projectId, device.value(projectId));
        } else {
            cover.remove(projectId);
        }
    }
    co_return cover;
}

// The result leaves through the shared pointer because the chain runs tasks that return nothing.
// The retry comes before the read so that the read can see what it wrote.
QCoro::Task<void> loadCoverInChain(QString workspaceId, std::shared_ptr<SiteManagerCoverByProject> result) {
    const std::optional<std::chrono::milliseconds> limit = kMasterProgrammeReadLimit;
    co_await retryPendingCover(workspaceId, limit);
    *result = co_await loadCoverInTurn(workspaceId);
}

QCoro::Task<void> saveCoverInChain(QList<SiteManagerCoverPeriod> periods, QString projectId,
                                   QString workspaceId) {
    // Writes made during a save get no time limit from here, unlike those a load retries; the
    // table read inside loadCoverInTurn keeps its own limit.
    const std::optional<std::chrono::milliseconds> noLimit;
    co_await retryPendingCover(workspaceId, noLimit);
    // The edit is laid over the merged cover, not the old device copy, so the device also picks up
    // the other projects' backend rows.
    SiteManagerCoverByProject cover = co_await loadCoverInTurn(workspaceId);
    if (periods.isEmpty()) {
        cover.remove(projectId);
    } else {
        cover.insert(projectId, periods);
    }
    const QString key = siteManagerCoverLocalKey(workspaceId);
    Json deviceJson = deviceCoverJson(cover);
    const bool keep = !cover.isEmpty();
    co_await team_sheet::detail::storeDeviceJson(key, std::move(deviceJson), keep);

    QStringList waiting = pendingProjects(workspaceId);
    if (!waiting.contains(projectId)) {
        waiting.append(projectId);
    }
    // Marked as waiting before the backend call, so if the app stops during that call the next
    // load or save still sends the edit.
    co_await storePendingProjects(workspaceId, waiting);
    // The outcome is carried out of the handler in a flag because C++ does not allow co_await
    // inside a catch block.
    bool settled = true;
    try {
        co_await writeBackendCover(workspaceId, projectId, periods, noLimit);
    } catch (const std::exception& failure) {
        settled = team_sheet::detail::refusedForGood(failure);
        // Unless refused for good, the device copy holds the edit and the next load or save writes it.
        qCWarning(lcSiteManagerCover)
            << "cover of" << projectId << (settled ? "refused:" : "kept on the device:") << failure.what();
    }
    if (settled) {
        waiting.removeAll(projectId);
        co_await storePendingProjects(workspaceId, waiting);
    }
}

} // namespace

QString siteManagerCoverLocalKey(const QString& workspaceId) {
    // Stored data is found by this exact text; changing the prefix here or in the pending key
    // leaves existing cover or waiting ids unread.
    return QStringLiteral("corvane.masterProgramme.siteManagerCover.v1.") + workspaceId;
}

QString siteManagerCoverPendingKey(const QString& workspaceId) {
    return QStringLiteral("corvane.masterProgramme.siteManagerCover.v1.pending.") + workspaceId;
}

QCoro::Task<SiteManagerCoverByProject> loadSiteManagerCoverPeriods(QString workspaceId) {
    auto result = std::make_shared<SiteManagerCoverByProject>();
    try {
        // The lambda is not a coroutine itself. It passes its captures by value into
        // loadCoverInChain, whose frame owns them, so the task does not depend on the lambda
        // staying alive.
        std::function<QCoro::Task<void>()> load = [workspaceId, result]() {
            return loadCoverInChain(workspaceId, result);
        };
        QCoro::Task<void> turn = team_sheet::detail::workspaceStoreChain(workspaceId).run(std::move(load));
        co_await turn;
    } catch (const std::exception& failure) {
        qCWarning(lcSiteManagerCover) << "cover not loaded:" << failure.what();
        co_return deviceCover(workspaceId);
    }
    co_return SiteManagerCoverByProject(*result);
}

QCoro::Task<void> saveSiteManagerCoverPeriods(QList<SiteManagerCoverPeriod> periods, QString projectId,
                                              QString workspaceId) {
    std::function<QCoro::Task<void>()> save = [periods, projectId, workspaceId]() {
        return saveCoverInChain(periods, projectId, workspaceId);
    };
    QCoro::Task<void> turn = team_sheet::detail::workspaceStoreChain(workspaceId).run(std::move(save));
    co_await turn;
}

} // namespace corvane::master_programme

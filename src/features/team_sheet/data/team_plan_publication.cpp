/*
 * Reads the publication row of one week and workspace through a family of providers, and publishes
 * a week through a backend procedure. Each build shares a busy flag between its fetch and its
 * pulse listener: the flag starts true, the fetch clears it when it ends, and a pulse asks for a
 * new read only once it is clear. Publishing does not invalidate the provider here, so a row
 * already read stays until a later pulse or another invalidation.
 */
#include "features/team_sheet/data/team_plan_publication.h"

#include "core/backend/supabase_client.h"
#include "core/backend/table_query.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"

#include <chrono>
#include <memory>
#include <stdexcept>

namespace corvane::team_sheet {

namespace {

constexpr auto kTeamPlanPublicationReadLimit = std::chrono::seconds(5);

// Clearing in the destructor covers each way out of the fetch: the early return for an empty
// workspace id, a finished read and a thrown error. Were the flag left set after a failure, pulses
// would no longer start another read.
struct TeamPlanPublicationFetchDone {
    std::shared_ptr<bool> busy;
    ~TeamPlanPublicationFetchDone() { *busy = false; }
};

std::shared_ptr<backend::ClientCore> teamPlanBackend() {
    if (!backend::hasSupabase()) {
        throw std::runtime_error("no backend client");
    }
    return backend::supabase().core();
}

QCoro::Task<std::optional<Json>> fetchTeamPlanPublication(TeamPlanWeekOfWorkspace week, std::shared_ptr<bool> busy) {
    const TeamPlanPublicationFetchDone done{busy};
    const auto& [weekKey, workspaceId] = week;
    if (workspaceId.isEmpty()) {
        co_return std::nullopt;
    }
    backend::TableQuery query(teamPlanBackend(), QStringLiteral("team_plan_publications"));
    query.select(QStringLiteral("revision,published_at"))
        .eq(QStringLiteral("workspace_id"), workspaceId)
        .eq(QStringLiteral("week_start"), weekKey)
        .maybeSingle()
        .timeout(kTeamPlanPublicationReadLimit);
    const Json row = co_await query.execute();
    co_return row.is_object() ? std::optional<Json>(row) : std::nullopt;
}

} // namespace

const Family<AsyncProvider<std::optional<Json>>, TeamPlanWeekOfWorkspace> teamPlanPublicationProvider(
    [](Ref ref, TeamPlanWeekOfWorkspace week) {
        // A new flag for each build, so a fetch left over from an earlier build clears only its
        // own flag and cannot make the current read look finished.
        auto busy = std::make_shared<bool>(true);
        ref.listen(backgroundSyncPulseProvider, [ref, busy](const int&) {
            if (!*busy && ref.isAlive()) {
                ref.invalidateSelf();
            }
        });
        return fetchTeamPlanPublication(std::move(week), busy);
    },
    {.name = QStringLiteral("teamPlanPublicationProvider")});

QCoro::Task<TeamPlanPublishResult> publishTeamPlan(QString workspaceId, QString weekKey) {
    backend::TableQuery call(teamPlanBackend(), QStringLiteral("publish_team_plan"), backend::TableQuery::Kind::Procedure);
    Json arguments{{"p_workspace_id", workspaceId.toStdString()}, {"p_week_start", weekKey.toStdString()}};
    call.insert(std::move(arguments));
    const Json answer = co_await call.execute();
    TeamPlanPublishResult result;
    const Json& published = json::member(answer, "published");
    // A value that is not a boolean counts as not published, and below a count that is not an
    // integer becomes 0.
    result.published = published.is_boolean() && published.get<bool>();
    const Json& notified = json::member(answer, "notified");
    result.notified = notified.is_number_integer() ? notified.get<int>() : 0;
    co_return result;
}

} // namespace corvane::team_sheet

/*
 * Joins a realtime channel filtered to one workspace's rows and turns both row changes and
 * completed joins into the same callback without arguments, so the listener has to reload instead
 * of applying a payload. The constructor registers the change handler before it subscribes, and
 * the destructor unsubscribes if the channel still exists.
 */
#include "features/team_sheet/data/team_sheet_watch.h"

#include "core/backend/realtime_client.h"
#include "core/backend/supabase_client.h"
#include "features/team_sheet/data/team_sheet_storage_shared.h"

#include <QPointer>

namespace corvane::team_sheet {

namespace {

// Each watch joins a channel of its own, so closing one view's watch leaves the others joined.
int nextTeamSheetWatchNumber() {
    static int number = 0;
    return ++number;
}

} // namespace

struct TeamSheetStateWatch::Subscription {
    // Turns null when the channel object is deleted elsewhere, which lets the destructor skip it.
    QPointer<backend::RealtimeChannel> channel;
};

TeamSheetStateWatch::TeamSheetStateWatch(QString workspaceId, std::function<void()> changed)
    : m_subscription(std::make_unique<Subscription>()) {
    // The channel pointer stays null on this path, so destruction has nothing to unsubscribe.
    if (!backend::hasSupabase() || workspaceId.isEmpty()) {
        return;
    }
    const QString table(kTeamSheetTable);
    // The first watch in the process, on workspace "w1", gets a name ending in "-w1-1"; a second
    // gets "-w1-2".
    const QString name = QStringLiteral("%1-%2-%3").arg(table, workspaceId).arg(nextTeamSheetWatchNumber());
    backend::RealtimeChannel* channel = backend::supabase().realtime().channel(name);
    m_subscription->channel = channel;
    channel->onPostgresChanges(backend::PostgresChangeEvent::All, QStringLiteral("public"), table,
                               QStringLiteral("workspace_id=eq.") + workspaceId,
                               [changed](const backend::PostgresChange&) { changed(); });
    channel->subscribe([changed](backend::ChannelStatus status, const QString&) {
        if (status == backend::ChannelStatus::Subscribed) {
            changed();
        }
    });
}

TeamSheetStateWatch::~TeamSheetStateWatch() {
    if (m_subscription->channel) {
        m_subscription->channel->unsubscribe();
    }
}

std::unique_ptr<TeamSheetStateWatch> watchTeamSheetState(QString workspaceId, std::function<void()> changed) {
    return std::make_unique<TeamSheetStateWatch>(std::move(workspaceId), std::move(changed));
}

} // namespace corvane::team_sheet

#pragma once

// Follows a workspace's team plan row on the backend, so every open view reloads when anyone saves.

#include <QString>

#include <functional>
#include <memory>

namespace corvane::team_sheet {

// Calls `changed` once each time the subscription is joined (also after a dropped connection, as
// changes made meanwhile are not replayed) and once per change of the row, this device's included.
// Stops when destroyed. Without a backend client it never calls.
class TeamSheetStateWatch {
public:
    TeamSheetStateWatch(QString workspaceId, std::function<void()> changed);
    ~TeamSheetStateWatch();
    TeamSheetStateWatch(const TeamSheetStateWatch&) = delete;
    TeamSheetStateWatch& operator=(const TeamSheetStateWatch&) = delete;

private:
    struct Subscription;
    std::unique_ptr<Subscription> m_subscription;
};

std::unique_ptr<TeamSheetStateWatch> watchTeamSheetState(QString workspaceId, std::function<void()> changed);

} // namespace corvane::team_sheet

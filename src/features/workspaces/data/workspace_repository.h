#pragma once

#include "features/workspaces/domain/workspace.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::workspaces {

// Chooses the workspace the application works in from the signed-in user's memberships. The
// client must outlive the repository.
class WorkspaceRepository {
public:
    static constexpr std::chrono::seconds kTimeout{10};

    explicit WorkspaceRepository(backend::SupabaseClient& client);

    // For the session's user (none without a session, and nothing is queried).
    QCoro::Task<std::optional<Workspace>> activeWorkspace() const;
    // For `userId`: memberships newest first, removed ones skipped; with several, the first whose
    // workspace has a readable live project, else the newest. None without a usable membership.
    // The whole choice fails with TimeoutError after 10 s; query errors are passed on.
    //
    // Fails with WorkspaceAccessEnded, which no retry mends, when the workspace this user last
    // worked in on this device no longer lets them in (removed or suspended), or the choice falls
    // on a membership that is not active (its workspace is hidden from them). A workspace picked
    // with chooseWorkspaceAfterEndedAccess is the choice while its membership stays active.
    //
    // Each choice is kept on the device for the user; when the backend cannot be reached (no
    // answer, or none within the limit) that copy is returned instead, and the error only when
    // there is none.
    QCoro::Task<std::optional<Workspace>> activeWorkspaceFor(std::optional<QString> userId) const;

private:
    backend::SupabaseClient* m_client;
};

// The user's answer to WorkspaceAccessEnded: `workspace`, one they are still active in, is the
// one they work in from now on (kept on the device); invalidate the active workspace after it.
QCoro::Task<void> chooseWorkspaceAfterEndedAccess(QString userId, Workspace workspace);

} // namespace corvane::workspaces

#pragma once

#include "features/workspaces/domain/workspace.h"

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane::workspaces {

// Whether a membership's status lets its member into the workspace: "active", blank or none
// (spaces and case aside), as the backend's rules read it. Every other status ("removed",
// "suspended", ...) keeps the workspace's rows hidden from the member.
bool membershipStatusIsActive(const std::optional<QString>& status);

enum class EndedAccessKind { Removed, Suspended };

// The workspace the signed-in user was working in, or would be given, no longer lets them in.
// Retrying cannot help: the member is told, and chooses another workspace or signs out.
class WorkspaceAccessEnded : public std::runtime_error {
public:
    WorkspaceAccessEnded(QString workspaceId, std::optional<QString> workspaceName, EndedAccessKind kind,
                         QList<Workspace> otherWorkspaces);

    const QString& workspaceId() const { return m_workspaceId; }
    // None when this device never saw the name (the workspace row is hidden from the member now).
    const std::optional<QString>& workspaceName() const { return m_workspaceName; }
    EndedAccessKind kind() const { return m_kind; }
    // The workspaces the user is still an active member of, newest membership first.
    const QList<Workspace>& otherWorkspaces() const { return m_others; }

    // "Your access to Fenwick Lane Builders Ltd has ended." / "... is suspended." ("this company"
    // without a name), then what the user can do.
    QString title() const;
    QString advice() const;

private:
    QString m_workspaceId;
    std::optional<QString> m_workspaceName;
    EndedAccessKind m_kind;
    QList<Workspace> m_others;
};

} // namespace corvane::workspaces

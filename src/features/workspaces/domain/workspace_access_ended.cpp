/*
 * Decides whether a membership status grants access, and words the message for a member whose
 * access has ended. The exception keeps the workspace, the kind of ending and the alternatives;
 * title and advice build their sentences from these on each call.
 */
#include "features/workspaces/domain/workspace_access_ended.h"

namespace corvane::workspaces {

bool membershipStatusIsActive(const std::optional<QString>& status) {
    // No status becomes an empty string, so it takes the same path as a blank one: " Active "
    // turns into "active" and passes, "suspended" does not.
    const QString normal = status.value_or(QString()).trimmed().toLower();
    return normal.isEmpty() || normal == QLatin1String("active");
}

WorkspaceAccessEnded::WorkspaceAccessEnded(QString workspaceId, std::optional<QString> workspaceName,
                                           EndedAccessKind kind, QList<Workspace> otherWorkspaces)
    : std::runtime_error("Access to the workspace has ended"),
      m_workspaceId(std::move(workspaceId)),
      m_workspaceName(std::move(workspaceName)),
      m_kind(kind),
      m_others(std::move(otherWorkspaces)) {}

QString WorkspaceAccessEnded::title() const {
    // A name of spaces alone counts as no name, otherwise the sentence would have a gap in it.
    const QString name =
        m_workspaceName && !m_workspaceName->trimmed().isEmpty() ? m_workspaceName->trimmed() : QStringLiteral("this company");
    return m_kind == EndedAccessKind::Suspended ? QStringLiteral("Your access to %1 is suspended.").arg(name)
                                                : QStringLiteral("Your access to %1 has ended.").arg(name);
}

QString WorkspaceAccessEnded::advice() const {
    const QString restore = m_kind == EndedAccessKind::Suspended
                                ? QStringLiteral("A company admin there can restore it.")
                                : QStringLiteral("A company admin there can invite you again.");
    // Both endings start with a space because they are joined straight onto the first sentence.
    return restore + (m_others.isEmpty() ? QStringLiteral(" You can sign out.")
                                         : QStringLiteral(" You can open another workspace you belong to, or sign out."));
}

} // namespace corvane::workspaces

#pragma once

#include "features/permissions/domain/workspace_invitation.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/team_access/presentation/team_access_rules.h"
#include "features/workspaces/domain/workspace.h"

#include "core/state/async_value.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class PageNavigator;
class ProviderContainer;
}

namespace corvane::team_access {

// "Team Access" (route "/team-access"): a contractor company's admins and approved managers
// invite people, see, edit and remove members and see and cancel invitations of the active
// workspace. While the invite form holds anything it holds the background sync back. The lists
// load when the page opens, after each of its own changes and on a manual refresh made while the
// page is the current route and no dialog covers it. `container` must outlive the page.
class TeamAccessPage : public QWidget {
    Q_OBJECT

public:
    struct Options {
        // Whether the page's route is the current one (the app shell asks its router); none: always.
        std::function<bool()> isCurrentRoute;
    };

    // `router` (may be none) takes the portal shell's navigation, back to "/dashboard".
    TeamAccessPage(ProviderContainer& container, PageNavigator* router, Options options = {}, QWidget* parent = nullptr);
    ~TeamAccessPage() override;

    // What the draft guard reports: an invitation being sent, text in an invite field, a ticked
    // function.
    bool hasUnsavedWork() const;
    // The text of the message shown last (empty before any).
    QString lastMessage() const;

private:
    using WorkspaceState = AsyncValue<std::optional<workspaces::Workspace>>;
    using MemberState = AsyncValue<std::optional<WorkspaceMember>>;
    using MembersState = AsyncValue<QList<WorkspaceMember>>;
    using InvitationsState = AsyncValue<QList<permissions::WorkspaceInvitation>>;

    void render();
    void showStatePanel(QWidget* panel);
    void buildBody();
    QWidget* buildOverviewPanel();
    QWidget* buildInvitePanel();
    QWidget* buildMembersPanel();
    QWidget* buildInvitationsPanel();
    void watchLists(const QString& workspaceId);
    void renderMembers();
    void renderInvitations();
    void updateMembersCount();
    QWidget* memberRow(const WorkspaceMember& member);
    QWidget* invitationRow(const permissions::WorkspaceInvitation& invitation);
    void onManualRefresh();
    void dropLists(bool members, bool invitations);
    void showMessage(const QString& text);
    void setInviting(bool inviting);
    // Empties the four invite fields and the ticked functions; the chosen company role stays.
    void clearInviteForm();
    const WorkspaceMember* signedInMember() const;
    std::optional<QString> workspaceId() const;

    QCoro::Task<void> createInvite();
    QCoro::Task<void> editMember(WorkspaceMember member);
    QCoro::Task<void> removeMember(WorkspaceMember member);
    QCoro::Task<void> cancelInvite(QString invitationId);
    QCoro::Task<bool> confirmRemoval(WorkspaceMember member);

    ProviderContainer& m_container;
    QPointer<PageNavigator> m_router;
    Options m_options;

    WorkspaceState m_workspace;
    MemberState m_member;
    MembersState m_members;
    InvitationsState m_invitations;
    std::optional<QString> m_listsWorkspaceId;
    QPointer<QObject> m_membersWatch;
    QPointer<QObject> m_invitationsWatch;

    TeamSpecialisms m_inviteSpecialisms;
    bool m_inviting = false;

    QVBoxLayout* m_content = nullptr;
    QPointer<QWidget> m_statePanel;
    QWidget* m_body = nullptr;
    QLabel* m_rolePill = nullptr;
    QLineEdit* m_inviteName = nullptr;
    QLineEdit* m_inviteEmail = nullptr;
    QLineEdit* m_invitePhone = nullptr;
    QLineEdit* m_inviteJobTitle = nullptr;
    QComboBox* m_inviteRole = nullptr;
    QList<QCheckBox*> m_inviteTiles;
    QPushButton* m_saveInvitation = nullptr;
    QPushButton* m_cancelInvitation = nullptr;
    QWidget* m_inviteSpinner = nullptr;
    QLabel* m_membersCount = nullptr;
    QVBoxLayout* m_membersList = nullptr;
    QLabel* m_invitationsCount = nullptr;
    QVBoxLayout* m_invitationsList = nullptr;

    QString m_lastMessage;
};

} // namespace corvane::team_access

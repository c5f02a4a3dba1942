#pragma once

// The decisions of the team access page and its member editor, kept apart from the widgets: the
// project-function vocabulary and what it derives (job title, access role), the invite checks,
// the edit and removal rules, and the texts failures are shown with.

#include "features/permissions/data/permissions_repository.h"
#include "features/permissions/domain/roles.h"
#include "features/permissions/domain/workspace_member.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::team_access {

using permissions::AccessRole;
using permissions::CompanyRole;
using permissions::WorkspaceMember;

// A project function, in the fixed order of the invite tiles, the editor chips and the job-title
// suffixes.
enum class TeamSpecialism { Preconstruction, SeniorManager, ProjectManager, QuantitySurveyor, Estimator, SiteManager };

// An ordered set: always in the order of allTeamSpecialisms(), each value once.
using TeamSpecialisms = QList<TeamSpecialism>;

const TeamSpecialisms& allTeamSpecialisms();
// "Preconstruction", "Account Manager", "Project Manager", ...
QString label(TeamSpecialism specialism);
// A stable name for object names ("preconstruction", "seniorManager", ...).
QString key(TeamSpecialism specialism);
// `specialisms` with `specialism` added or taken out, kept in order.
TeamSpecialisms toggled(const TeamSpecialisms& specialisms, TeamSpecialism specialism, bool on);

// The functions an existing member is taken to have, from the access role and the job title.
TeamSpecialisms memberSpecialisms(const WorkspaceMember& member);
// The job title without function labels, followed by the labels of `specialisms`, joined by " • ".
QString jobTitleWithSpecialisms(const QString& jobTitle, const TeamSpecialisms& specialisms);
// Account Manager, Project Manager, Quantity Surveyor, Site Manager decide in that order; without
// them the company role gives its default.
AccessRole accessRoleForSpecialisms(CompanyRole companyRole, const TeamSpecialisms& specialisms);
// The access role an edit stores: derived again only when the company role or the functions
// differ from what the member had; an edit of the other details keeps the stored access role.
AccessRole accessRoleAfterEdit(const WorkspaceMember& member, CompanyRole companyRole, const TeamSpecialisms& specialisms);

// The text a failed invite, edit, removal or cancellation is shown with.
QString friendlyError(const QString& errorText);

struct InviteForm {
    QString email;
    QString name;
    QString phone;
    QString jobTitle;
    CompanyRole companyRole = CompanyRole::User;
    TeamSpecialisms specialisms;
};

// Why the form may not be sent, or none.
std::optional<QString> inviteRefusal(const InviteForm& form, bool signedInIsAdmin);
permissions::WorkspaceInvitationRequest invitationRequest(const InviteForm& form, const QString& workspaceId);

// What the member editor returns on "Save".
struct MemberEditResult {
    CompanyRole companyRole = CompanyRole::User;
    AccessRole accessRole = AccessRole::SiteManager;
    QString displayName;
    QString jobTitle;
    QString contactPhone;
    QString email;
    bool canManageUsers = false;
    bool canAllocateProjects = false;
};

// Whether the editor's "Save" may be pressed.
bool memberEditCanSave(CompanyRole companyRole, const TeamSpecialisms& specialisms, const QString& phone,
                       const QString& email);

int activeCompanyAdminCount(const QList<WorkspaceMember>& members);

// Refusals of the edit flow: before the editor opens, and for its result.
std::optional<QString> editRefusal(const WorkspaceMember& member, const WorkspaceMember* signedIn);
std::optional<QString> editResultRefusal(const MemberEditResult& result, const WorkspaceMember* signedIn);

struct MemberEditPlan {
    permissions::WorkspaceMemberUpdate update;
    // The last admin was kept an admin although the result asked otherwise.
    bool keptAdmin = false;
};
MemberEditPlan planMemberEdit(const WorkspaceMember& member, const MemberEditResult& result,
                              const QList<WorkspaceMember>& members, const QString& workspaceId);
// The message shown after the update was saved.
QString memberEditSavedMessage(const MemberEditPlan& plan);

// Why the member may not be removed, or none (the confirmation still follows).
std::optional<QString> removalRefusal(const WorkspaceMember& member, const WorkspaceMember* signedIn,
                                      const QList<WorkspaceMember>& members);

} // namespace corvane::team_access

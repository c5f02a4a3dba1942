#pragma once

// The people of the master programme: the four roles a project is run in, who qualifies for
// each, the choices the staff editors offer, the project-team filters and the one order person
// names sort in everywhere. Names are matched trimmed and ignoring case.

#include "features/permissions/domain/roles.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"
#include "features/projects/domain/project.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::master_programme {

class MasterProgrammeProjectRow;

// The roles of the resource plan and of the project-team filters; the order is relied upon.
enum class ResourceRole { AllocatedManager, ProjectManager, QuantitySurveyor, SiteManager };

const QList<ResourceRole>& allResourceRoles();
// Plural: "Allocated Account Managers", "Project Managers", "Quantity Surveyors", "Site Managers".
QString resourceRoleLabel(ResourceRole role);
// What the project-team filter calls the role: "Account Manager" ... "Site Manager".
QString resourceRoleFilterLabel(ResourceRole role);
// The value's name ("allocatedManager", "siteManager"), also the role key of leave periods.
QString resourceRoleKey(ResourceRole role);

// The person a row holds in the role as stored (not trimmed): the row's allocated manager or the
// project's manager, surveyor or site manager name. Cover periods are not consulted.
std::optional<QString> rowPersonForRole(const MasterProgrammeProjectRow& row, ResourceRole role);

// The staff roles stored on the project itself (name, phone and e-mail each); in this order.
enum class ProjectStaffRole { ProjectManager, QuantitySurveyor, SiteManager };

const QList<ProjectStaffRole>& allProjectStaffRoles();
// Singular: "Project Manager", "Quantity Surveyor", "Site Manager".
QString projectStaffRoleLabel(ProjectStaffRole role);
// The name the project holds in the role, as stored.
std::optional<QString> projectStaffName(const projects::Project& project, ProjectStaffRole role);
// The access role that qualifies a member outright: project manager, QS, site manager.
permissions::AccessRole projectStaffAccessRole(ProjectStaffRole role);

// The workspace role text of a member made from a team plan resource without a login.
inline const QString kNonLoginSiteResourceRole = QStringLiteral("non_login_site_resource");

// One choice a staff editor offers.
struct StaffCandidate {
    QString name;
    std::optional<QString> email;
    std::optional<QString> phone;
    // None for a site resource without login and for the TBC choice.
    std::optional<permissions::WorkspaceMember> member;
    bool isNonLogin = false;

    bool operator==(const StaffCandidate&) const = default;
};

// Name, e-mail and phone all "TBC"; no member, not a resource without login.
inline const StaffCandidate kTbcStaffCandidate{QStringLiteral("TBC"), QStringLiteral("TBC"), QStringLiteral("TBC"),
                                               std::nullopt, false};

// One active site-manager member per resource whose type is exactly "site_manager", in resource
// order: no login, no capability, the resource's own id, details and name.
QList<permissions::WorkspaceMember>
nonLoginSiteManagerMembers(const QList<team_sheet::TeamSheetOperative>& resources,
                           const QString& workspaceId);

// The staff of a workspace: its active members (status normalised), then the resources without
// login, all sorted by lower-cased display name (equal names keep that order).
QList<permissions::WorkspaceMember>
companyStaffMembers(const QList<permissions::WorkspaceMember>& members,
                    const QList<team_sheet::TeamSheetOperative>& resources, const QString& workspaceId);

// By access role, or by the job title (trimmed, lower-cased, "&" read as "and").
bool memberMatchesStaffRole(const permissions::WorkspaceMember& member, ProjectStaffRole role);
// Senior, account or contracts manager by access role, or "senior manager" / "account manager" in
// the job title (trimmed, lower-cased, "&" kept).
bool isSeniorManagerProgrammeMember(const permissions::WorkspaceMember& member);

// Display names of the members qualifying for the role, in member order, duplicates kept.
QStringList resourceAvailableNames(const QList<permissions::WorkspaceMember>& members, ResourceRole role);

// TBC first, then one candidate per qualifying member with a name (the first of names equal
// ignoring case wins), sorted by lower-cased name.
QList<StaffCandidate> staffCandidates(const QList<permissions::WorkspaceMember>& members, ProjectStaffRole role);

// The first of the project's manager, surveyor and site manager names equal to the name
// (trimmed, ignoring case); none when no one is.
std::optional<ProjectStaffRole> projectRoleForName(const projects::Project& project, const QString& name);

// The sort order of person names, trimmed and lower-cased: "tbc" first, "unassigned" last, the
// rest by their UTF-16 code units. Negative, zero or positive.
int resourcePersonNameComparator(const QString& a, const QString& b);
// Stable sort of the names with the comparator.
void sortResourcePersonNames(QStringList& names);

inline const QString kUnassignedPersonName = QStringLiteral("Unassigned");

// One person in one role; equal when the roles are the same and the names equal ignoring case.
class ResourcePersonFilter {
public:
    ResourcePersonFilter(ResourceRole role, QString personName);

    ResourceRole role() const { return m_role; }
    const QString& personName() const { return m_personName; }

    // Site managers: the row's cover names and its site manager, or "unassigned" when it has
    // none; other roles: the row's person in the role, "Unassigned" when blank.
    bool matches(const MasterProgrammeProjectRow& row) const;

    friend bool operator==(const ResourcePersonFilter& a, const ResourcePersonFilter& b);

private:
    ResourceRole m_role;
    QString m_personName;
};

// Combines the role and the lower-cased name.
size_t qHash(const ResourcePersonFilter& filter, size_t seed = 0);

// Role by role, each role's people (cover names and site managers for the site-manager role,
// "Unassigned" when a row has no one) compared exactly and sorted with the person comparator.
QList<ResourcePersonFilter> masterProgrammeTeamFilters(const QList<MasterProgrammeProjectRow>& rows);

} // namespace corvane::master_programme

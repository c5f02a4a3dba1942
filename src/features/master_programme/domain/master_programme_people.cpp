/*
 * Decides who may fill each role, who holds it on a row, and in what order people are listed.
 * companyStaffMembers merges active members with members built from site manager resources;
 * staffCandidates and resourceAvailableNames then pick from whatever member list they are given,
 * using the access role and job title tests. masterProgrammeTeamFilters collects the people found
 * on the rows, and each resulting ResourcePersonFilter later tests rows with matches, so those two
 * must agree on whom a row holds and when it counts as unassigned.
 */
#include "features/master_programme/domain/master_programme_people.h"
#include "features/programme/domain/person_name_key.h"

#include "features/programme/domain/insertion_ordered_set.h"
#include "features/master_programme/domain/master_programme_row.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace corvane::master_programme {

namespace {

using permissions::AccessRole;
using permissions::WorkspaceMember;

QString peopleNameKey(const QString& name) {
    return programme::personNameKey(name);
}

// A member without a job title yields empty text, which contains none of the searched parts, so
// such a member can qualify by access role only.
QString peopleTitle(const WorkspaceMember& member) {
    return member.jobTitle.value_or(QString()).trimmed().toLower();
}

bool peopleTitleHasAny(const QString& title, std::initializer_list<QLatin1StringView> parts) {
    return std::any_of(parts.begin(), parts.end(), [&title](QLatin1StringView part) { return title.contains(part); });
}

// The allocated manager has no staff role on the project and would come out as site manager here,
// so callers have to deal with that role first, as resourceAvailableNames does.
ProjectStaffRole staffRoleOfResourceRole(ResourceRole role) {
    switch (role) {
    case ResourceRole::ProjectManager: return ProjectStaffRole::ProjectManager;
    case ResourceRole::QuantitySurveyor: return ProjectStaffRole::QuantitySurveyor;
    case ResourceRole::AllocatedManager:
    case ResourceRole::SiteManager: break;
    }
    return ProjectStaffRole::SiteManager;
}

// The trimmed, non-blank names a site-manager filter sees on a row.
QStringList siteManagerNamesOfRow(const MasterProgrammeProjectRow& row) {
    // Cover names come first, then the project's own site manager. Repeats are kept, because
    // matches only asks whether the list is empty or contains a name.
    QStringList names;
    for (const SiteManagerCoverPeriod& period : row.siteManagerCoverPeriods()) {
        const QString name = period.managerName.trimmed();
        if (!name.isEmpty()) {
            names.append(name);
        }
    }
    const QString own = row.project().siteManagerName.value_or(QString()).trimmed();
    if (!own.isEmpty()) {
        names.append(own);
    }
    return names;
}

} // namespace

const QList<ResourceRole>& allResourceRoles() {
    // Built once on first use, so the returned reference stays valid for callers. The order here
    // is also the order in which masterProgrammeTeamFilters groups its filters.
    static const QList<ResourceRole> roles = {ResourceRole::AllocatedManager, ResourceRole::ProjectManager,
                                              ResourceRole::QuantitySurveyor, ResourceRole::SiteManager};
    return roles;
}

QString resourceRoleLabel(ResourceRole role) {
    switch (role) {
    case ResourceRole::AllocatedManager: return QStringLiteral("Allocated Account Managers");
    case ResourceRole::ProjectManager: return QStringLiteral("Project Managers");
    case ResourceRole::QuantitySurveyor: return QStringLiteral("Quantity Surveyors");
    // The site manager case leaves the switch and shares the final return, so there is a result on
    // every path; the other role switches that break here work the same way.
    case ResourceRole::SiteManager: break;
    }
    return QStringLiteral("Site Managers");
}

QString resourceRoleFilterLabel(ResourceRole role) {
    switch (role) {
    case ResourceRole::AllocatedManager: return QStringLiteral("Account Manager");
    case ResourceRole::ProjectManager: return QStringLiteral("Project Manager");
    case ResourceRole::QuantitySurveyor: return QStringLiteral("Quantity Surveyor");
    case ResourceRole::SiteManager: break;
    }
    return QStringLiteral("Site Manager");
}

QString resourceRoleKey(ResourceRole role) {
    switch (role) {
    case ResourceRole::AllocatedManager: return QStringLiteral("allocatedManager");
    case ResourceRole::ProjectManager: return QStringLiteral("projectManager");
    case ResourceRole::QuantitySurveyor: return QStringLiteral("quantitySurveyor");
    case ResourceRole::SiteManager: break;
    }
    return QStringLiteral("siteManager");
}

// For site managers this gives only the name on the project. Code that also needs the people
// covering the role has to read the cover periods itself, as matches and
// masterProgrammeTeamFilters do.
std::optional<QString> rowPersonForRole(const MasterProgrammeProjectRow& row, ResourceRole role) {
    switch (role) {
    case ResourceRole::AllocatedManager: return row.allocatedManager();
    case ResourceRole::ProjectManager: return row.project().projectManagerName;
    case ResourceRole::QuantitySurveyor: return row.project().quantitySurveyorName;
    case ResourceRole::SiteManager: break;
    }
    return row.project().siteManagerName;
}

const QList<ProjectStaffRole>& allProjectStaffRoles() {
    static const QList<ProjectStaffRole> roles = {ProjectStaffRole::ProjectManager, ProjectStaffRole::QuantitySurveyor,
                                                  ProjectStaffRole::SiteManager};
    return roles;
}

std::optional<QString> projectStaffName(const projects::Project& project, ProjectStaffRole role) {
    switch (role) {
    case ProjectStaffRole::ProjectManager:
        return project.projectManagerName;
    case ProjectStaffRole::QuantitySurveyor:
        return project.quantitySurveyorName;
    case ProjectStaffRole::SiteManager:
        return project.siteManagerName;
    }
    // Unlike the label functions, a value outside the enum gives no name here instead of falling
    // back to the site manager.
    return std::nullopt;
}

QString projectStaffRoleLabel(ProjectStaffRole role) {
    switch (role) {
    case ProjectStaffRole::ProjectManager: return QStringLiteral("Project Manager");
    case ProjectStaffRole::QuantitySurveyor: return QStringLiteral("Quantity Surveyor");
    case ProjectStaffRole::SiteManager: break;
    }
    return QStringLiteral("Site Manager");
}

AccessRole projectStaffAccessRole(ProjectStaffRole role) {
    switch (role) {
    case ProjectStaffRole::ProjectManager: return AccessRole::ProjectManager;
    case ProjectStaffRole::QuantitySurveyor: return AccessRole::Qs;
    case ProjectStaffRole::SiteManager: break;
    }
    return AccessRole::SiteManager;
}

QList<WorkspaceMember> nonLoginSiteManagerMembers(const QList<team_sheet::TeamSheetOperative>& resources,
                                                  const QString& workspaceId) {
    QList<WorkspaceMember> members;
    for (const team_sheet::TeamSheetOperative& resource : resources) {
        if (resource.resourceType != QLatin1String("site_manager")) {
            continue;
        }
        WorkspaceMember member;
        // The resource id serves as both member id and user id, so a lookup by either one finds
        // this member.
        member.id = resource.id;
        member.userId = resource.id;
        member.workspaceId = workspaceId;
        // This text is the mark by which staffCandidates recognises a member without a login; a
        // different value here would make it attach the member as if it had one.
        member.role = kNonLoginSiteResourceRole;
        member.companyRole = permissions::CompanyRole::User;
        member.status = QStringLiteral("active");
        // Makes the resource qualify as a site manager whatever its job title says. The title
        // copied below can qualify it for further roles, for example "Project Manager".
        member.accessRole = AccessRole::SiteManager;
        member.jobTitle = resource.jobDescription;
        member.contactPhone = resource.contactPhone;
        member.homeLocation = resource.homeLocation;
        member.invitedEmail = resource.contactEmail;
        member.storedDisplayName = resource.name;
        members.append(member);
    }
    return members;
}

QList<WorkspaceMember> companyStaffMembers(const QList<WorkspaceMember>& members,
                                           const QList<team_sheet::TeamSheetOperative>& resources,
                                           const QString& workspaceId) {
    QList<WorkspaceMember> staff;
    for (const WorkspaceMember& member : members) {
        if (member.isActive()) {
            staff.append(member);
        }
    }
    // Appended after the active members, so that the stable sort below puts a member with a login
    // ahead of a resource with the same name.
    staff.append(nonLoginSiteManagerMembers(resources, workspaceId));
    // Each lower-cased name is computed once, and positions are sorted instead of members. keys
    // and staff must therefore keep matching indexes until the sorted list has been built.
    std::vector<QString> keys;
    keys.reserve(static_cast<size_t>(staff.size()));
    for (const WorkspaceMember& member : staff) {
        keys.push_back(member.displayName().toLower());
    }
    std::vector<qsizetype> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<qsizetype>(i);
    }
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)];
    });
    QList<WorkspaceMember> sorted;
    sorted.reserve(staff.size());
    for (const qsizetype index : order) {
        sorted.append(staff.at(index));
    }
    return sorted;
}

bool memberMatchesStaffRole(const WorkspaceMember& member, ProjectStaffRole role) {
    const QString title = peopleTitle(member).replace(QLatin1Char('&'), QLatin1String("and"));
    switch (role) {
    case ProjectStaffRole::ProjectManager:
        // The title parts match anywhere in the title, so "Senior Project Manager" qualifies too.
        // Either test is enough, and one member can qualify for several roles.
        return member.accessRole == AccessRole::ProjectManager ||
               peopleTitleHasAny(title, {QLatin1StringView("project manager"), QLatin1StringView("contracts manager")});
    case ProjectStaffRole::QuantitySurveyor:
        // "qs" must be the whole title: "QS" matches, "Senior QS" does not. A search within the
        // text would accept any title that happens to have those two letters side by side.
        return member.accessRole == AccessRole::Qs || member.accessRole == AccessRole::CommercialManager ||
               title == QLatin1String("qs") ||
               peopleTitleHasAny(title,
                                 {QLatin1StringView("quantity surveyor"), QLatin1StringView("commercial manager")});
    case ProjectStaffRole::SiteManager: break;
    }
    return member.accessRole == AccessRole::SiteManager ||
           peopleTitleHasAny(title, {QLatin1StringView("site manager"), QLatin1StringView("site lead")});
}

bool isSeniorManagerProgrammeMember(const WorkspaceMember& member) {
    if (member.accessRole == AccessRole::SeniorManager || member.accessRole == AccessRole::AccountManager ||
        member.accessRole == AccessRole::ContractsManager) {
        return true;
    }
    // Contracts managers count here by access role only. Someone with just the title "Contracts
    // Manager" is not senior by this test, but does match the project manager role in
    // memberMatchesStaffRole.
    return peopleTitleHasAny(peopleTitle(member),
                             {QLatin1StringView("senior manager"), QLatin1StringView("account manager")});
}

QStringList resourceAvailableNames(const QList<WorkspaceMember>& members, ResourceRole role) {
    QStringList names;
    for (const WorkspaceMember& member : members) {
        // The allocated manager is tested first because staffRoleOfResourceRole would otherwise
        // turn the role into site manager.
        const bool qualifies = role == ResourceRole::AllocatedManager
                                   ? isSeniorManagerProgrammeMember(member)
                                   : memberMatchesStaffRole(member, staffRoleOfResourceRole(role));
        if (qualifies) {
            names.append(member.displayName());
        }
    }
    return names;
}

QList<StaffCandidate> staffCandidates(const QList<WorkspaceMember>& members, ProjectStaffRole role) {
    QList<StaffCandidate> candidates;
    // Holds lower-cased trimmed names. Given "Ann Lee" and then " ann lee ", only the first
    // becomes a candidate, with its own spelling, e-mail and phone, so the order of the members
    // decides whose details are offered.
    QSet<QString> seen;
    for (const WorkspaceMember& member : members) {
        if (!memberMatchesStaffRole(member, role)) {
            continue;
        }
        const QString name = member.displayName().trimmed();
        if (name.isEmpty() || seen.contains(name.toLower())) {
            continue;
        }
        seen.insert(name.toLower());
        StaffCandidate candidate;
        candidate.name = name;
        candidate.email = member.invitedEmail;
        candidate.phone = member.contactPhone;
        candidate.isNonLogin = member.role == kNonLoginSiteResourceRole;
        // Keeps the flag and the member consistent: a candidate without a login never carries a
        // member.
        if (!candidate.isNonLogin) {
            candidate.member = member;
        }
        candidates.append(candidate);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const StaffCandidate& a, const StaffCandidate& b) {
        return a.name.toLower() < b.name.toLower();
    });
    // Added after sorting, because the sort would move it in among the other names.
    candidates.prepend(kTbcStaffCandidate);
    return candidates;
}

std::optional<ProjectStaffRole> projectRoleForName(const projects::Project& project, const QString& name) {
    const QString wanted = peopleNameKey(name);
    // The table order settles ties: someone who is both project manager and site manager is
    // reported as project manager. The entries point into the project, so no names are copied.
    const std::pair<const std::optional<QString>*, ProjectStaffRole> held[] = {
        {&project.projectManagerName, ProjectStaffRole::ProjectManager},
        {&project.quantitySurveyorName, ProjectStaffRole::QuantitySurveyor},
        {&project.siteManagerName, ProjectStaffRole::SiteManager},
    };
    for (const auto& [projectName, role] : held) {
        // An unset name is passed over before it is dereferenced, so it matches nothing, not even
        // a blank name.
        if (*projectName && peopleNameKey(**projectName) == wanted) {
            return role;
        }
    }
    return std::nullopt;
}

int resourcePersonNameComparator(const QString& a, const QString& b) {
    const QString left = peopleNameKey(a);
    const QString right = peopleNameKey(b);
    // Equality has to be settled before the special names. Otherwise comparing "TBC" with "tbc"
    // would give -1 in both directions, and a sort needs a consistent order.
    if (left == right) {
        return 0;
    }
    const QLatin1StringView tbc("tbc");
    const QLatin1StringView unassigned("unassigned");
    // Each special name is checked on both sides so that swapping the arguments flips the sign.
    // "Unassigned", "Bob", "TBC" sort to "TBC", "Bob", "Unassigned".
    if (left == tbc) {
        return -1;
    }
    if (right == tbc) {
        return 1;
    }
    if (left == unassigned) {
        return 1;
    }
    if (right == unassigned) {
        return -1;
    }
    return left < right ? -1 : 1;
}

void sortResourcePersonNames(QStringList& names) {
    // Stability matters for names differing only in case: they compare as equal and stay in the
    // order they were given.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return resourcePersonNameComparator(a, b) < 0; });
}

ResourcePersonFilter::ResourcePersonFilter(ResourceRole role, QString personName)
    : m_role(role), m_personName(std::move(personName)) {}

bool ResourcePersonFilter::matches(const MasterProgrammeProjectRow& row) const {
    const QString wanted = programme::personNameKey(m_personName);
    // A row can match several site manager filters. With covers by "Ann" and "Bob" and "Cal" on
    // the project, it matches all three but not "Unassigned", which needs every one of these names
    // to be blank.
    if (m_role == ResourceRole::SiteManager) {
        const QStringList names = siteManagerNamesOfRow(row);
        if (names.isEmpty()) {
            return wanted == QLatin1String("unassigned");
        }
        return std::any_of(names.cbegin(), names.cend(), [&wanted](const QString& name) { return programme::personNameKey(name) == wanted; });
    }
    QString held = rowPersonForRole(row, m_role).value_or(QString()).trimmed();
    // Gives a blank holder the same name that masterProgrammeTeamFilters uses for its unassigned
    // choice, so that choice finds these rows.
    if (held.isEmpty()) {
        held = kUnassignedPersonName;
    }
    return programme::personNameKey(held) == wanted;
}

bool operator==(const ResourcePersonFilter& a, const ResourcePersonFilter& b) {
    return a.m_role == b.m_role && programme::samePersonName(a.m_personName, b.m_personName);
}

size_t qHash(const ResourcePersonFilter& filter, size_t seed) {
    // Hashes the name's key and not its spelling. Filters for "Ann" and "ANN" are equal, and a
    // QHash or QSet requires equal values to have equal hashes.
    return qHashMulti(seed, static_cast<int>(filter.role()), programme::personNameKey(filter.personName()));
}

QList<ResourcePersonFilter> masterProgrammeTeamFilters(const QList<MasterProgrammeProjectRow>& rows) {
    QList<ResourcePersonFilter> filters;
    for (const ResourceRole role : allResourceRoles()) {
        programme::InsertionOrderedSet<QString> names;
        // Gathered over all rows of the role, so that many rows without a holder still add a
        // single "Unassigned" choice.
        bool unassigned = false;
        for (const MasterProgrammeProjectRow& row : rows) {
            if (role == ResourceRole::SiteManager) {
                bool named = false;
                for (const SiteManagerCoverPeriod& period : row.siteManagerCoverPeriods()) {
                    const QString name = period.managerName.trimmed();
                    if (!name.isEmpty()) {
                        names.insert(name);
                        named = true;
                    }
                }
                // A site manager row is unassigned only if neither a cover period nor the project
                // names someone, the same condition that matches applies.
                if (!named && row.project().siteManagerName.value_or(QString()).trimmed().isEmpty()) {
                    unassigned = true;
                }
            }
            // For site managers this adds the project's own name to the cover names collected
            // above. The value comes as stored, so it is trimmed before the blank test.
            const QString held = rowPersonForRole(row, role).value_or(QString()).trimmed();
            if (!held.isEmpty()) {
                // Site managers are left out of the second branch because a blank project name may
                // still have named covers; the block above has already decided that case.
                names.insert(held);
            } else if (role != ResourceRole::SiteManager) {
                unassigned = true;
            }
        }
        if (unassigned) {
            names.insert(kUnassignedPersonName);
        }
        QStringList sorted = names.values();
        sortResourcePersonNames(sorted);
        for (const QString& name : sorted) {
            filters.append(ResourcePersonFilter(role, name));
        }
    }
    return filters;
}

} // namespace corvane::master_programme

/*
 * Builds the list of people who can be placed on the team plan in a week. Managers are weighed
 * against siteManagerLines, so whoever is shown as running a project that week is left out, while
 * operatives are offered without that check. The survivors are ordered by a surname key. A second
 * path turns stored team sheet resources into workspace members, so that both kinds of people can
 * be handled as one type.
 */
#include "features/master_programme/domain/team_sheet_pool.h"
#include "features/programme/domain/person_name_key.h"

#include "features/permissions/domain/workspace_member.h"
#include "features/master_programme/domain/master_programme_people.h"
#include "features/master_programme/domain/team_plan_managers.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <vector>

namespace corvane::master_programme {

namespace {

using permissions::AccessRole;
using permissions::WorkspaceMember;

QString poolJobTitle(const WorkspaceMember& member) {
    // Lower-cased because the title tests search for lower-case text; an absent title becomes ""
    // and matches none of them.
    return member.jobTitle.value_or(QString()).trimmed().toLower();
}

bool looksLikePoolManager(const WorkspaceMember& member) {
    // The title counts as well as the access role, and anywhere in the text: "Senior Site Manager"
    // qualifies.
    const QString title = poolJobTitle(member);
    return member.accessRole == AccessRole::SiteManager || title.contains(QLatin1String("site manager")) ||
           title.contains(QLatin1String("site lead"));
}

} // namespace

QString surnameSortKey(const QString& name) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList parts = name.trimmed().toLower().split(spaces, Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        return {};
    }
    // U+0000 sorts before every other character, so a short surname comes ahead of a longer one
    // that begins with it: "Ann Lee" gives "lee", U+0000, "ann lee" and stands before "Zoe
    // Leeson". The full name after it settles equal surnames.
    return parts.last() + QChar(u'\0') + parts.join(QLatin1Char(' '));
}

QList<WorkspaceMember> availableTeamSheetOperatives(const QList<WorkspaceMember>& members,
                                                    const QList<MasterProgrammeProjectRow>& rows,
                                                    const QDate& weekStart) {
    // Holds name keys, not member ids, because the project lines know managers only by name.
    std::set<QString> busy;
    for (const MasterProgrammeProjectRow& row : rows) {
        for (const SiteManagerDisplay& line : siteManagerLines(row, members, weekStart)) {
            const QString name = programme::personNameKey(line.name);
            // The placeholder line for a project without a manager names nobody and must not mark
            // anyone as busy.
            if (!name.isEmpty() && name != QLatin1String("not assigned")) {
                busy.insert(name);
            }
        }
    }
    QList<WorkspaceMember> pool;
    for (const WorkspaceMember& member : members) {
        if (!member.isActive()) {
            continue;
        }
        // An operative is taken at once; the busy list is consulted only for manager-like members.
        bool taken = member.accessRole == AccessRole::SiteOperative;
        if (!taken && looksLikePoolManager(member)) {
            taken = !busy.contains(programme::personNameKey(member.displayName()));
        }
        if (!taken) {
            continue;
        }
        // Replacing in place keeps one entry per id with the later data, at the earlier one's
        // position.
        auto same = std::find_if(pool.begin(), pool.end(),
                                 [&member](const WorkspaceMember& held) { return held.id == member.id; });
        if (same != pool.end()) {
            *same = member;
        } else {
            pool.append(member);
        }
    }
    // Keys are worked out once per member instead of at each comparison. keys[i] belongs to
    // pool[i], so the pool must not change until the sorted copy is made.
    std::vector<QString> keys;
    keys.reserve(size_t(pool.size()));
    for (const WorkspaceMember& member : pool) {
        keys.push_back(surnameSortKey(member.displayName()));
    }
    std::vector<qsizetype> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = qsizetype(i);
    }
    // Only indexes are moved; members with equal keys stay in pool order.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)] < keys[size_t(b)]; });
    QList<WorkspaceMember> sorted;
    sorted.reserve(pool.size());
    for (qsizetype index : order) {
        sorted.append(pool[index]);
    }
    return sorted;
}

QList<WorkspaceMember> customOperativeMembers(const QList<team_sheet::TeamSheetOperative>& resources,
                                              const QString& workspaceId) {
    QList<WorkspaceMember> members;
    for (const team_sheet::TeamSheetOperative& resource : resources) {
        WorkspaceMember member;
        member.id = resource.id;
        member.workspaceId = workspaceId;
        // The resource's id serves as both member id and user id.
        member.userId = resource.id;
        member.role = resource.isSiteManager() ? kNonLoginSiteResourceRole : QString(kTeamSheetOperativeMemberRole);
        member.companyRole = permissions::CompanyRole::User;
        member.status = QStringLiteral("active");
        member.accessRole = resource.isSiteManager() ? AccessRole::SiteManager : AccessRole::SiteOperative;
        // Agency workers carry the agency in their title: "Joiner" without a recorded agency
        // becomes "Joiner · Agency: Not recorded". The job description stays in front, so title
        // searches still find it.
        member.jobTitle = resource.isAgencyLabour()
                              ? resource.jobDescription + QStringLiteral(" · Agency: ") +
                                    resource.agencyName.value_or(QStringLiteral("Not recorded"))
                              : resource.jobDescription;
        member.contactPhone = resource.contactPhone;
        member.homeLocation = resource.homeLocation;
        member.invitedEmail = resource.contactEmail;
        member.storedDisplayName = resource.name;
        members.append(member);
    }
    return members;
}

bool isSiteResourceMember(const WorkspaceMember& member) {
    // The role settles it first; the title is read only for members with another role. Whether the
    // member is active plays no part here.
    if (member.accessRole == AccessRole::SiteManager || member.accessRole == AccessRole::SiteOperative) {
        return true;
    }
    const QString title = poolJobTitle(member);
    return title.contains(QLatin1String("site manager")) || title.contains(QLatin1String("site operative")) ||
           title.contains(QLatin1String("site lead"));
}

} // namespace corvane::master_programme

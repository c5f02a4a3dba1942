/*
 * Turns leave periods and assignments into sets of day numbers for one week, and into the labels
 * built on them. Leave and sickness questions share one matcher that compares role key and person
 * name; the public functions differ in which keys they pass and in whether the name comes from a
 * member or an assignment. The resulting sets can be handed to the free-day calculation, which
 * subtracts them from a block of weekdays or weekend days. Nothing is cached between calls apart
 * from a compiled pattern, so results follow the lists passed in.
 */
#include "features/team_sheet/domain/team_sheet_days.h"
#include "features/programme/domain/person_name_key.h"

#include "features/permissions/domain/workspace_member.h"

#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>

namespace corvane::team_sheet {

namespace {

const QLatin1StringView kLeaveSiteOperative{"siteOperative"};
const QLatin1StringView kLeaveSiteManager{"siteManager"};
const QLatin1StringView kLeaveSiteOperativeSick{"siteOperativeSick"};
const QLatin1StringView kLeaveSiteManagerSick{"siteManagerSick"};

// Person names match trimmed and ignoring case wherever the team plan compares them.
bool teamSheetSamePerson(const QString& a, const QString& b) {
    return programme::samePersonName(a, b);
}

// Collects the week's days from every period that has one of the role keys and the same person.
// Periods may overlap: Monday to Wednesday and Wednesday to Friday together give {1, 2, 3, 4, 5},
// with Wednesday held once.
TeamSheetDays teamSheetLeaveDaysOf(const QString& personName, std::initializer_list<QLatin1StringView> roleKeys,
                                   const QList<ResourceLeavePeriod>& periods, const QDate& weekStart) {
    TeamSheetDays days;
    // A blank name ends here before any comparison, so it cannot pair with a period whose name is
    // blank too.
    if (personName.trimmed().isEmpty()) {
        return days;
    }
    for (const ResourceLeavePeriod& period : periods) {
        bool roleMatches = false;
        for (QLatin1StringView key : roleKeys) {
            roleMatches = roleMatches || period.roleKey == key;
        }
        if (roleMatches && teamSheetSamePerson(period.personName, personName)) {
            // weekdaysCovered() clips the period to this week, so leave lasting a month adds at
            // most seven days.
            days.merge(period.weekdaysCovered(weekStart));
        }
    }
    return days;
}

bool teamSheetIsSiteManager(const permissions::WorkspaceMember& member) {
    return member.accessRole == permissions::AccessRole::SiteManager;
}

// Takes both sets by value because merge() moves elements out of its argument; the callers' own
// sets stay whole.
TeamSheetDays teamSheetUnion(TeamSheetDays a, TeamSheetDays b) {
    a.merge(b);
    return a;
}

} // namespace

TeamSheetDays operativeLeaveDays(const permissions::WorkspaceMember& member,
                                 const QList<ResourceLeavePeriod>& periods, const QDate& weekStart) {
    // Only a site manager is matched under both keys. For a member with another access role, a
    // period filed as "siteManager" adds no days even if the name fits.
    if (teamSheetIsSiteManager(member)) {
        return teamSheetLeaveDaysOf(member.displayName(), {kLeaveSiteOperative, kLeaveSiteManager}, periods,
                                    weekStart);
    }
    return teamSheetLeaveDaysOf(member.displayName(), {kLeaveSiteOperative}, periods, weekStart);
}

TeamSheetDays operativeSickLeaveDays(const permissions::WorkspaceMember& member,
                                     const QList<ResourceLeavePeriod>& periods, const QDate& weekStart) {
    if (teamSheetIsSiteManager(member)) {
        return teamSheetLeaveDaysOf(member.displayName(), {kLeaveSiteOperativeSick, kLeaveSiteManagerSick},
                                    periods, weekStart);
    }
    return teamSheetLeaveDaysOf(member.displayName(), {kLeaveSiteOperativeSick}, periods, weekStart);
}

TeamSheetDays operativeUnavailableDays(const permissions::WorkspaceMember& member,
                                       const QList<ResourceLeavePeriod>& periods, const QDate& weekStart) {
    // A day that is both leave and sickness appears once, so the result cannot tell the two apart.
    return teamSheetUnion(operativeLeaveDays(member, periods, weekStart),
                          operativeSickLeaveDays(member, periods, weekStart));
}

TeamSheetDays assignmentLeaveDays(const TeamSheetAssignment& assignment,
                                  const QList<ResourceLeavePeriod>& periods, const QDate& weekStart) {
    if (assignment.isSiteManagerScheduleRow()) {
        return {};
    }
    // An assignment carries no access role, so both keys are tried. The same person can therefore
    // show more leave here than operativeLeaveDays() reports for a member who is not a site
    // manager.
    return teamSheetLeaveDaysOf(assignment.operativeName(), {kLeaveSiteOperative, kLeaveSiteManager}, periods,
                                weekStart);
}

TeamSheetDays assignmentSickLeaveDays(const TeamSheetAssignment& assignment,
                                      const QList<ResourceLeavePeriod>& periods, const QDate& weekStart) {
    if (assignment.isSiteManagerScheduleRow()) {
        return {};
    }
    return teamSheetLeaveDaysOf(assignment.operativeName(), {kLeaveSiteOperativeSick, kLeaveSiteManagerSick},
                                periods, weekStart);
}

TeamSheetDays assignmentUnavailableDays(const TeamSheetAssignment& assignment,
                                        const QList<ResourceLeavePeriod>& periods, const QDate& weekStart) {
    return teamSheetUnion(assignmentLeaveDays(assignment, periods, weekStart),
                          assignmentSickLeaveDays(assignment, periods, weekStart));
}

TeamSheetDays teamSheetAvailableDays(const TeamSheetDays& allocatedDays, const TeamSheetDays& leaveDays,
                                     const TeamSheetDays& sickDays, bool weekend) {
    TeamSheetDays free = weekend ? TeamSheetDays{6, 7} : TeamSheetDays{1, 2, 3, 4, 5};
    // Erasing a day that is not in the block does nothing, so the sets can be passed unfiltered.
    // On weekdays, allocated {1, 2, 6} and leave {3} leave {4, 5}.
    for (const TeamSheetDays* taken : {&allocatedDays, &leaveDays, &sickDays}) {
        for (int day : *taken) {
            free.erase(day);
        }
    }
    return free;
}

// Counts across the whole list without looking at week, project or shift, so the caller must pass
// one week's assignments to get counts for that week. Two assignments with days {1, 2} and {2, 3}
// give 1 for day 1, 2 for day 2 and 1 for day 3.
std::map<int, int> teamSheetAllocationCountsFor(const QList<TeamSheetAssignment>& assignments,
                                                const QString& operativeId) {
    std::map<int, int> counts;
    for (const TeamSheetAssignment& assignment : assignments) {
        if (assignment.operativeId() != operativeId) {
            continue;
        }
        for (int day : assignment.days()) {
            ++counts[day];
        }
    }
    return counts;
}

QString assignmentPatternLabel(const TeamSheetAssignment* assignment) {
    if (assignment == nullptr) {
        return QStringLiteral("Days");
    }
    // Has to come before the night check: without days there are no night days either, and the row
    // would read "Days" instead of "Off".
    if (assignment->days().empty()) {
        return QStringLiteral("Off");
    }
    if (assignment->nightDays().empty()) {
        return QStringLiteral("Days");
    }
    // Night days are a subset of the days, so equal sizes mean every day is a night.
    if (assignment->nightDays().size() == assignment->days().size()) {
        return QStringLiteral("Nights");
    }
    return QStringLiteral("Days / nights");
}

QString dayName(int day) {
    static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    if (day < 1 || day > 7) {
        return {};
    }
    return QString::fromLatin1(names[day - 1]);
}

QString dayNames(const TeamSheetDays& days) {
    // The set iterates in ascending order, so {5, 1} gives "Mon, Fri" without sorting.
    QStringList names;
    for (int day : days) {
        names.append(dayName(day));
    }
    return names.join(QStringLiteral(", "));
}

QString teamSheetJobDescription(const permissions::WorkspaceMember& member) {
    const QString title = member.jobTitle.value_or(QString()).trimmed();
    if (title.isEmpty()) {
        return QString(kTeamSheetDefaultJobDescription);
    }
    // Static, so the pattern is built once. It also takes the spaces around the marker, turning
    // "Electrician (trial resource)" into "Electrician", and it is case-sensitive, so "(Trial
    // Resource)" stays in the title.
    static const QRegularExpression trialMarker(QStringLiteral("\\s*\\(trial resource\\)\\s*"));
    QString withoutMarker = title;
    withoutMarker.remove(trialMarker);
    // A title that holds nothing but the marker ends up empty here; the default applies only to a
    // title that was blank from the start.
    return withoutMarker.trimmed();
}

QString teamSheetTradeInitial(const permissions::WorkspaceMember& member) {
    const QString job = teamSheetJobDescription(member).trimmed();
    // Reached when the title was only the trial marker. A member without a title gets "S", from
    // the default "Site Operative".
    if (job.isEmpty()) {
        return QStringLiteral("O");
    }
    return job.left(1).toUpper();
}

} // namespace corvane::team_sheet

/*
 * Works out who runs a project on site and turns that into team plan rows. Rows are recognised as
 * site managers by id prefix or job description, and the same test drives trade names, row order
 * and the search for stored rows. teamPlanWithSiteManagers goes day by day: cover periods name the
 * managers, the leave walk may pass each day to a cover person, and the collected days become one
 * row per holder and week. siteManagerLines answers the simpler question of names and phones for a
 * week and ignores leave. The functions keep no state between calls and return new values, so a
 * caller has to use the result.
 */
#include "features/master_programme/domain/team_plan_managers.h"
#include "features/programme/domain/person_name_key.h"

#include "core/time/calendar.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/projects/domain/project.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace corvane::master_programme {

namespace {

// Keeps the part before the first bar: "Ann Lee | Leeds" gives "Ann Lee". Without a bar the whole
// name is used; both ways it is trimmed, so it can be compared with a holder's name.
QString managerNameBeforeBar(const QString& operativeName) {
    const qsizetype bar = operativeName.indexOf(QLatin1Char('|'));
    return (bar < 0 ? operativeName : operativeName.left(bar)).trimmed();
}

// A missing value becomes a null QDate, which callers must test with isValid() before comparing.
QDate projectDateOnly(const std::optional<DateTime>& value) {
    return value ? value->date() : QDate();
}

// The leave walk: through the stored periods once, handing the day on at each applying period
// with a cover person; none when a period without cover drops it.
std::optional<QString> managerDayHolder(const QString& name, const QDate& day,
                                        const QList<team_sheet::ResourceLeavePeriod>& leavePeriods) {
    // The person holding the day so far. Each applying period replaces it, so with Ann covered by
    // Bob and then Bob covered by Cid, Ann's day ends with Cid. The list is walked once in its
    // given order: if Bob's period stood before Ann's, the day would stay with Bob. One pass also
    // means that two people covering each other cannot loop.
    QString holder = name;
    for (const team_sheet::ResourceLeavePeriod& period : leavePeriods) {
        if (period.roleKey != QLatin1String("siteManager") && period.roleKey != QLatin1String("siteManagerSick")) {
            continue;
        }
        // Compared with the current holder, not with the name passed in; this is what lets a cover
        // person's own leave move the day further.
        if (!programme::samePersonName(period.personName, holder) || !period.covers(day)) {
            continue;
        }
        // An absent cover name and a blank one end up the same here, and both drop the day.
        const QString cover = period.coverPersonName.value_or(QString()).trimmed();
        if (cover.isEmpty()) {
            return std::nullopt;
        }
        holder = cover;
    }
    return holder;
}

} // namespace

bool matchesSiteManagerPattern(const QString& text) {
    // Anchored at both ends, so "Site_Manager" and "sitemanagement" match while "Assistant site
    // manager" and "Site manager 2" do not. The static keeps the compiled pattern between calls.
    static const QRegularExpression pattern(QStringLiteral("^site[\\s_-]*manage(?:r|ment)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text.trimmed()).hasMatch();
}

bool isSiteManagerSchedule(const team_sheet::TeamSheetAssignment& assignment) {
    return assignment.operativeId().startsWith(team_sheet::kSiteManagerScheduleIdPrefix);
}

bool isTeamPlanSiteManager(const team_sheet::TeamSheetAssignment& assignment) {
    // Either half is enough: a row with a schedule id stays a manager row even when its job
    // description says something else.
    return isSiteManagerSchedule(assignment) || matchesSiteManagerPattern(assignment.jobDescription());
}

QString teamPlanTradeName(const QString& jobDescription) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // Blanks are evened out before the pattern test, so "  Dry   lining " gives "Dry lining" and
    // "site - manager" gives the shared site management name. Letter case is kept for other
    // trades; the comparison below lowers it itself.
    const QString text = jobDescription.trimmed().replace(spaces, QStringLiteral(" "));
    return matchesSiteManagerPattern(text) ? QString(kSiteManagementTradeName) : text;
}

// Three-way result of -1, 0 or 1. A sort needs "less than zero" as its predicate, and 0 means
// equal in manager status, trade and name apart from case, so only a stable sort keeps such rows
// in their given order.
int compareTeamPlanAssignments(const team_sheet::TeamSheetAssignment& a,
                               const team_sheet::TeamSheetAssignment& b) {
    const bool aManager = isTeamPlanSiteManager(a);
    const bool bManager = isTeamPlanSiteManager(b);
    if (aManager != bManager) {
        return aManager ? -1 : 1;
    }
    const int trade = QString::compare(teamPlanTradeName(a.jobDescription()).toLower(),
                                       teamPlanTradeName(b.jobDescription()).toLower(), Qt::CaseSensitive);
    if (trade != 0) {
        return trade < 0 ? -1 : 1;
    }
    const int name = QString::compare(a.operativeName().toLower(), b.operativeName().toLower(), Qt::CaseSensitive);
    return name < 0 ? -1 : (name > 0 ? 1 : 0);
}

QString siteManagerScheduleId(const QString& projectId, const QString& managerName) {
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    // The name is lower-cased first because the pattern keeps only a-z and 0-9; capitals would
    // otherwise turn into hyphens. "Ann O'Neil" on project "p1" ends the id with "p1:ann-o-neil".
    // The same inputs give the same id, which is how teamPlanWithSiteManagers finds a row again.
    const QString slug = managerName.trimmed().toLower().replace(others, QStringLiteral("-"));
    return QString(team_sheet::kSiteManagerScheduleIdPrefix) + projectId + QLatin1Char(':') + slug;
}

QList<SiteManagerDisplay> siteManagerLines(const MasterProgrammeProjectRow& row,
                                           const QList<permissions::WorkspaceMember>& members,
                                           const QDate& weekStart) {
    // The week is seven days with both ends included, so a period ending on weekStart itself, or
    // starting six days later, still counts.
    const QDate weekEnd = calendar::addDays(weekStart, 6);
    QStringList names;
    for (const SiteManagerCoverPeriod& period : row.siteManagerCoverPeriods()) {
        if (period.startDate > weekEnd || period.endDate < weekStart) {
            continue;
        }
        const QString name = period.managerName.trimmed();
        // Repeats are dropped by exact text after trimming, and the first one fixes the position.
        if (!name.isEmpty() && !names.contains(name)) {
            names.append(name);
        }
    }
    const projects::Project& project = row.project();
    // The project's own manager is only a fallback: one overlapping cover period with a name is
    // enough to keep him off the list.
    if (names.isEmpty()) {
        const QString own = project.siteManagerName.value_or(QString()).trimmed();
        if (!own.isEmpty()) {
            names.append(own);
        }
    }
    if (names.isEmpty()) {
        // The list is therefore never empty; callers tell this case by isNotAssigned() or by the
        // name.
        return {{QString(kNotAssignedManagerName), QString(kNotAssignedManagerName)}};
    }
    QList<SiteManagerDisplay> lines;
    for (const QString& name : names) {
        QString phone;
        for (const permissions::WorkspaceMember& member : members) {
            if (programme::samePersonName(member.displayName(), name)) {
                phone = member.contactPhone.value_or(QString()).trimmed();
                // The first member of that name decides. If he has no phone, later namesakes are
                // not tried and the project's phone stands in.
                break;
            }
        }
        if (phone.isEmpty()) {
            phone = project.siteManagerPhone.value_or(QString()).trimmed();
        }
        lines.append({name, phone.isEmpty() ? name : name + QStringLiteral("  |  ") + phone});
    }
    return lines;
}

QList<SiteManagerCoverPeriod> removeNamedManagerRange(const QList<SiteManagerCoverPeriod>& periods,
                                                      const QString& managerName, const QDate& first,
                                                      const QDate& last) {
    // The key is worked out once and compared with each period's key, so spelling differences the
    // key evens out do not matter.
    const QString key = programme::personNameKey(managerName);
    QList<SiteManagerCoverPeriod> result;
    for (const SiteManagerCoverPeriod& period : periods) {
        const bool thisManager = programme::personNameKey(period.managerName) == key;
        // Other managers' periods, and this manager's periods wholly outside the range, pass
        // through unchanged.
        if (!thisManager || period.startDate > last || period.endDate < first) {
            result.append(period);
            continue;
        }
        // What sticks out on either side survives as its own piece. Taking days 5 to 10 out of a
        // period from 1 to 20 leaves 1 to 4 and 11 to 20; a period wholly inside the range leaves
        // nothing.
        if (period.startDate < first) {
            result.append({period.managerName, period.startDate, calendar::addDays(first, -1)});
        }
        if (period.endDate > last) {
            result.append({period.managerName, calendar::addDays(last, 1), period.endDate});
        }
    }
    // Periods with the same start keep the order in which they were appended.
    std::stable_sort(result.begin(), result.end(),
                     [](const SiteManagerCoverPeriod& a, const SiteManagerCoverPeriod& b) {
                         return a.startDate < b.startDate;
                     });
    return result;
}

QList<team_sheet::TeamSheetAssignment>
teamPlanWithSiteManagers(const QList<team_sheet::TeamSheetAssignment>& assignments,
                         const QList<SiteManagerCoverPeriod>& coverPeriods,
                         const QList<team_sheet::ResourceLeavePeriod>& leavePeriods,
                         const projects::Project& project, const QList<QDate>& dates) {
    // Generated rows are added to this same list, so later searches see them too. Two dates of one
    // week thus give a holder one row, not two.
    QList<team_sheet::TeamSheetAssignment> result = assignments;
    const QDate start = projectDateOnly(project.projectStartDate);
    const QDate handover = projectDateOnly(project.proposedHandoverDate);
    const QString ownManager = project.siteManagerName.value_or(QString()).trimmed();
    for (const QDate& date : dates) {
        const QDate monday = calendar::mondayOf(date);
        // A vector of pairs rather than a map, so rows come out in the order in which holders are
        // first met.
        std::vector<std::pair<QString, team_sheet::TeamSheetDays>> holders;
        // Day 1 is Monday and 5 is Friday; weekends get no generated days.
        for (int day = 1; day <= 5; ++day) {
            const QDate when = calendar::addDays(monday, day - 1);
            // A missing start or handover leaves that side open. The start day and the handover
            // day themselves are included.
            if ((start.isValid() && when < start) || (handover.isValid() && when > handover)) {
                continue;
            }
            QStringList names;
            for (const SiteManagerCoverPeriod& period : coverPeriods) {
                if (period.covers(when)) {
                    names.append(period.managerName.trimmed());
                }
            }
            // The project's own manager is used only when there are no cover periods at all. If
            // periods exist but none covers this day, the day gets no manager.
            if (names.isEmpty() && coverPeriods.isEmpty()) {
                names.append(ownManager);
            }
            for (const QString& name : names) {
                if (name.isEmpty()) {
                    continue;
                }
                const std::optional<QString> holder = managerDayHolder(name, when, leavePeriods);
                if (!holder || holder->isEmpty()) {
                    continue;
                }
                // Days are collected by who holds them after leave. With Ann on Monday to
                // Wednesday, Bob on Thursday and Friday, and Bob covering Ann's leave on
                // Wednesday, Ann gets {1, 2} and Bob {3, 4, 5}.
                auto found = std::find_if(holders.begin(), holders.end(),
                                          [&holder](const auto& entry) { return entry.first == *holder; });
                if (found == holders.end()) {
                    holders.emplace_back(*holder, team_sheet::TeamSheetDays{day});
                } else {
                    found->second.insert(day);
                }
            }
        }
        const QString weekKey = team_sheet::teamSheetWeekKey(monday);
        for (const auto& entry : holders) {
            const QString& holder = entry.first;
            const team_sheet::TeamSheetDays& days = entry.second;
            const QString scheduleId = siteManagerScheduleId(project.id, holder);
            const bool stored =
                std::any_of(result.cbegin(), result.cend(), [&](const team_sheet::TeamSheetAssignment& row) {
                    // A row of another project or another week never stops a generated one, even
                    // for the same person.
                    if (row.projectId() != project.id ||
                        team_sheet::teamSheetWeekKey(row.weekStart()) != weekKey) {
                        return false;
                    }
                    // Rows entered by hand lack the schedule id, so a manager row also counts by
                    // its name before the bar, in any case.
                    return row.operativeId() == scheduleId ||
                           (isTeamPlanSiteManager(row) &&
                            managerNameBeforeBar(row.operativeName()).toLower() == holder.toLower());
                });
            if (stored) {
                continue;
            }
            result.append(team_sheet::TeamSheetAssignment({.weekStart = monday,
                                                           .projectId = project.id,
                                                           .operativeId = scheduleId,
                                                           .operativeName = holder,
                                                           .jobDescription = QStringLiteral("Site Manager"),
                                                           .days = days,
                                                           .shift = QStringLiteral("day")}));
        }
    }
    return result;
}

} // namespace corvane::master_programme

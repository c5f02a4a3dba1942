/*
 * Works out site manager edits, leave clean-up, PDF records and the text rules of the dialogs from
 * their arguments alone. A manager edit starts in siteManagerWeekEntry, which finds the stored
 * entry or makes a default one, and ends in withEntry, which puts the changed entry into a copy of
 * the week. A manager is identified by a schedule id derived from project id and name, so the same
 * person has a separate entry on each project. Days are numbers in sets, and a night day belongs
 * to both the day set and the night set; toggling and leave clean-up depend on that.
 */
#include "features/team_plan/presentation/team_sheet_page/team_sheet_operations.h"

#include "features/team_sheet/domain/team_sheet_days.h"
#include "features/master_programme/domain/team_sheet_pool.h"
#include "features/team_sheet/domain/team_sheet_to_place.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace corvane::team_plan {

using master_programme::SiteManagerDisplay;
using team_sheet::TeamSheetAssignment;
using team_sheet::TeamSheetDays;
using team_sheet::TeamSheetWeekEdit;

namespace {

// Day numbers run from 1 for Monday to 7 for Sunday. A manager without a stored entry is taken to
// work this week, and the edits, the move and the printed week share the constant so that they
// agree.
const TeamSheetDays kWeekdays{1, 2, 3, 4, 5};
const QString kSiteManagerJob = QStringLiteral("Site Manager");

// First entry with both the project and the schedule id, or -1, which callers must test before
// indexing.
qsizetype managerEntryIndex(const QList<TeamSheetAssignment>& week, const QString& projectId, const QString& scheduleId) {
    for (qsizetype i = 0; i < week.size(); ++i) {
        if (week[i].projectId() == projectId && week[i].operativeId() == scheduleId) {
            return i;
        }
    }
    return -1;
}

// The week is taken by value, so the caller's list stays as it was. A matching entry is replaced
// in its place, which keeps the order; otherwise the entry goes to the end, which is how a default
// entry first gets into the week.
QList<TeamSheetAssignment> withEntry(QList<TeamSheetAssignment> week, const TeamSheetAssignment& entry) {
    const qsizetype at = managerEntryIndex(week, entry.projectId(), entry.operativeId());
    if (at >= 0) {
        week[at] = entry;
    } else {
        week.append(entry);
    }
    return week;
}

enum class ManagerText { Hours, Comments };

// Shared body of the hours and comments edits; the last argument selects the field to compare and
// to write. With "Gate 2" stored, typing " Gate 2 " gives no edit, while clearing the text does,
// because the empty string differs from the stored one.
TeamSheetWeekEdit updateManagerText(const QList<TeamSheetAssignment>& week, const SiteManagerDisplay& line,
                                    const QString& projectId, const QDate& weekStart, const QString& text,
                                    ManagerText which) {
    const std::optional<TeamSheetAssignment> entry = siteManagerWeekEntry(week, line, projectId, weekStart);
    if (!entry) {
        return TeamSheetWeekEdit::nothing();
    }
    const QString trimmed = text.trimmed();
    const QString& current = which == ManagerText::Hours ? entry->workingHours() : entry->comments();
    if (trimmed == current) {
        return TeamSheetWeekEdit::nothing();
    }
    TeamSheetAssignment::Changes changes;
    (which == ManagerText::Hours ? changes.workingHours : changes.comments) = trimmed;
    return TeamSheetWeekEdit::save(withEntry(week, entry->copyWith(changes)));
}

} // namespace

// The lookup uses the id made from line.name, not the label on display. The result is a copy, and
// a default entry is not part of the week until an edit puts it there, so calling this changes
// nothing by itself.
std::optional<TeamSheetAssignment> siteManagerWeekEntry(const QList<TeamSheetAssignment>& week,
                                                        const SiteManagerDisplay& line, const QString& projectId,
                                                        const QDate& weekStart) {
    if (line.isNotAssigned()) {
        return std::nullopt;
    }
    const QString scheduleId = master_programme::siteManagerScheduleId(projectId, line.name);
    const qsizetype at = managerEntryIndex(week, projectId, scheduleId);
    if (at >= 0) {
        return week[at];
    }
    return TeamSheetAssignment({.weekStart = weekStart,
                                .projectId = projectId,
                                .operativeId = scheduleId,
                                .operativeName = line.displayLine,
                                .jobDescription = kSiteManagerJob,
                                .days = kWeekdays,
                                .shift = QStringLiteral("day")});
}

// With days {1,2,3,4,5} and no nights, the first toggle of 1 adds it to the nights, the second
// removes it from both sets and the third puts it back as a day. For a manager without a stored
// entry the toggle works on the default week, and the edit then holds that whole week, not just
// the toggled day.
TeamSheetWeekEdit toggleSiteManagerDay(const QList<TeamSheetAssignment>& week, const SiteManagerDisplay& line,
                                       const QString& projectId, const QDate& weekStart, int day) {
    const std::optional<TeamSheetAssignment> entry = siteManagerWeekEntry(week, line, projectId, weekStart);
    if (!entry || day < 1 || day > 7) {
        return TeamSheetWeekEdit::nothing();
    }
    TeamSheetDays days = entry->days();
    TeamSheetDays nights = entry->nightDays();
    // Nights are tested before days because a night day is in both sets; the other way round, a
    // night would match as a day and never turn off.
    if (nights.count(day)) {
        nights.erase(day);
        days.erase(day);
    } else if (days.count(day)) {
        nights.insert(day);
    } else {
        days.insert(day);
    }
    TeamSheetAssignment::Changes changes;
    changes.days = days;
    changes.nightDays = nights;
    return TeamSheetWeekEdit::save(withEntry(week, entry->copyWith(changes)));
}

TeamSheetWeekEdit updateSiteManagerWorkingHours(const QList<TeamSheetAssignment>& week, const SiteManagerDisplay& line,
                                                const QString& projectId, const QDate& weekStart, const QString& text) {
    return updateManagerText(week, line, projectId, weekStart, text, ManagerText::Hours);
}

TeamSheetWeekEdit updateSiteManagerComments(const QList<TeamSheetAssignment>& week, const SiteManagerDisplay& line,
                                            const QString& projectId, const QDate& weekStart, const QString& text) {
    return updateManagerText(week, line, projectId, weekStart, text, ManagerText::Comments);
}

// The schedule id depends on the project, so a move cannot keep the old entry and builds a new one
// under the target's id. Entries under either id are left out of the copy, so a manager already on
// the target does not appear twice, and the target's former days and texts give way to the
// source's. The new entry comes last.
QList<TeamSheetAssignment> siteManagerEntryMoved(const QList<TeamSheetAssignment>& week, const QString& sourceProjectId,
                                                 const QString& targetProjectId, const QString& name,
                                                 const QDate& weekStart) {
    const QString sourceId = master_programme::siteManagerScheduleId(sourceProjectId, name);
    const QString targetId = master_programme::siteManagerScheduleId(targetProjectId, name);
    std::optional<TeamSheetAssignment> source;
    QList<TeamSheetAssignment> kept;
    for (const TeamSheetAssignment& a : week) {
        if (a.operativeId() == sourceId && !source) {
            source = a;
        }
        if (a.operativeId() != sourceId && a.operativeId() != targetId) {
            kept.append(a);
        }
    }
    kept.append(TeamSheetAssignment({.weekStart = weekStart,
                                     .projectId = targetProjectId,
                                     .operativeId = targetId,
                                     .operativeName = name,
                                     .jobDescription = kSiteManagerJob,
                                     .days = source ? source->days() : kWeekdays,
                                     .shift = QStringLiteral("day"),
                                     .nightDays = source ? source->nightDays() : TeamSheetDays{},
                                     .workingHours = source ? source->workingHours() : QString(),
                                     .comments = source ? source->comments() : QString()}));
    return kept;
}

// With two members of the same name, the first in the list wins. Spaces inside the name still
// count, as trimming removes the outer ones alone.
std::optional<permissions::WorkspaceMember> memberNamed(const QList<permissions::WorkspaceMember>& members,
                                                        const QString& name) {
    const QString wanted = name.trimmed().toLower();
    for (const permissions::WorkspaceMember& member : members) {
        if (member.displayName().trimmed().toLower() == wanted) {
            return member;
        }
    }
    return std::nullopt;
}

QList<TeamSheetAssignment> weekWithoutOperatives(const QList<TeamSheetAssignment>& week, const QSet<QString>& removedIds) {
    QList<TeamSheetAssignment> kept;
    for (const TeamSheetAssignment& a : week) {
        if (!removedIds.contains(a.operativeId())) {
            kept.append(a);
        }
    }
    return kept;
}

// Takes the leave days out of the member's allocations and drops the member's sick-leave entries;
// other people's entries pass through in order. With days {1,2,3,4,5}, nights {4,5} and leave on 3
// and 4, an entry is left with days {1,2,5} and nights {5}. No value means the week can stay as it
// is, which differs from an empty list, a week with nothing left in it.
std::optional<QList<TeamSheetAssignment>>
weekAfterOperativeLeave(const QList<TeamSheetAssignment>& week, const permissions::WorkspaceMember& member,
                        const QList<team_sheet::ResourceLeavePeriod>& periods, const QDate& weekStart) {
    TeamSheetDays covered;
    for (const team_sheet::ResourceLeavePeriod& period : periods) {
        const std::set<int> days = period.weekdaysCovered(weekStart);
        covered.insert(days.begin(), days.end());
    }
    const auto isOldSickEntry = [&](const TeamSheetAssignment& a) {
        return a.operativeId() == member.id && a.projectId() == team_sheet::kTeamSheetSickLeaveProjectId;
    };
    // An old sick-leave entry forces the rebuild even without a covered day, because the entry has
    // to go once the leave behind it is gone.
    if (covered.empty() && std::none_of(week.begin(), week.end(), isOldSickEntry)) {
        return std::nullopt;
    }
    QList<TeamSheetAssignment> rebuilt;
    for (const TeamSheetAssignment& a : week) {
        if (a.operativeId() != member.id) {
            rebuilt.append(a);
            continue;
        }
        if (isOldSickEntry(a)) {
            continue;
        }
        TeamSheetDays days;
        for (int day : a.days()) {
            if (!covered.count(day)) {
                days.insert(day);
            }
        }
        // Nights are cut down to the days just kept, so a night day remains a member of the day
        // set.
        TeamSheetDays nights;
        for (int day : a.nightDays()) {
            if (days.count(day)) {
                nights.insert(day);
            }
        }
        // An entry with no day left survives if it has comments, so written notes are not lost;
        // working hours alone do not keep it.
        if (days.empty() && a.comments().trimmed().isEmpty()) {
            continue;
        }
        TeamSheetAssignment::Changes changes;
        changes.days = days;
        changes.nightDays = nights;
        rebuilt.append(a.copyWith(changes));
    }
    return rebuilt;
}

// Manager rows follow the project's manager lines, each with its stored entry looked up, while
// operative rows come straight from the assignments. A manager line without an entry therefore
// still prints, with the default days.
QList<master_programme::TeamSheetPdfProject> teamSheetPdfProjects(const QList<master_programme::MasterProgrammeProjectRow>& weekProjects,
                                                           const QList<permissions::WorkspaceMember>& people,
                                                           const QList<TeamSheetAssignment>& weekAssignments,
                                                           const QDate& weekStart) {
    // Basis of the allocation counts, without manager schedules, training and sick leave, so that
    // these do not add to a person's counts. It spans the whole week, not one project, so someone
    // on two projects gets counts drawn from both.
    QList<TeamSheetAssignment> counting;
    for (const TeamSheetAssignment& a : weekAssignments) {
        if (!master_programme::isSiteManagerSchedule(a) &&
            a.projectId() != team_sheet::kTeamSheetTrainingProjectId &&
            a.projectId() != team_sheet::kTeamSheetSickLeaveProjectId) {
            counting.append(a);
        }
    }
    QList<master_programme::TeamSheetPdfProject> records;
    for (const master_programme::MasterProgrammeProjectRow& row : weekProjects) {
        const projects::Project& project = row.project();
        master_programme::TeamSheetPdfProject record;
        record.projectName = project.projectName;
        record.jobNumber = project.jobNumber.value_or(QString());
        record.siteAddress = project.siteAddress.value_or(QString());
        for (const SiteManagerDisplay& line : master_programme::siteManagerLines(row, people, weekStart)) {
            const QString scheduleId = master_programme::siteManagerScheduleId(project.id, line.name);
            // Points into weekAssignments, which is not modified here, so the pointer stays valid;
            // null selects the defaults below.
            const TeamSheetAssignment* entry = nullptr;
            for (const TeamSheetAssignment& a : weekAssignments) {
                if (a.projectId() == project.id && master_programme::isSiteManagerSchedule(a) && a.operativeId() == scheduleId) {
                    entry = &a;
                    break;
                }
            }
            master_programme::TeamSheetPdfOperative manager;
            manager.name = line.displayLine;
            manager.jobDescription = kSiteManagerJob;
            manager.days = entry ? entry->days() : kWeekdays;
            manager.nightDays = entry ? entry->nightDays() : TeamSheetDays{};
            record.siteManagers.append(manager);
        }
        for (const TeamSheetAssignment& a : weekAssignments) {
            // Managers were handled from their lines above, so a stored schedule without a
            // matching line is not printed.
            if (a.projectId() != project.id || master_programme::isSiteManagerSchedule(a)) {
                continue;
            }
            master_programme::TeamSheetPdfOperative operative;
            operative.name = a.operativeName();
            operative.jobDescription = a.jobDescription();
            operative.days = a.days();
            operative.nightDays = a.nightDays();
            operative.allocationCounts = team_sheet::teamSheetAllocationCountsFor(counting, a.operativeId());
            record.operatives.append(operative);
        }
        records.append(record);
    }
    return records;
}

QList<master_programme::TeamSheetPdfUnplaced>
teamSheetUnplacedPdfRows(const QList<TeamSheetAssignment>& weekAssignments,
                         const QList<team_sheet::ResourceLeavePeriod>& leave,
                         const QList<permissions::WorkspaceMember>& operatives, const QDate& weekStart) {
    QList<master_programme::TeamSheetPdfUnplaced> rows;
    for (const team_sheet::TeamSheetToPlaceRow& row :
         team_sheet::teamSheetToPlaceRows(weekAssignments, leave, operatives, weekStart)) {
        // The record is filled by position, so these values must keep the order of its fields.
        rows.append({row.member.displayName(), row.toPlaceDays, row.trainingDays, row.sickDays, row.annualLeaveDays});
    }
    return rows;
}

// The halves are not checked as times: "07:00 - 17:00" gives "07:00" and "17:00", and "07:00-"
// gives an empty end. Empty text has one part and "07:00-12:00-17:00" has three, so both fall back
// to the defaults.
std::pair<QString, QString> splitHours(const QString& hours, const QString& defaultStart, const QString& defaultEnd) {
    const QStringList parts = hours.split(QLatin1Char('-'));
    if (parts.size() != 2) {
        return {defaultStart, defaultEnd};
    }
    return {parts[0].trimmed(), parts[1].trimmed()};
}

// The hour needs two digits and stops at 23, so "23:59" passes while "7:00" and "24:00" fail.
std::optional<QString> validateTime(const QString& text) {
    static const QRegularExpression time(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d$"));
    if (time.match(text.trimmed()).hasMatch()) {
        return std::nullopt;
    }
    return QStringLiteral("Use 24-hour time, for example 07:00");
}

bool looksLikeEmail(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    return at > 0 && text.size() - at - 1 >= 3 && text.mid(at).contains(QLatin1Char('.'));
}

// A missing address is collected as an empty string, which looksLikeEmail then rejects.
// Lower-casing happens before the set is filled, so spellings that differ in case alone become
// one.
QStringList allTeamEmails(const QList<team_sheet::TeamSheetOperative>& resources,
                          const QList<permissions::WorkspaceMember>& staff) {
    QStringList candidates;
    for (const team_sheet::TeamSheetOperative& resource : resources) {
        candidates << resource.contactEmail.value_or(QString()) << resource.agencyEmail.value_or(QString());
    }
    for (const permissions::WorkspaceMember& member : staff) {
        if (member.status.trimmed().toLower() == QLatin1String("active") && master_programme::isSiteResourceMember(member)) {
            candidates << member.invitedEmail.value_or(QString());
        }
    }
    std::set<QString> kept;
    for (const QString& candidate : candidates) {
        const QString address = candidate.trimmed().toLower();
        if (looksLikeEmail(address)) {
            kept.insert(address);
        }
    }
    return QStringList(kept.begin(), kept.end());
}

// The manager test comes first, so an agency resource who is a site manager gets the manager label
// without the agency prefix.
QString siteResourceDescription(const team_sheet::TeamSheetOperative& resource) {
    if (resource.isSiteManager()) {
        return QStringLiteral("Non-login Site Manager");
    }
    if (resource.isAgencyLabour()) {
        return QStringLiteral("Agency ") + resource.jobDescription;
    }
    return resource.jobDescription;
}

// One joined string lets a search match across neighbouring fields, and a missing value leaves
// just an extra space. The query has to be lower-cased too. Managers are found by their label
// instead of their job, and the "Agency " prefix of siteResourceDescription is not searched.
QString siteResourceSearchText(const team_sheet::TeamSheetOperative& resource) {
    const QStringList parts{resource.name,
                            resource.isSiteManager() ? QStringLiteral("Non-login Site Manager") : resource.jobDescription,
                            resource.homeLocation,
                            resource.contactPhone.value_or(QString()),
                            resource.contactEmail.value_or(QString()),
                            resource.agencyName.value_or(QString()),
                            resource.agencyContactName.value_or(QString()),
                            resource.agencyPhone.value_or(QString()),
                            resource.agencyEmail.value_or(QString())};
    return parts.join(QLatin1Char(' ')).toLower();
}

} // namespace corvane::team_plan

/*
 * Computes each change to a week's list on a copy, so the caller's list stays as it was until it
 * stores the returned edit. An allocation is identified by project and operative together, and the
 * edits look it up in the list by that pair before they change, merge or drop it. Leave is taken
 * off day by day with set operations on day numbers 1 to 7. The training entry has a second role
 * as the holder of a member's to-place note, so the training and note edits each check what the
 * other has left there before they remove it.
 */
#include "features/team_sheet/domain/team_sheet_week_edits.h"

#include "core/time/calendar.h"
#include "features/team_sheet/domain/team_sheet_days.h"
#include "features/programme/domain/working_day_rule.h"

#include <QHash>

#include <algorithm>

namespace corvane::team_sheet {

namespace {

// The days (1 Monday to 7 Sunday) of the week that are bank holidays.
TeamSheetDays bankHolidayDays(const QDate& weekStart) {
    TeamSheetDays days;
    // Day 1 is weekStart itself, hence the offset of day - 1; weekStart has to be a Monday for the
    // numbers to match the weekdays.
    for (int day = 1; day <= 7; ++day) {
        if (programme::isBankHoliday(calendar::addDays(weekStart, day - 1))) {
            days.insert(day);
        }
    }
    return days;
}

// Relies on both sets iterating in ascending order, as std::set_difference requires. {1,2,3,4,5}
// without {3,6} gives {1,2,4,5}; removed days that were not there are ignored.
TeamSheetDays daysWithout(const TeamSheetDays& days, const TeamSheetDays& removed) {
    TeamSheetDays result;
    std::set_difference(days.begin(), days.end(), removed.begin(), removed.end(),
                        std::inserter(result, result.end()));
    return result;
}

// Takes the first set by value, so the caller's days are not changed by the merge.
TeamSheetDays daysWith(TeamSheetDays days, const TeamSheetDays& added) {
    days.insert(added.begin(), added.end());
    return days;
}

bool sameAllocation(const TeamSheetAssignment& a, const TeamSheetAssignment& b) {
    return a.projectId() == b.projectId() && a.operativeId() == b.operativeId();
}

// Returns the first match, or -1 when the operative has no row on that project. Positions go stale
// as soon as a row is removed, so look up again after a removal.
qsizetype indexOfAllocation(const QList<TeamSheetAssignment>& week, const QString& projectId,
                            const QString& operativeId) {
    for (qsizetype i = 0; i < week.size(); ++i) {
        if (week[i].projectId() == projectId && week[i].operativeId() == operativeId) {
            return i;
        }
    }
    return -1;
}

// Rebuilds the assignment from the values listed here; a field added to Values must be added here
// as well, or a moved or carried-forward copy falls back to its default.
TeamSheetAssignment movedToWeek(const TeamSheetAssignment& assignment, const QDate& weekStart,
                                const QString& projectId) {
    TeamSheetAssignment::Values values{.weekStart = weekStart,
                                       .projectId = projectId,
                                       .operativeId = assignment.operativeId(),
                                       .operativeName = assignment.operativeName(),
                                       .jobDescription = assignment.jobDescription(),
                                       .days = assignment.days(),
                                       .shift = assignment.shift(),
                                       .nightDays = assignment.nightDays(),
                                       .workingHours = assignment.workingHours(),
                                       .comments = assignment.comments()};
    return TeamSheetAssignment(std::move(values));
}

// Days may be empty: updateUnplacedComments creates such an entry just to hold a note.
TeamSheetAssignment trainingEntry(const permissions::WorkspaceMember& member, const QDate& weekStart,
                                  TeamSheetDays days, QString comments) {
    return TeamSheetAssignment({.weekStart = weekStart,
                                .projectId = QString(kTeamSheetTrainingProjectId),
                                .operativeId = member.id,
                                .operativeName = member.displayName(),
                                .jobDescription = teamSheetJobDescription(member),
                                .days = std::move(days),
                                .shift = QStringLiteral("training"),
                                .comments = std::move(comments)});
}

// Shared by the hours and comments edits. The text is trimmed before it is compared, so typing
// only spaces around the stored value saves nothing. An allocation that is no longer in the list
// is also nothing to do, not an error.
TeamSheetWeekEdit updateAllocationText(const QList<TeamSheetAssignment>& week, const TeamSheetAssignment& assignment,
                                       const QString& text, bool hours) {
    QList<TeamSheetAssignment> list = week;
    const qsizetype index = indexOfAllocation(list, assignment.projectId(), assignment.operativeId());
    if (index < 0) {
        return TeamSheetWeekEdit::nothing();
    }
    const QString trimmed = text.trimmed();
    const QString& stored = hours ? list[index].workingHours() : list[index].comments();
    if (trimmed == stored) {
        return TeamSheetWeekEdit::nothing();
    }
    TeamSheetAssignment::Changes changes;
    (hours ? changes.workingHours : changes.comments) = trimmed;
    list[index] = list[index].copyWith(changes);
    return TeamSheetWeekEdit::save(list);
}

} // namespace

QList<TeamSheetAssignment> assignmentsExcludingLeave(const QList<TeamSheetAssignment>& assignments,
                                                     const QList<ResourceLeavePeriod>& leavePeriods,
                                                     const QList<permissions::WorkspaceMember>& members,
                                                     const QDate& weekStart, bool moveToWeek) {
    // The pointers refer into members, which must stay unchanged while the map is in use. If an id
    // occurs twice, the later member replaces the earlier one.
    QHash<QString, const permissions::WorkspaceMember*> byId;
    for (const permissions::WorkspaceMember& member : members) {
        byId.insert(member.id, &member);
    }
    QList<TeamSheetAssignment> kept;
    for (const TeamSheetAssignment& assignment : assignments) {
        const permissions::WorkspaceMember* member = byId.value(assignment.operativeId(), nullptr);
        const bool managerRow = assignment.isSiteManagerScheduleRow();
        if (!member && !managerRow) {
            continue;
        }
        // Past the check above, a missing member can only mean a manager row, so the dereference
        // is reached only with a member. Manager rows start with no unavailable days but still
        // lose bank holidays when moved.
        TeamSheetDays unavailable =
            (managerRow || !member) ? TeamSheetDays{} : operativeUnavailableDays(*member, leavePeriods, weekStart);
        if (moveToWeek) {
            // A week carried forward books nobody on the new week's bank holidays, which the
            // programmes and the labour model keep closed.
            unavailable.merge(bankHolidayDays(weekStart));
        }
        // For example, days 1 to 5 with leave on 3 and, in a carried week, a bank holiday on 1
        // leave {2,4,5}. Nights lose the same days, so a night mark does not outlive its day.
        const TeamSheetDays days = daysWithout(assignment.days(), unavailable);
        const TeamSheetDays nights = daysWithout(assignment.nightDays(), unavailable);
        // A manager's entry without days says he is off that project this week: it stays.
        if (days.empty() && !managerRow && assignment.comments().trimmed().isEmpty()) {
            continue;
        }
        TeamSheetAssignment copy = assignment.copyWith({.days = days, .nightDays = nights});
        // copyWith above changed only the days; the week date is set here, otherwise the copy
        // would still belong to the week it came from.
        if (moveToWeek) {
            copy = movedToWeek(copy, weekStart, copy.projectId());
        }
        kept.append(copy);
    }
    return kept;
}

// Chooses between three results: the week's own rows, the previous week's rows carried forward, or
// an empty list when there are no rows and no sources.
QList<TeamSheetAssignment> storedWeekAssignments(const QList<TeamSheetAssignment>& stored, const QDate& weekStart,
                                                 const std::optional<TeamSheetWeekSources>& sources) {
    // Weeks are compared by key and not by date, the same way for this week and the previous one.
    const QString key = teamSheetWeekKey(weekStart);
    QList<TeamSheetAssignment> week;
    for (const TeamSheetAssignment& assignment : stored) {
        if (teamSheetWeekKey(assignment.weekStart()) == key) {
            week.append(assignment);
        }
    }
    // Tested before leave is removed: a stored week whose rows all disappear through leave comes
    // back empty and is not refilled from the previous week. A single stored row is enough to stop
    // the carry forward.
    if (!week.isEmpty()) {
        return sources ? assignmentsExcludingLeave(week, sources->leavePeriods, sources->operatives, weekStart)
                       : week;
    }
    if (!sources) {
        return {};
    }
    // Looks back exactly one week; if that week has no rows either, the result is empty.
    const QString previousKey = teamSheetWeekKey(calendar::addDays(weekStart, -7));
    QList<TeamSheetAssignment> previous;
    for (const TeamSheetAssignment& assignment : stored) {
        if (teamSheetWeekKey(assignment.weekStart()) != previousKey ||
            assignment.projectId() == kTeamSheetTrainingProjectId ||
            assignment.projectId() == kTeamSheetSickLeaveProjectId ||
            !sources->activeProjectIds.contains(assignment.projectId())) {
            continue;
        }
        previous.append(assignment);
    }
    // weekStart is the new week, so leave is judged by the dates being planned and not by those of
    // the week copied from.
    return assignmentsExcludingLeave(previous, sources->leavePeriods, sources->operatives, weekStart, true);
}

// Unlike assignmentsExcludingLeave this needs no member list, so it drops nobody for being
// unknown, and it leaves bank holidays alone.
QList<TeamSheetAssignment> assignmentsCleanedOfLeave(const QList<TeamSheetAssignment>& assignments,
                                                     const QList<ResourceLeavePeriod>& leavePeriods,
                                                     const QDate& weekStart) {
    QList<TeamSheetAssignment> cleaned;
    for (const TeamSheetAssignment& assignment : assignments) {
        const TeamSheetDays unavailable = assignmentUnavailableDays(assignment, leavePeriods, weekStart);
        // Rows without leave pass through untouched, including those that have no days at all.
        if (unavailable.empty()) {
            cleaned.append(assignment);
            continue;
        }
        const TeamSheetDays days = daysWithout(assignment.days(), unavailable);
        // Nights are rebuilt from the days that remain, so they end up a subset of them. Days
        // {1,2,3} with nights {2,3} and leave on 3 become days {1,2} and nights {2}.
        TeamSheetDays nights;
        for (int day : assignment.nightDays()) {
            if (days.contains(day)) {
                nights.insert(day);
            }
        }
        if (!days.empty() || !assignment.comments().trimmed().isEmpty()) {
            cleaned.append(assignment.copyWith({.days = days, .nightDays = nights}));
        }
    }
    return cleaned;
}

// Switching the range also ends split mode and selects the whole new range, because days picked in
// one range do not exist in the other. The shift is kept.
TeamSheetProposal TeamSheetProposal::withWeekendAvailability(bool value) const {
    TeamSheetProposal next = *this;
    next.weekendAvailability = value;
    next.splitWeek = false;
    next.days = value ? TeamSheetDays{6, 7} : TeamSheetDays{1, 2, 3, 4, 5};
    return next;
}

// Split mode starts from the first day of the range, and further days are added by withDayToggled.
// Leaving it restores the full range. Setting true again while already split also resets the
// choice to that first day.
TeamSheetProposal TeamSheetProposal::withSplitWeek(bool value) const {
    TeamSheetProposal next = *this;
    next.splitWeek = value;
    if (value) {
        next.days = weekendAvailability ? TeamSheetDays{6} : TeamSheetDays{1};
    } else {
        next.days = weekendAvailability ? TeamSheetDays{6, 7} : TeamSheetDays{1, 2, 3, 4, 5};
    }
    return next;
}

// In a weekday split starting at {1}, toggling 3 gives {1,3}, toggling 1 gives {3}, and toggling 3
// again changes nothing because it is the last day. Day 6 is ignored there as out of range.
TeamSheetProposal TeamSheetProposal::withDayToggled(int day) const {
    const bool inRange = weekendAvailability ? (day == 6 || day == 7) : (day >= 1 && day <= 5);
    if (!splitWeek || !inRange) {
        return *this;
    }
    TeamSheetProposal next = *this;
    if (!next.days.contains(day)) {
        next.days.insert(day);
    } else if (next.days.size() > 1) {
        next.days.erase(day);
    }
    return next;
}

// Leave days are taken off the proposal first, and the drop is refused only when none remain. With
// days 1 to 5 proposed and leave on 1 and 2, the operative is booked on {3,4,5} without a message.
TeamSheetWeekEdit addOperativeToProject(const QList<TeamSheetAssignment>& week, const permissions::WorkspaceMember& member,
                                        const QString& projectId, const TeamSheetProposal& proposal,
                                        const QList<ResourceLeavePeriod>& leavePeriods, const QDate& weekStart) {
    const TeamSheetDays blocked = operativeUnavailableDays(member, leavePeriods, weekStart);
    const TeamSheetDays days = daysWithout(proposal.days, blocked);
    if (days.empty()) {
        return TeamSheetWeekEdit::refuse(member.displayName() +
                                         QStringLiteral(" is unavailable due to annual or sick leave on the selected ") +
                                         dayNames(proposal.days) + QLatin1Char('.'));
    }
    QList<TeamSheetAssignment> list = week;
    const bool night = proposal.shift == QLatin1String("night");
    const qsizetype index = indexOfAllocation(list, projectId, member.id);
    if (index < 0) {
        list.append(TeamSheetAssignment({.weekStart = weekStart,
                                         .projectId = projectId,
                                         .operativeId = member.id,
                                         .operativeName = member.displayName(),
                                         .jobDescription = teamSheetJobDescription(member),
                                         .days = days,
                                         .shift = proposal.shift,
                                         .nightDays = night ? days : TeamSheetDays{}}));
    } else {
        // This refers into the list, so it must not be read after the row is overwritten below.
        const TeamSheetAssignment& old = list[index];
        // Only the dropped days change between day and night. An old row with days and nights
        // {1,2} that gets a day shift on {2,3} ends with days {1,2,3} and nights {1}.
        const TeamSheetDays nights = night ? daysWith(old.nightDays(), days) : daysWithout(old.nightDays(), days);
        list[index] = old.copyWith({.days = daysWith(old.days(), days), .shift = proposal.shift, .nightDays = nights});
    }
    return TeamSheetWeekEdit::save(list);
}

TeamSheetWeekEdit toggleAssignmentDay(const QList<TeamSheetAssignment>& week, const TeamSheetAssignment& assignment,
                                      int day, const QList<ResourceLeavePeriod>& leavePeriods, const QDate& weekStart) {
    // Checked before the lookup and for each direction of the toggle, so a day on leave can't be
    // switched off here either.
    if (assignmentUnavailableDays(assignment, leavePeriods, weekStart).contains(day)) {
        return TeamSheetWeekEdit::refuse(assignment.operativeName() +
                                         QStringLiteral(" is unavailable due to annual or sick leave on ") +
                                         dayName(day) + QLatin1Char('.'));
    }
    QList<TeamSheetAssignment> list = week;
    const qsizetype index = indexOfAllocation(list, assignment.projectId(), assignment.operativeId());
    if (index < 0) {
        return TeamSheetWeekEdit::nothing();
    }
    // The current state comes from the list and not from the assignment passed in, which serves
    // only to find the row.
    const TeamSheetAssignment& current = list[index];
    TeamSheetDays days = current.days();
    TeamSheetDays nights = current.nightDays();
    // A plain day becomes a night first; a day that is already a night is cleared from both sets
    // in the next branch.
    if (days.contains(day) && !nights.contains(day)) {
        nights.insert(day);
    } else if (days.contains(day)) {
        days.erase(day);
        nights.erase(day);
    } else {
        days.insert(day);
        // Marking the night at once makes the next toggle clear the day, which is how a night
        // shift skips the plain day step.
        if (current.shift() == QLatin1String("night")) {
            nights.insert(day);
        }
    }
    // Clearing the last day removes the whole allocation, together with its hours and comments.
    if (days.empty()) {
        list.removeAt(index);
    } else {
        list[index] = current.copyWith({.days = days, .nightDays = nights});
    }
    return TeamSheetWeekEdit::save(list);
}

// Takes the allocation off its old project and adds it to the new one, merging if the operative
// already has a row there. The moved values are read from the assignment passed in, not from the
// row in the list.
TeamSheetWeekEdit moveAssignmentToProject(const QList<TeamSheetAssignment>& week, const TeamSheetAssignment& assignment,
                                          const QString& projectId, const QDate& weekStart) {
    if (assignment.projectId() == projectId) {
        return TeamSheetWeekEdit::nothing();
    }
    QList<TeamSheetAssignment> list = week;
    list.removeIf([&assignment](const TeamSheetAssignment& row) { return sameAllocation(row, assignment); });
    // Looked up after the removal, which may have shifted the positions.
    const qsizetype index = indexOfAllocation(list, projectId, assignment.operativeId());
    if (index < 0) {
        list.append(movedToWeek(assignment, weekStart, projectId));
    } else {
        const TeamSheetAssignment& target = list[index];
        // Days and nights are united: {1,2} on the target and {2,3} moved give {1,2,3}. The moved
        // row's shift wins, and so do its hours and comments unless they are empty, in which case
        // the target keeps its own.
        list[index] = target.copyWith(
            {.days = daysWith(target.days(), assignment.days()),
             .shift = assignment.shift(),
             .nightDays = daysWith(target.nightDays(), assignment.nightDays()),
             .workingHours = assignment.workingHours().isEmpty() ? target.workingHours() : assignment.workingHours(),
             .comments = assignment.comments().isEmpty() ? target.comments() : assignment.comments()});
    }
    return TeamSheetWeekEdit::save(list);
}

// Removes each row with the same project and operative. It returns a list to save even when none
// matched.
TeamSheetWeekEdit removeAssignment(const QList<TeamSheetAssignment>& week, const TeamSheetAssignment& assignment) {
    QList<TeamSheetAssignment> list = week;
    list.removeIf([&assignment](const TeamSheetAssignment& row) { return sameAllocation(row, assignment); });
    return TeamSheetWeekEdit::save(list);
}

TeamSheetWeekEdit updateAssignmentWorkingHours(const QList<TeamSheetAssignment>& week,
                                               const TeamSheetAssignment& assignment, const QString& text) {
    return updateAllocationText(week, assignment, text, true);
}

TeamSheetWeekEdit updateAssignmentComments(const QList<TeamSheetAssignment>& week,
                                           const TeamSheetAssignment& assignment, const QString& text) {
    return updateAllocationText(week, assignment, text, false);
}

// The chosen days replace the earlier training days, they are not added: {1,2} followed by a
// choice of {4} leaves {4}. An empty choice means no training this week.
TeamSheetWeekEdit allocateTraining(const QList<TeamSheetAssignment>& week, const permissions::WorkspaceMember& member,
                                   const TeamSheetDays& chosenDays, const QDate& weekStart) {
    QList<TeamSheetAssignment> list = week;
    const qsizetype index = indexOfAllocation(list, QString(kTeamSheetTrainingProjectId), member.id);
    if (chosenDays.empty()) {
        if (index >= 0) {
            // The comment is the member's to-place note, so an entry that has one stays without
            // days; removing it would lose the note.
            if (!list[index].comments().isEmpty()) {
                list[index] = list[index].copyWith(
                    {.days = TeamSheetDays{}, .shift = QStringLiteral("training"), .nightDays = TeamSheetDays{}});
            } else {
                list.removeAt(index);
            }
        }
    } else if (index < 0) {
        list.append(trainingEntry(member, weekStart, chosenDays, {}));
    } else {
        list[index] = list[index].copyWith({.days = chosenDays, .shift = QStringLiteral("training")});
    }
    return TeamSheetWeekEdit::save(list);
}

// Creates, updates or removes the training entry so that one exists only while it has days or a
// note to hold.
TeamSheetWeekEdit updateUnplacedComments(const QList<TeamSheetAssignment>& week,
                                         const permissions::WorkspaceMember& member, const QString& text,
                                         const QDate& weekStart) {
    QList<TeamSheetAssignment> list = week;
    const qsizetype index = indexOfAllocation(list, QString(kTeamSheetTrainingProjectId), member.id);
    const QString trimmed = text.trimmed();
    if (index < 0) {
        // Clearing a note that never existed must not create an empty entry.
        if (trimmed.isEmpty()) {
            return TeamSheetWeekEdit::nothing();
        }
        list.append(trainingEntry(member, weekStart, {}, trimmed));
        return TeamSheetWeekEdit::save(list);
    }
    if (list[index].comments() == trimmed) {
        return TeamSheetWeekEdit::nothing();
    }
    // With training days booked, an emptied note clears only the comment. With neither days nor
    // text left the entry has no purpose and goes.
    if (!list[index].days().empty() || !trimmed.isEmpty()) {
        list[index] = list[index].copyWith({.comments = trimmed});
    } else {
        list.removeAt(index);
    }
    return TeamSheetWeekEdit::save(list);
}

} // namespace corvane::team_sheet

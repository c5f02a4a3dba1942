#pragma once

#include "features/permissions/domain/workspace_member.h"
#include "features/team_sheet/domain/resource_leave_period.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Every change the team plan page makes to a week, as a pure function over the week's list: the
// new list to save, or the message to show instead, or neither (nothing to do).
namespace corvane::team_sheet {

struct TeamSheetWeekEdit {
    // The whole new week to save; none: save nothing.
    std::optional<QList<TeamSheetAssignment>> assignments;
    // Shown when not empty.
    QString message;

    static TeamSheetWeekEdit save(QList<TeamSheetAssignment> list) { return {std::move(list), {}}; }
    static TeamSheetWeekEdit refuse(QString text) { return {std::nullopt, std::move(text)}; }
    static TeamSheetWeekEdit nothing() { return {}; }
};

// Members' leave days off each allocation (none for site-manager rows); people not among the
// members dropped (site-manager rows kept); emptied allocations without comments dropped (a
// manager's entry stays: off that project this week); with
// `moveToWeek`, the copies move to the week and lose its bank holidays too.
QList<TeamSheetAssignment> assignmentsExcludingLeave(const QList<TeamSheetAssignment>& assignments,
                                                     const QList<ResourceLeavePeriod>& leavePeriods,
                                                     const QList<permissions::WorkspaceMember>& members,
                                                     const QDate& weekStart, bool moveToWeek = false);

// What a page shows without a list of its own.
struct TeamSheetWeekSources {
    QSet<QString> activeProjectIds;
    QList<permissions::WorkspaceMember> operatives;
    QList<ResourceLeavePeriod> leavePeriods;
};
// The stored week (cleaned of leave and absent people with sources); an empty week with sources
// carries the previous week forward: scheduled projects only, no training or sick-leave entries,
// moved to the week, without its leave days and bank holidays. Nothing is written.
QList<TeamSheetAssignment> storedWeekAssignments(const QList<TeamSheetAssignment>& stored, const QDate& weekStart,
                                                 const std::optional<TeamSheetWeekSources>& sources = std::nullopt);

// Before a save: each person's leave days (found by the allocation's name) off his allocations;
// emptied ones without comments dropped.
QList<TeamSheetAssignment> assignmentsCleanedOfLeave(const QList<TeamSheetAssignment>& assignments,
                                                     const QList<ResourceLeavePeriod>& leavePeriods,
                                                     const QDate& weekStart);

// The shift and days the next dropped operative gets.
struct TeamSheetProposal {
    bool splitWeek = false;
    bool weekendAvailability = false;
    QString shift = QStringLiteral("day");
    TeamSheetDays days{1, 2, 3, 4, 5};

    TeamSheetProposal withWeekendAvailability(bool value) const;
    TeamSheetProposal withSplitWeek(bool value) const;
    // Only in split mode and within the current range; the last day stays.
    TeamSheetProposal withDayToggled(int day) const;

    bool operator==(const TeamSheetProposal&) const = default;
};

TeamSheetWeekEdit addOperativeToProject(const QList<TeamSheetAssignment>& week, const permissions::WorkspaceMember& member,
                                        const QString& projectId, const TeamSheetProposal& proposal,
                                        const QList<ResourceLeavePeriod>& leavePeriods, const QDate& weekStart);
// A day shift goes off, day, night, off; a night shift off, night, off.
TeamSheetWeekEdit toggleAssignmentDay(const QList<TeamSheetAssignment>& week, const TeamSheetAssignment& assignment,
                                      int day, const QList<ResourceLeavePeriod>& leavePeriods, const QDate& weekStart);
TeamSheetWeekEdit moveAssignmentToProject(const QList<TeamSheetAssignment>& week, const TeamSheetAssignment& assignment,
                                          const QString& projectId, const QDate& weekStart);
TeamSheetWeekEdit removeAssignment(const QList<TeamSheetAssignment>& week, const TeamSheetAssignment& assignment);
TeamSheetWeekEdit updateAssignmentWorkingHours(const QList<TeamSheetAssignment>& week,
                                               const TeamSheetAssignment& assignment, const QString& text);
TeamSheetWeekEdit updateAssignmentComments(const QList<TeamSheetAssignment>& week,
                                           const TeamSheetAssignment& assignment, const QString& text);
// The training dialog's answer as the member's training days.
TeamSheetWeekEdit allocateTraining(const QList<TeamSheetAssignment>& week, const permissions::WorkspaceMember& member,
                                   const TeamSheetDays& chosenDays, const QDate& weekStart);
// The week's to-place note, kept on the member's training entry.
TeamSheetWeekEdit updateUnplacedComments(const QList<TeamSheetAssignment>& week,
                                         const permissions::WorkspaceMember& member, const QString& text,
                                         const QDate& weekStart);

} // namespace corvane::team_sheet

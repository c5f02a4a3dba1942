/*
 * Decides whether an edit of a row counts as a movement, writes the movement's record, and finds
 * bars again after some were removed. The functions keep no state and compare the row before the
 * edit with the row after it. programmeMovementFor builds on programmeMovementBetween and adds the
 * id, reason and time.
 */
#include "features/programme/domain/planner_row_updates.h"

#include "features/programme/domain/programme_calendar_date.h"

namespace corvane::programme {

DateTime dateOnly(const DateTime& value) {
    return DateTime::fromDate(value.date());
}

bool sameDate(const DateTime& a, const DateTime& b) {
    return dateOnly(a) == dateOnly(b);
}

bool shouldCaptureProgrammeMovement(const PlannerItem& previous, const PlannerItem& next, const QDate& today,
                                    const QDate& startOnSiteDate) {
    if (previous.type() == ItemType::section || next.type() == ItemType::section) {
        return false;
    }
    // The start-on-site day itself already counts as started.
    if (today < startOnSiteDate) {
        return false;
    }
    // Only the row's own dates are compared, so moving a bar inside an unchanged span is no
    // movement.
    return previous.startDate() != next.startDate() || previous.endDate() != next.endDate();
}

ProgrammeMovement programmeMovementBetween(const PlannerItem& named, const PlannerItem& before,
                                           const PlannerItem& after) {
    ProgrammeMovement movement;
    movement.taskId = named.id();
    movement.taskName = named.name();
    movement.trade = named.trade();
    movement.oldStartDate = before.startDate();
    movement.oldEndDate = before.endDate();
    movement.newStartDate = after.startDate();
    movement.newEndDate = after.endDate();
    // The later state goes first, so a slip is positive: a finish moved from 10 to 13 March gives
    // 3.
    movement.startDeltaDays = programmeCalendarDayDifference(after.startDate(), before.startDate());
    movement.finishDeltaDays = programmeCalendarDayDifference(after.endDate(), before.endDate());
    return movement;
}

ProgrammeMovement programmeMovementFor(const PlannerItem& previous, const PlannerItem& next,
                                       const QString& reason, const DateTime& changedAt) {
    // Naming the movement after `next` means a rename made in the same edit is recorded under the
    // new name.
    ProgrammeMovement movement = programmeMovementBetween(next, previous, next);
    movement.id =
        QStringLiteral("programme-move-%1-%2").arg(changedAt.microsecondsSinceEpoch()).arg(next.id());
    movement.reason = reason.trimmed();
    movement.changedAt = changedAt;
    return movement;
}

std::optional<int> remapRemovedSegmentIndex(const std::optional<int>& index,
                                            const QList<TaskSegment>& previousBars,
                                            const QList<TaskSegment>& nextBars) {
    if (!index || *index < 0 || *index >= previousBars.size()) {
        return std::nullopt;
    }
    // Bars have no id, so the dates identify them and the label is ignored. With the first of
    // three differently dated bars removed, index 2 becomes 1.
    const TaskSegment& bar = previousBars.at(*index);
    for (qsizetype i = 0; i < nextBars.size(); ++i) {
        if (nextBars.at(i).startDate == bar.startDate && nextBars.at(i).endDate == bar.endDate) {
            return int(i);
        }
    }
    return std::nullopt;
}

} // namespace corvane::programme

#pragma once

#include "core/time/date_time.h"
#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/programme_movement.h"

#include <QList>
#include <QString>

#include <optional>

// Rules of one row edit: what counts as a logged movement, its record, and bar references
// repaired after bars were removed.
namespace corvane::programme {

// Local midnight of the same calendar date.
DateTime dateOnly(const DateTime& value);
bool sameDate(const DateTime& a, const DateTime& b);

// Whether the edit is a movement that needs a reason: never for sections, never before the
// start-on-site date, otherwise when the start or the finish falls on another calendar date.
bool shouldCaptureProgrammeMovement(const PlannerItem& previous, const PlannerItem& next, const QDate& today,
                                    const QDate& startOnSiteDate);

// The movement record of an edit with its reason: id "programme-move-", the time in
// microseconds, "-" and the row id; the next row's name and trade; calendar-day changes; the
// trimmed reason.
// A movement of `named`'s row from `before`'s dates to `after`'s; its id, reason and time are the
// caller's to set.
ProgrammeMovement programmeMovementBetween(const PlannerItem& named, const PlannerItem& before,
                                           const PlannerItem& after);

ProgrammeMovement programmeMovementFor(const PlannerItem& previous, const PlannerItem& next,
                                       const QString& reason, const DateTime& changedAt);

// Where a referenced bar went after bars were removed: the first next bar on the same calendar
// dates; none when the index was none or out of range, or no bar matches.
std::optional<int> remapRemovedSegmentIndex(const std::optional<int>& index,
                                            const QList<TaskSegment>& previousBars,
                                            const QList<TaskSegment>& nextBars);

} // namespace corvane::programme

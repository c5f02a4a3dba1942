#pragma once

#include "features/programme/domain/planner_calendar_settings.h"
#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/programme_movement.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Links between planner rows: where one link puts its successor, aligning a row to all its
// links, realigning every row that depends on a changed one, the loop test and its repair.
namespace corvane::programme {

// Where each row id sits in the row list and which rows link to it, in list order. Valid while
// rows are only replaced in place with the same predecessors; rebuild it after adding, removing
// or reordering rows or changing a row's links.
class PlannerLinkIndex {
public:
    explicit PlannerLinkIndex(const QList<PlannerItem>& rows);

    // The first row with the id.
    std::optional<qsizetype> positionOf(int id) const;
    // The rows with at least one link from the predecessor, by position, each once.
    QList<qsizetype> successorPositions(int predecessorId) const { return m_successors.value(predecessorId); }

private:
    QHash<int, qsizetype> m_positions;
    QHash<int, QList<qsizetype>> m_successors;
};

// The date a link attaches to: the start or end of the row's bar at the index, or of the row
// when the index is none or names no bar.
QDate dependencyEndpointDate(const PlannerItem& row, DependencyEndpoint endpoint,
                             const std::optional<int>& segmentIndex);

// The start the link requires of the successor: the start from which the row, laid out again on
// the working calendar (replanPlannerItemToStart), has its linked point the link's working days
// from the predecessor's point.
QDate requiredStartFromDependency(const PlannerItem& successor, const TaskDependency& link,
                                  const PlannerItem& predecessor, const PlannerCalendarSettings& calendar);

// The row moved by calendar days (bars with it) so that it starts on the date.
PlannerItem shiftPlannerItemToStart(const PlannerItem& row, const QDate& start);

// The row moved to start on the date with its working days kept: its finish and each bar's start
// and finish lie as many worked days from the new start as they lay from its first worked day,
// so a week's task stays a week over a weekend or a shut-down. Unchanged when the start is its own.
PlannerItem replanPlannerItemToStart(const PlannerItem& row, const QDate& start, const PlannerCalendarSettings& calendar);

// The operations that read other rows, over one row list and its index.
class PlannerDependencies {
public:
    PlannerDependencies(QList<PlannerItem>& rows, const PlannerCalendarSettings& calendar);

    // Moved to the latest start its links require (earlier as well as later): links are exact.
    // Sections, rows without links, and links from missing rows or sections change nothing.
    PlannerItem alignItemToDependencies(const PlannerItem& row) const;
    // Realigns, depth first in list order, every row that depends on the row, each at most once
    // per call (the visited set). With a source movement, each successor whose dates change adds
    // a linked movement to `linked`.
    void alignSuccessors(int id, QSet<int>& visited, const ProgrammeMovement* source = nullptr,
                         QList<ProgrammeMovement>* linked = nullptr);
    // Whether row a depends on row b through any chain of links.
    bool dependsOn(int a, int b) const;
    // Removes links so that row a no longer depends on row b; the index stays valid.
    void removeReverseDependencyPath(int a, int b);

    const PlannerItem* find(int id) const;

private:
    bool dependsOn(int a, int b, QSet<int>& visited) const;
    void removeReverseDependencyPath(int a, int b, QSet<int>& visited);

    QList<PlannerItem>& m_rows;
    const PlannerCalendarSettings& m_calendar;
    PlannerLinkIndex m_index;
};

// The linked movement of a successor realigned after the source movement: "programme-linked-",
// the source's time in microseconds, the row id and the count of earlier linked movements.
ProgrammeMovement linkedProgrammeMovement(const ProgrammeMovement& source, const PlannerItem& before,
                                          const PlannerItem& after, const QString& changedRowName,
                                          int earlierCount);

// The arrow painter's change signature: every row's id, type, dates and links.
QString dependencyPaintSignature(const QList<PlannerItem>& rows);

} // namespace corvane::programme

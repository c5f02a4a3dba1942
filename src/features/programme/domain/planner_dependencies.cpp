/*
 * Moves programme rows to the dates their dependency links demand and records what moved. Each
 * link becomes a required start for its successor, counted in worked days, and the latest one
 * wins. PlannerDependencies finds rows through an index of list positions, so rows must not be
 * added, removed or reordered while an instance is in use. A change spreads depth first from a row
 * to its successors, and visited sets end circular links.
 */
#include "features/programme/domain/planner_dependencies.h"

#include "core/time/calendar.h"
#include "core/time/date_time.h"
#include "features/programme/domain/planner_row_updates.h"
#include "features/programme/domain/planner_working_days.h"
#include "features/programme/domain/programme_calendar_date.h"

#include <algorithm>

namespace corvane::programme {

namespace {

// extraDays is 1 for finish to start, as the successor begins on the worked day after the
// predecessor's last one; the other types may meet on the same day.
struct LinkEnds {
    DependencyEndpoint predecessor;
    DependencyEndpoint successor;
    int extraDays;
};

LinkEnds endsOf(DependencyType type) {
    using enum DependencyEndpoint;
    switch (type) {
    case DependencyType::finishStart:
        return {finish, start, 1};
    case DependencyType::startStart:
        return {start, start, 0};
    case DependencyType::finishFinish:
        return {finish, finish, 0};
    case DependencyType::startFinish:
        return {start, finish, 0};
    }
    return {finish, start, 1};
}

QString valueName(DependencyType type) {
    switch (type) {
    case DependencyType::finishStart:
        return QStringLiteral("finishStart");
    case DependencyType::startStart:
        return QStringLiteral("startStart");
    case DependencyType::finishFinish:
        return QStringLiteral("finishFinish");
    case DependencyType::startFinish:
        return QStringLiteral("startFinish");
    }
    return {};
}

// How many worked days a date of the row lies after the row's first worked day; 0 on or before it.
class RowWorkedOffsets {
public:
    // Counting starts at the first worked day, not the start date, so a row starting on a Saturday
    // in a five-day week counts from the Monday.
    RowWorkedOffsets(const PlannerItem& row, const PlannerCalendarSettings& calendar)
        : m_calendar(calendar)
        , m_firstWorked(nextWorkingDate(row.startDate(), calendar.workingWeekDays, calendar.extraWorkingDates,
                                        calendar.workBankHolidays, calendar.nonWorkingDates)) {}

    int offsetOf(const QDate& date) const {
        int count = 0;
        // Counts worked days after the first, the date included: from a Thursday in a five-day
        // week, the next Tuesday gives 3. An invalid QDate sorts before valid ones, so without the
        // isValid test the loop might not end.
        for (QDate day = calendar::addDays(m_firstWorked, 1); day.isValid() && day <= date; day = calendar::addDays(day, 1)) {
            count += m_calendar.isWorking(day) ? 1 : 0;
        }
        return count;
    }

private:
    // Held by reference, so the settings must outlive this object.
    const PlannerCalendarSettings& m_calendar;
    QDate m_firstWorked;
};

QDate workedDaysFrom(const QDate& date, int days, const PlannerCalendarSettings& calendar) {
    // Here the bank-holiday flag comes last, unlike in nextWorkingDate. The two date sets share a
    // type, so swapping them would still compile.
    return shiftWorkingDate(date, days, calendar.workingWeekDays, calendar.extraWorkingDates, calendar.nonWorkingDates,
                            calendar.workBankHolidays);
}

// An absent bar index must read differently from bar 0.
QString indexText(const std::optional<int>& index) {
    return index ? QString::number(*index) : QStringLiteral("null");
}

} // namespace

PlannerLinkIndex::PlannerLinkIndex(const QList<PlannerItem>& rows) {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PlannerItem& row = rows.at(i);
        // When an id occurs twice the first row keeps it, as in a search from the top.
        if (!m_positions.contains(row.id())) {
            m_positions.insert(row.id(), i);
        }
        for (const TaskDependency& link : row.dependencies()) {
            QList<qsizetype>& successors = m_successors[link.predecessorId];
            // Rows are taken in list order, so a second link from the same row to one predecessor
            // finds that row last in the list. Checking the last entry is enough to hold each
            // successor once.
            if (successors.isEmpty() || successors.last() != i) {
                successors.append(i);
            }
        }
    }
}

std::optional<qsizetype> PlannerLinkIndex::positionOf(int id) const {
    const auto found = m_positions.constFind(id);
    return found == m_positions.cend() ? std::nullopt : std::optional<qsizetype>(*found);
}

QDate dependencyEndpointDate(const PlannerItem& row, DependencyEndpoint endpoint,
                             const std::optional<int>& segmentIndex) {
    // An index that is absent or matches no bar falls back to the row's own dates, so a link still
    // works after the row's bars have changed.
    const bool onBar = segmentIndex && *segmentIndex >= 0 && *segmentIndex < row.segments().size();
    if (endpoint == DependencyEndpoint::start) {
        return onBar ? row.segments().at(*segmentIndex).startDate : row.startDate();
    }
    return onBar ? row.segments().at(*segmentIndex).endDate : row.endDate();
}

// Places the linked point, then steps back to the row's start. In a five-day week, a finish to
// start link without lag from a Friday finish puts the target on Monday; if it leads to a second
// bar lying 2 worked days into the successor, the row must start on the Thursday before.
QDate requiredStartFromDependency(const PlannerItem& successor, const TaskDependency& link,
                                  const PlannerItem& predecessor, const PlannerCalendarSettings& calendar) {
    const LinkEnds ends = endsOf(link.type);
    const QDate from = dependencyEndpointDate(predecessor, ends.predecessor, link.predecessorSegmentIndex);
    const QDate linked = dependencyEndpointDate(successor, ends.successor, link.successorSegmentIndex);
    const QDate target = workedDaysFrom(from, link.lagDays + ends.extraDays, calendar);
    // Back from the target by the worked days the linked point lies into the row.
    const int into = RowWorkedOffsets(successor, calendar).offsetOf(linked);
    return into == 0 ? target : workedDaysFrom(target, -into, calendar);
}

// Shifts everything by the same number of calendar days, so lengths and gaps stay the same but a
// bar can land on days off. replanPlannerItemToStart keeps worked days instead.
PlannerItem shiftPlannerItemToStart(const PlannerItem& row, const QDate& start) {
    const int days = programmeCalendarDayDifference(start, row.startDate());
    if (days == 0) {
        return row;
    }
    QList<TaskSegment> bars = row.segments();
    for (TaskSegment& bar : bars) {
        bar.startDate = addProgrammeCalendarDays(bar.startDate, days);
        bar.endDate = addProgrammeCalendarDays(bar.endDate, days);
    }
    return row.copyWith(
        {.startDate = start, .endDate = addProgrammeCalendarDays(row.endDate(), days), .segments = bars});
}

// Keeps each date's worked-day offset from the start. In a five-day week a Monday to Friday row
// restarted on a Wednesday finishes the next Tuesday, four worked days later.
PlannerItem replanPlannerItemToStart(const PlannerItem& row, const QDate& start, const PlannerCalendarSettings& calendar) {
    if (start == row.startDate()) {
        return row;
    }
    const RowWorkedOffsets offsets(row, calendar);
    const auto placed = [&](const QDate& date) { return workedDaysFrom(start, offsets.offsetOf(date), calendar); };
    QList<TaskSegment> bars = row.segments();
    for (TaskSegment& bar : bars) {
        bar.startDate = placed(bar.startDate);
        bar.endDate = placed(bar.endDate);
    }
    // The start is used as given, and std::max keeps the finish from falling before it.
    return row.copyWith({.startDate = start, .endDate = std::max(start, placed(row.endDate())), .segments = bars});
}

// The index is taken from the rows once, here. Later changes replace rows in place, so the stored
// positions hold.
PlannerDependencies::PlannerDependencies(QList<PlannerItem>& rows, const PlannerCalendarSettings& calendar)
    : m_rows(rows)
    , m_calendar(calendar)
    , m_index(rows) {}

// The pointer leads into the row list, so use it before the list is next written to.
const PlannerItem* PlannerDependencies::find(int id) const {
    const auto position = m_index.positionOf(id);
    return position ? &m_rows.at(*position) : nullptr;
}

// Links to missing rows or to sections are ignored, and with no usable link the row stays put. The
// result can also pull a row earlier: links requiring 4 May and 6 May give 6 May even when the row
// now starts on 11 May.
PlannerItem PlannerDependencies::alignItemToDependencies(const PlannerItem& row) const {
    if (row.type() == ItemType::section || row.dependencies().isEmpty()) {
        return row;
    }
    std::optional<QDate> latest;
    for (const TaskDependency& link : row.dependencies()) {
        const PlannerItem* predecessor = find(link.predecessorId);
        if (!predecessor || predecessor->type() == ItemType::section) {
            continue;
        }
        const QDate required = requiredStartFromDependency(row, link, *predecessor, m_calendar);
        if (!latest || required > *latest) {
            latest = required;
        }
    }
    if (!latest || *latest == row.startDate()) {
        return row;
    }
    return replanPlannerItemToStart(row, *latest, m_calendar);
}

// The caller owns visited and should put the starting id in it, or a circular link can lead back
// and move the starting row too. Movements are recorded only when both source and linked are
// given.
void PlannerDependencies::alignSuccessors(int id, QSet<int>& visited, const ProgrammeMovement* source,
                                          QList<ProgrammeMovement>* linked) {
    const PlannerItem* changed = find(id);
    // Copied as text now, because writing to the list below can detach it and leave the pointer
    // stale. A row that is no longer in the list takes its name from the source movement.
    const QString changedName = changed ? changed->name() : (source ? source->taskName : QString());
    for (const qsizetype position : m_index.successorPositions(id)) {
        const PlannerItem before = m_rows.at(position);
        if (visited.contains(before.id())) {
            continue;
        }
        visited.insert(before.id());
        const PlannerItem after = alignItemToDependencies(before);
        if (source && linked &&
            (after.startDate() != before.startDate() || after.endDate() != before.endDate())) {
            // The list's size so far becomes part of the movement's id, which keeps the ids within
            // one list distinct.
            linked->append(linkedProgrammeMovement(*source, before, after, changedName, int(linked->size())));
        }
        // Stored before the recursion, since the next rows align to these new dates.
        m_rows[position] = after;
        alignSuccessors(after.id(), visited, source, linked);
    }
}

// True when a reaches b through predecessor links, directly or by way of other rows: with 3 linked
// to 2 and 2 to 1, dependsOn(3, 1) is true.
bool PlannerDependencies::dependsOn(int a, int b) const {
    QSet<int> visited;
    return dependsOn(a, b, visited);
}

bool PlannerDependencies::dependsOn(int a, int b, QSet<int>& visited) const {
    // A row met before has been searched or is being searched, so circular links end here.
    if (visited.contains(a)) {
        return false;
    }
    visited.insert(a);
    const PlannerItem* row = find(a);
    if (!row) {
        return false;
    }
    for (const TaskDependency& link : row->dependencies()) {
        if (link.predecessorId == b) {
            return true;
        }
    }
    for (const TaskDependency& link : row->dependencies()) {
        if (dependsOn(link.predecessorId, b, visited)) {
            return true;
        }
    }
    return false;
}

// Cuts each link to b held by a or by a row that a depends on, so dependsOn(a, b) is false
// afterwards. With 5 linked to 4 and 4 to 2, calling it for 5 and 2 drops the link from 4 to 2 and
// keeps the one from 5 to 4.
void PlannerDependencies::removeReverseDependencyPath(int a, int b) {
    QSet<int> visited;
    removeReverseDependencyPath(a, b, visited);
    // Links were only removed, so positions stand; the successor lists may name rows that no
    // longer link, which the walks tolerate, but a fresh index keeps them exact.
    m_index = PlannerLinkIndex(m_rows);
}

void PlannerDependencies::removeReverseDependencyPath(int a, int b, QSet<int>& visited) {
    if (visited.contains(a)) {
        return;
    }
    visited.insert(a);
    const auto position = m_index.positionOf(a);
    if (!position) {
        return;
    }
    const PlannerItem& row = m_rows.at(*position);
    QList<TaskDependency> kept;
    for (const TaskDependency& link : row.dependencies()) {
        if (link.predecessorId != b) {
            kept.append(link);
        }
    }
    if (kept.size() != row.dependencies().size()) {
        m_rows[*position] = row.copyWith({.dependencies = kept});
    }
    // Walks the kept copy, because row may no longer refer to the same data after the write above.
    // The dropped links are not followed, so the walk does not go on through b.
    for (const TaskDependency& link : kept) {
        removeReverseDependencyPath(link.predecessorId, b, visited);
    }
}

ProgrammeMovement linkedProgrammeMovement(const ProgrammeMovement& source, const PlannerItem& before,
                                          const PlannerItem& after, const QString& changedRowName,
                                          int earlierCount) {
    ProgrammeMovement movement = programmeMovementBetween(before, before, after);
    // For a source changed at microsecond 1000, row 7 and two earlier records, the id is
    // "programme-linked-1000-7-2".
    movement.id = QStringLiteral("programme-linked-%1-%2-%3")
                      .arg(source.changedAt.microsecondsSinceEpoch())
                      .arg(before.id())
                      .arg(earlierCount);
    movement.reason = QStringLiteral("Linked follow-on adjustment from ") + changedRowName +
                      QStringLiteral(", following ") + source.taskName + QStringLiteral(": ") + source.reason;
    // Takes the source's time, so a change and its follow-on movements carry the same stamp.
    movement.changedAt = source.changedAt;
    return movement;
}

// Equal texts mean that ids, types, dates and links are unchanged, in the same row order. A finish
// to start link from row 4 with lag 2 and no bar indexes adds "4/finishStart/2/null/null,". The
// separators keep neighbouring numbers from running together.
QString dependencyPaintSignature(const QList<PlannerItem>& rows) {
    QString out;
    for (const PlannerItem& row : rows) {
        // Julian days: a signature only tells dates apart, so it needs no time zone.
        out += QString::number(row.id()) + QLatin1Char(':') + storedName(row.type()) + QLatin1Char(':') +
               QString::number(row.startDate().toJulianDay()) + QLatin1Char('-') +
               QString::number(row.endDate().toJulianDay()) + QLatin1Char(':');
        for (const TaskDependency& link : row.dependencies()) {
            out += QString::number(link.predecessorId) + QLatin1Char('/') + valueName(link.type) +
                   QLatin1Char('/') + QString::number(link.lagDays) + QLatin1Char('/') +
                   indexText(link.predecessorSegmentIndex) + QLatin1Char('/') +
                   indexText(link.successorSegmentIndex) + QLatin1Char(',');
        }
        out += QLatin1Char('|');
    }
    return out;
}

} // namespace corvane::programme

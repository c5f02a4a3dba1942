// The planner's indexed walks against a plain reading of the rules, which rescans the row list
// at every step, on generated programmes.
#include "planner_fixtures.h"

#include "features/programme/domain/planner_dependencies.h"
#include "features/programme/domain/planner_working_days.h"

#include <gtest/gtest.h>

#include <random>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The reference the planner is compared with. It keeps no index: each lookup and each search for
// successors scans rows again, so its results follow directly from the rules. The caller edits
// rows or calendar first and then calls alignSuccessors for the row that changed.
struct PlainPlanner {
    QList<PlannerItem> rows;
    PlannerCalendarSettings calendar;

    // The pointer leads into rows, so it must not be used after a write to the list, which may
    // move the elements. Null when no row has the id.
    const PlannerItem* find(int id) const {
        for (const PlannerItem& row : rows) {
            if (row.id() == id) {
                return &row;
            }
        }
        return nullptr;
    }

    // Works out the start each link asks for and keeps the latest. Links to unknown rows or to
    // sections are ignored, and if none is left the row stays as it is. The row moves whenever its
    // start differs from that date, so it can also be pulled earlier.
    PlannerItem align(const PlannerItem& row) const {
        if (row.type() == ItemType::section || row.dependencies().isEmpty()) {
            return row;
        }
        std::optional<QDate> latest;
        for (const TaskDependency& link : row.dependencies()) {
            const PlannerItem* predecessor = find(link.predecessorId);
            if (!predecessor || predecessor->type() == ItemType::section) {
                continue;
            }
            const QDate required = requiredStartFromDependency(row, link, *predecessor, calendar);
            if (!latest || required > *latest) {
                latest = required;
            }
        }
        return latest && *latest != row.startDate() ? replanPlannerItemToStart(row, *latest, calendar) : row;
    }

    // Walks depth first: a successor is aligned, then its own successors, before the scan goes on
    // to the next row. Sharing visited across the recursion means a row is aligned at most once
    // per walk, which ends cycles. Without a source nothing is recorded and linked may be null.
    void alignSuccessors(int id, QSet<int>& visited, const ProgrammeMovement* source,
                         QList<ProgrammeMovement>* linked) {
        const PlannerItem* changed = find(id);
        // The name is copied before the loop because writing to rows can invalidate changed.
        const QString name = changed ? changed->name() : (source ? source->taskName : QString());
        // Goes by index because the recursion writes to rows; it never changes their number.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const PlannerItem before = rows.at(i);
            bool names = false;
            for (const TaskDependency& link : before.dependencies()) {
                names = names || link.predecessorId == id;
            }
            if (!names || visited.contains(before.id())) {
                continue;
            }
            visited.insert(before.id());
            const PlannerItem after = align(before);
            // Only a row whose dates changed is recorded, numbered by the entries before it: 0, 1,
            // 2. The walk goes on through an unmoved row all the same.
            if (source && (after.startDate() != before.startDate() || after.endDate() != before.endDate())) {
                linked->append(linkedProgrammeMovement(*source, before, after, name, int(linked->size())));
            }
            rows[i] = after;
            alignSuccessors(after.id(), visited, source, linked);
        }
    }
};

// Builds 8 to 40 rows from the generator passed in, so a failing programme comes back with the
// same seed and standard library. Links may point at any row, itself and sections included, so
// cycles and ignored predecessors occur.
ProgrammeStateDocument generatedProgramme(std::mt19937& random) {
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    ProgrammeStateDocument document;
    document.trades = defaultTradeKey();
    document.workingWeekDays = pick(5, 7);
    const QDate origin(2026, 1, 5);
    const int count = pick(8, 40);
    QList<int> ids;
    for (int i = 0; i < count; ++i) {
        // Ids have gaps and are shuffled, so neither id nor id order matches a row's position.
        ids.append(100 + i * 3);
    }
    std::shuffle(ids.begin(), ids.end(), random);
    for (int i = 0; i < count; ++i) {
        const QDate start = origin.addDays(pick(0, 120));
        const QDate end = start.addDays(pick(0, 12));
        PlannerItem row = taskRow(ids.at(i), QStringLiteral("Row %1").arg(i), start, end, i);
        if (pick(0, 9) == 0) {
            row = row.copyWith({.type = ItemType::section});
        } else if (pick(0, 4) == 0) {
            // The second segment ends four days after the row's own end: a row from day 0 to day 5
            // gets segments 0 to 1 and 4 to 9. The row's bounds are therefore normalised before it
            // is stored.
            row = row.copyWith({.segments = QList<TaskSegment>{{start, start.addDays(1), {}},
                                                               {start.addDays(4), end.addDays(4), {}}}});
        }
        QList<TaskDependency> links;
        for (int l = pick(0, 3); l > 0; --l) {
            const auto index = [&]() -> std::optional<int> {
                // One time in four there is no index. Otherwise it is 0 to 2, and 2 lies beyond
                // the segments of every generated row, since none has more than two.
                return pick(0, 3) == 0 ? std::nullopt : std::optional<int>(pick(0, 2));
            };
            // The braces matter: their elements are evaluated left to right, which fixes the order
            // of the random draws.
            links.append(
                {ids.at(pick(0, count - 1)), DependencyType(pick(0, 3)), pick(-4, 6), index(), index()});
        }
        document.tasks.append(normalisePlannerItemSegmentBounds(row.copyWith({.dependencies = links})));
    }
    for (int p = pick(0, 4); p > 0; --p) {
        const QDate start = origin.addDays(pick(0, 140));
        document.nonWorkingPeriods.append({start, start.addDays(pick(0, 6)), QStringLiteral("Shut")});
    }
    return document;
}

TEST(PlannerWalkEquivalence, indexedWalksGiveThePlainWalksResults) {
    std::mt19937 random(20261215);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int programme = 0; programme < 60; ++programme) {
        SCOPED_TRACE(programme);
        PlannerHarness harness;
        ASSERT_TRUE(harness.load(programmeStateText(generatedProgramme(random))));
        // Starts from the rows and calendar as the harness holds them after loading, so the
        // comparison covers the edits and not the loading.
        PlainPlanner plain{harness.state.tasks(), harness.state.calendar()};
        for (int step = 0; step < 6; ++step) {
            const int kind = pick(0, 2);
            const qsizetype position = pick(0, int(plain.rows.size()) - 1);
            const PlannerItem current = plain.rows.at(position);
            if (kind == 2) {
                const QDate date = QDate(2026, 1, 5).addDays(pick(0, 140));
                harness.state.toggleExtraWorkingDate(date);
                QSet<QDate> extra = plain.calendar.extraWorkingDates;
                // remove answers false when the date was not in the set, and then it is added,
                // which makes this a toggle.
                if (!extra.remove(date)) {
                    extra.insert(date);
                }
                plain.calendar.extraWorkingDates = extra;
                const PlannerCalendarSettings& c = plain.calendar;
                QList<int> refitted;
                // All rows are refitted before any successor is aligned, so the walks below see
                // only refitted dates.
                for (PlannerItem& row : plain.rows) {
                    if (row.type() == ItemType::section) {
                        continue;
                    }
                    refitted.append(row.id());
                    // This call takes the bank holiday setting before the non-working dates; the
                    // two calls below take them the other way round.
                    const QDate start =
                        nextWorkingDate(row.startDate(), c.workingWeekDays, c.extraWorkingDates,
                                        c.workBankHolidays, c.nonWorkingDates);
                    // Still measured on the row's old dates but with the changed calendar; the row
                    // is replaced only afterwards.
                    const int days =
                        workingDurationBetween(row.startDate(), row.endDate(), c.workingWeekDays,
                                               c.extraWorkingDates, c.nonWorkingDates, c.workBankHolidays);
                    const QDate finish =
                        finishFromDuration(start, days, c.workingWeekDays, c.extraWorkingDates,
                                           c.nonWorkingDates, c.workBankHolidays);
                    row = row.copyWith({.startDate = start, .endDate = finish});
                }
                for (const int id : refitted) {
                    // Each refitted row starts a walk with its own visited set, so one row can be
                    // aligned several times in a step.
                    QSet<int> visited{id};
                    plain.alignSuccessors(id, visited, nullptr, nullptr);
                }
            } else {
                PlannerItem next = current;
                if (kind == 0) {
                    next = shiftPlannerItemToStart(current, current.startDate().addDays(pick(-10, 10)));
                } else {
                    next = current.copyWith({.dependencies = QList<TaskDependency>{
                                                 {plain.rows.at(pick(0, int(plain.rows.size()) - 1)).id(),
                                                  DependencyType(pick(0, 3)), pick(-3, 3)}}});
                }
                const ProgrammeMovement movement = programmeMovementFor(
                    current, next, QStringLiteral("Moved"), harness.dialogs.movementTime);
                harness.state.applyTaskUpdate(next, movement);
                plain.rows[position] = normalisePlannerItemSegmentBounds(next);
                // The edited row counts as visited from the start, so it keeps the dates it was
                // given, even when the edit is a new link.
                QSet<int> visited{next.id()};
                QList<ProgrammeMovement> linked;
                plain.alignSuccessors(next.id(), visited, &movement, &linked);
                const QList<ProgrammeMovement>& log = harness.state.document().programmeMovements;
                // The log must hold the edit itself and its linked entries; this also keeps the
                // position passed to mid from going negative.
                ASSERT_GE(log.size(), linked.size() + 1);
                EXPECT_EQ(log.mid(log.size() - linked.size()), linked) << "step " << step;
            }
            // Stops at the first difference, because later steps would start from unequal rows.
            ASSERT_EQ(harness.state.tasks(), plain.rows) << "step " << step << " kind " << kind;
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace

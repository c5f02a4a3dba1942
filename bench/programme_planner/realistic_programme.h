/*
 * Builds programmes in memory and returns them as encoded text, ready for a benchmark to load.
 * Rows and shutdowns are dated from one shared origin, and ids rise in a single sequence across
 * summaries and tasks, so a link points only to a row made earlier and the links form no loop. The
 * random choices are seeded with the row count, so one build of the program gets the same text for
 * the same size on each run.
 */
#pragma once

// The generated programmes the planner's benchmarks share: summaries of 19 linked rows with
// cross-summary links, split rows and shutdowns over two years.

#include "features/programme/domain/programme_state_document.h"
#include "features/programme/domain/trade_style.h"

#include <random>

namespace corvane::programme::bench {

// A Monday, so offsets in whole weeks from here also fall on Mondays.
inline const QDate kOrigin(2026, 1, 5);

// A summary belongs to no section and passes nullopt; an ordinary row passes the id of its
// summary.
inline PlannerItem plannerRow(int id, int order, ItemType type, QDate start, QDate end, std::optional<int> section,
                              QList<TaskDependency> links = {}, QList<TaskSegment> bars = {}) {
    PlannerItem::Fields fields;
    fields.id = id;
    fields.name = QStringLiteral("Activity %1").arg(id);
    fields.trade = type == ItemType::section ? QStringLiteral("Summary") : QStringLiteral("Joinery");
    fields.type = type;
    fields.startDate = start;
    fields.endDate = end;
    fields.order = order;
    fields.color = 0xFFB7791F;
    fields.sectionId = section;
    fields.segments = bars;
    fields.dependencies = links;
    return PlannerItem(fields);
}

inline QList<NonWorkingPeriod> shutdowns() {
    QList<NonWorkingPeriod> periods;
    for (int i = 0; i < 20; ++i) {
        // The first shutdown starts on 22 January 2026 and the last 701 days after the origin. A
        // step of 36 days is five weeks and a day, so the starting weekday moves on by one each
        // time.
        const QDate start = kOrigin.addDays(17 + i * 36);
        periods.append({start, start.addDays(2), QStringLiteral("Shutdown %1").arg(i)});
    }
    return periods;
}

// Summaries of 19 rows each, finish-to-start chains inside each summary, 5 % cross-summary links
// with lags, 10 % split rows, 20 shutdowns, a five-day week over two years.
inline QString realisticProgramme(int rows) {
    std::mt19937 random(rows);
    ProgrammeStateDocument document;
    document.trades = defaultTradeKey();
    document.nonWorkingPeriods = shutdowns();
    // Each summary takes 20 ids with its rows, so the count is rounded down to a multiple of 20:
    // 210 gives 200 rows, and fewer than 20 gives none.
    const int summaries = rows / 20;
    int id = 1;
    int order = 0;
    QList<int> taskIds;
    for (int s = 0; s < summaries; ++s) {
        const int summaryId = id++;
        // Summaries start 70 days apart for 200 rows and 7 apart for 2,000, while the rows of one
        // fill 19 * 4 = 76 days, so neighbours overlap more as the programme grows.
        const QDate summaryStart = kOrigin.addDays(s * 700 / summaries);
        document.tasks.append(
            plannerRow(summaryId, order++, ItemType::section, summaryStart, summaryStart, std::nullopt));
        QDate start = summaryStart;
        for (int r = 0; r < 19; ++r) {
            const int rowId = id++;
            const QDate end = start.addDays(3);
            QList<TaskDependency> links;
            if (r > 0) {
                links.append(TaskDependency{rowId - 1});
            }
            // The list is empty for the very first row, and the check comes first because the draw
            // below would then have the invalid range 0 to -1.
            if (!taskIds.isEmpty() && std::uniform_int_distribution<int>(0, 19)(random) == 0) {
                const int other =
                    taskIds.at(std::uniform_int_distribution<int>(0, int(taskIds.size()) - 1)(random));
                links.append(TaskDependency{other, DependencyType::finishStart,
                                            std::uniform_int_distribution<int>(-2, 5)(random)});
            }
            QList<TaskSegment> bars;
            if (std::uniform_int_distribution<int>(0, 9)(random) == 0) {
                // The two bars of two days together fill the row's four days with no gap.
                bars = {{start, start.addDays(1), {}}, {start.addDays(2), end, {}}};
            }
            document.tasks.append(
                plannerRow(rowId, order++, ItemType::task, start, end, summaryId, links, bars));
            // Added only after the row's links are drawn, so a row cannot pick itself.
            taskIds.append(rowId);
            start = end.addDays(1);
        }
    }
    document.nextId = id;
    return programmeStateText(document);
}

} // namespace corvane::programme::bench

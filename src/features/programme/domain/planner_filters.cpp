/*
 * Builds the choices of the trade and summary filters and decides which rows a trade filter lets
 * through. plannerTradeOptions makes the list, activeTradeFilter checks a selection against it,
 * and matchesTrade applies the result row by row.
 */
#include "features/programme/domain/planner_filters.h"

#include "features/programme/domain/planner_summary_rows.h"

#include <QHash>

#include <algorithm>

namespace corvane::programme {

QList<QString> plannerTradeOptions(const QList<PlannerItem>& rows, const PlannerSummaryRows& summaries) {
    QHash<QString, QString> firstFormByLowered;
    QList<QString> lowered;
    for (const PlannerItem& row : rows) {
        if (summaries.isSummary(row)) {
            continue;
        }
        const QString trade = row.trade().trimmed();
        const QString key = trade.toLower();
        // Rows with "Tiling", "tiling" and "Brick" in that order give "All trades", "Brick",
        // "Tiling". The reserved label is skipped so that it cannot appear twice.
        if (trade.isEmpty() || key == QStringLiteral("all trades") || firstFormByLowered.contains(key)) {
            continue;
        }
        firstFormByLowered.insert(key, trade);
        lowered.append(key);
    }
    // Sorting the keys, not the shown forms, keeps capitals from deciding the order: "bricks"
    // comes before "Zinc".
    std::sort(lowered.begin(), lowered.end());
    QList<QString> options{kAllTrades};
    options.reserve(lowered.size() + 1);
    for (const QString& key : lowered) {
        options.append(firstFormByLowered.value(key));
    }
    return options;
}

QString activeTradeFilter(const QString& selectedTrade, const QList<QString>& options) {
    return options.contains(selectedTrade) ? selectedTrade : kAllTrades;
}

bool matchesTrade(const PlannerItem& row, const QString& activeFilter) {
    return activeFilter == kAllTrades || row.trade() == activeFilter;
}

QList<int> summaryFilterOptions(const QList<PlannerItem>& sections) {
    QList<int> options{kAllSummariesFilter};
    for (const PlannerItem& section : sections) {
        options.append(section.id());
    }
    return options;
}

QString summaryFilterLabel(int value, const QList<PlannerItem>& sections) {
    // Tested before the search, so this value is never looked up as a row id.
    if (value == kAllSummariesFilter) {
        return QStringLiteral("All sections");
    }
    for (const PlannerItem& section : sections) {
        if (section.id() == value) {
            return section.name().trimmed();
        }
    }
    return QStringLiteral("Section");
}

} // namespace corvane::programme

#pragma once

#include "features/programme/domain/planner_item.h"

#include <QList>
#include <QString>

#include <optional>

// The trade and summary filters of the planner view.
namespace corvane::programme {

inline const QString kAllTrades = QStringLiteral("All trades");
// The summary filter value that stands for every summary.
constexpr int kAllSummariesFilter = -1;

class PlannerSummaryRows;

// "All trades", then the trimmed trades of the rows that are not summaries, one per lower-case
// form (the form met first in row order), sorted by their lower-case forms. Empty trades and
// "all trades" in any case are left out.
QList<QString> plannerTradeOptions(const QList<PlannerItem>& rows, const PlannerSummaryRows& summaries);
// The selected trade when it is one of the options (exact text), else "All trades".
QString activeTradeFilter(const QString& selectedTrade, const QList<QString>& options);
// Every row with "All trades"; otherwise only a row whose trade is the filter's exact text.
bool matchesTrade(const PlannerItem& row, const QString& activeFilter);

// kAllSummariesFilter, then the ids of the summaries in their order.
QList<int> summaryFilterOptions(const QList<PlannerItem>& sections);
// "All sections" for kAllSummariesFilter, the summary's trimmed name, or "Section" for an id no
// summary has.
QString summaryFilterLabel(int value, const QList<PlannerItem>& sections);

} // namespace corvane::programme

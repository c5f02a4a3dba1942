#pragma once

#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/trade_style.h"

#include <QList>

// Bringing rows into line with the trade key.
namespace corvane::programme {

// A row of a trade in the key (exact name: case and spaces count) takes the first such style's
// colour and pattern. Sections, and rows of a trade the key lacks, come back unchanged.
PlannerItem applyTradeStyle(const PlannerItem& row, const QList<TradeStyle>& trades);
// applyTradeStyle on every row, in place and in order.
void syncTasksToTradeStyles(QList<PlannerItem>& rows, const QList<TradeStyle>& trades);

} // namespace corvane::programme

/*
 * Copies colour and pattern from the trade key onto rows, for one row or a whole list. Both paths
 * end in `styled`, which leaves sections and unmatched rows as they are.
 */
#include "features/programme/domain/planner_trade_styling.h"

#include <QHash>

namespace corvane::programme {

namespace {

PlannerItem styled(const PlannerItem& row, const TradeStyle* style) {
    if (row.type() == ItemType::section || !style) {
        return row;
    }
    return row.copyWith({.color = style->color, .pattern = style->pattern});
}

} // namespace

PlannerItem applyTradeStyle(const PlannerItem& row, const QList<TradeStyle>& trades) {
    for (const TradeStyle& style : trades) {
        if (style.name == row.trade()) {
            return styled(row, &style);
        }
    }
    return styled(row, nullptr);
}

void syncTasksToTradeStyles(QList<PlannerItem>& rows, const QList<TradeStyle>& trades) {
    // Keeping only the first style of each name matches applyTradeStyle. The pointers refer into
    // `trades`, which must not change during the loop.
    QHash<QString, const TradeStyle*> firstByName;
    for (const TradeStyle& style : trades) {
        if (!firstByName.contains(style.name)) {
            firstByName.insert(style.name, &style);
        }
    }
    for (PlannerItem& row : rows) {
        // An unknown trade yields a null pointer, which `styled` accepts.
        row = styled(row, firstByName.value(row.trade()));
    }
}

} // namespace corvane::programme

#pragma once

#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/trade_style.h"

#include <QList>
#include <QString>

// What editing the trade key does to the programme's rows.
namespace corvane::programme {

// Every row of the trade (exact name, summaries included) takes the renamed style's name, colour
// and pattern.
void renameTradeRows(QList<PlannerItem>& rows, const QString& oldName, const TradeStyle& renamed);

// Every row of the trade (exact name, summaries included) gets no trade, grey and solid; answers
// how many rows that was.
int unassignTradeRows(QList<PlannerItem>& rows, const QString& name);

// After a PDF import: each row that is not a summary takes the style of the key's trade of its
// trimmed trade ignoring case (named as the key writes it; the later of two equal names wins), or
// is unassigned when the key has none.
void tidyImportedTradeRows(QList<PlannerItem>& rows, const QList<TradeStyle>& trades);

// "<name> removed from this programme.", with how many rows were left unassigned when any were.
QString tradeRemovedMessage(const QString& name, int unassignedRows);

} // namespace corvane::programme

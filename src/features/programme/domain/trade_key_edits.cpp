/*
 * Rewrites the trade name, colour and pattern of rows together, so a row's look stays in step with
 * its trade. Renaming and unassigning match the trade text exactly and change rows in place;
 * tidying matches loosely and replaces the whole list. The count unassignTradeRows returns is of
 * the kind tradeRemovedMessage puts into words.
 */
#include "features/programme/domain/trade_key_edits.h"

#include "features/programme/domain/planner_summary_rows.h"

#include <QHash>

namespace corvane::programme {

namespace {

PlannerItem unassignedRow(const PlannerItem& row) {
    return row.copyWith(
        {.trade = kUnassignedTrade, .color = kUnassignedTradeColor, .pattern = kUnassignedTradePattern});
}

} // namespace

void renameTradeRows(QList<PlannerItem>& rows, const QString& oldName, const TradeStyle& renamed) {
    for (PlannerItem& row : rows) {
        if (row.trade() == oldName) {
            row = row.copyWith({.trade = renamed.name, .color = renamed.color, .pattern = renamed.pattern});
        }
    }
}

int unassignTradeRows(QList<PlannerItem>& rows, const QString& name) {
    int count = 0;
    for (PlannerItem& row : rows) {
        if (row.trade() == name) {
            row = unassignedRow(row);
            ++count;
        }
    }
    return count;
}

void tidyImportedTradeRows(QList<PlannerItem>& rows, const QList<TradeStyle>& trades) {
    QHash<QString, TradeStyle> byName;
    for (const TradeStyle& style : trades) {
        // Names are folded here the same way as in the lookup below; the two must change together.
        byName.insert(style.name.trimmed().toLower(), style);
    }
    const PlannerSummaryRows summaries(rows);
    QList<PlannerItem> tidied;
    tidied.reserve(rows.size());
    for (const PlannerItem& row : rows) {
        const QString trade = row.trade().trimmed();
        // A blank trade skips the lookup, so a key entry with a blank name cannot claim it; "
        // plumbing " finds Plumbing.
        const auto style = trade.isEmpty() ? byName.cend() : byName.constFind(trade.toLower());
        // Summaries keep their style even when their trade is in the key.
        if (summaries.isSummary(row)) {
            tidied.append(row);
        } else if (style != byName.cend()) {
            tidied.append(row.copyWith({.trade = style->name, .color = style->color, .pattern = style->pattern}));
        } else {
            tidied.append(unassignedRow(row));
        }
    }
    rows = tidied;
}

QString tradeRemovedMessage(const QString& name, int unassignedRows) {
    if (unassignedRows == 0) {
        return name + QStringLiteral(" removed from this programme.");
    }
    // One row reads "1 programme row is", three read "3 programme rows are".
    return name + QStringLiteral(" removed from this programme. ") + QString::number(unassignedRows) +
           QStringLiteral(" programme ") + (unassignedRows == 1 ? QStringLiteral("row is") : QStringLiteral("rows are")) +
           QStringLiteral(" now unassigned and shown in grey.");
}

} // namespace corvane::programme

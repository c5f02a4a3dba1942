#pragma once

#include "core/json/json.h"
#include "core/money/money.h"
#include "core/time/date_time.h"
#include "features/commercial/procurement/procurement_schedule_row.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <set>
#include <vector>

// Reading the procurement schedule out of the statement and programme documents, keeping one
// package per programme trade, and totalling placed orders. Pure functions; none fails on
// malformed input.
namespace corvane::commercial {

// The trade key packages are matched by; the same key as the CVR's (cvr::normaliseCvrTrade), so
// schedule rows and CVR lines of one trade always meet.
QString normaliseProcurementTrade(const QString& trade);
// Each word of the key with its first letter upper-cased ("ground works" → "Ground Works").
QString procurementTradeLabel(const QString& tradeKey);

// The object members of "procurement_schedule" read as rows, those with a blank trade dropped.
QList<ProcurementScheduleRow> procurementRowsFromCommercialJson(const Json& document);
// The trade keys of "procurement_excluded_trades", blank keys dropped.
std::set<QString> procurementExcludedTradeKeysFromCommercialJson(const Json& document);

struct ProcurementTradeStart {
    QString tradeKey;
    DateTime start;

    friend bool operator==(const ProcurementTradeStart&, const ProcurementTradeStart&) = default;
};
// The earliest programme start of each trade, in the order the trades first appear. Section rows,
// blank and "Unallocated" trades and tasks without a readable start ("startDate", else the older
// "start_date") are skipped; unreadable text gives none.
QList<ProcurementTradeStart> procurementTradeStartsFromProgrammeState(const std::optional<QString>& programmeStateJson);

// A new list: the rows copied (a blank or repeated id replaced by a new one), every row of a
// programme trade given the programme's start, one outstanding row added for each programme
// trade without one, hidden trades left alone; sorted by lower-cased trade, then by critical order
// date with undated rows last.
QList<ProcurementScheduleRow> reconcileProcurementSchedule(const std::set<QString>& hiddenTradeKeys,
                                                           const QList<ProcurementTradeStart>& tradeStarts,
                                                           const QList<ProcurementScheduleRow>& rows);

// Per trade key, the exact sum of the order values above 0 of the rows whose order is placed
// (each value by its shortest decimal text, so 0.125 + 0.125 is 0.25).
QMap<QString, Money> placedProcurementOrderValues(const QList<ProcurementScheduleRow>& rows);

} // namespace corvane::commercial

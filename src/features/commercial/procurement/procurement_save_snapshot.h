#pragma once

#include "core/json/json.h"
#include "features/commercial/procurement/procurement_schedule.h"
#include "features/commercial/procurement/procurement_schedule_row.h"

#include <QList>
#include <QSet>
#include <QString>

#include <set>

namespace corvane::commercial {

// What a procurement save writes: the rows reconciled, and the document given them and the
// sorted hidden trades (the CVR then posts the placed orders into it).
struct ProcurementSaveSnapshot {
    Json document;
    QList<ProcurementScheduleRow> rows;
};

// The rows reconciled (reconcileProcurementSchedule) and written as "procurement_schedule", the
// hidden trade keys as "procurement_excluded_trades", into the document (a new object when it is
// none).
ProcurementSaveSnapshot buildProcurementSaveSnapshot(const Json& document, const std::set<QString>& hiddenTradeKeys,
                                                     const QList<ProcurementTradeStart>& tradeStarts,
                                                     const QList<ProcurementScheduleRow>& rows);

// The trade key of every programme trade start.
QSet<QString> procurementProgrammeTradeKeys(const QList<ProcurementTradeStart>& tradeStarts);

} // namespace corvane::commercial

#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/commercial/procurement/procurement_cvr_destination.h"
#include "features/commercial/procurement/procurement_save_snapshot.h"
#include "features/commercial/procurement/procurement_schedule_row.h"
#include "features/cvr/domain/cvr_record.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// How the procurement schedule's placed orders reach the CVR records of the statement document:
// a row is linked to a line (or a new one) when its order is placed, and every save posts the
// order values as the original budgets of the open records. Closed records only pass through.
// The schedule reaches these through its hooks (registerProcurementCvrPosting).
namespace corvane::cvr {

using commercial::ProcurementCvrDestination;
using commercial::ProcurementSaveSnapshot;

// One record the destination dialog offers, under its heading.
struct ProcurementCvrCandidate {
    QString heading;
    CvrRecord record;
};

// The open records of the document in order, each headed by its statement's name ("Project CVR"
// for the project CVR, else the id); without any, one blank record of the first named statement
// (or the project CVR), not stored. Records that cannot be read are not offered.
QList<ProcurementCvrCandidate> procurementCvrCandidates(const Json& document);
// The candidates as the destination dialog shows them: heading, statement and active lines, each
// with its section's label.
QList<commercial::ProcurementCvrChoice> procurementCvrChoices(const Json& document);

// Links the row to the destination: the first open record of that statement (a new one appended
// when there is none) gets a new source-managed subcontractor line "procurement:" + row id when
// no line was chosen; the row becomes placed and linked. A `cvr_records` that is no list counts as
// empty; records that cannot be read are written back as they were.
void applyProcurementCvrDestination(Json& document, commercial::ProcurementScheduleRow& row,
                                    const ProcurementCvrDestination& destination);

// Posts the rows' placed order values into every open record of the document's `cvr_records`
// (nothing when that is no list): linked lines take their rows' exact total, trade and package
// lines that of the unlinked rows of their trade, stale procurement lines go (a line holding
// entries or named by a ledger is detached instead, so nothing posted is lost). A record that
// changes gets `now` as its update time. Records that cannot be read pass through unchanged.
void applyOrderValuesToExistingCvrs(Json& document, const QList<commercial::ProcurementScheduleRow>& rows,
                                    const QSet<QString>& programmeTradeKeys, const DateTime& now);

// What a procurement save writes: the schedule's own snapshot
// (commercial::buildProcurementSaveSnapshot) with the placed orders posted into its open CVR
// records, as the schedule's save does through its hooks.
ProcurementSaveSnapshot buildProcurementSaveSnapshot(const Json& document, const std::set<QString>& hiddenTradeKeys,
                                                     const QList<commercial::ProcurementTradeStart>& tradeStarts,
                                                     const QList<commercial::ProcurementScheduleRow>& rows,
                                                     const DateTime& now);

// Sets procurementCvrChoices, applyProcurementCvrDestination and applyOrderValuesToExistingCvrs
// as the procurement schedule's CVR hooks. Called at start-up.
void registerProcurementCvrPosting();

} // namespace corvane::cvr

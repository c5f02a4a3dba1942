#pragma once

#include "core/json/json.h"
#include "core/money/money.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/domain/cvr_statement_sources.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>

// Keeping a record's source-managed lines in step with the statement's provisional sums, the
// programme's trades and the procurement schedule's packages. The functions change the record
// in memory only and never touch its ledgers.
namespace corvane::cvr {

// Everything a synchronisation reads, taken from the documents afresh for every call.
struct CvrSourceInputs {
    // Trade display names: the programme's, with the approved variations' trades.
    QStringList programmeTrades;
    QList<CvrProvisionalSource> provisionalSources;
    // Placed order totals per trade key of the schedule's rows without a CVR line.
    QMap<QString, Money> subcontractorOrderValues;
    // Trade keys of those rows, in row order.
    QStringList procurementScheduleTrades;
    // The schedule's hidden trades.
    std::set<QString> excludedProcurementTrades;

    // The inputs the CVR page uses for a record of the statement.
    static CvrSourceInputs fromDocuments(const Json& statementDocument, const QString& financialStatementId,
                                         const std::optional<QString>& programmeStateJson);
};

// Whether a transfer, income transfer or contra charge of the record names the line.
bool cvrLineNamedByLedger(const CvrRecord& record, const QString& lineId);
// Whether the line holds cost, approved change or client variation entries.
bool cvrLineHasEntries(const CvrCostLine& line);

// Takes a source-managed line out of the record when nothing else refers to it. A line that a
// ledger entry names or that holds entries is detached instead (no longer source-managed, no
// source key) and keeps everything it holds, so no posted money is lost and every ledger entry
// can still be amended or removed. True when the line was removed.
bool removeOrDetachSourceLine(CvrRecord& record, qsizetype lineIndex);

// Removes the untouched source-managed trade and package lines of hidden trades: no money, no
// entries, notes, reference, overrides or ledger entries. A closed record is never changed.
void applyProcurementTradeExclusions(CvrRecord& record, const std::set<QString>& excludedProcurementTrades);

// Brings the record's provisional-sum, trade and package lines up to date with the sources, then
// sorts the lines by section. Provisional-sum lines follow their sum's description and value;
// trade and package lines follow the placed orders of their trade. Removed sources and excluded
// keys never come back; lines the user made are never changed.
void syncCvrSources(CvrRecord& record, const CvrSourceInputs& inputs);

// Orders the lines by the position of their section in the record (unknown sections last), the
// subcontractor lines of one section by lower-cased description; other lines keep their order.
void sortSourceSections(CvrRecord& record);

} // namespace corvane::cvr

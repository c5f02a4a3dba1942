#pragma once

#include "core/json/json.h"
#include "core/money/money.h"
#include "features/commercial/domain/commercial_line.h"
#include "features/commercial/domain/commercial_statement_records.h"
#include "features/commercial/domain/project_financial_statement.h"
#include "features/commercial/domain/stored_procurement_rows.h"
#include "features/programme/title_defaults/programme_title_defaults.h"

#include <QString>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace corvane::commercial {

using CommercialLines = std::vector<std::shared_ptr<CommercialLine>>;
using CommercialValuationEntries = std::vector<std::shared_ptr<CommercialValuationEntry>>;

// A project's running account with the client: the commercial statement document read key for
// key, as the commercial page holds and edits it.
//
// Ownership: the lists hold their records through shared pointers so that a view narrowed to one
// named statement (financialStatementView) can hand out the document's own records. A copy of
// a statement is deep: nothing is shared between two statements except by such a view.
struct CommercialStatement {
    // The revision the document was read at; written first, as null when none.
    std::optional<QString> readRevision;
    QString vatRate = QStringLiteral("20");
    std::vector<std::shared_ptr<ProjectFinancialStatement>> financialStatements;
    CommercialValuationEntries valuationEntries;
    CommercialLines provisionalSums;
    CommercialLines variations;
    std::vector<std::shared_ptr<CommercialIssueLogEntry>> issueLog;
    // The cost reconciliation's records, carried unchanged.
    std::vector<Json> cvrRecords;
    std::vector<StoredProcurementRow> procurementRows;
    // Written as a list sorted by UTF-16 code units.
    std::set<QString> excludedTradeKeys;
    std::optional<programme::ProgrammeTitleDefaults> documentDefaults;
    // The document's keys the model does not know, in stored order, written after its own; null
    // when there are none. The older "current_valuation" is read and not kept.
    Json unknownKeys;

    CommercialStatement() = default;
    CommercialStatement(const CommercialStatement& other);
    CommercialStatement& operator=(const CommercialStatement& other);
    CommercialStatement(CommercialStatement&&) noexcept = default;
    CommercialStatement& operator=(CommercialStatement&&) noexcept = default;

    // VAT "20", one provisional sum (item "1", unit "P Sum"), one variation (item "1", unit
    // "item"), nothing else.
    static CommercialStatement blank();
    // Throws CommercialStatementReadError, naming the key's place, when a strict key holds the
    // wrong kind of value; no partial statement. Without valuation entries, a stored net
    // invoiced amount other than 0 ("current_valuation_net_invoiced", else the older
    // "current_valuation") becomes the entry "Valuation 1"; blank descriptions are named
    // "Valuation " and the entry's position.
    static CommercialStatement fromJson(const Json& document);
    // Every key in its fixed order. Removes journal duplicates from the held lines first.
    Json toJson();

    // The exact sum of the valuation entries' values, in list order.
    Money currentValuationNetInvoicedTotal() const;
    // The provisional sums, then the variations, in stored order; the records are the
    // statement's own.
    CommercialLines allLines() const;
};

// The statement narrowed to one named statement: the same VAT rate, that statement alone, its
// valuation entries and lines in the document's order, and the document's issue log, CVR
// records, procurement rows, excluded trades and defaults, without a read revision. Without a
// selected id, with one named statement or none, or with an id none has, the whole document.
// The lists are new; the records in them are the document's own, so a change to a line or an
// entry made through the view is a change of the document.
CommercialStatement financialStatementView(const CommercialStatement& statement,
                                           const std::optional<QString>& selectedStatementId);

// The trimmed name of the statement's only named statement when it has exactly one with a
// name, else "Combined project". Names file names and headings of the statement's documents.
QString commercialStatementLabel(const CommercialStatement& statement);

} // namespace corvane::commercial

#pragma once

#include "core/json/json.h"

#include <QString>

#include <set>
#include <vector>

// The statement document's procurement schedule, held as stored. The procurement schedule reads
// and writes its rows itself; the statement only carries them through a save, so a row is kept
// whole, key for key, and written back as it was read.
namespace corvane::commercial {

struct StoredProcurementRow {
    // The stored object, unchanged.
    Json object;

    Json toJson() const { return object; }
};

// The object members of "procurement_schedule" whose "trade", in text form and trimmed, is not
// blank, in order; none when the key is missing or no list.
std::vector<StoredProcurementRow> storedProcurementRows(const Json& document);
// The trade key (cvr::normaliseCvrTrade) of every member of "procurement_excluded_trades" in
// text form, blank keys left out; none when the key is missing or no list. Ordered by UTF-16
// code units, as they are written.
std::set<QString> storedProcurementExcludedTradeKeys(const Json& document);

} // namespace corvane::commercial

#pragma once

#include "core/money/money.h"
#include "core/time/date_time.h"
#include "features/commercial/domain/commercial_statement_records.h"

#include <QString>

#include <optional>
#include <vector>

namespace corvane::commercial {

struct CommercialLine;

// What the cost breakdown dialog hands back: the rows to keep, the trimmed explanation, the
// documents and whether the breakdown goes to the client.
struct CommercialBreakdownResult {
    std::vector<CommercialBreakdownItem> items;
    QString notes;
    std::vector<CommercialBreakdownAttachment> attachments;
    bool resubmit = false;
};

// A new row: an id of its own (two rows added at one moment stay two), "Labour", quantity "1", unit
// "hours", no rate.
CommercialBreakdownItem blankBreakdownItem();
Money breakdownItemValue(const CommercialBreakdownItem& item);
Money breakdownRowsTotal(const std::vector<CommercialBreakdownItem>& items);
// The client review value: the add's magnitude when above 0.0001, else the omit's.
Money breakdownTarget(const CommercialLine& line);
// The rows with a description or a value; blank rows go.
std::vector<CommercialBreakdownItem> keptBreakdownItems(const std::vector<CommercialBreakdownItem>& items);
// Why these rows cannot go to the client for `target`; none when they can.
std::optional<QString> breakdownResubmitRefusal(const std::vector<CommercialBreakdownItem>& items, Money target);
// Writes the result into the line; a resubmission also issues it at `nowUtc`, moves the line to
// "Client review" and journals the total.
void applyBreakdownResult(CommercialLine& line, const CommercialBreakdownResult& result, const DateTime& nowUtc);

} // namespace corvane::commercial

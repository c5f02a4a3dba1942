#pragma once

#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/domain/cvr_statement_sources.h"

#include <QDate>
#include <QList>

#include <optional>

// How a line's histories meet the statement's approved variations: which ones a budget adjustment
// can still be taken from, and which ones are the line's linked client variations.
namespace corvane::cvr {

// The sources that affect cost and no line of the record has costed yet: those allocated to the
// line first, then among equals those whose trade is the line's trade, then by B/Q reference.
QList<CvrApprovedVariationSource>
cvrApprovedChangeSuggestions(const QList<CvrApprovedVariationSource>& sources, const CvrRecord& record,
                             const CvrCostLine& line);

// Every source of the line, costed or not, value-only allocations too: an allocation to it, or
// an unallocated variation whose trade is the description of a Subcontractors line. In order.
QList<CvrApprovedVariationSource>
cvrLinkedClientVariationSources(const QList<CvrApprovedVariationSource>& sources, const CvrCostLine& line);

// The sum of the sources' values, each in whole pence.
qint64 cvrClientVariationTotalPence(const QList<CvrApprovedVariationSource>& sources);

// The day the client answered (else the day it was asked), none when the statement has neither.
std::optional<QDate> cvrVariationSourceDate(const CvrApprovedVariationSource& source);

} // namespace corvane::cvr

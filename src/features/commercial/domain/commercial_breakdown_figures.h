#pragma once

#include "core/money/money.h"

namespace corvane::commercial {

struct CommercialLine;

// The sum of the breakdown rows' values (quantity times rate, both money text); without rows,
// the sum of the six older per-category amounts.
Money commercialBreakdownTotal(const CommercialLine& line);
// The breakdown has been resubmitted to the client: "breakdown_issued_at" is not blank.
bool hasIssuedCommercialBreakdown(const CommercialLine& line);

} // namespace corvane::commercial

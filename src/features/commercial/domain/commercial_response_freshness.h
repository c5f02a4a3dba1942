#pragma once

#include "features/commercial/domain/commercial_line.h"

// Who spoke last on a statement line: the client (its latest journal entry, else the line's
// client responded at) or the contractor (its latest journal entry). Times that do not read as
// date and time count as none; equal times favour neither side.
namespace corvane::commercial {

// The contractor's latest time is later than the client's; false when either has none.
bool hasContractorUpdateSinceClientResponse(const CommercialLine& line);
// The client's latest time is later than the contractor's, or the contractor has none; false
// without a client time.
bool hasClientUpdateSinceContractorResponse(const CommercialLine& line);

} // namespace corvane::commercial

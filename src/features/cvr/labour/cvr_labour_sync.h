#pragma once

// The CVR's Labour lines kept in step with the labour model: one source-managed line per labour
// trade. Lives apart from both features so the labour model's own save can run it too.
#include "features/cvr/domain/cvr_record.h"
#include "features/labour/domain/labour_links.h"

#include <vector>

namespace corvane::cvr {

// Rewrites the record's labour lines from the sources, in memory: a line follows the source of
// its key, else the first unclaimed source of its labour trade (and takes that source's key);
// a source without a line gets a new one; a line without a source leaves the record, or is
// detached when entries or ledger entries hold on to it. Nothing is offered to a record without
// a "labour" section, and no source of a removed line's trade comes back.
void syncCvrLabourSources(const std::vector<labour::LabourCvrSource>& sources, CvrRecord& record);

// Whether the line is one the labour sync owns.
bool isCvrLabourLine(const CvrCostLine& line);

} // namespace corvane::cvr

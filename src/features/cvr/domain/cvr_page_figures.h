#pragma once

#include "core/json/json.h"
#include "features/cvr/domain/cvr_financial_position.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/domain/cvr_statement_sources.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// Figures the CVR page, its cost table and the workbook derive alike from a record and the
// statement document.
namespace corvane::cvr {

// The approved variations credited to each line id. Live record: the statement's sources
// allocated to a line by id, then to every subcontractor line whose description has the trade of
// an unallocated source, that trade's sources. Closed record: one "Approved variations at period
// close" source per line of the values kept at close.
QMap<QString, QList<CvrApprovedVariationSource>> approvedSourcesByLine(const CvrRecord& record,
                                                                       const std::optional<Json>& statementDocument);

// The income position shown for the record: the statement's present one, or for a closed record
// the values kept at close, each falling back to the present one when not kept.
CvrFinancialPosition displayedFinancialPosition(const CvrRecord& record, const std::optional<Json>& statementDocument,
                                                const projects::Project& project);

} // namespace corvane::cvr

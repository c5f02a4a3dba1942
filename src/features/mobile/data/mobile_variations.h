#pragma once

#include "core/json/json.h"
#include "features/commercial/domain/project_financial_statement.h"
#include "features/mobile/domain/mobile_variations.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <stdexcept>
#include <vector>

namespace corvane {
class ProviderContainer;
}

// A project's variations as the statement document holds them, its statements, and the removal
// of a variation not yet decided.
namespace corvane::mobile {

// A refusal the user reads as it is.
class MobileVariationRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The statement's lines, read from the backend first (the device's copy when the project has no
// row). A failed read fails; text that is no JSON object gives no lines.
QCoro::Task<QList<MobileVariationStatus>> loadMobileVariationStatuses(QString projectId);

// The project's financial statements, never empty. Text that is no JSON fails.
QCoro::Task<std::vector<commercial::ProjectFinancialStatement>> mobileFinancialStatements(projects::Project project);

// The stored document (with its read revision), else a new one with "vat_rate" "20" and empty
// provisional sums, variations and issue log. Text that is no JSON fails.
QCoro::Task<Json> loadCommercialStatementMap(QString projectId);
Json emptyCommercialStatementMap();

// Takes a variation not yet decided or issued off the statement: its site record becomes a
// meeting note tagged "qs-removed-variation" with a journal entry naming the member, then the
// line is removed and the statement saved under the revision it was read at. Refusals are
// MobileVariationRefusal; a changed statement fails with commercial::CommercialStatementConflict
// (the site record then stays changed and the line in place).
QCoro::Task<void> removeMobilePendingVariation(ProviderContainer& container, projects::Project project, int statementIndex,
                                               QString sourceActionId, QString title);

} // namespace corvane::mobile

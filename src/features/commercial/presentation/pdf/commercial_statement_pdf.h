#pragma once

#include "core/json/json.h"
#include "features/commercial/domain/commercial_statement.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::commercial {

// The issued financial statement: headline figures, the funding position, both registers, the
// submitted breakdowns, the evidence register, the valuation schedule and, on a page of its
// own, the account reconciliation. The client form titles itself for client review, lists only
// provisional sums the client can review, shows raw line values and adds a fillable comment and
// response per line; `hideUnpricedProvisionalSums` lists only reviewable provisional sums in the
// internal form. Throws what the document engine throws.
QByteArray buildCommercialStatementPdf(bool clientForm, const programme::ProgrammeTitleDefaults& defaults,
                                       const projects::Project& project, const CommercialStatement& statement,
                                       bool hideUnpricedProvisionalSums = false);

// The site app's client form copy of a stored statement document, narrowed to
// `financialStatementId`. Works on a deep copy, so `statementJson` is left as it was; unless
// `keepBreakdownDates`, the copy's breakdowns count as not issued.
QCoro::Task<QByteArray> buildMobileClientFinancialStatementPdf(backend::SupabaseClient* client,
                                                               std::optional<QString> financialStatementId,
                                                               bool keepBreakdownDates, projects::Project project,
                                                               Json statementJson);

} // namespace corvane::commercial

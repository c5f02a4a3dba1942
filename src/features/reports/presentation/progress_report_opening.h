#pragma once

// The choices the reports page makes when it opens the progress report: the weather thresholds
// from the contract settings and the variation logs the report lists.
//
//     applyProgressReportThresholds(sources, settings);
//     sources.variations = progressReportVariationLogs(statementLogs, storeLogs);

#include "features/projects/domain/project_contract_settings.h"
#include "features/reports/domain/progress_report_gathering.h"
#include "features/variations/data/variation_log.h"

#include <QList>

namespace corvane::reports {

// Rain 3 mm, wind 23 mph and cold 3 °C where the contract sets none.
void applyProgressReportThresholds(ProgressReportSources& sources, const projects::ProjectContractSettings& settings);

// The statement's variations when it has any, else the variation store's.
QList<variations::VariationLog> progressReportVariationLogs(const QList<variations::VariationLog>& statementLogs,
                                                            const QList<variations::VariationLog>& storeLogs);

} // namespace corvane::reports

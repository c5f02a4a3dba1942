/*
 * Settles the weather limits and the variation list with which the progress report opens.
 */
#include "features/reports/presentation/progress_report_opening.h"

namespace corvane::reports {

void applyProgressReportThresholds(ProgressReportSources& sources, const projects::ProjectContractSettings& settings) {
    // A limit stored as 0 counts as set and stays 0.
    sources.rainThresholdMm = settings.inclementWeatherRainfallThresholdMm.value_or(3);
    sources.windThresholdMph = settings.windSafetyReviewThresholdMph.value_or(23);
    sources.coldThresholdC = settings.coldWeatherReviewThresholdC.value_or(3);
}

QList<variations::VariationLog> progressReportVariationLogs(const QList<variations::VariationLog>& statementLogs,
                                                            const QList<variations::VariationLog>& storeLogs) {
    // The lists are never merged: one statement log hides the whole store.
    return statementLogs.isEmpty() ? storeLogs : statementLogs;
}

} // namespace corvane::reports

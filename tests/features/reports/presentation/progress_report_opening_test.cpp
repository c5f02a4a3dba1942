/*
 * Checks two helpers that settle what a progress report is built from: one copies a project's
 * contract thresholds into the report sources, the other chooses between two lists of variation
 * logs. Both are called directly on values made in the test, with no backend or widget.
 */
#include "features/reports/presentation/progress_report_opening.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;

TEST(ProgressReportOpening, unsetThresholdsTakeTheDefaultsAndSetOnesAreKept) {
    ProgressReportSources sources;
    applyProgressReportThresholds(sources, projects::ProjectContractSettings{});
    EXPECT_EQ(sources.rainThresholdMm, 3);
    EXPECT_EQ(sources.windThresholdMph, 23);
    EXPECT_EQ(sources.coldThresholdC, 3);

    projects::ProjectContractSettings settings;
    settings.inclementWeatherRainfallThresholdMm = 5.5;
    settings.windSafetyReviewThresholdMph = 30;
    // Zero is a set threshold, so the default of 3 must depend on the value being absent, not on
    // it being zero.
    settings.coldWeatherReviewThresholdC = 0;
    applyProgressReportThresholds(sources, settings);
    EXPECT_EQ(sources.rainThresholdMm, 5.5);
    EXPECT_EQ(sources.windThresholdMph, 30);
    EXPECT_EQ(sources.coldThresholdC, 0);
}

TEST(ProgressReportOpening, theStatementsVariationsReplaceTheStoresOnlyWhenThereAreAny) {
    variations::VariationLog fromStatement;
    fromStatement.id = QStringLiteral("statement");
    variations::VariationLog fromStore;
    fromStore.id = QStringLiteral("store");
    // On an empty list value(0) gives a default log, so a wrong result fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(progressReportVariationLogs({fromStatement}, {fromStore}).value(0).id, QStringLiteral("statement"));
    EXPECT_EQ(progressReportVariationLogs({}, {fromStore}).value(0).id, QStringLiteral("store"));
}

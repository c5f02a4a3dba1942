/*
 * Checks that stored JSON text gives a planned and an actual percentage, both limited to 0 to 100
 * and rounded to whole numbers, or no snapshot when a part is missing or unreadable.
 */
#include "features/reports/domain/progress_report_snapshot.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;

TEST(ProgressReportSnapshotFromJson, readsPercentagesLimitedAndRoundedAndNeedsAllThreeKeys) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> expected;
    };
    // Out-of-range values are limited, not refused: 130 becomes 100 and -5 becomes 0. 40.5 rounds
    // up to 41, and the text "35" is read as a number while "forty" is not. A missing or
    // unreadable date discards the percentages too.
    const Case cases[] = {
        {R"({"lastReportedPlannedProgress":130,"lastReportedActualProgress":-5,"lastReportedAt":"2025-03-07T00:00:00Z"})", {{100, 0}}},
        {R"({"lastReportedPlannedProgress":40.5,"lastReportedActualProgress":"35","lastReportedAt":"2025-03-07"})", {{41, 35}}},
        {R"({"lastReportedPlannedProgress":-2.5,"lastReportedActualProgress":12.4,"lastReportedAt":"2025-03-07T00:00:00Z"})", {{0, 12}}},
        {R"({"lastReportedPlannedProgress":40,"lastReportedActualProgress":35})", std::nullopt},
        {R"({"lastReportedPlannedProgress":"forty","lastReportedActualProgress":35,"lastReportedAt":"2025-03-07"})", std::nullopt},
        {R"({"lastReportedPlannedProgress":40,"lastReportedActualProgress":35,"lastReportedAt":"soon"})", std::nullopt},
        {R"([40,35])", std::nullopt},
        {R"({broken)", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto snapshot = progressReportSnapshotFromJson(QString::fromLatin1(c.text));
        // Stops here on a mismatch, so below a snapshot also means that expected holds a pair to
        // compare with.
        ASSERT_EQ(snapshot.has_value(), c.expected.has_value()) << c.text;
        if (snapshot) {
            EXPECT_EQ(snapshot->plannedProgress, c.expected->first) << c.text;
            EXPECT_EQ(snapshot->actualProgress, c.expected->second) << c.text;
        }
    }
    EXPECT_FALSE(progressReportSnapshotFromJson(std::nullopt));
}

/*
 * Checks the short money text shown for a project, from unset values up to millions.
 */
#include "features/projects/domain/project_overview_figures.h"

#include <gtest/gtest.h>

using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

TEST(ProjectOverviewMoney, showsMillionsThousandsAndPoundsRoundingHalvesAwayFromZero) {
    // The unit is picked before rounding, so 999999 stays in thousands and shows as 1000k.
    // Negative amounts are not shortened, and 2500 is 2.5 thousands, which rounds to 3k.
    const std::pair<std::optional<double>, const char*> cases[] = {
        {std::nullopt, "Not set"}, {0.0, "Not set"},        {999.0, "GBP 999"},      {1000.0, "GBP 1k"},
        {450000.0, "GBP 450k"},    {999999.0, "GBP 1000k"}, {1000000.0, "GBP 1.0m"}, {2400000.0, "GBP 2.4m"},
        {-5000.0, "GBP -5000"},    {0.5, "GBP 1"},          {-2.5, "GBP -3"},        {2500.0, "GBP 3k"},
        {1250000.0, "GBP 1.3m"},   {999.5, "GBP 1000"},
    };
    for (const auto& [value, shown] : cases) {
        EXPECT_EQ(projectOverviewMoney(value), QString::fromUtf8(shown)) << (value ? *value : -1);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace

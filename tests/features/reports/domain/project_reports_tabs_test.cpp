/*
 * Checks how the reports page picks its tab and reads commercial data. A section name sets the tab
 * when the choice is created and again when a different section arrives; between those, the user's
 * own choice holds. A section that names a tab directly also hides the tab bar. The JSON reader is
 * tested apart from this and gives an object or nothing.
 */
#include "features/reports/domain/project_reports_tabs.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;

namespace {
namespace CORVANE_UNIT_ID {

TEST(ProjectReportsTabs, sectionChoosesTheTabAndHidesTheBar) {
    // Section names are matched without outer blanks or letter case. A name that belongs to
    // neither tab, such as weather, acts like no section: Operations with the bar shown.
    const struct {
        const char* name;
        std::optional<QString> section;
        ReportsTab shown;
        bool bar;
    } cases[] = {
        {"progressReportWithBlanksIsOperationsWithoutBar", QStringLiteral(" Progress-Report "), ReportsTab::Operations, false},
        {"operations", QStringLiteral("operations"), ReportsTab::Operations, false},
        {"progress", QStringLiteral("PROGRESS"), ReportsTab::Operations, false},
        {"commercialReportsIsCommercialWithoutBar", QStringLiteral("commercial-reports"), ReportsTab::Commercial, false},
        {"commercial", QStringLiteral("Commercial"), ReportsTab::Commercial, false},
        {"weatherShowsTheBarOnOperations", QStringLiteral("weather"), ReportsTab::Operations, true},
        {"noSectionShowsTheBarOnOperations", std::nullopt, ReportsTab::Operations, true},
    };
    for (const auto& row : cases) {
        const ReportsTabChoice choice(row.section);
        EXPECT_EQ(choice.shown(), row.shown) << row.name;
        EXPECT_EQ(choice.showsTabBar(), row.bar) << row.name;
    }
}

TEST(ProjectReportsTabs, aChoiceSurvivesARebuildWithTheSameSectionOnly) {
    ReportsTabChoice choice(std::nullopt);
    choice.choose(ReportsTab::Commercial);
    // The same section again must not undo the choice, or each rebuild would throw the user back
    // to Operations.
    choice.setSection(std::nullopt);
    EXPECT_EQ(choice.shown(), ReportsTab::Commercial);
    // A different section drops the earlier choice, even though weather names no tab of its own.
    choice.setSection(QStringLiteral("weather"));
    EXPECT_EQ(choice.shown(), ReportsTab::Operations);
    choice.choose(ReportsTab::Commercial);
    choice.setSection(QStringLiteral("commercial"));
    EXPECT_EQ(choice.shown(), ReportsTab::Commercial);
    EXPECT_FALSE(choice.showsTabBar());
}

TEST(ProjectReportsTabs, commercialJsonIsAnObjectOrNothing) {
    // "[1]" is valid JSON but an array, so it is refused like the broken text; the reads by key
    // further down need an object.
    for (const std::optional<QString>& bad : {std::optional<QString>(), std::optional<QString>(QStringLiteral("  ")),
                                              std::optional<QString>(QStringLiteral("{oops")), std::optional<QString>(QStringLiteral("[1]"))}) {
        EXPECT_FALSE(commercialJson(bad)) << bad.value_or(QStringLiteral("<none>")).toStdString();
    }
    const std::optional<Json> decoded = commercialJson(QStringLiteral(R"({"lines":[1],"name":"A"})"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ((*decoded)["name"], "A");
}

} // namespace CORVANE_UNIT_ID
} // namespace

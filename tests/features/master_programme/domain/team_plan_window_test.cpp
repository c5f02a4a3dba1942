/*
 * Checks which spans of days a project's defects period yields for the team plan, and when such a
 * span overlaps a week. Plain dates go through onDay and projectWith into a Project, and
 * defectsTeamPlanWindows turns that into a list compared whole, so order counts as well as
 * content. Most cases pass today explicitly; one leaves it out and lets a fake clock supply the
 * day.
 */
#include "features/master_programme/domain/team_plan_window.h"

#include "features/projects/domain/project.h"

#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::master_programme;

namespace {
namespace CORVANE_UNIT_ID {

std::optional<DateTime> onDay(std::optional<QDate> date) {
    return date ? std::optional<DateTime>(DateTime::fromDate(*date)) : std::nullopt;
}

// An absent date stays absent in the project, so a case can leave out any anchor with {}.
projects::Project projectWith(std::optional<QDate> proposed, std::optional<QDate> forecast,
                              std::optional<QDate> defectsStart, std::optional<QDate> defectsEnd) {
    projects::Project project;
    project.proposedHandoverDate = onDay(proposed);
    project.forecastHandoverDate = onDay(forecast);
    project.defectsStartDate = onDay(defectsStart);
    project.defectsEndDate = onDay(defectsEnd);
    return project;
}

TEST(DefectsTeamPlanWindows, openFromTheFirstKnownAnchorAndCloseBeforeTheEnd) {
    const QDate today(2026, 6, 15);
    const QDate proposed(2026, 1, 10), forecast(2026, 2, 1), start(2026, 3, 2);
    struct Case {
        const char* name;
        projects::Project project;
        QList<corvane::master_programme::TeamPlanWindow> windows;
    };
    // The opening window starts at the defects start, else the forecast, else the proposed
    // handover, even when a later choice is earlier: forecast 1 February wins over proposed 10
    // January. It ends 56 days on, so 2 March gives 27 April. The closing window starts 21 days
    // before the end date and runs to that date or today, whichever is later. The list is ordered
    // by start.
    const Case cases[] = {
        {"no dates", projectWith({}, {}, {}, {}), {}},
        {"proposed only", projectWith(proposed, {}, {}, {}), {{proposed, QDate(2026, 3, 7)}}},
        {"forecast before proposed", projectWith(proposed, forecast, {}, {}), {{forecast, QDate(2026, 3, 29)}}},
        {"defects start first", projectWith(proposed, forecast, start, {}), {{start, QDate(2026, 4, 27)}}},
        {"end ahead", projectWith({}, {}, start, QDate(2027, 3, 1)),
         {{start, QDate(2026, 4, 27)}, {QDate(2027, 2, 8), QDate(2027, 3, 1)}}},
        {"end today", projectWith({}, {}, {}, today), {{QDate(2026, 5, 25), today}}},
        {"end ten days ago", projectWith({}, {}, {}, QDate(2026, 6, 5)), {{QDate(2026, 5, 15), today}}},
        {"short period closes first", projectWith({}, {}, start, QDate(2026, 3, 10)),
         {{QDate(2026, 2, 17), today}, {start, QDate(2026, 4, 27)}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(corvane::master_programme::defectsTeamPlanWindows(c.project, today), c.windows) << c.name;
    }
}

TEST(DefectsTeamPlanWindows, aPastEndFollowsTheClocksDay) {
    const corvane::testing::ZoneScope london("Europe/London");
    corvane::testing::FakeClock clock(*DateTime::parse(QStringLiteral("2026-06-15T23:30:00")));
    const projects::Project project = projectWith({}, {}, {}, QDate(2026, 6, 5));
    EXPECT_EQ(corvane::master_programme::defectsTeamPlanWindows(project), (QList<corvane::master_programme::TeamPlanWindow>{{QDate(2026, 5, 15), QDate(2026, 6, 15)}}));
    // One hour takes 23:30 past midnight, so the window's last day moves to 16 June while its
    // first stays 21 days before the end date.
    clock.advance(std::chrono::hours(1));
    EXPECT_EQ(corvane::master_programme::defectsTeamPlanWindows(project), (QList<corvane::master_programme::TeamPlanWindow>{{QDate(2026, 5, 15), QDate(2026, 6, 16)}}));
}

TEST(TeamPlanWindow, overlapsAWeekThatTouchesEitherEnd) {
    const corvane::master_programme::TeamPlanWindow window{QDate(2026, 3, 4), QDate(2026, 3, 20)};
    // Both ends are inclusive: a week ending on 4 March shares that one day, while one ending on 3
    // March shares none.
    const std::tuple<QDate, QDate, bool> weeks[] = {
        {QDate(2026, 2, 26), QDate(2026, 3, 4), true},
        {QDate(2026, 3, 20), QDate(2026, 3, 26), true},
        {QDate(2026, 2, 25), QDate(2026, 3, 3), false},
        {QDate(2026, 3, 21), QDate(2026, 3, 27), false},
        {QDate(2026, 3, 9), QDate(2026, 3, 15), true},
    };
    for (const auto& [first, last, overlaps] : weeks) {
        EXPECT_EQ(window.overlaps(first, last), overlaps) << first.toString(Qt::ISODate).toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace

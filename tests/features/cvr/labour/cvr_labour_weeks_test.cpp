/*
 * Runs cvrLabourWeeks over a table of projects with the time zone and the clock held fixed, and
 * checks the list of Mondays that comes back. Each row gives optional start and handover texts,
 * which at() turns into optional dates for a Project, and the expected count, first week and last
 * week. The loop then checks that the entries are Mondays seven days apart, so that count and both
 * ends settle the whole list.
 */
#include "features/cvr/labour/cvr_labour_weeks.h"

#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace cvr = corvane::cvr;
using corvane::DateTime;
using namespace Qt::Literals::StringLiterals;

namespace {
namespace CORVANE_UNIT_ID {

// A null pointer stands for a date the project does not have, which lets a row leave out either
// one.
std::optional<DateTime> at(const char* text) {
    if (!text) {
        return std::nullopt;
    }
    return DateTime::parse(QString::fromUtf8(text));
}

TEST(CvrLabourWeeks, mondaysFromTheStartWeekToTheHandoverWeek) {
    const corvane::testing::ZoneScope london("Europe/London");
    // A Wednesday: this week's Monday is 27 April 2026.
    const corvane::testing::FakeClock clock(DateTime::parse(u"2026-04-29T09:00:00"_s).value());
    struct Case {
        const char* name;
        const char* start;
        const char* handover;
        int count;
        QDate first;
        QDate last;
    };
    // Both end weeks count: twelve weeks after 27 April is 20 July, which makes 13 Mondays, not
    // 12.
    const Case cases[] = {
        {"no dates: this week and the twelve after", nullptr, nullptr, 13, QDate(2026, 4, 27), QDate(2026, 7, 20)},
        {"a start alone: twelve weeks on", "2026-06-03", nullptr, 13, QDate(2026, 6, 1), QDate(2026, 8, 24)},
        {"a handover before the start: one week", "2026-06-03", "2026-05-01", 1, QDate(2026, 6, 1), QDate(2026, 6, 1)},
        {"a handover on a Sunday belongs to the Monday before", "2026-06-01", "2026-06-14", 2, QDate(2026, 6, 1),
         QDate(2026, 6, 8)},
        {"more than three years: the first 156", "2026-01-05", "2030-01-07", 156, QDate(2026, 1, 5),
         QDate(2028, 12, 25)},
        {"across the spring clock change every Monday stays", "2026-03-16T00:00:00", "2026-04-06T00:00:00", 4,
         QDate(2026, 3, 16), QDate(2026, 4, 6)},
    };
    for (const Case& scenario : cases) {
        corvane::projects::Project project;
        project.projectStartDate = at(scenario.start);
        project.proposedHandoverDate = at(scenario.handover);
        const std::vector<QDate> weeks = cvr::cvrLabourWeeks(project, clock);
        // An assert, because front() and back() are undefined on an empty vector.
        ASSERT_EQ(int(weeks.size()), scenario.count) << scenario.name;
        EXPECT_EQ(weeks.front(), scenario.first) << scenario.name;
        EXPECT_EQ(weeks.back(), scenario.last) << scenario.name;
        for (std::size_t i = 0; i < weeks.size(); ++i) {
            EXPECT_EQ(weeks[i].dayOfWeek(), Qt::Monday) << scenario.name;
            if (i > 0) {
                EXPECT_EQ(weeks[i - 1].daysTo(weeks[i]), 7) << scenario.name;
            }
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace

/*
 * Checks the date rules of site manager cover and staff leave without a backend: laying a new
 * period over existing ones, finding the days nobody covers, and reading and writing both kinds of
 * period as JSON. Periods include both their first and last day, which is why a cut leaves
 * neighbours ending the day before and starting the day after. Most rules are run from tables of
 * cases, whose label or input text is printed when one fails. The JSON readers answer an unusable
 * period with no value instead of an exception.
 */
#include "features/team_sheet/domain/resource_leave_period.h"
#include "features/master_programme/domain/site_manager_cover_period.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;

namespace {
namespace CORVANE_UNIT_ID {

QDate march(int day) {
    return QDate(2025, 3, day);
}

corvane::master_programme::SiteManagerCoverPeriod cover(const char* name, QDate from, QDate to) {
    return {QString::fromUtf8(name), from, to};
}

// Fixes the zone because the JSON dates are written as local midnight without an offset, so
// results do not depend on the machine's own zone.
class CoverAndLeavePeriods : public ::testing::Test {
protected:
    corvane::testing::ZoneScope london{"Europe/London"};
};

// The behaviour text is printed on failure, since all cases share one assertion.
struct ReplaceCase {
    const char* behaviour;
    QList<corvane::master_programme::SiteManagerCoverPeriod> existing;
    corvane::master_programme::SiteManagerCoverPeriod newPeriod;
    QList<corvane::master_programme::SiteManagerCoverPeriod> expected;
};

TEST_F(CoverAndLeavePeriods, NewPeriodTakesItsDatesFromWhoeverHeldThem) {
    // Ann holds 1 to 31 March and Bob takes 10 to 20: Ann keeps 1 to 9 and 21 to 31, so no day is
    // held twice or lost. When both start on the 1st and Bob ends on the 10th, only the part from
    // the 11th remains. The last case passes its periods out of order to show that the result is
    // sorted even where nothing is cut.
    const ReplaceCase cases[] = {
        {"splits around a period inside",
         {cover("Ann", march(1), march(31))},
         cover("Bob", march(10), march(20)),
         {cover("Ann", march(1), march(9)), cover("Bob", march(10), march(20)),
          cover("Ann", march(21), march(31))}},
        {"removes a period it covers whole",
         {cover("Ann", march(5), march(10))},
         cover("Bob", march(1), march(31)),
         {cover("Bob", march(1), march(31))}},
        {"leaves no empty leading part on a shared start",
         {cover("Ann", march(1), march(31))},
         cover("Bob", march(1), march(10)),
         {cover("Bob", march(1), march(10)), cover("Ann", march(11), march(31))}},
        {"keeps periods it does not touch and sorts by start",
         {cover("Cat", march(25), march(31)), cover("Ann", march(1), march(3))},
         cover("Bob", march(10), march(12)),
         {cover("Ann", march(1), march(3)), cover("Bob", march(10), march(12)),
          cover("Cat", march(25), march(31))}},
    };
    for (const ReplaceCase& c : cases) {
        // Lists are compared whole, so the order by start date is part of what is checked.
        EXPECT_EQ(replaceSiteManagerCoverPeriod(c.existing, c.newPeriod), c.expected) << c.behaviour;
    }
}

// coverName is the person stepping in, and managerName is the one whose dates are given up.
struct NamedCase {
    const char* behaviour;
    const char* coverName;
    const char* managerName;
    QDate start;
    QDate end;
    QList<corvane::master_programme::SiteManagerCoverPeriod> expected;
};

TEST_F(CoverAndLeavePeriods, CoverNameStandsInForTheNamedManager) {
    // Ann's name is stored with spaces and Dan's two days lie within hers. The results keep both,
    // so an overlap that already exists between two managers is left alone.
    const QList<corvane::master_programme::SiteManagerCoverPeriod> existing{cover(" Ann ", march(1), march(31)),
                                                 cover("Dan", march(5), march(6))};
    // "ann" finds " Ann ", whose remaining parts keep the stored spelling, while the new name is
    // trimmed from "  Carl " to "Carl". With Carl on 10 to 12 March, Ann is left with 1 to 9 and
    // 13 to 31. The last three cases expect the existing list back untouched.
    const NamedCase cases[] = {
        {"splits the manager's dates, matching the name trimmed and in any case",
         "  Carl ",
         "ann",
         march(10),
         march(12),
         {cover(" Ann ", march(1), march(9)), cover("Dan", march(5), march(6)),
          cover("Carl", march(10), march(12)), cover(" Ann ", march(13), march(31))}},
        {"ties on the start sort by exact name",
         "Bea",
         "ANN",
         march(1),
         march(3),
         {cover("Bea", march(1), march(3)), cover(" Ann ", march(4), march(31)),
          cover("Dan", march(5), march(6))}},
        {"an end before the start changes nothing", "Carl", "Ann", march(12), march(10), existing},
        {"a blank cover name changes nothing", "  ", "Ann", march(10), march(12), existing},
        {"a blank manager name changes nothing", "Carl", " ", march(10), march(12), existing},
    };
    for (const NamedCase& c : cases) {
        // The end date comes before the start date in this call, with the manager's name and the
        // list between them. Both are QDate, so swapped arguments would compile and, as the
        // reversed case shows, change nothing.
        EXPECT_EQ(replaceNamedSiteManagerCoverPeriod(QString::fromUtf8(c.coverName), c.end,
                                                     QString::fromUtf8(c.managerName), existing, c.start),
                  c.expected)
            << c.behaviour;
    }
}

TEST_F(CoverAndLeavePeriods, UncoveredRangesAreTheDaysNobodyCovers) {
    using Gaps = QList<corvane::master_programme::SiteManagerCoverGap>;
    // Here too the end of the range is passed before its start. The periods are unsorted and
    // overlap: Bob from the 5th and Ann to the 15th together cover 5 to 15 March, leaving 1 to 4
    // and 16 to 31.
    EXPECT_EQ(
        corvane::master_programme::uncoveredSiteManagerCoverRanges(
            {cover("Ann", march(8), march(15)), cover("Bob", march(5), march(10))}, march(31), march(1)),
        (Gaps{{march(1), march(4)}, {march(16), march(31)}}));
    EXPECT_EQ(corvane::master_programme::uncoveredSiteManagerCoverRanges({}, march(31), march(1)), (Gaps{{march(1), march(31)}}));
    EXPECT_EQ(corvane::master_programme::uncoveredSiteManagerCoverRanges({cover("Ann", march(1), march(31))}, march(31), march(1)),
              Gaps{});
    // The range now starts on the 31st and ends on the 1st, which gives no gaps instead of a
    // reversed one.
    EXPECT_EQ(corvane::master_programme::uncoveredSiteManagerCoverRanges({}, march(1), march(31)), Gaps{});
}

TEST_F(CoverAndLeavePeriods, CoverPeriodJsonWritesLocalMidnightAndDropsUnreadablePeriods) {
    const corvane::master_programme::SiteManagerCoverPeriod ann = cover("Ann", QDate(2025, 1, 6), QDate(2025, 1, 10));
    EXPECT_EQ(
        json::dump(ann.toJson()),
        QStringLiteral(
            R"({"managerName":"Ann","startDate":"2025-01-06T00:00:00.000","endDate":"2025-01-10T00:00:00.000"})"));
    EXPECT_EQ(corvane::master_programme::SiteManagerCoverPeriod::fromJson(ann.toJson()), ann);

    const auto read = [](const char* text) {
        return corvane::master_programme::SiteManagerCoverPeriod::fromJson(json::parse(QByteArray(text)));
    };
    // Reading is more lenient than writing: a bare date is accepted beside a full date and time,
    // and the name is trimmed.
    EXPECT_EQ(
        read(R"({"managerName":"  Ann ","startDate":"2025-01-06","endDate":"2025-01-10T00:00:00.000"})"),
        ann);
    // One unusable part drops the whole period: a blank or absent name, an unreadable or absent
    // date, or a value that is no object.
    const char* dropped[] = {
        R"({"managerName":"  ","startDate":"2025-01-06","endDate":"2025-01-10"})",
        R"({"startDate":"2025-01-06","endDate":"2025-01-10"})",
        R"({"managerName":"Ann","startDate":"soon","endDate":"2025-01-10"})",
        R"({"managerName":"Ann","startDate":"2025-01-06"})",
        R"(["Ann"])",
        R"("Ann")",
    };
    for (const char* text : dropped) {
        EXPECT_EQ(read(text), std::nullopt) << text;
    }
}

TEST_F(CoverAndLeavePeriods, WeekdaysCoveredCountFromTheWeekStart) {
    const QDate monday6January(2025, 1, 6);
    const auto days = [&](QDate from, QDate to) {
        return ResourceLeavePeriod{QStringLiteral("siteManager"), QStringLiteral("Ann"), from, to,
                                   std::nullopt}
            .weekdaysCovered(monday6January);
    };
    // Days are numbered from Monday as 1, so Wednesday 8 to Friday 10 January gives 3, 4 and 5.
    EXPECT_EQ(days(QDate(2025, 1, 8), QDate(2025, 1, 10)), (std::set<int>{3, 4, 5}));
    // Only the days inside the week count: of 1 to 7 January just Monday the 6th and Tuesday the
    // 7th remain. The next period ends on Sunday the 5th, one day too early to count.
    EXPECT_EQ(days(QDate(2025, 1, 1), QDate(2025, 1, 7)), (std::set<int>{1, 2}));
    EXPECT_EQ(days(QDate(2024, 12, 20), QDate(2025, 1, 5)), std::set<int>{});
}

TEST_F(CoverAndLeavePeriods, LeavePeriodJsonReadsTrimmedTextsAndDropsIncompletePeriods) {
    const ResourceLeavePeriod ann{QStringLiteral("siteManager"), QStringLiteral("Ann"), QDate(2025, 1, 6),
                                  QDate(2025, 1, 10), std::nullopt};
    // A missing cover person is written as null instead of being left out.
    EXPECT_EQ(
        json::dump(ann.toJson()),
        QStringLiteral(R"({"roleKey":"siteManager","personName":"Ann","startDate":"2025-01-06T00:00:00.000",)"
                       R"("endDate":"2025-01-10T00:00:00.000","coverPersonName":null})"));
    ResourceLeavePeriod covered = ann;
    covered.coverPersonName = QStringLiteral("Carl");
    EXPECT_EQ(ResourceLeavePeriod::fromJson(covered.toJson()), covered);

    const auto read = [](const char* text) {
        return ResourceLeavePeriod::fromJson(json::parse(QByteArray(text)));
    };
    // The blank cover name reads as no cover person, which is why the result equals ann.
    EXPECT_EQ(read(R"({"roleKey":" siteManager ","personName":" Ann","startDate":"2025-01-06T00:00:00.000",)"
                   R"("endDate":"2025-01-10","coverPersonName":"  "})"),
              ann);
    // The role is as necessary as the name and both dates. A day/month/year text is dropped, not
    // interpreted.
    const char* dropped[] = {
        R"({"personName":"Ann","startDate":"2025-01-06","endDate":"2025-01-10"})",
        R"({"roleKey":"siteManager","personName":" ","startDate":"2025-01-06","endDate":"2025-01-10"})",
        R"({"roleKey":"siteManager","personName":"Ann","startDate":"06/01/2025","endDate":"2025-01-10"})",
        R"({"roleKey":"siteManager","personName":"Ann","startDate":"2025-01-06"})",
        R"([1, 2])",
    };
    for (const char* text : dropped) {
        EXPECT_EQ(read(text), std::nullopt) << text;
    }
}

TEST_F(CoverAndLeavePeriods, OverlapsIncludeBothEnds) {
    const corvane::master_programme::SiteManagerCoverPeriod ann = cover("Ann", march(10), march(20));
    // Sharing a single day is enough, whether it is the first or the last. These calls take the
    // start first, unlike the gap search above.
    EXPECT_TRUE(ann.overlaps(march(1), march(10)));
    EXPECT_TRUE(ann.overlaps(march(20), march(31)));
    EXPECT_FALSE(ann.overlaps(march(21), march(31)));
    EXPECT_TRUE(ann.covers(march(20)));
    EXPECT_FALSE(ann.covers(march(9)));
    const ResourceLeavePeriod leave{QStringLiteral("siteManager"), QStringLiteral("Ann"), march(10),
                                    march(20), std::nullopt};
    EXPECT_TRUE(leave.overlaps(march(20), march(31)));
    EXPECT_FALSE(leave.overlaps(march(1), march(9)));
}

} // namespace CORVANE_UNIT_ID
} // namespace

/*
 * Checks the day arithmetic behind the team sheet: finding a week's Monday, turning leave periods
 * into weekday numbers, and working out which days a person still has free. Days are sets of
 * numbers from 1 for Monday to 7 for Sunday, always relative to the Monday passed in. Leave is
 * tied to people by name and role key, not by id, and the lookup differs between workspace members
 * and assignments. The remaining tests cover allocation counts and the labels made from days and
 * job titles.
 */
#include "features/team_sheet/domain/team_sheet_days.h"

#include "core/time/calendar.h"
#include "features/permissions/domain/workspace_member.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::team_sheet;
using permissions::AccessRole;
using permissions::WorkspaceMember;

namespace {
namespace CORVANE_UNIT_ID {

// Leave dates below translate by counting from here: 9 March is day 1, 12 March is day 4 and 15
// March is day 7.
const QDate kWeekOf9March(2026, 3, 9); // a Monday

// Both dates belong to the leave, so equal dates make a leave of one day.
ResourceLeavePeriod leave(const char* roleKey, const char* name, QDate from, QDate to) {
    return {QString::fromLatin1(roleKey), QString::fromLatin1(name), from, to, std::nullopt};
}

// The ids are the same for each member built here, so leave can only be told apart by the name and
// the role.
WorkspaceMember member(const char* name, AccessRole role, std::optional<QString> jobTitle = std::nullopt) {
    WorkspaceMember m;
    m.id = QStringLiteral("m1");
    m.userId = QStringLiteral("u1");
    m.storedDisplayName = QString::fromLatin1(name);
    m.accessRole = role;
    m.jobTitle = std::move(jobTitle);
    return m;
}

// The constructor trims night days to those in days, so a night outside days would vanish from the
// result.
TeamSheetAssignment placed(const char* operativeId, const char* name, TeamSheetDays days,
                           TeamSheetDays nightDays = {}) {
    return TeamSheetAssignment({.weekStart = QDate(2026, 1, 5), .projectId = QStringLiteral("p1"),
                                .operativeId = QString::fromLatin1(operativeId),
                                .operativeName = QString::fromLatin1(name),
                                .jobDescription = QStringLiteral("Labourer"), .days = std::move(days),
                                .nightDays = std::move(nightDays)});
}

TEST(TeamSheetWeeks, startOnTheMondayOfTheDatesOwnDay) {
    const corvane::testing::ZoneScope london("Europe/London");
    // 1 January 2026 is a Thursday, so it goes back three days into the previous year.
    const std::pair<QDate, QDate> cases[] = {
        {QDate(2026, 3, 9), QDate(2026, 3, 9)},   // a Monday stays
        {QDate(2026, 3, 15), QDate(2026, 3, 9)},  // a Sunday goes back six days
        {QDate(2026, 3, 11), QDate(2026, 3, 9)},
        {QDate(2026, 1, 1), QDate(2025, 12, 29)}, // across a year end
    };
    for (const auto& [date, monday] : cases) {
        EXPECT_EQ(calendar::mondayOf(date), monday) << date.toString(Qt::ISODate).toStdString();
    }
    // The time of day is dropped: late on a Sunday is still that Sunday's week.
    EXPECT_EQ(calendar::mondayOf(DateTime::parse(QStringLiteral("2026-03-15T23:59:00"))->date()), QDate(2026, 3, 9));
}

TEST(ResourceLeavePeriod, coversTheDaysOfTheWeekWithinItsDates) {
    const QDate monday(2025, 1, 6);
    // The week runs from 6 to 12 January. A leave from 1 to 7 January is clipped to its first two
    // days, one ending on the 5th misses it by a day, and one starting on the 12th touches only
    // Sunday. Dates in reverse order cover nothing and raise no error.
    const std::tuple<QDate, QDate, TeamSheetDays> cases[] = {
        {QDate(2025, 1, 8), QDate(2025, 1, 10), {3, 4, 5}},
        {QDate(2025, 1, 1), QDate(2025, 1, 7), {1, 2}},
        {QDate(2024, 12, 20), QDate(2025, 1, 5), {}},
        {QDate(2025, 1, 12), QDate(2025, 1, 20), {7}},
        {QDate(2025, 1, 10), QDate(2025, 1, 8), {}},
    };
    for (const auto& [from, to, days] : cases) {
        EXPECT_EQ(leave("siteOperative", "Ann", from, to).weekdaysCovered(monday), days) << from.toString(Qt::ISODate).toStdString();
    }
    EXPECT_TRUE(leave("siteOperative", "Ann", monday, monday).covers(monday));
    EXPECT_FALSE(leave("siteOperative", "Ann", monday, monday).covers(monday.addDays(1)));
}

TEST(TeamSheetLeaveDays, memberLeaveFollowsTheAccessRoleAndNamesIgnoringCase) {
    // The last two periods must not match: one has a capital in its role key, the other a
    // different surname. Both fall on 11 March, so a wrong match would show up as day 3. Names, by
    // contrast, match after trimming and regardless of case.
    const QList<ResourceLeavePeriod> periods = {
        leave("siteManager", "ANN SMITH", QDate(2026, 3, 9), QDate(2026, 3, 10)),
        leave("siteOperative", " ann smith ", QDate(2026, 3, 12), QDate(2026, 3, 12)),
        leave("siteManagerSick", "Ann Smith", QDate(2026, 3, 13), QDate(2026, 3, 13)),
        leave("siteOperativeSick", "ann smith", QDate(2026, 3, 15), QDate(2026, 3, 20)),
        leave("SiteOperative", "Ann Smith", QDate(2026, 3, 11), QDate(2026, 3, 11)),
        leave("siteOperative", "Ann Smyth", QDate(2026, 3, 11), QDate(2026, 3, 11)),
    };
    struct Case {
        AccessRole role;
        TeamSheetDays leaveDays;
        TeamSheetDays sickDays;
    };
    // A site manager collects leave filed under both the manager and the operative keys: 9, 10 and
    // 12 March give {1, 2, 4}. The other roles see only the operative keys, which leaves {4}, and
    // a project manager is treated like an operative.
    const Case cases[] = {
        {AccessRole::SiteManager, {1, 2, 4}, {5, 7}},
        {AccessRole::SiteOperative, {4}, {7}},
        {AccessRole::ProjectManager, {4}, {7}},
    };
    for (const Case& c : cases) {
        const WorkspaceMember ann = member("Ann Smith", c.role);
        EXPECT_EQ(operativeLeaveDays(ann, periods, kWeekOf9March), c.leaveDays) << int(c.role);
        EXPECT_EQ(operativeSickLeaveDays(ann, periods, kWeekOf9March), c.sickDays) << int(c.role);
        TeamSheetDays both = c.leaveDays;
        // std::set's merge moves elements out of its argument, so it is given a temporary copy and
        // the constant case stays untouched.
        both.merge(TeamSheetDays(c.sickDays));
        EXPECT_EQ(operativeUnavailableDays(ann, periods, kWeekOf9March), both) << int(c.role);
    }
}

TEST(TeamSheetLeaveDays, assignmentPersonIsMatchedUnderEveryRoleInTheWeekPassedIn) {
    // An assignment carries no access role, so leave under the manager and operative keys counts
    // alike. The "allocatedManager" period on 10 March is not such a key, which is why day 2 is
    // missing from the results.
    const QList<ResourceLeavePeriod> periods = {
        leave("siteManager", "Kit Lowe", QDate(2026, 3, 9), QDate(2026, 3, 9)),
        leave("siteOperative", "KIT LOWE", QDate(2026, 3, 11), QDate(2026, 3, 11)),
        leave("siteOperativeSick", "kit lowe", QDate(2026, 3, 12), QDate(2026, 3, 12)),
        leave("siteManagerSick", "Kit Lowe", QDate(2026, 3, 13), QDate(2026, 3, 13)),
        leave("allocatedManager", "Kit Lowe", QDate(2026, 3, 10), QDate(2026, 3, 10)),
    };
    // The record's own week is in January; the week planned is passed in.
    const TeamSheetAssignment kit = placed("o1", " Kit Lowe ", {1});
    EXPECT_EQ(assignmentLeaveDays(kit, periods, kWeekOf9March), (TeamSheetDays{1, 3}));
    EXPECT_EQ(assignmentSickLeaveDays(kit, periods, kWeekOf9March), (TeamSheetDays{4, 5}));
    EXPECT_EQ(assignmentUnavailableDays(kit, periods, kWeekOf9March), (TeamSheetDays{1, 3, 4, 5}));
    EXPECT_EQ(assignmentUnavailableDays(kit, periods, kit.weekStart()), TeamSheetDays{});

    // The name matches the same periods as before, but a site manager schedule row has no
    // unavailable days at all.
    const TeamSheetAssignment managerRow = placed("site-manager-schedule:p1:kit-lowe", "Kit Lowe", {1});
    EXPECT_EQ(assignmentUnavailableDays(managerRow, periods, kWeekOf9March), TeamSheetDays{});
    // Both names are blank and the leave spans the whole week, so treating two blank names as
    // equal would mark all seven days as taken.
    const TeamSheetAssignment noName = placed("o1", "  ", {1});
    const QList<ResourceLeavePeriod> blankNamed = {leave("siteOperative", " ", QDate(2026, 3, 9), QDate(2026, 3, 15))};
    EXPECT_EQ(assignmentUnavailableDays(noName, blankNamed, kWeekOf9March), TeamSheetDays{});
}

TEST(TeamSheetAvailableDays, startsFromWeekdaysOrTheWeekendAndRemovesWhatIsTaken) {
    struct Case {
        TeamSheetDays allocated, leave, sick;
        bool weekend;
        TeamSheetDays expected;
    };
    // The weekend flag swaps the starting set and does not extend it: {1, 2, 3, 4, 5} without it,
    // {6, 7} with it. Allocated, leave and sick days are then removed. In the third row 1, 2 and 3
    // go and {4, 5} remain; the same input with the flag loses 6 and 7 and ends empty.
    const Case cases[] = {
        {{}, {}, {}, false, {1, 2, 3, 4, 5}},
        {{1, 2, 3, 4, 5}, {}, {}, true, {6, 7}},
        {{1, 6}, {2}, {3, 7}, false, {4, 5}},
        {{1, 6}, {2}, {3, 7}, true, {}},
        {{1, 2}, {3, 4}, {5}, false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(teamSheetAvailableDays(c.allocated, c.leave, c.sick, c.weekend), c.expected);
    }
}

TEST(TeamSheetAllocationCounts, countsEachDayOfThePersonsAssignments) {
    // Day 2 is in both of o1's assignments and so counts twice. Ids are case-sensitive, so day 5
    // of "O1" is not counted, and days without an assignment are missing from the map, not stored
    // as zero.
    const QList<TeamSheetAssignment> assignments = {placed("o1", "Ann", {1, 2}), placed("o2", "Bob", {1, 2, 3}),
                                                    placed("o1", "Ann", {2, 3}), placed("O1", "Ann", {5})};
    EXPECT_EQ(teamSheetAllocationCountsFor(assignments, QStringLiteral("o1")), (std::map<int, int>{{1, 1}, {2, 2}, {3, 1}}));
    EXPECT_TRUE(teamSheetAllocationCountsFor(assignments, QStringLiteral("o9")).empty());
}

TEST(TeamSheetLabels, patternAndDayNames) {
    // The label compares the two sets: no days is "Off", nights on each day worked is "Nights",
    // and nights on only some of them is the mixed label.
    const std::tuple<TeamSheetDays, TeamSheetDays, const char*> patterns[] = {
        {{}, {}, "Off"},
        {{1, 2}, {}, "Days"},
        {{1, 2}, {1, 2}, "Nights"},
        {{1, 2}, {2}, "Days / nights"},
    };
    for (const auto& [days, nights, label] : patterns) {
        const TeamSheetAssignment assignment = placed("o1", "Ann", days, nights);
        EXPECT_EQ(assignmentPatternLabel(&assignment), QString::fromLatin1(label)) << label;
    }
    // No assignment at all reads as "Days", whereas an assignment without days reads as "Off".
    EXPECT_EQ(assignmentPatternLabel(nullptr), QStringLiteral("Days"));

    // Names follow the week and not the order given, because the set sorts its days.
    EXPECT_EQ(dayNames({5, 1, 3}), QStringLiteral("Mon, Wed, Fri"));
    EXPECT_EQ(dayNames({}), QString());
    EXPECT_EQ(dayNames({1, 2, 3, 4, 5, 6, 7}), QStringLiteral("Mon, Tue, Wed, Thu, Fri, Sat, Sun"));
    EXPECT_EQ(dayName(0), QString());
    EXPECT_EQ(dayName(8), QString());
}

TEST(TeamSheetLabels, jobTextDropsTheTrialMarkerAfterTheEmptinessTest) {
    // The default title is chosen before the marker is removed. A title of only the marker is not
    // blank, so it gets no default, ends up empty and takes the initial "O". Removing the marker
    // puts no space in its place, and a marker in other capitals stays. The initial is
    // upper-cased, as "joiner" shows.
    const std::tuple<std::optional<QString>, const char*, const char*> cases[] = {
        {std::nullopt, "Site Operative", "S"},
        {QStringLiteral("   "), "Site Operative", "S"},
        {QStringLiteral("(trial resource)"), "", "O"},
        {QStringLiteral(" Bricklayer  (trial resource) "), "Bricklayer", "B"},
        {QStringLiteral("Site(trial resource)Manager"), "SiteManager", "S"},
        {QStringLiteral("joiner (Trial Resource)"), "joiner (Trial Resource)", "J"},
    };
    for (const auto& [title, job, initial] : cases) {
        const WorkspaceMember m = member("Ann", AccessRole::SiteOperative, title);
        EXPECT_EQ(teamSheetJobDescription(m), QString::fromLatin1(job)) << job;
        EXPECT_EQ(teamSheetTradeInitial(m), QString::fromLatin1(initial)) << job;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace

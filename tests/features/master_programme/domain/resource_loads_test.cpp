// The weekly resource plan's grid in March 2026 (Mondays 2, 9, 16 ...): who is on which projects
// each week, leave and its cover, and the day clashes of a week.
#include "features/master_programme/domain/resource_loads.h"
#include "features/master_programme/domain/resource_plan_cells.h"

#include "master_programme_people_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;
using corvane::testing::march2026;
using corvane::testing::peopleRow;

namespace {
namespace CORVANE_UNIT_ID {

// Keeps the order of week.projects, so a comparison against these names also pins how the projects
// within a week are sorted.
QStringList projectNames(const ResourceWeekLoad& week) {
    QStringList names;
    for (const MasterProgrammeProjectRow& row : week.projects) {
        names.append(row.project().projectName);
    }
    return names;
}

QStringList personNames(const QList<ResourcePersonLoad>& loads) {
    QStringList names;
    for (const ResourcePersonLoad& load : loads) {
        names.append(load.name);
    }
    return names;
}

// Compares the name exactly, case included, so a lookup also checks the spelling a load is shown
// under. The result refers into the caller's list, which must outlive it. A name that is not found
// marks the test as failed but lets it run on.
const ResourcePersonLoad& loadOf(const QList<ResourcePersonLoad>& loads, const QString& name) {
    for (const ResourcePersonLoad& load : loads) {
        if (load.name == name) {
            return load;
        }
    }
    // Static because the function returns a reference, which has to stay valid after the call
    // ends.
    static const ResourcePersonLoad missing;
    ADD_FAILURE() << "no load for " << name.toStdString();
    return missing;
}

// The projects per week, "-" for an empty week.
QStringList weekProjects(const ResourcePersonLoad& load) {
    QStringList weeks;
    for (const ResourceWeekLoad& week : load.weeks) {
        // A week holding atlas and then Birch reads "atlas+Birch", so one string carries both the
        // projects and their order.
        weeks.append(week.projects.isEmpty() ? QStringLiteral("-") : projectNames(week).join(QLatin1Char('+')));
    }
    return weeks;
}

// Cover can be a name, nullopt or a blank string; the tests use the last two for leave that nobody
// covers.
ResourceLeavePeriod leave(const QString& role, const QString& person, QDate from, QDate to,
                          std::optional<QString> cover) {
    return ResourceLeavePeriod{role, person, from, to, std::move(cover)};
}

TEST(ResourceLoads, WeeksStartOnTheMondayOfTheDateAndRunTwelve) {
    // 11 March 2026 is a Wednesday, so the first week starts on Monday 9 March and the twelfth on
    // Monday 25 May.
    const QList<QDate> weeks = resourceWeeks(march2026(11));
    ASSERT_EQ(weeks.size(), 12);
    EXPECT_EQ(weeks.first(), march2026(9));
    for (qsizetype i = 1; i < weeks.size(); ++i) {
        EXPECT_EQ(weeks.at(i - 1).daysTo(weeks.at(i)), 7);
    }
    EXPECT_EQ(resourceWeeks(march2026(15)).first(), march2026(9)) << "a Sunday belongs to the week before it";
    // Twelve weeks from Monday 6 January are 84 days, so the label ends on the last Sunday, 30
    // March, and not on the Monday of the last week. The year is printed once, after the end date.
    EXPECT_EQ(resourceWeekWindowLabel(QDate(2025, 1, 6)), QStringLiteral("06 Jan – 30 Mar 2025"));
}

// A blank manager puts the project under "Unassigned", while "tbc" keeps a row under its own
// spelling.
TEST(ResourceLoads, ProjectWithoutManagerShowsUnderUnassignedThroughItsPeriod) {
    const QList<MasterProgrammeProjectRow> rows = {
        peopleRow({.name = QStringLiteral("Alpha"), .start = march2026(4), .end = march2026(17),
                   .projectManager = QStringLiteral("  ")}),
        peopleRow({.name = QStringLiteral("Beta"), .start = march2026(2), .end = march2026(8),
                   .projectManager = QStringLiteral("tbc")}),
        peopleRow({.name = QStringLiteral("Gamma"), .start = march2026(2), .end = march2026(8),
                   .projectManager = QStringLiteral("Zoe")}),
    };
    const QList<ResourcePersonLoad> loads =
        resourceLoads(rows, resourceWeeks(march2026(2)), ResourceRole::ProjectManager, {}, {});
    // "tbc" before "Zoe" shows that names sort without regard to case, since capitals would
    // otherwise come first. "Unassigned" comes after the names although U sorts before Z.
    EXPECT_EQ(personNames(loads), QStringList({"tbc", "Zoe", "Unassigned"}));
    const QStringList unassigned = weekProjects(loadOf(loads, QStringLiteral("Unassigned")));
    // Alpha runs from Wednesday 4 to Tuesday 17 March and so touches the weeks of 2, 9 and 16
    // March. A week counts even when the project fills only part of it, which leaves 9 of the 12
    // weeks empty.
    EXPECT_EQ(unassigned.mid(0, 4), QStringList({"Alpha", "Alpha", "Alpha", "-"}));
    EXPECT_EQ(unassigned.count(QStringLiteral("-")), 9);
}

// Once a project has cover periods, they alone decide who its site manager is. Sam gets no row,
// not even for the weeks outside Cat's cover.
TEST(ResourceLoads, SiteManagersNamedInCoverReplaceTheProjectsOwnSiteManager) {
    const QList<MasterProgrammeProjectRow> rows = {
        peopleRow({.name = QStringLiteral("Alpha"), .start = march2026(2), .end = march2026(29),
                   .siteManager = QStringLiteral("Sam"),
                   .cover = {{QStringLiteral("Cat"), march2026(10), march2026(17)}}}),
    };
    const QList<QDate> weeks = resourceWeeks(march2026(2));
    const QList<ResourcePersonLoad> loads = resourceLoads(rows, weeks, ResourceRole::SiteManager, {}, {});
    ASSERT_EQ(personNames(loads), QStringList({"Cat"}));
    // Cat's cover of 10 to 17 March reaches into the weeks of 9 and 16 March. The project runs on
    // to 29 March, but the weeks of 2 and 23 March stay empty for her.
    EXPECT_EQ(weekProjects(loads.first()).mid(0, 4), QStringList({"-", "Alpha", "Alpha", "-"}));
    // The end of the date range is the first argument and its start the last. Both are dates, so
    // swapping them would still compile.
    EXPECT_FALSE(resourceRowBelongsToPerson(march2026(29), QStringLiteral("Sam"), ResourceRole::SiteManager,
                                            rows.first(), march2026(2)));
    // The other roles are read from the row's own field, compared without regard to case or outer
    // blanks.
    EXPECT_TRUE(resourceRowBelongsToPerson(march2026(29), QStringLiteral(" sam "), ResourceRole::ProjectManager,
                                           peopleRow({.name = QStringLiteral("Beta"), .start = march2026(2),
                                                      .end = march2026(29), .projectManager = QStringLiteral("Sam")}),
                                           march2026(2)));
}

// The extra names are trimmed, blank ones are dropped, and one that a project already supplies is
// merged with it, so " Eve " becomes Eve and Quin has a single row.
TEST(ResourceLoads, ExtraNamesAppearOnceEvenWithoutProjects) {
    const QList<MasterProgrammeProjectRow> rows = {
        peopleRow({.name = QStringLiteral("Alpha"), .start = march2026(2), .end = march2026(8),
                   .quantitySurveyor = QStringLiteral("Quin")}),
    };
    const QList<ResourcePersonLoad> loads = resourceLoads(
        rows, resourceWeeks(march2026(2)), ResourceRole::QuantitySurveyor, {" Eve ", "  ", "Quin"}, {});
    ASSERT_EQ(personNames(loads), QStringList({"Eve", "Quin"}));
    ASSERT_EQ(loads.first().weeks.size(), 12);
    EXPECT_EQ(weekProjects(loads.first()), QStringList(12, QStringLiteral("-")));
    // Weeks without projects still carry their date, person and role. Index 3 is three weeks after
    // 2 March, hence the 23rd.
    EXPECT_EQ(loads.first().weeks.at(3).weekStart, march2026(23));
    EXPECT_EQ(loads.first().weeks.at(3).person, QStringLiteral("Eve"));
    EXPECT_EQ(loads.first().weeks.at(3).role, ResourceRole::QuantitySurveyor);
}

// Ann is away from 10 to 12 March and Bob covers her. He takes over atlas, which runs on those
// days, but not aspen, which starts on the 13th, even though that day is in the same week.
TEST(ResourceLoads, CoverTakesTheAbsentPersonsProjectsForTheLeaveDaysOnly) {
    const QList<MasterProgrammeProjectRow> rows = {
        peopleRow({.name = QStringLiteral("Birch"), .start = march2026(2), .end = march2026(31),
                   .projectManager = QStringLiteral("Bob")}),
        peopleRow({.name = QStringLiteral("aspen"), .start = march2026(13), .end = march2026(31),
                   .projectManager = QStringLiteral(" Ann ")}),
        peopleRow({.name = QStringLiteral("atlas"), .start = march2026(2), .end = march2026(31),
                   .projectManager = QStringLiteral("Ann")}),
    };
    const ResourceLeavePeriod annAway =
        leave(QStringLiteral("projectManager"), QStringLiteral("Ann"), march2026(10), march2026(12), QStringLiteral("bob"));
    // Only periods of the role being planned may count. Bob's own leave on the 20th has a blank
    // cover name, which is treated as no cover.
    const QList<ResourceLeavePeriod> periods = {
        annAway,
        leave(QStringLiteral("siteManager"), QStringLiteral("Ann"), march2026(9), march2026(13), QStringLiteral("Bob")),
        leave(QStringLiteral("projectManager"), QStringLiteral("Bob"), march2026(20), march2026(20), QStringLiteral(" ")),
    };
    const QList<ResourcePersonLoad> loads =
        resourceLoads(rows, resourceWeeks(march2026(2)), ResourceRole::ProjectManager, {}, periods);
    ASSERT_EQ(personNames(loads), QStringList({"Ann", "Bob"}));
    const ResourcePersonLoad& ann = loads.at(0);
    const ResourcePersonLoad& bob = loads.at(1);

    // Ann's site-manager leave, also covered by Bob, would bring aspen in from the 13th.
    EXPECT_EQ(weekProjects(bob).mid(0, 3), QStringList({"Birch", "atlas+Birch", "Birch"}));
    // Covered projects are listed apart from Bob's own, so Birch is missing here although it is in
    // the same week.
    EXPECT_EQ(bob.weeks.at(1).coveredProjectIds, QSet<QString>({"atlas"}));
    EXPECT_TRUE(bob.weeks.at(2).coveredProjectIds.isEmpty());
    EXPECT_EQ(bob.weeks.at(2).leave.size(), 1) << "leave without cover is still the person's";

    // Ann keeps her projects while she is away. atlas stands before aspen against the alphabet
    // because it starts earlier; in Bob's week atlas and Birch start on the same day and follow
    // their names, ignoring case.
    EXPECT_EQ(weekProjects(ann).mid(0, 3), QStringList({"atlas", "atlas+aspen", "atlas+aspen"}));
    EXPECT_EQ(ann.weeks.at(1).leave, QList<ResourceLeavePeriod>({annAway}));
    EXPECT_TRUE(ann.weeks.at(2).leave.isEmpty());
}

// The first field is the text printed on a failure. The last two are the number of projects in the
// week and the highest number of them on a single day.
struct ClashCase {
    const char* behaviour;
    QList<MasterProgrammeProjectRow> rows;
    QList<ResourceLeavePeriod> leave;
    ResourceRole role;
    int projects;
    int maxConcurrent;
};

TEST(ResourceLoads, ClashCountsTheProjectsOnEachDayOfTheWeek) {
    const QString dan = QStringLiteral("Dan");
    // The week runs from 9 to 15 March. In the cover case Dan has Alpha up to the 11th and Beta
    // from the 12th, so no day holds both. In the leave case he covers Ann for two days only, yet
    // Alpha counts over its whole row and meets Beta on the 12th and 13th. In the last case the
    // two projects meet on Sunday the 15th, which still belongs to the week.
    const ClashCase cases[] = {
        {"two projects on different days carry no clash",
         {peopleRow({.name = "Alpha", .start = march2026(9), .end = march2026(10), .siteManager = dan}),
          peopleRow({.name = "Beta", .start = march2026(12), .end = march2026(13), .siteManager = dan})},
         {}, ResourceRole::SiteManager, 2, 1},
        {"two projects sharing a day clash",
         {peopleRow({.name = "Alpha", .start = march2026(9), .end = march2026(11), .siteManager = dan}),
          peopleRow({.name = "Beta", .start = march2026(11), .end = march2026(13), .siteManager = dan})},
         {}, ResourceRole::SiteManager, 2, 2},
        {"cover ending on Wednesday and another project from Thursday do not clash",
         {peopleRow({.name = "Alpha", .start = march2026(1), .end = march2026(31),
                     .cover = {{dan, march2026(1), march2026(11)}, {"Eve", march2026(12), march2026(31)}}}),
          peopleRow({.name = "Beta", .start = march2026(1), .end = march2026(31),
                     .cover = {{"Eve", march2026(1), march2026(11)}, {dan, march2026(12), march2026(31)}}})},
         {}, ResourceRole::SiteManager, 2, 1},
        {"a covered project counts over its whole row",
         {peopleRow({.name = "Alpha", .start = march2026(1), .end = march2026(31),
                     .cover = {{"Ann", march2026(1), march2026(31)}}}),
          peopleRow({.name = "Beta", .start = march2026(12), .end = march2026(13),
                     .cover = {{dan, march2026(12), march2026(13)}}})},
         {leave("siteManager", "Ann", march2026(9), march2026(10), dan)}, ResourceRole::SiteManager, 2, 2},
        {"other roles count by row dates whatever the cover",
         {peopleRow({.name = "Alpha", .start = march2026(1), .end = march2026(31), .projectManager = dan,
                     .cover = {{"Eve", march2026(9), march2026(9)}}}),
          peopleRow({.name = "Beta", .start = march2026(15), .end = march2026(20), .projectManager = dan})},
         {}, ResourceRole::ProjectManager, 2, 2},
    };
    for (const ClashCase& c : cases) {
        // Dan is also passed as an extra name, which gives him a load whether or not a project
        // names him.
        const QList<ResourcePersonLoad> loads =
            resourceLoads(c.rows, resourceWeeks(march2026(9)), c.role, {dan}, c.leave);
        const ResourceWeekLoad& week = loadOf(loads, dan).weeks.first();
        EXPECT_EQ(week.projects.size(), c.projects) << c.behaviour;
        EXPECT_EQ(week.maxConcurrentProjects(), c.maxConcurrent) << c.behaviour;
        // The clash flag has no column of its own in the table: it must hold exactly when some day
        // has more than one project.
        EXPECT_EQ(week.hasDateClash(), c.maxConcurrent > 1) << c.behaviour;
    }
    EXPECT_EQ(ResourceWeekLoad().maxConcurrentProjects(), 0);
}

// Both projects run from 9 to 13 March, which would be a clash for a named site manager. The
// spellings "TBC" and " tbc " fall into one load, shown as "TBC".
TEST(ResourceLoads, tbcIsNoPersonSoItsProjectsNeverClashAndItTakesNoLeave) {
    const QString tbc = QStringLiteral("TBC");
    const QList<MasterProgrammeProjectRow> rows{
        peopleRow({.name = "Alpha", .start = march2026(9), .end = march2026(13), .siteManager = tbc}),
        peopleRow({.name = "Beta", .start = march2026(9), .end = march2026(13), .siteManager = QStringLiteral(" tbc ")})};
    const QList<ResourceLeavePeriod> away{leave("siteManager", "TBC", march2026(10), march2026(10), std::nullopt)};
    const QList<ResourcePersonLoad> loads = resourceLoads(rows, resourceWeeks(march2026(9)), ResourceRole::SiteManager, {}, away);
    const ResourceWeekLoad& week = loadOf(loads, tbc).weeks.first();
    EXPECT_EQ(week.projects.size(), 2) << "both projects still show under TBC";
    EXPECT_FALSE(week.hasDateClash());
    EXPECT_TRUE(week.leave.isEmpty());
    EXPECT_EQ(resourceClashCount(loads), 0);
    EXPECT_EQ(resourceClashBadgeText(resourceClashCount(loads)), QStringLiteral("No Site Manager clashes"));
}

} // namespace CORVANE_UNIT_ID
} // namespace

/*
 * Checks who the weekly team plan puts on site: how site manager rows are recognised, named,
 * sorted and generated, how allocated days add up by trade, and who is free or still to be placed.
 * Each test builds its own rows, members, cover and leave, passes them straight to the domain
 * functions and compares the outcome, often as short strings. A manager row is known by its job
 * text or by its schedule id, and the sorting, the generated rows and the totals rest on that.
 * Days are numbered from 1 for Monday to 7 for Sunday, relative to the Monday that starts the
 * row's week.
 */
#include "features/master_programme/domain/team_plan_allocated_totals.h"
#include "features/master_programme/domain/team_plan_managers.h"
#include "features/master_programme/domain/team_sheet_pool.h"
#include "features/team_sheet/domain/team_sheet_to_place.h"

#include "master_programme_people_fixtures.h"
#include "support/team_plan/team_plan_fixture.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;
using corvane::testing::march2026;
using corvane::testing::staffMember;
using permissions::AccessRole;
using permissions::WorkspaceMember;

// Weeks of March 2026: Mondays 2, 9, 16, 23.
namespace {
namespace CORVANE_UNIT_ID {

// By default the row belongs to project p1 in the week of 9 March, so a test spells out a project
// or week only where it matters.
TeamSheetAssignment row(const QString& operativeId, const QString& name, const QString& job, TeamSheetDays days,
                        const QString& projectId = QStringLiteral("p1"), QDate week = march2026(9)) {
    return TeamSheetAssignment({.weekStart = week, .projectId = projectId, .operativeId = operativeId,
                                .operativeName = name, .jobDescription = job, .days = std::move(days)});
}

// The id doubles as the name, and no start or handover date is set, so nothing limits the days on
// which manager rows may be generated.
projects::Project project(const QString& id, std::optional<QString> manager = std::nullopt) {
    projects::Project p;
    p.id = id;
    p.projectName = id;
    p.siteManagerName = std::move(manager);
    return p;
}

// Uses the site manager role key, which is the one that affects generated manager rows.
ResourceLeavePeriod managerLeave(const QString& name, QDate from, QDate to, std::optional<QString> cover = {}) {
    return {QStringLiteral("siteManager"), name, from, to, std::move(cover)};
}

// Gives "Joe:1,2,4" for a row on Monday, Tuesday and Thursday, and "x:" for a row without days.
// The rows keep their order, so the comparisons cover that as well.
QStringList namesAndDays(const QList<TeamSheetAssignment>& rows) {
    QStringList out;
    for (const TeamSheetAssignment& a : rows) {
        QStringList days;
        for (int d : a.days()) {
            days << QString::number(d);
        }
        out << a.operativeName() + QLatin1Char(':') + days.join(QLatin1Char(','));
    }
    return out;
}

TEST(TeamPlanManagers, patternTradeNameAndScheduleIds) {
    // The whole text has to match, so "Assistant Site Manager" is an ordinary trade. Case, outer
    // blanks and the separator between the two words do not matter, and the separator may be
    // missing. Other trades keep their wording, with each run of blanks or tabs reduced to one
    // space.
    const struct {
        const char* text;
        bool manager;
        const char* trade;
    } cases[] = {
        {"Site  Manager", true, "Site Management"},
        {"  site-management ", true, "Site Management"},
        {"SITE_MANAGER", true, "Site Management"},
        {"SiteManager", true, "Site Management"},
        {"Assistant Site Manager", false, "Assistant Site Manager"},
        {"Site Supervisor", false, "Site Supervisor"},
        {"  Ground\t\tWorker ", false, "Ground Worker"},
        {"   ", false, ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(corvane::master_programme::matchesSiteManagerPattern(text), c.manager) << c.text;
        EXPECT_EQ(corvane::master_programme::teamPlanTradeName(text), QString::fromUtf8(c.trade)) << c.text;
        // With an ordinary operative id the job text alone decides, so the answer equals that of
        // the pattern.
        EXPECT_EQ(corvane::master_programme::isTeamPlanSiteManager(row(QStringLiteral("op"), QStringLiteral("A"), text, {1})), c.manager);
    }
    // The schedule id alone makes a manager row, whatever the job.
    const TeamSheetAssignment scheduled =
        row(corvane::master_programme::siteManagerScheduleId(QStringLiteral("p1"), QStringLiteral("Ann")), QStringLiteral("Ann"),
            QStringLiteral("Joiner"), {1});
    EXPECT_TRUE(corvane::master_programme::isSiteManagerSchedule(scheduled));
    EXPECT_TRUE(corvane::master_programme::isTeamPlanSiteManager(scheduled));
    // The reverse does not hold: a site manager's job text makes a manager row but not a schedule
    // row, which needs the id.
    EXPECT_FALSE(corvane::master_programme::isSiteManagerSchedule(row(QStringLiteral("op"), QStringLiteral("A"), QStringLiteral("Site Manager"), {1})));

    // The name is trimmed and put in lower case, then each run of characters other than a-z and
    // digits becomes one hyphen. In "Zoë Ünal" the ë, the space and the Ü form one such run,
    // giving "zo-nal". A closing bracket leaves a hyphen at the end, because trimming comes first
    // and removes only blanks.
    const std::pair<const char*, const char*> ids[] = {
        {"Mgr 1 (Cover)", "site-manager-schedule:p1:mgr-1-cover-"},
        {"  Joe Bloggs ", "site-manager-schedule:p1:joe-bloggs"},
        {"Zoë Ünal", "site-manager-schedule:p1:zo-nal"},
        {"李 伟", "site-manager-schedule:p1:-"},
    };
    for (const auto& [name, id] : ids) {
        EXPECT_EQ(corvane::master_programme::siteManagerScheduleId(QStringLiteral("p1"), QString::fromUtf8(name)), QString::fromUtf8(id)) << name;
    }
}

TEST(TeamPlanManagers, sortManagersFirstThenTradeThenName) {
    // The input is out of order on purpose. "joiner" and "Joiner" must count as one trade, or the
    // names amy and Cy would be sorted within separate groups.
    QList<TeamSheetAssignment> rows = {
        row(QStringLiteral("b"), QStringLiteral("Bob"), QStringLiteral("Bricklayer"), {1}),
        row(QStringLiteral("z"), QStringLiteral("zed"), QStringLiteral("Site Manager"), {1}),
        row(QStringLiteral("a"), QStringLiteral("amy"), QStringLiteral("joiner"), {1}),
        row(corvane::master_programme::siteManagerScheduleId(QStringLiteral("p1"), QStringLiteral("Al")), QStringLiteral("Al"),
            QStringLiteral("Site Manager"), {1}),
        row(QStringLiteral("c"), QStringLiteral("Cy"), QStringLiteral("Joiner"), {1}),
    };
    // The comparison returns a negative, zero or positive number, while stable_sort needs a strict
    // "comes before". Testing for less than zero provides that; accepting zero too would break the
    // sort's requirements for equal rows.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return compareTeamPlanAssignments(a, b) < 0;
    });
    EXPECT_EQ(namesAndDays(rows), (QStringList{"Al:1", "zed:1", "Bob:1", "amy:1", "Cy:1"}));
    // A row must compare equal to itself for the ordering to be consistent.
    EXPECT_EQ(corvane::master_programme::compareTeamPlanAssignments(rows[3], rows[3]), 0);
}

TEST(TeamPlanManagers, siteAppOrderOfTheSharedFixture) {
    QList<TeamSheetAssignment> rows =
        teamSheetAssignmentsFromJson(corvane::testing::teamPlanFixtureDocument()["assignments"]);
    // Keeps one project's rows and leaves them in document order, which the stable sort then
    // preserves for rows that compare equal.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const auto& a) { return a.projectId() != QLatin1String("project-riverside"); }),
               rows.end());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return compareTeamPlanAssignments(a, b) < 0;
    });
    QStringList names;
    for (const auto& a : rows) {
        names << a.operativeName();
    }
    // The manager row with a display line first, then Bricklayer before Site Operative.
    EXPECT_EQ(names, (QStringList{"Joe Bloggs  |  07700 900123", "Ann Smith", "Tom Reed"}));
}

TEST(TeamPlanManagers, linesOfAProjectWeek) {
    using corvane::testing::peopleRow;
    WorkspaceMember bea = staffMember(QStringLiteral("Bea Cole"), AccessRole::SiteManager);
    // The blanks around the number must be gone in the displayed line.
    bea.contactPhone = QStringLiteral(" 0113 ");
    WorkspaceMember blank = staffMember(QStringLiteral("Cal Dunn"), AccessRole::SiteManager);
    // A phone of blanks counts as none, so Cal's line falls back to the project's number or shows
    // no number at all.
    blank.contactPhone = QStringLiteral("  ");
    const QList<WorkspaceMember> members = {bea, blank};
    const QDate week = march2026(9);
    // Builds a one-project row and returns its display lines for the week of 9 March. The phone is
    // set on a copy of the row's values, from which the row is built again.
    auto lines = [&](QList<corvane::master_programme::SiteManagerCoverPeriod> cover, std::optional<QString> manager,
                     std::optional<QString> phone = std::nullopt) {
        corvane::master_programme::MasterProgrammeProjectRow::Values values =
            peopleRow({.name = QStringLiteral("p1"), .siteManager = manager, .cover = cover}).values();
        values.project.siteManagerPhone = phone;
        QStringList out;
        for (const corvane::master_programme::SiteManagerDisplay& line : siteManagerLines(corvane::master_programme::MasterProgrammeProjectRow(values), members, week)) {
            out << line.displayLine;
        }
        return out;
    };
    // A missing manager and a blank one read the same, and the list still holds one line instead
    // of being empty.
    EXPECT_EQ(lines({}, std::nullopt), QStringList{"Not assigned"});
    EXPECT_EQ(lines({}, QStringLiteral("   ")), QStringList{"Not assigned"});
    EXPECT_EQ(lines({}, QStringLiteral(" Own Man "), QStringLiteral("0700")), QStringList{"Own Man  |  0700"});
    // Cover overlapping the week wins over the project's manager; exact repeats dropped, a
    // different case kept; the member's phone ignoring case, else the project's.
    const QList<corvane::master_programme::SiteManagerCoverPeriod> cover = {
        {QStringLiteral("bea cole"), march2026(1), march2026(9)},
        {QStringLiteral("Cal Dunn"), march2026(15), march2026(20)},
        {QStringLiteral("bea cole"), march2026(10), march2026(11)},
        {QStringLiteral("Bea Cole"), march2026(12), march2026(12)},
        {QStringLiteral("Gone"), march2026(1), march2026(8)},
        {QStringLiteral("Backwards"), march2026(20), march2026(1)},
    };
    EXPECT_EQ(lines(cover, QStringLiteral("Own Man"), QStringLiteral("0700")),
              (QStringList{"bea cole  |  0113", "Cal Dunn  |  0700", "Bea Cole  |  0113"}));
    // Neither Cal nor the project has a usable number, so the separator is left out along with it.
    EXPECT_EQ(lines({{QStringLiteral("Cal Dunn"), march2026(9), march2026(9)}}, std::nullopt), QStringList{"Cal Dunn"});
}

TEST(TeamPlanManagers, cutAManagerOutOfADateRange) {
    // Overlaps the range being cut but names somebody else, so it has to come through unchanged in
    // each case.
    const corvane::master_programme::SiteManagerCoverPeriod other{QStringLiteral("Other"), march2026(5), march2026(25)};
    // The range cut out is 3 to 8 March. Ann's 1 to 20 splits into 1-2 and 9-20, her 4 to 6 lies
    // inside and disappears, and her 9 to 12 starts a day later and stays whole. The result is
    // ordered by start date, which is why Other lands between Ann's two pieces.
    const struct {
        corvane::master_programme::SiteManagerCoverPeriod period;
        QList<corvane::master_programme::SiteManagerCoverPeriod> expected;
    } cases[] = {
        {{QStringLiteral("Ann"), march2026(1), march2026(20)},
         {{QStringLiteral("Ann"), march2026(1), march2026(2)}, other, {QStringLiteral("Ann"), march2026(9), march2026(20)}}},
        {{QStringLiteral(" ann "), march2026(4), march2026(6)}, {other}},
        {{QStringLiteral("Ann"), march2026(9), march2026(12)},
         {other, {QStringLiteral("Ann"), march2026(9), march2026(12)}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(corvane::master_programme::removeNamedManagerRange({other, c.period}, QStringLiteral("ANN"), march2026(3), march2026(8)),
                  c.expected);
    }
    // Moving the end of the cut to the 9th moves the second piece to the 10th, so the last day of
    // the range is itself removed.
    const QList<corvane::master_programme::SiteManagerCoverPeriod> cut = corvane::master_programme::removeNamedManagerRange(
        {{QStringLiteral("Ann"), march2026(1), march2026(20)}}, QStringLiteral("Ann"), march2026(3), march2026(9));
    EXPECT_EQ(cut, (QList<corvane::master_programme::SiteManagerCoverPeriod>{{QStringLiteral("Ann"), march2026(1), march2026(2)},
                                                  {QStringLiteral("Ann"), march2026(10), march2026(20)}}));
}

TEST(TeamPlanManagers, generatedRowsFollowCoverLeaveAndStoredRows) {
    const QDate monday = march2026(9);
    // Covers the whole month, weekends included, yet the expected rows hold only days 1 to 5:
    // generated manager rows run from Monday to Friday.
    const QList<corvane::master_programme::SiteManagerCoverPeriod> joe = {{QStringLiteral("Joe"), march2026(1), march2026(31)}};
    const QDate tuesday = march2026(10);
    const QDate wednesday = march2026(11);
    // Leave periods are applied in list order, in one pass for each day. In the handed-on case
    // Joe's Tuesday goes to Kim, but Kim's own Tuesday leave stands earlier in the list and is not
    // looked at again. On Wednesday Kim's leave stands later, so the day moves on to Lee. A loop
    // such as Joe to Kim to Joe therefore ends by itself. A stored row for the same manager,
    // project and week, even an empty one, stops a new row from being generated.
    const struct {
        const char* what;
        QList<TeamSheetAssignment> stored;
        QList<corvane::master_programme::SiteManagerCoverPeriod> cover;
        QList<ResourceLeavePeriod> leave;
        projects::Project project;
        QStringList expected;
    } cases[] = {
        {"the project's manager without cover", {}, {}, {}, project(QStringLiteral("p1"), QStringLiteral(" Own ")),
         {"Own:1,2,3,4,5"}},
        {"nobody: no rows", {}, {}, {}, project(QStringLiteral("p1")), {}},
        {"cover without Wednesday: no Wednesday, not the project's manager",
         {},
         {{QStringLiteral("Joe"), march2026(1), march2026(10)}, {QStringLiteral("Joe"), march2026(12), march2026(31)}},
         {},
         project(QStringLiteral("p1"), QStringLiteral("Own")),
         {"Joe:1,2,4,5"}},
        {"Tuesday leave without cover", {}, joe, {managerLeave(QStringLiteral(" JOE "), tuesday, tuesday)},
         project(QStringLiteral("p1")), {"Joe:1,3,4,5"}},
        {"Tuesday leave with cover", {}, joe,
         {managerLeave(QStringLiteral("Joe"), tuesday, tuesday, QStringLiteral(" Kim "))}, project(QStringLiteral("p1")),
         {"Joe:1,3,4,5", "Kim:2"}},
        {"cover handed on through later periods only", {}, joe,
         {managerLeave(QStringLiteral("Kim"), tuesday, tuesday, QStringLiteral("Lee")),
          managerLeave(QStringLiteral("Joe"), tuesday, wednesday, QStringLiteral("Kim")),
          managerLeave(QStringLiteral("Kim"), wednesday, wednesday, QStringLiteral("Lee"))},
         project(QStringLiteral("p1")),
         {"Joe:1,4,5", "Kim:2", "Lee:3"}},
        {"a chain back to the first person ends with the walk", {}, joe,
         {managerLeave(QStringLiteral("Joe"), tuesday, tuesday, QStringLiteral("Kim")),
          managerLeave(QStringLiteral("Kim"), tuesday, tuesday, QStringLiteral("Joe"))},
         project(QStringLiteral("p1")),
         {"Joe:1,2,3,4,5"}},
        {"operative leave does not count", {}, joe,
         {{QStringLiteral("siteOperative"), QStringLiteral("Joe"), tuesday, tuesday, std::nullopt}},
         project(QStringLiteral("p1")), {"Joe:1,2,3,4,5"}},
        {"a stored empty row of the schedule id wins",
         {row(corvane::master_programme::siteManagerScheduleId(QStringLiteral("p1"), QStringLiteral("Joe")), QStringLiteral("x"),
              QStringLiteral("Site Manager"), {}, QStringLiteral("p1"), monday)},
         joe, {}, project(QStringLiteral("p1")), {"x:"}},
        {"a stored display line of the name wins",
         {row(QStringLiteral("op"), QStringLiteral("joe  |  0700"), QStringLiteral("Site Manager"), {2},
              QStringLiteral("p1"), monday)},
         joe, {}, project(QStringLiteral("p1")), {"joe  |  0700:2"}},
        {"a stored row of another week or project does not",
         {row(QStringLiteral("op"), QStringLiteral("Joe"), QStringLiteral("Site Manager"), {2}, QStringLiteral("p2"),
              monday),
          row(QStringLiteral("op"), QStringLiteral("Joe"), QStringLiteral("Site Manager"), {2}, QStringLiteral("p1"),
              march2026(2))},
         joe, {}, project(QStringLiteral("p1")), {"Joe:2", "Joe:2", "Joe:1,2,3,4,5"}},
    };
    for (const auto& c : cases) {
        // The week is given by its Wednesday, yet the stored rows dated Monday the 9th match it,
        // so the date is first taken back to the Monday of its week.
        const QList<TeamSheetAssignment> result =
            teamPlanWithSiteManagers(c.stored, c.cover, c.leave, c.project, {wednesday});
        EXPECT_EQ(namesAndDays(result), c.expected) << c.what;
    }

    // Inside the project's start and proposed handover only; the generated row's fields.
    const corvane::testing::ZoneScope london("Europe/London");
    projects::Project dated = project(QStringLiteral("p1"), QStringLiteral("Own"));
    // The project starts on Tuesday the 10th and is handed over on Thursday the 12th. Both days
    // count, which gives days 2, 3 and 4.
    dated.projectStartDate = DateTime::fromDate(tuesday);
    dated.proposedHandoverDate = DateTime::fromDate(march2026(12));
    // Sunday the 15th still selects the week that began on the 9th.
    const QList<TeamSheetAssignment> generated = corvane::master_programme::teamPlanWithSiteManagers({}, {}, {}, dated, {march2026(15)});
    ASSERT_EQ(generated.size(), 1);
    // Compares the whole row, so the generated id, job text and shift are fixed along with the
    // days.
    EXPECT_EQ(generated[0], TeamSheetAssignment({.weekStart = monday, .projectId = QStringLiteral("p1"),
                                                 .operativeId = QStringLiteral("site-manager-schedule:p1:own"),
                                                 .operativeName = QStringLiteral("Own"),
                                                 .jobDescription = QStringLiteral("Site Manager"),
                                                 .days = {2, 3, 4}, .shift = QStringLiteral("day")}));
}

TEST(TeamPlanAllocatedTotals, countEachPersonOnceATradeADayUpToTheHorizon) {
    // As of Wednesday 11 March: Monday 9 to Wednesday to date; Thursday 12 to Sunday 22 ahead.
    const QDate asOf = march2026(11);
    // The rows hold several traps: Ann's Monday appears twice under two spellings of her trade,
    // one row belongs to another project, Bo has no trade, and Joe has both a stored row with a
    // phone and a schedule row that share Tuesday the 10th.
    const QList<TeamSheetAssignment> rows = {
        row(QStringLiteral("op1"), QStringLiteral("Ann"), QStringLiteral("Joiner"), {1, 2, 3, 4, 5, 6, 7}),
        row(QStringLiteral("op1"), QStringLiteral("Ann"), QStringLiteral("joiner"), {1}),
        row(QStringLiteral("op1"), QStringLiteral("Ann"), QStringLiteral("Joiner"), {1, 7}, QStringLiteral("p1"),
            march2026(16)),
        row(QStringLiteral("op1"), QStringLiteral("Ann"), QStringLiteral("Joiner"), {1}, QStringLiteral("p1"),
            march2026(23)),
        row(QStringLiteral("op1"), QStringLiteral("Ann"), QStringLiteral("Joiner"), {1}, QStringLiteral("p1"),
            QDate(2025, 1, 6)),
        row(QStringLiteral("op9"), QStringLiteral("Oz"), QStringLiteral("Joiner"), {1}, QStringLiteral("p2")),
        row(QStringLiteral("op2"), QStringLiteral("Bo"), QStringLiteral(""), {2}),
        row(QStringLiteral("op3"), QStringLiteral("Cy"), QStringLiteral("bricklayer"), {5}),
        row(QStringLiteral("stored"), QStringLiteral("Joe  |  0700"), QStringLiteral("Site Manager"), {1, 2}),
        row(corvane::master_programme::siteManagerScheduleId(QStringLiteral("p1"), QStringLiteral("Joe")), QStringLiteral("Joe"),
            QStringLiteral("Site Manager"), {2, 3}),
    };
    const QList<corvane::master_programme::TeamPlanTradeTotal> totals = corvane::master_programme::teamPlanAllocatedTotals(rows, QStringLiteral("p1"), asOf);
    QStringList summary;
    for (const auto& total : totals) {
        // Each line reads trade, days to date, days ahead, so "Joiner 4/6" means four days up to
        // and including the 11th and six after it.
        summary << QStringLiteral("%1 %2/%3").arg(total.tradeName).arg(total.toDateDays()).arg(total.bookedAheadDays());
    }
    // Joiner: 9, 10, 11 and the 2025 Monday to date; 12-15, 16 and 22 ahead; the 23rd is past the
    // horizon, the other project ignored, Joe counted once a day.
    EXPECT_EQ(summary, (QStringList{"Site Management 3/0", "bricklayer 0/1", "Joiner 4/6", "Other allocated labour 1/0"}));
    // A manager's day is keyed by the name in lower case without the phone part. That is how Joe's
    // two rows meet on the 10th and count as three days in total instead of four.
    EXPECT_TRUE(totals[0].toDateKeys.contains(QStringLiteral("manager:joe:2026-03-10")));
}

TEST(TeamSheetPool, whoIsAvailableAndInWhatOrder) {
    using corvane::testing::peopleRow;
    // Her access role alone would not put her in the pool; the job title does, whatever its outer
    // blanks.
    WorkspaceMember lead = staffMember(QStringLiteral("Lea Lead"), AccessRole::Qs, QStringLiteral(" Site Lead "));
    // One member is inactive, one already manages a project and one works in the office, and these
    // three must be missing from the result.
    const QList<WorkspaceMember> members = {
        staffMember(QStringLiteral("Zak Adams"), AccessRole::SiteOperative),
        staffMember(QStringLiteral("Amy Young"), AccessRole::SiteOperative),
        staffMember(QStringLiteral("Ben Adams"), AccessRole::SiteOperative),
        staffMember(QStringLiteral("Old Hand"), AccessRole::SiteOperative, std::nullopt, QStringLiteral("Inactive")),
        staffMember(QStringLiteral("Sam Busy"), AccessRole::SiteManager),
        staffMember(QStringLiteral("Fay Free"), AccessRole::SiteManager),
        lead,
        staffMember(QStringLiteral("Quinn Office"), AccessRole::Qs),
        staffMember(QStringLiteral("Not Assigned"), AccessRole::SiteManager),
    };
    // Sam Busy is named with other case and blanks, which must still make him busy. Project p2 has
    // no manager, and the text shown for an empty post must not make the member called Not
    // Assigned look busy.
    const QList<corvane::master_programme::MasterProgrammeProjectRow> rows = {
        peopleRow({.name = QStringLiteral("p1"), .siteManager = QStringLiteral(" sam busy ")}),
        peopleRow({.name = QStringLiteral("p2")}),
    };
    auto names = [](const QList<WorkspaceMember>& pool) {
        QStringList out;
        for (const auto& m : pool) {
            out << m.displayName();
        }
        return out;
    };
    EXPECT_EQ(names(availableTeamSheetOperatives(members, rows, march2026(9))),
              (QStringList{"Ben Adams", "Zak Adams", "Not Assigned", "Fay Free", "Lea Lead", "Amy Young"}));
    // In a week no project lists him, the busy manager is free again.
    EXPECT_TRUE(names(corvane::master_programme::availableTeamSheetOperatives(members, {}, march2026(9))).contains(QStringLiteral("Sam Busy")));

    // A later member with a taken id replaces the earlier in its place.
    WorkspaceMember renamed = members[0];
    renamed.storedDisplayName = QStringLiteral("Zak Adams Jr");
    EXPECT_EQ(names(corvane::master_programme::availableTeamSheetOperatives({members[0], members[1], renamed}, {}, march2026(9))),
              (QStringList{"Zak Adams Jr", "Amy Young"}));

    // The key is the last word of the name, a null character and then the whole name, all in lower
    // case with single spaces. The null character sorts before any letter, so a surname comes
    // ahead of a longer one that begins with it. A blank name gives an empty key.
    const std::pair<const char*, QString> keys[] = {
        {"  Ann   de  Vries ", QStringLiteral("vries") + QChar(u'\0') + QStringLiteral("ann de vries")},
        {"   ", QString()},
        {"Solo", QStringLiteral("solo") + QChar(u'\0') + QStringLiteral("solo")},
    };
    for (const auto& [name, key] : keys) {
        EXPECT_EQ(corvane::master_programme::surnameSortKey(QString::fromUtf8(name)), key) << name;
    }
}

TEST(TeamSheetPool, siteResourcesBecomeMembers) {
    TeamSheetOperative agency = corvane::testing::teamResource(QStringLiteral("r1"), QStringLiteral("Kit"),
                                                               QStringLiteral("agency_labour"));
    agency.jobDescription = QStringLiteral("Labourer");
    // Copied from the first resource, so the two differ only in id and agency name, and the job
    // titles below show what the agency name changes.
    TeamSheetOperative named = agency;
    named.id = QStringLiteral("r2");
    named.agencyName = QStringLiteral("Hands Ltd");
    const TeamSheetOperative manager = corvane::testing::teamResource(QStringLiteral("r3"), QStringLiteral("Dan"),
                                                                      QStringLiteral("site_manager"));
    const QList<WorkspaceMember> members = corvane::master_programme::customOperativeMembers({agency, named, manager}, QStringLiteral("w1"));
    ASSERT_EQ(members.size(), 3);
    // A missing agency is stated in the title instead of being left out.
    EXPECT_EQ(members[0].jobTitle, QString::fromUtf8("Labourer · Agency: Not recorded"));
    EXPECT_EQ(members[1].jobTitle, QString::fromUtf8("Labourer · Agency: Hands Ltd"));
    EXPECT_EQ(members[0].role, QStringLiteral("team_sheet_operative"));
    EXPECT_EQ(members[0].accessRole, AccessRole::SiteOperative);
    // The resource type decides both the role text and the access role: a site manager resource
    // becomes a site manager, while agency labour becomes a site operative.
    EXPECT_EQ(members[2].role, QStringLiteral("non_login_site_resource"));
    EXPECT_EQ(members[2].accessRole, AccessRole::SiteManager);
    EXPECT_EQ(members[2].id, QStringLiteral("r3"));
    // The resource's own id also serves as the user id.
    EXPECT_EQ(members[2].userId, QStringLiteral("r3"));
    EXPECT_EQ(members[2].workspaceId, QStringLiteral("w1"));
    EXPECT_EQ(members[2].displayName(), QStringLiteral("Dan"));
    EXPECT_EQ(members[2].invitedEmail, QStringLiteral("dan@example.com"));
    EXPECT_TRUE(members[2].isActive());

    // The access role settles the first two cases, and the job title can do so for the others. A
    // title only has to contain a fitting phrase, so "Assistant Site Manager" counts here although
    // the team plan does not treat that job as a manager row.
    const struct {
        AccessRole role;
        std::optional<QString> title;
        bool resource;
    } cases[] = {
        {AccessRole::SiteOperative, std::nullopt, true},
        {AccessRole::SiteManager, std::nullopt, true},
        {AccessRole::Qs, QStringLiteral(" Senior SITE OPERATIVE"), true},
        {AccessRole::Qs, QStringLiteral("site lead"), true},
        {AccessRole::Qs, QStringLiteral("Assistant Site Manager"), true},
        {AccessRole::Qs, QStringLiteral("Site Supervisor"), false},
        {AccessRole::Qs, std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(corvane::master_programme::isSiteResourceMember(staffMember(QStringLiteral("X"), c.role, c.title)), c.resource)
            << c.title.value_or(QString()).toStdString();
    }
}

TEST(TeamSheetToPlace, rowsOfTheWeek) {
    const QDate week = march2026(9);
    const WorkspaceMember ann = staffMember(QStringLiteral("Ann"), AccessRole::SiteOperative);
    // Places Ann on a project in the week of 9 March. Training and sickness are entered the same
    // way, under project ids of their own.
    auto on = [&](const QString& projectId, TeamSheetDays days, const QString& comments = {}) {
        return TeamSheetAssignment({.weekStart = week, .projectId = projectId, .operativeId = ann.id,
                                    .operativeName = QStringLiteral("Ann"), .jobDescription = QStringLiteral("Joiner"),
                                    .days = std::move(days), .comments = comments});
    };
    const QString training(kTeamSheetTrainingProjectId);
    const QString sick(kTeamSheetSickLeaveProjectId);
    // Starts before the week and ends after it, so the expected days also show that leave is cut
    // to the week.
    const ResourceLeavePeriod annualAllWeek{QStringLiteral("siteOperative"), QStringLiteral("ANN"), march2026(7),
                                            march2026(20), std::nullopt};
    // Sickness can come from a recorded leave period like this one or from an entry on the plan,
    // and both must end up in the sick days.
    const ResourceLeavePeriod sickThursday{QStringLiteral("siteOperativeSick"), QStringLiteral("ann"), march2026(12),
                                           march2026(12), std::nullopt};
    // Only Monday to Friday can be left to place, while training, sickness and annual leave keep
    // their weekend days. In the mixed case training takes 1, 2 and 6, sickness takes 4 and the
    // project takes 7, so 3 and 5 remain. The note comes from the first training row. A fully
    // placed person is listed only if there is a note to show.
    const struct {
        const char* what;
        QList<TeamSheetAssignment> assignments;
        QList<ResourceLeavePeriod> leave;
        bool listed;
        TeamSheetDays toPlace, trainingDays, sickDays, annual;
        QString notes;
    } cases[] = {
        {"fully allocated: not listed", {on(QStringLiteral("p1"), {1, 2, 3, 4, 5})}, {}, false, {}, {}, {}, {}, {}},
        {"fully allocated with a note: four empty sets",
         {on(QStringLiteral("p1"), {1, 2, 3, 4, 5}), on(training, {}, QStringLiteral("Needs CSCS"))},
         {}, true, {}, {}, {}, {}, QStringLiteral("Needs CSCS")},
        {"an empty training entry without a note changes nothing",
         {on(QStringLiteral("p1"), {1, 2, 3, 4, 5}), on(training, {})}, {}, false, {}, {}, {}, {}, {}},
        {"sick days on the plan are sickness, not to place",
         {on(QStringLiteral("p1"), {1, 2}), on(sick, {3, 6})}, {}, true, {4, 5}, {}, {3, 6}, {}, {}},
        {"annual leave all week", {}, {annualAllWeek}, true, {}, {}, {}, {1, 2, 3, 4, 5, 6, 7}, {}},
        {"training, recorded sickness and the weekend",
         {on(training, {1, 6}, QStringLiteral("first")), on(training, {2}, QStringLiteral("second")),
          on(QStringLiteral("p1"), {7})},
         {sickThursday}, true, {3, 5}, {1, 2, 6}, {4}, {}, QStringLiteral("first")},
        {"nothing allocated", {}, {}, true, {1, 2, 3, 4, 5}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        const QList<TeamSheetToPlaceRow> rows = teamSheetToPlaceRows(c.assignments, c.leave, {ann}, week);
        // Stops the test on a wrong count, because the checks below read the first row.
        ASSERT_EQ(rows.size(), c.listed ? 1 : 0) << c.what;
        if (!c.listed) {
            continue;
        }
        EXPECT_EQ(rows[0].toPlaceDays, c.toPlace) << c.what;
        EXPECT_EQ(rows[0].trainingDays, c.trainingDays) << c.what;
        EXPECT_EQ(rows[0].sickDays, c.sickDays) << c.what;
        EXPECT_EQ(rows[0].annualLeaveDays, c.annual) << c.what;
        EXPECT_EQ(rows[0].notes, c.notes) << c.what;
    }
    // Members' order, another person's rows ignored.
    const WorkspaceMember bob = staffMember(QStringLiteral("Bob"), AccessRole::SiteOperative);
    // Ann's five days fill her week, so she is not listed. Bob has no rows of his own and stays to
    // be placed; if Ann's days were credited to him, the list would be empty.
    const QList<TeamSheetToPlaceRow> both =
        teamSheetToPlaceRows({on(QStringLiteral("p1"), {1, 2, 3, 4, 5})}, {}, {bob, ann}, week);
    ASSERT_EQ(both.size(), 1);
    EXPECT_EQ(both[0].member.displayName(), QStringLiteral("Bob"));
}

} // namespace CORVANE_UNIT_ID
} // namespace

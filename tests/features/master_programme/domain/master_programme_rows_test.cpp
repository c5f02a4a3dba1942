// The rows of the master programme and the team plan built from their sources on a fixed day
// (Monday 15 June 2026, London): dates, progress, defects windows, order, allocated managers,
// tasks read from saved states, the display rules and a row's cover.
#include "features/master_programme/domain/master_programme_display.h"
#include "features/master_programme/domain/master_programme_managers.h"
#include "features/master_programme/domain/master_programme_progress.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/master_programme/domain/master_programme_row_cover.h"
#include "features/master_programme/domain/master_programme_rows.h"
#include "features/master_programme/domain/master_programme_tasks.h"

#include "core/time/calendar.h"
#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;
using projects::Project;
using projects::ProjectStatus;

namespace {
namespace CORVANE_UNIT_ID {

// The fixture's fake clock shows this same day. The two must be changed together, because rows
// take today from the clock while the expected dates are counted from here.
const QDate kToday(2026, 6, 15);

// Dates as offsets from today make the arithmetic in the tables readable: day(46) is 31 July 2026
// and day(-60) is 16 April 2026.
QDate day(int offset) {
    return calendar::addDays(kToday, offset);
}

// An absent date stays absent instead of becoming some default day, which the fallback tests
// depend on.
std::optional<DateTime> at(std::optional<QDate> date) {
    return date ? std::optional<DateTime>(DateTime::fromDate(*date)) : std::nullopt;
}

// The tests fill this with designated initialisers, which C++ requires in declaration order.
// Moving a field therefore breaks the callers that name it along with others.
struct ProjectDates {
    std::optional<QDate> start;
    std::optional<QDate> proposed;
    std::optional<QDate> forecast;
    std::optional<QDate> defectsStart;
    std::optional<QDate> defectsEnd;
};

// Names no people and sets only the dates given, so whatever else a row shows comes from a
// fallback. The id is "id-" plus the name, and the maps keyed by project in later tests rely on
// that form.
Project projectOf(const char* name, ProjectStatus status, const ProjectDates& dates = {}) {
    Project project;
    project.id = QStringLiteral("id-") + QString::fromUtf8(name);
    project.workspaceId = QStringLiteral("ws");
    project.projectName = QString::fromUtf8(name);
    project.status = status;
    project.projectStartDate = at(dates.start);
    project.proposedHandoverDate = at(dates.proposed);
    project.forecastHandoverDate = at(dates.forecast);
    project.defectsStartDate = at(dates.defectsStart);
    project.defectsEndDate = at(dates.defectsEnd);
    return project;
}

// The id and name are fixed because the date tests tell tasks apart only by type and dates. The
// type is passed through unchanged, which lets a test try other letter case.
ProgrammeTask taskOf(const char* type, std::optional<QDate> start, std::optional<QDate> end) {
    ProgrammeTask task;
    task.id = QStringLiteral("1");
    task.taskName = QStringLiteral("Work");
    task.taskType = QString::fromUtf8(type);
    task.startDate = at(start);
    task.endDate = at(end);
    return task;
}

// Takes planned first and then actual, the reverse of actualProgressFromProgrammeVariance further
// down, which takes actual first. The report time is fixed, as the tests only ask whether there is
// one.
corvane::master_programme::MasterProgrammeReportSnapshot reported(int planned, int actual) {
    return {planned, actual, *DateTime::parse(QStringLiteral("2026-06-01T09:00:00Z"))};
}

corvane::master_programme::SiteManagerCoverPeriod cover(const char* name, QDate from, QDate to) {
    return {QString::fromUtf8(name), from, to};
}

// Days in March 2026, for tests that don't depend on today. A fixed month keeps splits such as 1
// to 9 and 10 to 12 easy to follow.
QDate march(int dayOfMonth) {
    return QDate(2026, 3, dayOfMonth);
}

// Fixes the zone and the time for every test in the group. The rows are asked for without a date,
// so they would otherwise change from day to day.
class MasterProgrammeRows : public ::testing::Test {
protected:
    // Declared before the clock because members are built in this order: the scope has to be in
    // place when the clock's text, which carries no offset, is parsed.
    corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::FakeClock clock{*DateTime::parse(QStringLiteral("2026-06-15T10:30:00"))};
};

// Each case removes one source of a date and shows which comes next. Start: the project, the
// earliest task, today. End: the last task, the forecast, the proposed handover, the start.
TEST_F(MasterProgrammeRows, datesFallBackFromTheProjectToItsProgrammeAndToday) {
    struct Case {
        const char* name;
        Project project;
        QList<ProgrammeTask> tasks;
        QDate start;
        QDate end;
        bool hasProgramme;
    };
    // A task end wins even when it is earlier than the forecast: tasks ending on day 10 beat a
    // forecast of day 40. Sections and summaries are skipped in any letter case, so they neither
    // move the dates nor count as a programme. The last case shows that a defects project ignores
    // its tasks' dates, while hasProgramme still reports that it has them.
    const Case cases[] = {
        {"a planned project in the future without a programme ends at its forecast handover",
         projectOf("p", ProjectStatus::Planned, {.start = day(30), .proposed = day(90), .forecast = day(120)}),
         {}, day(30), day(120), false},
        {"without a forecast the proposed handover", projectOf("p", ProjectStatus::Planned, {.start = day(30), .proposed = day(90)}),
         {}, day(30), day(90), false},
        {"without either the start", projectOf("p", ProjectStatus::Planned, {.start = day(30)}), {}, day(30), day(30),
         false},
        {"the last task end beats the forecast handover",
         projectOf("p", ProjectStatus::Active, {.start = day(-20), .forecast = day(40)}),
         {taskOf("task", day(-20), day(10)), taskOf("milestone", day(50), day(55))}, day(-20), day(55), true},
        {"without a start date the earliest task start",
         projectOf("p", ProjectStatus::Active, {.forecast = day(40)}),
         {taskOf("task", day(-5), day(10)), taskOf("task", day(-9), day(1))}, day(-9), day(10), true},
        {"sections and summaries only: the project's own dates",
         projectOf("p", ProjectStatus::Active, {.start = day(-3), .forecast = day(7)}),
         {taskOf("section", day(-90), day(90)), taskOf("Summary", day(-90), day(90))}, day(-3), day(7), false},
        {"no dates at all: today", projectOf("p", ProjectStatus::Active), {}, kToday, kToday, false},
        {"an end before the start collapses to the start",
         projectOf("p", ProjectStatus::Active, {.start = day(10), .forecast = day(2)}), {}, day(10), day(10), false},
        {"a defects project without any window: today",
         projectOf("p", ProjectStatus::DefectsPeriod), {taskOf("task", day(-90), day(90))}, kToday, kToday, true},
    };
    for (const Case& c : cases) {
        // Empty cover is passed and no options are given, so the dates can come only from the
        // project, its tasks and the clock.
        const corvane::master_programme::MasterProgrammeProjectRow row = masterProgrammeRow(c.project, {}, c.tasks);
        EXPECT_EQ(row.startDate(), c.start) << c.name;
        EXPECT_EQ(row.endDate(), c.end) << c.name;
        EXPECT_EQ(row.hasProgramme(), c.hasProgramme) << c.name;
    }
}

// The gap between actual and planned at the last report is assumed to still hold and is added to
// what is projected for today. The report's figures are never shown as they stand.
TEST_F(MasterProgrammeRows, progressIsCarriedFromTheLastReportOntoTodaysProjection) {
    // 60 of 100 days gone: projected 60.
    const Project active = projectOf("p", ProjectStatus::Active, {.start = day(-60), .forecast = day(40)});
    struct Case {
        const char* name;
        Project project;
        std::optional<corvane::master_programme::MasterProgrammeReportSnapshot> snapshot;
        std::optional<int> projected;
        std::optional<int> actual;
        bool reportedAt;
        corvane::master_programme::ProjectProgressPerformance band;
    };
    // In the first case 35 − 40 is −5, and 60 − 5 gives 55, below the projected 60 and so Behind.
    // In the second 45 − 30 is +15, giving 75. The planned project has the same dates as the
    // active one, so its 0 comes from the status and not from the calendar; equal figures count as
    // OnOrAhead.
    const Case cases[] = {
        {"planned 40, actual 35 and 60 projected give 55", active, reported(40, 35), 60, 55, true,
         corvane::master_programme::ProjectProgressPerformance::Behind},
        {"ahead at the last report stays ahead", active, reported(30, 45), 60, 75, true,
         corvane::master_programme::ProjectProgressPerformance::OnOrAhead},
        {"no report: no actual progress and no report time", active, std::nullopt, 60, std::nullopt, false,
         corvane::master_programme::ProjectProgressPerformance::NoReport},
        {"a planned project is at 0 and keeps its report time",
         projectOf("p", ProjectStatus::Planned, {.start = day(-60), .forecast = day(40)}), reported(40, 35), 0, 0,
         true, corvane::master_programme::ProjectProgressPerformance::OnOrAhead},
        {"a defects project has no progress but its report time",
         projectOf("p", ProjectStatus::DefectsPeriod, {.defectsStart = day(-10)}), reported(40, 35), std::nullopt,
         std::nullopt, true, corvane::master_programme::ProjectProgressPerformance::NoReport},
    };
    for (const Case& c : cases) {
        // The snapshot goes in through the options, and leaving it empty is how a project without
        // a report is described.
        const corvane::master_programme::MasterProgrammeProjectRow row = masterProgrammeRow(c.project, {}, {}, {.reportSnapshot = c.snapshot});
        EXPECT_EQ(row.projectedProgress(), c.projected) << c.name;
        EXPECT_EQ(row.actualProgress(), c.actual) << c.name;
        // The report time is independent of the progress: the defects case has no figures to show,
        // yet its time is still there.
        EXPECT_EQ(row.lastReportedAt().has_value(), c.reportedAt) << c.name;
        EXPECT_EQ(projectProgressPerformance(row), c.band) << c.name;
    }

    // The arguments are actual, planned and projected today. The limits matter because the gap is
    // added blindly: 30 − 10 + 95 would be 115, and 0 − 50 + 20 would be −30.
    EXPECT_EQ(corvane::master_programme::actualProgressFromProgrammeVariance(35, 40, 60), 55);
    EXPECT_EQ(corvane::master_programme::actualProgressFromProgrammeVariance(30, 10, 95), 100) << "held at 100";
    EXPECT_EQ(corvane::master_programme::actualProgressFromProgrammeVariance(0, 50, 20), 0) << "held at 0";
    // NoReport has a colour of its own, so a project without figures doesn't look as if it were
    // behind.
    EXPECT_EQ(projectProgressPerformanceColour(corvane::master_programme::ProjectProgressPerformance::OnOrAhead), 0xFF22C55Eu);
    EXPECT_EQ(projectProgressPerformanceColour(corvane::master_programme::ProjectProgressPerformance::Behind), 0xFFEF4444u);
    EXPECT_EQ(projectProgressPerformanceColour(corvane::master_programme::ProjectProgressPerformance::NoReport), 0xFF64748Bu);
}

// The share is days gone since the start over the days from start to end, as a whole percentage
// between 0 and 100.
TEST_F(MasterProgrammeRows, projectedProgressCountsWholeDaysAndRoundsHalvesUp) {
    const QDate start(2026, 3, 1);
    // The case that runs from 1 to 11 March has ten days, so 10 March is 9 of 10 and gives 90. A
    // span of no days gives 100 even on its start, where a normal span gives 0. The empty or
    // backwards span therefore has to be dealt with first, which also avoids dividing by zero.
    const struct {
        const char* name;
        QDate asOf;
        QDate end;
        int expected;
    } cases[] = {
        {"before the start", QDate(2026, 2, 20), QDate(2026, 3, 11), 0},
        {"on the start", start, QDate(2026, 3, 11), 0},
        {"one day before the end of ten", QDate(2026, 3, 10), QDate(2026, 3, 11), 90},
        {"on the end", QDate(2026, 3, 11), QDate(2026, 3, 11), 100},
        {"after the end", QDate(2026, 4, 1), QDate(2026, 3, 11), 100},
        {"5 of 8 days: 62.5 rounds to 63", QDate(2026, 3, 6), QDate(2026, 3, 9), 63},
        {"a span of no days", start, start, 100},
        {"a span that runs backwards", QDate(2026, 3, 1), QDate(2026, 2, 1), 100},
    };
    for (const auto& c : cases) {
        // The time of day does not count.
        const DateTime asOf = DateTime::fromDate(c.asOf).addSeconds(23 * 3600);
        // At 23 hours into 10 March, counting hours would give about 9.96 of 10 days and round to
        // 100; counting whole days gives the expected 90. Note the argument order: the end comes
        // before the start.
        EXPECT_EQ(corvane::master_programme::projectedProjectProgress(asOf, c.end, start), c.expected) << c.name;
    }
}

// A defects project is shown twice, at the opening and at the closing of its period, and hidden in
// between. The same window decides whether it is listed and which dates its row gets.
TEST_F(MasterProgrammeRows, defectsProjectsShowInTheirOpeningAndClosingWindowsUntilTheWorkflowIsDone) {
    struct Case {
        const char* name;
        ProjectDates dates;
        std::optional<corvane::master_programme::MasterProgrammePeriod> window;
    };
    // The opening window lasts 56 days from the defects start: started 10 days ago, it ends on day
    // 46, and started 56 days ago, it ends today, which still counts. The closing window opens 21
    // days before the end, so day 21 is in and day 22 is out. Windows are cut to begin today, and
    // after the end only today is left.
    const Case cases[] = {
        {"10 days into the defects period: today to 56 days after its start", {.defectsStart = day(-10)},
         MasterProgrammePeriod{kToday, day(46)}},
        {"the forecast handover stands in for the defects start", {.forecast = day(-56), .defectsEnd = day(300)},
         MasterProgrammePeriod{kToday, kToday}},
        {"60 days in and far from the end: not shown", {.defectsStart = day(-60), .defectsEnd = day(200)},
         std::nullopt},
        {"21 days before the end: today to the end", {.defectsStart = day(-200), .defectsEnd = day(21)},
         MasterProgrammePeriod{kToday, day(21)}},
        {"22 days before the end: not yet", {.defectsStart = day(-200), .defectsEnd = day(22)}, std::nullopt},
        {"10 days after the end: today only", {.defectsStart = day(-300), .defectsEnd = day(-10)},
         MasterProgrammePeriod{kToday, kToday}},
        {"no dates: never", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const Project project = projectOf("d", ProjectStatus::DefectsPeriod, c.dates);
        EXPECT_EQ(corvane::master_programme::defectsMasterProgrammeWindow(project, kToday), c.window) << c.name;
        // Being current and having a window must agree for a defects project. If they drifted
        // apart, a row could be listed without dates of its own to show.
        EXPECT_EQ(corvane::master_programme::isCurrentMasterProgrammeProject(project, false, kToday), c.window.has_value()) << c.name;
        // Completing the workflow removes the project even on a day inside a window. It is also
        // what ends the closing window, which otherwise goes on showing today after the end date
        // has passed.
        EXPECT_FALSE(corvane::master_programme::isCurrentMasterProgrammeProject(project, true, kToday)) << c.name << ", workflow completed";
        // Rows are compared only where there is a window; without one the row would fall back to
        // today, as the dates test above shows.
        if (c.window) {
            const corvane::master_programme::MasterProgrammeProjectRow row = masterProgrammeRow(project, {}, {});
            EXPECT_EQ(row.startDate(), c.window->start) << c.name;
            EXPECT_EQ(row.endDate(), c.window->end) << c.name;
        }
    }
    // Outside the defects period the status alone decides. These projects have no dates at all, so
    // planned and active ones are listed without any, and held or completed ones are left out.
    EXPECT_TRUE(corvane::master_programme::isCurrentMasterProgrammeProject(projectOf("p", ProjectStatus::Planned), false, kToday));
    EXPECT_TRUE(corvane::master_programme::isCurrentMasterProgrammeProject(projectOf("a", ProjectStatus::Active), false, kToday));
    EXPECT_FALSE(corvane::master_programme::isCurrentMasterProgrammeProject(projectOf("h", ProjectStatus::OnHold), false, kToday));
    EXPECT_FALSE(corvane::master_programme::isCurrentMasterProgrammeProject(projectOf("c", ProjectStatus::Completed), false, kToday));
}

// Also checks that cover and tasks reach the right row after sorting, since they are looked up by
// project id and not by position.
TEST_F(MasterProgrammeRows, rowsAreOrderedByStartThenByNameIgnoringCase) {
    // The projects are given out of order, and Beta and alpha share a start date so that only the
    // name can separate them.
    corvane::master_programme::MasterProgrammeRowSources sources;
    sources.projects = {projectOf("Beta", ProjectStatus::Active, {.start = day(-5)}),
                        projectOf("Later", ProjectStatus::Planned, {.start = day(9)}),
                        projectOf("alpha", ProjectStatus::Active, {.start = day(-5)}),
                        projectOf("Earliest", ProjectStatus::Active, {.start = day(-30)})};
    // The key has the "id-" prefix that projectOf puts on each id; the bare name would find
    // nothing and leave the row without cover.
    sources.cover.insert(QStringLiteral("id-Beta"), {cover("Ann", day(-5), day(5))});
    sources.tasks.insert(QStringLiteral("id-alpha"), {taskOf("task", day(-5), day(3))});
    QStringList order;
    for (const corvane::master_programme::MasterProgrammeProjectRow& row : masterProgrammeRows(sources)) {
        order.append(row.project().projectName);
    }
    // With case taken into account Beta would come before alpha, because capital letters have
    // lower codes.
    EXPECT_EQ(order, (QStringList{"Earliest", "alpha", "Beta", "Later"}));
    const QList<corvane::master_programme::MasterProgrammeProjectRow> rows = masterProgrammeRows(sources);
    // Beta was first in the sources and is third here, so its cover followed the project through
    // the sort. In the same way alpha, now second, ends on day 3 with its task.
    EXPECT_EQ(rows[2].siteManagerCoverPeriods(), (QList<corvane::master_programme::SiteManagerCoverPeriod>{cover("Ann", day(-5), day(5))}));
    EXPECT_TRUE(rows[1].hasProgramme());
    EXPECT_EQ(rows[1].endDate(), day(3));
}

// Two steps: assignments and members are first boiled down to one name per project, and a
// provisional manager then overrides that name when the rows are built.
TEST_F(MasterProgrammeRows, theAllocatedManagerIsTheProvisionalOneElseTheFirstUsablePrimaryThenSharedManager) {
    // A null name leaves the stored name unset, while a text of spaces stores one that is blank.
    // The blank member below uses the second form.
    const auto member = [](const char* id, const char* userId, const char* name) {
        permissions::WorkspaceMember m;
        m.id = QString::fromUtf8(id);
        m.userId = QString::fromUtf8(userId);
        if (name) {
            m.storedDisplayName = QString::fromUtf8(name);
        }
        return m;
    };
    // A null member or user id leaves that field absent, so a case can force the lookup through
    // just one of them.
    const auto assignment = [](const char* project, const char* memberId, const char* userId,
                               permissions::ProjectAssignmentScope scope, bool revoked = false) {
        permissions::ProjectAssignment a;
        a.id = QStringLiteral("a");
        a.projectId = QString::fromUtf8(project);
        if (memberId) {
            a.memberId = QString::fromUtf8(memberId);
        }
        if (userId) {
            a.userId = QString::fromUtf8(userId);
        }
        a.assignmentScope = scope;
        if (revoked) {
            // Only the presence of the time matters to these tests: an assignment with a
            // revocation time is passed over.
            a.revokedAt = DateTime::parse(QStringLiteral("2026-01-01T00:00:00Z"));
        }
        return a;
    };
    using Scope = permissions::ProjectAssignmentScope;
    // Two entries share the id m-old, and the later one replaces the earlier, giving "Newer Name".
    // Names are trimmed on the way out, as Sam's shows.
    const QList<permissions::WorkspaceMember> members{
        member("m-sam", "u-sam", " Sam Shared "), member("m-pat", "u-pat", "Pat Primary"),
        member("m-old", "u-old", "Old Name"), member("m-old", "u-old2", "Newer Name"),
        // No name and no user id: nothing usable.
        member("m-blank", "", "  ")};
    // The scope outranks list order: Pat is listed after Sam on shared-first and still wins as
    // primary. On unusable-primary, one primary has no name and the other isn't found, so the
    // shared manager is used, found by user id. The by-user case shows that a member id without a
    // match falls back to the user id.
    const QList<permissions::ProjectAssignment> assignments{
        assignment("shared-first", "m-sam", nullptr, Scope::SharedManager),
        assignment("shared-first", "m-pat", nullptr, Scope::PrimaryManager),
        assignment("unusable-primary", "m-blank", nullptr, Scope::PrimaryManager),
        assignment("unusable-primary", "m-missing", nullptr, Scope::PrimaryManager),
        assignment("unusable-primary", nullptr, "u-sam", Scope::SharedManager),
        assignment("unknown", "m-missing", "u-missing", Scope::PrimaryManager),
        assignment("by-user", "m-missing", "u-pat", Scope::PrimaryManager),
        assignment("later-wins", "m-old", nullptr, Scope::PrimaryManager),
        assignment("revoked", "m-pat", nullptr, Scope::PrimaryManager, true),
        assignment("viewer", "m-pat", nullptr, Scope::AssignedUser)};
    const QMap<QString, QString> managers = corvane::master_programme::allocatedManagersByProject(assignments, members);
    // A project with only unknown people has an entry with empty text, while one with only revoked
    // or viewer assignments has no entry at all. The rows pass on that difference, so the two
    // mustn't be merged.
    EXPECT_EQ(managers, (QMap<QString, QString>{{"shared-first", "Pat Primary"},
                                                {"unusable-primary", "Sam Shared"},
                                                {"unknown", ""},
                                                {"by-user", "Pat Primary"},
                                                {"later-wins", "Newer Name"}}));

    corvane::master_programme::MasterProgrammeRowSources sources;
    // The first two ids are overwritten below because the managers map uses bare names; the third
    // keeps "id-none", which has no entry in the map.
    sources.projects = {projectOf("shared-first", ProjectStatus::Active), projectOf("unknown", ProjectStatus::Active),
                        projectOf("none", ProjectStatus::Active)};
    sources.projects[0].id = QStringLiteral("shared-first");
    sources.projects[1].id = QStringLiteral("unknown");
    sources.assignedManagers = managers;
    // A provisional TBC is a value like any other: it replaces the assigned Pat Primary and is not
    // taken to mean that no one is given.
    sources.provisionalManagers = {{QStringLiteral("shared-first"), QStringLiteral("TBC")}};
    // Optional values are kept as they are, so that empty text and no manager can be checked
    // separately.
    QMap<QString, std::optional<QString>> shown;
    for (const corvane::master_programme::MasterProgrammeProjectRow& row : masterProgrammeRows(sources)) {
        shown.insert(row.project().id, row.allocatedManager());
    }
    EXPECT_EQ(shown.value("shared-first"), std::optional<QString>("TBC")) << "a provisional TBC wins";
    EXPECT_EQ(shown.value("unknown"), std::optional<QString>("")) << "an unknown member gives empty text";
    EXPECT_EQ(shown.value("id-none"), std::nullopt) << "no manager assignment: none";
}

// Saved state is free JSON text, so each level is read with tolerance: a bad document gives no
// tasks, and a bad element costs only itself.
TEST_F(MasterProgrammeRows, savedStatesGiveTheirReadableTasksAndNeverFail) {
    const Project project = projectOf("p", ProjectStatus::Active);
    // Reduces the result to the ids of the tasks that survived, which is enough to see what was
    // dropped and that the order was kept.
    const auto idsOf = [&](const char* state) {
        QStringList ids;
        for (const ProgrammeTask& task : corvane::master_programme::programmeTasksFromSavedState(project, QString::fromUtf8(state))) {
            ids.append(task.id);
        }
        return ids;
    };
    // The long case has two good tasks among nine elements. The number 12.0 and the text "13" both
    // become ids as text, while "x" is refused as an id. A blank name, a missing end, an
    // unreadable start and elements that aren't objects each drop that one element, and the tasks
    // around it are kept.
    const struct {
        const char* name;
        const char* state;
        QStringList ids;
    } cases[] = {
        {"blank", "  ", {}},
        {"not JSON", "{tasks", {}},
        {"not an object", "[1,2]", {}},
        {"without tasks", R"({"version":1})", {}},
        {"tasks not a list", R"({"tasks":{"id":1}})", {}},
        {"ids as 12.0 and \"12\", other elements and incomplete tasks dropped",
         R"({"tasks":[{"id":12.0,"name":"A","startDate":"2026-06-01","endDate":"2026-06-05"},
                      {"id":"13","name":"B","startDate":"2026-06-01","endDate":"2026-06-05"},
                      {"name":"no id","startDate":"2026-06-01","endDate":"2026-06-05"},
                      {"id":"x","name":"bad id","startDate":"2026-06-01","endDate":"2026-06-05"},
                      {"id":14,"name":"  ","startDate":"2026-06-01","endDate":"2026-06-05"},
                      {"id":15,"name":"no end","startDate":"2026-06-01"},
                      {"id":16,"name":"bad start","startDate":"soon","endDate":"2026-06-05"},
                      7, null]})",
         {"12", "13"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(idsOf(c.state), c.ids) << c.name;
    }
    // A project that was never saved has no text at all, and is treated like a blank one.
    EXPECT_TRUE(corvane::master_programme::programmeTasksFromSavedState(project, std::nullopt).isEmpty());

    // The first task fills most fields in awkward forms, the second leaves them out or makes them
    // unreadable, and the third is finished, so together they show each default and each
    // conversion.
    const QList<ProgrammeTask> tasks = corvane::master_programme::programmeTasksFromSavedState(
        project, QStringLiteral(R"({"workingWeekDays":6,"tasks":[
            {"id":1,"name":" Frame ","type":" Section ","startDate":"2026-06-01T07:30:00","endDate":"2026-06-05T00:00:00.000",
             "actual":"40","plannedOverride":55.4,"baselineEndDate":"2026-06-09"},
            {"id":2,"name":"Roof","startDate":"2026-06-02","endDate":"2026-06-03","actual":"lots"},
            {"id":3,"name":"Done","startDate":"2026-06-02","endDate":"2026-06-03","actual":100.0}]})"));
    // Stops the test if a task is missing, since all three are indexed below.
    ASSERT_EQ(tasks.size(), 3);
    const ProgrammeTask& frame = tasks[0];
    // The name and type are trimmed and the type is also put in lower case. The row code skips
    // sections, so a type left as " Section " could be counted as real work.
    EXPECT_EQ(frame.taskName, QStringLiteral("Frame"));
    EXPECT_EQ(frame.taskType, QStringLiteral("section"));
    EXPECT_EQ(frame.projectId, project.id);
    EXPECT_EQ(frame.workspaceId, project.workspaceId);
    EXPECT_EQ(frame.startDate, DateTime::parse(QStringLiteral("2026-06-01T07:30:00"))) << "the time of day is kept";
    // No baseline start was saved, so the task's own start stands in for it; the saved baseline
    // end is used as given and differs from the task's end.
    EXPECT_EQ(frame.baselineStartDate, frame.startDate);
    EXPECT_EQ(frame.baselineEndDate, DateTime::parse(QStringLiteral("2026-06-09")));
    // The text "40" is accepted as a number, and 55.4 is rounded to 55.
    EXPECT_EQ(frame.progressPercentage, 40);
    // The status isn't in the saved text but follows from the actual progress: 0 is not started,
    // 40 in progress and 100 complete.
    EXPECT_EQ(frame.status, QStringLiteral("in_progress"));
    EXPECT_EQ(frame.plannedProgressPercentage, 55);
    // The calendar has to be there before it is used on the next line. Its six working days come
    // from the top level of the state, not from the task.
    ASSERT_TRUE(frame.calendar);
    EXPECT_EQ(frame.calendar->workingWeekDays(), 6);
    EXPECT_TRUE(frame.segments.isEmpty());
    EXPECT_FALSE(frame.isCritical);
    // A task saved without a type counts as ordinary work.
    EXPECT_EQ(tasks[1].taskType, QStringLiteral("task"));
    EXPECT_EQ(tasks[1].progressPercentage, 0) << "unreadable actual progress is none";
    EXPECT_EQ(tasks[1].status, QStringLiteral("not_started"));
    // A missing planned override stays absent, unlike unreadable actual progress, which becomes 0.
    // Turning it into 0 would claim that nothing was planned by now.
    EXPECT_EQ(tasks[1].plannedProgressPercentage, std::nullopt);
    EXPECT_EQ(tasks[2].status, QStringLiteral("complete"));

    // Of the three projects one has a task, one has an empty task list and one has no saved state.
    // Only the first gets a key, so a caller can take a missing key to mean that there are no
    // saved tasks.
    const QMap<QString, QList<ProgrammeTask>> byProject = corvane::master_programme::savedStateTasksByProject(
        {project, projectOf("sections", ProjectStatus::Active), projectOf("none", ProjectStatus::Active)},
        {{project.id, QStringLiteral(R"({"tasks":[{"id":1,"name":"A","startDate":"2026-06-01","endDate":"2026-06-02"}]})")},
         {QStringLiteral("id-sections"), QStringLiteral(R"({"tasks":[]})")}});
    EXPECT_EQ(byProject.keys(), QStringList{project.id}) << "a state without tasks counts as none";
}

// Collects the small text and colour rules that the views share, so that a change of wording or
// colour is a decision made here and not in one view.
TEST_F(MasterProgrammeRows, labelsAndColoursAreTheSameOnEveryView) {
    EXPECT_EQ(corvane::master_programme::statusLabel(ProjectStatus::Active), QStringLiteral("LIVE"));
    EXPECT_EQ(corvane::master_programme::statusLabel(ProjectStatus::OnHold), QStringLiteral("ON HOLD"));
    EXPECT_EQ(corvane::master_programme::statusLabel(ProjectStatus::Planned), QStringLiteral("PRE-START"));
    EXPECT_EQ(corvane::master_programme::statusLabel(ProjectStatus::DefectsPeriod), QStringLiteral("DEFECTS PERIOD"));
    EXPECT_EQ(corvane::master_programme::statusLabel(ProjectStatus::Completed), QStringLiteral("COMPLETED"));

    // The name is stored with spaces around it, to show that the cell trims it.
    Project dan = projectOf("p", ProjectStatus::Active);
    dan.siteManagerName = QStringLiteral(" Dan ");
    const corvane::master_programme::MasterProgrammeProjectRow withManager = masterProgrammeRow(dan, {}, {});
    const corvane::master_programme::MasterProgrammeProjectRow withoutManager = masterProgrammeRow(projectOf("q", ProjectStatus::Active), {}, {});
    EXPECT_EQ(siteManagerCellLabel(withManager, {}), QStringLiteral("Dan"));
    EXPECT_EQ(siteManagerCellLabel(withoutManager, {}), QStringLiteral("Not assigned"));
    // Cover takes the place of the project's own manager, so Dan isn't shown. Two periods of the
    // same person still give the plain name, since nothing is split between people.
    EXPECT_EQ(siteManagerCellLabel(withManager, {cover("Ann", march(1), march(9)), cover("Ann", march(10), march(12))}),
              QStringLiteral("Ann"));
    // Each person is named once, in order of first appearance: Ann returns on 13 March and is not
    // listed again.
    EXPECT_EQ(siteManagerCellLabel(withManager, {cover("Ann", march(1), march(9)), cover("Bob", march(10), march(12)),
                                                 cover("Ann", march(13), march(31))}),
              QStringLiteral("Split • Ann / Bob"));

    // Blank and absent names give the same text here, so callers needn't tell them apart first.
    EXPECT_EQ(corvane::master_programme::ganttSiteManagerLabel(QStringLiteral("  Ann ")), QStringLiteral("Ann"));
    EXPECT_EQ(corvane::master_programme::ganttSiteManagerLabel(QStringLiteral(" ")), QStringLiteral("Not assigned"));
    EXPECT_EQ(corvane::master_programme::ganttSiteManagerLabel(std::nullopt), QStringLiteral("Not assigned"));

    // Positive days are ahead and negative ones behind. The label shows the number without its
    // sign, and only 1 and −1 take the singular "day".
    const struct {
        int days;
        const char* label;
    } variances[] = {{0, "on programme"}, {1, "1 day ahead"}, {3, "3 days ahead"}, {-1, "1 day behind"},
                     {-12, "12 days behind"}};
    for (const auto& v : variances) {
        EXPECT_EQ(corvane::master_programme::ganttDayVarianceLabel(v.days), QString::fromUtf8(v.label)) << v.days;
    }

    // The arguments are the date, the earliest and the latest allowed. A date outside moves to the
    // nearer limit, and one inside is returned as it is.
    EXPECT_EQ(corvane::master_programme::clampGanttDate(march(1), march(5), march(9)), march(5));
    EXPECT_EQ(corvane::master_programme::clampGanttDate(march(20), march(5), march(9)), march(9));
    EXPECT_EQ(corvane::master_programme::clampGanttDate(march(7), march(5), march(9)), march(7));

    // Worked by hand: "ann" hashes to 96737 (entry 5), "bob" to 97717 (entry 1); the long name
    // passes 2^31 and lands on entry 5, where an unbounded hash would give entry 1.
    const struct {
        // The hash multiplies by 31 and adds the next character code: for "ann" that is 97 × 961 +
        // 110 × 31 + 110 = 96737. Names are trimmed and put in lower case first, so " Ann " shares
        // its colour with "ann". A blank name has nothing to hash and gets a fixed colour, the
        // same grey as NoReport above.
        const char* name;
        quint32 colour;
    } colours[] = {{"ann", 0xFFBE185D}, {" Ann ", 0xFFBE185D}, {"BOB", 0xFF7C3AED}, {"dan o'neill-smith", 0xFFBE185D},
                   {"Zoë", 0xFF4F46E5}, {"  ", 0xFF64748B}};
    for (const auto& c : colours) {
        EXPECT_EQ(corvane::master_programme::siteManagerGanttColor(QString::fromUtf8(c.name)), c.colour) << c.name;
    }
}

// The presence of the window list, even an empty one, decides which rule applies; the row's own
// period is used only when there is no list.
TEST_F(MasterProgrammeRows, aRowIsScheduledByItsWindowsWhenItHasThemElseByItsPeriod) {
    // The row runs from day −10 to day 10, and both ends count as scheduled. Each range below is
    // seven days long and differs from its neighbour in whether it touches an end.
    const corvane::master_programme::MasterProgrammeProjectRow plain =
        masterProgrammeRow(projectOf("p", ProjectStatus::Active, {.start = day(-10), .forecast = day(10)}), {}, {});
    EXPECT_TRUE(plain.isScheduledBetween(day(10), day(16))) << "touching only the last day";
    EXPECT_TRUE(plain.isScheduledBetween(day(-16), day(-10))) << "touching only the first day";
    EXPECT_FALSE(plain.isScheduledBetween(day(11), day(17)));

    // Without defects dates there is a list, but it is empty. The range checked below reaches 1000
    // days either side of today, so falling back to the row's period of today would wrongly make
    // it true.
    const corvane::master_programme::MasterProgrammeProjectRow noWindows =
        masterProgrammeRow(projectOf("d", ProjectStatus::DefectsPeriod), {}, {}, {.teamPlanning = true});
    ASSERT_TRUE(noWindows.teamPlanWindows());
    EXPECT_TRUE(noWindows.teamPlanWindows()->isEmpty());
    EXPECT_FALSE(noWindows.isScheduledBetween(day(-1000), day(1000))) << "an empty window list is never scheduled";

    // The same project built without team planning has no list at all, which sends it back to the
    // period rule.
    EXPECT_FALSE(masterProgrammeRow(projectOf("d", ProjectStatus::DefectsPeriod), {}, {}).teamPlanWindows())
        << "only team planning rows carry windows";
}

// Team planning looks back and ahead over whole weeks, so it needs the full windows where the
// master programme shows only what is left from today.
TEST_F(MasterProgrammeRows, teamPlanRowsCarryDefectsWindowsAndNoReports) {
    // Defects from 100 days ago, ending in 10: windows -100 … -44 and -11 … +10.
    const Project defects =
        projectOf("d", ProjectStatus::DefectsPeriod, {.defectsStart = day(-100), .defectsEnd = day(10)});
    const corvane::master_programme::MasterProgrammeProjectRow row = masterProgrammeRow(defects, {}, {}, {.teamPlanning = true});
    // The opening window is −100 + 56 = −44, and the closing one begins at 10 − 21 = −11. Neither
    // is cut at today, unlike in defectsMasterProgrammeWindow.
    EXPECT_EQ(row.teamPlanWindows(), (QList<corvane::master_programme::TeamPlanWindow>{{day(-100), day(-44)}, {day(-11), day(10)}}));
    // The row's period stretches from the start of the first window to the end of the last, and so
    // includes the gap. That is why scheduling has to ask the windows and not the period.
    EXPECT_EQ(row.startDate(), day(-100));
    EXPECT_EQ(row.endDate(), day(10));
    // Widens a day to its week, Monday to Sunday. 15 June 2026 is itself a Monday, so this week is
    // days 0 to 6.
    const auto week = [](QDate from) { return std::pair{calendar::mondayOf(from), calendar::addDays(calendar::mondayOf(from), 6)}; };
    const auto [thisMonday, thisSunday] = week(kToday);
    // Day −60 falls in the week of days −63 to −57, inside the opening window. Day −30 falls in
    // days −35 to −29, wholly between the two windows, so that week must not be scheduled although
    // the row's period spans it.
    const auto [earlyMonday, earlySunday] = week(day(-60));
    const auto [gapMonday, gapSunday] = week(day(-30));
    EXPECT_TRUE(row.isScheduledBetween(thisMonday, thisSunday));
    EXPECT_TRUE(row.isScheduledBetween(earlyMonday, earlySunday));
    EXPECT_FALSE(row.isScheduledBetween(gapMonday, gapSunday));

    // No date is passed, because the plan can show any week: a defects project stays listed
    // between its windows too, and the windows decide the weeks it appears in.
    EXPECT_TRUE(corvane::master_programme::isCurrentTeamPlanProject(defects, false));
    EXPECT_FALSE(corvane::master_programme::isCurrentTeamPlanProject(defects, true)) << "a completed workflow leaves the plan";
    EXPECT_TRUE(corvane::master_programme::isCurrentTeamPlanProject(projectOf("d", ProjectStatus::DefectsPeriod), false))
        << "kept without dates, and never scheduled";
    EXPECT_FALSE(corvane::master_programme::isCurrentTeamPlanProject(projectOf("h", ProjectStatus::OnHold), false));
    EXPECT_FALSE(corvane::master_programme::isCurrentTeamPlanProject(projectOf("c", ProjectStatus::Completed), false));

    // The flag is set once on the sources and applies to every row built from them, whatever the
    // status of its project.
    corvane::master_programme::MasterProgrammeRowSources sources;
    sources.teamPlanning = true;
    sources.projects = {projectOf("planned", ProjectStatus::Planned, {.start = day(3)}),
                        projectOf("active", ProjectStatus::Active, {.start = day(-3), .forecast = day(30)})};
    const QList<corvane::master_programme::MasterProgrammeProjectRow> rows = masterProgrammeRows(sources);
    // The active project started on day −3 and so comes before the planned one on day 3, although
    // it was given second.
    EXPECT_EQ(rows[0].project().projectName, QStringLiteral("active"));
    // Without a report there is no actual figure for a running project. The planned one below
    // still gets 0 for both, since nothing can have been done yet.
    EXPECT_EQ(rows[0].actualProgress(), std::nullopt);
    EXPECT_EQ(rows[1].projectedProgress(), 0);
    EXPECT_EQ(rows[1].actualProgress(), 0);
    for (const corvane::master_programme::MasterProgrammeProjectRow& r : rows) {
        EXPECT_FALSE(r.allocatedManager());
        EXPECT_FALSE(r.lastReportedAt());
        EXPECT_FALSE(r.teamPlanWindows()) << "only defects rows carry windows";
    }
}

// Follows one row from its base cover through leave to edits. Every function returns a new list
// and takes the row as it is, so the calls below don't build on each other.
TEST_F(MasterProgrammeRows, aRowsCoverComesFromItsStoredPeriodsOrItsSiteManagerAndLeaveCover) {
    // The start and the forecast make the row run from 1 to 31 March, which is the span that cover
    // made from the site manager's name must fill.
    Project project = projectOf("p", ProjectStatus::Active, {.start = march(1), .forecast = march(31)});
    project.siteManagerName = QStringLiteral(" Dan ");
    const corvane::master_programme::MasterProgrammeProjectRow dansRow = masterProgrammeRow(project, {}, {});
    // With no stored periods, the named site manager is taken to cover the whole row, under the
    // trimmed name.
    EXPECT_EQ(baseSiteManagerCoverPeriods(dansRow), (QList<corvane::master_programme::SiteManagerCoverPeriod>{cover("Dan", march(1), march(31))}));

    // With a blank name and no stored periods there is no base cover, so inserting Bob has nothing
    // to split and gives his period alone.
    project.siteManagerName = QStringLiteral("  ");
    const corvane::master_programme::MasterProgrammeProjectRow emptyRow = masterProgrammeRow(project, {}, {});
    EXPECT_TRUE(baseSiteManagerCoverPeriods(emptyRow).isEmpty());
    EXPECT_EQ(insertSiteManagerCoverPeriod(emptyRow, cover("Bob", march(5), march(9))),
              (QList<corvane::master_programme::SiteManagerCoverPeriod>{cover("Bob", march(5), march(9))}));

    // The project still has a blank site manager here, so Ann can only come from the stored
    // period.
    const corvane::master_programme::MasterProgrammeProjectRow annsRow = masterProgrammeRow(project, {cover("Ann", march(1), march(31))}, {});
    // Only the first entry changes the cover: " ann " matches Ann after trimming and ignoring
    // case, and Carl is named to stand in. The second names nobody, the third has a different role
    // key, and Zed in the fourth isn't covering this row.
    const QList<ResourceLeavePeriod> leave{
        {QStringLiteral("siteManager"), QStringLiteral(" ann "), march(10), march(12), QStringLiteral(" Carl ")},
        {QStringLiteral("siteManager"), QStringLiteral("Ann"), march(20), march(21), std::nullopt},
        {QStringLiteral("siteManagerSick"), QStringLiteral("Ann"), march(25), march(26), QStringLiteral("Eve")},
        {QStringLiteral("siteManager"), QStringLiteral("Zed"), march(2), march(3), QStringLiteral("Eve")}};
    EXPECT_EQ(effectiveSiteManagerCoverPeriods(annsRow, leave),
              (QList<corvane::master_programme::SiteManagerCoverPeriod>{cover("Ann", march(1), march(9)), cover("Carl", march(10), march(12)),
                                             cover("Ann", march(13), march(31))}));
    // Gives only the periods that leave has put in, without the base cover around them.
    EXPECT_EQ(annualLeaveSiteManagerCoverPeriods(annsRow, leave),
              (QList<corvane::master_programme::SiteManagerCoverPeriod>{cover("Carl", march(10), march(12))}));
    // Appending leaves Ann's month whole, so the two overlap from 5 to 20 March. Use it where a
    // second person is added and nobody is replaced.
    EXPECT_EQ(appendSiteManagerCoverPeriod(annsRow, cover("Bob", march(5), march(20))),
              (QList<corvane::master_programme::SiteManagerCoverPeriod>{cover("Ann", march(1), march(31)), cover("Bob", march(5), march(20))}));
    // Inserting gives those days to Bob alone and trims what was there: 9 March is the day before
    // he starts and 21 March the day after he ends, so no day is covered twice or left open.
    EXPECT_EQ(insertSiteManagerCoverPeriod(annsRow, cover("Bob", march(10), march(20))),
              (QList<corvane::master_programme::SiteManagerCoverPeriod>{cover("Ann", march(1), march(9)), cover("Bob", march(10), march(20)),
                                             cover("Ann", march(21), march(31))}));

    // Sharing a single day is an overlap at either end, the same inclusive rule as
    // isScheduledBetween; starting the day after the row ends is not.
    EXPECT_TRUE(projectPeriodsOverlap(QDate(2026, 2, 1), march(1), annsRow)) << "ending on the row's first day";
    EXPECT_TRUE(projectPeriodsOverlap(march(31), QDate(2026, 4, 9), annsRow)) << "starting on its last day";
    EXPECT_FALSE(projectPeriodsOverlap(QDate(2026, 4, 1), QDate(2026, 4, 9), annsRow));
    // The form with two rows compares their periods only: both run through March, though one has
    // Dan as site manager and the other has Ann as cover.
    EXPECT_TRUE(projectPeriodsOverlap(dansRow, annsRow));
}

} // namespace CORVANE_UNIT_ID
} // namespace

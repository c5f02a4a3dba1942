// The master programme's and the team plan's rows of a company on the local backend: which
// projects they hold and in which order, what each row carries, what a failing read costs, and
// that the number of requests does not grow with the number of projects.
#include "features/master_programme/data/master_programme_providers.h"
#include "features/master_programme/data/master_programme_report_hooks.h"
#include "features/programme/data/programme_device.h"
#include "features/master_programme/data/trial_manager_allocation_storage.h"
#include "features/reports/data/master_programme_report_reading.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/state/provider_container.h"
#include "core/time/calendar.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::master_programme;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

using Rows = QList<corvane::master_programme::MasterProgrammeProjectRow>;

// Each test seeds projects on the device's backend, builds a provider in a fresh container and
// compares the rows with dates counted from today. The helpers below write one kind of record
// each, so a test can leave out a single source and see what the row falls back to.
class MasterProgrammeProviders : public ::testing::Test {
protected:
    // The report reading is registered before each test, and TearDown puts an empty set of hooks
    // back so that the registration does not carry over into tests that run later in the same
    // process.
    void SetUp() override { reports::registerMasterProgrammeReportReading(); }
    void TearDown() override { corvane::master_programme::setMasterProgrammeReportHooks({}); }

    // Offsets count days from today and negative ones lie in the past. Expected progress and
    // windows therefore stay the same whatever day the tests run, where fixed dates would drift
    // out of their windows.
    static QDate day(int offset) { return calendar::addDays(QDate::currentDate(), offset); }
    static std::string dateText(int offset) { return calendar::isoDate(day(offset)).toStdString(); }

    QString project(const QString& workspaceId, const char* name, Json columns) const {
        return device.fixture.createProject(workspaceId, QString::fromUtf8(name), columns);
    }
    // The forecast handover is the row's end when no programme supplies one, so tests give the
    // programme a different end to show which of the two was used.
    static Json active(int startOffset, int forecastOffset) {
        return Json{{"status", "Active"},
                    {"project_start_date", dateText(startOffset)},
                    {"forecast_handover_date", dateText(forecastOffset)}};
    }
    // A missing offset leaves its column out of the insert altogether instead of writing a null.
    static Json defects(std::optional<int> startOffset, std::optional<int> endOffset) {
        Json columns{{"status", "Defects Period"}};
        if (startOffset) {
            columns["defects_start_date"] = dateText(*startOffset);
        }
        if (endOffset) {
            columns["defects_end_date"] = dateText(*endOffset);
        }
        return columns;
    }
    // A saved programme of one task from `from` to `to` days from today, beside a section.
    void savedProgramme(const QString& projectId, int from, int to) const {
        const auto at = [](int offset) { return (calendar::isoDate(day(offset)) + "T00:00:00.000").toStdString(); };
        // The section reaches 400 days beyond the task on both sides. A reading that counted
        // sections would give a wildly wrong start, end and progress, so the expected dates also
        // show that sections are skipped.
        device.storeRow(projectId,
                        Json{{"version", 1},
                             {"tasks", Json::array({Json{{"id", 1}, {"name", "Works"}, {"type", "section"},
                                                         {"startDate", at(from - 400)}, {"endDate", at(to + 400)}},
                                                    Json{{"id", 2}, {"name", "Build"}, {"type", "task"},
                                                         {"startDate", at(from)}, {"endDate", at(to)}, {"actual", 20}}})}});
    }
    void tableTask(const QString& projectId, const char* type, int from, int to) const {
        device.fixture.insert(QStringLiteral("programme_tasks"),
                              Json{{"project_id", projectId.toStdString()}, {"task_name", "Row"}, {"task_type", type},
                                   {"start_date", dateText(from)}, {"end_date", dateText(to)}});
    }
    // The workflow is an app_settings row whose id is built from the project id. Its completed
    // stage takes a defects project out of both lists, whatever its defects dates say.
    void completedWorkflow(const QString& projectId) const {
        device.fixture.insert(QStringLiteral("app_settings"),
                              Json{{"id", "project:" + projectId.toStdString() + ":defects_workflow"},
                                   {"value", {{"stage", "completed"}}}});
    }
    // The two percentages matter as a pair: a row carries their difference over to today's
    // projected progress. The fixed report time is what makes the draft count as a report.
    void reported(const QString& projectId, int planned, int actual) const {
        device.fixture.insert(QStringLiteral("progress_report_drafts"),
                              Json{{"project_id", projectId.toStdString()},
                                   {"draft_json", {{"lastReportedPlannedProgress", planned},
                                                   {"lastReportedActualProgress", actual},
                                                   {"lastReportedAt", "2026-01-05T10:00:00.000Z"}}}});
    }
    // A draft that never recorded when it was reported.
    void reportedWithoutTime(const QString& projectId) const {
        device.fixture.insert(QStringLiteral("progress_report_drafts"),
                              Json{{"project_id", projectId.toStdString()},
                                   {"draft_json", {{"lastReportedPlannedProgress", 50}, {"lastReportedActualProgress", 50}}}});
    }
    // The assignment names both the user and the membership, so memberId has to be the id
    // addMember returned for this same user and company. The manager's name is not stored here,
    // which is why a failing members read loses it.
    void primaryManager(const QString& workspaceId, const QString& projectId, const TestUser& user,
                        const QString& memberId) const {
        device.fixture.insert(QStringLiteral("project_assignments"),
                              Json{{"project_id", projectId.toStdString()}, {"workspace_id", workspaceId.toStdString()},
                                   {"member_id", memberId.toStdString()}, {"user_id", user.id.toStdString()},
                                   {"assignment_scope", "primary_manager"}});
    }
    // Each call builds its own container, so no result of an earlier call is reused and each read
    // goes to the backend again. Without a workspace id the active workspace is overridden with an
    // empty optional. A provider that fails makes this throw.
    Rows rowsOf(const AsyncProvider<Rows>& provider, const std::optional<QString>& workspaceId) const {
        std::optional<workspaces::Workspace> active;
        if (workspaceId) {
            active = workspaces::Workspace{*workspaceId, QStringLiteral("Acme Build"), {}, {}};
        }
        ProviderContainer container;
        container.overrideWithValue(workspaces::activeWorkspaceProvider, active);
        return awaitDone(container.future(provider));
    }
    // The requests one build of the provider makes.
    int requestsFor(const AsyncProvider<Rows>& provider, const QString& workspaceId) const {
        // The proxy's count keeps running over the whole test, so the cost of one build is the
        // difference around it. Nothing else may send requests between the two readings.
        const int before = device.proxy.requestCount();
        rowsOf(provider, workspaceId);
        return device.proxy.requestCount() - before;
    }
    static QStringList namesOf(const Rows& rows) {
        QStringList names;
        for (const corvane::master_programme::MasterProgrammeProjectRow& row : rows) {
            names.append(row.project().projectName);
        }
        return names;
    }
    // The reference points into the list passed in, so that list must outlive it; pass a named
    // list, not a temporary. A missing name throws, which fails the test with the name in the
    // message.
    static const corvane::master_programme::MasterProgrammeProjectRow& named(const Rows& rows, const char* name) {
        for (const corvane::master_programme::MasterProgrammeProjectRow& row : rows) {
            if (row.project().projectName == QString::fromUtf8(name)) {
                return row;
            }
        }
        throw std::runtime_error(std::string("no row ") + name);
    }

    // Members are built in the order they are declared, so the zone is set before the device
    // exists and is restored after the device has gone.
    corvane::testing::ZoneScope london{"Europe/London"};
    ProgrammeDevice device;
};

TEST_F(MasterProgrammeProviders, currentProjectsBecomeRowsInStartAndNameOrder) {
    const QString ws = device.workspaceId;
    const TestUser pat = device.fixture.createUser(QStringLiteral("pat"), QStringLiteral("Pat Primary"));
    const QString patMember = device.fixture.addMember(ws, pat, Json{{"company_role", "manager"}});

    // The start is still 20 days ahead, so both progress figures are expected to be 0, which is
    // different from the absent progress of a defects project.
    Json planned{{"status", "Planned"}, {"project_start_date", dateText(20)}, {"forecast_handover_date", dateText(100)}};
    const QString plannedId = project(ws, "Planned later", planned);
    const QString saved = project(ws, "Active saved", active(-30, 30));
    const QString table = project(ws, "active table", active(-30, 30));
    project(ws, "On hold", Json{{"status", "On-Hold"}});
    project(ws, "Completed", Json{{"status", "Completed"}});
    // The archived and the tender project have the status and dates of a current one. The one
    // extra column is all that can keep each of them out of the rows.
    Json archived = active(-10, 10);
    archived["archived_at"] = "2026-01-01T00:00:00Z";
    project(ws, "Archived", archived);
    Json tender = active(-10, 10);
    tender["project_visibility"] = "tender_workspace";
    project(ws, "Tender", tender);
    // These two differ in where today falls. From day -10 the first 56 days run to day 46 and
    // include today; from day -100 they ended on day -44, and the closing window before day 100
    // has not opened yet.
    project(ws, "Defects due", defects(-10, 300));
    project(ws, "Defects resting", defects(-100, 100));
    // By its dates this project would be due as well, since 56 days from day -5 reach day 51. Its
    // absence from the rows therefore comes from the completed workflow.
    completedWorkflow(project(ws, "Defects done", defects(-5, 300)));

    // Both programmes end later than the forecast on day 30, at day 50 here and day 60 in the task
    // table, so an end taken from the forecast would show up as a failure.
    savedProgramme(saved, -30, 50);
    tableTask(table, "section", -400, 400);
    tableTask(table, "task", -30, 60);
    reported(saved, 40, 35);
    reportedWithoutTime(table);
    primaryManager(ws, saved, pat, patMember);
    device.fixture.insert(QStringLiteral("project_site_manager_cover"),
                          Json{{"workspace_id", ws.toStdString()}, {"project_id", saved.toStdString()},
                               {"manager_name", "Ann"}, {"start_date", dateText(-30)}, {"end_date", dateText(50)}});
    // The provisional manager is given to a project without any assignment, so the name on its row
    // can have no other source.
    awaitDone(corvane::master_programme::saveTrialManagerAllocation(QStringLiteral("TBC"), plannedId, ws));

    const Rows rows = rowsOf(corvane::master_programme::companyMasterProgrammeProvider, ws);
    // Start date decides first: day -30 twice, then day 0, then day 20. The two that start
    // together are put in order by name.
    EXPECT_EQ(namesOf(rows), (QStringList{"Active saved", "active table", "Defects due", "Planned later"}));

    const corvane::master_programme::MasterProgrammeProjectRow& fromState = named(rows, "Active saved");
    EXPECT_EQ(fromState.startDate(), day(-30));
    EXPECT_EQ(fromState.endDate(), day(50)) << "the saved programme's last task end";
    EXPECT_TRUE(fromState.hasProgramme());
    // 30 days gone out of 80 is 37.5 percent, which rounds up to 38. The last report was 5 points
    // behind its plan (35 against 40), and that gap is taken off today's figure to give 33.
    EXPECT_EQ(fromState.projectedProgress(), 38) << "30 of 80 days";
    EXPECT_EQ(fromState.actualProgress(), 33) << "38 + 35 - 40";
    EXPECT_TRUE(fromState.lastReportedAt());
    EXPECT_EQ(fromState.allocatedManager(), std::optional<QString>("Pat Primary"));
    EXPECT_EQ(fromState.siteManagerCoverPeriods(),
              (QList<corvane::master_programme::SiteManagerCoverPeriod>{{QStringLiteral("Ann"), day(-30), day(50)}}));

    const corvane::master_programme::MasterProgrammeProjectRow& fromTable = named(rows, "active table");
    EXPECT_TRUE(fromTable.hasProgramme());
    EXPECT_EQ(fromTable.endDate(), day(60)) << "the task table's last task end";
    EXPECT_FALSE(fromTable.actualProgress()) << "a draft without a report time is no report";
    EXPECT_FALSE(fromTable.lastReportedAt());
    EXPECT_FALSE(fromTable.allocatedManager());

    const corvane::master_programme::MasterProgrammeProjectRow& due = named(rows, "Defects due");
    // The window opened on day -10, but the row starts today. Its end is still counted from the
    // real defects start: -10 + 56 = 46.
    EXPECT_EQ(due.startDate(), day(0));
    EXPECT_EQ(due.endDate(), day(46));
    EXPECT_FALSE(due.projectedProgress());
    EXPECT_FALSE(due.teamPlanWindows());

    const corvane::master_programme::MasterProgrammeProjectRow& later = named(rows, "Planned later");
    EXPECT_EQ(later.allocatedManager(), std::optional<QString>("TBC"));
    EXPECT_EQ(later.projectedProgress(), 0);
    EXPECT_EQ(later.actualProgress(), 0);
    EXPECT_EQ(later.endDate(), day(100));

    // The team plan keeps every unfinished defects project, with its windows, and reads no reports.
    const Rows plan = rowsOf(corvane::master_programme::companyTeamPlanProjectsProvider, ws);
    // The resting project comes first because its first window starts on day -100, well before the
    // active ones on day -30.
    EXPECT_EQ(namesOf(plan),
              (QStringList{"Defects resting", "Active saved", "active table", "Defects due", "Planned later"}));
    const corvane::master_programme::MasterProgrammeProjectRow& resting = named(plan, "Defects resting");
    // The first window is the 56 days after the defects start (-100 + 56 = -44) and the second is
    // the last 21 days before the defects end (100 - 21 = 79).
    EXPECT_EQ(resting.teamPlanWindows(), (QList<corvane::master_programme::TeamPlanWindow>{{day(-100), day(-44)}, {day(79), day(100)}}));
    // The week up to today lies in the gap between day -44 and day 79, so a project on the plan
    // can still be unscheduled for the dates being looked at.
    EXPECT_FALSE(resting.isScheduledBetween(day(-7), day(0)));
    // Neither the assigned manager nor the provisional one appears on these rows, although both
    // were seeded above. Cover and the task table's dates do, as the last two checks show.
    for (const corvane::master_programme::MasterProgrammeProjectRow& row : plan) {
        EXPECT_FALSE(row.allocatedManager()) << row.project().projectName.toStdString();
        EXPECT_FALSE(row.lastReportedAt()) << row.project().projectName.toStdString();
    }
    EXPECT_EQ(named(plan, "Active saved").siteManagerCoverPeriods(), fromState.siteManagerCoverPeriods());
    EXPECT_EQ(named(plan, "active table").endDate(), day(60));
}

TEST_F(MasterProgrammeProviders, failingReadsCostOnlyTheirOwnPart) {
    const QString ws = device.workspaceId;
    const TestUser pat = device.fixture.createUser(QStringLiteral("pat"), QStringLiteral("Pat Primary"));
    const QString patMember = device.fixture.addMember(ws, pat);
    // Starts one day apart fix the order of the two rows, which the checks below rely on when they
    // use positions 0 and 1.
    const QString assigned = project(ws, "Assigned", active(-5, 5));
    const QString provisional = project(ws, "Provisional", active(-4, 5));
    primaryManager(ws, assigned, pat, patMember);
    primaryManager(ws, provisional, pat, patMember);
    awaitDone(corvane::master_programme::saveTrialManagerAllocation(QStringLiteral("TBC"), provisional, ws));
    // The task ends on day 9 and the forecast on day 5, so the row's end tells whether the task
    // table was read.
    tableTask(assigned, "task", -5, 9);

    // Both reads fail in the same build, and the rows must still come back: each failure empties
    // its own field and is not passed on to the caller.
    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("workspace_members") || request.isTable("programme_tasks") ? FaultProxy::Fault::Unavailable
                                                                                          : FaultProxy::Fault::None;
    });
    const Rows rows = rowsOf(corvane::master_programme::companyMasterProgrammeProvider, ws);
    ASSERT_EQ(namesOf(rows), (QStringList{"Assigned", "Provisional"}));
    // An absent manager and an empty name are both accepted here.
    EXPECT_EQ(rows[0].allocatedManager().value_or(QString()), QString()) << "no member to name";
    EXPECT_EQ(rows[1].allocatedManager(), std::optional<QString>("TBC")) << "the provisional allocation still shows";
    EXPECT_FALSE(rows[0].hasProgramme()) << "the task table failing leaves the project without tasks";
    EXPECT_EQ(rows[0].endDate(), day(5));

    // The project list is the one read that cannot be done without, so its failure reaches the
    // caller. An empty list would look like a company with no projects.
    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("projects") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    EXPECT_ANY_THROW(rowsOf(corvane::master_programme::companyMasterProgrammeProvider, ws)) << "without the project list there are no rows";
    EXPECT_ANY_THROW(rowsOf(corvane::master_programme::companyTeamPlanProjectsProvider, ws));
    device.proxy.setRule({});

    const int before = device.proxy.requestCount();
    EXPECT_TRUE(rowsOf(corvane::master_programme::companyMasterProgrammeProvider, std::nullopt).isEmpty()) << "no workspace, no rows";
    EXPECT_TRUE(rowsOf(corvane::master_programme::companyTeamPlanProjectsProvider, std::nullopt).isEmpty());
    EXPECT_EQ(device.proxy.requestCount(), before) << "and nothing asked";
}

TEST_F(MasterProgrammeProviders, theRequestsDoNotGrowWithTheNumberOfProjects) {
    // Every company: projects with saved programmes, one with table rows only, a due defects
    // project per `defectsCount`, cover and a report each.
    const auto company = [&](int projects, int defectsCount) {
        // Two of the companies get the same name, because it is built from the project count
        // alone. The returned id is what tells them apart.
        const QString ws = device.fixture.createWorkspace(device.owner, QStringLiteral("Company %1").arg(projects));
        for (int i = 0; i < projects; ++i) {
            const QString id = project(ws, ("Site " + std::to_string(i)).c_str(), active(-10 - i, 30));
            // The first project has no saved programme, so each company needs the task table read
            // and the counts stay comparable.
            if (i == 0) {
                tableTask(id, "task", -10, 40);
            } else {
                savedProgramme(id, -10, 40 + i);
            }
            reported(id, 10, 12);
        }
        for (int d = 0; d < defectsCount; ++d) {
            // Defects that started 3 days ago are inside their first window, so each of these
            // projects gets a row in the master programme too.
            project(ws, ("Defects " + std::to_string(d)).c_str(), defects(-3, 300));
        }
        return ws;
    };
    const QString few = company(3, 1);
    const QString many = company(30, 1);
    const QString moreDefects = company(3, 3);

    // 30 active projects and 1 due defects project make 31 rows, which shows that the large
    // company really is read in full before its requests are compared.
    EXPECT_EQ(rowsOf(corvane::master_programme::companyMasterProgrammeProvider, many).size(), 31);
    const int fewRequests = requestsFor(corvane::master_programme::companyMasterProgrammeProvider, few);
    EXPECT_EQ(requestsFor(corvane::master_programme::companyMasterProgrammeProvider, many), fewRequests);
    // Three defects projects instead of one add two workflow reads. This is the one part of the
    // master programme's cost that grows, and it follows defects projects, not active ones.
    EXPECT_EQ(requestsFor(corvane::master_programme::companyMasterProgrammeProvider, moreDefects), fewRequests + 2)
        << "one defects workflow read per defects project";
    EXPECT_EQ(fewRequests, 9) << "assignments, members and their names, cover, projects, one workflow, task "
                                 "states, reports and the task table";

    const int planRequests = requestsFor(corvane::master_programme::companyTeamPlanProjectsProvider, few);
    // That is the 9 above without assignments, members, their names and reports, which the team
    // plan's rows do not carry.
    EXPECT_EQ(planRequests, 5) << "cover, projects, the workflows, task states and the task table";
    EXPECT_EQ(requestsFor(corvane::master_programme::companyTeamPlanProjectsProvider, many), planRequests);
    EXPECT_EQ(requestsFor(corvane::master_programme::companyTeamPlanProjectsProvider, moreDefects), planRequests)
        << "the team plan reads every workflow at once";
}

} // namespace CORVANE_UNIT_ID
} // namespace

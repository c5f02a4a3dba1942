// The site app's team plan data of a project, read from the local backend: stored weeks with the
// generated manager rows, the contact directory, a project that cannot be read, and members that
// answer too late.
#include "features/mobile/data/workforce/mobile_workforce_providers.h"

#include "core/async/completion.h"
#include "core/time/calendar.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "features/programme/data/programme_device.h"
#include "features/master_programme/domain/team_plan_managers.h"
#include "support/wait_for.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::ProgrammeDevice;
using corvane::testing::waitFor;
using team_sheet::TeamSheetAssignment;

// Loads a project's team plan through the app's provider and checks the rows, phone numbers and
// timing that come out. The fixture stores one plan row for the whole workspace, holding
// assignments of two projects, along with an operative and a member who share a name but not a
// number. Tests open the provider by project key, wait until it is no longer busy and inspect the
// result; the number found shows which source supplied it. The member loader can be swapped from
// outside the container, so it has to be put back after each test.
Json assignmentJson(const QDate& week, const QString& project, const char* operativeId, const char* name,
                    const char* job, std::initializer_list<int> days) {
    Json list = Json::array();
    for (const int day : days) {
        list.push_back(day);
    }
    return Json{{"weekStart", week.toString(Qt::ISODate).toStdString()},
                {"projectId", project.toStdString()},
                {"operativeId", operativeId},
                {"operativeName", name},
                {"jobDescription", job},
                {"days", list},
                {"shift", "day"}};
}

class MobileWorkforceLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The project runs from 60 days before this Monday to 120 days after, so both this week
        // and the next lie inside it. The manager's name and phone are what the generated rows and
        // the directory draw on.
        project = device.fixture.createProject(
            device.workspaceId, QStringLiteral("Workforce Quay"),
            Json{{"site_manager_name", "Jo Bloggs"},
                 {"site_manager_phone", "07000 111111"},
                 {"project_start_date", thisMonday.addDays(-60).toString(Qt::ISODate).toStdString()},
                 {"proposed_handover_date", thisMonday.addDays(120).toString(Qt::ISODate).toStdString()}});
        other = device.fixture.createProject(device.workspaceId, QStringLiteral("Workforce Elsewhere"));
        // Two rows belong to the project, one for this week and one from three weeks ago. The
        // third belongs to the other project and must not appear among the first one's rows.
        const Json assignments = Json::array({
            assignmentJson(thisMonday, project, "op-ray", "Ray Fixer", "Joiner", {1, 2}),
            assignmentJson(thisMonday.addDays(-21), project, "op-ray", "Ray Fixer", "Joiner", {3}),
            assignmentJson(thisMonday, other, "op-sam", "Sam Lee", "Labourer", {1}),
        });
        // Sam works on the other project alone, and his name is in lower case here but not in the
        // plan, so finding him depends on names being brought to one form.
        const Json operatives = Json::array({
            Json{{"id", "op-ray"},
                 {"name", "Ray Fixer"},
                 {"jobDescription", "Joiner"},
                 {"contactPhone", "07222"}},
            Json{{"id", "op-sam"},
                 {"name", "sam lee"},
                 {"jobDescription", "Labourer"},
                 {"contactPhone", "07333"}},
        });
        device.fixture.insert(QStringLiteral("workspace_team_sheet_states"),
                              Json{{"workspace_id", device.workspaceId.toStdString()},
                                   {"assignments_json", assignments},
                                   {"operatives_json", operatives},
                                   {"hours_json", Json::object()}});
        const corvane::testing::TestUser member =
            device.fixture.createUser(QStringLiteral("workforce-member"));
        // Same person as op-sam with a different number. The part of the display name after the
        // bar must not end up in the directory's key.
        device.fixture.addMember(device.workspaceId, member,
                                 Json{{"display_name", "Sam Lee | Site"}, {"contact_phone", "07444 999"}});
        container = std::make_unique<ProviderContainer>();
    }
    void TearDown() override {
        // The loader is set outside the container, so one put in by a test would otherwise carry
        // over into the next.
        setMobileWorkspaceMembersLoaderForTesting({});
        // The subscription refers to the container and is released first.
        subscription.reset();
        container.reset();
    }

    // Keeps the subscription in a member, so the provider is still being listened to after this
    // returns and a test can go on reading it. If the time runs out, the last state is returned,
    // busy or not.
    AsyncValue<MobileWorkforceData> settled(const MobileWorkforceKey& key, int timeoutMs = 20000) {
        subscription = std::make_unique<Subscription>(container->listen(
            mobileProgrammeWorkforceProvider(key), [](const AsyncValue<MobileWorkforceData>&) {}));
        AsyncValue<MobileWorkforceData> value;
        waitFor(
            [&] {
                value = container->read(mobileProgrammeWorkforceProvider(key));
                return !value.isBusy();
            },
            timeoutMs);
        return value;
    }

    ProgrammeDevice device;
    // Weeks are counted from the present one because the manager rows are generated for this week
    // and the next.
    QDate thisMonday = calendar::mondayOf(QDate::currentDate());
    QString project;
    QString other;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<Subscription> subscription;
};

TEST_F(MobileWorkforceLoad, storedWeeksOfTheProjectThenGeneratedManagerRowsAndTheDirectory) {
    // The second part of the key, the workspace, is left out here.
    const AsyncValue<MobileWorkforceData> value = settled({project, std::nullopt});
    ASSERT_TRUE(value.hasData()) << value.errorMessage().toStdString();
    const MobileWorkforceData& data = *value.valueIfAny();
    // Two stored rows and at least one manager row for each of two weeks.
    ASSERT_GE(data.assignments.size(), 4);
    EXPECT_EQ(data.assignments[0].operativeId(), QStringLiteral("op-ray"));
    EXPECT_EQ(data.assignments[0].weekStart(), thisMonday);
    EXPECT_EQ(data.assignments[1].weekStart(), thisMonday.addDays(-21));
    // Everything after the two stored rows must be a manager row. Collecting the weeks in a set
    // tolerates several rows in a week but no week beyond the two expected.
    QSet<QDate> managerWeeks;
    for (qsizetype i = 2; i < data.assignments.size(); ++i) {
        EXPECT_TRUE(master_programme::isTeamPlanSiteManager(data.assignments[i]));
        EXPECT_EQ(data.assignments[i].projectId(), project);
        managerWeeks.insert(data.assignments[i].weekStart());
    }
    EXPECT_EQ(managerWeeks, (QSet<QDate>{thisMonday, thisMonday.addDays(7)}));
    // The operatives are those of the whole workspace, so Sam is included although he has no row
    // in this project.
    EXPECT_EQ(data.operatives.size(), 2);
    // The member replaces the other project's operative's number; the manager's comes from the project.
    EXPECT_EQ(data.phoneByName.value(QStringLiteral("sam lee")), QStringLiteral("07444 999"));
    EXPECT_EQ(data.phoneByName.value(QStringLiteral("jo bloggs")), QStringLiteral("07000 111111"));

    const MobileTeamWeeks weeks = mobileTeamWeeks(data, project);
    const QList<MobileTeamMember> current = mobileTeamWeek(weeks, calendar::weekKey(thisMonday));
    // The manager and Ray. The manager leads the week, although the generated rows follow the
    // stored ones in the data.
    ASSERT_EQ(current.size(), 2);
    EXPECT_EQ(current[0].assignment.jobDescription(), QStringLiteral("Site Management"));
    EXPECT_EQ(current[0].phone, QStringLiteral("07000 111111"));
    EXPECT_EQ(current[1].phone, QStringLiteral("07222"));
    // Ray alone: no manager row is generated for a past week.
    EXPECT_EQ(mobileTeamWeek(weeks, calendar::weekKey(thisMonday.addDays(-21))).size(), 1);
}

TEST_F(MobileWorkforceLoad, aSyncPulseReloadsAndKeepsTheLastDataMeanwhile) {
    const MobileWorkforceKey key{project, std::nullopt};
    ASSERT_TRUE(settled(key).hasData());
    const qsizetype before =
        container->read(mobileProgrammeWorkforceProvider(key)).value().assignments.size();
    const Json more = Json::array({assignmentJson(thisMonday, project, "op-new", "Nia New", "Joiner", {4})});
    // The operator appends to the stored list, so the earlier assignments remain and the count
    // grows by exactly one.
    device.fixture.sql(
        QStringLiteral("UPDATE public.workspace_team_sheet_states SET assignments_json = assignments_json || "
                       "$2::jsonb WHERE workspace_id = $1::uuid RETURNING workspace_id"),
        {device.workspaceId, json::dump(more)});
    // The row was changed behind the container's back; raising the pulse is what makes the
    // provider load again.
    container->update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    const AsyncValue<MobileWorkforceData> reloading = container->read(mobileProgrammeWorkforceProvider(key));
    EXPECT_TRUE(reloading.valueIfAny() != nullptr) << "the last data stays while it reloads";
    // Not being busy is not enough, since the old data could still be seen before the reload. The
    // wait also asks for the new count.
    waitFor(
        [&] {
            const AsyncValue<MobileWorkforceData> value =
                container->read(mobileProgrammeWorkforceProvider(key));
            return !value.isBusy() && value.valueIfAny() &&
                   value.valueIfAny()->assignments.size() == before + 1;
        },
        20000);
    EXPECT_EQ(container->read(mobileProgrammeWorkforceProvider(key)).value().assignments.size(),
              before + 1);
}

TEST_F(MobileWorkforceLoad, aProjectThatCannotBeReadFailsTheLoad) {
    // The id has the form of a UUID, but no project was created with it. The workspace is real, so
    // the project is what makes the load fail.
    const AsyncValue<MobileWorkforceData> value =
        settled({QStringLiteral("00000000-0000-4000-8000-00000000f150"), device.workspaceId});
    EXPECT_TRUE(value.hasError());
}

TEST_F(MobileWorkforceLoad, membersHeldPastTheirLimitLeaveOnlyTeamPlanContacts) {
    // Nothing ever completes this, so the members never arrive and the load has to go on without
    // them.
    auto held = std::make_shared<Completion<QList<permissions::WorkspaceMember>>>();
    setMobileWorkspaceMembersLoaderForTesting(
        [held](QString) -> QCoro::Task<QList<permissions::WorkspaceMember>> {
            co_return co_await held->taken();
        });
    // Started before settled(), because listening is what sets off the load.
    QElapsedTimer timer;
    timer.start();
    const AsyncValue<MobileWorkforceData> value = settled({project, std::nullopt});
    ASSERT_TRUE(value.hasData()) << value.errorMessage().toStdString();
    EXPECT_GE(timer.elapsed(), 4500) << "the members were waited for up to their limit";
    // With the members missing, the plan's own number for Sam remains. Had they arrived, it would
    // be 07444 999.
    EXPECT_EQ(value.valueIfAny()->phoneByName.value(QStringLiteral("sam lee")), QStringLiteral("07333"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile

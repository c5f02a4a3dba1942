// The Team Plan page's state over the local backend: the week it opens on, the projects of a
// week, the list it shows and keeps, and saving the whole week at each edit.
#include "team_sheet_page_fixture.h"

#include "core/sync/sync_pulses.h"
#include "features/team_sheet/domain/team_sheet_week_edits.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_controller.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::testing;
using corvane::team_plan::TeamSheetPageController;

namespace {
namespace CORVANE_UNIT_ID {

// "Today" is Wednesday 11 March 2026.
const QDate kToday(2026, 3, 11);
// Weeks are keyed by their Monday: Wednesday 11 March 2026 belongs to the week of the 9th, and the
// week before it starts on the 2nd. A date that is not a Monday would match no stored week in
// these tests.
const QDate kThisWeek(2026, 3, 9);
const QDate kLastWeek(2026, 3, 2);

// Builds one person's entry on a project for a week, this week unless another is given. A member
// with no job title gets an empty job description.
TeamSheetAssignment placed(const QString& projectId, const permissions::WorkspaceMember& who, TeamSheetDays days,
                           QDate week = kThisWeek) {
    return TeamSheetAssignment({.weekStart = week, .projectId = projectId, .operativeId = who.id,
                                .operativeName = who.displayName(), .jobDescription = who.jobTitle.value_or(QString()),
                                .days = std::move(days)});
}

// Turns the controller's current list into comparable text, such as "riverside/Ann Lee:1,2,3". An
// entry with no days ends in the bare colon. This is the page's own state, which can differ from
// what storedWeek reads back.
QStringList shown(const TeamSheetPageController& controller) {
    QStringList out;
    for (const TeamSheetAssignment& a : controller.view().weekAssignments) {
        QStringList days;
        for (int d : a.days()) {
            days << QString::number(d);
        }
        out << a.projectId() + QLatin1Char('/') + a.operativeName() + QLatin1Char(':') + days.join(QLatin1Char(','));
    }
    return out;
}

class TeamSheetPageState : public ::testing::Test {
protected:
    // Opens a page on the given container with "today" fixed, and returns it once it has loaded.
    // The controller works through a pointer to the container, so declare the container before the
    // page in a test, and the page is destroyed first.
    std::unique_ptr<TeamSheetPageController> open(ProviderContainer& container, std::optional<QString> week = {}) {
        TeamSheetPageController::Options options;
        options.container = &container;
        options.weekQuery = std::move(week);
        options.today = [] { return kToday; };
        auto controller = std::make_unique<TeamSheetPageController>(options);
        const bool loaded = waitFor([&] {
            // Both conditions are needed: the plan body can be up while the stored assignments are
            // still being read, and a test would then look at a list that is about to change.
            return controller->view().body == team_plan::TeamSheetPageView::Body::Plan &&
                   !container.read(companyTeamSheetAssignmentsProvider).isBusy();
        });
        // An EXPECT, because a fatal gtest assertion cannot be used in a function that returns a
        // value. After a timeout the test goes on and its own checks fail as well.
        EXPECT_TRUE(loaded);
        controller->recomputeNow();
        return controller;
    }
    // The stored assignments as the backend has them, in the given week.
    QStringList storedWeek(QDate week) const {
        // Reads the database directly and not the controller, so a test can tell a change that was
        // saved from one that is only shown. The text has the same form as in shown, so both can
        // be compared with the same expected list.
        QStringList out;
        for (const TeamSheetAssignment& a : teamSheetAssignmentsFromJson(storedTeamPlan(device))) {
            if (a.weekStart() == week) {
                QStringList days;
                for (int d : a.days()) {
                    days << QString::number(d);
                }
                out << a.projectId() + QLatin1Char('/') + a.operativeName() + QLatin1Char(':') + days.join(QLatin1Char(','));
            }
        }
        return out;
    }

    // Members are built in the order they are declared, so the zone is in place before the device
    // and the people and rows below are made.
    ZoneScope london{"Europe/London"};
    ProgrammeDevice device;
    permissions::WorkspaceMember ann = operative(QStringLiteral("op-ann"), QStringLiteral("Ann Lee"), QStringLiteral("Joiner"));
    permissions::WorkspaceMember bob = operative(QStringLiteral("op-bob"), QStringLiteral("Bob Hart"), QStringLiteral("Labourer"));
    // Both projects run through last week and this week. In the December week used by the query
    // test only riverside is still running, as harbour ends on 26 June.
    TeamSheetSources sources{.rows = {planRow(QStringLiteral("riverside"), QDate(2026, 1, 5), QDate(2026, 12, 18)),
                                      planRow(QStringLiteral("harbour"), QDate(2026, 2, 2), QDate(2026, 6, 26))},
                             .staff = {ann, bob}};
};

// A query date selects the Monday of its week: Wednesday 16 December and Sunday 20 December both
// give the 14th. Text that is no date, a date that cannot exist and no query at all fall back to
// the week of "today".
TEST_F(TeamSheetPageState, opensOnTheWeekOfItsQueryOnce) {
    const struct {
        std::optional<QString> query;
        QDate week;
    } cases[] = {
        {QStringLiteral("2026-12-16"), QDate(2026, 12, 14)},
        {QStringLiteral("2026-12-20"), QDate(2026, 12, 14)}, // a Sunday
        {QStringLiteral("x"), kThisWeek},
        {QStringLiteral("2026-13-40"), kThisWeek},
        {std::nullopt, kThisWeek},
    };
    // Each case gets its own container, so a week chosen in one case cannot carry over into the
    // next.
    for (const auto& c : cases) {
        ProviderContainer container;
        giveTeamSheetSources(container, device, sources);
        auto page = open(container, c.query);
        EXPECT_EQ(page->selectedWeek(), c.week) << c.query.value_or(QStringLiteral("none")).toStdString();
    }
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    auto page = open(container, QStringLiteral("2026-12-16"));
    // moveWeek counts in days, so 7 goes from 14 to 21 December. The recompute after it would
    // bring the 14th back if the query were applied more than once.
    page->moveWeek(7);
    page->recomputeNow();
    EXPECT_EQ(page->selectedWeek(), QDate(2026, 12, 21)) << "moving on is not undone by the query";
    page->thisWeek();
    EXPECT_EQ(page->selectedWeek(), kThisWeek);
}

// The rows sit on the edges of the week 9 to 15 March. Touching it on one day is enough, so a
// start on Sunday the 15th and an end on Monday the 9th are in, while an end on the 8th is out.
// Completed and on-hold projects are out although their dates cover the week.
TEST_F(TeamSheetPageState, listsTheWeeksLiveProjectsByStart) {
    master_programme::MasterProgrammeProjectRow::Values windowed = planRow(QStringLiteral("defects"), QDate(2025, 1, 6),
                                                                    QDate(2027, 1, 1), projects::ProjectStatus::DefectsPeriod)
                                                                .values();
    // A project in its defects period is judged by its plan windows and not by its own dates. This
    // window meets the week only on Sunday 15 March; the copy below opens on 1 April and is left
    // out, though its project dates still cover the week.
    windowed.teamPlanWindows = QList<corvane::master_programme::TeamPlanWindow>{{QDate(2026, 3, 15), QDate(2026, 4, 1)}};
    master_programme::MasterProgrammeProjectRow::Values outOfWindow = windowed;
    outOfWindow.project.id = QStringLiteral("defects-later");
    outOfWindow.teamPlanWindows = QList<corvane::master_programme::TeamPlanWindow>{{QDate(2026, 4, 1), QDate(2026, 5, 1)}};
    // The rows must be replaced before giveTeamSheetSources runs, because it copies them into the
    // container.
    sources.rows = {
        planRow(QStringLiteral("starts-sunday"), QDate(2026, 3, 15), QDate(2026, 9, 1), projects::ProjectStatus::Planned),
        planRow(QStringLiteral("ends-monday"), QDate(2025, 9, 1), QDate(2026, 3, 9)),
        planRow(QStringLiteral("completed"), QDate(2025, 9, 1), QDate(2026, 9, 1), projects::ProjectStatus::Completed),
        planRow(QStringLiteral("on-hold"), QDate(2025, 9, 1), QDate(2026, 9, 1), projects::ProjectStatus::OnHold),
        planRow(QStringLiteral("ended-sunday-before"), QDate(2025, 9, 1), QDate(2026, 3, 8)),
        master_programme::MasterProgrammeProjectRow(windowed),
        master_programme::MasterProgrammeProjectRow(outOfWindow),
    };
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    auto page = open(container);
    QStringList ids;
    for (const auto& row : page->view().weekProjects) {
        ids << row.project().id;
    }
    // The order is by start date: 6 January 2025, 1 September 2025, 15 March 2026. It differs from
    // the order in which the rows were given.
    EXPECT_EQ(ids, (QStringList{"defects", "ends-monday", "starts-sunday"}));
}

// Of last week's three entries only Ann's on riverside is carried. The one on a project that is
// not among the rows and the training entry stay behind.
TEST_F(TeamSheetPageState, carriesLastWeekForwardAndStoresItAtTheFirstEdit) {
    const TeamSheetAssignment training({.weekStart = kLastWeek, .projectId = QString(kTeamSheetTrainingProjectId),
                                        .operativeId = ann.id, .operativeName = ann.displayName(),
                                        .days = {5}, .shift = QStringLiteral("training")});
    storeTeamPlan(device, {placed(QStringLiteral("riverside"), ann, {1, 2, 3}, kLastWeek),
                           placed(QStringLiteral("gone-project"), bob, {1}, kLastWeek), training});
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    auto page = open(container);
    EXPECT_EQ(shown(*page), QStringList{"riverside/Ann Lee:1,2,3"});
    EXPECT_TRUE(storedWeek(kThisWeek).isEmpty()) << "nothing written by showing";

    // Bob gets Monday to Friday by default. The save writes the whole week as shown, so Ann's
    // carried entry is stored together with his.
    EXPECT_TRUE(awaitDone(page->addOperative(bob, QStringLiteral("harbour"))));
    EXPECT_EQ(storedWeek(kThisWeek), (QStringList{"riverside/Ann Lee:1,2,3", "harbour/Bob Hart:1,2,3,4,5"}));
    // The save must also leave alone the entries that were not carried, including the one whose
    // project is no longer listed.
    EXPECT_EQ(storedWeek(kLastWeek).size(), 3) << "other weeks as stored";

    // A week holding only a training entry is not empty: nothing is carried into it.
    const QDate next(2026, 3, 16);
    // The team plan row already exists by now, so its document is replaced by an update. This week
    // now holds Ann on days 1 and 2, which would be carried into the next week if that counted as
    // empty.
    device.fixture.sql(QStringLiteral("UPDATE public.workspace_team_sheet_states SET assignments_json = $2::jsonb WHERE "
                                      "workspace_id = $1::uuid RETURNING workspace_id"),
                       {device.workspaceId,
                        QString::fromStdString(teamSheetAssignmentsToJson(
                                                   {placed(QStringLiteral("riverside"), ann, {1, 2}),
                                                    TeamSheetAssignment({.weekStart = next,
                                                                         .projectId = QString(kTeamSheetTrainingProjectId),
                                                                         .operativeId = ann.id,
                                                                         .operativeName = ann.displayName(),
                                                                         .shift = QStringLiteral("training"),
                                                                         .comments = QStringLiteral("ring")})})
                                                   .dump())});
    // A new container reads the backend again; the first one still holds the plan from before the
    // update.
    ProviderContainer fresh;
    giveTeamSheetSources(fresh, device, sources);
    auto later = open(fresh, QStringLiteral("2026-03-16"));
    EXPECT_EQ(shown(*later), QStringList{"corvane-team-sheet-training/Ann Lee:"});
}

TEST_F(TeamSheetPageState, aFailedSaveKeepsTheChangeUntilTheWeekIsLeft) {
    storeTeamPlan(device, {placed(QStringLiteral("riverside"), ann, {1, 2})});
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    auto page = open(container);
    // The spy is attached after the page has loaded, so it counts only messages caused by the
    // edit.
    QSignalSpy messages(page.get(), &TeamSheetPageController::messageRequested);

    device.connect(false);
    EXPECT_FALSE(awaitDone(page->toggleAssignmentDay(page->view().weekAssignments[0], 3)));
    // Fatal on purpose, since the next line reads the first message.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0][0].toString().startsWith(QStringLiteral("The Team Plan could not be saved. ")));
    page->recomputeNow();
    EXPECT_FALSE(page->isSaving());
    EXPECT_EQ(shown(*page), QStringList{"riverside/Ann Lee:1,2,3"}) << "no roll-back";

    device.connect(true);
    // Going to the 16th and back to the 9th drops the unsaved Wednesday, so the list falls back to
    // the stored days 1 and 2.
    page->moveWeek(7);
    page->moveWeek(-7);
    EXPECT_EQ(shown(*page), QStringList{"riverside/Ann Lee:1,2"}) << "the stored week again";
}

TEST_F(TeamSheetPageState, manualRefreshWaitsWhileSaving) {
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    auto page = open(container);
    // The count is taken after opening and compared relatively, so the test does not depend on how
    // many builds the opening itself needed.
    const int before = *sources.rowBuilds;
    container.update(manualRefreshPulseProvider, [](int n) { return n + 1; });
    ASSERT_TRUE(waitFor([&] { return *sources.rowBuilds == before + 1; })) << "refreshed when idle";

    // A QCoro task starts running when it is called, so the save is already under way before
    // anything awaits it. Awaiting it here would leave no moment in which to send the pulse.
    QCoro::Task<bool> saving = page->addOperative(ann, QStringLiteral("riverside"));
    ASSERT_TRUE(page->isSaving());
    container.update(manualRefreshPulseProvider, [](int n) { return n + 1; });
    EXPECT_TRUE(awaitDone(std::move(saving)));
    // The condition is never true, so this just runs the event loop for the whole limit, giving a
    // late rebuild the chance to show up in the count.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(*sources.rowBuilds, before + 1) << "ignored while saving";
}

// Both pages load before either saves, so the second still believes Ann has only Monday when it
// saves Bob's change. Writing its own copy of the week as it stands would remove Ann's Tuesday.
TEST_F(TeamSheetPageState, twoPlannersOnOneWeekKeepEachOthersChanges) {
    storeTeamPlan(device, {placed(QStringLiteral("riverside"), ann, {1}), placed(QStringLiteral("harbour"), bob, {1})});
    ProviderContainer mine;
    giveTeamSheetSources(mine, device, sources);
    ProviderContainer theirs;
    giveTeamSheetSources(theirs, device, sources);
    auto first = open(mine);
    auto second = open(theirs);

    EXPECT_TRUE(awaitDone(first->toggleAssignmentDay(first->view().weekAssignments[0], 2)));
    EXPECT_TRUE(awaitDone(second->toggleAssignmentDay(second->view().weekAssignments[1], 3)));
    EXPECT_EQ(storedWeek(kThisWeek), (QStringList{"riverside/Ann Lee:1,2", "harbour/Bob Hart:1,3"}));
    // No refresh is sent in between: the second page learns of Ann's Tuesday from its own save.
    second->recomputeNow();
    EXPECT_EQ(shown(*second), (QStringList{"riverside/Ann Lee:1,2", "harbour/Bob Hart:1,3"}))
        << "the save's answer is the week now";

    // The first page sees the other's change after its own next save.
    EXPECT_TRUE(awaitDone(first->updateAssignmentComments(first->view().weekAssignments[0], QStringLiteral("gate code"))));
    first->recomputeNow();
    EXPECT_EQ(shown(*first), (QStringList{"riverside/Ann Lee:1,2", "harbour/Bob Hart:1,3"}));
    // The compared text leaves comments out, so this shows that saving a comment changed no one's
    // days.
    EXPECT_EQ(storedWeek(kThisWeek), (QStringList{"riverside/Ann Lee:1,2", "harbour/Bob Hart:1,3"}));
}

} // namespace CORVANE_UNIT_ID
} // namespace

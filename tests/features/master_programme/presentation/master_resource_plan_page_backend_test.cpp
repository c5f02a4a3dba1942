// The weekly resource plan on the local backend, used as a manager and as a read-only member
// would: the grid per role, the week window, the week detail (the real dialog, its date picker
// scripted) and the hand-overs it leads to, with the project's names, cover, access grants and
// audit rows as stored.
#include "features/master_programme/presentation/master_resource_plan_page.h"
#include "features/master_programme/presentation/resource_plan_grid.h"
#include "features/master_programme/presentation/resource_week_detail_dialog.h"
#include "features/master_programme/presentation/week_window_controls.h"

#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/time/calendar.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/programme/data/programme_device.h"
#include "features/team_sheet/data/resource_leave_storage.h"
#include "features/master_programme/data/company_staff_members_provider.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/master_programme/data/site_manager_cover_storage.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;
using corvane::testing::awaitDone;
using corvane::testing::waitFor;
using corvane::testing::FaultProxy;

#include "support/qstring_printer.h"

namespace {
namespace CORVANE_UNIT_ID {

// Keeps the locations passed to go() in order and drops the second argument, so a test can compare
// the whole list. canPop() and pop() both answer false, which leaves go() as the one way off the
// page that gets recorded.
class RecordedPlanRoutes final : public PageNavigator {
public:
    void go(const QString& location, std::any) override { gone.append(location); }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return QStringLiteral("/master-programme/resources"); }
    QStringList gone;
};

// Both dates are fixed once, when the program starts, so each offset in a test counts from the
// same Monday. kMonday is derived from kToday and has to stay below it, as constants in one file
// are set in the order they are written.
const QDate kToday = QDate::currentDate();
const QDate kMonday = calendar::mondayOf(kToday);

// Offsets are days, not weeks, from the Monday of the current week: day(6) is its Sunday, day(7)
// the next Monday and day(-14) the Monday two weeks back.
QDate day(int offset) {
    return calendar::addDays(kMonday, offset);
}
// Returned as std::string because the Json rows built below take standard strings, not QString.
std::string iso(int offset) {
    return calendar::isoDate(day(offset)).toStdString();
}

// GoogleTest makes a new fixture object for each test, so the device, the container and the
// scripted picks never carry over from one test to the next.
class ResourcePlanPage : public ::testing::Test {
protected:
    // Reloads the edits started must end before the next test signs another client in.
    void TearDown() override {
        // The container stays null in a test that never reached open(), and then there is no
        // reload to wait for.
        if (container) {
            // Only sources still alive: reading a dropped one would start it again.
            const auto idle = [&](const auto& provider) { return !container->exists(provider) || !container->read(provider).isBusy(); };
            // The page is still alive during this wait. The result is not checked, so a source
            // that stays busy costs 15 seconds but does not fail the test here.
            waitFor([&] { return idle(companyMasterProgrammeProvider) && idle(companyStaffMembersProvider) &&
                                 idle(companyResourceLeaveProvider); },
                    15000);
        }
        // The page goes first, while everything it was given still exists: the container, the
        // routes, and the picks that its dialog callbacks reach through this fixture. The picks
        // are declared after the page, so without this reset they would be destroyed before it.
        page.reset();
    }
    // Keeps the owner's member id for the one test that gives the owner a grant. The access role
    // is set before any page opens, so the site managers' grid can be expected to list just the
    // people a test adds.
    void SetUp() override {
        ownerMemberId = device.fixture.sqlValue(
            QStringLiteral("SELECT id FROM public.workspace_members WHERE user_id = $1::uuid"), {device.owner.id});
        // The owner runs the company, not a site.
        device.fixture.sql(QStringLiteral("UPDATE public.workspace_members SET access_role = 'director' WHERE id = $1::uuid RETURNING id"),
                           {ownerMemberId});
    }

    // Dates are day offsets from Monday, so (-14, 60) is a project that began two weeks ago and is
    // running today. The team's columns are written after the defaults, so a key such as "status"
    // in team would replace "Active".
    QString project(const QString& name, int from, int to, const Json& team) {
        Json columns{{"status", "Active"}, {"project_start_date", iso(from)}, {"forecast_handover_date", iso(to)}};
        for (auto it = team.begin(); it != team.end(); ++it) columns[it.key()] = it.value();
        return device.fixture.createProject(device.workspaceId, name, columns);
    }
    // Returns the workspace member id, not the user id. Grants need both, so the pair is
    // remembered in userIds.
    QString person(const QString& fullName, const Json& columns) {
        const corvane::testing::TestUser user = device.fixture.createUser(QStringLiteral("staff"), fullName);
        const QString id = device.fixture.addMember(device.workspaceId, user, columns);
        userIds.insert(id, user.id);
        return id;
    }
    // Works only for members made by person(). For any other id the map gives an empty user id, so
    // the owner's grant in the managers' week test is inserted directly.
    void grant(const QString& projectId, const QString& memberId, const char* scope, const char* role) {
        device.fixture.insert(QStringLiteral("project_assignments"),
                              Json{{"project_id", projectId.toStdString()}, {"workspace_id", device.workspaceId.toStdString()},
                                   {"member_id", memberId.toStdString()}, {"user_id", userIds.value(memberId).toStdString()},
                                   {"assignment_scope", scope}, {"assignment_role", role}});
    }
    // Revoked rows are included, with a plain true or false beside them, so a size of 1 means that
    // no second row was written at all. The rows are not ordered, so reading index 0 is meaningful
    // only while the pair has a single grant.
    Json grants(const QString& projectId, const QString& memberId) const {
        return device.fixture.sql(QStringLiteral("SELECT *, revoked_at IS NOT NULL AS revoked FROM public.project_assignments "
                                                 "WHERE project_id = $1::uuid AND member_id = $2::uuid"),
                                  {projectId, memberId});
    }
    // Each row becomes "action|member|notes", oldest first, with the id settling equal timestamps.
    // A row without a member gets an empty middle part, as in "action||notes".
    QStringList audits(const QString& projectId) const {
        QStringList lines;
        for (const Json& row : device.fixture.sql(
                 QStringLiteral("SELECT action, coalesce(member_id::text, '') AS member, notes FROM public.project_assignment_audit "
                                "WHERE project_id = $1::uuid ORDER BY created_at, id"),
                 {projectId})) {
            lines << QString::fromStdString(row["action"].get<std::string>() + "|" + row["member"].get<std::string>() + "|" +
                                            row["notes"].get<std::string>());
        }
        return lines;
    }
    // A bound parameter can stand for a value but not for a column name, so the name is put into
    // the SQL text itself; pass fixed column names only. A null column reads as an empty string.
    QString projectColumn(const QString& projectId, const char* column) const {
        return device.fixture.sqlValue(
            QStringLiteral("SELECT coalesce(%1, '') FROM public.projects WHERE id = $1::uuid").arg(QString::fromUtf8(column)), {projectId});
    }

    // Only the date pickers are scripted; the week detail is the real dialog. The callbacks read
    // the fixture's picks when they are called, so a test sets a pick before the click that asks
    // for it.
    MasterResourcePlanController::Dialogs dialogs() {
        MasterResourcePlanController::Dialogs scripted;
        scripted.firstWeek = [this](QWidget*, QDate) -> QCoro::Task<std::optional<QDate>> { co_return pickedWeek; };
        scripted.weekDetail = [this](QWidget* context, ResourceWeekDetailInputs inputs) {
            // Each question uses up one scripted answer. With none left the picker returns no
            // date.
            CoverDatePick pick = [this](QWidget*, QDate, QDate, QDate, QString) -> QCoro::Task<std::optional<QDate>> {
                co_return pickedDates.isEmpty() ? std::nullopt : pickedDates.takeFirst();
            };
            return ResourceWeekDetailDialog::ask(context, std::move(inputs), pick);
        };
        return scripted;
    }

    // The overrides go in before the page is built, because the page gets this container and may
    // read the providers from the start. Signing in comes first for the same reason.
    void open(const corvane::testing::TestUser& user, QSize size = QSize(1280, 720)) {
        container = std::make_unique<ProviderContainer>();
        device.signIn(user);
        container->overrideWith(auth::supabaseProvider, [](Ref) { return &backend::supabase(); });
        container->overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(user.id));
        container->overrideWithValue(workspaces::activeWorkspaceProvider,
                                     std::optional<workspaces::Workspace>(workspaces::Workspace{.id = device.workspaceId, .name = "Acme Build"}));
        page = std::make_unique<MasterResourcePlanPage>(*container, &routes, dialogs());
        page->resize(size);
        page->show();
        // A grid alone is not enough: permissions depend on the member having loaded, and the
        // candidates on the staff list. The staff must not be empty, so a test adds its people
        // before calling this. A failed ASSERT_TRUE returns from this helper only, not from the
        // test that called it.
        ASSERT_TRUE(waitFor([&] {
            return page->grid() && !container->read(permissions::currentWorkspaceMemberProvider).isLoading() &&
                   !page->controller().staff().isEmpty();
        })) << "the plan never arrived";
        QApplication::processEvents();
    }
    // Names come in row order, so comparing the list checks the sorting as well as who is present.
    QStringList people() const {
        QStringList names;
        for (const ResourcePersonLoad& load : page->grid()->model()->loads()) names << load.name;
        return names;
    }
    // Here week is a column index, unlike the day offset that tapCell() takes: index 2 is the week
    // starting at day(14) when the window starts this week. An unknown person gives "?", which
    // matches no expected label, so a waitFor() on it simply keeps polling.
    QString label(const QString& person, int week) const {
        const QList<ResourcePersonLoad>& loads = page->grid()->model()->loads();
        for (int i = 0; i < loads.size(); ++i) {
            if (loads[i].name == person) return page->grid()->model()->cellState(i, week).label;
        }
        return QStringLiteral("?");
    }
    // weekOffset is in days and must fall on a Monday shown in the grid, since the key joins the
    // person with the week's first day: 0 is this week and 7 the next. The click goes to the
    // middle of the cell as currently laid out.
    void tapCell(const QString& person, int weekOffset) {
        const QString key = ResourcePlanGrid::cellKey(person, day(weekOffset));
        const std::optional<QRectF> rect = page->grid()->elementRect(key);
        ASSERT_TRUE(rect) << key.toStdString();
        QTest::mouseClick(page->grid(), Qt::LeftButton, {}, rect->center().toPoint());
    }
    // Looks for a visible dialog, so one that was closed but still exists as a child of the page
    // counts as gone. Tests wait on this both for opening and for closing.
    ResourceWeekDetailDialog* detail() const {
        const QList<ResourceWeekDetailDialog*> open = page->findChildren<ResourceWeekDetailDialog*>();
        for (ResourceWeekDetailDialog* dialog : open) {
            if (dialog->isVisible()) return dialog;
        }
        return nullptr;
    }
    // Matches the button's "candidate" property rather than its text, which carries more than the
    // name. The dialog must be open, so waits test detail() first.
    QPushButton* candidateButton(const QString& name) const {
        for (QPushButton* button : detail()->candidateButtons()) {
            if (button->property("candidate").toString() == name) return button;
        }
        return nullptr;
    }
    // Searches the whole window, not just the page, and takes the last label found when there are
    // several. It is empty while no message is shown.
    QString snack() const {
        const QList<QLabel*> texts = page->window()->findChildren<QLabel*>(QStringLiteral("snackBarText"));
        return texts.isEmpty() ? QString() : texts.last()->text();
    }

    // Declared first, so the zone is set before the device is built and stays in force until the
    // other members are gone.
    corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::ProgrammeDevice device;
    QString ownerMemberId;
    // Member id to user id, filled by person().
    QMap<QString, QString> userIds;
    // The container and the routes are declared ahead of the page, which holds on to both, so they
    // also outlive it when members are destroyed in reverse order.
    std::unique_ptr<ProviderContainer> container;
    RecordedPlanRoutes routes;
    std::unique_ptr<MasterResourcePlanPage> page;
    std::optional<QDate> pickedWeek;
    // Answers for the detail dialog's date picker, used from the front. An entry may itself be
    // empty, which scripts a pick without a date.
    QList<std::optional<QDate>> pickedDates;
};

TEST_F(ResourcePlanPage, aManagerSeesEachRolesGridWithClashesLeaveAndTheWeekWindow) {
    person(QStringLiteral("Bea Lane"), Json{{"access_role", "site_manager"}});
    person(QStringLiteral("Ann Ward"), Json{{"access_role", "site_manager"}});
    person(QStringLiteral("Pat Moss"), Json{{"access_role", "project_manager"}});
    person(QStringLiteral("Sally Senior"), Json{{"access_role", "senior_manager"}});
    // Both projects name Bea and overlap from day(0) to day(30), so her first week counts 2. Mill
    // Lane has no project manager, which is what the Unassigned row in the later role check rests
    // on.
    project(QStringLiteral("Canal Wharf"), -14, 60, Json{{"site_manager_name", "Bea Lane"}, {"project_manager_name", "Pat Moss"}});
    project(QStringLiteral("Mill Lane"), 0, 30, Json{{"site_manager_name", "Bea Lane"}});
    // Monday to Wednesday of the third week, column index 2.
    device.fixture.insert(QStringLiteral("workspace_resource_leave"),
                          Json{{"workspace_id", device.workspaceId.toStdString()}, {"role_key", "siteManager"},
                               {"person_name", "Ann Ward"}, {"start_date", iso(14)}, {"end_date", iso(16)}});
    open(device.owner);
    EXPECT_EQ(page->shell()->options().title, QStringLiteral("Weekly Resource Plan"));
    EXPECT_EQ(people(), (QStringList{"Ann Ward", "Bea Lane"}));
    EXPECT_EQ(label(QStringLiteral("Bea Lane"), 0), QStringLiteral("2")) << "two overlapping site projects";
    // Row 1 is Bea, as the names are sorted with Ann first.
    EXPECT_EQ(page->grid()->model()->cellState(1, 0).colour, kResourceRed);
    EXPECT_EQ(label(QStringLiteral("Ann Ward"), 0), QStringLiteral("0"));
    ASSERT_TRUE(page->clashBadge());
    // Only the ending is compared, which leaves the number of clashes in front of it open.
    EXPECT_TRUE(page->clashBadge()->text().endsWith(QStringLiteral("Site Manager week clashes")));
    auto* note = page->findChild<QLabel*>(QStringLiteral("resource-plan-note"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->textFormat(), Qt::RichText) << "its coloured mark is markup";
    EXPECT_TRUE(page->grid()->allocateButton(QStringLiteral("Bea Lane"))->isEnabled());
    EXPECT_EQ(page->grid()->leaveButton(QStringLiteral("Ann Ward"))->toolTip(), QStringLiteral("Manage annual leave for Ann Ward"));
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("resource-plan-site-managers-1280x720"));

    // Roles: the managers' plan has no badge and no note.
    for (const ResourceRole role : {ResourceRole::ProjectManager, ResourceRole::QuantitySurveyor, ResourceRole::AllocatedManager}) {
        QTest::mouseClick(page->roleButton(role), Qt::LeftButton);
        // Waits for the controller to take the role and for the role's button to be there, because
        // the next round clicks a button looked up afresh.
        ASSERT_TRUE(waitFor([&] { return page->controller().role() == role && page->roleButton(role); }));
        QApplication::processEvents();
        EXPECT_FALSE(page->clashBadge());
        EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("resource-plan-note")));
        corvane::testing::saveScreenshot(page.get(), QStringLiteral("resource-plan-role-%1-1280x720").arg(static_cast<int>(role)));
    }
    // The loop ended on the allocated managers, so the project managers have to be chosen again
    // before their rows are read.
    QTest::mouseClick(page->roleButton(ResourceRole::ProjectManager), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(people(), (QStringList{"Pat Moss", "Unassigned"}));
    EXPECT_FALSE(page->grid()->allocateButton(QStringLiteral("Unassigned"))->isEnabled());
    EXPECT_EQ(page->grid()->allocateButton(QStringLiteral("Unassigned"))->toolTip(), QStringLiteral("Admin or Manager access is required"));

    // The week window: next, this week, and a Thursday chosen.
    QTest::mouseClick(page->weekControls()->nextButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(page->controller().firstWeek(), day(7));
    QTest::mouseClick(page->weekControls()->thisWeekButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(page->controller().firstWeek(), kMonday);
    // day(24) is the Thursday of the week that starts on day(21), so the window has to snap back
    // three days to its Monday.
    pickedWeek = day(24);
    QTest::mouseClick(page->weekControls()->rangeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return page->controller().firstWeek() == day(21); }));
    EXPECT_EQ(page->grid()->model()->weeks().first(), day(21));

    // Site managers again: Ann's leave week is amber "AL".
    QTest::mouseClick(page->weekControls()->thisWeekButton(), Qt::LeftButton);
    // The window was put back to this week just before, which makes index 2 the week of day(14)
    // again. Three days of leave are enough to mark the whole week.
    QTest::mouseClick(page->roleButton(ResourceRole::SiteManager), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(label(QStringLiteral("Ann Ward"), 2), QStringLiteral("AL"));

    // The managers' week detail: the week and its projects only.
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    EXPECT_EQ(routes.gone, QStringList{"/master-programme"});
}

// In the allocated managers' role the detail only lists projects: there are no candidates, no
// cover dates and no availability text, even for an owner who may manage.
TEST_F(ResourcePlanPage, theManagersWeekShowsNoRadioMarksOrCandidates) {
    person(QStringLiteral("Sally Senior"), Json{{"access_role", "senior_manager"}});
    person(QStringLiteral("Bea Lane"), Json{{"access_role", "site_manager"}});
    const QString wharf = project(QStringLiteral("Canal Wharf"), -14, 60, Json::object());
    // Canal Wharf carries no manager's name in its own columns, so the primary_manager grant is
    // what ties it to the owner.
    device.fixture.insert(QStringLiteral("project_assignments"),
                          Json{{"project_id", wharf.toStdString()}, {"workspace_id", device.workspaceId.toStdString()},
                               {"member_id", ownerMemberId.toStdString()}, {"user_id", device.owner.id.toStdString()},
                               {"assignment_scope", "primary_manager"}});
    open(device.owner);
    QTest::mouseClick(page->roleButton(ResourceRole::AllocatedManager), Qt::LeftButton);
    QApplication::processEvents();
    QString manager;
    // The owner's displayed name is not set in this test, so it is found by looking for the row
    // with a project in the first week. Only one project exists.
    for (const ResourcePersonLoad& load : page->grid()->model()->loads()) {
        if (!load.weeks.first().projects.isEmpty()) manager = load.name;
    }
    ASSERT_FALSE(manager.isEmpty());
    tapCell(manager, 0);
    ASSERT_TRUE(waitFor([&] { return detail() != nullptr; }));
    EXPECT_EQ(detail()->windowTitle(), manager + QStringLiteral(" • Weekly projects"));
    ASSERT_EQ(detail()->projectTiles().size(), 1);
    EXPECT_TRUE(detail()->candidateButtons().isEmpty());
    EXPECT_EQ(detail()->fromButton(), nullptr);
    EXPECT_FALSE(detail()->findChild<QLabel*>(QStringLiteral("week-detail-availability")));
    corvane::testing::saveScreenshot(detail(), QStringLiteral("resource-week-detail-managers"));
    QTest::mouseClick(detail()->findChild<QPushButton*>(QStringLiteral("week-detail-close")), Qt::LeftButton);
    // Closing is waited for because the dialog may still be visible just after the click.
    ASSERT_TRUE(waitFor([&] { return detail() == nullptr; }));
}

// The viewer has can_manage_programme set and still may not manage: with the "user" company role
// and "site_operative" access, that flag alone does not open the actions.
TEST_F(ResourcePlanPage, aReadOnlyMemberSeesThePlanWithoutManaging) {
    person(QStringLiteral("Bea Lane"), Json{{"access_role", "site_manager"}});
    person(QStringLiteral("Ann Ward"), Json{{"access_role", "site_manager"}});
    project(QStringLiteral("Canal Wharf"), -14, 60, Json{{"site_manager_name", "Bea Lane"}});
    const corvane::testing::TestUser viewer = device.fixture.createUser(QStringLiteral("viewer"), QStringLiteral("Vic View"));
    device.fixture.addMember(device.workspaceId, viewer,
                             Json{{"company_role", "user"}, {"can_manage_programme", true}, {"access_role", "site_operative"}});
    open(viewer);
    EXPECT_FALSE(page->controller().mayManage());
    QToolButton* leave = page->grid()->leaveButton(QStringLiteral("Bea Lane"));
    EXPECT_FALSE(leave->isEnabled());
    EXPECT_EQ(leave->toolTip(), QStringLiteral("Admin or Manager access is required"));
    EXPECT_FALSE(page->grid()->allocateButton(QStringLiteral("Bea Lane"))->isEnabled());
    corvane::testing::saveScreenshot(page.get(), QStringLiteral("resource-plan-read-only-1280x720"));
    // A week without projects cannot be tapped.
    tapCell(QStringLiteral("Ann Ward"), 0);
    // Pending events are handled before checking that nothing opened; otherwise a dialog about to
    // appear could be missed.
    QApplication::processEvents();
    EXPECT_EQ(detail(), nullptr);
    // Bea's cell has a project, so it opens for a read-only member too, but with a refusal in
    // place of the candidates.
    tapCell(QStringLiteral("Bea Lane"), 0);
    ASSERT_TRUE(waitFor([&] { return detail() != nullptr; }));
    EXPECT_TRUE(detail()->candidateButtons().isEmpty());
    EXPECT_EQ(detail()->findChild<QLabel*>(QStringLiteral("week-detail-refused"))->text(),
              QStringLiteral("Admin or Manager access is required to reallocate projects."));
    // Ends the dialog before TearDown() destroys the page it belongs to.
    detail()->reject();
}

// The cover runs from Monday to Sunday of the current week, so it contains today whichever day the
// test runs. That is why the project's own site manager columns change along with the cover.
TEST_F(ResourcePlanPage, aSiteManagerHandOverOverTodayMakesTheNewPersonSiteManagerAndDropsUncoveredGrants) {
    const QString bea = person(QStringLiteral("Bea Lane"), Json{{"access_role", "site_manager"}});
    const QString ann = person(QStringLiteral("Ann Ward"), Json{{"access_role", "site_manager"}, {"contact_phone", "0711"}});
    const QString carl = person(QStringLiteral("Carl Dean"), Json{{"access_role", "site_manager"}});
    const QString wharf = project(QStringLiteral("Canal Wharf"), -14, 60, Json{{"site_manager_name", "Bea Lane"}});
    grant(wharf, bea, "assigned_user", "site_manager");
    // Carl holds a site manager grant but appears in no cover period, which makes his the grant to
    // be revoked.
    grant(wharf, carl, "assigned_user", "site_manager");
    open(device.owner);
    tapCell(QStringLiteral("Bea Lane"), 0);
    ASSERT_TRUE(waitFor([&] { return detail() != nullptr; }));
    EXPECT_EQ(detail()->coverStart(), kMonday);
    EXPECT_EQ(detail()->coverEnd(), day(6));
    EXPECT_EQ(detail()->findChild<QLabel*>(QStringLiteral("week-detail-availability"))->text(),
              QStringLiteral("Availability is checked only across the selected cover dates."));
    corvane::testing::saveScreenshot(detail(), QStringLiteral("resource-week-detail-site-manager"));
    QPushButton* use = candidateButton(QStringLiteral("Ann Ward"));
    ASSERT_NE(use, nullptr);
    EXPECT_TRUE(use->text().endsWith(QStringLiteral("Use Ann Ward for these dates")));
    QTest::mouseClick(use, Qt::LeftButton);
    // Only the end date shows the year. The text is built from the same offsets as the cover,
    // day(0) to day(6).
    const QString expected = QStringLiteral("Ann Ward will cover Canal Wharf from ") + kMonday.toString(QStringLiteral("dd MMM")) +
                             QStringLiteral(" to ") + day(6).toString(QStringLiteral("dd MMM yyyy")) + QStringLiteral(".");
    // The message is awaited before the stored rows are read, so they are checked after the
    // hand-over has reported its result.
    ASSERT_TRUE(waitFor([&] { return snack() == expected; }, 15000)) << snack().toStdString();
    EXPECT_EQ(projectColumn(wharf, "site_manager_name"), QStringLiteral("Ann Ward"));
    // The phone number comes from Ann's membership and moves to the project with her name.
    EXPECT_EQ(projectColumn(wharf, "site_manager_phone"), QStringLiteral("0711"));
    const SiteManagerCoverByProject cover = awaitDone(loadSiteManagerCoverPeriods(device.workspaceId));
    // Ann's week splits Bea's run in two: Bea from day(-14), Ann from day(0) to day(6), then Bea
    // again up to day(60).
    EXPECT_EQ(cover.value(wharf).size(), 3) << "Bea before and after Ann";
    EXPECT_FALSE(grants(wharf, bea)[0]["revoked"].get<bool>()) << "Bea is still in the cover";
    EXPECT_TRUE(grants(wharf, carl)[0]["revoked"].get<bool>());
    EXPECT_EQ(grants(wharf, ann)[0]["notes"], "Site Manager reallocated from the Resource Plan.");
    // The comparison is exact, so it also shows that rows put in by grant() add no audit lines,
    // that Bea's kept grant adds none, and that Ann's grant is recorded before Carl's is revoked.
    EXPECT_EQ(audits(wharf), (QStringList{"created|" + ann + "|Resource Plan reallocation.",
                                          "revoked|" + carl + "|Site Manager cover replaced from the Resource Plan."}));
}

// The tapped week starts at day(7), which is after today whichever day the test runs, so the cover
// opens as day(7) to day(13).
TEST_F(ResourcePlanPage, aHandOverOfFutureDatesOnlyKeepsTheSiteManager) {
    person(QStringLiteral("Bea Lane"), Json{{"access_role", "site_manager"}});
    person(QStringLiteral("Ann Ward"), Json{{"access_role", "site_manager"}});
    const QString wharf = project(QStringLiteral("Canal Wharf"), -14, 60, Json{{"site_manager_name", "Bea Lane"}});
    open(device.owner);
    tapCell(QStringLiteral("Bea Lane"), 7);
    ASSERT_TRUE(waitFor([&] { return detail() != nullptr; }));
    // A start after the end moves the end with it.
    pickedDates = {day(10)};
    QTest::mouseClick(detail()->fromButton(), Qt::LeftButton);
    // Replaces the list right after the click, so the first answer must already have been taken
    // during the click itself.
    pickedDates = {day(9)};
    ASSERT_TRUE(waitFor([&] { return detail()->coverStart() == day(10); }));
    // day(10) lies inside day(7) to day(13), so the end stays where it was.
    EXPECT_EQ(detail()->coverEnd(), day(13));
    QTest::mouseClick(detail()->toButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return detail()->coverEnd() == day(9); }));
    // The end goes to day(9) while the start is at day(10), so the start is pulled back as well
    // and the cover shrinks to a single day.
    EXPECT_EQ(detail()->coverStart(), day(9)) << "an end before the start moves the start";
    QTest::mouseClick(candidateButton(QStringLiteral("Ann Ward")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snack().startsWith(QStringLiteral("Ann Ward will cover Canal Wharf")); }, 15000))
        << snack().toStdString();
    // Today is not in the new cover, so the project keeps Bea's name although a period for Ann has
    // been stored.
    EXPECT_EQ(projectColumn(wharf, "site_manager_name"), QStringLiteral("Bea Lane"));
    const SiteManagerCoverByProject cover = awaitDone(loadSiteManagerCoverPeriods(device.workspaceId));
    // Both ends are inclusive: one day of cover has the same start and end.
    EXPECT_TRUE(cover.value(wharf).contains(SiteManagerCoverPeriod{QStringLiteral("Ann Ward"), day(9), day(9)}));
}

// Quinn is both project manager and quantity surveyor, so losing the first role must not cost the
// grant. Pat already holds a live grant, though for "qs", and that is enough for no other to be
// added.
TEST_F(ResourcePlanPage, aProjectManagerHandOverKeepsTheFormerWhoIsQsAndAddsNoSecondGrant) {
    const QString quinn = person(QStringLiteral("Quinn Hale"), Json{{"access_role", "project_manager"}});
    const QString pat = person(QStringLiteral("Pat Moss"), Json{{"access_role", "project_manager"}});
    const QString wharf = project(QStringLiteral("Canal Wharf"), -14, 60,
                                  Json{{"project_manager_name", "Quinn Hale"}, {"quantity_surveyor_name", "Quinn Hale"},
                                       {"project_manager_email", "old@example.test"}});
    grant(wharf, quinn, "assigned_user", "project_manager");
    grant(wharf, pat, "assigned_user", "qs");
    open(device.owner);
    QTest::mouseClick(page->roleButton(ResourceRole::ProjectManager), Qt::LeftButton);
    QApplication::processEvents();
    tapCell(QStringLiteral("Quinn Hale"), 0);
    ASSERT_TRUE(waitFor([&] { return detail() != nullptr; }));
    // A project manager is replaced for the whole project, so availability covers all its dates
    // and not just the tapped week.
    EXPECT_EQ(detail()->findChild<QLabel*>(QStringLiteral("week-detail-availability"))->text(),
              QStringLiteral("Availability is checked across the full date range of Canal Wharf."));
    QPushButton* move = candidateButton(QStringLiteral("Pat Moss"));
    ASSERT_NE(move, nullptr);
    QTest::mouseClick(move, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snack() == QStringLiteral("Pat Moss is now the Project Manager for Canal Wharf."); }, 15000))
        << snack().toStdString();
    EXPECT_EQ(projectColumn(wharf, "project_manager_name"), QStringLiteral("Pat Moss"));
    EXPECT_FALSE(grants(wharf, quinn)[0]["revoked"].get<bool>()) << "still the quantity surveyor";
    EXPECT_EQ(grants(wharf, pat).size(), 1u) << "a live grant stops a second one";
    // No grant was created or revoked, so there is nothing to audit.
    EXPECT_TRUE(audits(wharf).isEmpty());

    // A refused write names what failed.
    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("projects") && request.method == "PATCH" ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    QApplication::processEvents();
    // The grid must have reloaded after the first hand-over before Pat's cell can be tapped; until
    // then his label is not "1".
    ASSERT_TRUE(waitFor([&] { return page->grid() && label(QStringLiteral("Pat Moss"), 0) == QStringLiteral("1"); }, 15000));
    tapCell(QStringLiteral("Pat Moss"), 0);
    ASSERT_TRUE(waitFor([&] { return detail() != nullptr && candidateButton(QStringLiteral("Quinn Hale")); }));
    QTest::mouseClick(candidateButton(QStringLiteral("Quinn Hale")), Qt::LeftButton);
    // Only the opening words are fixed; what follows them is the reason for the failure. The limit
    // is longer than for the successful writes.
    ASSERT_TRUE(waitFor([&] { return snack().startsWith(QStringLiteral("The project could not be reallocated. ")); }, 20000))
        << snack().toStdString();
    device.proxy.setRule({});
}

// The cover and the project's own columns are two separate writes, and just the second is made to
// fail.
TEST_F(ResourcePlanPage, aRefusedSiteManagerUpdateNamesTheCoverChangeAndKeepsTheSavedCover) {
    person(QStringLiteral("Bea Lane"), Json{{"access_role", "site_manager"}});
    person(QStringLiteral("Ann Ward"), Json{{"access_role", "site_manager"}});
    const QString wharf = project(QStringLiteral("Canal Wharf"), -14, 60, Json{{"site_manager_name", "Bea Lane"}});
    open(device.owner);
    // Set after the page has opened, so loading runs undisturbed. The cover is not stored in the
    // projects table, so saving it still succeeds.
    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("projects") && request.method == "PATCH" ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    tapCell(QStringLiteral("Bea Lane"), 0);
    ASSERT_TRUE(waitFor([&] { return detail() != nullptr && candidateButton(QStringLiteral("Ann Ward")); }));
    QTest::mouseClick(candidateButton(QStringLiteral("Ann Ward")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snack().startsWith(QStringLiteral("The Site Manager cover could not be changed. ")); }, 20000))
        << snack().toStdString();
    device.proxy.setRule({});
    // The project still names Bea while the stored cover already has Ann's week in it. The failed
    // update does not undo the cover.
    EXPECT_EQ(projectColumn(wharf, "site_manager_name"), QStringLiteral("Bea Lane"));
    const SiteManagerCoverByProject cover = awaitDone(loadSiteManagerCoverPeriods(device.workspaceId));
    // The same three periods as after a successful hand-over: Bea, Ann for this week, then Bea
    // again.
    EXPECT_EQ(cover.value(wharf).size(), 3) << "the cover saved before the failure stays";
}

} // namespace CORVANE_UNIT_ID
} // namespace

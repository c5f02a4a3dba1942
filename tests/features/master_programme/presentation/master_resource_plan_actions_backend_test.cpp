// The resource plan's person actions and its document on the local backend, used as a manager
// would: allocating a project straight to a person (provisional, primary grant, dated cover of a
// site manager without login), recording annual leave with its cover, and the "Resource PDF"
// action opening the print preview. The real dialogs are used; only the date picker is scripted.
#include "features/master_programme/presentation/annual_leave_dialogs.h"
#include "features/master_programme/presentation/direct_resource_allocation_dialog.h"
#include "features/master_programme/presentation/master_resource_plan_page.h"
#include "features/master_programme/presentation/resource_plan_grid.h"

#include "core/async/completion.h"
#include "core/navigation/page_navigator.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/state/provider_container.h"
#include "core/time/calendar.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/master_programme/data/company_staff_members_provider.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/programme/data/programme_device.h"
#include "features/team_sheet/data/resource_leave_storage.h"
#include "features/master_programme/data/site_manager_cover_storage.h"
#include "features/master_programme/data/trial_manager_allocation_storage.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QComboBox>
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

#include "support/qstring_printer.h"

namespace {
namespace CORVANE_UNIT_ID {

// Stands in for navigation: requests to go or pop are dropped and the location stays on the
// resource plan, so a test cannot leave the page by accident.
class PlanActionRoutes final : public PageNavigator {
public:
    void go(const QString&, std::any) override {}
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return QStringLiteral("/master-programme/resources"); }
};

// Read once when the program starts, so the dates of a run agree with each other. It has to stay
// above the Monday constant, which is computed from it in declaration order.
const QDate kActionsToday = QDate::currentDate();
const QDate kActionsMonday = calendar::mondayOf(kActionsToday);

// Days are counted from this week's Monday: 0 is that Monday, 6 the Sunday, 7 the next Monday and
// -14 the Monday two weeks back. Today therefore lies somewhere from 0 to 6, depending on the
// weekday of the run.
QDate onDay(int offset) {
    return calendar::addDays(kActionsMonday, offset);
}
// The same offset as an ISO date, in a std::string because it goes straight into Json columns and
// into the expected text of storedLeave().
std::string isoDay(int offset) {
    return calendar::isoDate(onDay(offset)).toStdString();
}

// Shows nothing: keeps what it was asked to show, closing at once, or when `hold` is set only once
// released; `failure` makes it fail instead.
class HeldPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    // The bytes are kept before anything else happens, so a test can wait for `shown` to grow and
    // know that the preview was reached, whether it then fails, waits or closes. The failure is
    // checked before the hold: with both set it throws without waiting.
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request.bytes);
        if (failure) {
            throw std::runtime_error("The preview window failed");
        }
        if (hold) {
            // The wait is on a copy that lives in the coroutine's frame. Calling setValue() on the
            // member `release` is what ends it, so the copy and the member share one state.
            Completion<void> wait = release;
            co_await wait;
        }
        // No answer from the review. The page treats it as an ordinary close: the PDF test sees
        // the button enabled again with no failure reported.
        co_return std::nullopt;
    }
    std::vector<QByteArray> shown;
    bool hold = false;
    bool failure = false;
    Completion<void> release;
};

// Runs the real page against the local backend, signed in as the workspace owner. A test seeds its
// rows first, then calls open(), then drives the page through press(), shown() and snack(), and
// reads the tables back to see what was stored. Seeding comes first because open() starts the
// page's loading.
class ResourcePlanActions : public ::testing::Test {
protected:
    // Lets running loads finish before the page goes away. The result of the wait is ignored, so a
    // load still busy after 15 seconds does not fail the test here. The container is null when a
    // test stopped before open().
    void TearDown() override {
        if (container) {
            // A provider that does not exist counts as idle. Asking exists() first keeps the check
            // from reading, during teardown, one that the test never used.
            const auto idle = [&](const auto& provider) { return !container->exists(provider) || !container->read(provider).isBusy(); };
            waitFor([&] { return idle(companyMasterProgrammeProvider) && idle(companyStaffMembersProvider) &&
                                 idle(companyResourceLeaveProvider); },
                    15000);
        }
        page.reset();
    }
    void SetUp() override {
        // The device already comes with an owner and a workspace. Grants refer to the membership,
        // so its id is looked up from the owner's user id.
        ownerMemberId = device.fixture.sqlValue(
            QStringLiteral("SELECT id FROM public.workspace_members WHERE user_id = $1::uuid"), {device.owner.id});
        // The signed-in owner is made a director before the page loads; open() then waits until
        // the controller says that this member may manage the plan.
        device.fixture.sql(QStringLiteral("UPDATE public.workspace_members SET access_role = 'director' WHERE id = $1::uuid RETURNING id"),
                           {ownerMemberId});
        // The owner is not created through person(), so the pair is entered here by hand; without
        // it grant() would send an empty user id for the owner.
        userIds.insert(ownerMemberId, device.owner.id);
    }

    // Creates an active project from day `from` to day `to`, both counted from this Monday, and
    // returns its id. The entries of `team` are written last, so a key that repeats one of the
    // three defaults replaces it.
    QString project(const QString& name, int from, int to, const Json& team) {
        Json columns{{"status", "Active"}, {"project_start_date", isoDay(from)}, {"forecast_handover_date", isoDay(to)}};
        for (auto it = team.begin(); it != team.end(); ++it) columns[it.key()] = it.value();
        return device.fixture.createProject(device.workspaceId, name, columns);
    }
    // Creates a user with a login and a membership, and returns the membership id, not the user
    // id. The user id is remembered in `userIds`, because a grant row needs both.
    QString person(const QString& fullName, const Json& columns) {
        const corvane::testing::TestUser user = device.fixture.createUser(QStringLiteral("staff"), fullName);
        const QString id = device.fixture.addMember(device.workspaceId, user, columns);
        userIds.insert(id, user.id);
        return id;
    }
    // Adds a live grant and returns its id by reading back the newest one for this project and
    // member. The member must be the owner or come from person(), since the user id is taken from
    // `userIds`.
    QString grant(const QString& projectId, const QString& memberId, const char* scope, const char* role) {
        device.fixture.insert(QStringLiteral("project_assignments"),
                              Json{{"project_id", projectId.toStdString()}, {"workspace_id", device.workspaceId.toStdString()},
                                   {"member_id", memberId.toStdString()}, {"user_id", userIds.value(memberId).toStdString()},
                                   {"assignment_scope", scope}, {"assignment_role", role}});
        return device.fixture.sqlValue(QStringLiteral("SELECT id FROM public.project_assignments WHERE project_id = $1::uuid AND "
                                                      "member_id = $2::uuid ORDER BY created_at DESC LIMIT 1"),
                                       {projectId, memberId});
    }
    // The project's grants in the order they were created. Revoked ones are included and flagged,
    // so the number of rows shows whether an action added a grant and not whether it revoked one.
    // Missing notes come back as an empty string.
    Json assignments(const QString& projectId) const {
        return device.fixture.sql(QStringLiteral("SELECT member_id::text AS member, assignment_scope AS scope, coalesce(notes, '') AS notes, "
                                                 "revoked_at IS NOT NULL AS revoked FROM public.project_assignments "
                                                 "WHERE project_id = $1::uuid ORDER BY created_at, id"),
                                  {projectId});
    }
    int auditCount(const QString& projectId) const {
        return device.fixture.sqlValue(QStringLiteral("SELECT count(*)::text FROM public.project_assignment_audit WHERE project_id = $1::uuid"),
                                       {projectId})
            .toInt();
    }
    // One line per stored period, as role|start|end|cover with "-" for no cover, for example
    // "siteManager|<start>|<end>|Ann Ward". Periods in all roles are listed, by start date, so
    // comparing the whole list also shows that nothing extra was written.
    QStringList storedLeave(const QString& personName) const {
        QStringList lines;
        for (const Json& row : device.fixture.sql(
                 QStringLiteral("SELECT role_key, start_date::text AS s, end_date::text AS e, coalesce(cover_person_name, '-') AS c "
                                "FROM public.workspace_resource_leave WHERE workspace_id = $1::uuid AND person_name = $2 ORDER BY start_date"),
                 {device.workspaceId, personName})) {
            lines << QString::fromStdString(row["role_key"].get<std::string>() + "|" + row["s"].get<std::string>() + "|" +
                                            row["e"].get<std::string>() + "|" + row["c"].get<std::string>());
        }
        return lines;
    }
    // A column name cannot be bound as a parameter, so it is put into the statement as text and
    // callers pass a literal. NULL reads as an empty string.
    QString projectColumn(const QString& projectId, const char* column) const {
        return device.fixture.sqlValue(
            QStringLiteral("SELECT coalesce(%1, '') FROM public.projects WHERE id = $1::uuid").arg(QString::fromUtf8(column)), {projectId});
    }

    // Wires the page to the real dialogs through their ask() functions and replaces just the date
    // picker they are given. What the user would click in the dialogs is therefore clicked for
    // real.
    MasterResourcePlanController::Dialogs dialogs() {
        MasterResourcePlanController::Dialogs scripted;
        // Notes the help text and the allowed range as help|first|last, then hands out the next
        // date from `pickedDates`. With the queue empty it returns no date. The allowed range is
        // recorded but not applied, so a test may hand back a date outside it.
        CoverDatePick pick = [this](QWidget*, QDate, QDate first, QDate last, QString help) -> QCoro::Task<std::optional<QDate>> {
            pickerCalls << help + QStringLiteral("|") + first.toString(Qt::ISODate) + QStringLiteral("|") + last.toString(Qt::ISODate);
            co_return pickedDates.isEmpty() ? std::nullopt : pickedDates.takeFirst();
        };
        scripted.directAllocation = [pick](QWidget* context, DirectResourceAllocationInputs inputs) {
            return DirectResourceAllocationDialog::ask(context, std::move(inputs), pick);
        };
        scripted.annualLeave = [pick](QWidget* context, AnnualLeaveInputs inputs, QList<ResourceLeavePeriod> periods) {
            return AnnualLeavePlanDialog::ask(context, std::move(inputs), std::move(periods), pick);
        };
        scripted.leavePeriod = [pick](QWidget* context, AnnualLeaveInputs inputs, ResourceLeavePeriod period) {
            return AnnualLeavePeriodDialog::ask(context, std::move(inputs), std::move(period), pick);
        };
        return scripted;
    }

    // Builds the container, sets its overrides, and only then creates the page, which starts out
    // from them. It returns once the plan can be used by a manager. The ASSERT inside ends this
    // helper and not the calling test, as in the other void helpers here.
    void open() {
        container = std::make_unique<ProviderContainer>();
        // The three overrides replace signing in and choosing a workspace: the backend client, the
        // owner's user id and the device's workspace are given directly.
        container->overrideWith(auth::supabaseProvider, [](Ref) { return &backend::supabase(); });
        container->overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(device.owner.id));
        container->overrideWithValue(workspaces::activeWorkspaceProvider,
                                     std::optional<workspaces::Workspace>(workspaces::Workspace{.id = device.workspaceId, .name = "Acme Build"}));
        page = std::make_unique<MasterResourcePlanPage>(*container, &routes, dialogs());
        page->resize(1280, 720);
        page->show();
        // Four things have to arrive: the grid, the signed-in member, the staff list and the right
        // to manage. Leave is not among them, so tests that need stored leave wait for it
        // separately.
        ASSERT_TRUE(waitFor([&] {
            return page->grid() && !container->read(permissions::currentWorkspaceMemberProvider).isLoading() &&
                   !page->controller().staff().isEmpty() && page->controller().mayManage();
        })) << "the plan never arrived";
    }
    // The role changes at the controller and the grid may be absent for a while, so both are
    // awaited before a test looks for a person in the new role.
    void chooseRole(ResourceRole role) {
        QTest::mouseClick(page->roleButton(role), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return page->controller().role() == role && page->grid(); }));
    }
    // The text in a person's cell for a week. Week 0 starts on this Monday, so day 14 falls in
    // week 2. A missing grid or an unlisted person gives "?" instead of a failure, which lets
    // callers poll this while the plan reloads.
    QString label(const QString& personName, int week) const {
        if (!page->grid()) return QStringLiteral("?");
        const QList<ResourcePersonLoad>& loads = page->grid()->model()->loads();
        for (int i = 0; i < loads.size(); ++i) {
            if (loads[i].name == personName) return page->grid()->model()->cellState(i, week).label;
        }
        return QStringLiteral("?");
    }
    // Finds the open dialog of a type among the page's descendants. The visibility check matters
    // because a closed dialog may still be a child of the page; with it, nullptr means that none
    // is open.
    template <typename Dialog> Dialog* shown() const {
        for (Dialog* dialog : page->findChildren<Dialog*>()) {
            if (dialog->isVisible()) return dialog;
        }
        return nullptr;
    }
    // The person's button once the grid lists them.
    void press(const QString& personName, bool leave) {
        // The button is looked up again on each poll because the grid can be missing or replaced
        // while data loads. `leave` picks the annual leave button, otherwise the allocate button,
        // and the click waits until that button is enabled.
        QToolButton* button = nullptr;
        ASSERT_TRUE(waitFor([&] {
            button = !page->grid() ? nullptr
                     : leave      ? page->grid()->leaveButton(personName)
                                  : page->grid()->allocateButton(personName);
            return button && button->isEnabled();
        })) << personName.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The text of the last snack bar label in the window, or an empty string. A message from an
    // earlier step can still be there, so callers wait for the full text they expect and not
    // merely for some message.
    QString snack() const {
        const QList<QLabel*> texts = page->window()->findChildren<QLabel*>(QStringLiteral("snackBarText"));
        return texts.isEmpty() ? QString() : texts.last()->text();
    }
    // Selects by the project id kept as item data, so the displayed job number does not matter.
    // findData() gives -1 for a project that is not offered, and the assertion stops before that
    // would clear the selection.
    static void chooseProject(DirectResourceAllocationDialog* dialog, const QString& projectId) {
        const int index = dialog->projectBox()->findData(projectId);
        ASSERT_GE(index, 0);
        dialog->projectBox()->setCurrentIndex(index);
    }

    // Declared first, so it is built before the device and outlives the other members.
    corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::ProgrammeDevice device;
    // The id of the owner's membership row, which differs from the user id in `device.owner.id`.
    QString ownerMemberId;
    // From membership id to user id, filled by SetUp() and person() and read by grant().
    QMap<QString, QString> userIds;
    // Declared above the page, like the routes, because the page is given a reference to the
    // container and a pointer to the routes. Members are destroyed in reverse order, so both
    // outlive it.
    std::unique_ptr<ProviderContainer> container;
    PlanActionRoutes routes;
    std::unique_ptr<MasterResourcePlanPage> page;
    // Answers for the scripted picker, taken from the front, one for each time a dialog asks for a
    // date.
    QList<std::optional<QDate>> pickedDates;
    QStringList pickerCalls;
};

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

// The same button has two outcomes for an account manager. Someone known just by name gets a
// provisional entry, and someone with a membership gets the primary grant. Both are tried on one
// project, so the second allocation also has to clean up after the first.
TEST_F(ResourcePlanActions, aManagerIsAllocatedProvisionallyWithoutMembershipAndAsPrimaryManagerWithIt) {
    const QString sally = person(QStringLiteral("Sally Senior"), Json{{"access_role", "senior_manager"}});
    const QString carl = person(QStringLiteral("Carl Contract"), Json{{"access_role", "contracts_manager"}});
    const QString wharf = project(QStringLiteral("Canal Wharf"), -14, 60, Json{{"job_number", "   "}});
    const QString mill = project(QStringLiteral("Mill Lane"), 0, 30, Json{{"job_number", "J-7"}});
    // Canal Wharf starts with two primary grants and a lesser one for Sally. Three rows are
    // therefore expected throughout: the first allocation leaves them alone, the second promotes
    // Sally's row and revokes the other two.
    grant(wharf, ownerMemberId, "primary_manager", "director");
    grant(wharf, carl, "primary_manager", "contracts_manager");
    const QString sallysGrant = grant(wharf, sally, "assigned_user", "site_manager");
    // The entry "TBC" is there to be overwritten by Tina's allocation.
    awaitDone(saveTrialManagerAllocation(QStringLiteral("TBC"), wharf, device.workspaceId));
    // This entry is the one seeded row that names Tina, so it is what puts her in the grid with a
    // button to press. It also shows later that clearing Canal Wharf leaves other projects alone.
    awaitDone(saveTrialManagerAllocation(QStringLiteral("Tina Trial"), mill, device.workspaceId));
    // Counted after the seeding, so that audit rows caused by the inserts above do not count
    // against the allocation.
    const int auditsBefore = auditCount(wharf);
    open();
    // The page opens on site managers, so the role has to be changed before Tina and Sally can be
    // found.
    chooseRole(ResourceRole::AllocatedManager);

    // Tina has no membership: the project is hers provisionally, and nobody's grant changes.
    press(QStringLiteral("Tina Trial"), false);
    DirectResourceAllocationDialog* dialog = nullptr;
    // The predicate assigns `dialog` as it polls, so the pointer is set once the wait succeeds.
    // The dialog appears some time after the click, not within it.
    ASSERT_TRUE(waitFor([&] { return (dialog = shown<DirectResourceAllocationDialog>()) != nullptr; }));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Allocate project to Tina Trial"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("direct-allocation-text"))->text(),
              QStringLiteral("Choose the project to allocate as Allocated Account Managers."));
    EXPECT_EQ(dialog->replaceButton(), nullptr) << "no cover choice outside site managers";
    QStringList entries;
    for (int i = 0; i < dialog->projectBox()->count(); ++i) entries << dialog->projectBox()->itemText(i);
    EXPECT_EQ(entries, (QStringList{"Canal Wharf", "Mill Lane • J-7"})) << "a job number of blanks is not shown";
    EXPECT_EQ(dialog->projectBox()->currentIndex(), 0);
    corvane::testing::saveScreenshot(dialog, QStringLiteral("resource-direct-allocation-manager"));
    chooseProject(dialog, wharf);
    QTest::mouseClick(dialog->allocateButton(), Qt::LeftButton);
    // The message is the sign that saving has finished. The tables are read after it; reading them
    // right after the click could still show the old state.
    ASSERT_TRUE(waitFor([&] { return snack() == QStringLiteral("Canal Wharf has been allocated to Tina Trial."); }, 15000))
        << snack().toStdString();
    // A project holds one provisional name: Tina's has replaced "TBC".
    EXPECT_EQ(loadTrialManagerAllocations(device.workspaceId).value(wharf), QStringLiteral("Tina Trial"));
    Json rows = assignments(wharf);
    ASSERT_EQ(rows.size(), 3u);
    for (const Json& row : rows) EXPECT_FALSE(row["revoked"].get<bool>());

    // Sally is a member: her live grant becomes the primary one, every other primary grant goes
    // and the provisional entry is cleared.
    press(QStringLiteral("Sally Senior"), false);
    ASSERT_TRUE(waitFor([&] { return (dialog = shown<DirectResourceAllocationDialog>()) != nullptr; }));
    chooseProject(dialog, wharf);
    QTest::mouseClick(dialog->allocateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snack() == QStringLiteral("Canal Wharf has been allocated to Sally Senior."); }, 15000))
        << snack().toStdString();
    rows = assignments(wharf);
    ASSERT_EQ(rows.size(), 3u) << "no second grant for Sally";
    // Grouped by member, since the checks below concern people and not the order of the rows. Each
    // member has one grant here, so no row hides another.
    QMap<QString, Json> byMember;
    for (const Json& row : rows) byMember.insert(QString::fromStdString(row["member"].get<std::string>()), row);
    EXPECT_EQ(byMember[sally]["scope"], "primary_manager");
    EXPECT_EQ(byMember[sally]["notes"], "Allocated from the Weekly Resource Plan.");
    EXPECT_FALSE(byMember[sally]["revoked"].get<bool>());
    EXPECT_TRUE(byMember[ownerMemberId]["revoked"].get<bool>());
    EXPECT_TRUE(byMember[carl]["revoked"].get<bool>());
    // Sally's row still has the id it had when seeded: the grant was changed in place, not revoked
    // and created anew.
    EXPECT_EQ(device.fixture.sqlValue(QStringLiteral("SELECT id FROM public.project_assignments WHERE member_id = $1::uuid AND "
                                                     "project_id = $2::uuid"),
                                      {sally, wharf}),
              sallysGrant);
    const QMap<QString, QString> provisional = loadTrialManagerAllocations(device.workspaceId);
    EXPECT_FALSE(provisional.contains(wharf));
    EXPECT_EQ(provisional.value(mill), QStringLiteral("Tina Trial")) << "other projects keep theirs";
    EXPECT_EQ(auditCount(wharf), auditsBefore) << "this allocation writes no audit rows";
    // Canal Wharf runs from day -14 to day 60 and so covers week 0. It is Sally's one project,
    // which makes the label "1".
    ASSERT_TRUE(waitFor([&] { return label(QStringLiteral("Sally Senior"), 0) == QStringLiteral("1"); }, 15000))
        << "the grid follows the grant";
}

// A site manager who exists just as a resource can be given dated cover but no grant, as there is
// no membership to attach it to. The test follows how the dialog proposes dates, how the two modes
// change them and what ends up stored.
TEST_F(ResourcePlanActions, aSiteManagerWithoutLoginCoversTheUnallocatedDatesAndGetsNoGrant) {
    const QString bea = person(QStringLiteral("Bea Lane"), Json{{"access_role", "site_manager"}});
    // Dan has no user and no membership. He is an operative in the workspace's team sheet state,
    // and his resource type makes him a site manager in the plan.
    TeamSheetOperative dan;
    dan.id = QStringLiteral("resource-dan");
    dan.name = QStringLiteral("Dan Resource");
    dan.jobDescription = QStringLiteral("Site Manager");
    dan.resourceType = QStringLiteral("site_manager");
    device.fixture.insert(QStringLiteral("workspace_team_sheet_states"),
                          Json{{"workspace_id", device.workspaceId.toStdString()}, {"assignments_json", Json::array()},
                               {"operatives_json", teamSheetOperativesToJson({dan})}});
    // Days 0 to 41 are six whole weeks, both ends included. Bea is named on the project and also
    // holds a grant, and both must be the same after Dan's allocation.
    const QString wharf = project(QStringLiteral("Canal Wharf"), 0, 41, Json{{"site_manager_name", "Bea Lane"}});
    project(QStringLiteral("Mill Lane"), 7, 20, Json::object());
    grant(wharf, bea, "assigned_user", "site_manager");
    // Bea covers all but 14 to 20 days in.
    awaitDone(saveSiteManagerCoverPeriods({{QStringLiteral("Bea Lane"), onDay(0), onDay(13)}, {QStringLiteral("Bea Lane"), onDay(21), onDay(41)}},
                                          wharf, device.workspaceId));
    open();
    press(QStringLiteral("Dan Resource"), false);
    DirectResourceAllocationDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = shown<DirectResourceAllocationDialog>()) != nullptr; }));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("direct-allocation-text"))->text(),
              QStringLiteral("Choose the project and exact Site Manager cover dates."));
    chooseProject(dialog, wharf);
    ASSERT_NE(dialog->gapBox(), nullptr);
    // Bea's periods end on day 13 and start again on day 21, so the one stretch of the project
    // without cover is day 14 to day 20, which the dialog proposes at once.
    EXPECT_EQ(dialog->gapBox()->count(), 1);
    EXPECT_EQ(dialog->gapBox()->itemText(0),
              onDay(14).toString(QStringLiteral("dd MMM yyyy")) + QStringLiteral(" – ") + onDay(20).toString(QStringLiteral("dd MMM yyyy")));
    EXPECT_EQ(dialog->coverStart(), onDay(14));
    EXPECT_EQ(dialog->coverEnd(), onDay(20));
    EXPECT_EQ(dialog->fromButton()->text(), QStringLiteral("From ") + onDay(14).toString(QStringLiteral("dd MMM yyyy")));
    EXPECT_TRUE(dialog->hint()->text().startsWith(QStringLiteral("Unallocated dates are shown first.")));
    corvane::testing::saveScreenshot(dialog, QStringLiteral("resource-direct-allocation-site-manager"));
    // Working alongside takes the whole span and hides the gaps; replacing again returns to them.
    QTest::mouseClick(dialog->alongsideButton(), Qt::LeftButton);
    // The accessor is called afresh after each change of mode, as it returns nullptr while the
    // gaps are hidden. A pointer kept from before the click would not show that.
    EXPECT_EQ(dialog->gapBox(), nullptr);
    EXPECT_EQ(dialog->coverStart(), onDay(0));
    EXPECT_EQ(dialog->coverEnd(), onDay(41));
    EXPECT_EQ(dialog->hint()->text(),
              QStringLiteral("The selected Site Manager will work alongside the existing Site Manager for these dates."));
    QTest::mouseClick(dialog->replaceButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->coverStart(), onDay(14));
    // A picked end before the start moves the start; the picker keeps to the row's dates.
    pickedDates = {onDay(16)};
    // Day 16 is after the start on day 14, so the end alone moves and the cover becomes day 14 to
    // day 16.
    QTest::mouseClick(dialog->toButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog->coverEnd() == onDay(16); }));
    EXPECT_EQ(dialog->coverStart(), onDay(14));
    // The picker is offered the project's whole span, day 0 to day 41, and not just the gap: cover
    // may be set outside the proposed dates.
    EXPECT_EQ(pickerCalls.last(), QStringLiteral("Choose the cover end date|") + onDay(0).toString(Qt::ISODate) + QStringLiteral("|") +
                                      onDay(41).toString(Qt::ISODate));
    QTest::mouseClick(dialog->allocateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snack() == QStringLiteral("Canal Wharf has been allocated to Dan Resource."); }, 15000))
        << snack().toStdString();
    const SiteManagerCoverByProject cover = awaitDone(loadSiteManagerCoverPeriods(device.workspaceId));
    // The picked end, day 16, is what was stored, and not the gap's own end on day 20.
    EXPECT_TRUE(cover.value(wharf).contains(SiteManagerCoverPeriod{QStringLiteral("Dan Resource"), onDay(14), onDay(16)}))
        << cover.value(wharf).size();
    // The one row is the grant seeded for Bea.
    EXPECT_EQ(assignments(wharf).size(), 1u) << "no grant for a resource without login";
    // Dan's cover starts on day 14, while today is day 6 at the latest. Cover that has not begun
    // leaves the project's named site manager as it was.
    EXPECT_EQ(projectColumn(wharf, "site_manager_name"), QStringLiteral("Bea Lane")) << "future dates only";
    // Day 14 to day 16 falls in week 2, so Dan's first project shows there.
    ASSERT_TRUE(waitFor([&] { return label(QStringLiteral("Dan Resource"), 2) == QStringLiteral("1"); }, 15000));
}

// Allocating a project can turn harmless leave into leave that needs cover. The test goes through
// the same allocation twice, first cancelling the cover question and then answering it, to show
// that leave and allocation are stored together or not at all.
TEST_F(ResourcePlanActions, aProjectAllocatedOverLeaveWithoutCoverAsksForTheCoverTheLeaveDialogAsksFor) {
    person(QStringLiteral("Bea Lane"), Json{{"access_role", "site_manager"}});
    person(QStringLiteral("Ann Ward"), Json{{"access_role", "site_manager"}});
    const QString wharf = project(QStringLiteral("Canal Wharf"), 0, 41, Json::object());
    // Bea's leave names no cover: she had no project then.
    device.fixture.insert(QStringLiteral("workspace_resource_leave"),
                          Json{{"workspace_id", device.workspaceId.toStdString()}, {"role_key", "siteManager"}, {"person_name", "Bea Lane"},
                               {"start_date", isoDay(7)}, {"end_date", isoDay(9)}});
    open();
    // open() does not wait for leave. Allocating before it has arrived would leave the page with
    // no period to compare against the project.
    ASSERT_TRUE(waitFor([&] { return !page->controller().leave().isEmpty(); }));
    // Allocates Canal Wharf to Bea and returns the cover question that follows, or nullptr when
    // none appears in time. The caller has to check the result: the second wait's outcome is
    // dropped, and an ASSERT inside press() ends press() alone.
    const auto allocateWharf = [&]() -> AnnualLeavePeriodDialog* {
        press(QStringLiteral("Bea Lane"), false);
        DirectResourceAllocationDialog* dialog = nullptr;
        if (!waitFor([&] { return (dialog = shown<DirectResourceAllocationDialog>()) != nullptr; })) return nullptr;
        chooseProject(dialog, wharf);
        QTest::mouseClick(dialog->allocateButton(), Qt::LeftButton);
        AnnualLeavePeriodDialog* period = nullptr;
        waitFor([&] { return (period = shown<AnnualLeavePeriodDialog>()) != nullptr; });
        return period;
    };
    // Ends with the separator, so that the expected cover, "-" or a name, can be added to it
    // below.
    const QString leaveStored = QString::fromStdString("siteManager|" + isoDay(7) + "|" + isoDay(9) + "|");

    // Cancelling the cover leaves everything as it was.
    AnnualLeavePeriodDialog* period = allocateWharf();
    ASSERT_NE(period, nullptr) << "the allocation over leave went ahead without asking for cover; snack: " << snack().toStdString();
    EXPECT_EQ(period->windowTitle(), QStringLiteral("Edit annual leave"));
    EXPECT_EQ(period->start(), onDay(7));
    EXPECT_EQ(period->end(), onDay(9));
    // The project counts as affected although it is not Bea's yet: her leave, day 7 to day 9, lies
    // inside the days 0 to 41 she is about to get.
    EXPECT_EQ(period->statusBox()->text(), QStringLiteral("1 allocated project is affected: Canal Wharf. Select cover before saving."));
    EXPECT_EQ(period->coverLabel()->text(), QStringLiteral("Cover person (required)"));
    // Ann is the other site manager in the workspace. Bea cannot cover for herself and is not
    // listed.
    EXPECT_EQ(period->coverNames(), QStringList{"Ann Ward"});
    EXPECT_FALSE(period->confirmButton()->isEnabled());
    corvane::testing::saveScreenshot(period, QStringLiteral("resource-direct-allocation-over-leave"));
    QTest::mouseClick(period->findChild<QPushButton*>(QStringLiteral("leave-period-cancel")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown<AnnualLeavePeriodDialog>() == nullptr; }));
    // The allocation had already been confirmed in the first dialog, so cancelling the second has
    // to stop it before anything is written.
    EXPECT_TRUE(awaitDone(loadSiteManagerCoverPeriods(device.workspaceId)).value(wharf).isEmpty()) << "nothing allocated";
    EXPECT_EQ(storedLeave(QStringLiteral("Bea Lane")), QStringList{leaveStored + QStringLiteral("-")});
    // Leave without a count: Bea still has no project in week 1, which holds day 7 to day 9.
    EXPECT_EQ(label(QStringLiteral("Bea Lane"), 1), QStringLiteral("AL"));

    // With a cover chosen the leave keeps it and the project is Bea's around it.
    period = allocateWharf();
    ASSERT_NE(period, nullptr);
    // Ann is the single entry. Choosing her fills the required cover, which is what enables the
    // button checked next.
    period->coverBox()->setCurrentIndex(0);
    ASSERT_TRUE(period->confirmButton()->isEnabled());
    QTest::mouseClick(period->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snack() == QStringLiteral("Canal Wharf has been allocated to Bea Lane."); }, 15000))
        << snack().toStdString();
    EXPECT_EQ(storedLeave(QStringLiteral("Bea Lane")), QStringList{leaveStored + QStringLiteral("Ann Ward")});
    // Bea's cover is stored as one unbroken period, leave days included. Who stands in for her is
    // kept with the leave, not cut out of the project's cover.
    EXPECT_TRUE(awaitDone(loadSiteManagerCoverPeriods(device.workspaceId))
                    .value(wharf)
                    .contains(SiteManagerCoverPeriod{QStringLiteral("Bea Lane"), onDay(0), onDay(41)}));
    // Week 1 now shows both facts in one cell: annual leave, and one project.
    ASSERT_TRUE(waitFor([&] { return label(QStringLiteral("Bea Lane"), 1) == QStringLiteral("AL·1"); }, 15000))
        << label(QStringLiteral("Bea Lane"), 1).toStdString();
}

// The role is site manager, yet the replace button is missing: the choice of mode depends on a
// selected project as well as on the role. result() is empty for the same reason.
TEST(DirectResourceAllocationDialogAlone, withoutRowsTheListIsEmptyAndNothingCanBeAllocated) {
    DirectResourceAllocationDialog dialog({QStringLiteral("Ann"), ResourceRole::SiteManager, {}}, standardCoverDatePick());
    dialog.show();
    EXPECT_EQ(dialog.projectBox()->count(), 0);
    EXPECT_FALSE(dialog.allocateButton()->isEnabled());
    EXPECT_EQ(dialog.replaceButton(), nullptr);
    EXPECT_FALSE(dialog.result());
}

namespace {
namespace CORVANE_UNIT_ID {

// A project row made without the backend. The name doubles as the project id, so a test can tell
// from the id which row a dialog returned.
MasterProgrammeProjectRow aloneRow(const QString& name, QDate start, QDate end, QList<SiteManagerCoverPeriod> cover) {
    MasterProgrammeProjectRow::Values values;
    values.project.id = name;
    values.project.projectName = name;
    values.project.workspaceId = QStringLiteral("workspace-1");
    values.startDate = start;
    values.endDate = end;
    values.siteManagerCoverPeriods = std::move(cover);
    return MasterProgrammeProjectRow(values);
}

// Reads the caller's list through the pointer at the moment of each pick, so a test can refill it
// between clicks. The list must outlive the dialog, which is why the tests declare it first. An
// empty list means that no date was picked.
CoverDatePick scriptedPick(QList<QDate>* answers) {
    return [answers](QWidget*, QDate, QDate, QDate, QString) -> QCoro::Task<std::optional<QDate>> {
        co_return answers->isEmpty() ? std::nullopt : std::optional<QDate>(answers->takeFirst());
    };
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

// Moves from a project with two gaps to one without and back again. Gap index and dates belong to
// the selected project, so neither a chosen gap nor picked dates may carry over.
TEST(DirectResourceAllocationDialogAlone, aSecondProjectResetsTheGapIndexAndTheDates) {
    const QDate may(2026, 5, 1);
    // The project covers days 0 to 40 after 1 May. With cover on 0 to 9, 15 to 29 and 35 to 40,
    // the gaps are 10 to 14 and 30 to 34, whoever holds the cover.
    const MasterProgrammeProjectRow gapped =
        aloneRow(QStringLiteral("Gapped"), may, may.addDays(40),
                 {{QStringLiteral("Sam"), may, may.addDays(9)}, {QStringLiteral("Kim"), may.addDays(15), may.addDays(29)},
                  {QStringLiteral("Sam"), may.addDays(35), may.addDays(40)}});
    // The cover, day 0 to day 30, reaches past both ends of the project, day 3 to day 20. There is
    // no gap, and the proposed dates are the project's own.
    const MasterProgrammeProjectRow covered =
        aloneRow(QStringLiteral("Covered"), may.addDays(3), may.addDays(20), {{QStringLiteral("Sam"), may, may.addDays(30)}});
    QList<QDate> answers;
    DirectResourceAllocationDialog dialog({QStringLiteral("Ann"), ResourceRole::SiteManager, {gapped, covered}}, scriptedPick(&answers));
    dialog.show();
    ASSERT_EQ(dialog.gaps().size(), 2);
    // Takes the second gap, so that the return to index 0 below is a real change.
    dialog.gapBox()->setCurrentIndex(1);
    EXPECT_EQ(dialog.gapIndex(), 1);
    EXPECT_EQ(dialog.coverStart(), may.addDays(30));
    EXPECT_EQ(dialog.coverEnd(), may.addDays(34));
    dialog.projectBox()->setCurrentIndex(1);
    EXPECT_EQ(dialog.gapIndex(), 0);
    EXPECT_EQ(dialog.gapBox(), nullptr) << "no gaps on the second project";
    EXPECT_EQ(dialog.coverStart(), may.addDays(3));
    EXPECT_EQ(dialog.coverEnd(), may.addDays(20));
    EXPECT_EQ(dialog.hint()->text(), QStringLiteral("The selected Site Manager will replace existing cover for these dates."));
    // A start after the end moves the end with it.
    answers = {may.addDays(18)};
    // The list is refilled right after this click and before the wait, so the click itself has to
    // take day 18. A pick made later would find day 25 instead and the wait below would time out.
    QTest::mouseClick(dialog.fromButton(), Qt::LeftButton);
    answers = {may.addDays(25)};
    ASSERT_TRUE(waitFor([&] { return dialog.coverStart() == may.addDays(18); }));
    // Day 25 lies after the current end, day 20, so the end is pushed to day 25 and the range
    // never runs backwards.
    QTest::mouseClick(dialog.fromButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog.coverStart() == may.addDays(25); }));
    EXPECT_EQ(dialog.coverEnd(), may.addDays(25));
    // Back on the first project the dialog proposes its first gap again, starting on day 10;
    // neither the earlier second gap nor the picked day 25 survives.
    dialog.projectBox()->setCurrentIndex(0);
    EXPECT_EQ(dialog.gapIndex(), 0);
    EXPECT_EQ(dialog.coverStart(), may.addDays(10));
    const std::optional<DirectResourceAllocation> chosen = dialog.result();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->row.project().id, QStringLiteral("Gapped"));
    // Replacing is the mode when the user has not touched the choice.
    EXPECT_EQ(chosen->mode, SiteManagerAllocationMode::Replace);
}

// Start and end push each other along, and a change of dates also changes who can cover. The
// dialog is used alone, with leave given directly as input.
TEST(AnnualLeavePeriodDialogAlone, datesPickedInEitherOrderStayOrderedAndACoverTakingLeaveIsNotOffered) {
    const QDate june(2026, 6, 1);
    // The leave handed in is Cy's, from 11 to 13 June in the same role. No projects are given, so
    // cover stays optional and the dialog can finish without it.
    AnnualLeaveInputs inputs{QStringLiteral("Ann"), ResourceRole::ProjectManager, {}, {"Ann", "Bob", "Cy"},
                             {{QStringLiteral("projectManager"), QStringLiteral("Cy"), june.addDays(10), june.addDays(12), std::nullopt}}};
    QList<QDate> answers;
    AnnualLeavePeriodDialog dialog(inputs, ResourceLeavePeriod{QStringLiteral("projectManager"), QStringLiteral("Ann"), june, june.addDays(2),
                                                               QStringLiteral("Cy")},
                                   scriptedPick(&answers));
    dialog.show();
    // Ann's own leave, 1 to 3 June, does not touch Cy's, so Cy may cover. Ann herself is left out
    // of the list.
    EXPECT_EQ(dialog.coverNames(), (QStringList{"Bob", "Cy"}));
    EXPECT_EQ(dialog.cover(), std::optional<QString>(QStringLiteral("Cy")));
    // 12 June is later than the end on 3 June and falls inside Cy's leave, so this one pick tests
    // both the moved end and the lost cover.
    answers = {june.addDays(11)};
    QTest::mouseClick(dialog.fromButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog.start() == june.addDays(11); }));
    EXPECT_EQ(dialog.end(), june.addDays(11)) << "the end moves up to a later start";
    EXPECT_EQ(dialog.coverNames(), QStringList{"Bob"}) << "Cy is away then";
    EXPECT_FALSE(dialog.cover());
    // 6 June is earlier than the start, now 12 June, so this time the start has to give way.
    answers = {june.addDays(5)};
    QTest::mouseClick(dialog.toButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog.end() == june.addDays(5); }));
    EXPECT_EQ(dialog.start(), june.addDays(5)) << "the start moves down to an earlier end";
    const std::optional<ResourceLeavePeriod> period = dialog.result();
    ASSERT_TRUE(period);
    // The result is a single day, 6 June. Cy would be free again then, but a cover that was
    // cleared is not put back by itself.
    EXPECT_EQ(*period, (ResourceLeavePeriod{QStringLiteral("projectManager"), QStringLiteral("Ann"), june.addDays(5), june.addDays(5), std::nullopt}));
}

// Follows required cover from the first click to the stored row. The period dialog hands its
// result to the plan dialog's list, and the plan's own save button is what leads to the message
// and the stored leave.
TEST_F(ResourcePlanActions, leaveOverAProjectNeedsACoverWhoIsFreeAndAChangedDateClearsIt) {
    person(QStringLiteral("Bea Lane"), Json{{"access_role", "site_manager"}});
    person(QStringLiteral("Ann Ward"), Json{{"access_role", "site_manager"}});
    person(QStringLiteral("Carl Dean"), Json{{"access_role", "site_manager"}});
    person(QStringLiteral("Kim Cole"), Json{{"access_role", "site_manager"}});
    project(QStringLiteral("Canal Wharf"), -14, 60, Json{{"site_manager_name", "Bea Lane"}});
    // Both are away from day -7 to day 20, which includes today and the later end of Bea's leave.
    // They differ in role: Carl's leave is as a site manager, Kim's as a project manager, so just
    // Carl drops out of the covers.
    for (const auto& [name, role] : {std::pair{"Carl Dean", "siteManager"}, std::pair{"Kim Cole", "projectManager"}}) {
        device.fixture.insert(QStringLiteral("workspace_resource_leave"),
                              Json{{"workspace_id", device.workspaceId.toStdString()}, {"role_key", role}, {"person_name", name},
                                   {"start_date", isoDay(-7)}, {"end_date", isoDay(20)}});
    }
    open();
    press(QStringLiteral("Bea Lane"), true);
    AnnualLeavePlanDialog* plan = nullptr;
    ASSERT_TRUE(waitFor([&] { return (plan = shown<AnnualLeavePlanDialog>()) != nullptr; }));
    EXPECT_EQ(plan->windowTitle(), QStringLiteral("Annual leave — Bea Lane"));
    ASSERT_NE(plan->emptyText(), nullptr);
    EXPECT_EQ(plan->emptyText()->text(), QStringLiteral("No annual leave recorded."));
    QTest::mouseClick(plan->addButton(), Qt::LeftButton);
    AnnualLeavePeriodDialog* period = nullptr;
    ASSERT_TRUE(waitFor([&] { return (period = shown<AnnualLeavePeriodDialog>()) != nullptr; }));
    EXPECT_EQ(period->windowTitle(), QStringLiteral("Add annual leave"));
    EXPECT_EQ(period->findChild<QLabel*>(QStringLiteral("leave-period-person"))->text(), QStringLiteral("Bea Lane • Site Managers"));
    // New leave starts out as one day, today.
    EXPECT_EQ(period->start(), kActionsToday);
    EXPECT_EQ(period->end(), kActionsToday);
    EXPECT_EQ(period->statusBox()->text(), QStringLiteral("1 allocated project is affected: Canal Wharf. Select cover before saving."));
    EXPECT_EQ(period->statusBox()->property("tint").toString(), QStringLiteral("#ffef4444"));
    EXPECT_EQ(period->coverLabel()->text(), QStringLiteral("Cover person (required)"));
    EXPECT_EQ(period->coverNames(), (QStringList{"Ann Ward", "Kim Cole"})) << "Carl is away in this role; Kim only in another";
    EXPECT_FALSE(period->noCoverText()->isVisible());
    // The leave touches a project and no cover is selected yet, so it cannot be confirmed.
    EXPECT_FALSE(period->confirmButton()->isEnabled());
    period->coverBox()->setCurrentIndex(0);
    EXPECT_EQ(period->cover(), std::optional<QString>(QStringLiteral("Ann Ward")));
    EXPECT_TRUE(period->confirmButton()->isEnabled());
    corvane::testing::saveScreenshot(period, QStringLiteral("resource-annual-leave-period"));
    // A changed end clears the cover. The end is counted from today, not from the week's Monday,
    // so it falls after the start on every day of the week.
    const QDate leaveEnd = kActionsToday.addDays(4);
    // Has to be queued before the click, as the picker answers from whatever the queue holds when
    // it is asked.
    pickedDates = {leaveEnd};
    QTest::mouseClick(period->toButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return period->end() == leaveEnd; }));
    EXPECT_FALSE(period->cover());
    // Index -1 is an empty selection, so no name is left showing as if it were still chosen.
    EXPECT_EQ(period->coverBox()->currentIndex(), -1);
    EXPECT_FALSE(period->confirmButton()->isEnabled());
    // Leave is not tied to a project's dates, so the picker gets a fixed wide range in place of a
    // project's span.
    EXPECT_TRUE(pickerCalls.last().startsWith(QStringLiteral("Choose leave end date|2000-01-01|2100-01-01")));
    // Ann has no leave herself and is still first in the list for the longer period. Choosing her
    // again makes the leave valid.
    period->coverBox()->setCurrentIndex(0);
    QTest::mouseClick(period->confirmButton(), Qt::LeftButton);
    // Both parts are awaited: the period dialog has closed, and its result has become an entry in
    // the plan's list.
    ASSERT_TRUE(waitFor([&] { return shown<AnnualLeavePeriodDialog>() == nullptr && plan->items().size() == 1; }));
    EXPECT_EQ(plan->items()[0]->findChild<QLabel*>(QStringLiteral("leave-cover"))->text(), QStringLiteral("Covered by Ann Ward"));
    // The entry can exist before it is shown, and the screenshot should contain it.
    ASSERT_TRUE(waitFor([&] { return plan->items()[0]->isVisible(); }));
    corvane::testing::saveScreenshot(plan, QStringLiteral("resource-annual-leave-plan"));
    QTest::mouseClick(plan->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snack() == QStringLiteral("Annual leave and cover updated for Bea Lane."); }, 15000))
        << snack().toStdString();
    EXPECT_EQ(storedLeave(QStringLiteral("Bea Lane")),
              QStringList{QString::fromStdString("siteManager|" + calendar::isoDate(kActionsToday).toStdString() + "|" +
                                                  calendar::isoDate(leaveEnd).toStdString() + "|Ann Ward")});
    // Today falls in week 0, where Bea is on leave and still has Canal Wharf: the project stays
    // hers while Ann covers.
    ASSERT_TRUE(waitFor([&] { return label(QStringLiteral("Bea Lane"), 0) == QStringLiteral("AL·1"); }, 15000))
        << label(QStringLiteral("Bea Lane"), 0).toStdString();
}

// Works on a list of several periods with no project in the workspace. Adding, editing and
// removing are done in the dialog first, and the table is checked after each save.
TEST_F(ResourcePlanActions, leaveWithoutProjectsNeedsNoCoverTheListStaysSortedAndRemovingTheOnlyPeriodDeletesIt) {
    person(QStringLiteral("Ann Ward"), Json{{"access_role", "site_manager"}});
    person(QStringLiteral("Bea Lane"), Json{{"access_role", "site_manager"}});
    device.fixture.insert(QStringLiteral("workspace_resource_leave"),
                          Json{{"workspace_id", device.workspaceId.toStdString()}, {"role_key", "siteManager"}, {"person_name", "Ann Ward"},
                               {"start_date", isoDay(30)}, {"end_date", isoDay(32)}, {"cover_person_name", "Bea Lane"}});
    open();
    // open() does not wait for leave, and the dialog has to start with the stored period in it.
    ASSERT_TRUE(waitFor([&] { return !page->controller().leave().isEmpty(); }));
    press(QStringLiteral("Ann Ward"), true);
    AnnualLeavePlanDialog* plan = nullptr;
    ASSERT_TRUE(waitFor([&] { return (plan = shown<AnnualLeavePlanDialog>()) != nullptr; }));
    ASSERT_EQ(plan->items().size(), 1);
    EXPECT_EQ(plan->items()[0]->findChild<QLabel*>(QStringLiteral("leave-cover"))->text(), QStringLiteral("Covered by Bea Lane"));
    // Looks the entry up on each call, because adding and editing change the list and its order.
    // `plan` is captured by reference and so follows the pointer.
    const auto range = [&](int item) { return plan->items()[item]->findChild<QLabel*>(QStringLiteral("leave-range"))->text(); };
    const auto dated = [](QDate from, QDate to) {
        return from.toString(QStringLiteral("dd MMM yyyy")) + QStringLiteral(" – ") + to.toString(QStringLiteral("dd MMM yyyy"));
    };

    // Leave from today with nobody's project in it: cover is optional.
    QTest::mouseClick(plan->addButton(), Qt::LeftButton);
    AnnualLeavePeriodDialog* period = nullptr;
    ASSERT_TRUE(waitFor([&] { return (period = shown<AnnualLeavePeriodDialog>()) != nullptr; }));
    // No project was seeded in this test, so cover is optional and the button is enabled with
    // nobody selected.
    EXPECT_EQ(period->statusBox()->text(), QStringLiteral("No allocated projects are affected. Cover is optional."));
    EXPECT_EQ(period->statusBox()->property("tint").toString(), QStringLiteral("#ff22c55e"));
    EXPECT_EQ(period->coverLabel()->text(), QStringLiteral("Cover person (optional)"));
    EXPECT_TRUE(period->confirmButton()->isEnabled());
    QTest::mouseClick(period->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown<AnnualLeavePeriodDialog>() == nullptr && plan->items().size() == 2; }));
    // Today is day 6 at the latest and the stored period starts on day 30, so the new entry comes
    // first although it was added last.
    EXPECT_EQ(range(0), dated(kActionsToday, kActionsToday)) << "sorted by start";
    EXPECT_EQ(plan->items()[0]->findChild<QLabel*>(QStringLiteral("leave-cover"))->text(), QStringLiteral("No project cover required"));

    // Editing the later period to start earlier moves it first; the picked date clears its cover.
    QToolButton* edit = plan->items()[1]->findChild<QToolButton*>(QStringLiteral("leave-edit"));
    // Entry 1 is the stored period, day 30 to day 32, which moved down when today's was added.
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Edit leave and cover"));
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return (period = shown<AnnualLeavePeriodDialog>()) != nullptr; }));
    EXPECT_EQ(period->windowTitle(), QStringLiteral("Edit annual leave"));
    EXPECT_EQ(period->cover(), std::optional<QString>(QStringLiteral("Bea Lane")));
    // A start on day -7 is before the end on day 32, so the end stays put and the period grows to
    // cover today's entry as well.
    pickedDates = {onDay(-7)};
    QTest::mouseClick(period->fromButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return period->start() == onDay(-7); }));
    EXPECT_EQ(period->end(), onDay(32));
    // Changing a date clears the cover even when it is optional. The period can still be confirmed
    // without one.
    EXPECT_FALSE(period->cover());
    QTest::mouseClick(period->confirmButton(), Qt::LeftButton);
    // Editing leaves the number of entries at two, so the count cannot show that the change
    // arrived. The new range in first place does.
    ASSERT_TRUE(waitFor([&] { return shown<AnnualLeavePeriodDialog>() == nullptr && range(0) == dated(onDay(-7), onDay(32)); }));
    // Removing takes a period out at once.
    QTest::mouseClick(plan->items()[1]->findChild<QToolButton*>(QStringLiteral("leave-remove")), Qt::LeftButton);
    // Entry 1 is now today's single day. It lies inside the edited period, and the list kept both
    // until this one was removed. No wait is needed, as the removal takes effect within the click.
    ASSERT_EQ(plan->items().size(), 1);
    QTest::mouseClick(plan->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snack() == QStringLiteral("Annual leave and cover updated for Ann Ward."); }, 15000))
        << snack().toStdString();
    EXPECT_EQ(storedLeave(QStringLiteral("Ann Ward")), QStringList{QString::fromStdString("siteManager|" + isoDay(-7) + "|" + isoDay(32) + "|-")});

    // Removing the only period and saving deletes the person's leave in the role.
    ASSERT_TRUE(waitFor([&] { return page->controller().leave().size() == 1 && page->controller().leave()[0].startDate == onDay(-7); },
                        15000));
    // The wait above is for the controller's leave to show the saved start. Opened earlier, the
    // dialog would be filled from the old period.
    press(QStringLiteral("Ann Ward"), true);
    // Asks for one entry as well as a visible dialog, so the click below has something to remove.
    ASSERT_TRUE(waitFor([&] { return (plan = shown<AnnualLeavePlanDialog>()) != nullptr && plan->items().size() == 1; }));
    QTest::mouseClick(plan->items()[0]->findChild<QToolButton*>(QStringLiteral("leave-remove")), Qt::LeftButton);
    ASSERT_NE(plan->emptyText(), nullptr);
    QTest::mouseClick(plan->saveButton(), Qt::LeftButton);
    // An emptied list is reported with its own message, not as an update.
    ASSERT_TRUE(waitFor([&] { return snack() == QStringLiteral("Annual leave removed for Ann Ward."); }, 15000)) << snack().toStdString();
    EXPECT_TRUE(storedLeave(QStringLiteral("Ann Ward")).isEmpty());
}

// One preview object serves both halves: first held open, so that the busy state can be seen, then
// set to fail, to see that the page reports it and becomes usable again.
TEST_F(ResourcePlanActions, theResourcePdfOpensThePreviewAndAFailureIsReported) {
    person(QStringLiteral("Bea Lane"), Json{{"access_role", "site_manager"}});
    person(QStringLiteral("Ann Ward"), Json{{"access_role", "site_manager"}});
    project(QStringLiteral("Canal Wharf"), -14, 60, Json{{"site_manager_name", "Bea Lane"}});
    device.fixture.insert(QStringLiteral("workspace_resource_leave"),
                          Json{{"workspace_id", device.workspaceId.toStdString()}, {"role_key", "siteManager"}, {"person_name", "Bea Lane"},
                               {"start_date", isoDay(7)}, {"end_date", isoDay(9)}, {"cover_person_name", "Ann Ward"}});
    auto preview = std::make_shared<HeldPreview>();
    preview->hold = true;
    // Set before the page opens and kept until the end of the test, so both clicks on the button
    // reach the held preview.
    PdfOutputPreviewScope scope{preview};
    open();
    ASSERT_EQ(page->pdfButton()->text(), QStringLiteral("Resource PDF"));
    QTest::mouseClick(page->pdfButton(), Qt::LeftButton);
    // The document is built by now and the preview is waiting, which keeps the page busy for the
    // two checks that follow.
    ASSERT_TRUE(waitFor([&] { return preview->shown.size() == 1; }, 20000));
    EXPECT_EQ(page->pdfButton()->text(), QStringLiteral("Building PDF..."));
    EXPECT_FALSE(page->pdfButton()->isEnabled());
    // Lets the preview close. The button stays busy until then, not just until the document is
    // built.
    preview->release.setValue();
    ASSERT_TRUE(waitFor([&] { return page->pdfButton()->isEnabled(); }, 15000));
    EXPECT_EQ(page->pdfButton()->text(), QStringLiteral("Resource PDF"));
    // Runs of spaces and line breaks in the extracted text become single spaces, so that a phrase
    // is found even if the layout splits it.
    const QString text = corvane::testing::popplerOutput(QStringLiteral("pdftotext"), {}, preview->shown[0]).simplified();
    for (const QString& expected : {QStringLiteral("Weekly Resource Plan - Site Managers"), QStringLiteral("Ann Ward"), QStringLiteral("Bea Lane"),
                                    QStringLiteral("AL Cover: Ann Ward"), QStringLiteral("Page 1 of 1")}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }

    // `hold` is still set, but the preview looks at `failure` first and throws without waiting.
    preview->failure = true;
    QTest::mouseClick(page->pdfButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return snack().startsWith(QStringLiteral("Resource Plan PDF could not open. ")); }, 20000))
        << snack().toStdString();
    // The page puts the exception's own text after its fixed opening, so the user sees why the
    // preview failed.
    EXPECT_EQ(snack(), QStringLiteral("Resource Plan PDF could not open. The preview window failed"));
    EXPECT_TRUE(page->pdfButton()->isEnabled()) << "the flag is cleared after a failure too";
}

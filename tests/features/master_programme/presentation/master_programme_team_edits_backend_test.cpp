// The delivery team edited from the master programme on the local backend, as a user does it:
// a tap on the row's team chip, a choice in the dialog (scripted here; the dialogs have their own
// test), then the project's names, its access grants and their audit rows as stored.
#include "features/master_programme/presentation/master_programme_page.h"
#include "features/master_programme/presentation/master_programme_table.h"

#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/time/calendar.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/master_programme/data/master_programme_access.h"
#include "features/programme/data/programme_device.h"
#include "features/team_sheet/data/resource_leave_storage.h"
#include "features/master_programme/data/company_staff_members_provider.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/master_programme/data/site_manager_cover_storage.h"
#include "features/master_programme/data/trial_manager_allocation_storage.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;
using corvane::testing::awaitDone;
using corvane::testing::waitFor;
using permissions::WorkspaceMember;

#include "support/qstring_printer.h"

namespace {
namespace CORVANE_UNIT_ID {

// A navigator that leads nowhere: it ignores every route and always reports the master programme
// as the current location, so the page can run without the rest of the application.
class NoRoutes final : public PageNavigator {
public:
    void go(const QString&, std::any) override {}
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return QStringLiteral("/master-programme"); }
};

// Dates are counted from the current day, because the code under test picks the period that covers
// today; fixed dates would stop fitting.
QDate dayFromToday(int offset) {
    return calendar::addDays(QDate::currentDate(), offset);
}

// Each test first stores a project, people and grants, then calls open() to sign in and show the
// page, sets what the scripted dialogs shall answer, and taps a chip. The checks read the rows
// back from the database, not from the page. The order matters: grant() uses the ids left behind
// by project() and person().
class MasterProgrammeTeamEdits : public ::testing::Test {
protected:
    // Reloads the edits started must end before the next test signs another client in.
    void TearDown() override {
        // The container is null when a test ended before open() was reached.
        if (container) {
            // Only sources still alive: reading a dropped one would start it again.
            const auto idle = [&](const auto& provider) { return !container->exists(provider) || !container->read(provider).isBusy(); };
            // The wait is limited to 15 seconds and its result is not checked, so a source that
            // stays busy delays the end of a test but does not fail it.
            waitFor([&] { return idle(corvane::master_programme::companyMasterProgrammeProvider) && idle(corvane::master_programme::companyStaffMembersProvider) &&
                                 idle(companyResourceLeaveProvider); },
                    15000);
        }
        // The page was built on the container by reference, so it goes first, while the container
        // still exists.
        page.reset();
    }
    void SetUp() override {
        // The owner's member id is created with the device, so it is looked up here; the audit
        // rows and grants are compared with it.
        ownerMemberId = device.fixture.sqlValue(
            QStringLiteral("SELECT id FROM public.workspace_members WHERE user_id = $1::uuid"), {device.owner.id});
    }

    QString project(const Json& team) {
        // The project runs from 30 days ago to 60 days ahead, so today always falls inside it.
        Json columns{{"status", "Active"},
                     {"project_start_date", calendar::isoDate(dayFromToday(-30)).toStdString()},
                     {"forecast_handover_date", calendar::isoDate(dayFromToday(60)).toStdString()}};
        // The test's columns are written last and replace a default of the same name.
        for (auto it = team.begin(); it != team.end(); ++it) columns[it.key()] = it.value();
        projectId = device.fixture.createProject(device.workspaceId, QStringLiteral("Canal Wharf"), columns);
        return projectId;
    }
    // A member of the company named `fullName`; returns its member id.
    QString person(const QString& fullName, const Json& columns) {
        const corvane::testing::TestUser user = device.fixture.createUser(QStringLiteral("staff"), fullName);
        const QString id = device.fixture.addMember(device.workspaceId, user, columns);
        // A grant row needs both the member id and the user id. Callers hold only the member id,
        // so the matching user id is kept here.
        userIds.insert(id, user.id);
        return id;
    }
    // Writes the row directly, past the page and the audit trail, so the audits a test reads come
    // from the edit alone. The project and the member must have been created first, as their ids
    // are looked up here.
    void grant(const QString& memberId, const char* scope, const char* role) {
        device.fixture.insert(QStringLiteral("project_assignments"),
                              Json{{"project_id", projectId.toStdString()}, {"workspace_id", device.workspaceId.toStdString()},
                                   {"member_id", memberId.toStdString()}, {"user_id", userIds.value(memberId).toStdString()},
                                   {"assignment_scope", scope}, {"assignment_role", role}});
    }
    Json grantOf(const QString& memberId) const {
        // The extra column turns the revocation time into a plain true or false, so tests need not
        // compare times.
        const Json rows = device.fixture.sql(
            QStringLiteral("SELECT *, revoked_at IS NOT NULL AS revoked FROM public.project_assignments "
                           "WHERE project_id = $1::uuid AND member_id = $2::uuid"),
            {projectId, memberId});
        // A member without a grant on the project gives a null value. Only the first row is
        // returned; use grantCount() to notice extra rows.
        return rows.empty() ? Json() : rows[0];
    }
    // Revoked rows are counted too. An unchanged number therefore shows that nothing was created
    // and that revoking did not delete the row.
    int grantCount() const {
        return device.fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.project_assignments WHERE project_id = $1::uuid"),
                                       {projectId})
            .toInt();
    }
    // action|scope|member|notes, oldest first.
    QStringList audits() const {
        QStringList lines;
        for (const Json& row : device.fixture.sql(
                 QStringLiteral("SELECT action, assignment_scope, coalesce(member_id::text, '') AS member, notes, "
                                "changed_by_member_id::text AS actor FROM public.project_assignment_audit "
                                "WHERE project_id = $1::uuid ORDER BY created_at, id"),
                 {projectId})) {
            // Checked for each row on every call, so a test that reads the audits must have made
            // its edits as the owner.
            EXPECT_EQ(row["actor"], ownerMemberId.toStdString()) << "the actor comes from the token";
            lines << QString::fromStdString(row["action"].get<std::string>() + "|" + row["assignment_scope"].get<std::string>() +
                                            "|" + row["member"].get<std::string>() + "|" + row["notes"].get<std::string>());
        }
        return lines;
    }
    QString projectColumn(const char* column) const {
        // A column name cannot be bound as a parameter, so it is put into the statement itself;
        // pass only fixed names. A null column reads as an empty text.
        return device.fixture.sqlValue(QStringLiteral("SELECT coalesce(%1, '') FROM public.projects WHERE id = $1::uuid")
                                           .arg(QString::fromUtf8(column)),
                                       {projectId});
    }

    corvane::master_programme::MasterProgrammePageController::Dialogs dialogs() {
        // Starts from the page's standard dialogs and replaces only the three that these tests
        // open.
        corvane::master_programme::MasterProgrammePageController::Dialogs scripted = corvane::master_programme::MasterProgrammePageController::standardDialogs(*container);
        scripted.allocatedManager = [this](QWidget*, QString, std::optional<QString>,
                                           QList<WorkspaceMember> members) -> QCoro::Task<std::optional<WorkspaceMember>> {
            // The list is recorded before a choice is made, so a test can check what was offered
            // even when nothing is chosen.
            offeredManagers = members;
            for (const WorkspaceMember& member : members) {
                if (member.displayName() == chooseName) {
                    co_return member;
                }
            }
            // A name that is not on offer ends like a cancelled dialog, and the page then writes
            // nothing.
            co_return std::nullopt;
        };
        scripted.staff = [this](QWidget*, QString, corvane::master_programme::ProjectStaffRole, std::optional<QString> current,
                                QList<corvane::master_programme::StaffCandidate> candidates) -> QCoro::Task<std::optional<StaffCandidate>> {
            offeredCandidates = candidates;
            // The name the page regards as current, kept as it was passed in, so its spelling can
            // be checked.
            shownCurrent = current;
            for (const corvane::master_programme::StaffCandidate& candidate : candidates) {
                if (candidate.name == chooseName) {
                    co_return candidate;
                }
            }
            co_return std::nullopt;
        };
        scripted.siteManagerCover = [this](QWidget*, corvane::master_programme::SiteManagerCoverPlanInputs inputs)
            -> QCoro::Task<std::optional<QList<SiteManagerCoverPeriod>>> {
            coverInputs = inputs;
            // The plan comes back exactly as the test set it, in the test's order; putting it in
            // order is left to the page. While it is unset, the answer is that of a cancelled
            // dialog.
            co_return coverToSave;
        };
        return scripted;
    }

    void open(const corvane::testing::TestUser& user) {
        container = std::make_unique<ProviderContainer>();
        // Signing in and the overrides come before the page is built, since the page starts
        // loading with whatever user and workspace it finds.
        device.signIn(user);
        container->overrideWith(auth::supabaseProvider, [](Ref) { return &backend::supabase(); });
        container->overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(user.id));
        container->overrideWithValue(workspaces::activeWorkspaceProvider,
                                     std::optional<workspaces::Workspace>(workspaces::Workspace{.id = device.workspaceId, .name = "Acme Build"}));
        page = std::make_unique<corvane::master_programme::MasterProgrammePage>(*container, &routes, dialogs());
        page->resize(1280, 720);
        page->show();
        // Rows alone are not enough: the right to edit may arrive later, and a tap made before
        // that would not open a dialog. A failure here returns only from open(), not from the
        // test.
        ASSERT_TRUE(waitFor([&] { return page->table() != nullptr && page->controller().canEdit(); })) << "rows never arrived";
        QApplication::processEvents();
    }
    void tap(const char* prefix) {
        const QString key = QString::fromUtf8(prefix) + projectId;
        // The chip is an area inside the table and not a widget of its own. The table gives the
        // rectangle for a key made of the prefix and the project id, and the click goes to its
        // centre.
        const std::optional<QRectF> rect = page->table()->elementRect(key);
        ASSERT_TRUE(rect) << key.toStdString();
        QTest::mouseClick(page->table(), Qt::LeftButton, {}, rect->center().toPoint());
    }
    QString snack() const {
        const QList<QLabel*> texts = page->window()->findChildren<QLabel*>(QStringLiteral("snackBarText"));
        // An earlier message may still be on screen, so the last label found is the one that
        // counts.
        return texts.isEmpty() ? QString() : texts.last()->text();
    }
    bool snackSays(const QString& text) const {
        // Saving takes several calls to the backend before the message appears, hence the long
        // limit.
        return waitFor([&] { return snack() == text; }, 15000);
    }

    // Sets the time zone for the whole test. As the first member it is built before the device and
    // released last.
    corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::ProgrammeDevice device;
    QString ownerMemberId;
    QString projectId;
    QMap<QString, QString> userIds;
    // Declared ahead of the page, as is the navigator below: members are destroyed in reverse
    // order, so the page goes before the things it points to.
    std::unique_ptr<ProviderContainer> container;
    NoRoutes routes;
    std::unique_ptr<corvane::master_programme::MasterProgrammePage> page;
    QString chooseName;
    QList<WorkspaceMember> offeredManagers;
    QList<corvane::master_programme::StaffCandidate> offeredCandidates;
    std::optional<QString> shownCurrent;
    std::optional<corvane::master_programme::SiteManagerCoverPlanInputs> coverInputs;
    std::optional<QList<SiteManagerCoverPeriod>> coverToSave;
};

// Choosing TBC ends the management by both the primary and the shared manager, while their rows
// stay in the table as revoked.
TEST_F(MasterProgrammeTeamEdits, tbcRevokesThePrimaryAndSharedManagersAndCreatesNothing) {
    project(Json::object());
    const QString sally = person(QStringLiteral("Sally Senior"), Json{{"access_role", "senior_manager"}});
    const QString mark = person(QStringLiteral("Mark Shared"), Json{{"access_role", "account_manager"}});
    grant(sally, "primary_manager", "senior_manager");
    grant(mark, "shared_manager", "account_manager");
    open(device.owner);
    chooseName = QStringLiteral("TBC");
    tap("master-am-");
    ASSERT_TRUE(snackSays(QStringLiteral("Account Manager is now TBC for Canal Wharf. No dashboard access has been assigned.")))
        << snack().toStdString();
    // Fatal, because the next line takes the first entry.
    ASSERT_FALSE(offeredManagers.isEmpty());
    EXPECT_EQ(offeredManagers.first().id, kTbcSeniorManagerId) << "TBC heads the list";
    EXPECT_TRUE(grantOf(sally)["revoked"].get<bool>());
    EXPECT_TRUE(grantOf(mark)["revoked"].get<bool>());
    EXPECT_EQ(grantCount(), 2) << "no assignment is created";
    const QString note = QStringLiteral("Account Manager marked TBC from the Master Programme.");
    // In the order the grants are listed: newest first.
    EXPECT_EQ(audits(), (QStringList{"revoked|shared_manager|" + mark + "|" + note, "revoked|primary_manager|" + sally + "|" + note}));
    // No grant can stand for TBC, so the choice is kept as a provisional entry under the project's
    // id.
    EXPECT_EQ(loadTrialManagerAllocations(device.workspaceId).value(projectId), QStringLiteral("TBC"));
}

// Three people, three outcomes. Sally already holds a site manager's grant and is raised to
// primary manager. Quinn was primary but is also named as the project's Quantity Surveyor, so the
// grant is reduced to that role. Mark has no other role on the project and loses his.
TEST_F(MasterProgrammeTeamEdits, aMemberTakesOverInPlaceWhileFormerManagersKeepTheirRoleOrLoseTheGrant) {
    project(Json{{"quantity_surveyor_name", "Quinn Hale"}});
    const QString sally = person(QStringLiteral("Sally Senior"), Json{{"access_role", "senior_manager"}});
    const QString quinn = person(QStringLiteral("Quinn Hale"), Json{{"access_role", "contracts_manager"}});
    const QString mark = person(QStringLiteral("Mark Shared"), Json{{"access_role", "account_manager"}});
    grant(sally, "assigned_user", "site_manager");
    grant(quinn, "primary_manager", "contracts_manager");
    grant(mark, "shared_manager", "account_manager");
    // A provisional TBC is stored before the page opens, so the test can show that a real
    // allocation removes it.
    awaitDone(saveTrialManagerAllocation(QStringLiteral("TBC"), projectId, device.workspaceId));
    // The row id is remembered before the edit. Finding it unchanged afterwards proves an update,
    // not a new row beside a revoked one.
    const QString sallyRow = QString::fromStdString(grantOf(sally)["id"].get<std::string>());
    open(device.owner);
    chooseName = QStringLiteral("Sally Senior");
    tap("master-am-");
    ASSERT_TRUE(snackSays(QStringLiteral("Sally Senior now manages Canal Wharf. It will appear on their dashboard.")))
        << snack().toStdString();

    const Json primary = grantOf(sally);
    EXPECT_EQ(QString::fromStdString(primary["id"].get<std::string>()), sallyRow) << "upgraded in place";
    EXPECT_EQ(primary["assignment_scope"], "primary_manager");
    EXPECT_EQ(primary["assignment_role"], "senior_manager");
    EXPECT_EQ(primary["can_assign_users"], true);
    EXPECT_EQ(primary["assigned_by_member_id"], ownerMemberId.toStdString());
    // The grant is changed and not revoked: the scope drops from primary manager to assigned user,
    // and the role from contracts manager to qs, while the commercial view that the role needs is
    // on.
    const Json retained = grantOf(quinn);
    EXPECT_FALSE(retained["revoked"].get<bool>());
    EXPECT_EQ(retained["assignment_scope"], "assigned_user");
    EXPECT_EQ(retained["assignment_role"], "qs");
    EXPECT_EQ(retained["can_view_commercial"], true);
    EXPECT_EQ(retained["notes"], "Primary management transferred; retained project-role access.");
    EXPECT_TRUE(grantOf(mark)["revoked"].get<bool>());
    // Three grants before and three after, so the takeover added no row.
    EXPECT_EQ(grantCount(), 3);
    // The new manager is secured first and the former ones are dealt with afterwards. Mark's entry
    // reads "transferred" although his grant ends up revoked.
    EXPECT_EQ(audits(), (QStringList{"updated|primary_manager|" + sally + "|Primary manager allocated from the Master Programme.",
                                     "transferred|shared_manager|" + mark + "|Replaced from the Master Programme.",
                                     "updated|assigned_user|" + quinn + "|Management transferred but Quantity Surveyor access retained."}));
    EXPECT_FALSE(loadTrialManagerAllocations(device.workspaceId).contains(projectId)) << "the provisional entry is cleared";
}

TEST_F(MasterProgrammeTeamEdits, aManagerIsNeverOfferedCompanyAdmins) {
    project(Json{{"project_manager_name", "pat moss"}});
    // Ada and Adrian have the same access roles as Sally and Pat and would be offered by role
    // alone. Only their company role sets them apart.
    person(QStringLiteral("Ada Admin"), Json{{"company_role", "company_admin"}, {"access_role", "senior_manager"}});
    person(QStringLiteral("Sally Senior"), Json{{"access_role", "senior_manager"}});
    person(QStringLiteral("Adrian Boss"), Json{{"company_role", "company_admin"}, {"access_role", "project_manager"}});
    person(QStringLiteral("Pat Moss"), Json{{"access_role", "project_manager"}});
    const corvane::testing::TestUser manager = device.fixture.createUser(QStringLiteral("manager"), QStringLiteral("Max Lord"));
    device.fixture.addMember(device.workspaceId, manager, Json{{"company_role", "manager"}});
    // Signed in as a company manager instead of the owner, since the shorter lists are what such a
    // user gets.
    open(manager);
    tap("master-am-");
    // The dialog is opened by the tap in its own time, so the recorded list is waited for.
    ASSERT_TRUE(waitFor([&] { return !offeredManagers.isEmpty(); }));
    QStringList names;
    for (const WorkspaceMember& member : offeredManagers) names << member.displayName();
    // Pat is missing here because a project manager's access role does not qualify for this list;
    // in the second list it is Sally who is missing.
    EXPECT_EQ(names, (QStringList{"TBC", "Sally Senior"}));
    tap("master-pm-");
    ASSERT_TRUE(waitFor([&] { return !offeredCandidates.isEmpty(); }));
    names.clear();
    for (const StaffCandidate& candidate : offeredCandidates) names << candidate.name;
    EXPECT_EQ(names, (QStringList{"TBC", "Pat Moss"}));
    // The name goes to the dialog as the project stores it, in lower case; matching it to Pat Moss
    // is left to the dialog.
    EXPECT_EQ(shownCurrent, QStringLiteral("pat moss"));
    EXPECT_EQ(grantCount(), 0) << "nothing chosen, nothing written";
}

TEST_F(MasterProgrammeTeamEdits, aProgrammeFlagAloneSeesTheRefusalOfTheGrant) {
    project(Json::object());
    person(QStringLiteral("Sally Senior"), Json{{"access_role", "senior_manager"}});
    const corvane::testing::TestUser planner = device.fixture.createUser(QStringLiteral("planner-flag"), QStringLiteral("Flo Plan"));
    // An ordinary user with the programme flag is allowed to edit on the page, which open()
    // confirms, but not to hand out grants. So the tap works and the refusal comes only on saving.
    device.fixture.addMember(device.workspaceId, planner, Json{{"company_role", "user"}, {"can_manage_programme", true}});
    open(planner);
    chooseName = QStringLiteral("Sally Senior");
    tap("master-am-");
    // Only the start of the message is fixed; the rest is the reason given for the refusal.
    ASSERT_TRUE(waitFor([&] { return snack().startsWith(QStringLiteral("Allocated Account Manager could not be updated. ")); }, 15000))
        << snack().toStdString();
    EXPECT_GT(snack().size(), QStringLiteral("Allocated Account Manager could not be updated. ").size()) << "the refusal follows";
    // The refused edit must not leave a grant behind.
    EXPECT_EQ(grantCount(), 0);
}

TEST_F(MasterProgrammeTeamEdits, aNewProjectManagerWhoIsAlsoSiteManagerLeavesTheSiteManagersGrant) {
    // Sam is named in both roles. Replacing him as project manager must not take away the access
    // he still needs as site manager.
    project(Json{{"project_manager_name", "Sam Site"}, {"site_manager_name", "Sam Site"}, {"project_manager_phone", "0100"},
                 {"project_manager_email", "old@example.test"}});
    const QString sam = person(QStringLiteral("Sam Site"), Json{{"access_role", "project_manager"}});
    const QString pat = person(QStringLiteral("Pat Moss"), Json{{"access_role", "project_manager"}, {"contact_phone", "0777"}});
    grant(sam, "assigned_user", "project_manager");
    open(device.owner);
    chooseName = QStringLiteral("Pat Moss");
    tap("master-pm-");
    ASSERT_TRUE(snackSays(QStringLiteral("Pat Moss is now the Project Manager for Canal Wharf. Project details and future PDFs "
                                         "will use this allocation.")))
        << snack().toStdString();
    EXPECT_EQ(projectColumn("project_manager_name"), QStringLiteral("Pat Moss"));
    // The contact details change along with the name: the old 0100 gives way to Pat's own 0777.
    EXPECT_EQ(projectColumn("project_manager_phone"), QStringLiteral("0777"));
    // The address is generated for each test user from the "staff" prefix given in person(), so
    // only its beginning can be checked.
    EXPECT_TRUE(projectColumn("project_manager_email").startsWith(QStringLiteral("staff"))) << "the member's invited e-mail";
    EXPECT_FALSE(grantOf(sam)["revoked"].get<bool>()) << "still the site manager";
    EXPECT_EQ(grantOf(pat)["assignment_role"], "project_manager");
    EXPECT_EQ(grantOf(pat)["notes"], "Project Manager allocated from the Master Programme.");
    // One entry only: Sam's untouched grant leaves no trace in the audit.
    EXPECT_EQ(audits(), QStringList{"created|assigned_user|" + pat + "|Project Manager dashboard access added from the Master Programme."});
}

// Olive is named in no other role, so unlike a manager with a second role she loses her grant.
TEST_F(MasterProgrammeTeamEdits, theTbcProjectManagerGrantsNothingAndWithdrawsTheFormerGrant) {
    project(Json{{"project_manager_name", "Olive Brand"}});
    const QString olive = person(QStringLiteral("Olive Brand"), Json{{"access_role", "project_manager"}});
    grant(olive, "assigned_user", "project_manager");
    open(device.owner);
    chooseName = QStringLiteral("TBC");
    tap("master-pm-");
    ASSERT_TRUE(snackSays(QStringLiteral("TBC is now the Project Manager for Canal Wharf. Project details and future PDFs "
                                         "will use this allocation.")))
        << snack().toStdString();
    // All three columns are overwritten, so no old contact details stay beside a manager who is
    // not yet known.
    EXPECT_EQ(projectColumn("project_manager_name"), QStringLiteral("TBC"));
    EXPECT_EQ(projectColumn("project_manager_phone"), QStringLiteral("TBC"));
    EXPECT_EQ(projectColumn("project_manager_email"), QStringLiteral("TBC"));
    EXPECT_TRUE(grantOf(olive)["revoked"].get<bool>());
    // The one row is Olive's revoked grant; TBC did not get one.
    EXPECT_EQ(grantCount(), 1);
    EXPECT_EQ(audits(), QStringList{"revoked|assigned_user|" + olive + "|Project Manager changed from the Master Programme."});
}

TEST_F(MasterProgrammeTeamEdits, coverPlanSetsTodaysManagerGrantsEachAndOnlyTbcWithdrawsTheFormer) {
    project(Json{{"site_manager_name", "Bea Lane"}, {"site_manager_phone", "0200"}});
    const QString ann = person(QStringLiteral("Ann Ward"), Json{{"access_role", "site_manager"}, {"contact_phone", "0711"}});
    const QString bea = person(QStringLiteral("Bea Lane"), Json{{"access_role", "site_manager"}});
    grant(bea, "assigned_user", "site_manager");
    open(device.owner);
    // Ann's period runs from 5 days ago to 40 days ahead and covers today. Bea's ended 6 days ago,
    // the day before Ann's began.
    const SiteManagerCoverPeriod later{QStringLiteral("Ann Ward"), dayFromToday(-5), dayFromToday(40)};
    const SiteManagerCoverPeriod earlier{QStringLiteral("bea lane"), dayFromToday(-30), dayFromToday(-6)};
    // Handed over in the wrong order on purpose, to show that the page sorts before it stores.
    coverToSave = QList<SiteManagerCoverPeriod>{later, earlier};
    tap("master-sm-");
    ASSERT_TRUE(snackSays(QStringLiteral("2 Site Manager cover periods saved for Canal Wharf."))) << snack().toStdString();
    ASSERT_TRUE(coverInputs);
    // The page passes the manager as the project had it before the save.
    EXPECT_EQ(coverInputs->currentSiteManager, QStringLiteral("Bea Lane"));
    EXPECT_EQ(coverInputs->candidates.first().name, QStringLiteral("TBC"));
    const SiteManagerCoverByProject stored = awaitDone(loadSiteManagerCoverPeriods(device.workspaceId));
    EXPECT_EQ(stored.value(projectId), (QList<SiteManagerCoverPeriod>{earlier, later})) << "saved sorted by start";
    EXPECT_EQ(projectColumn("site_manager_name"), QStringLiteral("Ann Ward")) << "today's period";
    EXPECT_EQ(projectColumn("site_manager_phone"), QStringLiteral("0711"));
    // Ann had no grant, so one is created with the site manager's role, without the right to
    // manage delays.
    EXPECT_EQ(grantOf(ann)["assignment_role"], "site_manager");
    EXPECT_EQ(grantOf(ann)["can_manage_delays"], false);
    // Bea's period is spelled "bea lane" but still finds her member, so no second grant is made
    // for her.
    EXPECT_EQ(audits(), QStringList{"created|assigned_user|" + ann + "|Site Manager dashboard access added from the Master Programme."})
        << "Bea already holds a grant";

    // Only TBC left: TBC becomes the site manager and the former one (Ann) loses the grant.
    ASSERT_TRUE(waitFor([&] { return page->table() && page->table()->elementRect(QStringLiteral("master-sm-") + projectId) &&
                                     page->controller().shownRows()->first().project().siteManagerName == QStringLiteral("Ann Ward"); }));
    // A single period covering the whole project, so the message speaks of an updated allocation
    // and not of a number of periods.
    coverToSave = QList<SiteManagerCoverPeriod>{{QStringLiteral("TBC"), dayFromToday(-30), dayFromToday(60)}};
    tap("master-sm-");
    ASSERT_TRUE(snackSays(QStringLiteral("Site Manager allocation updated for Canal Wharf."))) << snack().toStdString();
    EXPECT_EQ(projectColumn("site_manager_name"), QStringLiteral("TBC"));
    EXPECT_TRUE(grantOf(ann)["revoked"].get<bool>());
    // Bea's grant outlives both edits: in the first she was still part of the plan, in the second
    // Ann was the manager being replaced.
    EXPECT_FALSE(grantOf(bea)["revoked"].get<bool>()) << "only the site manager as it was loses the grant";
    EXPECT_EQ(audits().last(), "revoked|assigned_user|" + ann + "|Site Manager changed from the Master Programme.");
}

} // namespace CORVANE_UNIT_ID
} // namespace

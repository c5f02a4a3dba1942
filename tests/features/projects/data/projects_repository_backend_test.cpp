/*
 * Runs the projects repository against the local backend and checks both what it returns and what
 * the database then holds. Calls go through a proxy that can count or refuse requests, while the
 * fixture reads and changes rows by direct SQL. The tests cover creating, listing, deleting,
 * status changes and edits, including retries and users without rights. The shared client acts as
 * one user at a time, so the order of callAs and the calls after it decides whose rights are
 * tested. Some results also combine the row with details kept on the device, so several tests
 * compare both places.
 */
#include "features/projects/data/projects_company.h"

#include "core/backend/backend_error.h"
#include "features/permissions/data/permissions_repository.h"
#include "features/projects/data/project_detail_overrides.h"
#include "support/wait_for.h"

#include <crypt.h>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

// Returns an optional so that it can be assigned to, and compared with, the optional date fields
// directly. Negative numbers give days in the past.
std::optional<DateTime> day(int daysFromNow) { return DateTime::fromDate(daysFromToday(daysFromNow)); }

// The action sees the running count: the proxy observes an exchange only once the backend has answered,
// which can be after the row the action waits on is already committed.
int countRequests(FaultProxy& proxy, std::function<bool(const FaultProxy::Request&)> match,
                  std::function<void(const int& counted)> action) {
    // The observer holds its own share of the counter, so the number does not depend on this
    // function's stack frame.
    auto counted = std::make_shared<int>(0);
    proxy.setObserver([counted, match](const FaultProxy::Exchange& exchange) {
        if (match(exchange.request)) {
            ++*counted;
        }
    });
    // Passes a reference to the live counter, not a copy, so the action can wait for it to rise.
    action(*counted);
    proxy.setObserver({});
    return *counted;
}

// Compares only the start of the target, so a query string after the procedure's name would still
// match.
bool isStatusSave(const FaultProxy::Request& request) {
    return request.target.startsWith("/rest/v1/rpc/update_project_status");
}

template<typename Error>
std::optional<Error> failureOf(std::function<void()> action) {
    // Catches just the requested type. An error of another type passes through and fails the test,
    // so a result also proves which kind of error was raised.
    try {
        action();
    } catch (const Error& error) {
        return error;
    }
    // Empty means that the action finished without an error; callers assert on the result before
    // they read a message from it.
    return std::nullopt;
}

// Gives a fixture user a password the local auth service accepts.
void setPassword(const BackendFixture& fixture, const TestUser& user, const QByteArray& password) {
    // The prefix selects yescrypt, the zero asks for the default cost, and the null makes the
    // library draw its own random bytes. The returned string is allocated for the caller, hence
    // the free below.
    char* setting = crypt_gensalt_ra("$y$", 0, nullptr, 0);
    // crypt_r works in this structure, which has to be zeroed before its first use.
    crypt_data state{};
    // The result points into the structure above; QByteArray copies it, and the setting can be
    // released afterwards.
    const QByteArray hash(crypt_r(password.constData(), setting, &state));
    free(setting);
    fixture.sql(QStringLiteral("UPDATE auth.users SET encrypted_password = $2 WHERE id = $1::uuid RETURNING id"),
                {user.id, QString::fromLatin1(hash)});
}

// Asks as whoever the company's client is acting for, and value() insists that a member row was
// found. The delete test therefore loads all its members before it switches users.
permissions::WorkspaceMember memberOf(const ProjectsCompany& company, const TestUser& user) {
    permissions::PermissionsRepository permissionsRepository(*company.client, QStringLiteral("https://app.corvane.test/"));
    return run(permissionsRepository.currentMemberFor(company.workspaceId, user.id)).value();
}

TEST(CreateProject, comesBackWithTheDeviceDetailsTheCreatorsAccessRowAndOnceWhenRetried) {
    ProjectsCompany company;
    // Mixes fields that must be trimmed, dates, a fraction and a whole number, to show that each
    // returns in its own form.
    ProjectCreateRequest request = company.request(QStringLiteral("Mill Lane"));
    request.clientName = QStringLiteral(" Harbour Homes ");
    request.clientPhone = QStringLiteral("0100 200 300");
    request.defectsLiabilityMonths = 12;
    request.defectsStartDate = day(30);
    request.contractValue = ProjectNumber(1250.5);
    request.retentionPercentage = ProjectNumber(qint64(5));
    request.projectStartDate = day(10);
    const Project created = run(company.repository.createProject(request));
    EXPECT_EQ(created.id, request.id);
    EXPECT_EQ(created.clientName, QStringLiteral("Harbour Homes"));
    EXPECT_EQ(created.clientPhone, QStringLiteral("0100 200 300"));
    EXPECT_EQ(created.defectsStartDate, day(30));
    EXPECT_EQ(numberValue(*created.contractValue), 1250.5);
    EXPECT_EQ(numberValue(*created.retentionPercentage), 5);
    // A new project starts as Planned, and its status has not been changed yet, so the date of
    // change stays empty.
    EXPECT_EQ(company.column(created.id, QStringLiteral("status")), QStringLiteral("Planned"));
    EXPECT_TRUE(company.column(created.id, QStringLiteral("status_changed_at")).isEmpty());

    // Creating a project also gives its creator an access row. Without it the rights checked below
    // would have nothing to rest on.
    const Json access = company.fixture.sql(
        QStringLiteral("SELECT * FROM project_assignments WHERE project_id = $1::uuid AND user_id = $2::uuid"), {created.id, company.owner.id});
    ASSERT_EQ(access.size(), 1u);
    EXPECT_EQ(access[0]["assignment_scope"], "primary_manager");
    EXPECT_EQ(access[0]["assignment_company_role"], "company_admin");
    // The creator gets each of these nine rights; the loop names the one that is missing if the
    // check fails.
    for (const char* right : {"can_view", "can_edit", "can_view_commercial", "can_update_programme", "can_manage_variations",
                              "can_manage_delays", "can_assign_users", "can_generate_reports", "can_send_client_links"}) {
        EXPECT_EQ(access[0][right], true) << right;
    }
    EXPECT_TRUE(access[0]["revoked_at"].is_null());

    // The answer was lost and the form tries again with the same id: one project, the same one.
    const Project again = run(company.repository.createProject(request));
    EXPECT_EQ(again.id, created.id);
    // Counts the whole workspace, so a second project under a different id would be noticed as
    // well.
    EXPECT_EQ(company.fixture.sqlValue(QStringLiteral("SELECT count(*) FROM projects WHERE workspace_id = $1::uuid"), {company.workspaceId}),
              QStringLiteral("1"));

    // The backend took every column: a phone changed there later is the one shown, not this
    // device's older copy.
    company.fixture.sql(QStringLiteral("UPDATE projects SET client_phone = '0999' WHERE id = $1::uuid RETURNING id"), {created.id});
    EXPECT_EQ(run(company.repository.getProject(created.id)).clientPhone, QStringLiteral("0999"));
}

// Here the creator has a real session, not just a token set on the shared client, and the
// repository is expected to write the access row itself.
TEST(CreateProject, aSignedInCreatorWritesTheirOwnAccessRowOverTheBackendsOne) {
    ProjectsCompany company;
    const TestUser manager = company.fixture.createUser(QStringLiteral("creator"));
    // Two different roles are set so that the checks below can tell them apart: company_role
    // becomes assignment_company_role and access_role becomes assignment_role.
    const QString memberId = company.fixture.addMember(company.workspaceId, manager,
                                                       Json{{"company_role", "manager"}, {"access_role", "contracts_manager"}});
    // Has to come before the sign-in, which checks this password against the stored hash.
    setPassword(company.fixture, manager, "Creator-pass-1");
    auto signedIn = company.clientThroughProxy();
    run(signedIn->auth().signInWithPassword(manager.email, QStringLiteral("Creator-pass-1")));
    // Built on the signed-in client; the company's own repository would still act through the
    // other one.
    const ProjectsRepository repository(*signedIn);

    // Stores the backend's status for each matching exchange, so that the test can check both how
    // many there were and how they ended.
    auto upserts = std::make_shared<QList<int>>();
    company.proxy.setObserver([upserts](const FaultProxy::Exchange& exchange) {
        // Accepts the table with or without a query string, since a write that names its conflict
        // columns carries them in the target.
        if (exchange.request.isTable("project_assignments") ||
            exchange.request.target.startsWith("/rest/v1/project_assignments?")) {
            upserts->append(exchange.backendStatus);
        }
    });
    const Project created = run(repository.createProject(company.request(QStringLiteral("Signed in"))));
    company.proxy.setObserver({});
    // Exactly one write is expected, and reading the first status needs the list not to be empty.
    ASSERT_EQ(upserts->size(), 1);
    EXPECT_GE(upserts->front(), 200);
    EXPECT_LT(upserts->front(), 300);
    const Json access = company.fixture.sql(
        QStringLiteral("SELECT * FROM project_assignments WHERE project_id = $1::uuid"), {created.id});
    // Still one row for the project: the write replaced what was there and did not add another.
    ASSERT_EQ(access.size(), 1u);
    EXPECT_EQ(json::textOr(access[0]["member_id"]), memberId);
    EXPECT_EQ(access[0]["assignment_role"], "contracts_manager");
    EXPECT_EQ(access[0]["assignment_company_role"], "manager");
    EXPECT_EQ(access[0]["assignment_scope"], "primary_manager");
    EXPECT_EQ(access[0]["can_assign_users"], true);
}

TEST(CreateProject, aPlainMembersInsertIsRefusedAndAnotherWorkspacesIdIsNoEarlierAttempt) {
    ProjectsCompany company;
    const TestUser plain = company.fixture.createUser(QStringLiteral("plain"));
    company.fixture.addMember(company.workspaceId, plain);
    const ProjectCreateRequest request = company.request(QStringLiteral("Not mine"));
    // The plain member takes over the shared client; being in the workspace does not by itself
    // allow creating projects.
    callAs(*company.client, plain.token);
    const auto refused = failureOf<backend::BackendError>([&] { run(company.repository.createProject(request)); });
    ASSERT_TRUE(refused);
    // PostgreSQL's code for insufficient privilege, passed on to the caller unchanged.
    EXPECT_EQ(refused->code(), QStringLiteral("42501"));

    // The same id already used by another company: the duplicate is reported, not taken over.
    callAs(*company.client, company.owner.token);
    const TestUser stranger = company.fixture.createUser(QStringLiteral("stranger"));
    const QString otherWorkspace = company.fixture.createWorkspace(stranger);
    const QString taken = company.fixture.createProject(otherWorkspace);
    ProjectCreateRequest clash = company.request(QStringLiteral("Clash"));
    // The id belongs to a project in a workspace the owner has no part in. A repeated id counts as
    // an earlier attempt only when the project found is the caller's own.
    clash.id = taken;
    const auto duplicate = failureOf<backend::BackendError>([&] { run(company.repository.createProject(clash)); });
    ASSERT_TRUE(duplicate);
    // The code for a unique violation. Returning the existing project here would hand over a row
    // from another company.
    EXPECT_EQ(duplicate->code(), QStringLiteral("23505"));
}

TEST(Register, leavesOutTenderAndArchivedProjectsAndSortsByStatusClientAndName) {
    ProjectsCompany company;
    auto add = [&](const char* name, Json columns) {
        return company.fixture.createProject(company.workspaceId, QString::fromLatin1(name), columns);
    };
    const QString tender = add("Tender", Json{{"project_visibility", "tender_workspace"}});
    const QString archived = add("Archived", Json{{"archived_at", "2026-01-01T00:00:00Z"}});
    add("B-proj", Json{{"status", "Active"}, {"client_name", "beta"}});
    add("Hold", Json{{"status", "On-Hold"}, {"client_name", "alpha"}});
    add("a-proj", Json{{"status", "Active"}, {"client_name", "Beta"}});
    add("Zed", Json{{"status", "Active"}});
    // Its start lies twenty days ahead, so the listing has no reason to turn it from Planned into
    // Active.
    add("Later", Json{{"status", "Planned"}, {"client_name", "Zulu"}, {"project_start_date", isoDay(20)}});
    const QList<Project> listed = run(company.repository.listProjects(company.workspaceId));
    QStringList names;
    for (const Project& project : listed) {
        names << project.projectName;
    }
    // Planned comes before Active and Active before On-Hold. Among the active ones Zed has no
    // client and leads; "beta" and "Beta" are equal when case is ignored, so the name decides, and
    // a-proj precedes B-proj, again without regard to case.
    EXPECT_EQ(names, (QStringList{"Later", "Zed", "a-proj", "B-proj", "Hold"}));
    // Both projects left out of the register can still be read by id, with the flag that explains
    // why they are not listed.
    EXPECT_TRUE(run(company.repository.getProject(tender)).isTenderWorkspace);
    EXPECT_TRUE(run(company.repository.getProject(archived)).isArchived());

    // The tender list is the counterpart of the register: it holds the tender and neither the
    // archived project nor the delivery ones.
    const QList<Project> tenders = run(company.repository.listPreconstructionProjects(company.workspaceId));
    ASSERT_EQ(tenders.size(), 1);
    EXPECT_EQ(tenders[0].id, tender);
    EXPECT_EQ(run(company.repository.firstVisibleProjectWorkspaceId()), company.workspaceId);
}

TEST(Register, alignsPlannedProjectsPastTheirStartAndSavesEachOncePerRun) {
    ProjectsCompany company;
    // Planned, three days past its start and never changed by hand: the listing should show it as
    // Active and save that.
    const QString started = company.fixture.createProject(
        company.workspaceId, QStringLiteral("Started"), Json{{"status", "Planned"}, {"project_start_date", isoDay(-3)}});
    // The same start, but the status was changed yesterday, after that date. The later decision
    // stands, so this project must stay Planned.
    const QString setBack = company.fixture.createProject(
        company.workspaceId, QStringLiteral("Set back"),
        Json{{"status", "Planned"}, {"project_start_date", isoDay(-3)}, {"status_changed_at", isoDay(-1) + "T08:00:00Z"}});
    Q_UNUSED(setBack);

    // The first save fails: the listing still shows the project as active, and the next one tries again.
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return isStatusSave(request) ? FaultProxy::Fault::Refuse : FaultProxy::Fault::None;
    });
    int saves = countRequests(company.proxy, isStatusSave, [&](const int&) {
        const QList<Project> listed = run(company.repository.listProjects(company.workspaceId));
        // The planned project sorts first, which is why index 0 is "Set back" and index 1 the
        // project just aligned.
        ASSERT_EQ(listed.size(), 2);
        EXPECT_EQ(listed[0].projectName, QStringLiteral("Set back"));
        EXPECT_EQ(listed[0].status, ProjectStatus::Planned);
        EXPECT_EQ(listed[1].status, ProjectStatus::Active);
        // An entry is the project's id followed by ":active". Waiting for it to disappear matters:
        // while the save counts as in flight, the next listing would not start another.
        waitFor([&] { return !ProjectsRepository::automaticStatusUpdatesInFlight().contains(started + QStringLiteral(":active")); });
    });
    // A refused request is still seen by the observer, so the failed attempt counts as one, and
    // the row must be unchanged.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(company.column(started, QStringLiteral("status")), QStringLiteral("Planned"));

    // Lets the saves through again, so the next listing can repeat the one that failed.
    company.proxy.setRule({});
    saves = countRequests(company.proxy, isStatusSave, [&](const int& counted) {
        // Two listings right after each other (as after one sync pulse): one save.
        run(company.repository.listProjects(company.workspaceId));
        run(company.repository.listProjects(company.workspaceId));
        // Waits for both the count and the row, because either can be seen first.
        waitFor([&] { return counted >= 1 && company.column(started, QStringLiteral("status")) == QStringLiteral("Active"); });
        // Room for a second save to show itself.
        waitFor([&] { return counted > 1; }, 300);
    });
    // The second listing found the save already started or done and sent none of its own.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(company.column(started, QStringLiteral("status")), QStringLiteral("Active"));
    EXPECT_FALSE(company.column(started, QStringLiteral("status_changed_at")).isEmpty());
    EXPECT_EQ(company.column(setBack, QStringLiteral("status")), QStringLiteral("Planned"));
}

// The role is checked twice: first from the member passed in, without any traffic, then by the
// backend's own row rules.
TEST(DeleteProject, activeAdminsAndManagersDeleteAndEveryoneElseIsRefusedBeforeAnyRequest) {
    ProjectsCompany company;
    const TestUser manager = company.fixture.createUser(QStringLiteral("manager"));
    const TestUser plain = company.fixture.createUser(QStringLiteral("plain"));
    const TestUser suspended = company.fixture.createUser(QStringLiteral("suspended"));
    company.fixture.addMember(company.workspaceId, manager, Json{{"company_role", "manager"}});
    company.fixture.addMember(company.workspaceId, plain);
    company.fixture.addMember(company.workspaceId, suspended, Json{{"company_role", "manager"}, {"status", "suspended"}});
    // All four are loaded while the client still acts as the owner.
    const auto ownerMember = memberOf(company, company.owner);
    const auto managerMember = memberOf(company, manager);
    const auto plainMember = memberOf(company, plain);
    const auto suspendedMember = memberOf(company, suspended);
    const QString rule = QStringLiteral("Only company admins and managers can delete projects.");
    // Asks by direct SQL, so the answer does not depend on which user the client acts for.
    auto exists = [&](const QString& id) {
        return company.fixture.sqlValue(QStringLiteral("SELECT count(*) FROM projects WHERE id = $1::uuid"), {id}) == QStringLiteral("1");
    };

    // Three ways to lack the right: the wrong role, the right role without active status, and no
    // member at all.
    const struct {
        const char* who;
        std::optional<permissions::WorkspaceMember> member;
    } refused[] = {{"plain member", plainMember}, {"suspended manager", suspendedMember}, {"no member row", std::nullopt}};
    const QString kept = company.fixture.createProject(company.workspaceId);
    for (const auto& c : refused) {
        // Taken anew for each case; an equal count afterwards proves that the refusal was decided
        // locally.
        const int before = company.proxy.requestCount();
        const auto error = failureOf<ProjectPermissionError>([&] { run(company.repository.deleteProject(kept, c.member)); });
        ASSERT_TRUE(error) << c.who;
        EXPECT_EQ(error->message(), rule) << c.who;
        EXPECT_EQ(company.proxy.requestCount(), before) << c.who;
    }
    EXPECT_TRUE(exists(kept));

    const QString first = company.fixture.createProject(company.workspaceId);
    const QString second = company.fixture.createProject(company.workspaceId);
    run(company.repository.deleteProject(first, ownerMember));
    // The token and the member passed below must describe the same person, since the local check
    // uses one and the backend the other.
    callAs(*company.client, manager.token);
    run(company.repository.deleteProject(second, managerMember));
    EXPECT_FALSE(exists(first));
    EXPECT_FALSE(exists(second));

    // A manager elsewhere: the row rules hide the project, so nothing removed is a refusal.
    const TestUser otherOwner = company.fixture.createUser(QStringLiteral("other-owner"));
    const QString otherWorkspace = company.fixture.createWorkspace(otherOwner);
    const QString foreign = company.fixture.createProject(otherWorkspace);
    // The manager's member row passes the local check, so this call does reach the backend.
    // Deleting nothing there must not look like success, and the user gets the same text as in a
    // local refusal.
    const auto hidden = failureOf<ProjectPermissionError>([&] { run(company.repository.deleteProject(foreign, managerMember)); });
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->message(), rule);
    EXPECT_TRUE(exists(foreign));
}

TEST(UpdateStatus, goesThroughTheProcedureAndChecksItsAnswer) {
    ProjectsCompany company;
    const QString project = company.fixture.createProject(company.workspaceId, QStringLiteral("Status"), Json{{"status", "Active"}});
    // The stored text is "On-Hold" with a hyphen, which differs from the spelling of the enum
    // value.
    run(company.repository.updateStatus(project, ProjectStatus::OnHold));
    EXPECT_EQ(company.column(project, QStringLiteral("status")), QStringLiteral("On-Hold"));
    EXPECT_FALSE(company.column(project, QStringLiteral("status_changed_at")).isEmpty());

    // A backend that stores another text than the one sent: the change is not reported as saved.
    const QString suffix = BackendFixture::uniqueSuffix();
    // The WHEN clause limits the trigger to this one project. An update asking for Planned will
    // store "Pre-start", so the answer disagrees with the request.
    company.fixture.execute(QStringLiteral(
        "CREATE FUNCTION public.test_rewrite_status_%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "NEW.status := 'Pre-start'; RETURN NEW; END $$; "
        "CREATE TRIGGER test_rewrite_status_%1 BEFORE UPDATE ON public.projects FOR EACH ROW "
        "WHEN (NEW.id = '%2'::uuid) EXECUTE FUNCTION public.test_rewrite_status_%1();").arg(suffix, project));
    const auto unconfirmed = failureOf<ProjectStateError>([&] { run(company.repository.updateStatus(project, ProjectStatus::Planned)); });
    // Dropped before the assertion, which would leave the test on failure and keep the trigger in
    // place. The trigger goes first because it depends on the function.
    company.fixture.execute(QStringLiteral("DROP TRIGGER test_rewrite_status_%1 ON public.projects; "
                                           "DROP FUNCTION public.test_rewrite_status_%1();").arg(suffix));
    ASSERT_TRUE(unconfirmed);
    EXPECT_EQ(unconfirmed->message(), QStringLiteral("The project status was not saved. Please refresh and try again."));
    // what() carries a "Bad state: " prefix that message() leaves out, so text for a user should
    // come from message().
    EXPECT_STREQ(unconfirmed->what(), "Bad state: The project status was not saved. Please refresh and try again.");
}

// The same kind of snag does not stop a verbal sign-off, but a plain change to Completed has to be
// refused.
TEST(UpdateStatus, completingWithAnUnsignedSnagRaisesTheBackendsMessage) {
    ProjectsCompany company;
    const QString project = company.fixture.createProject(company.workspaceId, QStringLiteral("Snagged"), Json{{"status", "Active"}});
    company.fixture.insert(QStringLiteral("project_action_items"),
                           Json{{"project_id", project.toStdString()}, {"title", "Door"}, {"category", "Snag"}});
    const auto refused = failureOf<ProjectCompletionException>([&] { run(company.repository.updateStatus(project, ProjectStatus::Completed)); });
    ASSERT_TRUE(refused);
    // Compares only the beginning, which includes the count of one snag; the backend may add more
    // after it.
    EXPECT_TRUE(refused->message().startsWith(QStringLiteral("This project cannot be completed yet: 1 snag is not signed off by the client")))
        << refused->message().toStdString();
    // The refusal must leave the row as it was, not merely report an error.
    EXPECT_EQ(company.column(project, QStringLiteral("status")), QStringLiteral("Active"));
}

TEST(UpdateProject, editsStoreTheDeviceCopyAndProgrammeDatesBeatOlderOnes) {
    ProjectsCompany company;
    ProjectCreateRequest request = company.request(QStringLiteral("Edit me"));
    request.jobNumber = QStringLiteral("J-1");
    request.projectStartDate = day(5);
    request.proposedHandoverDate = day(200);
    request.defectsLiabilityMonths = 12;
    request.purchaseOrderValue = ProjectNumber(qint64(900));
    const Project created = run(company.repository.createProject(request));

    ProjectChanges changes;
    // A blank job number is taken as "no change", so "J-1" survives the edit.
    changes.jobNumber = QStringLiteral("  ");
    // No defects dates are given. The start is taken from the proposed handover, day 200, and the
    // end lies twelve months later, from the liability period set at creation.
    changes.status = ProjectStatus::DefectsPeriod;
    // An empty value in the changes means "leave as it is", so removing an amount needs a flag of
    // its own.
    changes.clearPurchaseOrderValue = true;
    changes.siteManagerPhone = QStringLiteral(" 0300 ");
    run(company.repository.updateProject(created, changes));
    const Project edited = run(company.repository.getProject(created.id));
    EXPECT_EQ(edited.jobNumber, QStringLiteral("J-1"));
    EXPECT_EQ(edited.status, ProjectStatus::DefectsPeriod);
    EXPECT_EQ(edited.defectsStartDate, day(200));
    // Calendar months are added, not a fixed number of days, so the expected date is built the
    // same way.
    EXPECT_EQ(edited.defectsEndDate, DateTime::fromDate(daysFromToday(200).addMonths(12)));
    EXPECT_FALSE(edited.purchaseOrderValue);
    EXPECT_EQ(edited.siteManagerPhone, QStringLiteral("0300"));
    // The edit also refreshes the device's copy, with trimmed values and the status in the
    // backend's spelling. The flag is true because the row took every column.
    const Json stored = json::parse(*loadProjectDetailOverrideJson(created.id));
    EXPECT_EQ(stored["status"], "Defects Period");
    EXPECT_EQ(stored["site_manager_phone"], "0300");
    EXPECT_EQ(stored["saved_with_all_columns"], true);

    // An older device copy from a minimal write held other dates: the new ones still show, and
    // the contract's proposed handover stays as the row holds it (a programme never moves it).
    ProjectStoredDetails older;
    older.projectStartDate = day(1);
    older.proposedHandoverDate = day(100);
    // Saved as minimal, so this copy would normally win over the row. That makes days 1 and 100
    // real competitors for the dates checked next.
    run(saveStoredProjectDetails(created.id, older, ProjectWriteColumns::Minimal));
    // Passes no forecast and a start on day 7. The start must beat the copy's day 1, and the
    // missing forecast must not be filled from the proposed handover.
    const Project moved = run(company.repository.updateProgrammeDates(edited, std::nullopt, day(7)));
    EXPECT_EQ(moved.projectStartDate, day(7));
    EXPECT_EQ(moved.proposedHandoverDate, day(200));
    EXPECT_FALSE(moved.forecastHandoverDate);
    EXPECT_TRUE(company.column(created.id, QStringLiteral("forecast_handover_date")).isEmpty());
    // Now a forecast is given: it goes into its own field, and the proposed handover still reads
    // day 200.
    const Project forecast = run(company.repository.updateProgrammeDates(moved, day(300), day(7)));
    EXPECT_EQ(forecast.forecastHandoverDate, day(300));
    EXPECT_EQ(forecast.proposedHandoverDate, day(200));

    // A phone made of blanks clears the stored "0300". This differs from the job number above,
    // where blanks changed nothing.
    const Project team = run(company.repository.updateSiteManager(moved, QStringLiteral(" Sam "), QStringLiteral(" "), std::nullopt));
    EXPECT_EQ(team.siteManagerName, QStringLiteral("Sam"));
    EXPECT_FALSE(team.siteManagerPhone);
    run(company.repository.updateCurrentValuation(created.id, ProjectNumber(4200.25)));
    // The column is read as text and converted; 4200.25 has an exact binary form, so comparing for
    // equality works.
    EXPECT_EQ(company.column(created.id, QStringLiteral("current_valuation")).toDouble(), 4200.25);
}

TEST(UpdateProject, anEditThatChangesNoRowIsRefusedAndNothingIsStoredOnTheDevice) {
    ProjectsCompany company;
    const Project created = run(company.repository.createProject(company.request(QStringLiteral("Ours"))));
    // Created through the repository like the first, so that a device copy exists for a project
    // whose row is then deleted.
    const Project gone = run(company.repository.createProject(company.request(QStringLiteral("Gone"))));
    company.fixture.sql(QStringLiteral("DELETE FROM projects WHERE id = $1::uuid RETURNING id"), {gone.id});
    const TestUser stranger = company.fixture.createUser(QStringLiteral("stranger"));
    company.fixture.createWorkspace(stranger);
    // Taken after both creations and before the edits, so a later difference can only come from a
    // refused edit.
    const std::optional<QString> storedBefore = loadProjectDetailOverrideJson(created.id);
    const std::optional<QString> goneStoredBefore = loadProjectDetailOverrideJson(gone.id);

    ProjectChanges changes;
    changes.projectName = QStringLiteral("Taken over");
    changes.clientName = QStringLiteral("Someone else");
    // One project is hidden from the caller, the other no longer exists. In both cases the update
    // touches no row and must end in the same refusal.
    const struct {
        const char* what;
        QByteArray token;
        Project project;
    } cases[] = {{"another company's member", stranger.token, created}, {"a deleted project", company.owner.token, gone}};
    for (const auto& c : cases) {
        callAs(*company.client, c.token);
        const auto edit = failureOf<ProjectPermissionError>([&] { run(company.repository.updateProject(c.project, changes)); });
        ASSERT_TRUE(edit) << c.what;
        EXPECT_EQ(edit->message(), projectUpdateRefusedText()) << c.what;
        // The valuation has its own method and needs the same check for an update that changed
        // nothing.
        const auto valuation =
            failureOf<ProjectPermissionError>([&] { run(company.repository.updateCurrentValuation(c.project.id, ProjectNumber(10.0))); });
        ASSERT_TRUE(valuation) << c.what;
        EXPECT_EQ(valuation->message(), projectUpdateRefusedText()) << c.what;
    }
    EXPECT_EQ(company.column(created.id, QStringLiteral("project_name")), QStringLiteral("Ours"));
    EXPECT_TRUE(company.column(created.id, QStringLiteral("current_valuation")).isEmpty());
    // The device's copy may be written only after the backend accepted the edit; otherwise the
    // refused name would appear in later reads.
    EXPECT_EQ(loadProjectDetailOverrideJson(created.id), storedBefore);
    EXPECT_EQ(loadProjectDetailOverrideJson(gone.id), goneStoredBefore);
}

} // namespace CORVANE_UNIT_ID
} // namespace

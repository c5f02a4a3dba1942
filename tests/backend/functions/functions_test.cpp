// The edge functions over HTTP against the running local backend.
#include "backend/mail_support/outbox_reader.h"
#include "backend/mail_support/password_page.h"
#include "backend/support/backend_fixture.h"

#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

// With no web origin configured the service is its own (and answers account links itself).
QString webOrigin() {
    // Link assertions throughout the suite compare against this value, so they hold only for a
    // backend whose configuration names no separate web origin.
    return BackendEnvironment::get().url;
}
// How the database refuses a second pending invitation to one address, which the client recognises.
const QString kPendingDuplicate =
    QStringLiteral("duplicate key value violates unique constraint \"workspace_invitations_pending_email_idx\"");

// Gives each test one company with a project and three logins of descending rank: admin, manager
// and plain member. Googletest builds a new object for every test, so a test may change logins,
// rows and names without putting them back. The helpers return raw replies or single database
// values, and the tests judge both, because a correct status alone does not show what was stored
// or mailed.
class FunctionsTest : public ::testing::Test {
protected:
    // The order matters: the workspace needs its admin, the project needs the workspace, and the
    // manager and the plain member can only be added to a workspace that exists.
    void SetUp() override {
        admin = fixture.createUser(QStringLiteral("admin"));
        workspace = fixture.createWorkspace(admin);
        project = fixture.createProject(workspace);
        manager = fixture.createUser(QStringLiteral("manager"));
        managerMember = fixture.addMember(workspace, manager, Json{{"company_role", "manager"}});
        member = fixture.createUser(QStringLiteral("member"));
        memberId = fixture.addMember(workspace, member);
        // Creating the workspace returns only the workspace's id, so the admin's own member row is
        // looked up. The query filters by user alone, which names one row while the admin belongs
        // to a single workspace; tests that add the admin elsewhere do so after this id has been
        // read.
        adminMember = fixture.sqlValue(QStringLiteral("SELECT id FROM public.workspace_members WHERE user_id = $1::uuid"), {admin.id});
    }

    // Takes a client rather than a user, so the same helper serves signed-in users, anonymous
    // callers and sessions a test obtained itself.
    static HttpReply call(const BackendClient& client, const QString& name, const Json& body) {
        return client.post(QStringLiteral("/functions/v1/") + name, body);
    }

    // Reads the refusal text under "error". The review payload and the gateway put theirs under
    // "message", which their tests read directly.
    static QString error(const HttpReply& reply) { return json::textOr(json::member(reply.json(), "error")); }

    // Asserts nothing itself, because callers expect refusals as often as success. The access role
    // is fixed and the link returns to the bare web origin; tests that follow the link on to
    // choosing a password build their own body with the /reset-password address.
    HttpReply invite(const TestUser& by, const QString& email, const char* companyRole) const {
        return call(by.client(), QStringLiteral("send-user-invite"),
                    Json{{"workspaceId", workspace.toStdString()}, {"email", email.toStdString()},
                         {"companyRole", companyRole}, {"accessRole", "site_manager"}, {"redirectTo", webOrigin().toStdString()}});
    }
    // The expression is pasted into the statement because a bound parameter can stand only for a
    // value, not for a column or SQL expression, so pass literals from the test and never outside
    // text. For example "status || '/' || company_role" reads as "pending/user".
    QString invitationValue(const QString& invitationId, const char* expression) const {
        return fixture.sqlValue(QStringLiteral("SELECT %1 FROM public.workspace_invitations WHERE id = $1::uuid").arg(QLatin1String(expression)),
                                {invitationId});
    }
    // Only the stored address is lower-cased, not the argument, so pass a lower-case address such
    // as newEmail makes; an upper-case one would count zero. The count comes back as text and is
    // compared with "1", not 1.
    QString pendingCount(const QString& email) const {
        return fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.workspace_invitations WHERE workspace_id = $1::uuid"
                                               " AND lower(invited_email) = $2 AND status = 'pending'"),
                                {workspace, email});
    }

    // "<status>/<display name>" of the address's membership of the workspace, "" when it has none.
    QString memberState(const QString& email) const {
        // Joining text with NULL gives NULL in SQL, so without the coalesce a member with no
        // display name would look like no member at all. With it such a member reads "active/",
        // which stays distinct from the empty answer. The address is compared exactly, so it must
        // be in the stored lower-case form.
        return fixture.sqlValue(QStringLiteral("SELECT m.status || '/' || coalesce(m.display_name, '') FROM public.workspace_members m"
                                               " JOIN auth.users u ON u.id = m.user_id WHERE m.workspace_id = $1::uuid AND u.email = $2"),
                                {workspace, email});
    }

    // Asks the database, because TestUser::email keeps the address the test recorded and does not
    // follow a later change. Comparing the two is how the tests tell whether a login moved.
    QString loginEmail(const TestUser& user) const {
        return fixture.sqlValue(QStringLiteral("SELECT email FROM auth.users WHERE id = $1::uuid"), {user.id});
    }

    // A review link's token for records of the project, made by `by`.
    QString linkToken(const TestUser& by, const char* kind, const QStringList& records, const char* snagList = nullptr) const {
        // The ids go in as a JSON array even for a single record, as the function takes a list.
        Json ids = Json::array();
        for (const QString& id : records) {
            ids.push_back(id.toStdString());
        }
        Json arguments{{"p_project_id", project.toStdString()}, {"p_kind", kind}, {"p_record_ids", ids}};
        // The argument is left out altogether, not sent as null, when the link is for no
        // particular snag list.
        if (snagList) arguments["p_snag_list"] = snagList;
        // The whole reply is the token as one JSON string, so there is no member to pick out of
        // it.
        return json::textOr(by.client().rpc(QStringLiteral("ensure_project_action_review_token"), arguments).json());
    }
    // Works on a copy of the columns and sets the project and workspace last, so these two
    // override whatever the caller passed and every record made here belongs to the fixture's
    // project. Returns the new row's id.
    QString record(const Json& columns) const {
        Json row = columns;
        row["project_id"] = project.toStdString();
        row["workspace_id"] = workspace.toStdString();
        return json::textOr(fixture.insert(QStringLiteral("project_action_items"), row)["id"]);
    }

    // The suffix keeps a test's mails apart from those of other tests and runs, which is what lets
    // the tests count mails per address. The lower case matters too: the service is expected to
    // store addresses that way, and the SQL helpers compare with the stored form.
    static QString newEmail(const QString& label) {
        return QStringLiteral("%1-%2@example.test").arg(label, BackendFixture::uniqueSuffix()).toLower();
    }

    // Declared first, so it is built before the values made through it and destroyed after them.
    BackendFixture fixture;
    TestUser admin;
    TestUser manager;
    TestUser member;
    QString workspace;
    QString project;
    // This and the two ids below name rows of workspace_members, not accounts. The login function
    // takes such a row id as memberId, while TestUser::id names the account behind it.
    QString managerMember;
    QString memberId;
    QString adminMember;
};

TEST_F(FunctionsTest, managerChangesAMembersLoginAndBothAddressesAreTold) {
    const QString oldEmail = member.email;
    const QString newAddress = newEmail(QStringLiteral("moved"));
    const HttpReply reply = call(manager.client(), QStringLiteral("update-team-member-login"),
                                 Json{{"workspaceId", workspace.toStdString()}, {"memberId", memberId.toStdString()},
                                      {"email", newAddress.toUpper().toStdString()}, {"displayName", "Moved Member"}});
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    EXPECT_EQ(reply.json()["ok"], true);
    EXPECT_EQ(loginEmail(member), newAddress);
    // The sizes are asserted, not merely expected, because first() below must not run on an empty
    // list.
    ASSERT_EQ(mailsTo(newAddress).size(), 1);
    ASSERT_EQ(mailsTo(oldEmail).size(), 1);
    EXPECT_EQ(mailsTo(oldEmail).first().subject, QStringLiteral("Your Corvane login email was changed"));
    // The old mailbox is told the new address, so its holder can see where the login went.
    EXPECT_TRUE(mailsTo(oldEmail).first().text.contains(newAddress));
}

TEST_F(FunctionsTest, managerCannotChangeAnAdminsLoginNorCanAPlainMember) {
    // Read from the database before the refused call, so the comparison afterwards shows that the
    // call stored nothing.
    const QString before = loginEmail(admin);
    const HttpReply byManager = call(manager.client(), QStringLiteral("update-team-member-login"),
                                     Json{{"workspaceId", workspace.toStdString()}, {"memberId", adminMember.toStdString()},
                                          {"email", newEmail(QStringLiteral("takeover")).toStdString()}});
    EXPECT_EQ(byManager.status, 403);
    EXPECT_EQ(error(byManager), QStringLiteral("Only a company admin can change a company admin's login."));
    EXPECT_EQ(loginEmail(admin), before);

    // The target here is the manager, not the admin, so the refusal comes from the caller's own
    // rank and not from the rule that protects admins.
    const HttpReply byMember = call(member.client(), QStringLiteral("update-team-member-login"),
                                    Json{{"workspaceId", workspace.toStdString()}, {"memberId", managerMember.toStdString()},
                                         {"email", newEmail(QStringLiteral("takeover")).toStdString()}});
    EXPECT_EQ(byMember.status, 403);
    EXPECT_EQ(loginEmail(manager), manager.email);

    // An admin may change a manager's login, so only the address is left to refuse: it belongs to
    // the plain member's account. That is a conflict, hence 409 and not 403.
    const HttpReply byAdmin = call(admin.client(), QStringLiteral("update-team-member-login"),
                                   Json{{"workspaceId", workspace.toStdString()}, {"memberId", managerMember.toStdString()},
                                        {"email", member.email.toStdString()}});
    EXPECT_EQ(byAdmin.status, 409) << "an address another login uses";
}

// Another company's admin holds a member row of the victim's account (however it came about):
// changing the login through it would hand over the account and the victim's own company.
TEST_F(FunctionsTest, aLoginIsChangedOnlyForAnActiveMemberWhoseAccountIsInNoOtherCompany) {
    const TestUser attacker = fixture.createUser(QStringLiteral("attacker"));
    const QString trap = fixture.createWorkspace(attacker, QStringLiteral("Trap Ltd"));
    // All four cases ask for this one address. Since none of them may succeed it stays free
    // throughout, and a single look at its outbox after the loop covers them all.
    const QString takeover = newEmail(QStringLiteral("takeover"));
    // The pointer refers to a user held by the test fixture, which outlives the table and the
    // loop.
    struct Case {
        const char* label;
        const TestUser* victim;
        const char* status;
        QString refusal;
    };
    // Both users are active members of the fixture's own company, so the account is in another
    // company in all four cases. The first two still get the text about active members, which
    // fixes the order of the checks: the row's status is judged before the account's other
    // companies are.
    const Case cases[] = {
        {"removed row", &admin, "removed", QStringLiteral("Only an active team member's login can be changed.")},
        {"invited row", &member, "invited", QStringLiteral("Only an active team member's login can be changed.")},
        {"active row of an admin elsewhere", &admin, "active",
         QStringLiteral("This login is also used in another company workspace, so only its owner can change the email address.")},
        {"active row of a member elsewhere", &member, "active",
         QStringLiteral("This login is also used in another company workspace, so only its owner can change the email address.")},
    };
    for (const Case& c : cases) {
        // The row is added directly through the fixture with the status under test, without an
        // invitation or any consent from the account's owner.
        const QString row = fixture.addMember(trap, *c.victim, Json{{"status", c.status}});
        const HttpReply reply = call(attacker.client(), QStringLiteral("update-team-member-login"),
                                     Json{{"workspaceId", trap.toStdString()}, {"memberId", row.toStdString()},
                                          {"email", takeover.toStdString()}});
        EXPECT_EQ(reply.status, 403) << c.label << reply.body.toStdString();
        EXPECT_EQ(error(reply), c.refusal) << c.label;
        EXPECT_EQ(loginEmail(*c.victim), c.victim->email) << c.label;
        // The admin and the member both come up twice in the table, and the member once more
        // below, so each row is removed before the same account is added to this workspace again.
        fixture.sql(QStringLiteral("DELETE FROM public.workspace_members WHERE id = $1::uuid RETURNING id"), {row});
    }
    EXPECT_TRUE(mailsTo(takeover).isEmpty());

    // The company still edits its own member row of such an account: the call with the login
    // unchanged passes and leaves the account's own name alone.
    const QString row = fixture.addMember(trap, member);
    // Taken before the call, because the reply's 200 does not say whether the display name reached
    // the shared profile.
    const QString name = fixture.sqlValue(QStringLiteral("SELECT full_name FROM public.profiles WHERE id = $1::uuid"), {member.id});
    // The address sent is the one the account already has, so there is no login to change and the
    // rule about other companies does not apply. The display name does differ, and it must not
    // travel from this company's row to the profile that the account's other company sees.
    const HttpReply unchanged = call(attacker.client(), QStringLiteral("update-team-member-login"),
                                     Json{{"workspaceId", trap.toStdString()}, {"memberId", row.toStdString()},
                                          {"email", member.email.toStdString()}, {"displayName", "Renamed Elsewhere"}});
    EXPECT_EQ(unchanged.status, 200) << unchanged.body.toStdString();
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT full_name FROM public.profiles WHERE id = $1::uuid"), {member.id}), name);
}

TEST_F(FunctionsTest, aChangedLoginEndsTheAccountsSessions) {
    const QString email = newEmail(QStringLiteral("signed-in"));
    // The test needs a password it knows, to obtain a real session with both an access and a
    // refresh token. Confirming the address at creation lets the password sign-in work without a
    // mail.
    const HttpReply account = BackendClient::service().post(
        QStringLiteral("/auth/v1/admin/users"),
        Json{{"email", email.toStdString()}, {"password", "member-secret"}, {"email_confirm", true}});
    ASSERT_EQ(account.status, 200) << account.body.toStdString();
    // Filled in by hand because addMember takes a TestUser. Requests for this account go through
    // the session's own token below, not through this object.
    TestUser signedIn;
    signedIn.id = json::textOr(json::member(account.json(), "id"));
    signedIn.email = email;
    const QString row = fixture.addMember(workspace, signedIn);
    const HttpReply session = BackendClient::anon().post(QStringLiteral("/auth/v1/token?grant_type=password"),
                                                         Json{{"email", email.toStdString()}, {"password", "member-secret"}});
    ASSERT_EQ(session.status, 200) << session.body.toStdString();
    // From here on this name hides the fixture's plain member: it is a client that carries the new
    // session's access token.
    const BackendClient member(json::textOr(json::member(session.json(), "access_token")).toUtf8());
    // Shows that the token works before the change. Without this, the refusals below could just as
    // well come from a token that was never accepted.
    ASSERT_EQ(member.get(QStringLiteral("/auth/v1/user")).status, 200);

    const HttpReply changed = call(admin.client(), QStringLiteral("update-team-member-login"),
                                   Json{{"workspaceId", workspace.toStdString()}, {"memberId", row.toStdString()},
                                        {"email", newEmail(QStringLiteral("moved")).toStdString()}});
    ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
    // The same token that was accepted a moment ago is now refused by the account service with 403
    // and by the data interface with 401. Both are checked because they are separate entrances,
    // and ending the session at one does not by itself close the other.
    EXPECT_EQ(member.get(QStringLiteral("/auth/v1/user")).status, 403);
    EXPECT_EQ(member.get(QStringLiteral("/rest/v1/projects?select=id")).status, 401);
    // The refresh token has to end as well, otherwise the old session could exchange it for a new
    // access token.
    const HttpReply renewed = BackendClient::anon().post(QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                                                         Json{{"refresh_token", json::member(session.json(), "refresh_token")}});
    EXPECT_EQ(renewed.status, 400) << renewed.body.toStdString();
}

TEST_F(FunctionsTest, invitationMailsALinkThatMakesTheInviteeAMember) {
    const QString invitee = newEmail(QStringLiteral("invitee"));
    // The address goes in upper case with a space on either side and must be stored trimmed and
    // lower-cased, as the exact look-up below requires. The job title and the phone are sent as
    // explicit nulls, which must be accepted like fields left out.
    const HttpReply reply = call(manager.client(), QStringLiteral("send-user-invite"),
                                 Json{{"workspaceId", workspace.toStdString()}, {"email", (" " + invitee.toUpper() + " ").toStdString()},
                                      {"displayName", "New Starter"}, {"jobTitle", nullptr}, {"contactPhone", nullptr},
                                      {"companyRole", "user"}, {"accessRole", "site_manager"},
                                      {"redirectTo", (webOrigin() + QStringLiteral("/reset-password?auth=reset-password")).toStdString()}});
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    EXPECT_FALSE(json::textOr(json::member(reply.json(), "emailId")).isEmpty());
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT status FROM public.workspace_invitations WHERE workspace_id = $1::uuid AND invited_email = $2"),
                               {workspace, invitee}),
              QStringLiteral("pending"));

    const QList<OutboxMail> mails = mailsTo(invitee);
    ASSERT_EQ(mails.size(), 1);
    // The mailed link leads to the service's verify address, which answers with a redirect. The
    // test examines where the redirect points instead of following it.
    const LinkVisit visit = openLink(mails.first().link(BackendEnvironment::get().url + QStringLiteral("/auth/v1/verify")));
    EXPECT_EQ(visit.status, 303);
    // The redirect keeps the query of the requested return address and appends the session after
    // the "#", a part that browsers keep to themselves and do not send to a server.
    EXPECT_TRUE(visit.location.startsWith(webOrigin() + QStringLiteral("/reset-password?auth=reset-password#access_token=")))
        << visit.location.toStdString();
    // The new account has no password yet: it joins once the invitee has chosen one.
    EXPECT_EQ(memberState(invitee), QString());
    // The fragment is written like a query string. It is taken still encoded, so that the split at
    // "&" and "=" happens before any escaped character is decoded; only the chosen value is then
    // decoded.
    const QByteArray session = QUrlQuery(QUrl(visit.location).fragment(QUrl::FullyEncoded))
                                   .queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded).toUtf8();
    // Choosing the password is the step that completes the invitation: the member state goes from
    // empty to "active/New Starter", with the name taken from the invitation, and the invitation
    // from pending to accepted.
    const HttpReply chosen = BackendClient(session).send("PUT", QStringLiteral("/auth/v1/user"),
                                                         json::dumpBytes(Json{{"password", "starter-secret"}}), {});
    ASSERT_EQ(chosen.status, 200) << chosen.body.toStdString();
    EXPECT_EQ(memberState(invitee), QStringLiteral("active/New Starter"));
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT status FROM public.workspace_invitations WHERE workspace_id = $1::uuid AND invited_email = $2"),
                               {workspace, invitee}),
              QStringLiteral("accepted"));
}

// Someone signs up the address a company is about to invite (a local sign-up needs no mail). The
// invitation's link proves who holds the mailbox: the squatter's sessions and password end there,
// and the membership waits for the owner's own password.
TEST_F(FunctionsTest, anInvitationHandsASquattedAccountToTheMailboxOwner) {
    // The address is fresh, so the sign-up below creates its first account, and the invitation
    // then meets an account that already exists.
    const QString invitee = newEmail(QStringLiteral("squatted"));
    const HttpReply squatter = BackendClient::anon().post(QStringLiteral("/auth/v1/signup"),
                                                          Json{{"email", invitee.toStdString()}, {"password", "squatter-secret"}});
    ASSERT_EQ(squatter.status, 200) << squatter.body.toStdString();
    // The sign-up answers with a session at once. Both tokens are kept, because each is a way to
    // stay signed in and each has to stop working.
    const QByteArray squatterToken = json::textOr(json::member(squatter.json(), "access_token")).toUtf8();
    const QString squatterRefresh = json::textOr(json::member(squatter.json(), "refresh_token"));
    // Returning to the application, which then asks the owner for a password.
    const HttpReply invited = call(admin.client(), QStringLiteral("send-user-invite"),
                                   Json{{"workspaceId", workspace.toStdString()}, {"email", invitee.toStdString()},
                                        {"companyRole", "user"}, {"accessRole", "site_manager"},
                                        {"redirectTo", (webOrigin() + QStringLiteral("/reset-password?auth=reset-password")).toStdString()}});
    ASSERT_EQ(invited.status, 200) << invited.body.toStdString();

    const QList<OutboxMail> mails = mailsTo(invitee);
    ASSERT_EQ(mails.size(), 1);
    const LinkVisit visit = openLink(mails.first().link(BackendEnvironment::get().url + QStringLiteral("/auth/v1/verify")));
    ASSERT_EQ(visit.status, 303);
    // The session comes out of the redirect's fragment as in the invitation test above. It is
    // asserted because an empty one would make the password step fail for an unrelated reason.
    const QByteArray ownerSession = QUrlQuery(QUrl(visit.location).fragment(QUrl::FullyEncoded))
                                        .queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded).toUtf8();
    ASSERT_FALSE(ownerSession.isEmpty()) << visit.location.toStdString();

    // These checks stand before the new password on purpose: opening the link alone must end the
    // earlier sessions, while the membership still waits.
    EXPECT_EQ(memberState(invitee), QString()) << "no membership before the owner's password";
    EXPECT_EQ(BackendClient(squatterToken).get(QStringLiteral("/auth/v1/user")).status, 403);
    EXPECT_EQ(BackendClient::anon().post(QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                                         Json{{"refresh_token", squatterRefresh.toStdString()}}).status,
              400);
    // Returns the whole reply, so the same sign-in can be tried with either password before and
    // after the owner has chosen one.
    const auto signIn = [&invitee](const char* password) {
        return BackendClient::anon().post(QStringLiteral("/auth/v1/token?grant_type=password"),
                                          Json{{"email", invitee.toStdString()}, {"password", password}});
    };
    // The earlier password is already dead at this point, not merely replaced by the one chosen
    // next.
    EXPECT_EQ(signIn("squatter-secret").status, 400);

    const HttpReply chosen = BackendClient(ownerSession).send("PUT", QStringLiteral("/auth/v1/user"),
                                                              json::dumpBytes(Json{{"password", "owner-secret"}}), {});
    ASSERT_EQ(chosen.status, 200) << chosen.body.toStdString();
    // Nothing follows the slash because this invitation carried no display name; an empty string
    // would mean no membership.
    EXPECT_EQ(memberState(invitee), QStringLiteral("active/"));
    EXPECT_EQ(signIn("owner-secret").status, 200);
    // Repeated after the change, so that setting the new password is seen not to bring the earlier
    // one back.
    EXPECT_EQ(signIn("squatter-secret").status, 400);
}

// A desktop administrator's invitation returns to no web address: the invitee chooses a password
// on the service's own page, joins, and signs in with it.
TEST_F(FunctionsTest, invitationFromTheDesktopFinishesOnTheServicesOwnPasswordPage) {
    const QString invitee = newEmail(QStringLiteral("desk-invitee"));
    // The return address is a file URL, which no mailed link can usefully lead back to, so the
    // service has to fall back on a page of its own.
    const HttpReply sent = call(admin.client(), QStringLiteral("send-user-invite"),
                                Json{{"workspaceId", workspace.toStdString()}, {"email", invitee.toStdString()},
                                     {"displayName", "Desk Starter"}, {"companyRole", "user"}, {"accessRole", "site_manager"},
                                     {"redirectTo", "file:///home/site/"}});
    ASSERT_EQ(sent.status, 200) << sent.body.toStdString();
    const QList<OutboxMail> mails = mailsTo(invitee);
    ASSERT_EQ(mails.size(), 1);
    const LinkVisit visit = openLink(mails.first().link(BackendEnvironment::get().url + QStringLiteral("/auth/v1/verify")));
    // Here the token stands in the query, which the server receives, because the service itself
    // serves the page. The web return above uses the fragment instead, which only the page in the
    // browser can read. The rest of the test works from this address, hence the assertion.
    ASSERT_TRUE(visit.location.startsWith(webOrigin() + QStringLiteral("/account/password?token="))) << visit.location.toStdString();

    const PageReply form = openPasswordPage(visit.location);
    ASSERT_EQ(form.status, 200);
    EXPECT_TRUE(form.html.contains(QStringLiteral("Join your team on Corvane")));
    // Fetching the form must change nothing; the membership comes with the submitted password.
    EXPECT_EQ(memberState(invitee), QString());

    const PageReply saved = submitPasswordPage(visit.location, QStringLiteral("desk-starter-1"), QStringLiteral("desk-starter-1"));
    ASSERT_EQ(saved.status, 200) << saved.html.toStdString();
    EXPECT_TRUE(saved.html.contains(QStringLiteral("Open Corvane and sign in")));
    EXPECT_EQ(memberState(invitee), QStringLiteral("active/Desk Starter"));
    // Signing in over the ordinary password route shows that the page set the account's real
    // password and did not just record the membership.
    const HttpReply signedIn = BackendClient::anon().post(QStringLiteral("/auth/v1/token?grant_type=password"),
                                                          Json{{"email", invitee.toStdString()}, {"password", "desk-starter-1"}});
    EXPECT_EQ(signedIn.status, 200) << signedIn.body.toStdString();
}

// Two companies invite one address. Opening one company's link makes the invitee a member of that
// company only; the other invitation stays pending until its own link is opened. Both for a new
// account (which joins once its password is chosen) and for one whose mailbox is already proven.
TEST_F(FunctionsTest, openingAnInvitationsLinkJoinsThatCompanyAndLeavesTheOtherInvitationsPending) {
    // A second company with an admin of its own, so that the two invitations differ in both
    // workspace and sender and share only the address.
    const TestUser otherAdmin = fixture.createUser(QStringLiteral("other-admin"));
    const QString other = fixture.createWorkspace(otherAdmin, QStringLiteral("Other Co"));
    // The label goes into the failure messages, since both rounds run through the same assertions.
    struct Case {
        const char* account;
        bool provenMailbox;
    };
    for (const Case& c : {Case{"new account", false}, Case{"account with a proven mailbox", true}}) {
        // A fresh address for each round keeps the count of two mails true in the second round as
        // well.
        const QString invitee = newEmail(QStringLiteral("twice-invited"));
        if (c.provenMailbox) {
            // A proven mailbox is set up directly in the database: an ordinary account is given
            // the invited address, then a proof row is written for that user and that same
            // address. The update comes first so that the account and the proof agree.
            const TestUser existing = fixture.createUser(QStringLiteral("twice-invited"));
            fixture.sql(QStringLiteral("UPDATE auth.users SET email = $2 WHERE id = $1::uuid RETURNING id"), {existing.id, invitee});
            fixture.sql(QStringLiteral("INSERT INTO corvane_internal.auth_mailbox_proofs (user_id, email) VALUES ($1::uuid, $2)"
                                       " RETURNING user_id"),
                        {existing.id, invitee});
        }
        // Captures this round's invitee by reference, so both companies invite exactly the same
        // address with the same details.
        const auto inviteTo = [&](const TestUser& by, const QString& into) {
            return call(by.client(), QStringLiteral("send-user-invite"),
                        Json{{"workspaceId", into.toStdString()}, {"email", invitee.toStdString()}, {"companyRole", "user"},
                             {"accessRole", "site_manager"},
                             {"redirectTo", (webOrigin() + QStringLiteral("/reset-password?auth=reset-password")).toStdString()}});
        };
        const HttpReply ours = inviteTo(admin, workspace);
        ASSERT_EQ(ours.status, 200) << c.account << ours.body.toStdString();
        const HttpReply theirs = inviteTo(otherAdmin, other);
        ASSERT_EQ(theirs.status, 200) << c.account << theirs.body.toStdString();
        // The invitation is followed by its id, because the address alone would match the other
        // company's invitation too.
        const QString theirInvitation = json::textOr(json::member(theirs.json(), "invitationId"));
        // Like memberState, but for whichever company is passed, since that helper is tied to the
        // fixture's workspace.
        const auto stateIn = [&](const QString& company) {
            return fixture.sqlValue(QStringLiteral("SELECT m.status FROM public.workspace_members m JOIN auth.users u ON u.id = m.user_id"
                                                   " WHERE m.workspace_id = $1::uuid AND u.email = $2"),
                                    {company, invitee});
        };

        const QList<OutboxMail> mails = mailsTo(invitee);
        ASSERT_EQ(mails.size(), 2) << c.account;
        const QString verify = BackendEnvironment::get().url + QStringLiteral("/auth/v1/verify");
        // The index stands for the company: mails[0] is ours and mails[1] is theirs, which relies
        // on the outbox listing mails in the order they were sent.
        const LinkVisit visit = openLink(mails[0].link(verify));
        ASSERT_EQ(visit.status, 303) << c.account;
        const QByteArray session = QUrlQuery(QUrl(visit.location).fragment(QUrl::FullyEncoded))
                                       .queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded).toUtf8();
        ASSERT_FALSE(session.isEmpty()) << c.account << " " << visit.location.toStdString();
        // Both rounds take this step. The new account needs it to join; the proven one goes
        // through it too, so the checks that follow apply to both alike.
        const HttpReply chosen = BackendClient(session).send("PUT", QStringLiteral("/auth/v1/user"),
                                                             json::dumpBytes(Json{{"password", "twice-secret"}}), {});
        ASSERT_EQ(chosen.status, 200) << c.account << chosen.body.toStdString();
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(stateIn(workspace).toStdString(), "active") << c.account;
        EXPECT_EQ(stateIn(other).toStdString(), "") << c.account << ": the other company's invitation was not opened";
        EXPECT_EQ(invitationValue(theirInvitation, "status").toStdString(), "pending") << c.account;

        // The other company's own link still works, and joins that company.
        const LinkVisit second = openLink(mails[1].link(verify));
        ASSERT_EQ(second.status, 303) << c.account;
        EXPECT_TRUE(second.location.contains(QStringLiteral("access_token="))) << c.account << " " << second.location.toStdString();
        // This time no password step follows the link: the account has had its password since the
        // first visit, so the visit alone makes the membership active.
        EXPECT_EQ(stateIn(other).toStdString(), "active") << c.account;
        EXPECT_EQ(invitationValue(theirInvitation, "status").toStdString(), "accepted") << c.account;
    }
}

TEST_F(FunctionsTest, invitationsAreRefusedToPlainMembersForAdminsByManagersAndForMembers) {
    const QString adminInvitee = newEmail(QStringLiteral("would-be-admin"));
    const HttpReply adminByManager = invite(manager, adminInvitee, "company_admin");
    EXPECT_EQ(adminByManager.status, 403);
    EXPECT_EQ(error(adminByManager), QStringLiteral("Only a company admin can invite another company admin."));
    EXPECT_TRUE(mailsTo(adminInvitee).isEmpty());
    // Even the lowest company role is out of reach for a plain member, so this refusal is about
    // the inviter and not about the role offered.
    EXPECT_EQ(invite(member, newEmail(QStringLiteral("friend")), "user").status, 403);
    // A manager may invite users, so what refuses here is the address, which already belongs to a
    // member of the company. That makes it a conflict, 409.
    EXPECT_EQ(invite(manager, member.email, "user").status, 409);
}

TEST_F(FunctionsTest, aPendingAddressIsRefusedAsDuplicateUntilItsInvitationExpires) {
    const QString invitee = newEmail(QStringLiteral("pending-admin"));
    const HttpReply first = invite(admin, invitee, "company_admin");
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    // Kept so that the later steps can follow this very row from pending to expired, whatever
    // other invitations the address receives.
    const QString firstId = json::textOr(json::member(first.json(), "invitationId"));

    // A manager must not turn a pending admin invitation into a user one, nor may anyone mail it twice.
    struct Repeat {
        const TestUser* by;
        QString email;
        const char* companyRole;
    };
    // The two repeats differ from the first invitation in different ways. One comes from another
    // inviter with a lower role; the other has the same inviter and role but an upper-case
    // address, so the duplicate check has to ignore case.
    for (const Repeat& repeat : {Repeat{&manager, invitee, "user"}, Repeat{&admin, invitee.toUpper(), "company_admin"}}) {
        const HttpReply again = invite(*repeat.by, repeat.email, repeat.companyRole);
        EXPECT_EQ(again.status, 409) << repeat.email.toStdString();
        // The whole text must match, not just the status, because the client tells this refusal
        // from other conflicts by its wording.
        EXPECT_EQ(error(again), kPendingDuplicate);
    }
    // The refused repeats leave everything as it was: one pending row, the original role and the
    // one mail.
    EXPECT_EQ(pendingCount(invitee), QStringLiteral("1"));
    EXPECT_EQ(invitationValue(firstId, "company_role"), QStringLiteral("company_admin"));
    EXPECT_EQ(mailsTo(invitee).size(), 1);

    // Past its expiry the address may be invited anew, the old invitation kept as expired; a manager
    // still may not replace an admin's.
    fixture.sql(QStringLiteral("UPDATE public.workspace_invitations SET expires_at = now() - interval '1 minute'"
                               " WHERE id = $1::uuid RETURNING id"),
                {firstId});
    const HttpReply byManager = invite(manager, invitee, "user");
    EXPECT_EQ(byManager.status, 403);
    EXPECT_EQ(error(byManager), QStringLiteral("Only a company admin can replace a company admin's invitation."));
    // Passing the expiry time does not change the stored status by itself, so the row still reads
    // pending. A refused replacement must leave it that way; only the successful one below marks
    // it expired.
    EXPECT_EQ(invitationValue(firstId, "status || '/' || company_role"), QStringLiteral("pending/company_admin"));

    const HttpReply renewed = invite(admin, invitee, "user");
    ASSERT_EQ(renewed.status, 200) << renewed.body.toStdString();
    const QString renewedId = json::textOr(json::member(renewed.json(), "invitationId"));
    // The renewal is a new row and not the old one reused. One address may have only one pending
    // invitation, so the old row has to give up that status for the new one to be stored.
    EXPECT_NE(renewedId, firstId);
    EXPECT_EQ(invitationValue(firstId, "status"), QStringLiteral("expired"));
    EXPECT_EQ(invitationValue(renewedId, "status || '/' || company_role"), QStringLiteral("pending/user"));
    EXPECT_EQ(pendingCount(invitee), QStringLiteral("1"));
    // One mail from the first invitation and one from the renewal; the three refusals between them
    // sent none.
    EXPECT_EQ(mailsTo(invitee).size(), 2);
}

TEST_F(FunctionsTest, anAddressRecordedByAnotherRequestMeanwhileIsRefusedAsDuplicate) {
    const QString invitee = newEmail(QStringLiteral("raced"));
    // Another session records the address and commits only once the function is past its own
    // look-up, so the unique index is what refuses the second invitation.
    BackendFixture other;
    // The open transaction hides the inserted row from other connections until it commits, so the
    // function's look-up finds nothing. This needs a fixture of its own, because statements sent
    // through the test's own fixture are not part of this transaction.
    other.execute(QStringLiteral("BEGIN"));
    other.sql(QStringLiteral("INSERT INTO public.workspace_invitations (workspace_id, invited_email) VALUES ($1::uuid, $2) RETURNING id"),
              {workspace, invitee});
    // The timer fires from the event loop, so the call below must keep events running while it
    // waits. The function's own insert is held up by the uncommitted row until this commit arrives
    // and then fails. The lambda refers to the second fixture, which must therefore still exist
    // when the timer fires.
    QTimer::singleShot(400, [&other] { other.execute(QStringLiteral("COMMIT")); });
    const HttpReply reply = invite(admin, invitee, "user");
    EXPECT_EQ(reply.status, 409) << reply.body.toStdString();
    // The database's refusal and the function's own look-up in the test above must give the same
    // text, so the client needs to recognise only one.
    EXPECT_EQ(error(reply), kPendingDuplicate);
    // The one pending row is the other session's. No mail may go out for the one that lost, so
    // mailing has to come after the invitation is stored.
    EXPECT_EQ(pendingCount(invitee), QStringLiteral("1"));
    EXPECT_TRUE(mailsTo(invitee).isEmpty());
}

TEST_F(FunctionsTest, reviewLinkMailGoesOnlyForOwnProjectsOnTheWebOrigin) {
    const QString rfi = record(Json{{"title", "RFI"}, {"category", "RFI"}});
    const QString snag = record(Json{{"title", "Snag"}, {"category", "Snag"}});
    // Two links of different kinds for one project: the first opens a client page, the second the
    // trade page for snag list "a". The refused cases below swap them to show that a token counts
    // only for its own kind of page.
    const QString token = linkToken(member, "rfi-schedule", {rfi});
    const QString tradeToken = linkToken(member, "trade-list", {snag}, "a");
    // Unconfigured, the service is the review links' origin (it serves their pages); links of the
    // origin older builds name are still mailed.
    for (const QString& origin : {webOrigin(), QStringLiteral("https://app.corvane.example")}) {
        SCOPED_TRACE(origin.toStdString());
        // A fresh recipient for each origin, so that the count of one mail holds in both rounds.
        const QString recipient = newEmail(QStringLiteral("client"));
        const QString mailed = origin + QStringLiteral("/?clientActionsReview=%1&token=%2&type=rfi").arg(project, token);
        // The recipient is padded with spaces that must be trimmed, as the outbox is searched by
        // the bare address. The link, in contrast, must arrive exactly as it was given.
        const HttpReply sent = call(manager.client(), QStringLiteral("send-action-review-link"),
                                    Json{{"email", (" " + recipient + " ").toStdString()}, {"url", mailed.toStdString()}});
        ASSERT_EQ(sent.status, 200) << sent.body.toStdString();
        EXPECT_EQ(sent.json()["ok"], true);
        ASSERT_EQ(mailsTo(recipient).size(), 1);
        EXPECT_EQ(mailsTo(recipient).first().link(origin), mailed);
        // The snag list named in the link is the one its token was made for, which is why this
        // request passes and "Parcel held" below does not.
        const QString tradeLink = origin + QStringLiteral("/trade-snag-list/%1?token=%2&snagList=a").arg(project, tradeToken);
        EXPECT_EQ(call(admin.client(), QStringLiteral("send-action-review-link"),
                       Json{{"email", recipient.toStdString()}, {"url", tradeLink.toStdString()}}).status, 200);
    }
    // The same link that was just mailed with success serves as the base for most refusals, so
    // that whatever a case adds or swaps is what gets it refused.
    const QString reviewOrigin = webOrigin();
    const QString link = reviewOrigin + QStringLiteral("/?clientActionsReview=%1&token=%2&type=rfi").arg(project, token);

    // The stranger is signed in and has a company of their own, so the refusal is about this
    // project and not about a missing role.
    const TestUser stranger = fixture.createUser(QStringLiteral("stranger"));
    fixture.createWorkspace(stranger);
    // Holds its own client and address, so a row may be built from temporaries such as the
    // anonymous client.
    struct Case {
        const char* name;
        BackendClient client;
        QString url;
        int status;
    };
    const QString query = QStringLiteral("/?clientActionsReview=%1&token=%2").arg(project, token);
    // Each row spoils one thing in an otherwise good request. The statuses tell the reasons apart:
    // 401 without a sign-in, 400 when the path is no review page, and 403 for everything else. The
    // look-alike host begins with the accepted host's name, so comparing prefixes would let it
    // through. In "a key twice" the link already holds type=rfi, so the added type=action makes
    // two.
    const std::vector<Case> refused = {
        {"foreign origin", manager.client(), QStringLiteral("https://evil.example") + query, 403},
        {"look-alike host", manager.client(), QStringLiteral("https://app.corvane.example.evil.test") + query, 403},
        {"plain http", manager.client(), QStringLiteral("http://app.corvane.example") + query, 403},
        {"project of another workspace", stranger.client(), link, 403},
        {"a plain member", member.client(), link, 403},
        {"no project", manager.client(), reviewOrigin + QStringLiteral("/dashboard"), 400},
        {"the service's address on another port", manager.client(), QStringLiteral("http://127.0.0.1:1") + query, 403},
        {"signed out", BackendClient::anon(), link, 401},
        {"a made-up token", manager.client(), reviewOrigin + QStringLiteral("/?clientActionsReview=%1&token=abc").arg(project), 403},
        {"no token", manager.client(), reviewOrigin + QStringLiteral("/?clientActionsReview=%1").arg(project), 403},
        {"a client page with a trade token", manager.client(),
         reviewOrigin + QStringLiteral("/?clientActionsReview=%1&token=%2").arg(project, tradeToken), 403},
        {"a trade page with a client token", manager.client(),
         reviewOrigin + QStringLiteral("/?tradeSnagList=%1&token=%2").arg(project, token), 403},
        {"a commercial page with an action token", manager.client(),
         reviewOrigin + QStringLiteral("/?clientReview=%1&token=%2").arg(project, token), 403},
        {"caller text in the query", manager.client(), link + QStringLiteral("&note=Win%20a%20prize"), 403},
        {"a key twice", manager.client(), link + QStringLiteral("&type=action"), 403},
        {"caller text in the fragment", manager.client(), link + QStringLiteral("#Win-a-prize"), 403},
        {"caller text as the type", manager.client(),
         reviewOrigin + QStringLiteral("/?clientActionsReview=%1&token=%2&type=Your+parcel+is+held").arg(project, token), 403},
        {"a trade type on a client page", manager.client(),
         reviewOrigin + QStringLiteral("/?clientActionsReview=%1&token=%2&type=trade-snag").arg(project, token), 403},
        {"a snag list the link is not for", manager.client(),
         reviewOrigin + QStringLiteral("/trade-snag-list/%1?token=%2&snagList=Parcel+held").arg(project, tradeToken), 403},
        {"a snag list on a link for none", manager.client(), link + QStringLiteral("&snagList=a"), 403},
        {"caller text in the path", manager.client(), reviewOrigin + QStringLiteral("/win-a-prize") + query, 400},
        {"a longer path", manager.client(), reviewOrigin + QStringLiteral("/client-rfi-schedule/%1/win?token=%2").arg(project, token), 403},
    };
    const QString victim = newEmail(QStringLiteral("victim"));
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const HttpReply reply = call(c.client, QStringLiteral("send-action-review-link"),
                                     Json{{"email", victim.toStdString()}, {"url", c.url.toStdString()}});
        EXPECT_EQ(reply.status, c.status) << reply.body.toStdString();
        // Compared as not true instead of equal to false, so that a refusal without an "ok" field
        // passes too.
        EXPECT_NE(reply.json()["ok"], true);
    }
    // All the cases write to this one address, so one empty outbox shows that none of them mailed
    // anything before it was refused.
    EXPECT_TRUE(mailsTo(victim).isEmpty());
}

// The subject is the service's own words whatever the project or company is called.
TEST_F(FunctionsTest, reviewLinkAndInvitationSubjectsCarryNoCallersText) {
    // The names are set directly in the database, so the test does not depend on what the project
    // and company forms would accept.
    fixture.sql(QStringLiteral("UPDATE public.projects SET project_name = 'WIN A PRIZE at evil.example' WHERE id = $1::uuid RETURNING id"), {project});
    fixture.sql(QStringLiteral("UPDATE public.workspaces SET name = 'CHEAP PILLS at evil.example' WHERE id = $1::uuid RETURNING id"), {workspace});
    const QString rfi = record(Json{{"title", "RFI"}, {"category", "RFI"}});
    const QString link = QStringLiteral("https://app.corvane.example/?clientActionsReview=%1&token=%2")
                             .arg(project, linkToken(manager, "rfi-schedule", {rfi}));
    const QString client = newEmail(QStringLiteral("client"));
    // Both kinds of mail are sent after the renaming, so each could have picked up the new names.
    ASSERT_EQ(call(manager.client(), QStringLiteral("send-action-review-link"),
                   Json{{"email", client.toStdString()}, {"url", link.toStdString()}}).status, 200);
    const QString invitee = newEmail(QStringLiteral("invitee"));
    ASSERT_EQ(invite(manager, invitee, "user").status, 200);
    for (const QString& address : {client, invitee}) {
        ASSERT_EQ(mailsTo(address).size(), 1);
        const QString subject = mailsTo(address).first().subject;
        // Both names contain "evil", so one search covers the project's and the company's. The
        // exact subjects below rule out any other part of them.
        EXPECT_FALSE(subject.contains(QLatin1String("evil"), Qt::CaseInsensitive)) << subject.toStdString();
        EXPECT_TRUE(subject.contains(QLatin1String("Corvane"))) << subject.toStdString();
    }
    EXPECT_EQ(mailsTo(client).first().subject, QStringLiteral("A secure Corvane review link has been shared with you"));
    EXPECT_EQ(mailsTo(invitee).first().subject, QStringLiteral("You're invited to join a company on Corvane"));
}

// One account, and one address, get only so many mails an hour, review links and invitations
// together; a refused mail is neither sent nor counted.
TEST_F(FunctionsTest, mailsAreLimitedPerAccountAndPerRecipient) {
    const QString rfi = record(Json{{"title", "RFI"}, {"category", "RFI"}});
    const QString link = QStringLiteral("https://app.corvane.example/?clientActionsReview=%1&token=%2")
                             .arg(project, linkToken(manager, "rfi-schedule", {rfi}));
    // Every call mails the same valid link, so only the sender and the recipient vary and a
    // refusal can only be about the number of mails.
    auto send = [&](const TestUser& by, const QString& to) {
        return call(by.client(), QStringLiteral("send-action-review-link"), Json{{"email", to.toStdString()}, {"url", link.toStdString()}});
    };
    const QString target = newEmail(QStringLiteral("target"));
    // Even rounds are sent by the admin and odd ones by the manager, two each, so neither account
    // comes near its own limit while the address fills up.
    for (int sent = 0; sent < 4; ++sent) {
        ASSERT_EQ(send(sent % 2 ? manager : admin, target).status, 200) << sent;
    }
    // The invitation is the fifth mail to this address, after four review links. The next one is
    // refused, which shows that both kinds are counted together.
    ASSERT_EQ(invite(manager, target, "user").status, 200);
    // The admin has sent only two mails so far, so it is the recipient's limit that refuses this
    // one.
    const HttpReply toOneAddress = send(admin, target);
    EXPECT_EQ(toOneAddress.status, 429) << toOneAddress.body.toStdString();
    EXPECT_EQ(toOneAddress.json()["ok"], false);
    EXPECT_EQ(mailsTo(target).size(), 5);

    // The manager has sent three; seventeen more to fresh addresses, then no more.
    for (int sent = 0; sent < 17; ++sent) {
        ASSERT_EQ(send(manager, newEmail(QStringLiteral("many"))).status, 200) << sent;
    }
    const QString last = newEmail(QStringLiteral("last"));
    const HttpReply fromOneAccount = send(manager, last);
    EXPECT_EQ(fromOneAccount.status, 429) << fromOneAccount.body.toStdString();
    // The same limit holds for invitations, and the refused one must leave no pending row behind,
    // or the address would be blocked by an invitation that was never mailed.
    EXPECT_EQ(invite(manager, last, "user").status, 429);
    EXPECT_TRUE(mailsTo(last).isEmpty());
    EXPECT_EQ(pendingCount(last), QStringLiteral("0"));
    // The two refused mails to this address counted neither as sent nor against it, and the admin
    // is still far below the account's limit.
    EXPECT_EQ(send(admin, last).status, 200) << "another account still sends";
}

TEST_F(FunctionsTest, reviewPayloadOpensOnlyWithItsProjectsTokenAndSignsOnlyItsPhotos) {
    // In the same workspace on purpose: the admin could open both projects, so only the link's own
    // project decides what is shown.
    const QString otherProject = fixture.createProject(workspace, QStringLiteral("Other"));
    // Both paths begin with a project's id, and that is the one difference between the two photos
    // that matters here.
    const QString photo = project + QStringLiteral("/mobile-evidence/snag.jpg");
    const QString foreignPhoto = otherProject + QStringLiteral("/mobile-evidence/elsewhere.jpg");
    // Only the project's own photo is uploaded. The other is merely named in the record, since it
    // must get no address in the first place.
    ASSERT_EQ(admin.client().send("POST", QStringLiteral("/storage/v1/object/project-media/") + photo, QByteArray("JPEGBYTES"),
                                  {{"Content-Type", "image/jpeg"}}).status, 200);
    // Written as plain SQL because the photo addresses go into an array column, built here from
    // two bound values.
    const QString snag = fixture.sqlValue(QStringLiteral("INSERT INTO public.project_action_items (project_id, workspace_id, title, category, photo_urls)"
                                                         " VALUES ($1::uuid, $2::uuid, 'Snag', 'Snag', ARRAY[$3, $4]) RETURNING id"),
                                          {project, workspace, QStringLiteral("storage://project-media/") + photo,
                                           QStringLiteral("storage://project-media/") + foreignPhoto});
    const QString token = linkToken(admin, "snag-list", {snag});
    ASSERT_FALSE(token.isEmpty());

    // The caller is anonymous, so the project id and the token in the body are all that opens the
    // payload.
    const HttpReply payload = call(BackendClient::anon(), QStringLiteral("action-review-payload"),
                                   Json{{"projectId", project.toStdString()}, {"token", token.toStdString()}});
    ASSERT_EQ(payload.status, 200) << payload.body.toStdString();
    const Json body = payload.json();
    EXPECT_EQ(body["ok"], true);
    EXPECT_EQ(json::textOr(json::member(body["project"], "id")), project);
    ASSERT_EQ(body["actions"].size(), 1u);
    const Json media = body["media"];
    EXPECT_EQ(media.size(), 1u) << "another project's photo gets no address";
    const QString address = json::textOr(json::member(media, ("storage://project-media/" + photo).toStdString()));
    const QString base = BackendEnvironment::get().url;
    ASSERT_TRUE(address.startsWith(base + QStringLiteral("/storage/v1/object/sign/project-media/"))) << address.toStdString();
    // The base is cut off because send takes a path: what starts with the service's URL becomes
    // "/storage/v1/object/sign/...".
    const HttpReply fetched = BackendClient(QByteArray()).send("GET", address.mid(base.size()), {}, {{"apikey", ""}});
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, QByteArray("JPEGBYTES"));

    // A genuine token for the other project, so the mismatched pairs below fail on the pairing and
    // not because the token is made up.
    const QString otherToken = json::textOr(admin.client().rpc(QStringLiteral("ensure_project_action_review_token"),
                                                               Json{{"p_project_id", otherProject.toStdString()}, {"p_kind", "snag-list"},
                                                                    {"p_record_ids", Json::array({fixture.sqlValue(QStringLiteral(
                                                                        "INSERT INTO public.project_action_items (project_id, workspace_id, title, category)"
                                                                        " VALUES ($1::uuid, $2::uuid, 'Other', 'Snag') RETURNING id"), {otherProject, workspace}).toStdString()})}}).json());
    ASSERT_FALSE(otherToken.isEmpty());
    // Four ways to miss: an unknown token, another project's token, this token with another
    // project, and an id that is not even a UUID. The last must be refused like the rest and not
    // end in a database error.
    for (const auto& [projectId, candidate] : {std::pair{project, QStringLiteral("wrong-token")}, std::pair{project, otherToken},
                                               std::pair{otherProject, token},
                                               std::pair{QStringLiteral("not-a-project"), token}}) {
        const HttpReply refused = call(BackendClient::anon(), QStringLiteral("action-review-payload"),
                                       Json{{"projectId", projectId.toStdString()}, {"token", candidate.toStdString()}});
        EXPECT_EQ(refused.json()["ok"], false);
        // The wording is the same for all four, so the answer does not reveal whether the project
        // exists or only the token was wrong.
        EXPECT_EQ(json::textOr(json::member(refused.json(), "message")),
                  QStringLiteral("This action review link is invalid or no longer available."));
        EXPECT_FALSE(refused.json().contains("actions"));
    }
}

// A link's page sees the project's name and addresses and the records the link holds, never the
// contract figures, the client's contacts or the project's other records.
TEST_F(FunctionsTest, reviewPayloadHoldsOnlyWhatTheLinksPageShows) {
    // The contract value and the client's address are distinctive enough to search for in the raw
    // reply further down.
    fixture.sql(QStringLiteral("UPDATE public.projects SET job_number = 'J-7', client_name = 'Client Ltd', site_address = '1 Site Road',"
                               " contract_value = 987654, client_email = 'buyer@client.example' WHERE id = $1::uuid RETURNING id"),
                {project});
    const QString open = record(Json{{"title", "Open RFI"}, {"category", "RFI"}});
    // Same category as the linked record, so selecting by the link's kind alone would wrongly
    // include it. The two below belong to other categories.
    const QString other = record(Json{{"title", "Other RFI"}, {"category", "RFI"}});
    const QString internal = record(Json{{"title", "Internal note"}, {"category", "Site note"}});
    const QString diary = record(Json{{"title", "Diary"}, {"category", "Daily site diary"}});
    // Made by the plain member: creating a link is open to that role, though mailing one is not,
    // as the refusals above show.
    const QString token = linkToken(member, "rfi-schedule", {open});
    const HttpReply reply = call(BackendClient::anon(), QStringLiteral("action-review-payload"),
                                 Json{{"projectId", project.toStdString()}, {"token", token.toStdString()}});
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    const Json body = reply.json();
    ASSERT_EQ(body["actions"].size(), 1u) << body["actions"].dump();
    EXPECT_EQ(json::textOr(body["actions"][0]["id"]), open);
    const Json& shown = body["project"];
    EXPECT_EQ(json::textOr(shown["id"]), project);
    EXPECT_EQ(json::textOr(shown["workspace_id"]), workspace);
    EXPECT_EQ(shown["job_number"], "J-7");
    EXPECT_EQ(shown["client_name"], "Client Ltd");
    EXPECT_EQ(shown["site_address"], "1 Site Road");
    EXPECT_FALSE(json::textOr(shown["project_name"]).isEmpty());
    // The keys themselves must be missing; a null value would fail here too.
    for (const char* hidden : {"contract_value", "client_email", "created_by", "client_contact_name", "client_phone"}) {
        EXPECT_FALSE(shown.contains(hidden)) << hidden;
    }
    // Searches the whole body as text, so the figures are caught wherever they turn up and not
    // only inside the project object.
    EXPECT_FALSE(reply.body.contains("987654"));
    EXPECT_FALSE(reply.body.contains("buyer@client.example"));
    EXPECT_EQ(body["link"]["kind"], "rfi-schedule");
    for (const QString& id : {other, internal, diary}) {
        EXPECT_FALSE(reply.body.contains(id.toUtf8())) << id.toStdString();
    }
}

// An attachment opened from the client's statement link answers as a storage download
// does: never sniffed, and a page or drawing a browser would run comes back sandboxed, so it
// cannot act on the service's origin, where the review and password pages live.
TEST_F(FunctionsTest, evidenceFilesComeBackWithTheStorageDownloadsSafeHeaders) {
    // The flag states whether the answer must carry the sandbox policy, which goes for the types a
    // browser would run as a page.
    const struct {
        const char* name;
        QByteArray type;
        bool sandboxed;
    } files[] = {
        {"page.html", "text/html; charset=utf-8", true},
        {"drawing.svg", "image/svg+xml", true},
        {"quote.pdf", "application/pdf", false},
    };
    Json attachments = Json::array();
    for (const auto& file : files) {
        const QString path = project + QStringLiteral("/breakdowns/") + QLatin1String(file.name);
        // A multipart body written by hand, so that the part can state its own content type,
        // separate from the request's. The boundary XyZ must match the one in the request's
        // header, and the CRLF line ends and the blank line before the content are part of the
        // format.
        const QByteArray body = "--XyZ\r\nContent-Disposition: form-data; name=\"\"; filename=\"f\"\r\nContent-Type: " + file.type
            + "\r\n\r\n<script>alert(1)</script>\r\n--XyZ--\r\n";
        const HttpReply uploaded = admin.client().send("POST", QStringLiteral("/storage/v1/object/commercial-breakdown-attachments/") + path,
                                                        body, {{"Content-Type", "multipart/form-data; boundary=XyZ"}});
        ASSERT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
        // The path is collected as it was uploaded, because the statement below refers to the
        // files by their storage paths.
        attachments.push_back(Json{{"storage_path", path.toStdString()}, {"name", file.name}});
    }
    // All three files hang on one provisional sum that has an issue date, so a single statement
    // and a single link serve every case.
    const Json document = {{"provisional_sums", Json::array({Json{{"id", "ps-1"}, {"breakdown_issued_at", "2026-01-05T10:00:00Z"},
                                                                  {"breakdown_attachments", attachments}}})}};
    fixture.insert(QStringLiteral("commercial_statements"), Json{{"project_id", project.toStdString()}, {"statement_json", document}});
    const QString token = json::textOr(admin.client().rpc(QStringLiteral("ensure_commercial_review_token"),
                                                          Json{{"p_project_id", project.toStdString()}}).json());
    ASSERT_FALSE(token.isEmpty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const QString path = project + QStringLiteral("/breakdowns/") + QLatin1String(file.name);
        // Everything travels in the address and the client is anonymous, just as when someone
        // clicks the link in a browser.
        const HttpReply opened = BackendClient::anon().get(
            QStringLiteral("/functions/v1/project-evidence-file?projectId=%1&token=%2&path=%3")
                .arg(project, token, path));
        ASSERT_EQ(opened.status, 200) << opened.body.toStdString();
        // The type must come back exactly as the upload stated it, including the charset of the
        // HTML page.
        EXPECT_EQ(opened.header("Content-Type"), file.type);
        EXPECT_EQ(opened.header("X-Content-Type-Options"), QByteArray("nosniff"));
        // Compares the policy with the flag in both directions: the page and the drawing must be
        // sandboxed, and the PDF must not be.
        EXPECT_EQ(opened.header("Content-Security-Policy").startsWith("sandbox"), file.sandboxed)
            << opened.header("Content-Security-Policy").toStdString();
    }
}

TEST_F(FunctionsTest, deletionRequestIsStoredOnceAndTheWorkspaceOnlyByItsAdmin) {
    const Json personal = {{"action", "request"}, {"scope", "personal_account"}, {"note", "Leaving"}};
    // The personal request needs no role in the company, so the plain member sends it.
    const HttpReply first = call(member.client(), QStringLiteral("account-deletion"), personal);
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    EXPECT_EQ(first.json(), (Json{{"ok", true}, {"alreadyPending", false}}));
    // A repeat is not an error: it answers normally and only reports that a request is already
    // waiting.
    EXPECT_EQ(call(member.client(), QStringLiteral("account-deletion"), personal).json()["alreadyPending"], true);

    const Json company = {{"action", "request"}, {"scope", "company_workspace"}, {"workspaceId", workspace.toStdString()}};
    // The manager outranks a plain member but still may not ask for the company's deletion. The
    // refusal must also carry some text for the client to show, whose exact wording is left open
    // here.
    const HttpReply byManager = call(manager.client(), QStringLiteral("account-deletion"), company);
    EXPECT_EQ(byManager.status, 403);
    EXPECT_EQ(byManager.json()["ok"], false);
    EXPECT_FALSE(error(byManager).isEmpty());
    EXPECT_EQ(call(admin.client(), QStringLiteral("account-deletion"), company).json()["alreadyPending"], false);
    // The two rows are the member's personal request and the admin's for the company; the repeat
    // and the manager's refused attempt added none. The three ids are bound as a single array
    // literal of the form {a,b,c}.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.account_deletion_requests WHERE user_id = ANY($1::uuid[])"),
                               {QStringLiteral("{%1,%2,%3}").arg(admin.id, manager.id, member.id)}),
              QStringLiteral("2"));
}

TEST_F(FunctionsTest, gatewayRefusesUnknownFunctionsMissingTokensAndMalformedBodies) {
    // Sent by a signed-in user, so the name of the function is the only thing wrong with it.
    const HttpReply unknown = call(member.client(), QStringLiteral("no-such-function"), Json::object());
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(json::textOr(json::member(unknown.json(), "message")), QStringLiteral("Requested function was not found"));
    const HttpReply noToken = BackendClient(QByteArray()).send("POST", QStringLiteral("/functions/v1/account-deletion"), "{}", {{"apikey", ""}});
    EXPECT_EQ(noToken.status, 401);
    // Has the three dot-separated parts of a JSON web token but no valid content, so looking at
    // its shape alone would not refuse it.
    const HttpReply badToken = BackendClient("not.a.token").send("POST", QStringLiteral("/functions/v1/account-deletion"), "{}", {{"apikey", ""}});
    EXPECT_EQ(badToken.status, 401);
    // Passed as raw bytes, because a Json value cannot hold a document that breaks off in the
    // middle. The member's sign-in is valid, so the request gets past the token check and is
    // refused for its body.
    const HttpReply malformed = member.client().post(QStringLiteral("/functions/v1/account-deletion"), QByteArray("{\"action\":"));
    EXPECT_EQ(malformed.status, 400);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing

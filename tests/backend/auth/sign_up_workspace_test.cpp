// What a sign-up sets up besides the account: its company workspace, or for an invited address
// the way into the inviting company.
#include "backend/mail_support/outbox_reader.h"
#include "backend/support/backend_fixture.h"

#include <gtest/gtest.h>

namespace corvane::testing {
namespace {
namespace CORVANE_UNIT_ID {

// The sign-up and the later password sign-in of the invited test share this value, so the refusal
// there comes from the unconfirmed address and not from a wrong password.
const QString kPassword = QStringLiteral("company-secret");

// The whole address is lower-cased, suffix included, because the "bare" case compares a workspace
// name with exactly this text, and the invited case stores the upper-case form to differ from it.
QString newEmail(const QString& label) {
    return QStringLiteral("%1-%2@example.test").arg(label, BackendFixture::uniqueSuffix()).toLower();
}

// The reply goes back unchecked, so each test asserts the status itself. The names a person typed
// travel in `data`, apart from the credentials.
HttpReply signUp(const QString& email, const Json& data) {
    return BackendClient::anon().post(QStringLiteral("/auth/v1/signup"),
                                      Json{{"email", email.toStdString()}, {"password", kPassword.toStdString()}, {"data", data}});
}

// A sign-up that signs the account in nests it under "user"; one that still waits for confirmation
// answers with the account itself. So {"user": {"id": "a"}} and {"id": "a"} both give "a".
QString userIdOf(const HttpReply& reply) {
    const Json& body = reply.json();
    const Json& user = json::member(body, "user");
    return json::textOr(json::member(user.is_object() ? user : body, "id"));
}

class SignUpWorkspaceTest : public ::testing::Test {
protected:
    // "name|company_role|status|role|flags|branding company name" of every workspace the account is in.
    Json memberships(const QString& userId) const {
        // Read through the fixture's SQL and not with the account's token, so it also works for an
        // invited account that has none yet. The left join keeps a workspace without branding in
        // the result, with a null name. One missing right among the seven is enough to keep
        // all_rights from being true.
        return fixture.sql(QStringLiteral(
                               "SELECT w.name, w.created_by::text = $1 AS created, m.company_role, m.status, m.role, m.access_role,"
                               " m.can_manage_users AND m.can_assign_projects AND m.can_view_commercial AND m.can_manage_programme"
                               "   AND m.can_manage_variations AND m.can_manage_delays AND m.can_approve_reports AS all_rights,"
                               " b.settings ->> 'companyName' AS branding"
                               " FROM public.workspace_members m JOIN public.workspaces w ON w.id = m.workspace_id"
                               " LEFT JOIN public.workspace_branding b ON b.workspace_id = w.id WHERE m.user_id = $1::uuid"),
                           {userId});
    }
    // Counts by creator and not by membership, so a company made for the account without adding it
    // as a member would show up too.
    QString workspacesCreatedBy(const QString& userId) const {
        return fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.workspaces WHERE created_by = $1::uuid"), {userId});
    }

    BackendFixture fixture;
};

TEST_F(SignUpWorkspaceTest, aSignUpMakesTheCompanyWorkspaceWithItsCreatorAsActiveAdmin) {
    struct Case {
        const char* label;
        Json data;
        // The address is made only inside the loop, so the table cannot hold it and an empty name
        // stands in for it.
        QString name;       // "" for the e-mail address
        Json branding;      // the branding company name, null for none
    };
    // The cases walk down the order of names. "  Builder Ltd " is trimmed and wins over the
    // person's name; a blank company falls back to the trimmed person, giving "Ann Builder's
    // company"; with both empty the address is the name. Only a typed company name reaches the
    // branding.
    const Case cases[] = {
        {"typed", Json{{"business_name", "  Builder Ltd "}, {"full_name", "Ann Builder"}}, QStringLiteral("Builder Ltd"), "Builder Ltd"},
        {"named", Json{{"business_name", "   "}, {"full_name", " Ann Builder "}}, QStringLiteral("Ann Builder's company"), nullptr},
        {"bare", Json{{"business_name", ""}, {"full_name", ""}}, QString(), nullptr},
    };
    for (const Case& c : cases) {
        const QString email = newEmail(QString::fromLatin1(c.label));
        const HttpReply created = signUp(email, c.data);
        // A failed assertion leaves the whole test, so later cases do not run; the expectations
        // below let the loop go on.
        ASSERT_EQ(created.status, 200) << c.label << created.body.toStdString();
        const QString userId = userIdOf(created);
        const Json rows = memberships(userId);
        ASSERT_EQ(rows.size(), 1u) << c.label << json::dump(rows).toStdString();
        const Json& row = rows[0];
        EXPECT_EQ(json::textOr(row["name"]), c.name.isEmpty() ? email : c.name) << c.label;
        EXPECT_EQ(row["created"], true) << c.label;
        EXPECT_EQ(json::textOr(row["company_role"]) + "/" + json::textOr(row["status"]) + "/" + json::textOr(row["role"]),
                  QStringLiteral("company_admin/active/owner"))
            << c.label;
        EXPECT_EQ(row["all_rights"], true) << c.label;
        // Compared as JSON and not as text, so a missing branding name must be null and an empty
        // string would fail.
        EXPECT_EQ(row["branding"], c.branding) << c.label;

        // The account's own token reaches the workspace and counts as its company admin.
        const QByteArray token = json::textOr(json::member(created.json(), "access_token")).toUtf8();
        // The query carries no filter, so a single row also shows that the token sees no other
        // company's members. That row supplies the workspace id for the next call.
        const HttpReply visible = BackendClient(token).get(QStringLiteral("/rest/v1/workspace_members?select=workspace_id,status"));
        ASSERT_EQ(visible.json().size(), 1u) << c.label << visible.body.toStdString();
        const HttpReply admin = BackendClient(token).rpc(QStringLiteral("can_manage_procurement"),
                                                         Json{{"p_workspace_id", visible.json()[0]["workspace_id"]}});
        EXPECT_EQ(admin.json(), true) << c.label << admin.body.toStdString();
    }
}

TEST_F(SignUpWorkspaceTest, anInvitedAddressJoinsTheInvitingCompanyOnlyOnceItsMailboxIsProven) {
    const TestUser owner = fixture.createUser(QStringLiteral("inviting-owner"));
    const QString workspace = fixture.createWorkspace(owner, QStringLiteral("Inviting Co"));
    const QString email = newEmail(QStringLiteral("invited"));
    // The invitation must exist before the sign-up, which looks for it. Its address is stored in
    // upper case, so the match has to ignore case.
    fixture.insert(QStringLiteral("workspace_invitations"),
                   Json{{"workspace_id", workspace.toStdString()}, {"invited_email", email.toUpper().toStdString()},
                        {"company_role", "manager"}, {"access_role", "project_manager"}, {"display_name", "Invited Person"}});

    // A company name is sent on purpose: the invitation must win, and no "Own Ltd" may appear
    // either now or after the link is opened.
    const HttpReply created = signUp(email, Json{{"business_name", "Own Ltd"}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    // Nobody signed in yet: whoever signed up must show they read the address's mail.
    EXPECT_TRUE(json::member(created.json(), "access_token").is_null()) << created.body.toStdString();
    const QString userId = userIdOf(created);
    EXPECT_EQ(memberships(userId), Json::array());
    EXPECT_EQ(workspacesCreatedBy(userId), QStringLiteral("0"));
    // The password is right, so the message shows that only the missing proof of the mailbox holds
    // the sign-in back.
    EXPECT_EQ(BackendClient::anon()
                  .post(QStringLiteral("/auth/v1/token?grant_type=password"),
                        Json{{"email", email.toStdString()}, {"password", kPassword.toStdString()}})
                  .json()["msg"],
              "Email not confirmed");

    const QList<OutboxMail> mails = mailsTo(email);
    ASSERT_EQ(mails.size(), 1);
    // Opening the mailed link is the proof. The membership is read again only afterwards, so the
    // change from no row to one row is the link's doing.
    const LinkVisit visit = openLink(mails.first().link(BackendEnvironment::get().url + QStringLiteral("/auth/v1/verify")));
    EXPECT_EQ(visit.status, 303);
    const Json rows = memberships(userId);
    ASSERT_EQ(rows.size(), 1u) << json::dump(rows).toStdString();
    EXPECT_EQ(json::textOr(rows[0]["name"]), fixture.sqlValue(QStringLiteral("SELECT name FROM public.workspaces WHERE id = $1::uuid"), {workspace}));
    // The role comes from the invitation; an account with a company of its own would be
    // company_admin here.
    EXPECT_EQ(json::textOr(rows[0]["company_role"]) + "/" + json::textOr(rows[0]["status"]), QStringLiteral("manager/active"));
    EXPECT_EQ(workspacesCreatedBy(userId), QStringLiteral("0"));
}

// Two companies have invited the address before it signs up: the sign-up waits for the newest
// invitation, and its link accepts that one only; the older stays pending.
TEST_F(SignUpWorkspaceTest, anInvitedSignUpsLinkAcceptsTheInvitationItWaitedForOnly) {
    const TestUser firstOwner = fixture.createUser(QStringLiteral("first-inviter"));
    const TestUser secondOwner = fixture.createUser(QStringLiteral("second-inviter"));
    const QString firstCompany = fixture.createWorkspace(firstOwner, QStringLiteral("First Co"));
    const QString secondCompany = fixture.createWorkspace(secondOwner, QStringLiteral("Second Co"));
    const QString email = newEmail(QStringLiteral("invited-twice"));
    // Only this row sets its creation time, so which invitation is older does not hang on two
    // inserts made moments apart.
    const Json older = fixture.insert(QStringLiteral("workspace_invitations"),
                                      Json{{"workspace_id", firstCompany.toStdString()}, {"invited_email", email.toStdString()},
                                           {"created_at", "2026-01-05T08:00:00Z"}});
    const Json newer = fixture.insert(QStringLiteral("workspace_invitations"),
                                      Json{{"workspace_id", secondCompany.toStdString()}, {"invited_email", email.toStdString()}});

    const HttpReply created = signUp(email, Json{{"full_name", "Twice Invited"}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const QList<OutboxMail> mails = mailsTo(email);
    // Two invitations wait, yet the sign-up sends a single mail, and its link has to stand for one
    // of them.
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(openLink(mails.first().link(BackendEnvironment::get().url + QStringLiteral("/auth/v1/verify"))).status, 303);

    const Json rows = memberships(userIdOf(created));
    // Exactly one membership: accepting both invitations would give two rows here.
    ASSERT_EQ(rows.size(), 1u) << json::dump(rows).toStdString();
    EXPECT_EQ(json::textOr(rows[0]["name"]),
              fixture.sqlValue(QStringLiteral("SELECT name FROM public.workspaces WHERE id = $1::uuid"), {secondCompany}));
    const QString statusOf = QStringLiteral("SELECT status FROM public.workspace_invitations WHERE id = $1::uuid");
    EXPECT_EQ(fixture.sqlValue(statusOf, {json::textOr(newer["id"])}).toStdString(), "accepted");
    EXPECT_EQ(fixture.sqlValue(statusOf, {json::textOr(older["id"])}).toStdString(), "pending");
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::testing

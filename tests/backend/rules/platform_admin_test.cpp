// The platform operator's reads: who is a platform admin, the rows such an admin reads across
// workspaces, the usage report, the website analytics and the operator setting of the service.
#include "backend/mail_support/outbox_reader.h"
#include "backend/support/backend_fixture.h"
#include "backend/support/backend_process.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Seeds two unrelated companies and one platform admin, then compares what each login may read or
// call over REST with what the database holds. The admin is made through the fixture and not
// through the operator setting, so tests can move that setting about and still expect this admin
// to stay. The setting is shared by everything that uses the database, so a test that changes it
// either writes the earlier value back at its end or works in a transaction that is rolled back.
class PlatformAdminTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = fixture.createUser(QStringLiteral("padm-a"));
        b = fixture.createUser(QStringLiteral("padm-b"));
        // The admin is added to neither workspace, so what this user reads of them comes from the
        // platform role.
        admin = fixture.createUser(QStringLiteral("padm-admin"));
        fixture.makePlatformAdmin(admin);
        workspaceA = fixture.createWorkspace(a);
        workspaceB = fixture.createWorkspace(b);
        projectA = fixture.createProject(workspaceA);
        // The id is kept so that a test can look for this very invitation and not just for some
        // row.
        invitationA = json::textOr(fixture.insert(QStringLiteral("workspace_invitations"),
                                                  Json{{"workspace_id", workspaceA.toStdString()},
                                                       {"invited_email", "invitee@example.test"}})["id"]);
    }

    // The ids `who` reads of `table` filtered by `filter`.
    static QStringList ids(const TestUser& who, const QString& table, const QString& filter, const char* key = "id") {
        // The filter goes in as written and must be a complete condition. For projects this gives
        // /rest/v1/projects?select=id&workspace_id=eq. followed by the id.
        const HttpReply reply = who.client().get(QStringLiteral("/rest/v1/%1?select=%2&%3").arg(table, QLatin1String(key), filter));
        // Rows hidden by the row rules come back as 200 with an empty array. Another status is a
        // failed request and must not pass for "nothing visible".
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        QStringList found;
        for (const Json& row : reply.json()) {
            found << json::textOr(row[key]);
        }
        return found;
    }
    HttpReply requestDeletion(const TestUser& who) const {
        // The body names neither user nor e-mail, so the endpoint has to take both from the
        // caller's login.
        const Json body = {{"action", "request"}, {"scope", "personal_account"}, {"note", "Leaving"}};
        return who.client().post(QStringLiteral("/functions/v1/account-deletion"), body);
    }

    BackendFixture fixture;
    TestUser a;
    TestUser b;
    TestUser admin;
    QString workspaceA;
    QString workspaceB;
    QString projectA;
    QString invitationA;
};

// Before the loop each listed table has a row tied to user a or workspaceA. The admin must see it
// and b, who administers the other company, must not.
TEST_F(PlatformAdminTest, aPlatformAdminReadsEveryWorkspacesRowsAndACompanyAdminNoneOfAnothers) {
    // The next line looks up the stored request, so the test cannot go on without it.
    ASSERT_EQ(requestDeletion(a).status, 200);
    const QString request = fixture.sqlValue(QStringLiteral("SELECT id FROM public.account_deletion_requests WHERE user_id = $1::uuid"), {a.id});
    const QString event = json::textOr(fixture.insert(QStringLiteral("usage_events"),
                                                      Json{{"user_id", a.id.toStdString()}, {"workspace_id", workspaceA.toStdString()},
                                                           {"event_type", "project_opened"}})["id"]);
    const QString inA = QStringLiteral("workspace_id=eq.") + workspaceA;
    struct Case {
        QString table;
        QString filter;
        // Empty where no single id is known, as for workspace_members; then the admin's list only
        // has to be non-empty.
        QString id;
    };
    const QList<Case> cases = {
        {QStringLiteral("workspace_members"), inA, {}},
        {QStringLiteral("projects"), inA, projectA},
        {QStringLiteral("workspace_invitations"), inA, invitationA},
        {QStringLiteral("account_deletion_requests"), QStringLiteral("id=eq.") + request, request},
        {QStringLiteral("usage_events"), QStringLiteral("id=eq.") + event, event},
    };
    for (const Case& c : cases) {
        // Both callers use the same filter. The admin's non-empty list proves that the rows exist,
        // so an empty list for b means that they are hidden.
        const QStringList byAdmin = ids(admin, c.table, c.filter);
        EXPECT_FALSE(byAdmin.isEmpty()) << c.table.toStdString();
        if (!c.id.isEmpty()) {
            EXPECT_TRUE(byAdmin.contains(c.id)) << c.table.toStdString();
        }
        EXPECT_TRUE(ids(b, c.table, c.filter).isEmpty()) << "another company's admin: " << c.table.toStdString();
    }
    // User a caused the event and belongs to its workspace, and still reads nothing of it.
    EXPECT_TRUE(ids(a, QStringLiteral("usage_events"), QStringLiteral("id=eq.") + event).isEmpty())
        << "the events are the operator's, not the user's own";
    EXPECT_EQ(ids(a, QStringLiteral("account_deletion_requests"), QStringLiteral("id=eq.") + request), QStringList{request})
        << "the requester still reads their own";
}

TEST_F(PlatformAdminTest, platformAdminsAreReadByAdminsAloneAndWrittenByNoApiRole) {
    EXPECT_EQ(ids(admin, QStringLiteral("platform_admins"), QStringLiteral("user_id=eq.") + admin.id, "user_id"), QStringList{admin.id});
    EXPECT_TRUE(ids(a, QStringLiteral("platform_admins"), QStringLiteral("user_id=eq.") + admin.id, "user_id").isEmpty());

    const Json row = {{"user_id", a.id.toStdString()}};
    // Aims at the admin's own row, which exists, so a refusal cannot be put down to a missing row.
    const QString mine = QStringLiteral("/rest/v1/platform_admins?user_id=eq.") + admin.id;
    // Tries every write without a login, as an ordinary user, as a platform admin and as the
    // service.
    for (const BackendClient& client : {BackendClient::anon(), a.client(), admin.client(), BackendClient::service()}) {
        // An error status is required, not just an empty result: an update or delete that was only
        // filtered by row rules would answer below 400 and fail here.
        EXPECT_GE(client.post(QStringLiteral("/rest/v1/platform_admins"), row).status, 400);
        EXPECT_GE(client.patch(mine, Json{{"created_at", "2020-01-01T00:00:00Z"}}).status, 400);
        EXPECT_GE(client.remove(mine).status, 400);
    }
    // The 1 is the admin's own row. A post that got through would add a row for a and make it 2; a
    // delete that got through would leave 0.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.platform_admins WHERE user_id IN ($1::uuid, $2::uuid)"), {a.id, admin.id}),
              QStringLiteral("1"));
}

// The function gets no argument, so its answer depends on the login alone. A service call is
// answered with false, while a call without a login is refused.
TEST_F(PlatformAdminTest, isPlatformAdminAnswersForTheCallerAndRefusesAnon) {
    const HttpReply yes = admin.client().rpc(QStringLiteral("is_platform_admin"), Json::object());
    ASSERT_EQ(yes.status, 200) << yes.body.toStdString();
    // The reply is a bare JSON boolean, so it is compared as a whole.
    EXPECT_EQ(yes.json(), Json(true));
    EXPECT_EQ(a.client().rpc(QStringLiteral("is_platform_admin"), Json::object()).json(), Json(false));
    EXPECT_EQ(BackendClient::service().rpc(QStringLiteral("is_platform_admin"), Json::object()).json(), Json(false))
        << "no user, no admin";
    const HttpReply anon = BackendClient::anon().rpc(QStringLiteral("is_platform_admin"), Json::object());
    EXPECT_TRUE(anon.status == 401 || anon.status == 403) << anon.status;
}

TEST_F(PlatformAdminTest, usageIsSummedPerWorkspaceAndDeviceGroupOverTheLastUtcDays) {
    // Two users in A over two days of the span and one day just outside it; one user in B today.
    const QString seed = QStringLiteral(
        "INSERT INTO public.subscriber_usage_days (user_id, workspace_id, usage_date, device_group) VALUES"
        " ($1::uuid, $3::uuid, (now() AT TIME ZONE 'utc')::date, 'desktop'),"
        " ($1::uuid, $3::uuid, (now() AT TIME ZONE 'utc')::date - 6, 'desktop'),"
        " ($2::uuid, $3::uuid, (now() AT TIME ZONE 'utc')::date - 6, 'desktop'),"
        " ($2::uuid, $3::uuid, (now() AT TIME ZONE 'utc')::date - 7, 'desktop'),"
        " ($1::uuid, $3::uuid, (now() AT TIME ZONE 'utc')::date - 7, 'mobile'),"
        " ($2::uuid, $4::uuid, (now() AT TIME ZONE 'utc')::date, 'desktop') RETURNING usage_date");
    // With p_days = 7 the span runs from today back to today - 6. In workspace A that keeps three
    // desktop rows: a today, a and b six days back. They make 2 active days, 2 members and 3
    // member days. Both rows at today - 7 drop out, and with them the only mobile row, so no
    // mobile group may appear. Workspace B keeps its one row and counts 1 throughout.
    fixture.sql(seed, {a.id, b.id, workspaceA, workspaceB});
    // Taken from the database in UTC, as the seeded dates are, so a local time zone cannot shift
    // the expected day.
    const QString today = fixture.sqlValue(QStringLiteral("SELECT to_char((now() AT TIME ZONE 'utc')::date, 'YYYY-MM-DD')"));

    const HttpReply reply = admin.client().rpc(QStringLiteral("admin_subscriber_usage"), Json{{"p_days", 7}});
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    // The report covers all workspaces, including those other tests leave in the shared database.
    // Only the two made here are kept, in the order they arrived.
    Json ours = Json::array();
    for (const Json& row : reply.json()) {
        const QString workspace = json::textOr(row["workspace_id"]);
        if (workspace == workspaceA || workspace == workspaceB) ours.push_back(row);
    }
    const Json expectedA = {{"workspace_id", workspaceA.toStdString()}, {"device_group", "desktop"}, {"active_days", 2},
                            {"active_members", 2}, {"member_days", 3}, {"last_used_on", today.toStdString()}};
    const Json expectedB = {{"workspace_id", workspaceB.toStdString()}, {"device_group", "desktop"}, {"active_days", 1},
                            {"active_members", 1}, {"member_days", 1}, {"last_used_on", today.toStdString()}};
    // Both rows are indexed below. A third one would mean that a group outside the span, such as
    // mobile, was reported.
    ASSERT_EQ(ours.size(), 2u) << ours.dump();
    // Same day: ordered by workspace id.
    const bool aFirst = workspaceA < workspaceB;
    // nlohmann::json keeps object keys sorted, so after this round trip two objects compare equal
    // whatever order their fields were written in.
    EXPECT_EQ(nlohmann::json::parse(ours[0].dump()), nlohmann::json::parse((aFirst ? expectedA : expectedB).dump()));
    EXPECT_EQ(nlohmann::json::parse(ours[1].dump()), nlohmann::json::parse((aFirst ? expectedB : expectedA).dump()));

    const HttpReply refused = a.client().rpc(QStringLiteral("admin_subscriber_usage"), Json{{"p_days", 7}});
    EXPECT_EQ(refused.code(), QStringLiteral("42501"));
    // The wording is compared in full, so changing the message means changing this test.
    EXPECT_EQ(json::textOr(json::member(refused.json(), "message")), QStringLiteral("Platform admin access required."));
    // Both values lie just outside the accepted range, while 366 below is still accepted. The
    // error must name the parameter, not only carry the code for an invalid value.
    for (int days : {0, 367}) {
        const HttpReply bad = admin.client().rpc(QStringLiteral("admin_subscriber_usage"), Json{{"p_days", days}});
        EXPECT_EQ(bad.code(), QStringLiteral("22023")) << days;
        EXPECT_TRUE(json::textOr(json::member(bad.json(), "message")).contains(QLatin1String("p_days"))) << days;
    }
    const HttpReply wide = admin.client().rpc(QStringLiteral("admin_subscriber_usage"), Json{{"p_days", 366}});
    EXPECT_EQ(wide.status, 200);
}

TEST_F(PlatformAdminTest, websiteAnalyticsCountUtcDaysWithTodayIncluded) {
    // Only this test writes visits; earlier runs' are cleared so the figures are exact.
    fixture.execute(QStringLiteral("DELETE FROM public.website_page_views"));
    // The visits sit on the edges of the windows: two seconds-old ones, one at the first instant
    // of the oldest day in the 7 day window, one likewise for the 30 day window, and one a minute
    // before the latter opens. That gives 2 today, 2 + 1 = 3 in 7 days, 3 + 1 = 4 in 30 days and 5
    // in total.
    fixture.sql(QStringLiteral(
        "INSERT INTO public.website_page_views (occurred_at, path, page_title, referrer_host, device_type, visitor_hash, session_hash)"
        " SELECT v.at, v.path, v.title, v.source, v.device, v.visitor, v.session FROM (VALUES"
        "  (now() - interval '1 second', '/pricing', 'Pricing', 'search.example', 'desktop', 'v1', 's1'),"
        "  (now() - interval '2 seconds', '/pricing', 'Pricing', NULL, 'mobile', 'v1', 's2'),"
        "  (((now() AT TIME ZONE 'utc')::date - 6)::timestamp AT TIME ZONE 'utc', '/', ' ', NULL, NULL, 'v2', 's3'),"
        "  (((now() AT TIME ZONE 'utc')::date - 29)::timestamp AT TIME ZONE 'utc', '/about', 'About', 'news.example', 'desktop', 'v3', 's4'),"
        "  (((now() AT TIME ZONE 'utc')::date - 30)::timestamp AT TIME ZONE 'utc' + interval '23 hours 59 minutes', '/old', 'Old', 'x.example', 'desktop', 'v4', 's5')"
        " ) AS v(at, path, title, source, device, visitor, session) RETURNING id"));

    const HttpReply refused = a.client().rpc(QStringLiteral("get_website_analytics_summary"), Json::object());
    EXPECT_EQ(refused.code(), QStringLiteral("42501"));

    const HttpReply reply = admin.client().rpc(QStringLiteral("get_website_analytics_summary"), Json::object());
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    const Json summary = reply.json();
    EXPECT_EQ(summary["views_today"], 2);
    EXPECT_EQ(summary["views_7d"], 3);
    EXPECT_EQ(summary["views_30d"], 4);
    // Visitor v1 came twice, in sessions s1 and s2, so the four visits within 30 days make three
    // visitors and four sessions. The fifth visit, by v4 in s5, is too old to count.
    EXPECT_EQ(summary["unique_visitors_30d"], 3);
    EXPECT_EQ(summary["sessions_30d"], 4);
    EXPECT_EQ(summary["total_page_views"], 5);

    const Json pages = summary["top_pages"];
    // Pages are counted over the 30 days, so /old is missing. The two pages with one view each
    // follow /pricing, ordered by path.
    ASSERT_EQ(pages.size(), 3u) << pages.dump();
    EXPECT_EQ(pages[0]["path"], "/pricing");
    EXPECT_EQ(pages[0]["views"], 2);
    EXPECT_EQ(pages[1]["path"], "/") << "ties by name";
    EXPECT_TRUE(pages[1]["page_title"].is_null()) << "a blank title is no title";
    EXPECT_EQ(pages[2]["path"], "/about");
    const Json sources = summary["top_sources"];
    ASSERT_EQ(sources.size(), 3u) << sources.dump();
    // Visits without a referrer form a group of their own with a null source: the mobile one on
    // /pricing and the one on "/". With 2 views it comes first.
    EXPECT_TRUE(sources[0]["source"].is_null());
    EXPECT_EQ(sources[0]["views"], 2);
    EXPECT_EQ(sources[1]["source"], "news.example");
    EXPECT_EQ(sources[2]["source"], "search.example");

    const Json daily = summary["daily_views"];
    // The list holds one entry per day, 14 in all. Index 13 is today, so six days back is 13 - 6 =
    // 7 and index 0 is 13 days back. The visits 29 and 30 days back lie before its start.
    ASSERT_EQ(daily.size(), 14u);
    const QString today = fixture.sqlValue(QStringLiteral("SELECT to_char((now() AT TIME ZONE 'utc')::date, 'YYYY-MM-DD')"));
    const QString sixBack = fixture.sqlValue(QStringLiteral("SELECT to_char((now() AT TIME ZONE 'utc')::date - 6, 'YYYY-MM-DD')"));
    EXPECT_EQ(json::textOr(daily[13]["day"]), today) << "oldest first, today last";
    EXPECT_EQ(daily[13]["views"], 2);
    EXPECT_EQ(json::textOr(daily[7]["day"]), sixBack);
    EXPECT_EQ(daily[7]["views"], 1);
    EXPECT_EQ(daily[0]["views"], 0) << "empty days are there with 0";

    const Json recent = summary["recent_views"];
    // Recent views are not cut at 30 days: all five visits are listed, down to /old.
    ASSERT_EQ(recent.size(), 5u);
    // The two newest visits share the path /pricing, so the referrer is what tells the one from a
    // second ago from the one before it.
    EXPECT_EQ(recent[0]["referrer_host"], "search.example") << "newest first";
    EXPECT_EQ(recent[4]["path"], "/old");
    for (const char* key : {"page_title", "path", "referrer_host", "device_type", "occurred_at"}) {
        EXPECT_TRUE(recent[0].contains(key)) << key;
    }
    // The visitor hash feeds the counts and must not show up in the listed visits.
    EXPECT_FALSE(recent[0].contains("visitor_hash"));
}

TEST_F(PlatformAdminTest, aRequestThroughAccountDeletionCarriesEmailScopeAndTime) {
    // Put together by hand and not with createUser, so that the address contains capitals. The id
    // comes from the insert and the token from the id, so the steps keep this order.
    TestUser mixed;
    mixed.email = QStringLiteral("Mixed.Case-%1@Example.Test").arg(BackendFixture::uniqueSuffix());
    mixed.id = fixture.sqlValue(QStringLiteral("INSERT INTO auth.users (email, email_confirmed_at) VALUES ($1, now()) RETURNING id"), {mixed.email});
    mixed.token = fixture.userToken(mixed.id);
    ASSERT_EQ(requestDeletion(mixed).status, 200);

    const HttpReply reply = admin.client().get(QStringLiteral(
        "/rest/v1/account_deletion_requests?select=id,requester_email,request_scope,status,requested_at&user_id=eq.") + mixed.id);
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
    ASSERT_EQ(reply.json().size(), 1u);
    const Json row = reply.json()[0];
    EXPECT_EQ(json::textOr(row["requester_email"]), mixed.email.toLower());
    EXPECT_EQ(row["request_scope"], "personal_account");
    EXPECT_EQ(row["status"], "pending");
    EXPECT_FALSE(json::textOr(row["requested_at"]).isEmpty());

    // The e-mail is the account's, whatever the caller sends.
    const HttpReply forged = b.client().post(QStringLiteral("/rest/v1/account_deletion_requests"),
                                             Json{{"user_id", b.id.toStdString()}, {"scope", "personal_account"},
                                                  {"requester_email", "someone@else.test"}});
    // Sending someone else's address is no error. The request is accepted, and the stored address
    // must be b's own.
    ASSERT_LT(forged.status, 300) << forged.body.toStdString();
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT requester_email FROM public.account_deletion_requests WHERE user_id = $1::uuid"), {b.id}),
              b.email);
}

// A member's request is a new one: the resolver's fields stay empty and it is dated by the
// server, whatever the body names.
TEST_F(PlatformAdminTest, aFiledRequestKeepsNoResolverAndIsDatedByTheServer) {
    const HttpReply filed = b.client().post(QStringLiteral("/rest/v1/account_deletion_requests"),
                                            Json{{"user_id", b.id.toStdString()}, {"scope", "personal_account"},
                                                 {"resolved_by", admin.id.toStdString()}, {"resolved_at", "2020-01-02T00:00:00Z"},
                                                 {"resolution_note", "Approved by the operator"},
                                                 {"requested_at", "2020-01-01T00:00:00Z"}, {"created_at", "2020-01-01T00:00:00Z"}});
    // The extra fields must not make the request fail; the checks below need the stored row.
    ASSERT_LT(filed.status, 300) << filed.body.toStdString();
    // The ages are worked out in the database with ten minutes of slack either way, while the
    // dates sent in the body lie in 2020 and would miss that by far.
    const Json row = fixture.sql(QStringLiteral("SELECT resolved_by, resolved_at, resolution_note,"
                                                " abs(extract(epoch FROM now() - requested_at)) < 600 AS recent,"
                                                " abs(extract(epoch FROM now() - created_at)) < 600 AS created_recently"
                                                " FROM public.account_deletion_requests WHERE user_id = $1::uuid"),
                                 {b.id})[0];
    EXPECT_TRUE(row["resolved_by"].is_null()) << row.dump();
    EXPECT_TRUE(row["resolved_at"].is_null()) << row.dump();
    EXPECT_TRUE(row["resolution_note"].is_null()) << row.dump();
    EXPECT_EQ(row["recent"], true) << row.dump();
    EXPECT_EQ(row["created_recently"], true) << row.dump();
}

// The setting names an address; the account holding it is an administrator only once it proved
// that mailbox, and only while the setting and its login stay as they were.
TEST_F(PlatformAdminTest, theOperatorSettingMakesAdminOnlyTheProvenHolderOfItsAddressWhileItNamesIt) {
    // Remembers the shared setting so that it can be written back. Where there is none, coalesce
    // gives an empty text.
    const QString before = fixture.sqlValue(QStringLiteral("SELECT coalesce((SELECT email FROM app_private.platform_operator), '')"));
    // sqlValue hands back text, so the result is compared with "true" or "false".
    const auto isAdmin = [&](const QString& userId) {
        return fixture.sqlValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM public.platform_admins WHERE user_id = $1::uuid)"), {userId});
    };
    const auto setOperator = [&](const QString& email) {
        fixture.sql(QStringLiteral("SELECT app_private.set_platform_operator($1)"), {email});
    };
    // Records directly that the user proved the mailbox, without sending a mail. The address is
    // stored in lower case, and a proof that already exists is left alone.
    const auto proveMailbox = [&](const TestUser& user) {
        fixture.sql(QStringLiteral("INSERT INTO corvane_internal.auth_mailbox_proofs (user_id, email) VALUES ($1::uuid, lower($2))"
                                   " ON CONFLICT DO NOTHING RETURNING 1"),
                    {user.id, user.email});
    };

    setOperator(QStringLiteral(" ") + a.email.toUpper());
    EXPECT_EQ(isAdmin(a.id), QStringLiteral("false")) << "an account that never proved the address";
    proveMailbox(a);
    // The setting is written again after the proof, and the check follows that call. Whether the
    // proof alone would have been enough is not tested here.
    setOperator(a.email);
    EXPECT_EQ(isAdmin(a.id), QStringLiteral("true")) << "the proven holder, at start";
    EXPECT_EQ(isAdmin(b.id), QStringLiteral("false"));

    // Another address: the setting's administrator goes, the one inserted by hand stays.
    proveMailbox(b);
    // The proof of b is stored before the setting names b, so this one call has to drop a and
    // admit b together.
    setOperator(b.email);
    EXPECT_EQ(isAdmin(a.id), QStringLiteral("false")) << "the setting moved on";
    EXPECT_EQ(isAdmin(b.id), QStringLiteral("true"));
    EXPECT_EQ(isAdmin(admin.id), QStringLiteral("true")) << "inserted by the owner";

    // The login moves off the address: no longer the operator.
    fixture.sql(QStringLiteral("UPDATE auth.users SET email = $2 WHERE id = $1::uuid RETURNING 1"),
                {b.id, QStringLiteral("moved-%1@example.test").arg(BackendFixture::uniqueSuffix())});
    // The setting is not written again between the update and this check, so the change of login
    // must withdraw the role by itself.
    EXPECT_EQ(isAdmin(b.id), QStringLiteral("false")) << "the login left the operator's address";

    // Clearing the setting must take away only what the setting gave; the admin made in SetUp
    // stays.
    setOperator(QString());
    EXPECT_EQ(isAdmin(admin.id), QStringLiteral("true"));
    setOperator(before);
    // Any error will do here, whether the API does not know the function or forbids it.
    const HttpReply direct = a.client().rpc(QStringLiteral("set_platform_operator"), Json{{"p_email", b.email.toStdString()}});
    EXPECT_GE(direct.status, 400) << "the setting is the service's, not the API's";
    const HttpReply apply = a.client().rpc(QStringLiteral("apply_platform_operator"), Json::object());
    EXPECT_GE(apply.status, 400);
}

// Over HTTP: signing the operator's address up answers a session but no administration; the
// mailed link the mailbox's owner opens makes its account the operator, and a stranger signing
// the address up after the operator's login moved away gets nothing.
TEST_F(PlatformAdminTest, signingUpTheOperatorsAddressGivesNoAdminUntilItsMailedLinkIsOpened) {
    const QString before = fixture.sqlValue(QStringLiteral("SELECT coalesce((SELECT email FROM app_private.platform_operator), '')"));
    const QString address = QStringLiteral("operator-%1@example.test").arg(BackendFixture::uniqueSuffix());
    // The setting names the address before an account holds it, so the sign-up below is the first
    // to claim it.
    fixture.sql(QStringLiteral("SELECT app_private.set_platform_operator($1)"), {address});
    // Asks through the API with the session's own token, so the answer shows what that session may
    // do.
    const auto adminBy = [](const QByteArray& token) {
        return BackendClient(token).rpc(QStringLiteral("is_platform_admin"), Json::object()).json();
    };

    const HttpReply signedUp = BackendClient::anon().post(QStringLiteral("/auth/v1/signup"),
                                                          Json{{"email", address.toStdString()}, {"password", "operator-secret-1"}});
    ASSERT_EQ(signedUp.status, 200) << signedUp.body.toStdString();
    const QByteArray token = json::textOr(json::member(signedUp.json(), "access_token")).toUtf8();
    ASSERT_FALSE(token.isEmpty());
    // The sign-up answered with a working session, so holding one for the operator's address is
    // not enough.
    EXPECT_EQ(adminBy(token), Json(false)) << "a sign-up proves no mailbox";
    const QString userId = json::textOr(signedUp.json()["user"]["id"]);

    // Back to the web application's reset page, so opening the link spends it at once.
    const QString resetPage = BackendEnvironment::get().url + QStringLiteral("/reset-password?auth=reset-password");
    // The reset page's address has a query of its own, so it is percent-encoded; otherwise its ?
    // and = would mix with those of this request.
    ASSERT_EQ(BackendClient::anon().post(QStringLiteral("/auth/v1/recover?redirect_to=") + QString::fromLatin1(QUrl::toPercentEncoding(resetPage)),
                                         Json{{"email", address.toStdString()}}).status,
              200);
    const QList<OutboxMail> mails = mailsTo(address);
    // Calling last() on an empty list is not allowed, so the test stops here if no mail was sent.
    ASSERT_FALSE(mails.isEmpty());
    const LinkVisit visit = openLink(mails.last().link(BackendEnvironment::get().url + QStringLiteral("/auth/v1/verify")));
    EXPECT_EQ(visit.status, 303);
    // The setting was not written again since the sign-up, so opening the link is what made this
    // account an administrator.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM public.platform_admins WHERE user_id = $1::uuid)"), {userId}),
              QStringLiteral("true"))
        << "the mailbox's owner opened its link";

    // The operator's login moves away; a stranger signs the address up.
    fixture.sql(QStringLiteral("UPDATE auth.users SET email = $2 WHERE id = $1::uuid RETURNING 1"),
                {userId, QStringLiteral("operator-moved-%1@example.test").arg(BackendFixture::uniqueSuffix())});
    // The first account has left the address, so it can be signed up again. The new account holds
    // the operator's address without a proof of its own, and the proof of the first account must
    // not count for it.
    const HttpReply stranger = BackendClient::anon().post(QStringLiteral("/auth/v1/signup"),
                                                          Json{{"email", address.toStdString()}, {"password", "stranger-secret-1"}});
    ASSERT_EQ(stranger.status, 200) << stranger.body.toStdString();
    EXPECT_EQ(adminBy(json::textOr(json::member(stranger.json(), "access_token")).toUtf8()), Json(false));
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM public.platform_admins WHERE user_id = $1::uuid)"), {userId}),
              QStringLiteral("false"))
        << "the login left the operator's address";

    fixture.sql(QStringLiteral("SELECT app_private.set_platform_operator($1)"), {before});
}

// Tests beside this one start services of their own over the shared database, with the shared
// service's settings: such a start leaves a setting made since it was configured as it is.
TEST_F(PlatformAdminTest, aServiceStartingWithTheConfiguredAddressLeavesTheOperatorSetSince) {
    const auto setting = [&] { return fixture.sqlValue(QStringLiteral("SELECT coalesce((SELECT email FROM app_private.platform_operator), '')")); };
    const QString before = setting();
    // In lower case because the setting is compared below as exact text.
    const QString address = QStringLiteral("own-operator-%1@example.test").arg(BackendFixture::uniqueSuffix()).toLower();
    fixture.sql(QStringLiteral("SELECT app_private.set_platform_operator($1)"), {address});

    BackendProcess second;
    // If the second service did not start, the setting would be unchanged for that reason alone
    // and the check below would prove nothing.
    ASSERT_TRUE(second.start());
    EXPECT_EQ(setting().toStdString(), address.toStdString()) << "the second service put its configured address back";

    fixture.sql(QStringLiteral("SELECT app_private.set_platform_operator($1)"), {before});
}

// A start naming another address than the last start's (or nobody) sets the operator from it.
// Run in a transaction that is rolled back, so the tests beside it keep the shared setting.
TEST_F(PlatformAdminTest, aStartNamingAnotherAddressSetsTheOperatorAndARepeatedAddressDoesNot) {
    const auto setting = [&] {
        // Here a missing setting reads as <nobody>, so it cannot be mistaken for an empty address.
        return fixture.sqlValue(QStringLiteral("SELECT coalesce((SELECT email FROM app_private.platform_operator), '<nobody>')")).toStdString();
    };
    // Gives "true" when the address differs from the one of the last start and was made the
    // operator, "false" when it was the same and the setting was left alone.
    const auto configure = [&](const QString& email) {
        return fixture.sqlValue(QStringLiteral("SELECT app_private.configure_platform_operator($1)"), {email}).toStdString();
    };
    const QString own = QStringLiteral("own-operator-%1@example.test").arg(BackendFixture::uniqueSuffix()).toLower();
    const QString other = QStringLiteral("next-operator-%1@example.test").arg(BackendFixture::uniqueSuffix()).toLower();
    // The transaction belongs to the fixture's connection: later statements on it see the changes,
    // other connections do not.
    fixture.execute(QStringLiteral("BEGIN;"));
    // The address of the last start is stored apart from the current setting. Reading it here lets
    // the first configure call repeat it, whatever this database was set up with.
    const QString configured = fixture.sqlValue(QStringLiteral("SELECT email FROM app_private.platform_operator_configured"));
    fixture.sql(QStringLiteral("SELECT app_private.set_platform_operator($1)"), {own});

    // The setting was just moved to another address, and repeating the last start's address must
    // still count as no change. So the comparison is with the remembered address and not with the
    // current setting.
    EXPECT_EQ(configure(configured), "false");
    EXPECT_EQ(setting(), own.toStdString()) << "the same address as the last start";
    // The leading space and the capitals must be gone from what is stored, as the next check
    // compares with the plain lower-case address.
    EXPECT_EQ(configure(QStringLiteral(" ") + other.toUpper()), "true");
    EXPECT_EQ(setting(), other.toStdString()) << "another address takes effect";
    // The same address in its plain spelling is no change, so spelling is evened out before the
    // comparison.
    EXPECT_EQ(configure(other), "false");
    // Puts an operator back in place, so the next call has someone to remove. The remembered
    // address is still the other one, which makes naming nobody a change.
    fixture.sql(QStringLiteral("SELECT app_private.set_platform_operator($1)"), {own});
    EXPECT_EQ(configure(QString()), "true");
    EXPECT_EQ(setting(), "<nobody>") << "a start naming nobody after someone";

    // The checks above are all EXPECT, which let the test run on after a failure, so a failed one
    // still reaches this rollback.
    fixture.execute(QStringLiteral("ROLLBACK;"));
}

} // namespace CORVANE_UNIT_ID
} // namespace

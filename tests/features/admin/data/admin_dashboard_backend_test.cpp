// The operator console's reads against the local backend: access, the summary of the rows an
// admin reads, every usage event counted past one page, and the strict usage report.
#include "features/admin/data/admin_providers.h"

#include "core/backend/backend_test_client.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "support/wait_for.h"

#include <crypt.h>

#include <gtest/gtest.h>

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;
using testing::TestUser;

// Writes a hash of the password straight into auth.users, so that signedIn can go through the
// ordinary password sign-in with a password the test knows.
void setPassword(const BackendFixture& fixture, const TestUser& user, const QByteArray& password) {
    // With no random bytes passed in, libxcrypt draws the salt itself, and a count of 0 takes the
    // default cost. The returned setting is allocated for the caller, hence the free once crypt_r
    // has read it.
    char* setting = crypt_gensalt_ra("$y$", 0, nullptr, 0);
    crypt_data state{};
    // crypt_r returns a pointer into state, so the hash is copied into a QByteArray while state is
    // still in scope.
    const QByteArray hash(crypt_r(password.constData(), setting, &state));
    free(setting);
    fixture.sql(QStringLiteral("UPDATE auth.users SET encrypted_password = $2 WHERE id = $1::uuid RETURNING id"),
                {user.id, QString::fromLatin1(hash)});
}

// Sets the password first, because the sign-in below depends on it. With an url, the sign-in and
// later requests go to that address, which is how a test puts a proxy in between. The caller owns
// the client and has to keep it for as long as a container refers to it.
std::unique_ptr<backend::SupabaseClient> signedIn(const BackendFixture& fixture, const TestUser& user, const QString& url = {}) {
    setPassword(fixture, user, "Operator-pass-1");
    std::unique_ptr<backend::SupabaseClient> client;
    if (url.isEmpty()) {
        client = testing::makeClient();
    } else {
        backend::SupabaseClientOptions options;
        options.url = QUrl(url);
        options.anonKey = QString::fromLatin1(testing::BackendEnvironment::get().anonKey);
        client = std::make_unique<backend::SupabaseClient>(options);
    }
    testing::run(client->auth().signInWithPassword(user.email, QStringLiteral("Operator-pass-1")));
    return client;
}

// Listens until the provider settles, meaning a value has arrived that is neither loading nor
// reloading, and returns the whole AsyncValue so that a test can look at hasError as well as
// value. T is named by the caller and P is deduced from the provider.
template<typename T, typename P>
AsyncValue<T> awaitValue(ProviderContainer& container, const P& provider) {
    std::optional<AsyncValue<T>> latest;
    // The subscription is held in a local, so listening lasts through the wait below and ends on
    // return.
    const Subscription watching = container.listen(provider, [&](const AsyncValue<T>& value) { latest = value; }, true);
    EXPECT_TRUE(testing::waitFor([&] { return latest && !latest->isLoading() && !latest->isReloading(); }));
    return *latest;
}

// Without a session both providers still settle with a value, false and the empty summary, instead
// of an error.
TEST(AdminDashboardBackend, signedOutBothSourcesAnswerNo) {
    auto client = testing::makeClient();
    ProviderContainer container;
    // The container is given a raw pointer. The client is declared before the container, so it is
    // destroyed after it.
    container.overrideWithValue(auth::supabaseProvider, client.get());
    EXPECT_FALSE(awaitValue<bool>(container, platformAdminAccessProvider).value());
    EXPECT_EQ(awaitValue<AdminDashboardSummary>(container, adminDashboardSummaryProvider).value(), emptyAdminDashboardSummary());
}

// The owner's account holds the rows and the operator's account reads them, so the numbers can
// only come from platform-wide access. The backend may hold rows of other tests too, which is why
// the counts are checked as lower bounds and the test's own rows are looked up by id.
TEST(AdminDashboardBackend, anAdminsSummaryHoldsOtherWorkspacesRowsAndEveryUsageEventPastOnePage) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("console-owner"));
    const TestUser operatorUser = fixture.createUser(QStringLiteral("console-operator"));
    fixture.makePlatformAdmin(operatorUser);
    const QString workspace = fixture.createWorkspace(owner);
    fixture.createProject(workspace);
    const QString request = json::textOr(fixture.insert(QStringLiteral("account_deletion_requests"),
                                                        Json{{"user_id", owner.id.toStdString()}, {"scope", "personal_account"}})["id"]);
    // The events lie 1 to 1005 minutes back, less than 17 hours, so all of them fall within the
    // last 30 days. At 1000 rows a page, 1005 events need a second page.
    fixture.sql(QStringLiteral("INSERT INTO public.usage_events (user_id, workspace_id, event_type, created_at)"
                               " SELECT $1::uuid, $2::uuid, 'project_opened', now() - (n || ' minutes')::interval"
                               " FROM generate_series(1, 1005) n RETURNING id"),
                {owner.id, workspace});

    // One member on one UTC day with one device group, which is what makes the three counts in the
    // report at the end come out as 1.
    fixture.sql(QStringLiteral("INSERT INTO public.subscriber_usage_days (user_id, workspace_id, usage_date, device_group)"
                               " VALUES ($1::uuid, $2::uuid, (now() AT TIME ZONE 'utc')::date, 'desktop') RETURNING usage_date"),
                {owner.id, workspace});
    testing::FaultProxy proxy(QUrl(testing::BackendEnvironment::get().url));
    QList<QByteArray> usageReads;
    // The observer is set before the client signs in and reads, so no usage request goes by
    // unrecorded. It keeps the targets of usage_events requests and ignores the rest.
    proxy.setObserver([&](const testing::FaultProxy::Exchange& exchange) {
        if (exchange.request.isTable("usage_events")) usageReads << exchange.request.target;
    });
    auto client = signedIn(fixture, operatorUser, proxy.url());
    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, client.get());
    EXPECT_TRUE(awaitValue<bool>(container, platformAdminAccessProvider).value());
    const AdminDashboardSummary summary = awaitValue<AdminDashboardSummary>(container, adminDashboardSummaryProvider).value();
    EXPECT_TRUE(summary.platformAdmin);
    EXPECT_GE(summary.usageEventCount, 1005) << "every event, not one page of them";
    EXPECT_GE(summary.usageEventsLast30Days, 1005);
    // The recent list stops at 8 entries although at least 1005 events were counted.
    EXPECT_EQ(summary.recentUsage.size(), 8);
    // This has to be an ASSERT, since usageReads[1] is read further down.
    ASSERT_GE(usageReads.size(), 2) << "read in pages";
    for (const QByteArray& target : usageReads) {
        EXPECT_TRUE(target.contains("limit=1000") && target.contains("offset=")) << target.toStdString();
        // The columns must be named in the request. The second spelling is the same star,
        // percent-encoded.
        EXPECT_FALSE(target.contains("select=*") || target.contains("select=%2A")) << target.toStdString();
    }
    // The first page covers offsets 0 to 999, so the second request starts at 1000.
    EXPECT_TRUE(usageReads[1].contains("offset=1000")) << usageReads[1].toStdString();
    EXPECT_GE(summary.memberCount, 1);
    EXPECT_GE(summary.projectCount, 1);
    EXPECT_GE(summary.platformAdminCount, 1);
    const auto found = std::find_if(summary.deletionRequests.begin(), summary.deletionRequests.end(),
                                    [&](const AdminDeletionRequest& r) { return r.id == request; });
    // Stops the test before found is dereferenced when the request is not in the summary.
    ASSERT_NE(found, summary.deletionRequests.end());
    // The inserted row gave just a user id and a scope, so the email is looked up from the user,
    // and the status and time are filled in by the backend.
    EXPECT_EQ(found->requesterEmail, owner.email);
    EXPECT_EQ(found->status, "pending");
    EXPECT_TRUE(found->requestedAt.has_value());

    const QList<SubscriberUsageGroup> report =
        awaitValue<QList<SubscriberUsageGroup>>(container, adminSubscriberUsageProvider(30)).value();
    const auto ours = std::find_if(report.begin(), report.end(), [&](const SubscriberUsageGroup& g) { return g.workspaceId == workspace; });
    ASSERT_NE(ours, report.end());
    // The date is taken from the found group itself, so this comparison covers the workspace, the
    // device group and the three counts.
    EXPECT_EQ(*ours, (SubscriberUsageGroup{workspace, QStringLiteral("desktop"), 1, 1, 1, ours->lastUsedOn}));
}

// Owning a workspace gives no operator rights. The two reads differ in how they say so: the
// summary settles as a value with platformAdmin false, while the usage report settles as an error.
TEST(AdminDashboardBackend, aCompanyAdminIsNoPlatformAdminAndReadsNoReport) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("console-company"));
    fixture.createWorkspace(owner);
    auto client = signedIn(fixture, owner);
    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, client.get());
    EXPECT_FALSE(awaitValue<bool>(container, platformAdminAccessProvider).value());
    EXPECT_FALSE(awaitValue<AdminDashboardSummary>(container, adminDashboardSummaryProvider).value().platformAdmin);
    EXPECT_TRUE(awaitValue<QList<SubscriberUsageGroup>>(container, adminSubscriberUsageProvider(7)).hasError());
}

TEST(SubscriberUsageRows, oneRowOfAnotherShapeFailsTheReport) {
    // This row has to parse first, so that a failure below can be put down to the one column
    // changed.
    const Json good = {{"workspace_id", "w"}, {"device_group", "desktop"}, {"active_days", 2},
                       {"active_members", 1}, {"member_days", 2}, {"last_used_on", "2026-05-01"}};
    EXPECT_EQ(subscriberUsageGroupFromJson(good).lastUsedOn, QDate(2026, 5, 1));
    // A number sent as text, a fraction, a null date, text that is no date and a number where text
    // belongs: none is converted or skipped.
    const std::pair<const char*, Json> bad[] = {
        {"active_days", "2"}, {"member_days", 2.5}, {"last_used_on", nullptr}, {"last_used_on", "soon"}, {"workspace_id", 7}};
    for (const auto& [key, value] : bad) {
        Json row = good;
        row[key] = value;
        EXPECT_THROW(subscriberUsageGroupFromJson(row), SubscriberUsageShapeError) << key;
    }
    EXPECT_THROW(subscriberUsageGroupFromJson(Json::array()), SubscriberUsageShapeError);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin

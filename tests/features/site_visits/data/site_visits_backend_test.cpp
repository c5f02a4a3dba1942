// Site visits through the local backend: ordering and the older photo columns.
#include "features/site_visits/data/site_visits_providers.h"
#include "features/site_visits/data/site_visits_repository.h"

#include "features/auth/data/auth_providers.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/secure_storage/secure_storage.h"

#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::site_visits;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Seeds a local backend with visit rows and reads them back as the project's owner, once straight
// through the repository and once through the watched provider, then checks the JSON parsing by
// itself. Both backend tests make their own user, workspace and project, so the sizes they assert
// depend on rows they inserted themselves. Rows go in through the fixture, while reads go through
// a client that carries the owner's token.
TEST(SiteVisitsBackendTest, visitsComeLatestFirstAndTakeThePhotosOfTheFirstFilledPhotoColumn) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("visits-owner"));
    const QString project = fixture.createProject(fixture.createWorkspace(owner), QStringLiteral("Visited site"));
    const auto visit = [&](const char* notes, const Json& columns) {
        Json row = columns;
        row["job_id"] = project.toStdString();
        row["notes"] = notes;
        fixture.insert(QStringLiteral("site_visits"), row);
    };
    // The rows go in undated, February, March, April, which is not the order expected back, so the
    // order checked below has to come from the read.
    visit("undated, no photos", Json::object());
    // A plain string in a photo column counts as a list of one, and the spaces around it are
    // trimmed.
    visit("single address", {{"visit_date", "2026-02-01T09:00:00Z"}, {"photos", "  https://cdn.example/one.jpg "}});
    visit("numbers", {{"visit_date", "2026-03-01T09:00:00Z"}, {"image_urls", Json::array({12, 2.5})}});
    // Both columns are filled here: the list in photo_urls is taken and the value in photos is
    // dropped, not appended.
    visit("newest list wins", {{"visit_date", "2026-04-01T09:00:00Z"}, {"photo_urls", Json::array({"a.jpg", "b.jpg"})},
                               {"photos", "ignored.jpg"}});

    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    options.sessionStorage = std::make_shared<MemorySecureStorage>();
    backend::SupabaseClient client(options);
    const QString token = QString::fromLatin1(owner.token);
    client.core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });

    const QList<SiteVisit> visits = async::runToCompletion(SiteVisitsRepository(client).list(project), std::chrono::seconds(30));
    // Stops the test on a wrong count, because the loop below indexes 0 to 3.
    ASSERT_EQ(visits.size(), 4);
    const struct {
        const char* notes;
        QStringList photos;
    } expected[] = {{"newest list wins", {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}},
                    {"numbers", {QStringLiteral("12"), QStringLiteral("2.5")}},
                    {"single address", {QStringLiteral("https://cdn.example/one.jpg")}},
                    {"undated, no photos", {}}};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(visits[index].notes, QString::fromLatin1(expected[index].notes));
        EXPECT_EQ(visits[index].photos, expected[index].photos) << expected[index].notes;
        EXPECT_EQ(visits[index].jobId, project);
    }
    // Index 3 is the visit inserted first: a missing date sorts after every dated one.
    EXPECT_FALSE(visits[3].visitDate.has_value());
    EXPECT_EQ(visits[0].createdBy, std::nullopt) << "rows written by the superuser have no creator";
}

TEST(SiteVisitsBackendTest, everySyncPulseReadsTheWatchedListAgain) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("pulse-owner"));
    const QString project = fixture.createProject(fixture.createWorkspace(owner), QStringLiteral("Pulsed site"));
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    options.sessionStorage = std::make_shared<MemorySecureStorage>();
    backend::SupabaseClient client(options);
    const QString token = QString::fromLatin1(owner.token);
    client.core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });

    ProviderContainer container;
    // The container is declared after the client whose address it holds, so it is destroyed before
    // it.
    container.overrideWithValue(auth::supabaseProvider, &client);
    int loads = 0;
    std::optional<AsyncValue<QList<SiteVisit>>> latest;
    Subscription subscription = container.listen(siteVisitsProvider(project), [&](const AsyncValue<QList<SiteVisit>>& value) {
        latest = value;
        // A value that is reloading can still carry the previous rows. Counting it would bring
        // loads to 2 before the new row had been read.
        if (value.hasData() && !value.isReloading()) {
            ++loads;
        }
    }, true);
    // The first load must finish, and be empty, before the insert. Otherwise it could already hold
    // the new row and the pulse would prove nothing.
    ASSERT_TRUE(waitFor([&] { return loads == 1; }));
    EXPECT_TRUE(latest->value().isEmpty());

    fixture.insert(QStringLiteral("site_visits"), {{"job_id", project.toStdString()}, {"notes", "After the tick"}});
    // The insert bypasses the container, so raising the counter from n to n + 1 is what makes the
    // provider read again.
    container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    ASSERT_TRUE(waitFor([&] { return loads == 2; }));
    ASSERT_EQ(latest->value().size(), 1);
    EXPECT_EQ(latest->value()[0].notes, QStringLiteral("After the tick"));
}

TEST(SiteVisitsBackendTest, aRowWithoutItsIdOrProjectFailsTheRead) {
    // The first row lacks job_id and the second has a number where the id must be text. Both throw
    // instead of giving a half-filled visit.
    EXPECT_THROW(SiteVisit::fromJson({{"id", "v1"}}), std::invalid_argument);
    EXPECT_THROW(SiteVisit::fromJson({{"id", 5}, {"job_id", "p1"}}), std::invalid_argument);
    // A photo column of blanks gives no photos, not one photo with an empty address.
    EXPECT_TRUE(SiteVisit::fromJson({{"id", "v1"}, {"job_id", "p1"}, {"photo_urls", "   "}}).photos.isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace

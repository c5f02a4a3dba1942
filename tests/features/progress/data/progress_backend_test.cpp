// Progress updates through the local backend.
#include "features/progress/data/progress_repository.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/platform/secure_storage/secure_storage.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::progress;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Blocks the test until the coroutine ends, for at most 30 seconds, and hands back its result or
// lets its exception through.
template<typename T>
T run(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

// Each test gets a new owner with a workspace and a project, and a client that sends requests as
// that owner. Rows are inserted through the fixture and read back through the client.
class ProgressBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_owner = m_fixture.createUser(QStringLiteral("progress-owner"));
        m_project = m_fixture.createProject(m_fixture.createWorkspace(m_owner), QStringLiteral("Progress site"));
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        options.sessionStorage = std::make_shared<MemorySecureStorage>();
        m_client = std::make_unique<backend::SupabaseClient>(options);
        const QString token = QString::fromLatin1(m_owner.token);
        // The token is captured by value because the client keeps this function and calls it
        // later, after SetUp has returned. No sign-in is needed.
        m_client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    }
    // The percentage is passed as Json so that a test can store 45.5 as well as a whole number.
    void addUpdate(const Json& percentage, const char* createdAt, const char* summary) {
        m_fixture.insert(QStringLiteral("project_progress_updates"), {{"project_id", m_project.toStdString()},
                                                                      {"progress_percentage", percentage},
                                                                      {"created_at", createdAt},
                                                                      {"summary", summary}});
    }

    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_project;
    std::unique_ptr<backend::SupabaseClient> m_client;
};

TEST_F(ProgressBackendTest, updatesComeNewestFirstAndAFractionalPercentageFailsTheList) {
    // The older update goes in first, so a list in insertion order would fail the check for newest
    // first.
    addUpdate(45, "2026-02-01T08:00:00Z", "February");
    addUpdate(60, "2026-03-01T08:00:00Z", "March");
    const QList<ProgressUpdate> updates = run(ProgressRepository(*m_client).list(m_project));
    ASSERT_EQ(updates.size(), 2);
    EXPECT_EQ(updates[0].summary, QStringLiteral("March"));
    EXPECT_EQ(updates[1].progressPercentage, 45);
    ASSERT_TRUE(updates[1].createdAt.has_value());
    // The date is taken in UTC because local time could shift it: 08:00 UTC on 1 February is still
    // 31 January nine hours west.
    EXPECT_EQ(updates[1].createdAt->toUtc().date(), QDate(2026, 2, 1));

    // One unreadable row fails the whole list, even though it is the oldest and the other two are
    // still fine. The caller gets an error and no shortened list.
    addUpdate(45.5, "2026-01-01T08:00:00Z", "Old fractional");
    EXPECT_THROW(run(ProgressRepository(*m_client).list(m_project)), std::invalid_argument);
}

TEST_F(ProgressBackendTest, aMissingTableGivesNoUpdatesWhileOtherErrorsReachTheCaller) {
    // This inner function takes the table name, so a missing table can be tried without touching
    // the real one.
    EXPECT_TRUE(run(progress::detail::listProgressFrom(*m_client, QStringLiteral("progress_updates_retired"), m_project)).isEmpty());
    // The id is not a valid uuid, so the backend refuses the query. Only a missing table is turned
    // into an empty list.
    EXPECT_THROW(run(ProgressRepository(*m_client).list(QStringLiteral("not-a-project-id"))), backend::BackendError);
    EXPECT_THROW(ProgressUpdate::fromJson({{"id", "u1"}, {"project_id", "p1"}}), std::invalid_argument) << "the percentage is required";
}

} // namespace CORVANE_UNIT_ID
} // namespace

// Variation logs, the financial summary and the internal resource estimates through the local
// backend, the estimates' live stream included.
#include "features/variations/data/variation_resource_estimates_repository.h"
#include "features/variations/data/variations_repository.h"
#include "features/variations/data/variations_providers.h"

#include "features/auth/data/auth_providers.h"
#include "core/state/provider_container.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/platform/secure_storage/secure_storage.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::variations;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Blocks the test until the task ends, with a limit of 30 seconds. An exception from the task
// comes out of this call, which the test for a malformed project id depends on.
template<typename T>
T run(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

// GoogleTest builds a new object for each test, so each has its own owner, workspace and project.
// Rows can be put in place through the fixture and are then read through the client, so the
// repositories face data they did not write themselves.
class VariationsBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_owner = m_fixture.createUser(QStringLiteral("variations-owner"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        // The contract value becomes the starting sum of the financial summary, which the totals
        // below build on.
        m_project = m_fixture.createProject(m_workspace, QStringLiteral("Variation site"), {{"contract_value", 100000}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        options.sessionStorage = std::make_shared<MemorySecureStorage>();
        m_client = std::make_unique<backend::SupabaseClient>(options);
        // Copied into the lambda because the client asks for the token long after SetUp() has
        // returned.
        const QString token = QString::fromLatin1(m_owner.token);
        m_client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    }
    // Sets the project and workspace last, so they replace whatever the caller put in those
    // columns.
    void addVariation(const Json& columns) {
        Json row = columns;
        row["project_id"] = m_project.toStdString();
        row["workspace_id"] = m_workspace.toStdString();
        m_fixture.insert(QStringLiteral("variation_logs"), row);
    }
    // The type is left at its default, which counts as labour: the tests expect people times hours
    // from these items.
    VariationResourceItem labour(double people, double hours) {
        VariationResourceItem item;
        item.description = QStringLiteral("Groundworkers");
        item.quantity = people;
        item.hoursPerPerson = hours;
        return item;
    }
    // The creator's name has spaces around it so that a stored "Sam" shows that it was trimmed on
    // the way in.
    VariationResourceEstimateUpsert estimate(const QString& key, QList<VariationResourceItem> items, const QString& notes = {}) {
        return {.projectId = m_project, .workspaceId = m_workspace, .sourceActionKey = key, .createdByName = QStringLiteral(" Sam "),
                .items = std::move(items), .notes = notes};
    }

    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
    // Declared after the fixture and therefore destroyed before it.
    std::unique_ptr<backend::SupabaseClient> m_client;
};

TEST_F(VariationsBackendTest, variationsComeNewestFirstWithUndatedLastAndTheSummaryTotalsThem) {
    addVariation({{"title", "Undated"}, {"submitted_add_value", 50}});
    addVariation({{"title", "January"}, {"submitted_date", "2026-01-05"}, {"submitted_add_value", 1000}, {"approved_add_value", 800},
                  {"approval_status", "Approved"}});
    addVariation({{"title", "March"}, {"submitted_date", "2026-03-01"}, {"variation_type", "Omit"}, {"submitted_omit_value", 300},
                  {"approved_omit_value", 300}, {"approval_status", "Part Approved"}});

    const VariationsRepository repository(*m_client);
    // The undated row has to come last, although a plain descending sort in PostgreSQL puts nulls
    // first.
    const QList<VariationLog> logs = run(repository.listVariations(m_project));
    ASSERT_EQ(logs.size(), 3);
    EXPECT_EQ(logs[0].title, QStringLiteral("March"));
    EXPECT_EQ(logs[0].variationType, VariationType::omit);
    EXPECT_EQ(logs[0].approvalStatus, VariationApprovalStatus::partApproved);
    EXPECT_EQ(logs[1].title, QStringLiteral("January"));
    EXPECT_DOUBLE_EQ(logs[1].approvedNetValue(), 800);
    EXPECT_EQ(logs[2].title, QStringLiteral("Undated"));
    EXPECT_FALSE(logs[2].submittedDate.has_value());

    const std::optional<VariationFinancialSummary> summary = run(repository.financialSummary(m_project));
    ASSERT_TRUE(summary.has_value());
    EXPECT_DOUBLE_EQ(summary->startingContractSum, 100000);
    // 800 approved to add less 300 approved to omit gives 500, and the contract of 100000 rises to
    // 100500. The partly approved omission counts with its approved value.
    EXPECT_DOUBLE_EQ(summary->approvedNetTotal(), 500);
    EXPECT_DOUBLE_EQ(summary->revisedContractSum, 100500);
    // A project id that matches no row gives no summary at all, not one full of zeros.
    EXPECT_FALSE(run(repository.financialSummary(m_fixture.sqlValue(QStringLiteral("select gen_random_uuid()::text")))).has_value());
}

TEST_F(VariationsBackendTest, missingVariationTablesReadAsNothingWhileOtherErrorsReachTheCaller) {
    // Neither name exists in the database. A missing table or view is read as no data, so a
    // backend without them does not break the screen that asks.
    EXPECT_TRUE(run(variations::detail::listVariationsFrom(*m_client, QStringLiteral("variation_logs_retired"), m_project)).isEmpty());
    EXPECT_FALSE(run(variations::detail::financialSummaryFrom(*m_client, QStringLiteral("variation_summary_retired"), m_project)).has_value());
    // The malformed id is refused by an existing table. This error must pass through, or a real
    // failure would look like an empty log.
    EXPECT_THROW(run(VariationsRepository(*m_client).listVariations(QStringLiteral("not-a-project-id"))), backend::BackendError);
}

TEST_F(VariationsBackendTest, anEstimateIsWrittenOnlyWithContentAndASecondUpsertUpdatesItsOneRow) {
    const VariationResourceEstimatesRepository repository(*m_client);
    // No items and notes of spaces alone count as no content, so the upsert writes no row.
    run(repository.upsert(estimate(QStringLiteral("blank"), {}, QStringLiteral("   "))));
    EXPECT_TRUE(run(repository.listForProject(m_project)).isEmpty());

    run(repository.upsert(estimate(QStringLiteral("a1"), {labour(3, 8)})));
    // The same project and key meet the first row and replace its content: 2 people at 8 hours
    // give 16, not 40 for both versions added together.
    run(repository.upsert(estimate(QStringLiteral("a1"), {labour(2, 8)}, QStringLiteral(" Weekend work "))));
    const VariationResourceEstimates estimates = run(repository.listForProject(m_project));
    ASSERT_EQ(estimates.size(), 1);
    EXPECT_DOUBLE_EQ(estimates.value(QStringLiteral("a1")).totalLabourHours(), 16);
    EXPECT_EQ(estimates.value(QStringLiteral("a1")).notes, QStringLiteral("Weekend work"));
    // Reads the table directly and checks two things in one text: there is one row, and the
    // creator's name was stored without its spaces.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select count(*) || ' ' || min(created_by_name) from variation_internal_resource_estimates"
                                                 " where project_id = $1::uuid"),
                                 {m_project}),
              QStringLiteral("1 Sam"));

    run(repository.remove(m_project, QStringLiteral("a1")));
    EXPECT_TRUE(run(repository.listForProject(m_project)).isEmpty());
}

// An emission holds the complete set of the project, keyed by source action key, not just the
// change. The test therefore waits for the last emission to reach a size and does not count how
// many arrive.
TEST_F(VariationsBackendTest, aWatcherReceivesTheProjectsFullSetAfterEveryChange) {
    const VariationResourceEstimatesRepository repository(*m_client);
    run(repository.upsert(estimate(QStringLiteral("before"), {labour(1, 4)})));
    std::vector<VariationResourceEstimates> emissions;
    int errors = 0;
    // Both callbacks write to locals by reference. These are declared before `watch`, so they
    // outlive it even when a failed assertion leaves the test early.
    auto watch = repository.watchForProject(
        m_project, [&](const VariationResourceEstimates& estimates) { emissions.push_back(estimates); }, [&](std::exception_ptr) { ++errors; });
    // Must succeed before any back() below, because back() on an empty vector is undefined.
    ASSERT_TRUE(waitFor([&] { return !emissions.empty(); }));
    EXPECT_EQ(emissions.back().keys(), QStringList{QStringLiteral("before")});

    run(repository.upsert(estimate(QStringLiteral("after"), {labour(3, 8)})));
    ASSERT_TRUE(waitFor([&] { return emissions.back().size() == 2; }));
    EXPECT_DOUBLE_EQ(emissions.back().value(QStringLiteral("after")).totalLabourHours(), 24);

    run(repository.remove(m_project, QStringLiteral("before")));
    ASSERT_TRUE(waitFor([&] { return emissions.back().size() == 1; }));
    EXPECT_EQ(emissions.back().keys(), QStringList{QStringLiteral("after")});
    EXPECT_EQ(errors, 0);

    const std::size_t seen = emissions.size();
    watch.reset();
    run(repository.upsert(estimate(QStringLiteral("unwatched"), {labour(1, 1)})));
    // The condition cannot become true, so the wait uses up its whole time and gives a late
    // emission the chance to show itself.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(emissions.size(), seen) << "nothing arrives once the watch is gone";
}

TEST_F(VariationsBackendTest, theProjectsWatchedSourcesLoadTheLogAndFollowTheEstimatesLive) {
    addVariation({{"title", "Watched"}, {"submitted_add_value", 10}});
    ProviderContainer container;
    // The container gets a plain pointer and does not own the client. The client belongs to the
    // test object and outlives this local container.
    container.overrideWithValue(auth::supabaseProvider, m_client.get());
    EXPECT_EQ(run(container.future(variationLogsProvider(m_project))).size(), 1);
    EXPECT_TRUE(run(container.future(variationFinancialSummaryProvider(m_project))).has_value());

    std::vector<AsyncValue<VariationResourceEstimates>> states;
    // The subscription is kept in a variable because the listening lasts as long as it does.
    // `states` is declared first so that the callback's reference stays valid.
    Subscription subscription = container.listen(
        variationResourceEstimatesProvider(m_project), [&](const AsyncValue<VariationResourceEstimates>& state) { states.push_back(state); });
    // The checks run from left to right: back() needs an entry, and value() is read once the state
    // has data, since a loading state may come first.
    ASSERT_TRUE(waitFor([&] { return !states.empty() && states.back().hasData(); }));
    EXPECT_TRUE(states.back().value().isEmpty());

    // Written through a separate repository object, so the listener can learn of it just through
    // the live stream.
    run(VariationResourceEstimatesRepository(*m_client).upsert(estimate(QStringLiteral("live"), {labour(2, 5)})));
    ASSERT_TRUE(waitFor([&] { return states.back().hasData() && states.back().value().contains(QStringLiteral("live")); }));
    EXPECT_DOUBLE_EQ(states.back().value().value(QStringLiteral("live")).totalLabourHours(), 10);
}

} // namespace CORVANE_UNIT_ID
} // namespace

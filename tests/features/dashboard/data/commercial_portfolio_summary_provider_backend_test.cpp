// The commercial portfolio source against the local backend: one statement query for the whole
// project list, the device's copies when that query fails, and a new computation for every new
// project list. The project list itself is the test's, so each case chooses it.
#include "features/commercial/data/statement_device.h"

#include "features/commercial/data/commercial_statement_storage.h"
#include "features/dashboard/data/commercial_portfolio_summary_provider.h"

#include "core/state/provider_container.h"
#include "features/projects/data/projects_providers.h"
#include "support/wait_for.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;
using corvane::projects::Project;

namespace {
namespace CORVANE_UNIT_ID {

// The project list the source sees; none makes the list fail.
const StateProvider<std::optional<QList<Project>>> portfolioTestProjects{std::optional<QList<Project>>(QList<Project>{})};

// Watching the state makes each new list recompute whatever depends on this provider. An empty
// optional throws inside the coroutine, so the failure comes out of the task when it is awaited.
// An empty list is different: it is a valid result with no projects.
QCoro::Task<QList<Project>> portfolioTestProjectList(Ref ref) {
    const std::optional<QList<Project>> projects = ref.watch(portfolioTestProjects);
    if (!projects) {
        throw std::runtime_error("Loading projects timed out");
    }
    co_return *projects;
}

// The purchase order value is in pounds, and the tests expect it back as the contract sum when a
// project has no statement. Fields not set here keep their defaults.
Project portfolioProject(const QString& id, qint64 purchaseOrder) {
    Project project;
    project.id = id;
    project.projectName = QStringLiteral("Site ") + id.left(8);
    project.purchaseOrderValue = purchaseOrder;
    return project;
}

// Fresh random ids, so neither the backend nor the device holds anything for these projects.
QList<Project> unstoredProjects(int count) {
    QList<Project> projects;
    for (int i = 0; i < count; ++i) {
        projects.append(portfolioProject(QUuid::createUuid().toString(QUuid::WithoutBraces), 1000 + i));
    }
    return projects;
}

// One approved variation, with its amount passed as text so that a case can include a thousands
// separator.
Json statementWithApprovedAdd(const char* add) {
    return Json{{"variations", Json::array({Json{{"item", "V1"}, {"add", add}, {"status", "Approved"}}})}};
}

// Joins the local backend to a container whose project list the test controls. Queries are counted
// at the proxy, whichever code sends them. The observer keeps a pointer to this object, so it must
// stay where it was built.
struct PortfolioDevice : StatementDevice {
    PortfolioDevice() {
        container.overrideWith(projects::projectsProvider, portfolioTestProjectList);
        proxy.setObserver([this](const FaultProxy::Exchange& exchange) {
            if (exchange.request.isTable("commercial_statements")) {
                ++statementQueries;
            }
        });
    }

    void showProjects(std::optional<QList<Project>> projects) { container.set(portfolioTestProjects, std::move(projects)); }

    // The source's outcome once no load is under way (data or error).
    AsyncValue<CommercialPortfolioSummary> settled() {
        // Reads the provider afresh on each poll. Both flags are checked, so a value that is still
        // being recomputed isn't taken for the outcome.
        const bool done = waitFor([this] {
            const AsyncValue<CommercialPortfolioSummary> now = container.read(commercialPortfolioSummaryProvider);
            return !now.isLoading() && !now.isBusy();
        });
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value. After a timeout the test is marked failed and the caller still gets the last
        // state, so callers check it for data.
        EXPECT_TRUE(done) << "the portfolio source never settled";
        return container.read(commercialPortfolioSummaryProvider);
    }

    ProviderContainer container;
    int statementQueries = 0;
};

TEST(CommercialPortfolioSource, summarisesEveryProjectInListOrderFromOneStatementQuery) {
    PortfolioDevice device;
    const QString stored = device.project(QStringLiteral("Stored"));
    const QString arrayCopy = device.project(QStringLiteral("Array copy"));
    const QString numberCopy = device.project(QStringLiteral("Number copy"));
    const QString none = device.project(QStringLiteral("Nothing stored"));
    device.storeRow(stored, statementWithApprovedAdd("1,250.50"));
    // "[]" and "42" are valid JSON but not objects. Both copies must count as no statement,
    // leaving those projects on their own figures.
    awaitDone(writeAppSetting(commercial::commercialStatementCacheKey(arrayCopy), QStringLiteral("[]")));
    awaitDone(writeAppSetting(commercial::commercialStatementCacheKey(numberCopy), QStringLiteral("42")));
    // The project with nothing stored comes first and the one with a row second, so a summary
    // order that followed the query's rows instead of the list would show.
    device.showProjects(QList<Project>{portfolioProject(none, 400), portfolioProject(stored, 100000),
                                       portfolioProject(arrayCopy, 250), portfolioProject(numberCopy, 300)});

    auto watching = device.container.listen(commercialPortfolioSummaryProvider, nullptr);
    const AsyncValue<CommercialPortfolioSummary> value = device.settled();
    ASSERT_TRUE(value.hasData());
    // A reference into the value above, which has to outlive it.
    const CommercialPortfolioSummary& portfolio = value.value();
    ASSERT_EQ(portfolio.summaries.size(), 4u);
    EXPECT_EQ(portfolio.summaries[0].projectId, none);
    EXPECT_EQ(portfolio.summaries[1].projectId, stored);
    EXPECT_EQ(portfolio.summaries[2].projectId, arrayCopy);
    EXPECT_EQ(portfolio.summaries[3].projectId, numberCopy);
    EXPECT_TRUE(portfolio.summaries[1].hasStatement);
    // The stored text "1,250.50" must be read with its comma, as 1250.5.
    EXPECT_EQ(portfolio.summaries[1].approvedMovement, *Money::fromDecimalText(u"1250.5"));
    for (size_t documentLess : {size_t(0), size_t(2), size_t(3)}) {
        EXPECT_FALSE(portfolio.summaries[documentLess].hasStatement) << documentLess;
        EXPECT_TRUE(portfolio.summaries[documentLess].approvedMovement.isZero()) << documentLess;
    }
    EXPECT_EQ(portfolio.summaries[2].contractSum, *Money::fromPounds(250)) << "the project's own value";
    // 400 + 100000 + 250 + 300 = 100950. The approved 1250.50 is a movement and is not part of
    // this sum.
    EXPECT_EQ(portfolio.contractSum(), *Money::fromPounds(100950));
    EXPECT_TRUE(portfolio.hasStatements());
    // Setup isn't subtracted from the count, so storing the row must not pass the proxy as a
    // statement query.
    EXPECT_EQ(device.statementQueries, 1);
}

TEST(CommercialPortfolioSource, makesOneStatementQueryFor20And200ProjectsAndNoneForNoProjects) {
    PortfolioDevice device;
    auto watching = device.container.listen(commercialPortfolioSummaryProvider, nullptr);
    // The cases share one device. Going from 20 to 200 projects would expose a query count that
    // grows with the list, and the empty list comes last, so it has to replace a result of 200
    // summaries.
    const struct {
        int projects;
        int queries;
    } cases[] = {{20, 1}, {200, 1}, {0, 0}};
    for (const auto& c : cases) {
        // Reset before the new list is set, so that each case counts only its own queries.
        device.statementQueries = 0;
        device.showProjects(unstoredProjects(c.projects));
        const AsyncValue<CommercialPortfolioSummary> value = device.settled();
        ASSERT_TRUE(value.hasData()) << c.projects;
        EXPECT_EQ(value.value().summaries.size(), size_t(c.projects));
        EXPECT_EQ(device.statementQueries, c.queries) << c.projects << " projects";
        EXPECT_FALSE(value.value().hasStatements());
    }
}

TEST(CommercialPortfolioSource, aFailedStatementQueryLeavesTheDevicesCopiesInUseAndFailsNothing) {
    PortfolioDevice device;
    const QString cached = device.project(QStringLiteral("Cached"));
    const QString uncached = device.project(QStringLiteral("Uncached"));
    // This row exists only in the backend. With the query failing, its 999 must not appear, and
    // the project falls back to its purchase order value of 20.
    device.storeRow(uncached, statementWithApprovedAdd("999"));
    const QString copy = json::dump(statementWithApprovedAdd("75"));
    awaitDone(writeAppSetting(commercial::commercialStatementCacheKey(cached), copy));
    // Only requests for the statement table are refused; the rest pass through.
    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("commercial_statements") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    device.showProjects(QList<Project>{portfolioProject(cached, 10), portfolioProject(uncached, 20)});

    auto watching = device.container.listen(commercialPortfolioSummaryProvider, nullptr);
    const AsyncValue<CommercialPortfolioSummary> value = device.settled();
    ASSERT_TRUE(value.hasData()) << "a failed statement query never fails the source";
    const CommercialPortfolioSummary& portfolio = value.value();
    ASSERT_EQ(portfolio.summaries.size(), 2u);
    EXPECT_TRUE(portfolio.summaries[0].hasStatement);
    EXPECT_EQ(portfolio.summaries[0].approvedMovement, *Money::fromPounds(75));
    EXPECT_FALSE(portfolio.summaries[1].hasStatement) << "no copy: the project's own figures";
    EXPECT_EQ(portfolio.summaries[1].contractSum, *Money::fromPounds(20));
}

TEST(CommercialPortfolioSource, aRowThatIsNoObjectCostsOnlyItsOwnProject) {
    PortfolioDevice device;
    const QString broken = device.project(QStringLiteral("Broken"));
    const QString sound = device.project(QStringLiteral("Sound"));
    // A JSON array where a statement object belongs. It comes back from the same query as the
    // sound row, so this checks that one unusable row doesn't spoil the others.
    device.storeRow(broken, Json::array({1, 2}));
    device.storeRow(sound, statementWithApprovedAdd("5"));
    device.showProjects(QList<Project>{portfolioProject(broken, 10), portfolioProject(sound, 20)});

    auto watching = device.container.listen(commercialPortfolioSummaryProvider, nullptr);
    const AsyncValue<CommercialPortfolioSummary> value = device.settled();
    ASSERT_TRUE(value.hasData());
    ASSERT_EQ(value.value().summaries.size(), 2u);
    EXPECT_FALSE(value.value().summaries[0].hasStatement);
    EXPECT_TRUE(value.value().summaries[1].hasStatement);
    EXPECT_EQ(value.value().summaries[1].approvedMovement, *Money::fromPounds(5));
}

TEST(CommercialPortfolioSource, computesAgainForEveryNewProjectListAndFailsWithTheList) {
    PortfolioDevice device;
    const QString first = device.project(QStringLiteral("First"));
    const QString second = device.project(QStringLiteral("Second"));
    device.storeRow(second, statementWithApprovedAdd("10"));
    device.showProjects(QList<Project>{portfolioProject(first, 1)});
    auto watching = device.container.listen(commercialPortfolioSummaryProvider, nullptr);
    // Settling before the next list is set keeps the computations apart; two changes in a row
    // could otherwise be answered by one query and upset the counts below.
    ASSERT_TRUE(device.settled().hasData());
    EXPECT_EQ(device.statementQueries, 1);

    // The new list puts the second project first, so the order, the statement flag and the count
    // together show a new computation and not the old result.
    device.showProjects(QList<Project>{portfolioProject(second, 2), portfolioProject(first, 1)});
    AsyncValue<CommercialPortfolioSummary> value = device.settled();
    ASSERT_TRUE(value.hasData());
    ASSERT_EQ(value.value().summaries.size(), 2u);
    EXPECT_EQ(value.value().summaries[0].projectId, second);
    EXPECT_TRUE(value.value().summaries[0].hasStatement);
    EXPECT_EQ(device.statementQueries, 2);

    // No list at all, unlike an empty one: the source ends in an error and the count stays at 2.
    device.showProjects(std::nullopt);
    value = device.settled();
    EXPECT_TRUE(value.hasError());
    EXPECT_EQ(device.statementQueries, 2) << "no statements are read without a project list";

    // Invalidated (a retry), it reads again.
    device.showProjects(QList<Project>{portfolioProject(first, 1)});
    ASSERT_TRUE(device.settled().hasData());
    device.container.invalidate(commercialPortfolioSummaryProvider);
    ASSERT_TRUE(device.settled().hasData());
    // The two earlier queries, one for the list set after the failure and one for the invalidation
    // make 4.
    EXPECT_EQ(device.statementQueries, 4);
}

TEST(CommercialPortfolioSource, staysAliveWithoutWatchers) {
    PortfolioDevice device;
    device.showProjects(QList<Project>{portfolioProject(device.project(), 1)});
    {
        // The only listener lives in this block and is gone at its end.
        auto watching = device.container.listen(commercialPortfolioSummaryProvider, nullptr);
        ASSERT_TRUE(device.settled().hasData());
    }
    // The condition is never true, so this simply lets the event loop run until the timeout,
    // giving a disposal time to happen.
    waitFor([] { return false; }, 100);
    // Asks whether the provider exists instead of reading it, since a read could build it again
    // and hide a disposal. The count of 1 confirms that nothing was recomputed.
    EXPECT_TRUE(device.container.exists(commercialPortfolioSummaryProvider));
    EXPECT_EQ(device.statementQueries, 1);
}

} // namespace CORVANE_UNIT_ID
} // namespace

// The project-control sources the dashboard counts (delay logs, progress updates, variations) read
// through the local backend: only a table that is not there reads as "nothing yet"; a backend
// that cannot be reached, a gateway error or a refusal reaches the caller, although the request's
// address names the table.
#include "features/delay_logs/data/delay_logs_repository.h"
#include "features/progress/data/progress_repository.h"
#include "features/variations/data/variations_repository.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/list_read_limit.h"
#include "core/backend/supabase_client.h"
#include "features/actions/data/saving/fault_proxy.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// How many records the read gave (a summary counts as one).
using ControlRead = QCoro::Task<qsizetype> (*)(backend::SupabaseClient&, QString);

// Reads the dashboard's project-control sources through real repositories and checks which
// failures may pass for an empty result. Small coroutines bring each read to one signature, client
// and project id in, record count out, so a table of cases can hold them as function pointers.
// Each case gets its own client, pointed at a port without a listener or at a proxy that applies a
// fault in front of the backend. The client is passed by reference and must outlive the task,
// whereas the project id is copied into the coroutine. A second test times a read that gets no
// answer.
QCoro::Task<qsizetype> delayLogs(backend::SupabaseClient& client, QString projectId) {
    const delay_logs::DelayLogsRepository repository(client);
    const QList<delay_logs::DelayLog> logs = co_await repository.list(projectId);
    co_return logs.size();
}

QCoro::Task<qsizetype> progressUpdates(backend::SupabaseClient& client, QString projectId) {
    const progress::ProgressRepository repository(client);
    const QList<progress::ProgressUpdate> updates = co_await repository.list(projectId);
    co_return updates.size();
}

QCoro::Task<qsizetype> variationLogs(backend::SupabaseClient& client, QString projectId) {
    const variations::VariationsRepository repository(client);
    const QList<variations::VariationLog> logs = co_await repository.listVariations(projectId);
    co_return logs.size();
}

// A present summary maps to 1 and an absent one to 0, so it can share the checks written for the
// lists.
QCoro::Task<qsizetype> variationSummary(backend::SupabaseClient& client, QString projectId) {
    const variations::VariationsRepository repository(client);
    const std::optional<variations::VariationFinancialSummary> summary = co_await repository.financialSummary(projectId);
    co_return summary ? 1 : 0;
}

// The repository's list() takes no table name, so the detail function is called with one the
// backend does not have. That gives the "table not there" answer without dropping a real table.
QCoro::Task<qsizetype> retiredProgressTable(backend::SupabaseClient& client, QString projectId) {
    const QList<progress::ProgressUpdate> updates =
        co_await progress::detail::listProgressFrom(client, QStringLiteral("progress_updates_retired"), projectId);
    co_return updates.size();
}

QCoro::Task<qsizetype> retiredVariationTable(backend::SupabaseClient& client, QString projectId) {
    const QList<variations::VariationLog> logs =
        co_await variations::detail::listVariationsFrom(client, QStringLiteral("variation_logs_retired"), projectId);
    co_return logs.size();
}

// The same for the summary: a missing view gives an empty optional, hence 0.
QCoro::Task<qsizetype> retiredVariationSummary(backend::SupabaseClient& client, QString projectId) {
    const std::optional<variations::VariationFinancialSummary> summary =
        co_await variations::detail::financialSummaryFrom(client, QStringLiteral("variation_summary_retired"), projectId);
    co_return summary ? 1 : 0;
}

// Chooses the client's address: the fault proxy, or a local port that refuses the connection, in
// which case the proxy never sees the request.
enum class Network { Proxied, NoRoute };

struct ReadCase {
    const char* name;
    ControlRead read;
    Network network;
    // Matters for Proxied cases; the NoRoute ones carry None just to fill the field.
    FaultProxy::Fault fault;
    // False: the read must fail.
    bool readsAsNothing;
};

// An address where nothing listens: the connection is refused at once.
QUrl addressWithNobody() {
    QTcpServer probe;
    // No port is named, so the system picks a free one. It has to be read before close(), because
    // a server that is not listening reports port 0.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

using Fault = FaultProxy::Fault;

TEST(ProjectControlReads, onlyAnAbsentTableReadsAsNothingAndEveryOtherFailureReachesTheCaller) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("controls-owner"));
    const QString workspace = fixture.createWorkspace(owner);
    const QString project = fixture.createProject(workspace, QStringLiteral("Quay"));
    // One delay log and one progress update belong to the project, so a read of either real table
    // has something to find. No variation is stored.
    fixture.insert(QStringLiteral("delay_logs"), {{"project_id", project.toStdString()}, {"issue", "Late steel"}, {"status", "Open"}});
    fixture.insert(QStringLiteral("project_progress_updates"), {{"project_id", project.toStdString()},
                                                                {"workspace_id", workspace.toStdString()},
                                                                {"progress_percentage", 40}});
    // Stands in front of the real backend. With Fault::None a request passes, and the client sees
    // the backend's own answer.
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};

    // Three kinds of failure must throw: no connection, a gateway error and a refusal. The last
    // three rows pass the proxy unharmed and ask for a name that does not exist, the one situation
    // that may read as nothing.
    const ReadCase cases[] = {
        {"delay logs, no route", delayLogs, Network::NoRoute, Fault::None, false},
        {"delay logs, gateway error", delayLogs, Network::Proxied, Fault::Unavailable, false},
        {"delay logs, refused", delayLogs, Network::Proxied, Fault::Refuse, false},
        {"progress, no route", progressUpdates, Network::NoRoute, Fault::None, false},
        {"progress, gateway error", progressUpdates, Network::Proxied, Fault::Unavailable, false},
        {"progress, refused", progressUpdates, Network::Proxied, Fault::Refuse, false},
        {"variations, no route", variationLogs, Network::NoRoute, Fault::None, false},
        {"variations, gateway error", variationLogs, Network::Proxied, Fault::Unavailable, false},
        {"variation summary, no route", variationSummary, Network::NoRoute, Fault::None, false},
        {"variation summary, refused", variationSummary, Network::Proxied, Fault::Refuse, false},
        {"progress table not there", retiredProgressTable, Network::Proxied, Fault::None, true},
        {"variations table not there", retiredVariationTable, Network::Proxied, Fault::None, true},
        {"variation summary view not there", retiredVariationSummary, Network::Proxied, Fault::None, true},
    };
    const QUrl nobody = addressWithNobody();
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        backend::SupabaseClientOptions options;
        options.url = c.network == Network::NoRoute ? nobody : QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        // A new client per case, so nothing from an earlier failed request carries over; the
        // owner's token has to be set on each one.
        backend::SupabaseClient client(options);
        callAs(client, owner.token);
        // Copied out so that the rule captures a plain value: the proxy keeps the rule beyond this
        // pass of the loop, until the next setRule.
        const Fault fault = c.fault;
        proxy.setRule([fault](const FaultProxy::Request&) { return fault; });
        if (c.readsAsNothing) {
            // Zero without an exception. For progress this holds although the project does have an
            // update in the real table.
            EXPECT_EQ(async::runToCompletion(c.read(client, project), std::chrono::seconds(30)), 0);
        } else {
            EXPECT_ANY_THROW(async::runToCompletion(c.read(client, project), std::chrono::seconds(30)));
        }
    }
    // Unhindered, the same reads find the records.
    proxy.setRule(nullptr);
    backend::SupabaseClientOptions options;
    options.url = QUrl(proxy.url());
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient client(options);
    callAs(client, owner.token);
    // A count of 1 matches the record inserted at the top. It shows that this owner can reach the
    // data, so the failures above come from the faults and not from missing access. Variations are
    // not repeated here, as none was stored.
    EXPECT_EQ(async::runToCompletion(delayLogs(client, project), std::chrono::seconds(30)), 1);
    EXPECT_EQ(async::runToCompletion(progressUpdates(client, project), std::chrono::seconds(30)), 1);
}


// A network that drops the variations read without a word fails it at the list limit, as the other
// sources do, instead of keeping the variations screen loading.
TEST(ProjectControlReads, variationsThatGetNoAnswerFailAtTheListReadLimit) {
    BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("variations-owner"));
    const QString workspace = fixture.createWorkspace(owner);
    const QString project = fixture.createProject(workspace, QStringLiteral("Quay"));
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    // Silence applies to variation_logs alone. Any other request is still answered, so the wait
    // can be put down to the list read.
    proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("variation_logs") ? FaultProxy::Fault::Silence : FaultProxy::Fault::None;
    });
    backend::SupabaseClientOptions options;
    options.url = QUrl(proxy.url());
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient client(options);
    callAs(client, owner.token);
    const auto limit = backend::kListReadLimit;
    QElapsedTimer waited;
    waited.start();
    // The outer wait is 15 seconds longer than the limit, which leaves the read time to give up by
    // itself. Were the outer wait what ended it, the time taken would exceed the 10 seconds of
    // slack allowed next.
    EXPECT_ANY_THROW(async::runToCompletion(variationLogs(client, project), limit + std::chrono::seconds(15)));
    EXPECT_LT(waited.elapsed(), (limit + std::chrono::seconds(10)).count()) << "failed by the read's own limit";
    // Proves that a request reached the proxy and was left unanswered. Without this, a read that
    // failed at once for some other reason would pass the two checks above.
    EXPECT_GT(proxy.silencedCount(), 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace

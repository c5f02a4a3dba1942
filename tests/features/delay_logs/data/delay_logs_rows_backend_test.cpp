// Runs alone: two tests rename or retype the shared delay_logs table for a moment and put it back.
#include "features/delay_logs/data/delay_logs_company.h"
#include "features/delay_logs/data/delay_logs_providers.h"
#include "features/delay_logs/data/delay_logs_repository.h"

#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "features/auth/data/auth_providers.h"
#include "support/wait_for.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::delay_logs;

namespace {
namespace CORVANE_UNIT_ID {

// Undone when the test ends, however it ends; the pauses let the service's schema memory notice.
class DelayLogsSchemaChange {
public:
    // Only a reference to the fixture is kept, so the fixture must outlive this object. The undo
    // belongs to the destructor, which the language runs only for an object whose constructor has
    // finished.
    DelayLogsSchemaChange(const BackendFixture& fixture, QString change, QString undo) : m_fixture(fixture), m_undo(std::move(undo)) {
        m_fixture.execute(change);
        QThread::msleep(300);
    }
    // Tests declare this object after the company, so it is destroyed first and the table has its
    // usual shape again before the company is taken down.
    ~DelayLogsSchemaChange() {
        m_fixture.execute(m_undo);
        QThread::msleep(300);
    }

private:
    const BackendFixture& m_fixture;
    QString m_undo;
};

// Columns and values are pasted into the statement as they stand, so callers write their own
// quotes, casts and NULLs, in the same order as the columns. The row goes in through the fixture's
// SQL, because the REST interface refuses writes to this table.
void insertDelayRow(const DelayLogsCompany& company, const QString& columns, const QString& values) {
    company.fixture.execute(QStringLiteral("INSERT INTO public.delay_logs (project_id, %1) VALUES ('%2', %3)")
                                .arg(columns, company.project, values));
}

// Reads through the process-wide client, which the company has pointed at its proxy with the
// owner's token. Row access rules therefore apply, and the proxy's observer sees the request.
QList<DelayLog> listed(const DelayLogsCompany& company) {
    return run(DelayLogsRepository(backend::supabase()).list(company.project));
}

// Counts the requests for this one table, so other traffic through the proxy does not disturb the
// numbers.
int delayLogReads(const QList<FaultProxy::Request>& requests) {
    return int(std::count_if(requests.begin(), requests.end(),
                             [](const FaultProxy::Request& request) { return request.isTable("delay_logs"); }));
}

TEST(DelayLogRows, newestFirstWithUndatedRowsLastAndOnlyResolvedResolved) {
    DelayLogsCompany company;
    // The rows go in as undated, older, newer, middle, which is neither the expected order nor its
    // reverse, so the order of insertion cannot pass for sorting. Their statuses show that the
    // match is exact: lower-case "resolved" and "Closed" both read as Open.
    insertDelayRow(company, QStringLiteral("issue, status, created_at, due_date"), QStringLiteral("'undated', 'Resolved', NULL, NULL"));
    insertDelayRow(company, QStringLiteral("issue, status, created_at, due_date"),
                   QStringLiteral("'older', 'resolved', '2025-01-01T09:00:00Z', '2025-02-01'"));
    insertDelayRow(company, QStringLiteral("issue, status, created_at, due_date, impact, responsible_party"),
                   QStringLiteral("'newer', 'Closed', '2025-03-01T09:00:00Z', NULL, '2 weeks', 'Client'"));
    insertDelayRow(company, QStringLiteral("issue, status, created_at"), QStringLiteral("'middle', 'Resolved', '2025-02-01T09:00:00Z'"));

    const QList<DelayLog> logs = listed(company);
    // Stops the test on a wrong count, since the loop below indexes four rows.
    ASSERT_EQ(logs.size(), 4);
    const struct {
        const char* issue;
        DelayStatus status;
        bool hasDueDate;
    } expected[] = {
        {"newer", DelayStatus::Open, false},
        {"middle", DelayStatus::Resolved, false},
        {"older", DelayStatus::Open, true},
        {"undated", DelayStatus::Resolved, false},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(logs[i].issue, QString::fromLatin1(expected[i].issue)) << i;
        EXPECT_EQ(logs[i].status, expected[i].status) << i;
        EXPECT_EQ(logs[i].dueDate.has_value(), expected[i].hasDueDate) << i;
        EXPECT_EQ(logs[i].projectId, company.project);
    }
    EXPECT_EQ(logs[0].impact, QStringLiteral("2 weeks"));
    EXPECT_EQ(logs[0].responsibleParty, QStringLiteral("Client"));
    // A missing creation time stays empty and is not filled with a default.
    EXPECT_EQ(logs[3].createdAt, std::nullopt);
    EXPECT_EQ(delayStatusLabel(logs[1].status), QStringLiteral("Resolved"));
    EXPECT_EQ(delayStatusLabel(logs[0].status), QStringLiteral("Open"));
}

TEST(DelayLogRows, areReadOnlyAndHiddenFromOtherWorkspaces) {
    DelayLogsCompany company;
    insertDelayRow(company, QStringLiteral("issue"), QStringLiteral("'kept'"));
    // The owner can read this project, so a refusal here concerns writing to the table and not
    // access to the project.
    const HttpReply write = company.owner.client().post(QStringLiteral("/rest/v1/delay_logs"),
                                                        Json{{"project_id", company.project.toStdString()}, {"issue", "mine"}});
    EXPECT_GE(write.status, 400);
    // The stranger gets an empty array and not an error: the row is filtered out of the answer.
    EXPECT_EQ(company.stranger().client().get(QStringLiteral("/rest/v1/delay_logs?project_id=eq.") + company.project).json(), Json::array());
    EXPECT_EQ(listed(company).size(), 1);
}

TEST(DelayLogRows, anIssueThatIsNotTextFailsTheList) {
    DelayLogsCompany company;
    // The undo reads the value with #>> '{}', which gives a JSON string without its quotes. A
    // plain cast to text would leave quotes around each issue already in the shared table.
    const DelayLogsSchemaChange retyped(company.fixture,
                                        QStringLiteral("ALTER TABLE public.delay_logs ALTER COLUMN issue TYPE jsonb USING to_jsonb(issue)"),
                                        QStringLiteral("ALTER TABLE public.delay_logs ALTER COLUMN issue TYPE text USING issue #>> '{}'"));
    // A JSON number, so the client receives 42 and not "42". One such row makes the whole list
    // fail; it is not skipped.
    insertDelayRow(company, QStringLiteral("issue"), QStringLiteral("'42'::jsonb"));
    EXPECT_THROW(listed(company), DelayLogRowError);
}

TEST(DelayLogRows, aBackendWithoutTheTableGivesNoRows) {
    DelayLogsCompany company;
    // Inserted before the rename, because the helper's statement names delay_logs. The row still
    // exists under the other name, so an empty list can only come from the table not being found.
    insertDelayRow(company, QStringLiteral("issue"), QStringLiteral("'hidden'"));
    const DelayLogsSchemaChange renamed(company.fixture, QStringLiteral("ALTER TABLE public.delay_logs RENAME TO delay_logs_put_away"),
                                        QStringLiteral("ALTER TABLE public.delay_logs_put_away RENAME TO delay_logs"));
    EXPECT_TRUE(listed(company).isEmpty());
}

TEST(DelayLogRows, aPulseDuringAFetchStartsNoSecondOneAndAPulseAfterItFetchesAgain) {
    DelayLogsCompany company;
    insertDelayRow(company, QStringLiteral("issue"), QStringLiteral("'first'"));
    QList<FaultProxy::Request> requests;
    company.proxy.setObserver([&requests](const FaultProxy::Exchange& exchange) { requests.append(exchange.request); });

    ProviderContainer container;
    // Gives the provider the client that goes through the proxy; otherwise the observer might not
    // see its reads.
    container.overrideWithValue(auth::supabaseProvider, &backend::supabase());
    int loads = 0;
    std::optional<AsyncValue<QList<DelayLog>>> latest;
    Subscription subscription = container.listen(delayLogsProvider(company.project), [&](const AsyncValue<QList<DelayLog>>& value) {
        latest = value;
        // Counts settled results only. A value that still carries the former rows while a reload
        // runs would otherwise be taken for a finished load.
        if (value.hasData() && !value.isReloading()) {
            ++loads;
        }
    }, true);
    container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; }); // the fetch is still on its way
    ASSERT_TRUE(waitFor([&] { return loads == 1; }));
    // Leaves time for an unwanted second fetch to show itself. The sleep blocks this thread's
    // event loop, so the events that gathered meanwhile are handled just after it.
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(delayLogReads(requests), 1);
    EXPECT_EQ(loads, 1);

    insertDelayRow(company, QStringLiteral("issue"), QStringLiteral("'second'"));
    // Nothing is being fetched now, so this pulse does start a read, and the new row brings the
    // list to two.
    container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    ASSERT_TRUE(waitFor([&] { return loads == 2; }));
    EXPECT_EQ(latest->value().size(), 2);
    EXPECT_EQ(delayLogReads(requests), 2);
}

} // namespace CORVANE_UNIT_ID
} // namespace

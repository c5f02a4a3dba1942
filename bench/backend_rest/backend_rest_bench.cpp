// Requests per second for a filtered 50-row select through the local backend service, against the
// same query sent straight to PostgreSQL through libpq; the ratio is the service's overhead.
// Needs a running backend (scripts/backend start).
#include "backend/support/backend_fixture.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstdio>

using namespace corvane;
using namespace corvane::testing;

namespace {

// prepare() fills the project and the user, and both benchmarks read them, so it must have run
// before any benchmark starts.
QString g_project;
TestUser g_user;
// The library may call a benchmark several times while it looks for a suitable iteration count.
// Each call overwrites its rate, so the last one remains for the summary in main; 0 means that no
// rate was recorded.
double g_serviceRate = 0;
double g_libpqRate = 0;

void prepare() {
    BackendFixture fixture;
    g_user = fixture.createUser(QStringLiteral("bench"));
    const QString workspace = fixture.createWorkspace(g_user);
    g_project = fixture.createProject(workspace, QStringLiteral("Benchmark"));
    // Of the 120 rows the 60 with an even number are Open, more than the limit of 50, so both
    // queries return a full page. The references are padded to three digits (B002, B010, B100) so
    // that sorting them as text follows their numbers.
    fixture.sql(QStringLiteral("INSERT INTO project_action_items (project_id, reference, status, title, tags)"
                               " SELECT $1::uuid, 'B' || lpad(n::text, 3, '0'), CASE WHEN n % 2 = 0 THEN 'Open' ELSE 'Closed' END,"
                               " 'Item ' || n, ARRAY['bench'] FROM generate_series(1, 120) n RETURNING id"),
                {g_project});
}

// Turns a run into iterations per second: 3,000 iterations in 1.5 s give 2,000. An elapsed time of
// zero gives 0 instead of a division by zero.
double rate(benchmark::State& state, std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    return seconds > 0 ? double(state.iterations()) / seconds : 0;
}

void serviceFilteredSelect(benchmark::State& state) {
    // The client is created before the clock starts, so the loop measures requests only.
    const BackendClient client = g_user.client();
    const QString path = QStringLiteral("/rest/v1/project_action_items?select=*&project_id=eq.%1&status=eq.Open"
                                        "&order=reference&limit=50").arg(g_project);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const HttpReply reply = client.get(path);
        // An error reply may take far less work than a real select, so it must not count as a
        // served request. SkipWithError marks the run as failed but does not leave the loop, which
        // is why the break follows.
        if (reply.status != 200) {
            state.SkipWithError("the service answered with an error");
            break;
        }
        benchmark::DoNotOptimize(reply.body.size());
    }
    g_serviceRate = rate(state, std::chrono::steady_clock::now() - start);
    state.counters["requests_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The same rows and the same JSON shape, as the caller's role with its claims, in one transaction.
void libpqFilteredSelect(benchmark::State& state) {
    // PQconnectdb returns a connection object even when connecting fails, so the failure path has
    // to call PQfinish as well.
    PGconn* connection = PQconnectdb(BackendEnvironment::get().databaseUrl.constData());
    if (PQstatus(connection) != CONNECTION_OK) {
        state.SkipWithError("cannot reach the database");
        PQfinish(connection);
        return;
    }
    const QByteArray claims = "{\"role\":\"authenticated\",\"sub\":\"" + g_user.id.toUtf8() + "\"}";
    const QByteArray sub = g_user.id.toUtf8();
    const QByteArray project = g_project.toUtf8();
    // These arrays hold bare pointers into the byte arrays above, which therefore have to live,
    // unchanged, until the loop ends.
    const char* setValues[] = {claims.constData(), sub.constData()};
    const char* queryValues[] = {project.constData(), "Open"};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Each iteration makes four round trips: BEGIN, the settings, the select and COMMIT. The
        // settings are made with the local flag set to true, so they end with the transaction;
        // they need the BEGIN before them and must be repeated every time.
        PQclear(PQexec(connection, "BEGIN"));
        PQclear(PQexecParams(connection,
                             "SELECT set_config('role', 'authenticated', true), set_config('request.jwt.claims', $1, true),"
                             " set_config('request.jwt.claim.sub', $2, true)",
                             2, nullptr, setValues, nullptr, nullptr, 0));
        // json_agg folds the rows into one value, so the result is a single row with a single
        // column, and coalesce turns an empty selection into "[]". The length read below is the
        // size of that JSON text.
        PGresult* result = PQexecParams(connection,
                                        "SELECT coalesce(json_agg(r), '[]')::text FROM (SELECT * FROM public.project_action_items"
                                        " WHERE project_id = $1 AND status = $2 ORDER BY reference LIMIT 50) r",
                                        2, nullptr, queryValues, nullptr, nullptr, 0);
        benchmark::DoNotOptimize(PQgetlength(result, 0, 0));
        // The caller owns each result and must clear it, but only after the length has been read
        // from it.
        PQclear(result);
        PQclear(PQexec(connection, "COMMIT"));
    }
    g_libpqRate = rate(state, std::chrono::steady_clock::now() - start);
    state.counters["requests_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    PQfinish(connection);
}

// Real time matters in both benchmarks because most of the work happens in other processes. This
// process's CPU time would leave out the waiting and make the rates look far too high.
BENCHMARK(serviceFilteredSelect)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(libpqFilteredSelect)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The test data is created after the Qt application object exists and before the benchmarks
    // run. It is made once and shared by both of them.
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // On the error stream, so the benchmark's own output stays whole (JSON for scripts/bench).
    if (g_serviceRate > 0 && g_libpqRate > 0) {
        // Time per request is the inverse of the rate, so libpq's rate goes on top: 2,000
        // queries/s against 500 requests/s prints 4.00x. The check above skips the line when a
        // filter ran only one benchmark, whose partner's rate is still 0.
        std::fprintf(stderr, "service: %.0f requests/s, libpq: %.0f queries/s, service overhead: %.2fx libpq's time per request\n",
                    g_serviceRate, g_libpqRate, g_libpqRate / g_serviceRate);
    }
    return 0;
}

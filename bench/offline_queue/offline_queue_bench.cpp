// Enqueue of 1,000 writes (each committed durably before the next) and the load of a queue of
// 10,000 writes, as after a long offline spell.
#include "core/async/run_to_completion.h"
#include "features/actions/data/offline_action_queue.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace corvane;
using namespace corvane::actions;

namespace {

// Times the action queue on a database in a temporary folder, once for writing and once for
// loading. Both benchmarks take their records from benchRecord and reach the database through
// openerIn, and they run initialise to completion before using a queue. The write test starts each
// iteration with a new folder; the load test fills one folder once and reopens it in every
// iteration, so a load must leave the stored writes in place.
ProjectActionItem benchRecord(int index) {
    ProjectActionItem item;
    item.id = QStringLiteral("record-%1").arg(index);
    item.projectId = QStringLiteral("project-1");
    item.workspaceId = QStringLiteral("ws-1");
    item.title = QStringLiteral("Snag %1: make good plaster around riser door").arg(index);
    item.details = QStringLiteral("Found on the level %1 walk-round; needs return visit before handover.").arg(index % 12);
    item.tags = {QStringLiteral("snag"), QStringLiteral("level-%1").arg(index % 12)};
    const DateTime now = DateTime::parse(QStringLiteral("2026-05-01T09:00:00.000Z")).value();
    item.raisedAt = now;
    item.createdAt = now;
    item.updatedAt = now.addSeconds(index);
    return item;
}

OfflineActionQueue::DatabaseOpener openerIn(const QString& folder) {
    // The lambda keeps its own copy of factory, because any call of the opener comes after this
    // function has returned and its local is gone.
    const LocalDatabaseFactory factory(folder);
    return [factory]() { return openOfflineActionQueueDatabaseIn(factory); };
}

void enqueueThousandWrites(benchmark::State& state) {
    for (auto _ : state) {
        // Creating the folder and opening the queue are left out of the time. The queue is
        // declared after the folder, so it is destroyed first, before its files are removed.
        state.PauseTiming();
        QTemporaryDir folder;
        OfflineActionQueue queue(openerIn(folder.path()));
        async::runToCompletion(queue.initialise());
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            async::runToCompletion(queue.enqueueCreate(benchRecord(i)));
        }
        benchmark::DoNotOptimize(queue.pendingCount());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(enqueueThousandWrites)->Unit(benchmark::kMillisecond)->Iterations(3);

void loadTenThousandWriteQueue(benchmark::State& state) {
    QTemporaryDir folder;
    {
        // Seeds the rows straight through the database in one transaction, which avoids 10,000
        // separate commits. The inner scope ends the seeding handle before a queue opens the same
        // folder.
        auto database = openerIn(folder.path())();
        database->transaction([&]() {
            for (int i = 0; i < 10000; ++i) {
                PendingActionWrite write;
                write.queueId = PendingActionWrite::updateQueueId(QStringLiteral("record-%1").arg(i));
                write.type = OfflineActionWriteType::Update;
                write.item = benchRecord(i);
                // Queue times run one second apart in index order: write 0 at 09:00:00, write 9999
                // at 11:46:39.
                write.queuedAt = write.item.updatedAt;
                database->put(QStringLiteral("pending_action_writes"), write.toJson());
            }
        });
    }
    for (auto _ : state) {
        OfflineActionQueue queue(openerIn(folder.path()));
        async::runToCompletion(queue.initialise());
        benchmark::DoNotOptimize(queue.pendingWrites());
        // An incomplete load would look fast, so a wrong count marks the run as failed.
        if (queue.pendingCount() != 10000) {
            state.SkipWithError("the queue did not load every write");
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(loadTenThousandWriteQueue)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Child process of the crash test: queues writes in a loop into the queue database in the given
// folder and prints "<record id> <operation>" after each write is acknowledged, until killed.
#include "core/async/run_to_completion.h"
#include "features/actions/data/offline_action_queue.h"
#include "queue_test_support.h"

#include <QCoreApplication>

#include <cstdio>

using namespace corvane;
using namespace corvane::actions;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: offline_queue_crash_writer <folder> <first operation>\n");
        return 2;
    }
    const LocalDatabaseFactory factory(QString::fromLocal8Bit(argv[1]));
    OfflineActionQueue queue([factory]() { return openOfflineActionQueueDatabaseIn(factory); });
    async::runToCompletion(queue.initialise());
    std::printf("ready\n");
    std::fflush(stdout);
    for (long long operation = std::atoll(argv[2]);; ++operation) {
        // Every fourth operation edits a record created two operations before, so replacements
        // of stored entries are interrupted as well as new entries.
        const bool update = operation % 4 == 3;
        const QString id = QStringLiteral("r%1").arg(update ? operation - 2 : operation);
        ProjectActionItem item = testing::sampleRecord(id, QStringLiteral("v%1").arg(operation));
        item.details = QString(200 + int(operation % 50), QLatin1Char('d'));
        if (update) {
            async::runToCompletion(queue.enqueueUpdate(item));
        } else {
            async::runToCompletion(queue.enqueueCreate(item));
        }
        std::printf("%s %lld\n", qPrintable(id), operation);
        std::fflush(stdout);
    }
}

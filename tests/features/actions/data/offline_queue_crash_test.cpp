#include "core/async/run_to_completion.h"
#include "features/actions/data/offline_action_queue.h"
#include "support/crash_runs.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gmock/gmock.h>

#include <csignal>
#include <iostream>
#include <map>

#include <signal.h>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

// Each run starts the writer, lets it queue writes for a random moment and kills it with SIGKILL;
// the reopened queue must then hold every acknowledged write, readable, with nothing set aside.
TEST(OfflineQueueCrashTest, everyAcknowledgedWriteSurvivesAKillAtARandomMoment) {
    const int kRuns = corvane::testing::crashRuns();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const LocalDatabaseFactory factory(folder.path());
    QRandomGenerator random(20261215);

    std::map<QString, long long> acknowledged; // record id -> newest acknowledged operation
    long long nextOperation = 0;
    int writesChecked = 0;
    for (int run = 0; run < kRuns; ++run) {
        QProcess writer;
        writer.start(QStringLiteral(CORVANE_CRASH_WRITER), {folder.path(), QString::number(nextOperation)});
        ASSERT_TRUE(writer.waitForStarted(10000));
        while (!writer.canReadLine()) {
            ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer did not start queueing";
        }
        ASSERT_EQ(writer.readLine().trimmed(), QByteArray("ready"));
        QThread::msleep(5 + random.bounded(120));
        ASSERT_EQ(::kill(pid_t(writer.processId()), SIGKILL), 0);
        ASSERT_TRUE(writer.waitForFinished(10000));
        EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);

        long long lastOperation = nextOperation - 1;
        const QList<QByteArray> lines = writer.readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 2 || !line.endsWith(parts.last()) || parts.last().isEmpty()) {
                continue;
            }
            bool ok = false;
            const long long operation = parts.last().toLongLong(&ok);
            if (!ok) {
                continue; // the line was cut by the kill
            }
            acknowledged[QString::fromLatin1(parts.first())] = operation;
            lastOperation = std::max(lastOperation, operation);
        }
        // The operation in flight at the kill may or may not have landed; the next run starts after it.
        nextOperation = lastOperation + 2;

        OfflineActionQueue queue([factory]() { return openOfflineActionQueueDatabaseIn(factory); });
        async::runToCompletion(queue.initialise());
        EXPECT_EQ(queue.quarantinedCount(), 0) << "run " << run << " left a half-written entry";
        std::map<QString, long long> held;
        for (const PendingActionWrite& write : queue.pendingWrites()) {
            ASSERT_TRUE(write.item.title.startsWith(QLatin1Char('v')));
            held[write.item.id] = write.item.title.mid(1).toLongLong();
        }
        for (const auto& [id, operation] : acknowledged) {
            ASSERT_TRUE(held.count(id)) << "run " << run << " lost the acknowledged write of " << id.toStdString();
            EXPECT_GE(held[id], operation) << "run " << run << " went back to an older version of " << id.toStdString();
            ++writesChecked;
        }
        queue.dispose();
    }
    std::cout << "[ crash    ] " << kRuns << " kills, " << acknowledged.size() << " records acknowledged, "
              << writesChecked << " acknowledged writes checked after kills\n";
    EXPECT_GT(acknowledged.size(), size_t(kRuns));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions

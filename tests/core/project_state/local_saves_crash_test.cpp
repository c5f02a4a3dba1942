// The device's local saves (the preferences store and the shared project documents pending in it)
// killed mid-save: each run starts the writer, kills it with SIGKILL at a random moment and
// reopens the store, which must hold every acknowledged save whole, never an older version, and
// nothing set aside as unreadable.
#include "local_saves_crash_model.h"

#include "core/async/run_to_completion.h"
#include "core/storage/app_preferences.h"
#include "support/crash_runs.h"
#include "support/crash_writer_run.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <iostream>
#include <map>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

struct Acknowledged {
    long long operation = -1;
    QByteArray what; // "write", "remove" or "flag"
};

// Runs the writer in `mode` crashRuns() times; `check` sees the reopened store and every save
// acknowledged so far.
template<typename Check>
void killRepeatedly(const char* mode, Check check) {
    TempAppData appData;
    QRandomGenerator random(20261217);
    std::map<QString, Acknowledged> acknowledged;
    long long nextOperation = 0;
    const int runs = crashRuns();
    QElapsedTimer clock;
    clock.start();
    for (int run = 0; run < runs; ++run) {
        const QList<QByteArray> lines = runWriterUntilKilled(QStringLiteral(CORVANE_LOCAL_SAVES_CRASH_WRITER),
                                                             {QString::fromLatin1(mode), QString::number(nextOperation)},
                                                             random);
        long long lastOperation = nextOperation - 1;
        for (const QByteArray& line : lines) {
            const QList<QByteArray> parts = line.split(' ');
            ASSERT_EQ(parts.size(), 3) << line.toStdString();
            const long long operation = parts[1].toLongLong();
            acknowledged[QString::fromUtf8(parts[0])] = {operation, parts[2]};
            lastOperation = std::max(lastOperation, operation);
        }
        // The save in flight at the kill may or may not have landed; the next run starts after it.
        nextOperation = lastOperation + 2;

        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform());
        const QDir folder = QFileInfo(appPreferencesFilePath()).dir();
        ASSERT_TRUE(folder.entryList({QStringLiteral("*.unreadable-*")}, QDir::Files).isEmpty())
            << "run " << run << " left a half-written store";
        for (const auto& [key, save] : acknowledged) {
            check(run, key, save);
        }
        closeAppPreferencesForTesting();
    }
    std::cout << "[ crash    ] " << mode << ": " << runs << " kills, " << nextOperation << " operations, "
              << acknowledged.size() << " keys checked after every kill, " << clock.elapsed() << " ms\n";
    EXPECT_GT(nextOperation, runs) << "the writer saved next to nothing";
}

TEST(LocalSavesCrashTest, everyAcknowledgedPreferenceSurvivesAKillAtARandomMoment) {
    killRepeatedly("preferences", [](int run, const QString& key, const Acknowledged& save) {
        if (save.what == "flag") {
            EXPECT_EQ(readAppFlag(key), true) << "run " << run << " lost the flag " << key.toStdString();
            return;
        }
        const std::optional<QString> value = readAppSetting(key);
        if (!value) {
            EXPECT_EQ(save.what, "remove") << "run " << run << " lost the save of " << key.toStdString() << " at "
                                           << save.operation;
            return;
        }
        const std::optional<long long> operation = crashValueOperation(*value);
        ASSERT_TRUE(operation) << "run " << run << " holds a cut value under " << key.toStdString();
        if (save.what == "remove") {
            EXPECT_GT(*operation, save.operation) << "run " << run << " brought back a removed " << key.toStdString();
        } else {
            EXPECT_GE(*operation, save.operation) << "run " << run << " went back to an older " << key.toStdString();
        }
    });
}

TEST(LocalSavesCrashTest, everyAcknowledgedProjectDocumentStaysPendingAfterAKill) {
    killRepeatedly("projectStates", [](int run, const QString& key, const Acknowledged& save) {
        const CrashProjectState state = crashProjectState(save.operation);
        ASSERT_EQ(state.key(), key);
        const std::optional<QString> pending = pendingProjectStateValue(state.kind, state.projectId);
        ASSERT_TRUE(pending) << "run " << run << " lost the unsent " << key.toStdString();
        const std::optional<long long> operation = crashDocumentOperation(*pending);
        ASSERT_TRUE(operation) << "run " << run << " holds a cut document of " << key.toStdString();
        EXPECT_GE(*operation, save.operation) << "run " << run << " went back to an older " << key.toStdString();
    });
}

} // namespace CORVANE_UNIT_ID
} // namespace

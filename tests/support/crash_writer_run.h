#pragma once

// One run of a crash test: starts a writer program, waits for its "ready" line, kills it with
// SIGKILL after a random moment and answers the lines it printed whole before the kill (each an
// acknowledged save), in order. A line cut by the kill is left out.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <signal.h>

namespace corvane::testing {

inline QList<QByteArray> runWriterUntilKilled(const QString& program, const QStringList& arguments,
                                              QRandomGenerator& random) {
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(program, arguments);
    EXPECT_TRUE(writer.waitForStarted(10000)) << "the writer did not start";
    while (writer.state() == QProcess::Running && !writer.canReadLine()) {
        if (!writer.waitForReadyRead(10000)) {
            break;
        }
    }
    EXPECT_EQ(writer.readLine().trimmed(), QByteArray("ready"));
    QThread::msleep(5 + random.bounded(120));
    EXPECT_EQ(::kill(pid_t(writer.processId()), SIGKILL), 0);
    EXPECT_TRUE(writer.waitForFinished(10000));
    EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit) << "the writer ended before the kill";
    QList<QByteArray> lines = writer.readAllStandardOutput().split('\n');
    lines.removeLast(); // empty after the last newline, or the line the kill cut
    return lines;
}

} // namespace corvane::testing

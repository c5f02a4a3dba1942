/*
 * Runs both ends of the launch channel in one process over a local socket. One end is a
 * LaunchChannel that listens under a name and emits launched with an optional address; the other
 * is the static handOver, or a raw QLocalSocket that writes the bytes itself. The channel lives on
 * the test's thread, so signals are collected while testing::waitFor waits.
 */
#include "app_shell/links/launch_channel.h"

#include "support/wait_for.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QUuid>

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;

QString uniqueName() {
    // Id128 writes the UUID as bare hex digits, so the name has no braces or dashes; a fresh one
    // per call keeps tests from meeting on one socket.
    return QStringLiteral("corvane-launch-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// A second launch blocks while it hands over; the window it talks to answers on this thread.
bool handOverFromAnotherLaunch(const QString& name, const std::optional<QUrl>& address) {
    std::future<bool> handed = std::async(std::launch::async, [name, address]() { return LaunchChannel::handOver(name, address); });
    testing::waitFor([&] { return handed.wait_for(0ms) == std::future_status::ready; });
    return handed.get();
}

TEST(LaunchChannel, aSecondLaunchHandsItsAddressToTheRunningWindow) {
    LaunchChannel channel(uniqueName());
    ASSERT_TRUE(channel.listen());
    std::vector<std::optional<QUrl>> received;
    QObject::connect(&channel, &LaunchChannel::launched, [&](std::optional<QUrl> address) { received.push_back(address); });

    const QUrl review(QStringLiteral("https://app.example/?clientSnagList=P&token=T&snagList=L1"));
    EXPECT_TRUE(handOverFromAnotherLaunch(channel.name(), review));
    // Started without an address: the running window only comes to the front.
    EXPECT_TRUE(handOverFromAnotherLaunch(channel.name(), std::nullopt));
    ASSERT_TRUE(testing::waitFor([&] { return received.size() == 2; }));
    EXPECT_EQ(received[0], std::optional<QUrl>(review));
    EXPECT_EQ(received[1], std::nullopt);
}

TEST(LaunchChannel, withNoWindowRunningTheLaunchKeepsItsAddress) {
    EXPECT_FALSE(LaunchChannel::handOver(uniqueName(), QUrl(QStringLiteral("https://app.example/?clientReview=P&token=T")), 500ms));
}

TEST(LaunchChannel, aSocketLeftByAnEndedWindowIsTakenOverButARunningOneIsNot) {
    const QString name = uniqueName();
    {
        LaunchChannel first(name);
        ASSERT_TRUE(first.listen());
        LaunchChannel second(name);
        EXPECT_FALSE(second.listen());
    }
    // A crashed window leaves its socket file behind.
    const QString stale = QDir::temp().filePath(name);
    QFile file(stale);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    LaunchChannel next(name);
    EXPECT_TRUE(next.listen());
}

TEST(LaunchChannel, whatTheWindowIsSentIsReadAsALaunchArgumentIs) {
    LaunchChannel channel(uniqueName());
    ASSERT_TRUE(channel.listen());
    std::vector<std::optional<QUrl>> received;
    QObject::connect(&channel, &LaunchChannel::launched, [&](std::optional<QUrl> address) { received.push_back(address); });
    // A newline ends each message. The first two are no launch address, yet they still count as a
    // launch and arrive as nullopt.
    const QByteArray messages[] = {"/etc/passwd\n", "javascript:alert(1)\n", "corvane:/?clientReview=P&token=T\n"};
    for (const QByteArray& message : messages) {
        QLocalSocket socket;
        socket.connectToServer(channel.name());
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(message);
        socket.flush();
        // Waiting for one arrival per message keeps received in the order of messages, which the
        // indexed checks below rely on.
        const std::size_t before = received.size();
        ASSERT_TRUE(testing::waitFor([&] { return received.size() == before + 1; })) << message.constData();
    }
    EXPECT_EQ(received[0], std::nullopt);
    EXPECT_EQ(received[1], std::nullopt);
    EXPECT_EQ(received[2], std::optional<QUrl>(QUrl(QStringLiteral("corvane:/?clientReview=P&token=T"))));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane

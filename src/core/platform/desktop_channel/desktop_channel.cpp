#include "core/platform/desktop_channel/desktop_channel.h"

#include "core/async/tasks.h"
#include "core/platform/desktop_channel/in_process_desktop_host.h"

namespace corvane {

namespace {

std::shared_ptr<DesktopChannel>& channelSlot() {
    static std::shared_ptr<DesktopChannel> channel = std::make_shared<InProcessDesktopHost>();
    return channel;
}

QCoro::Task<void> sendBadge(std::shared_ptr<DesktopChannel> channel, qint64 count) {
    try {
        Json arguments = Json::object();
        arguments["count"] = count;
        co_await channel->invoke(QStringLiteral("setNotificationBadge"), std::move(arguments));
    } catch (...) {
        // The host may have no badge; the count stays in the application's own bell.
    }
}

} // namespace

QCoro::Task<void> DesktopChannel::deliverCall(QString method, Json arguments) {
    if (!m_handler) {
        co_return;
    }
    // The handler may be replaced while it runs; the copy keeps this call's handler alive.
    CallHandler handler = m_handler;
    co_await handler(std::move(method), std::move(arguments));
}

std::shared_ptr<DesktopChannel> desktopChannel() {
    return channelSlot();
}

void setDesktopChannel(std::shared_ptr<DesktopChannel> channel) {
    channelSlot() = channel ? std::move(channel) : std::make_shared<InProcessDesktopHost>();
}

void sendNotificationBadge(std::shared_ptr<DesktopChannel> channel, qint64 count) {
    if (channel) {
        fireAndForget(sendBadge(std::move(channel), count));
    }
}

} // namespace corvane

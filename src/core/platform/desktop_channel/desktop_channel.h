#pragma once

#include "core/json/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace corvane {

// The method channel between the application and the desktop host program.
inline constexpr const char* kDesktopChannelName = "com.corvanehq/desktop";

// The host has no handler for the method (the answer "not implemented"); callers that treat an
// absent host as normal catch exactly this.
class DesktopMethodNotImplemented : public std::runtime_error {
public:
    explicit DesktopMethodNotImplemented(const QString& method)
        : std::runtime_error("Method not implemented on channel com.corvanehq/desktop: " +
                             method.toStdString())
        , m_method(method) {}
    QString method() const { return m_method; }

private:
    QString m_method;
};

// The application's end of the desktop channel: methods named by text with JSON arguments, each
// answered later with a JSON value (null for no value) or a failure. The host may also call the
// application; those calls go to the one call handler installed at the time.
class DesktopChannel {
public:
    using CallHandler = std::function<QCoro::Task<void>(QString method, Json arguments)>;

    virtual ~DesktopChannel() = default;

    // Sends `method` to the host. Throws DesktopMethodNotImplemented when the host has no handler
    // for it, any other exception when the call itself failed.
    virtual QCoro::Task<Json> invoke(QString method, Json arguments = Json::object()) = 0;

    // Makes `handler`, installed by `owner`, the handler of the host's calls, replacing any other.
    void setCallHandler(const void* owner, CallHandler handler) {
        m_owner = owner;
        m_handler = std::move(handler);
    }
    // Removes the handler when `owner` installed the one in place (a newer owner's stays).
    void removeCallHandler(const void* owner) {
        if (m_owner == owner) {
            m_owner = nullptr;
            m_handler = nullptr;
        }
    }
    bool hasCallHandler() const { return bool(m_handler); }
    // What the transport runs for a call from the host; a call with no handler is dropped.
    QCoro::Task<void> deliverCall(QString method, Json arguments = Json::object());

private:
    const void* m_owner = nullptr;
    CallHandler m_handler;
};

// The process-wide channel: the in-process host (InProcessDesktopHost) unless a host program or
// a test installs another.
std::shared_ptr<DesktopChannel> desktopChannel();
void setDesktopChannel(std::shared_ptr<DesktopChannel> channel);

// Tells the host the unread notification count ({"count": n}); the host's not implemented answer
// and any failure are ignored, so the badge never disturbs the application. Returns at once.
void sendNotificationBadge(std::shared_ptr<DesktopChannel> channel, qint64 count);

} // namespace corvane

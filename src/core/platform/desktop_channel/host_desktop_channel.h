#pragma once

#include "core/platform/desktop_channel/desktop_channel.h"
#include "core/platform/desktop_channel/desktop_host_interface.h"

namespace corvane {

// The desktop channel answered by the host program through its C interface. The host answers at
// once, on the calling thread; a result that is no JSON is a failed call.
class HostDesktopChannel final : public DesktopChannel {
public:
    // `host` must outlive the channel (the host program's window owns it).
    explicit HostDesktopChannel(const CorvaneDesktopHost& host);

    QCoro::Task<Json> invoke(QString method, Json arguments = Json::object()) override;

    // The answer of one call, apart from the coroutine (the call is synchronous).
    Json call(const QString& method, const Json& arguments) const;

private:
    CorvaneDesktopHost m_host;
};

} // namespace corvane

/*
 * Sends update requests over a shared transport whose presence marks the client as open. Closing
 * releases it, after which a send throws instead of reaching the network.
 */
#include "core/updates/update_http.h"

#include "core/backend/backend_error.h"

namespace corvane {

namespace {

class NetworkUpdateHttp final : public UpdateHttp {
public:
    QCoro::Task<backend::HttpReply> send(backend::HttpRequest request) override {
        // Being in a coroutine, this throw is stored in the task and surfaces when the caller
        // awaits it.
        if (!m_transport) {
            throw UpdateCheckClosed();
        }
        // Keeps the transport alive while this send runs, even when the service closes meanwhile.
        const std::shared_ptr<backend::HttpTransport> transport = m_transport;
        co_return co_await transport->send(std::move(request));
    }

    // Releases only this object's reference; a second call changes nothing.
    void close() override { m_transport.reset(); }

private:
    struct UpdateCheckClosed : std::runtime_error {
        UpdateCheckClosed() : std::runtime_error("The update client is closed") {}
    };

    std::shared_ptr<backend::HttpTransport> m_transport = std::make_shared<backend::HttpTransport>();
};

} // namespace

std::unique_ptr<UpdateHttp> UpdateHttp::network() {
    return std::make_unique<NetworkUpdateHttp>();
}

} // namespace corvane

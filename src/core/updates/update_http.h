#pragma once

#include "core/backend/http_transport.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace corvane {

// The one HTTP client of an update service. Tests hand the service a double.
class UpdateHttp {
public:
    virtual ~UpdateHttp() = default;
    // Any reply that came back, whatever its status; no reply or a time-out throws.
    virtual QCoro::Task<backend::HttpReply> send(backend::HttpRequest request) = 0;
    // Later sends throw; a send under way finishes on its own.
    virtual void close() = 0;

    // Over the network.
    static std::unique_ptr<UpdateHttp> network();
};

} // namespace corvane

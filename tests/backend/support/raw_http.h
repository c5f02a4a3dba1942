#pragma once

// HTTP spoken by hand to the local backend, for what a client library will not send: bodies
// shorter than their declared length, chunked bodies left open, requests from another loopback
// address (127.0.0.2 and up reach the service as distinct sources).

#include "backend_fixture.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

namespace corvane::testing {

struct RawResponse {
    int status = 0;          // 0 when no complete answer came
    QByteArray head;         // status line and headers
    QByteArray body;
    bool closedByServer = false;
    Json json() const { return json::tryParse(body); }
};

// "METHOD path HTTP/1.1" with Host, the anon key as apikey, `headers`, and Content-Length (the
// body's, unless `declaredLength` says otherwise) followed by `body`.
QByteArray rawRequest(const QByteArray& method, const QString& path, const HeaderList& headers, const QByteArray& body,
                      qint64 declaredLength = -1);

// Connects (from `source` when it is set), writes `request` and reads one answer, for at most
// `timeoutMs`; then waits up to `closeWaitMs` more to see whether the server closes the connection.
RawResponse exchangeRaw(const QByteArray& request, int timeoutMs = 5000, const QHostAddress& source = {},
                        int closeWaitMs = 0);

// A random loopback address other than 127.0.0.1, a source no other test shares.
QHostAddress freshLoopbackSource();

} // namespace corvane::testing

/*
 * Runs one HTTP request per send() call on a shared QNetworkAccessManager and turns its end into a
 * reply or an exception. The HTTP status decides which: a request that got one returns whatever
 * the status was, while one without goes through kindOf() to become a NetworkError. Along the way
 * send() tells the shared BackendReachability what the outcome says about the backend. A time-out
 * of the request's own is told apart by a flag, as the abort it causes would otherwise look like a
 * cancelled request.
 */
#include "core/backend/http_transport.h"

#include "core/async/timeout.h"
#include "core/backend/backend_error.h"
#include "core/backend/backend_reachability.h"
#include "core/time/clock.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace corvane::backend {

namespace {

// send() may be resumed from the reply's own finished signal, where deleting the reply at once
// would destroy an object still emitting. This holds on the throwing paths too.
struct LaterDelete {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Folds Qt's errors into the few kinds callers tell apart. Two Qt codes are too broad by
// themselves, so the error text refines them: a closed connection counts as reset when the text
// says "reset", and an unknown error as unreachable when it says "unreachable".
NetworkError::Kind kindOf(QNetworkReply::NetworkError error, const QString& detail) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return NetworkError::Kind::ConnectionRefused;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return NetworkError::Kind::HostLookupFailed;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return detail.contains(QLatin1String("reset"), Qt::CaseInsensitive) ? NetworkError::Kind::ConnectionReset
                                                                              : NetworkError::Kind::ConnectionClosed;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return NetworkError::Kind::TimedOut;
    // Shares a kind with real closures, so send() looks at the Qt error again before it takes this
    // kind as a sign of no route.
    case QNetworkReply::OperationCanceledError:
        return NetworkError::Kind::ConnectionClosed;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return NetworkError::Kind::NetworkUnreachable;
    case QNetworkReply::UnknownNetworkError:
        return detail.contains(QLatin1String("unreachable"), Qt::CaseInsensitive) ? NetworkError::Kind::NetworkUnreachable
                                                                                   : NetworkError::Kind::Other;
    case QNetworkReply::SslHandshakeFailedError:
        return NetworkError::Kind::SecureConnectionFailed;
    default:
        return NetworkError::Kind::Other;
    }
}

} // namespace

// Replaces the value of a header already there under any casing, so setting "content-type" after
// "Content-Type" leaves one entry, with its first spelling.
void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    for (auto& [key, existing] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            existing = value;
            return;
        }
    }
    headers.append({name, value});
}

QByteArray HttpReply::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

HttpTransport::HttpTransport() : m_manager(new QNetworkAccessManager()), m_reachability(std::make_shared<BackendReachability>()) {}

HttpTransport::~HttpTransport() {
    delete m_manager;
}

QString HttpTransport::describe(const QByteArray& method, const QUrl& url) {
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(method), url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo));
}

QCoro::Task<HttpReply> HttpTransport::send(HttpRequest request) {
    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers) {
        networkRequest.setRawHeader(name, value);
    }
    // Redirects are followed, except from https to http.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    const QString operation = describe(request.method, request.url);
    // Held by the request: the transport may go while it waits.
    const std::shared_ptr<BackendReachability> reachability = m_reachability;

    std::unique_ptr<QNetworkReply, LaterDelete> reply(
        request.method == "HEAD" ? m_manager->head(networkRequest)
                                 : m_manager->sendCustomRequest(networkRequest, request.method, request.body));
    // Shared with the timer's callback, which may outlive this coroutine's frame.
    auto timedOut = std::make_shared<bool>(false);
    std::unique_ptr<ScheduledCall> timer;
    if (request.timeout) {
        QPointer<QNetworkReply> guard(reply.get());
        timer = Clock::instance().schedule(*request.timeout, [guard, timedOut]() {
            // The flag is set before abort(), because abort() emits finished at once and may
            // resume the coroutine inside that call; set afterwards, the flag would be read too
            // early. The guard turns null if the reply has been deleted.
            if (guard && guard->isRunning()) {
                *timedOut = true;
                guard->abort();
            }
        });
    }
    if (!reply->isFinished()) {
        co_await qCoro(reply.get()).waitForFinished();
    }
    timer.reset();
    if (*timedOut) {
        throw TimeoutError(operation, *request.timeout);
    }

    HttpReply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt reports a 404 or 500 as an error too, but such a reply has a status and goes on below as
    // an answer. Zero means that no HTTP status came back.
    if (result.status == 0) {
        const QString detail = reply->errorString();
        const NetworkError::Kind kind = kindOf(reply->error(), detail);
        // A slow or cancelled request says nothing of whether the backend is there.
        if (kind != NetworkError::Kind::TimedOut && kind != NetworkError::Kind::Other &&
            kind != NetworkError::Kind::SecureConnectionFailed && reply->error() != QNetworkReply::OperationCanceledError) {
            reachability->noteNoRoute();
        }
        // Thrown after reachability is noted, so a caller that catches this already sees the new
        // state.
        throw NetworkError(kind, operation, request.url.host(), detail);
    }
    reachability->noteAnswered();
    result.headers = reply->rawHeaderPairs();
    result.body = reply->readAll();
    co_return result;
}

} // namespace corvane::backend

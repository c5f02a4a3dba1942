#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace corvane::backend {
class HttpTransport;
}

namespace corvane::actions {

// Fetches one photo's bytes from an address; throws when it cannot.
using ReviewMediaFetch = std::function<QCoro::Task<QByteArray>(QUrl)>;

// The HTTP fetch of review photos: a GET with a 20 s limit whose body counts only with status
// 200; any other status throws ReviewStateError "A snag photo could not be loaded. Please reopen
// the link and try again.", a lost connection its NetworkError. Tests hand the review loader a
// fetch of their own instead.
class ReviewMediaFetcher {
public:
    ReviewMediaFetcher();
    ~ReviewMediaFetcher();
    ReviewMediaFetcher(const ReviewMediaFetcher&) = delete;
    ReviewMediaFetcher& operator=(const ReviewMediaFetcher&) = delete;

    QCoro::Task<QByteArray> fetch(QUrl address);
    // A fetch function over this fetcher, which must outlive the calls.
    ReviewMediaFetch asFetch();

private:
    std::unique_ptr<backend::HttpTransport> m_transport;
};

// The payload with every stored photo reference ("storage://project-media/<path>") inside
// "actions" replaced by a self-contained data address built from the bytes `fetch` returns for the
// reference's https address in "media"; "media" is dropped and nothing outside "actions" changes.
// Each distinct reference is fetched once, at most four at a time. Any photo that has no https
// address or cannot be fetched fails the whole hydration with a ReviewStateError (or the fetch's
// own error); nothing partial is returned. An http address is taken only on `backend`'s own origin
// (scheme, host and port): the service this client already talks to, as a local backend serves it.
QCoro::Task<Json> hydrateReviewMedia(Json payload, ReviewMediaFetch fetch, QUrl backend = {});

} // namespace corvane::actions

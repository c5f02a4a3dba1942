#pragma once

#include "features/actions/data/review/review_media.h"
#include "features/actions/data/review/review_state_error.h"

#include "core/json/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvane::backend {
class ClientCore;
class SupabaseClient;
}

namespace corvane::actions {

// What a reviewer sends back through a review link. `updates` is the list the review page built:
// {"id", "client_status", "client_comment"} per record for a client, {"id", "status",
// "client_journal"} per record for a trade contractor.
struct ReviewSubmission {
    QString projectId;
    QString responder;
    QString signature;
    // A null or blank token is refused before anything is sent.
    QString token;
    Json updates = Json::array();
};

// The project's review token for the links a contractor shares (created on first use by the
// backend); none when the backend returns none. 20 s limit; backend errors reach the caller.
QCoro::Task<std::optional<QString>> getProjectActionReviewToken(backend::SupabaseClient& client, QString projectId);
// The same on the client's connection, for a caller that waits before asking: the connection
// outlives a client replaced meanwhile.
QCoro::Task<std::optional<QString>> getProjectActionReviewToken(std::shared_ptr<backend::ClientCore> core,
                                                                QString projectId);

// A client's answers. A refusal ({"ok": false, "message"}) throws ReviewStateError with the
// backend's message; backend errors reach the caller unchanged. 20 s limit.
QCoro::Task<void> submitProjectActionReview(backend::SupabaseClient& client, ReviewSubmission submission);

// A trade contractor's updates, as submitProjectActionReview; a backend without the trade
// procedure gives a ReviewStateError telling how to enable it.
QCoro::Task<void> submitProjectTradeSnagReview(backend::SupabaseClient& client, ReviewSubmission submission);

// What the reviewer may see: the review payload with its photos turned into data addresses
// (hydrateReviewMedia) and without "media". A refused link throws ReviewStateError with the
// backend's message. `fetch` gets the photos; none uses a ReviewMediaFetcher.
QCoro::Task<Json> loadProjectActionReviewPayload(backend::SupabaseClient& client, QString projectId, QString token,
                                                 ReviewMediaFetch fetch = {});

namespace detail {
// The trade submission through a named procedure, so a backend lacking it can be exercised.
QCoro::Task<void> submitTradeSnagReviewThrough(backend::SupabaseClient& client, QString procedure, ReviewSubmission submission);
} // namespace detail

} // namespace corvane::actions

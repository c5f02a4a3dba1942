#pragma once

#include "features/actions/data/review/review_media.h"
#include "features/actions/data/review/review_state_error.h"

#include "core/json/json.h"

#include <QString>
#include <QStringList>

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

// What one review link is for: its kind ("client-review", "rfi-schedule", "action-tracker",
// "snag-list" or "trade-list"), the records it holds (for snag lists with the plans their pins
// stand on) and the snag list it shows, if any. The backend opens a link to these records only.
struct ReviewLinkScope {
    QString kind;
    QStringList recordIds;
    std::optional<QString> snagListKey;
};

// The link kind of a client link of a records section: "RFIs", "Actions", "Snag List", any other.
QString clientReviewLinkKind(const QString& section);
inline const QString kTradeReviewLinkKind = QStringLiteral("trade-list");

// The token of a review link for `scope` that a contractor shares (made by the backend; the same
// list asked for again may get the same token); none when the backend returns none. 20 s limit;
// backend errors reach the caller.
QCoro::Task<std::optional<QString>> getProjectActionReviewToken(backend::SupabaseClient& client, QString projectId,
                                                                ReviewLinkScope scope);
// The same on the client's connection, for a caller that waits before asking: the connection
// outlives a client replaced meanwhile.
QCoro::Task<std::optional<QString>> getProjectActionReviewToken(std::shared_ptr<backend::ClientCore> core,
                                                                QString projectId, ReviewLinkScope scope);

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

/*
 * Turns a stored notification row, with its embedded tender, into a BidApprovalNotification, and
 * turns decision values into display labels. Both label functions end in decisionLabel, so the
 * wording is kept in one place.
 */
#include "features/preconstruction/domain/bid_approval_notification.h"

#include "features/preconstruction/domain/record_text.h"

namespace corvane::preconstruction {

BidApprovalNotification BidApprovalNotification::fromRow(const Json& row, const DateTime& now) {
    BidApprovalNotification notification;
    // Starting from a default-constructed notification lets the struct hold the fallback texts:
    // each field's initial value is handed back as the fallback for its own key.
    notification.id = json::text(json::member(row, "id")).value_or(QString());
    notification.tenderId = json::text(json::member(row, "tender_id")).value_or(QString());
    const Json& tender = json::member(row, "intelligence_tenders");
    notification.tenderName = recordTextOr(tender, "tender_name", notification.tenderName);
    notification.clientName = recordTextOr(tender, "client_name", notification.clientName);
    notification.role = recordTextOr(row, "notification_role", notification.role);
    notification.status = recordTextOr(row, "status", notification.status);
    notification.recommendation = recordTextOr(row, "recommendation", notification.recommendation);
    notification.decisionOutcome = recordText(row, "decision_outcome");
    notification.responseNotes = recordText(row, "response_notes");
    const Json& snapshot = json::member(row, "decision_snapshot");
    // A null, text or array snapshot leaves the empty object in place, so readers can look up keys
    // without checking the type first.
    if (snapshot.is_object()) {
        notification.decisionSnapshot = snapshot;
    }
    notification.sentAt = recordTime(row, "sent_at").value_or(now);
    notification.readAt = recordTime(row, "read_at");
    return notification;
}

QString decisionLabel(const QString& decision) {
    if (decision == QStringLiteral("no_bid")) {
        return QStringLiteral("No Bid");
    }
    if (decision == QStringLiteral("conditional_bid")) {
        return QStringLiteral("Conditional Bid");
    }
    return QStringLiteral("Bid");
}

// Maps the pack's spelling to the decision value first: "noBid" becomes "no_bid" and then "No
// Bid". Other values pass through unchanged, so "no_bid" gives the same label.
QString recommendationLabel(const QString& recommendation) {
    if (recommendation == QStringLiteral("noBid")) {
        return decisionLabel(QStringLiteral("no_bid"));
    }
    if (recommendation == QStringLiteral("conditionalBid")) {
        return decisionLabel(QStringLiteral("conditional_bid"));
    }
    return decisionLabel(recommendation);
}

} // namespace corvane::preconstruction

#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>

namespace corvane::preconstruction {

// One bid approval notification of the signed-in user: a decision pack they must approve
// ("approver") or were copied on ("cc"). Defaults stand for missing values of the row; they are
// never written back.
struct BidApprovalNotification {
    QString id;
    QString tenderId;
    QString tenderName = QStringLiteral("Tender opportunity");
    QString clientName = QStringLiteral("Client not recorded");
    QString role = QStringLiteral("cc");
    QString status = QStringLiteral("pending");
    QString recommendation = QStringLiteral("conditionalBid");
    std::optional<QString> decisionOutcome;
    std::optional<QString> responseNotes;
    // The decision pack as issued; an empty object when the row holds no object.
    Json decisionSnapshot = Json::object();
    DateTime sentAt;
    std::optional<DateTime> readAt;

    bool isPending() const { return status == QStringLiteral("pending"); }
    bool requiresDecision() const { return role == QStringLiteral("approver") && isPending(); }
    bool isUnread() const { return !readAt && status != QStringLiteral("withdrawn"); }
    // What the inbox lists and the badge counts.
    bool isOutstanding() const { return isUnread() || requiresDecision(); }

    // From a row with the tender embedded under "intelligence_tenders"; an unreadable sent_at
    // reads as `now`.
    static BidApprovalNotification fromRow(const Json& row, const DateTime& now);

    bool operator==(const BidApprovalNotification&) const = default;
};

// "No Bid", "Conditional Bid" or "Bid" of a decision value ("no_bid", "conditional_bid", else).
QString decisionLabel(const QString& decision);
// As decisionLabel, also for the pack's own spellings ("noBid", "conditionalBid").
QString recommendationLabel(const QString& recommendation);

} // namespace corvane::preconstruction

// The bid approval notifications of BackendPreconstructionRepository.
#include "features/preconstruction/data/backend_preconstruction_repository.h"

#include "features/preconstruction/domain/record_text.h"

#include "core/backend/list_read_limit.h"
#include "core/backend/supabase_client.h"
#include "core/backend/table_query.h"
#include "core/time/clock.h"

namespace corvane::preconstruction {
namespace {

const QString kBidApprovals = QStringLiteral("intelligence_bid_approval_notifications");
// The last entry embeds the linked tender row, so its name and client arrive with each
// notification and need no second read.
const QString kBidApprovalColumns = QStringLiteral(
    "id,tender_id,notification_role,status,recommendation,decision_outcome,response_notes,decision_snapshot,sent_at,"
    "read_at,intelligence_tenders(tender_name,client_name)");
// Unread and not withdrawn, or a request still waiting for its approver.
const QString kOutstandingBidApprovals =
    QStringLiteral("and(read_at.is.null,status.neq.withdrawn),and(notification_role.eq.approver,status.eq.pending)");

// Every time written in this file is UTC ISO text from the shared Clock, so rows stamped by
// different users compare directly.
Json bidApprovalNowText() { return json::fromText(Clock::instance().nowUtc().toUtcIsoString()); }

// Approver and cc rows are built alike and both start as "pending"; only the recipient and the
// role differ. A request without a lead writes an explicit null for opportunity_id.
Json bidApprovalRow(const BidApprovalIssueRequest& request, const QString& userId, const QString& name,
                    const char* role, const std::optional<QString>& sender) {
    Json row = Json::object();
    row["workspace_id"] = request.workspaceId.toStdString();
    row["tender_id"] = request.tenderId.toStdString();
    row["opportunity_id"] = request.leadId ? Json(request.leadId->toStdString()) : Json();
    row["recipient_user_id"] = userId.toStdString();
    row["recipient_name"] = name.toStdString();
    row["notification_role"] = role;
    row["status"] = "pending";
    row["recommendation"] = request.recommendation.toStdString();
    row["decision_snapshot"] = request.decisionSnapshot;
    // Without a signed-in user the key is left out altogether, not written as null.
    if (sender) {
        row["sent_by"] = sender->toStdString();
    }
    return row;
}

} // namespace

// Collects the approver's row and the copies first and sends them in one insert, so the recipients
// are not written by separate requests.
QCoro::Task<void> BackendPreconstructionRepository::issueBidApproval(BidApprovalIssueRequest request) {
    const std::optional<QString> sender = currentUserId();
    Json rows = Json::array();
    rows.push_back(bidApprovalRow(request, request.approverUserId, request.approverName, "approver", sender));
    for (const BidApprovalIssueRequest::Copy& copy : request.copyRecipients) {
        // An approver who is also on the copy list gets only the approver row: approver A with
        // copies A and B gives two rows, A as approver and B as cc.
        if (copy.userId != request.approverUserId) {
            rows.push_back(bidApprovalRow(request, copy.userId, copy.name, "cc", sender));
        }
    }
    backend::TableQuery insert = table(kBidApprovals);
    insert.insert(rows);
    co_await insert.execute();
}

// Runs separate requests in a fixed order: the approver's answer, the tender's gate, the event,
// then the cc rows. The copies come last, so they announce an outcome only after the tender and
// its history hold it. An exception from one step ends the method and the later steps do not run.
QCoro::Task<void> BackendPreconstructionRepository::respondToBidApproval(QString decision, QString notes,
                                                                         BidApprovalNotification notification) {
    // Taken once, so the answer, the tender and the copies carry the same time.
    const Json now = bidApprovalNowText();

    Json answer = Json::object();
    answer["status"] = decision.toStdString();
    answer["decision_outcome"] = decision.toStdString();
    answer["response_notes"] = notes.toStdString();
    answer["responded_at"] = now;
    backend::TableQuery answering = table(kBidApprovals);
    answering.update(answer).eq(QStringLiteral("id"), notification.id);
    co_await answering.execute();

    // The gate knows two values, so each decision other than "no_bid" opens it as "bid". The exact
    // decision is still kept in decision_outcome and in the event's new_values.
    const QString gate = decision == QStringLiteral("no_bid") ? QStringLiteral("no_bid") : QStringLiteral("bid");
    Json tender = Json::object();
    tender["bid_gate_status"] = gate.toStdString();
    tender["updated_at"] = now;
    backend::TableQuery gating = table(QStringLiteral("intelligence_tenders"));
    gating.update(tender).eq(QStringLiteral("id"), notification.tenderId);
    co_await gating.execute();

    // The workspace id for the event is read from the tender, because the columns read for a
    // notification do not include it.
    backend::TableQuery owner = table(QStringLiteral("intelligence_tenders"));
    owner.select(QStringLiteral("workspace_id")).eq(QStringLiteral("id"), notification.tenderId).single();
    const Json owned = co_await owner.execute();
    Json event = Json::object();
    event["workspace_id"] = json::member(owned, "workspace_id");
    event["tender_id"] = notification.tenderId.toStdString();
    event["event_type"] = "bid_decision_recorded";
    event["summary"] = (decisionLabel(decision) + QStringLiteral(" decision recorded. ") + notes).toStdString();
    Json values = Json::object();
    values["bid_gate_status"] = gate.toStdString();
    values["decision"] = decision.toStdString();
    values["response_notes"] = notes.toStdString();
    event["new_values"] = values;
    const std::optional<QString> user = currentUserId();
    event["recorded_by"] = user ? Json(user->toStdString()) : Json();
    backend::TableQuery recording = table(QStringLiteral("intelligence_tender_events"));
    recording.insert(event);
    co_await recording.execute();

    Json outcome = Json::object();
    outcome["status"] = "outcome_available";
    outcome["decision_outcome"] = decision.toStdString();
    outcome["response_notes"] = notes.toStdString();
    outcome["responded_at"] = now;
    // Clearing read_at makes a copy count as unread again. With status "outcome_available" it then
    // meets the first half of kOutstandingBidApprovals and returns to the recipient's list, even
    // if the first notice had been read.
    outcome["read_at"] = nullptr;
    backend::TableQuery copies = table(kBidApprovals);
    // Selects by tender and role, not by a notification id, so the cc rows of an earlier issue for
    // the same tender take the outcome too.
    copies.update(outcome)
        .eq(QStringLiteral("tender_id"), notification.tenderId)
        .eq(QStringLiteral("notification_role"), QStringLiteral("cc"));
    co_await copies.execute();
}

// Returns the signed-in user's outstanding notifications in one workspace, latest sent first. With
// nobody signed in the list is empty and no request is made.
QCoro::Task<QList<BidApprovalNotification>>
BackendPreconstructionRepository::listMyBidApprovalNotifications(QString workspaceId) {
    const std::optional<QString> user = currentUserId();
    if (!user) {
        co_return QList<BidApprovalNotification>();
    }
    backend::TableQuery query = table(kBidApprovals);
    query.select(kBidApprovalColumns)
        .eq(QStringLiteral("workspace_id"), workspaceId)
        .eq(QStringLiteral("recipient_user_id"), *user)
        .orFilter(kOutstandingBidApprovals)
        .order(QStringLiteral("sent_at"), backend::OrderOptions{false, false, {}})
        .timeout(backend::kListReadLimit);
    const Json rows = co_await query.execute();
    // One moment is used for the whole list, so the rows are all read against the same time.
    const DateTime now = Clock::instance().now();
    QList<BidApprovalNotification> notifications;
    for (const Json& row : json::array(rows)) {
        notifications.append(BidApprovalNotification::fromRow(row, now));
    }
    co_return notifications;
}

// Sets only read_at. An approver's request that is still "pending" stays in the list after this,
// through the second half of kOutstandingBidApprovals.
QCoro::Task<void> BackendPreconstructionRepository::markBidApprovalNotificationRead(QString notificationId) {
    Json values = Json::object();
    values["read_at"] = bidApprovalNowText();
    backend::TableQuery update = table(kBidApprovals);
    update.update(values).eq(QStringLiteral("id"), notificationId);
    co_await update.execute();
}

QCoro::Task<void> BackendPreconstructionRepository::markAllBidApprovalNotificationsRead(QString workspaceId) {
    const std::optional<QString> user = currentUserId();
    if (!user) {
        co_return;
    }
    Json values = Json::object();
    values["read_at"] = bidApprovalNowText();
    backend::TableQuery update = table(kBidApprovals);
    // The test for a null read_at leaves rows that were read before untouched, so they keep their
    // first read time.
    update.update(values)
        .eq(QStringLiteral("workspace_id"), workspaceId)
        .eq(QStringLiteral("recipient_user_id"), *user)
        .is(QStringLiteral("read_at"), nullptr);
    co_await update.execute();
}

} // namespace corvane::preconstruction

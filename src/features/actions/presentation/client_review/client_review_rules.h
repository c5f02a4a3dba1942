#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a client review link reviews and how its answers read, from the link's review type alone.
namespace corvane::actions {

enum class ClientReviewKind { Rfi, MeetingNote, Snag, TradeSnag, Action };

// The review type trimmed and lower-cased: "rfi(s)", "meeting-note(s)", "snag(s)" / "snag-list",
// "trade-snag(s)" / "trade-snag-list"; anything else, or none, is an action review.
ClientReviewKind clientReviewKind(const std::optional<QString>& reviewType);
bool isSnagReview(ClientReviewKind kind);
bool isTradeSnagReview(ClientReviewKind kind);

// The header and PDF title, the PDF's file slug and the text shown when nothing is in scope.
QString clientReviewPdfTitle(ClientReviewKind kind);
QString clientReviewFileSlug(ClientReviewKind kind);
QString emptyClientReviewMessage(ClientReviewKind kind);
// The answers offered, the first being the fallback.
QStringList clientReviewStatusesFor(ClientReviewKind kind);
// The stored client status trimmed when it is one of the kind's answers; else "Pending", or on a
// snag review "Signed off" for "Approved" and "Further action required" for anything else.
QString clientReviewStatusFor(const QString& storedClientStatus, ClientReviewKind kind);

// The kind's record test (categories exact and case-sensitive), the snag list scope (snag kinds
// with a key that is not blank) and visibility (snag kinds show closed records too).
bool matchesClientReviewType(const ProjectActionItem& item, ClientReviewKind kind);
bool matchesClientSnagListScope(const ProjectActionItem& item, ClientReviewKind kind, const std::optional<QString>& snagListKey);
bool isVisibleInClientReview(const ProjectActionItem& item, ClientReviewKind kind);
// The records that pass all three tests, in payload order.
QList<ProjectActionItem> clientReviewRecordsInScope(const QList<ProjectActionItem>& records, ClientReviewKind kind,
                                                    const std::optional<QString>& snagListKey);

// The text a reviewer sees for a failed load: "not ready yet", "invalid or no longer available"
// or "could not be opened", tested in that order on the failure's text.
QString friendlyActionReviewError(const QString& failure);

struct ClientReviewMetric {
    QString label;
    int count = 0;
};
// "Open", "Overdue", "Due next 7 days" and, by kind, "RFIs", "Snags" or "Actions".
QList<ClientReviewMetric> clientReviewMetrics(const QList<ProjectActionItem>& recordsInScope, ClientReviewKind kind,
                                              const QDate& today);

// "<project slug>-<file slug>.pdf".
QString clientReviewPdfFileName(const QString& projectName, ClientReviewKind kind);

} // namespace corvane::actions

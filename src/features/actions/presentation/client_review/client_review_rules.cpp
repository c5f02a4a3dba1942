/*
 * Turns a link's review type into a ClientReviewKind and derives from that kind the wording,
 * answers, record filter, metrics and PDF name of a client review. clientReviewKind comes first,
 * and the other kind-based rules take its result. clientReviewRecordsInScope joins the three
 * record tests, and clientReviewMetrics expects the list it returns. The functions keep no state,
 * so the same input reads the same way wherever a rule is asked.
 */
#include "features/actions/presentation/client_review/client_review_rules.h"

#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/snag_meta.h"

namespace corvane::actions {

ClientReviewKind clientReviewKind(const std::optional<QString>& reviewType) {
    // An absent type becomes an empty string and runs through the same comparisons, ending as
    // Action. " RFIs " is trimmed and lower-cased to "rfis" and gives Rfi, while "rfi list"
    // matches nothing and gives Action.
    const QString type = reviewType.value_or(QString()).trimmed().toLower();
    if (type == u"rfi" || type == u"rfis") {
        return ClientReviewKind::Rfi;
    }
    if (type == u"meeting-note" || type == u"meeting-notes") {
        return ClientReviewKind::MeetingNote;
    }
    if (type == u"snag" || type == u"snags" || type == u"snag-list") {
        return ClientReviewKind::Snag;
    }
    if (type == u"trade-snag" || type == u"trade-snags" || type == u"trade-snag-list") {
        return ClientReviewKind::TradeSnag;
    }
    return ClientReviewKind::Action;
}

// A trade snag review satisfies both tests, so a caller that treats the two snag kinds differently
// has to ask isTradeSnagReview or compare the kind itself.
bool isSnagReview(ClientReviewKind kind) { return kind == ClientReviewKind::Snag || kind == ClientReviewKind::TradeSnag; }
bool isTradeSnagReview(ClientReviewKind kind) { return kind == ClientReviewKind::TradeSnag; }

QString clientReviewPdfTitle(ClientReviewKind kind) {
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added kind. Action breaks out to the return below, which also keeps a path for values
    // outside the enumeration.
    switch (kind) {
    case ClientReviewKind::Rfi: return QStringLiteral("RFI Schedule");
    case ClientReviewKind::MeetingNote: return QStringLiteral("Meeting Notes Client Review");
    case ClientReviewKind::Snag: return QStringLiteral("Snag List Client Sign-off");
    case ClientReviewKind::TradeSnag: return QStringLiteral("Trade Snagging");
    case ClientReviewKind::Action: break;
    }
    return QStringLiteral("Action Tracker");
}

QString clientReviewFileSlug(ClientReviewKind kind) {
    switch (kind) {
    case ClientReviewKind::Rfi: return QStringLiteral("rfi-schedule");
    case ClientReviewKind::MeetingNote: return QStringLiteral("meeting-notes-client-review");
    case ClientReviewKind::Snag: return QStringLiteral("snag-list-client-signoff");
    case ClientReviewKind::TradeSnag: return QStringLiteral("trade-snagging");
    case ClientReviewKind::Action: break;
    }
    return QStringLiteral("action-tracker");
}

QString emptyClientReviewMessage(ClientReviewKind kind) {
    switch (kind) {
    case ClientReviewKind::Rfi: return QStringLiteral("There are no open RFIs to review.");
    case ClientReviewKind::MeetingNote: return QStringLiteral("There are no open meeting notes to review.");
    case ClientReviewKind::Snag: return QStringLiteral("There are no open snags to review.");
    case ClientReviewKind::TradeSnag: return QStringLiteral("There are no snags in this trade completion link.");
    case ClientReviewKind::Action: break;
    }
    return QStringLiteral("There are no open actions to review.");
}

QStringList clientReviewStatusesFor(ClientReviewKind kind) {
    // This compares with Snag and not through isSnagReview, so a trade snag review gets the five
    // general answers and falls back to "Pending".
    if (kind == ClientReviewKind::Snag) {
        return {QStringLiteral("Further action required"), QStringLiteral("Signed off")};
    }
    return {QStringLiteral("Pending"), QStringLiteral("Approved"), QStringLiteral("Rejected"), QStringLiteral("More information required"),
            QStringLiteral("Noted")};
}

QString clientReviewStatusFor(const QString& storedClientStatus, ClientReviewKind kind) {
    const QString stored = storedClientStatus.trimmed();
    // The comparison is exact after trimming. " Noted " on an RFI review stays "Noted", but
    // "approved" in lower case is not in the list and becomes "Pending". On a snag review
    // "Approved" is not an offered answer either, so it passes this test and is translated at the
    // end.
    if (clientReviewStatusesFor(kind).contains(stored)) {
        return stored;
    }
    if (kind != ClientReviewKind::Snag) {
        return QStringLiteral("Pending");
    }
    return stored == u"Approved" ? QStringLiteral("Signed off") : QStringLiteral("Further action required");
}

bool matchesClientReviewType(const ProjectActionItem& item, ClientReviewKind kind) {
    switch (kind) {
    case ClientReviewKind::Rfi: return item.category == u"RFI";
    case ClientReviewKind::MeetingNote: return item.category == u"Site note";
    case ClientReviewKind::Snag:
    case ClientReviewKind::TradeSnag: return isSnagItem(item);
    case ClientReviewKind::Action: break;
    }
    return item.category == u"Action";
}

bool matchesClientSnagListScope(const ProjectActionItem& item, ClientReviewKind kind, const std::optional<QString>& snagListKey) {
    const QString key = snagListKey.value_or(QString()).trimmed();
    // Without a usable key there is nothing to narrow by, so the record passes. A key of blanks
    // trims to empty and counts as no key, and for other kinds a key is ignored.
    if (!isSnagReview(kind) || key.isEmpty()) {
        return true;
    }
    return snagMatchesListKey(item, key);
}

bool isVisibleInClientReview(const ProjectActionItem& item, ClientReviewKind kind) { return isSnagReview(kind) || !item.isClosed(); }

QList<ProjectActionItem> clientReviewRecordsInScope(const QList<ProjectActionItem>& records, ClientReviewKind kind,
                                                    const std::optional<QString>& snagListKey) {
    QList<ProjectActionItem> inScope;
    for (const ProjectActionItem& item : records) {
        // The type test runs first, so a list key is compared only for records that already passed
        // as snags. Duplicates in the input stay duplicates in the result.
        if (matchesClientReviewType(item, kind) && matchesClientSnagListScope(item, kind, snagListKey) &&
            isVisibleInClientReview(item, kind)) {
            inScope.append(item);
        }
    }
    return inScope;
}

QString friendlyActionReviewError(const QString& failure) {
    const QStringList notReady{QStringLiteral("project_actions_for_review"), QStringLiteral("submit_project_action_review"),
                               QStringLiteral("submit_project_trade_snag_review"), QStringLiteral("ensure_project_action_review_token"),
                               QStringLiteral("does not exist")};
    // These markers go before the wider words below, because one failure text can hold both:
    // "invalid call, function does not exist" must report the backend as not ready. The search is
    // case-sensitive, so "Invalid" with a capital falls through to the general text.
    for (const QString& marker : notReady) {
        if (failure.contains(marker)) {
            return QStringLiteral("The action review link backend is not ready yet. Please run the action review Supabase update, "
                                  "then copy the link again.");
        }
    }
    if (failure.contains(QStringLiteral("invalid")) || failure.contains(QStringLiteral("no longer available"))) {
        return QStringLiteral(
            "This action review link is invalid or no longer available. Please ask the contractor to issue a fresh link.");
    }
    return QStringLiteral("This action review link could not be opened. Please ask the contractor to issue a fresh link.");
}

QList<ClientReviewMetric> clientReviewMetrics(const QList<ProjectActionItem>& recordsInScope, ClientReviewKind kind,
                                              const QDate& today) {
    ClientReviewMetric open{QStringLiteral("Open")};
    ClientReviewMetric overdue{QStringLiteral("Overdue")};
    ClientReviewMetric dueSoon{QStringLiteral("Due next 7 days")};
    ClientReviewMetric fourth{kind == ClientReviewKind::Rfi    ? QStringLiteral("RFIs")
                              : kind == ClientReviewKind::Snag ? QStringLiteral("Snags")
                                                               : QStringLiteral("Actions")};
    // The counters are independent, so one record can raise several of them. Snag reviews keep
    // closed records in scope: three snags of which one is closed give "Open" 2 and "Snags" 3. An
    // empty list gives four zeros, not an empty result.
    for (const ProjectActionItem& item : recordsInScope) {
        open.count += item.isClosed() ? 0 : 1;
        overdue.count += item.isOverdue(today) ? 1 : 0;
        dueSoon.count += item.isDueSoon(today) ? 1 : 0;
        const bool counted = kind == ClientReviewKind::Rfi    ? item.category == u"RFI"
                             : kind == ClientReviewKind::Snag ? isSnagItem(item)
                                                              : item.category == u"Action";
        fourth.count += counted ? 1 : 0;
    }
    return {open, overdue, dueSoon, fourth};
}

QString clientReviewPdfFileName(const QString& projectName, ClientReviewKind kind) {
    // The project name goes through slug while the second part is already in file-name form. A
    // project slug of "north-quay" on an RFI review gives "north-quay-rfi-schedule.pdf".
    return slug(projectName) + QStringLiteral("-") + clientReviewFileSlug(kind) + QStringLiteral(".pdf");
}

} // namespace corvane::actions

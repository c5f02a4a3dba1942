/*
 * Picks the records a client link covers, builds client and trade links, and words their labels
 * and journal entries. The section text steers the client side: three names have branches of their
 * own, and other text falls through to the combined action and RFI case. Both link functions
 * prepare an ordered parameter list and leave the encoding to reviewLinkWithQuery. Both journal
 * functions share issuedEntry and hand the entry back, so adding it to a journal is up to the
 * caller.
 */
#include "features/actions/domain/client_review_links.h"

#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_kinds.h"

#include <utility>

namespace corvane::actions {

namespace {

const QString kRfisSection = QStringLiteral("RFIs");
const QString kActionsSection = QStringLiteral("Actions");
// Serves both as the section name to compare with and as the title for a blank snag list, so
// changing it alters both.
const QString kSnagListSection = QStringLiteral("Snag List");

QString snagListTitleOrDefault(const std::optional<QString>& title) {
    const QString trimmed = title.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? kSnagListSection : trimmed;
}

QString encodedQueryComponent(const QString& value) {
    // Percent-encoded output is plain ASCII, so reading it as Latin-1 loses nothing. A "&" in a
    // value becomes "%26" and cannot split the query.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

Json issuedEntry(const QString& status, const QString& comment, const QString& responder, const QString& createdAtUtc) {
    Json entry = Json::object();
    // With this type the entry counts as response history and journalEntryLabel shows it as
    // "Contractor update", for trade links too.
    entry["type"] = journal_type::kContractor.toStdString();
    entry["status"] = status.toStdString();
    entry["comment"] = comment.toStdString();
    entry["responder"] = responder.toStdString();
    entry["created_at"] = createdAtUtc.toStdString();
    return entry;
}

} // namespace

QString reviewLinkWithQuery(const QString& webOrigin, const QList<std::pair<QString, QString>>& parameters) {
    QUrl base(webOrigin.trimmed());
    // Replaces whatever path the origin came with: "/portal" becomes "/".
    base.setPath(QStringLiteral("/"));
    base.setQuery(QString());
    base.setFragment(QString());
    QStringList query;
    for (const auto& [key, value] : parameters) {
        query << encodedQueryComponent(key) + QLatin1Char('=') + encodedQueryComponent(value);
    }
    // The query is added as text after the base has become a string, so the encoding done above
    // reaches the link unchanged.
    return base.toString(QUrl::RemoveQuery | QUrl::RemoveFragment) + QLatin1Char('?') + query.join(QLatin1Char('&'));
}

QList<ProjectActionItem> clientReviewItems(const QList<ProjectActionItem>& items, const QString& section) {
    QList<ProjectActionItem> chosen;
    for (const ProjectActionItem& item : items) {
        bool takes = false;
        if (section == kRfisSection) {
            takes = item.category == u"RFI";
        } else if (section == kActionsSection) {
            takes = item.category == u"Action";
        } else if (section == kSnagListSection) {
            // Snags are recognised by isSnagItem, not by a category comparison made here as in the
            // other branches.
            takes = isSnagItem(item);
        } else {
            takes = item.category == u"Action" || item.category == u"RFI";
        }
        if (takes) {
            chosen << item;
        }
    }
    return chosen;
}

QString clientReviewScopeLabel(const QString& section, const std::optional<QString>& snagListTitle) {
    if (section == kRfisSection) {
        return QStringLiteral("RFI");
    }
    if (section == kActionsSection) {
        return QStringLiteral("Actions");
    }
    if (section == kSnagListSection) {
        return snagListTitleOrDefault(snagListTitle);
    }
    return QStringLiteral("action/RFI");
}

QString clientActionLinkLabel(const QString& section, const std::optional<QString>& snagListTitle, const QDate& today) {
    QString name = QStringLiteral("Client Review");
    if (section == kRfisSection) {
        name = QStringLiteral("RFI Schedule");
    } else if (section == kActionsSection) {
        name = QStringLiteral("Action Tracker");
    } else if (section == kSnagListSection) {
        // A list titled " Kitchen " on 5 March 2025 gives "Kitchen Sign-off - 05.03.2025".
        name = snagListTitleOrDefault(snagListTitle) + QStringLiteral(" Sign-off");
    }
    return name + QStringLiteral(" - ") + today.toString(QStringLiteral("dd.MM.yyyy"));
}

QString clientReviewLink(const QString& webOrigin, const QString& projectId, const QString& token, const QString& section,
                         const std::optional<QString>& snagListKey) {
    // Section "Actions" and the unlisted sections share this type; just the RFI and snag sections
    // replace it.
    QString type = QStringLiteral("action");
    if (section == kRfisSection) {
        type = QStringLiteral("rfi");
    } else if (section == kSnagListSection) {
        type = QStringLiteral("snag");
    }
    QList<std::pair<QString, QString>> parameters{
        {QStringLiteral("clientActionsReview"), projectId}, {QStringLiteral("token"), token}, {QStringLiteral("type"), type}};
    // A key passed with another section is ignored. A snag link without a key still has type
    // "snag" but no "snagList" parameter.
    if (section == kSnagListSection && snagListKey) {
        parameters.append({QStringLiteral("snagList"), *snagListKey});
    }
    return reviewLinkWithQuery(webOrigin, parameters);
}

QString tradeSnagListLink(const QString& webOrigin, const QString& projectId, const QString& token, const QString& snagListKey) {
    const QList<std::pair<QString, QString>> parameters{{QStringLiteral("tradeSnagList"), projectId},
                                                        {QStringLiteral("token"), token},
                                                        {QStringLiteral("type"), QStringLiteral("trade-snag")},
                                                        {QStringLiteral("snagList"), snagListKey}};
    return reviewLinkWithQuery(webOrigin, parameters);
}

Json clientLinkJournalEntry(const QString& section, const QString& linkLabel, const QString& scopeLabel,
                            const QString& responder, const QString& createdAtUtc) {
    // The snag wording leaves `linkLabel` out: "Sign-off link issued to the client for Kitchen."
    // The other form reads "Action Tracker - 05.03.2025 issued to the client for Actions review."
    const QString comment = section == kSnagListSection
                                ? QStringLiteral("Sign-off link issued to the client for ") + scopeLabel + QLatin1Char('.')
                                : linkLabel + QStringLiteral(" issued to the client for ") + scopeLabel + QStringLiteral(" review.");
    return issuedEntry(QStringLiteral("Client link issued"), comment, responder, createdAtUtc);
}

Json tradeLinkJournalEntry(const QString& listLabel, const QString& responder, const QString& createdAtUtc) {
    return issuedEntry(QStringLiteral("Trade link issued"), QStringLiteral("Trade snag completion link issued for ") + listLabel + QLatin1Char('.'),
                       responder, createdAtUtc);
}

} // namespace corvane::actions

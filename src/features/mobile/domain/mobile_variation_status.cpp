/*
 * Reduces free-form status texts to five fixed ones by searching for word stems, and looks through
 * site records for signs that the client was contacted. Other code can then compare the fixed
 * texts exactly.
 */
#include "features/mobile/domain/mobile_variation_status.h"

#include "features/mobile/domain/mobile_values.h"

#include <algorithm>

namespace corvane::mobile {

// The order decides mixed texts: "Deleted, was approved" gives "Not required" because that test
// runs first. "agreed" must be the whole text, while stems such as "disput" match anywhere. Blank
// or unknown text ends as "Pending".
QString normaliseMobileVariationStatus(const QString& status) {
    const QString text = status.trimmed().toLower();
    if (text.contains(u"not required") || text.contains(u"no action required") || text.contains(u"deleted")) {
        return QStringLiteral("Not required");
    }
    if (text.contains(u"approv") || text == u"agreed" || text.contains(u"accept") || text.contains(u"signed off")) {
        return QStringLiteral("Approved");
    }
    if (text.contains(u"reject") || text.contains(u"disput")) {
        return QStringLiteral("Rejected");
    }
    if (text.contains(u"breakdown") || text.contains(u"information")) {
        return QStringLiteral("Breakdown requested");
    }
    return QStringLiteral("Pending");
}

bool isMobileVariationDecisionStatus(const QString& status) {
    return status == u"Approved" || status == u"Rejected";
}

namespace {

QString loweredMember(const Json& entry, std::string_view key) {
    return looseText(json::member(entry, key)).value_or(QString()).toLower();
}

// Journal entries that are not objects are passed over, so a malformed one does not count as
// contact with the client.
bool entryShowsIssue(const Json& entry) {
    if (!entry.is_object()) {
        return false;
    }
    if (loweredMember(entry, "type") == u"client" || loweredMember(entry, "status").contains(u"client link issued")) {
        return true;
    }
    const QString comment = loweredMember(entry, "comment");
    return comment.contains(u"client sign-off link issued") || comment.contains(u"issued to the client");
}

} // namespace

bool mobileHasIssuedClientRecord(const QList<actions::ProjectActionItem>& items) {
    return std::any_of(items.cbegin(), items.cend(), [](const actions::ProjectActionItem& item) {
        return item.clientRespondedAt.has_value() || item.clientStatus.trimmed().toLower() == u"signed off" ||
               std::any_of(item.clientJournal.cbegin(), item.clientJournal.cend(), entryShowsIssue);
    });
}

} // namespace corvane::mobile

#pragma once

#include "core/json/json.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// Review links sent out of the site records workspace: which records a client link holds, how
// links and their labels read, and the journal entries that say a link was issued.
namespace corvane::actions {

// Section "RFIs": category "RFI"; "Actions": "Action"; "Snag List": the snags; any other section:
// "Action" or "RFI". Categories compare exactly.
QList<ProjectActionItem> clientReviewItems(const QList<ProjectActionItem>& items, const QString& section);
// "RFI", "Actions", the trimmed snag list title ("Snag List" when blank) or "action/RFI".
QString clientReviewScopeLabel(const QString& section, const std::optional<QString>& snagListTitle);
// "RFI Schedule", "Action Tracker", the snag list title + " Sign-off" or "Client Review"; then
// " - " and `today` as "dd.MM.yyyy".
QString clientActionLinkLabel(const QString& section, const std::optional<QString>& snagListTitle, const QDate& today);

// `webOrigin` with the path "/" and no query or fragment; then the parameters in order, each
// encoded as a URI query component.
QString reviewLinkWithQuery(const QString& webOrigin, const QList<std::pair<QString, QString>>& parameters);
QString clientReviewLink(const QString& webOrigin, const QString& projectId, const QString& token, const QString& section,
                         const std::optional<QString>& snagListKey);
QString tradeSnagListLink(const QString& webOrigin, const QString& projectId, const QString& token, const QString& snagListKey);

// The contractor entry a link appends to a record's journal; `createdAtUtc` is ISO text with "Z".
Json clientLinkJournalEntry(const QString& section, const QString& linkLabel, const QString& scopeLabel,
                            const QString& responder, const QString& createdAtUtc);
Json tradeLinkJournalEntry(const QString& listLabel, const QString& responder, const QString& createdAtUtc);

} // namespace corvane::actions

#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/permissions/domain/workspace_member.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One list of a project's variations although they live in two places: the lines of the
// commercial statement's "variations" and the site records of category "Variation". Pure; the
// loaders are in data/mobile_variations.
namespace corvane::mobile {

// One variation as the site app lists it; built once, a merged row is a new value.
struct MobileVariationStatus {
    // Position in the statement's "variations" (every element counts, objects or not); -1 for a
    // site record alone.
    int statementIndex = -1;
    QString title;
    QString reference;
    QString requestedBy;
    // Display text, not parsed.
    QString requestedDate;
    // "Pending", "Breakdown requested", "Approved", "Rejected" or "Not required".
    QString status;
    QStringList photoUrls;
    QString financialStatementId;
    QString financialStatementName;
    // The site record it came from; empty for a statement line without one.
    QString sourceActionId;
    std::optional<actions::ProjectActionItem> siteItem;
    QString clientResponder;
    QString clientComment;
    std::optional<DateTime> clientRespondedAt;
};

// An approval on either side wins; else the client status unless it reads "Pending", else the
// status. Both are normalised first.
QString resolvedMobileVariationStatus(const QString& clientStatus, const QString& status);

// One statement line; `position` counts from 1; `names` maps statement id to name.
MobileVariationStatus mobileVariationStatusFromJson(const Json& row, int position,
                                                    const QHash<QString, QString>& names);
// The statement's names by id from its "financial_statements" (both texts trimmed and present;
// a later id replaces the name).
QHash<QString, QString> mobileFinancialStatementNames(const Json& document);
// The statement lines of a decoded document: every object of "variations" at its position; none
// when the document is no object or "variations" no list.
QList<MobileVariationStatus> mobileVariationStatusesFromDocument(const Json& document);

// "Not required" when the QS tagged it so or a journal entry says so; else the resolved statuses.
QString mobileVariationActionStatus(const actions::ProjectActionItem& item);
// The "Variation" records (category trimmed, any case) not removed from the statement, in order.
QList<MobileVariationStatus> mobileSuppliedVariationStatuses(const QList<actions::ProjectActionItem>& items);

// "action:" + the source id, else the statement id and the title (or the reference), lower-cased.
QString mobileVariationIdentity(const MobileVariationStatus& row);

// Site rows first, each statement line then joins its site record (by key, else the first row
// of the same title in a compatible statement). The line wins every field it carries; the site
// record lends itself, its id and, when the line has none, its photos. A line matching a site
// record the QS marked not required is not listed.
QList<MobileVariationStatus> mergeMobileVariationStatuses(const QList<MobileVariationStatus>& statementRows,
                                                          const QList<MobileVariationStatus>& siteRows);

// Reference, then title, by UTF-16 code units (case counts: "VAR-10" before "VAR-2").
int compareVariationForSite(const MobileVariationStatus& a, const MobileVariationStatus& b);

bool isNotRequiredVariation(const MobileVariationStatus& row);
bool isApprovedVariation(const MobileVariationStatus& row);

// "Project financial statement", "LOI works", "Main works", else the id's words capitalised.
QString mobileFinancialStatementDisplayName(const QString& id);

// A requester without placeholders ("Requested by", "Client / Client") or repeated parts.
QString cleanVariationRequestedBy(const std::optional<QString>& text);

// Who may price and remove variations: an active member ("active" exactly) who is a company
// admin or manager, or whose access role is QS. Callers also require the project's workspace.
bool canPriceMobileVariations(const std::optional<permissions::WorkspaceMember>& member);
// Whether the member may price this workspace's project.
bool canPriceMobileVariationsOf(const std::optional<permissions::WorkspaceMember>& member,
                                const QString& projectWorkspaceId);

// Where a variation's line is in the statement's "variations" (elements of any kind): by its
// source id anywhere, else at its position when that line is still the same one; -1 otherwise.
int mobileVariationRowIndex(const Json& rows, int statementIndex, const QString& title,
                            const QString& sourceActionId);

} // namespace corvane::mobile

#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/action_field_baseline.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace corvane::actions {

// A JSON map that cannot be a site record: a required text is missing or a field holds a kind of
// value that no writer produces. The whole read fails; nothing half-read is returned.
class ActionFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fields that copyWith() can replace. An empty optional keeps the source's value. The three
// clearable fields hold an optional inside: an engaged outer with an empty inner clears the field,
// e.g. `.closedAt = std::optional<DateTime>()`.
struct ProjectActionItemChanges {
    std::optional<ActionFieldHashes> baseFieldHashes;
    std::optional<QString> category;
    std::optional<QString> clientComment;
    std::optional<QList<Json>> clientJournal;
    std::optional<std::optional<DateTime>> clientRespondedAt;
    std::optional<QString> clientResponder;
    std::optional<QString> clientSignature;
    std::optional<QString> clientStatus;
    std::optional<std::optional<DateTime>> closedAt;
    std::optional<QString> details;
    std::optional<std::optional<QString>> evidenceNote;
    std::optional<QString> linkedCommercialReference;
    std::optional<QStringList> photoUrls;
    std::optional<DateTime> raisedAt;
    std::optional<QString> raisedBy;
    std::optional<QString> reference;
    std::optional<QString> status;
    std::optional<QStringList> tags;
    std::optional<QString> title;
    std::optional<DateTime> updatedAt;
};

// The one site-record type: one row of "project_action_items". Actions, RFIs, snags, surveys,
// diaries, photo-log entries and the rest differ only by category, tags and typed journal entries.
//
// Treated as an immutable value: an edit makes a copy (copyWith, or a copy with fields assigned)
// and hands it to the repository. baseUpdatedAt and baseFieldHashes are the edit baseline: they
// never go to the backend but travel with the record through the offline queue, and an editor
// that builds a new record for an edit must pass them on from the record it edits.
struct ProjectActionItem {
    QString id;
    QString projectId;
    std::optional<QString> workspaceId;
    std::optional<QString> reference;
    QString source = QStringLiteral("Site meeting");
    QString category = QStringLiteral("Action");
    QString title = QStringLiteral("Untitled action");
    std::optional<QString> details;
    QString ownerType = QStringLiteral("TBC / under review");
    std::optional<QString> ownerName;
    std::optional<QString> ownerCompany;
    std::optional<QString> raisedBy;
    DateTime raisedAt;
    std::optional<DateTime> dueAt;
    std::optional<DateTime> closedAt;
    QString status = QStringLiteral("Open");
    QString priority = QStringLiteral("Amber");
    QString riskAllocation = QStringLiteral("TBC / under review");
    std::optional<QString> linkedProgrammeTaskId;
    std::optional<QString> linkedProgrammeActivity;
    std::optional<QString> linkedCommercialReference;
    int delayDaysClaimed = 0;
    int delayDaysAgreed = 0;
    // A JSON number, kept as read: 40 and 40.0 stay apart so a row's fingerprint survives a round
    // trip. Use costImpactValue() for arithmetic.
    Json costImpact = 0;
    bool requiresClientResponse = false;
    std::optional<QString> evidenceNote;
    QStringList photoUrls;
    QString clientStatus = QStringLiteral("Pending");
    std::optional<QString> clientComment;
    std::optional<QString> clientResponder;
    std::optional<QString> clientSignature;
    std::optional<DateTime> clientRespondedAt;
    // Set only by the repository's "mark reviewed"; never written by toDatabaseJson().
    std::optional<DateTime> clientSubmissionReviewedAt;
    // Oldest first; every member is a JSON object with a text "type" (see client_journal.h).
    QList<Json> clientJournal;
    QStringList tags;
    DateTime createdAt;
    DateTime updatedAt;
    // The backend's `updated_at` the edit started from, exactly as the backend wrote it.
    std::optional<DateTime> baseUpdatedAt;
    ActionFieldBaseline baseFieldHashes;

    // Reads a backend row or the local form. Throws ActionFormatError when "id" or "project_id"
    // is missing or not text, when a text-or-null column holds another kind of value, or when
    // "requires_client_response" is neither a boolean nor null. Absent times read as the clock's
    // current local time. A map without "_base_updated_at" and without hashes (a backend row)
    // gets a baseline of its own values as read (hashed when first needed); the local form keeps
    // exactly the baseline stored with it.
    static ProjectActionItem fromJson(const Json& map);
    // The same record from a row the caller gives up: a backend row's baseline then keeps the row
    // itself, rather than a copy of the whole record, until it is first hashed.
    static ProjectActionItem fromJson(Json&& map);

    // The 33 columns that inserts and updates send, in their fixed order; no id and no times
    // other than the record's own dates. Also what fingerprints and content comparisons use.
    Json toDatabaseJson() const;
    // The database form followed by "id", "created_at", "updated_at", "_base_updated_at" and,
    // only when there is a baseline, "_base_field_hashes". The offline queue stores this form.
    Json toLocalJson() const;

    // A copy with the given fields replaced; its baseUpdatedAt is this record's baseUpdatedAt, or
    // its updatedAt when it has none, so the copy compares against what the edit started from.
    ProjectActionItem copyWith(const ProjectActionItemChanges& changes) const;

    bool isClosed() const;
    // Against the given local date; the overloads without it use the process clock's today.
    bool isOverdue(const QDate& today) const;
    bool isOverdue() const;
    bool isDueSoon(const QDate& today) const;
    bool isDueSoon() const;
    int daysOverdue(const QDate& today) const;
    int daysOverdue() const;
    // The trimmed reference, or "ACT" when there is none.
    QString displayReference() const;
    bool isClientSubmissionReviewed() const;
    double costImpactValue() const;
};

// The statuses that close a record, compared lower-cased and untrimmed: "closed", "complete",
// "completed" and "no action required". A client status of "signed off" also closes a record
// (see ProjectActionItem::isClosed).
bool isClosedActionStatus(const QString& status);

} // namespace corvane::actions

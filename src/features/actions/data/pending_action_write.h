#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace corvane::actions {

// Stored by name: "create", "update".
enum class OfflineActionWriteType { Create, Update };

QString offlineActionWriteTypeName(OfflineActionWriteType type);

// A stored write that cannot be read back: "queue_id" is not text, "item" is not an object or not
// a record, or "attempts" / "last_error" hold the wrong kind of value.
class PendingActionWriteFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One write of a site record waiting to reach the backend. An immutable value: failed() makes a
// copy. At most one write exists per queueId.
struct PendingActionWrite {
    // "create:" or "update:" followed by the record's id.
    QString queueId;
    OfflineActionWriteType type = OfflineActionWriteType::Create;
    // The record as it is to be written, carrying its edit baseline.
    ProjectActionItem item;
    // When this queue id was first queued.
    DateTime queuedAt;
    // Failed replays so far; only kept and stored, never a limit.
    int attempts = 0;
    std::optional<QString> lastError;

    static QString createQueueId(const QString& recordId);
    static QString updateQueueId(const QString& recordId);

    // "offline-write:" + queueId: carried in the tags of the row a replayed create inserts, so a
    // create whose reply was lost is found instead of inserted twice.
    QString idempotencyTag() const;

    // A copy with one more attempt and `errorText` as its last error.
    PendingActionWrite failed(const QString& errorText) const;

    Json toJson() const;
    // Throws PendingActionWriteFormatError (or ActionFormatError for a malformed record). An
    // unknown "type" reads as a create; a missing or unreadable "queued_at" as the clock's now.
    static PendingActionWrite fromJson(const Json& map);
};

} // namespace corvane::actions

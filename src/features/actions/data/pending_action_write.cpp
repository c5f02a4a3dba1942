/*
 * Converts a queued write to the JSON kept in the queue's database and back, and builds the texts
 * that identify it. toJson and fromJson must agree on the member names and the type text, or
 * entries already stored stop loading as they were saved. Reading is strict about the queue id,
 * the record, the attempts and the last error, where a wrong kind throws, and lenient about the
 * type and the time, which fall back to a default.
 */
#include "features/actions/data/pending_action_write.h"

#include "core/time/clock.h"

#include <cmath>

namespace corvane::actions {

namespace {

const QString kCreatePrefix = QStringLiteral("create:");
const QString kUpdatePrefix = QStringLiteral("update:");

} // namespace

// fromJson compares with this exact lower-case text; a changed name for updates would make stored
// updates load as creates.
QString offlineActionWriteTypeName(OfflineActionWriteType type) {
    return type == OfflineActionWriteType::Update ? QStringLiteral("update") : QStringLiteral("create");
}

QString PendingActionWrite::createQueueId(const QString& recordId) {
    return kCreatePrefix + recordId;
}

QString PendingActionWrite::updateQueueId(const QString& recordId) {
    return kUpdatePrefix + recordId;
}

// For record "a1" a create gives "offline-write:create:a1". failed() copies queueId, so the tag
// stays the same on each retry and can match a row that an earlier attempt inserted.
QString PendingActionWrite::idempotencyTag() const {
    return QStringLiteral("offline-write:") + queueId;
}

PendingActionWrite PendingActionWrite::failed(const QString& errorText) const {
    PendingActionWrite copy = *this;
    copy.attempts = attempts + 1;
    copy.lastError = errorText;
    return copy;
}

Json PendingActionWrite::toJson() const {
    Json map = Json::object();
    map["queue_id"] = queueId.toStdString();
    map["type"] = offlineActionWriteTypeName(type).toStdString();
    map["item"] = item.toLocalJson();
    map["queued_at"] = queuedAt.toUtcIsoString().toStdString();
    map["attempts"] = attempts;
    map["last_error"] = lastError ? Json(lastError->toStdString()) : Json(nullptr);
    return map;
}

PendingActionWrite PendingActionWrite::fromJson(const Json& map) {
    if (!map.is_object()) {
        throw PendingActionWriteFormatError("A queued write is not a JSON object");
    }
    PendingActionWrite write;
    const Json& queueId = json::member(map, "queue_id");
    if (!queueId.is_string()) {
        throw PendingActionWriteFormatError("A queued write has no text \"queue_id\"");
    }
    write.queueId = QString::fromStdString(queueId.get<std::string>());

    const Json& type = json::member(map, "type");
    write.type = type.is_string() && type.get<std::string>() == "update" ? OfflineActionWriteType::Update
                                                                          : OfflineActionWriteType::Create;

    const Json& item = json::member(map, "item");
    if (!item.is_object()) {
        throw PendingActionWriteFormatError("A queued write's \"item\" is not an object");
    }
    write.item = ProjectActionItem::fromJson(item);

    const Json& queuedAt = json::member(map, "queued_at");
    std::optional<DateTime> parsed;
    if (queuedAt.is_string()) {
        parsed = DateTime::parse(QString::fromStdString(queuedAt.get<std::string>()));
    }
    // An entry without a usable time is kept, but it sorts as if just queued, behind older ones.
    write.queuedAt = parsed && parsed->isValid() ? *parsed : Clock::instance().now();

    const Json& attempts = json::member(map, "attempts");
    if (attempts.is_number()) {
        const double value = attempts.get<double>();
        // Tested before the conversion below, since casting NaN or infinity to int is undefined.
        if (!std::isfinite(value)) {
            throw PendingActionWriteFormatError("A queued write's \"attempts\" is not a number");
        }
        // A float such as 2.9 becomes 2; null leaves the default of 0.
        write.attempts = attempts.is_number_float() ? int(std::trunc(value)) : attempts.get<int>();
    } else if (!attempts.is_null()) {
        throw PendingActionWriteFormatError("A queued write's \"attempts\" is not a number");
    }

    const Json& lastError = json::member(map, "last_error");
    if (lastError.is_string()) {
        write.lastError = QString::fromStdString(lastError.get<std::string>());
    } else if (!lastError.is_null()) {
        throw PendingActionWriteFormatError("A queued write's \"last_error\" is neither text nor null");
    }
    return write;
}

} // namespace corvane::actions

/*
 * Turns the site app's metadata entries in a record's client journal into structs and back, and
 * builds the journal lists that a save stores. Reading goes from the journal to the latest entry
 * of a type, then field by field through the small readers, which give nothing for a value they
 * cannot use. Writing goes the other way: toJson builds a whole new entry, and
 * journalWithMetaEntry puts it in place of the old one. A key that the struct lacks is therefore
 * lost on such a save, so a new key needs a field, a line in toJson and a line in the reader.
 * Nothing here changes the record; the caller stores the returned list.
 */
#include "features/mobile/domain/site_capture_meta.h"

#include "core/time/calendar.h"
#include "features/actions/domain/client_journal.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/domain/mobile_variation_status.h"

#include <algorithm>
#include <cmath>

namespace corvane::mobile {

namespace {

std::optional<Json> metaEntry(const actions::ProjectActionItem& record, const QString& type) {
    return actions::latestJournalEntryOfType(record.clientJournal, type);
}

// Reads text without trimming it here, so spaces around a stored value stay; trimmedText is for
// the fields that should lose them.
std::optional<QString> storedText(const Json& entry, std::string_view key) { return looseText(json::member(entry, key)); }

std::optional<QString> trimmedText(const Json& entry, std::string_view key) { return mobileText(storedText(entry, key)); }

// Non-finite numbers read as absent: a NaN would pass every clamp and poison a plan position.
std::optional<double> numberAt(const Json& entry, std::string_view key) {
    const std::optional<double> number = mobileDoubleOrNull(json::member(entry, key));
    return number && std::isfinite(*number) ? number : std::nullopt;
}

// Gives no point at all when one number is missing, rather than filling in a zero that would look
// like a real position. With clamping, (1.2, -0.1) becomes (1.0, 0.0); without it the numbers pass
// through unchanged.
std::optional<QPointF> pointAt(const Json& entry, std::string_view xKey, std::string_view yKey, bool clamped) {
    const std::optional<double> x = numberAt(entry, xKey);
    const std::optional<double> y = numberAt(entry, yKey);
    if (!x || !y) {
        return std::nullopt;
    }
    if (clamped) {
        return QPointF(std::clamp(*x, 0.0, 1.0), std::clamp(*y, 0.0, 1.0));
    }
    return QPointF(*x, *y);
}

std::optional<QDate> dateAt(const Json& entry, std::string_view key) {
    const std::optional<DateTime> date = mobileDateFromValue(json::member(entry, key));
    return date ? std::optional<QDate>(date->date()) : std::nullopt;
}

bool isBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// Blankness is judged on the trimmed text, but the text is written as it is: " A1 " keeps its
// spaces, while "  " leaves the key out.
void putText(Json& entry, const char* key, const std::optional<QString>& text) {
    if (!isBlank(text)) {
        entry[key] = text->toStdString();
    }
}

// An empty or invalid date leaves the key out, so no unreadable date text is stored.
void putDate(Json& entry, const char* key, const std::optional<QDate>& date) {
    if (date && date->isValid()) {
        entry[key] = calendar::isoDate(*date).toStdString();
    }
}

// Writes both keys or neither, which is what pointAt needs to read the point back.
void putPoint(Json& entry, const char* xKey, const char* yKey, const std::optional<QPointF>& point) {
    if (point) {
        entry[xKey] = point->x();
        entry[yKey] = point->y();
    }
}

// The type must be set on every entry, because both the readers and journalWithMetaEntry find
// entries by it.
Json typedEntry(const QString& type) {
    Json entry = Json::object();
    entry["type"] = type.toStdString();
    return entry;
}

} // namespace

Json MobileSnagMeta::toJson() const {
    Json entry = typedEntry(kMobileSnagMetaType);
    putText(entry, "list_title", listTitle);
    putText(entry, "list_type", listType);
    putDate(entry, "list_date", listDate);
    putText(entry, "drawing_id", drawingId);
    putText(entry, "drawing_title", drawingTitle);
    putPoint(entry, "location_x", "location_y", location);
    putText(entry, "plan_image", planImage);
    putPoint(entry, "plan_marker_x", "plan_marker_y", planMarker);
    // Tests for empty rather than blank, so this one text is written even when it holds only
    // spaces.
    if (sketchImage && !sketchImage->isEmpty()) {
        entry["sketch_image"] = sketchImage->toStdString();
    }
    // Starting from an array makes an empty list come out as [] instead of null.
    Json photos = Json::array();
    for (const QString& photo : completionPhotos) {
        photos.push_back(photo.toStdString());
    }
    entry["completion_photos"] = std::move(photos);
    putText(entry, "completion_comment", completionComment);
    return entry;
}

Json MobileSiteSurveyMeta::toJson() const {
    Json entry = typedEntry(kMobileSiteSurveyMetaType);
    putText(entry, "report_title", reportTitle);
    putDate(entry, "report_date", reportDate);
    putText(entry, "dimensions", dimensions);
    putText(entry, "drawing_id", drawingId);
    putText(entry, "drawing_title", drawingTitle);
    putPoint(entry, "location_x", "location_y", location);
    putText(entry, "plan_image", planImage);
    putPoint(entry, "plan_marker_x", "plan_marker_y", planMarker);
    putText(entry, "sketch_image", sketchImage);
    return entry;
}

Json MobileDailyDiaryMeta::toJson() const {
    Json entry = typedEntry(kMobileDailyDiaryMetaType);
    putText(entry, "report_title", reportTitle);
    putDate(entry, "report_date", reportDate);
    // Starts as an object so that no answers are stored as {} instead of null. QMap iterates in
    // key order, so the answers are added sorted by key, whatever order they were entered in.
    Json map = Json::object();
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
        map[it.key().toStdString()] = it.value().toStdString();
    }
    entry["answers"] = std::move(map);
    return entry;
}

// A record without the entry gives a struct with every field empty, so callers cannot tell a
// missing entry from one that holds nothing.
MobileSnagMeta snagMetaFor(const actions::ProjectActionItem& record) {
    MobileSnagMeta meta;
    const std::optional<Json> found = metaEntry(record, kMobileSnagMetaType);
    if (!found) {
        return meta;
    }
    // Refers into found, which must stay alive until the last field has been read.
    const Json& entry = *found;
    meta.listTitle = storedText(entry, "list_title");
    meta.listType = storedText(entry, "list_type");
    meta.listDate = dateAt(entry, "list_date");
    meta.drawingId = storedText(entry, "drawing_id");
    meta.drawingTitle = storedText(entry, "drawing_title");
    meta.location = pointAt(entry, "location_x", "location_y", false);
    meta.planImage = storedText(entry, "plan_image");
    meta.planMarker = pointAt(entry, "plan_marker_x", "plan_marker_y", true);
    meta.sketchImage = trimmedText(entry, "sketch_image");
    const Json& photos = json::member(entry, "completion_photos");
    // A value of another shape, such as a single string, gives no photos; iterating it unchecked
    // could yield a lone value as if it were a list.
    if (photos.is_array()) {
        for (const Json& photo : photos) {
            const QString text = looseText(photo).value_or(QString());
            if (!text.trimmed().isEmpty()) {
                meta.completionPhotos << text;
            }
        }
    }
    meta.completionComment = trimmedText(entry, "completion_comment");
    return meta;
}

MobileSiteSurveyMeta siteSurveyMetaFor(const actions::ProjectActionItem& record) {
    MobileSiteSurveyMeta meta;
    const std::optional<Json> found = metaEntry(record, kMobileSiteSurveyMetaType);
    if (!found) {
        return meta;
    }
    const Json& entry = *found;
    meta.reportTitle = trimmedText(entry, "report_title");
    meta.reportDate = dateAt(entry, "report_date");
    meta.dimensions = trimmedText(entry, "dimensions");
    meta.drawingId = storedText(entry, "drawing_id");
    meta.drawingTitle = storedText(entry, "drawing_title");
    // Clamped here but not for a snag: a stored x of 1.2 is saved again as 1.0 by a survey and as
    // 1.2 by a snag.
    meta.location = pointAt(entry, "location_x", "location_y", true);
    meta.planImage = storedText(entry, "plan_image");
    meta.planMarker = pointAt(entry, "plan_marker_x", "plan_marker_y", true);
    meta.sketchImage = storedText(entry, "sketch_image");
    return meta;
}

MobileDailyDiaryMeta dailyDiaryMetaFor(const actions::ProjectActionItem& record) {
    MobileDailyDiaryMeta meta;
    const std::optional<Json> found = metaEntry(record, kMobileDailyDiaryMetaType);
    if (!found) {
        return meta;
    }
    const Json& entry = *found;
    meta.reportTitle = trimmedText(entry, "report_title");
    meta.reportDate = dateAt(entry, "report_date");
    const Json& answers = json::member(entry, "answers");
    // Keys with a null value are kept with an empty answer, so a prompt that was stored without an
    // answer is not lost on the next save.
    if (answers.is_object()) {
        for (auto it = answers.begin(); it != answers.end(); ++it) {
            meta.answers.insert(QString::fromStdString(it.key()), looseText(it.value()).value_or(QString()));
        }
    }
    return meta;
}

// Duplicates of the type are all removed, not just the last one. For example, snag-meta A, client
// B, snag-meta C with a new snag-meta D gives B, D. Items that are not objects have no type to
// compare and are kept as they are.
QList<Json> journalWithMetaEntry(const QList<Json>& journal, const Json& entry) {
    const QString type = actions::journalEntryType(entry);
    QList<Json> out;
    out.reserve(journal.size() + 1);
    for (const Json& existing : journal) {
        if (!(existing.is_object() && actions::journalEntryType(existing) == type)) {
            out << existing;
        }
    }
    out << entry;
    return out;
}

// Call this before the decision is written to the record. It compares the new decision with the
// status and responder the record still holds, so updating those first would make the decision
// look already recorded and no entry would be added.
QList<Json> variationDecisionJournal(const actions::ProjectActionItem& record, const std::optional<DateTime>& decidedAt,
                                     const QString& clientName, const QString& newStatus) {
    if (!isMobileVariationDecisionStatus(newStatus) || !decidedAt || !decidedAt->isValid()) {
        return record.clientJournal;
    }
    const QString current = normaliseMobileVariationStatus(record.clientStatus);
    const QString responder = record.clientResponder.value_or(QString()).trimmed();
    // Both must match: the same status from a different client is a new decision and gets its own
    // entry. The client name is compared as passed, while the stored responder is trimmed.
    if (current == newStatus && responder == clientName) {
        return record.clientJournal;
    }
    Json entry = typedEntry(kVariationClientDecisionType);
    entry["status"] = newStatus.toStdString();
    entry["client_name"] = clientName.toStdString();
    entry["responded_at"] = decidedAt->toUtcIsoString().toStdString();
    QList<Json> out = record.clientJournal;
    out << entry;
    return out;
}

} // namespace corvane::mobile

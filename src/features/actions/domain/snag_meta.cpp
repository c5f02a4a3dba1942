#include "features/actions/domain/snag_meta.h"

#include "core/time/calendar.h"
#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_helpers.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"

#include <QRegularExpression>

namespace corvane::actions {

namespace {

std::optional<Json> countingEntry(const ProjectActionItem& item) {
    return latestJournalEntryOfType(item.clientJournal, kSnagMetaType);
}

void putText(Json& out, const char* key, const std::optional<QString>& value) {
    if (const auto text = optionalText(value)) {
        out[key] = json::fromText(*text);
    }
}

void putPoint(Json& out, const char* xKey, const char* yKey, const std::optional<QPointF>& point) {
    if (point) {
        out[xKey] = point->x();
        out[yKey] = point->y();
    }
}

QString tidiedPhotosText(const QStringList& photos) {
    Json list = Json::array();
    for (const QString& photo : photos) {
        list.push_back(json::fromText(photo));
    }
    return json::dump(list);
}

} // namespace

SnagMeta snagMetaForAction(const ProjectActionItem& item) {
    const auto entry = countingEntry(item);
    if (!entry) {
        return {};
    }
    auto text = [&entry](const char* key) { return optionalText(json::member(*entry, key)); };
    SnagMeta meta;
    const Json& nested = json::member(*entry, "location");
    meta.location = nested.is_object() ? offsetFromXY(json::member(nested, "x"), json::member(nested, "y"))
                                       : offsetFromXY(json::member(*entry, "location_x"), json::member(*entry, "location_y"));
    meta.listTitle = text("list_title");
    meta.listType = text("list_type");
    meta.listDate = dateOnlyFromValue(json::member(*entry, "list_date"));
    meta.drawingId = text("drawing_id");
    meta.drawingTitle = text("drawing_title");
    meta.planImage = text("plan_image");
    meta.planFullImage = text("plan_full_image");
    meta.planMarker = offsetFromXY(json::member(*entry, "plan_marker_x"), json::member(*entry, "plan_marker_y"));
    meta.completionComment = text("completion_comment");
    meta.sketchImage = text("sketch_image");
    return meta;
}

std::optional<QString> snagCompletionComment(const ProjectActionItem& item) {
    const auto entry = countingEntry(item);
    return entry ? optionalText(json::member(*entry, "completion_comment")) : std::nullopt;
}

QStringList snagCompletionPhotos(const ProjectActionItem& item) {
    QStringList out;
    const auto entry = countingEntry(item);
    if (!entry) {
        return out;
    }
    const Json& photos = json::member(*entry, "completion_photos");
    if (!photos.is_array()) {
        return out;
    }
    for (const Json& photo : photos) {
        const QString text = photo.is_null() ? QString() : (photo.is_string() ? *json::text(photo) : json::dump(photo));
        if (!text.trimmed().isEmpty()) {
            out << text;
        }
    }
    return out;
}

Json snagMetaJson(const SnagMeta& meta, const std::optional<QString>& comment, const QStringList& photos,
                  const SnagMetaOverrides& overrides) {
    Json out = Json::object();
    out["type"] = json::fromText(kSnagMetaType);
    putText(out, "sketch_image", meta.sketchImage);
    putText(out, "list_title", meta.listTitle);
    putText(out, "list_type", meta.listType);
    if (meta.listDate && meta.listDate->isValid()) {
        out["list_date"] = json::fromText(calendar::isoDate(*meta.listDate));
    }
    putText(out, "drawing_id", optionalText(overrides.drawingId) ? overrides.drawingId : meta.drawingId);
    putText(out, "drawing_title", optionalText(overrides.drawingTitle) ? overrides.drawingTitle : meta.drawingTitle);
    putPoint(out, "location_x", "location_y", overrides.location ? overrides.location : meta.location);
    putText(out, "plan_image", optionalText(overrides.planImage) ? overrides.planImage : meta.planImage);
    putText(out, "plan_full_image",
            optionalText(overrides.planFullImage) ? overrides.planFullImage : meta.planFullImage);
    putPoint(out, "plan_marker_x", "plan_marker_y", overrides.planMarker ? overrides.planMarker : meta.planMarker);
    if (!photos.isEmpty()) {
        Json list = Json::array();
        for (const QString& photo : photos) {
            list.push_back(json::fromText(photo));
        }
        out["completion_photos"] = std::move(list);
    }
    putText(out, "completion_comment", optionalText(comment) ? comment : meta.completionComment);
    return out;
}

ProjectActionItem snagWithTradeCompletionUpdate(const ProjectActionItem& snag, const std::optional<QString>& comment,
                                                const QStringList& photos, const DateTime& time,
                                                const QString& responder, const QString& signature, bool addJournal,
                                                const Clock& clock) {
    const SnagMeta meta = snagMetaForAction(snag);
    QStringList tidiedPhotos;
    for (const QString& photo : photos) {
        if (const QString trimmed = photo.trimmed(); !trimmed.isEmpty()) {
            tidiedPhotos << trimmed;
        }
    }
    const std::optional<QString> tidiedComment = optionalText(comment);
    const bool photosChanged = tidiedPhotosText(tidiedPhotos) != tidiedPhotosText(snagCompletionPhotos(snag));
    const bool commentChanged = tidiedComment != snagCompletionComment(snag);

    QList<Json> journal;
    for (const Json& entry : snag.clientJournal) {
        if (journalEntryType(entry) != kSnagMetaType) {
            journal << entry;
        }
    }
    const bool hasPhotos = !tidiedPhotos.isEmpty();
    if (addJournal && (photosChanged || commentChanged) && (hasPhotos || tidiedComment)) {
        Json entry = Json::object();
        entry["type"] = json::fromText(journal_type::kTrade);
        entry["status"] = hasPhotos ? "Completion update" : "Trade update";
        entry["comment"] = json::fromText(tidiedComment.value_or(QStringLiteral("Completion photos uploaded.")));
        entry["responder"] = json::fromText(responder);
        entry["signature"] = json::fromText(signature);
        entry["created_at"] = json::fromText(time.toUtcIsoString());
        journal << entry;
    }
    journal << snagMetaJson(meta, tidiedComment, tidiedPhotos);

    ProjectActionItemChanges changes;
    if (hasPhotos && !clientSignedOffSnag(snag)) {
        changes.status = snagStatusForClientReview(snag.status);
    }
    changes.clientJournal = journal;
    changes.updatedAt = clock.now();
    return snag.copyWith(changes);
}

bool desktopSnagReadyForSignOff(const ProjectActionItem& item) {
    return snagReadyForSignOff(item, !snagCompletionPhotos(item).isEmpty());
}

QString snagStatusForClientReview(const QString& status) {
    return isClosedActionStatus(status.trimmed()) ? QStringLiteral("Open") : status;
}

QString desktopSnagListTitle(const ProjectActionItem& item) {
    if (const auto title = snagMetaForAction(item).listTitle) {
        return *title;
    }
    const QString source = item.source.trimmed();
    if (!source.isEmpty() && source.toLower() != u"mobile snag list") {
        return source;
    }
    return QStringLiteral("Handover snag list");
}

QDate desktopSnagListDate(const ProjectActionItem& item) {
    if (const auto date = snagMetaForAction(item).listDate) {
        return *date;
    }
    return item.raisedAt.toLocal().date();
}

std::optional<QString> snagListKeyForTitle(const std::optional<QString>& title) {
    if (!title) {
        return std::nullopt;
    }
    static const QRegularExpression outside(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression edges(QStringLiteral("^-+|-+$"));
    QString key = title->trimmed().toLower();
    key.replace(outside, QStringLiteral("-"));
    key.replace(edges, QString());
    return key.isEmpty() ? std::nullopt : std::optional<QString>(key);
}

QString snagListKeyForTitleAndDate(const std::optional<QString>& title, const QDate& date) {
    return snagListKeyForTitle(title).value_or(QStringLiteral("snag-list")) + u'-' + calendar::isoDate(date);
}

QString snagListKeyFor(const ProjectActionItem& item) {
    return snagListKeyForTitleAndDate(desktopSnagListTitle(item), desktopSnagListDate(item));
}

bool snagMatchesListKey(const ProjectActionItem& item, const QString& listKey) {
    if (listKey == snagListKeyFor(item)) {
        return true;
    }
    const auto titleKey = snagListKeyForTitle(desktopSnagListTitle(item));
    return titleKey && *titleKey == listKey;
}

QString snagListDisplayLabel(const QString& title, const QDate& date) { return reportDisplayLabel(title, date); }

} // namespace corvane::actions

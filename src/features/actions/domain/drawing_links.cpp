/*
 * Finds the records that sit on a drawing and builds copies of records that no longer point at
 * one. The pointer can be in the record's link or in its journal metadata, so the lookups test
 * both places and the removals clear both in one copy. A removal reads the old metadata first,
 * builds a new entry from the parts that stay, swaps it into the journal and then empties the
 * link. Saving the returned copy is left to the caller.
 */
#include "features/actions/domain/drawing_links.h"

#include "core/time/calendar.h"
#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/site_survey_meta.h"
#include "features/actions/domain/snag_meta.h"

namespace corvane::actions {

namespace {

// A blank drawing id is refused before comparing, so a record whose link was emptied cannot match
// a drawing that has no id or reference.
bool linkedTo(const ProjectActionItem& item, const std::optional<QString>& metaDrawingId, const QString& drawingId) {
    if (drawingId.trimmed().isEmpty()) {
        return false;
    }
    return optionalText(item.linkedCommercialReference) == drawingId.trimmed() || metaDrawingId == drawingId.trimmed();
}

// The journal without entries of `type`, then `entry` when it holds more than its type.
QList<Json> journalWithMetaEntry(const QList<Json>& journal, const QString& type, const Json& entry) {
    QList<Json> out;
    for (const Json& existing : journal) {
        if (journalEntryType(existing) != type) {
            out << existing;
        }
    }
    // A size of 1 is the type key alone, so nothing is added and the journal ends up with no entry
    // of this type.
    if (entry.size() > 1) {
        out << entry;
    }
    return out;
}

ProjectActionItem unlinked(const ProjectActionItem& item, QList<Json> journal, const DateTime& now) {
    ProjectActionItemChanges changes;
    changes.clientJournal = std::move(journal);
    changes.linkedCommercialReference = QString();
    changes.updatedAt = now;
    return item.copyWith(changes);
}

void putSurveyText(Json& entry, const char* key, const std::optional<QString>& value) {
    if (value) {
        entry[key] = json::fromText(*value);
    }
}

void putSurveyPoint(Json& entry, const char* xKey, const char* yKey, const std::optional<QPointF>& point) {
    if (point) {
        entry[xKey] = point->x();
        entry[yKey] = point->y();
    }
}

} // namespace

bool snagUsesDrawing(const ProjectActionItem& item, const QString& drawingId) {
    return isSnagItem(item) && linkedTo(item, snagMetaForAction(item).drawingId, drawingId);
}

bool siteSurveyUsesDrawing(const ProjectActionItem& item, const QString& drawingId) {
    return isSiteSurveyItem(item) && linkedTo(item, siteSurveyMetaForAction(item).drawingId, drawingId);
}

QList<ProjectActionItem> recordsUsingDrawing(const QList<ProjectActionItem>& records, const ProjectActionItem& drawing,
                                             ActionDrawingKind kind) {
    // Any kind other than Snag takes the survey test, so a new drawing kind needs its own case
    // here.
    const auto uses = kind == ActionDrawingKind::Snag ? snagUsesDrawing : siteSurveyUsesDrawing;
    // A link may hold the reference instead of the id; left in place it would put the record on
    // whichever later drawing is given the same reference.
    const std::optional<QString> reference = optionalText(drawing.reference);
    QList<ProjectActionItem> out;
    for (const ProjectActionItem& record : records) {
        // Both ways of matching share one test, so a record that holds the id in one place and the
        // reference in the other is still listed once.
        if (uses(record, drawing.id) || (reference && uses(record, *reference))) {
            out << record;
        }
    }
    return out;
}

ProjectActionItem snagWithoutDrawing(const ProjectActionItem& snag, const DateTime& now) {
    const SnagMeta meta = snagMetaForAction(snag);
    // Starts from an empty SnagMeta, so a field that is not copied below leaves the journal. A new
    // field that must outlive the drawing needs its own line here.
    SnagMeta kept;
    kept.listTitle = meta.listTitle;
    kept.listType = meta.listType;
    kept.listDate = meta.listDate;
    kept.sketchImage = meta.sketchImage;
    kept.completionComment = meta.completionComment;
    const Json entry = snagMetaJson(kept, std::nullopt, snagCompletionPhotos(snag));
    return unlinked(snag, journalWithMetaEntry(snag.clientJournal, kSnagMetaType, entry), now);
}

ProjectActionItem siteSurveyWithoutDrawing(const ProjectActionItem& survey, const DateTime& now) {
    const SiteSurveyMeta meta = siteSurveyMetaForAction(survey);
    // The entry is rebuilt key by key without "drawing_id". A key that is not written here is
    // lost, because journalWithMetaEntry removes the old entries of this type.
    Json entry = Json::object();
    entry["type"] = json::fromText(kSiteSurveyMetaType);
    putSurveyText(entry, "report_title", meta.reportTitle);
    if (meta.reportDate && meta.reportDate->isValid()) {
        entry["report_date"] = json::fromText(calendar::isoDate(*meta.reportDate));
    }
    putSurveyText(entry, "dimensions", meta.dimensions);
    putSurveyText(entry, "drawing_title", meta.drawingTitle);
    putSurveyPoint(entry, "location_x", "location_y", meta.location);
    putSurveyText(entry, "plan_image", meta.planImage);
    putSurveyPoint(entry, "plan_marker_x", "plan_marker_y", meta.planMarker);
    putSurveyText(entry, "sketch_image", meta.sketchImage);
    return unlinked(survey, journalWithMetaEntry(survey.clientJournal, kSiteSurveyMetaType, entry), now);
}

} // namespace corvane::actions

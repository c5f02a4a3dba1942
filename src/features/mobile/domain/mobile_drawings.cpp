/*
 * Builds and lists plan drawings, and detaches them from the snags and site survey items that use
 * them. An import turns a picked image into a record through mobileDrawingRecord, and the list
 * functions filter records by kind through one shared helper. The uses-drawing checks look at an
 * item's link and at its journal metadata, and the without-drawing functions return copies with
 * both references cleared. Everything works on values passed in, so the caller has to store what
 * comes back.
 */
#include "features/mobile/domain/mobile_drawings.h"

#include "features/actions/domain/record_helpers.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_references.h"
#include "features/mobile/domain/site_capture_meta.h"

#include <algorithm>

namespace corvane::mobile {
namespace {

// Each flag switches on one kind, and a record that fits both is still listed once. Records
// without photos are left out, so image() on a result has an entry to return.
QList<MobileSnagDrawing> drawingsWhere(const QList<actions::ProjectActionItem>& records, bool snagKind,
                                       bool surveyKind) {
    QList<MobileSnagDrawing> drawings;
    for (const actions::ProjectActionItem& record : records) {
        const bool kept = (snagKind && actions::isSnagDrawingItem(record)) ||
                          (surveyKind && actions::isSiteSurveyDrawingItem(record));
        if (kept && !record.photoUrls.isEmpty()) {
            drawings.append(MobileSnagDrawing{record});
        }
    }
    // Titles compare by code unit, so "Zone" comes before "area"; the stable sort keeps drawings
    // of equal title in record order.
    std::stable_sort(drawings.begin(), drawings.end(), [](const MobileSnagDrawing& a, const MobileSnagDrawing& b) {
        return QString::compare(a.record.title, b.record.title, Qt::CaseSensitive) < 0;
    });
    return drawings;
}

QList<Json> journalWithout(const QList<Json>& journal, const QString& type) {
    QList<Json> kept;
    const std::string wanted = type.toStdString();
    for (const Json& entry : journal) {
        // The checks run left to right so that the type is read only from an object holding it as
        // text. Entries of other shapes never match and stay in the journal.
        if (!(entry.is_object() && entry.contains("type") && entry["type"].is_string() &&
              entry["type"].get<std::string>() == wanted)) {
            kept.append(entry);
        }
    }
    return kept;
}

bool notBlank(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

} // namespace

QList<MobileSnagDrawing> mobileSnagDrawings(const QList<actions::ProjectActionItem>& records) {
    return drawingsWhere(records, true, false);
}
QList<MobileSnagDrawing> mobileSelectableSnagDrawings(const QList<actions::ProjectActionItem>& records) {
    return drawingsWhere(records, true, true);
}
QList<MobileSnagDrawing> mobileSiteSurveyDrawings(const QList<actions::ProjectActionItem>& records) {
    return drawingsWhere(records, false, true);
}
QList<MobileSnagDrawing> mobileSelectableSiteSurveyDrawings(const QList<actions::ProjectActionItem>& records) {
    return drawingsWhere(records, true, true);
}

bool snagUsesDrawing(const actions::ProjectActionItem& record, const QString& drawingId) {
    if (!actions::isSnagItem(record)) {
        return false;
    }
    // A missing link or drawing id is compared as an empty string, so drawingId must not be empty,
    // or snags without a drawing would match.
    return record.linkedCommercialReference.value_or(QString()) == drawingId ||
           snagMetaFor(record).drawingId.value_or(QString()) == drawingId;
}

bool mobileSiteSurveyUsesDrawing(const actions::ProjectActionItem& record, const QString& drawingId) {
    if (!actions::isSiteSurveyItem(record)) {
        return false;
    }
    return record.linkedCommercialReference.value_or(QString()) == drawingId ||
           siteSurveyMetaFor(record).drawingId.value_or(QString()) == drawingId;
}

actions::ProjectActionItem snagWithoutDrawing(const actions::ProjectActionItem& snag, const DateTime& now) {
    const MobileSnagMeta meta = snagMetaFor(snag);
    // The kept fields are copied one by one into an empty value, so whatever is not named here
    // goes with the drawing. A new field that should outlive it has to be added here and to the
    // anyKept test below.
    MobileSnagMeta kept;
    kept.listTitle = meta.listTitle;
    kept.listType = meta.listType;
    kept.listDate = meta.listDate;
    kept.sketchImage = meta.sketchImage;
    kept.completionPhotos = meta.completionPhotos;
    kept.completionComment = meta.completionComment;
    actions::ProjectActionItem out = snag;
    out.clientJournal = journalWithout(snag.clientJournal, kMobileSnagMetaType);
    const bool anyKept = notBlank(kept.listTitle) || notBlank(kept.listType) || kept.listDate ||
                         (kept.sketchImage && !kept.sketchImage->isEmpty()) || !kept.completionPhotos.isEmpty() ||
                         notBlank(kept.completionComment);
    // The old snag entries are already gone from the copy, so this leaves one at most, at the end
    // of the journal.
    if (anyKept) {
        out.clientJournal.append(kept.toJson());
    }
    out.linkedCommercialReference = QString();
    out.updatedAt = now;
    return out;
}

actions::ProjectActionItem mobileSiteSurveyWithoutDrawing(const actions::ProjectActionItem& item,
                                                          const DateTime& now) {
    MobileSiteSurveyMeta kept = siteSurveyMetaFor(item);
    // Unlike the snag version, this starts from the full metadata and clears just the id, so
    // fields added later stay by themselves.
    kept.drawingId.reset();
    actions::ProjectActionItem out = item;
    out.clientJournal = journalWithout(item.clientJournal, kMobileSiteSurveyMetaType);
    const Json entry = kept.toJson();
    // An entry with a single key, such as the type alone, is not written back.
    if (entry.is_object() && entry.size() > 1) {
        out.clientJournal.append(entry);
    }
    out.linkedCommercialReference = QString();
    out.updatedAt = now;
    return out;
}

actions::ProjectActionItem mobileDrawingRecord(MobileDrawingVariant variant, const projects::Project& project,
                                               const PickedDrawing& picked,
                                               const QList<actions::ProjectActionItem>& records, const DateTime& now) {
    const bool snag = variant == MobileDrawingVariant::Snag;
    const QString prefix = snag ? QStringLiteral("DRG") : QStringLiteral("SSD");
    qint64 count = 0;
    for (const actions::ProjectActionItem& record : records) {
        // Counted by display reference: with three matching records, nextFreeReference is handed 3
        // along with the records.
        if (record.displayReference().startsWith(prefix)) {
            ++count;
        }
    }
    actions::ProjectActionItem item;
    item.id = actions::newRecordId(snag ? QStringLiteral("mobile-project-drawing-") : QStringLiteral("mobile-site-survey-drawing-"));
    item.projectId = project.id;
    item.workspaceId = project.workspaceId;
    item.reference = actions::nextFreeReference(records, prefix, count);
    item.title = picked.name;
    item.category = snag ? QStringLiteral("Project drawing") : QStringLiteral("Site survey drawing");
    item.source = snag ? QStringLiteral("Mobile project drawings") : QStringLiteral("Mobile site survey drawings");
    item.details = snag ? QStringLiteral("Project plan drawing used for mobile location markers.")
                        : QStringLiteral("Baseline survey drawing used for site survey markers.");
    item.tags = snag ? QStringList{QStringLiteral("mobile"), QStringLiteral("project-drawing"),
                                   QStringLiteral("snag-drawing")}
                     : QStringList{QStringLiteral("mobile"), QStringLiteral("site-survey-drawing")};
    // The drawing is filed as closed, with no delay, cost or client response attached.
    item.status = QStringLiteral("Closed");
    item.priority = QStringLiteral("Green");
    item.riskAllocation = QStringLiteral("Record only");
    item.ownerType = QStringLiteral("Contractor");
    item.clientStatus = QStringLiteral("Pending");
    item.raisedAt = now;
    item.createdAt = now;
    item.updatedAt = now;
    item.delayDaysClaimed = 0;
    item.delayDaysAgreed = 0;
    item.costImpact = 0;
    item.requiresClientResponse = false;
    // The image is the sole photo; without a photo entry drawingsWhere would not list the record.
    item.photoUrls = {picked.dataUrl};
    item.clientJournal = {};
    return item;
}

} // namespace corvane::mobile

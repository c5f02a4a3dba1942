/*
 * Cuts a small picture of a drawing around a snag's pin and stores it with the snag, so the place
 * can be shown from the snag's own data. The snag's meta entry supplies the location and the
 * drawing reference, the records supply the drawing, and the finished inset goes back into a
 * rewritten meta entry in the client journal. A step that lacks its input ends the work and leaves
 * the snag as it was. The location sheet uses the same decoding to measure a whole drawing.
 */
#include "features/mobile/domain/mobile_plan_snapshot.h"

#include "features/actions/domain/record_kinds.h"
#include "features/mobile/domain/mobile_photo_references.h"
#include "features/mobile/domain/site_capture_meta.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace corvane::mobile {
namespace {

// Halves away from zero.
int planInsetRounded(double value) { return int(std::round(value)); }

// Entries of other types, and entries that are not objects, stay in their order. The type is
// checked to be a string before it is read, since reading another kind as a string would throw.
QList<Json> planJournalWithoutSnagMeta(const QList<Json>& journal) {
    QList<Json> kept;
    const std::string wanted = kMobileSnagMetaType.toStdString();
    for (const Json& entry : journal) {
        if (!(entry.is_object() && entry.contains("type") && entry["type"].is_string() &&
              entry["type"].get<std::string>() == wanted)) {
            kept.append(entry);
        }
    }
    return kept;
}

} // namespace

std::optional<MobileSnagPlanSnapshot> mobileSnagPlanSnapshot(const std::optional<actions::ProjectActionItem>& drawing,
                                                             const std::optional<QPointF>& location) {
    if (!drawing || !location) {
        return std::nullopt;
    }
    QString reference;
    // The first inline image is used; references of another kind, such as links, are passed over.
    for (const QString& photo : drawing->photoUrls) {
        if (photo.trimmed().startsWith(QLatin1String("data:image/"))) {
            reference = photo;
            break;
        }
    }
    if (reference.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = bytesFromImageSource(reference);
    if (!bytes) {
        return std::nullopt;
    }
    const QImage image = QImage::fromData(*bytes);
    const int w = image.width();
    const int h = image.height();
    // Sizes above zero are needed by the clamps and divisions below.
    if (image.isNull() || w <= 0 || h <= 0) {
        return std::nullopt;
    }
    // The inset is 42 percent of the drawing but at least 180 wide and 160 high, as far as the
    // drawing allows. A width of 1000 gives 420, 300 gives 180 instead of 126, and 100 gives the
    // full 100. Taking the smaller of `w` and 180 keeps the lower bound from exceeding the upper,
    // which `std::clamp` requires.
    const int cw = std::clamp(planInsetRounded(0.42 * w), std::min(w, 180), w);
    const int ch = std::clamp(planInsetRounded(0.42 * h), std::min(h, 160), h);
    const double px = location->x() * w;
    const double py = location->y() * h;
    // The inset is centred on the pin, then pushed back inside the drawing. With width 1000, inset
    // 420 and a pin at 0.9, the left edge would be 690 and becomes 580.
    const int x0 = std::clamp(planInsetRounded(px - cw / 2.0), 0, w - cw);
    const int y0 = std::clamp(planInsetRounded(py - ch / 2.0), 0, h - ch);
    QImage crop = image.copy(x0, y0, cw, ch);
    // Only the longer side is limited to 720, and the other follows in proportion. Smaller insets
    // are not enlarged.
    if (std::max(cw, ch) > 720) {
        crop = cw >= ch ? crop.scaledToWidth(720, Qt::SmoothTransformation)
                        : crop.scaledToHeight(720, Qt::SmoothTransformation);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!crop.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 68)) {
        return std::nullopt;
    }
    MobileSnagPlanSnapshot snapshot;
    snapshot.image = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
    // Fractions are taken from the sizes before scaling, which scaling does not change. The pin at
    // 900 in an inset from 580 lies at 320 / 420, about 0.76. The clamp holds a location outside
    // the drawing to the edge.
    snapshot.marker = QPointF(std::clamp((px - x0) / cw, 0.0, 1.0), std::clamp((py - y0) / ch, 0.0, 1.0));
    return snapshot;
}

std::optional<MobileSnagPlanSnapshot> prepareMobileSnagPlanSnapshot(
    const std::pair<actions::ProjectActionItem, std::optional<QPointF>>& input) {
    return mobileSnagPlanSnapshot(input.first, input.second);
}

actions::ProjectActionItem mobileSnagWithPlanSnapshot(const actions::ProjectActionItem& snag,
                                                      const QList<actions::ProjectActionItem>& records,
                                                      const DateTime& now) {
    const MobileSnagMeta meta = snagMetaFor(snag);
    // Both parts must be present to count as done; an image without its marker is made again.
    if (meta.planImage && meta.planMarker) {
        return snag;
    }
    const QString link = snag.linkedCommercialReference.value_or(QString());
    // The linked reference goes before the drawing id from the meta, which is used only when the
    // link is blank.
    const QString reference = link.trimmed().isEmpty() ? meta.drawingId.value_or(QString()) : link;
    if (reference.trimmed().isEmpty() || !meta.location) {
        return snag;
    }
    std::optional<actions::ProjectActionItem> drawing;
    for (const actions::ProjectActionItem& record : records) {
        const bool placeable = actions::isSnagDrawingItem(record) || actions::isSiteSurveyDrawingItem(record);
        if (placeable && (record.id == reference || record.displayReference() == reference)) {
            drawing = record;
            break;
        }
    }
    // `drawing` may still be empty here, which yields no snapshot. The return below is therefore
    // also what makes reading `drawing->title` valid further down.
    const std::optional<MobileSnagPlanSnapshot> snapshot = mobileSnagPlanSnapshot(drawing, meta.location);
    if (!snapshot) {
        return snag;
    }
    // The new entry replaces the old one, so whatever is not copied here is lost. A field added to
    // the meta needs its own line.
    MobileSnagMeta entry;
    entry.listTitle = meta.listTitle;
    entry.listType = meta.listType;
    entry.listDate = meta.listDate;
    entry.location = meta.location;
    entry.sketchImage = meta.sketchImage;
    entry.completionPhotos = meta.completionPhotos;
    entry.completionComment = meta.completionComment;
    entry.drawingId = reference;
    const QString oldTitle = meta.drawingTitle.value_or(QString()).trimmed();
    entry.drawingTitle = oldTitle.isEmpty() ? drawing->title : oldTitle;
    entry.planImage = snapshot->image;
    entry.planMarker = snapshot->marker;
    actions::ProjectActionItem out = snag;
    // Old meta entries are removed before the new one is appended, which leaves exactly one in the
    // journal.
    out.clientJournal = planJournalWithoutSnagMeta(snag.clientJournal);
    out.clientJournal.append(entry.toJson());
    out.updatedAt = now;
    return out;
}

MobileLocationPlan prepareLocationPlan(const QString& imageReference) {
    MobileLocationPlan plan;
    plan.bytes = bytesFromImageSource(imageReference);
    if (!plan.bytes) {
        return plan;
    }
    const QImage image = QImage::fromData(*plan.bytes);
    // Bytes that are not a readable image are still returned, with the default ratio. The height
    // check avoids a division by zero; 2000 by 1000 gives 2.0.
    if (!image.isNull() && image.height() != 0) {
        plan.ratio = double(image.width()) / image.height();
    }
    return plan;
}

} // namespace corvane::mobile

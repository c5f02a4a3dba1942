/*
 * Builds the picture of a drawing around a snag's point and can write that picture into a copy of
 * the snag. A stored plan picture is used first; otherwise the snag's link leads to a drawing, its
 * inline bytes are cropped and the point is restated as fractions of the crop. The crop memo and
 * the last decoded drawing both recognise a picture by buffer address and length, which works
 * because they hold on to the buffers they have seen.
 */
#include "features/actions/media/snag_plan_inset.h"

#include "core/input/photos/preparation/photo_preparation.h"
#include "features/actions/domain/client_journal.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/domain/snag_numbers.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/media/media_decoders.h"
#include "features/actions/media/pdf_ready_image.h"

#include <QHash>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace corvane::actions {

namespace {

constexpr double kCropShare = 0.42;
constexpr int kMinimumCropWidth = 180;
constexpr int kMinimumCropHeight = 160;
constexpr int kInsetMaxSide = 900;
constexpr int kInsetQuality = 82;

struct CropMemoEntry {
    QByteArray heldBytes; // keeps the buffer, and so the address in the key, ours
    std::optional<SnagPlanInset> inset;
};

QHash<QString, CropMemoEntry>& cropMemo() {
    static QHash<QString, CropMemoEntry> memo;
    return memo;
}

// Every snag on a drawing crops the same picture at its own place; decoding a large drawing is
// the costly step, so the last picture decoded is kept with its (held, hence unchanging) buffer.
struct LastDecoded {
    QByteArray bytes;
    QImage picture;
};

QImage decodedDrawing(const QByteArray& bytes) {
    static LastDecoded last;
    // Address and length stand for the content: `last` shares the buffer, so no other picture can
    // occupy that address meanwhile. A failed decode leaves the previous drawing in place.
    if (!last.picture.isNull() && last.bytes.constData() == bytes.constData() && last.bytes.size() == bytes.size()) {
        return last.picture;
    }
    QImage picture = mediaDecoders().image(bytes);
    if (!picture.isNull()) {
        last = LastDecoded{bytes, picture};
    }
    return picture;
}

int roundHalfAway(double value) { return int(std::lround(value)); }

// For a width with minimum 180: 1000 gives 420, 300 gives 126 and is raised to 180, and 120 stays
// 120 because the minimum is itself capped at the side. The result never exceeds the side, which
// the clamps in makeCrop need for a valid upper bound.
int cropSide(int side, int minimum) {
    return std::min(side, std::max(roundHalfAway(side * kCropShare), std::min(minimum, side)));
}

std::optional<SnagPlanInset> makeCrop(const QByteArray& bytes, const QPointF& location) {
    const QImage picture = decodedDrawing(bytes);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        return std::nullopt;
    }
    const int width = picture.width();
    const int height = picture.height();
    const int cropWidth = cropSide(width, kMinimumCropWidth);
    const int cropHeight = cropSide(height, kMinimumCropHeight);
    const double pointX = location.x() * width;
    const double pointY = location.y() * height;
    // Near an edge the window slides instead of shrinking. Width 1000 and x 0.9 put the point at
    // 900; the centred 420 window would start at 690 and is held at 580, so the marker becomes
    // (900 - 580) / 420, about 0.76, not the middle.
    const int left = std::clamp(roundHalfAway(pointX - cropWidth / 2.0), 0, width - cropWidth);
    const int top = std::clamp(roundHalfAway(pointY - cropHeight / 2.0), 0, height - cropHeight);
    const QImage crop = scaledPhotoToFit(picture.copy(left, top, cropWidth, cropHeight), kInsetMaxSide, kInsetMaxSide);
    const std::optional<QByteArray> jpeg = encodePhotoJpeg(crop, kInsetQuality);
    if (!jpeg) {
        return std::nullopt;
    }
    // Measured in pixels before shrinking; as fractions the values hold for the scaled crop as
    // well.
    const QPointF marker(std::clamp((pointX - left) / cropWidth, 0.0, 1.0),
                         std::clamp((pointY - top) / cropHeight, 0.0, 1.0));
    return SnagPlanInset{*jpeg, marker, QString(), 0};
}

struct DrawingCrop {
    ProjectActionItem drawing;
    QString picture;
    SnagPlanInset crop;
};

// The crop of the drawing named by `link` around `location`, with the drawing and its picture.
std::optional<DrawingCrop> drawingCropFor(const QList<ProjectActionItem>& items, const QString& link,
                                          const QPointF& location) {
    const std::optional<ProjectActionItem> drawing = snagDrawingForLink(link, items);
    if (!drawing) {
        return std::nullopt;
    }
    const std::optional<QString> picture = drawingPicture(*drawing);
    const std::optional<QByteArray> bytes = picture ? inlineImageBytes(*picture) : std::nullopt;
    if (!bytes) {
        return std::nullopt;
    }
    const std::optional<SnagPlanInset> crop = snagPlanCrop(*bytes, location);
    if (!crop) {
        return std::nullopt;
    }
    return DrawingCrop{*drawing, *picture, *crop};
}

} // namespace

std::optional<SnagPlanInset> snagPlanCrop(const QByteArray& bytes, const QPointF& location) {
    // Locations equal to 4 decimals share an entry: 0.12341 and 0.12344 both read 0.1234, and the
    // first one asked for sets the marker.
    const QString key = QString::number(bytes.size()) + QLatin1Char(':') +
                        QString::number(quintptr(bytes.constData()), 16) + QLatin1Char(':') +
                        QString::number(location.x(), 'f', 4) + QLatin1Char(':') + QString::number(location.y(), 'f', 4);
    auto& memo = cropMemo();
    if (const auto it = memo.constFind(key); it != memo.cend()) {
        return it->inset;
    }
    std::optional<SnagPlanInset> inset;
    try {
        inset = makeCrop(bytes, location);
    } catch (...) {
        inset.reset();
    }
    // Copying `bytes` shares its buffer and holds it for failures as well, since their keys
    // contain an address too.
    memo.insert(key, CropMemoEntry{bytes, inset});
    return inset;
}

std::optional<SnagPlanInset> snagPlanInsetFor(const ProjectActionItem& snag, const QList<ProjectActionItem>& items,
                                              std::optional<int> numberOverride) {
    const int number = numberOverride.value_or(snagDisplayNumber(snag));
    const SnagMeta meta = snagMetaForAction(snag);
    if (meta.planImage && meta.planMarker) {
        // A stored picture that cannot be prepared does not end the search; control falls through
        // to a fresh crop of the linked drawing.
        if (const auto prepared = pdfReadyInlineImageBytes(*meta.planImage, kInsetMaxSide, kInsetMaxSide, kInsetQuality)) {
            return SnagPlanInset{*prepared, *meta.planMarker, fallback(meta.drawingTitle, QStringLiteral("Plan location")),
                                 number};
        }
    }
    const std::optional<QString> link = snagDrawingLink(snag);
    if (!link || !meta.location) {
        return std::nullopt;
    }
    const std::optional<DrawingCrop> found = drawingCropFor(items, *link, *meta.location);
    if (!found) {
        return std::nullopt;
    }
    // The crop comes without title or number, since one memo entry may serve several snags; both
    // are added here.
    return SnagPlanInset{found->crop.jpeg, found->crop.marker, fallback(meta.drawingTitle, found->drawing.title), number};
}

ProjectActionItem snagWithEmbeddedPlanSnapshot(const ProjectActionItem& snag, const QList<ProjectActionItem>& items,
                                               const Clock& clock) {
    const SnagMeta meta = snagMetaForAction(snag);
    if (meta.planImage && meta.planFullImage && meta.planMarker) {
        return snag;
    }
    const std::optional<QString> link = snagDrawingLink(snag);
    if (!link || !meta.location) {
        return snag;
    }
    const std::optional<DrawingCrop> found = drawingCropFor(items, *link, *meta.location);
    if (!found) {
        return snag;
    }
    SnagMetaOverrides overrides;
    overrides.drawingId = *link;
    overrides.drawingTitle = fallback(meta.drawingTitle, found->drawing.title);
    overrides.planImage = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(found->crop.jpeg.toBase64());
    overrides.planFullImage = actionPdfSnapshotDataUrl(found->picture).value_or(found->picture);
    overrides.planMarker = found->crop.marker;

    // Old metadata entries are left out and one rewritten entry goes last, while the other entries
    // keep their order. The completion comment and photos are passed on along with the overrides
    // because the new entry replaces the old.
    QList<Json> journal;
    for (const Json& entry : snag.clientJournal) {
        if (journalEntryType(entry) != kSnagMetaType) {
            journal << entry;
        }
    }
    journal << snagMetaJson(meta, meta.completionComment, snagCompletionPhotos(snag), overrides);
    ProjectActionItemChanges changes;
    changes.clientJournal = journal;
    changes.updatedAt = clock.now();
    return snag.copyWith(changes);
}

} // namespace corvane::actions

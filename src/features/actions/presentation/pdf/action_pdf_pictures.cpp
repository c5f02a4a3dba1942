/*
 * Decodes prepared picture bytes, cuts them to a box's shape and wraps photos as encoded files,
 * reusing results while a scope is open. The scope owns two per-thread memos, one for decoded
 * images with their cuts and one for encoded photos. Lookups reach the memos through thread-local
 * pointers and work without them when no scope is open, at the cost of repeated work.
 */
#include "features/actions/presentation/pdf/action_pdf_pictures.h"

#include <QHash>
#include <QList>
#include <QRect>

#include <utility>

namespace corvane::actions {

namespace {

// A picture that failed to decode is kept as a null image, so the same bytes are not tried again.
struct ActionPdfPictureEntry {
    QImage picture;
    QList<std::pair<QRect, QImage>> covers;
};

// Photos apart from the decoded pictures: they hold only their files.
using ActionPdfPhotoMemo = QHash<QByteArray, pdf::EncodedPicturePtr>;

// Keyed by the bytes themselves: the preparation cache hands out shared copies, so equal
// pictures usually compare by one pointer test.
using ActionPdfPictureMemo = QHash<QByteArray, ActionPdfPictureEntry>;

// Both pointers are set and cleared together, so the constructor tests only this one.
thread_local ActionPdfPictureMemo* openPictureMemo = nullptr;
thread_local ActionPdfPhotoMemo* openPhotoMemo = nullptr;

QImage decodedActionPdfPicture(const QByteArray& bytes) {
    QImage picture;
    if (bytes.isEmpty() || !picture.loadFromData(bytes) || picture.width() <= 0 || picture.height() <= 0) {
        return QImage();
    }
    return picture;
}

// Fits the box's shape inside the source and centres it: a 400 × 300 picture for a 100 × 50 box
// shows 400 × 200 pixels from y = 50. A box without area selects the whole picture.
QRect actionPdfCoverRect(const QSize& source, const QSizeF& box) {
    if (box.width() <= 0 || box.height() <= 0) {
        return QRect(QPoint(0, 0), source);
    }
    const QSizeF visible = box.scaled(QSizeF(source), Qt::KeepAspectRatio);
    const QRectF part(QPointF((source.width() - visible.width()) / 2, (source.height() - visible.height()) / 2), visible);
    // Rounding to whole pixels could reach past the edge; the intersection keeps the part inside
    // the picture.
    return part.toRect().intersected(QRect(QPoint(0, 0), source));
}

QImage actionPdfCoverOf(const QImage& picture, const QRect& part) {
    // An uncut picture is returned as it is, so it still counts as the same image object as the
    // original.
    return part == picture.rect() ? picture : picture.copy(part);
}

} // namespace

// Only the outermost scope on a thread creates the memos and later deletes them, so scopes must
// close in reverse order on the thread that opened them.
ActionPdfPictureScope::ActionPdfPictureScope() {
    if (openPictureMemo == nullptr) {
        openPictureMemo = new ActionPdfPictureMemo();
        openPhotoMemo = new ActionPdfPhotoMemo();
        m_opened = true;
    }
}

ActionPdfPictureScope::~ActionPdfPictureScope() {
    if (m_opened) {
        delete openPictureMemo;
        openPictureMemo = nullptr;
        delete openPhotoMemo;
        openPhotoMemo = nullptr;
    }
}

QImage actionPdfPicture(const QByteArray& bytes) {
    if (openPictureMemo == nullptr) {
        return decodedActionPdfPicture(bytes);
    }
    auto found = openPictureMemo->find(bytes);
    if (found == openPictureMemo->end()) {
        found = openPictureMemo->insert(bytes, ActionPdfPictureEntry{decodedActionPdfPicture(bytes), {}});
    }
    return found->picture;
}

QImage actionPdfCoverPicture(const QByteArray& bytes, const QSizeF& box) {
    const QImage picture = actionPdfPicture(bytes);
    if (picture.isNull()) {
        return picture;
    }
    const QRect part = actionPdfCoverRect(picture.size(), box);
    if (openPictureMemo == nullptr) {
        return actionPdfCoverOf(picture, part);
    }
    // The entry already exists, since actionPdfPicture stored it above. The reference stays valid
    // because nothing is inserted into the hash after this.
    ActionPdfPictureEntry& entry = (*openPictureMemo)[bytes];
    // Cuts are matched by pixel part, not by box, so 132 × 78 and 66 × 39 boxes share one cut.
    for (const auto& [rect, cover] : entry.covers) {
        if (rect == part) {
            return cover;
        }
    }
    const QImage cover = actionPdfCoverOf(picture, part);
    entry.covers.append({part, cover});
    return cover;
}

pdf::EncodedPicturePtr actionPdfPhoto(const QByteArray& bytes) {
    if (openPhotoMemo == nullptr) {
        return pdf::EncodedPicture::of(bytes);
    }
    auto found = openPhotoMemo->find(bytes);
    if (found == openPhotoMemo->end()) {
        // A null result is stored as well, so unusable bytes are examined once per scope.
        found = openPhotoMemo->insert(bytes, pdf::EncodedPicture::of(bytes));
    }
    return *found;
}

QRect actionPdfCoverCrop(const QSize& size, const QSizeF& box) {
    return actionPdfCoverRect(size, box);
}

} // namespace corvane::actions

#pragma once

#include "core/pdf/pdf_encoded_picture.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <map>
#include <memory>
#include <optional>

namespace corvane::actions {

// The photos of one record document for the page writer, each prepared as recordPdfImageBytes
// prepares it only while its page is written (a document holds its records' photo texts, never
// their prepared files or pixels) and a few ahead of the writer on threads of their own:
// preparing a camera photo (decoding its text and its pixels, scaling, encoding) costs many
// times what writing it does, so a document of hundreds of photos would otherwise wait on one
// core for each in turn. Only the few prepared next are held. Pictures are best added in the
// order their pages draw them; one drawn out of that order, or again, is prepared on the spot.
class RecordPdfPhotoQueue : public std::enable_shared_from_this<RecordPdfPhotoQueue> {
public:
    static std::shared_ptr<RecordPdfPhotoQueue> create(bool compactForPhotoLog);
    ~RecordPdfPhotoQueue();

    // The photos' pictures, of the sizes recordPdfImageSize reads (side by side); none for a
    // photo that gives none.
    QList<pdf::EncodedPicturePtr> add(const QStringList& photos);

private:
    explicit RecordPdfPhotoQueue(bool compactForPhotoLog);
    std::optional<QByteArray> take(qsizetype index);
    void startUpTo(qsizetype end);

    bool m_compact;
    QStringList m_photos;
    std::map<qsizetype, QFuture<std::optional<QByteArray>>> m_started;
    qsizetype m_nextToStart = 0;
    QThreadPool m_pool;
};

} // namespace corvane::actions

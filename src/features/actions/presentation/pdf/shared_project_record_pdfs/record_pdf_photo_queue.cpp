#include "features/actions/presentation/pdf/shared_project_record_pdfs/record_pdf_photo_queue.h"

#include "features/actions/presentation/pdf/shared_project_record_pdfs/record_pdf_image_bytes.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace corvane::actions {

namespace {

// A camera photo in preparation holds 10 to 20 MB (its file and its pixels at the nearest scale
// the decoder offers), so at most eight at once, beside the thread writing the pages: preparing a
// photo costs about ten times what writing it does, so the writer keeps up with as many.
int preparingThreads() { return std::clamp(QThread::idealThreadCount() - 1, 1, 8); }

// How many photos are started ahead of the one the writer takes: twice the threads, so a thread
// that finishes one finds the next waiting while the writer draws a page. Only the threads' photos
// are large in preparation; a prepared photo waiting for its page holds its JPEG of 60 to 210 KB.
qsizetype photosAhead(const QThreadPool& pool) { return 2 * qsizetype(pool.maxThreadCount()); }

} // namespace

std::shared_ptr<RecordPdfPhotoQueue> RecordPdfPhotoQueue::create(bool compactForPhotoLog) {
    return std::shared_ptr<RecordPdfPhotoQueue>(new RecordPdfPhotoQueue(compactForPhotoLog));
}

RecordPdfPhotoQueue::RecordPdfPhotoQueue(bool compactForPhotoLog) : m_compact(compactForPhotoLog) {
    m_pool.setMaxThreadCount(preparingThreads());
}

// The pool waits for the photos still in preparation; their results are let go.
RecordPdfPhotoQueue::~RecordPdfPhotoQueue() = default;

QList<pdf::EncodedPicturePtr> RecordPdfPhotoQueue::add(const QStringList& photos) {
    const bool compact = m_compact;
    const QList<std::optional<QSize>> sizes = QtConcurrent::blockingMapped(
        &m_pool, photos, [compact](const QString& photo) { return recordPdfImageSize(photo, compact); });
    QList<pdf::EncodedPicturePtr> pictures;
    for (qsizetype at = 0; at < photos.size(); ++at) {
        if (!sizes[at]) {
            pictures << nullptr;
            continue;
        }
        const qsizetype index = m_photos.size();
        m_photos << photos[at];
        // The pictures hold the queue, never the other way round.
        pictures << pdf::EncodedPicture::deferred(*sizes[at], [queue = shared_from_this(), index] { return queue->take(index); });
    }
    // The first photos are prepared while the document is laid out, before its first page asks.
    startUpTo(photosAhead(m_pool));
    return pictures;
}

void RecordPdfPhotoQueue::startUpTo(qsizetype end) {
    for (; m_nextToStart < std::min(end, m_photos.size()); ++m_nextToStart) {
        const QString photo = m_photos[m_nextToStart];
        const bool compact = m_compact;
        m_started[m_nextToStart] = QtConcurrent::run(&m_pool, [photo, compact] { return recordPdfImageBytes(photo, compact); });
    }
}

std::optional<QByteArray> RecordPdfPhotoQueue::take(qsizetype index) {
    m_started.erase(m_started.begin(), m_started.lower_bound(index)); // passed by: never drawn in order now
    const auto found = m_started.find(index);
    if (found == m_started.end()) {
        if (index >= m_nextToStart) {
            m_nextToStart = index + 1;
            startUpTo(index + 1 + photosAhead(m_pool));
        }
        return recordPdfImageBytes(m_photos[index], m_compact);
    }
    QFuture<std::optional<QByteArray>> preparing = found->second;
    m_started.erase(found);
    startUpTo(index + 1 + photosAhead(m_pool));
    return preparing.result();
}

} // namespace corvane::actions

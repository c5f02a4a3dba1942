#include "features/actions/presentation/pdf/shared_project_record_pdfs/record_pdf_photo_queue.h"

#include "features/actions/presentation/pdf/shared_project_record_pdfs/record_pdf_image_bytes.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace corvane::actions {

namespace {

// A camera photo in preparation holds 10 to 20 MB (its file and its pixels at the nearest scale
// the decoder offers), so a few at once, beside the thread writing the pages.
int preparingThreads() { return std::clamp(QThread::idealThreadCount() - 1, 1, 4); }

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
            startUpTo(index + 1 + m_pool.maxThreadCount());
        }
        return recordPdfImageBytes(m_photos[index], m_compact);
    }
    QFuture<std::optional<QByteArray>> preparing = found->second;
    m_started.erase(found);
    startUpTo(index + 1 + m_pool.maxThreadCount());
    return preparing.result();
}

} // namespace corvane::actions

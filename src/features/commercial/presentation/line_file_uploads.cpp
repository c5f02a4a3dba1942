/*
 * Uploads a batch of picked files in sequence and turns each stored one into an attachment
 * reference. A storage error ends the loop, and the references gathered so far then drive the
 * clean-up, so the caller gets either a full list or a failure text.
 */
#include "features/commercial/presentation/line_file_uploads.h"

#include "core/time/clock.h"
#include "features/actions/data/commercial_breakdown_attachment_repository.h"
#include "features/commercial/presentation/evidence_file_cleanup.h"

namespace corvane::commercial {

QCoro::Task<LineFileUpload> uploadLineFiles(std::vector<OpenedFile> files, QString (*contentTypeOf)(const QString&),
                                            qint64 lineId, QString projectId) {
    const CommercialBreakdownAttachmentRepository repository;
    LineFileUpload upload;
    for (OpenedFile& file : files) {
        if (file.bytes.isEmpty()) {
            continue;
        }
        const QString contentType = contentTypeOf(file.name);
        try {
            // Only the bytes are moved out; file.name stays intact and is read again for the
            // attachment below.
            const QString path = co_await repository.upload(std::move(file.bytes), contentType, file.name, lineId, projectId);
            CommercialBreakdownAttachment attachment;
            attachment.fileName = file.name;
            attachment.storagePath = path;
            attachment.contentType = contentType;
            attachment.uploadedAt = Clock::instance().nowUtc();
            upload.stored.push_back(std::move(attachment));
        } catch (const std::exception& error) {
            upload.failure = QString::fromUtf8(error.what());
            break;
        }
    }
    // If the first of three files is stored and the second throws, the third is never tried, the
    // first is deleted and stored comes back empty.
    if (!upload.failure.isEmpty()) {
        deleteUnreferencedEvidence(storagePathsOf(upload.stored));
        upload.stored.clear();
    }
    co_return upload;
}

} // namespace corvane::commercial

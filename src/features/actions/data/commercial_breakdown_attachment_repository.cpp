/*
 * Stores and deletes evidence files in one storage bucket and makes the addresses they are opened
 * by. Both uploads build a path from the project, the line or record, a time stamp and a cleaned
 * file name, then share one helper that stores the bytes and returns the path. That path is what
 * the caller needs later to delete the file or get an address for it. Content types are worked out
 * from the file name's extension by separate functions; the uploads send whatever type they are
 * given.
 */
#include "features/actions/data/commercial_breakdown_attachment_repository.h"

#include "core/backend/storage_bucket.h"
#include "core/backend/supabase_client.h"
#include "core/text/safe_file_name.h"
#include "core/time/clock.h"

#include <QRegularExpression>
#include <QHash>
#include <QUrl>

#include <chrono>

namespace corvane::commercial {

namespace {

constexpr std::chrono::seconds kReviewUrlLifetime{3600};

// Looked up for each call, so the repository holds no state of its own.
backend::StorageBucket attachmentBucket() {
    return backend::supabase().storage(QString::fromLatin1(kCommercialAttachmentBucket));
}

QString lowerExtension(const QString& fileName) {
    // Only the last dot counts: "scan.final.PDF" gives "pdf". A name without a dot gives an empty
    // extension, which both content type functions turn into image/jpeg.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

// The stamp sets apart two uploads of the same file name to the same folder.
QString uploadStamp() {
    return QString::number(Clock::instance().nowUtc().microsecondsSinceEpoch());
}

// The parameters are taken by value because the coroutine outlives the call that starts it; a
// reference could dangle once the upload suspends.
QCoro::Task<QString> storeAt(QString path, QByteArray bytes, QString contentType) {
    backend::UploadOptions options;
    options.contentType = std::move(contentType);
    options.cacheControl = QStringLiteral("3600");
    options.upsert = false;
    const backend::StorageBucket bucket = attachmentBucket();
    // The bytes are moved, but the path is still needed for the return value. If the upload
    // throws, the exception goes to the caller and no path is returned.
    co_await bucket.upload(path, std::move(bytes), options);
    co_return path;
}

} // namespace

QString safeCommercialAttachmentName(const QString& fileName) {
    return safeFileNamePart(fileName, QStringLiteral("breakdown-evidence.pdf"));
}

QString recordEvidenceFolder(const QString& recordId) {
    static const QRegularExpression outsideAllowed(QStringLiteral("[^A-Za-z0-9_-]+"));
    QString folder = recordId;
    // The pattern takes a whole run at once: "RFI 12 / a" becomes "RFI-12-a".
    folder.replace(outsideAllowed, QStringLiteral("-"));
    // The prefix keeps record folders apart from line folders, whose names are plain numbers.
    return QStringLiteral("action-") + folder;
}

QString commercialEvidenceContentType(const QString& fileName) {
    const QString extension = lowerExtension(fileName);
    static const QHash<QString, QString> types = {
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("eml"), QStringLiteral("message/rfc822")},
        {QStringLiteral("msg"), QStringLiteral("application/vnd.ms-outlook")},
        {QStringLiteral("doc"), QStringLiteral("application/msword")},
        {QStringLiteral("docx"), QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel")},
        {QStringLiteral("xlsx"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
    };
    // The fallback covers jpg and jpeg, and also a missing or unknown extension.
    return types.value(extension, QStringLiteral("image/jpeg"));
}

QString breakdownDocumentContentType(const QString& fileName) {
    const QString extension = lowerExtension(fileName);
    if (extension == QLatin1String("pdf")) {
        return QStringLiteral("application/pdf");
    }
    if (extension == QLatin1String("png")) {
        return QStringLiteral("image/png");
    }
    if (extension == QLatin1String("webp")) {
        return QStringLiteral("image/webp");
    }
    // Everything else is labelled a JPEG, even "sums.xlsx", so this function suits only names
    // already known to be a PDF or an image.
    return QStringLiteral("image/jpeg");
}

QCoro::Task<QString> CommercialBreakdownAttachmentRepository::upload(QByteArray bytes, QString contentType, QString fileName,
                                                                     qint64 lineId, QString projectId) const {
    const QString path = QStringLiteral("%1/%2/%3-%4")
                             .arg(projectId, QString::number(lineId), uploadStamp(), safeCommercialAttachmentName(fileName));
    co_return co_await storeAt(path, std::move(bytes), std::move(contentType));
}

QCoro::Task<QString> CommercialBreakdownAttachmentRepository::uploadRecordEvidence(QByteArray bytes, QString contentType,
                                                                                   QString fileName, QString projectId,
                                                                                   QString recordId) const {
    // Record "A 9" of project "p7" goes under "p7/action-A-9/".
    const QString path = QStringLiteral("%1/%2/%3-%4")
                             .arg(projectId, recordEvidenceFolder(recordId), uploadStamp(), safeCommercialAttachmentName(fileName));
    co_return co_await storeAt(path, std::move(bytes), std::move(contentType));
}

QCoro::Task<void> CommercialBreakdownAttachmentRepository::deleteFiles(QStringList storagePaths) const {
    QStringList kept;
    for (const QString& path : storagePaths) {
        // Only the test trims; a path that passes is sent on exactly as it was given.
        if (!path.trimmed().isEmpty()) {
            kept.append(path);
        }
    }
    if (kept.isEmpty()) {
        co_return;
    }
    const backend::StorageBucket bucket = attachmentBucket();
    co_await bucket.remove(std::move(kept));
}

QCoro::Task<QString> CommercialBreakdownAttachmentRepository::createReviewUrl(QString storagePath, std::optional<QString> projectId,
                                                                              std::optional<QString> reviewToken) const {
    // From here on an absent, an empty and a blank value are treated alike.
    const QString project = projectId.value_or(QString()).trimmed();
    const QString token = reviewToken.value_or(QString()).trimmed();
    backend::SupabaseClient& client = backend::supabase();
    // A session takes precedence over a token, so a signed-in user who follows a review link still
    // gets a signed address. The function's address needs both token and project, so it is used
    // only when both are there.
    if (client.auth().currentSession() || token.isEmpty() || project.isEmpty()) {
        const backend::StorageBucket bucket = attachmentBucket();
        const QUrl address = co_await bucket.createSignedUrl(storagePath, kReviewUrlLifetime);
        co_return address.toString(QUrl::FullyEncoded);
    }
    // Encoding keeps a value from ending its own query parameter: "&" becomes "%26", and the path
    // "p7/42" becomes "p7%2F42". This branch only builds text and sends no request.
    const auto encoded = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    co_return client.url().toString(QUrl::FullyEncoded) + QStringLiteral("/functions/v1/project-evidence-file?projectId=") +
        encoded(project) + QStringLiteral("&token=") + encoded(token) + QStringLiteral("&path=") + encoded(storagePath);
}

} // namespace corvane::commercial

#pragma once

// The one access to the evidence files of statement lines (breakdown documents, variation
// evidence) and of site records (RFI evidence), all in the "commercial-breakdown-attachments"
// bucket. Each call goes through the process-wide backend client. It knows no statement record,
// so it sits with the site records, where the commercial feature reaches it too.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::commercial {

inline constexpr char kCommercialAttachmentBucket[] = "commercial-breakdown-attachments";

class CommercialBreakdownAttachmentRepository {
public:
    // Stores the bytes at "<project>/<line>/<UTC µs>-<safe name>" (never over an existing file)
    // and returns that path.
    QCoro::Task<QString> upload(QByteArray bytes, QString contentType, QString fileName, qint64 lineId,
                                QString projectId) const;
    // The same at "<project>/action-<record folder>/<UTC µs>-<safe name>".
    QCoro::Task<QString> uploadRecordEvidence(QByteArray bytes, QString contentType, QString fileName, QString projectId,
                                              QString recordId) const;
    // One request for every path that is not blank; none when nothing is left.
    QCoro::Task<void> deleteFiles(QStringList storagePaths) const;
    // A signed address (one hour) for a signed-in user or when the token or project is missing;
    // for an anonymous reviewer the "project-evidence-file" function's address, which checks the
    // token itself.
    QCoro::Task<QString> createReviewUrl(QString storagePath, std::optional<QString> projectId = std::nullopt,
                                         std::optional<QString> reviewToken = std::nullopt) const;
};

QString safeCommercialAttachmentName(const QString& fileName);
// "action-" and the record id with each run outside A-Z a-z 0-9 _ - as one "-".
QString recordEvidenceFolder(const QString& recordId);
// Content types of the variation evidence files (pdf, mail, office documents, images).
QString commercialEvidenceContentType(const QString& fileName);
// Content types of the breakdown documents (pdf and images only).
QString breakdownDocumentContentType(const QString& fileName);

} // namespace corvane::commercial

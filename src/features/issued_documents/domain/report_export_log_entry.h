#pragma once

#include "core/json/json.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "features/issued_documents/domain/report_pdf_copy.h"
#include "features/issued_documents/domain/report_revision_assignment.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane::issued_documents {

// One issued PDF in a project's register of issued documents. Immutable: later events only
// attach the PDF copy and the backend's ids, through copyWith().
class ReportExportLogEntry {
public:
    // What the issuing feature supplies for a new issue.
    struct Issue {
        QString projectId;
        std::optional<QString> workspaceId;
        QString reportType;
        QString title;
        QString reference;
        std::optional<QString> issuedTo;
        std::optional<QString> issuedBy;
        std::optional<DateTime> periodStart;
        std::optional<DateTime> periodEnd;
        QString fileName;
    };

    // The only fields that may change after issue. A given copy also resets the size to its size.
    struct Changes {
        std::optional<ReportPdfCopy> pdfBytes;
        std::optional<QString> remoteId;
        std::optional<QString> remoteStoragePath;
        std::optional<QString> uploadRefusal;
    };

    // A new issue of `pdfBytes`: a fresh id and issue time from `clock`, status "Issued", the
    // bytes' size and SHA-256, the revision of `revision`, nothing remote yet.
    static ReportExportLogEntry create(const Issue& issue, const QByteArray& pdfBytes,
                                       const ReportRevisionAssignment& revision,
                                       const Clock& clock = Clock::instance());
    // Any stored form (local list, remote metadata map, mapped backend row, the older form with
    // "pdfBase64"). Never throws: unreadable values take their defaults or read as absent.
    static ReportExportLogEntry fromJson(const Json& map, const Clock& clock = Clock::instance());

    ReportExportLogEntry copyWith(const Changes& changes) const;

    const QString& id() const { return m_id; }
    const QString& projectId() const { return m_projectId; }
    const std::optional<QString>& workspaceId() const { return m_workspaceId; }
    const QString& reportType() const { return m_reportType; }
    const QString& title() const { return m_title; }
    const QString& reference() const { return m_reference; }
    const std::optional<QString>& issuedTo() const { return m_issuedTo; }
    const std::optional<QString>& issuedBy() const { return m_issuedBy; }
    const QString& issueStatus() const { return m_issueStatus; }
    const std::optional<QString>& revisionReference() const { return m_revisionReference; }
    const std::optional<QString>& revisionSeriesKey() const { return m_revisionSeriesKey; }
    std::optional<qint64> revisionSequence() const { return m_revisionSequence; }
    const std::optional<QString>& supersedesEntryId() const { return m_supersedesEntryId; }
    const std::optional<DateTime>& periodStart() const { return m_periodStart; }
    const std::optional<DateTime>& periodEnd() const { return m_periodEnd; }
    const QString& fileName() const { return m_fileName; }
    const DateTime& generatedAt() const { return m_generatedAt; }
    std::optional<qint64> fileSizeBytes() const { return m_fileSizeBytes; }
    const std::optional<QString>& fileSha256() const { return m_fileSha256; }
    // The copy held on this device; never part of a serialised form. A deferred copy is read on
    // each call (none when that read fails).
    std::optional<QByteArray> pdfBytes() const;
    const std::optional<ReportPdfCopy>& pdfCopy() const { return m_pdfCopy; }
    const std::optional<QString>& remoteId() const { return m_remoteId; }
    const std::optional<QString>& remoteStoragePath() const { return m_remoteStoragePath; }
    // The backend's words when it refused the entry for good after it was issued offline: the
    // entry then stays on this device and waits for no upload. Kept in the local form only.
    const std::optional<QString>& uploadRefusal() const { return m_uploadRefusal; }

    // The 19 metadata keys in their fixed order; absent values as null, date-times as UTC text.
    Json toRemoteMetadataJson() const;
    // The metadata map followed by "remoteId" and "remoteStoragePath" (and "uploadRefusal" when
    // set), as the device keeps it.
    Json toLocalJson() const;
    // The columns of a `report_exports` row, without the row's own `id`.
    Json toDatabaseJson() const;

    bool hasPdfCopy() const;
    bool hasRemotePdfCopy() const;
    // A fingerprint only counts in its canonical form: 64 lower-case hexadecimal digits.
    bool hasIntegrityFingerprint() const;
    // True without a fingerprint; otherwise only for the bytes it was taken from.
    bool matchesPdfBytes(const QByteArray& bytes) const;
    // True without a local copy; otherwise matchesPdfBytes() of that copy (false when a deferred
    // copy cannot be read, since unread bytes are never vouched for).
    bool localPdfMatchesFingerprint() const;
    // The series key stored at issue, else the one the entry's type, reference and period give.
    QString effectiveRevisionSeriesKey() const;
    // "Rev B", "Issue 3" or "Original issue".
    QString revisionLabel() const;

private:
    ReportExportLogEntry() = default;

    QString m_id;
    QString m_projectId;
    std::optional<QString> m_workspaceId;
    QString m_reportType;
    QString m_title;
    QString m_reference;
    std::optional<QString> m_issuedTo;
    std::optional<QString> m_issuedBy;
    QString m_issueStatus;
    std::optional<QString> m_revisionReference;
    std::optional<QString> m_revisionSeriesKey;
    std::optional<qint64> m_revisionSequence;
    std::optional<QString> m_supersedesEntryId;
    std::optional<DateTime> m_periodStart;
    std::optional<DateTime> m_periodEnd;
    QString m_fileName;
    DateTime m_generatedAt;
    std::optional<qint64> m_fileSizeBytes;
    std::optional<QString> m_fileSha256;
    std::optional<ReportPdfCopy> m_pdfCopy;
    std::optional<QString> m_remoteId;
    std::optional<QString> m_remoteStoragePath;
    std::optional<QString> m_uploadRefusal;
};

} // namespace corvane::issued_documents

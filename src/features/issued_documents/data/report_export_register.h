#pragma once

#include "core/async/serial_chain.h"
#include "core/time/date_time.h"
#include "features/issued_documents/data/report_export_remote.h"
#include "features/issued_documents/data/report_pdf_copy_store.h"
#include "features/issued_documents/domain/report_export_log_entry.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

// The register of issued documents: every issued PDF of a project, its revision, its copy on this
// device and (with a remote) its row and object in the backend.
//
//     co_await recordPdfReportExport({.bytes = pdf, .fileName = "Snag list.pdf", ...});
//     QList<ReportExportLogEntry> shown = co_await loadReportExportLog(projectId);
//     std::optional<QByteArray> original = co_await loadPdfCopyForReportExportEntry(shown.first());
namespace corvane::issued_documents {

// What an issuing feature hands over for one issued PDF.
struct PdfReportExport {
    QByteArray bytes;
    QString fileName;
    std::optional<QString> issuedTo;
    QString projectId;
    QString reference;
    QString reportType;
    QString title;
    // Absent or blank: the entry stays on this device.
    std::optional<QString> workspaceId;
    std::optional<QString> issuedBy;
    // A label chosen by the user; absent gives "Issue <n>".
    std::optional<QString> revisionReference;
    std::optional<DateTime> periodStart;
    std::optional<DateTime> periodEnd;
};

// Said when an issued PDF is kept here but the backend was not reached to add it to the register.
inline const QString kReportExportWaitingNotice =
    QStringLiteral("The PDF is saved on this computer. It will be added to the shared register when the backend can be reached.");

class ReportExportRegister {
public:
    explicit ReportExportRegister(std::shared_ptr<ReportPdfCopyStore> copies = defaultReportPdfCopyStore(),
                                  std::shared_ptr<ReportExportRemote> remote = nullptr);

    // Assigns the revision (a duplicate label throws DuplicateReportRevisionException before
    // anything is stored), stores entry and copy on this device, marks the project pending when
    // the entry may be uploaded, then tries the upload. A backend not reached leaves the entry
    // waiting for the background pass; a refusal for good (4xx other than 401, 408 and 429)
    // takes the entry out of the register again and throws the backend's error. Recordings of one project take their
    // revisions one after the other, so two issues at once never share a label.
    QCoro::Task<void> recordPdfReportExport(PdfReportExport issue);
    // As recordPdfReportExport, giving what the user is to be told when the entry waits for the
    // backend (kReportExportWaitingNotice); none when it needs no word.
    QCoro::Task<std::optional<QString>> recordPdfReportExportTelling(PdfReportExport issue);
    // The project's register, newest first: local entries with their copies attached (size and
    // presence known, bytes read only when asked for), merged with the backend's. Never throws.
    QCoro::Task<QList<ReportExportLogEntry>> loadReportExportLog(QString projectId);
    // The entry's copy when it matches its fingerprint, else the verified original from the
    // bucket (then kept as the copy). None when neither is there. Never throws.
    QCoro::Task<std::optional<QByteArray>> loadPdfCopyForReportExportEntry(ReportExportLogEntry entry);
    // Keeps `bytes` as the entry's copy on this device.
    QCoro::Task<void> savePdfCopyForReportExportEntry(ReportExportLogEntry entry, QByteArray bytes);
    // The first revision label from `proposedLabel` on that the project's series has not issued.
    QCoro::Task<QString> suggestNextPdfReportRevision(QString projectId, QString reportType, QString reference,
                                                      std::optional<DateTime> periodStart,
                                                      std::optional<DateTime> periodEnd,
                                                      std::optional<QString> proposedLabel);

    // The project's stored entries, without copies from the copies database.
    QList<ReportExportLogEntry> loadLocal(const QString& projectId) const;
    // Stores the entry's copy (when it holds one in memory) and puts the entry in its project's
    // list in place of any entry with its id. The list is read, changed and handed to the store
    // with no wait in between. Store failures are ignored: the entry then shows without it.
    QCoro::Task<void> saveLocal(ReportExportLogEntry entry);
    // Uploads one entry (without a remote, none): the entry with its backend ids, or none.
    QCoro::Task<std::optional<ReportExportLogEntry>> syncEntry(ReportExportLogEntry entry);

private:
    struct Recorded;

    QCoro::Task<void> recordLocally(PdfReportExport issue, std::shared_ptr<Recorded> recorded);
    // Takes the entry out of its project's stored list (its copy stays until the list forgets it).
    QCoro::Task<void> dropLocal(ReportExportLogEntry entry);
    static QList<ReportExportLogEntry> withStoredCopies(const std::shared_ptr<ReportPdfCopyStore>& copies,
                                                        QList<ReportExportLogEntry> entries);
    static ReportExportLogEntry withStoredCopy(const std::shared_ptr<ReportPdfCopyStore>& copies,
                                               const ReportExportLogEntry& entry, const QSet<QString>& storedIds);

    std::shared_ptr<ReportPdfCopyStore> m_copies;
    std::shared_ptr<ReportExportRemote> m_remote;
    QHash<QString, SerialChain> m_recordings;
};

// The process-wide register (copies in the application-support folder).
ReportExportRegister& reportExportRegister();

QCoro::Task<void> recordPdfReportExport(PdfReportExport issue);
QCoro::Task<std::optional<QString>> recordPdfReportExportTelling(PdfReportExport issue);
QCoro::Task<QList<ReportExportLogEntry>> loadReportExportLog(QString projectId);
QCoro::Task<std::optional<QByteArray>> loadPdfCopyForReportExportEntry(ReportExportLogEntry entry);
QCoro::Task<void> savePdfCopyForReportExportEntry(ReportExportLogEntry entry, QByteArray bytes);
QCoro::Task<QString> suggestNextPdfReportRevision(QString projectId, QString reportType, QString reference,
                                                  std::optional<DateTime> periodStart,
                                                  std::optional<DateTime> periodEnd,
                                                  std::optional<QString> proposedLabel);

} // namespace corvane::issued_documents

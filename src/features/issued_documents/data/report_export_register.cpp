#include "features/issued_documents/data/report_export_register.h"

#include "core/backend/refused_for_good.h"
#include "core/storage/app_preferences.h"
#include "features/issued_documents/data/report_export_backend.h"
#include "features/issued_documents/data/report_export_local_list.h"
#include "features/issued_documents/data/report_export_pending_projects.h"
#include "features/issued_documents/domain/report_revision_series.h"

#include <algorithm>
#include <functional>

namespace corvane::issued_documents {

namespace {

// A set-aside key not yet holding other text: the plain key, else the key with ".2", ".3", ...
QString setAsideKeyFor(const QString& projectId, const QString& text) {
    const QString base = unreadableReportExportLogKey(projectId);
    QString key = base;
    for (int n = 2;; ++n) {
        const auto held = readAppSetting(key);
        if (!held || *held == text) {
            return key;
        }
        key = base + QLatin1Char('.') + QString::number(n);
    }
}

QList<ReportExportLogEntry> newestFirst(QList<ReportExportLogEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.generatedAt() > b.generatedAt();
    });
    return entries;
}

} // namespace

struct ReportExportRegister::Recorded {
    std::optional<ReportExportLogEntry> entry;
};

ReportExportRegister::ReportExportRegister(std::shared_ptr<ReportPdfCopyStore> copies,
                                           std::shared_ptr<ReportExportRemote> remote)
    : m_copies(std::move(copies)), m_remote(std::move(remote)) {}

QCoro::Task<void> ReportExportRegister::recordPdfReportExport(PdfReportExport issue) {
    QCoro::Task<std::optional<QString>> recording = recordPdfReportExportTelling(std::move(issue));
    co_await std::move(recording);
}

QCoro::Task<std::optional<QString>> ReportExportRegister::recordPdfReportExportTelling(PdfReportExport issue) {
    const QString projectId = issue.projectId;
    std::optional<QString> notice;
    auto recorded = std::make_shared<Recorded>();
    std::function<QCoro::Task<void>()> recordInTurn = [this, issue, recorded]() {
        return recordLocally(issue, recorded);
    };
    SerialChain chain = m_recordings[projectId];
    QCoro::Task<void> inTurn = chain.run(std::move(recordInTurn));
    co_await std::move(inTurn);
    if (!recorded->entry) {
        co_return notice;
    }
    const ReportExportLogEntry entry = *recorded->entry;
    if (m_remote && isUploadableReportExportEntry(entry)) {
        std::optional<ReportExportLogEntry> uploaded;
        std::exception_ptr refusal;
        try {
            uploaded = co_await m_remote->syncEntry(entry);
        } catch (const std::exception& failure) {
            // A passing outage: entry and copy are saved and the project is pending, so the next
            // background pass finishes the row. A refusal for good (no right to this project's
            // register, a row the backend cannot take) would be retried for ever and never
            // shown: the recording fails with the backend's words instead.
            if (backend::refusedForGood(failure)) {
                refusal = std::current_exception();
            } else {
                notice = kReportExportWaitingNotice;
            }
        } catch (...) {
            notice = kReportExportWaitingNotice;
        }
        if (refusal) {
            co_await dropLocal(entry);
            try {
                co_await clearSyncedReportExportProject(projectId);
            } catch (const PreferencesError&) {
                // A project left marked holds nothing to send; the next recording clears it.
            }
            std::rethrow_exception(refusal);
        }
        if (uploaded) {
            co_await saveLocal(*uploaded);
        } else if (!notice && isWaitingReportExportEntry(entry)) {
            // The backend's upload keeps a passing outage to itself and answers with nothing: the
            // entry still waits for the background pass, which the user is to know.
            notice = kReportExportWaitingNotice;
        }
    }
    try {
        co_await clearSyncedReportExportProject(projectId);
    } catch (const PreferencesError&) {
        // The project stays pending; the next background pass looks at it again.
    }
    co_return notice;
}

QCoro::Task<void> ReportExportRegister::recordLocally(PdfReportExport issue, std::shared_ptr<Recorded> recorded) {
    const QList<ReportExportLogEntry> shown = co_await loadReportExportLog(issue.projectId);
    const ReportRevisionAssignment revision = assignReportRevision(
        shown, issue.reportType, issue.reference, issue.periodStart, issue.periodEnd, issue.revisionReference);
    const ReportExportLogEntry::Issue fields{.projectId = issue.projectId,
                                             .workspaceId = issue.workspaceId,
                                             .reportType = issue.reportType,
                                             .title = issue.title,
                                             .reference = issue.reference,
                                             .issuedTo = issue.issuedTo,
                                             .issuedBy = issue.issuedBy,
                                             .periodStart = issue.periodStart,
                                             .periodEnd = issue.periodEnd,
                                             .fileName = issue.fileName};
    const ReportExportLogEntry entry = ReportExportLogEntry::create(fields, issue.bytes, revision);
    co_await saveLocal(entry);
    if (isUploadableReportExportEntry(entry)) {
        try {
            co_await queueReportExportProject(issue.projectId);
        } catch (const PreferencesError&) {
            // The key scan of the stored registers still finds the waiting entry.
        }
    }
    recorded->entry = entry;
}

QCoro::Task<QList<ReportExportLogEntry>> ReportExportRegister::loadReportExportLog(QString projectId) {
    // A log shown on a page that closes mid-load finishes without its register: after the wait it
    // uses only the stores it holds here.
    const std::shared_ptr<ReportPdfCopyStore> copies = m_copies;
    const std::shared_ptr<ReportExportRemote> remoteStore = m_remote;
    QList<ReportExportLogEntry> merged = withStoredCopies(copies, loadLocal(projectId));
    if (remoteStore) {
        QList<ReportExportLogEntry> remote;
        try {
            remote = co_await remoteStore->loadEntries(projectId);
        } catch (...) {
            remote.clear();
        }
        QHash<QString, qsizetype> indexById;
        for (qsizetype i = 0; i < merged.size(); ++i) {
            indexById.insert(merged[i].id(), i);
        }
        QList<ReportExportLogEntry> remoteOnly;
        for (const ReportExportLogEntry& entry : remote) {
            const auto found = indexById.constFind(entry.id());
            if (found == indexById.constEnd()) {
                indexById.insert(entry.id(), merged.size() + remoteOnly.size());
                remoteOnly.append(entry);
                continue;
            }
            ReportExportLogEntry& local = merged[*found];
            local = local.copyWith({.remoteId = entry.remoteId(), .remoteStoragePath = entry.remoteStoragePath()});
        }
        merged += withStoredCopies(copies, remoteOnly);
    }
    co_return newestFirst(merged);
}

QCoro::Task<std::optional<QByteArray>> ReportExportRegister::loadPdfCopyForReportExportEntry(ReportExportLogEntry entry) {
    try {
        if (entry.hasPdfCopy()) {
            const auto held = entry.pdfBytes();
            if (held && !held->isEmpty() && entry.matchesPdfBytes(*held)) {
                co_return std::optional<QByteArray>(*held);
            }
        }
        if (!m_remote || !entry.hasRemotePdfCopy()) {
            co_return std::nullopt;
        }
        const auto downloaded = co_await m_remote->downloadPdf(entry.remoteStoragePath()->trimmed());
        if (!downloaded || downloaded->isEmpty() || !entry.matchesPdfBytes(*downloaded)) {
            co_return std::nullopt;
        }
        const ReportExportLogEntry kept = entry.copyWith({.pdfBytes = *downloaded});
        co_await saveLocal(kept);
        co_return std::optional<QByteArray>(*downloaded);
    } catch (...) {
    }
    co_return std::nullopt;
}

QCoro::Task<void> ReportExportRegister::savePdfCopyForReportExportEntry(ReportExportLogEntry entry, QByteArray bytes) {
    const ReportExportLogEntry withCopy = entry.copyWith({.pdfBytes = bytes});
    co_await saveLocal(withCopy);
}

QCoro::Task<QString> ReportExportRegister::suggestNextPdfReportRevision(QString projectId, QString reportType,
                                                                        QString reference,
                                                                        std::optional<DateTime> periodStart,
                                                                        std::optional<DateTime> periodEnd,
                                                                        std::optional<QString> proposedLabel) {
    const QList<ReportExportLogEntry> shown = co_await loadReportExportLog(projectId);
    co_return suggestReportRevision(shown, reportType, reference, periodStart, periodEnd, proposedLabel);
}

QList<ReportExportLogEntry> ReportExportRegister::loadLocal(const QString& projectId) const {
    return loadLocalReportExportEntries(projectId);
}

QCoro::Task<void> ReportExportRegister::saveLocal(ReportExportLogEntry entry) {
    if (entry.hasPdfCopy() && !entry.pdfCopy()->isDeferred()) {
        try {
            m_copies->write(entry.id(), *entry.pdfBytes());
        } catch (...) {
            // The entry is still listed; it shows without a copy on this device.
        }
    }

    // From here to the hand-over to the preferences store nothing waits, so a save made meanwhile
    // for the same project cannot be overwritten by this one.
    StoredReportExportList stored = readStoredReportExportList(entry.projectId());
    QSet<QString> keptInline;
    QList<ReportExportLogEntry> entries;
    for (const ReportExportLogEntry& held : stored.entries) {
        if (held.id() == entry.id()) {
            continue;
        }
        // Copies of the older form lived inside the list: moved into the copies database before
        // the list is written without them, or kept in the list when that fails.
        if (held.hasPdfCopy()) {
            try {
                m_copies->write(held.id(), *held.pdfBytes());
            } catch (...) {
                keptInline.insert(held.id());
            }
        }
        entries.append(held);
    }
    entries.append(entry);
    const QString text = encodeReportExportList(entries, keptInline);

    try {
        if (stored.unreadableText) {
            co_await writeAppSetting(setAsideKeyFor(entry.projectId(), *stored.unreadableText), *stored.unreadableText);
        }
        co_await writeAppSetting(reportExportLogKey(entry.projectId()), text);
    } catch (const PreferencesError&) {
        // Ignored: an unreadable list that could not be set aside is not replaced either.
    }
}

QCoro::Task<void> ReportExportRegister::dropLocal(ReportExportLogEntry entry) {
    StoredReportExportList stored = readStoredReportExportList(entry.projectId());
    if (stored.unreadableText) {
        co_return; // an unreadable list is never replaced here
    }
    QList<ReportExportLogEntry> kept;
    for (const ReportExportLogEntry& held : stored.entries) {
        if (held.id() != entry.id()) {
            kept.append(held);
        }
    }
    const QString text = encodeReportExportList(kept, {});
    try {
        co_await writeAppSetting(reportExportLogKey(entry.projectId()), text);
    } catch (const PreferencesError&) {
        // The entry stays listed on this device; the refusal is still reported.
    }
}

QCoro::Task<std::optional<ReportExportLogEntry>> ReportExportRegister::syncEntry(ReportExportLogEntry entry) {
    if (!m_remote) {
        co_return std::nullopt;
    }
    co_return co_await m_remote->syncEntry(std::move(entry));
}

QList<ReportExportLogEntry> ReportExportRegister::withStoredCopies(const std::shared_ptr<ReportPdfCopyStore>& copies,
                                                                  QList<ReportExportLogEntry> entries) {
    QSet<QString> storedIds;
    try {
        storedIds = copies->storedIds();
    } catch (...) {
        return entries;
    }
    for (ReportExportLogEntry& entry : entries) {
        entry = withStoredCopy(copies, entry, storedIds);
    }
    return entries;
}

ReportExportLogEntry ReportExportRegister::withStoredCopy(const std::shared_ptr<ReportPdfCopyStore>& copies,
                                                         const ReportExportLogEntry& entry, const QSet<QString>& storedIds) {
    if (entry.hasPdfCopy() || !storedIds.contains(entry.id())) {
        return entry;
    }
    const QString id = entry.id();
    auto read = [copies, id]() { return copies->read(id); };
    qint64 size = entry.fileSizeBytes().value_or(0);
    if (size <= 0) {
        // Without a recorded size only the copy itself tells it; it is read once for that.
        std::optional<QByteArray> bytes;
        try {
            bytes = read();
        } catch (...) {
            return entry;
        }
        if (!bytes || bytes->isEmpty()) {
            return entry;
        }
        size = bytes->size();
    }
    return entry.copyWith({.pdfBytes = ReportPdfCopy::deferred(size, read)});
}

ReportExportRegister& reportExportRegister() {
    static ReportExportRegister instance(defaultReportPdfCopyStore(), std::make_shared<ReportExportBackend>());
    return instance;
}

QCoro::Task<void> recordPdfReportExport(PdfReportExport issue) {
    co_await reportExportRegister().recordPdfReportExport(std::move(issue));
}

QCoro::Task<std::optional<QString>> recordPdfReportExportTelling(PdfReportExport issue) {
    co_return co_await reportExportRegister().recordPdfReportExportTelling(std::move(issue));
}

QCoro::Task<QList<ReportExportLogEntry>> loadReportExportLog(QString projectId) {
    co_return co_await reportExportRegister().loadReportExportLog(std::move(projectId));
}

QCoro::Task<std::optional<QByteArray>> loadPdfCopyForReportExportEntry(ReportExportLogEntry entry) {
    co_return co_await reportExportRegister().loadPdfCopyForReportExportEntry(std::move(entry));
}

QCoro::Task<void> savePdfCopyForReportExportEntry(ReportExportLogEntry entry, QByteArray bytes) {
    co_await reportExportRegister().savePdfCopyForReportExportEntry(std::move(entry), std::move(bytes));
}

QCoro::Task<QString> suggestNextPdfReportRevision(QString projectId, QString reportType, QString reference,
                                                  std::optional<DateTime> periodStart,
                                                  std::optional<DateTime> periodEnd,
                                                  std::optional<QString> proposedLabel) {
    co_return co_await reportExportRegister().suggestNextPdfReportRevision(
        std::move(projectId), std::move(reportType), std::move(reference), periodStart, periodEnd,
        std::move(proposedLabel));
}

} // namespace corvane::issued_documents

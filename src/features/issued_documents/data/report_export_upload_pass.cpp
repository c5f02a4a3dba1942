/*
 * Sends issued PDFs that still wait on this device, a few per pass. Each pending project is first
 * read locally, to learn whether it holds entries of the workspace and which of them wait; then
 * the register's log is awaited, and those entries are uploaded, saved as stored elsewhere or
 * marked refused. A process-wide flag, held by a scope object in the coroutine, keeps a second
 * pass from starting during these awaits.
 */
#include "features/issued_documents/data/report_export_upload_pass.h"

#include "core/backend/backend_error.h"
#include "core/backend/refused_for_good.h"
#include "features/issued_documents/data/report_export_pending_projects.h"

#include <QSet>

#include <algorithm>

namespace corvane::issued_documents {

namespace {

bool passRunning = false;

// Clears the flag on each way out of the coroutine: the co_return at the limit, the normal end or
// an exception from a register call. Copying is deleted because a second object's destructor would
// clear the flag while the pass still runs.
class PassFlag {
public:
    PassFlag() { passRunning = true; }
    ~PassFlag() { passRunning = false; }
    PassFlag(const PassFlag&) = delete;
    PassFlag& operator=(const PassFlag&) = delete;
};

// An entry this device can upload: its copy is here and is the issued document.
bool hasUploadableCopy(const ReportExportLogEntry& entry) {
    if (!isUploadableReportExportEntry(entry) || !entry.hasPdfCopy()) {
        return false;
    }
    const auto bytes = entry.pdfBytes();
    return bytes && !bytes->isEmpty() && entry.matchesPdfBytes(*bytes);
}

} // namespace

QCoro::Task<void> syncPendingPdfReportExports(ReportExportRegister& reg, QString workspaceId) {
    if (passRunning) {
        co_return;
    }
    const PassFlag running;
    int handled = 0;
    for (const QString& projectId : pendingReportExportProjects()) {
        const QList<ReportExportLogEntry> local = reg.loadLocal(projectId);
        const bool ofWorkspace = std::any_of(local.begin(), local.end(), [&](const auto& entry) {
            return entry.workspaceId() == workspaceId;
        });
        if (!ofWorkspace) {
            continue;
        }
        // Waiting is judged on the local entries, before the log is loaded, so an entry that the
        // log now shows as stored elsewhere is still picked up and saved.
        QSet<QString> waitingIds;
        for (const ReportExportLogEntry& entry : local) {
            if (!entry.hasRemotePdfCopy() && !entry.uploadRefusal()) {
                waitingIds.insert(entry.id());
            }
        }
        const QList<ReportExportLogEntry> shown = co_await reg.loadReportExportLog(projectId);
        for (const ReportExportLogEntry& candidate : shown) {
            if (!waitingIds.contains(candidate.id()) || candidate.workspaceId() != workspaceId) {
                continue;
            }
            const bool storedElsewhere = candidate.hasRemotePdfCopy();
            if (!storedElsewhere && !hasUploadableCopy(candidate)) {
                continue;
            }
            // Tested only when a further usable entry turns up, so three uploads with nothing
            // behind them still reach the clearing step below. Failed attempts count too.
            if (handled >= kReportExportUploadsPerPass) {
                co_return;
            }
            ++handled;
            try {
                if (storedElsewhere) {
                    co_await reg.saveLocal(candidate);
                    continue;
                }
                std::optional<QString> refusal;
                try {
                    const auto uploaded = co_await reg.syncEntry(candidate);
                    if (uploaded) {
                        co_await reg.saveLocal(*uploaded);
                    }
                } catch (const std::exception& failure) {
                    // Other failures go on to the outer handler. A final one only leaves its text
                    // in `refusal`, because co_await is not allowed inside a catch handler and the
                    // save must come after it.
                    if (!backend::refusedForGood(failure)) {
                        throw;
                    }
                    const auto* refused = dynamic_cast<const backend::BackendError*>(&failure);
                    refusal = refused && !refused->message().isEmpty() ? refused->message()
                                                                        : QString::fromUtf8(failure.what());
                }
                if (refusal) {
                    // No resend changes the answer: the entry stays on this device with the
                    // backend's words, and no later pass tries it again.
                    co_await reg.saveLocal(candidate.copyWith({.uploadRefusal = *refusal}));
                }
            } catch (...) {
                // The entry stays waiting; a later pass tries it again.
            }
        }
        co_await clearSyncedReportExportProject(projectId);
    }
}

QCoro::Task<void> syncPendingPdfReportExports(QString workspaceId) {
    co_await syncPendingPdfReportExports(reportExportRegister(), std::move(workspaceId));
}

} // namespace corvane::issued_documents

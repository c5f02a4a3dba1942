/*
 * Finds the PDF of a register entry, hands it to the PDF output and reloads the log. A stored copy
 * comes first, and recreateReportExport is tried only for an entry without a fingerprint. Failures
 * end as one message shown after the work. The object can be destroyed while a coroutine is
 * suspended, so a QPointer to itself is tested before members are used again.
 */
#include "features/reports/presentation/report_export_reprint.h"

#include "core/backend/supabase_provider.h"
#include "core/pdf/pdf_output.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/reports/presentation/pdf_issue_log.h"
#include "features/reports/presentation/report_export_recreators.h"
#include "features/reports/presentation/report_latest_project.h"

#include <QWidget>

#include <chrono>
#include <exception>

namespace corvane::reports {

namespace {

const auto kReprintMessageDuration = std::chrono::seconds(4);

// Takes the bytes by value, so the coroutine's own frame holds them and does not depend on the
// layout callback that started it.
QCoro::Task<QByteArray> reprintLayoutOf(QByteArray bytes) {
    co_return bytes;
}

} // namespace

// The owner is also the QObject parent, so this object is deleted with it. The id is read from
// m_project, since the parameter has been moved from by then; m_project must stay declared before
// m_projectId.
ReportExportReprint::ReportExportReprint(QWidget* owner, PdfIssueLog* log,
                                         issued_documents::ReportExportRegister& reg,
                                         ProviderContainer& container, projects::Project project)
    : QObject(owner)
    , m_owner(owner)
    , m_log(log)
    , m_register(reg)
    , m_container(container)
    , m_project(std::move(project))
    , m_projectId(m_project.id) {}

void ReportExportReprint::refreshReportExportLog() {
    if (m_log) {
        m_log->showLoad(m_register.loadReportExportLog(m_projectId));
    }
}

void ReportExportReprint::setRunning(bool running) {
    m_running = running;
    if (m_log) {
        m_log->setReprintRunning(running);
    }
}

QCoro::Task<void> ReportExportReprint::reprintReportExport(issued_documents::ReportExportLogEntry entry) {
    // One reprint runs at a time; a second request meanwhile is dropped without a message.
    if (m_running) {
        co_return;
    }
    QPointer<ReportExportReprint> self(this);
    setRunning(true);
    std::optional<QString> message;
    try {
        std::optional<QByteArray> bytes = co_await m_register.loadPdfCopyForReportExportEntry(entry);
        if (!self) {
            co_return;
        }
        // With a fingerprint and no copy the attempt ends here, because a rebuilt document would
        // not be the one that was fingerprinted.
        if (!bytes && entry.hasIntegrityFingerprint()) {
            message = QStringLiteral(
                "The verified original could not be retrieved, so no recreated or altered PDF was opened.");
        } else {
            if (!bytes) {
                bytes = co_await recreateReportExport(entry);
                if (!self) {
                    co_return;
                }
            }
            if (!bytes) {
                message = QStringLiteral(
                    "The original PDF is not available from this device or secure storage and cannot be recreated "
                    "automatically. Open its report section and create it again once.");
            } else {
                // Bytes for an entry that records no copy are saved before the document opens. If
                // saving throws, the document is not opened and the message below is shown.
                if (!entry.hasPdfCopy()) {
                    co_await m_register.savePdfCopyForReportExportEntry(entry, *bytes);
                    if (!self) {
                        co_return;
                    }
                }
                const QByteArray document = *bytes;
                const PdfOutput::LayoutCallback layout = [document](pdf::PageFormat) {
                    return reprintLayoutOf(document);
                };
                co_await PdfOutput::layoutPdf(layout);
                if (!self) {
                    co_return;
                }
                refreshReportExportLog();
            }
        }
    } catch (const std::exception& error) {
        message = QStringLiteral("PDF could not be reopened. ") + QString::fromUtf8(error.what());
    } catch (...) {
        message = QStringLiteral("PDF could not be reopened. ");
    }
    // Needed after the handlers too, as an exception can arrive from an await during which the
    // page was destroyed.
    if (!self) {
        co_return;
    }
    if (message && m_owner) {
        showCorvaneSnackBar(m_owner, *message, kReprintMessageDuration);
    }
    // Success and caught failures both pass here; a flag left set would block later reprints.
    setRunning(false);
}

QCoro::Task<std::optional<QByteArray>>
ReportExportReprint::recreateReportExport(issued_documents::ReportExportLogEntry entry) {
    // The recreator stays in this frame until its rebuild has finished, so the callable outlives
    // the coroutine it starts.
    const std::optional<ReportExportRecreator> recreator = reportExportRecreatorFor(entry.reportType());
    if (!recreator) {
        co_return std::nullopt;
    }
    QPointer<ReportExportReprint> self(this);
    ReportExportRecreateInput input{.entry = entry};
    input.client = m_container.read(backend::supabaseProvider);
    const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
        m_container.read(actions::projectActionItemsRepositoryProvider);
    // Capturing the shared pointer keeps the repository alive for as long as the input holds this
    // callback.
    input.resolveMedia = [repository](QList<actions::ProjectActionItem> items) {
        return repository->resolveMediaForExport(std::move(items));
    };
    input.project = co_await latestReportProject(m_container, m_project);
    // The container and the project id are used next, so the object must still exist.
    if (!self) {
        co_return std::nullopt;
    }
    const auto records = actions::projectActionItemsProvider(m_projectId);
    input.siteRecords = co_await m_container.future(records);
    if (!self) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QByteArray>> rebuilding = (*recreator)(std::move(input));
    std::optional<QByteArray> rebuilt = co_await std::move(rebuilding);
    co_return rebuilt;
}

} // namespace corvane::reports

/*
 * Runs one export as a single coroutine: fetch fresh data, build the PDF, preview it, record it,
 * then reload the log. The steps depend on each other in that order, since the bytes that were
 * previewed are the bytes recorded, and the log is reloaded after the record is made. The
 * preparing flag spans the whole run and blocks a second one. The object may be destroyed at any
 * wait, so the coroutine checks a guarded pointer to itself before it touches a member again.
 */
#include "features/reports/presentation/client_issue_register_export.h"

#include "core/pdf/pdf_output.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"
#include "features/reports/domain/client_issue_register.h"
#include "features/reports/presentation/pdf/client_issue_register_pdf.h"
#include "features/reports/presentation/pdf_issue_log.h"
#include "features/reports/presentation/report_latest_project.h"

#include <QDateTime>
#include <QWidget>

#include <exception>

namespace corvane::reports {

namespace {

// Takes the bytes by value so that the coroutine frame holds its own share of them and does not
// depend on the callback that started it.
QCoro::Task<QByteArray> issueRegisterLayout(QByteArray bytes) {
    co_return bytes;
}

} // namespace

// The object is a child of the owner and goes with it. The register and container are kept as
// plain references, so both must outlive this object; the log may be null.
ClientIssueRegisterExport::ClientIssueRegisterExport(QWidget* owner, PdfIssueLog* log,
                                                     issued_documents::ReportExportRegister& reg,
                                                     ProviderContainer& container, projects::Project project)
    : QObject(owner)
    , m_owner(owner)
    , m_log(log)
    , m_register(reg)
    , m_container(container)
    , m_project(std::move(project)) {}

void ClientIssueRegisterExport::setPreparing(bool preparing) {
    m_preparing = preparing;
    if (m_log) {
        m_log->setIssueRegisterPreparing(preparing);
    }
}

QCoro::Task<void> ClientIssueRegisterExport::exportIssueRegister() {
    if (m_preparing) {
        co_return;
    }
    QPointer<ClientIssueRegisterExport> self(this);
    // Set before the first wait, so a second call made while this one is suspended returns at the
    // check above.
    setPreparing(true);
    std::optional<QString> failure;
    try {
        const projects::Project project = co_await latestReportProject(m_container, m_project);
        if (!self) {
            co_return;
        }
        // The load has to finish before the defaults are read below, or the register could be
        // built from older ones.
        QCoro::Task<void> loadingDefaults = m_container.notifier(programme::programmeTitleDefaultsProvider).load();
        co_await std::move(loadingDefaults);
        if (!self) {
            co_return;
        }
        const programme::ProgrammeTitleDefaults defaults = m_container.read(programme::programmeTitleDefaultsProvider);
        const QList<issued_documents::ReportExportLogEntry> all =
            co_await m_register.loadReportExportLog(project.id);
        if (!self) {
            co_return;
        }
        const QList<issued_documents::ReportExportLogEntry> listed = clientIssueRegisterEntries(all);
        const QByteArray document = buildClientIssueRegisterPdf(defaults, listed, project);
        // The page format is ignored: the document is already laid out, and the preview gets the
        // same bytes that are recorded later.
        const PdfOutput::LayoutCallback layout = [document](pdf::PageFormat) { return issueRegisterLayout(document); };
        // Printed, saved or closed: the register was shown, so it is recorded either way.
        co_await PdfOutput::layoutPdf(layout);
        if (!self) {
            co_return;
        }
        // Read once after the preview closes, so the reference and the period's end come from the
        // same moment.
        const QDateTime now = QDateTime::currentDateTime();
        issued_documents::PdfReportExport issue{.bytes = document,
                                                .fileName = clientIssueRegisterFileName(project.projectName),
                                                .issuedTo = project.clientName,
                                                .projectId = project.id,
                                                .reference = clientIssueRegisterReference(now),
                                                .reportType = kClientIssueRegisterReportType,
                                                .title = kClientIssueRegisterTitle,
                                                .workspaceId = project.workspaceId,
                                                .issuedBy = defaults.companyName,
                                                .periodEnd = DateTime::fromQDateTime(now)};
        // Finds the earliest entry without relying on the list's order: 12, 3 and 20 March set the
        // start to 12, then 3, and leave it there. An empty list sets no start.
        for (const issued_documents::ReportExportLogEntry& entry : listed) {
            if (!issue.periodStart || entry.generatedAt() < *issue.periodStart) {
                issue.periodStart = entry.generatedAt();
            }
        }
        const std::optional<QString> notice = co_await m_register.recordPdfReportExportTelling(std::move(issue));
        if (!self) {
            co_return;
        }
        if (notice && m_owner) {
            showCorvaneSnackBar(m_owner, *notice);
        }
        if (m_log) {
            m_log->showLoad(m_register.loadReportExportLog(project.id));
        }
    } catch (const std::exception& error) {
        failure = QStringLiteral("Client Issue Register could not open. ") + QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("Client Issue Register could not open. ");
    }
    // An exception can also arrive from a wait during which this object was destroyed, so the
    // check is repeated before the members are used.
    if (!self) {
        co_return;
    }
    if (failure && m_owner) {
        showCorvaneSnackBar(m_owner, *failure);
    }
    // Reached after success and failure alike; the early returns skip it just when there is no
    // object left to reset.
    setPreparing(false);
}

} // namespace corvane::reports

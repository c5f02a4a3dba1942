/*
 * Hands a project's commercial statement out in three ways: as a PDF preview, as a client review
 * link, and as a PDF of the links already sent. Each starts by saving through the page's
 * controller, and stops if the page has closed by the time its content is to be built. The two PDF
 * routes then load the document defaults, build the bytes, preview them and record the export, in
 * that order. The link route logs the link and saves again before sharing it. The page is held by
 * a weak pointer and looked up again after waits, and errors thrown on the way end in one handler
 * that shows them on the page.
 */
#include "features/commercial/presentation/commercial_statement_issuing.h"

#include "core/backend/supabase_provider.h"
#include "core/config/app_config.h"
#include "core/pdf/pdf_output.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/commercial/data/commercial_document_defaults.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/commercial/domain/commercial_issue_log.h"
#include "features/commercial/domain/statement_text_utilities.h"
#include "features/commercial/presentation/commercial_page.h"
#include "features/commercial/presentation/commercial_page_controller.h"
#include "features/commercial/presentation/pdf/commercial_issue_log_pdf.h"
#include "features/commercial/presentation/pdf/commercial_pdf_parts.h"
#include "features/commercial/presentation/pdf/commercial_statement_pdf.h"
#include "features/commercial/presentation/pdf/statement_pdf_rules.h"
#include "features/issued_documents/data/report_export_register.h"

#include <stdexcept>

namespace corvane::commercial {

namespace {

const QString kReviewLinkRefusal =
    QStringLiteral("The client review link could not be created. Save the statement and try again.");

// Holds the replacement set by `setCommercialReviewLinkShareForTesting`. It is returned by
// reference so the setter can assign to it, and it is empty until then, which selects the normal
// sharing.
CommercialReviewLinkShare& commercialShareOverride() {
    static CommercialReviewLinkShare share;
    return share;
}

QCoro::Task<ExternalReviewLinkShareResult> shareCommercialReviewLink(QWidget* context, QString subject, QString message) {
    // A copy, so the function being awaited stays alive even if the replacement is changed during
    // the wait.
    const CommercialReviewLinkShare share = commercialShareOverride();
    if (share) {
        co_return co_await share(context, std::move(subject), std::move(message));
    }
    co_return co_await shareExternalReviewLink(context, std::move(subject), std::move(message));
}

// The page's controller while the page is open; none once it has gone or closed.
CommercialPageController* openController(const QPointer<CommercialPage>& page) {
    if (!page || !page->controller() || !page->controller()->isOpen()) {
        return nullptr;
    }
    return page->controller();
}

// Does nothing when the page is closed, and does not tell the caller whether the save succeeded.
// The page may also close while the save runs, so callers must call `openController` again
// afterwards instead of keeping an earlier pointer.
QCoro::Task<void> saveStatementNow(const QPointer<CommercialPage>& page, const projects::Project& project) {
    CommercialPageController* controller = openController(page);
    if (!controller) {
        co_return;
    }
    // Taken before the wait; nothing is read through the reference parameters after it.
    const QString projectId = project.id;
    const std::optional<QString> workspaceId = project.workspaceId;
    co_await controller->saveNow(projectId, workspaceId);
}

// Saves the statement, then reads the workspace's document defaults; nothing once the page has
// gone or closed, before or after the read.
QCoro::Task<std::optional<programme::ProgrammeTitleDefaults>> savedStatementDefaults(QPointer<CommercialPage> page,
                                                                                   ProviderContainer& container,
                                                                                   projects::Project project) {
    co_await saveStatementNow(page, project);
    if (!openController(page)) {
        // None is returned only for a page that has gone or closed. An error thrown by the read
        // passes to the caller's handler instead.
        co_return std::nullopt;
    }
    // The application's client, read while the page (and so the application) is still there.
    backend::SupabaseClient* client = container.read(backend::supabaseProvider);
    const std::optional<QString> workspaceId = project.workspaceId;
    const programme::ProgrammeTitleDefaults defaults = co_await loadCommercialDefaults(client, workspaceId);
    if (!openController(page)) {
        co_return std::nullopt;
    }
    co_return defaults;
}

// The register's own copy of a document shown in the preview.
QCoro::Task<void> showInPreview(QByteArray bytes, QString name) {
    // Returns the finished bytes whatever page format is asked for. The lambda is a coroutine that
    // reads its own capture, so the callback object must outlive its calls; `layout` stays in this
    // frame for the whole preview.
    const PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return bytes; };
    const pdf::PageFormat format = commercialPdfPageFormat();
    co_await PdfOutput::layoutPdf(layout, format, name);
}

// Must be called from inside a catch block, since it passes on the exception being handled. It
// asks only that the page still exists, so a closed page that has not been destroyed is told too.
void showFailure(const QPointer<CommercialPage>& page) {
    if (page) {
        page->showExportError(std::current_exception());
    }
}

// Checks every entry, relying on no order in the log, and skips dates that cannot be parsed.
// Entries of 9 March, an unreadable date and 4 March give 4 March; an empty log gives none.
std::optional<DateTime> earliestIssue(const CommercialStatement& statement) {
    std::optional<DateTime> earliest;
    for (const std::shared_ptr<CommercialIssueLogEntry>& entry : statement.issueLog) {
        const std::optional<DateTime> issued = DateTime::parse(entry->issuedAt);
        if (issued && (!earliest || *issued < *earliest)) {
            earliest = issued;
        }
    }
    return earliest;
}

} // namespace

// Describes one statement PDF for the register of issued documents. A statement is issued at a
// moment, so `issuedAt` serves as both start and end of the period and also goes into the
// reference.
issued_documents::PdfReportExport commercialStatementIssue(QByteArray bytes, const projects::Project& project,
                                                           const QString& statementLabel,
                                                           const DateTime& issuedAt) {
    issued_documents::PdfReportExport issue;
    issue.bytes = std::move(bytes);
    issue.fileName = commercialStatementPdfFileName(project, statementLabel);
    issue.issuedTo = project.clientName;
    issue.projectId = project.id;
    issue.reference = commercialStatementPdfReference(statementLabel, issuedAt);
    issue.reportType = QStringLiteral("Commercial");
    issue.title = kCommercialStatementTitle;
    issue.workspaceId = project.workspaceId;
    issue.periodStart = issuedAt;
    issue.periodEnd = issuedAt;
    return issue;
}

void setCommercialReviewLinkShareForTesting(CommercialReviewLinkShare share) { commercialShareOverride() = std::move(share); }

QCoro::Task<void> previewCommercialStatementPdf(QPointer<CommercialPage> page, ProviderContainer& container,
                                                projects::Project project) {
    try {
        const std::optional<programme::ProgrammeTitleDefaults> saved = co_await savedStatementDefaults(page, container, project);
        // Covers both ways of having nothing to work on: no defaults, or a page that is no longer
        // open.
        CommercialPageController* controller = saved ? openController(page) : nullptr;
        if (!controller) {
            co_return;
        }
        const programme::ProgrammeTitleDefaults& defaults = *saved;
        // Taken after the save and the read, so it includes edits made meanwhile. Being a copy, it
        // gives the PDF and the label below the same content.
        const CommercialStatement view = controller->statementForSelectedFinancialStatement();
        const QByteArray bytes = buildCommercialStatementPdf(false, defaults, project, view);
        // Read before the preview, so the register shows when the document was made, not when the
        // preview was closed.
        const DateTime issuedAt = Clock::instance().now();
        const QString label = commercialStatementLabel(view);
        const QString name = kCommercialStatementTitle;
        co_await showInPreview(bytes, name);
        // Recorded only after the preview returns, so an error thrown there leaves no entry. The
        // page is not checked first: closing it during the preview does not stop the recording,
        // which needs only the project copy and the bytes.
        const issued_documents::PdfReportExport issue =
            commercialStatementIssue(bytes, project, label, issuedAt);
        const std::optional<QString> notice = co_await issued_documents::recordPdfReportExportTelling(issue);
        if (notice && page) {
            showCorvaneSnackBar(page.data(), *notice);
        }
    } catch (...) {
        showFailure(page);
    }
}

// Saves twice: first the statement the client is to see, then the log entry for the link. The
// entry is added before the link is shared.
QCoro::Task<void> copyCommercialClientReviewLink(QPointer<CommercialPage> page, projects::Project project) {
    try {
        co_await saveStatementNow(page, project);
        const QString projectId = project.id;
        const std::optional<QString> token = co_await getCommercialReviewToken(projectId);
        // A blank token counts as missing, since no usable link could be built from it. The
        // refusal is thrown so that it reaches the user through the same handler as other errors.
        if (!token || token->trimmed().isEmpty()) {
            throw std::runtime_error(kReviewLinkRefusal.toStdString());
        }
        CommercialPageController* controller = openController(page);
        if (!controller) {
            co_return;
        }
        // The selection is passed into the link; with none selected, that absence is passed on as
        // it is.
        const std::optional<QString> selected = controller->selectedFinancialStatementId();
        const QString link = commercialReviewLink(appConfig().webOrigin, project.id, *token, selected);
        // The same label names the link in the log entry, the message subject, the message text
        // and the final notice.
        const QString label = commercialReviewLinkLabel(project, Clock::instance().today());
        const std::optional<CommercialIssueLogEntry> entry = commercialIssueLogEntry(
            controller->statementForSelectedFinancialStatement(), project, label, Clock::instance().nowUtc());
        // Without an entry nothing is logged, but the link is still shared.
        if (entry) {
            controller->appendIssueLogEntry(*entry);
        }
        co_await saveStatementNow(page, project);
        if (!openController(page)) {
            co_return;
        }
        // The label stands on the first line of the message and the link on the second.
        const QString message = label + QLatin1Char('\n') + link;
        const ExternalReviewLinkShareResult shared = co_await shareCommercialReviewLink(page, label, message);
        if (openController(page)) {
            showCorvaneSnackBar(page, shared.copiedToClipboard ? label + QStringLiteral(" is ready to send and has also been copied.")
                                                               : label + QStringLiteral(" is ready to send."));
        }
    } catch (...) {
        showFailure(page);
    }
}

// Follows the same steps as the statement preview, but covers the log of the whole statement, not
// only the selected named one.
QCoro::Task<void> previewCommercialIssueLog(QPointer<CommercialPage> page, ProviderContainer& container,
                                            projects::Project project) {
    try {
        const std::optional<programme::ProgrammeTitleDefaults> saved = co_await savedStatementDefaults(page, container, project);
        CommercialPageController* controller = saved ? openController(page) : nullptr;
        if (!controller) {
            co_return;
        }
        const programme::ProgrammeTitleDefaults& defaults = *saved;
        // A copy, so the period start worked out after the preview comes from the same log as the
        // PDF, even if the page's statement changes meanwhile.
        const CommercialStatement statement = controller->statement();
        const QByteArray bytes = buildCommercialIssueLogPdf(defaults, project, statement);
        const QString name = QStringLiteral("Commercial Links Sent");
        co_await showInPreview(bytes, name);
        // Read after the preview has returned, unlike in the statement preview, so the reference
        // and the period end carry that later time.
        const DateTime now = Clock::instance().now();
        issued_documents::PdfReportExport issue;
        issue.bytes = bytes;
        issue.fileName = fileSafe(project.projectName) + QStringLiteral("-commercial-links-sent.pdf");
        issue.issuedTo = project.clientName;
        issue.projectId = project.id;
        // Day first with leading zeros: 5 March 2025 gives "Commercial links sent - 05/03/2025".
        issue.reference = QStringLiteral("Commercial links sent - ") + now.date().toString(QStringLiteral("dd/MM/yyyy"));
        issue.reportType = QStringLiteral("Commercial");
        issue.title = QStringLiteral("Commercial Links Sent");
        issue.workspaceId = project.workspaceId;
        // The period runs from the first link sent to now. It has no start when the log holds no
        // readable date.
        issue.periodStart = earliestIssue(statement);
        issue.periodEnd = now;
        const std::optional<QString> notice = co_await issued_documents::recordPdfReportExportTelling(issue);
        if (notice && page) {
            showCorvaneSnackBar(page.data(), *notice);
        }
    } catch (...) {
        showFailure(page);
    }
}

} // namespace corvane::commercial

/*
 * Carries a client review from reading the link's payload, through the client's answers, to
 * sending the statement back. loadReview() fills the loaded statement and a view that shares its
 * lines, so an answer written through the view is also in the statement submitReview() sends.
 * Edits clear the flag saying that the PDF copy matches, and submitReview() asks about the PDF
 * while that flag is clear. The coroutines copy what they need into locals before waiting and test
 * the guard and the open flag afterwards, because the controller can be gone by then.
 */
#include "features/commercial/presentation/client_review/commercial_client_review_controller.h"

#include "core/backend/supabase_client.h"
#include "core/files/download_file.h"
#include "core/time/clock.h"
#include "features/commercial/data/commercial_document_defaults.h"
#include "features/commercial/data/commercial_statement_storage.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/client_review/client_review_rules.h"
#include "features/commercial/presentation/commercial_error_text.h"
#include "features/commercial/presentation/commercial_statement_issuing.h"
#include "features/commercial/presentation/pdf/commercial_statement_pdf.h"
#include "features/commercial/presentation/pdf/statement_pdf_rules.h"
#include "features/issued_documents/data/report_export_register.h"

#include <QPointer>

#include <stdexcept>

namespace corvane::commercial {

namespace {

const char* const kReviewTokenMissingText = "This review link is missing its secure token.";
const char* const kReviewLinkInvalidText = "This review link is invalid or no longer available.";

// Must be called inside a catch block, since it reads the exception being handled. Both texts
// above are thrown as runtime errors and come through here like any other failure.
QString currentErrorText() {
    return friendlyReviewError(commercialErrorText(std::current_exception()));
}

} // namespace

// Each prefix is removed once, wherever it stands and not just at the start: "Exception: Bad
// state: no data" first becomes "Exception: no data" and then "no data".
QString friendlyReviewError(const QString& error) {
    QString text = error;
    for (const QString& prefix : {QStringLiteral("Bad state: "), QStringLiteral("Exception: ")}) {
        const qsizetype at = text.indexOf(prefix);
        if (at >= 0) {
            text.remove(at, prefix.size());
        }
    }
    return text;
}

CommercialClientReviewController::CommercialClientReviewController(
    QString projectId, std::optional<QString> token, std::optional<QString> financialStatementId,
    QObject* parent)
    : QObject(parent)
    , m_projectId(std::move(projectId))
    , m_token(std::move(token))
    , m_financialStatementId(std::move(financialStatementId)) {}

CommercialClientReviewController::~CommercialClientReviewController() = default;

// Cancels nothing that is running; a coroutine finds the flag cleared when it resumes and then
// leaves the state alone and emits nothing.
void CommercialClientReviewController::close() {
    m_open = false;
}

projects::Project CommercialClientReviewController::headerProject() const {
    return m_project ? *m_project : reviewFallbackProject(m_projectId);
}

programme::ProgrammeTitleDefaults CommercialClientReviewController::titleDefaults() const {
    return m_view && m_view->documentDefaults ? *m_view->documentDefaults
                                              : programme::ProgrammeTitleDefaults();
}

std::optional<CommercialTotals> CommercialClientReviewController::totals() const {
    if (!m_view) {
        return std::nullopt;
    }
    return CommercialTotals::from(headerProject(), *m_view);
}

// The list is new but its pointers are the view's own, so an answer given to a returned line
// changes the statement itself.
CommercialLines CommercialClientReviewController::reviewableProvisionalSums() const {
    CommercialLines lines;
    if (m_view) {
        for (const std::shared_ptr<CommercialLine>& line : m_view->provisionalSums) {
            if (isClientReviewableProvisionalSum(line->omit, line->add)) {
                lines.push_back(line);
            }
        }
    }
    return lines;
}

CommercialLines CommercialClientReviewController::variations() const {
    return m_view ? m_view->variations : CommercialLines();
}

QCoro::Task<void> CommercialClientReviewController::loadReview() {
    if (m_loadStarted) {
        co_return;
    }
    // Set before the first wait and never cleared, so a second call returns at once, also while
    // the first is running or after it failed.
    m_loadStarted = true;
    QPointer<CommercialClientReviewController> self(this);
    const QString projectId = m_projectId;
    const QString token = m_token.value_or(QString()).trimmed();
    const std::optional<QString> selected = m_financialStatementId;
    try {
        // A blank token ends in the catch block below without a request being made, so the page
        // gets its error text the same way as for a failed read.
        if (token.isEmpty()) {
            throw std::runtime_error(kReviewTokenMissingText);
        }
        const Json payload = co_await loadCommercialReviewPayload(projectId, token);
        std::optional<CommercialStatement> statement = statementFromReviewPayload(payload);
        std::optional<projects::Project> project = projectFromReviewPayload(payload);
        // Both parts are required: a payload with a readable statement but no readable project
        // counts as an invalid link, and nothing of it is stored.
        if (!statement || !project) {
            throw std::runtime_error(kReviewLinkInvalidText);
        }
        if (!self || !self->m_open) {
            co_return;
        }
        self->m_loaded = std::move(*statement);
        // Built from the stored statement, not from the local one, which has been moved from. All
        // fields are set before changed() so that listeners never see a half-loaded state.
        self->m_view = financialStatementView(*self->m_loaded, selected);
        self->m_project = std::move(*project);
        self->m_loading = false;
        self->m_pdfCurrent = false;
        emit self->changed();
    } catch (...) {
        if (!self || !self->m_open) {
            co_return;
        }
        self->m_errorText = currentErrorText();
        self->m_loading = false;
        emit self->changed();
    }
}

void CommercialClientReviewController::setReviewerName(const QString& name) {
    m_reviewerName = name;
    markPdfStale();
}

void CommercialClientReviewController::setSignature(const QString& signature) {
    m_signature = signature;
    markPdfStale();
}

// Emits only when the flag really flips, so typing a name of ten letters after a download gives
// one signal, not ten.
void CommercialClientReviewController::markPdfStale() {
    if (m_pdfCurrent) {
        m_pdfCurrent = false;
        emit changed();
    }
}

void CommercialClientReviewController::answerResponse(const std::shared_ptr<CommercialLine>& line,
                                                      const QString& option) {
    if (line) {
        answerClientResponse(*line, option);
        lineChanged();
    }
}

void CommercialClientReviewController::answerComment(const std::shared_ptr<CommercialLine>& line,
                                                     const QString& comment) {
    if (line) {
        line->clientComment = comment;
        lineChanged();
    }
}

// An edited line is no longer what was sent or printed, so both flags fall together and the page
// hides its submitted notice.
void CommercialClientReviewController::lineChanged() {
    m_submitted = false;
    m_pdfCurrent = false;
    emit changed();
}

QCoro::Task<bool> CommercialClientReviewController::downloadPdf() {
    if (!m_view) {
        co_return false;
    }
    QPointer<CommercialClientReviewController> self(this);
    // Project and view are copied because fetching the defaults and the save dialog both wait, and
    // this object may be deleted meanwhile.
    const projects::Project project = headerProject();
    const CommercialStatement view = *m_view;
    programme::ProgrammeTitleDefaults defaults;
    if (view.documentDefaults) {
        defaults = *view.documentDefaults;
    } else {
        const std::optional<QString> workspaceId = project.workspaceId;
        defaults = co_await loadCommercialDefaults(&backend::supabase(), workspaceId);
    }
    const QByteArray bytes = buildCommercialStatementPdf(false, defaults, project, view, true);
    const QString label = commercialStatementLabel(view);
    const QString fileName = commercialStatementPdfFileName(project, label);
    const QString mimeType = QStringLiteral("application/pdf");
    const bool written = co_await downloadBinaryFileWritten(bytes, fileName, mimeType);
    if (!written) {
        co_return false;
    }
    // Only the flag depends on the page still being open. The file exists by now, so the register
    // entry below is made from locals either way, and if that entry throws, the copy still counts
    // as current.
    if (self && self->m_open) {
        self->m_pdfCurrent = true;
        emit self->changed();
    }
    const DateTime issuedAt = Clock::instance().now();
    const issued_documents::PdfReportExport issue = commercialStatementIssue(bytes, project, label, issuedAt);
    co_await issued_documents::recordPdfReportExport(issue);
    co_return true;
}

// True means the submission may go on. It stops on cancel, on a closed page, on a cancelled save
// dialog and on a failed PDF; without a question set it goes on without a PDF.
QCoro::Task<bool> CommercialClientReviewController::confirmPdfBeforeSubmit() {
    if (m_pdfCurrent) {
        co_return true;
    }
    QPointer<CommercialClientReviewController> self(this);
    // The local copy keeps the callable, and what it captured, alive while its coroutine waits,
    // even if the controller is destroyed.
    const PdfQuestion question = m_pdfQuestion;
    ClientReviewPdfChoice choice = ClientReviewPdfChoice::submitWithoutPdf;
    if (question) {
        choice = co_await question();
    }
    if (!self || !self->m_open) {
        co_return false;
    }
    switch (choice) {
    case ClientReviewPdfChoice::submitWithoutPdf:
        co_return true;
    case ClientReviewPdfChoice::cancel:
        co_return false;
    case ClientReviewPdfChoice::downloadPdf:
        break;
    }
    try {
        const bool written = co_await self->downloadPdf();
        co_return written&& self && self->m_open;
    } catch (...) {
        const QString message = commercialErrorText(std::current_exception());
        if (self && self->m_open) {
            emit self->pdfFailed(message);
        }
        co_return false;
    }
}

QCoro::Task<void> CommercialClientReviewController::submitReview() {
    if (!m_view || m_submitting) {
        co_return;
    }
    QPointer<CommercialClientReviewController> self(this);
    const bool goOn = co_await confirmPdfBeforeSubmit();
    // The submitting flag is not yet set while the question is open, so a second call can get this
    // far too; testing it again lets only one of them send.
    if (!goOn || !self || !self->m_open || self->m_submitting) {
        co_return;
    }
    self->m_submitting = true;
    emit self->changed();
    const QString respondedAt = Clock::instance().nowUtc().toUtcIsoString();
    // Must come before the statement is copied and dumped, as it writes into the lines the loaded
    // statement shares with the view.
    applyClientReviewAnswers(self->m_view->allLines(), respondedAt, self->m_reviewerName, self->m_signature);
    const QString projectId = self->m_projectId;
    const QString token = self->m_token.value_or(QString());
    // The whole loaded statement goes back, not just the narrowed view. The revision is cleared on
    // this copy, so the loaded statement keeps its own.
    CommercialStatement sent = self->m_loaded ? *self->m_loaded : *self->m_view;
    sent.readRevision.reset();
    const QString document = json::dump(sent.toJson());
    try {
        co_await saveCommercialReviewResponse(projectId, token, document);
        if (!self || !self->m_open) {
            co_return;
        }
        self->m_submitted = true;
        self->m_submitting = false;
        emit self->changed();
    } catch (...) {
        if (!self || !self->m_open) {
            co_return;
        }
        self->m_errorText = currentErrorText();
        self->m_submitting = false;
        emit self->changed();
    }
}

} // namespace corvane::commercial

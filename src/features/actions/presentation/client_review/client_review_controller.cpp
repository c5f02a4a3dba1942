/*
 * Runs a review link from loading to submission, in coroutines that may outlive the controller. A
 * load fills the project, branding, records and per-record answers together; edits then change
 * those answers and mark a saved PDF as out of date. Submitting checks the two names, offers a PDF
 * when none is current, sends the rows and reports the outcome through signals. After a wait,
 * member state is touched only once a QPointer shows the controller still exists, so what is
 * needed regardless is copied beforehand.
 */
#include "features/actions/presentation/client_review/client_review_controller.h"

#include "core/time/clock.h"
#include "features/actions/data/review/review_links.h"
#include "features/actions/data/review/review_state_error.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/domain/snag_numbers.h"
#include "features/actions/presentation/pdf/action_register_pdf.h"
#include "features/programme/title_defaults/programme_defaults_storage.h"

#include <QDebug>
#include <QPointer>

#include <exception>

namespace corvane::actions {

namespace {

// In milliseconds, so 4000 keeps a message up for four seconds.
constexpr int kReviewMessageMilliseconds = 4000;

// Rethrows the stored exception to read its text, so `failure` must not be null. Anything not
// derived from std::exception gives an empty string.
QString reviewFailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return {};
}

// Settings that are no object, or that fail to parse, give default branding, so bad settings alone
// do not fail the load.
programme::ProgrammeTitleDefaults reviewBrandingFrom(const Json& settings) {
    if (!settings.is_object()) {
        return {};
    }
    try {
        return programme::ProgrammeTitleDefaults::fromJson(settings);
    } catch (const std::exception&) {
        return {};
    }
}

// The workspace's stored defaults when they are a JSON object; none on any failure, as the
// payload's branding then stays.
QCoro::Task<std::optional<programme::ProgrammeTitleDefaults>> storedReviewBranding(backend::SupabaseClient* client,
                                                                                    std::optional<QString> workspaceId) {
    if (!client) {
        co_return std::nullopt;
    }
    try {
        QCoro::Task<std::optional<QString>> reading = programme::loadProgrammeDefaultsJson(client, workspaceId);
        const std::optional<QString> text = co_await std::move(reading);
        // Missing and blank text both mean that nothing is stored, and neither reaches the parser.
        if (!text || text->trimmed().isEmpty()) {
            co_return std::nullopt;
        }
        const Json decoded = json::tryParse(text->toUtf8());
        if (decoded.is_discarded() || !decoded.is_object()) {
            co_return std::nullopt;
        }
        const programme::ProgrammeTitleDefaults stored = programme::ProgrammeTitleDefaults::fromJson(decoded);
        co_return stored;
    } catch (...) {
    }
    co_return std::nullopt;
}

} // namespace

ProjectActionsClientReviewController::ProjectActionsClientReviewController(ClientReviewLink link, ClientReviewServices services,
                                                                           QObject* parent)
    : QObject(parent), m_link(std::move(link)), m_services(std::move(services)) {
    // `now` is the one service given a fallback, as downloadPdf() calls it without a check. The
    // dialog, save and register callbacks may stay empty and are tested before each use.
    if (!m_services.now) {
        m_services.now = [] { return Clock::instance().now(); };
    }
}

// Drops what belongs to the loaded records. The responder, the signatory and the submitted flag
// are kept, so a reload does not erase the names already typed.
void ProjectActionsClientReviewController::clearReviewState() {
    m_answers.clear();
    m_comments.clear();
    m_completionPhotos.clear();
    m_tradeFilter = kAllTradesFilter;
}

QCoro::Task<void> ProjectActionsClientReviewController::loadReview() {
    const QPointer<ProjectActionsClientReviewController> self(this);
    // Each load takes the next number. If load 1 is still waiting when load 2 starts, m_loadCount
    // is 2, so load 1 finds 1 != 2 when it resumes and stops without changing anything.
    const int load = ++m_loadCount;
    // The link, client and fetch are copied before the first wait, because the controller may be
    // gone when the coroutine resumes.
    const ClientReviewLink link = m_link;
    backend::SupabaseClient* client = m_services.client;
    const ReviewMediaFetch fetch = m_services.fetch;
    // Tests `self` first, since the count can't be read from a deleted controller. To be called
    // after each wait and before any member is used.
    const auto current = [&] { return self && self->m_loadCount == load; };
    std::exception_ptr failure;
    try {
        if (!client) {
            throw ReviewStateError(QStringLiteral("This action review link could not be opened."));
        }
        QCoro::Task<Json> loadingPayload = loadProjectActionReviewPayload(*client, link.projectId, link.token.value_or(QString()), fetch);
        const Json payload = co_await std::move(loadingPayload);
        if (!current()) {
            co_return;
        }
        const Json& projectJson = json::member(payload, "project");
        if (!projectJson.is_object()) {
            // Caught at the end of this function like any other failure, so it also becomes the
            // page's error text.
            throw ReviewStateError(QStringLiteral("This action review link is not available."));
        }
        const projects::Project project = projects::Project::fromJson(projectJson);
        programme::ProgrammeTitleDefaults branding = reviewBrandingFrom(json::member(payload, "settings"));
        // Stored defaults are read only when the payload's branding has no company logo. When
        // found they replace the whole branding, not just the logo.
        if (!branding.hasCompanyLogo()) {
            QCoro::Task<std::optional<programme::ProgrammeTitleDefaults>> completing = storedReviewBranding(client, project.workspaceId);
            const std::optional<programme::ProgrammeTitleDefaults> stored = co_await std::move(completing);
            if (!current()) {
                co_return;
            }
            if (stored) {
                branding = *stored;
            }
        }
        QList<ProjectActionItem> records;
        const Json& actions = json::member(payload, "actions");
        if (actions.is_array()) {
            for (const Json& element : actions) {
                // Entries that are no object are skipped. An object that fails to parse throws and
                // fails the whole load.
                if (element.is_object()) {
                    records.append(ProjectActionItem::fromJson(element));
                }
            }
        }
        const ClientReviewKind reviewKind = clientReviewKind(link.reviewType);
        // No member is assigned before this point, and no wait follows it. A load that fails while
        // reading or parsing therefore leaves the earlier records and answers as they were, and
        // the page never sees half of a new load.
        m_project = project;
        m_branding = branding;
        m_allRecords = records;
        m_inScope = clientReviewRecordsInScope(records, reviewKind, link.snagListKey);
        m_loading = false;
        m_pdfCurrent = false;
        // Must come before the loop, which fills the same maps again from the new records.
        clearReviewState();
        for (const ProjectActionItem& record : m_inScope) {
            // A trade review starts from the snag's completion comment, other kinds from the
            // client's comment. A missing one is stored as empty text, so every record in scope
            // has an entry after a load.
            m_comments.insert(record.id, isTradeSnagReview(reviewKind) ? snagCompletionComment(record).value_or(QString())
                                                                       : record.clientComment.value_or(QString()));
            m_answers.insert(record.id, clientReviewStatusFor(record.clientStatus, reviewKind));
            if (isTradeSnagReview(reviewKind)) {
                m_completionPhotos.insert(record.id, snagCompletionPhotos(record));
            }
        }
        emit changed();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure of a replaced load is dropped as well, so it can't put an error over the newer
    // load's result.
    if (!current()) {
        co_return;
    }
    // The page shows a friendly text; the log keeps what went wrong (never the link's token).
    qWarning().noquote() << "action review link could not be opened:" << reviewFailureText(failure);
    m_error = friendlyActionReviewError(reviewFailureText(failure));
    m_loading = false;
    emit changed();
}

void ProjectActionsClientReviewController::markPdfStale() {
    // Signals only on the change from current to stale. Typing ten letters after a save emits
    // changed() once, and without a current PDF not at all.
    if (m_pdfCurrent) {
        m_pdfCurrent = false;
        emit changed();
    }
}

void ProjectActionsClientReviewController::setResponder(const QString& text) {
    m_responder = text;
    markPdfStale();
}

void ProjectActionsClientReviewController::setSignatory(const QString& text) {
    m_signatory = text;
    markPdfStale();
}

void ProjectActionsClientReviewController::setAnswer(const QString& recordId, const QString& status) {
    m_answers.insert(recordId, status);
    markPdfStale();
}

void ProjectActionsClientReviewController::setComment(const QString& recordId, const QString& text) {
    m_comments.insert(recordId, text);
    markPdfStale();
}

Json ProjectActionsClientReviewController::clientAnswerRows() const {
    Json rows = Json::array();
    for (const ProjectActionItem& record : m_inScope) {
        const QString answer = m_answers.value(record.id);
        // An id without an answer reads as empty and is sent as "Pending". An empty answer with
        // the comment "  ok " gives the status "Pending" and the comment "ok".
        rows.push_back(Json{{"id", record.id.toStdString()},
                            {"client_status", (answer.isEmpty() ? QStringLiteral("Pending") : answer).toStdString()},
                            {"client_comment", m_comments.value(record.id).trimmed().toStdString()}});
    }
    return rows;
}

QList<ProjectActionItem> ProjectActionsClientReviewController::pdfRecords(const DateTime& now) const {
    if (isTradeSnagReview(kind())) {
        return tradeUpdatedRecordsAt(now, false);
    }
    QList<ProjectActionItem> records;
    for (const ProjectActionItem& record : m_inScope) {
        ProjectActionItemChanges changes;
        // Without an entry the record keeps its stored status, whereas an entry that is empty
        // still replaces it.
        const QString answer = m_answers.contains(record.id) ? m_answers.value(record.id) : record.clientStatus;
        changes.clientStatus = answer;
        if (m_comments.contains(record.id)) {
            changes.clientComment = m_comments.value(record.id).trimmed();
        }
        changes.clientResponder = m_responder.trimmed();
        changes.clientSignature = m_signatory.trimmed();
        const QString lowered = answer.trimmed().toLower();
        // The response time is filled in only after a successful submission, for an answer other
        // than pending, and never over a stored time. " Pending " is trimmed and lowered to
        // "pending", so it gets none.
        if (m_submitted && !lowered.isEmpty() && lowered != u"pending" && !record.clientRespondedAt) {
            changes.clientRespondedAt = std::optional<DateTime>(now);
        }
        records.append(record.copyWith(changes));
    }
    return records;
}

QCoro::Task<void> ProjectActionsClientReviewController::downloadPdf() {
    if (!m_project) {
        co_return;
    }
    // The remaining steps work from these copies, which lets the save and the register entry
    // finish after the controller has gone.
    const QPointer<ProjectActionsClientReviewController> self(this);
    const ClientReviewServices services = m_services;
    const projects::Project project = *m_project;
    const QString title = clientReviewPdfTitle(kind());
    const QList<ProjectActionItem> records = pdfRecords(services.now());
    // Taken from all loaded records, not just those in scope.
    const QList<ProjectActionItem> drawings = snagSelectableDrawingItems(m_allRecords);
    // Named before the build: the controller can go while it runs.
    const QString fileName = clientReviewPdfFileName(project.projectName, clientReviewKind(m_link.reviewType));
    QCoro::Task<QByteArray> building = buildActionRegisterPdf(m_branding, drawings, records, project, title, true);
    const QByteArray bytes = co_await std::move(building);
    if (services.savePdf) {
        QCoro::Task<void> saving = services.savePdf(bytes, fileName);
        co_await std::move(saving);
    }
    // Reached only when the build and any save did not throw, so a failure there leaves the flag
    // unset.
    if (self) {
        self->m_pdfCurrent = true;
        emit self->changed();
    }
    issued_documents::PdfReportExport issue;
    issue.bytes = bytes;
    issue.fileName = fileName;
    issue.issuedTo = project.clientName;
    issue.projectId = project.id;
    // Uses the local calendar date, with two digits each for day and month.
    issue.reference = title + QStringLiteral(" - ") + services.now().toLocal().toQDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    issue.reportType = title;
    issue.title = title;
    issue.workspaceId = project.workspaceId;
    if (services.recordPdf) {
        QCoro::Task<void> recording = services.recordPdf(issue);
        co_await std::move(recording);
    }
}

// Gives true when the submission may go on: a PDF is already current, the reviewer declined one,
// or it was saved just now.
QCoro::Task<bool> ProjectActionsClientReviewController::confirmPdfBeforeSubmit() {
    if (m_pdfCurrent) {
        co_return true;
    }
    const QPointer<ProjectActionsClientReviewController> self(this);
    // Cancel is the starting value, so without a dialog to ask, a submission lacking a current PDF
    // does not go on.
    ClientSubmitPdfChoice choice = ClientSubmitPdfChoice::Cancel;
    if (m_services.askPdfChoice) {
        QCoro::Task<ClientSubmitPdfChoice> asking = m_services.askPdfChoice();
        choice = co_await std::move(asking);
    }
    if (!self || choice == ClientSubmitPdfChoice::Cancel) {
        co_return false;
    }
    if (choice == ClientSubmitPdfChoice::SubmitWithoutPdf) {
        co_return true;
    }
    std::optional<QString> failed;
    try {
        QCoro::Task<void> downloading = downloadPdf();
        co_await std::move(downloading);
    } catch (const std::exception& error) {
        failed = QString::fromUtf8(error.what());
    }
    // The controller is checked before the failure is reported, as the message is emitted from it.
    if (!self) {
        co_return false;
    }
    if (failed) {
        emit message(QStringLiteral("The PDF could not be saved, so nothing was submitted. ") + *failed, kReviewMessageMilliseconds);
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> ProjectActionsClientReviewController::submitReview() {
    if (m_submitting || !m_project) {
        co_return;
    }
    if (isTradeSnagReview(kind())) {
        QCoro::Task<void> trading = submitTradeSnagReview();
        co_await std::move(trading);
        co_return;
    }
    const QPointer<ProjectActionsClientReviewController> self(this);
    QCoro::Task<bool> starting = startSubmission(QStringLiteral("Please add the client organisation and client signatory name."));
    const bool goOn = co_await std::move(starting);
    if (!goOn) {
        co_return;
    }
    // Built after the names check and the PDF dialog, so it carries the answers and names as they
    // stand once those waits are over.
    ReviewSubmission submission = signedSubmission();
    submission.updates = clientAnswerRows();
    QCoro::Task<std::optional<QString>> sending = sendSubmission(m_services.client, std::move(submission), &submitProjectActionReview,
                                                                 QStringLiteral("The client responses could not be submitted."));
    const std::optional<QString> failed = co_await std::move(sending);
    if (!self) {
        co_return;
    }
    finishSubmission(failed, QStringLiteral("Responses submitted to Corvane."), false);
}

QCoro::Task<bool> ProjectActionsClientReviewController::startSubmission(QString missingNames) {
    // Names made only of spaces count as missing, matching the trimmed values that
    // signedSubmission() sends.
    if (m_responder.trimmed().isEmpty() || m_signatory.trimmed().isEmpty()) {
        emit message(missingNames, kReviewMessageMilliseconds);
        co_return false;
    }
    const QPointer<ProjectActionsClientReviewController> self(this);
    QCoro::Task<bool> confirming = confirmPdfBeforeSubmit();
    const bool goOn = co_await std::move(confirming);
    // m_submitting is tested again because it is set only after the dialog. Two presses can both
    // be waiting there; the first to go on sets the flag and the other ends here.
    if (!self || !goOn || m_submitting) {
        co_return false;
    }
    m_submitting = true;
    emit changed();
    co_return true;
}

// Static and given everything by value or pointer, so it reads no controller state while the
// request runs.
QCoro::Task<std::optional<QString>> ProjectActionsClientReviewController::sendSubmission(backend::SupabaseClient* client,
                                                                                          ReviewSubmission submission,
                                                                                          ReviewSender send, QString unavailable) {
    std::optional<QString> failed;
    try {
        if (!client) {
            // Thrown inside the try, so a missing client comes back as failure text just like a
            // failed request.
            throw ReviewStateError(unavailable);
        }
        QCoro::Task<void> submitting = send(*client, std::move(submission));
        co_await std::move(submitting);
    } catch (const std::exception& error) {
        failed = QString::fromUtf8(error.what());
    }
    co_return failed;
}

void ProjectActionsClientReviewController::finishSubmission(const std::optional<QString>& failed, const QString& done,
                                                            bool recordsChange) {
    // Cleared on success and failure alike, so a failed submission can be tried again. m_submitted
    // is set only on success, and a later failure does not take it back.
    m_submitting = false;
    if (!failed) {
        m_submitted = true;
    }
    emit changed();
    if (recordsChange) {
        emit recordsChanged();
    }
    emit message(failed ? QStringLiteral("Submit failed: ") + *failed : done, failed ? 0 : kReviewMessageMilliseconds);
}

// Leaves `updates` for the caller to fill. A link without a token sends an empty one.
ReviewSubmission ProjectActionsClientReviewController::signedSubmission() const {
    ReviewSubmission submission;
    submission.projectId = m_link.projectId;
    submission.responder = m_responder.trimmed();
    submission.signature = m_signatory.trimmed();
    submission.token = m_link.token.value_or(QString());
    return submission;
}

} // namespace corvane::actions

#pragma once

#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace corvane::commercial {

// The answer to "Download PDF before submitting?".
enum class ClientReviewPdfChoice { downloadPdf, submitWithoutPdf, cancel };

// The state of the client review page of one review link, without its window: the statement the
// link opens, the reviewer's name and signature, and the flags of loading, submitting, submitted
// and a PDF copy matching what is on screen. Every change emits changed().
//
// close() (or destruction) ends the page's life: results that arrive later change nothing. The
// coroutines hold the controller through a guard and stop once it is gone or closed.
class CommercialClientReviewController : public QObject {
    Q_OBJECT

public:
    // Asks the PDF question; the page shows a dialog, tests answer directly. Dismissing counts as
    // cancel.
    using PdfQuestion = std::function<QCoro::Task<ClientReviewPdfChoice>()>;

    CommercialClientReviewController(QString projectId, std::optional<QString> token,
                                     std::optional<QString> financialStatementId, QObject* parent = nullptr);
    ~CommercialClientReviewController() override;

    void setPdfQuestion(PdfQuestion question) { m_pdfQuestion = std::move(question); }

    const QString& projectId() const { return m_projectId; }
    const std::optional<QString>& financialStatementId() const { return m_financialStatementId; }
    bool isOpen() const { return m_open; }
    bool isLoading() const { return m_loading; }
    bool isSubmitting() const { return m_submitting; }
    bool isSubmitted() const { return m_submitted; }
    bool isPdfCurrent() const { return m_pdfCurrent; }
    const std::optional<QString>& errorText() const { return m_errorText; }
    const std::optional<projects::Project>& project() const { return m_project; }
    const std::optional<CommercialStatement>& loadedStatement() const { return m_loaded; }
    // The loaded statement narrowed to the link's named statement; its lines are the loaded
    // statement's own.
    const std::optional<CommercialStatement>& statementView() const { return m_view; }
    const QString& reviewerName() const { return m_reviewerName; }
    const QString& signature() const { return m_signature; }

    // The loaded project, else the stand-by project of the link's id.
    projects::Project headerProject() const;
    // The view's own defaults, else the built-in ones.
    programme::ProgrammeTitleDefaults titleDefaults() const;
    // The view's totals; none before a view is loaded.
    std::optional<CommercialTotals> totals() const;
    // The view's provisional sums the client can review, and its variations, in document order.
    CommercialLines reviewableProvisionalSums() const;
    CommercialLines variations() const;

    // Reads the link once; a failure is kept as the error text and the page shows it.
    QCoro::Task<void> loadReview();
    // The reviewer texts as typed; each change makes the PDF copy stale.
    void setReviewerName(const QString& name);
    void setSignature(const QString& signature);
    void markPdfStale();
    // The client answered a line: the response chosen (empty: "Pending"), or the comment as
    // typed. Clears submitted and the PDF copy.
    void answerResponse(const std::shared_ptr<CommercialLine>& line, const QString& option);
    void answerComment(const std::shared_ptr<CommercialLine>& line, const QString& comment);

    // Saves the view's PDF copy through the save dialog and enters it in the register of issued
    // documents; true when a file was written. A cancelled dialog records nothing. Throws what
    // building, writing or recording throws.
    QCoro::Task<bool> downloadPdf();
    // Asks the PDF question unless the copy is current, then writes the answers into the lines
    // and sends the whole loaded statement through the link. A failure is kept as the error
    // text. Ignored while submitting or before a view is loaded.
    QCoro::Task<void> submitReview();

    // The page has closed: nothing changes any more.
    void close();

signals:
    void changed();
    // A PDF copy asked for before submitting could not be saved.
    void pdfFailed(QString message);

private:
    QCoro::Task<bool> confirmPdfBeforeSubmit();
    void lineChanged();

    QString m_projectId;
    std::optional<QString> m_token;
    std::optional<QString> m_financialStatementId;
    PdfQuestion m_pdfQuestion;
    bool m_open = true;
    bool m_loadStarted = false;
    bool m_loading = true;
    bool m_submitting = false;
    bool m_submitted = false;
    bool m_pdfCurrent = false;
    std::optional<QString> m_errorText;
    std::optional<projects::Project> m_project;
    std::optional<CommercialStatement> m_loaded;
    std::optional<CommercialStatement> m_view;
    QString m_reviewerName;
    QString m_signature;
};

// The error's text without its first "Bad state: " and then its first "Exception: ".
QString friendlyReviewError(const QString& error);

} // namespace corvane::commercial

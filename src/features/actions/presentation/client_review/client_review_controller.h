#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/data/review/review_links.h"
#include "features/actions/data/review/review_media.h"
#include "features/actions/domain/project_action_item.h"
#include "features/actions/presentation/client_review/client_review_rules.h"
#include "features/actions/presentation/client_review/trade_review_rules.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::actions {

// The four values a review link carries.
struct ClientReviewLink {
    QString projectId;
    std::optional<QString> token;
    std::optional<QString> reviewType;
    std::optional<QString> snagListKey;

    bool operator==(const ClientReviewLink&) const = default;
};

// The reviewer's choice before a submission whose answers have no saved PDF yet.
enum class ClientSubmitPdfChoice { DownloadPdf, SubmitWithoutPdf, Cancel };

// What the review reaches outside itself. The page gives the real ones; tests their own.
struct ClientReviewServices {
    backend::SupabaseClient* client = nullptr;
    // Review photos; none: fetched over HTTP.
    ReviewMediaFetch fetch;
    // Saves the PDF where the reviewer chooses (a cancelled save counts as saved).
    std::function<QCoro::Task<void>(QByteArray bytes, QString fileName)> savePdf;
    // Enters the PDF in the project's register on this device.
    std::function<QCoro::Task<void>(issued_documents::PdfReportExport issue)> recordPdf;
    // Asks whether to save a PDF before submitting; dismissing it is Cancel.
    std::function<QCoro::Task<ClientSubmitPdfChoice>()> askPdfChoice;
    // The clock's present time.
    std::function<DateTime()> now;
};

// The state of a client review page, driven by the page and by tests without a window: the load
// of a link's records in scope, the reviewer's answers, the PDF of them and the submission.
class ProjectActionsClientReviewController : public QObject {
    Q_OBJECT

public:
    ProjectActionsClientReviewController(ClientReviewLink link, ClientReviewServices services, QObject* parent = nullptr);

    const ClientReviewLink& link() const { return m_link; }
    ClientReviewKind kind() const { return clientReviewKind(m_link.reviewType); }
    // Loads the link; never throws (a failure becomes errorMessage()). A load that a later one
    // replaced changes nothing when it ends.
    QCoro::Task<void> loadReview();

    bool loading() const { return m_loading; }
    bool submitting() const { return m_submitting; }
    bool submitted() const { return m_submitted; }
    bool pdfCurrent() const { return m_pdfCurrent; }
    const std::optional<QString>& errorMessage() const { return m_error; }
    const std::optional<projects::Project>& project() const { return m_project; }
    const programme::ProgrammeTitleDefaults& branding() const { return m_branding; }
    const QList<ProjectActionItem>& recordsInScope() const { return m_inScope; }
    const QList<ProjectActionItem>& allRecords() const { return m_allRecords; }

    QString responder() const { return m_responder; }
    QString signatory() const { return m_signatory; }
    QString answer(const QString& recordId) const { return m_answers.value(recordId); }
    QString comment(const QString& recordId) const { return m_comments.value(recordId); }
    // Each edit makes a saved PDF out of date.
    void setResponder(const QString& text);
    void setSignatory(const QString& text);
    void setAnswer(const QString& recordId, const QString& status);
    void setComment(const QString& recordId, const QString& text);

    // {"id", "client_status", "client_comment"} for every record in scope, in scope order.
    Json clientAnswerRows() const;
    // The records in scope with the current answers, as the PDF prints them.
    QList<ProjectActionItem> pdfRecords(const DateTime& now) const;
    // Builds, saves and registers the PDF of the current answers; the register entry is made even
    // when the page has gone meanwhile. Build, save and register failures reach the caller.
    QCoro::Task<void> downloadPdf();
    // The submit button's action.
    QCoro::Task<void> submitReview();

    // Trade reviews (trade_review_controller.cpp): each snag's working completion photos (the
    // stored ones until the reviewer adds or removes one; every change makes the PDF stale) and
    // the trade whose cards are shown.
    QStringList completionPhotos(const QString& recordId) const;
    void appendCompletionPhotos(const QString& recordId, const QStringList& photos);
    void removeCompletionPhoto(const QString& recordId, qsizetype index);
    QString tradeFilter() const { return m_tradeFilter; }
    void setTradeFilter(const QString& trade);

signals:
    void changed();
    // A passing message for the reviewer, shown for `milliseconds` (0: the usual time).
    void message(const QString& text, int milliseconds);
    // The cards show other records, photos or trades and are built again.
    void recordsChanged();

private:
    void markPdfStale();
    void clearReviewState();
    QCoro::Task<bool> confirmPdfBeforeSubmit();
    QCoro::Task<void> submitTradeSnagReview();
    // A submission's steps, for the client's answers and the trade's update alike. It starts with
    // the names it is signed with (else `missingNames` is said) and the offer of a PDF; false when
    // it does not go on, else the page is submitting. It is sent through `send` (the failure's
    // text; none when it went through) and ends with the outcome said (`done` when it went
    // through); `recordsChange` when the cards are built again.
    using ReviewSender = QCoro::Task<void> (*)(backend::SupabaseClient&, ReviewSubmission);
    QCoro::Task<bool> startSubmission(QString missingNames);
    static QCoro::Task<std::optional<QString>> sendSubmission(backend::SupabaseClient* client, ReviewSubmission submission,
                                                              ReviewSender send, QString unavailable);
    void finishSubmission(const std::optional<QString>& failed, const QString& done, bool recordsChange);
    // The link and the names typed on the page, which every submission carries.
    ReviewSubmission signedSubmission() const;
    QList<ProjectActionItem> tradeUpdatedRecordsAt(const DateTime& time, bool addJournal) const;

    ClientReviewLink m_link;
    ClientReviewServices m_services;
    int m_loadCount = 0;
    bool m_loading = true;
    bool m_submitting = false;
    bool m_submitted = false;
    bool m_pdfCurrent = false;
    std::optional<QString> m_error;
    std::optional<projects::Project> m_project;
    programme::ProgrammeTitleDefaults m_branding;
    QList<ProjectActionItem> m_inScope;
    QList<ProjectActionItem> m_allRecords;
    QString m_responder;
    QString m_signatory;
    QHash<QString, QString> m_answers;
    QHash<QString, QString> m_comments;
    QHash<QString, QStringList> m_completionPhotos;
    QString m_tradeFilter = kAllTradesFilter;
};

} // namespace corvane::actions

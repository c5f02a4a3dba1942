// The trade contractor's side of the review controller: working completion photos, the trade
// filter and the trade update.
#include "features/actions/presentation/client_review/client_review_controller.h"

#include "features/actions/data/review/review_links.h"
#include "features/actions/domain/snag_meta.h"

#include <QPointer>

namespace corvane::actions {

namespace {
constexpr int kTradeReviewMessageMilliseconds = 4000;
} // namespace

QStringList ProjectActionsClientReviewController::completionPhotos(const QString& recordId) const {
    if (const auto held = m_completionPhotos.constFind(recordId); held != m_completionPhotos.constEnd()) {
        return *held;
    }
    const auto record = std::find_if(m_inScope.cbegin(), m_inScope.cend(), [&](const ProjectActionItem& item) { return item.id == recordId; });
    return record == m_inScope.cend() ? QStringList() : snagCompletionPhotos(*record);
}

void ProjectActionsClientReviewController::appendCompletionPhotos(const QString& recordId, const QStringList& photos) {
    if (photos.isEmpty()) {
        return;
    }
    m_completionPhotos.insert(recordId, completionPhotos(recordId) + photos);
    m_pdfCurrent = false;
    emit changed();
    emit recordsChanged();
}

void ProjectActionsClientReviewController::removeCompletionPhoto(const QString& recordId, qsizetype index) {
    m_completionPhotos.insert(recordId, withoutTradeCompletionPhoto(completionPhotos(recordId), index));
    m_pdfCurrent = false;
    emit changed();
    emit recordsChanged();
}

void ProjectActionsClientReviewController::setTradeFilter(const QString& trade) {
    if (trade == m_tradeFilter) {
        return;
    }
    m_tradeFilter = trade;
    emit recordsChanged();
}

QList<ProjectActionItem> ProjectActionsClientReviewController::tradeUpdatedRecordsAt(const DateTime& time, bool addJournal) const {
    QHash<QString, TradeCompletionInput> inputs;
    for (const ProjectActionItem& record : m_inScope) {
        TradeCompletionInput input;
        if (m_comments.contains(record.id)) {
            input.comment = m_comments.value(record.id);
        }
        if (m_completionPhotos.contains(record.id)) {
            input.photos = m_completionPhotos.value(record.id);
        }
        inputs.insert(record.id, input);
    }
    return tradeUpdatedRecords(m_inScope, inputs, time, m_responder, m_signatory, addJournal);
}

QCoro::Task<void> ProjectActionsClientReviewController::submitTradeSnagReview() {
    if (m_submitting || !m_project) {
        co_return;
    }
    if (m_responder.trimmed().isEmpty() || m_signatory.trimmed().isEmpty()) {
        emit message(QStringLiteral("Please add the trade/company and the person completing the update."), kTradeReviewMessageMilliseconds);
        co_return;
    }
    const QPointer<ProjectActionsClientReviewController> self(this);
    QCoro::Task<bool> confirming = confirmPdfBeforeSubmit();
    const bool goOn = co_await std::move(confirming);
    if (!self || !goOn || m_submitting) {
        co_return;
    }
    m_submitting = true;
    emit changed();
    // One time for every snag of the update.
    const DateTime time = m_services.now();
    const QList<ProjectActionItem> updated = tradeUpdatedRecordsAt(time, true);
    ReviewSubmission submission = signedSubmission();
    submission.updates = tradeUpdateRows(m_inScope, updated, time);
    std::optional<QString> failed;
    try {
        if (!m_services.client) {
            throw ReviewStateError(QStringLiteral("The trade update could not be submitted."));
        }
        QCoro::Task<void> submitting = submitProjectTradeSnagReview(*m_services.client, submission);
        co_await std::move(submitting);
    } catch (const std::exception& error) {
        failed = QString::fromUtf8(error.what());
    }
    if (!self) {
        co_return;
    }
    m_submitting = false;
    if (!failed) {
        m_inScope = updated;
        m_submitted = true;
    }
    emit changed();
    if (!failed) {
        emit recordsChanged();
    }
    emit message(failed ? QStringLiteral("Submit failed: ") + *failed : QStringLiteral("Trade update submitted to Corvane."),
                 failed ? 0 : kTradeReviewMessageMilliseconds);
}

} // namespace corvane::actions

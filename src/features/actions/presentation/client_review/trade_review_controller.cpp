// The trade contractor's side of the review controller: working completion photos, the trade
// filter and the trade update.
#include "features/actions/presentation/client_review/client_review_controller.h"

#include "features/actions/data/review/review_links.h"
#include "features/actions/domain/snag_meta.h"

#include <QPointer>

namespace corvane::actions {

// A list held in m_completionPhotos wins even when it is empty, so a snag whose last photo was
// removed does not fall back to its stored photos. Without one, the stored photos of the record in
// scope are read; an id that is not in scope gives an empty list.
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
    // The first edit of a snag starts from its stored photos: two stored and one new hold three
    // here, and later calls build on those.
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

// The filter only narrows what is shown. tradeUpdatedRecordsAt goes over all of m_inScope, so
// m_pdfCurrent is left alone here.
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
        // An absent value means "not edited" and an empty list means "all removed";
        // tradeUpdatedRecords treats the two differently, hence the contains() test.
        if (m_completionPhotos.contains(record.id)) {
            input.photos = m_completionPhotos.value(record.id);
        }
        inputs.insert(record.id, input);
    }
    return tradeUpdatedRecords(m_inScope, inputs, time, m_responder, m_signatory, addJournal);
}

QCoro::Task<void> ProjectActionsClientReviewController::submitTradeSnagReview() {
    const QPointer<ProjectActionsClientReviewController> self(this);
    QCoro::Task<bool> starting = startSubmission(QStringLiteral("Please add the trade/company and the person completing the update."));
    const bool goOn = co_await std::move(starting);
    if (!goOn) {
        co_return;
    }
    // One time for every snag of the update.
    const DateTime time = m_services.now();
    const QList<ProjectActionItem> updated = tradeUpdatedRecordsAt(time, true);
    ReviewSubmission submission = signedSubmission();
    submission.updates = tradeUpdateRows(updated);
    QCoro::Task<std::optional<QString>> sending = sendSubmission(m_services.client, std::move(submission), &submitProjectTradeSnagReview,
                                                                 QStringLiteral("The trade update could not be submitted."));
    const std::optional<QString> failed = co_await std::move(sending);
    // The controller can be destroyed while the request runs, so no member may be touched before
    // this check.
    if (!self) {
        co_return;
    }
    if (!failed) {
        // Taken over only once sent: after a failure m_inScope still holds the records without
        // this update's trade entries, and a retry builds them afresh instead of adding to them.
        m_inScope = updated;
    }
    finishSubmission(failed, QStringLiteral("Trade update submitted to Corvane."), !failed);
}

} // namespace corvane::actions

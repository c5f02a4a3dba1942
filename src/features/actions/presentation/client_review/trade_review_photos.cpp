#include "features/actions/presentation/client_review/trade_review_photos.h"

#include "core/input/photos/site_photo_picker.h"
#include "features/actions/presentation/client_review/client_review_controller.h"

namespace corvane::actions {

QCoro::Task<void> pickTradeCompletionPhotos(QPointer<QWidget> context, QPointer<ProjectActionsClientReviewController> controller,
                                            QString recordId) {
    if (!context || !controller) {
        co_return;
    }
    QCoro::Task<QStringList> picking = pickSitePhotoDataUrls(context.data(), true);
    const QStringList photos = co_await std::move(picking);
    // Appended to the list held now: the page may have been rebuilt during the pick.
    if (controller && !photos.isEmpty()) {
        controller->appendCompletionPhotos(recordId, photos);
    }
}

} // namespace corvane::actions

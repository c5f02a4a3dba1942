#pragma once

#include "core/pdf/pdf_preview_host.h"

#include <QPointer>
#include <QWidget>

namespace corvane {

// Shows review pages as dialogs covering `window`, one per document.
class PdfReviewDialogHost final : public PdfPreviewHost {
public:
    explicit PdfReviewDialogHost(QWidget* window);
    bool isMounted() const override;
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override;

private:
    QPointer<QWidget> m_window;
};

} // namespace corvane

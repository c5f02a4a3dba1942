#pragma once

#include "features/commercial/presentation/client_review/commercial_client_review_controller.h"

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::commercial {

// "Download PDF before submitting?" over `context`, named "clientReviewPdfQuestion", with the
// buttons "clientReviewPdfCancel", "clientReviewPdfSkip" and "clientReviewPdfDownload". Closing
// it answers cancel.
QCoro::Task<ClientReviewPdfChoice> askClientReviewPdfQuestion(QWidget* context);

} // namespace corvane::commercial

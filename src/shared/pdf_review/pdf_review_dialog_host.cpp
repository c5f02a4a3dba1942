/*
 * Runs one review as an asynchronous dialog and hands back its outcome. The page reports through
 * closeRequested, the handler stores the answer and accepts the dialog, and the finished signal
 * resumes the coroutine, which returns the stored value.
 */
#include "shared/pdf_review/pdf_review_dialog_host.h"

#include "shared/pdf_review/pdf_review_page.h"

#include <QDialog>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace corvane {

PdfReviewDialogHost::PdfReviewDialogHost(QWidget* window) : m_window(window) {}

bool PdfReviewDialogHost::isMounted() const {
    return m_window && m_window->isVisible();
}

QCoro::Task<std::optional<bool>> PdfReviewDialogHost::showReview(PdfReviewRequest request) {
    if (!isMounted()) {
        co_return std::nullopt;
    }
    QPointer<QDialog> dialog = new QDialog(m_window);
    dialog->setObjectName(QStringLiteral("pdfReviewDialog"));
    dialog->setWindowTitle(QStringLiteral("PDF Preview"));
    auto* page = new PdfReviewPage(request.bytes, request.format, request.onPrint, request.onSave, dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    // Stays empty, and so yields nullopt, if the dialog ends without the page's signal. It is
    // written before accept(), which emits finished.
    auto result = std::make_shared<std::optional<bool>>();
    QObject::connect(page, &PdfReviewPage::closeRequested, dialog, [dialog, result](bool printed) {
        *result = printed;
        dialog->accept();
    });
    dialog->setGeometry(m_window->geometry());
    dialog->open();
    // With the keyboard on the page, Escape reaches its handler rather than the dialog's reject,
    // which would leave the result empty.
    page->setFocus();
    // Deleted only after it finished: a dialog deleted on close would drop the queued signal this
    // coroutine waits for.
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog) {
        dialog->deleteLater();
    }
    co_return *result;
}

} // namespace corvane

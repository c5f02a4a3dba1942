/*
 * Asks a three-way question in a window-modal dialog and lets a coroutine wait for the reply
 * without blocking the event loop. A button records its choice and closes the dialog, and the
 * dialog's finished signal then delivers the recorded choice to the waiting code. Destruction of
 * the dialog, for instance together with its parent, is a second way to the end and counts as
 * cancel.
 */
#include "features/commercial/presentation/client_review/client_review_pdf_question.h"

#include "core/async/completion.h"
#include "core/theme/corvane_theme.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace corvane::commercial {

QCoro::Task<ClientReviewPdfChoice> askClientReviewPdfQuestion(QWidget* context) {
    QPointer<QDialog> dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("clientReviewPdfQuestion"));
    const QString title = QStringLiteral("Download PDF before submitting?");
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    CorvaneTheme::apply(dialog, CorvaneTheme::light());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, dialog);
    heading->setObjectName(QStringLiteral("clientReviewPdfQuestionTitle"));
    heading->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    auto* body = new QLabel(
        QStringLiteral("This will give you a copy of the review with the current responses before they "
                       "are sent back to Corvane."),
        dialog);
    body->setObjectName(QStringLiteral("clientReviewPdfQuestionText"));
    body->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    body->setWordWrap(true);
    body->setMaximumWidth(460);
    layout->addWidget(body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("clientReviewPdfCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    auto* skip = new QPushButton(QStringLiteral("Submit without PDF"), dialog);
    skip->setObjectName(QStringLiteral("clientReviewPdfSkip"));
    skip->setProperty("buttonKind", QStringLiteral("outlined"));
    auto* download = new QPushButton(QStringLiteral("Download PDF first"), dialog);
    download->setObjectName(QStringLiteral("clientReviewPdfDownload"));
    download->setIcon(glyphIcon(QStringLiteral("\u2630"), Qt::white));
    download->setStyleSheet(QStringLiteral("QPushButton { background: #6C63FF; color: white; }"));
    buttons->addWidget(cancel);
    buttons->addWidget(skip);
    buttons->addWidget(download);
    layout->addLayout(buttons);

    // The choice is answered once the question has closed: a save dialog opened on the answer
    // must not be a child of this question, which is deleted after it.
    auto picked = std::make_shared<ClientReviewPdfChoice>(ClientReviewPdfChoice::cancel);
    // The lambdas below hold copies of this object, and a value set through any copy reaches the
    // await at the end.
    Completion<ClientReviewPdfChoice> answered;
    const auto answer = [dialog, picked, answered](ClientReviewPdfChoice choice) {
        *picked = choice;
        // Closing is enough here, because the finished handler passes on the choice stored just
        // above. The choice must therefore be stored first, or the handler would report cancel.
        if (dialog) {
            dialog->close();
        } else {
            answered.setValue(choice);
        }
    };
    QObject::connect(cancel, &QPushButton::clicked, dialog,
                     [answer] { answer(ClientReviewPdfChoice::cancel); });
    QObject::connect(skip, &QPushButton::clicked, dialog,
                     [answer] { answer(ClientReviewPdfChoice::submitWithoutPdf); });
    QObject::connect(download, &QPushButton::clicked, dialog,
                     [answer] { answer(ClientReviewPdfChoice::downloadPdf); });
    // Escape and the window's close button arrive here too. No button has stored anything then, so
    // the initial cancel is what gets answered.
    QObject::connect(dialog, &QDialog::finished, dialog, [answered, picked](int) { answered.setValue(*picked); });
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart when this resumes from there.
    auto gone = std::make_shared<bool>(false);
    // Without this a dialog deleted while open would leave the coroutine waiting for good. The
    // signal also fires after a normal end, once deleteLater takes effect, but by then the choice
    // has been returned.
    QObject::connect(dialog, &QObject::destroyed, [answered, gone]() {
        *gone = true;
        answered.setValue(ClientReviewPdfChoice::cancel);
    });
    dialog->open();
    const ClientReviewPdfChoice choice = co_await answered;
    // The wait may resume from within the dialog's own finished signal, so deletion is left to the
    // event loop. A dialog that is already being destroyed must not be touched.
    if (!*gone && dialog) {
        dialog->deleteLater();
    }
    co_return choice;
}

} // namespace corvane::commercial

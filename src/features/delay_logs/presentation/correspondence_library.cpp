/*
 * Lists the PDFs kept against an event in an overlay and lets the user preview, download or print
 * each one. All three actions fetch the file through correspondenceBytes, which refuses a path
 * outside the project before it asks the repository. They run as detached coroutines, so they take
 * their arguments by value and hold the page through a QPointer, since it may be destroyed while a
 * download is awaited. Failures are caught inside each action and shown as a snack bar on that
 * page.
 */
#include "features/delay_logs/presentation/correspondence_library.h"

#include "core/async/tasks.h"
#include "core/files/download_file.h"
#include "core/pdf/pdf_output.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/delay_logs/data/project_event_correspondence_repository.h"
#include "features/delay_logs/presentation/correspondence_overlay.h"
#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/delay_log_glyphs.h"
#include "features/delay_logs/presentation/delay_log_widgets.h"
#include "shared/pdf_review/pdf_preview_pane.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace corvane::delay_logs {

namespace {

constexpr int kLibraryMaxWidth = 720;
constexpr int kLibraryListMaxHeight = 460;
const QSize kPreviewSize(980, 760);

// If the page is gone by the time the error arrives, there is nowhere to show it and it is
// dropped.
void showCorrespondenceError(const QPointer<QWidget>& context, const QString& error) {
    if (context) {
        showCorvaneSnackBar(context, QStringLiteral("The uploaded correspondence could not open. ") + error);
    }
}

QString libraryUploadedText(const DateTime& uploadedAt) {
    // A fixed locale keeps the month names in English whatever the system language is; the time
    // itself is shown in the user's zone.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("Uploaded ") + english.toString(uploadedAt.toLocal().toQDateTime(), QStringLiteral("dd MMM yyyy HH:mm"));
}

// The style is bound to the object name, so the border and background do not spread to the widgets
// inside. The card starts without a parent, and the caller has to place it in something that owns
// it.
QFrame* whiteCard(const QString& objectName, int radius) {
    auto* card = new QFrame;
    card->setObjectName(objectName);
    card->setStyleSheet(QStringLiteral("#%1 { background: #FFFFFF; border: 1px solid %2; border-radius: %3px; }")
                            .arg(objectName, delayDividerColour().name())
                            .arg(radius));
    return card;
}

QToolButton* libraryIconButton(const QString& objectName, const QString& tooltip, const QString& glyph) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    // The button shows only an icon, so the tooltip text is also what a screen reader gets.
    button->setAccessibleName(tooltip);
    button->setIcon(delayIcon(glyph, QColor::fromRgba(kDelayViolet)));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Takes bytes already fetched, so the preview can print without a second download. It reports its
// own errors, which is why callers await or launch it without a try block.
QCoro::Task<void> printCorrespondenceBytes(QPointer<QWidget> context, QByteArray bytes, QString jobName) {
    try {
        // The stored PDF already has its pages laid out, so the callback ignores the page format
        // and hands the same bytes back.
        PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return bytes; };
        const pdf::PageFormat format = pdf::PageFormat::a4();
        co_await PdfOutput::layoutPdf(std::move(layout), format, jobName);
    } catch (const std::exception& error) {
        showCorrespondenceError(context, QString::fromUtf8(error.what()));
    }
}

QCoro::Task<void> printCorrespondence(QPointer<QWidget> context, ProjectEventAttachment attachment, QString projectId) {
    QByteArray bytes;
    try {
        bytes = co_await correspondenceBytes(attachment, projectId);
    } catch (const std::exception& error) {
        showCorrespondenceError(context, QString::fromUtf8(error.what()));
        // Nothing was fetched, so printing must not start with an empty document.
        co_return;
    }
    co_await printCorrespondenceBytes(context, bytes, attachment.fileName);
}

QCoro::Task<void> downloadCorrespondence(QPointer<QWidget> context, ProjectEventAttachment attachment, QString projectId) {
    // One try block covers both fetching and saving, so a failure in either gives the same kind of
    // message.
    try {
        const QByteArray bytes = co_await correspondenceBytes(attachment, projectId);
        co_await downloadBinaryFile(bytes, attachment.fileName, QStringLiteral("application/pdf"));
    } catch (const std::exception& error) {
        showCorrespondenceError(context, QString::fromUtf8(error.what()));
    }
}

QCoro::Task<void> previewCorrespondence(QPointer<QWidget> context, ProjectEventAttachment attachment, QString projectId) {
    QByteArray bytes;
    try {
        bytes = co_await correspondenceBytes(attachment, projectId);
    } catch (const std::exception& error) {
        showCorrespondenceError(context, QString::fromUtf8(error.what()));
        co_return;
    }
    // The page may have been destroyed during the download; without this check context->window()
    // below would go through a null pointer.
    if (!context) {
        co_return;
    }
    QFrame* card = whiteCard(QStringLiteral("correspondencePreview"), 14);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 8, 8, 8);
    bar->addWidget(delayText(QStringLiteral("correspondencePreviewName"), attachment.fileName, 14, true, delayTitleColour()), 1);
    QToolButton* print = libraryIconButton(QStringLiteral("correspondencePreviewPrint"), QStringLiteral("Print PDF"),
                                           QStringLiteral("print"));
    bar->addWidget(print);
    column->addLayout(bar);
    column->addWidget(new PdfPreviewPane(bytes), 1);
    // The lambda keeps its own copy of the bytes; QByteArray shares its data, so this does not
    // duplicate the PDF. With the card as receiver, the connection ends when the card is
    // destroyed.
    QObject::connect(print, &QToolButton::clicked, card, [context, bytes, name = attachment.fileName] {
        fireAndForget(printCorrespondenceBytes(context, bytes, name));
    });
    auto* overlay = new CorrespondenceOverlay(context->window(), card, kPreviewSize);
    overlay->setObjectName(QStringLiteral("correspondencePreviewOverlay"));
    co_await overlay->closed();
}

// Each button's lambda copies the attachment and project id, because an action can still be
// running after the references passed in here are gone. The actions get the page and not the card,
// so previews and messages depend on the page's lifetime alone.
QWidget* attachmentCard(const QPointer<QWidget>& context, const ProjectEventAttachment& attachment, const QString& projectId) {
    QFrame* card = whiteCard(QStringLiteral("correspondenceCard"), 12);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(10);
    auto* icon = new QLabel;
    icon->setPixmap(delayIcon(QStringLiteral("pdf"), QColor::fromRgba(kDelayRed)).pixmap(22, 22));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = delayText(QStringLiteral("correspondenceFileName"), attachment.fileName, 13, true, delayTitleColour());
    // At most two lines of the name.
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(name);
    texts->addWidget(delayText(QStringLiteral("correspondenceUploaded"), libraryUploadedText(attachment.uploadedAt), 12, false,
                               delayMutedColour()));
    row->addLayout(texts, 1);
    QPushButton* preview = delayButton(QStringLiteral("correspondencePreviewButton"), QStringLiteral("Preview"), QStringLiteral("eye"),
                                       QStringLiteral("outlined"));
    QToolButton* download = libraryIconButton(QStringLiteral("correspondenceDownload"), QStringLiteral("Download PDF"),
                                              QStringLiteral("download"));
    QToolButton* print = libraryIconButton(QStringLiteral("correspondencePrint"), QStringLiteral("Print PDF"), QStringLiteral("print"));
    QObject::connect(preview, &QPushButton::clicked, card,
                     [context, attachment, projectId] { fireAndForget(previewCorrespondence(context, attachment, projectId)); });
    QObject::connect(download, &QToolButton::clicked, card,
                     [context, attachment, projectId] { fireAndForget(downloadCorrespondence(context, attachment, projectId)); });
    QObject::connect(print, &QToolButton::clicked, card,
                     [context, attachment, projectId] { fireAndForget(printCorrespondence(context, attachment, projectId)); });
    // The casts give the braced list one element type; with two different button classes it could
    // not be deduced.
    for (QWidget* control : {static_cast<QWidget*>(preview), static_cast<QWidget*>(download), static_cast<QWidget*>(print)}) {
        row->addWidget(control, 0, Qt::AlignVCenter);
    }
    return card;
}

} // namespace

// A refusal is thrown and not returned as empty bytes. As this is a coroutine, the exception
// surfaces where the task is awaited, inside the try block of each action above.
QCoro::Task<QByteArray> correspondenceBytes(ProjectEventAttachment attachment, QString projectId) {
    // A document edited by hand or copied from elsewhere could name any object of the bucket.
    if (projectId.isEmpty() || !attachment.storagePath.startsWith(projectId + QLatin1Char('/'))) {
        throw std::runtime_error("The file is not stored with this project.");
    }
    // Lives in the coroutine's frame, so it stays valid until the awaited download has finished.
    const ProjectEventCorrespondenceRepository store;
    co_return co_await store.downloadPdf(attachment.storagePath);
}

// Strings and list are taken by value because the coroutine goes on after the caller's expression
// has ended. With no attachments, only `emptyMessage` is shown and no overlay opens.
QCoro::Task<void> showCorrespondenceLibrary(QWidget* context, QList<ProjectEventAttachment> attachments, QString emptyMessage,
                                            QString reference, QString projectId) {
    if (!context) {
        co_return;
    }
    // Passed on to every card, whose actions check it after their downloads.
    QPointer<QWidget> page(context);
    if (attachments.isEmpty()) {
        showCorvaneSnackBar(context, emptyMessage);
        co_return;
    }
    QFrame* card = whiteCard(QStringLiteral("correspondenceLibrary"), 16);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(14);
    column->addLayout(delayHeading(QStringLiteral("correspondenceLibraryTitle"), QStringLiteral("Submission correspondence"),
                                   QStringLiteral("correspondenceLibraryLine"),
                                   QStringLiteral("Review, download or print the PDFs retained against %1.").arg(reference)));
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    for (const ProjectEventAttachment& attachment : attachments) {
        rows->addWidget(attachmentCard(page, attachment, projectId));
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("correspondenceLibraryList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the list.
    scroll->setWidget(list);
    // Measured after the rows are added, since the size hint depends on them. A short list is
    // given its full height; a longer one is guaranteed 460 pixels and scrolls when it has no more
    // room.
    scroll->setMinimumHeight(std::min(list->sizeHint().height(), kLibraryListMaxHeight));
    column->addWidget(scroll, 1);
    QPushButton* close = delayButton(QStringLiteral("correspondenceLibraryClose"), QStringLiteral("Close"), QString(),
                                     QStringLiteral("text"));
    column->addWidget(close, 0, Qt::AlignRight);
    auto* overlay = new CorrespondenceOverlay(context->window(), card, QSize(kLibraryMaxWidth, 0));
    overlay->setObjectName(QStringLiteral("correspondenceLibraryOverlay"));
    QObject::connect(close, &QPushButton::clicked, overlay, &CorrespondenceOverlay::dismiss);
    // The task finishes only when the overlay has closed, so a caller can await it; the page is
    // not touched afterwards.
    co_await overlay->closed();
}

} // namespace corvane::delay_logs

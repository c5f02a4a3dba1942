/*
 * Builds the PDF review page: a bar with close, print and save, a stack showing either the preview
 * or an error panel, and a hint line. Buttons and shortcuts both lead to output(), a coroutine
 * that awaits the caller's print or save handler and turns the outcome into a message. The page
 * does not close itself but emits closeRequested, saying whether a print has succeeded. A busy
 * flag keeps print and save from overlapping, and the page may be destroyed while a handler is
 * still pending.
 */
#include "shared/pdf_review/pdf_review_page.h"

#include "shared/pdf_review/pdf_preview_pane.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane {
namespace {

const QColor kTopBar(0x0F, 0x17, 0x2A);

QString hintFor(bool zoomed) {
    return zoomed ? QStringLiteral("Zoom or drag to review. Double-tap to return to all pages.")
                  : QStringLiteral("Scroll to review all pages. Double-tap a page to zoom.");
}

} // namespace

PdfReviewPage::PdfReviewPage(QByteArray bytes, pdf::PageFormat format, PrintAction onPrint, SaveAction onSave,
                             QWidget* parent)
    : QWidget(parent), m_bytes(std::move(bytes)), m_format(format), m_onPrint(std::move(onPrint)),
      m_onSave(std::move(onSave)) {
    setObjectName(QStringLiteral("pdfReviewPage"));
    setFocusPolicy(Qt::StrongFocus);

    auto* topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("pdfReviewTopBar"));
    // A plain child widget does not paint its palette's Window colour unless this is set, and the
    // bar would lose its dark ground.
    topBar->setAutoFillBackground(true);
    QPalette barPalette = topBar->palette();
    barPalette.setColor(QPalette::Window, kTopBar);
    barPalette.setColor(QPalette::WindowText, Qt::white);
    topBar->setPalette(barPalette);

    auto* closeButton = new QToolButton(topBar);
    closeButton->setObjectName(QStringLiteral("closePdfPreview"));
    closeButton->setToolTip(QStringLiteral("Close PDF preview"));
    closeButton->setAccessibleName(QStringLiteral("Close PDF preview"));
    // A white cross: the style's own close icon is drawn dark, lost on the dark bar.
    closeButton->setText(QStringLiteral("\u2715"));
    closeButton->setStyleSheet(QStringLiteral("QToolButton { color: #FFFFFF; background: transparent; border: none; "
                                              "font-size: 16px; font-weight: 700; padding: 4px 8px; }"
                                              "QToolButton:hover { background: rgba(255, 255, 255, 0.14); border-radius: 6px; }"));
    closeButton->setAutoRaise(true);
    connect(closeButton, &QToolButton::clicked, this, &PdfReviewPage::close);

    auto* logo = new QLabel(QStringLiteral("Corvane"), topBar);
    logo->setObjectName(QStringLiteral("corvaneLogo"));
    QFont logoFont = logo->font();
    logoFont.setBold(true);
    logoFont.setPointSizeF(logoFont.pointSizeF() * 1.3);
    logo->setFont(logoFont);

    m_title = new QLabel(QStringLiteral("PDF Preview"), topBar);
    m_title->setObjectName(QStringLiteral("pdfReviewTitle"));

    // Print and save each exist twice, as a labelled button and as an icon; updateWidth() shows
    // one pair at a time and setBusy() has to treat all four alike.
    m_print = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Print"), topBar);
    m_print->setObjectName(QStringLiteral("printPdf"));
    m_save = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Save PDF"), topBar);
    m_save->setObjectName(QStringLiteral("savePdf"));
    m_printIcon = new QToolButton(topBar);
    m_printIcon->setObjectName(QStringLiteral("printPdfIcon"));
    m_printIcon->setToolTip(QStringLiteral("Print PDF"));
    m_printIcon->setIcon(m_print->icon());
    m_saveIcon = new QToolButton(topBar);
    m_saveIcon->setObjectName(QStringLiteral("savePdfIcon"));
    m_saveIcon->setToolTip(QStringLiteral("Save or share PDF"));
    m_saveIcon->setIcon(m_save->icon());
    // The returned task is dropped on purpose of no result: output() runs on by itself and reports
    // on the page.
    connect(m_print, &QPushButton::clicked, this, [this] { output(true); });
    connect(m_printIcon, &QToolButton::clicked, this, [this] { output(true); });
    connect(m_save, &QPushButton::clicked, this, [this] { output(false); });
    connect(m_saveIcon, &QToolButton::clicked, this, [this] { output(false); });

    auto* barLayout = new QHBoxLayout(topBar);
    barLayout->setContentsMargins(8, 6, 12, 6);
    barLayout->addWidget(closeButton);
    barLayout->addWidget(logo);
    barLayout->addWidget(m_title);
    barLayout->addStretch(1);
    barLayout->addWidget(m_print);
    barLayout->addWidget(m_save);
    barLayout->addWidget(m_printIcon);
    barLayout->addWidget(m_saveIcon);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pdfReviewProgress"));
    // A range of 0 to 0 makes the bar a moving busy indicator without a percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(3);
    m_progress->hide();

    m_loading = new QProgressBar(this);
    m_loading->setObjectName(QStringLiteral("pdfPreviewLoading"));
    m_loading->setRange(0, 0);
    m_loading->setTextVisible(false);
    m_loading->setFixedHeight(3);
    m_loading->hide();

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("pdfReviewMessage"));
    m_message->setWordWrap(true);
    m_message->setContentsMargins(12, 6, 12, 6);
    m_message->hide();

    m_previewStack = new QStackedWidget(this);
    m_previewError = new QWidget(m_previewStack);
    m_previewError->setObjectName(QStringLiteral("pdfPreviewError"));
    auto* errorLayout = new QVBoxLayout(m_previewError);
    errorLayout->addStretch(1);
    auto* errorText = new QLabel(QStringLiteral("The PDF preview could not be displayed."), m_previewError);
    errorText->setAlignment(Qt::AlignCenter);
    errorLayout->addWidget(errorText);
    auto* retry = new QPushButton(QStringLiteral("Retry preview"), m_previewError);
    retry->setObjectName(QStringLiteral("retryPreview"));
    errorLayout->addWidget(retry, 0, Qt::AlignHCenter);
    errorLayout->addStretch(1);
    // The error panel stays in the stack across retries; only the preview beside it is replaced.
    m_previewStack->addWidget(m_previewError);
    connect(retry, &QPushButton::clicked, this, [this] {
        ++m_previewAttempt;
        buildPreview();
    });

    m_hint = new QLabel(hintFor(false), this);
    m_hint->setObjectName(QStringLiteral("pdfReviewHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setContentsMargins(8, 6, 8, 6);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topBar);
    layout->addWidget(m_progress);
    layout->addWidget(m_message);
    layout->addWidget(m_loading);
    layout->addWidget(m_previewStack, 1);
    layout->addWidget(m_hint);

    // Has to come after the stack, the error panel, the loading bar and the hint exist, since it
    // uses all of them.
    buildPreview();
    updateWidth();
}

PdfReviewPage::~PdfReviewPage() = default;

void PdfReviewPage::buildPreview() {
    // Each attempt renders the document afresh in a new view.
    if (m_preview) {
        m_previewStack->removeWidget(m_preview);
        m_preview->deleteLater();
    }
    // A new pane starts unzoomed and sends no zoomedChanged for that, so the flag and hint left
    // from the previous one are reset by hand.
    m_zoomed = false;
    m_hint->setText(hintFor(false));
    m_preview = new PdfPreviewPane(m_bytes, m_previewStack);
    m_previewStack->addWidget(m_preview);
    connect(m_preview, &PdfPreviewPane::zoomedChanged, this, [this](bool zoomed) {
        m_zoomed = zoomed;
        m_hint->setText(hintFor(zoomed));
    });
    connect(m_preview, &PdfPreviewPane::failed, this, [this] {
        m_loading->hide();
        m_previewStack->setCurrentWidget(m_previewError);
    });
    connect(m_preview, &PdfPreviewPane::loaded, m_loading, &QWidget::hide);
    // The pane starts loading in its own constructor, so it may have finished or failed before the
    // connections above were made. Asking for its state here catches that case; the signals cover
    // a load that is still running.
    m_loading->setVisible(m_preview->isLoading());
    m_previewStack->setCurrentWidget(m_preview->hasFailed() ? m_previewError : static_cast<QWidget*>(m_preview));
}

void PdfReviewPage::updateWidth() {
    const bool wide = width() >= kWideFrom;
    m_title->setVisible(wide);
    m_print->setVisible(wide);
    m_save->setVisible(wide);
    m_printIcon->setVisible(!wide);
    m_saveIcon->setVisible(!wide);
    // The logo is not kept as a member and is found by its object name, so renaming it would
    // silently leave its width unset.
    if (auto* logo = findChild<QLabel*>(QStringLiteral("corvaneLogo"))) {
        logo->setFixedWidth(wide ? 152 : 100);
    }
}

void PdfReviewPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateWidth();
}

void PdfReviewPage::keyPressEvent(QKeyEvent* event) {
    // Returning without the base handler keeps the event accepted, so a surrounding dialog does
    // not act on Escape as well. The modifiers are compared exactly: Shift+Escape goes on to the
    // base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // On macOS Qt reports Command as ControlModifier and Control as MetaModifier, so either key
    // works there. The shortcut does not pass through the buttons, so disabling them does not stop
    // it; the busy test in output() does.
    if (event->key() == Qt::Key_P && (event->modifiers() == Qt::ControlModifier || event->modifiers() == Qt::MetaModifier)) {
        output(true);
        return;
    }
    QWidget::keyPressEvent(event);
}

void PdfReviewPage::close() {
    // Hides QWidget::close() and leaves the widget open; the owner decides what to do. m_printed
    // is never set back here, so one successful print still counts after a later one is cancelled.
    emit closeRequested(m_printed);
}

void PdfReviewPage::setBusy(bool busy) {
    m_busy = busy;
    m_progress->setVisible(busy);
    // The close button is left enabled, so the user can leave while a print or save is pending.
    for (QWidget* control : {static_cast<QWidget*>(m_print), static_cast<QWidget*>(m_save),
                             static_cast<QWidget*>(m_printIcon), static_cast<QWidget*>(m_saveIcon)}) {
        control->setEnabled(!busy);
    }
}

void PdfReviewPage::showMessage(const QString& message) {
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

QCoro::Task<void> PdfReviewPage::output(bool print) {
    if (m_busy) {
        co_return;
    }
    // The page can be deleted during either co_await below, after which touching a member would be
    // invalid. This pointer then turns null, and it is tested before members are used again.
    QPointer<PdfReviewPage> self(this);
    // Set before the first co_await, so a second click or shortcut arriving meanwhile returns at
    // the top.
    setBusy(true);
    showMessage({});
    // Local copies live in the coroutine's frame and outlast the page. A handler that is itself a
    // coroutine lambda reads its captures from the function object, which must therefore exist
    // until it finishes.
    const PrintAction onPrint = m_onPrint;
    const SaveAction onSave = m_onSave;
    bool failed = false;
    std::optional<QString> savedTo;
    try {
        if (print) {
            const bool printed = co_await onPrint();
            // A false result is not an error: no message appears and m_printed keeps its value.
            if (self && printed) {
                m_printed = true;
            }
        } else {
            savedTo = co_await onSave();
        }
    } catch (...) {
        // Only noted here, so that the check for a deleted page comes before any message is shown.
        failed = true;
    }
    if (!self) {
        co_return;
    }
    // Three outcomes: an error text, the saved path, or silence when a print ended without error
    // or a save returned no path. On Windows "C:/docs/a.pdf" is shown with backslashes.
    if (failed) {
        showMessage(print ? QStringLiteral("The print window could not be opened. Please try again.")
                          : QStringLiteral("The PDF could not be saved or shared. Please try again."));
    } else if (savedTo) {
        // Said where it went: the save dialog closes without a word.
        showMessage(QStringLiteral("PDF saved to ") + QDir::toNativeSeparators(*savedTo));
    }
    // Reached after success, cancellation and failure alike; without it the buttons would stay
    // disabled and later calls would return at once.
    setBusy(false);
}

} // namespace corvane

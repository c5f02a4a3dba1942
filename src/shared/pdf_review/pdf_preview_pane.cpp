/*
 * Shows a PDF held in memory in a scrolling view and switches between fit-to-width and a fixed
 * zoom on double click. The bytes pass through a buffer into the document, which reports its
 * status back as the failed and loaded signals.
 */
#include "shared/pdf_review/pdf_preview_pane.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QPdfDocument>
#include <QScrollBar>

namespace corvane {

PdfPreviewPane::PdfPreviewPane(const QByteArray& bytes, QWidget* parent)
    : QPdfView(parent), m_buffer(new QBuffer(this)), m_document(new QPdfDocument(this)) {
    setObjectName(QStringLiteral("pdfPreviewPane"));
    setPageMode(PageMode::MultiPage);
    setZoomMode(ZoomMode::FitToWidth);
    setPageSpacing(10);
    setDocumentMargins(QMargins(8, 10, 8, 10));
    QPalette dark = palette();
    dark.setColor(QPalette::Dark, QColor(0x33, 0x41, 0x55));
    dark.setColor(QPalette::Window, QColor(0x33, 0x41, 0x55));
    dark.setColor(QPalette::Base, QColor(0x33, 0x41, 0x55));
    setPalette(dark);
    setBackgroundRole(QPalette::Dark);
    setFocusPolicy(Qt::StrongFocus);

    // Connected before load() because the status can change during that call. The signals may thus
    // fire inside this constructor, so the creator has to ask isLoading() and hasFailed()
    // afterwards.
    connect(m_document, &QPdfDocument::statusChanged, this, [this](QPdfDocument::Status status) {
        if (status == QPdfDocument::Status::Error) {
            emit failed();
        } else if (status == QPdfDocument::Status::Ready) {
            emit loaded();
        }
    });
    m_buffer->setData(bytes);
    m_buffer->open(QIODevice::ReadOnly);
    setDocument(m_document);
    m_document->load(m_buffer);
}

PdfPreviewPane::~PdfPreviewPane() {
    // Detaches the view while it is still whole; the document is a child, deleted only later by
    // the QObject destructor.
    setDocument(nullptr);
}

bool PdfPreviewPane::isLoading() const {
    return m_document->status() == QPdfDocument::Status::Loading;
}

bool PdfPreviewPane::hasFailed() const {
    return m_document->status() == QPdfDocument::Status::Error ||
           (m_document->status() == QPdfDocument::Status::Ready && m_document->pageCount() == 0);
}

int PdfPreviewPane::pageCount() const {
    return m_document->pageCount();
}

void PdfPreviewPane::mouseDoubleClickEvent(QMouseEvent* event) {
    m_zoomed = !m_zoomed;
    if (m_zoomed) {
        // Keep the point under the pointer in view while zooming in.
        const double fraction = (verticalScrollBar()->value() + event->position().y()) /
                                std::max(1, verticalScrollBar()->maximum() + viewport()->height());
        setZoomMode(ZoomMode::Custom);
        setZoomFactor(2.0);
        // The range is read again because the zoom changed it. With value 500, y 100, maximum 1400
        // and viewport 600, fraction is 600 / 2000 = 0.3; if the content grows to 5000, the new
        // value is 0.3 * 5000 - 100 = 1400.
        verticalScrollBar()->setValue(static_cast<int>(fraction * (verticalScrollBar()->maximum() + viewport()->height()) -
                                                       event->position().y()));
    } else {
        setZoomMode(ZoomMode::FitToWidth);
    }
    emit zoomedChanged(m_zoomed);
    event->accept();
}

} // namespace corvane

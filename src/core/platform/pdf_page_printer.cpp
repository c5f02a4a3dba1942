/*
 * Turns PDF pages into images with QtPdf, either returning one page or painting a range of pages
 * onto a printer, one sheet each. Both paths load the document from memory and share the same
 * sizing and rendering helpers. They report failure differently: renderPdfPage throws,
 * printPdfPages returns false.
 */
#include "core/platform/pdf_page_printer.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPageLayout>
#include <QPrinter>

#include <algorithm>
#include <stdexcept>

namespace corvane {
namespace {

bool load(QPdfDocument& document, QBuffer& buffer, const QByteArray& pdf) {
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    // A document without pages counts as unreadable, so callers can rely on at least one page.
    return document.status() == QPdfDocument::Status::Ready && document.pageCount() > 0;
}

QSizeF pagePixels(QPdfDocument& document, int pageIndex, double dotsPerInch) {
    // Page sizes are in points, 72 to the inch: a 595 x 842 page at 300 dpi gives about 2479 x
    // 3508 pixels.
    return document.pagePointSize(pageIndex) * dotsPerInch / 72.0;
}

QImage render(QPdfDocument& document, int pageIndex, double dotsPerInch) {
    // A very small page could round to zero pixels; one pixel each way keeps the size valid.
    const QSize pixels = pagePixels(document, pageIndex, dotsPerInch).toSize().expandedTo(QSize(1, 1));
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    return document.render(pageIndex, pixels, options);
}

} // namespace

QImage renderPdfPage(const QByteArray& pdf, int pageIndex, double dotsPerInch, qint64 maxImageBytes) {
    QPdfDocument document;
    QBuffer buffer;
    if (!load(document, buffer, pdf)) {
        throw std::runtime_error("The PDF could not be read");
    }
    if (pageIndex < 0 || pageIndex >= document.pageCount()) {
        // The index counts from 0 but the message from 1: index 4 in a four-page document reports
        // page 5.
        throw std::runtime_error("The PDF has no page " + std::to_string(pageIndex + 1));
    }
    if (maxImageBytes > 0) {
        const QSizeF pixels = pagePixels(document, pageIndex, dotsPerInch);
        // Four bytes a pixel, as the page is rendered with alpha; counted in floating point, since a
        // page in large user units overflows whole pixel counts.
        if (pixels.width() * pixels.height() * 4 > double(maxImageBytes)) {
            throw std::runtime_error("The PDF page is too large to render");
        }
    }
    QImage image = render(document, pageIndex, dotsPerInch);
    if (image.isNull()) {
        throw std::runtime_error("The PDF page could not be rendered");
    }
    return image;
}

bool printPdfPages(const QByteArray& pdf, QPrinter& printer) {
    QPdfDocument document;
    QBuffer buffer;
    if (!load(document, buffer, pdf)) {
        return false;
    }
    // The printer counts pages from 1 and uses 0 for no range. Pages 2 to 9 of a five-page
    // document become indexes 1 to 4.
    const int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), document.pageCount()) - 1 : document.pageCount() - 1;
    const double dotsPerInch = std::min(300, printer.resolution());
    // The paper turns with each page, so a landscape page is printed across a portrait sheet's
    // long side rather than shrunk to its width.
    const auto orientationOf = [&document](int index) {
        const QSizeF size = document.pagePointSize(index);
        return size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    };
    // Must come before begin(), which starts the first sheet; later sheets are turned just before
    // newPage() for the same reason.
    printer.setPageOrientation(orientationOf(from));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    for (int index = from; index <= to; ++index) {
        if (index > from) {
            printer.setPageOrientation(orientationOf(index));
        }
        if (index > from && !printer.newPage()) {
            painter.end();
            return false;
        }
        const QImage page = render(document, index, dotsPerInch);
        if (page.isNull()) {
            painter.end();
            return false;
        }
        // Measured anew for each page, since turning the paper swaps its width and height.
        const QRectF paper = QRectF(QPointF(0, 0), QSizeF(painter.device()->width(), painter.device()->height()));
        // Scales up or down without distortion, then centres: a 1000 x 1000 image on 2400 x 3600
        // paper becomes 2400 x 2400, drawn from (0, 600).
        const QSizeF fitted = QSizeF(page.size()).scaled(paper.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(paper.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), page);
    }
    return painter.end();
}

} // namespace corvane

/*
 * Turns a plan file the user picks into an image data URL. The open dialog gives a name and bytes,
 * and the name's ending decides the path: a PDF's first page is drawn and encoded as PNG, while a
 * picture is only checked for being readable and wrapped as it is. One list of extensions serves
 * both the dialog's filter and the check on the name. Problems are thrown as errors worded for
 * display.
 */
#include "features/actions/presentation/action_drawing_picker.h"

#include "core/platform/file_open_dialog.h"
#include "core/platform/pdf_page_printer.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QStringList>

#include <stdexcept>

namespace corvane::actions {

namespace {

// PDF measures pages in points, 72 to the inch, so each point becomes two pixels: an A4 page of
// about 595 by 842 points comes out near 1190 by 1684 pixels.
constexpr double kDrawingDotsPerInch = 144.0;

QString drawingImageType(const QString& lowerName) {
    if (lowerName.endsWith(QLatin1String(".jpg")) || lowerName.endsWith(QLatin1String(".jpeg"))) {
        return QStringLiteral("image/jpeg");
    }
    if (lowerName.endsWith(QLatin1String(".webp"))) {
        return QStringLiteral("image/webp");
    }
    // In this file only ".png" names get here, since the caller has already turned away other
    // endings and taken PDFs elsewhere.
    return QStringLiteral("image/png");
}

bool hasDrawingExtension(const QString& lowerName) {
    for (const QString& extension : actionDrawingExtensions()) {
        if (lowerName.endsWith(QLatin1Char('.') + extension)) {
            return true;
        }
    }
    return false;
}

// Qt gives its limit in megabytes, with 0 for no limit. Widening to 64 bits before multiplying
// matters, because 2048 MB in bytes no longer fits an int; 256 MB gives 268435456.
qint64 imageAllocationLimitBytes() {
    const int megabytes = QImageReader::allocationLimit();
    return megabytes > 0 ? qint64(megabytes) * 1024 * 1024 : 0;
}

QString pdfPagePicture(const QByteArray& pdf) {
    const QImage page = renderPdfPage(pdf, 0, kDrawingDotsPerInch, imageAllocationLimitBytes());
    // A plan's blank areas are paper, not holes: left transparent they turn black wherever the
    // picture is later cut out and saved as JPEG.
    QImage paper(page.size(), QImage::Format_RGB32);
    if (paper.isNull()) {
        throw std::runtime_error("The PDF page is too large to render");
    }
    // A new QImage holds uninitialised pixels, so the fill must come before the page is drawn over
    // it.
    paper.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is saved, so that all drawing is
        // complete by then.
        QPainter painter(&paper);
        painter.drawImage(0, 0, page);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!paper.save(&buffer, "PNG")) {
        throw std::runtime_error("The PDF page could not be saved as a picture");
    }
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

const QStringList& actionDrawingExtensions() {
    static const QStringList extensions = {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"),
                                           QStringLiteral("jpeg"), QStringLiteral("webp")};
    return extensions;
}

PickedActionDrawing actionDrawingFromFile(const QString& name, const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        throw std::runtime_error("The file is empty");
    }
    const QString lower = name.toLower();
    if (!hasDrawingExtension(lower)) {
        throw std::runtime_error("Choose a PDF, PNG, JPG or WEBP file");
    }
    if (lower.endsWith(QLatin1String(".pdf"))) {
        return {name, pdfPagePicture(bytes)};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The reader looks at the content, so a text file renamed to ".png" is refused here although
    // its name passed.
    if (!reader.canRead()) {
        throw std::runtime_error("The file is not an image that can be read");
    }
    return {name, QStringLiteral("data:") + drawingImageType(lower) + QStringLiteral(";base64,") +
                      QString::fromLatin1(bytes.toBase64())};
}

QCoro::Task<std::optional<PickedActionDrawing>> pickActionDrawingImageDataUrl() {
    FileOpenRequest request;
    request.title = QStringLiteral("Choose drawing");
    request.extensions = actionDrawingExtensions();
    request.allowMultiple = false;
    const std::vector<OpenedFile> files = co_await FileOpenDialog::current().chooseFiles(request);
    if (files.empty()) {
        co_return std::nullopt;
    }
    co_return actionDrawingFromFile(files.front().name, files.front().bytes);
}

} // namespace corvane::actions

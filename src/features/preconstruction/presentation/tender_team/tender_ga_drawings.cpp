/*
 * Turns picked plan files into pending drawings, each carrying its picture as a base64 data URL.
 * The picker hands its files to a conversion in two passes: the first checks sizes and counts PDF
 * pages, the second renders pages and builds the list. A refusal is thrown out of either pass, so
 * the caller receives the whole pick or none of it. The process-wide store hooks also live here
 * and start out empty.
 */
#include "features/preconstruction/presentation/tender_team/tender_ga_drawings.h"

#include "features/preconstruction/presentation/tender_team/tender_team_rules.h"

#include "core/platform/file_open_dialog.h"
#include "core/platform/pdf_page_printer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>

#include <vector>

namespace corvane::preconstruction {

namespace {

// Twice the 72 points per inch of PDF units, so an A4 page of about 595 x 842 points becomes about
// 1190 x 1684 pixels.
constexpr double kGaDotsPerInch = 144.0;

QString gaTooLargeText() {
    return QStringLiteral("This plan file is too large to add. Split it and try again.");
}

QString gaUnreadableText(const QString& fileName) {
    return fileName + QStringLiteral(" could not be read as a plan. Choose a PDF, PNG, JPG or WEBP file.");
}

// Qt gives its image limit in megabytes, and 0 there means no limit, which is passed on as 0.
// Widening before the multiplication keeps 2048 MB or more from overflowing an int.
qint64 gaImageLimitBytes() {
    const int megabytes = QImageReader::allocationLimit();
    return megabytes > 0 ? qint64(megabytes) * 1024 * 1024 : 0;
}

// Gives 0 for a PDF that does not load, which the caller treats as unreadable. The buffer is
// declared before the document so that it outlives the document reading from it.
int gaPdfPageCount(const QByteArray& pdf) {
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready) {
        return 0;
    }
    return document.pageCount();
}

// A page on white paper: left transparent, a plan's blank areas turn black once cut out as JPEG.
QString gaPagePicture(const QByteArray& pdf, int pageIndex) {
    const QImage page = renderPdfPage(pdf, pageIndex, kGaDotsPerInch, gaImageLimitBytes());
    QImage paper(page.size(), QImage::Format_RGB32);
    // An empty render has no size, so its paper is null as well; a failed allocation ends here
    // too.
    if (paper.isNull()) {
        throw std::runtime_error("page too large");
    }
    paper.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&paper);
        painter.drawImage(0, 0, page);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!paper.save(&buffer, "PNG")) {
        throw std::runtime_error("page not encoded");
    }
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// Asks whether Qt recognises the format, without decoding the whole picture.
bool gaImageReadable(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.canRead();
}

} // namespace

// One instance for the whole process, created on first use. A hook nobody has set is an empty
// function, so test it before calling.
TenderTeamStores& tenderTeamStores() {
    static TenderTeamStores stores;
    return stores;
}

QList<PendingTenderGaDrawing> tenderGaDrawingsFromFiles(const QList<TenderGaFile>& files) {
    // The whole pick is checked for size before any page is rendered.
    int pages = 0;
    // Runs parallel to the files: images and empty files get 0, which keeps the indexes of both
    // lists in step for the second pass.
    QList<int> pageCounts;
    for (const TenderGaFile& file : files) {
        if (file.tooLarge || file.bytes.size() > kTenderGaMaxFileBytes) {
            throw TenderGaPickError(gaTooLargeText());
        }
        int count = 0;
        if (!file.bytes.isEmpty() && file.name.toLower().endsWith(QLatin1String(".pdf"))) {
            count = gaPdfPageCount(file.bytes);
            if (count <= 0) {
                throw TenderGaPickError(gaUnreadableText(file.name));
            }
            pages += count;
        }
        pageCounts << count;
    }
    // The limit covers the pick as a whole: two PDFs of 40 pages make 80 and are refused, though
    // each alone would pass. Images do not count towards it.
    if (pages > kTenderGaMaxPdfPages) {
        throw TenderGaPickError(gaTooLargeText());
    }
    QList<PendingTenderGaDrawing> drawings;
    for (qsizetype index = 0; index < files.size(); ++index) {
        const TenderGaFile& file = files.at(index);
        if (file.bytes.isEmpty()) {
            continue;
        }
        const QString base = tenderPlanBaseName(file.name);
        if (!file.name.toLower().endsWith(QLatin1String(".pdf"))) {
            if (!gaImageReadable(file.bytes)) {
                throw TenderGaPickError(gaUnreadableText(file.name));
            }
            drawings << PendingTenderGaDrawing{file.name, base,
                                               QStringLiteral("data:") + tenderPlanImageType(file.name) +
                                                   QStringLiteral(";base64,") +
                                                   QString::fromLatin1(file.bytes.toBase64())};
            continue;
        }
        // Page indexes start at 0 but names count from 1: a three-page file with base "Ground"
        // gives "Ground", "Ground - page 2" and "Ground - page 3".
        for (int page = 0; page < pageCounts.at(index); ++page) {
            QString picture;
            try {
                picture = gaPagePicture(file.bytes, page);
            } catch (const std::exception&) {
                // Whatever went wrong in rendering, the user gets one message naming the file;
                // drawings already built are dropped with the list.
                throw TenderGaPickError(gaUnreadableText(file.name));
            }
            drawings << PendingTenderGaDrawing{
                file.name, page == 0 ? base : base + QStringLiteral(" - page ") + QString::number(page + 1),
                picture};
        }
    }
    return drawings;
}

QCoro::Task<QList<PendingTenderGaDrawing>> pickTenderGaDrawingFiles() {
    FileOpenRequest request;
    request.title = QStringLiteral("Add plans");
    request.extensions = {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"),
                          QStringLiteral("jpeg"), QStringLiteral("webp")};
    request.allowMultiple = true;
    request.maxBytes = kTenderGaMaxFileBytes;
    auto choosing = FileOpenDialog::current().chooseFiles(request);
    const std::vector<OpenedFile> opened = co_await std::move(choosing);
    QList<TenderGaFile> files;
    for (const OpenedFile& file : opened) {
        // A file over the limit is recognised by having a size but no bytes. A truly empty file
        // has size 0, so it is not marked and is skipped later.
        files << TenderGaFile{file.name, file.bytes,
                              file.bytes.isEmpty() && file.byteCount() > kTenderGaMaxFileBytes};
    }
    QList<PendingTenderGaDrawing> drawings = tenderGaDrawingsFromFiles(files);
    co_return drawings;
}

} // namespace corvane::preconstruction

/*
 * Prints and rasters a generated PDF without a printer or a visible dialog. The callable given to
 * QtPrintService takes the place of the print dialog: it receives the prepared printer, points it
 * at a PDF file and returns whether to go on. The tests then judge the outcome by that file's
 * presence and page count, or by the pixels of a rastered page.
 */
#include "core/platform/qt_print_service.h"

#include "core/async/run_to_completion.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// Page 2 is red and the others blue, so a rastered page shows by its colour which one it is. The
// writer starts on its first page, hence newPage only before pages 2 and 3.
QByteArray threePagePdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) {
            writer.newPage();
        }
        painter.fillRect(QRect(0, 0, writer.width(), writer.height()), page == 2 ? Qt::red : Qt::blue);
    }
    // Ending the painter completes the PDF; returned earlier, the bytes would lack the document's
    // end.
    painter.end();
    return bytes;
}

int pageCountOf(const QString& path) {
    QPdfDocument document;
    document.load(path);
    return document.pageCount();
}

TEST(QtPrintService, printsEveryPageOfTheFinishedDocumentUnderItsJobName) {
    QTemporaryDir dir;
    const QString output = dir.filePath("printed.pdf");
    QString jobName;
    QtPrintService service([&](QPrinter& printer) -> QCoro::Task<bool> {
        // Read inside the callable, so the name must be on the printer before the dialog step and
        // not just before printing.
        jobName = printer.docName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        co_return true;
    });
    EXPECT_TRUE(async::runToCompletion(service.printPdf(threePagePdf(), "Site diary", QPageLayout())));
    EXPECT_EQ(jobName, QStringLiteral("Site diary"));
    EXPECT_EQ(pageCountOf(output), 3);
}

TEST(QtPrintService, aCancelledPrintDialogPrintsNothingAndReportsFalse) {
    QTemporaryDir dir;
    const QString output = dir.filePath("printed.pdf");
    QtPrintService service([&](QPrinter& printer) -> QCoro::Task<bool> {
        // The destination is set even though the answer is false, so the missing file is due to
        // the cancel and not to a printer without an output.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        co_return false;
    });
    EXPECT_FALSE(async::runToCompletion(service.printPdf(threePagePdf(), "Site diary", QPageLayout())));
    EXPECT_FALSE(QFile::exists(output));
}

TEST(QtPrintService, rastersOnePageAtTheAskedResolutionAndRefusesWhatIsNoDocument) {
    QtPrintService service;
    // Pages count from zero: index 1 is the red second page.
    const QImage page = async::runToCompletion(service.rasterPage(threePagePdf(), 1, 28));
    // The writer's default A4 page at 28 dpi.
    EXPECT_NEAR(page.width(), 8.27 * 28, 2);
    EXPECT_EQ(QColor(page.pixel(page.width() / 2, page.height() / 2)), QColor(Qt::red));
    EXPECT_THROW(async::runToCompletion(service.rasterPage("%PDF-broken", 0, 28)), std::runtime_error);
    // Valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(async::runToCompletion(service.rasterPage(threePagePdf(), 3, 28)), std::runtime_error);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane

/*
 * Builds small PDFs with the program's own pdf module, reads them back through QtPdfTextReader and
 * compares text, line boxes and error messages. The helpers form a chain: page builders feed
 * documentOf, whose bytes go to readAll, which runs the whole asynchronous reading sequence and
 * returns plain data. openFailureOf wraps that same sequence for the refusal tests and turns a
 * PdfReadError into its message. The box checks depend on the margin and drawing positions used by
 * the page builder, so these must change together.
 */
#include "core/platform/pdf_text/qt_pdf_text_reader.h"

#include "core/async/run_to_completion.h"
#include "core/pdf/pdf.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

constexpr double kMargin = 40;

// An A4 page with words drawn at known places (points from the top-left of the margins).
pdf::FixedPage pageOfWords() {
    pdf::FixedPage page;
    page.format = pdf::PageFormat::a4(kMargin);
    page.content = pdf::canvas(300, [](QPainter& painter, const QSizeF&) {
        QFont font = painter.font();
        font.setPointSizeF(10);
        painter.setFont(font);
        // The given point is the left end of the text's baseline. The first two strings share y =
        // 100 and are expected back as one line in spite of the gap between them; the third, at y
        // = 200, forms its own line.
        painter.drawText(QPointF(0, 100), QStringLiteral("Strip out"));
        painter.drawText(QPointF(300, 100), QStringLiteral("03/03/25"));
        painter.drawText(QPointF(0, 200), QStringLiteral("Drainage"));
    });
    return page;
}

// A page with a picture and no words, placed between text pages to show that an empty page keeps
// its position in the results.
pdf::FixedPage pageOfAnImage() {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    pdf::FixedPage page;
    page.content = pdf::image(image);
    return page;
}

// Takes the pages by value so that each can be moved into the document.
QByteArray documentOf(std::vector<pdf::FixedPage> pages) {
    pdf::Document document(QStringLiteral("Reader test"));
    for (auto& page : pages) {
        document.addPage(std::move(page));
    }
    return document.build();
}

struct Read {
    QString sourceName;
    int pageCount = 0;
    QList<PdfPageText> pages;
};

// The lambda captures nothing: bytes and name are copied into the coroutine's frame and stay valid
// across every co_await, while the reader is only referenced and must outlive the run. Errors
// thrown by open or pageText leave through runToCompletion to the caller.
Read readAll(PdfTextReader& reader, const QByteArray& bytes, const QString& name) {
    return async::runToCompletion([](PdfTextReader& reader, QByteArray bytes, QString name) -> QCoro::Task<Read> {
        co_await reader.initialize();
        std::shared_ptr<PdfTextDocument> document = co_await reader.open(bytes, name);
        Read read{document->sourceName(), document->pageCount(), {}};
        for (int page = 0; page < document->pageCount(); ++page) {
            read.pages.append(co_await document->pageText(page));
        }
        // By now the text has been gathered into read, so the result does not need an open
        // document. The second call checks that closing again is tolerated.
        document->close();
        document->close();
        co_return read;
    }(reader, bytes, name));
}

// An empty result means that the bytes were read without an error. Exceptions of other types are
// not caught and fail the calling test.
QString openFailureOf(PdfTextReader& reader, const QByteArray& bytes) {
    try {
        readAll(reader, bytes, QStringLiteral("programme.pdf"));
    } catch (const PdfReadError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

TEST(QtPdfTextReader, givesEachPageItsTextAndItsLinesInBoxesMeasuredUpwards) {
    QtPdfTextReader reader;
    const Read read = readAll(reader, documentOf({pageOfWords(), pageOfAnImage(), pageOfWords()}), "programme.pdf");
    EXPECT_EQ(read.sourceName, QStringLiteral("programme.pdf"));
    ASSERT_EQ(read.pageCount, 3);
    ASSERT_EQ(read.pages.size(), 3);

    const PdfPageText& page = read.pages[0];
    EXPECT_TRUE(page.text.contains(QStringLiteral("Strip out"))) << page.text.toStdString();
    EXPECT_TRUE(page.text.contains(QStringLiteral("Drainage")));
    QStringList lines;
    for (const PdfTextFragment& fragment : page.fragments) {
        lines.append(fragment.text);
    }
    ASSERT_EQ(lines, (QStringList{"Strip out 03/03/25", "Drainage"}));

    const PdfTextFragment& first = page.fragments[0];
    const PdfTextFragment& second = page.fragments[1];
    for (const PdfTextFragment* fragment : {&first, &second}) {
        // Coordinates grow upwards from the bottom of the page, so top is the larger value. The
        // height limit of 20 points for 10-point text would catch a box spanning both lines, which
        // lie 100 points apart.
        EXPECT_GT(fragment->top, fragment->bottom);
        EXPECT_GT(fragment->right, fragment->left);
        EXPECT_LT(fragment->top - fragment->bottom, 20);
    }
    // Drawn on the baseline 100 points below the top margin of an 842-point page, from the left
    // margin to past the date 300 points further on.
    const double baseline = 841.89 - kMargin - 100;
    // The baseline is 841.89 - 40 - 100 = 701.89. The box may start up to 4 points away from it,
    // which leaves room for descenders, and its top must lie above 706.89.
    EXPECT_NEAR(first.bottom, baseline, 4);
    EXPECT_GT(first.top, baseline + 5);
    EXPECT_NEAR(first.left, kMargin, 2);
    // The date starts at 40 + 300 = 340, so a right edge between 370 and 440 shows that the box
    // takes in the date without running on to the page's edge.
    EXPECT_GT(first.right, kMargin + 330);
    EXPECT_LT(first.right, kMargin + 400);
    EXPECT_NEAR(second.bottom, baseline - 100, 4);

    // A page of an image has no text; the pages come in order.
    EXPECT_TRUE(read.pages[1].text.trimmed().isEmpty());
    EXPECT_TRUE(read.pages[1].fragments.isEmpty());
    // Identical pages must give identical boxes, so positions are measured per page and do not add
    // up through the document.
    EXPECT_EQ(read.pages[2].fragments, read.pages[0].fragments);
}

TEST(QtPdfTextReader, refusesBytesThatAreNoReadablePdf) {
    QtPdfTextReader reader;
    const QByteArray whole = documentOf({pageOfWords()});
    // The four inputs are no bytes, plain text, a real document cut to its first third, and a
    // valid header followed by 4000 bytes of filler. All must end in the same message.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("not a pdf at all"), whole.left(whole.size() / 3),
                                    QByteArray("%PDF-1.7\n") + QByteArray(4000, '\xff')}) {
        EXPECT_EQ(openFailureOf(reader, bytes), QStringLiteral("programme.pdf could not be read as a PDF."));
    }
}

TEST(QtPdfTextReader, refusesADocumentLockedWithAPassword) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.pdf");
    const QString locked = dir.filePath("locked.pdf");
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(documentOf({pageOfWords()}));
    // The file must be closed, and so flushed, before another process reads it.
    file.close();
    QProcess qpdf;
    // Needs the qpdf tool on the path. The first password is the one for opening the file; because
    // it is not empty, the document cannot be opened without it.
    qpdf.start("qpdf", {"--encrypt", "site", "owner", "256", "--", plain, locked});
    // Also false when qpdf could not be started, so a missing tool stops the test here.
    ASSERT_TRUE(qpdf.waitForFinished(30000));
    ASSERT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardError().toStdString();
    QFile lockedFile(locked);
    ASSERT_TRUE(lockedFile.open(QIODevice::ReadOnly));

    QtPdfTextReader reader;
    EXPECT_EQ(openFailureOf(reader, lockedFile.readAll()), QStringLiteral("programme.pdf is password protected and cannot be read."));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane

/*
 * Checks pictures that stay encoded until a PDF page needs them. Solid or two-coloured PNGs are
 * made in memory, placed on margin-free pages and built into a document. The result is then judged
 * in two ways: by counting the image objects stored in the file and by rendering a page and
 * sampling its pixels. A deferred picture brings its size with it, so layout can finish before its
 * loader has run.
 */
#include "core/pdf/pdf.h"
#include "core/pdf/pdf_encoded_picture.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane::pdf {
namespace {
namespace CORVANE_UNIT_ID {

QByteArray pngOf(QColor colour, QSize size = QSize(120, 60)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// How many image objects the file stores, as pdfimages lists them.
int storedImages(const QByteArray& pdf) {
    // The tool reads from disk, so the bytes go through a temporary directory that is removed on
    // return.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pictures.pdf"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(pdf);
    // Closing flushes the data before the other process opens the file.
    file.close();
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    process.waitForFinished(60000);
    QStringList objects;
    // The first two lines of the listing are its column titles and a rule. If pdfimages can't be
    // started the output is empty and the count is 0.
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n').mid(2)) {
        const QStringList fields = line.simplified().split(u' ');
        // Field 2 is the row type and field 10 the object number. A picture used on three pages is
        // listed three times under one number, so distinct numbers are counted; mask rows have
        // another type.
        if (fields.size() > 11 && fields[2] == QStringLiteral("image") && !objects.contains(fields[10])) {
            objects << fields[10];
        }
    }
    return int(objects.size());
}

TEST(EncodedPictures, sizesComeFromTheHeaderAndWhatIsNoPictureGivesNone) {
    const EncodedPicturePtr picture = EncodedPicture::of(pngOf(Qt::red, QSize(40, 30)));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(40, 30));
    // The crop is given in the picture's own pixels.
    EXPECT_EQ(picture->decoded(QRect(10, 0, 20, 30)).size(), QSize(20, 30));
    EXPECT_FALSE(EncodedPicture::of(QByteArray()));
    EXPECT_FALSE(EncodedPicture::of(QByteArray("not a picture")));
    EXPECT_FALSE(EncodedPicture::deferred(QSize(), [] { return std::optional<QByteArray>(); }));
}

TEST(EncodedPictures, aDeferredPictureIsMadeOnlyWhileItsPageIsWrittenAndStoredOnceHoweverOftenDrawn) {
    int loads = 0;
    bool laidOut = false;
    const QByteArray green = pngOf(Qt::green);
    // The loader captures locals by reference, so they must live until build has returned.
    const EncodedPicturePtr picture = EncodedPicture::deferred(QSize(120, 60), [&] {
        ++loads;
        return std::optional<QByteArray>(green);
    });
    Document document;
    for (int page = 0; page < 3; ++page) {
        FixedPage fixed;
        // With no margin, content starts at the page corner and sampled pixels match layout
        // positions.
        fixed.format = PageFormat::a4(0);
        fixed.content = column({pdf::picture(picture, ImageFit::Contain, 200, 100), pdf::picture(picture, ImageFit::Fill, 100, 100),
                                canvas(1, [&](QPainter&, const QSizeF&) { laidOut = true; })});
        document.addPage(std::move(fixed));
    }
    EXPECT_EQ(loads, 0) << "nothing is prepared while the document is only being put together";
    const QByteArray bytes = document.build();
    EXPECT_TRUE(laidOut);
    EXPECT_EQ(loads, 1) << "drawn six times on three pages, prepared once";
    EXPECT_EQ(storedImages(bytes), 1);

    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    // The point size used as pixel size gives one pixel per point.
    pdf.load(&input);
    ASSERT_EQ(pdf.pageCount(), 3);
    const QImage shown = pdf.render(2, pdf.pagePointSize(2).toSize());
    // Contain: 200 x 100 at the picture's 2:1, so filled; Fill below it.
    EXPECT_GT(QColor(shown.pixel(100, 50)).green(), 200);
    // Plain white is also high in green, so low red is what proves that the picture was drawn.
    EXPECT_LT(QColor(shown.pixel(100, 50)).red(), 60);
    EXPECT_GT(QColor(shown.pixel(50, 150)).green(), 200);
}

TEST(EncodedPictures, aCropDrawsOnlyItsPartAndAPictureThatFailsLaterDrawsNothing) {
    QImage halves(100, 50, QImage::Format_RGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < 50; ++y) {
        for (int x = 50; x < 100; ++x) {
            halves.setPixel(x, y, qRgb(0, 0, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    halves.save(&buffer, "PNG");
    FixedPage fixed;
    fixed.format = PageFormat::a4(0);
    // Three boxes of height 100 are stacked: the crop at 0 to 100, the failing loader at 100 to
    // 200 and the null picture at 200 to 300.
    fixed.content = column({pdf::picture(EncodedPicture::of(bytes), ImageFit::Fill, 100, 100, QRect(50, 0, 50, 50)),
                            pdf::picture(EncodedPicture::deferred(QSize(10, 10), [] { return std::optional<QByteArray>(); }),
                                         ImageFit::Fill, 100, 100),
                            pdf::picture(nullptr, ImageFit::Fill, 100, 100)});
    Document document;
    document.addPage(std::move(fixed));
    QBuffer input;
    input.setData(document.build());
    input.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&input);
    const QImage shown = pdf.render(0, pdf.pagePointSize(0).toSize());
    // Without the crop, x = 10 would fall in the red half.
    for (const QPoint at : {QPoint(10, 50), QPoint(90, 50)}) {
        EXPECT_GT(QColor(shown.pixel(at)).blue(), 200) << "only the blue half, stretched over the box";
    }
    // The renderer may leave unpainted areas transparent or white, so either counts as blank.
    const QColor failed = QColor::fromRgba(shown.pixel(50, 150));
    EXPECT_TRUE(failed.alpha() < 20 || failed.lightness() > 240) << "a picture that does not load leaves its box blank";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::pdf

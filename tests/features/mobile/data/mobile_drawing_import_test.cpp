// Importing plan drawings: file names cleaned, PDF pages rasterised at a bounded size on white,
// images kept byte for byte, and failures that create nothing.
#include "features/mobile/data/mobile_drawing_import.h"

#include "core/async/completion.h"
#include "core/input/drawing_pack_picker.h"
#include "core/pdf/pdf.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/platform/fake_print_service.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>
#include <set>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// Follows a plan drawing from the file dialog to the named data URL the app keeps. A fake dialog
// supplies the bytes, pickDrawingImageDataUrls converts them, and a Completion holds the result or
// the failure until the test asks for it. A PDF of several pages goes through a page chooser whose
// buttons the tests press, a single page needs no choice, and images pass unchanged. The dialog's
// answer has to be set before the pick starts, and the outcome arrives later, so each pick is
// followed by a wait.
QByteArray drawingPackPdf(int pages) {
    pdf::Document document;
    pdf::FlowSection section;
    for (int page = 1; page <= pages; ++page) {
        // Breaks go between pages, so five pages take four; one before the first would add a blank
        // page.
        if (page > 1) {
            section.body.push_back(pdf::pageBreak());
        }
        section.body.push_back(pdf::text(QStringLiteral("Block A level %1").arg(page), pdf::TextStyle{}.withSize(40)));
    }
    document.addSection(section);
    return document.build();
}

// Gives a null image for anything but a PNG data URL, which the caller checks with isNull. Naming
// the format also rejects other image data behind the PNG prefix.
QImage imageOf(const QString& dataUrl) {
    const QString prefix = QStringLiteral("data:image/png;base64,");
    if (!dataUrl.startsWith(prefix)) {
        return {};
    }
    return QImage::fromData(QByteArray::fromBase64(dataUrl.mid(prefix.size()).toLatin1()), "PNG");
}

// JPEG loses detail, which does not matter here: the tests compare the encoded bytes and not the
// pixels.
QByteArray encoded(const char* format) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class DrawingImport : public ::testing::Test {
protected:
    // These two are declared first and so destroyed last, after the screen and the pointers to the
    // fakes.
    testing::InstalledDialogs uninstallDialogs;
    testing::InstalledPrintService uninstallPrinter;
    std::shared_ptr<testing::FakePrintService> printer = testing::FakePrintService::install();
    std::shared_ptr<testing::FakeFileOpenDialog> files = testing::FakeFileOpenDialog::install();
    std::unique_ptr<QWidget> screen = std::make_unique<QWidget>();
    // Holds the outcome of one pick. A test that picks repeatedly uses a new Completion each time,
    // since a settled one would end the next wait at once.
    Completion<QList<PickedDrawing>> picked;

    void SetUp() override {
        screen->resize(420, 800);
        screen->show();
    }
    // The hook is shared beyond one test and can capture a test body's locals by reference, so it
    // must not outlive the test.
    void TearDown() override { setMobileDrawingRenderThreadHook({}); }
    void pick(QString name, QByteArray bytes) {
        files->answer({OpenedFile{std::move(name), QString(), std::move(bytes)}});
        detail::settleFrom(pickDrawingImageDataUrls(screen.get()), picked);
    }
    // Without a snack bar the text is empty, so a comparison fails instead of following a null
    // pointer.
    QString snackText() const {
        auto* label = screen->window()->findChild<QLabel*>(QStringLiteral("snackBarText"));
        return label ? label->text() : QString();
    }
};

TEST(MobileDrawingName, cleansTheFileNameInSixSteps) {
    // The pairs pin the edges. A known extension comes off once, whatever its letter case, so
    // plan.pdf.pdf keeps one .pdf, while .txt stays. Runs of underscores, hyphens or white space
    // become one space, and a name with nothing left becomes Plan drawing.
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"Level_02--Floor plan.PDF", "Level 02 Floor plan"},
        {"   ", "Plan drawing"},
        {"___.jpg", "Plan drawing"},
        {"Ground$1 .pdf", "Ground."},
        {"Ground$12   Floor.png", "Ground.Floor"},
        {"plan.final.jpeg", "plan.final"},
        {"plan.pdf.pdf", "plan.pdf"},
        {"Site  \t plan.WEBP", "Site plan"},
        {"notes.txt", "notes.txt"},
        {"$ price.png", "$ price"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cleanMobileDrawingName(QString::fromUtf8(c.file)), QString::fromUtf8(c.name)) << c.file;
    }
}

TEST(MobileDrawingName, pagesAreRasterisedAtMost144DpiAnd3200PixelsOnTheLongerSide) {
    // 841.89 points at 144 dpi make about 1684 pixels, well below 3200, so the full resolution
    // holds.
    EXPECT_DOUBLE_EQ(mobileDrawingPageDpi(QSizeF(595.28, 841.89)), 144.0); // A4
    // At 144 dpi the longer side would have 6741 pixels, so the resolution drops to 3200 * 72 /
    // 3370.39 = 68.36.
    EXPECT_NEAR(mobileDrawingPageDpi(QSizeF(2383.94, 3370.39)), 68.36, 0.01); // A0
    EXPECT_NEAR(mobileDrawingPageDpi(QSizeF(3370.39, 2383.94)), 68.36, 0.01); // A0 landscape
    EXPECT_DOUBLE_EQ(mobileDrawingPageDpi(QSizeF(1600, 1000)), 144.0);       // exactly 3200 at 144
}

TEST_F(DrawingImport, chosenPagesOfAFivePagePackBecomePngsInPageOrderOffTheUiThread) {
    // The hook runs on the rendering threads, so the set they share needs a lock.
    std::mutex lock;
    std::set<Qt::HANDLE> renderThreads;
    setMobileDrawingRenderThreadHook([&] {
        const std::lock_guard<std::mutex> held(lock);
        renderThreads.insert(QThread::currentThreadId());
    });
    pick(QStringLiteral("Block_A.pdf"), drawingPackPdf(5));
    DrawingPageSelectionSheet* sheet = nullptr;
    ASSERT_TRUE(testing::waitFor([&] { return (sheet = screen->findChild<DrawingPageSelectionSheet*>()) != nullptr; }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    auto* list = sheet->findChild<QListView*>(QStringLiteral("drawingPageList"));
    // Page 3 is ticked before page 1 to show that the result follows page order and not the order
    // of choosing. Rows count from 0, hence page - 1.
    for (int page : {3, 1}) {
        list->setCurrentIndex(list->model()->index(page - 1, 0));
        QTest::keyClick(list, Qt::Key_Space);
    }
    testing::saveScreenshot(sheet, QStringLiteral("mobile-drawing-page-chooser"));
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("addDrawingPages")), Qt::LeftButton);
    QDialog* preparing = nullptr;
    // The dialog may be gone before it is noticed, so the wait also ends when the pick settles,
    // and the screenshot is taken only if the dialog is there.
    testing::waitFor([&] {
        preparing = screen->findChild<QDialog*>(QStringLiteral("preparingDrawingsDialog"));
        return preparing != nullptr || picked.isSettled();
    });
    if (preparing && preparing->isVisible()) {
        testing::saveScreenshot(preparing, QStringLiteral("mobile-drawing-preparing"));
    }
    ASSERT_TRUE(testing::waitFor([&] { return picked.isSettled(); }));
    const QList<PickedDrawing> drawings = picked.get();
    ASSERT_EQ(drawings.size(), 2);
    EXPECT_EQ(drawings[0].name, QStringLiteral("Block A - Page 1"));
    EXPECT_EQ(drawings[1].name, QStringLiteral("Block A - Page 3"));
    // The pages of the pack share one size, so the first stands for both drawings. A point is 1/72
    // inch: 595 points at 144 dpi give 1190 pixels, and 1.5 pixels of tolerance absorb the
    // rounding.
    const QSizeF points = mobileDrawingPdfPageSizes(drawingPackPdf(5)).front();
    const double dpi = mobileDrawingPageDpi(points);
    for (const PickedDrawing& drawing : drawings) {
        const QImage image = imageOf(drawing.dataUrl);
        ASSERT_FALSE(image.isNull()) << drawing.name.toStdString();
        EXPECT_NEAR(image.width(), points.width() * dpi / 72.0, 1.5);
        EXPECT_NEAR(image.height(), points.height() * dpi / 72.0, 1.5);
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white)) << "blank paper is white, not transparent";
    }
    // An empty set would satisfy the next check for nothing, so it is ruled out first; then the
    // test's own thread, the UI thread, must not be among those that rendered.
    EXPECT_FALSE(renderThreads.empty());
    EXPECT_EQ(renderThreads.count(QThread::currentThreadId()), 0u);
    // The dialog may be deleted a little after the result arrives, so its absence is waited for.
    EXPECT_TRUE(testing::waitFor([&] { return !screen->findChild<QDialog*>(QStringLiteral("preparingDrawingsDialog")); }));
}

TEST_F(DrawingImport, thePageChooserStaysWithinMostOfAShortWindow) {
    screen->resize(390, 500);
    pick(QStringLiteral("Block_A.pdf"), drawingPackPdf(12));
    DrawingPageSelectionSheet* sheet = nullptr;
    ASSERT_TRUE(testing::waitFor([&] { return (sheet = screen->findChild<DrawingPageSelectionSheet*>()) != nullptr; }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    // 425 is 85% of the window's 500 pixels. Twelve pages do not fit into that, which is what
    // makes the list scroll.
    EXPECT_LE(sheet->height(), 425);
    auto* list = sheet->findChild<QListView*>(QStringLiteral("drawingPageList"));
    // A maximum above 0 means the rows are taller than the view; the range is set during layout,
    // hence the wait.
    EXPECT_TRUE(testing::waitFor([&] { return list->verticalScrollBar()->maximum() > 0; })) << "the pages scroll inside it";
    EXPECT_TRUE(sheet->findChild<QPushButton*>(QStringLiteral("addDrawingPages"))->isVisible());
    testing::saveScreenshot(sheet, QStringLiteral("mobile-drawing-page-chooser-short-window"));
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("cancelDrawingPages")), Qt::LeftButton);
    ASSERT_TRUE(testing::waitFor([&] { return picked.isSettled(); }));
    // Cancelling still settles the pick, with an empty list and no exception, so the caller is not
    // left waiting.
    EXPECT_TRUE(picked.get().isEmpty());
}

TEST_F(DrawingImport, aOnePagePackIsNamedAloneAndImagesAreKeptByteForByte) {
    pick(QStringLiteral("Roof plan.pdf"), drawingPackPdf(1));
    ASSERT_TRUE(testing::waitFor([&] { return picked.isSettled(); }));
    ASSERT_EQ(picked.get().size(), 1);
    // No chooser has to be answered, and the name gets no "- Page 1" ending as it does in a larger
    // pack.
    EXPECT_EQ(picked.get().front().name, QStringLiteral("Roof plan"));

    // The second name is in capitals on purpose: .JPG must still lead to image/jpeg.
    const struct {
        const char* file;
        const char* format;
        const char* mime;
    } images[] = {{"Ground.png", "PNG", "image/png"}, {"First.JPG", "JPEG", "image/jpeg"}};
    for (const auto& image : images) {
        Completion<QList<PickedDrawing>> one;
        const QByteArray bytes = encoded(image.format);
        files->answer({OpenedFile{QString::fromUtf8(image.file), QString(), bytes}});
        detail::settleFrom(pickDrawingImageDataUrls(screen.get()), one);
        ASSERT_TRUE(testing::waitFor([&] { return one.isSettled(); }));
        ASSERT_EQ(one.get().size(), 1);
        // Built from the original bytes, so decoding and encoding the image again would show up as
        // a difference.
        EXPECT_EQ(one.get().front().dataUrl, QStringLiteral("data:") + QString::fromUtf8(image.mime) +
                                                 QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64()));
    }
}

TEST_F(DrawingImport, cancelledEmptyCorruptAndLockedFilesGiveNothing) {
    // An answer without files stands for a dialog the user closed.
    files->answer({});
    Completion<QList<PickedDrawing>> cancelled;
    detail::settleFrom(pickDrawingImageDataUrls(screen.get()), cancelled);
    ASSERT_TRUE(testing::waitFor([&] { return cancelled.isSettled(); }));
    EXPECT_TRUE(cancelled.get().isEmpty());

    pick(QStringLiteral("empty.png"), QByteArray());
    ASSERT_TRUE(testing::waitFor([&] { return picked.isSettled(); }));
    EXPECT_TRUE(picked.get().isEmpty());

    // One has a PDF header with nothing usable behind it, the other has no header at all; both
    // must end in an empty list and the same message.
    for (const QByteArray& bad : {QByteArray("%PDF-1.4 not really"), QByteArray("plain text")}) {
        Completion<QList<PickedDrawing>> broken;
        files->answer({OpenedFile{QStringLiteral("pack.pdf"), QString(), bad}});
        detail::settleFrom(pickDrawingImageDataUrls(screen.get()), broken);
        ASSERT_TRUE(testing::waitFor([&] { return broken.isSettled(); }));
        EXPECT_TRUE(broken.get().isEmpty());
        EXPECT_EQ(snackText(), QStringLiteral("This drawing pack could not be opened. Check that the PDF is valid and "
                                              "is not password protected."));
    }
}

TEST_F(DrawingImport, aPageThatCannotBePreparedFailsTheWholeImport) {
    Completion<QList<PickedDrawing>> prepared;
    // Page indexes count from 0, so 0 exists and 7 lies beyond the two pages. The preparation is
    // called directly, because the chooser would not offer such a page.
    detail::settleFrom(prepareMobileDrawingPages(drawingPackPdf(2), QStringLiteral("Pack"), {0, 7}), prepared);
    ASSERT_TRUE(testing::waitFor([&] { return prepared.isSettled(); }));
    // The failure comes out of get(), so the page that could be rendered is not handed over by
    // itself.
    EXPECT_THROW(prepared.get(), std::runtime_error);
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane::mobile

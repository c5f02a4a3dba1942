/*
 * Drives the PDF review page and its host dialog with real mouse and key events and checks what
 * the user would see. The ReviewPage tests give the page scripted print and save coroutines from
 * Actions, choose the outcomes there, then read counters, messages and the closeRequested signal.
 * The ReviewDialog tests enter through PdfOutput::layoutPdf instead, with a PdfReviewDialogHost in
 * scope and fake platform services installed, and take the result from a Completion. Widgets are
 * looked up by object name, so those names are part of what the page must keep.
 */
#include "shared/pdf_review/pdf_review_dialog_host.h"
#include "shared/pdf_review/pdf_review_page.h"

#include "core/async/completion.h"
#include "core/async/run_to_completion.h"
#include "core/pdf/pdf.h"
#include "core/pdf/pdf_output.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/platform/fake_print_service.h"
#include "support/contrast.h"
#include "support/screenshot.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// Spins the event loop until `condition` holds or `timeout` passes; says whether it held.
template<typename Condition>
bool eventually(Condition condition, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns at once, without
    // running the event loop.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The short wait gives up the processor between checks. The timeout is looked at once a
        // round, so a wait can run slightly over it.
        QTest::qWait(5);
    }
    return true;
}

QByteArray twoPageDocument() {
    pdf::Document document(QStringLiteral("Review"));
    pdf::FlowSection section;
    // The explicit break forces the second page, however little text there is.
    section.body = {pdf::text(QStringLiteral("First page")), pdf::pageBreak(), pdf::text(QStringLiteral("Second page"))};
    document.addSection(section);
    return document.build();
}

// The actions of a page under test: each print answers from `printResults` in turn (a missing
// answer fails the print); a save waits on `saveGate` when one is set.
struct Actions {
    // One entry per call, in call order: true is a finished print, false a cancelled one and
    // nullopt throws. {true, std::nullopt} lets the first print succeed and makes the second fail.
    std::vector<std::optional<bool>> printResults;
    // Counted as the action starts, before its gate, so a print that is still held already counts.
    int prints = 0;
    int saves = 0;
    bool failSave = false;
    std::optional<Completion<void>> saveGate;
    std::optional<Completion<void>> printGate;

    PdfReviewPage::PrintAction print() {
        // The closure reads Actions through this, so a test may set results and gates after the
        // page is built. Actions must outlive the closure, and the closure must outlive a
        // suspended coroutine, whose frame does not hold the captures.
        return [this]() -> QCoro::Task<bool> {
            // The answer's index is taken before the gate, so a held print keeps its own answer
            // whatever starts meanwhile.
            const int index = prints++;
            if (printGate) {
                co_await *printGate;
            }
            if (index >= static_cast<int>(printResults.size()) || !printResults[index]) {
                throw std::runtime_error("printer gone");
            }
            auto result = *printResults[index]; // co_return would move the shared value out
            co_return result;
        };
    }
    PdfReviewPage::SaveAction save() {
        return [this]() -> QCoro::Task<std::optional<QString>> {
            ++saves;
            if (saveGate) {
                co_await *saveGate;
            }
            // Checked after the gate, so a test can hold a save, look at the busy page, and only
            // then let the save fail.
            if (failSave) {
                throw std::runtime_error("disk full");
            }
            co_return std::nullopt; // as a cancelled save dialog
        };
    }
};

class ReviewPage : public ::testing::Test {
protected:
    // Declared before the page, so it is destroyed after it: the page's actions point into this
    // object.
    Actions actions;
    std::unique_ptr<PdfReviewPage> page;

    void open(QByteArray bytes = twoPageDocument(), int width = 900) {
        // A second call replaces the page, so pointers found in the earlier one are no longer
        // valid.
        page = std::make_unique<PdfReviewPage>(bytes, pdf::PageFormat::a4(), actions.print(), actions.save());
        page->resize(width, 700);
        page->show();
        page->activateWindow();
        page->setFocus();
        // A failed ASSERT returns from this helper only; the test that called it carries on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    template<typename T = QWidget>
    T* find(const char* name) const {
        return page->findChild<T*>(QString::fromLatin1(name));
    }
    QString message() const {
        auto* label = find<QLabel>("pdfReviewMessage");
        // A hidden label counts as no message, even if it still holds old text.
        return label->isVisible() ? label->text() : QString();
    }
    std::optional<bool> closeWithEscape() {
        // The spy has to exist before the key press, as it records only later signals. No signal
        // gives nullopt; otherwise the result is the printed flag the signal carried.
        QSignalSpy closed(page.get(), &PdfReviewPage::closeRequested);
        QTest::keyClick(page.get(), Qt::Key_Escape);
        if (closed.isEmpty()) {
            return std::nullopt;
        }
        return closed.first().first().toBool();
    }
};

TEST_F(ReviewPage, aPrintThenAFailedPrintThenEscapeClosesAsPrinted) {
    actions.printResults = {true, std::nullopt};
    open();
    QTest::mouseClick(find<QPushButton>("printPdf"), Qt::LeftButton);
    EXPECT_TRUE(message().isEmpty());
    QTest::keyClick(page.get(), Qt::Key_P, Qt::ControlModifier);
    // Without a gate the action never suspends, so it has finished by the time the click or key
    // press returns and can be checked at once.
    EXPECT_EQ(actions.prints, 2);
    EXPECT_EQ(message(), QStringLiteral("The print window could not be opened. Please try again."));
    EXPECT_TRUE(find<QPushButton>("printPdf")->isEnabled());
    // The first print took answer 0 (true) and the second threw on answer 1. The later failure
    // must not undo the earlier success, so closing still reports true.
    EXPECT_EQ(closeWithEscape(), std::optional<bool>(true));
}

TEST_F(ReviewPage, aCancelledPrintOrASaveAloneClosesAsNotPrinted) {
    actions.printResults = {false};
    open();
    QTest::mouseClick(find<QPushButton>("printPdf"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("savePdf"), Qt::LeftButton);
    EXPECT_EQ(actions.saves, 1);
    EXPECT_TRUE(message().isEmpty());
    QSignalSpy closed(page.get(), &PdfReviewPage::closeRequested);
    QTest::mouseClick(find<QToolButton>("closePdfPreview"), Qt::LeftButton);
    // Closing must ask exactly once, and neither the cancelled print nor the save may turn the
    // flag to true.
    ASSERT_EQ(closed.size(), 1);
    EXPECT_FALSE(closed.first().first().toBool());
}

TEST_F(ReviewPage, oneActionRunsAtATimeAndAFailedSaveSaysSo) {
    actions.saveGate = Completion<void>();
    actions.failSave = true;
    actions.printResults = {true};
    open();
    QTest::mouseClick(find<QPushButton>("savePdf"), Qt::LeftButton);
    EXPECT_TRUE(page->isBusy());
    EXPECT_FALSE(find<QPushButton>("printPdf")->isEnabled());
    EXPECT_TRUE(find<QWidget>("pdfReviewProgress")->isVisible());
    // Both shortcuts must be ignored while the save is held, not queued for later: the print count
    // is still 0.
    QTest::keyClick(page.get(), Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(page.get(), Qt::Key_P, Qt::MetaModifier);
    EXPECT_EQ(actions.prints, 0);
    // Settling the gate resumes the save, which then throws. The page has to come out of its busy
    // state on that path too.
    actions.saveGate->setValue();
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(message(), QStringLiteral("The PDF could not be saved or shared. Please try again."));

    actions.printGate = Completion<void>();
    QTest::mouseClick(find<QPushButton>("printPdf"), Qt::LeftButton);
    EXPECT_TRUE(message().isEmpty()) << "the next action clears the message";
    // A second click while the first print is held must not start another, so the count stays at
    // 1.
    page->findChild<QPushButton*>(QStringLiteral("printPdf"))->click();
    EXPECT_EQ(actions.prints, 1);
    actions.printGate->setValue();
    EXPECT_TRUE(page->hasPrinted());
}

// The close control reads on the dark bar at every width.
TEST_F(ReviewPage, theCloseCrossStandsOutOnTheDarkBar) {
    // The two widths lie on either side of the 600 pixel switch between the compact and the
    // labelled bar.
    for (const int width : {500, 900}) {
        open(twoPageDocument(), width);
        auto* close = find<QToolButton>("closePdfPreview");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->isVisible());
        const QImage picture = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The button's position is mapped to page coordinates because the picture was grabbed from
        // the page.
        const QRect area(close->mapTo(page.get(), QPoint(0, 0)), close->size());
        EXPECT_GE(testing::shownContrast(picture, area), testing::kButtonTextContrast) << width;
        EXPECT_EQ(testing::unreadableTexts(close, QStringLiteral("pdf-review-close-%1").arg(width)), "") << width;
    }
}

TEST_F(ReviewPage, labelledButtonsAndTitleShowFromSixHundredPixelsWide) {
    open(twoPageDocument(), 600);
    EXPECT_TRUE(find<QPushButton>("printPdf")->isVisible());
    EXPECT_TRUE(find<QPushButton>("savePdf")->isVisible());
    EXPECT_TRUE(find<QLabel>("pdfReviewTitle")->isVisible());
    EXPECT_FALSE(find<QToolButton>("printPdfIcon")->isVisible());
    QTest::qWait(300); // the view renders its pages in the background
    testing::saveScreenshot(page.get(), QStringLiteral("pdf-review-page-wide"));

    // One pixel narrower is the other side of the switch: 600 shows the labels, 599 the icon
    // buttons with their tooltips.
    page->resize(599, 700);
    EXPECT_FALSE(find<QPushButton>("printPdf")->isVisible());
    EXPECT_FALSE(find<QLabel>("pdfReviewTitle")->isVisible());
    EXPECT_TRUE(find<QLabel>("corvaneLogo")->isVisible());
    EXPECT_EQ(find<QToolButton>("printPdfIcon")->toolTip(), QStringLiteral("Print PDF"));
    EXPECT_EQ(find<QToolButton>("savePdfIcon")->toolTip(), QStringLiteral("Save or share PDF"));
    actions.printResults = {true};
    // The icon button has to run the same print action as the labelled one.
    QTest::mouseClick(find<QToolButton>("printPdfIcon"), Qt::LeftButton);
    EXPECT_TRUE(page->hasPrinted());
}

TEST_F(ReviewPage, showsEveryPageAndDoubleClickTogglesTheZoomHint) {
    open();
    auto* pane = find<QAbstractScrollArea>("pdfPreviewPane");
    ASSERT_TRUE(pane && pane->isVisible());
    EXPECT_FALSE(find<QWidget>("pdfPreviewError")->isVisible());
    auto* hint = find<QLabel>("pdfReviewHint");
    EXPECT_EQ(hint->text(), QStringLiteral("Scroll to review all pages. Double-tap a page to zoom."));
    // A scroll area receives mouse events on its viewport, so the double clicks are sent there.
    QWidget* viewport = pane->viewport();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(hint->text(), QStringLiteral("Zoom or drag to review. Double-tap to return to all pages."));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(hint->text(), QStringLiteral("Scroll to review all pages. Double-tap a page to zoom."));
}

TEST_F(ReviewPage, aDocumentThatCannotRenderOffersARetryAndStillPrints) {
    actions.printResults = {true};
    // The bytes start like a PDF but hold no document, so loading has to fail.
    open(QByteArray("%PDF-1.4 this is not a document"));
    EXPECT_TRUE(eventually([&] { return find<QWidget>("pdfPreviewError")->isVisible(); }));
    QTest::mouseClick(find<QPushButton>("retryPreview"), Qt::LeftButton);
    // The visible error cannot tell the retry from the first failure; the attempt counter can.
    EXPECT_EQ(page->previewAttempt(), 1);
    EXPECT_TRUE(eventually([&] { return find<QWidget>("pdfPreviewError")->isVisible(); }));
    // Printing uses the page's own action and must not depend on the preview having rendered.
    QTest::mouseClick(find<QPushButton>("printPdf"), Qt::LeftButton);
    EXPECT_TRUE(page->hasPrinted());
}

TEST(ReviewDialog, documentOutputShowsTheReviewOverTheWindowAndReturnsWhetherItPrinted) {
    testing::InstalledPrintService uninstall;
    auto printer = testing::FakePrintService::install();
    QWidget window;
    window.resize(1000, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Declared after the window, so the host is let go before the window it was given is
    // destroyed.
    PdfOutputPreviewScope scope(std::make_shared<PdfReviewDialogHost>(&window));

    Completion<bool> printed;
    // The call is not awaited here, because the test itself has to work the dialog. Its answer
    // lands in the completion once the review closes.
    detail::settleFrom(PdfOutput::layoutPdf([](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return twoPageDocument(); },
                                            pdf::PageFormat::a4(), QStringLiteral("Site diary")),
                       printed);
    QDialog* dialog = nullptr;
    // The dialog may not exist yet on the first rounds, so the lookup is repeated and the pointer
    // kept from the round that succeeds.
    ASSERT_TRUE(eventually([&] { return (dialog = window.findChild<QDialog*>(QStringLiteral("pdfReviewDialog"))) && dialog->isVisible(); }));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("printPdf")), Qt::LeftButton);
    ASSERT_EQ(printer->prints().size(), 1u);
    EXPECT_EQ(printer->prints()[0].jobName, QStringLiteral("Site diary"));
    // Printing alone must not end the review; the caller gets its answer when the user closes it.
    EXPECT_FALSE(printed.isSettled());
    // Sent to the page rather than the dialog, since QDialog handles Escape in its own way and
    // would bypass the page's closing signal.
    QTest::keyClick(dialog->findChild<PdfReviewPage*>(), Qt::Key_Escape);
    ASSERT_TRUE(eventually([&] { return printed.isSettled(); })) << "dialog visible: " << dialog->isVisible();
    EXPECT_TRUE(printed.get());
}

// The save dialog closes without a word; the review page then says where the file went, and a
// cancelled dialog says nothing.
TEST(ReviewDialog, savingThroughTheReviewSaysWhereThePdfWent) {
    testing::InstalledDialogs uninstall;
    auto saver = testing::FakeFileSaveDialog::install();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("site-diary.pdf"));
    // The answers are used in order: the first save gets this path, the second is cancelled.
    saver->answer(path);
    saver->answer(std::nullopt);
    QWidget window;
    window.resize(1000, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PdfOutputPreviewScope scope(std::make_shared<PdfReviewDialogHost>(&window));

    Completion<bool> printed;
    detail::settleFrom(PdfOutput::layoutPdf([](pdf::PageFormat) -> QCoro::Task<QByteArray> { co_return twoPageDocument(); },
                                            pdf::PageFormat::a4(), QStringLiteral("Site diary")),
                       printed);
    QDialog* dialog = nullptr;
    ASSERT_TRUE(eventually([&] { return (dialog = window.findChild<QDialog*>(QStringLiteral("pdfReviewDialog"))) && dialog->isVisible(); }));
    auto* page = dialog->findChild<PdfReviewPage*>();
    auto* message = dialog->findChild<QLabel*>(QStringLiteral("pdfReviewMessage"));
    ASSERT_NE(message, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("savePdf")), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return !page->isBusy(); }));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), QStringLiteral("PDF saved to ") + QDir::toNativeSeparators(path));

    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("savePdf")), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return !page->isBusy(); }));
    // Two requests show that the second dialog did open, so the missing message below comes from
    // the cancel. The first save's message must be gone as well.
    EXPECT_EQ(saver->requests().size(), 2u);
    EXPECT_FALSE(message->isVisible()) << message->text().toStdString();
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(eventually([&] { return printed.isSettled(); }));
    // A completed save does not count as a print.
    EXPECT_FALSE(printed.get());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane

/*
 * Drives the page selection sheet as a user would, with clicks and key presses on a shown window,
 * and checks the pages it hands back. A test opens the sheet over a generated PDF, changes the
 * selection, then adds or cancels and waits for the shared completion to settle. A fake print
 * service records which pages were rasterised, which lets the tests count thumbnail renders. Page
 * indices start at 0 while the labels and the pack's own text count from 1. The last test covers
 * the sketch grid's line positions and needs no sheet.
 */
#include "core/input/drawing_pack_picker.h"
#include "core/input/sketch_grid_guide.h"

#include "core/async/completion.h"
#include "core/pdf/pdf.h"
#include "support/platform/fake_print_service.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// The break goes before each page except the first, so 12 pages take 11 breaks and no blank page
// is left at either end.
QByteArray drawingPack(int pages) {
    pdf::Document document;
    pdf::FlowSection section;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            section.body.push_back(pdf::pageBreak());
        }
        section.body.push_back(pdf::text(QStringLiteral("Drawing %1").arg(page), pdf::TextStyle{}.withSize(40)));
    }
    document.addSection(section);
    return document.build();
}

// Polls for up to 300 waits of 10 ms, about three seconds, while the event loop runs. The
// condition is evaluated once more for the result, so it must be repeatable and free of side
// effects.
template<typename Condition>
bool eventually(Condition condition) {
    for (int attempt = 0; attempt < 300 && !condition(); ++attempt) {
        QTest::qWait(10);
    }
    return condition();
}

class DrawingPicker : public ::testing::Test {
protected:
    testing::InstalledPrintService uninstall;
    std::shared_ptr<testing::FakePrintService> printer = testing::FakePrintService::install();
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Completion<std::optional<QList<int>>> chosen;
    DrawingPageSelectionSheet* sheet = nullptr;

    // The window is shown at a fixed size because which rows are in view decides which thumbnails
    // render. The result goes to chosen, which settles later. A failed ASSERT returns from this
    // method only, not from the test that called it.
    void open(const QByteArray& bytes, int pageCount) {
        window->resize(800, 700);
        window->show();
        detail::settleFrom(DrawingPageSelectionSheet::choosePages(window.get(), bytes, pageCount), chosen);
        sheet = window->findChild<DrawingPageSelectionSheet*>();
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    }
    QPushButton* button(const char* name) const { return sheet->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QListView* list() const { return sheet->findChild<QListView*>(QStringLiteral("drawingPageList")); }
    // Takes an index from 0. Space acts on the current row, so that row is made current and
    // scrolled into view first; a second call on the same page unchecks it.
    void toggle(int page) {
        list()->setCurrentIndex(list()->model()->index(page, 0));
        list()->scrollTo(list()->currentIndex());
        QTest::keyClick(list(), Qt::Key_Space);
    }
    // Counts every rasterisation of the page since the service was installed, so a repeat render
    // shows up as 2.
    int timesRendered(int page) const {
        return static_cast<int>(std::count(printer->rasterisedPages().begin(), printer->rasterisedPages().end(), page));
    }
};

TEST_F(DrawingPicker, selectAllOnATwelvePagePackAddsEveryPageAndClearDisablesAgain) {
    open(drawingPack(12), 12);
    EXPECT_FALSE(button("addDrawingPages")->isEnabled());
    QTest::mouseClick(button("selectAllPages"), Qt::LeftButton);
    EXPECT_EQ(button("addDrawingPages")->text(), QStringLiteral("Add 12 pages"));
    QTest::mouseClick(button("clearPages"), Qt::LeftButton);
    EXPECT_FALSE(button("addDrawingPages")->isEnabled());
    QTest::mouseClick(button("selectAllPages"), Qt::LeftButton);
    QTest::qWait(50);
    testing::saveScreenshot(sheet, QStringLiteral("drawing-pack-picker"));
    QTest::mouseClick(button("addDrawingPages"), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return chosen.isSettled(); }));
    EXPECT_EQ(chosen.get(), std::optional<QList<int>>(QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(DrawingPicker, pagesPickedOutOfOrderComeBackAscendingAndCancelReturnsNothing) {
    open(drawingPack(6), 6);
    // Pages 5, 1, 3 and 6 become indices 4, 0, 2 and 5. Toggling index 5 again drops page 6, which
    // leaves 0, 2, 4 in ascending order whatever the order of picking.
    for (int page : {5, 1, 3, 6}) {
        toggle(page - 1);
    }
    toggle(5); // unchecked again
    EXPECT_EQ(button("addDrawingPages")->text(), QStringLiteral("Add 3 pages"));
    EXPECT_EQ(sheet->selectedPages(), (QList<int>{0, 2, 4}));
    QTest::mouseClick(button("cancelDrawingPages"), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return chosen.isSettled(); }));
    // Cancelling gives no value at all, not an empty list, although three pages were still
    // checked.
    EXPECT_EQ(chosen.get(), std::nullopt);
}

TEST_F(DrawingPicker, thumbnailsRenderOncePerPageOnlyForRowsShown) {
    open(drawingPack(12), 12);
    auto* model = list()->model();
    ASSERT_TRUE(eventually([&] {
        return model->index(0, 0).data(DrawingPageSelectionSheet::kThumbnailStateRole).toInt() ==
               DrawingPageSelectionSheet::ThumbnailReady;
    }));
    // Holds only while the sheet is too short to show all twelve rows, so it depends on the sizes
    // set in open().
    EXPECT_EQ(timesRendered(11), 0) << "the last row has not been shown yet";
    list()->verticalScrollBar()->setValue(list()->verticalScrollBar()->maximum());
    ASSERT_TRUE(eventually([&] { return timesRendered(11) == 1; }));
    // Going back to the top shows finished rows again; the wait gives any unwanted second render
    // time to happen before the counts are read.
    list()->verticalScrollBar()->setValue(0);
    QTest::qWait(50);
    for (int page = 0; page < 12; ++page) {
        // At most one, not exactly one: the jump to the end may pass over middle rows that are
        // never shown and so never rendered.
        EXPECT_LE(timesRendered(page), 1) << "page " << page + 1;
    }
    EXPECT_EQ(timesRendered(0), 1);
}

TEST_F(DrawingPicker, aPageThatCannotRenderStaysSelectable) {
    // The bytes can't be rendered, but the page count is passed separately, so the list still has
    // its two rows.
    open(QByteArray("%PDF-1.4 not really"), 2);
    auto* model = list()->model();
    ASSERT_TRUE(eventually([&] {
        return model->index(1, 0).data(DrawingPageSelectionSheet::kThumbnailStateRole).toInt() ==
               DrawingPageSelectionSheet::ThumbnailFailed;
    }));
    toggle(1);
    QTest::mouseClick(button("addDrawingPages"), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return chosen.isSettled(); }));
    EXPECT_EQ(chosen.get(), std::optional<QList<int>>(QList<int>{1}));
}

// Lines start at 0 and stop short of the far edge: a width of 50 gives 0, 24 and 48, while a width
// of 48 leaves out the line at 48.
TEST(SketchGridGuide, linesFallOnEveryMultipleOfTwentyFourInsideTheCanvas) {
    const auto lines = sketchGridLines(QSizeF(50, 30));
    EXPECT_EQ(lines.vertical, (QList<double>{0, 24, 48}));
    EXPECT_EQ(lines.horizontal, (QList<double>{0, 24}));
    EXPECT_EQ(sketchGridLines(QSizeF(48, 10)).vertical, (QList<double>{0, 24}));
    SketchGridGuideOverlay overlay;
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane

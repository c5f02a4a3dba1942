/*
 * Drives the date range picker and the modal sheet as a user would and checks what their
 * coroutines give back. Each fixture starts its dialog through a small awaiting coroutine, which
 * writes the answer into an optional held by the fixture once the dialog closes. A test that
 * closes one runs the event loop until that optional is filled. An empty optional therefore means
 * no answer yet, while a filled one may itself hold nothing or false.
 */
#include "core/async/tasks.h"
#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"
#include "shared/widgets/corvane_date_range_picker.h"
#include "shared/widgets/corvane_modal_sheet.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// The outer optional written to `out` says the picker has finished, the inner one whether a range
// was chosen. `out` is written after the wait, so it must still exist when the picker closes.
QCoro::Task<void> awaitRange(CorvaneDateRangePickerOptions options, QWidget* parent, std::optional<std::optional<CorvaneDateRange>>* out) {
    QCoro::Task<std::optional<CorvaneDateRange>> picking = showCorvaneDateRangePicker(parent, std::move(options));
    *out = co_await std::move(picking);
}

QCoro::Task<void> awaitSheet(CorvaneModalSheet* sheet, std::optional<bool>* out) {
    QCoro::Task<bool> showing = openCorvaneModalSheet(sheet);
    *out = co_await std::move(showing);
}

class RangePickerTest : public ::testing::Test {
protected:
    RangePickerTest() {
        CorvaneTheme::apply(&page, CorvaneTheme::dark());
        page.resize(900, 700);
        page.show();
    }
    // Opens the picker over March 2024 and presses the given days on its calendar, as clicks do.
    QDialog* openAndPress(std::initializer_list<int> days) {
        fireAndForget(awaitRange({.firstDate = QDate(2024, 3, 1),
                                  .lastDate = QDate(2024, 3, 31),
                                  .initialRange = CorvaneDateRange{QDate(2024, 3, 2), QDate(2024, 3, 20)},
                                  .helpText = QStringLiteral("Select weather report dates"),
                                  .confirmText = QStringLiteral("Use dates")},
                                 &page, &result));
        QDialog* dialog = nullptr;
        // A second call in one test can still find the earlier, closed dialog among the page's
        // children, so only a visible one is taken.
        for (QDialog* found : page.findChildren<QDialog*>(QStringLiteral("corvaneDateRangePicker"))) {
            dialog = found->isVisible() ? found : dialog;
        }
        EXPECT_TRUE(dialog && QTest::qWaitForWindowExposed(dialog));
        auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("dateRangeCalendar"));
        for (int day : days) {
            emit calendar->clicked(QDate(2024, 3, day));
        }
        return dialog;
    }
    void press(QDialog* dialog, const char* button) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    }

    QWidget page;
    std::optional<std::optional<CorvaneDateRange>> result;
};

TEST_F(RangePickerTest, theFirstPressPicksTheStartAndALaterOneTheEnd) {
    // The 10th replaces the initial range as the start, the 5th is earlier and so becomes the new
    // start, and the 12th closes the range: 5 to 12 March.
    QDialog* dialog = openAndPress({10, 5, 12});
    EXPECT_FALSE(PortalTheme::isDark(dialog));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dateRangeHelp"))->text(), QStringLiteral("Select weather report dates"));
    // The press before the start began again from there.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("dateRangeSummary"))->text(), QStringLiteral("05 Mar 2024 – 12 Mar 2024"));
    press(dialog, "dateRangeConfirm");
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (CorvaneDateRange{QDate(2024, 3, 5), QDate(2024, 3, 12)}));
}

TEST_F(RangePickerTest, aStartAloneGivesOneDayAndCancelGivesNothing) {
    QDialog* dialog = openAndPress({7});
    press(dialog, "dateRangeConfirm");
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (CorvaneDateRange{QDate(2024, 3, 7), QDate(2024, 3, 7)}));
    // Without this the wait in press() would return at once on the first picker's answer.
    result.reset();
    dialog = openAndPress({3, 9});
    press(dialog, "dateRangeCancel");
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
}

class ModalSheetTest : public ::testing::Test {
protected:
    ModalSheetTest() {
        window.resize(800, 600);
        window.show();
        sheet = new CorvaneModalSheet(&window, {.heightShare = 0.9, .dragRange = CorvaneSheetDragRange{0.5, 1.0}});
        sheet->setContent(new QLabel(QStringLiteral("Content")));
        fireAndForget(awaitSheet(sheet, &answer));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
    }
    void drag(int pixels) {
        QWidget* handle = sheet->findChild<QWidget*>(QStringLiteral("corvaneModalSheetHandle"));
        const QPoint middle = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, middle);
        // The move is built by hand to carry the left button as held, with local and global
        // positions that agree. Negative pixels drag upwards and make the sheet taller.
        QMouseEvent move(QEvent::MouseMove, QPointF(middle + QPoint(0, pixels)), handle->mapToGlobal(QPointF(middle + QPoint(0, pixels))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(0, pixels));
    }

    QWidget window;
    CorvaneModalSheet* sheet = nullptr;
    std::optional<bool> answer;
};

// A sheet is a window of its own over its page; where the system composes no see-through
// windows its unpainted ground shows black, so it draws the page under its shade itself.
TEST_F(ModalSheetTest, theShadeShowsThePageUnderItDimmedNotABlackGround) {
    window.setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    window.resize(820, 600); // the sheet follows its window
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->width() == 820; }));
    const QImage shown = sheet->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor above = shown.pixelColor(20, 20); // above the panel, over the page
    EXPECT_EQ(above.alpha(), 255);
    // A shade over white lands between the bounds; a black ground would give about 0 and an
    // undimmed page 255.
    EXPECT_GT(above.red(), 90) << "the white page shows through the shade";
    EXPECT_LT(above.red(), 160) << "and is dimmed";
}

TEST_F(ModalSheetTest, standsOnTheWindowFootAndAPressOnTheBarrierClosesItWithoutAnAnswer) {
    // A share of 0.9 of the 600 pixel window is 540, which leaves the top 60 pixels as barrier;
    // the press below at y 30 falls there.
    EXPECT_EQ(sheet->panel()->geometry(), QRect(0, 60, 800, 540));
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(400, 30));
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(answer, false);
}

TEST_F(ModalSheetTest, dragsWithinItsRangeAndClosesWhenLetGoBelowIt) {
    // In a 600 pixel window 120 pixels are a share of 0.2: 0.9 + 0.2 stops at the range's 1.0, 240
    // down gives 0.6, and 120 more would give 0.4, under the lower end of 0.5, so the sheet
    // closes.
    drag(-120);
    EXPECT_DOUBLE_EQ(sheet->heightShare(), 1.0);
    EXPECT_FALSE(answer.has_value());
    drag(240);
    EXPECT_NEAR(sheet->heightShare(), 0.6, 0.01);
    EXPECT_FALSE(answer.has_value());
    drag(120);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(answer, false);
}

TEST_F(ModalSheetTest, anAcceptedSheetAnswersYesAndIsDeletedAfterwards) {
    // The pointer clears itself when the sheet is deleted, which comes after accept() returns, so
    // the wait needs both the answer and the cleared pointer.
    QPointer<CorvaneModalSheet> guard(sheet);
    sheet->accept();
    EXPECT_FALSE(sheet->isOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value() && !guard; }, 5000));
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(guard);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane

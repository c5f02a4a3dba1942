/*
 * Checks the shared themes, tooltips, loading states, logo, colour key and dialogs by building
 * them and reading back their texts, colours and rendered pixels. The dialog tests share one
 * pattern: start the dialog as a coroutine task, act on it while it is open, then run the event
 * loop until the task is ready. Where a single-shot timer does the acting, it is armed before the
 * dialog opens and its findings go into local variables, which the test judges once the wait is
 * over. Those locals must outlive the timer's callback.
 */
#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"
#include "shared/widgets/corvane_data_language.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/corvane_date_range_picker.h"
#include "shared/widgets/corvane_logo.h"
#include "shared/widgets/confirmation_dialog.h"
#include "shared/widgets/modal_shade.h"
#include "support/contrast.h"
#include "support/screenshot.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <set>
#include <utility>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

TEST(Theme, aLocalLightThemeInsideTheDarkAppGivesLightPortalColours) {
    QWidget app;
    CorvaneTheme::apply(&app, CorvaneTheme::dark());
    auto* panel = new QWidget(&app);
    CorvaneTheme::apply(panel, CorvaneTheme::light());
    auto* inner = new QLabel(panel);
    // Same window as `inner`, but outside the light panel, so it must still find the app's dark
    // theme: colours follow the nearest themed ancestor, not the window.
    auto* darkChild = new QLabel(&app);

    EXPECT_EQ(PortalTheme::pageBackground(inner), QColor(QStringLiteral("#F4F6FA")));
    EXPECT_EQ(PortalTheme::titleText(inner), QColor(QStringLiteral("#111827")));
    EXPECT_TRUE(PortalTheme::isDark(darkChild));
    EXPECT_EQ(PortalTheme::panelBackground(darkChild, true), QColor(Qt::white));
    EXPECT_EQ(PortalTheme::softSurface(darkChild), QColor(QStringLiteral("#151D37")));
    // In the dark theme muted text is not fainter than body text; both are one colour.
    EXPECT_EQ(PortalTheme::mutedText(darkChild), PortalTheme::bodyText(darkChild));
}

TEST(Theme, aTextFieldInTheDarkThemeIsWhiteWithBlackText) {
    QWidget app;
    CorvaneTheme::apply(&app, CorvaneTheme::dark());
    auto* field = new QLineEdit(&app);
    app.resize(300, 120);
    app.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app));
    const QImage image = field->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white));
    EXPECT_EQ(field->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(CorvaneTheme::dark().pageBackground, QColor(QStringLiteral("#070B1F")));
    EXPECT_FALSE(CorvaneTheme::fontFamily().isEmpty());
}

TEST(SharedWidgets, calculationTooltipsAndLoadingStatesLeaveOutBlankParts) {
    // A part made of spaces counts as blank and takes its line, with the "Source" prefix, away; a
    // source with words is trimmed, so " CVR " becomes "Source: CVR".
    EXPECT_EQ(corvaneCalculationTooltipText(QStringLiteral("Margin"), QStringLiteral("100 - 80 = 20"), QStringLiteral("   ")),
              QStringLiteral("Margin\n100 - 80 = 20"));
    EXPECT_EQ(corvaneCalculationTooltipText(QStringLiteral("Margin"), QStringLiteral("20"), QStringLiteral(" CVR ")),
              QStringLiteral("Margin\n20\nSource: CVR"));
    CorvaneCalculationTooltip tooltip(QStringLiteral("Margin"), QStringLiteral("20"), QString(), new QLabel(QStringLiteral("£20")));
    // The tooltip sits on the wrapped child; a null source drops its line as spaces do.
    EXPECT_EQ(tooltip.child()->toolTip(), QStringLiteral("Margin\n20"));

    CorvaneLoadingState blank(QStringLiteral("Loading projects"), QStringLiteral("  "));
    EXPECT_EQ(blank.titleLabel()->text(), QStringLiteral("Loading projects"));
    // Blank detail makes no label at all, so callers must expect a null pointer here.
    EXPECT_EQ(blank.detailLabel(), nullptr);
    EXPECT_EQ(blank.accessibleName(), QStringLiteral("Loading projects"));
    CorvaneLoadingState detailed(QStringLiteral("Loading"), QStringLiteral("Reading the programme"));
    ASSERT_NE(detailed.detailLabel(), nullptr);
    EXPECT_EQ(detailed.detailLabel()->text(), QStringLiteral("Reading the programme"));

    CorvaneLogo logo(200, true);
    EXPECT_FALSE(logo.pixmap().isNull());
    EXPECT_EQ(logo.pixmap().width(), 200);
    EXPECT_FALSE(CorvaneLogo(120, false).pixmap().isNull());
}

TEST(SharedWidgets, aLogoHasThePixelsOfTheShippedImageScaledAsAPixmapWhetherPreparedOnAWorkerOrNot) {
    // Widths no other test asks for: 97 and 143 are made on a worker thread, 151 here.
    CorvaneLogo::prepare({97, 143}, true);
    for (const int width : {97, 143, 151}) {
        const QImage shown = CorvaneLogo(width, true).pixmap().toImage();
        const QImage shipped(CorvaneLogo::assetPath(true));
        ASSERT_FALSE(shipped.isNull());
        // The comparison is pixel for pixel, so the expected picture takes the same route of a
        // pixmap scaled smoothly; another way of scaling could differ in single pixels.
        EXPECT_EQ(shown, QPixmap::fromImage(shipped).scaledToWidth(width, Qt::SmoothTransformation).toImage()) << width;
    }
}

TEST(SharedWidgets, theValueKeyListsEveryKindInOrder) {
    CorvaneValueKeyButton button(true);
    button.show();
    EXPECT_EQ(button.toolTip(), QStringLiteral("What the field colours mean"));
    QTest::mouseClick(&button, Qt::LeftButton);
    auto* menu = button.findChild<QMenu*>(QStringLiteral("valueKeyMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList labels;
    for (auto* label : menu->findChildren<QLabel*>(QStringLiteral("valueKeyLabel"))) {
        labels << label->text();
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Manual input"), QStringLiteral("Calculated"), QStringLiteral("Linked record"),
                                   QStringLiteral("Action required"), QStringLiteral("Closed / locked")}));
    // Disabled entries make the menu a key to read, with nothing to choose.
    for (QAction* action : menu->actions()) {
        EXPECT_FALSE(action->isEnabled());
    }
    menu->close();
}

TEST(SharedWidgets, aConfirmationDimsThePageUnderItUntilItIsAnswered) {
    QWidget page;
    CorvaneTheme::apply(&page, CorvaneTheme::light());
    page.resize(640, 400);
    auto* button = new QPushButton(QStringLiteral("Delete"), &page);
    button->move(20, 20);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // A point clear of the button, sampled before, during and after the question, so a change
    // there comes from the shade.
    const QColor before = page.grab().toImage().pixelColor(320, 300);
    struct Seen {
        bool shaded = false;
        bool coversPage = false;
        QColor dimmed;
    };
    Seen seen;
    // Armed first, as the dialog is answered from inside the wait below. An ASSERT in the callback
    // ends just the callback, so the test's own checks follow the wait.
    QTimer::singleShot(50, [&]() {
        auto* dialog = page.findChild<QDialog*>(QStringLiteral("removeDialog"));
        ASSERT_NE(dialog, nullptr);
        QWidget* shade = modalShadeOf(&page);
        seen.shaded = shade && shade->isVisible();
        seen.coversPage = shade && shade->geometry() == page.rect();
        // The grab takes in the page and its child widgets but not the dialog, which is a window
        // of its own, so this pixel shows the shade.
        seen.dimmed = page.grab().toImage().pixelColor(320, 300);
        testing::saveScreenshot(&page, QStringLiteral("confirmation_shade_page"));
        dialog->findChild<QPushButton*>(QStringLiteral("removeCancel"))->click();
    });
    ConfirmationDialogOptions options;
    // The object name is a prefix: the dialog is found as removeDialog and its cancel button as
    // removeCancel.
    options.objectName = QStringLiteral("remove");
    options.title = QStringLiteral("Delete record?");
    options.message = QStringLiteral("This removes the record.");
    options.confirmLabel = QStringLiteral("Delete");
    auto task = askForConfirmation(&page, options);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return task.isReady(); }, 5000));
    EXPECT_TRUE(seen.shaded);
    EXPECT_TRUE(seen.coversPage);
    // Lightness runs from 0 to 255, so the shade must take off more than 60 of it; a barely
    // visible tint fails.
    EXPECT_LT(seen.dimmed.lightness(), before.lightness() - 60) << seen.dimmed.name().toStdString();
    // Answered: the page reads live again.
    EXPECT_EQ(modalShadeOf(&page), nullptr);
    EXPECT_EQ(page.grab().toImage().pixelColor(320, 300), before);
}

TEST(SharedWidgets, theDatePickerOpenedFromADarkPageIsLightAndGivesTheChosenDate) {
    QWidget page;
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.show();
    std::optional<std::optional<QDate>> result;
    bool wasLight = false;
    bool clicked = false;
    QTimer::singleShot(50, [&]() {
        auto* dialog = page.findChild<QDialog*>(QStringLiteral("corvaneDatePicker"));
        ASSERT_NE(dialog, nullptr);
        wasLight = !PortalTheme::isDark(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
        calendar->setSelectedDate(QDate(2026, 5, 14));
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("datePickerConfirm"));
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->text(), QStringLiteral("OK"));
        // Set before the click and after the checks above, so it tells a callback that stopped
        // early from a task that never finished.
        clicked = true;
        confirm->click();
    });
    auto task = showCorvaneDatePicker(&page, {.initialDate = QDate(2026, 5, 1),
                                               .firstDate = QDate(2026, 1, 1),
                                               .lastDate = QDate(2040, 12, 31),
                                               .helpText = QStringLiteral("Choose the cover start date")});
    (void)QTest::qWaitFor([&]() { return task.isReady(); }, 5000);
    EXPECT_TRUE(clicked);
    ASSERT_TRUE(task.isReady());
    EXPECT_TRUE(wasLight);
    // The task's value, read through a second await.
    [](QCoro::Task<std::optional<QDate>> done, std::optional<std::optional<QDate>>& out) -> QCoro::Task<void> {
        // The task is already finished, so this await does not suspend and the result is filled
        // before the next statement runs. The lambda captures nothing, as a coroutine does not
        // keep its closure alive; its parameters live in its own frame.
        out = co_await done;
    }(std::move(task), result);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QDate(2026, 5, 14));
}

// Every picker of the application heads its month with the same navy bar, the month and year white
// on it, and a year being typed shows its digits.
TEST(SharedWidgets, theDatePickersMonthBarIsNavyWithItsMonthAndTypedYearReadable) {
    QWidget page;
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.show();
    QColor ground;
    // Zero is below any real contrast ratio, which is at least 1, so a callback that stops early
    // fails the check on the month.
    double month = 0;
    int yearRoom = 0;
    int yearLine = 0;
    QTimer::singleShot(50, [&]() {
        auto* dialog = page.findChild<QDialog*>(QStringLiteral("corvaneDatePicker"));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        auto* bar = dialog->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
        auto* monthButton = dialog->findChild<QWidget*>(QStringLiteral("qt_calendar_monthbutton"));
        auto* yearButton = dialog->findChild<QWidget*>(QStringLiteral("qt_calendar_yearbutton"));
        ASSERT_TRUE(bar && monthButton && yearButton);
        const QImage shown = dialog->grab().toImage();
        // mapTo turns the bar's place into the dialog's coordinates, which are those of the
        // picture. The dominant colour is the one with most pixels, so the thin white letters do
        // not sway it.
        ground = testing::dominantColour(shown, QRect(bar->mapTo(dialog, QPoint(0, 0)), bar->size()));
        month = testing::shownContrast(shown, QRect(monthButton->mapTo(dialog, QPoint(0, 0)), monthButton->size()));
        // Pressing the year swaps its button for a spin box, so the month is measured from the
        // picture taken before this.
        QTest::mouseClick(yearButton, Qt::LeftButton);
        auto* year = dialog->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
        ASSERT_TRUE(year && QTest::qWaitFor([&] { return year->isVisible(); }));
        // The typed digits are drawn in the spin box's line edit; if that is lower than the font's
        // height they are cut.
        yearRoom = year->findChild<QLineEdit*>()->height();
        yearLine = year->fontMetrics().height();
        testing::saveScreenshot(dialog, QStringLiteral("date_picker_year_typed"));
        dialog->reject();
    });
    auto task = showCorvaneDatePicker(&page, {.initialDate = QDate(2026, 9, 1)});
    ASSERT_TRUE(QTest::qWaitFor([&]() { return task.isReady(); }, 5000));
    EXPECT_EQ(ground.name().toStdString(), "#111832") << "the navy of the dashboard's pickers";
    EXPECT_GE(month, 4.5) << "the month reads on the bar";
    EXPECT_GE(yearRoom, yearLine) << "the typed year has a line's room";
}

// Every picker, for a day or for a range, opens over the page it is picked from, with no title
// bar of its own, and writes a week's days, weekends too, in one readable ink and one weight, its
// last row of days whole.
TEST(SharedWidgets, everyDatePickerOpensOverThePageWithItsDaysWholeInOneInkAndWeight) {
    QWidget page;
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(960, 640);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    for (const char* name : {"corvaneDatePicker", "corvaneDateRangePicker"}) {
        const bool range = QLatin1String(name) == QLatin1String("corvaneDateRangePicker");
        CorvaneDateRangePickerOptions rangeOptions;
        rangeOptions.initialRange = CorvaneDateRange{QDate(2026, 3, 18), QDate(2026, 3, 18)};
        // The two pickers return different task types, so each has an optional and just the one
        // for this round is filled, which also opens its dialog.
        auto dayTask = range ? std::optional<QCoro::Task<std::optional<QDate>>>()
                             : std::optional(showCorvaneDatePicker(&page, {.initialDate = QDate(2026, 3, 18)}));
        auto rangeTask = range ? std::optional(showCorvaneDateRangePicker(&page, rangeOptions))
                               : std::optional<QCoro::Task<std::optional<CorvaneDateRange>>>();
        QDialog* dialog = nullptr;
        for (QDialog* found : page.findChildren<QDialog*>(QString::fromLatin1(name))) {
            dialog = found->isVisible() ? found : dialog;
        }
        ASSERT_NE(dialog, nullptr) << name;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::FramelessWindowHint)) << name << ": no title bar of its own";
        EXPECT_TRUE(page.geometry().contains(dialog->geometry())) << name << ": over the page";

        auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel* model = view->model();
        // Row 2 shows 2 to 8 March 2026, Monday to Sunday.
        std::set<std::pair<std::string, int>> looks;
        // The greatest ratio there is, black on white: (1 + 0.05) / (0 + 0.05) = 21. A day's own
        // ratio can only lower it.
        double leastContrast = 21;
        for (int column = 0; column < 7; ++column) {
            // The chosen 18th lies two rows further down, in row 4, so its selection colours stay
            // out of this week.
            const QModelIndex day = model->index(2, column);
            const QColor ink = day.data(Qt::ForegroundRole).value<QColor>();
            looks.insert({ink.name().toStdString(), day.data(Qt::FontRole).value<QFont>().weight()});
            leastContrast = std::min(leastContrast, testing::contrastRatio(ink, day.data(Qt::BackgroundRole).value<QColor>()));
        }
        // A set keeps equal pairs once, so one entry means seven days with the same ink and
        // weight.
        EXPECT_EQ(looks.size(), 1u) << name << ": every day of the week alike";
        EXPECT_GE(leastContrast, testing::kBodyTextContrast) << name;
        const QRect lastRow = view->visualRect(model->index(model->rowCount() - 1, 0));
        EXPECT_LE(lastRow.bottom(), view->viewport()->rect().bottom()) << name << ": the last row of days whole";
        testing::saveScreenshotOver(&page, dialog, QStringLiteral("date_picker_look_") + QString::fromLatin1(name));
        dialog->reject();
        // Waits on the optional that was filled; the other is empty and must not be dereferenced.
        // The picker has to be finished before the next round opens over the same page.
        ASSERT_TRUE(QTest::qWaitFor([&]() { return range ? rangeTask->isReady() : dayTask->isReady(); }, 5000));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane

// The programme row card and its parts: bands and status words, the trade and date lines, the
// totals' number forms, 5 % snapping, the typed field, section toggles and the area switch.
#include "features/mobile/presentation/widgets/programme/mobile_programme_progress_row.h"
#include "features/mobile/presentation/widgets/programme/mobile_programme_progress_text.h"

#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// Held at namespace scope, so the zone is in force before the first test runs and stays for all of
// them. The dates used below lie between late December and 20 March, so no range crosses a change
// of the clocks.
const corvane::testing::ZoneScope kLondonTime("Europe/London");

DateTime day(int year, int month, int date) {
    return DateTime::fromDate(QDate(year, month, date));
}

// Progress, trade and type keep their defaults, and each test sets the ones it needs. The fixed id
// is the one the date adjustment further down names as its task.
MobileProgrammeTask programmeRow(int planned, std::optional<DateTime> start = std::nullopt,
                                 std::optional<DateTime> finish = std::nullopt) {
    MobileProgrammeTask row;
    row.id = QStringLiteral("row-1");
    row.name = QStringLiteral("First fix electrics");
    row.planned = planned;
    row.startDate = start;
    row.endDate = finish;
    return row;
}

QString labelText(QWidget* root, const char* name) {
    auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label gives a text of its own, so a failed comparison shows whether the label was
    // absent or merely empty.
    return label ? label->text() : QStringLiteral("<none>");
}

// The colour follows planned minus actual: 50 against 45 is 5 behind and amber, 50 against 44 is 6
// behind and red, level or ahead is green. The word ignores the size of the gap, and an actual of
// 100 reads "Complete" even where nothing was planned yet.
TEST(ProgrammeProgressText, StatusWordAndBandFollowTheGapBetweenPlannedAndActual) {
    struct Case {
        double planned;
        double actual;
        const char* word;
        QColor colour;
    };
    const QList<Case> cases{
        {50, 45, "Behind Plan", QColor(0xF5, 0x9E, 0x0B)}, {50, 44, "Behind Plan", QColor(0xEF, 0x44, 0x44)},
        {50, 50, "In Progress", QColor(0x22, 0xC5, 0x5E)}, {50, 55, "In Progress", QColor(0x22, 0xC5, 0x5E)},
        {0, 0, "Not Started", QColor(0x22, 0xC5, 0x5E)},   {100, 100, "Complete", QColor(0x22, 0xC5, 0x5E)},
        {0, 100, "Complete", QColor(0x22, 0xC5, 0x5E)},
    };
    for (const Case& item : cases) {
        // Names the pair in a failure message, since all cases share the same two checks.
        SCOPED_TRACE(::testing::Message() << item.planned << "/" << item.actual);
        EXPECT_EQ(programmeProgressStatusWord(item.planned, item.actual), QString::fromLatin1(item.word));
        EXPECT_EQ(programmeBandColour(programme::programmeProgressBandFor(item.planned, item.actual)),
                  item.colour);
    }
    EXPECT_EQ(programmeBandDarkColour(programme::ProgrammeProgressBand::withinFivePointsBehind),
              QColor(0x9A, 0x67, 0x00));
}

// A blank trade counts as none, and a real one is trimmed before it is shown.
TEST(ProgrammeProgressText, TradeLineDateRangesAndWorkingDays) {
    EXPECT_EQ(programmeTradeLine(QStringLiteral("  ")), QStringLiteral("Trade: Not assigned"));
    EXPECT_EQ(programmeTradeLine(QStringLiteral(" Electrician ")), QStringLiteral("Trade: Electrician"));
    struct Case {
        std::optional<DateTime> start;
        std::optional<DateTime> finish;
        QString text;
    };
    // Weekdays are counted with both ends included: Tuesday 3 to Tuesday 17 March gives 4 + 5 + 2
    // = 11. From Saturday 28 February to 3 March only Monday and Tuesday count. 29 December to 2
    // January has five weekdays but gives 4, as New Year's Day is left out. Month and year are
    // written once where both ends share them.
    const QList<Case> cases{
        {std::nullopt, std::nullopt, QStringLiteral("No programme dates recorded")},
        {std::nullopt, day(2026, 3, 17), QStringLiteral("Finishes 17 Mar 2026")},
        {day(2026, 3, 3), std::nullopt, QStringLiteral("Starts 03 Mar 2026")},
        {day(2026, 3, 3), day(2026, 3, 17), QStringLiteral("03\u201317 Mar 2026 \u00B7 11 working days")},
        {day(2026, 2, 28), day(2026, 3, 3),
         QStringLiteral("28 Feb \u2013 03 Mar 2026 \u00B7 2 working days")},
        {day(2025, 12, 29), day(2026, 1, 2),
         QStringLiteral("29 Dec 2025 \u2013 02 Jan 2026 \u00B7 4 working days")},
        // A Saturday still counts as one day's work.
        {day(2026, 3, 7), day(2026, 3, 7), QStringLiteral("07 Mar 2026 \u00B7 1 working day")},
        {day(2026, 3, 9), day(2026, 3, 9), QStringLiteral("09 Mar 2026 \u00B7 1 working day")},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(programmeDateRange(programmeRow(0, item.start, item.finish)), item.text);
    }
    MobileProgrammeTask split = programmeRow(0, day(2026, 3, 2), day(2026, 3, 13));
    // With segments, the days are summed over the pieces: Monday and Tuesday, then Thursday and
    // Friday, make 4, where the whole span would give 10. The text still runs from the first start
    // to the last finish.
    split.segments = {{day(2026, 3, 2), day(2026, 3, 3), std::nullopt},
                      {day(2026, 3, 12), day(2026, 3, 13), std::nullopt}};
    EXPECT_EQ(programmeDateRange(split), QStringLiteral("02\u201313 Mar 2026 \u00B7 4 working days"));
}

TEST(ProgrammeProgressText, PercentagesVariancesSnappingAndLabels) {
    // Values are rounded to one decimal and a trailing ".0" is dropped, so 37.96 becomes 38.0 and
    // then "38%".
    EXPECT_EQ(percentage(37.5), QStringLiteral("37.5%"));
    EXPECT_EQ(percentage(37.96), QStringLiteral("38%"));
    EXPECT_EQ(percentage(0.04), QStringLiteral("0%"));
    // A gap of 0.04 would round to zero, so it is written as less than 0.1 to keep it apart from a
    // true "0%".
    EXPECT_EQ(programmeVarianceText(40, 40.04), QStringLiteral("+<0.1%"));
    // The minus is the typographic sign U+2212; a plain hyphen would not match.
    EXPECT_EQ(programmeVarianceText(40, 39.5), QStringLiteral("\u22120.5%"));
    EXPECT_EQ(programmeVarianceText(40, 40), QStringLiteral("0%"));
    EXPECT_EQ(programmeVarianceText(40, 52), QStringLiteral("+12%"));
    // Rounded to the nearest 5 and kept within 0 to 100: 12 / 5 = 2.4 goes down to 10, 13 / 5 =
    // 2.6 goes up to 15, 103 would be 105 and is held at 100, and -4 ends at 0.
    const QList<std::pair<int, int>> snaps{{12, 10}, {13, 15}, {103, 100}, {-4, 0},
                                           {7, 5},   {8, 10},  {100, 100}};
    for (const auto& [typed, snapped] : snaps) {
        EXPECT_EQ(snapProgressToFive(typed), snapped) << typed;
    }
    // With no photos the label names the action; from one photo on it gives the count, with its
    // own singular.
    EXPECT_EQ(programmePhotoButtonLabel(0), QStringLiteral("Add Photo"));
    EXPECT_EQ(programmePhotoButtonLabel(1), QStringLiteral("1 Photo"));
    EXPECT_EQ(programmePhotoButtonLabel(3), QStringLiteral("3 Photos"));
    EXPECT_EQ(programmeSectionCompleteLine(2, 5), QStringLiteral("2 of 5 rows complete"));
}

// A row card whose callbacks store what the screen would keep and show it again, as the screen does.
struct ShownRow {
    double progress = 0;
    int photos = 0;
    // Every reported value is kept in order, so a test can tell no report, one report and a
    // repeated one apart.
    QList<double> changes;
    int added = 0;
    int reviewed = 0;
    int adjusted = 0;
    // Belongs to the Qt parent given to the constructor and is never deleted here.
    MobileProgrammeProgressRow* card = nullptr;

    // The callbacks capture this object's address, so a ShownRow must not be copied or moved while
    // its card can still call back. They use the card pointer when called, which is why it can be
    // filled in last.
    explicit ShownRow(MobileProgrammeTask row, QWidget* parent) {
        progress = row.actual;
        MobileProgrammeProgressRow::Callbacks callbacks;
        callbacks.progressChanged = [this](double value) {
            changes.append(value);
            progress = value;
            // The photo count goes along with the new progress, as show() takes the whole state; a
            // test that changes the count has to store it in photos too.
            card->show(progress, photos, std::nullopt);
        };
        callbacks.addPhoto = [this] {
            ++added;
        };
        callbacks.reviewPhotos = [this] {
            ++reviewed;
        };
        callbacks.adjustDates = [this] {
            ++adjusted;
        };
        card = new MobileProgrammeProgressRow(std::move(row), callbacks, parent);
    }
};

// One card is taken through the typed field, the slider and the buttons in turn, and each step
// starts from the value the one before it left.
TEST(ProgrammeProgressRow, TypedAndSlidValuesSnapAndTheFieldShowsTheSnappedValue) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    MobileProgrammeTask task = programmeRow(50, day(2026, 3, 3), day(2026, 3, 17));
    // A null trade has to read the same as a blank one.
    task.trade = QString();
    ShownRow shown(task, &window);
    column->addWidget(shown.card);
    window.resize(390, 420);
    window.show();
    ASSERT_TRUE(corvane::testing::waitFor([&] { return shown.card->isVisible(); }));
    // Leaving the field ends an edit only in the active window.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(labelText(shown.card, "mobile-programme-row-trade"), QStringLiteral("Trade: Not assigned"));
    EXPECT_EQ(labelText(shown.card, "mobile-programme-row-status"), QStringLiteral("Behind Plan"));
    // An ordinary row has no milestone label at all, not a hidden one.
    EXPECT_EQ(shown.card->findChild<QLabel*>(QStringLiteral("mobile-programme-milestone")), nullptr);

    // Found by its type, so the card must hold a single field of this kind for the test to mean
    // it.
    auto* input = shown.card->findChild<MobileProgrammeProgressInput*>();
    ASSERT_NE(input, nullptr);
    EXPECT_GE(input->width(), 104);
    // Nothing is taken while typing; the edit is read and snapped once it ends.
    const auto typeOver = [&](const QString& text, bool pressReturn = true) {
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, text);
        if (pressReturn) {
            QTest::keyClick(input, Qt::Key_Return);
        }
    };
    typeOver(QStringLiteral("abc"));
    EXPECT_TRUE(shown.changes.isEmpty());
    EXPECT_EQ(input->text(), QStringLiteral("0")) << "text that is no number gives the field back";
    typeOver(QStringLiteral("7"), false);
    EXPECT_TRUE(shown.changes.isEmpty()) << "nothing while typing";
    EXPECT_EQ(input->text(), QStringLiteral("7"));
    QTest::keyClick(input, Qt::Key_Return);
    // 7 / 5 = 1.4 rounds to 1, so 5 is reported, once, and written back to the field.
    EXPECT_EQ(shown.changes, QList<double>{5});
    EXPECT_EQ(input->text(), QStringLiteral("5"));
    // Two digits over a selected value: once each keystroke was snapped and written back ("35"
    // stored 55, "40" over 50 stayed 50, "80" gave 100).
    const struct {
        const char* typed;
        double stored;
    } twoDigits[] = {{"35", 35}, {"40", 40}, {"80", 80}, {"60", 60}, {"75", 75}, {"37", 35}};
    for (const auto& c : twoDigits) {
        // Cleared for each case, so the comparison also proves that a single value was reported
        // per edit. The last case types 37 and expects 35.
        shown.changes.clear();
        typeOver(QString::fromLatin1(c.typed));
        EXPECT_EQ(shown.changes, QList<double>{c.stored}) << c.typed;
        EXPECT_EQ(input->text(), QString::number(int(c.stored))) << c.typed;
    }
    // Deleting back to empty commits nothing on the way.
    shown.changes.clear();
    input->setFocus();
    // Puts the cursor at the end without selecting. The field holds "35" from the last case, so
    // two Backspaces leave it empty.
    input->end(false);
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClick(input, Qt::Key_Backspace);
    EXPECT_TRUE(shown.changes.isEmpty());
    QTest::keyClicks(input, QStringLiteral("20"));
    // No Return is pressed here, so the loss of focus alone has to report the 20.
    input->clearFocus();
    EXPECT_EQ(shown.changes, QList<double>{20}) << "leaving the field ends the edit";
    // Pasted, then the field left: taken whole.
    QGuiApplication::clipboard()->setText(QStringLiteral("103"));
    input->setFocus();
    input->selectAll();
    input->paste();
    QTest::keyClick(input, Qt::Key_Return);
    // Only the last entry is compared, because the list still holds the 20 from the step before.
    EXPECT_EQ(shown.changes.last(), 100);
    EXPECT_EQ(input->text(), QStringLiteral("100"));
    EXPECT_EQ(labelText(shown.card, "mobile-programme-row-status"), QStringLiteral("Complete"));

    auto* slider = shown.card->findChild<QSlider*>();
    ASSERT_NE(slider, nullptr);
    // One slider step stands for 5 points, which makes 20 steps from 0 to 100.
    EXPECT_EQ(slider->maximum() - slider->minimum(), 20);
    slider->setFocus();
    // One step left of 100 gives 95, and the label and the typed field must both follow.
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(shown.changes.last(), 95);
    EXPECT_EQ(labelText(shown.card, "mobile-programme-progress-label"), QStringLiteral("95%"));
    EXPECT_EQ(input->text(), QStringLiteral("95"));

    auto* photos = shown.card->findChild<MobilePrimaryButton*>(QStringLiteral("mobile-programme-photos"));
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(photos->text(), QStringLiteral("Add Photo"));
    // The same button has two jobs: with no photos it asks for one, and with photos it opens them
    // for review. The count of additions must therefore stay at 1 after the second press.
    QTest::mouseClick(photos, Qt::LeftButton);
    EXPECT_EQ(shown.added, 1);
    // Stored as well as shown, so that a later progress change would not put the count back to 0.
    shown.photos = 2;
    shown.card->show(shown.progress, 2, std::nullopt);
    EXPECT_EQ(photos->text(), QStringLiteral("2 Photos"));
    QTest::mouseClick(photos, Qt::LeftButton);
    EXPECT_EQ(shown.reviewed, 1);
    EXPECT_EQ(shown.added, 1);
    QTest::mouseClick(
        shown.card->findChild<MobilePrimaryButton*>(QStringLiteral("mobile-programme-adjust-dates")),
        Qt::LeftButton);
    EXPECT_EQ(shown.adjusted, 1);
}

TEST(ProgrammeProgressRow, CardsInEachBandWithANoteTogglesSummaryAndAreas) {
    auto scroll = std::make_unique<QScrollArea>();
    // Allocated on the heap because the scroll area takes ownership in setWidget(); a widget on
    // the stack would be deleted twice.
    QWidget& window = *new QWidget;
    window.setStyleSheet(QStringLiteral("background:#0B1228;"));
    auto* column = new QVBoxLayout(&window);
    column->setSpacing(12);
    int areaPresses = 0;
    bool lastLabour = true;
    int procurementPresses = 0;
    // Neither flag is set at first, which leaves the programme area selected.
    auto* areas = new MobileProgrammeAreaButtons(
        false, false, [&] { ++procurementPresses; },
        [&](bool labour) {
            ++areaPresses;
            lastLabour = labour;
        },
        &window);
    column->addWidget(areas);
    // 39.5 against a planned 40 is the half point behind that the badge shows below.
    auto* summary = new MobileProgrammePositionSummary(40, 39.5, &window);
    column->addWidget(summary);
    int taps = 0;
    auto* toggle = new MobileProgrammeSummaryToggle(
        QStringLiteral("Ground floor first fix and second fix services"), 3, 1, true, [&] { ++taps; },
        &window);
    column->addWidget(toggle);
    // Starts and finishes on the same day and is given the milestone type, which makes its card
    // carry the extra label.
    MobileProgrammeTask milestone = programmeRow(50, day(2026, 3, 3), day(2026, 3, 3));
    milestone.type = QStringLiteral("milestone");
    milestone.trade = QStringLiteral("Electrician");
    ShownRow amber(milestone, &window);
    // The three cards cover the bands: 45 of 50 is 5 behind and amber, 30 of 50 is 20 behind and
    // red, 25 of 20 is ahead and green.
    amber.card->show(45, 0, std::nullopt);
    // Moves the row from 3 to 17 March to 6 to 20 March; responsibility and reason are joined in
    // the note's second line.
    MobileProgrammeDateAdjustment moved;
    moved.taskId = QStringLiteral("row-1");
    moved.oldStart = QDate(2026, 3, 3);
    moved.oldEnd = QDate(2026, 3, 17);
    moved.newStart = QDate(2026, 3, 6);
    moved.newEnd = QDate(2026, 3, 20);
    moved.responsibility = QStringLiteral("Client");
    moved.reason = QStringLiteral("Late design information");
    ShownRow red(programmeRow(50, day(2026, 3, 3), day(2026, 3, 17)), &window);
    red.card->show(30, 1, moved);
    ShownRow green(programmeRow(20, day(2026, 2, 28), day(2026, 3, 3)), &window);
    green.card->show(25, 0, std::nullopt);
    for (ShownRow* shown : {&amber, &red, &green}) {
        column->addWidget(shown->card);
    }
    scroll->setWidgetResizable(true);
    scroll->setWidget(&window);
    scroll->resize(390, 844);
    scroll->show();
    ASSERT_TRUE(corvane::testing::waitFor([&] { return red.card->isVisible(); }));

    EXPECT_NE(amber.card->findChild<QLabel*>(QStringLiteral("mobile-programme-milestone")), nullptr);
    EXPECT_EQ(amber.card->bandColour(), QColor(0xF5, 0x9E, 0x0B));
    EXPECT_EQ(red.card->bandColour(), QColor(0xEF, 0x44, 0x44));
    EXPECT_EQ(green.card->bandColour(), QColor(0x22, 0xC5, 0x5E));
    // The note frame exists on a card without an adjustment too and is merely hidden, so it is
    // found there and then checked for visibility.
    EXPECT_TRUE(red.card->findChild<QFrame*>(QStringLiteral("mobile-programme-row-note"))->isVisible());
    EXPECT_FALSE(green.card->findChild<QFrame*>(QStringLiteral("mobile-programme-row-note"))->isVisible());
    EXPECT_EQ(labelText(red.card, "mobile-programme-row-moved-detail"),
              QStringLiteral("Dates adjusted to 06 Mar 26 - 20 Mar 26\nClient: Late design information"));
    // Compared with the function's own result, so this checks that the card shows the summary and
    // not how it is worded.
    EXPECT_EQ(labelText(red.card, "mobile-programme-row-moved"), programmeDateMovementSummary(moved));
    EXPECT_EQ(summary->findChild<QWidget*>(QStringLiteral("mobile-programme-variance"))
                  ->findChild<QLabel*>(QStringLiteral("mobile-progress-badge-value"))
                  ->text(),
              QStringLiteral("\u22120.5%"));
    EXPECT_EQ(summary->height(), 54);

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(taps, 1);

    auto* programmeArea = areas->findChild<QAbstractButton*>(QStringLiteral("programme-area"));
    auto* labourArea = areas->findChild<QAbstractButton*>(QStringLiteral("labour-area"));
    auto* procurementArea = areas->findChild<QAbstractButton*>(QStringLiteral("procurement-area"));
    ASSERT_TRUE(programmeArea && labourArea && procurementArea);
    EXPECT_TRUE(programmeArea->isChecked());
    // The press reaches the callback; the selection waits for setSelected().
    QTest::mouseClick(labourArea, Qt::LeftButton);
    EXPECT_EQ(areaPresses, 1);
    EXPECT_TRUE(lastLabour);
    QTest::mouseClick(procurementArea, Qt::LeftButton);
    EXPECT_EQ(procurementPresses, 1);
    // The screen says what is selected; a press alone selects nothing.
    EXPECT_TRUE(programmeArea->isChecked());
    EXPECT_FALSE(procurementArea->isChecked());
    // With both flags set procurement wins and labour is unchecked, so one area shows as selected
    // at a time.
    areas->setSelected(true, true);
    EXPECT_TRUE(procurementArea->isChecked());
    EXPECT_FALSE(labourArea->isChecked());
    // Back to the programme area, so the picture shows the state the cards belong to.
    areas->setSelected(false, false);
    corvane::testing::saveScreenshot(scroll.get(), QStringLiteral("mobile-programme-progress-rows-390x844"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile

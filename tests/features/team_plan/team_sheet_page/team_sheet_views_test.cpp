// The planning views' own rules: the edge scroll step, the self-saving box, the day cells and the
// week text.
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_views.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::team_plan;
using corvane::team_sheet::TeamSheetAssignment;
using corvane::team_sheet::TeamSheetDays;

TEST(TeamSheetEdgeScroll, stepsByDistanceIntoTheZone) {
    // The cases fit a zone at each edge of 64 or a third of the height, whichever is less, with
    // the step growing evenly to 14 at the edge. In a height of 600, y 32 is halfway into the top
    // zone and gives -7; in a height of 90 the zone is 30, so y 15 gives -7 too. Negative steps
    // are at the top, and a position outside the box, such as -1 or 601 of 600, gives 0.
    const struct {
        double y, height, step;
    } cases[] = {
        {0, 90, -14}, {15, 90, -7}, {30, 90, 0}, {45, 90, 0}, {90, 90, 14}, {75, 90, 7},
        {0, 600, -14}, {32, 600, -7}, {64, 600, 0}, {300, 600, 0}, {568, 600, 7}, {600, 600, 14},
        {-1, 600, 0}, {601, 600, 0}, {0, 2, -14}, {1, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(teamSheetEdgeScrollStep(c.y, c.height), c.step) << c.y << " of " << c.height;
    }
}

TEST(TeamSheetWeekText, printsTheSundaysYear) {
    EXPECT_EQ(teamSheetWeekText(QDate(2025, 1, 6)), QStringLiteral("06 Jan – 12 Jan 2025"));
    // The week is given by its Monday and ends six days later: 29 December 2025 runs to 4 January
    // 2026, and only the later year is printed.
    EXPECT_EQ(teamSheetWeekText(QDate(2025, 12, 29)), QStringLiteral("29 Dec – 04 Jan 2026"));
}

TEST(TeamSheetDayCells, stateOfEachDay) {
    // Night days are a subset of the days worked, so 1 and 3 are day shifts and 2 and 4 nights.
    // Days 5 to 7 are not on this project.
    const TeamSheetAssignment allocation({.weekStart = QDate(2026, 3, 9), .projectId = QStringLiteral("p1"),
                                          .operativeId = QStringLiteral("op"), .operativeName = QStringLiteral("Ann"),
                                          .days = {1, 2, 3, 4}, .nightDays = {2, 4}});
    // A count above 1 means the day is split, and the mark then joins the shift letter and the
    // count: day 4, a night with a count of 2, gives "⑂N2". Days 5 and 6 are covered by the leave
    // sets passed below, and day 7 is simply free.
    const struct {
        int day;
        int count;
        const char* mark;
        const char* tooltip;
        bool tappable;
    } cases[] = {
        {1, 1, "✓", "Day shift. Click to change it to a night shift.", true},
        {2, 1, "☾", "Night shift. Click to remove this day and return it to the labour pool.", true},
        {3, 2, "⑂D2", "Split day allocation. Click to change this project row to a night shift.", true},
        {4, 2, "⑂N2",
         "Split night allocation. Click to remove this project allocation; Hours and Comments describe the work.", true},
        {5, 1, "AL", "Annual leave — unavailable", false},
        {6, 1, "SL", "Sick leave — unavailable", false},
        {7, 1, "", "Add this day using the current shift pattern", true},
    };
    for (const auto& c : cases) {
        const TeamSheetDayCell cell = allocationDayCell(allocation, c.day, c.count, {5}, {6}, true);
        EXPECT_EQ(cell.mark, QString::fromUtf8(c.mark)) << c.day;
        EXPECT_EQ(cell.tooltip, QString::fromUtf8(c.tooltip)) << c.day;
        EXPECT_EQ(cell.tappable, c.tappable) << c.day;
        // With the last argument false the same cells cannot be tapped, whatever their state.
        EXPECT_FALSE(allocationDayCell(allocation, c.day, c.count, {5}, {6}, false).tappable);
    }
}

TEST(LabourCommentField, savesTrimmedTextOnceWhenLeft) {
    QWidget window;
    // The window is the parent and deletes what is left of the fields when the test ends, so they
    // are created with new and need no delete of their own.
    auto* hours = new LabourCommentField(QStringLiteral("operative-hours-p1-op"), QStringLiteral("07:00-15:00"), false, 40,
                                         QStringLiteral("Standard"), &window);
    auto* comments = new LabourCommentField(QStringLiteral("operative-comment-p1-op"), QString(), true, 400,
                                            QStringLiteral("Add comment"), &window);
    // Leaving a field needs another widget that can take the focus; this one has no other use.
    auto* elsewhere = new QLineEdit(&window);
    window.resize(400, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    QSignalSpy hourSaves(hours, &LabourCommentField::saveRequested);
    QSignalSpy commentSaves(comments, &LabourCommentField::saveRequested);

    auto* line = hours->findChild<QLineEdit*>();
    auto* box = comments->findChild<QPlainTextEdit*>();
    EXPECT_EQ(line->placeholderText(), QStringLiteral("Standard"));
    EXPECT_EQ(line->maxLength(), 40);

    // Enter in the one-line box saves; leaving afterwards saves nothing more.
    line->setFocus();
    // Selects the initial hours so that the typing replaces them instead of being added to them.
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("  06:00-14:00 "));
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_EQ(hourSaves.size(), 1);
    EXPECT_EQ(hourSaves[0][0].toString(), QStringLiteral("06:00-14:00"));
    // The text was already saved by Return and has not changed since, so losing the focus must not
    // send it again.
    elsewhere->setFocus();
    EXPECT_EQ(hourSaves.size(), 1);

    // Enter in comments is a new line; leaving saves the trimmed text once.
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral(" gate"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("code "));
    EXPECT_EQ(commentSaves.size(), 0);
    // New inputs while focused keep the typed text.
    comments->setValue(QStringLiteral("from elsewhere"));
    EXPECT_EQ(comments->text(), QStringLiteral(" gate\ncode "));
    elsewhere->setFocus();
    ASSERT_EQ(commentSaves.size(), 1);
    EXPECT_EQ(commentSaves[0][0].toString(), QStringLiteral("gate\ncode"));
    // Focus goes in and out without a change, so there is nothing new to save.
    box->setFocus();
    elsewhere->setFocus();
    EXPECT_EQ(commentSaves.size(), 1) << "a second leave saves nothing";

    // Once left, the stored text is shown.
    comments->setValue(QStringLiteral("stored"));
    EXPECT_EQ(comments->text(), QStringLiteral("stored"));

    // 400 characters at most; disposal saves nothing.
    box->setFocus();
    box->setPlainText(QString(450, QLatin1Char('x')));
    EXPECT_EQ(comments->text().size(), 400);
    // The box still has the focus and holds text that was not saved, so this is the moment when a
    // save on losing focus could slip through. The spy outlives the field and still counts one
    // save.
    delete comments;
    EXPECT_EQ(commentSaves.size(), 1);
}

TEST(TeamSheetToPlaceCells, firstMatchingStateWins) {
    // Each row switches off the strongest state left, which shows the order: annual leave, sick
    // leave, training, to place, and the dash when none applies.
    const struct {
        bool annual, sick, training, toPlace;
        const char* mark;
        const char* tooltip;
    } cases[] = {
        {true, true, true, true, "AL", "Annual leave"},
        {false, true, true, true, "SL", "Sick leave"},
        {false, false, true, true, "TR", "Training"},
        {false, false, false, true, "TP", "To place"},
        {false, false, false, false, "–", "No allocation required"},
    };
    for (const auto& c : cases) {
        const TeamSheetDayCell cell = toPlaceDayCell(c.annual, c.sick, c.training, c.toPlace);
        EXPECT_EQ(cell.mark, QString::fromUtf8(c.mark));
        EXPECT_EQ(cell.tooltip, QString::fromUtf8(c.tooltip));
    }
    // Training is shown in its own colour even when the day is not to place.
    EXPECT_EQ(toPlaceDayCell(false, false, true, false).fill, QColor(0x7C, 0x3A, 0xED));
}

TEST(TeamSheetOperativeStatus, eachCaseAndColour) {
    const TeamSheetDays all{1, 2, 3, 4, 5, 6, 7};
    // A kind of leave covering all seven days replaces the whole line. Otherwise the leave days
    // are named before the count: one kind alone is spelled out, both together are shortened to AL
    // and SL. Sick leave decides the colour over annual leave, and no free day without leave reads
    // "Fully allocated" in red.
    const struct {
        TeamSheetDays available, annual, sick;
        bool weekend;
        const char* text;
        QColor colour;
    } cases[] = {
        {{}, {}, all, false, "Sick leave - unavailable", QColor(0xEF, 0x44, 0x44)},
        {{}, all, {}, false, "Annual leave - unavailable", QColor(0xF5, 0x9E, 0x0B)},
        {{3, 4, 5}, {1}, {2}, false, "AL: Mon · SL: Tue · Available 3 of 5 weekdays", QColor(0xEF, 0x44, 0x44)},
        {{3, 4, 5}, {}, {1, 2}, false, "Sick leave: Mon, Tue · Available 3 of 5 weekdays", QColor(0xEF, 0x44, 0x44)},
        {{2, 3, 4, 5}, {1}, {}, false, "Annual leave: Mon · Available 4 of 5 weekdays", QColor(0xF5, 0x9E, 0x0B)},
        {{}, {}, {}, false, "Fully allocated", QColor(0xEF, 0x44, 0x44)},
        {{1, 2, 3, 4, 5}, {}, {}, false, "Available 5 of 5 weekdays", QColor(0x15, 0x80, 0x3D)},
        {{6, 7}, {}, {}, true, "Available 2 of 2 weekend days", QColor(0x15, 0x80, 0x3D)},
    };
    for (const auto& c : cases) {
        // The last argument picks what is counted: out of five weekdays, or out of two weekend
        // days when true, so {6, 7} gives "2 of 2".
        const TeamSheetOperativeStatus status = operativeStatusLine(c.available, c.annual, c.sick, c.weekend);
        EXPECT_EQ(status.text, QString::fromUtf8(c.text));
        EXPECT_EQ(status.colour, c.colour) << c.text;
    }
}

// "Adjust dates" over a phone-sized window, as a user fills it in: current dates, the notice, the
// follow-on line following the picked dates, the refusal without a reason, and what it hands back.
#include "features/mobile/presentation/mobile_programme_date_adjustment_sheet.h"

#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;

// Turns ISO text such as "2026-03-04" into a date. Text that does not parse gives an invalid QDate
// and no failure here, so a typing slip shows up later, in the comparison that uses it.
QDate day(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// A null start or end leaves that date unset, which is how a row without dates is made. The trade
// is two spaces, blank without being empty, so a test that needs a real trade sets it on the
// returned row.
MobileProgrammeTask programmeRow(const char* id, const char* start, const char* end) {
    MobileProgrammeTask row;
    row.id = QString::fromLatin1(id);
    row.name = QStringLiteral("Install steel frame to grid lines A-F and first floor beams");
    row.trade = QStringLiteral("  ");
    if (start) {
        row.startDate = DateTime::fromDate(day(start));
    }
    if (end) {
        row.endDate = DateTime::fromDate(day(end));
    }
    return row;
}

// Holds one sheet over one host window. The coroutine started in open() writes what the sheet
// hands back into m_result and then sets m_done, so a test waits for m_done before it reads
// m_result.
class MobileProgrammeDateAdjustmentSheetTest : public ::testing::Test {
protected:
    void TearDown() override {
        delete m_host;
        // Objects released with deleteLater() wait for a DeferredDelete event. Asking for that
        // event type by name delivers them here, before the next test begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shows the host, starts the sheet's coroutine and returns once the sheet can be used. An
    // ASSERT that fails in here returns from open() alone; the calling test carries on with its
    // next line.
    void open(const MobileProgrammeTask& row,
              std::optional<MobileProgrammeDateAdjustment> existing = std::nullopt,
              QList<MobileProgrammeTask> successors = {}) {
        delete m_host;
        // The result and the flag are cleared before a new sheet starts, so a later m_done can
        // only come from the sheet opened below.
        m_result.reset();
        m_done = false;
        m_host = new QWidget();
        m_host->setObjectName(QStringLiteral("host"));
        m_host->setStyleSheet(QStringLiteral("QWidget#host { background: #0B1228; }"));
        m_host->resize(390, 844);
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
        // The coroutine takes its inputs as parameters because those are copied into its frame.
        // Captures would live in the temporary lambda, which is gone by the end of this statement
        // while the coroutine is still waiting for the user. The two pointers lead to fixture
        // members, which outlast the sheet.
        m_task = [](QWidget* context, std::optional<MobileProgrammeDateAdjustment> given,
                    QList<MobileProgrammeTask> following, MobileProgrammeTask shown,
                    std::optional<MobileProgrammeDateAdjustment>* result, bool* done) -> QCoro::Task<void> {
            *result = co_await showMobileProgrammeDateAdjustmentSheet(context, given, following, shown);
            *done = true;
        }(m_host, existing, successors, row, &m_result, &m_done);
        m_dialog = corvane::testing::waitForDialog(m_host, "mobileBottomSheet");
        ASSERT_NE(m_dialog, nullptr);
        // Being visible is not enough: the width test waits until the layout has given the sheet
        // real room, so the clicks and screenshots that follow meet its laid-out form.
        ASSERT_TRUE(waitFor([&] { return sheet() && sheet()->isVisible() && sheet()->width() > 100; }));
    }
    MobileProgrammeDateAdjustmentSheet* sheet() const {
        return m_dialog ? m_dialog->findChild<MobileProgrammeDateAdjustmentSheet*>() : nullptr;
    }
    // A missing label reads as an empty text, so a comparison fails without a crash. To prove that
    // a label is absent, look it up directly, as the first test does for the notice.
    QString labelText(const char* name) const {
        auto* label = m_dialog->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    // Null when the row has no linked follow-on rows, since the sheet then has no such line.
    QAbstractButton* toggle() const {
        return m_dialog->findChild<QAbstractButton*>(QStringLiteral("mobile-programme-adjust-successors"));
    }
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QApplication::processEvents();
    }
    // The keys go to the editor inside the field: the single-line one if the field has it,
    // otherwise the multi-line one. Text already in the editor is not cleared first.
    void type(const char* name, const QString& text) {
        auto* field = m_dialog->findChild<MobileTextField*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        QWidget* editor = field->lineEdit() ? static_cast<QWidget*>(field->lineEdit())
                                            : static_cast<QWidget*>(field->textEdit());
        editor->setFocus();
        QTest::keyClicks(editor, text);
        QApplication::processEvents();
    }
    bool snackBarShows(const QString& text) const {
        return waitFor(
            [&] {
                // Searches every top-level window, so it makes no difference whether the bar
                // belongs to the host or to the dialog over it.
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    for (QLabel* bar : window->findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
                        if (bar->isVisible() && bar->text() == text) {
                            return true;
                        }
                    }
                }
                return false;
            },
            3000);
    }
    void shoot(const QString& name) { corvane::testing::saveScreenshotOver(m_host, m_dialog, name); }

    // Members are built in the order they are declared, so the zone is in place before the clock
    // parses its text, which names no offset.
    corvane::testing::ZoneScope m_zone{"Europe/London"};
    // Wednesday 4 March 2026, the "today" that a row without dates falls back to.
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-03-04T09:05:00")).value()};
    QWidget* m_host = nullptr;
    QDialog* m_dialog = nullptr;
    QCoro::Task<void> m_task;
    std::optional<MobileProgrammeDateAdjustment> m_result;
    bool m_done = false;
};

TEST_F(MobileProgrammeDateAdjustmentSheetTest, aRowWithoutDatesOpensOnTodayWithoutNoticeOrFollowOnLine) {
    open(programmeRow("r1", nullptr, nullptr));
    EXPECT_EQ(labelText("mobile-programme-adjust-current"), u"Current: 04 Mar 26 - 04 Mar 26");
    EXPECT_EQ(sheet()->revisedStart(), day("2026-03-04"));
    EXPECT_EQ(sheet()->revisedFinish(), day("2026-03-04"));
    // The notice has two possible parts, the critical path and the count of follow-on rows. This
    // row is not critical and has no successors, so there is no label at all.
    EXPECT_EQ(m_dialog->findChild<QLabel*>(QStringLiteral("mobile-programme-adjust-notice")), nullptr);
    EXPECT_EQ(toggle(), nullptr);
    auto* start = m_dialog->findChild<MobileDateSelect*>(QStringLiteral("mobile-programme-adjust-start"));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->valueText(), u"04 Mar 2026");
    shoot(QStringLiteral("mobile-programme-adjust-plain-390x844"));

    // Dates unchanged, reason and responsibility given: accepted as it is.
    type("mobile-programme-adjust-responsibility", QStringLiteral("Client"));
    type("mobile-programme-adjust-reason", QStringLiteral("Access not given"));
    click(sheet()->applyButton());
    ASSERT_TRUE(waitFor([&] { return m_done; }));
    ASSERT_TRUE(m_result);
    EXPECT_EQ(m_result->startDeltaDays(), 0);
    EXPECT_EQ(programmeDateMovementSummary(*m_result), u"Moved unchanged");
    EXPECT_EQ(m_result->trade, u"Client") << "a blank trade takes the responsibility";
    EXPECT_FALSE(m_result->moveSuccessors);
    EXPECT_TRUE(m_result->successorIds.isEmpty());
}

TEST_F(MobileProgrammeDateAdjustmentSheetTest, theFollowOnLineFollowsThePickedDatesAndTheReasonIsRequired) {
    // Monday 2 to Friday 6 March. The working-day counts below are all measured from that Friday.
    MobileProgrammeTask row = programmeRow("r1", "2026-03-02", "2026-03-06");
    row.critical = true;
    row.trade = QStringLiteral(" Steel ");
    // The second follow-on row has no dates. It still counts in the notice and its id is still
    // handed back at the end.
    open(row, std::nullopt,
         {programmeRow("b", "2026-03-09", "2026-03-13"), programmeRow("c", nullptr, nullptr)});
    EXPECT_EQ(labelText("mobile-programme-adjust-name"), row.name);
    EXPECT_EQ(labelText("mobile-programme-adjust-current"), u"Current: 02 Mar 26 - 06 Mar 26");
    EXPECT_EQ(labelText("mobile-programme-adjust-notice"),
              u"This row is marked as critical path. 2 linked follow-on rows found.");
    ASSERT_NE(toggle(), nullptr);
    EXPECT_EQ(toggle()->text(), u"Also review linked follow-on trades");
    shoot(QStringLiteral("mobile-programme-adjust-follow-on-390x844"));

    // Follow-on rows move by the working days the finish passes.
    sheet()->pickRevisedFinish(day("2026-03-07"));
    EXPECT_EQ(toggle()->text(), u"Also review linked follow-on trades") << "Friday to Saturday passes no working day";
    // Friday 6 to Tuesday 10 passes Monday and Tuesday, which makes 2.
    sheet()->pickRevisedFinish(day("2026-03-10"));
    EXPECT_EQ(toggle()->text(), u"Move linked follow-on trades by 2 working days");
    sheet()->pickRevisedFinish(day("2026-03-09"));
    EXPECT_EQ(toggle()->text(), u"Move linked follow-on trades by 1 working day");
    // The count starts from the row's own finish, not from the previous pick: Friday 6 back to
    // Wednesday 4 is 2 working days, while from Monday 9 it would be 3. The wording is the same in
    // both directions.
    sheet()->pickRevisedFinish(day("2026-03-04"));
    EXPECT_EQ(toggle()->text(), u"Move linked follow-on trades by 2 working days") << "two working days earlier";
    // Friday 27 February lies before the start of 2 March, so the start is pulled back to keep the
    // range in order.
    sheet()->pickRevisedFinish(day("2026-02-27"));
    EXPECT_EQ(sheet()->revisedStart(), day("2026-02-27")) << "the start follows a finish before it";
    // Both dates stand on 27 February now, so a start of 5 March passes the finish and takes it
    // along.
    sheet()->pickRevisedStart(day("2026-03-05"));
    EXPECT_EQ(sheet()->revisedFinish(), day("2026-03-05")) << "the finish follows a start after it";
    // From Friday 6, the 9th, 10th and 11th make 3 working days. The start stays on the 5th, as it
    // is still before the finish.
    sheet()->pickRevisedFinish(day("2026-03-11"));
    EXPECT_EQ(toggle()->text(), u"Move linked follow-on trades by 3 working days");
    click(toggle());
    EXPECT_TRUE(sheet()->movesSuccessors());
    EXPECT_TRUE(toggle()->isChecked());

    click(sheet()->applyButton());
    EXPECT_TRUE(snackBarShows(QStringLiteral("Add the reason and responsibility before saving.")));
    EXPECT_FALSE(m_done) << "the sheet stays with its values";
    shoot(QStringLiteral("mobile-programme-adjust-missing-reason-390x844"));
    type("mobile-programme-adjust-reason", QStringLiteral("Late steel delivery"));
    // The reason is filled in but the responsibility is still empty, so the sheet has to refuse a
    // second time.
    click(sheet()->applyButton());
    EXPECT_FALSE(m_done) << "the responsibility too";
    // The spaces around the word are typed on purpose: the result below must carry the trimmed
    // "Supplier", just as " Steel " comes back as "Steel".
    type("mobile-programme-adjust-responsibility", QStringLiteral("  Supplier "));
    click(sheet()->applyButton());
    ASSERT_TRUE(waitFor([&] { return m_done; }));
    ASSERT_TRUE(m_result);
    EXPECT_EQ(m_result->taskId, u"r1");
    EXPECT_EQ(m_result->trade, u"Steel");
    // The old start is the one the row came with, although the picks above moved the start to 27
    // February and then to 5 March.
    EXPECT_EQ(m_result->oldStart, day("2026-03-02"));
    EXPECT_EQ(m_result->newStart, day("2026-03-05"));
    EXPECT_EQ(m_result->newEnd, day("2026-03-11"));
    EXPECT_EQ(m_result->responsibility, u"Supplier");
    EXPECT_EQ(m_result->reason, u"Late steel delivery");
    // The fake clock has not been advanced, so the time stamp can be compared exactly.
    EXPECT_EQ(m_result->adjustedAt, m_clock.now());
    EXPECT_TRUE(m_result->moveSuccessors);
    EXPECT_EQ(m_result->successorIds, (QStringList{"b", "c"}));
}

// The row arrives on its revised dates and the earlier adjustment carries the original ones. The
// sheet has to show the original dates as current and preset its pickers, toggle and reason from
// the adjustment.
TEST_F(MobileProgrammeDateAdjustmentSheetTest,
       aReadjustedRowStartsFromItsStoredDatesAndAClosedSheetGivesNothing) {
    MobileProgrammeDateAdjustment first;
    first.taskId = QStringLiteral("r1");
    first.oldStart = day("2026-03-02");
    first.oldEnd = day("2026-03-06");
    first.newStart = day("2026-03-05");
    first.newEnd = day("2026-03-09");
    first.reason = QStringLiteral("Late steel delivery");
    first.responsibility = QStringLiteral("Supplier");
    first.moveSuccessors = true;
    // The screen shows the row on its revised dates.
    open(programmeRow("r1", "2026-03-05", "2026-03-09"), first,
         {programmeRow("b", "2026-03-12", "2026-03-16")});
    EXPECT_EQ(labelText("mobile-programme-adjust-current"), u"Current: 02 Mar 26 - 06 Mar 26");
    EXPECT_EQ(sheet()->revisedStart(), day("2026-03-05"));
    EXPECT_TRUE(toggle()->isChecked());
    // Measured from the adjustment's old finish. Measured from the row's own finish of 9 March,
    // the movement would be nothing and the text would read "Also review".
    EXPECT_EQ(toggle()->text(), u"Move linked follow-on trades by 1 working day") << "Friday 6 to Monday 9 March";
    EXPECT_EQ(m_dialog->findChild<MobileTextField*>(QStringLiteral("mobile-programme-adjust-reason"))->text(),
              u"Late steel delivery");
    EXPECT_EQ(labelText("mobile-programme-adjust-notice"), u"1 linked follow-on row found.");

    // Escape still finishes the coroutine, so m_done is set while the result stays empty. A
    // refused apply differs: there m_done stays false.
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return m_done; }));
    EXPECT_FALSE(m_result.has_value());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile

// Moving programme rows from site: follow-on rows, shifts carried on and taken back, split rows,
// the labels and the movement the programme logs.
#include "features/mobile/domain/mobile_programme_adjustments.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

DateTime timeAt(const char* text) {
    return DateTime::parse(QString::fromLatin1(text)).value();
}
// A text that is not an ISO date gives an invalid QDate and no error, so a mistyped date shows up
// as a failed comparison.
QDate day(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// Made when the program starts, before any test has set its zone. The test that checks the written
// UTC time therefore builds its own time inside its scope.
const DateTime kAdjustedAt = timeAt("2026-03-04T09:05:12");

// A null start or end leaves that date unset. Dates become times through DateTime::fromDate, so
// tests set their zone before they build rows. The trade gets a leading space, which lets the
// tests see that adjustments hold it trimmed.
MobileProgrammeTask task(const char* id, const char* start, const char* end, QStringList predecessors = {}) {
    MobileProgrammeTask row;
    row.id = QString::fromLatin1(id);
    row.name = QStringLiteral("Row ") + row.id;
    row.trade = QStringLiteral(" Trade ") + row.id;
    if (start) {
        row.startDate = DateTime::fromDate(day(start));
    }
    if (end) {
        row.endDate = DateTime::fromDate(day(end));
    }
    row.predecessorIds = predecessors;
    return row;
}

QStringList idsOf(const QList<MobileProgrammeTask>& rows) {
    QStringList ids;
    for (const MobileProgrammeTask& row : rows) {
        ids << row.id;
    }
    return ids;
}

// Builds the adjustment the way a sheet would for the row as passed in: the old dates are that
// row's, whether stored or already moved, and start and finish shift separately by calendar days.
// The row needs both dates, as they are dereferenced without a check. The successor ids stay empty
// unless a test fills them in.
MobileProgrammeDateAdjustment moveOf(const MobileProgrammeTask& row, int startDays, int finishDays,
                                     bool successors) {
    MobileProgrammeDateAdjustment adjustment;
    adjustment.taskId = row.id;
    adjustment.taskName = row.name;
    adjustment.trade = row.trade.trimmed();
    adjustment.oldStart = row.startDate->date();
    adjustment.oldEnd = row.endDate->date();
    adjustment.newStart = adjustment.oldStart.addDays(startDays);
    adjustment.newEnd = adjustment.oldEnd.addDays(finishDays);
    adjustment.reason = QStringLiteral("Late steel");
    adjustment.responsibility = QStringLiteral("Supplier");
    adjustment.adjustedAt = kAdjustedAt;
    adjustment.moveSuccessors = successors;
    return adjustment;
}

// Returns a reference into state.rows, so look the row up again after each applied adjustment
// rather than keeping the reference across it.
const MobileProgrammeTask& rowOf(const MobileProgrammeAdjustments& state, const char* id) {
    for (const MobileProgrammeTask& row : state.rows) {
        if (row.id == QLatin1String(id)) {
            return row;
        }
    }
    static const MobileProgrammeTask kNone;
    ADD_FAILURE() << "no row " << id;
    return kNone;
}

TEST(MobileProgrammeAdjustmentsTest, followOnRowsAreFoundOnceBreadthFirstAndSortedByStart) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    // C follows both A and B and is reached twice, while D and E follow each other. From A the
    // search meets B and C first, then D, then E. Sorting by start gives B on the 9th, C on the
    // 16th and E on the 23rd, with D last because it has no start.
    const QList<MobileProgrammeTask> rows{
        task("A", "2026-03-02", "2026-03-06"),        task("C", "2026-03-16", "2026-03-20", {"B", "A"}),
        task("B", "2026-03-09", "2026-03-13", {"A"}), task("D", nullptr, nullptr, {"C", "E"}),
        task("E", "2026-03-23", "2026-03-27", {"D"}), task("X", "2026-03-01", "2026-03-02"),
    };
    EXPECT_EQ(idsOf(linkedProgrammeSuccessors(rows, rows[0])), (QStringList{"B", "C", "E", "D"}))
        << "each once, the loop D <-> E visited once, no start last";
    EXPECT_EQ(idsOf(linkedProgrammeSuccessors(rows, rows[4])), (QStringList{"D"}))
        << "a loop back to the row itself stops there";
    EXPECT_TRUE(linkedProgrammeSuccessors(rows, rows[5]).isEmpty());

    // The arguments are new finish, new start, old finish and old start. The finish decides when
    // it moves: from the 6th to the 9th is 3. When it stays put, the start's shift is taken
    // instead, here 2 days back from 2 March to 28 February. These are calendar days, unlike the
    // working days used when rows are moved.
    EXPECT_EQ(programmeSuccessorShiftDays(day("2026-03-09"), day("2026-03-02"), day("2026-03-06"),
                                          day("2026-03-02")),
              3);
    EXPECT_EQ(programmeSuccessorShiftDays(day("2026-03-06"), day("2026-02-28"), day("2026-03-06"),
                                          day("2026-03-02")),
              -2);
    EXPECT_EQ(programmeSuccessorShiftDays(day("2026-03-06"), day("2026-03-02"), day("2026-03-06"),
                                          day("2026-03-02")),
              0);
}

TEST(MobileProgrammeAdjustmentsTest, followOnRowsMoveWithTheRowAndBackWhenMovingIsTurnedOff) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    MobileProgrammeAdjustments state;
    // C is linked to A through B alone and must still move. U is linked to A directly but has no
    // start to move from.
    state.rows = {task("A", "2026-03-02", "2026-03-06"), task("B", "2026-03-09", "2026-03-13", {"A"}),
                  task("C", "2026-03-16", "2026-03-20", {"B"}), task("U", nullptr, "2026-03-20", {"A"})};
    MobileProgrammeDateAdjustment moved = moveOf(state.rows[0], 3, 3, true);
    // The ids are given here, while the next test leaves them empty and B still moves, so the
    // links between the rows are enough.
    moved.successorIds = {"B", "C", "U"};
    // An empty optional means the adjustment was accepted; a refusal comes back as the message to
    // show.
    EXPECT_EQ(applyProgrammeDateAdjustment(state, moved, kAdjustedAt), std::nullopt);

    // A's finish passes the weekend to Monday: one working day, so B and C start a working day
    // later and keep their five working days.
    EXPECT_EQ(rowOf(state, "A").startDate->date(), day("2026-03-05"));
    EXPECT_EQ(rowOf(state, "B").startDate->date(), day("2026-03-10"));
    // C ran from Monday 16 to Friday 20 March. A working day later it starts on the 17th, and its
    // fifth working day is Monday the 23rd.
    EXPECT_EQ(rowOf(state, "C").endDate->date(), day("2026-03-23"));
    EXPECT_FALSE(rowOf(state, "U").startDate.has_value()) << "a row without a start is not moved";
    // Follow-on shifts are kept apart from the direct adjustments, one for each row that really
    // moved, so U has none.
    ASSERT_EQ(state.followOn.size(), 2);
    const MobileProgrammeDateAdjustment& b = state.followOn[0];
    EXPECT_EQ(b.taskId, u"B");
    EXPECT_EQ(b.trade, u"Trade B");
    EXPECT_EQ(b.oldStart, day("2026-03-09"));
    EXPECT_EQ(b.newEnd, day("2026-03-16"));
    // The reason is put together from the name of the row that caused the shift and that row's own
    // reason.
    EXPECT_EQ(b.reason, u"Linked follow-on adjustment from Row A. Late steel");
    EXPECT_EQ(b.responsibility, u"Supplier");
    EXPECT_EQ(b.sourceTaskId, u"A");
    // A derived shift does not set off further ones: C has its own entry, worked out from A's
    // adjustment, rather than one hanging on B's.
    EXPECT_FALSE(b.moveSuccessors);
    EXPECT_TRUE(b.successorIds.isEmpty());

    // Re-opened: the sheet offers the stored dates; moving off puts the follow-on rows back.
    MobileProgrammeDateAdjustment again = moved;
    again.newStart = day("2026-03-03");
    again.newEnd = day("2026-03-07");
    again.moveSuccessors = false;
    EXPECT_EQ(applyProgrammeDateAdjustment(state, again, kAdjustedAt), std::nullopt);
    EXPECT_EQ(rowOf(state, "A").startDate->date(), day("2026-03-03"));
    // B and C return to exactly their stored dates, because rows are worked out again from those
    // and not shifted back from where they stood.
    EXPECT_EQ(rowOf(state, "B").startDate->date(), day("2026-03-09"));
    EXPECT_EQ(rowOf(state, "C").startDate->date(), day("2026-03-16"));
    EXPECT_TRUE(state.followOn.isEmpty());
    // The second adjustment of A replaces the first instead of being added to it, so the delta is
    // 3 - 2 = 1 day and not 4.
    ASSERT_EQ(state.direct.size(), 1);
    EXPECT_EQ(state.direct.first().startDeltaDays(), 1);
}

TEST(MobileProgrammeAdjustmentsTest, aReadjustedRowRunsFromItsStoredDatesAndKeepsItsPlace) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    MobileProgrammeAdjustments state;
    state.rows = {task("A", "2026-03-02", "2026-03-06"), task("B", "2026-03-09", "2026-03-13", {"A"}),
                  task("Z", "2026-04-01", "2026-04-02")};
    EXPECT_EQ(applyProgrammeDateAdjustment(state, moveOf(state.rows[0], 3, 3, true), kAdjustedAt),
              std::nullopt);
    // Z is not linked to A. Its adjustment gives the direct list a second entry, against which A's
    // place can be checked.
    EXPECT_EQ(applyProgrammeDateAdjustment(state, moveOf(state.rows[2], 1, 1, false), kAdjustedAt),
              std::nullopt);

    // The screen shows A on 5..9 March; an adjustment made from those dates is taken from the
    // stored 2..6 March, so A ends 5 days after them and its follow-on row starts the three working
    // days A's finish passes after its own stored start.
    MobileProgrammeDateAdjustment later = moveOf(rowOf(state, "A"), 2, 2, true);
    EXPECT_EQ(later.oldStart, day("2026-03-05"));
    EXPECT_EQ(applyProgrammeDateAdjustment(state, later, kAdjustedAt), std::nullopt);
    ASSERT_EQ(state.direct.size(), 2);
    EXPECT_EQ(state.direct[0].taskId, u"A") << "the re-adjusted row keeps its place";
    EXPECT_EQ(state.direct[0].oldStart, day("2026-03-02"));
    EXPECT_EQ(state.direct[0].startDeltaDays(), 5);
    // From Friday 6 to Wednesday 11 March the finish passes three working days: the 9th, 10th and
    // 11th. Counted from B's stored Monday the 9th that gives Thursday the 12th. Counting from the
    // 10th, where B stood after the first adjustment, would add the shifts together.
    EXPECT_EQ(rowOf(state, "B").startDate->date(), day("2026-03-12"));
    ASSERT_EQ(state.followOn.size(), 1);
    EXPECT_EQ(state.followOn.first().oldStart, day("2026-03-09"));
    EXPECT_EQ(state.followOn.first().newStart, day("2026-03-12"));
    // B keeps its five working days: the 12th, 13th, 16th, 17th and 18th.
    EXPECT_EQ(state.followOn.first().newEnd, day("2026-03-18"));
}

// Follow-on rows move on the programme's working calendar, as the planner moves them: never onto a
// weekend or a bank holiday, and they keep their working days.
TEST(MobileProgrammeAdjustmentsTest, followOnRowsMoveByWorkingDaysOverWeekendsAndBankHolidays) {
    const corvane::testing::ZoneScope londonTime{"Europe/London"};
    MobileProgrammeAdjustments state;
    // Demolition Mon 14 .. Fri 18 Dec 2026; Foundations Mon 21 .. Thu 24 Dec (four working days).
    state.rows = {task("D", "2026-12-14", "2026-12-18"), task("F", "2026-12-21", "2026-12-24", {"D"})};
    // Demolition's finish goes on to Thursday 24 December: four working days later.
    MobileProgrammeDateAdjustment moved = moveOf(state.rows[0], 0, 6, true);
    moved.successorIds = {"F"};
    EXPECT_EQ(applyProgrammeDateAdjustment(state, moved, kAdjustedAt), std::nullopt);
    // Christmas Day, the weekend and the Boxing Day holiday (Monday 28) are passed over; New
    // Year's Day too.
    EXPECT_EQ(rowOf(state, "F").startDate->date(), day("2026-12-29"));
    // The four working days of F are now 29, 30 and 31 December and 4 January, since New Year's
    // Day is a Friday and the weekend follows it.
    EXPECT_EQ(rowOf(state, "F").endDate->date(), day("2027-01-04"));
    ASSERT_EQ(state.followOn.size(), 1);
    EXPECT_EQ(state.followOn.first().newStart, day("2026-12-29"));
    // The shift is counted on the calendar of the row that was moved: six calendar days, four
    // working ones.
    EXPECT_EQ(programmeSuccessorWorkingShift(state.rows[0].calendar, moved), 4);
}

TEST(MobileProgrammeAdjustmentsTest, aRowWithItsOwnAdjustmentAndSplitRowsKeepTheirDates) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    MobileProgrammeAdjustments state;
    MobileProgrammeTask split = task("S", "2026-03-02", "2026-03-13");
    // Two bars with a gap from 5 to 9 March. Together they span the row's own start and finish.
    split.segments = {
        {DateTime::fromDate(day("2026-03-02")), DateTime::fromDate(day("2026-03-04")), std::nullopt},
        {DateTime::fromDate(day("2026-03-10")), DateTime::fromDate(day("2026-03-13")),
         QStringLiteral("second")}};
    state.rows = {task("A", "2026-03-02", "2026-03-06"), task("B", "2026-03-09", "2026-03-13", {"A"}), split};
    EXPECT_EQ(applyProgrammeDateAdjustment(state, moveOf(state.rows[1], 1, 1, false), kAdjustedAt),
              std::nullopt);
    // B follows A but has an adjustment of its own, so A's move passes it by and leaves no
    // follow-on entry, even with moving successors turned on.
    EXPECT_EQ(applyProgrammeDateAdjustment(state, moveOf(state.rows[0], 4, 4, true), kAdjustedAt),
              std::nullopt);
    EXPECT_EQ(rowOf(state, "B").startDate->date(), day("2026-03-10")) << "B keeps its own move";
    EXPECT_TRUE(state.followOn.isEmpty());

    const MobileProgrammeAdjustments before = state;
    // Moving the start by 2 and the finish by 0 would change the row's length, which does not say
    // how the bars should share it. The move is refused with the message, and neither the rows nor
    // the direct list change.
    EXPECT_EQ(applyProgrammeDateAdjustment(state, moveOf(split, 2, 0, false), kAdjustedAt),
              kMobileSplitBarsMessage);
    EXPECT_EQ(state.rows, before.rows);
    EXPECT_EQ(state.direct, before.direct);

    // Start and finish shift alike, so each bar can move by the same seven days: the first from
    // the 2nd to the 9th, the last finish from the 13th to the 20th. The gap and the labels stay.
    EXPECT_EQ(applyProgrammeDateAdjustment(state, moveOf(split, 7, 7, false), kAdjustedAt), std::nullopt);
    const MobileProgrammeTask& moved = rowOf(state, "S");
    EXPECT_EQ(moved.segments[0].startDate.date(), day("2026-03-09"));
    EXPECT_EQ(moved.segments[1].endDate.date(), day("2026-03-20"));
    EXPECT_EQ(moved.segments[1].label, u"second");
}

TEST(MobileProgrammeAdjustmentsTest, labelsTellTheMove) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    EXPECT_EQ(programmeDateDeltaLabel(0, QStringLiteral("Moved")), u"Moved unchanged");
    // The sign picks later or earlier and the number is shown without it; 1 and -1 both take the
    // singular.
    EXPECT_EQ(programmeDateDeltaLabel(1, QStringLiteral("Moved")), u"Moved 1 day later");
    EXPECT_EQ(programmeDateDeltaLabel(-2, QStringLiteral("Moved")), u"Moved 2 days earlier");
    EXPECT_EQ(programmeDateDeltaLabel(-1, QStringLiteral("Start moved")), u"Start moved 1 day earlier");

    const MobileProgrammeTask row = task("A", "2026-03-02", "2026-03-06");
    EXPECT_EQ(programmeDateMovementSummary(moveOf(row, 0, 0, false)), u"Moved unchanged");
    // Equal shifts of start and finish are told as one move. As soon as they differ both parts are
    // named, even one that is unchanged.
    EXPECT_EQ(programmeDateMovementSummary(moveOf(row, 3, 3, false)), u"Moved 3 days later");
    EXPECT_EQ(programmeDateMovementSummary(moveOf(row, 1, 2, false)),
              u"Start moved 1 day later - finish moved 2 days later");
    EXPECT_EQ(programmeDateMovementSummary(moveOf(row, 0, -1, false)),
              u"Start moved unchanged - finish moved 1 day earlier");
}

TEST(MobileProgrammeAdjustmentsTest, deltasCountCalendarDaysOverTheClockChange) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    // The clocks go back on 25 October 2026: 24 to 26 October is 49 hours, still two days.
    MobileProgrammeDateAdjustment adjustment;
    adjustment.oldStart = day("2026-10-24");
    adjustment.newStart = day("2026-10-26");
    adjustment.oldEnd = day("2026-10-30");
    // Start and finish deltas are counted separately; here the finish goes back seven days while
    // the start goes forward.
    adjustment.newEnd = day("2026-10-23");
    EXPECT_EQ(adjustment.startDeltaDays(), 2);
    EXPECT_EQ(adjustment.finishDeltaDays(), -7);
    adjustment.oldStart = day("2026-03-28");
    // These two days last 47 hours, which dividing by 24 and dropping the rest would turn into one
    // day.
    adjustment.newStart = day("2026-03-30"); // the clocks go forward on the 29th
    EXPECT_EQ(adjustment.startDeltaDays(), 2);
}

TEST(MobileProgrammeAdjustmentsTest, movementsCarryTheRowsNumberAndTheReason) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    const struct {
        const char* taskId;
        int number;
    } ids[] = {
        {"42", 42}, {"row-a", 1131441849}, {"a1b2-uuid", 630349263}, {"12x", 725087062}, {"", 2128831035}};
    for (const auto& c : ids) {
        MobileProgrammeDateAdjustment adjustment;
        adjustment.taskId = QString::fromLatin1(c.taskId);
        adjustment.adjustedAt = timeAt("2026-03-04T09:05:12.345678Z");
        EXPECT_EQ(adjustment.toMovement().taskId, c.number) << c.taskId;
        // The movement's id joins the adjustment time in microseconds since 1970 with the task id
        // as text, so it keeps ids apart whatever number they are given. The Z in the time makes
        // the expected value independent of the zone.
        EXPECT_EQ(adjustment.toMovement().id,
                  QStringLiteral("mobile-programme-move-1772615112345678-") + QString::fromLatin1(c.taskId));
    }

    MobileProgrammeDateAdjustment adjustment = moveOf(task("7", "2026-03-02", "2026-03-06"), 3, 4, false);
    // This time has no Z and is read as Paris time, an hour ahead of UTC in early March, which is
    // why changedAt below is written as 08:05 with a Z.
    adjustment.adjustedAt = timeAt("2026-03-04T09:05:12.345678");
    const Json movement = adjustment.toMovement().toJson();
    EXPECT_EQ(movement["taskId"], 7);
    EXPECT_EQ(movement["taskName"], "Row 7");
    EXPECT_EQ(movement["trade"], "Trade 7");
    // Row dates are written as midnight without a zone, so a reader gets the same day wherever it
    // is; the moment of the change is written in UTC.
    EXPECT_EQ(movement["oldStartDate"], "2026-03-02T00:00:00.000");
    EXPECT_EQ(movement["newEndDate"], "2026-03-10T00:00:00.000");
    EXPECT_EQ(movement["startDeltaDays"], 3);
    EXPECT_EQ(movement["finishDeltaDays"], 4);
    EXPECT_EQ(movement["reason"], "Responsibility: Supplier. Reason: Late steel");
    EXPECT_EQ(movement["changedAt"], "2026-03-04T08:05:12.345678Z");

    // A responsibility of spaces counts as missing, like an empty reason, and each gets its own
    // fallback wording, so the logged text keeps both parts.
    adjustment.responsibility = QStringLiteral("  ");
    adjustment.reason = QString();
    EXPECT_EQ(adjustment.toMovement().reason, u"Responsibility: Unallocated. Reason: No reason recorded");
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile

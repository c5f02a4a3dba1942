/*
 * Feeds hand-built allocations to the functions that edit or show a team sheet week and compares
 * the result as one compact text. An edit returns the whole new list to save, or no list when
 * there is nothing to save, and a refusal because of leave adds a message. The builders at the top
 * make rows, absences and a member that agree on the person's name, which is how leave finds its
 * allocations. The last two tests turn from edits to reading a week, where an empty week is filled
 * from an earlier one and then cleaned. The tests share no mutable state, so they can run in any
 * order.
 */
#include "features/team_sheet/domain/team_sheet_week_edits.h"

#include "features/master_programme/domain/master_programme_people_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::team_sheet;
using corvane::testing::march2026;
using corvane::testing::staffMember;
using permissions::AccessRole;
using permissions::WorkspaceMember;

// The week of Monday 9 March 2026.
namespace {
namespace CORVANE_UNIT_ID {

// A Monday, because day numbers count from the week start: day 1 is 9 March, day 2 is 10 March and
// day 7 is 15 March. The leave dates further down are chosen by this mapping.
const QDate kWeek = march2026(9);

// Built anew on each call. The tests need the same id from each of these calls, since alloc()
// takes it as its default operative while the edits and member lists receive another copy of the
// member.
WorkspaceMember ann() {
    return staffMember(QStringLiteral("Ann Lee"), AccessRole::SiteOperative, QStringLiteral("Joiner"));
}

// `days` holds the whole set of booked days and `nights` marks which of them are nights, so {1, 2}
// with {2} means Monday by day and Tuesday by night. A night has to be listed in both sets.
TeamSheetAssignment alloc(const QString& projectId, TeamSheetDays days, TeamSheetDays nights = {},
                          const QString& shift = QStringLiteral("day"), const QString& hours = {},
                          const QString& comments = {}, QDate week = kWeek, const QString& operative = ann().id) {
    // The name stays Ann Lee even when another operative id is passed. That lets a later test tell
    // a match by id from a match by name.
    return TeamSheetAssignment({.weekStart = week, .projectId = projectId, .operativeId = operative,
                                .operativeName = QStringLiteral("Ann Lee"), .jobDescription = QStringLiteral("Joiner"),
                                .days = std::move(days), .shift = shift, .nightDays = std::move(nights),
                                .workingHours = hours, .comments = comments});
}

// Both dates are included, so 10 to 11 March blocks days 2 and 3. The name is in lower case on
// purpose: the expected refusals hold only if names are compared without regard to case.
ResourceLeavePeriod annualLeave(QDate from, QDate to) {
    return {QStringLiteral("siteOperative"), QStringLiteral("ann lee"), from, to, std::nullopt};
}

// Flattens a list for comparison: project p2, days {1, 2, 4}, nights {2}, shift night and comment
// keys read "p2[D1N2D4]night/keys". An empty list gives an empty text, which the tests use for "no
// row left". Working hours and the week start are left out, so tests that care about them check
// them separately.
QString describe(const QList<TeamSheetAssignment>& list) {
    QStringList out;
    for (const TeamSheetAssignment& a : list) {
        QString days;
        for (int d : a.days()) {
            // Only booked days are walked, so a night without its booked day would not show up in
            // the text.
            days += a.nightDays().contains(d) ? QStringLiteral("N%1").arg(d) : QStringLiteral("D%1").arg(d);
        }
        // All four values go into one arg() call, which fills the places in a single pass, so a
        // percent sign in a comment is not taken for another place.
        out << QStringLiteral("%1[%2]%3%4").arg(a.projectId(), days, a.shift(),
                                                  a.comments().isEmpty() ? QString() : QLatin1Char('/') + a.comments());
    }
    return out.join(QLatin1Char(' '));
}

TEST(TeamSheetWeekEdits, droppingAndSteppingDays) {
    const QList<ResourceLeavePeriod> tueWed = {annualLeave(march2026(10), march2026(11))};
    TeamSheetProposal week;
    // The untouched proposal stands for Monday to Friday. Leave on days 2 and 3 takes those out
    // and the rest is still booked, so {1, 2, 3, 4, 5} becomes {1, 4, 5}. Leave refuses the drop
    // only when no day remains.
    TeamSheetWeekEdit added = addOperativeToProject({}, ann(), QStringLiteral("p1"), week, tueWed, kWeek);
    ASSERT_TRUE(added.assignments);
    EXPECT_EQ(describe(*added.assignments), QStringLiteral("p1[D1D4D5]day"));

    // Again in split mode at night on Thursday: Thursday becomes a night, the shift night.
    TeamSheetProposal nightThursday = week.withSplitWeek(true).withDayToggled(4).withDayToggled(1);
    nightThursday.shift = QStringLiteral("night");
    // Split mode starts with {1}, toggling 4 gives {1, 4} and toggling 1 leaves {4}. Thursday has
    // to be added first, because the last chosen day cannot be switched off: the other order would
    // end with {1, 4}.
    EXPECT_EQ(nightThursday.days, (TeamSheetDays{4}));
    const TeamSheetWeekEdit again =
        addOperativeToProject(*added.assignments, ann(), QStringLiteral("p1"), nightThursday, tueWed, kWeek);
    // The second drop merges into the existing row instead of adding another. Monday and Friday
    // keep their day bookings, while the shift of the whole row becomes that of the latest drop.
    EXPECT_EQ(describe(*again.assignments), QStringLiteral("p1[D1N4D5]night"));

    // Every proposed day on leave: the message and nothing saved.
    TeamSheetProposal tuesday = week.withSplitWeek(true).withDayToggled(2).withDayToggled(1);
    // The leave covers Tuesday and Wednesday, but the message names just the day that was
    // proposed.
    const TeamSheetWeekEdit refused = addOperativeToProject({}, ann(), QStringLiteral("p1"), tuesday, tueWed, kWeek);
    EXPECT_FALSE(refused.assignments);
    EXPECT_EQ(refused.message, QStringLiteral("Ann Lee is unavailable due to annual or sick leave on the selected Tue."));
    EXPECT_EQ(addOperativeToProject({}, ann(), QStringLiteral("p1"), week,
                                    {annualLeave(march2026(9), march2026(13))}, kWeek)
                  .message,
              QStringLiteral("Ann Lee is unavailable due to annual or sick leave on the selected Mon, Tue, Wed, Thu, Fri."));

    // A day shift cycles off, day, night, off; a night shift off, night, off.
    const struct {
        // The same row serves as the whole week and as the row to step. An empty `after` means
        // that stepping off the last day removed the row.
        TeamSheetAssignment start;
        int day;
        const char* after;
    } steps[] = {
        {alloc(QStringLiteral("p1"), {1}), 1, "p1[N1]day"},
        {alloc(QStringLiteral("p1"), {1}, {1}), 1, ""},
        {alloc(QStringLiteral("p1"), {1}, {1}), 2, "p1[N1D2]day"},
        {alloc(QStringLiteral("p1"), {1}, {1}, QStringLiteral("night")), 2, "p1[N1N2]night"},
        {alloc(QStringLiteral("p1"), {1, 3}, {1, 3}, QStringLiteral("night")), 3, "p1[N1]night"},
    };
    // The row's shift decides the cycle. Day 2 is off in the third and fourth cases: the day shift
    // turns it into D2, the night shift straight into N2. In the last case day 3 is already a
    // night, so it goes off and N1 remains.
    for (const auto& step : steps) {
        const TeamSheetWeekEdit edit = toggleAssignmentDay({step.start}, step.start, step.day, {}, kWeek);
        ASSERT_TRUE(edit.assignments);
        EXPECT_EQ(describe(*edit.assignments), QString::fromLatin1(step.after));
    }
    const TeamSheetAssignment monday = alloc(QStringLiteral("p1"), {1});
    // Wednesday is off, so the step would book it, and the leave on that day refuses this.
    EXPECT_EQ(toggleAssignmentDay({monday}, monday, 3, tueWed, kWeek).message,
              QStringLiteral("Ann Lee is unavailable due to annual or sick leave on Wed."));
    // A row that is no longer in the week gives no list, so a stale row cannot be brought back by
    // stepping one of its days.
    EXPECT_FALSE(toggleAssignmentDay({}, monday, 1, {}, kWeek).assignments);
}

TEST(TeamSheetWeekEdits, movingRemovingAndTexts) {
    const TeamSheetAssignment moved = alloc(QStringLiteral("p1"), {1, 2}, {2}, QStringLiteral("night"), {}, {});
    const TeamSheetAssignment target =
        alloc(QStringLiteral("p2"), {4}, {}, QStringLiteral("day"), QStringLiteral("08:00-16:00"), QStringLiteral("keys"));
    // Moving onto a project where the operative already has a row joins the two. Days {1, 2} and
    // {4} become {1, 2, 4}, the night on day 2 stays a night, and the shift comes from the moved
    // row. Its hours and comments are blank, so those of the target survive.
    const TeamSheetWeekEdit merged = moveAssignmentToProject({moved, target}, moved, QStringLiteral("p2"), kWeek);
    ASSERT_TRUE(merged.assignments);
    ASSERT_EQ(merged.assignments->size(), 1);
    EXPECT_EQ(describe(*merged.assignments), QStringLiteral("p2[D1N2D4]night/keys"));
    EXPECT_EQ((*merged.assignments)[0].workingHours(), QStringLiteral("08:00-16:00"));
    // A move to the project the row is already on changes nothing and therefore saves nothing.
    EXPECT_FALSE(moveAssignmentToProject({moved}, moved, QStringLiteral("p1"), kWeek).assignments);
    // With no row on p3 to join, the moved row keeps its days, night and shift and changes
    // project.
    const TeamSheetWeekEdit fresh = moveAssignmentToProject({moved}, moved, QStringLiteral("p3"), kWeek);
    EXPECT_EQ(describe(*fresh.assignments), QStringLiteral("p3[D1N2]night"));

    EXPECT_EQ(describe(*removeAssignment({moved, target}, moved).assignments), describe({target}));
    // Removing what is gone still saves the unchanged list.
    EXPECT_TRUE(removeAssignment({target}, moved).assignments);

    // The text is trimmed before it is compared, so surrounding spaces alone do not cause a save.
    EXPECT_FALSE(updateAssignmentComments({target}, target, QStringLiteral("  keys ")).assignments);
    EXPECT_EQ((*updateAssignmentComments({target}, target, QStringLiteral(" gate ")).assignments)[0].comments(),
              QStringLiteral("gate"));
    // Blank hours are a real change here because the target has hours: they clear the field. The
    // comparison with QString() accepts a null as well as an empty text.
    EXPECT_EQ((*updateAssignmentWorkingHours({target}, target, QStringLiteral("  ")).assignments)[0].workingHours(),
              QString());
    EXPECT_FALSE(updateAssignmentWorkingHours({}, target, QStringLiteral("x")).assignments);
}

// Training days and the note on an operative still to be placed live in the same row, under the
// training project id. Such a row may have no days as long as it has a note, and disappears when
// it has neither.
TEST(TeamSheetWeekEdits, trainingAndToPlaceNotes) {
    const QString training(kTeamSheetTrainingProjectId);
    const TeamSheetAssignment noted = alloc(training, {2}, {}, QStringLiteral("training"), {}, QStringLiteral("CSCS"));
    const TeamSheetAssignment plain = alloc(training, {2}, {}, QStringLiteral("training"));
    const struct {
        const char* what;
        QList<TeamSheetAssignment> week;
        // The full set of training days, not a toggle: a row on day 2 with {5} chosen ends on day
        // 5 alone.
        TeamSheetDays chosen;
        const char* after;
    } cases[] = {
        {"no days, a note: kept empty", {noted}, {}, "corvane-team-sheet-training[]training/CSCS"},
        {"no days, no note: gone", {plain}, {}, ""},
        {"new entry", {}, {3, 4}, "corvane-team-sheet-training[D3D4]training"},
        {"days replaced", {noted}, {5}, "corvane-team-sheet-training[D5]training/CSCS"},
    };
    for (const auto& c : cases) {
        const TeamSheetWeekEdit edit = allocateTraining(c.week, ann(), c.chosen, kWeek);
        // Removing the last row is a save too, so the list must be present even where it is empty.
        ASSERT_TRUE(edit.assignments) << c.what;
        EXPECT_EQ(describe(*edit.assignments), QString::fromLatin1(c.after)) << c.what;
    }

    // A blank note with no row to hold it creates nothing, whereas a real note creates a training
    // row without days.
    EXPECT_FALSE(updateUnplacedComments({}, ann(), QStringLiteral("  "), kWeek).assignments);
    EXPECT_EQ(describe(*updateUnplacedComments({}, ann(), QStringLiteral(" call Fri "), kWeek).assignments),
              QStringLiteral("corvane-team-sheet-training[]training/call Fri"));
    EXPECT_FALSE(updateUnplacedComments({noted}, ann(), QStringLiteral("CSCS "), kWeek).assignments);
    const TeamSheetAssignment onlyNote = alloc(training, {}, {}, QStringLiteral("training"), {}, QStringLiteral("x"));
    // Clearing the note removes a row that had no days. The check after this one has day 2 booked,
    // so there the row stays and loses just its note.
    EXPECT_EQ(describe(*updateUnplacedComments({onlyNote}, ann(), QString(), kWeek).assignments), QString());
    EXPECT_EQ(describe(*updateUnplacedComments({noted}, ann(), QString(), kWeek).assignments),
              QStringLiteral("corvane-team-sheet-training[D2]training"));
}

// A proposal is a value: each call gives a changed copy and `start` and `split` stay as they were,
// which is why they can be reused below.
TEST(TeamSheetWeekEdits, proposedDaysOfTheNextDrop) {
    const TeamSheetProposal start;
    const TeamSheetProposal split = start.withSplitWeek(true);
    EXPECT_EQ(split.days, (TeamSheetDays{1}));
    // The last chosen day cannot be switched off, so a drop in split mode has at least one day.
    EXPECT_EQ(split.withDayToggled(1).days, (TeamSheetDays{1}));
    // Saturday is not on offer until weekend availability is turned on, so this toggle is ignored.
    EXPECT_EQ(split.withDayToggled(6).days, (TeamSheetDays{1}));
    EXPECT_EQ(split.withDayToggled(3).days, (TeamSheetDays{1, 3}));
    // Outside split mode the week is taken as a whole and toggles have no effect.
    EXPECT_EQ(start.withDayToggled(3), start);
    const TeamSheetProposal weekend = split.withWeekendAvailability(true);
    // Turning the weekend on leaves split mode and takes both weekend days. Split mode then starts
    // from the first day on offer, 6 instead of 1, and leaving it restores the full pair.
    EXPECT_FALSE(weekend.splitWeek);
    EXPECT_EQ(weekend.days, (TeamSheetDays{6, 7}));
    EXPECT_EQ(weekend.withSplitWeek(true).days, (TeamSheetDays{6}));
    EXPECT_EQ(weekend.withSplitWeek(true).withSplitWeek(false).days, (TeamSheetDays{6, 7}));
}

TEST(TeamSheetWeekEdits, aWeekCarriedForwardBooksNobodyOnItsBankHolidays) {
    const QDate christmasWeek(2026, 12, 21); // Friday 25 December a bank holiday
    const QDate newYearWeek(2026, 12, 28);   // Monday 28 (Boxing Day's substitute) and Friday 1 January
    const QDate before(2026, 12, 14);
    // Joe is not among the members in `sources`, yet his row is carried: his operative id has the
    // schedule form, and the member check that drops other unknown operatives does not drop it.
    const TeamSheetAssignment manager({.weekStart = before, .projectId = QStringLiteral("p1"),
                                       .operativeId = QStringLiteral("site-manager-schedule:p1:joe"),
                                       .operativeName = QStringLiteral("Joe"),
                                       .jobDescription = QStringLiteral("Site Manager"), .days = {1, 2, 3, 4, 5}});
    const QList<TeamSheetAssignment> stored = {
        alloc(QStringLiteral("p1"), {1, 2, 3, 4, 5}, {4}, QStringLiteral("day"), {}, {}, before),
        manager,
    };
    const TeamSheetWeekSources sources{{QStringLiteral("p1")}, {ann()}, {}};
    // Day 5 of this week is 25 December, so it goes from both rows, the manager's included. The
    // night on day 4 is carried as a night.
    EXPECT_EQ(describe(storedWeekAssignments(stored, christmasWeek, sources)), QStringLiteral("p1[D1D2D3N4]day p1[D1D2D3D4]day"));

    const TeamSheetAssignment annAtChristmas =
        alloc(QStringLiteral("p1"), {1, 2, 3, 4}, {}, QStringLiteral("day"), {}, {}, christmasWeek);
    // Day 1 is 28 December, a bank holiday in the new week, so {1, 2, 3, 4} becomes {2, 3, 4}.
    EXPECT_EQ(describe(storedWeekAssignments({annAtChristmas}, newYearWeek, sources)), QStringLiteral("p1[D2D3D4]day"));
    // A stored week keeps what was booked: only a week carried forward is cleaned.
    const TeamSheetAssignment booked = alloc(QStringLiteral("p1"), {5}, {}, QStringLiteral("day"), {}, {}, christmasWeek);
    EXPECT_EQ(describe(storedWeekAssignments({booked}, christmasWeek, sources)), QStringLiteral("p1[D5]day"));
    // Carried onto nothing but bank holidays, an allocation without comments goes.
    const TeamSheetAssignment fridayOnly = alloc(QStringLiteral("p1"), {5}, {}, QStringLiteral("day"), {}, {}, christmasWeek);
    // Day 5 falls on 1 January. Taking it out leaves no day and there is no comment to keep, so
    // the row is dropped.
    EXPECT_TRUE(storedWeekAssignments({fridayOnly}, newYearWeek, sources).isEmpty());
}

TEST(TeamSheetWeekEdits, shownWeekCarriesTheLastOneForward) {
    const WorkspaceMember bob = staffMember(QStringLiteral("Bob"), AccessRole::SiteOperative);
    const QDate last = march2026(2);
    const QString training(kTeamSheetTrainingProjectId);
    const TeamSheetAssignment manager({.weekStart = last, .projectId = QStringLiteral("p1"),
                                       .operativeId = QStringLiteral("site-manager-schedule:p1:joe"),
                                       .operativeName = QStringLiteral("Joe"),
                                       .jobDescription = QStringLiteral("Site Manager"), .days = {1, 2}});
    // Two of these five rows are expected in the new week: Ann's on p1 and the manager's. Project
    // p9 and the operative "gone" are not in the sources, and training is not carried from week to
    // week.
    const QList<TeamSheetAssignment> stored = {
        alloc(QStringLiteral("p1"), {1, 2, 3}, {}, QStringLiteral("day"), {}, {}, last),
        alloc(QStringLiteral("p9"), {1}, {}, QStringLiteral("day"), {}, {}, last),
        alloc(training, {4}, {}, QStringLiteral("training"), {}, QStringLiteral("n"), last),
        alloc(QStringLiteral("p1"), {1}, {}, QStringLiteral("day"), {}, {}, last, QStringLiteral("gone")),
        manager,
    };
    // The leave is on day 2, so Ann's {1, 2, 3} becomes {1, 3}. Joe keeps his day 2 because the
    // leave names someone else, and Bob, who had no row, gets none.
    const TeamSheetWeekSources sources{{QStringLiteral("p1")}, {ann(), bob}, {annualLeave(march2026(10), march2026(10))}};
    const QList<TeamSheetAssignment> carried = storedWeekAssignments(stored, kWeek, sources);
    EXPECT_EQ(describe(carried), QStringLiteral("p1[D1D3]day p1[D1D2]day"));
    for (const TeamSheetAssignment& a : carried) {
        EXPECT_EQ(a.weekStart(), kWeek);
    }
    // Without sources nothing is carried, and the empty week is returned as it is.
    EXPECT_TRUE(storedWeekAssignments(stored, kWeek).isEmpty());

    // A training-only week is not empty: nothing is carried.
    const QList<TeamSheetAssignment> withTraining =
        stored + QList<TeamSheetAssignment>{alloc(training, {}, {}, QStringLiteral("training"), {}, QStringLiteral("n"))};
    EXPECT_EQ(describe(storedWeekAssignments(withTraining, kWeek, sources)),
              QStringLiteral("corvane-team-sheet-training[]training/n"));

    // Leave all week: gone unless it has comments; before a save, by the allocation's name.
    const QList<ResourceLeavePeriod> allWeek = {annualLeave(march2026(9), march2026(15))};
    const QList<TeamSheetAssignment> week = {alloc(QStringLiteral("p1"), {1, 2}, {2}),
                                             alloc(QStringLiteral("p2"), {3}, {}, QStringLiteral("day"), {}, QStringLiteral("c"))};
    // The leave covers the whole week. The row on p1 loses both days and goes, while the one on p2
    // is kept without days for its comment.
    EXPECT_EQ(describe(assignmentsExcludingLeave(week, allWeek, {ann()}, kWeek)), QStringLiteral("p2[]day/c"));
    // No members are passed here, so the name inside each row has to match the leave. Just day 2
    // is blocked: the night on p1 goes and day 3 on p2 stays.
    EXPECT_EQ(describe(assignmentsCleanedOfLeave(week, {annualLeave(march2026(10), march2026(10))}, kWeek)),
              QStringLiteral("p1[D1]day p2[D3]day/c"));
}

} // namespace CORVANE_UNIT_ID
} // namespace

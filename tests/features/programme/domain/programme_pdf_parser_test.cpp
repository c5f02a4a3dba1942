/*
 * Checks the reading of programme tasks out of text extracted from a PDF. Most tests hand lines to
 * parse() and inspect the resulting tasks, while others call the helpers for durations, dates,
 * names, headings, trades and dependency references directly. Lines depend on those before them: a
 * dated heading sets the section for later tasks, a name without dates waits for a dated line, and
 * outline numbers are resolved to task ids. The order of lines in a sample is therefore part of
 * the case.
 */
#include "features/programme/domain/programme_pdf_parser.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::pdf_import;

namespace {
namespace CORVANE_UNIT_ID {

QList<ProgrammeTask> parse(const QString& text) {
    return parseExtractedText(text, QStringLiteral("project-7"));
}

// The start date is optional in a task and is dereferenced unchecked, so call this only for a task
// known to have one.
QDate startOf(const ProgrammeTask& task) {
    return task.startDate->date();
}

QDate finishOf(const ProgrammeTask& task) {
    return task.endDate->date();
}

// With two dates the printed finish counts and not the duration: by the single-date rule 10 days
// from 3 March would end on the 12th, yet the task ends on the 14th.
TEST(ProgrammePdfParser, anActivityLineFillsEveryFieldOfItsTask) {
    const auto tasks = parse(QStringLiteral("1.2 Install partitions 10 days Mon 03/03/25 Fri 14/03/25\n"
                                            "1.3 Close boards 2 days Mon 17/03/25 Tue 18/03/25 Predecessors: 1.2"));
    ASSERT_EQ(tasks.size(), 2);
    const ProgrammeTask& task = tasks[0];
    EXPECT_EQ(task.id, QStringLiteral("pdf-import-1"));
    EXPECT_EQ(task.projectId, QStringLiteral("project-7"));
    EXPECT_EQ(task.taskName, QStringLiteral("Install partitions"));
    EXPECT_EQ(task.taskType, QStringLiteral("task"));
    EXPECT_EQ(task.progressPercentage, 0);
    EXPECT_EQ(task.status, QStringLiteral("not_started"));
    EXPECT_EQ(task.summarySection, QStringLiteral("Imported programme"));
    EXPECT_EQ(task.sectionOrder, 0);
    EXPECT_EQ(task.trade, QStringLiteral("Drylining"));
    EXPECT_EQ(task.startDate, DateTime::fromDate(QDate(2025, 3, 3)));
    EXPECT_EQ(task.baselineStartDate, task.startDate);
    EXPECT_EQ(task.endDate, DateTime::fromDate(QDate(2025, 3, 14)));
    EXPECT_EQ(task.baselineEndDate, task.endDate);
    EXPECT_TRUE(task.segments.isEmpty());
    EXPECT_TRUE(task.predecessorIds.isEmpty());
    EXPECT_FALSE(task.isCritical);
    EXPECT_EQ(task.notes, QStringLiteral("Imported from programme PDF"));
    // The parser leaves these optional fields unset, so code that uses an imported task has to
    // cope without them.
    EXPECT_FALSE(task.workspaceId || task.plannedProgressPercentage || task.calendar || task.barColor || task.barPattern ||
                 task.createdAt || task.updatedAt);
    // The outline number 1.2 names the first task.
    EXPECT_EQ(tasks[1].sectionOrder, 1);
    EXPECT_EQ(tasks[1].predecessorIds, QStringList{QStringLiteral("pdf-import-1")});
}

// The start day counts as day one, so the finish lies one day less than the duration after it: 5
// days from 3 March end on the 7th. A week is five days, giving 10 for "2 wks", and 1.5 weeks make
// 7.5, rounded to 8. The days are then added as calendar days, without skipping weekends.
TEST(ProgrammePdfParser, aSingleDateEndsAfterItsDuration) {
    const struct {
        const char* line;
        const char* name;
        int lastDay; // days after the start
    } cases[] = {
        {"Set out 5 days Mon 03/03/25", "Set out", 4},
        {"Set out 2 wks Mon 03/03/25", "Set out", 9},
        {"Set out 1.5w Mon 03/03/25", "Set out", 7},
        {"Lay slab 125 days Mon 03/03/25", "Lay slab", 124},
        // Numbers above a year ran into the column before them.
        {"Lay slab 1245 days Mon 03/03/25", "Lay slab 12", 44},
        {"Lay slab 1265 days Mon 03/03/25", "Lay slab 126", 4},
        {"Lay slab 1200 days Mon 03/03/25", "Lay slab 120", 0},
    };
    for (const auto& c : cases) {
        const auto tasks = parse(QString::fromLatin1(c.line));
        ASSERT_EQ(tasks.size(), 1) << c.line;
        EXPECT_EQ(tasks[0].taskName, QString::fromLatin1(c.name)) << c.line;
        EXPECT_EQ(startOf(tasks[0]), QDate(2025, 3, 3)) << c.line;
        EXPECT_EQ(finishOf(tasks[0]), QDate(2025, 3, 3).addDays(c.lastDay)) << c.line;
    }
    // The second number is the position where the duration begins. In "Lay slab 1245" the digits
    // start at 9, and the split leaves "12" to the name, so 45 begins at 11. For 1265 only the 5
    // is taken, at 12. The name is cut at that position, which is why it ends in "12" or "126"
    // above.
    EXPECT_EQ(durationInfo(QStringLiteral("Lay slab 1245 days Mon ")), (PdfDuration{45, 11}));
    EXPECT_EQ(durationInfo(QStringLiteral("Lay slab 1265 days Mon ")), (PdfDuration{5, 12}));
    // 2500.5 weeks would be more than 12,000 days; the result is capped at 9999.
    EXPECT_EQ(durationInfo(QStringLiteral("Lay slab 2500.5 wks Mon"))->days, 9999);
    // A single date without a duration is no activity.
    EXPECT_TRUE(parse(QStringLiteral("Set out Mon 03/03/25")).isEmpty());
}

// Equal start and finish dates alone make a milestone. A printed duration, even "0 days" or one
// standing between the two dates, turns the row back into a task, unless the name itself speaks of
// completion. The last row has a single date, and its zero duration puts the finish on the start.
TEST(ProgrammePdfParser, sameDayRowsAreMilestonesUnlessADurationWasPrintedForAnOrdinaryName) {
    const struct {
        const char* line;
        const char* type;
        const char* trade;
    } cases[] = {
        {"Sign off 30/06/25 30/06/25", "milestone", "Milestone"},
        {"Sign off 0 days Mon 30/06/25 Mon 30/06/25", "task", "Preliminaries"},
        {"Sign off 30/06/25 1d 30/06/25", "task", "Preliminaries"},
        {"Practical Completion 0 days Mon 30/06/25 Mon 30/06/25", "milestone", "Milestone"},
        {"Handover - Project Complete 0 days Mon 30/06/25", "milestone", "Milestone"},
    };
    for (const auto& c : cases) {
        const auto tasks = parse(QString::fromLatin1(c.line));
        ASSERT_EQ(tasks.size(), 1) << c.line;
        EXPECT_EQ(tasks[0].taskType, QString::fromLatin1(c.type)) << c.line;
        EXPECT_EQ(tasks[0].trade, QString::fromLatin1(c.trade)) << c.line;
        EXPECT_EQ(startOf(tasks[0]), QDate(2025, 6, 30)) << c.line;
        EXPECT_EQ(finishOf(tasks[0]), QDate(2025, 6, 30)) << c.line;
    }
}

TEST(ProgrammePdfParser, aFinishBeforeItsStartBecomesTheStart) {
    const auto tasks = parse(QStringLiteral("Screed floors 5 days Mon 10/03/25 Fri 07/03/25"));
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(startOf(tasks[0]), QDate(2025, 3, 10));
    EXPECT_EQ(finishOf(tasks[0]), QDate(2025, 3, 10));
    // Start and finish are now the same day, but the printed "5 days" keeps this from becoming a
    // milestone.
    EXPECT_EQ(tasks[0].taskType, QStringLiteral("task"));
}

TEST(ProgrammePdfParser, headingsWithDatesSetTheSectionAndNamesAboveTheirDatesAreTaken) {
    const auto tasks = parse(QStringLiteral("Programme of Works\n"
                                            "Enabling Works\n"
                                            "1 Site set up 5 days Mon 06/01/25 Fri 10/01/25\n"
                                            "Construction Phase 120 days Mon 06/01/25 Fri 27/06/25\n"
                                            "Form new openings in party wall\n"
                                            "10 days Mon 13/01/25 Fri 24/01/25\n"
                                            "Page 1 of 3\n"
                                            "Install kitchen units 5 days Mon 27/01/25 Fri 31/01/25\n"
                                            "10 days Mon 03/02/25 Fri 14/02/25"));
    ASSERT_EQ(tasks.size(), 3);
    // The heading without dates only names the next line, which has a name of its own.
    EXPECT_EQ(tasks[0].taskName, QStringLiteral("Site set up"));
    // "Enabling Works" has no dates, so it does not open a section and the default section name
    // stays in force.
    EXPECT_EQ(tasks[0].summarySection, QStringLiteral("Imported programme"));
    EXPECT_EQ(tasks[1].taskName, QStringLiteral("Form new openings in party wall"));
    EXPECT_EQ(tasks[1].summarySection, QStringLiteral("Construction Phase"));
    // The dated heading makes no task and takes no number: the task after it is still the second.
    // Its sectionOrder is one less than the number in its id.
    EXPECT_EQ(tasks[1].id, QStringLiteral("pdf-import-2"));
    EXPECT_EQ(tasks[1].sectionOrder, 1);
    EXPECT_EQ(tasks[2].taskName, QStringLiteral("Install kitchen units"));
    // The name line was used up: a dated line without a name after it makes no task.
    EXPECT_EQ(tasks[2].summarySection, QStringLiteral("Construction Phase"));
}

// Two lines are the same task when name and dates agree, ignoring the case of the name; the same
// name on other dates is a task of its own. A dropped repeat still uses up its number, so the
// third line becomes pdf-import-3 with sectionOrder 2, leaving a gap at 2.
TEST(ProgrammePdfParser, repeatedLinesGiveOneTaskAndKeepTheirNumbers) {
    const auto tasks = parse(QStringLiteral("Strip out 5 days Mon 03/03/25 Fri 07/03/25\n"
                                            "Strip out 5 days Mon 03/03/25 Fri 07/03/25\n"
                                            "Strip out 5 days Mon 10/03/25 Fri 14/03/25\n"
                                            "STRIP OUT 5 days Mon 03/03/25 Fri 07/03/25\n"));
    ASSERT_EQ(tasks.size(), 2);
    EXPECT_EQ(tasks[0].id, QStringLiteral("pdf-import-1"));
    EXPECT_EQ(tasks[1].id, QStringLiteral("pdf-import-3"));
    EXPECT_EQ(tasks[1].sectionOrder, 2);
    EXPECT_EQ(startOf(tasks[1]), QDate(2025, 3, 10));
}

// References use the printed outline number, not the position: 3, 4 and 5 stand for pdf-import-1,
// 2 and 3. Of the five references on the Steelwork line, its own number 5, the unknown 9 and the
// repeated 3FS+2d are dropped, which leaves two. On the Brickwork line the trailing "40%" must not
// be read as a reference.
TEST(ProgrammePdfParser, predecessorsLinkThroughOutlineNumbersButNeverToTheTaskItself) {
    const auto tasks = parse(QStringLiteral("3 Strip out 5 days Mon 03/03/25 Fri 07/03/25\n"
                                            "4 Drainage 5 days Mon 10/03/25 Fri 14/03/25\n"
                                            "5 Steelwork 5 days Mon 17/03/25 Fri 21/03/25 Predecessors: 3FS+2d, 4SS, 5, 9, 3FS+2d\n"
                                            "6 Brickwork 5 days Mon 24/03/25 Fri 28/03/25 Depends on - 5FF-1d 40%\n"));
    ASSERT_EQ(tasks.size(), 4);
    EXPECT_TRUE(tasks[0].dependencies.isEmpty());
    ASSERT_EQ(tasks[2].dependencies.size(), 2);
    EXPECT_EQ(tasks[2].dependencies[0], (ProgrammeTaskDependency{"pdf-import-1", "finish_start", 2, {}, {}}));
    EXPECT_EQ(tasks[2].dependencies[1], (ProgrammeTaskDependency{"pdf-import-2", "start_start", 0, {}, {}}));
    EXPECT_EQ(tasks[2].predecessorIds, (QStringList{"pdf-import-1", "pdf-import-2"}));
    ASSERT_EQ(tasks[3].dependencies.size(), 1);
    EXPECT_EQ(tasks[3].dependencies[0], (ProgrammeTaskDependency{"pdf-import-3", "finish_finish", -1, {}, {}}));

    // This step returns the outline numbers as printed, without checking that such a task exists.
    // A reference without a type means finish to start with no lag, and spaces around the sign of
    // a lag are accepted.
    EXPECT_EQ(dependencyReferences(QStringLiteral("Pred = 2SF + 3d, 7.1")),
              (QList<PdfDependencyReference>{{"2", "start_finish", 3}, {"7.1", "finish_start", 0}}));
    // Without a colon, equals sign or dash after the word, nothing is read as a reference.
    EXPECT_TRUE(dependencyReferences(QStringLiteral("Predecessors 3FS")).isEmpty());
    // A lag of more digits than any number holds is no link.
    EXPECT_EQ(dependencyReferences(QStringLiteral("Pred: 3FS+") + QString(400, QLatin1Char('9')) + QStringLiteral("d, 4")),
              (QList<PdfDependencyReference>{{"4", "finish_start", 0}}));
}

// Two-digit years up to 69 fall in the 2000s and from 70 in the 1900s, so 3-4-69 is 2069 and
// 3-4-70 is 1970. Month names may be full or shortened, but "Ma" is refused. Year-first dates are
// refused too.
TEST(ProgrammePdfParser, datesAreDayFirstWithCenturiesChosenAroundSeventy) {
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"03/04/25", QDate(2025, 4, 3)},    {"3.4.2025", QDate(2025, 4, 3)},  {"3-4-69", QDate(2069, 4, 3)},
        {"3-4-70", QDate(1970, 4, 3)},      {"31/12/99", QDate(1999, 12, 31)}, {"3 Mar 2025", QDate(2025, 3, 3)},
        {"14 September 25", QDate(2025, 9, 14)}, {" 1 sept 25 ", QDate(2025, 9, 1)}, {"29/02/24", QDate(2024, 2, 29)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseDate(QString::fromLatin1(c.text)), c.date) << c.text;
    }
    for (const char* text : {"31/04/25", "29/02/25", "0/1/25", "1/13/25", "3 Foo 2025", "3/4", "2025-03-04", "3 Ma 25"}) {
        EXPECT_FALSE(parseDate(QString::fromLatin1(text))) << text;
    }
    EXPECT_FALSE(safeDate(2025, 4, 31));
    EXPECT_EQ(safeDate(2025, 4, 30), QDate(2025, 4, 30));

    // A date that does not exist is left out: the row keeps the dates that do, and with only one
    // and no duration it is no activity. A named-month row reads like a numeric one.
    const auto tasks = parse(QStringLiteral("Skim walls 31/04/25 02/05/25\n"
                                            "Plaster walls 5 days Mon 31/04/25 Fri 02/05/25\n"
                                            "Plaster ceilings 3 Mar 2025 7 March 2025"));
    ASSERT_EQ(tasks.size(), 2);
    EXPECT_EQ(tasks[0].taskName, QStringLiteral("Plaster walls"));
    // 31 April does not exist, so 2 May, printed as the finish, is the one date left and becomes
    // the start. Five days from there end on 6 May. "Skim walls" is left with one date and no
    // duration, and gives no task.
    EXPECT_EQ(startOf(tasks[0]), QDate(2025, 5, 2));
    EXPECT_EQ(finishOf(tasks[0]), QDate(2025, 5, 6));
    EXPECT_EQ(tasks[1].taskName, QStringLiteral("Plaster ceilings"));
    EXPECT_EQ(startOf(tasks[1]), QDate(2025, 3, 3));
    EXPECT_EQ(finishOf(tasks[1]), QDate(2025, 3, 7));
    EXPECT_EQ(tasks[1].taskType, QStringLiteral("task"));
}

// Outline numbers and codes go from the front, durations and percentages from the end. Numbers
// that belong to the name stay: "Level 2 tiling" and "Phase 2" keep theirs. A code needs a capital
// letter, so "a12" is kept while "A12 - " is removed.
TEST(ProgrammePdfParser, namesLoseDurationsPercentagesNumbersAndCodes) {
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"1.2 Install partitions 10 days Mon ", "Install partitions"},
        {"12 - Strip out 45% ", "Strip out"},
        {"3: First fix electrical 2w 3d ", "First fix electrical"},
        {"A12 - Drainage   5 days ", "Drainage"},
        {"a12 Drainage 5d", "a12 Drainage"},
        {"Level 2 tiling 10 days", "Level 2 tiling"},
        {"Phase 2 50 %", "Phase 2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cleanDescription(QString::fromLatin1(c.text)), QString::fromLatin1(c.name)) << c.text;
    }
}

// Header words must match as words and not as beginnings: "Page 1 of 4" is refused but "Pagework"
// passes, and the column title "Start" is refused but "Start on site" passes. Text without letters
// or with just two is refused as well.
TEST(ProgrammePdfParser, headerAndColumnLinesAreNoActivities) {
    for (const char* text : {"Page 1 of 4", "Printed: 01/03/25", "Rev. C", "Issued 01/03/25", "Task Name", "Start",
                             "12", "ab", "--- 14"}) {
        EXPECT_FALSE(looksLikeActivityName(QString::fromLatin1(text))) << text;
    }
    for (const char* text : {"Pagework", "Revisit kitchen", "Prepare site", "Start on site"}) {
        EXPECT_TRUE(looksLikeActivityName(QString::fromLatin1(text))) << text;
    }
    // The longest accepted name has 180 characters.
    EXPECT_FALSE(looksLikeActivityName(QString(181, QLatin1Char('a'))));
    EXPECT_TRUE(looksLikeActivityName(QString(180, QLatin1Char('a'))));
    // Headers and footers repeated on every page add nothing.
    const auto tasks = parse(QStringLiteral("Printed 01/03/25 Page 1 of 2\n"
                                            "Issue date: 01/03/25 Revision B 01/03/25\n"
                                            "Start 10 days Mon 03/03/25 Fri 14/03/25\n"
                                            "Kitchen installation 10 days Mon 03/03/25 Fri 14/03/25\n"
                                            "Printed 01/03/25 Page 2 of 2\n"));
    // The "Start" line has a duration and two good dates and still gives no task, because its name
    // is a column title.
    ASSERT_EQ(tasks.size(), 1);
    EXPECT_EQ(tasks[0].trade, QStringLiteral("Joinery"));
}

TEST(ProgrammePdfParser, sectionHeadingsAreRecognisedInAnySpellingOfTheirWords) {
    for (const char* name : {"Construction", "CONSTRUCTION PHASE", "Pre-Construction Phase", "Tender & Instruction",
                             "Fit-out works", "Completion and Handover", "  Key   Procurement "}) {
        EXPECT_TRUE(looksLikeSummaryRow(QString::fromLatin1(name))) << name;
    }
    // The whole name has to match a known heading. The extra "2" makes this an ordinary name, so a
    // dated row with it would be a task rather than open a section.
    EXPECT_FALSE(looksLikeSummaryRow(QStringLiteral("Construction phase 2")));
}

// The arguments are the name, whether the task is a milestone, and the section if there is one.
// Rules are tried in order, so moving one can change the trade of names that fit several: "Tiling
// & plaster" fits two trades and gets Plastering because that rule comes before tiling.
TEST(ProgrammePdfParser, eachTradeRuleNamesItsTradeAndTheFirstRuleWins) {
    const struct {
        const char* name;
        const char* trade;
    } cases[] = {
        {"Client consideration of tender", "Client"},
        {"Lead time for AHU", "Procurement"},
        {"Soft strip out", "Demolition"},
        {"Fit grease trap", "Drainage"},
        {"Erect steel work", "Structural Steel"},
        {"Install staircase", "Metalwork"},
        {"Shopfront installation", "Windows & Doors"},
        {"Brick slip cladding", "Brickwork"},
        {"Firestop penetrations", "Firestopping"},
        {"Drylining to stairs", "Drylining"},
        {"Plaster skim", "Plastering"},
        {"MF ceiling grid", "Ceilings"},
        {"Hang doorsets", "Joinery"},
        {"Wall tile", "Ceramic Tiling"},
        {"Floor finishes", "Flooring"},
        {"Electrical second fix", "Electrical"},
        {"Ductwork install", "HVAC"},
        {"Chlorination of pipework", "Plumbing"},
        {"MEP testing", "Testing & Commissioning"},
        {"Mist coat walls", "Decoration"},
        {"Silicone sealing", "Silicone"},
        {"De-snag", "Snagging"},
        {"Builders clean", "Cleaning"},
        {"Site set up", "Preliminaries"},
        // Earlier rules win: a tiled window reveal is a window first.
        {"Tile window reveals", "Windows & Doors"},
        {"Tiling & plaster", "Plastering"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inferTrade(QString::fromLatin1(c.name), false, std::nullopt), QString::fromLatin1(c.trade)) << c.name;
    }
    // The milestone flag outranks the name, which alone would give a tiling trade.
    EXPECT_EQ(inferTrade(QStringLiteral("Tiling"), true, std::nullopt), QStringLiteral("Milestone"));
    EXPECT_EQ(inferTrade(QStringLiteral("Order"), false, QStringLiteral("Key Procurement")), QStringLiteral("Procurement"));

    // The section name is searched too: everything under Tender and Instruction is the client's.
    const auto tasks = parse(QStringLiteral("Tender & Instruction 20 days Mon 06/01/25 Fri 31/01/25\n"
                                            "Pricing period 10 days Mon 06/01/25 Fri 17/01/25\n"
                                            "Plaster sample 5 days Mon 20/01/25 Fri 24/01/25\n"
                                            "Contract award 24/01/25 24/01/25"));
    ASSERT_EQ(tasks.size(), 3);
    EXPECT_EQ(tasks[0].summarySection, QStringLiteral("Tender & Instruction"));
    EXPECT_EQ(tasks[0].trade, QStringLiteral("Client"));
    // "Plaster sample" would be Plastering by its name, but the section it stands in matches the
    // earlier client rule. The award on a single day is a milestone, and that outranks the
    // section.
    EXPECT_EQ(tasks[1].trade, QStringLiteral("Client"));
    EXPECT_EQ(tasks[2].trade, QStringLiteral("Milestone"));
}

TEST(ProgrammePdfParser, textThatIsNoProgrammeGivesFewerTasksQuickly) {
    // The sample joins long runs that would expose parsing time growing much faster than the
    // input: 5,000 digits before a unit, a name of 20,000 letters, 3,000 date-like pieces and
    // 20,000 ones. The first line also holds a null character and Windows line ends, and must
    // still read as "Set out".
    const QString digits(5000, QLatin1Char('7'));
    const QString longName(20000, QLatin1Char('x'));
    const QString text = QStringLiteral("Set") + QChar(0) + QStringLiteral(" out 5 days Mon 03/03/25 Fri 07/03/25\r\n\r\n") +
                         digits + QStringLiteral(" days Mon 03/03/25\n") +
                         QStringLiteral("Set out ") + digits + QStringLiteral(" days Mon 03/03/25\n") +
                         QStringLiteral("Set out ") + digits + QStringLiteral(".5 wks Mon 03/03/25\n") +
                         longName + QStringLiteral(" 03/03/25 07/03/25\n") + QStringLiteral("1/1/1 ").repeated(3000) +
                         QStringLiteral("\n") + QString(20000, QLatin1Char('1')) + QStringLiteral("\n") +
                         QStringLiteral("Set out ").repeated(2000) + QStringLiteral("\n");
    const auto began = std::chrono::steady_clock::now();
    const auto tasks = parse(text);
    // The limit is generous so that slow machines pass; it is there to catch runaway matching, not
    // small slowdowns.
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    // The run-in digits stay in names too long to be activities; overflowing weeks are the
    // longest duration.
    ASSERT_EQ(tasks.size(), 2);
    EXPECT_EQ(tasks[0].taskName, QStringLiteral("Set out"));
    EXPECT_EQ(finishOf(tasks[0]), QDate(2025, 3, 7));
    EXPECT_EQ(tasks[1].taskName, QStringLiteral("Set out"));
    // The huge week count is capped at 9999 days, and with the start day counted the finish lies
    // 9998 days later.
    EXPECT_EQ(finishOf(tasks[1]), QDate(2025, 3, 3).addDays(9998));
}

} // namespace CORVANE_UNIT_ID
} // namespace

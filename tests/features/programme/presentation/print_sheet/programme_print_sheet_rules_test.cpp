// The print options sheet's rules without a window: its opening state, the file name part, the
// start-on-site anchor, the document options and the register entry it fills.
#include "features/programme/presentation/print_sheet/programme_print_sheet_state.h"

#include "programme_print_sheet_fixture.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using corvane::reports::ProgrammePageOrientation;
using corvane::reports::ProgrammePageSize;
using corvane::testing::pngLogo;
using corvane::testing::printRow;

namespace {
namespace CORVANE_UNIT_ID {

// The starting point that the tests copy and then change. Its two tasks span 2 March to 1 May
// 2026, the range expected wherever a test leaves the tasks alone, and it sets no manager names.
ProgrammePrintSheetArguments blockA() {
    ProgrammePrintSheetArguments arguments;
    arguments.revision = QStringLiteral("Rev A");
    arguments.project.id = QStringLiteral("project-1");
    arguments.project.workspaceId = QStringLiteral("workspace-1");
    arguments.project.projectName = QStringLiteral("Block A / Phase 2 (North)");
    arguments.project.siteAddress = QStringLiteral("1 Dock Road");
    arguments.project.clientName = QStringLiteral("Harbour Homes");
    arguments.titleDefaults.companyName = QStringLiteral("Builder Ltd");
    arguments.tasks = {printRow(QStringLiteral("Groundworks"), QDate(2026, 3, 2), QDate(2026, 3, 20)),
                       printRow(QStringLiteral("Roof"), QDate(2026, 4, 6), QDate(2026, 5, 1))};
    return arguments;
}

// Each case opens a new state from raw default texts and compares what the sheet would show.
TEST(ProgrammePrintSheetOpening, TakesTheRevisionPageSizeAndOrientationFromTheDefaults) {
    struct Case {
        const char* revision;
        const char* pageSize;
        const char* orientation;
        const char* shownRevision;
        ProgrammePageSize size;
        ProgrammePageOrientation::Value turned;
    };
    // Spaces around a value and its letter case do not matter, so "a1 " gives A1 and " PORTRAIT "
    // gives portrait. A value that is not recognised falls back: "Letter" to A3 and "upright" to
    // landscape. A blank revision becomes "Draft 1".
    const Case cases[] = {
        {"   ", "a1 ", "Portrait", "Draft 1", ProgrammePageSize::a1, ProgrammePageOrientation::portrait},
        {" Rev B ", "Letter", "landscape", "Rev B", ProgrammePageSize::a3, ProgrammePageOrientation::landscape},
        {"", " A4", " PORTRAIT ", "Draft 1", ProgrammePageSize::a4, ProgrammePageOrientation::portrait},
        {"Draft 3", "A3", "upright", "Draft 3", ProgrammePageSize::a3, ProgrammePageOrientation::landscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revision);
        ProgrammePrintSheetArguments arguments = blockA();
        arguments.revision = QString::fromLatin1(c.revision);
        arguments.titleDefaults.pageSize = QString::fromLatin1(c.pageSize);
        arguments.titleDefaults.orientation = QString::fromLatin1(c.orientation);
        const ProgrammePrintSheetState state(arguments);
        EXPECT_EQ(state.text(ProgrammePrintText::Revision), QString::fromLatin1(c.shownRevision));
        EXPECT_EQ(state.pageSize(), c.size);
        EXPECT_EQ(state.orientation(), c.turned);
    }
}

TEST(ProgrammePrintSheetOpening, TheRangeComesFromTasksWithBothDatesAndTheSwitchesFromTheDefaults) {
    ProgrammePrintSheetArguments arguments = blockA();
    // Each of these two rows lacks one date and lies outside the range. Counted by its single
    // date, "Snagging" would move the end to 1 June 2026 and "Design" would move the start to 1
    // January 2025.
    arguments.tasks.append(printRow(QStringLiteral("Snagging"), QDate(2026, 6, 1), std::nullopt));
    arguments.tasks.append(printRow(QStringLiteral("Design"), std::nullopt, QDate(2025, 1, 1)));
    // Set to opposite values, so the checks below show that each switch follows its own default.
    arguments.titleDefaults.showProgrammeFocus = false;
    arguments.titleDefaults.showTradeKey = true;
    const ProgrammePrintSheetState state(arguments);
    EXPECT_EQ(state.printStart(), QDate(2026, 3, 2));
    EXPECT_EQ(state.printEnd(), QDate(2026, 5, 1)) << "a task without both dates is not part of the range";
    EXPECT_EQ(state.text(ProgrammePrintText::ProjectName), QStringLiteral("Block A / Phase 2 (North)"));
    EXPECT_EQ(state.text(ProgrammePrintText::ProjectAddress), QStringLiteral("1 Dock Road"));
    EXPECT_EQ(state.text(ProgrammePrintText::WeekNumber), QString());
    EXPECT_TRUE(state.isOn(ProgrammePrintSwitch::ProgressPanel));
    EXPECT_FALSE(state.isOn(ProgrammePrintSwitch::ProgrammeFocus));
    EXPECT_TRUE(state.isOn(ProgrammePrintSwitch::TradeKey));
    EXPECT_FALSE(state.isOn(ProgrammePrintSwitch::HideCompleted));
    EXPECT_TRUE(state.isOn(ProgrammePrintSwitch::ActualProgressColumn));

    // The range needs a task with both dates, while the start-on-site date needs just a start. One
    // row with no end therefore gives an empty range and still a date of 2 February.
    ProgrammePrintSheetArguments undated = blockA();
    undated.tasks = {printRow(QStringLiteral("Start on Site"), QDate(2026, 2, 2), std::nullopt)};
    const ProgrammePrintSheetState startsOnly(undated);
    EXPECT_EQ(startsOnly.printStart(), std::nullopt);
    EXPECT_EQ(startsOnly.printEnd(), std::nullopt);
    EXPECT_EQ(startsOnly.startOnSiteDate(), QDate(2026, 2, 2)) << "a start without an end still anchors the weeks";
}

TEST(ProgrammePrintFileName, KeepsOnlyFileSafeRuns) {
    // Letters, digits, dots and underscores stay, any other run becomes one hyphen, and hyphens at
    // the ends are dropped. In the last case the accented letter, the spaces and the dash form a
    // single run, so "Caf" and "Wing" are joined by one hyphen. If nothing is left, the name is
    // "programme".
    const std::pair<const char*, const char*> cases[] = {
        {"Block A / Phase 2 (North)", "Block-A-Phase-2-North"},
        {"  %%% /// ", "programme"},
        {"", "programme"},
        {" site_1.v2 ", "site_1.v2"},
        {"--A -- B--", "A-B"},
        {"Caf\xc3\xa9 \xe2\x80\x94 Wing", "Caf-Wing"},
    };
    for (const auto& [name, part] : cases) {
        // The input is read as UTF-8 because the last case holds characters of several bytes; the
        // expected parts are plain ASCII.
        EXPECT_EQ(programmeReportFilePart(QString::fromUtf8(name)), QString::fromLatin1(part)) << name;
    }
}

// Checks the order in which a date is looked for: a row named "Start on Site", then a task in a
// construction section, then the From date, and otherwise none.
TEST(ProgrammePrintStartOnSite, LooksAtEveryTaskAndFallsBackToTheChosenStart) {
    // "Demolition" starts four weeks earlier, so the expected 2 February shows that the row's name
    // counts and not the earliest start.
    const QList<ProgrammeTask> named = {printRow(QStringLiteral("Demolition"), QDate(2026, 1, 5), QDate(2026, 1, 30)),
                                        printRow(QStringLiteral("Start on Site"), QDate(2026, 2, 2), QDate(2026, 2, 3))};
    const QList<ProgrammeTask> undated = {printRow(QStringLiteral("Start on Site"), std::nullopt, std::nullopt)};
    struct Case {
        const char* what;
        QList<ProgrammeTask> tasks;
        std::optional<QDate> printStart;
        std::optional<QDate> expected;
    };
    // In the first case 2 February wins although the From date is 1 March. In the second,
    // "Scaffold" starts first but has no section, so "Frame" in "Main Works" gives 9 March. The
    // named row without dates falls through to the From date, if there is one.
    const Case cases[] = {
        {"the start-on-site row, also when the range leaves it out", named, QDate(2026, 3, 1), QDate(2026, 2, 2)},
        {"a construction phase section", {printRow(QStringLiteral("Scaffold"), QDate(2026, 1, 5), QDate(2026, 1, 9)),
                                          printRow(QStringLiteral("Frame"), QDate(2026, 3, 9), QDate(2026, 3, 20), QStringLiteral("Main Works"))},
         std::nullopt, QDate(2026, 3, 9)},
        {"no task with a start and no From date: none", undated, std::nullopt, std::nullopt},
        {"no task with a start: the From date picked by hand", undated, QDate(2026, 4, 13), QDate(2026, 4, 13)},
        {"no tasks at all", {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(programmePrintStartOnSiteDate(c.tasks, c.printStart), c.expected);
    }

    // The same fallback seen through the state: the options carry no date until a From date is
    // picked, and then they carry that one.
    ProgrammePrintSheetArguments arguments = blockA();
    arguments.tasks = undated;
    ProgrammePrintSheetState state(arguments);
    EXPECT_EQ(state.reportOptions().startOnSiteDate, std::nullopt);
    // `true` picks the From date and `false` the To date.
    state.pickDate(true, QDate(2026, 4, 13));
    EXPECT_EQ(state.reportOptions().startOnSiteDate, QDate(2026, 4, 13));
}

// Follows values from the project and the defaults through the state into the document options,
// and then into the register entry. The two results differ on purpose: the document takes the
// edited project name, the entry the stored one.
TEST(ProgrammePrintOptions, FillTheDocumentFromTheSheetAndLeavePlaceholderNamesOut) {
    ProgrammePrintSheetArguments arguments = blockA();
    // Placeholders are recognised despite spaces and capitals, so this name and the "tbc" e-mail
    // below both count as missing. Real values are trimmed and kept.
    arguments.project.projectManagerName = QStringLiteral("  To Be Confirmed ");
    arguments.project.projectManagerPhone = QStringLiteral(" 0113 000 ");
    arguments.project.siteManagerName = QStringLiteral(" Sam Site ");
    arguments.project.siteManagerEmail = QStringLiteral("tbc");
    // A title of spaces falls back to the standard "Project Manager", while " Site Lead " is just
    // trimmed.
    arguments.titleDefaults.projectManagerTitle = QStringLiteral("  ");
    arguments.titleDefaults.siteManagerTitle = QStringLiteral(" Site Lead ");
    arguments.titleDefaults.subtitle = QStringLiteral("Programme of Works");
    arguments.workingWeekDays = 6;
    arguments.workBankHolidays = true;
    arguments.extraWorkingDates = {QDate(2026, 3, 7)};
    ProgrammePrintSheetState state(arguments);
    EXPECT_EQ(state.projectManager().title, QStringLiteral("Project Manager"));
    EXPECT_EQ(state.projectManager().name, QString()) << "a placeholder shows as an empty field";
    EXPECT_EQ(state.siteManager().title, QStringLiteral("Site Lead"));

    state.setText(ProgrammePrintText::ProjectName, QStringLiteral("Edited name"));
    state.setText(ProgrammePrintText::WeekNumber, QStringLiteral("12"));
    state.setSwitch(ProgrammePrintSwitch::FinishColumn, false);
    state.setSwitch(ProgrammePrintSwitch::HideCompleted, true);
    const reports::ProgrammeReportOptions options = state.reportOptions();
    EXPECT_EQ(options.projectName, QStringLiteral("Edited name"));
    EXPECT_EQ(options.weekNumber, QStringLiteral("12"));
    EXPECT_EQ(options.revisionReference, QStringLiteral("Rev A"));
    // The field on the sheet holds an empty string, but the document gets no value at all, so a
    // blank name and a missing one end up the same.
    EXPECT_EQ(options.projectManagerName, std::nullopt);
    EXPECT_EQ(options.projectManagerPhone, QStringLiteral("0113 000"));
    EXPECT_EQ(options.siteManagerName, QStringLiteral("Sam Site"));
    EXPECT_EQ(options.siteManagerEmail, std::nullopt);
    EXPECT_EQ(options.siteManagerTitle, QStringLiteral("Site Lead"));
    EXPECT_EQ(options.printStartDate, QDate(2026, 3, 2));
    EXPECT_EQ(options.printEndDate, QDate(2026, 5, 1));
    EXPECT_EQ(options.workingWeekDays, 6);
    EXPECT_TRUE(options.workBankHolidays);
    EXPECT_EQ(options.extraWorkingDates, QList<QDate>{QDate(2026, 3, 7)});
    // Just the Finish column was switched off; the Start column checked next must be untouched by
    // it.
    EXPECT_FALSE(options.showFinishColumn);
    EXPECT_TRUE(options.showStartColumn);
    EXPECT_TRUE(options.hideCompletedTasks);
    EXPECT_EQ(options.companyLogoBytes, std::nullopt);
    EXPECT_EQ(options.clientLogoBytes, std::nullopt);

    const issued_documents::PdfReportExport entry = state.registerEntry(QByteArrayLiteral("%PDF-1.7"));
    EXPECT_EQ(entry.fileName, QStringLiteral("programme-Block-A-Phase-2-North.pdf")) << "the stored name, not the edited one";
    // A revision that is filled in serves as the entry's reference. The blank case at the end of
    // this test shows the fallback.
    EXPECT_EQ(entry.reference, QStringLiteral("Rev A"));
    EXPECT_EQ(entry.reportType, QStringLiteral("Programme"));
    EXPECT_EQ(entry.title, QStringLiteral("Programme PDF"));
    EXPECT_EQ(entry.issuedTo, QStringLiteral("Harbour Homes"));
    EXPECT_EQ(entry.issuedBy, QStringLiteral("Builder Ltd"));
    EXPECT_EQ(entry.workspaceId, QStringLiteral("workspace-1"));
    // The period of the entry is the print range, so changing the dates on the sheet also changes
    // what is registered.
    EXPECT_EQ(entry.periodStart->date(), QDate(2026, 3, 2));
    EXPECT_EQ(entry.periodEnd->date(), QDate(2026, 5, 1));

    // Spaces alone count as no revision. The reference becomes "Programme" and the revision stays
    // unset instead of being sent as an empty text.
    state.setText(ProgrammePrintText::Revision, QStringLiteral("   "));
    const issued_documents::PdfReportExport blank = state.registerEntry(QByteArray());
    EXPECT_EQ(blank.reference, QStringLiteral("Programme"));
    EXPECT_EQ(blank.revisionReference, std::nullopt) << "the register numbers the issue";
}

TEST(ProgrammePrintRange, RefusesOnlyAnEndBeforeTheStart) {
    ProgrammePrintSheetState state(blockA());
    EXPECT_EQ(state.printRangeProblem(), std::nullopt);
    // Moves the end from 1 May to the start date itself, the last valid day; the next pick goes
    // one day further back. The state accepts both dates and reports the problem when asked.
    state.pickDate(false, QDate(2026, 3, 2));
    EXPECT_EQ(state.printRangeProblem(), std::nullopt) << "the same day is allowed";
    state.pickDate(false, QDate(2026, 3, 1));
    EXPECT_EQ(state.printRangeProblem(), QStringLiteral("Print end date must be after start date"));
}

// The cases share one state and run in order, so each starts with the logo the last one left.
// Moving the PNG to the end would lose the check that a broken file keeps it.
TEST(ProgrammePrintClientLogo, KeepsOnlyBytesThatDecodeAsAnImage) {
    ProgrammePrintSheetState state(blockA());
    const QByteArray png = pngLogo();
    struct Case {
        const char* what;
        QByteArray bytes;
        bool taken;
    };
    // The broken file begins with the same four bytes as a real PNG and is still refused, so a
    // matching start is not enough: the bytes have to decode.
    const Case cases[] = {
        {"an empty file", QByteArray(), false},
        {"a text file named .png", QByteArrayLiteral("not an image at all"), false},
        {"a PNG", png, true},
        {"a broken file after a PNG keeps the PNG", QByteArrayLiteral("\x89PNG broken"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(state.chooseClientLogo(c.bytes), c.taken);
    }
    // Compares the whole content, so the picked file is passed on byte for byte and not encoded
    // again.
    EXPECT_EQ(state.reportOptions().clientLogoBytes, png);
    state.removeClientLogo();
    EXPECT_FALSE(state.hasClientLogo());
}

// The first argument is the text the register was asked about, the second its suggestion. The
// result says whether the field changed.
TEST(ProgrammePrintRevision, ASuggestionReplacesOnlyTheTextItWasAskedFor) {
    ProgrammePrintSheetState state(blockA());
    // Suggesting the text already in the field changes nothing, so this is false even though the
    // field still matches.
    EXPECT_FALSE(state.takeSuggestedRevision(QStringLiteral("Rev A"), QStringLiteral("Rev A")));
    EXPECT_TRUE(state.takeSuggestedRevision(QStringLiteral("Rev A"), QStringLiteral("Rev B")));
    EXPECT_EQ(state.text(ProgrammePrintText::Revision), QStringLiteral("Rev B"));
    state.setText(ProgrammePrintText::Revision, QStringLiteral("Rev Q"));
    // An answer about "Rev B" arrives after the user has typed "Rev Q". The field no longer
    // matches the question, so the typed text stays.
    EXPECT_FALSE(state.takeSuggestedRevision(QStringLiteral("Rev B"), QStringLiteral("Rev C")));
    EXPECT_EQ(state.text(ProgrammePrintText::Revision), QStringLiteral("Rev Q"));
}

TEST(ProgrammePrintWeekNumber, aTypedWeekNumberIsKeptForTheSameProjectsNextSheet) {
    ProgrammePrintSheetArguments arguments = blockA();
    // The week number is kept per project id, so this test uses ids that no other test here
    // shares.
    arguments.project.id = QStringLiteral("week-kept-project");
    {
        // The inner block ends this state before the next one is made, so the number has to come
        // from what was kept and not from a live sheet.
        ProgrammePrintSheetState first(arguments);
        EXPECT_EQ(first.text(ProgrammePrintText::WeekNumber), QString());
        first.setText(ProgrammePrintText::WeekNumber, QStringLiteral("W07"));
    }
    EXPECT_EQ(ProgrammePrintSheetState(arguments).text(ProgrammePrintText::WeekNumber), QStringLiteral("W07"));
    ProgrammePrintSheetArguments other = blockA();
    other.project.id = QStringLiteral("week-other-project");
    // Another project opens with an empty week, which shows that the kept number belongs to one
    // project and is not shared.
    EXPECT_EQ(ProgrammePrintSheetState(other).text(ProgrammePrintText::WeekNumber), QString());
}

} // namespace CORVANE_UNIT_ID
} // namespace

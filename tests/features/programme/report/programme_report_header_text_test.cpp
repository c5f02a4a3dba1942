/*
 * Checks the words printed around the programme: title, address, contact lines, variance, issue
 * block, durations and dates. Most cases are about what is left out, since blank or unconfirmed
 * values must not leave stray labels or separators. An empty optional means that the whole line is
 * dropped. The options are changed step by step within a test, so the order of the lines matters.
 */
#include "features/programme/report/programme_report_header_text.h"

#include "programme_report_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using corvane::testing::programmeReportOptions;

namespace {
namespace CORVANE_UNIT_ID {

TEST(ProgrammeHeaderText, TitleCarriesTheWeekNumber) {
    ProgrammeReportOptions options = programmeReportOptions();
    // A subtitle of spaces counts as none, and the default title is used.
    options.subtitle = QStringLiteral("  ");
    options.weekNumber = QStringLiteral("Week 07");
    EXPECT_EQ(programmeTitle(options), QStringLiteral("Programme of Works | Week 7"));
    options.subtitle = QStringLiteral(" Look-ahead ");
    options.weekNumber = QStringLiteral("TBC");
    EXPECT_EQ(programmeTitle(options), QStringLiteral("Look-ahead | Week TBC"));
    // Leading zeros are dropped, but a number made of zeros alone keeps one.
    options.weekNumber = QStringLiteral("W000");
    EXPECT_EQ(programmeNormalisedWeekNumber(options.weekNumber), QStringLiteral("0"));
    // Twenty nines are more than a 64-bit integer can hold, so the digits must come through
    // unchanged.
    options.weekNumber = QStringLiteral("99999999999999999999");
    EXPECT_EQ(programmeNormalisedWeekNumber(options.weekNumber), QStringLiteral("99999999999999999999"));
    options.weekNumber = {};
    EXPECT_EQ(programmeTitle(options), QStringLiteral("Look-ahead"));
    // The line break belongs to the text, so a blank revision leaves no empty line behind.
    EXPECT_EQ(programmeRevisionText(QStringLiteral(" C2 ")), QStringLiteral("Revision C2\n"));
    EXPECT_EQ(programmeRevisionText(QStringLiteral(" ")), QString());
}

TEST(ProgrammeHeaderText, AddressDropsARepeatedProjectNameOnlyAtAWordEnd) {
    struct Case {
        const char* address;
        const char* project;
        std::optional<QString> expected;
    };
    // The name is matched without regard to case, and the comma or dash after it goes too.
    // "Riverside Houses" stays whole because the name ends inside a word. If nothing is left of
    // the address there is no line at all.
    const Case cases[] = {
        {"Riverside House, 12 Mill Lane", "Riverside House", QStringLiteral("12 Mill Lane")},
        {" riverside house - 12 Mill Lane", "Riverside House", QStringLiteral("12 Mill Lane")},
        {"Riverside House", "Riverside House", std::nullopt},
        {"12 Mill Lane", "Riverside House", QStringLiteral("12 Mill Lane")},
        {"Riverside Houses, 12 Mill Lane", "Riverside House", QStringLiteral("Riverside Houses, 12 Mill Lane")},
        {"  ", "Riverside House", std::nullopt},
        {" 12 Mill Lane ", " ", QStringLiteral("12 Mill Lane")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(programmeHeadingAddress(QString::fromUtf8(c.address), QString::fromUtf8(c.project)), c.expected);
    }
}

TEST(ProgrammeHeaderText, ContactLinesLeaveOutUnconfirmedValues) {
    ProgrammeReportOptions options = programmeReportOptions();
    // "TBC" counts as no name, and the missing title falls back to "Project Manager".
    options.projectManagerName = QStringLiteral("TBC");
    options.projectManagerEmail = QStringLiteral(" pm@example.test ");
    EXPECT_EQ(programmeProjectManagerLine(options), QStringLiteral("Project Manager: pm@example.test"));
    options.projectManagerEmail = {};
    // With the email gone no detail is left, so the default title is not printed on its own.
    EXPECT_EQ(programmeProjectManagerLine(options), std::nullopt);
    options.siteManagerTitle = QStringLiteral(" Site Lead ");
    options.siteManagerName = QStringLiteral("Sam Ward");
    options.siteManagerPhone = QStringLiteral("07700 900123");
    EXPECT_EQ(programmeSiteManagerLine(options), QStringLiteral("Site Lead: Sam Ward | 07700 900123"));
}

TEST(ProgrammeHeaderText, VarianceReadsRedBelowPlanAndGreenOtherwise) {
    // The planned figure comes first and the actual one second: 35 - 40 = -5. A difference of zero
    // takes a plus sign and counts as on plan.
    const ProgrammeVarianceLine behind = programmeVarianceLine(40, 35);
    EXPECT_EQ(behind.text, QStringLiteral("-5% variance"));
    EXPECT_EQ(behind.colour, QStringLiteral("#DC2626"));
    const ProgrammeVarianceLine level = programmeVarianceLine(40, 40);
    EXPECT_EQ(level.text, QStringLiteral("+0% variance"));
    EXPECT_EQ(level.colour, QStringLiteral("#16A34A"));
}

TEST(ProgrammeHeaderText, IssueBlockPeriodEntriesAndFocusFigures) {
    EXPECT_EQ(programmeIssueBlock(QStringLiteral("B"), QDate(2026, 3, 4), 2, 3),
              QStringLiteral("Revision B\nIssued 04.03.2026\nPage 2 of 3"));
    // Without a revision its line is dropped, and the block starts with the issue date.
    EXPECT_EQ(programmeIssueBlock(std::nullopt, QDate(2026, 3, 4), 1, 1), QStringLiteral("Issued 04.03.2026\nPage 1 of 1"));
    const programme::ProgrammeNonWorkingPeriod period{QDate(2026, 8, 1), QDate(2026, 8, 14), QStringLiteral("Summer")};
    EXPECT_EQ(programmeNonWorkingPeriodKeyText(period), QStringLiteral("No working period - Summer: 1 Aug 26 - 14 Aug 26"));
    programme::ProgrammeTask task = corvane::testing::programmeRow("row", QDate(2026, 3, 1), QDate(2026, 3, 10), 35);
    task.plannedProgressPercentage = 40;
    // Actual progress comes first, then planned, with one percent sign for both.
    EXPECT_EQ(programmeFocusProgressText(task, QDate(2026, 3, 5)), QStringLiteral("35/40%"));
}

TEST(ProgrammeHeaderText, OnlyNarrowPortraitPagesTakeTheCompactHeader) {
    EXPECT_TRUE(usesCompactProgrammeHeader(pdf::PageFormat::a4()));
    EXPECT_FALSE(usesCompactProgrammeHeader(pdf::PageFormat::a4().landscape()));
    // Upright, but wide enough for the full header: A3 is as wide as A4 is long.
    EXPECT_FALSE(usesCompactProgrammeHeader(pdf::PageFormat::a3()));
    EXPECT_FALSE(usesCompactProgrammeHeader(pdf::PageFormat::a1().landscape()));
}

TEST(ProgrammeHeaderText, DurationsCountCalendarDaysBothIncluded) {
    struct Case {
        std::optional<QDate> start;
        std::optional<QDate> end;
        const char* expected;
    };
    // Days are counted with both ends, so 1 to 10 January is 10 days, or "1w 3d". Three days read
    // "3d" but five read "0w 5d", and whole weeks drop the day part. An end before its start, or a
    // missing date, gives a dash.
    const Case cases[] = {
        {QDate(2026, 1, 1), QDate(2026, 1, 1), "1d"},  {QDate(2026, 1, 1), QDate(2026, 1, 3), "3d"},
        {QDate(2026, 1, 1), QDate(2026, 1, 5), "0w 5d"}, {QDate(2026, 1, 1), QDate(2026, 1, 7), "1w"},
        {QDate(2026, 1, 1), QDate(2026, 1, 10), "1w 3d"}, {QDate(2026, 1, 1), QDate(2026, 1, 14), "2w"},
        {QDate(2026, 1, 5), QDate(2026, 1, 1), "-"},      {std::nullopt, QDate(2026, 1, 1), "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(programmeDurationLabel(c.start, c.end), QString::fromUtf8(c.expected));
    EXPECT_EQ(programmeCellDate(QDate(2026, 3, 4)), QStringLiteral("04/03/26"));
    EXPECT_EQ(programmeCellDate(std::nullopt), QStringLiteral("-"));
}

} // namespace CORVANE_UNIT_ID
} // namespace

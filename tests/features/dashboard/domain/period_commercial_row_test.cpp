// Apportioning a project's commercial position to the reporting period by calendar days: the day
// counts, the exact scaling of each figure, the valuation entries kept, and the period's CVR lines.
#include "features/dashboard/domain/period_commercial_row.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::commercial::CommercialCvrSectionSummary;
using corvane::commercial::CommercialStatementSummary;
using corvane::commercial::CommercialValuationEntrySummary;
using corvane::projects::Project;

namespace {
namespace CORVANE_UNIT_ID {

// The text has to be a valid decimal, since the result is dereferenced without a check.
Money rowPounds(const char* text) {
    return *Money::fromDecimalText(QString::fromUtf8(text));
}

QDate rowDay(int year, int month, int day) {
    return QDate(year, month, day);
}

// Either date may be left out. The two together form the project's window, and a project with just
// one of them has a window of one day.
Project datedProject(std::optional<QDate> start, std::optional<QDate> forecast) {
    Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Mill Lane");
    if (start) {
        project.projectStartDate = DateTime::fromDate(*start);
    }
    if (forecast) {
        project.forecastHandoverDate = DateTime::fromDate(*forecast);
    }
    return project;
}

// An entry without a date stays undated, a case the scaling handles apart from the dated ones.
CommercialValuationEntrySummary entryOn(std::optional<QDate> date, const char* value) {
    std::optional<DateTime> when;
    if (date) {
        when = DateTime::fromDate(*date);
    }
    return {when, rowPounds(value)};
}

// Every figure set, so a figure left out of the scaling shows.
CommercialStatementSummary fullStatement() {
    // Many amounts are multiples of 365, so a share in days of a 365-day window comes out whole;
    // 1000, 999 and 0.01 do not divide evenly and show the rounding. No valuation entries are set,
    // so the valued amount comes from the stored 999 until a test adds some.
    CommercialStatementSummary summary;
    summary.projectId = QStringLiteral("p1");
    summary.projectName = QStringLiteral("Mill Lane");
    summary.projectStatus = projects::ProjectStatus::Active;
    summary.contractSum = rowPounds("365000");
    summary.provisionalOmit = rowPounds("3650");
    summary.provisionalAdd = rowPounds("7300");
    summary.variationOmit = rowPounds("1000");
    summary.variationAdd = rowPounds("36.5");
    summary.approvedMovement = rowPounds("-730");
    summary.pendingMovement = rowPounds("0.01");
    summary.valuedToDate = rowPounds("999");
    summary.hasStatement = true;
    summary.clientSubmissions = {{QStringLiteral("Valuation 3"), QStringLiteral("Approved"), QStringLiteral("QS"),
                                  *DateTime::parse(QStringLiteral("2025-05-01T10:00:00Z"))}};
    summary.namedStatements = {{QStringLiteral("main-works"), QStringLiteral("Main works"), rowPounds("365000"),
                                rowPounds("-730"), rowPounds("0.01"), rowPounds("120")}};
    summary.cvrSections = {
        {QStringLiteral("labour"), QStringLiteral("Labour"), rowPounds("3650"), rowPounds("730"), rowPounds("4380")},
        {QStringLiteral("materials"), QStringLiteral("Materials"), rowPounds("1"), rowPounds("0"), rowPounds("1")},
    };
    // Equal to the two sections' forecasts, 4380 + 1, so the scaled total can be compared with the
    // scaled sections.
    summary.cvrForecastCost = rowPounds("4381");
    summary.cvrUpdatedAt = DateTime::parse(QStringLiteral("2025-05-02T09:00:00Z"));
    return summary;
}

// Both ends of a window count: 1 April to 30 June is 30 + 31 + 30 = 91 days. The clock changes
// fall inside two of the cases because those days last 23 and 25 hours in London, and a count made
// from elapsed hours would be off.
TEST(PeriodDayCounts, countWholeCalendarDaysOfTheWindowAndOfItsOverlap) {
    const corvane::testing::ZoneScope london("Europe/London");
    // No overlap gives 0 days in the period, while a project with no dates gives no value for
    // either count; the two must stay distinct. Where only the forecast date is set, the window is
    // that single day. Dates in the wrong order are swapped, so 31 December to 1 January of the
    // same year still counts 365 days.
    const struct {
        const char* name;
        Project project;
        std::optional<ReportingPeriod> period;
        std::optional<qint64> daysInPeriod;
        std::optional<qint64> totalDays;
    } cases[] = {
        {"a year against a quarter", datedProject(rowDay(2025, 1, 1), rowDay(2025, 12, 31)),
         ReportingPeriod{rowDay(2025, 4, 1), rowDay(2025, 6, 30)}, 91, 365},
        {"no period: every day", datedProject(rowDay(2025, 1, 1), rowDay(2025, 12, 31)), std::nullopt, 365, 365},
        {"across the spring clock change", datedProject(rowDay(2025, 3, 30), rowDay(2025, 3, 31)),
         ReportingPeriod{rowDay(2025, 3, 30), rowDay(2025, 3, 31)}, 2, 2},
        {"across the autumn clock change", datedProject(rowDay(2025, 10, 20), rowDay(2025, 11, 2)),
         ReportingPeriod{rowDay(2025, 10, 26), rowDay(2025, 10, 26)}, 1, 14},
        {"touching on the window's last day", datedProject(rowDay(2025, 1, 1), rowDay(2025, 3, 31)),
         ReportingPeriod{rowDay(2025, 3, 31), rowDay(2025, 6, 30)}, 1, 90},
        {"touching on the window's first day", datedProject(rowDay(2025, 6, 30), rowDay(2025, 7, 9)),
         ReportingPeriod{rowDay(2025, 4, 1), rowDay(2025, 6, 30)}, 1, 10},
        {"outside the period", datedProject(rowDay(2025, 7, 1), rowDay(2025, 7, 9)),
         ReportingPeriod{rowDay(2025, 4, 1), rowDay(2025, 6, 30)}, 0, 9},
        {"a one-day window inside", datedProject(std::nullopt, rowDay(2025, 5, 9)),
         ReportingPeriod{rowDay(2025, 4, 1), rowDay(2025, 6, 30)}, 1, 1},
        {"a swapped window", datedProject(rowDay(2025, 12, 31), rowDay(2025, 1, 1)),
         ReportingPeriod{rowDay(2025, 4, 1), rowDay(2025, 6, 30)}, 91, 365},
        {"a one-day period", datedProject(rowDay(2025, 1, 1), rowDay(2025, 12, 31)),
         ReportingPeriod{rowDay(2025, 5, 9), rowDay(2025, 5, 9)}, 1, 365},
        {"no dates", datedProject(std::nullopt, std::nullopt), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const PeriodCommercialRow row = periodCommercialRow(c.project, fullStatement(), c.period);
        EXPECT_EQ(row.daysInPeriod, c.daysInPeriod) << c.name;
        EXPECT_EQ(row.totalDays, c.totalDays) << c.name;
        // The full summary keeps the unscaled figures whatever the share, even when the project
        // lies wholly outside the period.
        EXPECT_EQ(row.fullSummary.contractSum, rowPounds("365000")) << c.name;
        EXPECT_EQ(row.project, c.project) << c.name;
    }
}

// Each figure is multiplied by the days before it is divided and is rounded to six decimals.
// Rounding the share first, to 0.249315, would turn 91,000 into 90,999.975.
TEST(PeriodScaling, multipliesEveryApportionedFigureExactlyAndCarriesTheRestOver) {
    const CommercialStatementSummary full = fullStatement();
    // 91 of 365 days: 365,000 × 91 / 365 is exactly 91,000; 0.01 × 91 / 365 rounds once to 0.002493.
    const PeriodCommercialRow row = periodCommercialRow(datedProject(rowDay(2025, 1, 1), rowDay(2025, 12, 31)), full,
                                                        ReportingPeriod{rowDay(2025, 4, 1), rowDay(2025, 6, 30)});
    const CommercialStatementSummary& scaled = row.summary;
    EXPECT_EQ(scaled.contractSum, rowPounds("91000"));
    EXPECT_EQ(scaled.provisionalOmit, rowPounds("910"));
    EXPECT_EQ(scaled.provisionalAdd, rowPounds("1820"));
    // 1000 × 91 / 365 is 249.3150684..., so the digits after the sixth place are dropped by
    // rounding.
    EXPECT_EQ(scaled.variationOmit, rowPounds("249.315068"));
    EXPECT_EQ(scaled.variationAdd, rowPounds("9.1"));
    // A negative movement scales like the others and keeps its sign: -730 × 91 / 365 = -182.
    EXPECT_EQ(scaled.approvedMovement, rowPounds("-182"));
    EXPECT_EQ(scaled.pendingMovement, rowPounds("0.002493"));
    EXPECT_EQ(scaled.valuedToDate, rowPounds("249.065753")) << "no entries: the stored amount times the share";
    // The total agrees with the scaled section forecasts, 1092 + 0.249315.
    EXPECT_EQ(scaled.cvrForecastCost, rowPounds("1092.249315"));
    // The sections are read by index below, so their number is settled first. They must keep their
    // order, keys and names.
    ASSERT_EQ(scaled.cvrSections.size(), 2u);
    EXPECT_EQ(scaled.cvrSections[0].sectionKey, QStringLiteral("labour"));
    EXPECT_EQ(scaled.cvrSections[0].sectionName, QStringLiteral("Labour"));
    EXPECT_EQ(scaled.cvrSections[0].costsToDate, rowPounds("910"));
    EXPECT_EQ(scaled.cvrSections[0].costToComplete, rowPounds("182"));
    EXPECT_EQ(scaled.cvrSections[0].forecastFinalCost, rowPounds("1092"));
    EXPECT_EQ(scaled.cvrSections[1].sectionKey, QStringLiteral("materials"));
    EXPECT_EQ(scaled.cvrSections[1].costsToDate, rowPounds("0.249315"));

    // From here on the fields identify or describe the project and are carried over as they were;
    // a share of days has no meaning for them.
    EXPECT_EQ(scaled.projectId, full.projectId);
    EXPECT_EQ(scaled.projectName, full.projectName);
    EXPECT_EQ(scaled.projectStatus, full.projectStatus);
    EXPECT_TRUE(scaled.hasStatement);
    ASSERT_EQ(scaled.clientSubmissions.size(), 1u);
    EXPECT_EQ(scaled.clientSubmissions[0].title, QStringLiteral("Valuation 3"));
    ASSERT_EQ(scaled.namedStatements.size(), 1u);
    EXPECT_EQ(scaled.namedStatements[0].authorisedValue, rowPounds("365000")) << "named statements are not scaled";
    EXPECT_EQ(scaled.cvrUpdatedAt, full.cvrUpdatedAt);
    // Scaling works on a separate copy: the full summary in the row still has the amounts that
    // were passed in.
    EXPECT_EQ(row.fullSummary.contractSum, full.contractSum);
    EXPECT_EQ(row.fullSummary.valuedToDate, full.valuedToDate);
}

// Dated entries count in full or not at all, by whether their date lies in the period; the share
// never touches them. Undated entries cannot be placed, so with a period they are taken at the
// share. The stored amount matters only when there are no entries.
TEST(PeriodScaling, keepsOnlyEntriesDatedInThePeriodAndSharesTheUndatedOnes) {
    const QDate april1 = rowDay(2025, 4, 1);
    const QDate june30 = rowDay(2025, 6, 30);
    const ReportingPeriod quarter{april1, june30};
    // The share is written as days in the period over total days. In the first case 100 + 200 + 50
    // = 350 replaces the stored 999. In the second, entries on 1 April and 30 June both count, so
    // the period includes both its ends. With every entry outside, the result is 0 and not the
    // stored 70, since entries exist.
    const struct {
        const char* name;
        std::vector<CommercialValuationEntrySummary> entries;
        std::optional<Money> stored;
        std::optional<ReportingPeriod> period;
        PeriodDayShare share;
        std::optional<Money> valued;
        size_t keptEntries;
    } cases[] = {
        {"no period: every entry counts",
         {entryOn(rowDay(2024, 12, 1), "100"), entryOn(april1, "200"), entryOn(std::nullopt, "50")},
         rowPounds("999"), std::nullopt, {1, 1}, rowPounds("350"), 2},
        {"after the period's end: left out even at a share of one",
         {entryOn(april1, "100"), entryOn(june30, "200"), entryOn(rowDay(2025, 7, 1), "400")},
         std::nullopt, quarter, {10, 10}, rowPounds("300"), 2},
        {"before the period's start: left out",
         {entryOn(rowDay(2025, 3, 31), "100"), entryOn(rowDay(2025, 5, 5), "25.5")},
         std::nullopt, quarter, {1, 2}, rowPounds("25.5"), 1},
        {"no entries: the stored amount times the share", {}, rowPounds("800"), quarter, {1, 4}, rowPounds("200"), 0},
        {"no entries and nothing stored", {}, std::nullopt, quarter, {1, 4}, std::nullopt, 0},
        {"an undated entry at half, with a period", {entryOn(std::nullopt, "600")}, std::nullopt, quarter, {1, 2},
         rowPounds("300"), 0},
        {"an undated entry without a period: in full", {entryOn(std::nullopt, "600")}, std::nullopt, std::nullopt,
         {1, 2}, rowPounds("600"), 0},
        {"entries all outside: nothing", {entryOn(rowDay(2026, 1, 1), "70")}, rowPounds("70"), quarter, {1, 1},
         rowPounds("0"), 0},
    };
    for (const auto& c : cases) {
        CommercialStatementSummary summary = fullStatement();
        // Replaces the summary's entries and stored amount for this case; an empty stored amount
        // stands for a figure never recorded, which has to come back empty and not as zero.
        summary.valuationEntries = c.entries;
        summary.valuedToDate = c.stored;
        const CommercialStatementSummary scaled = scaleCommercialSummary(summary, c.period, c.share);
        EXPECT_EQ(scaled.valuedToDate, c.valued) << c.name;
        // The kept count can be lower than the number of entries that were added up: an undated
        // entry adds to the amount but leaves the list.
        EXPECT_EQ(scaled.valuationEntries.size(), c.keptEntries) << c.name;
        for (const auto& kept : scaled.valuationEntries) {
            EXPECT_TRUE(kept.date.has_value()) << c.name << ": undated entries never stay in the list";
        }
    }
}

// Absent and zero are different answers: a missing forecast must not turn into a cost of 0. A
// project without dates has no share to apply, so its summary passes through whole.
TEST(PeriodScaling, leavesAnAbsentForecastAbsentAndAnUndatedProjectUnscaled) {
    CommercialStatementSummary withoutCvr = fullStatement();
    withoutCvr.cvrForecastCost.reset();
    withoutCvr.cvrSections.clear();
    EXPECT_FALSE(scaleCommercialSummary(withoutCvr, std::nullopt, {1, 2}).cvrForecastCost);

    CommercialStatementSummary withEntries = fullStatement();
    // The entries add up to 15 while the stored amount stays 999, so the valued figure shows which
    // of the two was used.
    withEntries.valuationEntries = {entryOn(rowDay(2025, 5, 1), "10"), entryOn(std::nullopt, "5")};
    const PeriodCommercialRow undated =
        periodCommercialRow(datedProject(std::nullopt, std::nullopt), withEntries, std::nullopt);
    EXPECT_EQ(undated.summary.contractSum, withEntries.contractSum);
    EXPECT_EQ(undated.summary.valuedToDate, withEntries.valuedToDate) << "nothing is apportioned, not even entries";
    // The undated entry is still in the list here, because the entries are not sorted through at
    // all when a project has no window.
    EXPECT_EQ(undated.summary.valuationEntries.size(), 2u);
    EXPECT_FALSE(undated.daysInPeriod);
    EXPECT_FALSE(undated.totalDays);

    // Without a period every dated project takes a share of one: every figure equals the full one
    // and the valued amount is the sum of all entries.
    const PeriodCommercialRow whole =
        periodCommercialRow(datedProject(rowDay(2025, 1, 1), rowDay(2025, 2, 1)), withEntries, std::nullopt);
    EXPECT_EQ(whole.summary.contractSum, withEntries.contractSum);
    EXPECT_EQ(whole.summary.pendingMovement, withEntries.pendingMovement);
    EXPECT_EQ(whole.summary.cvrForecastCost, withEntries.cvrForecastCost);
    // 10 + 5. The entry of 1 May counts although the project's window ends on 1 February: entries
    // are held against the reporting period, and there is none.
    EXPECT_EQ(whole.summary.valuedToDate, rowPounds("15"));
}

// The match is on the name, not the key: Labour and " labour" have the keys a and d and still
// become one line, shown under the first spelling. Lines stand in the order in which their names
// first appear.
TEST(PeriodCvrSections, mergeSectionsByTrimmedLowerCasedNameUnderTheFirstNameMet) {
    CommercialStatementSummary first = fullStatement();
    first.cvrSections = {
        {QStringLiteral("a"), QStringLiteral("Labour"), rowPounds("100"), rowPounds("10"), rowPounds("110")},
        {QStringLiteral("b"), QStringLiteral("Plant"), rowPounds("1"), rowPounds("2"), rowPounds("3")},
    };
    CommercialStatementSummary second = fullStatement();
    second.cvrSections = {
        {QStringLiteral("c"), QStringLiteral("Materials"), rowPounds("5"), rowPounds("0"), rowPounds("5")},
        {QStringLiteral("d"), QStringLiteral(" labour"), rowPounds("250.5"), rowPounds("0.5"), rowPounds("251")},
    };
    // A project without sections, placed between the other two, must add nothing and leave the
    // order alone.
    CommercialStatementSummary noCvr = fullStatement();
    noCvr.cvrSections.clear();
    // Without dates nothing is scaled, so the sums below come straight from the amounts written
    // above.
    const Project undated = datedProject(std::nullopt, std::nullopt);
    const std::vector<PeriodCommercialRow> rows{periodCommercialRow(undated, first, std::nullopt),
                                                periodCommercialRow(undated, noCvr, std::nullopt),
                                                periodCommercialRow(undated, second, std::nullopt)};
    // Labour adds the two projects up: 100 + 250.5 = 350.5 paid, 10 + 0.5 = 10.5 pending and 110 +
    // 251 = 361 forecast.
    const std::vector<PeriodCvrSectionTotal> expected{
        {QStringLiteral("Labour"), rowPounds("350.5"), rowPounds("10.5"), rowPounds("361")},
        {QStringLiteral("Plant"), rowPounds("1"), rowPounds("2"), rowPounds("3")},
        {QStringLiteral("Materials"), rowPounds("5"), rowPounds("0"), rowPounds("5")},
    };
    EXPECT_EQ(periodCvrSections(rows), expected);
    // No rows give no lines rather than lines of zero.
    EXPECT_TRUE(periodCvrSections({}).empty());
}

// The totals come from each row's scaled summary, not from its full one.
TEST(PeriodCvrSections, addTheScaledCostsOfEachRow) {
    // The window of 1 to 4 June has four days, and the period starts on the third, so two of four
    // count and every figure is halved.
    const PeriodCommercialRow half = periodCommercialRow(datedProject(rowDay(2025, 6, 1), rowDay(2025, 6, 4)),
                                                         fullStatement(),
                                                         ReportingPeriod{rowDay(2025, 6, 3), rowDay(2025, 6, 30)});
    const std::vector<PeriodCvrSectionTotal> lines = periodCvrSections({half});
    ASSERT_EQ(lines.size(), 2u);
    // Half of the labour section: 3650 becomes 1825, 730 becomes 365 and 4380 becomes 2190.
    EXPECT_EQ(lines[0].paid, rowPounds("1825"));
    EXPECT_EQ(lines[0].pending, rowPounds("365"));
    EXPECT_EQ(lines[0].forecast, rowPounds("2190"));
}

} // namespace CORVANE_UNIT_ID
} // namespace

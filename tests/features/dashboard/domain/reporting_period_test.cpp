// The reporting period's key and stored text, reading a stored period back, and the date window
// of a project that periods are measured against.
#include "features/dashboard/domain/reporting_period.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::projects::Project;

namespace {
namespace CORVANE_UNIT_ID {

QDate periodDay(int year, int month, int day) {
    return QDate(year, month, day);
}

// Text that cannot be parsed gives an empty value, so a mistyped date in a test would pass for a
// missing one.
std::optional<DateTime> periodMoment(const char* text) {
    return DateTime::parse(QString::fromUtf8(text));
}

// A null argument leaves that date out. The id and name are the same for every project, so the
// tests compare whole projects or name their cases separately.
Project periodProject(const char* start, const char* proposed, const char* forecast) {
    Project project;
    project.id = QStringLiteral("p");
    project.projectName = QStringLiteral("Mill Lane");
    project.projectStartDate = start ? periodMoment(start) : std::nullopt;
    project.proposedHandoverDate = proposed ? periodMoment(proposed) : std::nullopt;
    project.forecastHandoverDate = forecast ? periodMoment(forecast) : std::nullopt;
    return project;
}

// The id is trimmed before it is tested for blank. Blank, null and missing ids all share the bare
// key, without a trailing dot, so they read and write the same stored period.
TEST(FinancialPeriodKey, endsWithTheTrimmedWorkspaceIdOrNothing) {
    const struct {
        std::optional<QString> workspace;
        const char* key;
    } cases[] = {
        {QStringLiteral("ws-1"), "corvane.dashboard.financial_period.v1.ws-1"},
        {QStringLiteral("  ws-1 \t"), "corvane.dashboard.financial_period.v1.ws-1"},
        {QStringLiteral("   "), "corvane.dashboard.financial_period.v1"},
        {QString(), "corvane.dashboard.financial_period.v1"},
        {std::nullopt, "corvane.dashboard.financial_period.v1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dashboardFinancialPeriodStorageKey(c.workspace), QString::fromUtf8(c.key))
            << c.workspace.value_or(QStringLiteral("<none>")).toStdString();
    }
}

// The times are written without an offset, start before end, and the comparison is on the exact
// text. A cleared period is stored as an empty string, not as an empty JSON object.
TEST(FinancialPeriodStoredText, holdsLocalMidnightOfEachDateAndIsEmptyWhenCleared) {
    const ReportingPeriod quarter{periodDay(2025, 4, 1), periodDay(2025, 6, 30)};
    EXPECT_EQ(financialPeriodStoredText(quarter),
              QStringLiteral(R"({"start":"2025-04-01T00:00:00.000","end":"2025-06-30T00:00:00.000"})"));
    EXPECT_EQ(financialPeriodStoredText(std::nullopt), QString());
    // The written form must stay readable by the reader, or a period saved earlier would be lost
    // when it is loaded.
    EXPECT_EQ(readFinancialPeriod(financialPeriodStoredText(quarter)), quarter) << "what is written reads back";
}

// Anything unreadable gives no period: text that is not a JSON object, a missing, null or numeric
// date, another date format, or a day that does not exist, such as 30 February, which is not
// rolled on to March.
TEST(FinancialPeriodReading, givesThePeriodOfAReadableTextAndNoneForAnythingElse) {
    // The London zone gives the UTC cases their meaning: 23:30 UTC on 30 June is 00:30 on 1 July
    // there, so a conversion to local time would move the end by a day.
    const corvane::testing::ZoneScope london("Europe/London");
    // The order is checked on the full times, before they are dropped. Start 10:00 and end 09:00
    // on 9 May is refused, though the dates alone would make a valid one-day period; the same
    // moment twice is accepted.
    const struct {
        const char* stored;
        std::optional<ReportingPeriod> period;
    } cases[] = {
        {R"({"start":"2025-04-01T00:00:00.000","end":"2025-06-30T00:00:00.000"})",
         ReportingPeriod{periodDay(2025, 4, 1), periodDay(2025, 6, 30)}},
        {R"({"end":"2025-06-30","start":"2025-04-01"})", ReportingPeriod{periodDay(2025, 4, 1), periodDay(2025, 6, 30)}},
        {R"({"start":"2025-05-09T00:00:00.000","end":"2025-05-09T00:00:00.000"})",
         ReportingPeriod{periodDay(2025, 5, 9), periodDay(2025, 5, 9)}},
        // A time of day is dropped; a UTC value gives the date it shows, not the local one.
        {R"({"start":"2025-04-01T17:45:10.250","end":"2025-06-30T23:30:00Z"})",
         ReportingPeriod{periodDay(2025, 4, 1), periodDay(2025, 6, 30)}},
        {R"({"start":"2025-04-01T00:30:00Z","end":"2025-04-02T00:30:00.000+00:00"})",
         ReportingPeriod{periodDay(2025, 4, 1), periodDay(2025, 4, 2)}},
        // Ending the day before it starts, or earlier the same day.
        {R"({"start":"2025-05-09T00:00:00.000","end":"2025-05-08T00:00:00.000"})", std::nullopt},
        {R"({"start":"2025-05-09T10:00:00.000","end":"2025-05-09T09:00:00.000"})", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"[]", std::nullopt},
        {R"(["2025-04-01","2025-06-30"])", std::nullopt},
        {"42", std::nullopt},
        {R"("2025-04-01")", std::nullopt},
        {"{not json", std::nullopt},
        {R"({"start":"2025-04-01T00:00:00.000"})", std::nullopt},
        {R"({"end":"2025-06-30T00:00:00.000"})", std::nullopt},
        {R"({"start":"2025-04-01","end":null})", std::nullopt},
        {R"({"start":"2025-04-01","end":"30/06/2025"})", std::nullopt},
        {R"({"start":"yesterday","end":"2025-06-30"})", std::nullopt},
        {R"({"start":20250401,"end":"2025-06-30"})", std::nullopt},
        {R"({"start":"2025-02-30","end":"2025-06-30"})", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readFinancialPeriod(QString::fromUtf8(c.stored)), c.period) << c.stored;
    }
    // The table holds plain text pointers, so the case of nothing stored is checked on its own.
    EXPECT_EQ(readFinancialPeriod(std::nullopt), std::nullopt);
}

// The forecast handover is preferred to the proposed one even when it comes before the start: a
// start of 14 November and a forecast of 6 January are swapped, and the proposed 30 January is not
// used. A single date serves as both ends, so a window is never half open.
TEST(ProjectDateWindow, runsFromTheStartToTheForecastElseTheProposedHandover) {
    // Clocks in London went forward on 30 March 2025, so 23:30 UTC that day is 00:30 on the 31st
    // there. The window must still start on the 30th, the date as written.
    const corvane::testing::ZoneScope london("Europe/London");
    const struct {
        const char* name;
        Project project;
        std::optional<ProjectDateWindow> window;
    } cases[] = {
        {"start and forecast", periodProject("2025-01-06", "2025-09-30", "2025-11-14"),
         ProjectDateWindow{periodDay(2025, 1, 6), periodDay(2025, 11, 14)}},
        {"start and proposed", periodProject("2025-01-06", "2025-09-30", nullptr),
         ProjectDateWindow{periodDay(2025, 1, 6), periodDay(2025, 9, 30)}},
        {"only a proposed handover: one day", periodProject(nullptr, "2025-09-30", nullptr),
         ProjectDateWindow{periodDay(2025, 9, 30), periodDay(2025, 9, 30)}},
        {"only a forecast handover: one day", periodProject(nullptr, nullptr, "2025-10-03"),
         ProjectDateWindow{periodDay(2025, 10, 3), periodDay(2025, 10, 3)}},
        {"only a start: one day", periodProject("2025-01-06", nullptr, nullptr),
         ProjectDateWindow{periodDay(2025, 1, 6), periodDay(2025, 1, 6)}},
        {"forecast before the start: swapped", periodProject("2025-11-14", "2026-01-30", "2025-01-06"),
         ProjectDateWindow{periodDay(2025, 1, 6), periodDay(2025, 11, 14)}},
        {"times of day dropped", periodProject("2025-03-30T23:30:00Z", nullptr, "2025-04-02T08:15:00.000"),
         ProjectDateWindow{periodDay(2025, 3, 30), periodDay(2025, 4, 2)}},
        {"no dates", periodProject(nullptr, nullptr, nullptr), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(projectDateWindow(c.project), c.window) << c.name;
    }
}

// Both ends of the window and of the period count. "touching" ends on 1 April, the first day of
// the quarter, and is kept, while "early" ends the day before and "later" starts the day after the
// quarter closes.
TEST(ProjectsInAPeriod, areThoseWhoseWindowOverlapsItByADay) {
    const Project early = periodProject("2025-01-01", nullptr, "2025-03-31");
    const Project touching = periodProject("2025-03-01", nullptr, "2025-04-01");
    const Project inside = periodProject("2025-05-01", "2025-05-31", nullptr);
    const Project later = periodProject("2025-07-01", nullptr, "2025-12-31");
    const Project undated = periodProject(nullptr, nullptr, nullptr);
    const QList<Project> all{early, touching, inside, later, undated};
    const ReportingPeriod quarter{periodDay(2025, 4, 1), periodDay(2025, 6, 30)};

    // Without a period nothing is tested, so the undated project stays. Once a period is set it
    // has no window to overlap and is dropped.
    EXPECT_EQ(filterProjectsByPeriod(all, std::nullopt), all) << "no period: every project, dated or not";
    // The kept projects stay in their input order; this step does no sorting.
    EXPECT_EQ(filterProjectsByPeriod(all, quarter), (QList<Project>{touching, inside}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
